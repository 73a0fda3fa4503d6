// A bag that holds more items than the character's usable slots, as a reward the full bag may not
// lose leaves it, in the window a person plays in: the bag strip and the vault window's bag show
// every held item in a cell, those past the slots drawn greyed, and a tap aimed where the frame
// drew each cell, at a point the hit test reaches, reaches that very item. And the composed client
// counts the same usable bag and ingredient slots as the composed server for the same character,
// under the server's own configuration: a new one, and one wearing an item whose slot stats are
// whole, fractional either side of the rounding, or past the largest bag; a client that counted
// fewer would hide the items past its count.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "apps/tests/CentreLandTrip.h"
#include "apps/tests/ClientLoopback.h"
#include "apps/tests/WindowedClientFixture.h"
#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterItems.h"
#include "data/ports/IDataHub.h"
#include "data/records/Equipment.h"
#include "data/records/GameDataConfig.h"
#include "data/records/Stat.h"
#include "events/ports/ILocalPlayer.h"
#include "hud/main/HUDView.h"
#include "hud/widgets/HUDMenu.h"
#include "items/ui/IngredientUI.h"
#include "items/ui/InventoryView.h"
#include "items/ui/ItemUI.h"
#include "items/ui/ItemView.h"
#include "market/WalletView.h"
#include "platform/media/Material.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkServer.h"
#include "ui/TabButtonUI.h"
#include "ui/UIElementHost.h"
#include "ui/UIElementType.h"
#include "ui/ports/IHUDView.h"
#include "ui/widgets/BagUI.h"

namespace windowed_client_test {

namespace bag_overflow_test {

namespace BM = KDR::DataModels::BaseModels;

constexpr int32_t kGoatee = 12;
constexpr int kPastTheSlots = 4;

// On the server's thread: the player object of the one client connected, or null.
inline PlayerBehavior* ServerPlayer() {
  for (platform::NetworkIdentity* identity : platform::NetworkServer::SpawnedObjects())
    if (auto* player = identity ? identity->GetComponent<PlayerBehavior>() : nullptr;
        player && player->connectionToClient())
      return player;
  return nullptr;
}

class BagOverflowTest : public WindowedClientFixture {
 protected:
  // Registered through the login view and sent to the centre land, whose menu offers the vault.
  void EnterCentreLand() {
    ASSERT_NO_FATAL_FAILURE(StartClient());
    ASSERT_NO_FATAL_FAILURE(RegisterInLoginView("overfill", "pw-overfill", "Overfiller"));
    ASSERT_TRUE(server.In([] {
      const PlayerBehavior* player = ServerPlayer();
      return player && centre_land_trip::SendToCentreLand(player->authenticatedAccount());
    }));
    ASSERT_TRUE(Frames(600, [&] {
      const ILocalPlayer* me = parts.session->myCharacter();
      return me && me->land() == LandKind::Center;
    })) << "in the centre land";
    Frames(30);
  }

  // On the server, the bag filled past its usable slots by items put straight into it; answers the
  // usable slots.
  int32_t Overfill() {
    const int32_t slots = server.In([&] {
      PlayerBehavior* player = ServerPlayer();
      ICharacterItems* bag = player ? player->GetItemContainer(ItemContainerKind::Inventory) : nullptr;
      if (!bag) return -1;
      const int32_t usable = player->GetFinalInventorySlot();
      while (bag->ItemCount() < usable + kPastTheSlots) {
        auto item = std::make_shared<BM::Equipment>(kGoatee, BM::RareType::Common, false);
        item->state = BM::EquipmentState::Inventory;
        bag->AddEquipment(item);
      }
      return usable;
    });
    EXPECT_GT(slots, 0) << "the player stands on the server";
    EXPECT_TRUE(Frames(600, [&] { return HeldIds().size() == static_cast<size_t>(slots + kPastTheSlots); }))
        << "the client's bag holds every item";
    EXPECT_EQ(InClient([&] { return parts.session->myCharacter()->GetFinalInventorySlot(); }), slots)
        << "the client counts the server's usable slots";
    return slots;
  }

  // The client's bag in its order.
  std::vector<std::string> HeldIds() {
    std::vector<std::string> ids;
    const ILocalPlayer* me = parts.session->myCharacter();
    if (!me) return ids;
    for (const auto& e : me->GetContainerItems(ILocalPlayer::ItemContainer::Inventory))
      if (e) ids.push_back(e->id.str());
    return ids;
  }

  static ItemUI* CellHolding(const std::vector<ItemUI*>& cells, const std::string& id) {
    for (ItemUI* cell : cells)
      if (cell && !cell->Empty() && cell->Cache->id.str() == id) return cell;
    return nullptr;
  }

