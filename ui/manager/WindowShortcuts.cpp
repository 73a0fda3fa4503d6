/*
 * Opens single windows by the interface they implement, so callers need not know the concrete
 * view. Most methods pass straight on to the UI manager. The merge coroutine waits over several
 * frames for an item to reach the local player and then shows it in the reward pop-up.
 * ReloadBasementView reads the HUD's inventory group and moves the bottom windows by one common
 * offset.
 */
#include "ui/manager/WindowShortcuts.h"

#include <algorithm>

#include "data/records/Equipment.h"
#include "events/ports/ISession.h"
#include "platform/engine/Engine.h"
#include "ui/UIManager.h"
#include "ui/ports/IAnnouncementWindow.h"
#include "ui/ports/IBuildingListWindow.h"
#include "ui/ports/ICharacterWindow.h"
#include "ui/ports/ICraftWindow.h"
#include "ui/ports/IFAQWindow.h"
#include "ui/ports/IHUDView.h"
#include "ui/ports/IHistoryRewardWindow.h"
#include "ui/ports/IIngredientWindow.h"
#include "ui/ports/IInventoryWindow.h"
#include "ui/ports/IItemWindow.h"
#include "ui/ports/IRewardPopUpWindow.h"
#include "ui/ports/IUndeadTeleportWindow.h"
#include "ui/ports/IUnlockJailWindow.h"

using KDR::DataModels::BaseModels::Equipment;

void WindowShortcuts::OpenFAQView() { m_.OpenViewWith<IFAQWindow>(); }
void WindowShortcuts::OpenUnlockJailView() { m_.OpenViewWith<IUnlockJailWindow>(); }
void WindowShortcuts::OnCraftView() { m_.OpenViewWith<ICraftWindow>(); }

void WindowShortcuts::OnBuildingListView() {
  m_.SetLastTimeClick();
  m_.OpenViewWith<IBuildingListWindow>();
}

void WindowShortcuts::OpenHistoryRewardView() { m_.OpenViewWith<IHistoryRewardWindow>(); }
void WindowShortcuts::OpenAnnouncementView() { m_.OpenViewWith<IAnnouncementWindow>(); }

void WindowShortcuts::OnIngredientView() {
  BaseView* view = m_.FindBaseViewWith<IIngredientWindow>();
  if (!view) return;
  // The owner is set before the window opens, so it is in place when the view first shows.
  if (auto* ingredients = dynamic_cast<IIngredientWindow*>(view)) ingredients->SetOwner(UIManager::LocalPlayer());
  m_.OpenView(view);
}

void WindowShortcuts::NavigationToUndeadView(BaseView* sender) {
  m_.SetBackView(sender);
  if (auto* teleport = m_.FindViewWith<IUndeadTeleportWindow>()) teleport->ViewUndeadLandPrize();
}

platform::RoutineHandle WindowShortcuts::CallbackAutoMergeIngredientCO(const std::string& equipmentID) {
  // The lambda captures nothing on purpose: its parameters are copied into the coroutine frame,
  // while captures would be gone with the temporary lambda after the first suspension.
  return m_.StartCoroutine([](UIManager* m, std::string id) -> platform::Routine {
    co_yield nullptr;
    float timer = 0;
    std::shared_ptr<Equipment> merged;
    while (!merged) {
      if (ILocalPlayer* player = UIManager::LocalPlayer()) merged = player->GetEquipment(id);
      timer += platform::Time::deltaTime();
      // The item is looked up before the limit is checked, so one that arrives in the last frame
      // is still shown. After the limit the routine ends without a pop-up.
      if (!merged && timer > kAutoMergeWaitSeconds) co_return;
      co_yield nullptr;
    }
    auto* rewards = m->FindViewWith<IRewardPopUpWindow>();
    IRewardPopUp* popUp = rewards ? rewards->GetRewardPopUpUI() : nullptr;
    if (!popUp) co_return;
    popUp->AppendEquipment(std::move(merged));
    if (BaseView* window = popUp->Process()) m->OpenView(window);
  }(&m_, equipmentID));
}

void WindowShortcuts::ReloadBasementView() {
  const IHud* hud = m_.HUDSystem();
  int32_t state = 0;
  if (!hud || !hud->TryGetElementState(HudInventoryGroupId, state)) return;
  float offset = 0;
  // State 1 gives -160. State 0 gives 160 per extra row: two rows make 320, and none or a negative
  // count makes 0.
  if (state == 1)
    offset = -160;
  else if (state == 0)
    offset = 160.0f * static_cast<float>(std::max<int32_t>(0, m_.activeInventoryExtraRowCount));
  else
    return;  // locked: the windows stay where they are
  if (auto* inventory = m_.FindViewWith<IAnchorShiftWindow>()) inventory->ChangePosAnchorRefUI(offset);
  for (BaseView* view :
       {m_.FindBaseViewWith<ICharacterWindow>(), m_.FindBaseViewWith<IHudWindow>(), m_.FindBaseViewWith<IItemWindow>()})
    if (view) view->MoveYRect(offset);
}
