/*
 * Runs one arena on the server as a state machine and mirrors it on clients as notices for the
 * windows. On the server, ServerTick reads the event's window, lets SetActive open or close the
 * arena, and then handles the current state: queued players are paired into teams, moved in,
 * scored by kills, rewarded and sent back out. SetState moves between the phases; it restarts the
 * phase's timer and saves the record, so teams and winner have to be in place before it is called.
 * Init has to come first, as it supplies the record and the configuration that the steps rely on.
 * Clients take no decisions about the match: OnStartClient hooks the synced teams, queue and state
 * and raises a response for their changes.
 */
#include "arenas/arena/ArenaBehavior.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "arenas/arena/ArenaCalls.h"
#include "arenas/arena/ArenaRegisterZone.h"
#include "arenas/arena/ArenaStateSync.h"
#include "arenas/arena/ClanWarArenaBehavior.h"
#include "arenas/events/EventManager.h"
#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterBody.h"
#include "core/log/BattleManagerLog.h"
#include "core/utils/EnumNames.h"
#include "data/model/GameConst.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/NoticeRecords.h"
#include "data/static/DataHolder.h"
#include "events/ports/ISession.h"
#include "mobs/HealAreaSkill.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/SideGuards.h"
#include "ui/UIManager.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::ArenaResponseType;
using BM::ArenaState;
using BM::ErrorCode;
using BM::GameLogType;

namespace {

void ArenaLog(GameLogType type, const std::string& text) { BattleManagerLog::Log(type, text); }

// Replaces the first "{0}" and no later one; a text without the mark comes back unchanged.
// FormatOne("You need {0} Power to join.", 500) gives "You need 500 Power to join."
std::string FormatOne(std::string_view text, int32_t value) {
  std::string out(text);
  const auto at = out.find("{0}");
  if (at != std::string::npos) out.replace(at, 3, std::to_string(value));
  return out;
}

struct ArenaArea {
  std::string_view landId, areaId;
  int32_t arenaId;
};
// The rows are not in id order (0, 2, 1), so a look-up has to compare arenaId and must not use it
// as an index. An arena without a row here has no area to teleport its fighters into: FindAreaId
// answers with an empty string for it.
constexpr ArenaArea kArenaAreas[] = {
    {GameConst::CENTER_LAND_NAME, GameConst::ARENA_PVP_UNDER_80_TROPHY_AREA, 0},
    {GameConst::CENTER_LAND_NAME, GameConst::ARENA_PVP_80_TROPHY_AREA, 2},
    {GameConst::CENTER_LAND_NAME, GameConst::ARENA_CLAN_WAR_AREA, 1},
};

}  // namespace

ArenaBehavior::ArenaBehavior() = default;

// ---- spawning

namespace {
// The walls of the two kinds: a duel's two fighters stand 14 apart across its width; a clan war
// holds rows of six members a side, its totems near its ends and its orcs in the middle.
constexpr float kDuelWallsX = 16, kDuelWallsY = 10, kDuelWallsPadding = 1;
constexpr float kClanWarWallsX = 24, kClanWarWallsY = 20, kClanWarWallsPadding = 2;
// The register zone: one heal area round the revive point, where the arena's NPC stands.
constexpr float kRegisterZoneRadius = 4;

// Builds the whole networked object in code, for either kind. The name also gives the asset id,
// and the spawn templates below derive theirs from the same string; changing one of the two alone
// would leave the object and its template with different ids.
platform::GameObject* MakeArenaObject(const char* name, bool clanWar) {
  platform::GameObject* go = platform::GameObject::Create(name);
  go->AddComponent<platform::NetworkIdentity>()->assetId = platform::NetworkManager::AssetIdFromName(name);
  // Both kinds are handled through the base pointer from here on, so the fields set below have to
  // be members of ArenaBehavior.
  ArenaBehavior* arena = clanWar ? go->AddComponent<ClanWarArenaBehavior>() : go->AddComponent<ArenaBehavior>();
  go->AddComponent<ArenaStateSync>();
  auto* walls = go->AddComponent<platform::BoxCollider2D>();
  walls->isTrigger = true;
  arena->boxCollider2D = walls;
  // CalculateObstacle turns these sizes into bounds and into the collider's size, so they have to
  // be set before Init or OnStartClient runs.
  arena->obstacleData.sizeX = clanWar ? kClanWarWallsX : kDuelWallsX;
  arena->obstacleData.sizeY = clanWar ? kClanWarWallsY : kDuelWallsY;
  arena->obstacleData.pading = clanWar ? kClanWarWallsPadding : kDuelWallsPadding;
  // Closed until the arena opens; placed on the revive point once the record is known.
  platform::GameObject* zone = platform::GameObject::Create("RegisterZone", go);
  auto* circle = zone->AddComponent<platform::CircleCollider2D>();
  circle->isTrigger = true;
  circle->SetRadius(kRegisterZoneRadius);
  auto* area = zone->AddComponent<VillageHealAreaSkill>();
  area->SetEnabled(false);
  zone->AddComponent<ArenaRegisterZone>();
  // With a living area in this list, the register zone is judged by the area's targets; the plain
  // distance test in PlayerInMyRegisterZone and GetPlayersInRegisterZone serves an arena without
  // one.
  arena->registerHealArea = {platform::Ref<VillageHealAreaSkill>(area)};
  return go;
}
}  // namespace

platform::SpawnTemplate ArenaBehavior::Template() {
  return {"ArenaBehavior", platform::NetworkManager::AssetIdFromName("ArenaBehavior"),
          [] { return MakeArenaObject("ArenaBehavior", false); }};
}

platform::SpawnTemplate ArenaBehavior::ClanWarTemplate() {
  return {"ClanWarArenaBehavior", platform::NetworkManager::AssetIdFromName("ClanWarArenaBehavior"),
          [] { return MakeArenaObject("ClanWarArenaBehavior", true); }};
}

// ---- look-ups

std::string ArenaBehavior::FindAreaId(int32_t id) {
  for (const ArenaArea& a : kArenaAreas)
    if (a.arenaId == id) return std::string(a.areaId);
  return {};
}

std::pair<std::string, std::string> ArenaBehavior::FindAreaByArenaId(int32_t id) {
  for (const ArenaArea& a : kArenaAreas)
    if (a.arenaId == id) return {std::string(a.landId), std::string(a.areaId)};
  return {};
}

int32_t ArenaBehavior::FindArenaIdByAreaId(std::string_view landId, std::string_view areaId) {
  for (const ArenaArea& a : kArenaAreas)
    if (a.landId == landId && a.areaId == areaId) return a.arenaId;
  // Not 0 for "unknown", because 0 is the id of a real arena.
  return -1;
}

const BM::GameDataConfig* ArenaBehavior::Config() const {
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  // Keeps the configuration alive behind the raw pointer that is returned. The next call on the
  // same thread, from whichever arena, replaces what is held, so a caller may use the pointer
  // within its function but must not store it.
  static thread_local std::shared_ptr<const BM::GameDataConfig> held;
  held = hub ? hub->GetGameDataConfig() : nullptr;
  return held.get();
}

// Null for an empty name, without a hub, or when the character found is not a player. Queue and
// team members are kept by name and may be offline, so callers have to test the result.
PlayerBehavior* ArenaBehavior::FindPlayer(std::string_view username) const {
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  return hub && !username.empty() ? dynamic_cast<PlayerBehavior*>(hub->FindPlayerBehavior(username)) : nullptr;
}

ArenaStateSync* ArenaBehavior::StateSync() const { return GetComponent<ArenaStateSync>(); }

int32_t ArenaBehavior::arenaType() const { return arenaConfig ? static_cast<int32_t>(arenaConfig->arenaType) : 0; }

platform::Vector2 ArenaBehavior::position() const {
  const platform::Vector3 p = transform().position();
  return {p.x, p.y};
}

// ---- server: initialisation, activation, state

void ArenaBehavior::CalculateObstacle() {
  // The bounds are centred on the object's own position, so they have to be worked out again if it
  // moves. A duel arena at x = 100 with sizeX 16 gets minX 92 and maxX 108. A negative size is
  // held at 0 for the collider.
  const platform::Vector2 at = position();
  obstacleData.id = arenaId.Value();
  obstacleData.minX = at.x - obstacleData.sizeX / 2;
  obstacleData.maxX = at.x + obstacleData.sizeX / 2;
  obstacleData.minY = at.y - obstacleData.sizeY / 2;
  obstacleData.maxY = at.y + obstacleData.sizeY / 2;
  if (platform::BoxCollider2D* walls = boxCollider2D.get())
    walls->SetSize({std::max(obstacleData.sizeX, 0.0f), std::max(obstacleData.sizeY, 0.0f)});
}

