#pragma once
// The single scheduler of game events, one scene object on each side.
//
// Server: builds the season's event records from the "GameEvent" configuration merged with the
// stored records, and on its frame decides each record's state on the event clock, starts the
// event's world action, runs the looping bonus events (double gold and the like) with their start
// and end notices, gives an ended event's leaderboard rewards, reduces the trophies of clans
// without a village once a UTC day, and pushes the records and the running bonus timers to the
// clients. Client: holds the list the server sent and answers the HUD's and the windows' look-ups.
//
// Every record's texts are read once into its EventSchedule (EventTimeExtension.h); a record whose
// day texts do not read is never scheduled (an error line names it).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "arenas/events/EventTimeExtension.h"
#include "arenas/seasons/SeasonEventMergeRules.h"
#include "core/log/LogTypes.h"
#include "data/ports/IEventTimeExtension.h"
#include "data/records/CharacterKinds.h"
#include "data/records/ClanBuildingRecords.h"
#include "data/records/GameDataConfig.h"
#include "net/GameSynDataBehavior.h"
#include "net/ports/IEventManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Service.h"
#include "platform/engine/Vector.h"
#include "platform/routines/Routine.h"

namespace platform {
class RemoteClient;
}
class ArenaBehavior;
class MobBehavior;
class SceneSnapshot;

