#include "arenas/areaclash/AreaClashManager.h"

#include <algorithm>
#include <optional>

#include "arenas/events/EventManager.h"
#include "characters/CharacterBehavior.h"
#include "data/ports/IDataHub.h"
#include "data/records/SeasonRecords.h"

namespace {

namespace ClashCalendar = EventTimeExtension;
using BMClash = KDR::DataModels::BaseModels::GameEventTimeType;

}  // namespace

void AreaClashManager::Awake() {
  if (Instance() && Instance() != this) return;
  SetInstance(this);
  binding_ = std::make_unique<platform::ServiceBinding<IAreaClashManager>>(this);
}

void AreaClashManager::OnDestroy() {
  binding_.reset();
  ClearInstanceIf(this);
}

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

float AreaClashManager::CalculateHealProgress(const EventSchedule& schedule, platform::DateTime now) {
  const platform::DateTime startDay = schedule.startDay;
  const platform::DateTime endDay = ClashCalendar::ServerEffectiveEndDay(schedule);
  bool hasCustom = false;
  std::optional<platform::DateTime> latestFinished;
  for (const EventWindow& window : schedule.windows) {
    if (window.type != BMClash::Custom) continue;
    hasCustom = true;
    if (!window.hasClock) continue;
    if (ClashCalendar::IsDayOfWeek(window.dayOfWeek, now) && ClashCalendar::IsInActiveTime(window, now))
      return CalculateHealProgress(now, ClashCalendar::ServerStartTime(window, now),
                                   ClashCalendar::ServerEndTime(window, now));
    for (int back = 0; back <= 7; ++back) {
      const platform::DateTime day = now.AddDays(-back);
      if (window.dayOfWeek >= 0 && day.DayOfWeek() != window.dayOfWeek) continue;
      const platform::DateTime start = ClashCalendar::TodayAtUtc(day, window.start);
      platform::DateTime end = ClashCalendar::TodayAtUtc(day, window.end);
      if (end <= start) end = end.AddDays(1);
      if (start >= startDay && end <= endDay && end <= now && (!latestFinished || end > *latestFinished))
        latestFinished = end;
    }
  }
  if (hasCustom) return latestFinished ? 1.0f : 0.0f;
  return CalculateHealProgress(now, startDay, endDay);
}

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
  if (attacker.characterType != CharacterType::Player && !attacker.IsSummonMob()) return false;
  const std::string_view clan(attacker.clanId.Value());
  if (!CharacterBehavior::IsUserClan(clan)) return false;
  const std::string_view targetClan(target.clanId.Value());
  return targetClan.empty() || targetClan != clan;
}
