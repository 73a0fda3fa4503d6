/*
 * Runs one arena on the server as a phase machine driven by the frame tick: Closing, Init
 * (registration), Matchmaking, Battle, End, then Init or Closing again. Registration, kills,
 * deaths, spawns and rewards work on the shared list teams_. Once a change is complete, Changed
 * marks the state for saving and copies it to the proxies; SetPhase also saves at once when the
 * phase differs. Moves are queued with a due time and carried out by a later tick. That time and
 * the unregister cooldowns are counted in clock_, a sum of frame times and not a wall clock.
 */
#include "arenas/newarena/NewArena.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string_view>

#include "arenas/events/EventManager.h"
#include "arenas/newarena/NewArenaManager_Client.h"
#include "arenas/newarena/NewArenaProxy.h"
#include "arenas/newarena/NewArenaTeamTag.h"
#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "core/log/BattleManagerLog.h"
#include "core/time/DataUtilsTime.h"
#include "core/utils/EnumNames.h"
#include "data/model/BaseItem.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/CharacterKinds.h"
#include "data/records/Clan.h"
#include "data/records/NewArenaRuntimeSave.h"
#include "mobs/MobBehavior.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkManager.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/NetworkTime.h"
#include "platform/replication/PeerConnection.h"
#include "world/generation/RuntimeLandData.h"
#include "world/manager/WorldManager.h"
#include "world/ports/IMobManager.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::ArenaPhase;
using BM::ErrorCode;
using BM::GameLogType;
using BM::TeamState;
using BM::TeamType;
using platform::DateTime;

namespace {

void NewArenaLog(GameLogType type, int32_t arenaId, const std::string& text) {
  BattleManagerLog::Log(type, "[NewArena][" + std::to_string(arenaId) + "] " + text);
}

// What the registration conditions read of a live player: the player object and its stored records.
class ArenaEntrant final : public BM::INewArenaPlayer {
 public:
  // The stored record is read once here, so an entrant is made for one check and then dropped.
  // Without a hub or a record the clan reads as empty and the VIP level as absent.
  ArenaEntrant(PlayerBehavior& player, BM::IDataHub* hub) : player_(player), hub_(hub) {
    if (hub_) record_ = hub_->GetCharacterData(player_.GetUserName());
  }
  platform::Str GetUserName() const override { return platform::Str(player_.GetUserName()); }
  int32_t GetTrophy() const override { return player_.trophy.Value(); }
  platform::Str GetClanId() const override { return record_ ? record_->clanId : platform::Str(""); }
  // The role comes from the clan's record, tried from the highest down. Without a hub, a clan or
  // its record the player counts as a plain member, so missing data never raises a role.
  BM::MemberRole GetMemberRole() const override {
    const std::string clan = record_ ? record_->clanId.str() : std::string();
    const auto data = hub_ && !clan.empty() ? hub_->GetClanData(clan) : nullptr;
    if (!data) return BM::MemberRole::Member;
    for (BM::MemberRole role : {BM::MemberRole::Leader, BM::MemberRole::Coleader})
      if (data->IsRole(player_.GetUserName(), role)) return role;
    return BM::MemberRole::Member;
  }
  // The arena does not track runtime areas: an area condition fails.
  std::optional<BM::RuntimeAreaInfo> GetRuntimeArea() const override { return std::nullopt; }
  bool IsInLand(std::string_view landName) const override { return player_.IsInLand(landName); }
  std::optional<int32_t> GetCharacterVipLevel() const override {
    if (!record_) return std::nullopt;
    return record_->GetVipLevel();
  }

 private:
  PlayerBehavior& player_;
  BM::IDataHub* hub_;
  std::shared_ptr<BM::CharacterData> record_;
};

// Only the conditions switched on count; each passes on its own result code.
ErrorCode CheckActiveConditions(const platform::List<BM::NewArenaCondition>& conditions,
                                const BM::INewArenaPlayer& player) {
  if (conditions.IsNull()) return ErrorCode::Success;
  for (const auto& condition : conditions) {
    if (!condition.isActive) continue;
    const ErrorCode code = condition.Check(&player);
    if (code != ErrorCode::Success) return code;
  }
  return ErrorCode::Success;
}

// The result points into the configuration and lives no longer than it does. Quit has no point
// list and gives null; callers take its single point from quitBattleTelePoint.
const BM::ArenaTeleportPoints* PointsOf(const BM::NewArenaConfig& cfg, NewArena::TeleportType type) {
  switch (type) {
    case NewArena::TeleportType::Register: return &cfg.registerTelePoints;
    case NewArena::TeleportType::Battle: return &cfg.battleTelePoints;
    case NewArena::TeleportType::Dead: return &cfg.deadTelePoints;
    case NewArena::TeleportType::Revive: return &cfg.reviveTelePoints;
    case NewArena::TeleportType::End: return &cfg.endBattleTelePoints;
    default: return nullptr;
  }
}

}  // namespace

// ---- configuration and time

void NewArena::SetConfig(const std::shared_ptr<NewArenaConfig>& value) { config.Set(value); }

// The clock that arenaEndUtc_ is compared with. With a hub it is the hub's server time, whatever
// kind that has, so times from another clock must not be mixed in.
DateTime NewArena::UtcNow() {
  if (const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get()) return hub->ServerNow();
  return DateTime::UtcNow();
}

// A negative length counts as 0: a closed arena then opens with its end already reached, and the
// next tick in Init closes it.
void NewArena::StartArena(float totalSeconds) { StartArena(UtcNow().AddSeconds(std::max(0.0f, totalSeconds))); }

// An arena that is already open only gets the new end time while its phase and timer go on; a
// closed one starts in Init.
void NewArena::StartArena(DateTime endUtc) {
  arenaEndUtc_ = endUtc;
  if (currentPhase_ == ArenaPhase::Closing) SetPhase(ArenaPhase::Init);
  NewArenaLog(GameLogType::GameEvent, ArenaId(),
              "open for " + std::to_string(static_cast<int64_t>((endUtc - UtcNow()).TotalSeconds())) + " s");
}

// The members are let go before the phase changes, because SetPhase saves at once and would
// otherwise store their teams with a closed arena. An end time of ticks 0 is read elsewhere as no
// end set.
void NewArena::CloseArena() {
  ResetAfterMatch(false);
  arenaEndUtc_ = DateTime();
  SetPhase(ArenaPhase::Closing);
}

float NewArena::GetPhaseDuration(ArenaPhase phase) const {
  const NewArenaConfig* cfg = Config();
  if (!cfg) return 0;
  switch (phase) {
    case ArenaPhase::Init: return cfg->registerDuration;
    case ArenaPhase::Matchmaking: return cfg->matchmakingDuration;
    case ArenaPhase::Battle: return cfg->battleDuration;
    case ArenaPhase::End: return cfg->endDuration;
    default: return 0;
  }
}

// Counts the End phase in. With a battle of 300 s, 120 s of it gone, and an End of 20 s, this
// gives 20 + 180 = 200.
float NewArena::GetRemainingMatchTime() const {
  const float end = GetPhaseDuration(ArenaPhase::End);
  if (currentPhase_ == ArenaPhase::Battle)
    return end + std::max(0.0f, GetPhaseDuration(ArenaPhase::Battle) - phaseTimer_);
  if (currentPhase_ == ArenaPhase::End) return end;
  return 0;
}

bool NewArena::IsPhase(std::initializer_list<ArenaPhase> phases) const {
  return std::find(phases.begin(), phases.end(), currentPhase_) != phases.end();
}

// The window includes its start but not the end itself. With an end at 20:00 and a lock of 300 s
// it covers 19:55:00 to just before 20:00; a lock of 0 or less leaves it empty.
bool NewArena::IsInLockWindow() const {
  if (arenaEndUtc_.ticks == 0 || !Config()) return false;
  const double lock = std::max(0.0f, Config()->registerLockSecondsBeforeEnd);
  const DateTime start = arenaEndUtc_.AddSeconds(-lock);
  const DateTime now = UtcNow();
  return now >= start && now < arenaEndUtc_;
}

// Each call restarts the phase timer, even one into the phase already running, so whoever needs
// the elapsed time must read it first. The proxies are synced before the save.
void NewArena::SetPhase(ArenaPhase next) {
  const ArenaPhase old = currentPhase_;
  currentPhase_ = next;
  phaseTimer_ = 0;
  if (old != next)
    NewArenaLog(GameLogType::GameEvent, ArenaId(), "phase " + KDR::EnumName(old) + " -> " + KDR::EnumName(next));
  Changed();
  if (old != next) SaveNow();
}

// Both marks are cleared before the callback, so a change made inside onSaveDue sets saveDue_
// again and is not lost.
void NewArena::SaveNow() {
  saveDue_ = false;
  saveTimer_ = 0;
  if (onSaveDue) onSaveDue(*this);
}

// An entry runs out at exactly its time, matching TryRegister, which refuses only while the stored
// time is above clock_. Erasing here just keeps the map small.
void NewArena::CleanupExpiredCooldowns() {
  std::erase_if(unregisterCooldowns_, [&](const auto& entry) { return entry.second <= clock_; });
}