void ArenaBehavior::PlaceRegisterZone() {
  if (!arenaConfig) return;
  // Only the arena's own zone objects move; a zone standing elsewhere in the scene stays.
  for (const auto& held : registerHealArea)
    if (VillageHealAreaSkill* area = held.get(); area && area->gameObject().parent() == &gameObject())
      area->transform().SetPosition({arenaConfig->revivePosX, arenaConfig->revivePosY, 0});
}

// Takes up a stored record, or starts a blank one, under the given id. The order matters: the
// state is read from the record first, the configuration is needed for walls and zone, and the
// teams are put back after ResetData has emptied the live ones.
void ArenaBehavior::Init(std::shared_ptr<ArenaData> data, int32_t id) {
  arenaData_ = data ? std::move(data) : std::make_shared<ArenaData>();
  arenaData_->arenaId = id;
  arenaState_ = arenaData_->arenaState;
  isActive = false;
  checkActiveComplete_ = false;
  arenaId = id;
  if (!arenaData_->registerPlayers.IsNull())
    for (const platform::Str& name : arenaData_->registerPlayers) {
      // The names are already on the record, so the entries go straight into the synced queue
      // instead of through AddRegisterPlayer. A name whose character record is not found gets no
      // entry.
      BriefPtr entry = MakeQueueEntry(name.str());
      if (!entry) continue;
      registerPlayers.Add(entry);
      ArenaLog(GameLogType::Info, "Arena Log: Load Resiger Player " + std::to_string(id) + " - " + name.str());
    }
  arenaConfig = BM::DataHolder::Instance().GetData<BM::Arena>(id);
  // ServerTick returns at once while there is no configuration, so an arena that fails here stays
  // idle.
  if (!arenaConfig) {
    ArenaLog(GameLogType::Error,
             "[Arena " + std::to_string(id) + "] Init: arenaConfig is NULL! Cannot initialize arena.");
    return;
  }
  arenaData_->arenaType = arenaConfig->arenaType;
  // A win score already stored on the record is kept; the configured one fills in for zero or
  // less.
  if (arenaData_->winScore <= 0) arenaData_->winScore = arenaConfig->winScore;
  CalculateObstacle();
  PlaceRegisterZone();
  // The reset below clears the record's teams too: a match cut by a restart keeps its own.
  const auto storedTeams = arenaData_->arenaTeamDatas;
  const auto storedWinner = arenaData_->winer;
  ResetData();
  // Teams matter in the four match states alone. A record stored in EndMatch or CooldownMatch has
  // already sent its fighters out and goes on without teams.
  if (IsMatchState(arenaState_)) RestoreMatch(storedTeams, storedWinner);
  ArenaLog(GameLogType::Info,
           "Arena config " + KDR::EnumName(arenaConfig->arenaType) + " Init state: " + KDR::EnumName(arenaState_));
  // SetActive opens an arena from DeActive and from no other state, so a blank record must not
  // stay at None.
  if (arenaState_ == ArenaState::None) arenaState_ = ArenaState::DeActive;
  // A record that comes back in a running state skips the opening branch of SetActive, which would
  // have enabled the register zone. This flag makes the first tick with an open window do that
  // through ResumeGrounds.
  resumePending_ = arenaState_ != ArenaState::DeActive;
  if (ArenaStateSync* sync = StateSync()) sync->arenaId = id;
  OnInit();
}

// The states in which teams exist and fighters are bound to the arena. RestoreMatch, ResumeGrounds
// and the early closing in SetActive depend on this, so a new match phase has to be added here as
// well.
bool ArenaBehavior::IsMatchState(ArenaState state) {
  return state == ArenaState::PreparationStartMatch || state == ArenaState::Playing || state == ArenaState::Rewarding ||
         state == ArenaState::PreparationEndMatch;
}

// Rebuilds the live teams from the stored ones. A null team, or a second one with an id already
// taken, is skipped. The trophies are summed from the players found at this moment, so a member
// who is not online adds nothing to the winners' coin bonus.
void ArenaBehavior::RestoreMatch(const platform::List<TeamPtr>& teams, const TeamPtr& storedWinner) {
  if (!teams.IsNull())
    for (const TeamPtr& stored : teams) {
      if (!stored || arenaTeamDatas.ContainsKey(stored->id)) continue;
      // A copy, so that a score rising in the live team does not change the stored object it came
      // from.
      auto team = std::make_shared<ArenaTeamData>(*stored);
      // A name listed in an earlier team stays there only.
      team->members = decltype(team->members){};
      if (!stored->members.IsNull())
        for (const platform::Str& name : stored->members)
          if (!name.empty() && !TeamDatasContain(name.str())) team->members.push_back(name);
      AddTeamToArena(team);
    }
  SetTrophyTeam();
  // The durations the match began with; its phase starts its count again.
  matchDuration = arenaConfig->matchDuration;
  preparationTime = arenaConfig->preparationTime;
  endMatchDuration = arenaConfig->endMatchTime;
  numberMemberInArena_.clear();
  for (const auto& [key, team] : arenaTeamDatas)
    numberMemberInArena_[key] = team && !team->members.IsNull() ? static_cast<int32_t>(team->members.size()) : 0;
  if (storedWinner)
    if (const TeamPtr* team = arenaTeamDatas.Find(storedWinner->id)) {
      // The winner is the live team with the stored id, not the stored object itself:
      // GetLoserByWinner compares pointers, and a separate copy would match no live team, so the
      // winners could be returned as their own losers.
      winner_ = *team;
      loser_ = GetLoserByWinner();
    }
  ArenaLog(GameLogType::Info, "[Arena " + std::to_string(arenaId.Value()) + "] restored " +
                                  std::to_string(arenaTeamDatas.size()) + " teams in " + KDR::EnumName(arenaState_));
}

// Runs on the first tick with an open window after Init found a running state. The flag is cleared
// first, so this happens once per Init.
void ArenaBehavior::ResumeGrounds() {
  resumePending_ = false;
  EnableHealArea(true);
  if (IsMatchState(arenaState_)) OnResumeMatch();
}

void ArenaBehavior::OnInit() {
  if (!arenaConfig) {
    ArenaLog(GameLogType::Error, "[Arena " + std::to_string(arenaId.Value()) + "] OnInit: arenaConfig is NULL!");
    return;
  }
  SpawnArenaNpc();
}

// Returns the NPC already standing, so repeated calls do not make a second one. Null when no
// prefab is configured, on a client, or without an event manager.
platform::GameObject* ArenaBehavior::SpawnArenaNpc() {
  if (npc_.get()) return npc_.get();
  if (!arenaConfig || arenaConfig->npcPrefabName.IsNull() || arenaConfig->npcPrefabName.empty() ||
      !platform::NetworkServer::active())
    return nullptr;
  EventManager* events = EventManager::Instance();
  if (!events) return nullptr;
  // The NPC pools of the event manager's spawners: home at the revive point, in the arena's land.
  const platform::Vector2 at(arenaConfig->revivePosX, arenaConfig->revivePosY);
  platform::GameObject* npc = events->SpawnNPC(arenaConfig->npcPrefabName.str(), at, BM::LandType::CenterLand, "");
  npc_ = npc;
  return npc;
}

ArenaBehavior::BriefPtr ArenaBehavior::MakeQueueEntry(std::string_view username) const {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  auto record = hub ? hub->GetCharacterData(username) : nullptr;
  if (!record) return nullptr;
  // Name and clan are masked below, but the id stays real: RegisterContain, matchmaking and
  // removal find the player by it.
  auto brief = std::make_shared<CharacterBrief>(*record, nullptr);
  // The public queue hides who waits.
  brief->characterName = "Unknown";
  brief->clanId = "Unknown";
  return brief;
}

// Empties what belongs to a match: teams, trophies, cached health, winner and loser. It also takes
// the matchmaking window back to its starting width. The queue is left alone, so players who wait
// keep their places from one match to the next.
void ArenaBehavior::ResetData() {
  arenaTeamDatas.Clear();
  teamTrophy_.clear();
  pvpPlayerMaxHealth_.clear();
  winner_ = nullptr;
  loser_ = nullptr;
  ResetPlayerArenaMatchmakingDifference();
}

ArenaState ArenaBehavior::ServerGetSate() const {
  if (!platform::NetworkServer::active()) return ArenaState::None;
  return arenaState_;
}

// The client's counterpart of ServerGetSate: it reads the state from the sync component, because
// arenaState_ is advanced by the server's steps alone.
ArenaState ArenaBehavior::ClientGetArenaState() const {
  const ArenaStateSync* sync = StateSync();
  return sync ? sync->GetArenaState() : ArenaState::None;
}

