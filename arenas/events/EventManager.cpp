/*
 * Turns the configured event rows into dated records, compiles those into schedules and moves each
 * scheduled record through its states on the server. CreateEventData fills the server's list and
 * merges stored progress; from then on Update drives the timed checks, the bonus loops and the
 * sync to clients. A client holds the list it received through SetLocalData and reads it with the
 * same schedule functions. Schedules are cached by record address, so CacheSchedules has to follow
 * a replacement of either list. State changes only raise a flag, and the frame sends the list once
 * however many records changed.
 */
#include "arenas/events/EventManager.h"
#include "arenas/events/VikingRushManager.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <set>
#include <tuple>

#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "core/log/BattleManagerLog.h"
#include "core/time/DataUtilsTime.h"
#include "core/utils/EnumNames.h"
#include "data/ports/IDataHub.h"
#include "data/records/Clan.h"
#include "data/records/LeaderboardConfig.h"
#include "data/records/ServerConfig.h"
#include "data/records/ServerInfo.h"
#include "data/records/StandardEventTimeConversions.h"
#include "data/static/DataHolder.h"
#include "net/GameSynDataBehavior.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/PeerConnection.h"
#include "session/NetworkManagerMMO.h"

namespace BM = KDR::DataModels::BaseModels;
namespace Calendar = EventTimeExtension;
using BM::GameEventId;
using BM::GameEventState;
using BM::GameLogType;
using platform::DateTime;

