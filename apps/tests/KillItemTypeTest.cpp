// Items a kill gives, as a player meets them in the composed client logged in to the composed
// server: each arrives as a record that names no type of its own and just received (state New).
// A tap on a look's bag cell opens its detail, whose use button offers the look's own wording, and
// taps on it and on the confirmation's OK put the look on; a piece of gear sells for its price with
// a tap on the detail's Sell.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "apps/tests/ClientLoopback.h"
#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterItems.h"
#include "data/records/CharacterData.h"
#include "data/records/Equipment.h"
#include "events/IngameNotifyManager.h"
#include "events/NoticeViews.h"
#include "items/ui/InventoryView.h"
#include "items/ui/ItemInfoButtonUI.h"
#include "items/ui/ItemUI.h"
#include "items/ui/ItemView.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/TapPoint.h"
#include "platform/widgets/Text.h"
#include "ui/BaseView.h"
#include "ui/TabButtonUI.h"
#include "ui/UIManager.h"

namespace kill_item_type_test {

namespace BM = KDR::DataModels::BaseModels;

constexpr int32_t kGoatee = 12;  // a beard: its card's type is FaceHair
constexpr int32_t kVisor = 40;   // a helmet whose card costs 400 gold

class KillItemType : public client_loopback::ClientLoopback {
 protected:
  // A player whose HUD shows, with the windows its arrival opened put away.
  void LogInAndPutAway(const char* user, const char* character) {
    ASSERT_NO_FATAL_FAILURE(LogInAndName(user, character));
    InClient([&] {
      for (const auto& ref : parts.ui->Views())
        if (BaseView* open = ref.get();
            open && open->IsOpen() && !open->IsDefaultView() && !open->isBlockManagerRayscast)
          open->Close();
    });
    Tick(30);
  }

  // An item of that card given by a kill, untyped and just received, until the client's bag holds it.
  std::string GiveOnKill(int32_t card) {
    const std::string id = "kill-" + std::to_string(card);
    server.In([&] {
      for (PlayerBehavior* player : platform::ObjectOps::FindObjectsOfType<PlayerBehavior>()) {
        if (!player->connectionToClient()) continue;
        auto item = std::make_shared<BM::Equipment>();
        item->id = id;
        item->itemId = card;
        player->AddEquipmentsOnKill({item}, {});
      }
    });
    Tick(240, [&] { return Carried(id) != nullptr; });
    return id;
  }

  std::shared_ptr<BM::Equipment> Held(ItemContainerKind kind, const std::string& id) {
    return InClient([&]() -> std::shared_ptr<BM::Equipment> {
      PlayerBehavior* me = Player();
      const ICharacterItems* items = me ? me->GetItemContainer(kind) : nullptr;
      return items ? items->FindEquipment(id) : nullptr;
    });
  }
  std::shared_ptr<BM::Equipment> Carried(const std::string& id) { return Held(ItemContainerKind::Inventory, id); }

  int32_t Gold() {
    return server.In([&]() -> int32_t {
      for (PlayerBehavior* player : platform::ObjectOps::FindObjectsOfType<PlayerBehavior>())
        if (player->connectionToClient())
          if (auto record = server.scene.hub->GetCharacterData(player->authenticatedAccount())) return record->gold;
      return -1;
    });
  }

  // A tap where the hit test reaches the control, as a finger's; false where none of it takes one.
  bool Tap(platform::GameObject* control) {
    return InClient([&] {
      platform::EventSystem* events = platform::EventSystem::Instance();
      if (!control || !events || !control->activeInHierarchy()) return false;
      platform::Canvas::ForceUpdateCanvases();
      const auto at = platform::FindTapPoint(*events, *control);
      if (at) events->Tap(*at);
      return at.has_value();
    });
  }
  void Settle() { Tick(12); }

