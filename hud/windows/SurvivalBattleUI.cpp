/*
 * Fills the phase name, head count, kill score and countdown of the survival arena from two
 * directions. LoadInfo and the periodic time update pull values from the arena's proxy and
 * definition, while four event handlers push single changes in between. The handlers live only
 * between OnEnable and OnDisable, so whoever shows this component calls LoadInfo to catch up on
 * what was missed. The alive field has two meanings, registered members before the battle and
 * active fighters from the battle on, and the phase checks in the handlers keep the two from
 * overwriting each other.
 */
#include "hud/windows/SurvivalBattleUI.h"

#include <algorithm>

#include "core/scene/SceneUtilsWidgets.h"
#include "events/EventDispatcher.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "hud/widgets/HUDFeatureSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "ui/ports/INewArenaManagerClient.h"

namespace SceneUtils = KDR::Scene::SceneUtils;
using KDR::DataModels::BaseModels::MemberInBattleState;
using KDR::DataModels::BaseModels::TeamState;

namespace {

using hudfeature::Dialog;
using hudfeature::LocalPlayer;

bool Registering(SurvivalBattleUI::ArenaPhase phase) {
  return phase == SurvivalBattleUI::ArenaPhase::Init || phase == SurvivalBattleUI::ArenaPhase::Matchmaking;
}

}  // namespace

const IArenaProxy* SurvivalBattleUI::FindProxy(int32_t arenaId) {
  INewArenaManagerClient* arenas = platform::Service<INewArenaManagerClient>::Get();
  return arenas ? arenas->TryGetProxy(arenaId) : nullptr;
}

const SurvivalBattleUI::NewArenaConfig* SurvivalBattleUI::FindArena(int32_t arenaId) {
  INewArenaManagerClient* arenas = platform::Service<INewArenaManagerClient>::Get();
  return arenas ? arenas->GetArenaConfig(arenaId) : nullptr;
}

// Supplies the maximum for the countdown's progress, so it has to be asked for the same phase that
// the remaining time belongs to.
float SurvivalBattleUI::PhaseDuration(const NewArenaConfig& arena, ArenaPhase phase) {
  switch (phase) {
    case ArenaPhase::Init: return arena.registerDuration;
    case ArenaPhase::Matchmaking: return arena.matchmakingDuration;
    case ArenaPhase::Battle: return arena.battleDuration;
    case ArenaPhase::End: return arena.endDuration;
    default: return 0;
  }
}

// The caller has already checked both arguments, but RefreshUIByPhase finds the proxy again by the
// definition's arenaId.
void SurvivalBattleUI::LoadInfo(const IArenaProxy& proxy, const NewArenaConfig& arena) {
  const auto phase = static_cast<ArenaPhase>(proxy.phase());
  UpdateStateMatch(phase);
  UpdateTimeMatch(static_cast<int>(proxy.remainingPhaseTime()), static_cast<int>(PhaseDuration(arena, phase)));
  RefreshUIByPhase(arena.arenaId, phase);
}

void SurvivalBattleUI::UpdateSurvivalBattleTimeMatch(int32_t arenaId) {
  if (arenaId != ARENA_SURVIVAL) return;
  const IArenaProxy* proxy = FindProxy(arenaId);
  // Without a proxy the window reads as closed and both counts become dashes, so numbers of an
  // earlier match don't linger. A missing definition alone leaves the texts untouched, since only
  // the phase length is then unknown.
  if (!proxy) {
    UpdateStateMatch(ArenaPhase::Closing);
    SceneUtils::SetText(alive, "--");
    SceneUtils::SetText(kill, "--");
    return;
  }
  const NewArenaConfig* arena = FindArena(arenaId);
  if (!arena) return;
  UpdateTimeMatch(static_cast<int>(proxy->remainingPhaseTime()),
                  static_cast<int>(PhaseDuration(*arena, static_cast<ArenaPhase>(proxy->phase()))));
}

// Both times arrive cut to whole seconds, so 12.9 seconds left counts as 12. Nothing is sent to
// the countdown while this object is inactive; the next update after it becomes active brings it
// up to date.
void SurvivalBattleUI::UpdateTimeMatch(int currentTime, int maxTime) {
  if (!gameObject().activeInHierarchy()) return;
  if (TimeCountDown* countdown = timeCountDown.get())
    countdown->CountdownWithProgress(currentTime, static_cast<float>(maxTime));
}

void SurvivalBattleUI::UpdateStateMatch(ArenaPhase phase) {
  int32_t dialog = -1;
  switch (phase) {
    case ArenaPhase::Closing: dialog = 1013; break;
    case ArenaPhase::Init: dialog = 1019; break;
    case ArenaPhase::Matchmaking: dialog = 1014; break;
    case ArenaPhase::Battle: dialog = 1015; break;
    case ArenaPhase::End: dialog = 1016; break;
  }
  SceneUtils::SetText(stateMatch, dialog < 0 ? std::string("??") : Dialog(dialog));
}

// Zero is a real count and is shown as 0; only a negative number means unknown and gives dashes.
void SurvivalBattleUI::UpdateAlive(int count) {
  SceneUtils::SetText(alive, count < 0 ? std::string("--") : std::to_string(count));
}