int32_t ArenaBehavior::ClientGetState() const { return static_cast<int32_t>(ClientGetArenaState()); }

void ArenaBehavior::SaveArena() {
  // Each save carries the teams as they stand, so a restart finds the match under way.
  arenaData_->arenaTeamDatas = decltype(arenaData_->arenaTeamDatas){};
  // Each team is copied, so the record keeps the scores as they were at this save while the match
  // goes on changing the live teams.
  for (const auto& [key, team] : arenaTeamDatas)
    if (team) arenaData_->arenaTeamDatas.push_back(std::make_shared<ArenaTeamData>(*team));
  // Written even when there is no winner, which takes an earlier match's winner off the record.
  arenaData_->winer = winner_ ? std::make_shared<ArenaTeamData>(*winner_) : nullptr;
  if (BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get()) hub->SaveArena(arenaData_);
}

// The state reaches the live field, the record and the clients before the save, so what is stored
// matches what is shown. The timer goes back to 0 even if the state is the same as before, so a
// needless call would start the phase over.
void ArenaBehavior::SetState(ArenaState state) {
  arenaState_ = state;
  arenaData_->arenaState = state;
  if (ArenaStateSync* sync = StateSync()) sync->SetArenaState(state);
  stateTimer_ = 0;
  SaveArena();
  ArenaLog(GameLogType::Info, "Set Arena " + KDR::EnumName(arenaData_->arenaType) + " State: " + KDR::EnumName(state) +
                                  " - Task Number " + std::to_string(taskNumber_));
}

// Called on each server tick with the window's flag, but it acts only when the flag and the state
// disagree: opening needs DeActive, closing needs another state. In between, just the collider is
// compared with the flag.
void ArenaBehavior::SetActive(bool active, const std::shared_ptr<GameEventTime>& currentGameEventTime) {
  if (active && arenaState_ == ArenaState::DeActive) {
    ResetData();
    ArenaState next = ArenaState::FindMatch;
    if (currentGameEventTime && arenaConfig) {
      // Judged on the event clock, the same clock the window is read on.
      EventManager* events = EventManager::Instance();
      const DateTime now = NowOnEventClock();
      const DateTime start =
          events ? events->ServerStartTime(*currentGameEventTime, now) : currentGameEventTime->DateTimeStart(now);
      // Early registration applies if the arena opens near the window's start. With 60 seconds
      // configured, an opening 20 seconds after the start goes to EarlyRegistration, one at 60
      // seconds or later straight to FindMatch. The phase then runs its full time from this tick,
      // because SetState puts the timer at 0.
      if (now < start.AddSeconds(arenaConfig->earlyRegistrationTime)) {
        earlyRegistrationTime = arenaConfig->earlyRegistrationTime;
        next = ArenaState::EarlyRegistration;
      }
    } else {
      earlyRegistrationTime = 0;
    }
    SetState(next);
    EnableHealArea(true);
  } else if (!active && arenaState_ != ArenaState::DeActive) {
    // A match the window's end cuts short (one taken up after a long stop) sends its fighters
    // back out before its teams go, or they would stay bound to an arena without them.
    if (IsMatchState(arenaState_)) OnPreparationEndMatch();
    OnDeactive();
    // The queue lives in two places, the synced list and the names on the record. Both are
    // emptied, or the next Init would load the old names back into the queue.
    registerPlayers.Clear();
    arenaData_->registerPlayers = decltype(arenaData_->registerPlayers){};
    SaveArena();
    // Comes before SetState, whose save then stores the closed arena without teams and without a
    // winner.
    ResetData();
    SetState(ArenaState::DeActive);
    EnableHealArea(false);
  }
  EnableCollider(active);
}

void ArenaBehavior::EnableHealArea(bool enabled) {
  for (const auto& held : registerHealArea) {
    VillageHealAreaSkill* area = held.get();
    if (!area || area->enabled() == enabled) continue;
    area->SetEnabled(enabled);
    // Who stands in the zone is read from the area's targets, so a closed area must not keep
    // players from before.
    if (!enabled) area->Clear();
  }
}

void ArenaBehavior::EnableCollider(bool enable) {
  if (platform::BoxCollider2D* walls = boxCollider2D.get(); walls && walls->enabled() != enable)
    walls->SetEnabled(enable);
}

// The clock set on this object comes first, then the hub's server time, then the local time.
// Window tests have to use this one source, or opening and time left could disagree.
ArenaBehavior::DateTime ArenaBehavior::NowOnEventClock() const {
  if (clock) return clock();
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  return hub ? hub->ServerNow() : DateTime::Now();
}

// Seconds until the window closes. When the event manager knows the arena's event, its answer
// stands, and a closed window gives 0; the arena's own configuration is asked only otherwise.
// TryRegister and the matchmaking step compare this with the time a match needs.
double ArenaBehavior::WindowSecondsLeft(DateTime now) const {
  EventManager* events = EventManager::Instance();
  bool open = false;
  DateTime end, next;
  std::shared_ptr<GameEventTime> time;
  if (events && events->TryGetLegacyArenaGameEventWindow(arenaId.Value(), now, open, end, next, time))
    return open ? (end - now).TotalSeconds() : 0.0;
  return arenaConfig ? arenaConfig->GetRemainingSeconds(now) : 0.0;
}

// ---- server frame

void ArenaBehavior::Update() {
  // The return covers a process that is server and client at once: the server's tick already
  // switches the zone there, and the client branch below must not run as well.
  if (platform::NetworkServer::active()) {
    if (isServer()) ServerTick(platform::Time::deltaTime(), NowOnEventClock());
    return;
  }
  // A client's register zone follows the open flag; now and then is enough for a flag.
  if (platform::Time::frameCount() % 50 == 0) EnableHealArea(isActive.Value());
}

// One server step. The window is read first and SetActive applied, so the state handled below
// already fits an open window. At most one case runs per tick; a state set by it is handled on the
// next one.
void ArenaBehavior::ServerTick(float deltaTime, DateTime now) {
  if (!arenaConfig) return;
  // The window of the arena's event (its own record's windows without one).
  EventManager* events = EventManager::Instance();
  bool open = false;
  DateTime end, next;
  std::shared_ptr<GameEventTime> time;
  // The event manager fills in open and time when it knows the arena's event; otherwise the
  // configuration's own windows do. SetActive needs time to judge early registration.
  if (!(events && events->TryGetLegacyArenaGameEventWindow(arenaId.Value(), now, open, end, next, time)))
    open = arenaConfig->IsPlayable(time, now);
  isActive = open;
  SetActive(open, time);
  if (!open) {
    // A closed window took the arena down to DeActive: the next opening puts everything up.
    resumePending_ = false;
    return;
  }
  if (resumePending_) ResumeGrounds();
  // Seconds spent in the current state, as SetState puts it back to 0. The phases below compare
  // their durations with it.
  stateTimer_ += deltaTime;
  switch (arenaState_) {
    case ArenaState::EarlyRegistration:
      if (stateTimer_ >= earlyRegistrationTime.Value()) SetState(ArenaState::FindMatch);
      break;
    case ArenaState::FindMatch:
      // A timer of its own, so the search runs once per matchmakingInterval however long the arena
      // has been in FindMatch.
      matchmakingTimer_ += deltaTime;
      if (matchmakingTimer_ < matchmakingInterval) break;
      matchmakingTimer_ = 0;
      // No new match once the rest of the window cannot hold one, its end phase included.
      if (WindowSecondsLeft(now) <=
          arenaConfig->preparationTime + arenaConfig->matchDuration + arenaConfig->endMatchTime)
        break;
      // Reached only with more time left than the whole match takes. With 10 seconds of
      // preparation, 180 of play and 10 at the end, 200 seconds left is refused and 201 goes on.
      // When no pair is found the state stays, and the next interval tries again.
      if (TryFindMatch()) PreparationStartMatch();
      break;
    case ArenaState::PreparationStartMatch:
      if (stateTimer_ >= preparationTime.Value()) {
        UnlockMovementAllTeam();
        SetState(ArenaState::Playing);
      }
      break;
    case ArenaState::Playing: Playing(); break;
    // Lasts a single tick: Reward moves on to PreparationEndMatch itself, so the payout is not
    // repeated on the next one.
    case ArenaState::Rewarding: Reward(); break;
    case ArenaState::PreparationEndMatch:
      if (stateTimer_ >= endMatchDuration.Value()) PreparationEndMatch();
      break;
    case ArenaState::EndMatch: EndMatch(); break;
    case ArenaState::CooldownMatch:
      if (stateTimer_ >= cooldownMatchConfig) SetState(ArenaState::FindMatch);
      break;
    default: break;
  }
}

