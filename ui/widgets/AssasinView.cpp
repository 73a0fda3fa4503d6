/*
 * Lets the player join or leave one fixed clan. OnLoadDataUI sets the two buttons from the
 * player's clan, and the click handlers added in OnInitialize send the request through the local
 * player. Joining first passes the config switch, then the season day, and then needs a session
 * and a player; leaving goes through a notice with a callback.
 */
#include "ui/widgets/AssasinView.h"

#include "data/records/DataHubQueries.h"
#include "data/records/GameDataConfig.h"
#include "events/ports/ILocalPlayer.h"
#include "platform/engine/Debug.h"
#include "ui/UIManager.h"

// The BlockInteractable has precedence when there is one; the plain button is switched only
// without it, and a null button is ignored.
void SetTabButtonUsable(TabButtonUI* button, bool usable) {
  if (!button) return;
  if (BlockInteractable* block = button->blockInteractable.get()) {
    if (usable)
      block->Enable(true);
    else
      block->Disable(true);
  } else if (platform::Button* b = button->uiButton.get()) {
    b->SetInteractable(usable);
  }
}

void AssasinView::CachingUIElementType() {
  if (UIElementHost* host = uiElementHost.get()) {
    leave = host->FindButtonUI(UIElementType::Leave);
    join = host->FindButtonUI(UIElementType::Join);
  }
}

platform::Routine AssasinView::OnInitialize() {
  if (join && join->uiButton) join->uiButton->onClick.AddListener([this] { OnClickJoin(); });
  if (leave && leave->uiButton) leave->uiButton->onClick.AddListener([this] { OnClickLeave(); });
  co_yield BaseView::OnInitialize();
}

void AssasinView::OnLoadDataUI(BaseViewParamRef /*param*/) {
  if (DontHaveClan()) {
    SetTabButtonUsable(join.get(), true);
    SetTabButtonUsable(leave.get(), false);
  } else {
    ILocalPlayer* player = myCharacter();
    SetTabButtonUsable(join.get(), false);
    // Only a member of kClanId can leave here; a player in another clan finds both buttons off.
    SetTabButtonUsable(leave.get(), player && player->clanId() == kClanId);
  }
  CloseDefaultView();
  gameObject().SetActive(true);
}

void AssasinView::OnClosed() {
  gameObject().SetActive(false);
  LoadDefaultView();
}

void AssasinView::OnClickJoin() {
  auto config = KDR::DataModels::BaseModels::TryGetGameDataConfig("OnClickJoin", true);
  if (!config) return;
  if (!config->canJoinClan) {
    Notify(1214, false);
    return;
  }
  const KDR::DataModels::BaseModels::IDataHub* hub = KDR::DataModels::BaseModels::DataHub();
  // Without the hub's season clock the clan feature counts as not open yet.
  const int32_t days = hub ? hub->GetSeasonDays() : 0;
  // With clanDayAppear at 3, day 2 is refused and day 3 goes on.
  if (days < config->clanDayAppear) {
    Notify(208, false);
    return;
  }
  ISession* session = platform::Service<ISession>::Get();
  ILocalPlayer* player = UIManager::LocalPlayer();
  if (!session || !player) {
    platform::Debug::LogWarning("[AssasinView] No player to send the join request, running in headless mode?");
    return;
  }
  player->RequestJoinClan(kClanId, session->userName(), session->GetApiToken());
  // The window closes whatever becomes of the request, as no result is read here.
  Close();
}

void AssasinView::OnClickLeave() {
  // The click itself sends nothing: the request and the close sit in the callback handed to the
  // notice.
  Notify(14, false, [this] {
    ISession* session = platform::Service<ISession>::Get();
    if (ILocalPlayer* player = UIManager::LocalPlayer(); player && session)
      player->RequestLeaveClan(session->GetApiToken());
    Close();
  });
}