// The first event of this arena that is playable and has time left decides how long the arena
// opens. Use secondsLeft only when the result is true, as an event without time left may have
// written it.
bool NewArena::WindowOpen(double& secondsLeft) const {
  const EventManager* events = EventManager::Instance();
  if (!events) return false;
  const DateTime now = EventClock::EventNow();
  for (const auto& record : events->gameEvents()) {
    if (!record || record->arenaId != ArenaId() || record->state == BM::GameEventState::Completed) continue;
    if (!events->IsPlayable(*record, now)) continue;
    secondsLeft = (events->GetNextEventEndTime(*record, now) - now).TotalSeconds();
    if (secondsLeft > 0) return true;
  }
  return false;
}

void NewArena::Update() {
  if (platform::NetworkServer::active() && isServer()) ServerTick(engine().deltaTime());
}

// The clocks advance before anything reads them, and due moves and expired cooldowns are handled
// before the phase logic, which may queue new moves. A negative frame time counts as 0, so no
// timer runs backwards.
void NewArena::ServerTick(float deltaTime) {
  if (!Config()) return;
  clock_ += std::max(0.0f, deltaTime);
  phaseTimer_ += std::max(0.0f, deltaTime);
  saveTimer_ += std::max(0.0f, deltaTime);
  // Kills and registrations come many a second: they are stored together.
  if (saveDue_ && saveTimer_ >= 1.0f) SaveNow();
  ProcessPendingTeleports();
  CleanupExpiredCooldowns();
  presenceTimer_ += std::max(0.0f, deltaTime);
  if (presenceTimer_ >= 1.0f) {
    presenceTimer_ = 0;
    RefreshPresence();
  }
  // The closing time is acted on in Init, Matchmaking and End: a battle that has begun runs to its
  // own end, and End then closes the arena instead of looping.
  const bool pastEnd = arenaEndUtc_.ticks != 0 && UtcNow() >= arenaEndUtc_;
  switch (currentPhase_) {
    case ArenaPhase::Closing: {
      double seconds = 0;
      // A closed arena asks the event schedule on each tick and opens itself for as long as the
      // event still lasts.
      if (WindowOpen(seconds)) StartArena(static_cast<float>(seconds));
      return;
    }
    case ArenaPhase::Init:
      if (pastEnd) return CloseArena();
      if (phaseTimer_ >= GetPhaseDuration(ArenaPhase::Init)) SetPhase(ArenaPhase::Matchmaking);
      return;
    case ArenaPhase::Matchmaking:
      if (pastEnd) return CloseArena();
      if (phaseTimer_ < GetPhaseDuration(ArenaPhase::Matchmaking)) return;
      // StartBattle prepares the teams while the phase is still Matchmaking. Only its success
      // moves the phase on, and SetPhase then zeroes the timer the battle is measured with.
      if (StartBattle()) return SetPhase(ArenaPhase::Battle);
      NewArenaLog(GameLogType::Info, ArenaId(), "not enough teams for a battle; registration goes on");
      return SetPhase(ArenaPhase::Init);
    case ArenaPhase::Battle: {
      TickSpawns();
      const auto fighting = GetInBattleTeams(false);
      const bool won = WinScore() > 0 && std::any_of(fighting.begin(), fighting.end(),
                                                     [&](const auto& team) { return team->score >= WinScore(); });
      // presenceChecked_ holds this back until presence has been read once. After a restore nobody
      // is marked present yet, and the battle could otherwise end on the first tick.
      const bool allOffline = Config()->endBattleIfAllOffline && presenceChecked_ && !anyFighterOnline_;
      if (won || allOffline || phaseTimer_ >= GetPhaseDuration(ArenaPhase::Battle)) {
        // EndBattle comes first because it writes the elapsed battle time and the Battle phase
        // into the match history, and SetPhase changes both.
        EndBattle();
        SetPhase(ArenaPhase::End);
      }
      return;
    }
    case ArenaPhase::End:
      if (phaseTimer_ < GetPhaseDuration(ArenaPhase::End)) return;
      // autoRequeueAfterBattle decides whether members stay queued, checked and charged again, or
      // are all let go before the next registration.
      if (Config()->isArenaLoop && !pastEnd) {
        ResetAfterMatch(Config()->autoRequeueAfterBattle);
        return SetPhase(ArenaPhase::Init);
      }
      return CloseArena();
    default: return;
  }
}

// ---- registration

void NewArena::RefreshPresence() {
  // Only the members are looked for: a server has every arena ask each second, most of them have
  // none, and it may hold thousands of players.
  std::set<std::string_view> wanted;
  for (const auto& team : teams_)
    for (const auto& member : team->members) wanted.insert(member->username);
  std::map<std::string, PlayerBehavior*, std::less<>> online;
  // players.find, when set, answers each name directly. Without it the connections are walked once
  // for all names, not once per member as FindPlayer would do.
  if (players.find) {
    for (std::string_view name : wanted)
      if (PlayerBehavior* player = players.find(name)) online.emplace(name, player);
  } else if (!wanted.empty()) {
    for (platform::RemoteClient* connection : platform::NetworkServer::Connections()) {
      platform::NetworkIdentity* identity = connection ? connection->identity() : nullptr;
      PlayerBehavior* player = identity ? identity->GetComponent<PlayerBehavior>() : nullptr;
      if (!player) continue;
      std::string name = player->GetUserName();
      if (wanted.count(name)) online.emplace(std::move(name), player);
    }
  }
  // Worked out anew on each pass, so when the last fighter goes offline it turns false and
  // ServerTick can end the battle.
  anyFighterOnline_ = false;
  std::set<std::string, std::less<>> present;
  const std::string_view reconnect = PlayerCallRegistry::RequirePlayerSignature("TargetOnNewArenaReconnect");
  for (const auto& team : teams_)
    for (const auto& member : team->members) {
      auto it = online.find(member->username);
      if (it == online.end()) continue;
      present.insert(member->username);
      if (team->teamState == TeamState::InBattle) anyFighterOnline_ = true;
      // A member present on the last pass needs no notice. AddMember puts a new registrant into
      // presentMembers_ itself, so registering is not taken for a return.
      if (presentMembers_.count(member->username)) continue;
      // Back after a disconnect: the player object is new, so its arena and team come first.
      it->second->SetArenaId(ArenaId());
      it->second->SetTeamId(platform::Str(team->teamId));
      it->second->SendToOwner(reconnect, ArenaId());
    }
  // The proxies show fighters as active or disconnected by presentMembers_, so the new set must be
  // in place before Changed, which is called only when it differs.
  const bool moved = present != presentMembers_;
  presentMembers_ = std::move(present);
  presenceChecked_ = true;
  if (moved) Changed();
}

PlayerBehavior* NewArena::FindPlayer(std::string_view username) const {
  if (username.empty()) return nullptr;
  if (players.find) return players.find(username);
  for (platform::RemoteClient* connection : platform::NetworkServer::Connections()) {
    platform::NetworkIdentity* identity = connection ? connection->identity() : nullptr;
    PlayerBehavior* player = identity ? identity->GetComponent<PlayerBehavior>() : nullptr;
    if (player && player->GetUserName() == username) return player;
  }
  return nullptr;
}

// Turns a cost and the player's choice into the entries to pay: no value for an index out of
// range, an empty list for free. Index -1 takes the first entry the player can afford; with two
// entries of which only the second is affordable, it gives the second.
std::optional<std::vector<BM::CurrencyData>> NewArena::PriceOf(const PlayerBehavior& player, const EntryCost& cost,
                                                               int32_t costIndex) const {
  std::vector<BM::CurrencyData> entries;
  if (!cost.cost.IsNull())
    for (const auto& entry : cost.cost)
      if (entry) entries.push_back(*entry);
  const int32_t count = static_cast<int32_t>(entries.size());
  // The range is checked before the cost's own switch, so a bad index is refused even when the
  // cost is inactive. Null entries were dropped above and do not count.
  if (costIndex < -1 || costIndex >= count) return std::nullopt;
  if (!cost.isActive || entries.empty()) return std::vector<BM::CurrencyData>{};
  if (cost.isCostAll) return entries;
  if (costIndex >= 0) return std::vector<BM::CurrencyData>{entries[static_cast<std::size_t>(costIndex)]};
  for (const auto& entry : entries)
    if (player.HaveEnoughMoneys({entry})) return std::vector<BM::CurrencyData>{entry};
  return std::vector<BM::CurrencyData>{entries.front()};  // unaffordable: the payment refuses it
}

ErrorCode NewArena::CheckRegisterConditions(PlayerBehavior& player) const {
  const ArenaEntrant entrant(player, platform::Service<BM::IDataHub>::Get());
  return CheckActiveConditions(Config()->registerConditions, entrant);
}

// The out pointers may be null and are written only on a hit. Registration and restoring both keep
// a name to one team, so the first hit is the only one.
bool NewArena::IsRegistered(std::string_view username, std::shared_ptr<TeamRuntime>* team,
                            std::shared_ptr<PlayerRuntime>* member) const {
  for (const auto& t : teams_)
    for (const auto& m : t->members)
      if (m->username == username) {
        if (team) *team = t;
        if (member) *member = m;
        return true;
      }
  return false;
}

