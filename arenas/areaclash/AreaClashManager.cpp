/*
 * Keeps the AreaClash buildings on the server in line with the events that are playable now.
 * Update gathers frame time and hands it to RunServerStep, which takes away the buildings of ended
 * events, places those of new ones, and heals or revives the rest. The rows read in Awake are the
 * templates, while placed_ holds the live state per event key: the building, its holding clan and
 * its time down. A capture is noted in placed_ first and reaches the building when Place makes it
 * again. The heal functions turn the event's schedule into a rate that grows with time, and
 * CanAttackAreaClash answers separately whether a hit is allowed.
 */
#include "arenas/areaclash/AreaClashManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <string>

#include "arenas/events/EventManager.h"
#include "characters/CharacterBehavior.h"
#include "core/log/BattleManagerLog.h"
#include "data/download/TextResource.h"
#include "data/ports/IDataHub.h"
#include "data/records/Card.h"
#include "data/records/CharacterData.h"
#include "data/records/DataHubQueries.h"
#include "data/records/SeasonRecords.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/records/Json.h"
#include "platform/replication/NetworkServer.h"

namespace {

namespace ClashCalendar = EventTimeExtension;
using BMClash = KDR::DataModels::BaseModels::GameEventTimeType;

void ClashLog(KDR::DataModels::BaseModels::GameLogType type, const std::string& text) {
  BattleManagerLog::Log(type, "[AreaClashManager] " + text);
}

}  // namespace

// A second manager returns before it binds the service, so the first one stays registered. Rows
// that are already filled are kept, and a table that is absent or throws leaves them empty, in
// which case events get no buildings.
void AreaClashManager::Awake() {
  if (Instance() && Instance() != this) return;
  SetInstance(this);
  binding_ = std::make_unique<platform::ServiceBinding<IAreaClashManager>>(this);
  if (!buildingRows.empty()) return;
  try {
    if (const auto text = KDR::DataModels::LoadTextResource(kBuildingTableResource))
      buildingRows = ParseBuildingRows(*text);
  } catch (const std::exception& e) {
    ClashLog(KDR::DataModels::BaseModels::GameLogType::Error, e.what());
  }
}

void AreaClashManager::Update() {
  if (Instance() != this || !platform::NetworkServer::active()) return;
  stepTimer_ += engine().deltaTime();
  if (stepTimer_ < tickInterval) return;
  // The step gets the time that really passed, not tickInterval: with an interval of 1 and frames
  // adding up to 1.05, heal and down time advance by 1.05.
  const float seconds = stepTimer_;
  stepTimer_ = 0;
  if (const EventManager* events = EventManager::Instance())
    RunServerStep(events->gameEvents(), EventClock::EventNow(), seconds);
}

// Text that does not read as a whole gives no rows, while a bad row costs only itself. Order
// matters to callers, because a row's index in the result becomes part of its building's id.
std::vector<AreaClashManager::BuildingRow> AreaClashManager::ParseBuildingRows(std::string_view text) {
  using GameLogType = KDR::DataModels::BaseModels::GameLogType;
  platform::List<std::shared_ptr<BuildingRow>> read;
  if (!platform::TryReadJsonText(text, read)) {
    ClashLog(GameLogType::Error, "the area clash buildings' table does not read: no building is placed");
    return {};
  }
  std::vector<BuildingRow> rows;
  for (const auto& row : read) {
    if (!row) continue;
    // The finite checks keep NaN and infinity out of positions and heal sums. Capping the heal at
    // the final rate means a row can only grow towards that rate.
    const bool sound = row->cardId > 0 && std::isfinite(row->posX) && std::isfinite(row->posY) &&
                       std::isfinite(row->healPerSecond) && row->healPerSecond >= 0 &&
                       row->healPerSecond <= AreaClashFinalHealPerSecond;
    if (!sound || rows.size() >= kMaxBuildings) {
      ClashLog(GameLogType::Warning, "an area clash building of card " + std::to_string(row->cardId) +
                                         " is left out: its place or heal is out of range, or the table is full");
      continue;
    }
    rows.push_back(*row);
  }
  return rows;
}