namespace {

// These events are tracked by running time, not by state: HandleStartEvent returns at once for
// them, and TickEventLoops notes their start and end. A record here therefore stays CountingDown
// while its bonus runs.
constexpr GameEventId kLoopEvents[] = {GameEventId::x2Gold,    GameEventId::x2Ingredient, GameEventId::x2Shard,
                                       GameEventId::x3Diamond, GameEventId::PkIsland,     GameEventId::WereWolf};

// Cuts the date and the hour and minute out of the day text, so a time part of 18:30:00.000Z is
// logged as 18:30. The two extreme values stand for an unset time and print as n/a.
std::string FormatEventLogTime(DateTime utc) {
  if (utc == DateTime::MinValue() || utc == DateTime::MaxValue()) return "n/a";
  std::string text = Calendar::DayText(utc);  // yyyy-MM-ddTHH:mm:ss.fffZ
  return text.substr(0, 10) + " " + text.substr(11, 5);
}

// The whole text must be a number in range: "12" is read, while "", "12a" and an overflowing value
// are refused. On "12a" the output already holds 12, so callers must go by the result and not by
// the output.
bool ParseConfigId(std::string_view text, int32_t& out) {
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// ---- life

void EventManager::Awake() {
  // The first scheduler of the context keeps the slot; a later one stays inert.
  if (Instance() && Instance() != this) return;
  SetInstance(this);
  eventBinding_ = std::make_unique<platform::ServiceBinding<IEventManager>>(this);
  // A handler set before Awake is kept; only an empty one is replaced by the built-in world
  // actions.
  if (!worldActions)
    worldActions = [this](WorldAction action, const GameEventData& gameEvent) { RunWorldAction(action, gameEvent); };
  timeBinding_ = std::make_unique<platform::ServiceBinding<BM::IEventTimeExtension>>(this);
  // Entries exist from the start, so TryGetEventInfo finds a loop event before the first tick has
  // run.
  for (GameEventId id : kLoopEvents) eventInfo_[id] = EventInfo{};
  LoadNpcSpawners();
}

// A scheduler that stayed inert has no bindings, and ClearInstanceIf leaves the slot alone when
// another scheduler holds it.
void EventManager::OnDestroy() {
  timeBinding_.reset();
  eventBinding_.reset();
  ClearInstanceIf(this);
}

// Only the scheduler holding the slot works, and only while the server is active. The scene frame
// runs even before the records exist; the server frame waits for CreateEventData. Unscaled time
// keeps the timers independent of the game's time scale.
void EventManager::Update() {
  if (Instance() != this || !platform::NetworkServer::active()) return;
  RunSceneFrame(engine().unscaledDeltaTime());
  if (!created_) return;
  RunServerFrame(engine().unscaledDeltaTime());
}

// The timers restart from 0 instead of carrying the excess, so one long frame causes one check and
// not several. States are checked before the loops are ticked, which lets a loop end in the same
// pass that completes its record.
void EventManager::RunServerFrame(float deltaTime) {
  checkEventTimer_ += deltaTime;
  if (checkEventTimer_ >= checkEventInterval) {
    checkEventTimer_ = 0;
    CheckEventState();
    TickEventLoops(EventClock::EventNow());
    TickVikingRushSlots(EventClock::EventNow());
  }
  checkMerchandiseTimer_ += deltaTime;
  if (checkMerchandiseTimer_ >= checkMerchandiseInterval) {
    checkMerchandiseTimer_ = 0;
    RefreshClanMerchandiseStartState(EventClock::EventNow());
  }
  syncTimePerSecond_ += deltaTime;
  if (syncTimePerSecond_ >= 1.0f) {
    syncTimePerSecond_ = 0;
    SyncEventInfoToClient();
  }
  if (pushPending_) {
    // Lowered before the push, so a change raised while sending is kept for the next frame.
    pushPending_ = false;
    PushGameEventDataToClients();
  }
}

// ---- schedules

EventSchedule EventManager::CompileLogged(const GameEventData& gameEvent) const {
  // Problems are logged as warnings while the schedule can still be used and as errors when it
  // cannot. Callers still have to test `valid`.
  std::vector<std::string> problems;
  EventSchedule schedule = Calendar::Compile(gameEvent, fallbackDayZone, &problems);
  for (const std::string& problem : problems)
    Log(problem, &gameEvent, schedule.valid ? GameLogType::Warning : GameLogType::Error);
  if (!schedule.valid) Log("not scheduled: its days do not read", &gameEvent, GameLogType::Error);
  return schedule;
}

// Rebuilds the cache from both lists: a record already compiled keeps its entry, a new one is
// compiled, and entries of dropped records disappear. Since an entry is reused by address, a
// record edited in place after caching keeps its old schedule.
void EventManager::CacheSchedules() {
  std::unordered_map<const GameEventData*, CachedSchedule> next;
  for (const Records* list : {&gameEvents_, &gameEventsLocal_})
    for (const auto& record : *list) {
      // A record present in both lists is compiled once.
      if (!record || next.count(record.get())) continue;
      auto held = schedules_.find(record.get());
      if (held != schedules_.end())
        next.emplace(record.get(), std::move(held->second));
      else
        next.emplace(record.get(), CachedSchedule{record, CompileLogged(*record)});
    }
  schedules_ = std::move(next);
}

// Returns the cached schedule, or compiles into the caller's scratch when the record is not
// cached. The scratch must therefore outlive the reference, and a cached reference must not be
// kept across CacheSchedules. The fallback passes no problem list, so repeated look-ups do not
// fill the log.
const EventSchedule& EventManager::ScheduleOf(const GameEventData& gameEvent, EventSchedule& scratch) const {
  auto it = schedules_.find(&gameEvent);
  if (it != schedules_.end()) return it->second.schedule;
  scratch = Calendar::Compile(gameEvent, fallbackDayZone, nullptr);
  return scratch;
}

// Schedules are compared in UTC, so this and the checks below convert `now` first and accept
// either kind of time.
bool EventManager::IsPlayable(const GameEventData& gameEvent, DateTime now) const {
  EventSchedule scratch;
  return Calendar::IsPlayable(ScheduleOf(gameEvent, scratch), EventClock::ToUtc(now));
}

bool EventManager::IsInActiveTime(const GameEventData& gameEvent, DateTime now) const {
  EventSchedule scratch;
  return Calendar::IsInActiveTime(ScheduleOf(gameEvent, scratch), EventClock::ToUtc(now));
}

int32_t EventManager::GetEventDayNumber(const GameEventData& gameEvent, DateTime now) const {
  EventSchedule scratch;
  return Calendar::GetEventDayNumber(ScheduleOf(gameEvent, scratch), EventClock::ToUtc(now));
}

bool EventManager::IsComplete(const GameEventData& gameEventData, DateTime now) const {
  EventSchedule scratch;
  return Calendar::IsComplete(ScheduleOf(gameEventData, scratch), EventClock::ToUtc(now));
}

bool EventManager::IsInActiveDay(const GameEventData& gameEventData, DateTime now) const {
  EventSchedule scratch;
  return Calendar::IsInActiveDay(ScheduleOf(gameEventData, scratch), EventClock::ToUtc(now));
}

// ---- logging

std::string EventManager::GetEventLogName(const GameEventData* gameEvent) const {
  if (!gameEvent) return "UnknownEvent";
  int32_t configId = 0;
  // The name of the configured row is preferred; an id that is not a number, a missing row or an
  // empty name falls back to the event id's name.
  if (ParseConfigId(gameEvent->id.str(), configId))
    if (auto row = BM::DataHolder::Instance().GetData<BM::GameEvent>(configId)) {
      const std::string name = row->GetName(0).str();
      if (!name.empty()) return name;
    }
  return KDR::EnumName(gameEvent->eventId);
}

void EventManager::Log(std::string_view text, const GameEventData* gameEvent, GameLogType type) const {
  BattleManagerLog::Log(type, "[EventManager][" + GetEventLogName(gameEvent) + "] " + std::string(text));
}

// Borrows the name of the first server record with this event id. Without such a record the line
// is logged under UnknownEvent.
void EventManager::Log(std::string_view text, GameEventId gameEventId, GameLogType type) const {
  const GameEventData* first = nullptr;
  for (const auto& record : gameEvents_)
    if (record && record->eventId == gameEventId) {
      first = record.get();
      break;
    }
  Log(text, first, type);
}

// Gives -1 for an id that is not wholly a number, including one such as "12a" whose leading digits
// were read.
int32_t EventManager::ConfigIdOf(const GameEventData& gameEvent) {
  int32_t id = -1;
  return ParseConfigId(gameEvent.id.str(), id) ? id : -1;
}

// ---- building the records

EventManager::Records EventManager::CreateEventData() {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const std::shared_ptr<BM::ServerConfig> config = hub ? hub->GetServerConfig() : nullptr;
  BM::DataHolder& data = BM::DataHolder::Instance();

  // The rows list servers by their position in the ServerInfo table and not by ServerId, so the
  // configured server is first turned into that position. It stays -1 when the server is not in
  // the table.
  int32_t serverIndex = -1;
  if (config)
    if (auto servers = data.GetDatas<BM::ServerInfo>())
      for (std::size_t i = 0; i < servers->size(); ++i)
        if ((*servers)[i] && (*servers)[i]->ServerId.str() == config->serverIndex.str()) {
          serverIndex = static_cast<int32_t>(i);
          break;
        }
  // On a final war server the FinalWar rows are taken even when they are unavailable or do not
  // list this server.
  const bool finalWarServer = hub && hub->IsFinalWar();

  BattleManagerLog::Log(GameLogType::GameInit, "Event Manager: Start Create Event Data");
  gameEvents_.clear();
  // Set before the season start is read, so the server frame runs even when no event could be
  // scheduled.
  created_ = true;
  DateTime seasonStart;
  const std::string seasonText = config ? config->startSeasonDate.str() : std::string();
  if (!Calendar::ParseDay(seasonText, fallbackDayZone, seasonStart)) {
    BattleManagerLog::Log(GameLogType::Error, "[EventManager] The season start \"" + seasonText +
                                                  "\" is not a date: no event is scheduled");
    // With the server list now empty this drops the schedules of an earlier run and keeps those of
    // the local list.
    CacheSchedules();
    return gameEvents_;
  }

  if (auto rows = data.GetDatas<BM::GameEvent>())
    for (const auto& row : *rows) {
      if (!row) continue;
      const bool listed =
          row->isAvailable && !row->serverInfoIds.IsNull() &&
          std::find(row->serverInfoIds.begin(), row->serverInfoIds.end(), serverIndex) != row->serverInfoIds.end();
      if (!listed && !(finalWarServer && row->gameEventId == GameEventId::FinalWar)) continue;
      auto record = std::make_shared<GameEventData>();
      record->id = std::to_string(row->id);
      record->eventId = row->gameEventId;
      record->leaderboardConfig = row->leaderboardConfigId;
      record->startDay = Calendar::DayText(Calendar::ResolveConfiguredStartDay(row.get(), seasonStart));
      record->endDay = Calendar::DayText(Calendar::ResolveConfiguredEndDay(row.get(), seasonStart));
      record->haveTime = row->haveTime;
      // The windows are copied one by one, so a window added or changed on the record does not
      // reach the static table.
      record->gameEventTimes = platform::List<std::shared_ptr<BM::GameEventTime>>{};
      if (!row->gameEventTimes.IsNull())
        for (const auto& time : row->gameEventTimes)
          if (time) record->gameEventTimes.push_back(std::make_shared<BM::GameEventTime>(*time));
      // The starting state of a record with no stored copy; stored progress replaces it further
      // down.
      record->state = GameEventState::CountingDown;
      record->seasonId = config->seasonId;
      record->arenaId = row->arenaId;
      // Done before the schedule is compiled below, because it changes the days and windows the
      // schedule is made from.
      if (std::find(openSoon.begin(), openSoon.end(), record->eventId) != openSoon.end()) {
        OpenSoon(*record, EventClock::EventNow());
        Log("opens soon", record.get(), GameLogType::GameInit);
      }
      gameEvents_.push_back(std::move(record));
    }
  BattleManagerLog::Log(GameLogType::GameInit,
                        "Server Offset Time " + std::to_string(hub ? hub->serverOffsetTime() : 0));

  // Taken before records with unreadable days are dropped. ExecuteAutoClaimOldLeaderboardReward
  // relies on that to avoid ending an event that is still configured.
  configuredIds_.clear();
  for (const auto& record : gameEvents_) configuredIds_.push_back(record->id.str());
  const DateTime now = EventClock::EventNow();
  // Only progress comes from the stored copy: state, season, arena and time stamps. The days and
  // windows stay as configured, so a changed table takes effect at the next start. If several
  // stored copies share an id, the last one wins.
  const Records stored = hub ? hub->GetStoredGameEvents() : Records{};
  Records scheduled;
  for (auto& record : gameEvents_) {
    for (const auto& old : stored) {
      if (!old || old->id.str() != record->id.str()) continue;
      record->finalWarState = old->finalWarState;
      record->createTime = old->createTime;
      record->lastUpdate = old->lastUpdate;
      record->state = old->state;
      record->seasonId = old->seasonId;
      record->arenaId = old->arenaId;
    }
    const EventSchedule schedule = CompileLogged(*record);
    if (!schedule.valid) continue;
    // An event stored as Completed whose schedule is no longer over, for example because its end
    // day was moved back, is made Active again. Left Completed, it would be passed over by
    // CheckEventState for good.
    if (!Calendar::IsComplete(schedule, now) && record->state == GameEventState::Completed) {
      record->state = GameEventState::Active;
      Log("state " + KDR::EnumName(GameEventState::Completed) + " -> " + KDR::EnumName(GameEventState::Active),
          record.get(), GameLogType::GameInit);
    }
    if (IsLoopEvent(record->eventId) && Calendar::IsPlayable(schedule, now)) {
      Log("restart loop", record.get(), GameLogType::GameInit);
      HandleStartEvent(*record);
    }
    Log("load | start=" + FormatEventLogTime(schedule.startDay) +
            " | end=" + FormatEventLogTime(schedule.effectiveEnd) + " | state=" + KDR::EnumName(record->state),
        record.get(), GameLogType::GameInit);
    if (record->haveTime)
      for (const EventWindow& window : schedule.windows) {
        if (window.type != BM::GameEventTimeType::Custom)
          Log("preset " + KDR::EnumName(window.type) +
                  " end=" + FormatEventLogTime(Calendar::GetPresetEndDay(window.type, schedule.startDay)),
              record.get(), GameLogType::GameInit);
        else if (window.hasClock)
          Log("time " + Calendar::DayText(Calendar::ServerStartTime(window, now)) + " -> " +
                  Calendar::DayText(Calendar::ServerEndTime(window, now)),
              record.get(), GameLogType::GameInit);
      }
    // Cached as already compiled, so the rebuild below reuses it and its problems are logged once.
    schedules_[record.get()] = CachedSchedule{record, schedule};
    scheduled.push_back(record);
  }
  gameEvents_ = std::move(scheduled);
  CacheSchedules();
  // Runs last because it compares the stored events with both the configured ids and the final
  // list of scheduled records.
  ExecuteAutoClaimOldLeaderboardReward(stored);
  BattleManagerLog::Log(GameLogType::GameInit, "Event Manager: End Create Event Data");
  pushPending_ = true;
  return gameEvents_;
}

// ---- the check

void EventManager::SetState(GameEventData& gameEvent, GameEventState state) {
  // Setting the same state again changes no time stamp and causes no push. Saving is left to the
  // caller.
  if (gameEvent.state == state) return;
  gameEvent.state = state;
  gameEvent.lastUpdate = Calendar::DayText(EventClock::EventNow());
  pushPending_ = true;
  // Asks for an existing manager only, so an ending event does not create one just to clean up.
  if (state == GameEventState::Completed && VikingRushManager::IsVikingRushEvent(&gameEvent))
    if (VikingRushManager* rush = VikingRushManager::Instance()) rush->CleanupAllVikings("event end");
}

// Compares each rush record's slot with its state at the last tick and reports only the change. A
// new id begins as closed, so a slot that is already open at the first tick after a start is
// reported as a start.
void EventManager::TickVikingRushSlots(DateTime now) {
  for (const auto& record : gameEvents_) {
    if (!VikingRushManager::IsVikingRushEvent(record.get())) continue;
    // The rush's manager is made with the first viking rush record it serves.
    VikingRushManager* rush = &VikingRushManager::Get();
    const bool open = VikingRushManager::IsSpawnSlotActive(*record, now);
    bool& wasOpen = vikingSlotOpen_[record->id.str()];
    if (open && !wasOpen) rush->HandleTimeSlotStart(*record, now);
    if (!open && wasOpen) rush->HandleTimeSlotEnd(*record, now);
    wasOpen = open;
  }
}

namespace {

// Looks up the shared pointer behind the reference, since the hub is given the record in that
// form. A record that is not in the list is not saved.
void SaveEventRecord(const EventManager::Records& records, const GameEventData& gameEvent) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (!hub) return;
  for (const auto& record : records)
    if (record.get() == &gameEvent) {
      hub->SaveGameEventData(record);
      return;
    }
}

}  // namespace

// Reshapes a record so that it opens shortly after `now`: first the days are widened around the
// present, then a custom window is appended. The windows already there stay in place. It works on
// the raw texts, so it must run before the record's schedule is compiled.
void EventManager::OpenSoon(GameEventData& record, DateTime now) {
  namespace DataUtils = KDR::DataModel::Utils::DataUtils;
  constexpr int64_t kDay = platform::TimeSpan::kTicksPerDay;
  // A start that is missing or still ahead becomes yesterday, and an end that is missing or less
  // than a day away becomes tomorrow. Days that already leave this room are kept.
  if (record.startDay.empty() || DataUtils::StringToTime(record.startDay.str()) > now)
    record.startDay = DataUtils::TimeToString(now.AddDays(-1));
  if (record.endDay.empty() || DataUtils::StringToTime(record.endDay.str()) < now.AddDays(1))
    record.endDay = DataUtils::TimeToString(now.AddDays(1));
  // Without windows the days alone decide, so widening them was enough.
  if (!record.haveTime) return;
  // As long as the event's first window of the day.
  double minutes = kOpenSoonMinutes;
  if (!record.gameEventTimes.IsNull())
    for (const auto& time : record.gameEventTimes) {
      if (!time || time->timeType != BM::GameEventTimeType::Custom) continue;
      const auto from = Calendar::ParseClockZ(time->timeStart.str()), to = Calendar::ParseClockZ(time->timeEnd.str());
      if (!from || !to) continue;
      int64_t length = to->ticks - from->ticks;
      // An end at or before the start belongs to the next day: 22:00 to 01:00 is -21 hours, plus
      // 24 gives 3. Equal clocks count as a full day.
      if (length <= 0) length += kDay;
      // The first readable custom window sets the length, but never below kOpenSoonMinutes; later
      // windows are not looked at.
      minutes = std::max(minutes, platform::TimeSpan(length).TotalMinutes());
      break;
    }
  // The UTC clock of the opening; a window never runs over midnight, where it would read as none.
  const std::string opening = DataUtils::TimeToString(now.AddSeconds(kOpenSoonDelaySeconds));
  int64_t from = Calendar::ParseClockZ(opening.substr(opening.find('T') + 1)).value_or(platform::TimeSpan(0)).ticks;
  // An opening with less than 15 minutes left in the day moves to 00:00. At 23:50 only 10 minutes
  // remain, so it moves; at 23:40 there are 20 and it stays.
  if (kDay - from < platform::TimeSpan::FromMinutes(15).ticks) from = 0;
  // The end stops one millisecond short of midnight: an opening at 23:00 with 120 minutes ends at
  // 23:59:59.999.
  const int64_t to =
      std::min(from + platform::TimeSpan::FromMinutes(minutes).ticks, kDay - platform::TimeSpan::kTicksPerMillisecond);
  const auto clock = [](int64_t ticks) {
    // Any day's midnight plus the clock, written as a timestamp: its time part.
    const std::string text = DataUtils::TimeToString(
        DateTime(2000, 1, 1, 0, 0, 0, 0, platform::DateTimeKind::Utc).Add(platform::TimeSpan(ticks)));
    return text.substr(text.find('T') + 1);
  };
  auto window = std::make_shared<BM::GameEventTime>();
  window->dayOfWeek = -1;
  window->timeType = BM::GameEventTimeType::Custom;
  window->timeStart = clock(from);
  window->timeEnd = clock(to);
  if (record.gameEventTimes.IsNull()) record.gameEventTimes = platform::List<std::shared_ptr<BM::GameEventTime>>{};
  record.gameEventTimes.push_back(std::move(window));
}

// Starts events whose window is open and settles those outside one. Completed records are passed
// over, so completion is final here, and FinalWar records are not handled by this check at all.
void EventManager::CheckEventState() {
  if (EventClock::UtcDay() > processedUtcDayLocal_) RunDailyReduction();
  const DateTime now = EventClock::EventNow();
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  for (const auto& record : gameEvents_) {
    if (!record || record->eventId == GameEventId::FinalWar || record->state == GameEventState::Completed) continue;
    EventSchedule scratch;
    const EventSchedule& schedule = ScheduleOf(*record, scratch);
    if (!schedule.valid) continue;
    if (Calendar::IsPlayable(schedule, now)) {
      // Starting from CountingDown only is what makes an event that moves to InProgress start once
      // per window. AreaClash is also started from Active, the state given to a reopened record;
      // others in that state wait until a check outside a window sets them back to CountingDown.
      if (record->state == GameEventState::CountingDown ||
          (record->state == GameEventState::Active && record->eventId == GameEventId::AreaClash))
        HandleStartEvent(*record);
      continue;
    }
    // Outside a window the event is either over or waiting for its next one. Going back to
    // CountingDown is what lets the next window start it again.
    const bool ended = Calendar::IsComplete(schedule, now);
    SetState(*record, ended ? GameEventState::Completed : GameEventState::CountingDown);
    if (hub) hub->SaveGameEventData(record);
    // The state is already Completed and saved at this point, so the next check skips the record
    // and the rewards are not given twice.
    if (ended) ExecuteLeaderboardReward(*record);
  }
}

// Events without a leaderboard, with a config of 0 or less, give nothing. The season comes from
// the record, so an old stored event is rewarded for the season it belonged to.
void EventManager::ExecuteLeaderboardReward(const GameEventData& gameEvent) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (!hub || gameEvent.leaderboardConfig <= 0) return;
  const int32_t boxes = hub->DistributeLeaderboardRewards(ConfigIdOf(gameEvent), gameEvent.seasonId);
  Log("leaderboard rewards given: " + std::to_string(boxes), &gameEvent, GameLogType::GameEvent);
}