class EventManager : public platform::Component,
                     public platform::SingleInstance<EventManager>,
                     public IEventManager,
                     public KDR::DataModels::BaseModels::IEventTimeExtension {
 public:
  using GameEventId = KDR::DataModels::BaseModels::GameEventId;
  using GameEventState = KDR::DataModels::BaseModels::GameEventState;
  using GameEventTime = KDR::DataModels::BaseModels::GameEventTime;
  using DateTime = platform::DateTime;
  using Records = std::vector<std::shared_ptr<GameEventData>>;

  // The world actions that start actions ask for; the world-event and arena work fills the hook.
  enum class WorldAction {
    RedTRex,
    OrcVillages,
    UndeadTRex,
    OrcRevenge,
    MerchandiseBear,
    SeasonEventBoss,
    PoisonSlimeKing
  };
  std::function<void(WorldAction action, const GameEventData& gameEvent)> worldActions;

  EventManager();
  ~EventManager() override;

  static constexpr int32_t NO_VILLAGE_TROPHY_THRESHOLD = 30;
  static constexpr int32_t NO_VILLAGE_TROPHY_DAILY_PENALTY = 2;
  static constexpr int32_t DailyReductionSkipped = 0;
  static constexpr int32_t DailyReductionStamped = 1;
  static constexpr int32_t DailyReductionReduced = 2;

  // Settings. A record text without a zone is read in this zone.
  std::string fallbackDayZone = "+07:00";
  float checkEventInterval = 1.0f;        // seconds between event checks
  float checkMerchandiseInterval = 1.0f;  // seconds between clan merchandise checks
  double clientRequestInterval = 1.0;     // a connection's event-list requests, at most one per this
  // Events whose next opening is brought forward, for local runs and tests (the server's setting
  // "GAME_EVENTS_OPEN_SOON"): every record of them that CreateEventData builds is opened by OpenSoon.
  std::vector<GameEventId> openSoon;
  static constexpr double kOpenSoonDelaySeconds = 30;
  static constexpr double kOpenSoonMinutes = 30;
  // The record's days are widened to hold `now` (a day at least after it); a record that runs in
  // time windows gains an every-day window kOpenSoonDelaySeconds after `now`, as long as its first
  // window (kOpenSoonMinutes at least) and ending by midnight UTC; past 23:45 UTC it opens at
  // midnight instead. The arenas of the event open with it.
  static void OpenSoon(GameEventData& record, DateTime now);

  // ---- server: records and their state
  // The season's records: the configuration rows of this server merged with the stored records.
  Records CreateEventData();
  void CheckEventState();
  void HandleStartEvent(GameEventData& gameEvent);
  void RefreshClanMerchandiseStartState(DateTime now);
  // A clan's caravan may set out: a merchandise record is playable now (refreshed each check).
  bool CanStartRunMerchandise() const override { return canStartRunMerchandise_; }
  // The once-a-day step: DailyReductionSkipped without a hub, DailyReductionStamped when the day was
  // only noted (the first check after start), DailyReductionReduced when the clans were reduced.
  int32_t RunDailyReduction();
  int32_t processedUtcDayLocal() const { return processedUtcDayLocal_; }
  // The server's step of one frame (the frame runs it while a server is active and the records
  // are built): the check and the bonus loops, the merchandise check, the bonus timers to the
  // world state, and the records to the clients when one changed.
  void RunServerFrame(float deltaTime);
  const Records& gameEvents() const { return gameEvents_; }

  // Rewards the leaderboard of an event that has just ended; once per record, as it turns Completed.
  void ExecuteLeaderboardReward(const GameEventData& gameEvent);
  // At start: the stored records this season's calendar no longer schedules (their row was taken
  // off this server or out of the configuration) and that never ended are ended now, with their
  // leaderboards rewarded once and the record stored as Completed. The count of records ended.
  int32_t ExecuteAutoClaimOldLeaderboardReward(const Records& stored);
  // Configuration-driven arenas wait for their own event window: no other arena event is foreseen.
  float GetTimeUntilNextNewArenaEvent() const { return -1.0f; }
  // The global arena's obstacles from the game configuration; an obstacle of an id already held
  // replaces the earlier one.
  void AddGlobalArenaObstacleData(const KDR::DataModels::BaseModels::ObstacleData& obstacle);
  const std::vector<KDR::DataModels::BaseModels::ObstacleData>& globalArenaObstacleData() const {
    return globalArenaObstacleData_;
  }

  // "[EventManager][<event name>] text" through the hub's log; the second form names the first
  // server record of that event.
  void Log(std::string_view text, const GameEventData* gameEvent, KDR::DataModels::BaseModels::GameLogType type) const;
  void Log(std::string_view text, GameEventId gameEventId, KDR::DataModels::BaseModels::GameLogType type) const;

  static bool IsLoopEvent(GameEventId id);
  static int32_t GetStartDialogNotify(GameEventId id);
  static int32_t GetEndDialogNotify(GameEventId id);
  static std::string GetLegacyEventLoopKey(GameEventId id);
  static bool ShouldReduceClanTrophy(bool hasVillage, bool isNpcClan, int32_t trophy);
  EventInfo* GetOrCreateEventLoopInfo(const GameEventData& gameEvent);
  EventInfo& GetOrCreateLegacyEventLoopInfo(GameEventId id);
  void AggregateEventLoopInfo(GameEventId id);

  // The window of the legacy arena's event (0, 2: the colosseum, 1: the clan arena); false, the
  // outputs untouched, for an arena without such an event.
  bool TryGetLegacyArenaGameEventWindow(int32_t arenaId, DateTime now, bool& isActive, DateTime& activeEndTime,
                                        DateTime& nextStartTime,
                                        std::shared_ptr<GameEventTime>& currentGameEventTime) const;

  std::shared_ptr<GameEventData> GetGameEventData(std::string_view id) const;
  std::shared_ptr<GameEventData> GetNearestGameEventData(GameEventId id) const;
  DateTime GetNextEventEndTime(const GameEventData& gameEvent, DateTime now) const;

  // ---- server: the event list for a client
  // Answers the connection's request unless it came within clientRequestInterval of its last one.
  bool TakeClientRequest(const platform::RemoteClient& connection);
  // Sends the list to every logged-in player.
  void PushGameEventDataToClients();

  // ---- client
  // The season events' catalogues, as authored with the scene.
  std::vector<SeasonEventHolderSO> seasonEventHolderSOs;
  const std::vector<SeasonEventHolderSO>& GetSeasonEventHolderSOs() const { return seasonEventHolderSOs; }
  std::shared_ptr<GameEventData> GetLocalGameEventData(std::string_view id) const;
  std::shared_ptr<GameEventData> GetLocalGameEventDataByLeaderboard(int32_t leaderboardId) const;
  bool IsGameEventExist(int32_t configId) const;
  Records GetGameEventDataByCurrency(int32_t currencyId) const;

  // ---- the calendar of a record (its schedule read once while the record is in a list)
  bool IsPlayable(const GameEventData& gameEvent, DateTime now) const;
  bool IsInActiveTime(const GameEventData& gameEvent, DateTime now) const;
  int32_t GetEventDayNumber(const GameEventData& gameEvent, DateTime now) const;

  // ---- IEventManager
  void SetGameSynDataBehavior(GameSynDataBehavior* behaviour) override;
  void SetEventRunning(GameEventId id, bool isRunning) override;
  void SetEventDuration(GameEventId id, float duration) override;
  bool TryGetEventInfo(GameEventId gameEventId, EventInfo& info) const override;
  std::shared_ptr<GameEventData> GetGameEventData(GameEventId gameEventId) const override;
  std::vector<std::shared_ptr<GameEventData>> GetLocalGameEventDatas() const override { return gameEventsLocal_; }
  std::shared_ptr<GameEventData> GetLocalGameEventData(GameEventId gameEventId) const override;
  bool IsComplete(const GameEventData& gameEventData, DateTime now) const override;
  bool IsInActiveDay(const GameEventData& gameEventData, DateTime now) const override;
  platform::List<std::shared_ptr<GameEventData>> GetGameEventDatasForClient() const override;
  void SetLocalData(platform::List<std::shared_ptr<GameEventData>> gameEvents) override;
  std::shared_ptr<GameEventData> GetNearestLocalGameEventData(GameEventId gameEventId) const override;
  std::shared_ptr<GameEventData> GetNewArenaGameEventData(int32_t arenaId) const override;
  std::shared_ptr<GameEventTime> GetNearestEventTime(const GameEventData& gameEventData, DateTime now) const override;
  float GetRemainingEventSeconds(GameEventId gameEventId, DateTime now) const override;
  bool haveLocalData() const override { return haveLocalData_; }
  std::vector<ArenaTiming> LocalArenas(DateTime now) const override;
  std::vector<GameEventTiming> LocalGameEvents(DateTime now) const override;
  void CreateGameEventData() override { CreateEventData(); }
  void OnHaveGameDataConfig(KDR::DataModels::BaseModels::SeasonEventType seasonEventType) override;
  // The server's start-up has its hub data: the world snapshot is restored once the world, the
  // network pools and the interest manager run too.
  void InitializeNPC() override;

  // ---- server: the world actions of the events (mobs through the mob manager's pools; without
  // a mob manager nothing is spawned and the log says so)
  struct NPCSpawner {
    std::string npcName;
    platform::Vector2 pos{};
    KDR::DataModels::BaseModels::LandType landType{};
    std::string lockedAreaId;
  };
  std::vector<NPCSpawner> nPCSpawners;
  // Makes a spawner's networked object from its template name; null when none could be made.
  // Unset: the NPC pool of that name (NpcTemplates), the program's way.
  std::function<platform::GameObject*(const std::string& name, platform::Vector2 position)> npcFactory;
  // The spawners' table of the resources: both sides read it at start, since the client finds
  // the NPCs it navigates to by their spawners.
  static constexpr std::string_view kNpcSpawnerResource = "World/NpcSpawners";
  static constexpr std::size_t kMaxNpcNameLength = 64;
  // The spawners of the table's text that hold sound values (a name of 1 to kMaxNpcNameLength
  // characters, a finite place, a known land); a row left out is logged. Empty when it does not read.
  static std::vector<NPCSpawner> ParseNpcSpawners(std::string_view text);
  // nPCSpawners from the resources, unless some are set already.
  void LoadNpcSpawners();
  static constexpr int32_t maxOrcLeader = 2;
  static constexpr int32_t maxOrc = 5;
  platform::Ref<MobBehavior> merchandiseBear;
  static const std::map<KDR::DataModels::BaseModels::SeasonEventType, std::string>& seasonBossName();
  std::string SeasonBossName(KDR::DataModels::BaseModels::SeasonEventType type) const override {
    const auto& names = seasonBossName();
    const auto it = names.find(type);
    return it == names.end() ? std::string() : it->second;
  }
  // The default hook of the start actions.
  void RunWorldAction(WorldAction action, const GameEventData& gameEvent);
  bool SpawnRedTRex();
  bool SpawnUndeadTRex();
  bool SpawnPoisonSlimeKing();
  std::optional<platform::Vector2> SpawnHunting();
  void ExcuteSeasonEventBoss(GameEventData& gameEvent);
  void ExcuteSeasonEventBossNoel();
  // Starts the wave routine; false when the record has no Custom window (a warning says so).
  bool ExcuteEventOrcRevenge(GameEventData& gameEvent);
  // The villages a wave attacks, in order: those at positions n with the day number equal to n
  // modulo the number of Custom windows.
  static std::vector<std::size_t> OrcRevengeVillages(std::size_t villageCount, int32_t dayNumber,
                                                     int32_t customWindows);
  // "GAME_VILLAGE_GUARDS": "0" keeps the orcs from standing guard in their villages, which their
  // orc clans and halls still hold (local runs and tests, whose new characters cannot fight them);
  // on without it, or with any other value, which an error line names.
  static constexpr std::string_view kVillageGuardsSetting = "GAME_VILLAGE_GUARDS";
  static bool VillageGuardsFromSettings();
  void SpawnOrcVillage();
  void DisableOrcInVillage(std::string_view villageId) override;
  void CheckOrcInVillage();
  static std::string OrcClanName(std::string_view villageId, int32_t seasonId);
  // The keys of a village's mobs in `orcs`: the king, the leaders, then the orcs.
  static std::vector<std::string> OrcKeys(std::string_view villageId, int32_t villageSize);
  platform::GameObject* SpawnNPC(const std::string& name, platform::Vector2 position,
                                 KDR::DataModels::BaseModels::LandType landType, const std::string& lockAreaId);
  platform::Vector2 GetNpcPosition(std::string_view npcName, KDR::DataModels::BaseModels::LandType landType) const;
  // The spawners placed at start, after the season's rules (names in order).
  std::vector<std::string> SpawnAllNPCs();

  // ---- server: the world snapshot ("sceneData.json" in the persistent data folder)
  // The event bosses and the orc villages' mobs by name, as spawned or restored.
  platform::Ref<MobBehavior> redTRex, undeadTRex, seasonEventBoss, poisonSlimeKing;
  std::map<std::string, platform::Ref<MobBehavior>, std::less<>> orcs;
  float sceneSaveInterval = 300.0f;  // seconds between snapshot writes
  // The record now, written off the frame; false when nothing was started (see SceneSnapshot).
  bool SaveScene();
  // Starts the one restore when the world, the hub, the network pools and the interest manager
  // run; false while one of them is missing or once it was started.
  bool LoadScene();
  bool RespawnSceneCompleted() const;
  SceneSnapshot* sceneSnapshot() const { return scene_.get(); }
  // The server's snapshot step of one frame: the armed restore, then the timed writes.
  void RunSceneFrame(float deltaTime);

  // ---- the area clash's buildings on the world map
  using AreaClashMapData = KDR::DataModels::BaseModels::AreaClashMapData;
  static constexpr std::size_t kMaxAreaClashEventKeyLength = 128;
  // Server: the buildings placed for the area clash of that event key ("{seasonId}:{id}"); an
  // empty list takes the key's buildings away.
  void SetAreaClashBuildings(std::string_view eventKey, std::vector<AreaClashMapData> buildings);
  // Server: what the map request of that key is answered with; empty for an unknown key.
  std::vector<AreaClashMapData> GetAreaClashBuildings(std::string_view eventKey) const;
  // Server: the connection's map requests, at most one per clientRequestInterval.
  bool TakeAreaClashRequest(const platform::RemoteClient& connection);
  // Server: a connection's requests of another command that carries no request token (the
  // leaderboards, the top lists), at most one per clientRequestInterval for each command.
  bool TakeCommandRequest(std::string_view command, const platform::RemoteClient& connection);
  // Client: the buildings received and the key they belong to.
  std::vector<AreaClashMapData> areaClashMapDataLocal;
  std::string areaClashMapEventKeyLocal;
  // The key becomes `eventKey`; the list is emptied, then filled when a list is given.
  void SetLocalAreaClashMapData(std::string_view eventKey, const platform::List<AreaClashMapData>& list);
  bool HasLocalAreaClashMapData(std::string_view eventKey) const;
  const std::vector<AreaClashMapData>& GetLocalAreaClashMapData() const { return areaClashMapDataLocal; }
  void ClearLocalAreaClashMapData();
  std::optional<std::vector<AreaClashMapData>> GetAreaClashMapData(std::string_view eventKey) const override;
  void ClearAreaClashMapData() override { ClearLocalAreaClashMapData(); }

  // ---- the scheduled arenas (the colosseum arenas and the clan war)
  // Server: one arena object per record of the arena table of the PvP or clan-war kind, placed at
  // its centre; none is made twice.
  void CreateArenaData() override;
  // Server: the arena of that id; null for an id without one.
  ArenaBehavior* GetArena(int32_t arenaId) const;
  std::vector<ArenaBehavior*> Arenas() const;
  // Client: the arena objects the server sent (`arenaBehaviorsLocal`).
  void AddArenaBehaviorLocal(ArenaBehavior* arena);
  void RemoveArenaBehaviorLocal(ArenaBehavior* arena);
  bool HasArenaBehaviorsLocal() const { return !arenaBehaviorsLocal_.empty(); }
  IArenaLocal* GetArenaBehaviorLocal(int32_t arenaId) override;
  std::optional<platform::List<std::shared_ptr<KDR::DataModels::BaseModels::ArenaTeamData>>> GetArenaTeamDatasLocal(
      int32_t arenaId) const override;
  bool ArenaHasTeamData(int32_t arenaId, std::string_view characterId) const override;
  void OnKillInArena(CharacterBehavior* killer, CharacterBehavior* victim, int32_t arenaId) override;
  bool IsWaitingForArena(std::string_view username) const override;
  // Seconds the running matches still need: the scheduled arenas', the configuration-driven ones'.
  float GetArenaMaintenanceTime() const override;
  float GetNewArenaMaintenanceTime() const override;

  // ---- IEventTimeExtension (values in the caller's kind)
  DateTime ServerStartTime(const GameEventTime& gameEventTime, DateTime now) const override;
  DateTime ServerEndTime(const GameEventTime& gameEventTime, DateTime now) const override;
  // The window opens at its start on now's date and is open until its end (a window without a
  // readable clock never opens).
  bool IsInActiveTime(const GameEventTime& gameEventTime, DateTime now) const override;
  DateTime ServerStartDay(const KDR::DataModels::BaseModels::Arena& arena) const override;
  DateTime ServerEffectiveEndDay(const GameEventData& gameEventData) const override;
  DateTime ServerEndDay(const KDR::DataModels::BaseModels::Arena& arena, DateTime now) const override;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  SceneSnapshot& Scene();
  platform::Routine OrcRevengeRoutine(std::shared_ptr<GameEventData> gameEvent, std::vector<std::size_t> villages);
  platform::Routine NoelRoutine();
  std::optional<platform::Vector2> UndeadRingPosition(const char* what);
  platform::Ref<MobBehavior> SpawnFromPool(const std::string& templateName, platform::Vector2 position);

  struct CachedSchedule {
    std::shared_ptr<GameEventData> record;  // keeps the key's address taken while cached
    EventSchedule schedule;
  };
  // The record's schedule: the cached one while the record is in a list, else read into `scratch`.
  const EventSchedule& ScheduleOf(const GameEventData& gameEvent, EventSchedule& scratch) const;
  void CacheSchedules();
  EventSchedule CompileLogged(const GameEventData& gameEvent) const;
  std::string GetEventLogName(const GameEventData* gameEvent) const;
  std::shared_ptr<GameEventData> NearestOf(const Records& records, GameEventId id, DateTime now) const;
  void SetState(GameEventData& gameEvent, GameEventState state);
  // The looping bonus events: start, keep and end their running entries.
  void TickEventLoops(DateTime now);
  // The viking rush's slots: a slot that opened or closed since the last check is handled.
  void TickVikingRushSlots(DateTime now);
  void EndEventLoop(GameEventData& gameEvent, EventInfo& info);
  void SyncEventInfoToClient();
  // The world-event state's places: each boss's while it lives ((0, 0) otherwise), and the player
  // and clan-war arenas' places and the seconds left of a match under way in them.
  void SyncBossPositions(GameSynDataBehavior& world) const;
  void SyncArenaTimes(GameSynDataBehavior& world) const;
  void Notify(int32_t dialog) const;
  static int32_t ConfigIdOf(const GameEventData& gameEvent);

  bool isServer_ = false;
  bool created_ = false;
  Records gameEvents_;
  std::vector<std::string> configuredIds_;  // the rows taken for this server, scheduled or not
  Records gameEventsLocal_;
  bool haveLocalData_ = false;
  std::unordered_map<const GameEventData*, CachedSchedule> schedules_;
  std::map<GameEventId, EventInfo> eventInfo_;
  std::map<std::string, EventInfo, std::less<>> eventInfoByConfigId_;
  bool canStartRunMerchandise_ = false;
  float checkEventTimer_ = 0, checkMerchandiseTimer_ = 0, syncTimePerSecond_ = 0;
  int32_t processedUtcDayLocal_ = -1;
  // A record whose state changed since the last push to the clients.
  bool pushPending_ = false;
  std::map<int, double> lastClientRequest_;
  std::map<int, double> lastAreaClashRequest_;
  std::map<std::string, std::map<int, double>, std::less<>> lastCommandRequests_;
  std::map<std::string, std::vector<AreaClashMapData>, std::less<>> areaClashBuildings_;
  bool TakeRequest(std::map<int, double>& last, const platform::RemoteClient& connection) const;
  platform::Ref<GameSynDataBehavior> gameSynDataBehavior_;
  KDR::DataModels::BaseModels::SeasonEventType seasonEventType_{};
  std::vector<KDR::DataModels::BaseModels::ObstacleData> globalArenaObstacleData_;

  std::vector<platform::Ref<ArenaBehavior>> arenas_;
  std::vector<platform::Ref<ArenaBehavior>> arenaBehaviorsLocal_;
  std::unique_ptr<SceneSnapshot> scene_;
  bool sceneRestoreArmed_ = false;
  std::map<std::string, bool, std::less<>> vikingSlotOpen_;
  float sceneSaveTimer_ = 0;

  std::unique_ptr<platform::ServiceBinding<IEventManager>> eventBinding_;
  std::unique_ptr<platform::ServiceBinding<KDR::DataModels::BaseModels::IEventTimeExtension>> timeBinding_;
};
