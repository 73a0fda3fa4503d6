#pragma once
// A scheduled arena (the colosseum arenas and, as ClanWarArenaBehavior, the clan war): one networked
// object per arena record, made by the event manager at the server's start. It opens on its event
// window, queues players, pairs two of them into teams 1 and 2, moves them inside its walls, scores
// kills, decides the winner and pays. Clients see the synchronised durations, the open flag, the
// queue (names hidden), the two teams and the state (carried by the ArenaStateSync component of the
// same object); every change reaches the UI manager's arena handler as an ArenaResponse.
//
// The server's phases are a plain state machine stepped by the arena's frame (no timing of its own:
// the engine's frame time drives it), all of it on the main thread.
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

#include "data/model/CurrencyData.h"
#include "data/records/Arena.h"
#include "data/records/ArenaReplies.h"
#include "data/records/CharacterRecords.h"
#include "data/records/GameDataConfig.h"
#include "data/records/WorldRecords.h"
#include "net/ports/IEventManager.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"
#include "platform/physics2d/TriggerContacts.h"
#include "platform/records/DateTime.h"
#include "platform/replication/NetworkBehaviour.h"
#include "platform/replication/NetworkManager.h"
#include "platform/replication/SyncDictionary.h"
#include "platform/replication/SyncList.h"
#include "platform/replication/SyncVar.h"

class ArenaStateSync;
class CharacterBehavior;
class PlayerBehavior;
class VillageHealAreaSkill;
namespace platform {
class BoxCollider2D;
class GameObject;
}  // namespace platform

class ArenaBehavior : public platform::NetworkBehaviour, public IArenaLocal, public platform::ITriggerListener2D {
 public:
  using ArenaState = KDR::DataModels::BaseModels::ArenaState;
  using ArenaResponse = KDR::DataModels::BaseModels::ArenaResponse;
  using ArenaResponseType = KDR::DataModels::BaseModels::ArenaResponseType;
  using ArenaTeamData = KDR::DataModels::BaseModels::ArenaTeamData;
  using ArenaData = KDR::DataModels::BaseModels::ArenaData;
  using Arena = KDR::DataModels::BaseModels::Arena;
  using CharacterBrief = KDR::DataModels::BaseModels::CharacterBrief;
  using CurrencyData = KDR::DataModels::BaseModels::CurrencyData;
  using ErrorCode = KDR::DataModels::BaseModels::ErrorCode;
  using GameEventTime = KDR::DataModels::BaseModels::GameEventTime;
  using GameDataConfig = KDR::DataModels::BaseModels::GameDataConfig;
  using ObstacleData = KDR::DataModels::BaseModels::ObstacleData;
  using DateTime = platform::DateTime;
  using TeamPtr = std::shared_ptr<ArenaTeamData>;
  using BriefPtr = std::shared_ptr<CharacterBrief>;

  ArenaBehavior();

  // The spawnable objects "ArenaBehavior" and "ClanWarArenaBehavior" (the arena and its state
  // carrier on one object; server and clients register both).
  static platform::SpawnTemplate Template();
  static platform::SpawnTemplate ClanWarTemplate();

  // ---- template settings
  int32_t minTrophyRequire = 0;
  int32_t maxTrophyRequire = 1000000;
  ObstacleData obstacleData{};
  float cameraSizeSetting = 12;   // the camera while the local player fights in or watches the arena
  float cooldownMatchConfig = 0;  // seconds between a match's end and the next matchmaking
  // The register zone: players standing within this distance of the revive point wait there.
  float registerZoneRadius = 6;
  float matchmakingInterval = 1;  // seconds between matchmaking passes
  // The heal areas that form the register zone; while any is set, its targets are the players
  // waiting there (otherwise those within `registerZoneRadius` of the revive point).
  std::vector<platform::Ref<VillageHealAreaSkill>> registerHealArea;
  // The walls' trigger: on while the arena is open.
  platform::Ref<platform::BoxCollider2D> boxCollider2D;

  // ---- synchronised (bits 1 to 32, in this order)
  platform::SyncVar<int32_t> arenaId{this, -1};
  platform::SyncVar<float> matchDuration{this, 0.0f};
  platform::SyncVar<float> preparationTime{this, 0.0f};
  platform::SyncVar<float> endMatchDuration{this, 0.0f};
  platform::SyncVar<float> earlyRegistrationTime{this, 300.0f};
  platform::SyncVar<bool> isActive{this, false};
  platform::SyncDictionary<int32_t, TeamPtr> arenaTeamDatas{this};
  platform::SyncList<BriefPtr> registerPlayers{this};

  std::shared_ptr<Arena> arenaConfig;