// Ends stored events that this server no longer configures and gives their outstanding leaderboard
// rewards. Returns how many were ended; duplicates and events already Completed are not counted.
int32_t EventManager::ExecuteAutoClaimOldLeaderboardReward(const Records& stored) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (!hub) return 0;
  // Ids still configured for this server stay with the check, even when their days do not read.
  std::set<std::string, std::less<>> handled(configuredIds_.begin(), configuredIds_.end());
  int32_t ended = 0;
  for (const auto& old : stored) {
    if (!old || old->state == GameEventState::Completed || old->id.IsNull() || old->id.empty()) continue;
    // The insert fails both for a configured id and for one met earlier in this loop. With two
    // stored copies of id 7, the first is rewarded and the second only marked.
    if (!handled.insert(old->id.str()).second) {
      // A second copy of an id already ended (or still scheduled) is settled with it, not rewarded.
      if (!GetGameEventData(old->id.str())) old->state = GameEventState::Completed;
      continue;
    }
    // Completed is set and saved before the rewards go out, so a later start reads the event as
    // settled.
    old->state = GameEventState::Completed;
    old->lastUpdate = Calendar::DayText(EventClock::EventNow());
    hub->SaveGameEventData(old);
    ExecuteLeaderboardReward(*old);
    BattleManagerLog::Log(GameLogType::GameEvent, "[EventManager] ended an unscheduled stored event " + old->id.str());
    ++ended;
  }
  return ended;
}

