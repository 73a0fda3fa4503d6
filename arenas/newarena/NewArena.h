#pragma once
// A configuration-driven team arena (the faction war, the survival battle, ...): one networked
// object per available "NewArenaConfig" record. Its configuration is its only synchronised value;
// clients read the live state from the arena's replication proxies.
//
// The server runs it: the phases on the arena's event window (Closing until the window opens,
// then Init for registration, Matchmaking, Battle and End, looping while the window lasts when the
// configuration says so), registration with its conditions, lock windows, cooldown and costs (paid
// all or nothing on the server's own price), teams by team type, kills and deaths with the revive
// and kick rules, the end of a battle with its winners, results and reward boxes, and the match
// history. All of it runs on the main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/records/ArenaReplies.h"
#include "data/records/ErrorCode.h"
#include "data/records/NewArenaConfig.h"
#include "data/records/NewArenaRecords.h"
#include "platform/records/DateTime.h"
#include "platform/replication/NetworkBehaviour.h"
#include "platform/replication/NetworkManager.h"
#include "platform/replication/SyncVar.h"

namespace KDR::DataModels::BaseModels {
struct NewArenaRuntimeSave;
}
class MobBehavior;
class NewArenaProxy;
class PlayerBehavior;

class NewArena : public platform::NetworkBehaviour {
 public:
  using ArenaPhase = KDR::DataModels::BaseModels::ArenaPhase;
  using TeamState = KDR::DataModels::BaseModels::TeamState;
  using ErrorCode = KDR::DataModels::BaseModels::ErrorCode;
  using NewArenaConfig = KDR::DataModels::BaseModels::NewArenaConfig;
  using EntryCost = KDR::DataModels::BaseModels::EntryCost;
  using ArenaTeleportPoints = KDR::DataModels::BaseModels::ArenaTeleportPoints;
  using ArenaTeleportPointData = KDR::DataModels::BaseModels::ArenaTeleportPointData;
  using ArenaSpawnConfig = KDR::DataModels::BaseModels::ArenaSpawnConfig;
  using NewArenaTeamResult = KDR::DataModels::BaseModels::NewArenaTeamResult;
  using NewArenaMatchHistory = KDR::DataModels::BaseModels::NewArenaMatchHistory;
  using NewArenaRuntimeSave = KDR::DataModels::BaseModels::NewArenaRuntimeSave;
  using DateTime = platform::DateTime;

  enum class TeleportType : int32_t { Register = 0, Battle = 1, Dead = 2, Revive = 3, End = 4, Quit = 5 };

  struct PlayerRuntime : KDR::DataModels::BaseModels::INewArenaMemberScore {
    std::string username;
    int32_t revivesLeft = 0;
    int32_t score = 0;
    int32_t killPlayerCount = 0;
    int32_t killMobCount = 0;
    bool isInsideArenaSpace = false;
    int32_t requeueCostIndex = -1;

    PlayerRuntime() = default;
    explicit PlayerRuntime(std::string name) : username(std::move(name)) {}
    int32_t GetScore() const override { return score; }
    int32_t GetKillMobCount() const override { return killMobCount; }
    int32_t GetKillPlayerCount() const override { return killPlayerCount; }
  };
  struct TeamRuntime : KDR::DataModels::BaseModels::INewArenaTeamScore {
    std::string teamId;
    std::vector<std::shared_ptr<PlayerRuntime>> members;
    int32_t score = 0;
    TeamState teamState = TeamState::InQueue;
    int32_t teamIndex = -1;

    int32_t GetScore() const override { return score; }
  };
  struct PendingTeleport {
    std::string username;
    ArenaTeleportPointData pointData;
    float executeAt = 0;  // arena seconds (`clock_`)
    TeleportType teleType = TeleportType::Register;
  };
  // One entry of the configuration's spawns in the running battle: spawned once its conditions
  // hold, the live mobs it made and the teams they fight for.
  struct ArenaSpawnRuntime {
    ArenaSpawnConfig cfg;
    bool isSpawned = false;
    std::vector<platform::Ref<MobBehavior>> spawnedMobs;
    std::set<std::string, std::less<>> spawnedTeamIds;
  };
  // Where the server's players are moved, and how they are told; the default moves the player
  // object through its land teleport and sends the targeted replies.
  struct Players {
    std::function<PlayerBehavior*(std::string_view username)> find;
    std::function<void(PlayerBehavior& player, const ArenaTeleportPointData& point, TeleportType type)> teleport;
  };

  // The spawnable object "NewArena" (server and clients register it).
  static platform::SpawnTemplate Template();

  // How far an observer sees; the proxies stand within it of the players they serve.
  int32_t visRange = 30;
  platform::SyncVar<std::shared_ptr<NewArenaConfig>> config{this};

