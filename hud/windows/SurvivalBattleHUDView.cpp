/*
 * Turns arena phase changes into what the player sees: a counting notice while teams register,
 * then the match information if the local team is fighting, or a fixed in-match notice if it is
 * not. The phase handler is registered in OnLoadDataUI and removed in OnClosed, and it looks up
 * the arena's proxy afresh instead of keeping one. The countdown is a routine whose handle is
 * shared by the show, close and stop methods, so it must be stopped before the notice is reused or
 * hidden. SurvivalBattleUI fills the match texts and is polled from OnUpdate.
 */
#include "hud/windows/SurvivalBattleHUDView.h"

#include <cmath>

#include "core/scene/SceneUtilsWidgets.h"
#include "events/EventDispatcher.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "hud/windows/DialogText.h"
#include "ui/UIExtension.h"
#include "ui/ports/INewArenaManagerClient.h"

namespace SceneUtils = KDR::Scene::SceneUtils;
using ArenaPhase = SurvivalBattleUI::ArenaPhase;
using KDR::DataModels::BaseModels::TeamState;

namespace {

constexpr int32_t kArena = SurvivalBattleUI::ARENA_SURVIVAL;
// The built-in language table's texts of the waiting notice.
constexpr int32_t kDialogInMatch = 1582;
constexpr int32_t kDialogMinimumNote = 1583;
constexpr int32_t kDialogMembers = 1584;
// A guard against a phase that never ends.
constexpr int kMaxPendingSteps = 10000;

bool Registering(ArenaPhase phase) { return phase == ArenaPhase::Init || phase == ArenaPhase::Matchmaking; }

bool LocalTeamInBattle(const IArenaProxy& proxy, ILocalPlayer& me) {
  return proxy.GetMemberTeamState(me.userName()) == TeamState::InBattle;
}

}  // namespace

void SurvivalBattleHUDView::CachingUIElementType() {
  UIElementHost* host = uiElementHost.get();
  if (!host) return;
  hud = host->FindSceneObject(UIElementType::HUD);
  mainCanvas = host->FindFadeGroup(UIElementType::Parent);
  notify = host->FindSceneObject(UIElementType::Notify);
  contentNotify = host->FindText(UIElementType::Content);
}

platform::Routine SurvivalBattleHUDView::OnInitialize() {
  SceneUtils::SetActive(notify, false);
  co_return;
}

// Both parts start hidden, whatever the last showing left behind; after that a phase event or a
// ShowPendingNotify call brings one up.
void SurvivalBattleHUDView::OnLoadDataUI(BaseViewParamRef param) {
  EventDispatcher::Register(GAME_EVENT_HANDLER(this, &SurvivalBattleHUDView::OnNewArenaPhaseChange));
  BaseView::OnLoadDataUI(std::move(param));
  CloseAll();
}

void SurvivalBattleHUDView::OnUpdate() {
  if (SurvivalBattleUI* ui = survivalBattleUI.get()) ui->UpdateSurvivalBattleTimeMatch(kArena);
}

void SurvivalBattleHUDView::OnClosed() {
  EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &SurvivalBattleHUDView::OnNewArenaPhaseChange));
  ClosePendingNotify();
  BaseView::OnClosed();
}

void SurvivalBattleHUDView::CloseAll() {
  CloseHUD();
  ClosePendingNotify();
}

void SurvivalBattleHUDView::ShowPendingNotify() {
  const IArenaProxy* proxy = SurvivalBattleUI::FindProxy(kArena);
  const auto* arena = SurvivalBattleUI::FindArena(kArena);
  if (!proxy || !arena) return;
  SceneUtils::SetActive(notify, true);
  const auto phase = static_cast<ArenaPhase>(proxy->phase());
  if (Registering(phase)) {
    StopPendingNotify();
    notifyPendingRoutine_ = StartCoroutine(NotifyPending(arena->teamConfig.minTeams));
  } else if (phase == ArenaPhase::Battle || phase == ArenaPhase::End) {
    // The countdown must stop before the fixed text is set: left running, it would find that
    // registration is over and hide the notice.
    StopPendingNotify();
    SceneUtils::SetText(contentNotify, DialogText::Get(kDialogInMatch));
  }
}