void SurvivalBattleUI::UpdateKill(int score) {
  SceneUtils::SetText(kill, score < 0 ? std::string("--") : std::to_string(score));
}

void SurvivalBattleUI::RefreshUIByPhase(int32_t arenaId, ArenaPhase phase) {
  const IArenaProxy* proxy = FindProxy(arenaId);
  if (!proxy) return;
  // Closing takes this branch too, but changes only the label: the count is written just for Init
  // and Matchmaking.
  if (phase != ArenaPhase::Battle && phase != ArenaPhase::End) {
    SceneUtils::SetText(aliveText, Dialog(1234));
    if (Registering(phase)) UpdateAlive(static_cast<int>(proxy->memberUsernames().size()));
  } else {
    SceneUtils::SetText(aliveText, Dialog(1203));
    const auto states = proxy->GetInBattleStates();
    // Only members in the Active state count, so two Active members and one in another state show
    // 2.
    UpdateAlive(static_cast<int>(std::count(states.begin(), states.end(), MemberInBattleState::Active)));
  }
  RefreshKillScore(arenaId, phase);
}

// Dashes mean that the player has no score to show: registration is still running, no local player
// exists, or the team is not in battle. A fighting player without a recorded score gets 0 instead.
void SurvivalBattleUI::RefreshKillScore(int32_t arenaId, ArenaPhase phase) {
  ILocalPlayer* me = LocalPlayer();
  if (Registering(phase) || !me) {
    SceneUtils::SetText(kill, "--");
    return;
  }
  const IArenaProxy* proxy = FindProxy(arenaId);
  if (!proxy) return;
  const std::string name = me->userName();
  if (proxy->GetMemberTeamState(name) == TeamState::InBattle)
    UpdateKill(proxy->GetMemberScore(name).value_or(0));
  else
    SceneUtils::SetText(kill, "--");
}

void SurvivalBattleUI::OnClose() {
  if (TimeCountDown* countdown = timeCountDown.get()) countdown->ResetUI();
}

// Each registration here needs its counterpart in OnDisable; a handler missing there would still
// be called on a disabled component.
void SurvivalBattleUI::OnEnable() {
  EventDispatcher::Register(GAME_EVENT_HANDLER(this, &SurvivalBattleUI::OnChangePhase));
  EventDispatcher::Register(GAME_EVENT_HANDLER(this, &SurvivalBattleUI::OnArenaMember));
  EventDispatcher::Register(GAME_EVENT_HANDLER(this, &SurvivalBattleUI::OnChangeBattleState));
  EventDispatcher::Register(GAME_EVENT_HANDLER(this, &SurvivalBattleUI::OnMemberKDAChange));
}

void SurvivalBattleUI::OnDisable() {
  EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &SurvivalBattleUI::OnChangePhase));
  EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &SurvivalBattleUI::OnArenaMember));
  EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &SurvivalBattleUI::OnChangeBattleState));
  EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &SurvivalBattleUI::OnMemberKDAChange));
}

// Uses the phase carried by the event for both the name and the counts, so they agree even if the
// proxy's own phase were to differ at that moment.
void SurvivalBattleUI::OnChangePhase(const NewArenaData_ChangePhase& data) {
  if (data.ArenaID != ARENA_SURVIVAL) return;
  UpdateStateMatch(data.NewPhase);
  RefreshUIByPhase(data.ArenaID, data.NewPhase);
}

void SurvivalBattleUI::OnArenaMember(const NewArenaData_ArenaMember& data) {
  if (data.ArenaID != ARENA_SURVIVAL) return;
  const IArenaProxy* proxy = FindProxy(data.ArenaID);
  // Membership changes after registration are ignored, because the field then shows active
  // fighters.
  if (proxy && Registering(static_cast<ArenaPhase>(proxy->phase()))) UpdateAlive(data.MemberCount);
}

void SurvivalBattleUI::OnChangeBattleState(const NewArenaData_ChangeBattleState& data) {
  if (data.ArenaID != ARENA_SURVIVAL) return;
  const IArenaProxy* proxy = FindProxy(data.ArenaID);
  // Limited to Battle, so once the phase is End this event no longer changes the count.
  if (proxy && static_cast<ArenaPhase>(proxy->phase()) == ArenaPhase::Battle) UpdateAlive(data.MemberAliveCount);
}

void SurvivalBattleUI::OnMemberKDAChange(const NewArenaData_MemberKDAChange& data) {
  if (data.ArenaID != ARENA_SURVIVAL) return;
  ILocalPlayer* me = LocalPlayer();
  const IArenaProxy* proxy = FindProxy(data.ArenaID);
  // The name is tested for null before it is compared below.
  if (!me || !proxy || data.Player.username.IsNull()) return;
  const std::string name = me->userName();
  if (!(data.Player.username == name)) return;
  // The score comes from the event itself; the proxy is asked only whether the player's team is
  // fighting.
  if (proxy->GetMemberTeamState(name) == TeamState::InBattle) UpdateKill(data.Player.score);
}