float ArenaBehavior::PlayerPower(const PlayerBehavior& player) {
  const float power = player.GetPower();
  // A value that is not finite counts as 0; PointArenaRefusal converts the power to an integer,
  // which is undefined for NaN or infinity.
  return std::isfinite(power) ? power : 0.0f;
}

// Adds the rest of the current phase to the full length of those after it. With 10 seconds of
// preparation, 180 of play and 10 at the end, 4 seconds into preparation gives 6 + 180 + 10 = 196,
// and 30 seconds into play gives 150 + 10 = 160. Outside a match it is 0, and a negative part
// counts as 0.
float ArenaBehavior::RemainingMatchSeconds() const {
  const auto left = [&](float duration) { return std::max(0.0f, duration - stateTimer_); };
  const float end = std::max(0.0f, endMatchDuration.Value());
  switch (arenaState_) {
    case ArenaState::PreparationStartMatch:
      return left(preparationTime.Value()) + std::max(0.0f, matchDuration.Value()) + end;
    case ArenaState::Playing: return left(matchDuration.Value()) + end;
    case ArenaState::Rewarding: return end;
    case ArenaState::PreparationEndMatch: return left(endMatchDuration.Value());
    default: return 0;
  }
}

// ---- registration

std::optional<ArenaBehavior::Refusal> ArenaBehavior::PointArenaRefusal(int32_t id, int32_t rawPoints, float power,
                                                                       const GameDataConfig* config) {
  constexpr std::string_view kNeedPoints = "You need {0} Player Arena Points to join.";
  // A stored 0 means the player has not played yet and counts as the starting 10, the same rule as
  // in DoRewards.
  const int32_t points = rawPoints == 0 ? 10 : rawPoints;
  const int32_t minTrophy = config ? config->minTrophyRequire : 0;
  // Points of exactly 1 mark an eliminated player: DoRewards never lets them fall lower. This is
  // tested before the minimum, so the player gets this message and not the one about too few
  // points.
  if (rawPoints == 1)
    return Refusal{"You have been eliminated from the arena. Come back next event.", 2, ErrorCode::PlayerArenaInvalid};
  if (points < minTrophy) {
    const int32_t need = id == 0 ? minTrophy : (config ? config->minPlayerArenaRequire : 80);
    return Refusal{FormatOne(kNeedPoints, need), need, ErrorCode::PlayerArenaInvalid};
  }
  const int32_t minPoints = config ? config->minPlayerArenaRequire : 0;
  // The point arenas split at minPoints: arena 0 takes players below it, the others those at or
  // above it. With 80 configured, 79 points belong to arena 0 and 80 to the others.
  if (id == 0) {
    if (points >= minPoints)
      return Refusal{FormatOne("You need less than {0} Player Arena Points to join.", minPoints), minPoints,
                     ErrorCode::PlayerArenaInvalid};
    const int32_t minPower = config ? config->minArenaPowerRequire : 0;
    // The power is rounded down before the test, so 499.9 does not meet a requirement of 500.
    if (static_cast<int32_t>(std::floor(power)) < minPower)
      return Refusal{FormatOne("You need {0} Power to join.", minPower), minPower, ErrorCode::PowerInvalid};
  } else if (points < minPoints) {
    return Refusal{FormatOne(kNeedPoints, minPoints), minPoints, ErrorCode::PlayerArenaInvalid};
  }
  return std::nullopt;
}

// Reads the stored record, not the live player. Without a player, hub or record the answer is 0,
// which PointArenaRefusal then treats as a player who has not played yet.
int32_t ArenaBehavior::GetPlayerArenaScore(const PlayerBehavior* player) const {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  auto record = player && hub ? hub->GetCharacterData(player->GetUserName()) : nullptr;
  return record ? record->playerArena : 0;
}

void ArenaBehavior::NotifyArenaRequirement(PlayerBehavior* player, std::string_view notification) const {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (!player || !hub) return;
  hub->SendServerNotificationToTarget(player->connectionToClient(), -1, BM::NotifyType::Notify, notification);
}

ArenaBehavior::CurrencyData ArenaBehavior::GetRegisterCost() const {
  const GameDataConfig* config = Config();
  return CurrencyData(config ? config->arenaCost : 0, BM::CurrencyID::Diamond);
}

// The requirement is handed back on success too. The limit itself is allowed, here and in
// TrophyOutOfRange, so the range includes both ends.
bool ArenaBehavior::TrophyValid(int32_t currentTrophy, int32_t& trophyRequire) const {
  trophyRequire = minTrophyRequire;
  return currentTrophy >= trophyRequire;
}

bool ArenaBehavior::TrophyOutOfRange(int32_t currentTrophy, int32_t& trophyRequire) const {
  trophyRequire = maxTrophyRequire;
  return currentTrophy > trophyRequire;
}

// Decides without changing the queue. The first failing test gives the answer: window, then points
// or trophies, then money. When all pass, the error code keeps its initial value, which Register
// reads as success.
ArenaBehavior::ArenaResponse ArenaBehavior::TryRegister(PlayerBehavior* player) {
  ArenaResponse r;
  r.ArenaID = arenaId.Value();
  r.ResponseType = ArenaResponseType::Register;
  // The window is judged on the server alone; on a client the call tests just the player's own
  // requirements.
  if (platform::NetworkServer::active()) {
    if (!arenaConfig ||
        !RegistrationOpen(isActive.Value(), WindowSecondsLeft(NowOnEventClock()), arenaConfig->matchDuration)) {
      r.ErrorCode = ErrorCode::EndArena;
      return r;
    }
  }
  if (IsPlayerArenaMode()) {
    const float power = player ? PlayerPower(*player) : 0.0f;
    if (auto refusal = PointArenaRefusal(arenaId.Value(), GetPlayerArenaScore(player), power, Config())) {
      NotifyArenaRequirement(player, refusal->notice);
      // The player has been told by the server's notice above, so the response itself carries no
      // register type for this refusal.
      r.ResponseType = ArenaResponseType::None;
      r.IntParam = refusal->intParam;
      r.ErrorCode = refusal->errorCode;
      return r;
    }
  } else {
    const int32_t trophy = player ? player->trophy.Value() : 0;
    int32_t require = 0;
    if (!TrophyValid(trophy, require)) {
      r.IntParam = require;
      r.ErrorCode = ErrorCode::TrophyInvalid;
      return r;
    }
    if (TrophyOutOfRange(trophy, require)) {
      r.IntParam = require;
      r.ErrorCode = ErrorCode::TrophyOutOfRange;
      return r;
    }
  }
  const CurrencyData cost = GetRegisterCost();
  if (!player || !player->HaveEnoughMoney(&cost)) r.ErrorCode = ErrorCode::InsufficientMoney;
  return r;
}

ArenaBehavior::ArenaResponse ArenaBehavior::Register(PlayerBehavior* player) {
  ArenaResponse r = TryRegister(player);
  if (r.ErrorCode != ErrorCode::Success || !player) return r;
  const std::string name = player->GetUserName();
  int32_t index = -1;
  // A name may wait in the queue once, and not while its match is still running. Without this test
  // a fighter could be queued again and then be paired into a second team.
  if (RegisterContain(name, index) || ArenaTeamContain(name)) {
    r.ErrorCode = ErrorCode::UnknownError;
    return r;
  }
  AddRegisterPlayer(name);
  // A first registration puts the player on the novice competition's board before any match.
  if (arenaId.Value() == 0)
    if (BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get()) hub->AddFirstArena0LeaderboardScore(name);
  return r;
}

// Adds to the synced queue that clients see, then to the names on the record that survive a
// restart. Both lists have to change together, as RemoveRegisterPlayer does in the other
// direction.
void ArenaBehavior::AddRegisterPlayer(std::string_view username) {
  BriefPtr entry = MakeQueueEntry(username);
  if (!entry) return;
  registerPlayers.Add(entry);
  OnAddRegisterPlayer(username);
}

void ArenaBehavior::OnAddRegisterPlayer(std::string_view userName) {
  if (arenaData_->registerPlayers.IsNull()) arenaData_->registerPlayers = decltype(arenaData_->registerPlayers){};
  for (const platform::Str& held : arenaData_->registerPlayers)
    if (held.str() == userName) return;
  // Reached only for a name not yet on the record, so the stored list stays free of repeats and an
  // unchanged list costs no save.
  arenaData_->registerPlayers.push_back(platform::Str(std::string(userName)));
  SaveArena();
}

void ArenaBehavior::OnRemoveRegisterPlayer(std::string_view userName) {
  if (arenaData_->registerPlayers.IsNull()) return;
  auto& names = arenaData_->registerPlayers;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i].str() == userName) {
      names.erase(names.begin() + static_cast<std::ptrdiff_t>(i));
      SaveArena();
      return;
    }
}