void SurvivalBattleHUDView::ClosePendingNotify() {
  StopPendingNotify();
  SceneUtils::SetActive(notify, false);
}

// Clearing the handle as well makes IsWaiting false at once and lets a second call pass without
// effect.
void SurvivalBattleHUDView::StopPendingNotify() {
  if (notifyPendingRoutine_) StopCoroutine(notifyPendingRoutine_);
  notifyPendingRoutine_ = {};
}

void SurvivalBattleHUDView::ShowHUD() {
  const IArenaProxy* proxy = SurvivalBattleUI::FindProxy(kArena);
  const auto* arena = SurvivalBattleUI::FindArena(kArena);
  SurvivalBattleUI* ui = survivalBattleUI.get();
  if (proxy && arena) {
    if (ui) ui->LoadInfo(*proxy, *arena);
    SceneUtils::SetActive(hud, true);
  } else {
    SceneUtils::SetActive(hud, false);
  }
}

void SurvivalBattleHUDView::CloseHUD() { SceneUtils::SetActive(hud, false); }

void SurvivalBattleHUDView::OnNewArenaPhaseChange(const NewArenaData_ChangePhase& data) {
  if (data.ArenaID != kArena) return;
  ISession* session = platform::Service<ISession>::Get();
  ILocalPlayer* me = session ? session->myCharacter() : nullptr;
  const IArenaProxy* proxy = SurvivalBattleUI::FindProxy(kArena);
  if (!me || !proxy) return;
  switch (data.NewPhase) {
    case ArenaPhase::Closing: Close(); break;
    case ArenaPhase::Init:
    case ArenaPhase::Matchmaking: ShowPendingNotify(); break;
    case ArenaPhase::Battle:
      if (LocalTeamInBattle(*proxy, *me)) {
        ClosePendingNotify();
        ShowHUD();
      } else {
        ShowPendingNotify();
      }
      break;
    // A team that is not in battle had no HUD to hide, so its waiting notice stays up until the
    // arena closes.
    case ArenaPhase::End:
      if (LocalTeamInBattle(*proxy, *me)) CloseHUD();
      break;
  }
}

platform::Routine SurvivalBattleHUDView::NotifyPending(int minTeams) {
  const std::string lead = DialogText::Get(1009) + " ";
  const std::string seconds = DialogText::Get(98);
  const std::string note = DialogText::Get(kDialogMinimumNote);
  const std::string members = DialogText::Get(kDialogMembers);
  // With one-second steps the cap is reached after about 10000 seconds; with only half-second
  // steps, after about 5000.
  for (int step = 0; step < kMaxPendingSteps; ++step) {
    const IArenaProxy* proxy = SurvivalBattleUI::FindProxy(kArena);
    if (!proxy || !SurvivalBattleUI::FindArena(kArena) || !Registering(static_cast<ArenaPhase>(proxy->phase()))) break;
    const int remaining = static_cast<int>(std::floor(proxy->remainingPhaseTime()));
    // The time is rounded down, so 12.7 shows 12. Below one second the last text stays and the
    // phase is checked every half second, until the next phase begins or a new time is set.
    if (remaining < 1) {
      co_yield platform::WaitForSeconds{0.5f};
      continue;
    }
    SceneUtils::SetText(contentNotify,
                        lead + std::to_string(remaining) + seconds + "\n" + note + std::to_string(minTeams) + members);
    co_yield platform::WaitForSeconds{1.0f};
  }
  // Reached when registration ends, the arena data disappears or the cap is hit. A routine stopped
  // through StopPendingNotify does not get here, so its caller decides whether the notice stays
  // visible.
  SceneUtils::SetActive(notify, false);
  notifyPendingRoutine_ = {};
}