// Chooses a team by the arena's team type and makes it when it does not exist yet, but adds no
// member. The caller must drop a new team again if the registration fails later. Null comes with
// GateFull.
std::shared_ptr<NewArena::TeamRuntime> NewArena::PlaceInTeam(PlayerBehavior& player, std::string_view username,
                                                             ErrorCode& error) {
  const BM::TeamConfig& rules = Config()->teamConfig;
  const int32_t maxMembers = rules.maxMembers > 0 ? rules.maxMembers : std::numeric_limits<int32_t>::max();
  const int32_t maxTeams = rules.GetMaxTeamCount() > 0 ? rules.GetMaxTeamCount() : std::numeric_limits<int32_t>::max();
  // An existing team has room by its member count, a name without a team by the number of teams.
  // With 2 teams allowed and both made, a third name is refused although it would be empty. Limits
  // of 0 or less count as none.
  const auto hasRoom = [&](const std::string& name) {
    const auto team = FindTeam(name);
    if (team) return static_cast<int32_t>(team->members.size()) < maxMembers;
    return static_cast<int32_t>(teams_.size()) < maxTeams;
  };
  std::string chosen;
  switch (rules.teamType) {
    case TeamType::Clan: {
      const ArenaEntrant entrant(player, platform::Service<BM::IDataHub>::Get());
      const platform::Str clan = entrant.GetClanId();
      // A player without a clan gets a team under a placeholder name, which IsClanLeader accepts
      // for that same player.
      chosen = clan.IsNull() || clan.empty() ? GetClanNamePlaceholder(username) : clan.str();
      if (!hasRoom(chosen)) chosen.clear();
      break;
    }
    case TeamType::Manual:
    case TeamType::Random: {
      // The smallest team with room, in team order; a new one while the team count allows.
      std::vector<std::string> names;
      if (rules.teamType == TeamType::Manual && !rules.teamName.IsNull())
        for (const auto& name : rules.teamName) names.push_back(name.str());
      // Random teams take the names Team_1 onward up to the team limit, so an arena without a
      // limit offers 64 of them.
      if (rules.teamType == TeamType::Random)
        for (int32_t i = 0; i < std::min<int32_t>(maxTeams, 64); ++i) names.push_back("Team_" + std::to_string(i + 1));
      std::size_t best = std::numeric_limits<std::size_t>::max();
      for (const auto& name : names) {
        if (!hasRoom(name)) continue;
        const auto team = FindTeam(name);
        const std::size_t size = team ? team->members.size() : 0;
        // The first name wins a tie, and a team not yet made counts as size 0. With 3 teams
        // allowed, Team_1 holding 2 and Team_2 holding 1, the next player opens Team_3 and does
        // not join Team_2.
        if (size < best) best = size, chosen = name;
      }
      break;
    }
  }
  // Nothing chosen means no room, no configured names or a team type without a case above; all of
  // these answer GateFull.
  if (chosen.empty()) {
    error = ErrorCode::GateFull;
    return nullptr;
  }
  error = ErrorCode::Success;
  return GetOrCreateTeam(chosen);
}

// The refusals come first, then the payment, then the entry itself, so a refused call leaves no
// new team behind and a failed check takes no money.
ErrorCode NewArena::TryRegister(std::string_view username, int32_t costIndex, int32_t requeueCostIndex) {
  const NewArenaConfig* cfg = Config();
  if (!cfg) return ErrorCode::DataNotExist;
  if (username.empty()) return ErrorCode::InvalidParams;
  const bool battle = currentPhase_ == ArenaPhase::Battle;
  if (!IsPhase({ArenaPhase::Init, ArenaPhase::Matchmaking}) && !(battle && cfg->allowRegisterDuringBattle))
    return ErrorCode::GateClosed;
  if (IsInLockWindow()) return ErrorCode::RegisterTimeExpired;
  // With a battle of 600 s and a lock of 60 s, late entries are refused from 540 s on, since 600 -
  // 540 is not above 60.
  if (battle && cfg->registerLockSecondsDuringBattle > 0 &&
      GetPhaseDuration(ArenaPhase::Battle) - phaseTimer_ <= cfg->registerLockSecondsDuringBattle)
    return ErrorCode::RegisterTimeExpired;
  if (auto it = unregisterCooldowns_.find(username); it != unregisterCooldowns_.end() && it->second > clock_)
    return ErrorCode::RequestOnCooldown;
  if (IsRegistered(username)) return ErrorCode::DataAlreadyExisted;
  PlayerBehavior* player = FindPlayer(username);
  if (!player) return ErrorCode::OpponentOffline;
  if (player->GetArenaId() != -1 && player->GetArenaId() != ArenaId()) return ErrorCode::PlayerArenaInvalid;
  if (const ErrorCode code = CheckRegisterConditions(*player); code != ErrorCode::Success) return code;

  const auto price = PriceOf(*player, cfg->entryCost, costIndex);
  if (!price) return ErrorCode::InvalidIndex;
  const int32_t reEnterCount = cfg->reEnterCost.cost.IsNull() ? 0 : static_cast<int32_t>(cfg->reEnterCost.cost.size());
  // The re-enter choice is used only after a battle, in ResetAfterMatch, where a bad index would
  // simply drop the player from the queue. It is refused here, while the caller still gets an
  // answer.
  if (requeueCostIndex < -1 || requeueCostIndex >= reEnterCount) return ErrorCode::InvalidIndex;
  if (!player->HaveEnoughMoneys(*price)) return ErrorCode::InsufficientMoney;

  // Find room before paying, so a full arena takes nothing.
  const std::size_t teamsBefore = teams_.size();
  ErrorCode placed = ErrorCode::Success;
  std::shared_ptr<TeamRuntime> team = PlaceInTeam(*player, username, placed);
  if (!team) return placed;
  const auto dropIfNew = [&] {
    // GetOrCreateTeam appends, so a team made by this call is the last one. Left in place, an
    // empty team would use up a place in the team count.
    if (teams_.size() > teamsBefore && team->members.empty()) teams_.pop_back();
  };
  // A clan enters the arena through its leader; its members follow into the team it made.
  const bool opensClanTeam = cfg->teamConfig.teamType == TeamType::Clan && team->members.empty();
  if (opensClanTeam && !IsClanLeader(username, team->teamId)) {
    dropIfNew();
    return ErrorCode::DontHavePermissionToRegister;
  }
  // This is the last step that can refuse, so no path after it has to give money back.
  if (!player->PayCosts(*price)) {
    dropIfNew();
    return ErrorCode::InsufficientMoney;
  }
  AddMember(team, username, requeueCostIndex);
  NewArenaLog(GameLogType::Info, ArenaId(), std::string(username) + " registered in " + team->teamId);
  if (opensClanTeam) AddAllClanMembers(team, username);
  Changed();
  return ErrorCode::Success;
}

void NewArena::AddMember(const std::shared_ptr<TeamRuntime>& team, std::string_view username,
                         int32_t requeueCostIndex) {
  auto member = std::make_shared<PlayerRuntime>(std::string(username));
  member->requeueCostIndex = requeueCostIndex;
  member->revivesLeft = Config()->reviveAmount;
  team->members.push_back(member);
  // The player counts as present at once: the proxies show it as active, and the next presence
  // pass sends no reconnect notice.
  presentMembers_.insert(member->username);
  BindPlayer(username, ArenaId(), team->teamId);
  // Only a team already fighting sends a late entrant to the battle points. A team made during the
  // battle waits at the registration points.
  if (currentPhase_ == ArenaPhase::Battle && team->teamState == TeamState::InBattle)
    QueueTeleport(username, TeleportType::Battle, team->teamIndex);
  else
    QueueTeleport(username, TeleportType::Register, team->teamIndex);
}

// Accepts the leader and the co-leader named by the clan's record, and the owner of a placeholder
// team, for whom no record is needed.
bool NewArena::IsClanLeader(std::string_view username, std::string_view clanName) const {
  if (username.empty() || clanName.empty()) return false;
  if (clanName == GetClanNamePlaceholder(username)) return true;
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const auto clan = hub ? hub->GetClanData(clanName) : nullptr;
  return clan &&
         (clan->IsLeader(username) || clan->IsRole(username, BM::MemberRole::Leader) || clan->IsCoLeader(username));
}

// Brings in online clan members after the player who opened the team. Those offline, in another
// arena, already registered or failing the conditions are passed over without an error, and a full
// team ends the walk.
void NewArena::AddAllClanMembers(const std::shared_ptr<TeamRuntime>& clanTeam, std::string_view triggeringUser) {
  const NewArenaConfig* cfg = Config();
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const auto clan = hub && clanTeam ? hub->GetClanData(clanTeam->teamId) : nullptr;
  if (!cfg || !clan) return;
  const int32_t maxMembers =
      cfg->teamConfig.maxMembers > 0 ? cfg->teamConfig.maxMembers : std::numeric_limits<int32_t>::max();
  int32_t added = 0;
  for (const auto& clanMember : clan->GetClanMembers()) {
    if (static_cast<int32_t>(clanTeam->members.size()) >= maxMembers) break;
    if (!clanMember || clanMember->playerName.IsNull()) continue;
    const std::string name = clanMember->playerName.str();
    if (name.empty() || name == triggeringUser || IsRegistered(name)) continue;
    PlayerBehavior* player = FindPlayer(name);
    if (!player || (player->GetArenaId() != -1 && player->GetArenaId() != ArenaId())) continue;
    if (CheckRegisterConditions(*player) != ErrorCode::Success) continue;
    // Nobody is charged for a registration it did not ask for.
    const auto price = PriceOf(*player, cfg->entryCost, -1);
    // Index -1 gives an empty price only when entry is free. With an active cost that has entries
    // nobody is pulled in, and each member has to register itself.
    if (!price || !price->empty()) continue;
    AddMember(clanTeam, name, -1);
    ++added;
  }
  if (added > 0)
    NewArenaLog(GameLogType::Info, ArenaId(),
                std::to_string(added) + " members of " + clanTeam->teamId + " follow " + std::string(triggeringUser));
}