  // ---- server
  void Init(std::shared_ptr<ArenaData> arenaData, int32_t arenaId);
  virtual void OnInit();
  void SetActive(bool active, const std::shared_ptr<GameEventTime>& currentGameEventTime);
  void EnableHealArea(bool enabled);
  void EnableCollider(bool enable);
  // The arena's NPC at its revive point (server), once; null without a template of that name.
  platform::GameObject* SpawnArenaNpc();
  virtual void SetState(ArenaState state);
  ArenaState ServerGetSate() const;
  // The server's state without the side guard (tools and tests).
  ArenaState State() const { return arenaState_; }
  virtual void ResetData();
  // The states in which a match is under way and its teams are kept over a restart.
  static bool IsMatchState(ArenaState state);
  virtual void OnDeactive() {}
  // A match taken up at start in a match state: what a fresh match put on the ground at its start.
  virtual void OnResumeMatch() {}
  // One server frame at `now` (the event clock's local time): the window, then the phase step.
  void ServerTick(float deltaTime, DateTime now);
  float StateTimer() const { return stateTimer_; }
  // Seconds the match under way still needs to its end (its preparation, play and end phases); 0
  // while no match runs.
  float RemainingMatchSeconds() const;
  const ArenaData& StoredData() const { return *arenaData_; }

  // Registration (the answers of the arena requests)
  virtual ArenaResponse TryRegister(PlayerBehavior* player);
  virtual ArenaResponse Register(PlayerBehavior* player);
  virtual CurrencyData GetRegisterCost() const;
  virtual bool TrophyValid(int32_t currentTrophy, int32_t& trophyRequire) const;
  virtual bool TrophyOutOfRange(int32_t currentTrophy, int32_t& trophyRequire) const;
  virtual ArenaResponse TryUnRegister(PlayerBehavior* player);
  virtual ArenaResponse UnRegister(PlayerBehavior* player);
  virtual void AddRegisterPlayer(std::string_view username);
  void RemoveRegisterPlayer(int32_t index);
  void RemovePlayerFromRegister(std::string_view playerId);
  void OnAddRegisterPlayer(std::string_view userName);
  void OnRemoveRegisterPlayer(std::string_view userName);
  bool IsPlayerArenaMode() const { return arenaId.Value() == 0 || arenaId.Value() == 2; }
  int32_t GetPlayerArenaScore(const PlayerBehavior* player) const;
  void NotifyArenaRequirement(PlayerBehavior* player, std::string_view notification) const;

  // The point arenas' refusal, from the player's raw points and power (none: the points pass).
  struct Refusal {
    std::string notice;
    int32_t intParam = 0;
    ErrorCode errorCode{};
  };
  static std::optional<Refusal> PointArenaRefusal(int32_t arenaId, int32_t rawPoints, float power,
                                                  const GameDataConfig* config);
  // Whether registration is still open with `secondsLeft` in the window.
  static bool RegistrationOpen(bool active, double secondsLeft, float matchDuration) {
    return active && secondsLeft > static_cast<double>(matchDuration) + 60.0;
  }

  // Matchmaking
  int32_t GetArenaMatchmakingScore(const PlayerBehavior* player) const;
  int32_t GetPlayerArenaMatchmakingScore(const PlayerBehavior* player) const;
  void ResetPlayerArenaMatchmakingDifference();
  void IncreasePlayerArenaMatchmakingDifference();
  int32_t MatchmakingDifference() const { return currentPlayerArenaMatchmakingDifference_; }
  bool PlayerInvalid(const PlayerBehavior* player) const;
  bool HasEnoughPlayers() const { return registerPlayers.size() > 1; }
  bool TryFindMatch() { return LogicFindMatch(); }
  virtual bool LogicFindMatch();
  virtual int32_t GetOpponentByMatchmakingScore(int32_t index, int32_t matchmakingScoreTarget);
  int32_t GetRandomOpponent(int32_t index) const;
  // The first entry (queue order) with an opponent within `window` of its score, with its closest
  // such opponent (the earlier one on equal distance); none when nobody is close enough.
  static std::optional<std::pair<int32_t, int32_t>> PairWithinWindow(const std::vector<int32_t>& scores,
                                                                     int32_t window);
  virtual TeamPtr CreateTeam(const BriefPtr& player, int32_t teamId) const;
  void AddTeamToArena(const TeamPtr& team);
  void SetTrophyTeam();
  virtual int32_t GetTrophyTeam(int32_t teamId) const;
  virtual bool TryEnterMatch() { return false; }

  // Match flow
  virtual platform::Vector2 GetTeleportPosition(int32_t teamID, int32_t memberIndex, int32_t totalMember) const;
  virtual bool CompleteArenaTeleport(PlayerBehavior* player);
  void OnKill(CharacterBehavior* killer, CharacterBehavior* target);
  virtual void LogicOnKill(CharacterBehavior* killer, CharacterBehavior* target);
  virtual void OnTeamScoreChange(const TeamPtr& team);
  // The highest score at or above the win score (equal scores: the lower team id); none below it.
  virtual TeamPtr GetWinner() const;
  TeamPtr GetLoserByWinner() const;
  int32_t GetNumberMemberOnline(int32_t teamId) const;
  virtual float GetHealthPercent(int32_t teamId) const;
  // Sets `winner` and `loser` when one team has more members online, then by health; false on a tie.
  bool SetWinLoseByNumberMemberOnline();
  bool TryResolveTieByHealth();
  void NotifyDraw();
  virtual int32_t GetWinArenaCoinReward(int32_t winnerTrophy) const;
  virtual int32_t GetLoseArenaCoinReward(int32_t winnerTrophy) const;
  virtual void DoRewards(int32_t rewardValue, int32_t arenaCoinReward, const std::vector<std::string>& members,
                         int32_t dialogId);
  virtual void OnReward(PlayerBehavior* player, std::string_view username) { (void)player, (void)username; }
  void SetArenaWinner(bool active);
  void ClearArenaIdAndTeamId();
  void CacheMaxHealth(int32_t teamID);
  void DoActionForAllMember(const std::function<void(PlayerBehavior&)>& action) const;
  const TeamPtr& Winner() const { return winner_; }
  const TeamPtr& Loser() const { return loser_; }