void ArenaBehavior::RemoveRegisterPlayer(int32_t index) {
  if (index < 0 || index >= registerPlayers.Count()) return;
  const BriefPtr entry = registerPlayers[static_cast<std::size_t>(index)];
  if (!entry) return;
  // The stored name goes first, while the entry that supplies it is still in the queue. An index
  // out of range or an empty entry has been turned away above.
  OnRemoveRegisterPlayer(entry->id.str());
  registerPlayers.RemoveAt(index);
}

void ArenaBehavior::RemovePlayerFromRegister(std::string_view playerId) {
  int32_t index = -1;
  if (RegisterContain(playerId, index)) RemoveRegisterPlayer(index);
}

bool ArenaBehavior::RegisterContain(std::string_view username, int32_t& index) const {
  // The index is -1 unless the name is found, so a value left from an earlier search cannot be
  // mistaken for a hit.
  index = -1;
  for (std::size_t i = 0; i < registerPlayers.size(); ++i)
    if (registerPlayers[i] && registerPlayers[i]->id.str() == username) {
      index = static_cast<int32_t>(i);
      return true;
    }
  return false;
}

ArenaBehavior::ArenaResponse ArenaBehavior::TryUnRegister(PlayerBehavior* player) {
  (void)player;
  ArenaResponse r;
  r.ArenaID = arenaId.Value();
  r.ResponseType = ArenaResponseType::Cancel;
  r.ErrorCode = isActive.Value() ? ErrorCode::Success : ErrorCode::EndArena;
  return r;
}

ArenaBehavior::ArenaResponse ArenaBehavior::UnRegister(PlayerBehavior* player) {
  ArenaResponse r = TryUnRegister(player);
  // A player who was not queued still gets success: RemovePlayerFromRegister finds no entry and
  // changes nothing.
  if (r.ErrorCode == ErrorCode::Success && player) RemovePlayerFromRegister(player->GetUserName());
  return r;
}

// ---- matchmaking

int32_t ArenaBehavior::GetPlayerArenaMatchmakingScore(const PlayerBehavior* player) const {
  // Points above 100 count as 100 here, so players with 100 and 140 points are zero apart and can
  // meet at once.
  return std::min(GetPlayerArenaScore(player), 100);
}

int32_t ArenaBehavior::GetArenaMatchmakingScore(const PlayerBehavior* player) const {
  if (!player) return 0;
  return IsPlayerArenaMode() ? GetPlayerArenaMatchmakingScore(player) : player->trophy.Value();
}

void ArenaBehavior::ResetPlayerArenaMatchmakingDifference() {
  const GameDataConfig* config = Config();
  currentPlayerArenaMatchmakingDifference_ = config ? std::max(config->arenaMatchmakingPowerDiff, 0) : 0;
}

void ArenaBehavior::IncreasePlayerArenaMatchmakingDifference() {
  const GameDataConfig* config = Config();
  if (!config) return;
  // The cap is the larger of the two settings, so a maximum configured below the starting width
  // does not narrow the window. Starting at 5 with a maximum of 20, three passes without a pair
  // give 8, and the widening stops at 20.
  const int32_t cap = std::max({config->arenaMatchmakingPowerDiff, config->arenaMatchmakingPowerDiffMax, 0});
  currentPlayerArenaMatchmakingDifference_ = std::clamp(currentPlayerArenaMatchmakingDifference_ + 1, 0, cap);
}

// A player who is not found counts as invalid, so a queued player who went offline loses the place
// on the next search, as does a name loaded by Init whose player is not standing in the zone.
bool ArenaBehavior::PlayerInvalid(const PlayerBehavior* player) const {
  return !player || player->isQuiting || !player->IsAlive() || player->isWatchingAd.Value() ||
         !PlayerInMyRegisterZone(player->GetUserName());
}

int32_t ArenaBehavior::GetOpponentByMatchmakingScore(int32_t index, int32_t matchmakingScoreTarget) {
  // The closest score within the window; equal distances go to the earlier entry.
  int32_t best = -1, bestDistance = std::numeric_limits<int32_t>::max();
  for (int32_t j = 0; j < registerPlayers.Count(); ++j) {
    if (j == index || !registerPlayers[static_cast<std::size_t>(j)]) continue;
    const int32_t score = GetArenaMatchmakingScore(FindPlayer(registerPlayers[static_cast<std::size_t>(j)]->id.str()));
    const int32_t distance = std::abs(score - matchmakingScoreTarget);
    if (distance <= currentPlayerArenaMatchmakingDifference_ && distance < bestDistance) {
      best = j;
      bestDistance = distance;
    }
  }
  return best;
}

// Walks the scores in queue order and settles on the first entry that has a partner within the
// window, taking that entry's closest one. With scores 50, 58, 90, 91 and a window of 10 the
// result is (0, 1): the longest waiting player goes first, although 90 and 91 are closer. Empty
// when nobody fits.
std::optional<std::pair<int32_t, int32_t>> ArenaBehavior::PairWithinWindow(const std::vector<int32_t>& scores,
                                                                           int32_t window) {
  const int32_t count = static_cast<int32_t>(scores.size());
  for (int32_t i = 0; i < count; ++i) {
    int32_t best = -1;
    int64_t bestDistance = std::numeric_limits<int64_t>::max();
    for (int32_t j = 0; j < count; ++j) {
      if (j == i) continue;
      // Worked out in 64 bits, as the difference of two extreme 32-bit scores would overflow.
      const int64_t distance = std::llabs(static_cast<int64_t>(scores[j]) - scores[i]);
      if (distance <= window && distance < bestDistance) best = j, bestDistance = distance;
    }
    if (best >= 0) return std::make_pair(i, best);
  }
  return std::nullopt;
}

int32_t ArenaBehavior::GetRandomOpponent(int32_t index) const {
  if (registerPlayers.Count() < 2) return -1;
  int32_t pick = platform::Random::Range(0, registerPlayers.Count());
  // Drawing oneself moves on to the next entry and wraps at the end: index 2 of 3 becomes 0. With
  // fewer than two entries there is no opponent, and the answer is -1.
  if (pick == index) pick = (pick + 1) % registerPlayers.Count();
  return pick;
}

ArenaBehavior::TeamPtr ArenaBehavior::CreateTeam(const BriefPtr& player, int32_t teamId) const {
  if (!player) return nullptr;
  auto team = std::make_shared<ArenaTeamData>();
  team->id = teamId;
  team->members = decltype(team->members){};
  team->members.push_back(player->id);
  return team;
}

// An id already in use is left as it is, so the teams of the last match have to be cleared by
// ResetData before a new pair can take ids 1 and 2.
void ArenaBehavior::AddTeamToArena(const TeamPtr& team) {
  if (team && !arenaTeamDatas.ContainsKey(team->id)) arenaTeamDatas.Add(team->id, team);
}

// Stores the sums when the teams are made. Reward reads these, so a fighter who leaves during the
// match does not change the winners' bonus.
void ArenaBehavior::SetTrophyTeam() {
  teamTrophy_.clear();
  for (const auto& [key, team] : arenaTeamDatas) teamTrophy_[key] = GetTrophyTeam(key);
}

int32_t ArenaBehavior::GetTrophyTeam(int32_t teamId) const {
  const TeamPtr* team = arenaTeamDatas.Find(teamId);
  if (!team || !*team || (*team)->members.IsNull()) return 0;
  int32_t sum = 0;
  for (const platform::Str& name : (*team)->members)
    if (const PlayerBehavior* p = FindPlayer(name.str())) sum += p->trophy.Value();
  return sum;
}

// One search pass: clean the queue, read the scores, then either make two teams or widen the
// window. True means that both teams are in arenaTeamDatas and their players are out of the queue.
bool ArenaBehavior::LogicFindMatch() {
  // Queued players who left the zone, quit, died or watch an ad lose their place.
  for (int32_t i = registerPlayers.Count() - 1; i >= 0; --i) {
    // The loop runs backwards because a removal shifts the entries behind it, and those have been
    // checked already.
    const BriefPtr& entry = registerPlayers[static_cast<std::size_t>(i)];
    if (!entry || PlayerInvalid(FindPlayer(entry->id.str()))) RemoveRegisterPlayer(i);
  }
  if (!HasEnoughPlayers()) return false;
  // Each queued player's score is read once per pass.
  std::vector<int32_t> scores;
  scores.reserve(registerPlayers.size());
  // The scores keep the queue's order, one per entry, so the pair's indices also address
  // registerPlayers. The queue must not change between here and the reading of the two entries.
  for (const BriefPtr& entry : registerPlayers) scores.push_back(GetArenaMatchmakingScore(FindPlayer(entry->id.str())));
  if (const auto pair = PairWithinWindow(scores, currentPlayerArenaMatchmakingDifference_)) {
    // Both entries are held by pointer before the queue is touched. The removals below go by name,
    // because taking out the first would shift the second one's index.
    const BriefPtr first = registerPlayers[static_cast<std::size_t>(pair->first)];
    const BriefPtr second = registerPlayers[static_cast<std::size_t>(pair->second)];
    AddTeamToArena(CreateTeam(first, 1));
    // Ids 1 and 2 also choose the sides: GetTeleportPosition puts team 2 on the right and others
    // on the left.
    AddTeamToArena(CreateTeam(second, 2));
    RemovePlayerFromRegister(first->id.str());
    RemovePlayerFromRegister(second->id.str());
    SetTrophyTeam();
    ResetPlayerArenaMatchmakingDifference();
    return true;
  }
  // Nobody close enough: the window widens a step per pass.
  IncreasePlayerArenaMatchmakingDifference();
  return false;
}