// An obstacle with a known id replaces the held one, so receiving the same configuration again
// adds no duplicates.
void EventManager::AddGlobalArenaObstacleData(const BM::ObstacleData& obstacle) {
  for (BM::ObstacleData& held : globalArenaObstacleData_)
    if (held.id == obstacle.id) {
      held = obstacle;
      return;
    }
  globalArenaObstacleData_.push_back(obstacle);
}

// Maps an event id to its start: a state change, a world action, both or nothing. Where both apply
// to a lasting event the state is set and saved first, so the action sees a record that is
// InProgress and the next check does not start it again.
void EventManager::HandleStartEvent(GameEventData& gameEvent) {
  const auto save = [&] { SaveEventRecord(gameEvents_, gameEvent); };
  const auto act = [&](WorldAction action) {
    // The handler may be empty, in which case only the state changes happen.
    if (worldActions) worldActions(action, gameEvent);
  };
  const auto run = [&](GameEventState state) {
    SetState(gameEvent, state);
    save();
  };
  switch (gameEvent.eventId) {
    case GameEventId::None:
    case GameEventId::MidSeasonReward:
    case GameEventId::FinalSeasonReward:
    case GameEventId::x3Diamond:
    case GameEventId::x2Gold:
    case GameEventId::x2Shard:
    case GameEventId::x2Ingredient:
    case GameEventId::PkIsland:
    case GameEventId::WereWolf:
    case GameEventId::NewArena: return;
    // Goes straight to Completed because nothing is left to run. CheckEventState then no longer
    // sees the record, so its leaderboard reward step is not reached.
    case GameEventId::SeasonStart: run(GameEventState::Completed); return;
    case GameEventId::TRex:
      run(GameEventState::InProgress);
      act(WorldAction::RedTRex);
      return;
    case GameEventId::ClanAndOrcVillage:
      // The clan villages are set up before the orc villages are asked for, and the record is
      // completed last, so this start happens once.
      if (BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get()) hub->InitClanVillage();
      act(WorldAction::OrcVillages);
      BattleManagerLog::Log(GameLogType::GameEvent, "Excute Event ClanAndOrcVillage ");
      run(GameEventState::Completed);
      return;
    case GameEventId::ClanWorldBoss:
    case GameEventId::PoisonSlimeKing:
      // Records with these leaderboard configs are left alone: no action is sent and the state
      // stays as it was.
      if (gameEvent.leaderboardConfig == 2 || gameEvent.leaderboardConfig == 5 || gameEvent.leaderboardConfig == 9)
        return;
      run(GameEventState::InProgress);
      act(gameEvent.eventId == GameEventId::ClanWorldBoss ? WorldAction::UndeadTRex : WorldAction::PoisonSlimeKing);
      return;
    case GameEventId::Coloseum:
      BattleManagerLog::Log(GameLogType::GameEvent, "Event Manager Excute Event Coloseum ");
      run(GameEventState::InProgress);
      return;
    // The state is not touched, so the record stays CountingDown and the action is sent again at
    // each check while the window is open. SeasonEventBoss below behaves the same way.
    case GameEventId::OrcRevenge: act(WorldAction::OrcRevenge); return;
    case GameEventId::Hunting:
      run(GameEventState::InProgress);
      act(WorldAction::MerchandiseBear);
      return;
    case GameEventId::SeasonEventBoss: act(WorldAction::SeasonEventBoss); return;
    default: run(GameEventState::InProgress); return;
  }
}