ErrorCode NewArena::TryUnregister(std::string_view username) {
  const NewArenaConfig* cfg = Config();
  if (!cfg) return ErrorCode::DataNotExist;
  std::shared_ptr<TeamRuntime> team;
  std::shared_ptr<PlayerRuntime> member;
  if (!IsRegistered(username, &team, &member)) return ErrorCode::DataNotExist;
  const bool fighting = currentPhase_ == ArenaPhase::Battle && team->teamState == TeamState::InBattle;
  if (fighting && !cfg->allowUnregisterDuringBattle) return ErrorCode::InvalidState;
  if (fighting && cfg->unregisterDuringBattleCooldownSeconds > 0)
    unregisterCooldowns_[std::string(username)] = clock_ + cfg->unregisterDuringBattleCooldownSeconds;
  CancelPendingTeleports(username);
  RemoveMember(team, username);
  // A fighter is moved off the battle ground, while a waiting player stays where it is. The move
  // finds its player by name, so it still runs after the registration is gone.
  if (fighting) QueueTeleport(username, TeleportType::Quit, -1);
  NewArenaLog(GameLogType::Info, ArenaId(), std::string(username) + " left " + team->teamId);
  Changed();
  return ErrorCode::Success;
}

// The name is read again by BindPlayer after the erase, so it must not be a view of the removed
// member's own string. Callers pass a copy or the name they were given.
void NewArena::RemoveMember(const std::shared_ptr<TeamRuntime>& team, std::string_view username) {
  std::erase_if(team->members, [&](const auto& m) { return m->username == username; });
  // An empty team goes at once, so it holds no place against the team limit. No caller may be
  // walking teams_ meanwhile; StartBattle and ResetAfterMatch collect the names first.
  if (team->members.empty()) std::erase(teams_, team);
  BindPlayer(username, -1, std::string());
}

// The ids live on the player object, so nothing is set for someone offline. RefreshPresence sets
// them when a member comes back.
void NewArena::BindPlayer(std::string_view username, int32_t arenaId, const std::string& teamId) {
  if (PlayerBehavior* player = FindPlayer(username)) {
    player->SetArenaId(arenaId);
    player->SetTeamId(platform::Str(teamId));
  }
}

// ---- teams

std::shared_ptr<NewArena::TeamRuntime> NewArena::FindTeam(std::string_view name) const {
  for (const auto& team : teams_)
    if (team->teamId == name) return team;
  return nullptr;
}

// New teams go to the back of the list, which TryRegister relies on when it takes one away again.
std::shared_ptr<NewArena::TeamRuntime> NewArena::GetOrCreateTeam(std::string_view name) {
  const std::string id = name.empty() ? std::string("Team") : std::string(name);
  if (auto team = FindTeam(id)) return team;
  auto team = std::make_shared<TeamRuntime>();
  team->teamId = id;
  teams_.push_back(team);
  return team;
}

std::shared_ptr<NewArena::PlayerRuntime> NewArena::FindPlayerRuntimeByUsername(std::string_view username) const {
  std::shared_ptr<PlayerRuntime> member;
  IsRegistered(username, nullptr, &member);
  return member;
}

std::vector<std::shared_ptr<NewArena::TeamRuntime>> NewArena::GetInBattleTeams(bool sortByTeamIndex) const {
  std::vector<std::shared_ptr<TeamRuntime>> out;
  out.reserve(8);
  for (const auto& team : teams_)
    if (team->teamState == TeamState::InBattle) out.push_back(team);
  if (sortByTeamIndex)
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->teamIndex < b->teamIndex; });
  return out;
}

// ---- battle

bool NewArena::StartBattle() {
  // On false the teams stay as they were, apart from members kicked by the pick conditions.
  // Scores, indexes and spawns are touched only once enough teams are ready.
  const NewArenaConfig* cfg = Config();
  const int32_t minMembers = std::max(1, cfg->teamConfig.minMembers);
  const int32_t minTeams = std::max(2, cfg->teamConfig.GetMinTeamCount());
  // Members who fail the pick conditions sit this battle out, or leave when the arena says so.
  std::vector<std::pair<std::shared_ptr<TeamRuntime>, std::string>> failed;
  std::vector<std::shared_ptr<TeamRuntime>> ready;
  for (const auto& team : teams_) {
    int32_t online = 0;
    for (const auto& member : team->members) {
      PlayerBehavior* player = FindPlayer(member->username);
      if (!player) continue;
      if (!IsPickToBattleConditionPassed(*player)) {
        failed.emplace_back(team, member->username);
        continue;
      }
      ++online;
    }
    // Only online members who pass the conditions count. With a minimum of 2, a team of 3 with one
    // offline and one failing counts 1 and stays out.
    if (online >= minMembers) ready.push_back(team);
  }
  if (cfg->pickToBattleCondition.isActive && cfg->pickToBattleCondition.kickWhenConditionFails)
    for (const auto& [team, username] : failed) {
      NewArenaLog(GameLogType::Info, ArenaId(), username + " fails the battle's conditions and leaves");
      RemoveMember(team, username);
    }
  std::erase_if(ready, [](const auto& team) { return team->members.empty(); });
  if (static_cast<int32_t>(ready.size()) < minTeams) return false;
  ++matchCount_;
  // Joins arena, time and running number, as in 7-ticks-3 for the third battle of arena 7.
  // matchCount_ is saved and restored, so the number goes on after a restart.
  currentMatchId_ =
      std::to_string(ArenaId()) + "-" + std::to_string(UtcNow().ticks) + "-" + std::to_string(matchCount_);
  matchStartTimeUtc_ = UtcNow();
  lastResults_.clear();
  if (platform::NetworkServer::active())
    for (NewArenaProxy* proxy : Proxies()) proxy->ClearAllMemberInBattleStates();
  int32_t index = 0;
  for (const auto& team : ready) {
    team->teamState = TeamState::InBattle;
    // Indexes follow the ready teams from 0. They pick a team's teleport point and the spawn
    // entries of its side, so the index must be set before the moves below are queued.
    team->teamIndex = index++;
    team->score = 0;
    for (const auto& member : team->members) {
      member->score = member->killPlayerCount = member->killMobCount = 0;
      member->revivesLeft = cfg->reviveAmount;
      QueueTeleport(member->username, TeleportType::Battle, team->teamIndex);
    }
  }
  // The old entries and their mobs must go before the new ones are added. spawnRuntimes_ then
  // holds one untried entry per configured spawn for TickSpawns to work through.
  ClearSpawned();
  if (!cfg->spawnConfigs.IsNull())
    for (const auto& spawn : cfg->spawnConfigs) spawnRuntimes_.push_back(ArenaSpawnRuntime{spawn, false, {}, {}});
  NewArenaLog(GameLogType::GameEvent, ArenaId(),
              "battle " + currentMatchId_ + " with " + std::to_string(ready.size()) + " teams");
  return true;
}