  // ---- configuration
  void SetConfig(const std::shared_ptr<NewArenaConfig>& value);
  const NewArenaConfig* Config() const { return config.Value().get(); }
  int32_t ArenaId() const { return Config() ? Config()->arenaId : -1; }
  int32_t WinScore() const { return Config() ? Config()->winScore : 0; }

  // ---- time and phases
  // The hub's server time; the UTC clock without a hub.
  static DateTime UtcNow();
  void StartArena(float totalSeconds);
  void StartArena(DateTime endUtc);
  void CloseArena();
  float GetRemainingMatchTime() const;
  float GetPhaseDuration(ArenaPhase phase) const;
  bool IsPhase(std::initializer_list<ArenaPhase> phases) const;
  bool IsInLockWindow() const;
  void SetPhase(ArenaPhase next);
  void CleanupExpiredCooldowns();
  ArenaPhase CurrentPhase() const { return currentPhase_; }
  DateTime ArenaEndUtc() const { return arenaEndUtc_; }
  float PhaseTimer() const { return phaseTimer_; }
  const std::vector<std::shared_ptr<TeamRuntime>>& Teams() const { return teams_; }
  // One server frame of the arena: the phase machine, due teleports, expired cooldowns.
  void ServerTick(float deltaTime);

  // ---- registration (the result codes go to the client as they are)
  // `costIndex` and `requeueCostIndex`: -1 lets the server choose; another index must name an entry
  // of the entry cost (the re-enter cost).
  ErrorCode TryRegister(std::string_view username, int32_t costIndex, int32_t requeueCostIndex);
  ErrorCode TryUnregister(std::string_view username);
  bool IsRegistered(std::string_view username, std::shared_ptr<TeamRuntime>* team = nullptr,
                    std::shared_ptr<PlayerRuntime>* member = nullptr) const;
  // The entries a player pays: every entry when the cost is all, else the chosen one or, for -1,
  // the first the player can pay. None when the index names no entry (or none can be paid).
  std::optional<std::vector<KDR::DataModels::BaseModels::CurrencyData>> PriceOf(const PlayerBehavior& player,
                                                                                const EntryCost& cost,
                                                                                int32_t costIndex) const;

  // ---- teams
  std::shared_ptr<TeamRuntime> FindTeam(std::string_view name) const;
  std::shared_ptr<TeamRuntime> GetOrCreateTeam(std::string_view name);
  std::shared_ptr<PlayerRuntime> FindPlayerRuntimeByUsername(std::string_view username) const;
  std::vector<std::shared_ptr<TeamRuntime>> GetInBattleTeams(bool sortByTeamIndex) const;
  static std::string GetClanNamePlaceholder(std::string_view username) { return "Clan_" + std::string(username); }
  // A leader or co-leader of the clan by the hub's clan record; a player's own placeholder clan is
  // led by that player.
  bool IsClanLeader(std::string_view username, std::string_view clanName) const;
  // The clan's other online members join its team (room, arena and conditions allowing) when the
  // entry costs nothing; where it has a price each member registers, and pays, on its own.
  void AddAllClanMembers(const std::shared_ptr<TeamRuntime>& clanTeam, std::string_view triggeringUser);

  // ---- combat
  void LogicOnKill(std::string_view killer, std::string_view victim);
  void LogicDead(std::string_view username);
  bool TryConsumeRevive(std::string_view username);
  // Out of the battle and the arena (its in-battle state Kicked), to the quit point.
  void KickPlayerFromArena(const std::shared_ptr<TeamRuntime>& team, std::string_view username);
  // The one candidate with the highest share of its members' health left (players counted when
  // the configuration says so); false on a tie or when nothing counts.
  bool TryResolveTieByHealth(const std::vector<std::shared_ptr<TeamRuntime>>& candidates,
                             std::shared_ptr<TeamRuntime>& winner) const;

  // ---- teleport points
  static bool TryGetTeleportPoint(const ArenaTeleportPoints& points, int32_t teamIndex, ArenaTeleportPointData& out);
  float GetTeleportHeatup(TeleportType type, int32_t teamIndex) const;
  float GetQuitHeatup() const { return GetTeleportHeatup(TeleportType::Quit, -1); }
  const std::vector<PendingTeleport>& PendingTeleports() const { return pendingTeleports_; }

  // ---- spawns and space
  // Spawns the entry's mobs for the team (none: for no team) through the mob manager; false when
  // nothing could be spawned (no mob manager, no land, an unknown card).
  bool SpawnMobConfig(ArenaSpawnRuntime& spawn, const std::shared_ptr<TeamRuntime>& team);
  // Every live mob of the battle back to its pool, and the spawn entries to their start.
  void ClearSpawned();
  const std::vector<ArenaSpawnRuntime>& SpawnRuntimes() const { return spawnRuntimes_; }
  // Live mobs per in-battle team id (0 for a team without any).
  std::map<std::string, int32_t> AliveMobCounts() const;
  // A spawned mob of this arena killed by that player: the kill scores of its spawn entry go to the
  // killer and the killer's team, unless it fought for that team.
  void LogicOnKillMob(std::string_view killer, const MobBehavior& victim);
  bool CheckSpawnCondition(const ArenaSpawnConfig& cfg, const std::vector<std::shared_ptr<TeamRuntime>>& inBattle,
                           int32_t teamIndexOrAny) const;
  bool IsInsideArenaSpace(std::string_view landId, std::string_view areaId) const;