  // The cell's look: past the slots greyed, within them as the item is.
  bool Greyed(const ItemUI& cell) const {
    const platform::Image* icon = cell.icon.get();
    return icon && parts.ui->greyMaterial && icon->material() == parts.ui->greyMaterial;
  }

  // The vault window from the HUD's menu.
  WalletView* OpenVault() {
    HUDView* hud = InClient([&] { return dynamic_cast<HUDView*>(parts.ui->FindViewWith<IHudContextButtons>()); });
    EXPECT_NE(hud, nullptr);
    if (!hud) return nullptr;
    platform::GameObject* menuButton = InClient([&]() -> platform::GameObject* {
      TabButtonUI* button = hud->Host() ? hud->Host()->FindButtonUI(UIElementType::HUDMenu) : nullptr;
      return button ? &button->gameObject() : nullptr;
    });
    if (!TapDrawn(menuButton, "the HUD's menu button")) return nullptr;
    Frames(10);
    platform::GameObject* entry = InClient([&]() -> platform::GameObject* {
      HUDMenu* menu = hud->menuPanel.get();
      platform::Button* button = menu && menu->ui ? menu->ui->FindButton(UIElementType::Wallet) : nullptr;
      return button ? &button->gameObject() : nullptr;
    });
    if (!TapDrawn(entry, "the menu's vault entry")) return nullptr;
    WalletView* vault = InClient([&] { return parts.ui->FindView<WalletView>(); });
    EXPECT_NE(vault, nullptr);
    if (!vault) return nullptr;
    EXPECT_TRUE(Frames(300, [&] { return vault->IsOpen() && vault->gameObject().activeInHierarchy(); }))
        << "the vault window opens";
    Frames(30);
    return vault;
  }

