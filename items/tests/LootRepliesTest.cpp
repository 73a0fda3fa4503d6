// The loot messages on the client: which currencies and items become toasts and history entries,
// in which order and with which records, and that one message stores the history once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "characters/PlayerBehavior.h"
#include "events/IngameNotifyManager.h"
#include "events/NoticeViews.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "events/testing/NullSession.h"
#include "events/testing/NullUIManager.h"
#include "items/actions/LootReplies.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"

namespace loot_replies_test {

namespace BM = KDR::DataModels::BaseModels;
using BM::CurrencyID;
using BM::HistoryLogActionType;
using BM::NotifyData;
using BM::NotifyType;

// The left toast view behind a view registry: keeps every toast.
class Toasts : public NullUIManager, public IToastView {
 public:
  std::vector<NotifyData> shown;
  IShopPanel* GetShopUI(BM::ShopId) override { return nullptr; }
  std::string GetDialog(int32_t) override { return {}; }
  bool IsOpen() const override { return true; }
  void Load(const std::string&) override {}
  void Load(const NotifyData& notice, bool) override { shown.push_back(notice); }

 protected:
  void* FindViewAs(std::type_index type, Cast, std::string_view name) override {
    // The cast to IToastView comes before the pointer turns into void*: with two bases, that part
    // of the object can lie at another address than the object itself. Any other type or name gets
    // null.
    return type == typeid(IToastView) && name == IngameNotifyManager::TOAST_VIEW_LEFT ? static_cast<IToastView*>(this)
                                                                                      : nullptr;
  }

 private:
  platform::ServiceBinding<IUIManager> binding_{this};
};

// The session's history: each store with its entries.
class History : public NullSession {
 public:
  std::vector<std::vector<NotifyData>> stores;
  std::vector<std::shared_ptr<BM::CharacterHistoryContext>> contexts;  // one per store
  // A single reward goes through the list form, so it counts as one store with one entry and no
  // context.
  void AddHistoryReward(const NotifyData& notice) override { AddHistoryRewards({notice}, nullptr); }
  void AddHistoryRewards(const std::vector<NotifyData>& notices,
                         const std::shared_ptr<BM::CharacterHistoryContext>& context) override {
    // Both lists grow together, so contexts[i] belongs to stores[i], null contexts included.
    stores.push_back(notices);
    contexts.push_back(context);
  }

 private:
  platform::ServiceBinding<ISession> binding_{this};
};

// The item has no id, because these tests tell items apart by card number.
std::shared_ptr<BM::Equipment> Item(int32_t card, BM::RareType rarity,
                                    BM::EquipmentType type = BM::EquipmentType::Weapons) {
  auto e = std::make_shared<BM::Equipment>();
  e->itemId = card;
  e->rareType = rarity;
  e->equipmentType = type;
  return e;
}

class LootRepliesTest : public ::testing::Test {
 protected:
  // The body runs after the members below are initialised, so the engine scope is already active
  // when the manager's object is created.
  LootRepliesTest() { platform::GameObject::Create("IngameNotifyManager")->AddComponent<IngameNotifyManager>(); }
  platform::Engine engine_{{.name = "loot", .manualClock = true}};
  // Declared after the engine and before the two services, so the services are destroyed first,
  // while the scope still stands.
  platform::EngineScope scope_{engine_};
  // Held by pointer so that a test can drop the view manager halfway.
  std::unique_ptr<Toasts> toasts = std::make_unique<Toasts>();
  std::unique_ptr<History> history = std::make_unique<History>();
};

TEST_F(LootRepliesTest, CurrenciesThenItemsBecomeToastsAndOneStoreOfHistory) {
  // The zero is judged per entry, not per currency: the Shard entry of 0 is skipped, the later one
  // of 7 is kept. The null item is skipped as well.
  const LootReplies::CurrencyList currencies = {
      {5, CurrencyID::Gold}, {0, CurrencyID::Shard}, {2, CurrencyID::Diamond}, {7, CurrencyID::Shard}};
  const LootReplies::EquipmentList items = {Item(40, BM::RareType::Rare), nullptr,
                                            Item(41, BM::RareType::Common, BM::EquipmentType::SkinTitle)};
  LootReplies::HandleLoot(currencies, items, nullptr, HistoryLogActionType::Add);

  ASSERT_EQ(toasts->shown.size(), 5u) << "three currencies (one of 0 skipped) and two items";
  // IntParam holds the amount for a currency and the card number for an item, so one list checks
  // both the order and the values.
  const std::vector<int32_t> order = {5, 2, 7, 40, 41};
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(toasts->shown[i].IntParam, order[i]) << i;
    EXPECT_EQ(toasts->shown[i].Source, BM::BoxSourceType::PK);
    EXPECT_EQ(toasts->shown[i].ActionType, HistoryLogActionType::Add);
  }
  // Index 1 is the Diamond entry. Its toast is Epic while its history entry below is Rare, so the
  // two records must not be shared.
  EXPECT_EQ(toasts->shown[1].RareType, BM::RareType::Epic) << "a currency toast is always of rarity 2";
  EXPECT_EQ(toasts->shown[1].NotifyType, NotifyType::AddCurrency);
  EXPECT_EQ(toasts->shown[4].NotifyType, NotifyType::AddItem) << "a title is toasted as an item";

