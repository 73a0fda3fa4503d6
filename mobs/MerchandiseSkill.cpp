/*
 * Drives a clan's caravan from its home to the map's origin as a state machine stepped on the
 * server. A run goes from Idle to Moving to Finish and back to Idle when the event closes; a death
 * leads to Dead and, after a delay, home to Idle. While it runs, the owner's protection times are
 * set aside and held at zero, and online clan members are sent its position. Every way out of a
 * run has to give the protection back, which is why finishing, returning home and destroying the
 * building all do so.
 */
#include "mobs/MerchandiseSkill.h"

#include <charconv>
#include <cmath>

#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "core/log/BattleManagerLog.h"
#include "core/log/LogTypes.h"
#include "core/utils/Numeric.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "data/records/Stat.h"
#include "data/rules/CharacterHub.h"
#include "net/ports/IEventManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "platform/replication/NetworkServer.h"

namespace BM = KDR::DataModels::BaseModels;

namespace {

std::string PositionText(platform::Vector3 p) {
  return std::string("(") + KDR::Numeric::ToText(p.x) + ", " + KDR::Numeric::ToText(p.y) + ", " +
         KDR::Numeric::ToText(p.z) + ")";
}

// The whole text must be one finite number. "12.5" and "-40" pass; an empty text, "12.5a", "+3",
// "inf" and "nan" give no value.
std::optional<float> ParseDecimal(std::string_view text) {
  float value = 0;
  const char* end = text.data() + text.size();
  auto [stop, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Without an event manager the answer is no, so no run starts on the event and a finished caravan
// goes home.
bool CanStartRunMerchandise() {
  const IEventManager* events = platform::Service<IEventManager>::Get();
  return events && events->CanStartRunMerchandise();
}

}  // namespace

void MerchandiseSkill::Awake() {
  if (!characterBehavior.get()) characterBehavior = GetComponentInParent<PlayerBehavior>();
}

// Looks again for an owner that Awake did not find. IsAlive needs the flag set here, so Step does
// nothing before Start has run.
void MerchandiseSkill::Start() {
  if (!characterBehavior.get()) characterBehavior = GetComponentInParent<PlayerBehavior>();
  isInitialized = true;
  timer = 0;
}

PlayerBehavior* MerchandiseSkill::Owner() { return characterBehavior.get(); }
const PlayerBehavior* MerchandiseSkill::Owner() const { return characterBehavior.get(); }

std::string MerchandiseSkill::ClanId() const {
  const PlayerBehavior* owner = Owner();
  return owner ? owner->clanId.Value().str() : std::string();
}

void MerchandiseSkill::OnUpdateStats() {
  const PlayerBehavior* owner = Owner();
  speed =
      owner && owner->statData ? owner->statData->GetStat(BM::StatType::Speed)->GetValue(0, BM::EquipmentType::All) : 0;
  // Move multiplies by this value: a negative speed would carry the caravan away from its
  // waypoint, and one that is not finite would spoil its position. Both become a standstill.
  if (!std::isfinite(speed) || speed < 0) speed = 0;
}

bool MerchandiseSkill::IsAlive() const {
  const PlayerBehavior* owner = Owner();
  return isInitialized && owner && owner->isInitialized && owner->GetHealth() > 0;
}

bool MerchandiseSkill::HasReachedDestination() const {
  const PlayerBehavior* owner = Owner();
  if (!owner) return false;
  const platform::Vector3 at = owner->transform().position();
  // Squares are compared, which spares the root. The destination is the origin, and z plays no
  // part.
  return at.x * at.x + at.y * at.y < kDestinationRadius * kDestinationRadius;
}

void MerchandiseSkill::SetState(State next) {
  // The log entry needs the old and the new state, so it is written before the change. A missing
  // hub or clan skips only the log, never the change itself.
  if (BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get()) {
    if (const auto clan = hub->GetClanData(ClanId())) {
      BM::LogClan(*clan, BM::LogAction::ClanMerchandise,
                  KDR::Numeric::FormatText("Event:MerchandiseStateChange|State:{0}|Previous:{1}", {next, state}), "",
                  "0", "");
    }
  }
  // Dropping the path makes the next Move plan a new one from wherever the caravan stands then.
  if (next == State::Moving) {
    path.reset();
    pathIndex = 0;
  }
  state = next;
}

void MerchandiseSkill::Update() {
  if (!platform::NetworkServer::active()) return;
  Step(platform::Time::deltaTime());
}

void MerchandiseSkill::Step(float deltaTime) {
  // A dead caravan is left to the coroutine that OnDead started; no step brings it back.
  if (state == State::Dead || !IsAlive()) return;
  switch (state) {
    case State::Idle:
      // The open event is asked first, so a start during the event spends no chest.
      if (CanStartRunMerchandise()) {
        BeginRun(" start", true);
      } else if (PlayerBehavior* owner = Owner(); owner && owner->GetChestNumber() >= 1) {
        // One interception buys one restart: the count comes off as the restart begins, so the
        // caravan does not set out again for ever.
        owner->SetChestNumber(owner->GetChestNumber() - 1);
        BeginRun(" Restart", true);
      }
      return;
    case State::Moving:
      timer += deltaTime;
      Move(deltaTime);
      // Arrival is tested before the position is sent, so in the last frame the members get the
      // finish call and no further position.
      if (HasReachedDestination()) return OnFinish();
      syncTimer_ += deltaTime;
      // The field is a rate: 2 per second sends every 0.5 seconds. Zero or a negative rate sends
      // nothing during the move and keeps the division from being reached.
      if (syncPostionPerSecond > 0 && syncTimer_ >= 1 / syncPostionPerSecond) {
        syncTimer_ = 0;
        SyncPostionToMember();
      }
      return;
    case State::Finish:
      // The run is over until the event's window closes; then the caravan is back home for the next.
      if (!CanStartRunMerchandise()) ReturnHome();
      return;
    case State::Dead: return;
  }
}

void MerchandiseSkill::BeginRun(std::string_view logWord, bool save) {
  BattleManagerLog::Log(BM::GameLogType::GameEvent, std::string("[Merchandise] ") + ClanId() + std::string(logWord));
  timer = 0;
  syncTimer_ = 0;
  // Entering Moving also clears the old path. The protection is paused next, and one position goes
  // out at once so members need not wait for the first sync interval.
  SetState(State::Moving);
  PauseProtectionForRun();
  SyncPostionToMember();
  if (save) SaveDataIsRunning(true);
}

// Starts a run on request under the same conditions as an idle step during the event. Chests are
// not considered here, and a refusal changes nothing.
bool MerchandiseSkill::TryStartRun() {
  if (!platform::NetworkServer::active() || state != State::Idle || !IsAlive() || !CanStartRunMerchandise())
    return false;
  BeginRun(" start", true);
  return true;
}

// Lays waypoints on the straight line to the origin, one every kWaypointSpacing, and ends with the
// origin itself. If the spacing were 10 and the reach distance 1, a start at (25, 0) would give
// (15, 0), (5, 0) and (0, 0).
std::vector<platform::Vector2> MerchandiseSkill::CalculatePath(platform::Vector2 from) {
  std::vector<platform::Vector2> points;
  const float length = std::sqrt(from.x * from.x + from.y * from.y);
  if (length > kWaypointSpacing) {
    const int steps = static_cast<int>(length / kWaypointSpacing);
    for (int i = 1; i <= steps; ++i) {
      const float left = 1 - (static_cast<float>(i) * kWaypointSpacing) / length;
      // A point this close to the origin would only double the final one. With the same numbers
      // and a start at (20, 0), the second point falls on the origin, so the loop stops after (10,
      // 0).
      if (left * length <= PATH_WAYPOINT_DISTANCE) break;
      points.push_back({from.x * left, from.y * left});
    }
  }
  points.push_back({0, 0});
  return points;
}

void MerchandiseSkill::Move(float deltaTime) {
  PlayerBehavior* owner = Owner();
  if (!owner) return;
  const platform::Vector3 at3 = owner->transform().position();
  platform::Vector2 at{at3.x, at3.y};
  // Planned on the first move of a run, after SetState has cleared the previous path.
  if (!path) {
    path = CalculatePath(at);
    pathIndex = 0;
  }
  const auto distance = [](platform::Vector2 a, platform::Vector2 b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
  };
  const auto size = static_cast<int32_t>(path->size());
  while (pathIndex < size && distance(at, (*path)[pathIndex]) <= PATH_WAYPOINT_DISTANCE) ++pathIndex;
  // Every waypoint is within reach, so there is nothing left to walk; Step decides whether that
  // counts as arrival.
  if (pathIndex >= size) return;
  const platform::Vector2 waypoint = (*path)[pathIndex];
  const float left = distance(at, waypoint);
  const float step = speed * deltaTime;
  // Landing on the waypoint prevents overshooting it; the rest of the step is not spent on the
  // next one. Otherwise the caravan covers its share of the line: from (10, 0) towards (4, 0) with
  // a step of 2 it comes to (8, 0).
  if (left <= step) {
    at = waypoint;
  } else {
    at.x += (waypoint.x - at.x) / left * step;
    at.y += (waypoint.y - at.y) / left * step;
  }
  // Only x and y are walked; z keeps its value.
  owner->transform().SetPosition({at.x, at.y, at3.z});
}

void MerchandiseSkill::OnFinish() {
  BattleManagerLog::Log(BM::GameLogType::GameEvent, std::string("[Merchandise] ") + ClanId() + " finish");
  SetState(State::Finish);
  // The protection returns on arrival, not when the event closes and the caravan goes home.
  RestorePausedProtection();
  NotifyFinishToClanMembers();
  // The arrival pays nothing: no reward is defined for it.
  SaveDataIsRunning(false);
}

void MerchandiseSkill::OnDead() {
  if (!platform::NetworkServer::active()) return;
  // Protection stays paused while dead; ReturnHome gives it back after the delay.
  SetState(State::Dead);
  StartCoroutine(ReturnAfterDeath());
}

platform::Routine MerchandiseSkill::ReturnAfterDeath() {
  co_yield platform::WaitForSeconds{kReturnDelaySeconds};
  ReturnHome();
}

// Ends a run from Finish or after a death. The call to restore the protection does nothing if
// OnFinish has already done it.
void MerchandiseSkill::ReturnHome() {
  SetState(State::Idle);
  RestorePausedProtection();
  const platform::Vector3 home = GetOriginalPos();
  if (PlayerBehavior* owner = Owner()) {
    owner->transform().SetPosition(home);
    // The visual's last position is set to home along with the transform, so both agree after the
    // jump.
    owner->SyncVisualLastPosition(home);
  }
  if (home.x * home.x + home.y * home.y + home.z * home.z < 1e-10f)
    BattleManagerLog::Log(BM::GameLogType::GameEvent,
                          std::string("[Merchandise] ") + ClanId() + " position incorect " + PositionText(home));
  path.reset();
  pathIndex = 0;
  // Saved after the move, so the record holds the home position and not the place where the run
  // ended.
  SaveDataIsRunning(false);
}

void MerchandiseSkill::OnDestroyBuilding() {
  // The object goes back to its pool: nothing of this run may follow it to the next building.
  StopAllCoroutines();
  RestorePausedProtection();
  if (state != State::Idle) SetState(State::Idle);
  path.reset();
  pathIndex = 0;
  timer = 0;
  // Clearing the stored home makes the next use read it from the user name the owner has by then.
  originalPos = {};
}

platform::Vector3 MerchandiseSkill::GetOriginalPos() {
  // The zero vector stands for a home not yet known; 1e-10 is the square of a distance of 0.00001.
  // A known home is returned without parsing the name again.
  if (originalPos.x * originalPos.x + originalPos.y * originalPos.y + originalPos.z * originalPos.z >= 1e-10f)
    return originalPos;
  const PlayerBehavior* owner = Owner();
  const ParsedHome parsed = ParseHomePosition(owner ? owner->userName.Value().str() : std::string());
  if (parsed.position) {
    originalPos = {parsed.position->x, parsed.position->y, 0};
    BattleManagerLog::Log(BM::GameLogType::Info,
                          std::string("[Merchandise] init original pos ") + PositionText(originalPos));
    return originalPos;
  }
  if (parsed.xFailed)
    BattleManagerLog::Log(BM::GameLogType::Warning, std::string("[Merchandise] ") + ClanId() + " parse x fail");
  if (parsed.yFailed)
    BattleManagerLog::Log(BM::GameLogType::Warning, std::string("[Merchandise] ") + ClanId() + " parse y fail");
  // Nothing is stored on failure, so the next call parses the name again.
  return {};
}

// Splits the name at underscores and reads the second and third pieces as x and y. "a_12.5_-40"
// gives (12.5, -40), "a_12.5" fails on y and "a" fails on x. Further pieces are ignored, and since
// a failed x returns at once, at most one failure flag is set.
MerchandiseSkill::ParsedHome MerchandiseSkill::ParseHomePosition(std::string_view userName) {
  std::vector<std::string_view> parts;
  std::size_t begin = 0;
  while (true) {
    const std::size_t cut = userName.find('_', begin);
    parts.push_back(userName.substr(begin, cut == std::string_view::npos ? std::string_view::npos : cut - begin));
    if (cut == std::string_view::npos) break;
    begin = cut + 1;
  }
  ParsedHome result;
  const std::optional<float> x = parts.size() > 1 ? ParseDecimal(parts[1]) : std::nullopt;
  if (!x) {
    result.xFailed = true;
    return result;
  }
  const std::optional<float> y = parts.size() > 2 ? ParseDecimal(parts[2]) : std::nullopt;
  if (!y) {
    result.yFailed = true;
    return result;
  }
  result.position = platform::Vector2{*x, *y};
  return result;
}

template <class F>
void MerchandiseSkill::ForEachOnlineMember(F&& send) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const auto clan = hub ? hub->GetClanData(ClanId()) : nullptr;
  if (!clan) return;
  for (const auto& member : clan->clanMembers) {
    if (!member) continue;
    // A member for whom the hub finds no player is passed over, so the call reaches only those
    // present.
    if (auto* player = dynamic_cast<PlayerBehavior*>(hub->FindPlayerBehavior(member->playerName.str()))) send(*player);
  }
}

void MerchandiseSkill::SyncPostionToMember() {
  const PlayerBehavior* owner = Owner();
  if (!owner) return;
  const platform::Vector3 at = owner->transform().position();
  const platform::Vector2 position{at.x, at.y};
  // Looked up once before the loop, as it is the same for every member.
  const std::string_view signature = PlayerCallRegistry::RequirePlayerSignature("RpcSendPositionMerchandise");
  ForEachOnlineMember([&](PlayerBehavior& member) { member.SendToOwner(signature, position); });
}

void MerchandiseSkill::NotifyFinishToClanMembers() {
  const std::string_view signature = PlayerCallRegistry::RequirePlayerSignature("RpcOnFinishMerchandise");
  ForEachOnlineMember([&](PlayerBehavior& member) { member.SendToOwner(signature); });
}

void MerchandiseSkill::PauseProtectionForRun() {
  PlayerBehavior* owner = Owner();
  // A second pause in the same run would store the zeros over the real times, and they would be
  // lost; the flag prevents that.
  if (!owner || protectionPaused_) return;
  pausedProtectionTime = owner->protectionTime.Value();
  pausedPreparationSafeTime = owner->preparationSafeTime.Value();
  owner->NetworkprotectionTime(0);
  owner->NetworkpreparationSafeTime(0);
  protectionPaused_ = true;
}

void MerchandiseSkill::RestorePausedProtection() {
  PlayerBehavior* owner = Owner();
  if (!owner || !protectionPaused_) return;
  // The times come back as they were when the run began: 300 and 60 return as 300 and 60 however
  // long it lasted. Clearing the flag makes a repeated call harmless.
  owner->NetworkprotectionTime(pausedProtectionTime);
  owner->NetworkpreparationSafeTime(pausedPreparationSafeTime);
  pausedProtectionTime = 0;
  pausedPreparationSafeTime = 0;
  protectionPaused_ = false;
}

void MerchandiseSkill::SaveDataIsRunning(bool isRunning) {
  (void)isRunning;
  const PlayerBehavior* owner = Owner();
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const auto record = owner && hub ? hub->GetCharacterData(owner->userName.Value().str()) : nullptr;
  if (!record) return;
  // The position is read at the moment of saving, so a caller that moves the owner has to do so
  // first, as ReturnHome does. Without an owner, a hub or a record nothing is saved.
  const platform::Vector3 at = owner->transform().position();
  record->posX = at.x;
  record->posY = at.y;
  hub->SaveCharacterData(*record);
}
