/*
 * Lets a player without a clan ask to join kClanId and a member ask to leave it. OnLoadDataUI sets
 * which of the two buttons is usable, and the click handlers send the request through the local
 * player with the session's API token, then close the window.
 */
#include "hud/windows/RoyalForceView.h"

#include "data/records/DataHubQueries.h"
#include "data/records/GameDataConfig.h"
#include "events/ports/ISession.h"
#include "hud/windows/DialogText.h"
#include "platform/engine/Debug.h"
#include "ui/widgets/AssasinView.h"

void RoyalForceView::CachingUIElementType() {
  if (UIElementHost* host = uiElementHost.get()) {
    join = host->FindButtonUI(UIElementType::Join);
    leave = host->FindButtonUI(UIElementType::Leave);
  }
}

platform::Routine RoyalForceView::OnInitialize() {
  if (join && join->uiButton) join->uiButton->onClick.AddListener([this] { OnClickJoin(); });
  if (leave && leave->uiButton) leave->uiButton->onClick.AddListener([this] { OnClickLeave(); });
  co_yield BaseView::OnInitialize();
}

void RoyalForceView::OnLoadDataUI(BaseViewParamRef param) {
  ILocalPlayer* player = myCharacter();
  if (player && player->clanId().empty()) {
    SetTabButtonUsable(join.get(), true);
    SetTabButtonUsable(leave.get(), false);
  } else {
    SetTabButtonUsable(join.get(), false);
    // A player in another clan gets neither button, and nor does a missing player.
    SetTabButtonUsable(leave.get(), player && player->clanId() == kClanId);
  }
  CloseDefaultView();
  BaseView::OnLoadDataUI(std::move(param));
}

void RoyalForceView::OnClosed() {
  BaseView::OnClosed();
  LoadDefaultView();
}

// The refusals return before Close, so the window stays open after them.
void RoyalForceView::OnClickJoin() {
  auto config = KDR::DataModels::BaseModels::TryGetGameDataConfig("RoyalForceView.OnClickJoin", true);
  if (!config) return;
  if (!config->canJoinClan) {
    Notify(DialogText::Get(1214));
    return;
  }
  const KDR::DataModels::BaseModels::IDataHub* hub = battleManager();
  // Without the hub's season clock the clan feature counts as not open yet.
  const int32_t days = hub ? hub->GetSeasonDays() : 0;
  // With clanDayAppear at 3, season day 2 is refused and day 3 goes on.
  if (days < config->clanDayAppear) {
    Notify(DialogText::Get(208));
    return;
  }
  ISession* session = platform::Service<ISession>::Get();
  ILocalPlayer* player = myCharacter();
  if (!session || !player) {
    platform::Debug::LogWarning("[RoyalForceView] No player to send the join request");
    return;
  }
  player->RequestJoinClan(kClanId, player->userName(), session->GetApiToken());
  Close();
}

void RoyalForceView::OnClickLeave() {
  // The callback may outlive this window, so it holds a Ref and checks it instead of capturing
  // this.
  const platform::Ref<RoyalForceView> self(this);
  Notify(DialogText::Get(14), [self] {
    RoyalForceView* view = self.get();
    if (!view) return;
    ISession* session = platform::Service<ISession>::Get();
    // Player and session are looked up when the callback runs; if either is missing, no request
    // goes out but the window still closes.
    if (ILocalPlayer* player = view->myCharacter(); player && session) player->RequestLeaveClan(session->GetApiToken());
    view->Close();
  });
}