  // ---- the last finished battle
  const std::vector<NewArenaTeamResult>& LastResults() const { return lastResults_; }
  const std::string& CurrentMatchId() const { return currentMatchId_; }

  // ---- saved state
  // The running state to store: phase, times and teams with their members' scores.
  std::shared_ptr<NewArenaRuntimeSave> SaveData_MapRuntimeDataToSave() const;
  // Takes up a stored state of this arena that was still open; its members are back in their teams
  // (offline until they return), a battle's spawns start again. False when there is nothing to take
  // up, and then nothing changes.
  bool RestoreFromData(const NewArenaRuntimeSave& save);

  // ---- proxies: one per custom position (a single one seen by every client without any)
  void SpawnProxies();
  void ClearProxies();
  std::vector<NewArenaProxy*> Proxies() const;

  // Set by the registry for tests and tools; the default works on the server's connections.
  Players players;
  // Called with each finished match (the registry keeps the history).
  std::function<void(const std::shared_ptr<NewArenaMatchHistory>&)> onMatchFinished;
  // Called when the state is due to be stored: at once on a phase change, else at most once a second
  // after a change.
  std::function<void(NewArena&)> onSaveDue;

 protected:
  void OnStartServer() override;
  void OnStopServer() override;
  void OnStartClient() override;
  void OnStopClient() override;
  void Update() override;

 private:
  bool WindowOpen(double& secondsLeft) const;
  ErrorCode CheckRegisterConditions(PlayerBehavior& player) const;
  bool IsPickToBattleConditionPassed(PlayerBehavior& player) const;
  bool TryRequeue(std::string_view username, int32_t requeueCostIndex);
  std::shared_ptr<TeamRuntime> PlaceInTeam(PlayerBehavior& player, std::string_view username, ErrorCode& error);
  void AddMember(const std::shared_ptr<TeamRuntime>& team, std::string_view username, int32_t requeueCostIndex);
  void RemoveMember(const std::shared_ptr<TeamRuntime>& team, std::string_view username);
  bool StartBattle();
  void EndBattle();
  void ResetAfterMatch(bool keepQueue);
  void QueueTeleport(std::string_view username, TeleportType type, int32_t teamIndex);
  void ProcessPendingTeleports();
  void CancelPendingTeleports(std::string_view username);
  void GiveRewards(const TeamRuntime& team, const PlayerRuntime& member, bool won);
  void BindPlayer(std::string_view username, int32_t arenaId, const std::string& teamId);
  PlayerBehavior* FindPlayer(std::string_view username) const;
  // Copies the state into every proxy (changed entries only).
  void Changed();
  void SaveNow();
  void SyncProxy(NewArenaProxy& proxy);
  // Once a second: which members are online, the reconnect notice to each one back.
  void RefreshPresence();
  // Once a battle frame: drops the mobs that died, spawns the entries whose conditions now hold, and
  // hands changed alive counts to the proxies.
  void TickSpawns();
  static bool IsLiveArenaMob(const MobBehavior* mob, int32_t arenaId);

  ArenaPhase currentPhase_ = ArenaPhase::Closing;
  DateTime arenaEndUtc_;
  float phaseTimer_ = 0;
  double clock_ = 0;  // seconds the arena has run, for heat-ups and cooldowns
  std::vector<std::shared_ptr<TeamRuntime>> teams_;
  std::vector<PendingTeleport> pendingTeleports_;
  std::map<std::string, double, std::less<>> unregisterCooldowns_;  // user name -> arena second it ends
  std::map<std::string, double, std::less<>> deadAt_;               // user name -> arena second of death
  std::string currentMatchId_;
  DateTime matchStartTimeUtc_;
  int32_t matchCount_ = 0;
  std::vector<NewArenaTeamResult> lastResults_;
  float presenceTimer_ = 0;
  bool presenceChecked_ = false;
  bool anyFighterOnline_ = false;
  std::set<std::string, std::less<>> presentMembers_;
  std::vector<platform::Ref<NewArenaProxy>> proxies_;
  std::vector<ArenaSpawnRuntime> spawnRuntimes_;
  std::map<std::string, int32_t> proxiedAliveCounts_;
  ArenaPhase proxiedPhase_ = ArenaPhase::Closing;
  bool saveDue_ = false;
  float saveTimer_ = 0;
};