// ---- register zone

namespace {
// A reference whose area is gone reads as null, so a list holding nothing but such references
// counts as having no area, and the distance test is used instead.
bool HasHealArea(const std::vector<platform::Ref<VillageHealAreaSkill>>& areas) {
  return std::any_of(areas.begin(), areas.end(), [](const auto& area) { return area.get() != nullptr; });
}
}  // namespace

// Collects living players from the areas' targets, or from the server's connections by distance to
// the revive point when there is no area. The set keeps a player who stands in two areas from
// being listed twice.
std::set<PlayerBehavior*> ArenaBehavior::GetPlayersInRegisterZone() const {
  std::set<PlayerBehavior*> out;
  if (HasHealArea(registerHealArea)) {
    for (const auto& held : registerHealArea)
      if (const VillageHealAreaSkill* area = held.get())
        for (const auto& target : area->targets)
          if (PlayerBehavior* player = target.get(); player && player->IsAlive()) out.insert(player);
    return out;
  }
  const platform::Vector2 centre =
      arenaConfig ? platform::Vector2(arenaConfig->revivePosX, arenaConfig->revivePosY) : platform::Vector2{};
  for (platform::RemoteClient* connection : platform::NetworkServer::Connections()) {
    platform::NetworkIdentity* identity = connection ? connection->identity() : nullptr;
    auto* player = identity ? identity->GetComponent<PlayerBehavior>() : nullptr;
    if (player && player->IsAlive() && (player->Position2D() - centre).magnitude() <= registerZoneRadius)
      out.insert(player);
  }
  return out;
}

// The same rule as GetPlayersInRegisterZone, asked for one name. The two have to stay in step,
// since matchmaking drops queued players by this one.
bool ArenaBehavior::PlayerInMyRegisterZone(std::string_view username) const {
  const PlayerBehavior* player = FindPlayer(username);
  if (!player || !player->IsAlive()) return false;
  if (HasHealArea(registerHealArea)) {
    for (const auto& held : registerHealArea)
      if (const VillageHealAreaSkill* area = held.get())
        for (const auto& target : area->targets)
          if (target.get() == player) return true;
    return false;
  }
  if (!arenaConfig) return false;
  const platform::Vector2 centre(arenaConfig->revivePosX, arenaConfig->revivePosY);
  return (player->Position2D() - centre).magnitude() <= registerZoneRadius;
}

platform::Vector2 ArenaBehavior::GetRevivePos() const {
  if (!arenaConfig) {
    ArenaLog(GameLogType::Warning, "[Arena " + std::to_string(arenaId.Value()) +
                                       "] GetRevivePos: arenaConfig is NULL! Returning zero position.");
    return {};
  }
  // A random spot near the revive point keeps returning fighters from landing on top of each
  // other. For a point at (100, 50), x lies from 98 to 102 and y from 49.5 to 50.5.
  return {platform::Random::Range(arenaConfig->revivePosX - 2, arenaConfig->revivePosX + 2),
          platform::Random::Range(arenaConfig->revivePosY - 0.5f, arenaConfig->revivePosY + 0.5f)};
}

ArenaBehavior::DateTime ArenaBehavior::GetDateTimeUntilNextGameEvent(DateTime now) const {
  return arenaConfig ? arenaConfig->GetDateTimeUntilNextGameEvent(now) : now;
}

// ---- teams

ArenaBehavior::TeamPtr ArenaBehavior::GetAreanaTeamData(std::string_view username) const {
  if (username.empty()) return nullptr;
  for (const auto& [key, team] : arenaTeamDatas) {
    if (!team || team->members.IsNull()) continue;
    for (const platform::Str& name : team->members)
      if (name.str() == username) return team;
  }
  return nullptr;
}

ArenaBehavior::TeamPtr ArenaBehavior::GetArenaTeamData(const CharacterBehavior* player) const {
  const auto* p = player ? player->AsPlayer() : nullptr;
  return p ? GetAreanaTeamData(p->GetUserName()) : nullptr;
}

std::vector<ArenaBehavior::BriefPtr> ArenaBehavior::GetRegisterPlayerLocal() const {
  registerLocal_.assign(registerPlayers.begin(), registerPlayers.end());
  // The caller gets its own vector, but the entries are shared pointers to the same objects as in
  // the queue.
  return registerLocal_;
}

std::vector<ArenaBehavior::TeamPtr> ArenaBehavior::GetArenaTeamDatasLocal() const {
  arenaTeamDatasLocal_.clear();
  for (const auto& [key, team] : arenaTeamDatas) arenaTeamDatasLocal_.push_back(team);
  return arenaTeamDatasLocal_;
}

// Members who are not found are passed over. The action runs while the teams are being walked, so
// it must not add or remove teams or members.
void ArenaBehavior::DoActionForAllMember(const std::function<void(PlayerBehavior&)>& action) const {
  for (const auto& [key, team] : arenaTeamDatas) {
    if (!team || team->members.IsNull()) continue;
    for (const platform::Str& name : team->members)
      if (PlayerBehavior* p = FindPlayer(name.str())) action(*p);
  }
}

// ---- match flow (server)

platform::Vector2 ArenaBehavior::GetTeleportPosition(int32_t teamID, int32_t memberIndex, int32_t totalMember) const {
  (void)memberIndex, (void)totalMember;
  const platform::Vector2 at = position();
  // One unit inside the wall. A duel's width of 16 gives 16 * 0.5 - 1 = 7, which sets the two
  // fighters 14 apart.
  const float offset = obstacleData.sizeX * 0.5f - 1;
  return teamID == 2 ? platform::Vector2(at.x + offset, at.y) : platform::Vector2(at.x - offset, at.y);
}

bool ArenaBehavior::CompleteArenaTeleport(PlayerBehavior* player) {
  (void)player;
  return false;
}

// Remembers the full health at the match's start. GetHealthPercent divides by it, so a fighter who
// leaves later still weighs on the team's share; a member not found now is left out of that sum.
void ArenaBehavior::CacheMaxHealth(int32_t teamID) {
  const TeamPtr* team = arenaTeamDatas.Find(teamID);
  if (!team || !*team || (*team)->members.IsNull()) return;
  for (const platform::Str& name : (*team)->members)
    if (const PlayerBehavior* p = FindPlayer(name.str()))
      pvpPlayerMaxHealth_[name.str()] = static_cast<float>(p->GetMaxHealth());
}

void ArenaBehavior::TeleportAllTeamsToArenaStartPosition() {
  for (const auto& [key, team] : arenaTeamDatas) {
    if (!team || team->members.IsNull()) continue;
    const int32_t total = static_cast<int32_t>(team->members.size());
    for (int32_t i = 0; i < total; ++i) {
      PlayerBehavior* p = FindPlayer(team->members[static_cast<std::size_t>(i)].str());
      if (!p) continue;
      // Arena and team are set before the move. A player inside the walls without an arena id is
      // treated as an intruder by PushBackIntruder.
      p->SetArenaId(arenaId.Value());
      p->SetTeamId(platform::Str(std::to_string(key)));
      // Within the player's own land, into the arena's area.
      p->TeleportToPosition_Internal(p->landId, platform::Str(FindAreaId(arenaId.Value())),
                                     GetTeleportPosition(key, i, total), PlayerBehavior::TeleportMode::Arena,
                                     preparationTime.Value(), false);
      CompleteArenaTeleport(p);
    }
  }
}

void ArenaBehavior::UnlockMovementAllTeam() {
  DoActionForAllMember([](PlayerBehavior& p) { p.UnlockMovement(); });
}