// Season and id together make the key, so season 3 with id "a" gives "3:a" and the same id in
// another season stays apart.
std::string AreaClashManager::EventKey(const GameEventData& gameEvent) {
  return std::to_string(gameEvent.seasonId) + ":" + gameEvent.id.str();
}

// An empty result means either that no clan holds the building or that the event or id is unknown.
std::string AreaClashManager::BuildingClan(std::string_view eventKey, std::string_view buildingId) const {
  if (auto it = placed_.find(eventKey); it != placed_.end())
    for (const Placed& placed : it->second)
      if (placed.id == buildingId) return placed.clan;
  return {};
}

std::vector<std::string> AreaClashManager::PlacedBuildingIds(std::string_view eventKey) const {
  std::vector<std::string> ids;
  if (auto it = placed_.find(eventKey); it != placed_.end())
    for (const Placed& placed : it->second)
      if (placed.building) ids.push_back(placed.id);
  return ids;
}

// Serves both the first placing and each revival, so everything a past life left behind is reset
// here. On failure it returns before touching placed, and the caller decides whether to try again.
bool AreaClashManager::Place(Placed& placed) const {
  using namespace KDR::DataModels::BaseModels;
  const std::shared_ptr<Card> card = FindCard(placed.row.cardId);
  if (!createBuilding || !card) {
    ClashLog(GameLogType::Warning,
             "no building maker or no card " + std::to_string(placed.row.cardId) + ": " + placed.id + " is not placed");
    return false;
  }
  auto record = std::make_shared<CharacterData>();
  record->id = platform::Str(placed.id);
  record->cardId = placed.row.cardId;
  record->posX = placed.row.posX;
  record->posY = placed.row.posY;
  platform::GameObject* object = createBuilding(record);
  auto* building = object ? object->GetComponent<CharacterBehavior>() : nullptr;
  if (!building) {
    ClashLog(GameLogType::Warning,
             placed.id + " could not be made from the pool of card " + std::to_string(placed.row.cardId));
    return false;
  }
  // Clanless at first, any player clan may attack it; once captured, every clan but the captor.
  building->NetworkclanId(platform::Str(placed.clan));
  // Without this, an earlier killer could be credited with the next fall.
  building->lastKiller = {};
  building->SetFullHealth();
  placed.building = building;
  // Zero marks the building as not yet counted down, which lets RunServerStep call TakeCapture at
  // its next fall.
  placed.downSeconds = 0;
  return true;
}

// Only a killer from another user clan changes the holder; with no killer, no user clan or the
// same clan, the present one stays. The building's own clan id is not changed here, since Place
// sets it on revival.
void AreaClashManager::TakeCapture(Placed& placed, const std::string& eventKey) {
  const CharacterBehavior* building = placed.building.get();
  const CharacterBehavior* killer = building ? building->lastKiller.get() : nullptr;
  if (!killer) return;
  const std::string clan = killer->clanId.Value().str();
  if (!CharacterBehavior::IsUserClan(clan) || clan == placed.clan) return;
  placed.clan = clan;
  ClashLog(KDR::DataModels::BaseModels::GameLogType::GameEvent,
           placed.id + " of " + eventKey + " is captured by clan " + clan);
}

void AreaClashManager::TakeAway(const std::string& eventKey) {
  auto it = placed_.find(eventKey);
  if (it == placed_.end()) return;
  for (const Placed& placed : it->second)
    if (destroyBuilding && placed.building) destroyBuilding(placed.row.cardId, placed.id);
  placed_.erase(it);
  if (EventManager* events = EventManager::Instance()) events->SetAreaClashBuildings(eventKey, {});
  ClashLog(KDR::DataModels::BaseModels::GameLogType::GameEvent, "the buildings of " + eventKey + " are taken away");
}