// Settles the battle: finds the winner, then for each fighting team writes history, gives rewards,
// and sends online players the result and a move to the end point. The teams keep their scores
// afterwards, until ResetAfterMatch wipes them.
void NewArena::EndBattle() {
  const NewArenaConfig* cfg = Config();
  const auto fighting = GetInBattleTeams(false);
  int32_t best = std::numeric_limits<int32_t>::min();
  for (const auto& team : fighting) best = std::max(best, team->score);
  // Scores of 10, 10 and 4 leave two teams here for the health check. With nobody fighting the
  // list stays empty and there is no winner.
  std::vector<std::shared_ptr<TeamRuntime>> top;
  for (const auto& team : fighting)
    if (team->score == best) top.push_back(team);
  // One team on the best score wins; teams tied on a score are parted by their health when the
  // arena counts it; else (or with no score at all) the battle is a draw.
  if (top.size() > 1 && best > 0) {
    std::shared_ptr<TeamRuntime> healthier;
    if (TryResolveTieByHealth(top, healthier)) top = {healthier};
  }
  const bool hasWinner = top.size() == 1 && best > 0;
  lastResults_.clear();
  for (const auto& team : fighting) lastResults_.emplace_back(platform::Str(team->teamId), hasWinner && team == top[0]);

  auto history = std::make_shared<NewArenaMatchHistory>();
  history->matchId = currentMatchId_;
  history->arenaId = ArenaId();
  history->arenaName = cfg->GetName(0);
  history->SetStartTimeUtc(matchStartTimeUtc_);
  history->SetEndTimeUtc(UtcNow());
  history->matchDuration = phaseTimer_;
  history->matchPhase = currentPhase_;
  history->teams = platform::List<std::shared_ptr<BM::MatchTeamData>>{};
  history->winnerTeamIds = platform::List<platform::Str>{};
  history->loserTeamIds = platform::List<platform::Str>{};
  history->hasWinner = hasWinner;

  platform::List<NewArenaTeamResult> results{};
  for (const auto& result : lastResults_) results.push_back(result);
  const std::string_view endSignature = PlayerCallRegistry::RequirePlayerSignature("TargetOnNewArenaEndResult");
  for (const auto& team : fighting) {
    // False for every team in a draw, so all of them get the lose rewards and go into the loser
    // list.
    const bool won = hasWinner && team == top[0];
    auto teamData = std::make_shared<BM::MatchTeamData>();
    teamData->teamId = team->teamId;
    teamData->teamIndex = team->teamIndex;
    teamData->finalScore = team->score;
    teamData->isWinner = won;
    teamData->players = platform::List<std::shared_ptr<BM::MatchPlayerData>>{};
    for (const auto& member : team->members) {
      PlayerBehavior* player = FindPlayer(member->username);
      auto playerData = std::make_shared<BM::MatchPlayerData>();
      playerData->username = member->username;
      playerData->finalScore = member->score;
      playerData->killPlayerCount = member->killPlayerCount;
      playerData->killMobCount = member->killMobCount;
      // With 3 revives granted and 1 left this is 2. The clamp covers a member holding more than
      // the configuration grants.
      playerData->revivesUsed = std::max(0, cfg->reviveAmount - member->revivesLeft);
      playerData->wasOnlineAtEnd = player != nullptr;
      teamData->players.push_back(playerData);
      teamData->totalPlayerKills += member->killPlayerCount;
      teamData->totalMobKills += member->killMobCount;
      // Offline members are rewarded too, since the hub takes the name; the message and the move
      // need the player online.
      GiveRewards(*team, *member, won);
      if (player) {
        player->SendToOwner(endSignature, ArenaId(), won, results);
        QueueTeleport(member->username, TeleportType::End, team->teamIndex);
      }
    }
    teamData->totalKills = teamData->totalPlayerKills + teamData->totalMobKills;
    history->totalPlayers += static_cast<int32_t>(team->members.size());
    history->totalKills += teamData->totalKills;
    history->totalPlayerKills += teamData->totalPlayerKills;
    history->totalMobKills += teamData->totalMobKills;
    // The empty id lets the first team in whatever its score, even one below 0. A later team must
    // score higher, so a tie keeps the earlier one.
    if (history->highestScoreTeamId.empty() || team->score > history->highestScore) {
      history->highestScore = team->score;
      history->highestScoreTeamId = team->teamId;
    }
    (won ? history->winnerTeamIds : history->loserTeamIds).push_back(platform::Str(team->teamId));
    history->teams.push_back(teamData);
  }
  history->totalTeams = static_cast<int32_t>(fighting.size());
  NewArenaLog(GameLogType::GameEvent, ArenaId(),
              "battle " + currentMatchId_ + (hasWinner ? " won by " + top[0]->teamId : std::string(" drawn")));
  if (cfg->enableMatchHistory && onMatchFinished) onMatchFinished(history);
  // Comes after the tie-break, which reads the health of the mobs still standing.
  ClearSpawned();
}

// A group stops at the first reward whose conditions hold unless it allows several. If the last
// two of three pass, it gives the second alone, or the second and third when several are allowed.
void NewArena::GiveRewards(const TeamRuntime& team, const PlayerRuntime& member, bool won) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const auto& groups = won ? Config()->winRewardGroups : Config()->loseRewardGroups;
  if (!hub || groups.IsNull()) return;
  for (const auto& group : groups) {
    if (!group.isActive || group.rewards.IsNull()) continue;
    for (const auto& reward : group.rewards) {
      if (!reward.rewardBox || !reward.CheckConditions(&member, &team)) continue;
      hub->GiveBox(member.username, *reward.rewardBox,
                   ArenaId() == 6 ? BM::BoxSourceType::Survival : BM::BoxSourceType::FactionWar, false);
      if (!group.allowMultipleRewards) break;
    }
  }
}

// With keepQueue the members are checked and charged for the next round; without it all are let
// go. Pending moves are dropped either way, so none from the last battle runs in the next round.
void NewArena::ResetAfterMatch(bool keepQueue) {
  ClearSpawned();
  pendingTeleports_.clear();
  deadAt_.clear();
  currentMatchId_.clear();
  if (keepQueue) {
    // Back in the queue: online, passing the requeue conditions and paying the re-enter price (the
    // index saved at registration), else out.
    std::vector<std::pair<std::shared_ptr<TeamRuntime>, std::string>> leaving;
    for (const auto& team : teams_) {
      team->teamState = TeamState::InQueue;
      // Stays -1 until StartBattle deals new indexes; until then only a point list with a single
      // point can move the team.
      team->teamIndex = -1;
      team->score = 0;
      for (const auto& member : team->members) {
        member->score = member->killPlayerCount = member->killMobCount = 0;
        if (!TryRequeue(member->username, member->requeueCostIndex)) leaving.emplace_back(team, member->username);
      }
    }
    for (const auto& [team, username] : leaving) RemoveMember(team, username);
    return;
  }
  for (const auto& team : teams_)
    for (const auto& member : team->members) BindPlayer(member->username, -1, std::string());
  teams_.clear();
}

bool NewArena::IsPickToBattleConditionPassed(PlayerBehavior& player) const {
  const auto& pick = Config()->pickToBattleCondition;
  if (!pick.isActive) return true;
  const ArenaEntrant entrant(player, platform::Service<BM::IDataHub>::Get());
  return CheckActiveConditions(pick.conditions, entrant) == ErrorCode::Success;
}

// Pays as well as checks, so it must run once per member and round. An offline player, a failed
// condition, a bad index and a refused payment all give false, and ResetAfterMatch then removes
// the member.
bool NewArena::TryRequeue(std::string_view username, int32_t requeueCostIndex) {
  PlayerBehavior* player = FindPlayer(username);
  if (!player) return false;
  const ArenaEntrant entrant(*player, platform::Service<BM::IDataHub>::Get());
  if (CheckActiveConditions(Config()->requeueConditions, entrant) != ErrorCode::Success) return false;
  const auto price = PriceOf(*player, Config()->reEnterCost, requeueCostIndex);
  return price && player->PayCosts(*price);
}

// ---- combat

void NewArena::LogicOnKill(std::string_view killer, std::string_view victim) {
  // A kill counts only between two different teams that are both fighting. Team and member scores
  // grow by separate settings, so a team's score need not be the sum of its members' scores.
  if (currentPhase_ != ArenaPhase::Battle || killer == victim) return;
  std::shared_ptr<TeamRuntime> killerTeam, victimTeam;
  std::shared_ptr<PlayerRuntime> killerMember;
  if (!IsRegistered(killer, &killerTeam, &killerMember) || killerTeam->teamState != TeamState::InBattle) return;
  if (!IsRegistered(victim, &victimTeam) || victimTeam == killerTeam || victimTeam->teamState != TeamState::InBattle)
    return;
  killerTeam->score += Config()->scorePerKillPlayer_Team;
  killerMember->score += Config()->scorePerKillPlayer_Member;
  ++killerMember->killPlayerCount;
  Changed();
}

// Sends the dead to the dead point, or out when no revive is left and the mode kicks on death.
// With 1 revive, the first death leads to the dead point, the revive brings the count to 0, and
// the second death kicks.
void NewArena::LogicDead(std::string_view username) {
  if (currentPhase_ != ArenaPhase::Battle) return;
  std::shared_ptr<TeamRuntime> team;
  std::shared_ptr<PlayerRuntime> member;
  if (!IsRegistered(username, &team, &member) || team->teamState != TeamState::InBattle) return;
  deadAt_[member->username] = clock_;
  if (member->revivesLeft <= 0 && Config()->noReviveKickMode == NewArenaConfig::NoReviveKickMode::KickOnDeath)
    return KickPlayerFromArena(team, username);
  QueueTeleport(username, TeleportType::Dead, team->teamIndex);
}

void NewArena::KickPlayerFromArena(const std::shared_ptr<TeamRuntime>& team, std::string_view username) {
  QueueTeleport(username, TeleportType::Quit, -1);
  if (platform::NetworkServer::active())
    for (NewArenaProxy* proxy : Proxies())
      proxy->SetMemberInBattleInfo(std::string(username), BM::MemberInBattleState::Kicked, team->teamId);
  RemoveMember(team, username);
  NewArenaLog(GameLogType::Info, ArenaId(), std::string(username) + " is out of revives and leaves the battle");
  Changed();
}

// True when a revive was spent and the count went down. A member with none left gets false and, in
// the mode that kicks on revive, is also removed from the arena here.
bool NewArena::TryConsumeRevive(std::string_view username) {
  std::shared_ptr<TeamRuntime> team;
  std::shared_ptr<PlayerRuntime> member;
  if (currentPhase_ != ArenaPhase::Battle || !IsRegistered(username, &team, &member)) return false;
  if (member->revivesLeft <= 0) {
    if (Config()->noReviveKickMode == NewArenaConfig::NoReviveKickMode::KickOnRevive)
      KickPlayerFromArena(team, username);
    return false;
  }
  --member->revivesLeft;
  deadAt_.erase(member->username);
  QueueTeleport(username, TeleportType::Revive, team->teamIndex);
  if (PlayerBehavior* player = FindPlayer(username); player && ArenaId() == 5)
    player->SendToOwner(PlayerCallRegistry::RequirePlayerSignature("TargetOnNewArenaRevive"), ArenaId());
  Changed();
  return true;
}

// ---- teleports