// Starts the match with the teams that matchmaking left in arenaTeamDatas. The durations are
// copied from the configuration, and the phase tests and RemainingMatchSeconds read the copies.
// They are set before SetState, whose new phase is measured against them.
void ArenaBehavior::PreparationStartMatch() {
  matchDuration = arenaConfig->matchDuration;
  preparationTime = arenaConfig->preparationTime;
  endMatchDuration = arenaConfig->endMatchTime;
  numberMemberInArena_.clear();
  for (const auto& [key, team] : arenaTeamDatas) {
    numberMemberInArena_[key] = team && !team->members.IsNull() ? static_cast<int32_t>(team->members.size()) : 0;
    CacheMaxHealth(key);
  }
  taskNumber_ += 3;
  SetState(ArenaState::PreparationStartMatch);
  // A fighter's flag of an earlier win is taken down as the next match starts.
  DoActionForAllMember([&](PlayerBehavior& p) {
    p.NetworkarenaWinner(false);
    if (arenaType() == static_cast<int32_t>(BM::ArenaType::ClanWar))
      ArenaCalls::AddClanWarCount(p);
    else
      ArenaCalls::AddPvpCount(p);
  });
  TeleportAllTeamsToArenaStartPosition();
  taskNumber_ -= 3;
  ArenaLog(GameLogType::Info, "[Arena] Complete task Teleport all team. Task " + std::to_string(taskNumber_));
  OnPreparationStartMatch();
}

void ArenaBehavior::OnKill(CharacterBehavior* killer, CharacterBehavior* target) {
  // Kills count in the Playing state alone, so one during preparation or after the decision does
  // not change the score.
  if (!isActive.Value() || arenaState_ != ArenaState::Playing) return;
  LogicOnKill(killer, target);
}

void ArenaBehavior::LogicOnKill(CharacterBehavior* killer, CharacterBehavior* target) {
  const TeamPtr killerTeam = GetArenaTeamData(killer);
  const TeamPtr targetTeam = GetArenaTeamData(target);
  // Both sides need a team here, and not the same one: killing oneself or a teammate, or a kill by
  // a character that is in no team, scores nothing.
  if (!killerTeam || !targetTeam || killerTeam == targetTeam) return;
  killerTeam->score += 1;
  // The score rose inside the shared object, which the dictionary does not notice by itself;
  // setting the entry again is what passes the change on to the clients.
  arenaTeamDatas.Set(killerTeam->id, killerTeam);
  SaveArena();
  OnTeamScoreChange(killerTeam);
}

void ArenaBehavior::OnTeamScoreChange(const TeamPtr& team) {
  ArenaLog(GameLogType::Info, "[Arena " + std::to_string(arenaId.Value()) + "] team " + std::to_string(team->id) +
                                  " score " + std::to_string(team->score));
}

// The highest score among the teams that have reached the win score, or null while none has. On
// equal scores the team met first stays.
ArenaBehavior::TeamPtr ArenaBehavior::GetWinner() const {
  if (!arenaData_) return nullptr;
  TeamPtr best;
  for (const auto& [key, team] : arenaTeamDatas)
    if (team && team->score >= arenaData_->winScore && (!best || team->score > best->score)) best = team;
  return best;
}

// The first team that is not winner_, compared by pointer, so winner_ has to be set before the
// call. With no winner it would return some team, which is why the tie-breakers below ask only
// when they found one.
ArenaBehavior::TeamPtr ArenaBehavior::GetLoserByWinner() const {
  for (const auto& [key, team] : arenaTeamDatas)
    if (team && team != winner_) return team;
  return nullptr;
}

int32_t ArenaBehavior::GetNumberMemberOnline(int32_t teamId) const {
  const TeamPtr* team = arenaTeamDatas.Find(teamId);
  if (!team || !*team || (*team)->members.IsNull()) return 0;
  int32_t count = 0;
  // Being online is not enough: a member who has left this arena no longer counts.
  for (const platform::Str& name : (*team)->members)
    if (const PlayerBehavior* p = FindPlayer(name.str()); p && p->GetArenaId() == arenaId.Value()) ++count;
  return count;
}

// A share from 0 for no health, not a number out of 100. With full health of 1000 and 3000, the
// first fighter at 500 and the second gone, it is 500 / 4000 = 0.125: whoever left adds to the
// total but no health.
float ArenaBehavior::GetHealthPercent(int32_t teamId) const {
  const TeamPtr* team = arenaTeamDatas.Find(teamId);
  if (!team || !*team || (*team)->members.IsNull()) return 0;
  float health = 0, max = 0;
  for (const platform::Str& name : (*team)->members) {
    auto it = pvpPlayerMaxHealth_.find(name.str());
    if (it == pvpPlayerMaxHealth_.end()) continue;
    max += it->second;
    if (const PlayerBehavior* p = FindPlayer(name.str()); p && p->GetArenaId() == arenaId.Value())
      health += std::max(0.0f, p->GetHealth());
  }
  return max > 0 ? health / max : 0;
}

namespace {
// The team that beats every other on `value`; none on a tie at the top.
template <class F>
ArenaBehavior::TeamPtr StrictlyBest(const platform::SyncDictionary<int32_t, ArenaBehavior::TeamPtr>& teams, F value) {
  ArenaBehavior::TeamPtr best;
  bool tie = false;
  double bestValue = 0;
  for (const auto& [key, team] : teams) {
    if (!team) continue;
    const double v = value(key);
    // A higher value also cancels a tie found among lower ones: 3, 3, 5 gives the team with 5,
    // while 5, 5, 3 gives none. A single team wins whatever its value, even 0.
    if (!best || v > bestValue) {
      best = team, bestValue = v, tie = false;
    } else if (v == bestValue) {
      tie = true;
    }
  }
  return tie ? nullptr : best;
}
}  // namespace

// Sets winner and loser together. On a tie both are null and the answer is false, which lets
// Playing go on to compare health.
bool ArenaBehavior::SetWinLoseByNumberMemberOnline() {
  winner_ = StrictlyBest(arenaTeamDatas, [&](int32_t key) { return GetNumberMemberOnline(key); });
  loser_ = winner_ ? GetLoserByWinner() : nullptr;
  return winner_ != nullptr;
}

bool ArenaBehavior::TryResolveTieByHealth() {
  winner_ = StrictlyBest(arenaTeamDatas, [&](int32_t key) { return GetHealthPercent(key); });
  loser_ = winner_ ? GetLoserByWinner() : nullptr;
  return winner_ != nullptr;
}

void ArenaBehavior::NotifyDraw() {
  winner_ = loser_ = nullptr;
  ArenaLog(GameLogType::Info, "[Arena " + std::to_string(arenaId.Value()) + "] the match ends in a draw");
}

void ArenaBehavior::Playing() {
  if (arenaTeamDatas.empty()) {
    // A match cut by a restart has no fighters left to pay.
    SetState(ArenaState::PreparationEndMatch);
    return;
  }
  // Tested before the time, so a win score reached on the last tick still decides the match.
  if (TeamPtr scored = GetWinner()) {
    winner_ = scored;
    loser_ = GetLoserByWinner();
    SetState(ArenaState::Rewarding);
    return;
  }
  if (stateTimer_ < matchDuration.Value()) return;
  // Time is up below the win score: more fighters still in the arena, then more health left.
  if (!SetWinLoseByNumberMemberOnline() && !TryResolveTieByHealth()) NotifyDraw();
  // A draw goes through Rewarding too; Reward tells it from a win by the empty winner_.
  SetState(ArenaState::Rewarding);
}

// Twice the base, which is at least 1, plus the bonus. With a base of 5 and winners holding 230
// trophies it is 10 + 230 / 50 = 14 coins. Negative trophies give no bonus and take nothing away.
int32_t ArenaBehavior::GetWinArenaCoinReward(int32_t winnerTrophy) const {
  const GameDataConfig* config = Config();
  const int32_t base = std::max(config ? config->arenaCoinReward : 1, 1);
  // Every full 50 trophies of the winners adds one coin to the win.
  return base * 2 + std::max(winnerTrophy, 0) / 50;
}

int32_t ArenaBehavior::GetLoseArenaCoinReward(int32_t winnerTrophy) const {
  (void)winnerTrophy;
  return 1;
}