void AreaClashManager::RunServerStep(const std::vector<std::shared_ptr<GameEventData>>& records, platform::DateTime now,
                                     float seconds) {
  using namespace KDR::DataModels::BaseModels;
  EventManager* events = EventManager::Instance();
  if (!events || !platform::NetworkServer::active()) return;
  std::map<std::string, std::shared_ptr<GameEventData>, std::less<>> playable;
  for (const auto& record : records)
    if (record && record->eventId == GameEventId::AreaClash && events->IsPlayable(*record, now))
      playable.emplace(EventKey(*record), record);
  // Keys are copied out first because TakeAway erases from placed_, which would break a loop
  // running over it.
  std::vector<std::string> ended;
  for (const auto& [key, buildings] : placed_)
    if (!playable.count(key)) ended.push_back(key);
  for (const std::string& key : ended) TakeAway(key);
  for (const auto& [key, record] : playable) {
    // The entry stays even if no building could be made, so placing for an event is tried once and
    // not repeated at every step.
    auto [it, isNew] = placed_.try_emplace(key);
    std::vector<Placed>& buildings = it->second;
    if (isNew) {
      std::vector<AreaClashMapData> listed;
      for (std::size_t i = 0; i < buildingRows.size(); ++i) {
        // The id uses the row's index, so a row that fails to place leaves a gap and does not
        // shift the ids after it.
        Placed placed{std::string(PoolIdPrefix) + key + "_" + std::to_string(i), buildingRows[i], {}, 0, {}};
        if (!Place(placed)) continue;
        listed.push_back({platform::Str(placed.id), placed.row.cardId, placed.row.posX, placed.row.posY});
        buildings.push_back(std::move(placed));
      }
      events->SetAreaClashBuildings(key, std::move(listed));
      ClashLog(GameLogType::GameEvent, std::to_string(buildings.size()) + " buildings placed for " + key);
      continue;
    }
    const float progress = CalculateHealProgress(record.get(), now);
    for (Placed& placed : buildings) {
      CharacterBehavior* building = placed.building.get();
      // A building that is missing, inactive or without health counts as down.
      const bool standing = building && building->gameObject().activeInHierarchy() && building->GetHealth() > 0;
      if (standing) {
        // The rate is per second, so a rate of 10 over a step of 1.5 seconds adds 15 health.
        const float heal = CalculateEffectiveHeal(placed.row.healPerSecond, progress) * seconds;
        if (!building->IsFullHealth()) building->AddHealth(static_cast<int32_t>(std::lround(heal)));
        continue;
      }
      // The blow that brought it down decides who holds it when it stands again.
      if (placed.downSeconds == 0) TakeCapture(placed, key);
      // The step that first finds it down already counts in full towards the delay. If Place fails
      // later, the sum is kept, so the next step tries again at once.
      placed.downSeconds += seconds;
      if (placed.downSeconds < AreaClashReviveDelaySeconds) continue;
      // Down long enough: what is left of it goes, and it stands again whole.
      if (destroyBuilding) destroyBuilding(placed.row.cardId, placed.id);
      placed.building = {};
      Place(placed);
    }
  }
}

void AreaClashManager::OnDestroy() {
  binding_.reset();
  ClearInstanceIf(this);
}

// Gives the elapsed share of the span: from 10:00 to 14:00, 11:00 gives 0.25. The first check also
// rules out division by zero for an empty or reversed span.
float AreaClashManager::CalculateHealProgress(platform::DateTime now, platform::DateTime start,
                                              platform::DateTime end) {
  if (end <= start || now <= start) return 0.0f;
  if (now >= end) return 1.0f;
  const float progress = static_cast<float>((now - start).TotalSeconds() / (end - start).TotalSeconds());
  return std::clamp(progress, 0.0f, 1.0f);
}

float AreaClashManager::CalculateHealProgress(const GameEventData* gameEvent, platform::DateTime now) {
  if (!gameEvent) return 0.0f;
  const EventSchedule schedule = ClashCalendar::Compile(*gameEvent, "+07:00", nullptr);
  return CalculateHealProgress(schedule, now);
}

