/*
 * Works out the reminders in one synchronous pass and hands each to the platform's notification
 * package as a delay from the present moment. Services are looked up at each use; a missing one
 * skips its part of the pass or leaves a text empty, without stopping the rest. The pass cancels
 * nothing itself, so two passes without a return of focus in between leave each notice twice. One
 * component is registered per context, and just that one initialises the package when it starts.
 */
#include "backend/notifications/LocalNotificationManager.h"

#include <cmath>

#include "core/time/DataUtilsDuration.h"
#include "core/time/DataUtilsTime.h"
#include "core/utils/Numeric.h"
#include "data/ports/IClientQuestManager.h"
#include "data/ports/IDataHub.h"
#include "data/records/Message.h"
#include "data/records/QuestData.h"
#include "data/static/DataHolder.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "net/ports/IEventManager.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/services/LocalNotifications.h"

namespace {

using KDR::DataModels::BaseModels::GameEventId;
using platform::DateTime;
using platform::Debug;
using platform::TimeSpan;
namespace DU = KDR::DataModel::Utils::DataUtils;

// Ids in the localised dialog table. The advance title also heads the notice for an event that has
// not begun, although that notice fires at the start itself.
constexpr int32_t kAdvanceTitleDialog = 395;
constexpr int32_t kOnTimeTitleDialog = 479;
constexpr int32_t kQuestDialog = 392;
// Lead time of the early notice before an arena, a custom event time or an event's end.
const TimeSpan kAdvance = TimeSpan::FromMinutes(30);

// The registration belongs to the current context, not to the whole process, so several engines
// can each have their own component. It is returned by reference because Awake and OnDestroy
// assign to it.
platform::Ref<LocalNotificationManager>& Registered() {
  static const platform::ContextLocal<platform::Ref<LocalNotificationManager>> instance;
  return instance.Get();
}

platform::ILocalNotifications* Package() { return platform::Service<platform::ILocalNotifications>::Get(); }

// Without a UI manager the text is empty and the notice is still scheduled.
std::string Dialog(int32_t id) {
  auto* ui = platform::Service<IUIManager>::Get();
  return ui ? ui->GetDialog(id) : std::string();
}

// Schedules at `at`, `now` being the step's clock.
void ScheduleAt(const std::string& title, const std::string& text, DateTime at, DateTime now) {
  // The package takes a delay, so both moments must come from the same clock. Callers check first
  // that `at` lies after `now`; nothing here turns a negative delay away.
  if (auto* package = Package()) package->Schedule(title, text, at - now);
}

std::string Prefix(const std::string& server) { return "[" + server + "] "; }

}  // namespace

LocalNotificationManager* LocalNotificationManager::Instance() { return Registered().get(); }

void LocalNotificationManager::Awake() {
  auto& registered = Registered();
  // The component that registered first stays. A later one removes its whole game object and
  // returns before it can overwrite the registration.
  if (registered && registered.get() != this) {
    gameObject().SetActive(false);
    platform::Destroy(&gameObject());
    return;
  }
  registered = this;
}

void LocalNotificationManager::Start() {
  // A component turned down in Awake must not initialise the package a second time.
  if (Registered().get() == this) StartCoroutine(StartRoutine());
}

void LocalNotificationManager::OnDestroy() {
  // The check keeps a rejected duplicate from unregistering the live component when it is
  // destroyed.
  if (Registered().get() == this) Registered() = nullptr;
}

platform::Routine LocalNotificationManager::StartRoutine() {
  Debug::Log("Initialize Local Push Notification");
  if (!Package()) {
    Debug::LogWarning("[LocalNotificationManager] Local notifications are not available on this platform.");
    co_return;
  }
  Package()->Initialize();
  Debug::Log("[LocalNotificationManager] ✅ Local Notification initialized successfully");
  co_yield platform::WaitForSeconds{2.0f};
  // The package is looked up again because the service may have changed during the wait. A
  // permission that is already granted is not asked for again.
  if (auto* package = Package(); package && !package->IsPermissionGranted()) RequestPermission();
}

void LocalNotificationManager::RequestPermission() {
  Debug::Log("Request Notification Permission");
  auto* package = Package();
  if (!package) return;
  // The answer can arrive after this component is gone, so the callback holds a Ref and drops the
  // answer when that yields null.
  platform::Ref<LocalNotificationManager> self(this);
  package->RequestPermission([self](bool granted, const std::string& message) {
    if (auto* m = self.get()) m->PermissionGranted(granted, message);
  });
}

void LocalNotificationManager::PermissionGranted(bool hasPermission, const std::string& message) {
  Debug::Log(hasPermission ? std::string("Permission Granted") : message);
}

void LocalNotificationManager::OnApplicationFocus(bool hasFocus) {
  if (hasFocus) {
    if (auto* package = Package()) package->CancelAll();
  } else {
    CreateNotification();
  }
}

std::string LocalNotificationManager::GetEventID(GameEventId gameEventId) {
  // The dialog ids have gaps, so they are listed one by one and cannot be computed from the
  // event's value.
  switch (gameEventId) {
    case GameEventId::SeasonStart: return Dialog(323);
    case GameEventId::TRex: return Dialog(324);
    case GameEventId::ClanAndOrcVillage: return Dialog(327);
    case GameEventId::ClanWorldBoss: return Dialog(329);
    case GameEventId::MidSeasonReward: return Dialog(331);
    case GameEventId::Coloseum: return Dialog(333);
    case GameEventId::OrcRevenge: return Dialog(335);
    case GameEventId::FinalSeasonReward: return Dialog(337);
    default: return KDR::EnumName(gameEventId);
  }
}