// Pays by name from the stored records, so a member who went offline still gets coins and points.
// Just the toast and the live update need the player. A rewardValue of 0, as in a draw, leaves the
// points untouched.
void ArenaBehavior::DoRewards(int32_t rewardValue, int32_t arenaCoinReward, const std::vector<std::string>& members,
                              int32_t dialogId) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (!hub) return;
  for (const std::string& name : members) {
    auto record = hub->GetCharacterData(name);
    if (!record) continue;
    if (arenaCoinReward > 0)
      hub->AddCurrencyData(name, CurrencyData(arenaCoinReward, BM::CurrencyID::ArenaCoin), false, true);
    PlayerBehavior* player = FindPlayer(name);
    if (IsPlayerArenaMode() && rewardValue != 0) {
      // An unplayed player starts from 10; falling to 1 ends the player's event.
      const int32_t points = record->playerArena == 0 ? 10 : record->playerArena;
      // A win takes 95 points to 100, not 105. Someone already at 120 stays at 120 after a win and
      // falls to 115 after a loss, because the upper bound is never below the present points. A
      // loss at 5 would give 0 and is held at 1, which means elimination.
      record->playerArena = std::clamp(points + rewardValue, 1, std::max(points, 100));
      hub->SaveCharacterData(*record);
      // A player online sees its points move now, not at its next login.
      if (player)
        player->OnCurrencyChanged(CurrencyData(record->playerArena - points, BM::CurrencyID::PlayerArena),
                                  record->playerArena);
    }
    if (player)
      hub->SendServerNotificationToTarget(player->connectionToClient(), dialogId, BM::NotifyType::ArenaToastView, "");
    OnReward(player, name);
  }
}

namespace {
// A null team gives an empty list, so Reward can pass loser_ on even when there was no second
// team.
std::vector<std::string> MemberNames(const ArenaBehavior::TeamPtr& team) {
  std::vector<std::string> out;
  if (team && !team->members.IsNull())
    for (const platform::Str& name : team->members) out.push_back(name.str());
  return out;
}
}  // namespace

void ArenaBehavior::Reward() {
  // Points of the point arenas: a win adds 10, a loss takes 5.
  constexpr int32_t kPointsPerWin = 10, kPointsPerLoss = 5;
  if (winner_) {
    auto trophy = teamTrophy_.find(winner_->id);
    const int32_t winnerTrophy = trophy == teamTrophy_.end() ? 0 : trophy->second;
    DoRewards(kPointsPerWin, GetWinArenaCoinReward(winnerTrophy), MemberNames(winner_), 368);
    DoRewards(-kPointsPerLoss, GetLoseArenaCoinReward(winnerTrophy), MemberNames(loser_), 369);
    SetArenaWinner(true);
    ArenaLog(GameLogType::Info,
             "[Arena " + std::to_string(arenaId.Value()) + "] team " + std::to_string(winner_->id) + " wins");
  } else {
    for (const auto& [key, team] : arenaTeamDatas) DoRewards(0, GetLoseArenaCoinReward(0), MemberNames(team), 372);
  }
  // Comes last, so the save in SetState stores the next phase after everybody has been paid; set
  // earlier, a stop in between could leave members without their reward.
  SetState(ArenaState::PreparationEndMatch);
}

void ArenaBehavior::SetArenaWinner(bool active) {
  for (const std::string& name : MemberNames(winner_))
    if (PlayerBehavior* p = FindPlayer(name)) p->NetworkarenaWinner(active);
}

// Frees the fighters: ids off, back near the revive point, movement unlocked. It finds them
// through the teams, so it has to run before ResetData.
void ArenaBehavior::ClearArenaIdAndTeamId() {
  DoActionForAllMember([&](PlayerBehavior& p) {
    p.SetTeamId(platform::Str(""));
    p.ClearArenaId(false);
    p.TeleportToPosition_Internal(p.landId, platform::Str(""), GetRevivePos(), PlayerBehavior::TeleportMode::Normal, 0,
                                  false);
    // Needed for a match cut short during preparation, where UnlockMovementAllTeam has not run
    // yet.
    p.UnlockMovement();
  });
}

void ArenaBehavior::OnPreparationEndMatch() {
  playersOutOfArena_.clear();
  numberMemberInArena_.clear();
  ClearArenaIdAndTeamId();
}

void ArenaBehavior::PreparationEndMatch() {
  OnPreparationEndMatch();
  SetState(ArenaState::EndMatch);
}

void ArenaBehavior::EndMatch() {
  // Before SetState, so the save carries no teams; they would also block the ids 1 and 2 of the
  // next pair. The players queued meanwhile stay.
  ResetData();
  SetState(cooldownMatchConfig > 0 ? ArenaState::CooldownMatch : ArenaState::FindMatch);
}

// ---- both sides: start and notices

void ArenaBehavior::OnStartServer() {
  // Few arenas exist, and every client's windows read them.
  if (platform::NetworkIdentity* identity = netIdentity()) identity->visibility = platform::Visibility::ForceShown;
}

void ArenaBehavior::Raise(const ArenaResponse& response) const {
  // When set, this callback replaces the window manager instead of running beside it.
  if (onNotice) return onNotice(response);
  if (UIManager* ui = UIManager::instance()) ui->HandleArenaResponse(response);
}

// Sets up the client's view: walls, zone and the hooks that turn synced changes into notices. A
// host returns at once, as the server side has prepared the same object through Init. The
// configuration has to be looked up before PlaceRegisterZone, which does nothing without it.
void ArenaBehavior::OnStartClient() {
  if (platform::NetworkServer::active()) return;
  CalculateObstacle();
  if (ArenaStateSync* sync = StateSync()) {
    sync->arenaId = arenaId.Value();
    sync->onStateChange = [this](int32_t id, ArenaState state) {
      ArenaResponse r;
      r.ArenaID = id;
      r.ResponseType = ArenaResponseType::ChangeState;
      r.ArenaState = state;
      Raise(r);
    };
  }
  if (EventManager* events = EventManager::Instance()) events->AddArenaBehaviorLocal(this);
  // The client keeps the arenas' walls by arena id.
  if (ISession* session = platform::Service<ISession>::Get()) session->AddArenaObstacleData(obstacleData);
  arenaConfig = BM::DataHolder::Instance().GetData<BM::Arena>(arenaId.Value());
  PlaceRegisterZone();
  const auto teamsNotice = [this] {
    ArenaResponse r;
    r.ArenaID = arenaId.Value();
    r.ResponseType = ArenaResponseType::UpdateArenaTeamDatas;
    r.ArenaTeamDatas = GetArenaTeamDatasLocal();
    Raise(r);
  };
  arenaTeamDatas.Callback = [teamsNotice](auto, const int32_t&, const TeamPtr&) { teamsNotice(); };
  // Teams that arrived with the spawn came before the callback was set, so their notices are
  // raised by hand. Each one carries the complete list of teams.
  for (std::size_t i = 0; i < arenaTeamDatas.size(); ++i) teamsNotice();
  const auto queueNotice = [this](ArenaResponseType type, int32_t index) {
    ArenaResponse r;
    r.ArenaID = arenaId.Value();
    r.ResponseType = type;
    r.PlayerBehaviors = GetRegisterPlayerLocal();
    r.IntParam = type == ArenaResponseType::AddRegisterPlayer ? index : 0;
    Raise(r);
  };
  registerPlayers.Callback = [queueNotice](platform::SyncListOperation op, int index, const BriefPtr&,
                                           const BriefPtr&) {
    // An added player is announced with its index. An insert raises nothing, and the other
    // operations ask for a refresh of the whole queue with index 0.
    if (op == platform::SyncListOperation::Add) return queueNotice(ArenaResponseType::AddRegisterPlayer, index);
    if (op == platform::SyncListOperation::Insert) return;
    queueNotice(ArenaResponseType::UpdateRegisterPlayer, 0);
  };
  // The entries already queued at spawn are announced as if they had just been added, for the same
  // reason as the teams above.
  for (int32_t i = 0; i < registerPlayers.Count(); ++i) queueNotice(ArenaResponseType::AddRegisterPlayer, i);
  clientStarted_ = true;
}

bool ArenaBehavior::PushBackIntruder(PlayerBehavior& player) const {
  // Arena ids start at 0, so a negative one means the player is no fighter. Fighters of whichever
  // arena are left where they are.
  if (player.GetArenaId() >= 0 || !player.Body()) return false;
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (!hub) return false;
  const platform::Vector3 at = player.transform().position();
  const platform::Vector2 to = hub->ClampPosition(player, {at.x, at.y});
  // The hub's answer replaces x and y, while the depth stays as it was.
  player.transform().SetPosition({to.x, to.y, at.z});
  return true;
}

void ArenaBehavior::OnTriggerEnter2D(platform::Collider2D& other) {
  if (platform::NetworkServer::active()) return;
  PlayerBehavior* player = other.GetComponentInParent<PlayerBehavior>();
  // Each client moves its own player and leaves the others to theirs.
  if (player && player->isLocalPlayer()) PushBackIntruder(*player);
}

void ArenaBehavior::OnStopClient() {
  // Undoes the registration only if OnStartClient got to its end. A host never sets the flag, and
  // a second stop finds it cleared.
  if (!clientStarted_) return;
  if (EventManager* events = EventManager::Instance()) events->RemoveArenaBehaviorLocal(this);
  clientStarted_ = false;
}