// Custom windows, if there are any, replace the event's whole span. Inside an open window progress
// runs from that window's start to its end; outside, it is 1 once an occurrence has finished and 0
// before that.
float AreaClashManager::CalculateHealProgress(const EventSchedule& schedule, platform::DateTime now) {
  const platform::DateTime startDay = schedule.startDay;
  const platform::DateTime endDay = ClashCalendar::ServerEffectiveEndDay(schedule);
  bool hasCustom = false;
  std::optional<platform::DateTime> latestFinished;
  for (const EventWindow& window : schedule.windows) {
    if (window.type != BMClash::Custom) continue;
    // Set before the clock check, so a Custom window without a clock still rules out the
    // whole-span fallback.
    hasCustom = true;
    if (!window.hasClock) continue;
    if (ClashCalendar::IsDayOfWeek(window.dayOfWeek, now) && ClashCalendar::IsInActiveTime(window, now))
      return CalculateHealProgress(now, ClashCalendar::ServerStartTime(window, now),
                                   ClashCalendar::ServerEndTime(window, now));
    // Eight days are needed for weekly windows: on a Monday at noon, a Monday window from 20:00 to
    // 22:00 has not finished today, and its last occurrence is found at back = 7.
    for (int back = 0; back <= 7; ++back) {
      const platform::DateTime day = now.AddDays(-back);
      if (window.dayOfWeek >= 0 && day.DayOfWeek() != window.dayOfWeek) continue;
      const platform::DateTime start = ClashCalendar::TodayAtUtc(day, window.start);
      platform::DateTime end = ClashCalendar::TodayAtUtc(day, window.end);
      // A window from 22:00 to 02:00 ends on the following day.
      if (end <= start) end = end.AddDays(1);
      // Only occurrences lying wholly within the event's days count, so one from before the event
      // started cannot raise the heal.
      if (start >= startDay && end <= endDay && end <= now && (!latestFinished || end > *latestFinished))
        latestFinished = end;
    }
  }
  if (hasCustom) return latestFinished ? 1.0f : 0.0f;
  return CalculateHealProgress(now, startDay, endDay);
}

// Moves in a straight line from the base to the final rate: a base of 20 and a final rate of 100
// would give 40 at progress 0.25. A base already at or above the final rate is returned as it is,
// never lowered.
float AreaClashManager::CalculateEffectiveHeal(float baseHeal, float progress) {
  if (baseHeal >= AreaClashFinalHealPerSecond) return baseHeal;
  return baseHeal + (AreaClashFinalHealPerSecond - baseHeal) * std::clamp(progress, 0.0f, 1.0f);
}

bool AreaClashManager::CanAttackAreaClash(const CharacterBehavior& attacker, const CharacterBehavior& target) const {
  using CharacterType = KDR::DataModels::BaseModels::CharacterType;
  if (target.characterType != CharacterType::Building) return false;
  const EventManager* events = EventManager::Instance();
  const KDR::DataModels::BaseModels::IDataHub* hub = platform::Service<KDR::DataModels::BaseModels::IDataHub>::Get();
  if (!events || !hub) return false;
  // A client asks its received list; the server, which receives none, its own records.
  const std::vector<std::shared_ptr<GameEventData>> local = events->GetLocalGameEventDatas();
  const std::vector<std::shared_ptr<GameEventData>>& list = local.empty() ? events->gameEvents() : local;
  if (list.empty()) return false;
  const platform::DateTime now = hub->ServerNow();
  bool playable = false;
  for (const auto& record : list)
    if (record && record->eventId == KDR::DataModels::BaseModels::GameEventId::AreaClash &&
        events->IsPlayable(*record, now)) {
      playable = true;
      break;
    }
  if (!playable) return false;
  // Summoned mobs may attack like players, but they too must carry a user clan.
  if (attacker.characterType != CharacterType::Player && !attacker.IsSummonMob()) return false;
  const std::string_view clan(attacker.clanId.Value());
  if (!CharacterBehavior::IsUserClan(clan)) return false;
  const std::string_view targetClan(target.clanId.Value());
  // A building without a clan is open to every user clan, a held one to all but its holder.
  return targetClan.empty() || targetClan != clan;
}