bool NewArena::TryGetTeleportPoint(const ArenaTeleportPoints& points, int32_t teamIndex, ArenaTeleportPointData& out) {
  // A single point serves all teams; with more, the team index picks one. Of two points, index 1
  // gives the second, while 2 or -1 gives false. The output is reset first, so no earlier point
  // stays in it.
  out = ArenaTeleportPointData{};
  if (!points.isActive || points.points.IsNull() || points.points.empty()) return false;
  if (points.points.size() == 1) {
    out = points.points[0];
    return true;
  }
  if (teamIndex < 0 || static_cast<std::size_t>(teamIndex) >= points.points.size()) return false;
  out = points.points[static_cast<std::size_t>(teamIndex)];
  return true;
}

float NewArena::GetTeleportHeatup(TeleportType type, int32_t teamIndex) const {
  const NewArenaConfig* cfg = Config();
  if (!cfg) return 0;
  if (type == TeleportType::Quit) return std::max(0.0f, cfg->quitBattleTelePoint.heatup);
  const ArenaTeleportPoints* points = PointsOf(*cfg, type);
  ArenaTeleportPointData point;
  if (!points || !TryGetTeleportPoint(*points, teamIndex, point)) return 0;
  return std::max(0.0f, point.heatup);
}

// Needs a configuration. Without a usable point nothing is queued and a move already waiting
// stays, since the return comes before the cancel.
void NewArena::QueueTeleport(std::string_view username, TeleportType type, int32_t teamIndex) {
  const NewArenaConfig* cfg = Config();
  ArenaTeleportPointData point;
  if (type == TeleportType::Quit) {
    point = cfg->quitBattleTelePoint;
  } else {
    const ArenaTeleportPoints* points = PointsOf(*cfg, type);
    if (!points || !TryGetTeleportPoint(*points, teamIndex, point)) return;
  }
  // A newer move of a player replaces the one still waiting.
  CancelPendingTeleports(username);
  // Queued when clock_ is 100 with a heat-up of 5, the move runs on the first tick at 105 or
  // later. A negative heat-up counts as 0.
  pendingTeleports_.push_back(
      PendingTeleport{std::string(username), point, static_cast<float>(clock_) + std::max(0.0f, point.heatup), type});
}

void NewArena::CancelPendingTeleports(std::string_view username) {
  std::erase_if(pendingTeleports_, [&](const PendingTeleport& p) { return p.username == username; });
}

// Due moves are taken out of the list before the first is carried out, so a teleport that queues
// or cancels moves does not disturb the walk. A player offline at that moment loses the move.
void NewArena::ProcessPendingTeleports() {
  std::vector<PendingTeleport> due;
  std::erase_if(pendingTeleports_, [&](const PendingTeleport& p) {
    if (p.executeAt > clock_) return false;
    due.push_back(p);
    return true;
  });
  for (const PendingTeleport& move : due) {
    PlayerBehavior* player = FindPlayer(move.username);
    if (!player) continue;
    if (players.teleport) {
      players.teleport(*player, move.pointData, move.teleType);
      continue;
    }
    platform::Vector2 pos = move.pointData.pos;
    // The absolute value makes a negative range work like a positive one: 3 and -3 both spread x
    // by up to 3 to either side.
    pos.x += platform::Random::Range(-std::abs(move.pointData.randomRange.x), std::abs(move.pointData.randomRange.x));
    pos.y += platform::Random::Range(-std::abs(move.pointData.randomRange.y), std::abs(move.pointData.randomRange.y));
    if (!player->TeleportToLand(move.pointData.landName, move.pointData.areaName, pos, false,
                                PlayerBehavior::TeleportMode::Arena, 0, false))
      NewArenaLog(GameLogType::Warning, ArenaId(), "cannot move " + move.username + " to its point");
  }
}

// Divides each team's summed health by its summed maximum: a mob at 500 of 1000 and a player at
// 100 of 200 give 600 / 1200 = 0.5. False, with no winner, when the best ratio is shared.
bool NewArena::TryResolveTieByHealth(const std::vector<std::shared_ptr<TeamRuntime>>& candidates,
                                     std::shared_ptr<TeamRuntime>& winner) const {
  winner = nullptr;
  const NewArenaConfig* cfg = Config();
  if (!cfg) return false;
  double bestRatio = -1;
  bool tie = false;
  for (const auto& team : candidates) {
    double health = 0, max = 0;
    // The live spawns marked for the tie-break that fight for the team, and its players when the
    // arena counts them.
    for (const auto& spawn : spawnRuntimes_) {
      if (!spawn.cfg.countForTieBreak || !spawn.spawnedTeamIds.count(team->teamId)) continue;
      for (const auto& held : spawn.spawnedMobs)
        if (const MobBehavior* mob = held.get();
            IsLiveArenaMob(mob, ArenaId()) && mob->teamId.Value() == team->teamId) {
          max += std::max(0, mob->GetMaxHealth());
          health += std::max(0.0f, mob->GetHealth());
        }
    }
    if (cfg->tieBreakIncludePlayers)
      for (const auto& member : team->members)
        if (const PlayerBehavior* player = FindPlayer(member->username)) {
          max += std::max(0, player->GetMaxHealth());
          health += std::max(0.0f, player->GetHealth());
        }
    const double ratio = max > 0 ? health / max : 0.0;
    if (ratio > bestRatio) {
      // A better team clears an earlier tie: 0.4, 0.4 and 0.7 end with the third as winner.
      bestRatio = ratio, winner = team, tie = false;
    } else if (ratio == bestRatio) {
      tie = true;
    }
  }
  if (tie) winner = nullptr;
  return winner != nullptr;
}

// ---- spawns and space

bool NewArena::IsLiveArenaMob(const MobBehavior* mob, int32_t arenaId) {
  // A mob's object may be pooled and handed on while a spawn list still refers to it, so being
  // alive is not enough: the tag must also carry this arena's id. Health below 1 counts as dead.
  if (!mob || !mob->gameObject().activeInHierarchy() || mob->IsCharacterState(CharacterState::Dead)) return false;
  if (mob->GetHealth() < 1) return false;
  const NewArenaTeamTag* tag = mob->GetComponent<NewArenaTeamTag>();
  return tag && tag->arenaId == arenaId;
}

// Spawns one entry for a team, or for no side when team is null. False when the mob manager or
// land is absent or no mob was made; TickSpawns has marked the entry by then and does not retry it
// in this battle.
bool NewArena::SpawnMobConfig(ArenaSpawnRuntime& spawn, const std::shared_ptr<TeamRuntime>& team) {
  const ArenaSpawnConfig& cfg = spawn.cfg;
  IMobManager* mobs = platform::Service<IMobManager>::Get();
  WorldManager* world = WorldManager::Existing();
  const std::string landName =
      !cfg.landName.IsNull() && !cfg.landName.empty() ? cfg.landName.str() : Config()->landName.str();
  RuntimeLandData* land = world ? world->GetLandData(std::string_view(landName)) : nullptr;
  if (!mobs || !land) {
    std::string why = "card ";
    why += std::to_string(cfg.cardId);
    why += " is not spawned: ";
    if (mobs) {
      why += "no land ";
      why += landName;
    } else {
      why += "no mob manager";
    }
    NewArenaLog(GameLogType::Warning, ArenaId(), why);
    return false;
  }
  const platform::Vector2Int centre = land->LandCenter();
  // The position is an offset from the land's centre unless world coordinates are used: centre
  // (100, 50) with (5, -2) gives (105, 48).
  const platform::Vector2 origin =
      cfg.useWorldCoords ? cfg.pos
                         : platform::Vector2(static_cast<float>(centre.x), static_cast<float>(centre.y)) + cfg.pos;
  const std::string teamId = team ? team->teamId : std::string();
  int32_t made = 0;
  // The clamp makes a count of 0 spawn one mob and a count of 500 spawn 200, each with its own
  // random spread.
  for (int32_t i = 0; i < std::clamp(cfg.count, 1, 200); ++i) {
    platform::Vector2 at = origin;
    at.x += platform::Random::Range(-std::abs(cfg.randomRange.x), std::abs(cfg.randomRange.x));
    at.y += platform::Random::Range(-std::abs(cfg.randomRange.y), std::abs(cfg.randomRange.y));
    platform::Ref<MobBehavior> mob = mobs->SpawnMonster(cfg.cardId, at, false, cfg.level, *land);
    if (!mob) continue;
    NewArenaTeamTag* tag = mob->GetComponent<NewArenaTeamTag>();
    if (!tag) tag = mob->gameObject().AddComponent<NewArenaTeamTag>();
    tag->arenaId = ArenaId();
    // An index of -1 marks a mob of no side, on which LogicOnKillMob lets every fighting team
    // score.
    tag->teamIndex = team ? team->teamIndex : -1;
    tag->killTeamScore = cfg.killTeamScore;
    tag->killMemberScore = cfg.killMemberScore;
    mob->SetArenaId(ArenaId());
    mob->SetTeamId(platform::Str(teamId));
    spawn.spawnedMobs.push_back(mob);
    ++made;
  }
  if (made == 0) return false;
  // The tie-break finds a team's entries by this id. A mob of no side adds the empty id, which no
  // team has.
  spawn.spawnedTeamIds.insert(teamId);
  std::string spawned = std::to_string(made);
  spawned += " of card ";
  spawned += std::to_string(cfg.cardId);
  spawned += " spawned";
  if (team) {
    spawned += " for ";
    spawned += team->teamId;
  }
  NewArenaLog(GameLogType::Info, ArenaId(), spawned);
  return true;
}