// One ClanMerchandise record that is playable and not completed is enough to allow the run. The
// flag is worked out afresh each time, so it falls again once no such window is open.
void EventManager::RefreshClanMerchandiseStartState(DateTime now) {
  now = EventClock::ToUtc(now);
  bool can = false;
  for (const auto& record : gameEvents_) {
    if (!record || record->eventId != GameEventId::ClanMerchandise || record->state == GameEventState::Completed)
      continue;
    EventSchedule scratch;
    const EventSchedule& schedule = ScheduleOf(*record, scratch);
    if (!Calendar::IsComplete(schedule, now) && Calendar::IsPlayable(schedule, now)) {
      can = true;
      break;
    }
  }
  // Logged only when the flag turns from false to true, not at each refresh of an open window.
  if (can && !canStartRunMerchandise_)
    BattleManagerLog::Log(GameLogType::GameEvent, "[EventManager] trigger Clan Merchandise");
  canStartRunMerchandise_ = can;
}

// All three conditions must hold, and the threshold itself is spared: a clan standing exactly on
// it loses nothing.
bool EventManager::ShouldReduceClanTrophy(bool hasVillage, bool isNpcClan, int32_t trophy) {
  return !hasVillage && !isNpcClan && trophy > NO_VILLAGE_TROPHY_THRESHOLD;
}

int32_t EventManager::RunDailyReduction() {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (!hub) return DailyReductionSkipped;
  const int32_t day = EventClock::UtcDay();
  // A day equal to or before the noted one does nothing, so the clans are charged at most once per
  // UTC day in a running process.
  if (day <= processedUtcDayLocal_) return DailyReductionSkipped;
  // The first check after a start only notes the day: a restart on the same day must not take
  // the day's trophies a second time.
  if (processedUtcDayLocal_ < 0) {
    processedUtcDayLocal_ = day;
    return DailyReductionStamped;
  }
  // Noted before the clans are walked. The days in between are not made up: going from day 10 to
  // day 13 takes one penalty, not three.
  processedUtcDayLocal_ = day;
  int32_t reduced = 0;
  for (const auto& clan : hub->GetAllClanData()) {
    if (!clan ||
        !ShouldReduceClanTrophy(clan->HasVillage(), BM::ClanData::IsNpcClanName(clan->clanName.str()), clan->trophy))
      continue;
    // The result stops at 0 when the penalty is larger than what the clan holds.
    clan->trophy = std::max(0, clan->trophy - NO_VILLAGE_TROPHY_DAILY_PENALTY);
    hub->SaveClanData(*clan);
    ++reduced;
  }
  BattleManagerLog::Log(GameLogType::GameEvent,
                        "[EventManager] daily trophy reduction of clans without a village: " + std::to_string(reduced));
  return DailyReductionReduced;
}

// ---- looping bonus events

bool EventManager::IsLoopEvent(GameEventId id) {
  return std::find(std::begin(kLoopEvents), std::end(kLoopEvents), id) != std::end(kLoopEvents);
}

// Dialog announced when a loop begins. Ids without one give -1, which Notify drops;
// GetEndDialogNotify follows the same rule.
int32_t EventManager::GetStartDialogNotify(GameEventId id) {
  switch (id) {
    case GameEventId::x3Diamond: return 842;
    case GameEventId::x2Gold: return 841;
    case GameEventId::x2Shard: return 843;
    case GameEventId::x2Ingredient: return 844;
    case GameEventId::PkIsland: return 849;
    case GameEventId::WereWolf: return 863;
    default: return -1;
  }
}

int32_t EventManager::GetEndDialogNotify(GameEventId id) {
  switch (id) {
    case GameEventId::x3Diamond: return 846;
    case GameEventId::x2Gold: return 845;
    case GameEventId::x2Shard: return 847;
    case GameEventId::x2Ingredient: return 848;
    case GameEventId::PkIsland: return 864;
    case GameEventId::WereWolf: return 865;
    default: return -1;
  }
}

// The prefix keeps these keys apart from the numeric config ids, which share the same map.
std::string EventManager::GetLegacyEventLoopKey(GameEventId id) { return "legacy:" + KDR::EnumName(id); }

IEventManager::EventInfo& EventManager::GetOrCreateLegacyEventLoopInfo(GameEventId id) {
  (void)id;
  return eventInfoByConfigId_[GetLegacyEventLoopKey(id)];
}

// A record without an id gets no entry, since such records would otherwise all share one.
IEventManager::EventInfo* EventManager::GetOrCreateEventLoopInfo(const GameEventData& gameEvent) {
  if (gameEvent.id.IsNull() || gameEvent.id.empty()) return nullptr;
  return &eventInfoByConfigId_[gameEvent.id.str()];
}

// Folds the records of one event id, and its legacy entry, into a single value: the longest
// remaining time among those running. Two x2Gold records with 600 and 1800 seconds left give 1800.
// The event counts as running only when that time is above 0.
void EventManager::AggregateEventLoopInfo(GameEventId id) {
  EventInfo& aggregate = eventInfo_[id];
  float duration = 0;
  for (const auto& record : gameEvents_) {
    if (!record || record->eventId != id) continue;
    auto it = eventInfoByConfigId_.find(record->id.str());
    if (it != eventInfoByConfigId_.end() && it->second.isRunning) duration = std::max(duration, it->second.Duration);
  }
  auto legacy = eventInfoByConfigId_.find(GetLegacyEventLoopKey(id));
  if (legacy != eventInfoByConfigId_.end() && legacy->second.isRunning)
    duration = std::max(duration, legacy->second.Duration);
  aggregate.Duration = duration;
  aggregate.isRunning = duration > 0;
}

void EventManager::Notify(int32_t dialog) const {
  if (dialog < 0) return;
  if (BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get()) hub->SendServerNotificationToAll("", dialog, "");
}