  ASSERT_EQ(history->stores.size(), 1u) << "one store for the message";
  const auto& entries = history->stores[0];
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries[0].RareType, BM::RareType::Common);
  EXPECT_EQ(entries[1].RareType, BM::RareType::Rare) << "Diamond";
  EXPECT_EQ(entries[2].RareType, BM::RareType::Epic) << "Shard";
  EXPECT_EQ(entries[3].RareType, BM::RareType::Rare);
  // Item 41 is a Common title. History files it as AddTitle and Legendary, whatever its own
  // rarity, although its toast says AddItem.
  EXPECT_EQ(entries[4].NotifyType, NotifyType::AddTitle);
  EXPECT_EQ(entries[4].RareType, BM::RareType::Legendary);
}

TEST_F(LootRepliesTest, LostGoldOfZeroShowsNothingAndAnUnknownActionIsIgnored) {
  LootReplies::HandleLoot({{0, CurrencyID::Gold}}, {}, nullptr, HistoryLogActionType::Lost);
  EXPECT_TRUE(toasts->shown.empty());
  // With nothing to tell, no store is made at all, not even an empty one.
  EXPECT_TRUE(history->stores.empty());

  auto* player = platform::GameObject::Create("Player")->AddComponent<PlayerBehavior>();
  // The same 3 Gold is sent twice and only the action differs, so the missing toast is due to None
  // and not to the amount.
  LootReplies::RpcCombatLoot(*player, nullptr, {{3, CurrencyID::Gold}}, {}, nullptr, HistoryLogActionType::None);
  EXPECT_TRUE(toasts->shown.empty());
  LootReplies::RpcCombatLoot(*player, nullptr, {{3, CurrencyID::Gold}}, {}, nullptr, HistoryLogActionType::Lost);
  // The list is not cleared in between, so a size of 1 covers both calls.
  ASSERT_EQ(toasts->shown.size(), 1u);
  EXPECT_EQ(toasts->shown[0].ActionType, HistoryLogActionType::Lost);
}

TEST_F(LootRepliesTest, AFightsOtherPlayerIsKeptWithTheEntriesOfCombatLootOnly) {
  auto killer = std::make_shared<BM::CharacterHistoryContext>();
  killer->characterName = "bob";
  auto* player = platform::GameObject::Create("Player")->AddComponent<PlayerBehavior>();
  LootReplies::RpcCombatLoot(*player, nullptr, {{30, CurrencyID::Gold}}, {Item(40, BM::RareType::Rare)}, killer,
                             HistoryLogActionType::Lost);
  // Comes second on purpose: its null context shows that the name from the combat message does not
  // carry over.
  LootReplies::RpcLooted(*player, nullptr, {{4, CurrencyID::Gold}}, {});
  ASSERT_EQ(history->stores.size(), 2u);
  ASSERT_EQ(history->stores[0].size(), 2u) << "the gold and the item lost to bob";
  ASSERT_TRUE(history->contexts[0]);
  EXPECT_EQ(history->contexts[0]->characterName.str(), "bob");
  EXPECT_FALSE(history->contexts[1]) << "a monster's loss names no player";
}

TEST_F(LootRepliesTest, WithoutAViewManagerNoHistoryIsStored) {
  // The history service stays bound, so the empty store list below comes from the lost view
  // manager and not from a lost session.
  toasts.reset();
  LootReplies::HandleLoot({{3, CurrencyID::Gold}}, {}, nullptr, HistoryLogActionType::Add);
  EXPECT_TRUE(history->stores.empty()) << "no view manager: no history";
}

}  // namespace loot_replies_test
