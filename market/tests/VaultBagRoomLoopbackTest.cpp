// The bag's room over a real server and its client on the loopback transport: taking an item out
// of the vault needs a free slot of its bag on the server too, so a client that counted wrong
// cannot fill the bag past its slots, and the refused item stays in the vault.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/ports/ICharacterItems.h"
#include "market/VaultCommands.h"
#include "market/tests/MarketLoopbackWorld.h"

namespace vault_bag_room_loopback_test {

using namespace market_loopback;
using namespace login_test;
namespace BM = KDR::DataModels::BaseModels;
class BagRoomLoopback : public MarketLoopback {
 protected:
  int32_t Held(const std::string& account, ItemContainerKind kind) {
    return OnServer([&] { return ServerPlayer(account)->GetItemContainer(kind)->ItemCount(); });
  }
  int32_t ServerSlots(const std::string& account, ItemContainerKind kind) {
    return OnServer([&] {
      PlayerBehavior* p = ServerPlayer(account);
      return kind == ItemContainerKind::Ingredient ? p->GetFinalIngredientSlot() : p->GetFinalInventorySlot();
    });
  }
  // A new item of that card straight into the account's vault.
  std::string GiveToVault(const std::string& account, int32_t card) {
    const std::string id = "stored" + std::to_string(++stored_);
    OnServer([&] {
      auto item = std::make_shared<BM::Equipment>();
      item->id = id;
      item->itemId = card;
      item->equipmentType = card == kStone ? EquipmentType::Ingredient : EquipmentType::Helmet;
      world.hub->AddWalletItem(*world.hub->GetWalletData(account), item, "test", "");
    });
    return id;
  }
  bool ClientHolds(Client& c, ItemContainerKind kind, const std::string& id) {
    bool held = false;
    InClient(c, [&](PlayerBehavior& p) {
      const ICharacterItems* items = p.GetItemContainer(kind);
      held = items && items->FindEquipment(id) != nullptr;
    });
    return held;
  }

 private:
  int stored_ = 0;
};

TEST_F(BagRoomLoopback, TakingOutOfTheVaultNeedsAFreeSlotAndLosesNothing) {
  Client& ann = Join("ann", 0, "device-1");
  std::vector<bool> answers;
  LogicWorld::In(*ann.context,
                 [&] { VaultCommands::Replies().takenFromWallet.Subscribe([&](bool ok) { answers.push_back(ok); }); });
  struct Case {
    const char* name;
    int32_t card;
    ItemContainerKind kind;
  };
  for (const Case& c : {Case{"an item needs a free bag slot", kSword, ItemContainerKind::Inventory},
                        Case{"an ingredient needs a free ingredient slot", kStone, ItemContainerKind::Ingredient}}) {
    SCOPED_TRACE(c.name);
    const std::string stored = GiveToVault("ann_s1", c.card);
    ASSERT_TRUE(InVault("ann_s1", stored));
    const int32_t slots = ServerSlots("ann_s1", c.kind);
    ASSERT_GT(slots, 0);
    std::string last;
    while (Held("ann_s1", c.kind) < slots) last = GiveToBag("ann_s1", c.card);
    ASSERT_TRUE(Until([&] { return ClientHolds(ann, c.kind, last); })) << "the full bag reached the client";

    answers.clear();
    InClient(ann, [&](PlayerBehavior& p) { VaultCommands::RequestMoveItemFromWallet(p, stored, Api(ann)); });
    ASSERT_TRUE(Until([&] { return !answers.empty(); }));
    EXPECT_FALSE(answers.back()) << "a full bag refuses the item";
    EXPECT_TRUE(InVault("ann_s1", stored)) << "the refused item stays in the vault";
    EXPECT_EQ(Held("ann_s1", c.kind), slots) << "the bag holds no more than its slots";

    // A freed slot lets the same request through.
    OnServer([&] { ServerPlayer("ann_s1")->GetItemContainer(c.kind)->RemoveEquipment(last); });
    answers.clear();
    InClient(ann, [&](PlayerBehavior& p) { VaultCommands::RequestMoveItemFromWallet(p, stored, Api(ann)); });
    ASSERT_TRUE(Until([&] { return !answers.empty(); }));
    EXPECT_TRUE(answers.back());
    EXPECT_FALSE(InVault("ann_s1", stored));
    EXPECT_TRUE(OnServer([&] {
      return ServerPlayer("ann_s1")->GetItemContainer(c.kind)->FindEquipment(stored) != nullptr;
    })) << "the item is in the bag";
    EXPECT_EQ(Held("ann_s1", c.kind), slots);
  }
}

}  // namespace vault_bag_room_loopback_test
