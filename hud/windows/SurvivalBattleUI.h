#pragma once
// The survival arena's match information, shared by its registration window and its battle HUD:
// phase name, alive count, the local player's kills and the phase countdown. It keeps no state of
// its own; it reads the arena's client copy and listens to the arena events while enabled.
#include <cstdint>
#include <string>

#include "data/records/NewArenaRecords.h"
#include "events/ArenaEvents.h"
#include "hud/widgets/TimeCountDown.h"
#include "platform/engine/Component.h"
#include "platform/widgets/Text.h"

class IArenaProxy;

class SurvivalBattleUI : public platform::Component {
 public:
  using ArenaPhase = KDR::DataModels::BaseModels::ArenaPhase;
  using NewArenaConfig = KDR::DataModels::BaseModels::NewArenaConfig;
  static constexpr int32_t ARENA_SURVIVAL = 6;

  platform::Ref<TimeCountDown> timeCountDown;
  platform::Ref<platform::Text> stateMatch;
  platform::Ref<platform::Text> aliveText;
  platform::Ref<platform::Text> alive;
  platform::Ref<platform::Text> kill;

  void LoadInfo(const IArenaProxy& proxy, const NewArenaConfig& arena);
  void UpdateSurvivalBattleTimeMatch(int32_t arenaId);
  void UpdateTimeMatch(int currentTime, int maxTime);
  void UpdateStateMatch(ArenaPhase phase);
  void UpdateAlive(int count);
  void UpdateKill(int score);
  void RefreshUIByPhase(int32_t arenaId, ArenaPhase phase);
  void RefreshKillScore(int32_t arenaId, ArenaPhase phase);
  void OnClose();

  // The phase's length in the definition (Closing and unknown phases: 0).
  static float PhaseDuration(const NewArenaConfig& arena, ArenaPhase phase);
  // The arena's client copy and definition; null when the arena registry or the arena is missing.
  static const IArenaProxy* FindProxy(int32_t arenaId);
  static const NewArenaConfig* FindArena(int32_t arenaId);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnChangePhase(const NewArenaData_ChangePhase& data);
  void OnArenaMember(const NewArenaData_ArenaMember& data);
  void OnChangeBattleState(const NewArenaData_ChangeBattleState& data);
  void OnMemberKDAChange(const NewArenaData_MemberKDAChange& data);
};
