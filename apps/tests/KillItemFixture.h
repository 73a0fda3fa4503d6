#pragma once
// The composed client logged in to the composed server, with items a kill gives: each arrives as a
// record that names no type of its own and just received (state New), and its detail opens with a
// tap on its bag cell.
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

namespace kill_item_fixture {

namespace BM = KDR::DataModels::BaseModels;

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

}  // namespace kill_item_fixture