  // The detail, opened by a tap on the item's cell in the bag, once a notice of the world's (an
  // event's announcement) that stands over it is put away with its OK.
  ItemView* OpenByTap(const std::string& id) {
    if (TapNoticeOk(IngameNotifyManager::AUTO_CLOSE_NOTICE_VIEW)) Settle();
    InClient([&] {
      if (auto* bag = parts.ui->FindView<InventoryView>(); bag && !bag->IsOpen()) parts.ui->OpenView(bag);
    });
    Tick(40);
    platform::GameObject* cell = InClient([&]() -> platform::GameObject* {
      auto* bag = parts.ui->FindView<InventoryView>();
      if (bag)
        for (ItemUI* c : bag->GetAllItemUI())
          if (c && !c->Empty() && c->Cache->id.str() == id) return &c->gameObject();
      return nullptr;
    });
    EXPECT_TRUE(Tap(cell)) << "the item's bag cell takes a tap";
    Settle();
    return InClient([&]() -> ItemView* {
      auto* detail = parts.ui->FindView<ItemView>();
      return detail && detail->IsOpen() && detail->EquipmentId() == id ? detail : nullptr;
    });
  }
  static platform::GameObject* ButtonOf(const platform::Ref<TabButtonUI>& button) {
    return button && button->uiButton ? &button->uiButton->gameObject() : nullptr;
  }
  // The OK of the open notice of that name, tapped; false when none is open.
  bool TapNoticeOk(const char* name = IngameNotifyManager::NOTICE_VIEW) {
    platform::GameObject* ok = InClient([&]() -> platform::GameObject* {
      auto* view = parts.ui->FindViewWith<INotificationView>(name);
      return view && view->IsOpen() && view->okButton() ? &view->okButton()->gameObject() : nullptr;
    });
    return ok && Tap(ok);
  }
};

TEST_F(KillItemType, AKillsLookOffersItsOwnUseAndIsPutOnWithTaps) {
  ASSERT_NO_FATAL_FAILURE(LogInAndPutAway("kil", "Bearded"));
  const std::string id = GiveOnKill(kGoatee);
  ASSERT_NE(Carried(id), nullptr) << "the beard reaches the bag";
  EXPECT_EQ(Carried(id)->equipmentType, BM::EquipmentType::FaceHair) << "it arrives with its card's type";

  ItemView* detail = OpenByTap(id);
  ASSERT_NE(detail, nullptr) << "a tap on the beard opens its detail";
  platform::GameObject* use = InClient([&] {
    ItemInfoButtonUI* buttons = detail->itemInfoButtonUI.get();
    EXPECT_NE(buttons, nullptr);
    if (!buttons || !buttons->buttonUse) return static_cast<platform::GameObject*>(nullptr);
    const std::string lookUse = parts.ui->GetEquipmentTypeUse(BM::EquipmentType::FaceHair);
    EXPECT_EQ(buttons->buttonUse->text->text(), lookUse) << "the use button offers the look's wording";
    return ButtonOf(buttons->buttonUse);
  });
  ASSERT_TRUE(Tap(use)) << "the use button takes a tap";
  Settle();
  ASSERT_TRUE(TapNoticeOk()) << "putting a look on is confirmed first";
  Tick(240, [&] { return Held(ItemContainerKind::Equipment, id) != nullptr; });
  const auto worn = Held(ItemContainerKind::Equipment, id);
  ASSERT_NE(worn, nullptr) << "the server puts the beard on";
  EXPECT_EQ(worn->state, BM::EquipmentState::Character);
  EXPECT_EQ(Carried(id), nullptr) << "it leaves the bag";
}

TEST_F(KillItemType, AJustReceivedItemSellsForItsPriceWithATapOnSell) {
  ASSERT_NO_FATAL_FAILURE(LogInAndPutAway("kis", "Seller"));
  const std::string id = GiveOnKill(kVisor);
  ASSERT_NE(Carried(id), nullptr) << "the visor reaches the bag";
  EXPECT_EQ(Carried(id)->state, BM::EquipmentState::New);
  const int32_t before = Gold();
  ASSERT_GE(before, 0);

  ItemView* detail = OpenByTap(id);
  ASSERT_NE(detail, nullptr) << "a tap on the visor opens its detail";
  platform::GameObject* sell = InClient([&] {
    ItemInfoButtonUI* buttons = detail->itemInfoButtonUI.get();
    return buttons ? ButtonOf(buttons->buttonSell) : nullptr;
  });
  ASSERT_TRUE(Tap(sell)) << "the detail offers the sale";
  Settle();
  // A valuable item is confirmed first.
  if (TapNoticeOk()) Settle();
  Tick(240, [&] { return Carried(id) == nullptr; });
  EXPECT_EQ(Carried(id), nullptr) << "the server takes the visor";
  EXPECT_EQ(Gold(), before + 200) << "half its card's cost";
}

}  // namespace kill_item_type_test