// Also forgets which entries were spawned. Tag and ids are cleared before an object returns to the
// pool, or its next use would start with this arena's marks.
void NewArena::ClearSpawned() {
  for (auto& spawn : spawnRuntimes_)
    for (const auto& held : spawn.spawnedMobs) {
      MobBehavior* mob = held.get();
      NewArenaTeamTag* tag = mob ? mob->GetComponent<NewArenaTeamTag>() : nullptr;
      // A pooled object may serve another owner by now: only this arena's own go back.
      if (!tag || tag->arenaId != ArenaId()) continue;
      tag->ResetData();
      mob->SetArenaId(-1);
      mob->SetTeamId(platform::Str(""));
      if (platform::NetworkServer::active() && mob->gameObject().activeInHierarchy()) mob->ReturnToNetworkPool();
    }
  spawnRuntimes_.clear();
  // Changed is called only if counts had been published, so clearing nothing causes no sync and no
  // save.
  if (!proxiedAliveCounts_.empty()) {
    proxiedAliveCounts_.clear();
    Changed();
  }
}

// Each fighting team starts at 0, so one whose mobs are all dead shows as 0 and not as missing.
// Mobs of no side are not counted, and outside a battle the map is empty.
std::map<std::string, int32_t> NewArena::AliveMobCounts() const {
  std::map<std::string, int32_t> counts;
  if (currentPhase_ != ArenaPhase::Battle) return counts;
  for (const auto& team : GetInBattleTeams(false)) counts.emplace(team->teamId, 0);
  for (const auto& spawn : spawnRuntimes_)
    for (const auto& held : spawn.spawnedMobs)
      if (const MobBehavior* mob = held.get(); IsLiveArenaMob(mob, ArenaId()))
        if (auto it = counts.find(mob->teamId.Value().str()); it != counts.end()) ++it->second;
  return counts;
}

// Drops dead mobs, tries the entries not spawned yet, then publishes the counts if they differ. In
// this order the counts cover both the losses and the new mobs of the tick.
void NewArena::TickSpawns() {
  for (auto& spawn : spawnRuntimes_)
    std::erase_if(spawn.spawnedMobs, [&](const platform::Ref<MobBehavior>& held) {
      MobBehavior* mob = held.get();
      if (IsLiveArenaMob(mob, ArenaId())) return false;
      // Dead or gone: it no longer belongs to the arena, whoever its pool hands it to next.
      if (NewArenaTeamTag* tag = mob ? mob->GetComponent<NewArenaTeamTag>() : nullptr;
          tag && tag->arenaId == ArenaId()) {
        tag->ResetData();
        mob->SetArenaId(-1);
      }
      return true;
    });
  const auto fighting = GetInBattleTeams(false);
  for (auto& spawn : spawnRuntimes_) {
    if (spawn.isSpawned) continue;
    std::shared_ptr<TeamRuntime> team;
    if (spawn.cfg.teamIndex >= 0) {
      for (const auto& candidate : fighting)
        if (candidate->teamIndex == spawn.cfg.teamIndex) {
          team = candidate;
          break;
        }
      if (!team) continue;  // that side is not in this battle
    }
    if (!CheckSpawnCondition(spawn.cfg, fighting, spawn.cfg.teamIndex >= 0 ? spawn.cfg.teamIndex : -1)) continue;
    // Tried once: an entry that cannot be spawned is not tried every frame.
    spawn.isSpawned = true;
    SpawnMobConfig(spawn, team);
  }
  auto counts = AliveMobCounts();
  if (counts != proxiedAliveCounts_) {
    proxiedAliveCounts_ = std::move(counts);
    Changed();
  }
}

// The scores come from the mob's tag, so this has to run before TickSpawns resets the tag of the
// dead mob. A mob tagged with side 0 gives team 0 nothing, while team 1 scores.
void NewArena::LogicOnKillMob(std::string_view killer, const MobBehavior& victim) {
  if (currentPhase_ != ArenaPhase::Battle) return;
  const NewArenaTeamTag* tag = victim.GetComponent<NewArenaTeamTag>();
  if (!tag || tag->arenaId != ArenaId()) return;
  std::shared_ptr<TeamRuntime> killerTeam;
  std::shared_ptr<PlayerRuntime> killerMember;
  if (!IsRegistered(killer, &killerTeam, &killerMember) || killerTeam->teamState != TeamState::InBattle) return;
  if (tag->teamIndex >= 0 && tag->teamIndex == killerTeam->teamIndex) return;
  killerTeam->score += tag->killTeamScore;
  killerMember->score += tag->killMemberScore;
  ++killerMember->killMobCount;
  Changed();
}

// All conditions must hold, and an entry without any passes at once. With time 60 and score 10 for
// side 1, a battle 75 s in with that side on 8 still waits.
bool NewArena::CheckSpawnCondition(const ArenaSpawnConfig& cfg,
                                   const std::vector<std::shared_ptr<TeamRuntime>>& inBattle,
                                   int32_t teamIndexOrAny) const {
  if (cfg.spawnConditions.IsNull() || cfg.spawnConditions.empty()) return true;
  for (const auto& condition : cfg.spawnConditions) {
    if (condition.conditionType == ArenaSpawnConfig::SpawnCondition::SpawnConditionType::Time) {
      if (!(phaseTimer_ >= static_cast<float>(condition.conditionValue))) return false;
      continue;
    }
    if (teamIndexOrAny < 0) {
      if (std::none_of(inBattle.begin(), inBattle.end(),
                       [&](const auto& team) { return team->score >= condition.conditionValue; }))
        return false;
      continue;
    }
    int32_t score = std::numeric_limits<int32_t>::min();
    for (const auto& team : inBattle)
      if (team->teamIndex == teamIndexOrAny) {
        score = team->score;
        break;
      }
    if (score < condition.conditionValue) return false;
  }
  return true;
}

// Goes by configured points and not by distance: a land and area are inside when one of the five
// lists names the pair. Whether a list is active plays no part, and the quit point is not among
// them.
bool NewArena::IsInsideArenaSpace(std::string_view landId, std::string_view areaId) const {
  const NewArenaConfig* cfg = Config();
  if (!cfg || landId.empty()) return false;
  for (const ArenaTeleportPoints* set : {&cfg->registerTelePoints, &cfg->battleTelePoints, &cfg->deadTelePoints,
                                         &cfg->reviveTelePoints, &cfg->endBattleTelePoints}) {
    if (set->points.IsNull()) continue;
    for (const auto& point : set->points)
      // A point without an area matches only a look-up without one.
      if (!point.landName.IsNull() && point.landName.str() == landId &&
          (point.areaName.IsNull() ? areaId.empty() : point.areaName.str() == areaId))
        return true;
  }
  return false;
}

// ---- spawning

platform::SpawnTemplate NewArena::Template() {
  // The identity gets the template's asset id, both worked out from the same name, so a new name
  // has to be put in all of these places.
  return {"NewArena", platform::NetworkManager::AssetIdFromName("NewArena"), [] {
            platform::GameObject* go = platform::GameObject::Create("NewArena");
            go->AddComponent<platform::NetworkIdentity>()->assetId =
                platform::NetworkManager::AssetIdFromName("NewArena");
            go->AddComponent<NewArena>();
            return go;
          }};
}

void NewArena::OnStartServer() {
  // Few arenas exist and every client's views read their limits.
  if (platform::NetworkIdentity* identity = netIdentity()) identity->visibility = platform::Visibility::ForceShown;
  SpawnProxies();
}

void NewArena::OnStopServer() {
  ClearSpawned();
  ClearProxies();
}

// ---- proxies

void NewArena::SpawnProxies() {
  // Removing the old proxies first lets this be called again without doubling them.
  ClearProxies();
  const NewArenaConfig* cfg = Config();
  if (!cfg) return;
  std::vector<platform::Vector2> places;
  if (!cfg->customProxyPositions.IsNull())
    for (const auto& place : cfg->customProxyPositions) places.push_back(place);
  // Without custom positions one proxy at the arena's position serves the whole arena and is
  // forced visible below. Proxies at custom positions keep the visibility their template gave
  // them.
  const bool everywhere = places.empty();
  if (everywhere) places.push_back(cfg->arenaPosition);
  for (const auto& place : places) {
    platform::GameObject* object = NewArenaProxy::Template().create();
    auto* proxy = object ? object->GetComponent<NewArenaProxy>() : nullptr;
    if (!proxy) continue;
    object->transform().SetPosition(platform::Vector3{place.x, place.y, 0});
    // The id and the arena are set before Spawn, so the proxy goes onto the network already bound
    // to this arena.
    proxy->arenaId.Set(ArenaId());
    proxy->SetArenaInstance(this);
    if (platform::NetworkIdentity* identity = object->GetComponent<platform::NetworkIdentity>(); identity && everywhere)
      identity->visibility = platform::Visibility::ForceShown;
    if (platform::NetworkServer::active()) platform::NetworkServer::Spawn(object);
    proxies_.emplace_back(proxy);
  }
  proxiedPhase_ = currentPhase_;
  Changed();
}

void NewArena::ClearProxies() {
  for (const auto& held : proxies_)
    if (NewArenaProxy* proxy = held.get()) {
      if (platform::NetworkServer::active()) platform::NetworkServer::UnSpawn(&proxy->gameObject());
      platform::Destroy(&proxy->gameObject());
    }
  proxies_.clear();
}

std::vector<NewArenaProxy*> NewArena::Proxies() const {
  std::vector<NewArenaProxy*> out;
  for (const auto& held : proxies_)
    if (NewArenaProxy* proxy = held.get()) out.push_back(proxy);
  return out;
}

