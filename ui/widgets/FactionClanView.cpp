/*
 * When the window opens, OnLoadDataUI sets the two buttons from the player's clan and swaps the
 * default view for this window; OnClosed undoes the swap in reverse order. A join request passes
 * the tuning values, the season day and the player checks before it is sent, while a leave request
 * waits for the dialog's callback. The clan id and caller name are kept as plain pointers, so the
 * strings given to the constructor must outlive the view.
 */
#include "ui/widgets/FactionClanView.h"

#include <string>

#include "data/records/DataHubQueries.h"
#include "data/records/GameDataConfig.h"
#include "events/ports/ILocalPlayer.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Debug.h"

namespace {

// The dialog text through the UI manager's port: empty while it is not running.
std::string DialogText(int32_t dialogId) {
  IUIManager* ui = platform::Service<IUIManager>::Get();
  return ui ? ui->GetDialog(dialogId) : std::string();
}

}  // namespace

void SetTabButtonUsable(TabButtonUI* button, bool usable) {
  if (!button) return;
  // A BlockInteractable takes precedence: where there is one, the button itself is not touched
  // here.
  if (BlockInteractable* block = button->blockInteractable.get()) {
    if (usable)
      block->Enable(true);
    else
      block->Disable(true);
  } else if (platform::Button* b = button->uiButton.get()) {
    b->SetInteractable(usable);
  }
}

void FactionClanView::CachingUIElementType() {
  if (UIElementHost* host = uiElementHost.get()) {
    join = host->FindButtonUI(UIElementType::Join);
    leave = host->FindButtonUI(UIElementType::Leave);
  }
}

platform::Routine FactionClanView::OnInitialize() {
  // The listeners use the buttons found by CachingUIElementType, so that has to run first; a
  // button not found by then gets no listener.
  if (join && join->uiButton) join->uiButton->onClick.AddListener([this] { OnClickJoin(); });
  if (leave && leave->uiButton) leave->uiButton->onClick.AddListener([this] { OnClickLeave(); });
  co_yield BaseView::OnInitialize();
}

void FactionClanView::OnLoadDataUI(BaseViewParamRef param) {
  ILocalPlayer* player = myCharacter();
  // An empty clan id means no clan, so only joining is offered. Without a player both buttons are
  // off, and a member of some other clan gets both off too, since leaving needs this very clan.
  if (player && player->clanId().empty()) {
    SetTabButtonUsable(join.get(), true);
    SetTabButtonUsable(leave.get(), false);
  } else {
    SetTabButtonUsable(join.get(), false);
    SetTabButtonUsable(leave.get(), player && player->clanId() == clanId_);
  }
  CloseDefaultView();
  // The parameter is moved away here, so nothing after this line may use it.
  ShowWindow(std::move(param));
}

void FactionClanView::OnClosed() {
  HideWindow();
  LoadDefaultView();
}

void FactionClanView::OnClickJoin() {
  auto config = KDR::DataModels::BaseModels::TryGetGameDataConfig(configCaller_, true);
  // Without tuning values the click ends with no message to the player.
  if (!config) return;
  if (!config->canJoinClan) {
    Notify(DialogText(1214));
    return;
  }
  const KDR::DataModels::BaseModels::IDataHub* hub = battleManager();
  // Without the hub's season clock the clan feature counts as not open yet.
  const int32_t days = hub ? hub->GetSeasonDays() : 0;
  // With clanDayAppear at 3, a season day of 2 is turned down with a message and day 3 goes
  // through. A missing hub counts as day 0, which is refused whenever clanDayAppear is above 0.
  if (days < config->clanDayAppear) {
    Notify(DialogText(208));
    return;
  }
  ISession* session = platform::Service<ISession>::Get();
  ILocalPlayer* player = myCharacter();
  if (!session || !player) {
    platform::Debug::LogWarning(std::string("[FactionClanView] No player to send the join request to ") + clanId_);
    return;
  }
  player->RequestJoinClan(clanId_, player->userName(), session->GetApiToken());
  // The window closes once the request is made, without looking at its outcome; the refusals above
  // leave it open.
  Close();
}

void FactionClanView::OnClickLeave() {
  // The confirmation may outlive the window.
  const platform::Ref<FactionClanView> self(this);
  Notify(DialogText(14), [self] {
    FactionClanView* view = self.get();
    if (!view) return;
    // Session and player are looked up when the callback runs, since either may have changed while
    // the dialog was open. The window closes even if one is gone and no request is made.
    ISession* session = platform::Service<ISession>::Get();
    if (ILocalPlayer* player = view->myCharacter(); player && session) player->RequestLeaveClan(session->GetApiToken());
    view->Close();
  });
}