// Called only for a loop that was running, so the end is announced once.
void EventManager::EndEventLoop(GameEventData& gameEvent, EventInfo& info) {
  info.isRunning = false;
  info.Duration = 0;
  Log("end loop", &gameEvent, GameLogType::GameEvent);
  Notify(GetEndDialogNotify(gameEvent.eventId));
}

// Follows each loop record by its own id, so two records of the same event start and end
// separately. A Completed record counts as closed even inside its window.
void EventManager::TickEventLoops(DateTime now) {
  for (const auto& record : gameEvents_) {
    if (!record || !IsLoopEvent(record->eventId)) continue;
    EventInfo* info = GetOrCreateEventLoopInfo(*record);
    if (!info) continue;
    EventSchedule scratch;
    const EventSchedule& schedule = ScheduleOf(*record, scratch);
    if (record->state != GameEventState::Completed && Calendar::IsPlayable(schedule, now)) {
      const double seconds = (Calendar::GetNextEventEndTime(schedule, now) - now).TotalSeconds();
      // The start is logged and announced on the change only, while the remaining time is renewed
      // at each tick.
      if (!info->isRunning) {
        info->isRunning = true;
        Log("start loop", record.get(), GameLogType::GameEvent);
        Notify(GetStartDialogNotify(record->eventId));
      }
      info->Duration = static_cast<float>(std::max(0.0, seconds));
    } else if (info->isRunning) {
      EndEventLoop(*record, *info);
    }
  }
  // Done after the whole list, so the totals are built from entries of the same tick.
  for (GameEventId id : kLoopEvents) AggregateEventLoopInfo(id);
}

// Writes the remaining seconds of the loops, then the boss positions and arena times. The object
// set through SetGameSynDataBehavior is preferred over the hub's, and without either nothing is
// sent.
void EventManager::SyncEventInfoToClient() {
  GameSynDataBehavior* world = gameSynDataBehavior_.get();
  if (!world)
    if (const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get()) world = hub->GetGameSynDataBehavior();
  if (!world) return;
  // A loop that is unknown or not running is sent as 0, whatever duration its entry still holds.
  const auto seconds = [&](GameEventId id) {
    auto it = eventInfo_.find(id);
    return it != eventInfo_.end() && it->second.isRunning ? it->second.Duration : 0.0f;
  };
  world->timeX2GoldEvent.Set(seconds(GameEventId::x2Gold));
  world->timeX2IngredientEvent.Set(seconds(GameEventId::x2Ingredient));
  world->timeX2ShardEvent.Set(seconds(GameEventId::x2Shard));
  world->timeX3DiamondEvent.Set(seconds(GameEventId::x3Diamond));
  world->timePkIsLand.Set(seconds(GameEventId::PkIsland));
  world->timeWereWolf.Set(seconds(GameEventId::WereWolf));
  SyncBossPositions(*world);
  SyncArenaTimes(*world);
}

void EventManager::SetGameSynDataBehavior(GameSynDataBehavior* behaviour) { gameSynDataBehavior_ = behaviour; }

// For the looping events this lasts until the next tick, where AggregateEventLoopInfo works out
// both the flag and the duration again.
void EventManager::SetEventRunning(GameEventId id, bool isRunning) { eventInfo_[id].isRunning = isRunning; }

void EventManager::SetEventDuration(GameEventId id, float duration) { eventInfo_[id].Duration = duration; }

// When the id is unknown, `info` is left as the caller passed it.
bool EventManager::TryGetEventInfo(GameEventId gameEventId, EventInfo& info) const {
  auto it = eventInfo_.find(gameEventId);
  if (it == eventInfo_.end()) return false;
  info = it->second;
  return true;
}

// ---- legacy arenas

bool EventManager::TryGetLegacyArenaGameEventWindow(int32_t arenaId, DateTime now, bool& isActive,
                                                    DateTime& activeEndTime, DateTime& nextStartTime,
                                                    std::shared_ptr<GameEventTime>& currentGameEventTime) const {
  // Ids outside 0 to 2 return false and leave the outputs untouched. Id 1 reads the ClanArena
  // records, 0 and 2 the Coloseum ones.
  if (arenaId < 0 || arenaId > 2) return false;
  isActive = false;
  // These extremes are the starting points for taking the latest end and the earliest next start
  // below. They remain when no record supplies a value, so callers should expect them.
  activeEndTime = DateTime::MinValue();
  nextStartTime = DateTime::MaxValue();
  currentGameEventTime = nullptr;
  const GameEventId id = arenaId == 1 ? GameEventId::ClanArena : GameEventId::Coloseum;
  const DateTime utcNow = EventClock::ToUtc(now);
  bool found = false;
  for (const auto& record : gameEvents_) {
    if (!record || record->eventId != id) continue;
    // True as soon as a record of the event exists, even when it is over. The result therefore
    // says that the event is configured, while `isActive` says whether it is open.
    found = true;
    EventSchedule scratch;
    const EventSchedule& schedule = ScheduleOf(*record, scratch);
    if (record->state == GameEventState::Completed || Calendar::IsComplete(schedule, utcNow)) continue;
    if (Calendar::IsPlayable(schedule, utcNow)) {
      isActive = true;
      const EventWindow* window = Calendar::GetEventTime(schedule, utcNow);
      // An open event without a window runs to its effective end, and `currentGameEventTime` is
      // then null.
      const DateTime end = window ? Calendar::ServerEndTime(*window, utcNow) : schedule.effectiveEnd;
      // Among several open records the one that ends last wins. The held value is in the caller's
      // kind of time, so it is turned back to UTC before comparing.
      if (end > EventClock::ToUtc(activeEndTime)) {
        activeEndTime = EventClock::ToKindOf(end, now);
        currentGameEventTime = window ? record->gameEventTimes[window->index] : nullptr;
      }
      continue;
    }
    // The earlier of the start day and the nearest window's start is taken, if it is still ahead
    // and sooner than what earlier records gave.
    DateTime next = EventClock::ToUtc(nextStartTime);
    if (schedule.startDay > utcNow && schedule.startDay < next) next = schedule.startDay;
    if (const EventWindow* nearest = Calendar::GetNearestEventTime(schedule, utcNow)) {
      const DateTime start = Calendar::ServerStartTime(*nearest, utcNow);
      if (start > utcNow && start < next) next = start;
    }
    nextStartTime = EventClock::ToKindOf(next, now);
  }
  return found;
}

// ---- look-ups

std::shared_ptr<GameEventData> EventManager::GetGameEventData(std::string_view id) const {
  // Searches the server's records only; GetLocalGameEventData is the counterpart for a received
  // list.
  for (const auto& record : gameEvents_)
    if (record && record->id.str() == id) return record;
  return nullptr;
}

std::shared_ptr<GameEventData> EventManager::GetGameEventData(GameEventId gameEventId) const {
  // The server's list is used whenever it has records, so a process that holds both lists answers
  // from its own.
  const Records& list = gameEvents_.empty() ? gameEventsLocal_ : gameEvents_;
  for (const auto& record : list)
    if (record && record->eventId == gameEventId) return record;
  return nullptr;
}

