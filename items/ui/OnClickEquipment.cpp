/*
 * Connects click strategies to the UI manager and implements four of them: picking an item for
 * exchange, handing one in to a quest, taking one off and using one. Set and Remove change which
 * strategies are installed, while OnEnable and OnDisable change which are enabled; Current then
 * asks the manager for the one that acts. Each OnClick first turns away items it cannot handle,
 * then either fills widgets or sends a request through ItemCommands or ItemActions. Without a UI
 * manager the registration calls do nothing.
 */
#include "items/ui/OnClickEquipment.h"

#include "characters/CharacterExtension.h"
#include "characters/PlayerBehavior.h"
#include "data/ports/INoticeManager.h"
#include "data/records/Equipment.h"
#include "data/records/ItemPrices.h"
#include "events/ports/ISession.h"
#include "items/actions/ItemCommands.h"
#include "items/ui/EquipmentConditions.h"
#include "items/ui/ItemActions.h"
#include "items/ui/ItemWidgetServices.h"
#include "ui/BaseView.h"
#include "ui/UIExtension.h"
#include "ui/UIManager.h"
#include "ui/ports/IItemWindow.h"

using KDR::DataModels::BaseModels::EquipmentState;
using KDR::DataModels::BaseModels::EquipmentType;
using KDR::DataModels::BaseModels::ErrorCode;

namespace {

void ClickNoticeError(ErrorCode code) {
  if (INoticeManager* n = platform::Service<INoticeManager>::Get()) n->NotifyErrorCode(code, nullptr);
}

// A free function with no arguments, like ClickShakeItemWindow, so that UseSkin can pass its
// address on as a callback.
void ClickCloseItemWindow() {
  UIManager* m = ItemWidgetServices::Manager();
  if (auto* view = m ? m->FindBaseViewWith<IItemWindow>() : nullptr) view->Close();
}

void ClickShakeItemWindow() {
  UIManager* m = ItemWidgetServices::Manager();
  if (auto* window = m ? m->FindViewWith<IItemWindow>() : nullptr) window->ShakeLockIcon();
}

}  // namespace

void OnClickEquipment::Set() {
  if (UIManager* m = ItemWidgetServices::Manager()) m->AddLogicClickEquipment(this);
}

void OnClickEquipment::Remove() {
  if (UIManager* m = ItemWidgetServices::Manager()) m->RemoveLogicClickEquipment(this);
}

void OnClickEquipment::OnEnable() {
  if (UIManager* m = ItemWidgetServices::Manager()) m->Clicks().Enable(this);
}

void OnClickEquipment::OnDisable() {
  if (UIManager* m = ItemWidgetServices::Manager()) m->Clicks().Disable(this);
}

// The manager may hold a strategy that is not for equipment, so the cast gives null for one of
// another type as well as when no manager exists.
OnClickEquipment* OnClickEquipment::Current() {
  UIManager* m = ItemWidgetServices::Manager();
  return m ? dynamic_cast<OnClickEquipment*>(m->GetCurrentLogicOnClickEquipment()) : nullptr;
}

void OnClickEquipmentArtifact::OnClick(const EquipmentPtr& item, platform::Component*) {
  if (!ArtifactCondition().IsValid(item.get())) {
    ClickNoticeError(ErrorCode::ItemCannotExchange);
    return;
  }
  if (!item->IsCrafted()) {
    ClickNoticeError(ErrorCode::ItemNotCrafted);
    return;
  }
  // Only an item the bag holds is offered for exchange; a worn one loads nothing and shows no cost.
  ILocalPlayer* player = UIManager::LocalPlayer();
  // The clicked record is matched to the bag by id, and it is the bag's own record that gets
  // loaded and priced. The search runs to the end, so the last match would win.
  EquipmentPtr held;
  if (player)
    for (const auto& e : player->GetContainerItems(ILocalPlayer::ItemContainer::Inventory))
      if (e && e->id == item->id) held = e;
  if (!held) return;
  if (auto* window = dynamic_cast<IItemWindow*>(itemView.get())) window->LoadData(held);
  UIElementHost* host = uiBehavior.get();
  if (!host) return;
  // Reached only after an item from the bag was found, so the sell button is not unblocked for an
  // item that cannot be offered.
  if (TabButtonUI* sell = host->FindButtonUI(UIElementType::Sell))
    if (BlockInteractable* block = sell->blockInteractable.get()) block->Enable(true);
  // The guide object shows when the item brings no shards: a cost of 0 shows it, a cost of 1 hides
  // it.
  host->SetActiveSceneObject(UIElementType::Guide,
                             KDR::DataModels::BaseModels::ItemPrices::GetShardCost(*held).value < 1);
  host->SetActiveSceneObject(UIElementType::Help, false);
  UIExtension::DisplayShardCost(*held, host->FindText(UIElementType::Cost), host->FindImage(UIElementType::Cost));
}