void LocalNotificationManager::CreateNotification() {
  // Stays empty without a session or an active region; titles then begin with "[] ".
  std::string server;
  if (auto* session = platform::Service<ISession>::Get())
    if (auto region = session->activeRegion()) server = region->RegionId.str();
  CreateArena(server);
  CreateQuest(server);
  CreateEvent(server);
  CreateLastVisit();
}

void LocalNotificationManager::CreateArena(const std::string& server) {
  auto* events = platform::Service<IEventManager>::Get();
  auto* hub = platform::Service<KDR::DataModels::BaseModels::IDataHub>::Get();
  if (!events || !events->haveLocalData() || !hub) return;
  const DateTime now = hub->ServerNow();
  const int32_t seasonDay = hub->GetSeasonDays();
  for (const auto& arena : events->LocalArenas(now)) {
    // With season day 5, an arena whose startDay is 6 is skipped and one with startDay 5 is kept.
    if (seasonDay < arena.startDay) continue;
    // The maximum date marks an arena with no start left; without this line it would get a notice
    // at the far end of the calendar.
    if (arena.nextStart >= DateTime::MaxValue()) continue;
    const DateTime advance = arena.nextStart - kAdvance;
    // Arenas have no notice at the start itself: one that begins in 20 minutes has an advance
    // moment 10 minutes ago and gets nothing.
    if (advance > now)
      ScheduleAt(Prefix(server) + Dialog(kAdvanceTitleDialog), GetEventID(GameEventId::Coloseum), advance, now);
  }
}

void LocalNotificationManager::CreateQuest(const std::string& server) {
  auto* quests = platform::Service<IClientQuestManager>::Get();
  auto* hub = platform::Service<KDR::DataModels::BaseModels::IDataHub>::Get();
  if (!quests || !hub) return;
  auto quest = quests->cyclicQuestData();
  // An empty timestamp gives no moment to count from.
  if (!quest || quest->lastUpdate.empty()) return;
  const DateTime lastUpdate = DU::StringToTime(quest->lastUpdate);
  const double duration = quest->GetQuestDuration();
  // Without the game's tuning values the duration is unknown: the largest float, past the calendar.
  if (!std::isfinite(duration) || duration >= (DateTime::MaxValue() - lastUpdate).TotalSeconds()) return;
  // The check above keeps this sum within the range of DateTime. Last updated 15 minutes ago with
  // a duration of 3600 s, the quest resets in 45 minutes.
  const DateTime reset = lastUpdate.AddSeconds(duration);
  // Quests are measured on CurrentTime, arenas and events on ServerNow, so the `now` of one method
  // must not be carried into another.
  const DateTime now = hub->CurrentTime();
  if (reset <= now) return;
  const std::string text = Dialog(kQuestDialog);
  const TimeSpan delay = reset - now;
  ScheduleAt("[" + server + "] Quest", text, reset, now);
  Debug::Log(KDR::Numeric::FormatText("[{0}] Quest {1} - Time {2}", server, text,
                                      DU::GetTimeFormatFromTotalSeconds(delay.TotalSeconds(), true, true)));
}

void LocalNotificationManager::CreateEvent(const std::string& server) {
  auto* events = platform::Service<IEventManager>::Get();
  auto* hub = platform::Service<KDR::DataModels::BaseModels::IDataHub>::Get();
  if (!events || !events->haveLocalData() || !hub) return;
  const DateTime now = hub->ServerNow();
  // Each event falls into the first case that fits: not started, running with custom times, or
  // running without them.
  for (const auto& e : events->LocalGameEvents(now)) {
    const DateTime start = DU::StringToTime(e.startDay);
    const std::string name = GetEventID(e.eventId);
    // An event still ahead gets this one notice, without server prefix; its custom times and its
    // end are left to a pass made after the start.
    if (now < start) {
      ScheduleAt(Dialog(kAdvanceTitleDialog), name, start, now);
      continue;
    }
    // Custom times replace the end notices, even when they have all passed.
    if (!e.customStarts.empty()) {
      for (const DateTime& customStart : e.customStarts) {
        // A time two hours ahead gives notices after 90 and 120 minutes, one ten minutes ahead
        // just the second, and a past one neither.
        if (customStart - kAdvance > now)
          ScheduleAt(Prefix(server) + Dialog(kAdvanceTitleDialog), name, customStart - kAdvance, now);
        if (customStart > now) ScheduleAt(Prefix(server) + Dialog(kOnTimeTitleDialog), name, customStart, now);
      }
      continue;
    }
    if (e.effectiveEnd > now) {
      if (e.effectiveEnd - kAdvance > now)
        ScheduleAt(Prefix(server) + Dialog(kAdvanceTitleDialog), name, e.effectiveEnd - kAdvance, now);
      ScheduleAt(Prefix(server) + Dialog(kOnTimeTitleDialog), name, e.effectiveEnd, now);
    }
  }
}

void LocalNotificationManager::CreateLastVisit() {
  auto* package = Package();
  if (!package) return;
  auto* ui = platform::Service<IUIManager>::Get();
  const int32_t language = ui ? ui->languageId() : 0;
  // Days 1, 2 and 6, counted from this pass. The index is also the id of the notification record,
  // so the array and the loop bound must change together with the records.
  static constexpr double kDelayHours[] = {24, 48, 144};
  auto& data = KDR::DataModels::BaseModels::DataHolder::Instance();
  for (int i = 0; i < 3; ++i) {
    auto record = data.GetData<KDR::DataModels::BaseModels::Notification>(i);
    // A missing record costs its own reminder; the others keep their delays.
    if (!record) continue;
    // Title and text in the one language the player reads.
    package->Schedule(record->GetName(language), record->GetDescription(language), TimeSpan::FromHours(kDelayHours[i]));
  }
}
