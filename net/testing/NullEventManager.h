/*
 * Answers each IEventManager call with a neutral value: setters drop their arguments, and lookups
 * give null, nullopt, false, zero or an empty container. The class keeps no state, so a value
 * passed to a setter cannot be read back through a getter, and the calls may come in any order. A
 * derived fake overrides the few calls it has to record or answer, as the fake in
 * GameSynDataBehaviorTest.cpp does with the running flag and the duration.
 */
#pragma once
// A provider of IEventManager that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "net/ports/IEventManager.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullEventManager : public IEventManager {
 public:
  void SetGameSynDataBehavior(GameSynDataBehavior* behaviour) override { (void)behaviour; }
  void SetEventRunning(GameEventId id, bool isRunning) override { (void)id, (void)isRunning; }
  void SetEventDuration(GameEventId id, float duration) override { (void)id, (void)duration; }
  void OnKillInArena(CharacterBehavior* killer, CharacterBehavior* victim, int32_t arenaId) override {
    (void)killer, (void)victim, (void)arenaId;
  }
  // Code that looks up an arena through this provider gets null for any id and has to test the
  // pointer.
  IArenaLocal* GetArenaBehaviorLocal(int32_t arenaId) override {
    (void)arenaId;
    return nullptr;
  }
  // The output argument is left as the caller passed it, so only the false result tells that it
  // holds no answer.
  bool TryGetEventInfo(GameEventId gameEventId, EventInfo& eventInfo) const override {
    (void)gameEventId, (void)eventInfo;
    return false;
  }
  std::shared_ptr<GameEventData> GetGameEventData(GameEventId gameEventId) const override {
    (void)gameEventId;
    return nullptr;
  }
  std::vector<std::shared_ptr<GameEventData>> GetLocalGameEventDatas() const override { return {}; }
  // An empty optional differs from an optional with an empty vector: the caller sees that there is
  // no data, not a list without entries.
  std::optional<std::vector<KDR::DataModels::BaseModels::AreaClashMapData>> GetAreaClashMapData(
      std::string_view eventKey) const override {
    (void)eventKey;
    return std::nullopt;
  }
  void ClearAreaClashMapData() override {}
  std::shared_ptr<GameEventData> GetLocalGameEventData(GameEventId gameEventId) const override {
    (void)gameEventId;
    return nullptr;
  }
  // Together with IsInActiveDay, an event is neither complete nor in its active day here; a fake
  // that needs one of the two states overrides that method.
  bool IsComplete(const GameEventData& gameEventData, platform::DateTime now) const override {
    (void)gameEventData, (void)now;
    return false;
  }
  bool IsInActiveDay(const GameEventData& gameEventData, platform::DateTime now) const override {
    (void)gameEventData, (void)now;
    return false;
  }
  platform::List<std::shared_ptr<GameEventData>> GetGameEventDatasForClient() const override {
    return platform::List<std::shared_ptr<GameEventData>>{};
  }
  // The list is taken by value and dropped, so haveLocalData stays false and
  // GetGameEventDatasForClient stays empty after this call.
  void SetLocalData(platform::List<std::shared_ptr<GameEventData>> gameEvents) override { (void)gameEvents; }
  std::shared_ptr<GameEventData> GetNearestLocalGameEventData(GameEventId gameEventId) const override {
    (void)gameEventId;
    return nullptr;
  }
  std::shared_ptr<GameEventData> GetNewArenaGameEventData(int32_t arenaId) const override {
    (void)arenaId;
    return nullptr;
  }
  // Zero for any event and time, so a caller that counts down sees no time left.
  float GetRemainingEventSeconds(GameEventId gameEventId, platform::DateTime now) const override {
    (void)gameEventId, (void)now;
    return 0;
  }
  std::string SeasonBossName(KDR::DataModels::BaseModels::SeasonEventType seasonEventType) const override {
    (void)seasonEventType;
    return {};
  }
  std::shared_ptr<KDR::DataModels::BaseModels::GameEventTime> GetNearestEventTime(
      const GameEventData& gameEventData, platform::DateTime now) const override {
    (void)gameEventData, (void)now;
    return nullptr;
  }
  bool haveLocalData() const override { return false; }
  std::vector<ArenaTiming> LocalArenas(platform::DateTime now) const override {
    (void)now;
    return {};
  }
  std::vector<GameEventTiming> LocalGameEvents(platform::DateTime now) const override {
    (void)now;
    return {};
  }
  void InitializeNPC() override {}
  void CreateGameEventData() override {}
  void CreateArenaData() override {}
  bool ArenaHasTeamData(int32_t arenaId, std::string_view characterId) const override {
    (void)arenaId, (void)characterId;
    return false;
  }
  // No value, which agrees with ArenaHasTeamData answering false for the same arena; override the
  // two together to keep them consistent.
  std::optional<platform::List<std::shared_ptr<KDR::DataModels::BaseModels::ArenaTeamData>>> GetArenaTeamDatasLocal(
      int32_t arenaId) const override {
    (void)arenaId;
    return std::nullopt;
  }
  bool IsWaitingForArena(std::string_view username) const override {
    (void)username;
    return false;
  }
  float GetArenaMaintenanceTime() const override { return 0; }
  float GetNewArenaMaintenanceTime() const override { return 0; }
  void OnHaveGameDataConfig(KDR::DataModels::BaseModels::SeasonEventType seasonEventType) override {
    (void)seasonEventType;
  }
  bool CanStartRunMerchandise() const override { return false; }
  void DisableOrcInVillage(std::string_view villageId) override { (void)villageId; }
};

#pragma GCC diagnostic pop