// Measures how close `now` is to the nearer edge of each record's nearest window. At 12:00 a
// window from 10:00 to 13:00 is one hour away and one from 14:00 to 16:00 is two, so the first
// wins. Records without a window are left out, and on a tie the earlier one in the list stays.
std::shared_ptr<GameEventData> EventManager::NearestOf(const Records& records, GameEventId id, DateTime now) const {
  std::shared_ptr<GameEventData> best;
  int64_t bestDistance = 0;
  for (const auto& record : records) {
    if (!record || record->eventId != id) continue;
    EventSchedule scratch;
    const EventSchedule& schedule = ScheduleOf(*record, scratch);
    const EventWindow* window = Calendar::GetNearestEventTime(schedule, now);
    if (!window) continue;
    const int64_t distance = std::min(std::llabs((Calendar::ServerStartTime(*window, now) - now).ticks),
                                      std::llabs((Calendar::ServerEndTime(*window, now) - now).ticks));
    if (!best || distance < bestDistance) {
      best = record;
      bestDistance = distance;
    }
  }
  return best;
}

std::shared_ptr<GameEventData> EventManager::GetNearestGameEventData(GameEventId id) const {
  return NearestOf(gameEvents_, id, EventClock::EventNow());
}

std::shared_ptr<GameEventData> EventManager::GetNearestLocalGameEventData(GameEventId gameEventId) const {
  return NearestOf(gameEventsLocal_, gameEventId, EventClock::EventNow());
}

DateTime EventManager::GetNextEventEndTime(const GameEventData& gameEvent, DateTime now) const {
  EventSchedule scratch;
  // Worked out in UTC and handed back in the kind of time the caller used.
  return EventClock::ToKindOf(Calendar::GetNextEventEndTime(ScheduleOf(gameEvent, scratch), EventClock::ToUtc(now)),
                              now);
}

std::shared_ptr<GameEventData> EventManager::GetLocalGameEventData(std::string_view id) const {
  for (const auto& record : gameEventsLocal_)
    if (record && record->id.str() == id) return record;
  return nullptr;
}

std::shared_ptr<GameEventData> EventManager::GetLocalGameEventData(GameEventId gameEventId) const {
  for (const auto& record : gameEventsLocal_)
    if (record && record->eventId == gameEventId) return record;
  return nullptr;
}

std::shared_ptr<GameEventData> EventManager::GetLocalGameEventDataByLeaderboard(int32_t leaderboardId) const {
  for (const auto& record : gameEventsLocal_)
    if (record && record->leaderboardConfig == leaderboardId) return record;
  return nullptr;
}

bool EventManager::IsGameEventExist(int32_t configId) const {
  return GetLocalGameEventData(std::to_string(configId)) != nullptr;
}

// Goes from the record's id to its configured row, then to that row's leaderboard and its
// currency. Records whose id is not a number, or whose row or leaderboard is missing, are left
// out.
EventManager::Records EventManager::GetGameEventDataByCurrency(int32_t currencyId) const {
  Records out;
  BM::DataHolder& data = BM::DataHolder::Instance();
  for (const auto& record : gameEventsLocal_) {
    const int32_t configId = record ? ConfigIdOf(*record) : -1;
    if (configId < 0) continue;
    const auto row = data.GetData<BM::GameEvent>(configId);
    const auto board = row ? data.GetData<BM::LeaderboardConfig>(row->leaderboardConfigId) : nullptr;
    if (board && static_cast<int32_t>(board->currencyType) == currencyId) out.push_back(record);
  }
  return out;
}

std::shared_ptr<GameEventData> EventManager::GetNewArenaGameEventData(int32_t arenaId) const {
  for (const auto& record : gameEventsLocal_)
    if (record && record->arenaId == arenaId) return record;
  return nullptr;
}

std::shared_ptr<BM::GameEventTime> EventManager::GetNearestEventTime(const GameEventData& gameEventData,
                                                                     DateTime now) const {
  EventSchedule scratch;
  const EventWindow* window = Calendar::GetNearestEventTime(ScheduleOf(gameEventData, scratch), EventClock::ToUtc(now));
  // The index refers to the record's own window list, so it is checked against the list's size
  // before use.
  if (!window || gameEventData.gameEventTimes.IsNull() || window->index >= gameEventData.gameEventTimes.size())
    return nullptr;
  return gameEventData.gameEventTimes[window->index];
}

float EventManager::GetRemainingEventSeconds(GameEventId gameEventId, DateTime now) const {
  const DateTime utcNow = EventClock::ToUtc(now);
  // The server decides on its own records; a client on the list it received.
  const auto nearest = NearestOf(gameEvents_.empty() ? gameEventsLocal_ : gameEvents_, gameEventId, utcNow);
  // The answer is 0 when there is no such event, when the nearest one is not open, or when it is
  // open by its days alone and has no window whose end could be counted down to.
  if (!nearest) return 0;
  EventSchedule scratch;
  const EventSchedule& schedule = ScheduleOf(*nearest, scratch);
  if (!Calendar::IsPlayable(schedule, utcNow)) return 0;
  const EventWindow* window = Calendar::GetEventTime(schedule, utcNow);
  if (!window) return 0;
  const double seconds = (Calendar::ServerEndTime(*window, utcNow) - utcNow).TotalSeconds();
  return seconds > 0 ? static_cast<float>(seconds) : 0.0f;
}

std::vector<IEventManager::GameEventTiming> EventManager::LocalGameEvents(DateTime now) const {
  std::vector<GameEventTiming> out;
  const DateTime utcNow = EventClock::ToUtc(now);
  for (const auto& record : gameEventsLocal_) {
    if (!record) continue;
    EventSchedule scratch;
    const EventSchedule& schedule = ScheduleOf(*record, scratch);
    GameEventTiming timing;
    timing.eventId = record->eventId;
    timing.startDay = record->startDay;
    // Only custom windows with a readable clock give a start time; preset windows show up through
    // the effective end alone.
    for (const EventWindow& window : schedule.windows)
      if (window.type == BM::GameEventTimeType::Custom && window.hasClock)
        timing.customStarts.push_back(EventClock::ToKindOf(Calendar::ServerStartTime(window, utcNow), now));
    timing.effectiveEnd = EventClock::ToKindOf(Calendar::ServerEffectiveEndDay(schedule), now);
    out.push_back(std::move(timing));
  }
  return out;
}

// ---- the event list