namespace {

// The user name serves as both id and shown name. Clan and trophy keep their defaults when the hub
// has no record.
std::shared_ptr<BM::CharacterBrief> ArenaMemberBrief(std::string_view username) {
  auto brief = std::make_shared<BM::CharacterBrief>();
  brief->id = std::string(username);
  brief->characterName = std::string(username);
  if (BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get())
    if (const auto record = hub->GetCharacterData(username)) {
      brief->clanId = record->clanId;
      brief->trophy = record->trophy;
    }
  return brief;
}

}  // namespace

// Makes one proxy match teams_: first the phase, then the removal of teams and members that are
// gone, then the rest written over. A new proxy is filled by the same path as an old one.
void NewArena::SyncProxy(NewArenaProxy& proxy) {
  if (proxy.currentPhase.Value() != currentPhase_ || proxiedPhase_ != currentPhase_) {
    // The timing first: a client's phase event reads the new duration.
    proxy.SetStartPhaseTime(platform::NetworkTime::time());
    proxy.SetPhaseDuration(GetPhaseDuration(currentPhase_));
    proxy.currentPhase.Set(currentPhase_);
  }
  for (const auto& teamId : proxy.GetAllTeamIds())
    if (!FindTeam(teamId)) proxy.RemoveTeam(teamId);
  for (const auto& user : proxy.GetMembers())
    if (!IsRegistered(user)) proxy.RemoveMember(user);
  proxy.SetAliveMobCounts(proxiedAliveCounts_);
  for (const auto& team : teams_) {
    proxy.SetTeam(team->teamId, team->teamIndex, team->score, team->teamState);
    for (const auto& member : team->members) {
      // The brief is built only for a member the proxy does not know yet, which spares a hub
      // look-up on each sync. A trophy that changes later is not picked up here.
      if (!proxy.members.ContainsKey(member->username))
        proxy.SetMember(member->username, ArenaMemberBrief(member->username), team->teamId);
      else
        proxy.SetMemberTeam(member->username, team->teamId);
      proxy.SetMemberScore(member->username, member->score);
      proxy.SetMemberRevives(member->username, member->revivesLeft);
      if (currentPhase_ == ArenaPhase::Battle && team->teamState == TeamState::InBattle)
        proxy.SetMemberInBattleInfo(member->username,
                                    presentMembers_.count(member->username) ? BM::MemberInBattleState::Active
                                                                            : BM::MemberInBattleState::Disconnected,
                                    team->teamId);
    }
  }
}

// ---- client

void NewArena::OnStartClient() { NewArenaManager_Client::RegisterArena(this); }

void NewArena::OnStopClient() { NewArenaManager_Client::UnregisterArena(this); }

// Call it once a change is complete, as the proxies copy the state straight away. Saving is only
// marked here, even without an active server, and ServerTick stores several changes together.
void NewArena::Changed() {
  saveDue_ = true;
  if (!platform::NetworkServer::active()) return;
  for (NewArenaProxy* proxy : Proxies()) SyncProxy(*proxy);
  // Set only after all proxies are synced, because SyncProxy compares it with the current phase to
  // notice a change.
  proxiedPhase_ = currentPhase_;
}

// ---- saved state

namespace {

// A stored time in the clock the arena compares it with (the hub's server time).
DateTime StoredArenaTime(const platform::Str& text) {
  if (text.empty()) return DateTime();
  DateTime time = ::KDR::DataModel::Utils::DataUtils::StringToTime(text.str());
  // Converted only when the arena's clock runs in UTC; two times of different kinds would be
  // compared wrongly by the zone's offset.
  if (NewArena::UtcNow().kind == platform::DateTimeKind::Utc) time = time.ToUniversalTime();
  return time;
}

bool IsRestorablePhase(ArenaPhase phase) {
  switch (phase) {
    case ArenaPhase::Init:
    case ArenaPhase::Matchmaking:
    case ArenaPhase::Battle:
    case ArenaPhase::End: return true;
    default: return false;
  }
}

}  // namespace

// Pending moves and cooldowns are left out. They are counted in clock_, which is not stored
// either, so their times would mean nothing after a restart.
std::shared_ptr<NewArena::NewArenaRuntimeSave> NewArena::SaveData_MapRuntimeDataToSave() const {
  auto save = std::make_shared<NewArenaRuntimeSave>();
  auto state = std::make_shared<BM::NewArenaSaveData>();
  state->id = platform::Str(std::to_string(ArenaId()));
  state->arenaId = ArenaId();
  state->currentPhase = currentPhase_;
  if (arenaEndUtc_.ticks != 0) state->SetArenaEndUtc(arenaEndUtc_);
  state->phaseTimer = phaseTimer_;
  state->savedUtcTime = ::KDR::DataModel::Utils::DataUtils::TimeToString(UtcNow());
  state->isOpen = currentPhase_ != ArenaPhase::Closing;
  for (const auto& spawn : spawnRuntimes_) state->spawnIsSpawned.push_back(spawn.isSpawned);
  save->state = std::move(state);
  for (const auto& team : teams_) {
    auto saved = std::make_shared<BM::NewArenaTeamSave>();
    saved->teamId = platform::Str(team->teamId);
    saved->score = team->score;
    saved->teamState = team->teamState;
    saved->teamIndex = team->teamIndex;
    for (const auto& member : team->members) {
      auto m = std::make_shared<BM::NewArenaMemberSave>();
      m->username = platform::Str(member->username);
      m->revivesLeft = member->revivesLeft;
      m->score = member->score;
      m->killPlayerCount = member->killPlayerCount;
      m->killMobCount = member->killMobCount;
      m->requeueCostIndex = member->requeueCostIndex;
      saved->members.push_back(std::move(m));
    }
    save->teams.push_back(std::move(saved));
  }
  save->currentMatchId = platform::Str(currentMatchId_);
  if (matchStartTimeUtc_.ticks != 0)
    save->matchStartTimeUtc = ::KDR::DataModel::Utils::DataUtils::TimeToString(matchStartTimeUtc_);
  save->matchCount = matchCount_;
  return save;
}

// Checks the save and builds the teams aside before touching the arena, so a refused one leaves it
// unchanged. Refused are a save of another arena, a closed one and a phase that cannot be resumed.
bool NewArena::RestoreFromData(const NewArenaRuntimeSave& save) {
  const BM::NewArenaSaveData* state = save.state.get();
  if (!Config() || !state || state->arenaId != ArenaId() || !state->isOpen || !IsRestorablePhase(state->currentPhase))
    return false;
  std::vector<std::shared_ptr<TeamRuntime>> teams;
  std::set<std::string, std::less<>> seen;
  if (!save.teams.IsNull())
    for (const auto& saved : save.teams) {
      if (!saved || saved->teamId.empty()) continue;
      if (std::any_of(teams.begin(), teams.end(), [&](const auto& t) { return t->teamId == saved->teamId.str(); }))
        continue;
      auto team = std::make_shared<TeamRuntime>();
      team->teamId = saved->teamId.str();
      team->score = saved->score;
      team->teamState = saved->teamState;
      team->teamIndex = saved->teamIndex;
      if (!saved->members.IsNull())
        for (const auto& m : saved->members) {
          // A player stands in one team only, whatever the file says.
          if (!m || m->username.empty() || !seen.insert(m->username.str()).second) continue;
          auto member = std::make_shared<PlayerRuntime>(m->username.str());
          member->revivesLeft = std::max(0, m->revivesLeft);
          member->score = m->score;
          member->killPlayerCount = m->killPlayerCount;
          member->killMobCount = m->killMobCount;
          member->requeueCostIndex = m->requeueCostIndex;
          team->members.push_back(std::move(member));
        }
      // A team left without members is not restored, as it would hold a place against the team
      // limit.
      if (!team->members.empty()) teams.push_back(std::move(team));
    }
  ClearSpawned();
  pendingTeleports_.clear();
  teams_ = std::move(teams);
  // Set directly and not through SetPhase, which would zero the timer and save at once.
  currentPhase_ = state->currentPhase;
  // A stored value that is negative, infinite or not a number becomes 0. A timer that is not a
  // number would, for one, never reach the end of Init.
  phaseTimer_ = std::isfinite(state->phaseTimer) ? std::max(0.0f, state->phaseTimer) : 0.0f;
  arenaEndUtc_ = StoredArenaTime(state->arenaEndUtc);
  currentMatchId_ = save.currentMatchId.str();
  matchStartTimeUtc_ = StoredArenaTime(save.matchStartTimeUtc);
  matchCount_ = std::max(0, save.matchCount);
  // The mobs went with the old process: a battle's spawns wait for their conditions again.
  if (currentPhase_ == ArenaPhase::Battle && !Config()->spawnConfigs.IsNull())
    for (const auto& spawn : Config()->spawnConfigs) spawnRuntimes_.push_back(ArenaSpawnRuntime{spawn, false, {}, {}});
  // Nobody is online yet: each member that comes back gets the reconnect notice.
  presentMembers_.clear();
  presenceChecked_ = false;
  NewArenaLog(GameLogType::Info, ArenaId(),
              "restored in " + KDR::EnumName(currentPhase_) + " with " + std::to_string(teams_.size()) + " teams");
  Changed();
  // Changed has just marked a save, but this state came from storage, so the mark is taken back.
  saveDue_ = false;
  return true;
}