  // Each held item's cell among `cells`, greyed exactly past the usable slots, tapped where the
  // frame drew it; `reached(id)` holds once the tap has reached that item.
  void TapEachItem(const std::string& where, const std::vector<std::string>& held, int32_t slots,
                   const std::function<std::vector<ItemUI*>()>& cells,
                   const std::function<void(const std::string&)>& reached) {
    for (size_t i = 0; i < held.size(); ++i) {
      SCOPED_TRACE(where + ", item " + std::to_string(i) + " of a bag of " + std::to_string(slots));
      ItemUI* cell = InClient([&] { return CellHolding(cells(), held[i]); });
      ASSERT_NE(cell, nullptr) << "the item has a cell";
      EXPECT_EQ(InClient([&] { return Greyed(*cell); }), i >= static_cast<size_t>(slots));
      ASSERT_TRUE(TapDrawn(&cell->gameObject(), where + "'s cell of " + held[i]));
      ASSERT_NO_FATAL_FAILURE(reached(held[i]));
    }
  }
};

}  // namespace bag_overflow_test

using bag_overflow_test::BagOverflowTest;
using bag_overflow_test::kPastTheSlots;

TEST_F(BagOverflowTest, EveryHeldItemHasACellThatTakesATapInTheBagStripAndTheVaultsBag) {
  gamePictures = true;
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  ASSERT_NO_FATAL_FAILURE(EnterCentreLand());
  ASSERT_TRUE(InClient([&] { return parts.ui->greyMaterial != nullptr; })) << "the client's grey look";
  const int32_t slots = Overfill();
  ASSERT_GT(slots, 0);
  const std::vector<std::string> held = InClient([&] { return HeldIds(); });
  ASSERT_EQ(held.size(), static_cast<size_t>(slots + kPastTheSlots));
  Frames(30);
  Screenshot("overfull-bag");

  // The bag strip: a tap on each cell opens that item's detail, which closes with its own button.
  auto* strip = InClient([&] { return parts.ui->FindView<InventoryView>(); });
  ASSERT_NE(strip, nullptr);
  ItemView* detail = InClient([&] { return parts.ui->FindView<ItemView>(); });
  ASSERT_NE(detail, nullptr);
  ASSERT_NO_FATAL_FAILURE(TapEachItem(
      "the bag strip", held, slots, [&] { return strip->GetVisibleItemUI(); },
      [&](const std::string& id) {
        ASSERT_TRUE(Frames(120, [&] {
          return detail->IsOpen() && detail->EquipmentCache() && detail->EquipmentCache()->id.str() == id;
        })) << "the tap opens that item's detail";
        platform::Button* close = InClient([&] { return ButtonNamed(&detail->gameObject(), "Close"); });
        ASSERT_NE(close, nullptr);
        ASSERT_TRUE(TapDrawn(&close->gameObject(), "the detail's close button"));
        ASSERT_TRUE(Frames(120, [&] { return !detail->IsOpen(); })) << "the detail closes";
      }));

  // The vault window's bag: a tap on each cell selects that item.
  WalletView* vault = OpenVault();
  ASSERT_NE(vault, nullptr);
  Screenshot("overfull-vault-bag");
  auto* list = InClient([&] {
    BagUI* bag = vault->bagUI.get();
    return bag ? dynamic_cast<IngredientUI*>(bag->inventoryUI.get()) : nullptr;
  });
  ASSERT_NE(list, nullptr);
  ASSERT_NO_FATAL_FAILURE(TapEachItem(
      "the vault's bag", held, slots, [&] { return list->ItemUIs(); },
      [&](const std::string& id) {
        EXPECT_TRUE(Frames(60, [&] { return vault->currentEquipmentId == id; })) << "the tap selects that item";
      }));
}

namespace bag_overflow_test {

constexpr int32_t kHelmetCard = 1;

class BagSlotAgreement : public client_loopback::ClientLoopback {
 protected:
  struct Slots {
    int32_t bag = -1, ingredients = -1;
    bool operator==(const Slots&) const = default;
  };
  static Slots Of(const PlayerBehavior& player) {
    return {player.GetFinalInventorySlot(), player.GetFinalIngredientSlot()};
  }
  PlayerBehavior* OnServer() {
    return server.In([] { return ServerPlayer(); });
  }
  Slots ServerSlots() {
    PlayerBehavior* player = OnServer();
    return server.In([&] { return player ? Of(*player) : Slots{}; });
  }
  Slots ClientSlots() {
    PlayerBehavior* player = Player();
    return InClient([&] { return player ? Of(*player) : Slots{}; });
  }
};

TEST_F(BagSlotAgreement, TheClientCountsTheServersSlotsForWhatTheCharacterWears) {
  // A server configured apart from the built-in bounds: the client has to count with the server's.
  ASSERT_TRUE(server.In([] {
    BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
    const auto current = hub ? hub->GetGameDataConfig() : nullptr;
    if (!current) return false;
    auto config = std::make_shared<BM::GameDataConfig>(*current);
    config->basicInventorySlot = 10;
    config->maxPlayerInventorySlot = 20;
    config->basicIngredientSlot = 12;
    config->maxPlayerIngredientSlot = 30;
    hub->SetGameDataConfig(config);
    return true;
  }));
  ASSERT_NO_FATAL_FAILURE(LogIn("slots", /*builtInResources=*/true));
  ASSERT_NO_FATAL_FAILURE(NameNewCharacter("Counter"));
  ASSERT_NE(OnServer(), nullptr);
  ASSERT_NE(Player(), nullptr);
  const Slots base = ServerSlots();
  ASSERT_EQ(base, (Slots{10, 12})) << "the server counts " << base.bag << " and " << base.ingredients;
  EXPECT_EQ(ClientSlots(), base) << "a new character";

  struct Case {
    const char* name;
    float bag, ingredients;
    Slots expected;
  };
  std::string worn;
  int packs = 0;
  for (const Case& c :
       {Case{"whole slots", 4, 8, {14, 20}}, Case{"a fraction above .9 rounds up", 3.95f, 2.95f, {14, 15}},
        Case{"a fraction of .9 rounds down", 2.9f, 1.9f, {12, 13}}, Case{"past the largest bag", 100, 100, {20, 30}}}) {
    SCOPED_TRACE(c.name);
    const std::string id = "pack-" + std::to_string(++packs);
    PlayerBehavior* owner = OnServer();
    ASSERT_TRUE(server.In([&] {
      ICharacterItems* wornItems = owner->GetItemContainer(ItemContainerKind::Equipment);
      if (!wornItems) return false;
      if (!worn.empty()) wornItems->RemoveEquipment(worn);
      auto pack = std::make_shared<BM::Equipment>();
      pack->id = id;
      pack->itemId = kHelmetCard;
      pack->equipmentType = BM::EquipmentType::Helmet;
      pack->state = BM::EquipmentState::Character;
      for (auto [type, value] :
           {std::pair{BM::StatType::InventorySlot, c.bag}, std::pair{BM::StatType::IngredientSlot, c.ingredients}}) {
        auto stat = std::make_shared<BM::StatValue>();
        stat->statType = type;
        stat->value = value;
        pack->stats.push_back(stat);
      }
      wornItems->AddEquipment(pack);
      return true;
    }));
    worn = id;
    const Slots onServer = ServerSlots();
    EXPECT_EQ(onServer, c.expected) << "the server counts " << onServer.bag << " and " << onServer.ingredients;
    PlayerBehavior* mine = Player();
    Tick(600, [&] {
      const ICharacterItems* items = mine->GetItemContainer(ItemContainerKind::Equipment);
      return items && items->FindEquipment(id) != nullptr;
    });
    Tick(10);
    EXPECT_EQ(ClientSlots(), onServer) << "the server counts " << onServer.bag << " and " << onServer.ingredients;
  }
}

}  // namespace bag_overflow_test

}  // namespace windowed_client_test