// Acts for quest types 6 and 8 only; type 7, or no type at all, leaves the cell as it is. The item
// is looked up again by id so that the cell gets the live record and not the one the click
// carried.
void OnClickEquipmentMainQuest::OnClick(const EquipmentPtr& item, platform::Component*) {
  if (!item || !currentQuestType) return;
  std::optional<int32_t> type = currentQuestType();
  if (!type || (*type != kHaveItemQuest && *type != kCraftItemQuest)) return;
  EquipmentPtr live = ItemWidgetServices::LiveEquipment(item->id.str());
  if (!live) return;
  if (ItemUI* cell = itemUI.get()) cell->LoadData(live);
}

void OnClickEquipmentCharacter::OnClick(const EquipmentPtr& item, platform::Component*) {
  if (!item || item->id.empty()) return;
  PlayerBehavior* player = ItemWidgetServices::LocalPlayer();
  if (!player) return;
  // A collection item skips the CanUnEquip test; other items have to pass it before the request
  // goes out.
  if (item->IsCollection() || ItemActions::CanUnEquip(*item))
    ItemCommands::RequestUnEquipItem(*player, item->id.str(), ItemActions::ApiToken());
}

void OnClickEquipmentInventory::OnClick(const EquipmentPtr& item, platform::Component*) {
  if (!item || item->id.empty()) return;
  PlayerBehavior* player = ItemWidgetServices::LocalPlayer();
  if (!player || !CharacterExtension::IsAlive(player)) return;
  // Blueprints and eggs are answered before the state is looked at, so the player gets the notice
  // whatever state they are in.
  if (item->equipmentType == EquipmentType::Blueprint) return ItemWidgetServices::Notice(1512);
  if (item->equipmentType == EquipmentType::Egg) return ItemWidgetServices::Notice(1470);
  if (item->state != EquipmentState::New && item->state != EquipmentState::Inventory &&
      item->state != EquipmentState::Collection && item->state != EquipmentState::Title)
    return;
  // Anything but a skin is requested at once and the window closes without waiting for a reply. A
  // skin goes through the question below first.
  if (!item->IsSkin()) {
    ItemCommands::RequestUseItem(*player, item->id.str(), ItemActions::ApiToken(), "");
    ClickCloseItemWindow();
    return;
  }
  // The set index counts from zero and is shown counting from one, so index 0 reads as 1. Without
  // a session the text also names set 1.
  int32_t setIndex = 0;
  if (ISession* s = platform::Service<ISession>::Get()) setIndex = s->activeSkinSetIndex();
  std::string text = UIManager::GetDialog(1224) + " <b><color=#FFB600>" + std::to_string(setIndex + 1) +
                     "</color></b>? " + UIManager::GetDialog(47);
  // The answer can come long after this click has returned, so the callback keeps its own copy of
  // the id and a reference that is tested again before use, in case the component has gone by
  // then.
  std::string id = item->id.str();
  platform::Ref<OnClickEquipmentInventory> self(this);
  if (INoticeManager* n = platform::Service<INoticeManager>::Get())
    n->Notify(
        text,
        [self, id] {
          if (auto* s = self.get()) s->UseSkin(id);
        },
        [] {});
}

void OnClickEquipmentInventory::UseSkin(const std::string& id) {
  ItemActions::UseSkin(id, {&ClickShakeItemWindow, &ClickCloseItemWindow});
}