platform::List<std::shared_ptr<GameEventData>> EventManager::GetGameEventDatasForClient() const {
  // Orders the list for display in three groups: running events, then those still ahead, then the
  // rest. Records that are running but already Completed fall into the last group.
  const DateTime now = EventClock::EventNow();
  struct Keyed {
    int priority;
    int64_t key;
    std::size_t position;
    std::shared_ptr<GameEventData> record;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(gameEvents_.size());
  for (std::size_t i = 0; i < gameEvents_.size(); ++i) {
    const auto& record = gameEvents_[i];
    if (!record) continue;
    EventSchedule scratch;
    const EventSchedule& schedule = ScheduleOf(*record, scratch);
    const DateTime start = schedule.startDay;
    const DateTime end = Calendar::ServerEffectiveEndDay(schedule);
    // The sort is ascending, so a negated time puts the latest first: the most recently ended
    // here, the most recently started among running events. Starts at 100 and 300 become -100 and
    // -300, and 300 leads. Events still ahead keep a positive key, so the soonest leads.
    Keyed entry{2, -end.ticks, i, record};
    if (record->state != GameEventState::Completed && start <= now && now <= end)
      entry = Keyed{0, -start.ticks, i, record};
    else if (now < start)
      entry = Keyed{1, start.ticks, i, record};
    keyed.push_back(std::move(entry));
  }
  // The position in the list breaks ties, since std::sort does not keep equal entries in order.
  std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    return std::tie(a.priority, a.key, a.position) < std::tie(b.priority, b.key, b.position);
  });
  platform::List<std::shared_ptr<GameEventData>> out{};
  for (auto& entry : keyed) out.push_back(std::move(entry.record));
  return out;
}

// The event list and the area-clash map keep separate times, so asking for one does not block the
// other.
bool EventManager::TakeClientRequest(const platform::RemoteClient& connection) {
  return TakeRequest(lastClientRequest_, connection);
}

bool EventManager::TakeAreaClashRequest(const platform::RemoteClient& connection) {
  return TakeRequest(lastAreaClashRequest_, connection);
}

// Each command gets its own table of times, made at its first request.
bool EventManager::TakeCommandRequest(std::string_view command, const platform::RemoteClient& connection) {
  auto it = lastCommandRequests_.find(command);
  if (it == lastCommandRequests_.end())
    it = lastCommandRequests_.emplace(std::string(command), std::map<int, double>{}).first;
  return TakeRequest(it->second, connection);
}

bool EventManager::TakeRequest(std::map<int, double>& last, const platform::RemoteClient& connection) const {
  const double now = engine().realtimeSinceStartup();
  // Connection ids would pile up otherwise. Past 256 entries those without a live connection are
  // removed; live ones are kept, so the table may stay larger.
  if (last.size() > 256)
    std::erase_if(last,
                  [](const auto& entry) { return platform::NetworkServer::FindConnection(entry.first) == nullptr; });
  auto [it, fresh] = last.try_emplace(connection.connectionId(), now);
  if (fresh) return true;
  // A refusal does not move the stored time, so frequent asking does not push the next grant away.
  // With an interval of 1 second, requests at 0, 0.4 and 1.0 are granted, refused and granted.
  if (now - it->second < clientRequestInterval) return false;
  it->second = now;
  return true;
}

void EventManager::PushGameEventDataToClients() {
  const NetworkManagerMMO* network = NetworkManagerMMO::Instance();
  if (!network) return;
  const std::string_view signature = PlayerCallRegistry::RequirePlayerSignature("RpcGetGameEventDatasCallback");
  // Built at the first logged-in player and reused for the others, so the sort runs once per push,
  // or not at all when nobody is there to receive it.
  std::optional<platform::List<std::shared_ptr<GameEventData>>> list;
  for (platform::RemoteClient* connection : platform::NetworkServer::Connections()) {
    platform::NetworkIdentity* identity = connection ? connection->identity() : nullptr;
    PlayerBehavior* player = identity ? identity->GetComponent<PlayerBehavior>() : nullptr;
    if (!player || network->AccountOf(connection).empty()) continue;
    if (!list) list = GetGameEventDatasForClient();
    player->SendToOwner(signature, *list);
  }
}

// ---- client

void EventManager::SetLocalData(platform::List<std::shared_ptr<GameEventData>> gameEvents) {
  // The received list replaces the old one entirely; a null list leaves it empty, and null records
  // are dropped.
  gameEventsLocal_.clear();
  if (!gameEvents.IsNull())
    for (auto& record : gameEvents)
      if (record) gameEventsLocal_.push_back(std::move(record));
  // Set even for an empty list, which tells a client that received no events from one still
  // waiting for the reply.
  haveLocalData_ = true;
  CacheSchedules();
}

void EventManager::OnHaveGameDataConfig(BM::SeasonEventType seasonEventType) {
  seasonEventType_ = seasonEventType;
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const auto config = hub ? hub->GetGameDataConfig() : nullptr;
  // The season event type above is kept even when there is no configuration to read obstacles
  // from.
  if (!config || config->globalArena.IsNull()) return;
  for (const auto& obstacle : config->globalArena)
    if (obstacle) AddGlobalArenaObstacleData(*obstacle);
}

// ---- IEventTimeExtension

namespace {

// The window keeps a pointer to `time`, so it must not outlive it. Both clocks have to be
// readable; with only one the window counts as having none, and its start and end stay at their
// defaults.
EventWindow WindowOf(const BM::GameEventTime& time) {
  EventWindow window;
  window.time = &time;
  window.dayOfWeek = time.dayOfWeek;
  window.type = time.timeType;
  const auto start = Calendar::ParseClockZ(time.timeStart.str());
  const auto end = Calendar::ParseClockZ(time.timeEnd.str());
  window.hasClock = start && end;
  if (window.hasClock) window.start = *start, window.end = *end;
  return window;
}

const BM::StandardEventTimeConversions& StandardArenaDays() {
  static const BM::StandardEventTimeConversions standard;
  return standard;
}

}  // namespace

DateTime EventManager::ServerStartTime(const GameEventTime& gameEventTime, DateTime now) const {
  const EventWindow window = WindowOf(gameEventTime);
  // A window without a readable clock never opens.
  if (!window.hasClock) return DateTime::MaxValue();
  return EventClock::ToKindOf(Calendar::ServerStartTime(window, EventClock::ToUtc(now)), now);
}

DateTime EventManager::ServerEndTime(const GameEventTime& gameEventTime, DateTime now) const {
  const EventWindow window = WindowOf(gameEventTime);
  // The counterpart of MaxValue as a start: an end before any `now`, so a window without a
  // readable clock does not look open.
  if (!window.hasClock) return DateTime::MinValue();
  return EventClock::ToKindOf(Calendar::ServerEndTime(window, EventClock::ToUtc(now)), now);
}

bool EventManager::IsInActiveTime(const GameEventTime& gameEventTime, DateTime now) const {
  return Calendar::IsInActiveTime(WindowOf(gameEventTime), EventClock::ToUtc(now));
}

// Arena days go through the standard conversions and not through the cached event schedules.
DateTime EventManager::ServerStartDay(const BM::Arena& arena) const {
  return StandardArenaDays().ServerStartDay(arena);
}

DateTime EventManager::ServerEndDay(const BM::Arena& arena, DateTime now) const {
  return StandardArenaDays().ServerEndDay(arena, now);
}

// There is no `now` to take the kind of time from, so an empty local time is passed to have the
// result in local time.
DateTime EventManager::ServerEffectiveEndDay(const GameEventData& gameEventData) const {
  EventSchedule scratch;
  return EventClock::ToKindOf(Calendar::ServerEffectiveEndDay(ScheduleOf(gameEventData, scratch)),
                              DateTime(0, platform::DateTimeKind::Local));
}