  // Register zone
  std::set<PlayerBehavior*> GetPlayersInRegisterZone() const;
  bool PlayerInMyRegisterZone(std::string_view username) const;
  platform::Vector2 GetRevivePos() const;

  // Client: a local player in no arena who walks into the walls is put back where the hub's
  // clamp allows; false (nothing moved) for anyone else.
  bool PushBackIntruder(PlayerBehavior& player) const;
  void OnTriggerEnter2D(platform::Collider2D& other) override;

  // ---- both sides
  ArenaState ClientGetArenaState() const;
  TeamPtr GetArenaTeamData(const CharacterBehavior* player) const;
  TeamPtr GetAreanaTeamData(std::string_view username) const;
  bool TeamDatasContain(std::string_view username) const { return GetAreanaTeamData(username) != nullptr; }
  virtual bool RegisterContain(std::string_view username, int32_t& index) const;
  virtual bool ArenaTeamContain(std::string_view username) const { return TeamDatasContain(username); }
  std::vector<BriefPtr> GetRegisterPlayerLocal() const;
  std::vector<TeamPtr> GetArenaTeamDatasLocal() const;
  DateTime GetDateTimeUntilNextGameEvent(DateTime now) const;
  ArenaStateSync* StateSync() const;

  // The fixed table of (land, area, arena) triples.
  static std::string FindAreaId(int32_t arenaId);
  static std::pair<std::string, std::string> FindAreaByArenaId(int32_t arenaId);
  static int32_t FindArenaIdByAreaId(std::string_view landId, std::string_view areaId);

  // ---- IArenaLocal
  int32_t arenaType() const override;
  platform::Vector2 position() const override;
  float cameraSize() const override { return cameraSizeSetting; }
  int32_t ClientGetState() const override;

  // The player's power for the lower arena's power rule: the live character's, from the stats its
  // worn items and effects give now (the stored record's figure is only as fresh as its last save).
  static float PlayerPower(const PlayerBehavior& player);
  // The event clock's now (the hub's server time); a test or tool may set it.
  std::function<DateTime()> clock;
  DateTime NowOnEventClock() const;
  // The queue entry of that name (a character's brief with its name and clan hidden); none without
  // a record.
  virtual BriefPtr MakeQueueEntry(std::string_view username) const;

  // Client: the notices the arena raises (the UI manager's arena handler by default).
  std::function<void(const ArenaResponse&)> onNotice;

 protected:
  void OnStartServer() override;
  void OnStartClient() override;
  void OnStopClient() override;
  void Update() override;

  // Phase entries and steps of the server.
  virtual void PreparationStartMatch();
  virtual void Playing();
  virtual void Reward();
  virtual void PreparationEndMatch();
  virtual void EndMatch();
  virtual void OnPreparationEndMatch();
  virtual void OnPreparationStartMatch() {}
  void TeleportAllTeamsToArenaStartPosition();
  void UnlockMovementAllTeam();
  void SaveArena();
  void RestoreMatch(const platform::List<TeamPtr>& teams, const TeamPtr& storedWinner);
  // The first open frame of an arena taken up running: its register zone and its match's ground.
  void ResumeGrounds();
  PlayerBehavior* FindPlayer(std::string_view username) const;
  void Raise(const ArenaResponse& response) const;
  void CalculateObstacle();
  // Puts the template's register zone on the record's revive point.
  void PlaceRegisterZone();
  double WindowSecondsLeft(DateTime now) const;
  const GameDataConfig* Config() const;

  std::shared_ptr<ArenaData> arenaData_ = std::make_shared<ArenaData>();
  ArenaState arenaState_ = ArenaState::None;
  bool checkActiveComplete_ = false;
  int32_t taskNumber_ = 0;
  std::vector<std::string> playersOutOfArena_;
  std::map<int32_t, int32_t> numberMemberInArena_;
  std::map<std::string, float, std::less<>> pvpPlayerMaxHealth_;
  std::map<int32_t, int32_t> teamTrophy_;
  int32_t currentPlayerArenaMatchmakingDifference_ = 0;
  TeamPtr winner_, loser_;
  float stateTimer_ = 0;
  float matchmakingTimer_ = 0;
  bool clientStarted_ = false;
  // Taken up at start in a state past DeActive: the activation that puts up the grounds is skipped.
  bool resumePending_ = false;
  mutable std::vector<BriefPtr> registerLocal_;
  mutable std::vector<TeamPtr> arenaTeamDatasLocal_;
  platform::Ref<platform::GameObject> npc_;
};
