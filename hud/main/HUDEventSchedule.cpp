/*
 * Chooses which event, bonus and arena widgets of the HUD are on and fills their time and position
 * texts from the event schedules, the synchronised values and the server's clock. Scheduled events
 * are looked up by event or arena id and then meet in DisplayGameEventData, which makes the
 * show-or-hide choice for both kinds. Bonuses and the two colosseum widgets take their seconds
 * from synchronised values instead. The widgets are fields of the view and are switched through
 * its SetHUDElementActive, except the final-war one, whose object is switched directly. The
 * viking-rush widget can show only once its element has an object, which
 * EnsureVikingRushEventElement makes.
 */
#include "hud/main/HUDEventSchedule.h"

#include <algorithm>
#include <string>

#include "core/utils/Numeric.h"
#include "data/ports/IDataHub.h"
#include "data/ports/IEventTimeExtension.h"
#include "data/records/StandardEventTimeConversions.h"
#include "events/ports/ISession.h"
#include "hud/main/HUDView.h"
#include "hud/widgets/HUDFeatureSupport.h"
#include "hud/widgets/UiTimeHelper.h"
#include "net/GameSynDataBehavior.h"
#include "net/ports/IEventManager.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Service.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "ui/UIManager.h"
#include "world/manager/WorldManager.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::GameEventId;
using Id = HUDElementId;

namespace {

using hudfeature::Hub;
using hudfeature::LocalPlayer;

GameSynDataBehavior* SynState() {
  BM::IDataHub* hub = Hub();
  return hub ? hub->GetGameSynDataBehavior() : nullptr;
}

// The service is looked up on every call, so rules registered later take over at once; until then
// the static standard conversions answer. Callers can therefore use the result without a null
// check.
const BM::IEventTimeExtension& TimeRules() {
  static const BM::StandardEventTimeConversions standard;
  const BM::IEventTimeExtension* rules = platform::Service<BM::IEventTimeExtension>::Get();
  return rules ? *rules : standard;
}

// A negative dayOfWeek stands for every day; otherwise it must equal the weekday of the given
// time.
bool IsDayOfWeek(const BM::GameEventTime& time, platform::DateTime now) {
  return time.dayOfWeek < 0 || time.dayOfWeek == now.DayOfWeek();
}

void SetText(const platform::Ref<platform::Text>& text, const std::string& value) {
  if (platform::Text* t = text.get()) t->SetText(value);
}

bool InWarLand(const ILocalPlayer* player) { return player && player->land() == LandKind::War; }
bool InBeginnerLand(const ILocalPlayer* player) { return player && player->IsInBeginnerLand(); }

// The phase is an index into the table, so the order of the names matters: 2 gives "Siege". A
// number outside the table, such as 9, is shown as its digits instead of reading past the end.
std::string FinalWarPhaseName(int32_t phase) {
  static const char* const names[] = {"Closed", "Preparation", "Siege", "Transition", "Melee", "Peace", "Returning"};
  if (phase >= 0 && phase < static_cast<int32_t>(std::size(names))) return names[phase];
  return std::to_string(phase);
}

// Hours are not wrapped into days: 90000 seconds have 25 hours, and 3725 seconds split into 1, 2
// and 5. A negative input would make negative parts, so the caller clamps to 0 first.
std::string HoursMinutesSeconds(int64_t seconds) {
  std::string text;
  KDR::Numeric::AppendD(text, seconds / 3600, 2);
  text += ':';
  KDR::Numeric::AppendD(text, seconds / 60 % 60, 2);
  text += ':';
  KDR::Numeric::AppendD(text, seconds % 60, 2);
  return text;
}

}  // namespace

HUDEventSchedule::HUDEventSchedule(HUDView& view) : view_(view) {}

// Without a data hub the device's own clock stands in, so callers always get a usable time.
platform::DateTime HUDEventSchedule::ServerNow() const {
  const BM::IDataHub* hub = Hub();
  return hub ? hub->ServerNow() : platform::DateTime::Now();
}

// With no local player yet this answers true, so a missing player alone hides no widget.
bool HUDEventSchedule::IsOutsideSpecialLands() {
  const ILocalPlayer* player = LocalPlayer();
  if (!player) return true;
  const LandKind land = player->land();
  return !player->IsInBeginnerLand() && !player->IsInUndeadLand() && !player->IsInShipLand() &&
         land != LandKind::Undead && land != LandKind::War && land != LandKind::Survival;
}

// The integer division drops the begun minute and the 1 adds it back: 125 s give 125 / 60 + 1 = 3.
// Zero would also give 1, which is why DisplayHudElementEvent turns away anything not above zero
// before it calls this.
int32_t HUDEventSchedule::BonusMinutes(float seconds) { return KDR::Numeric::ToInt32(seconds) / 60 + 1; }

void HUDEventSchedule::Hide(HudEventElement& element, HUDElementId elementId) {
  view_.SetHUDElementActive(elementId, element.parent.get(), false);
}

void HUDEventSchedule::RefreshGameEvents() {
  IEventManager* events = platform::Service<IEventManager>::Get();
  GameSynDataBehavior* syn = SynState();
  const bool haveSchedules = events && events->haveLocalData();
  // Both sources are needed here: the schedules say when an event runs, and the synchronised data
  // says where. The clan events below carry no position and need the schedules alone.
  if (haveSchedules && syn) {
    DisplayOtherGameEvent(GameEventId::TRex, Id::Event_TRex, view_.redTRexEventElement, true, syn->redTRexPos.Value());
    DisplayOtherGameEvent(GameEventId::PoisonSlimeKing, Id::PoisonSlimeKing, view_.poisonSlimeKingEventElement, true,
                          syn->poisonSlimeKingPos.Value());
    DisplayOtherGameEvent(GameEventId::ClanWorldBoss, Id::Event_UndeadTRex, view_.undeadTRexEventElement, true,
                          syn->undeadTRexPos.Value());
    // This event has no synchronised position. With a top text its widget therefore shows during
    // the countdown only, because DisplayGameEventData hides a running event whose position is
    // zero.
    DisplayOtherGameEvent(GameEventId::OrcRevenge, Id::Event_OrcRevenge, view_.orcRevengeEventElement, true, {0, 0});
    DisplayOtherGameEvent(GameEventId::Hunting, Id::Event_Hunting, view_.huntingEventElement, true,
                          syn->merchandiseBearPos.Value());
    DisplayOtherGameEvent(GameEventId::SeasonEventBoss, Id::Event_SeasonBoss, view_.seasonBossEventElement, true,
                          syn->seasonEventBossPos.Value());
    DisplayOtherGameEvent(GameEventId::VillageProtection, Id::Event_VillageProtection,
                          view_.villageProtectionEventElement, false, {0, 0});
    if (view_.areaClashEventElement.parent)
      DisplayOtherGameEvent(GameEventId::AreaClash, Id::Event_AreaClash, view_.areaClashEventElement, false, {0, 0});
  }
  // These widgets may lack an object or a bottom text, so the loop checks both before it displays
  // one and hides it otherwise. The viking-rush element stays empty until it has been cloned from
  // the clan-raid one.
  const std::pair<GameEventId, std::pair<Id, HudEventElement*>> clanEvents[] = {
      {GameEventId::ClanMerchandise, {Id::Event_ClanMerchandise, &view_.clanMerchandiseEventElement}},
      {GameEventId::ClanRaid, {Id::Event_ClanRaid, &view_.clanRaidEventElement}},
      {GameEventId::VikingRush, {Id::Event_VikingRush, &view_.vikingRushEventElement}}};
  for (const auto& [eventId, widget] : clanEvents) {
    HudEventElement& element = *widget.second;
    if (haveSchedules && element.parent && element.textBottom)
      DisplayOtherGameEvent(eventId, widget.first, element, false, {0, 0});
    else
      Hide(element, widget.first);
  }

  const ILocalPlayer* player = LocalPlayer();
  // The first five entries must stay in the same order as the seconds array below, since the two
  // are paired by index. The PkLand entry comes last because it has no partner there and is
  // decided by its own condition.
  const std::pair<Id, HudEventElement*> bonuses[] = {
      {Id::Event_GoldX2, &view_.goldx2EventElement},     {Id::Event_DiamondX3, &view_.diamondx3EventElement},
      {Id::Event_ShardX2, &view_.sharpx2EventElement},   {Id::Event_IngredientX2, &view_.ingrex2EventElement},
      {Id::Event_Werewolf, &view_.wereWolfEventElement}, {Id::Event_PkLand, &view_.pkLandEventElement}};
  // Missing synchronised data fails this test as well, so the bonuses are then hidden below rather
  // than left with old minutes.
  if (syn && !InBeginnerLand(player) && !InWarLand(player)) {
    const float seconds[] = {syn->timeX2GoldEvent.Value(), syn->timeX3DiamondEvent.Value(),
                             syn->timeX2ShardEvent.Value(), syn->timeX2IngredientEvent.Value(),
                             syn->timeWereWolf.Value()};
    for (std::size_t i = 0; i < std::size(seconds); ++i)
      DisplayHudElementEvent(seconds[i], *bonuses[i].second, bonuses[i].first);
    const WorldManager* world = WorldManager::Existing();
    const BM::IDataHub* hub = Hub();
    const auto season = hub ? hub->GetServerSeason() : std::nullopt;
    // An unknown season counts as not yet reached: this widget needs a known season of 2 or more
    // and an existing undead land as well as time left.
    if (world && world->UndeadLandExist() && season && *season > 1)
      DisplayHudElementEvent(syn->timePkIsLand.Value(), view_.pkLandEventElement, Id::Event_PkLand);
    else
      Hide(view_.pkLandEventElement, Id::Event_PkLand);
    return;
  }
  for (const auto& [id, element] : bonuses) Hide(*element, id);
  Hide(view_.villageProtectionEventElement, Id::Event_VillageProtection);
  if (view_.areaClashEventElement.parent) Hide(view_.areaClashEventElement, Id::Event_AreaClash);
  // The war land shows no scheduled event either; only the final war follows its own rule.
  if (InWarLand(player)) {
    // When the first block ran, these six were already hidden, because the war land is one of the
    // special lands. This loop matters when schedules or synchronised data were missing and that
    // block was skipped.
    const std::pair<Id, HudEventElement*> scheduled[] = {{Id::Event_TRex, &view_.redTRexEventElement},
                                                         {Id::PoisonSlimeKing, &view_.poisonSlimeKingEventElement},
                                                         {Id::Event_UndeadTRex, &view_.undeadTRexEventElement},
                                                         {Id::Event_OrcRevenge, &view_.orcRevengeEventElement},
                                                         {Id::Event_Hunting, &view_.huntingEventElement},
                                                         {Id::Event_SeasonBoss, &view_.seasonBossEventElement}};
    for (const auto& [id, element] : scheduled) Hide(*element, id);
  }
}

// The lookup by event id is the only step of its own; without an event the widget is hidden, and
// everything else is decided in DisplayGameEventData.
void HUDEventSchedule::DisplayOtherGameEvent(GameEventId id, HUDElementId elementId, HudEventElement& element,
                                             bool withPosition, platform::Vector2 position) {
  IEventManager* events = platform::Service<IEventManager>::Get();
  std::shared_ptr<GameEventData> data = events ? events->GetNearestLocalGameEventData(id) : nullptr;
  if (!data) return Hide(element, elementId);
  DisplayGameEventData(data.get(), elementId, element, withPosition, position);
}

// A widget is shown in two cases: shortly before the start, counting down to it, and from the
// start up to but not including the end, counting down to that. For a window from 20:00 to 21:00,
// 19:45 shows 900 s to go, 20:15 shows 2700 s left, and 21:00 exactly hides it. All comparisons
// use one `now`, so the cases cannot shift between two reads of the clock.
void HUDEventSchedule::DisplayGameEventData(const GameEventData* data, HUDElementId elementId, HudEventElement& element,
                                            bool withPosition, platform::Vector2 position) {
  IEventManager* events = platform::Service<IEventManager>::Get();
  if (!data || !events || data->state == BM::GameEventState::Completed || !data->haveTime || !IsOutsideSpecialLands())
    return Hide(element, elementId);
  const platform::DateTime now = ServerNow();
  if (events->IsComplete(*data, now) || !events->IsInActiveDay(*data, now)) return Hide(element, elementId);
  const std::shared_ptr<BM::GameEventTime> time = events->GetNearestEventTime(*data, now);
  if (!time) return Hide(element, elementId);
  const platform::DateTime start = TimeRules().ServerStartTime(*time, now);
  const platform::DateTime end = TimeRules().ServerEndTime(*time, now);
  // This stays null for widgets without a position, and each later use tests it, so a stray top
  // text on such a widget is never written.
  platform::Text* positionText = withPosition ? element.textTop.get() : nullptr;
  if (now < start && now < end) {
    const double wait = (start - now).TotalSeconds();
    // The limit itself is excluded: at exactly 1800 s before the start the widget is still hidden,
    // at 1799 s it shows.
    if (wait <= 0 || wait >= kStartWindowSeconds) return Hide(element, elementId);
    if (positionText) {
      // The new arenas come with a fixed position that can be shown ahead of time. For other
      // events a placeholder stands there until the start.
      if (data->eventId == GameEventId::NewArena)
        view_.readouts.UpdatePositionText(position.x, position.y, positionText);
      else
        positionText->SetText("(?,?)");
    }
    UiTimeHelper::UpdateTimeText(static_cast<float>(wait), element.textBottom);
    view_.SetHUDElementActive(elementId, element.parent.get(), true);
    return;
  }
  if (start <= now && now < end) {
    UiTimeHelper::UpdateTimeText(static_cast<float>(std::max(0.0, (end - now).TotalSeconds())), element.textBottom);
    if (positionText) {
      // A squared length this close to zero means that no position has arrived, so a running event
      // stays hidden until one does. A position of (1, 0) gives 1 and passes. Widgets without a
      // position text skip this test and show by time alone.
      if (position.x * position.x + position.y * position.y < 9.9999994e-11f) return Hide(element, elementId);
      view_.readouts.UpdatePositionText(position.x, position.y, positionText);
    }
    view_.SetHUDElementActive(elementId, element.parent.get(), true);
    return;
  }
  Hide(element, elementId);
}

void HUDEventSchedule::DisplayHudElementEvent(float seconds, HudEventElement& element, HUDElementId elementId) {
  // Written as a negated comparison so that a NaN is hidden together with zero and negative
  // values.
  if (!(seconds > 0) || !IsOutsideSpecialLands()) return Hide(element, elementId);
  SetText(element.textBottom, std::to_string(BonusMinutes(seconds)) + " " + hudfeature::Dialog(1101));
  view_.SetHUDElementActive(elementId, element.parent.get(), true);
}

void HUDEventSchedule::RefreshArenaDisplay() {
  GameSynDataBehavior* syn = SynState();
  if (syn) {
    DisplayColosseumTime(syn->arenaPos0.Value(), static_cast<float>(syn->arenaTime0.Value()), view_.pvpUi.get(),
                         Id::Arena_Pvp, GameEventId::Coloseum);
    DisplayColosseumTime(syn->arenaPos1.Value(), static_cast<float>(syn->arenaTime1.Value()), view_.clanWarUi.get(),
                         Id::Arena_ClanWar, GameEventId::ClanArena);
  } else {
    // The values do not matter here: DisplayColosseumTime checks for the synchronised data itself
    // and hides both widgets when there is none.
    DisplayColosseumTime({}, 0, view_.pvpUi.get(), Id::Arena_Pvp, GameEventId::Coloseum);
    DisplayColosseumTime({}, 0, view_.clanWarUi.get(), Id::Arena_ClanWar, GameEventId::ClanArena);
  }
  const BM::IDataHub* hub = Hub();
  const auto season = hub ? hub->GetServerSeason() : std::nullopt;
  // The faction-war arena is refreshed only from season 2 on, while the survival arena below has
  // no season condition.
  if (season && *season > 1)
    DisplayNewArenaGameEvent(kFactionWarArena, Id::Arena_FactionWar, view_.factionWarEventElement, {8, -5});
  DisplayNewArenaGameEvent(kSurvivalArena, Id::Arena_Survival, view_.survivalEventElement, {8, -5});
}

void HUDEventSchedule::DisplayNewArenaGameEvent(int32_t arenaId, HUDElementId elementId, HudEventElement& element,
                                                platform::Vector2 position) {
  IEventManager* events = platform::Service<IEventManager>::Get();
  // An id of -1 means no arena; it is never looked up and leads to a hidden widget.
  std::shared_ptr<GameEventData> data = events && arenaId != -1 ? events->GetNewArenaGameEventData(arenaId) : nullptr;
  if (!data) return Hide(element, elementId);
  DisplayGameEventData(data.get(), elementId, element, true, position);
}

// The sign of `seconds` picks the case: a negative value hides the widget, a positive one is shown
// as the countdown, and zero means the time left is taken from the schedule of `runningEvent`. So
// 90 shows 90 s, and 0 during a window with 600 s left shows 600 s.
void HUDEventSchedule::DisplayColosseumTime(platform::Vector2 position, float seconds, UIElementHost* host,
                                            HUDElementId elementId, GameEventId runningEvent) {
  platform::GameObject* parent = host ? host->FindSceneObject(UIElementType::Parent) : nullptr;
  const BM::IDataHub* hub = Hub();
  if ((hub && hub->IsTournament()) || !SynState() || view_.isInMatch || !IsOutsideSpecialLands()) {
    view_.SetHUDElementActive(elementId, parent, false);
    return;
  }
  if (seconds < 0) {
    view_.SetHUDElementActive(elementId, parent, false);
    return;
  }
  platform::Text* time = host ? host->FindText(UIElementType::Time) : nullptr;
  if (seconds > 0) {
    UiTimeHelper::UpdateTimeText(seconds, platform::Ref<platform::Text>(time));
  } else {
    float left = 0;
    if (TryGetActiveEventRemainingSeconds(runningEvent, left))
      UiTimeHelper::UpdateTimeText(left, platform::Ref<platform::Text>(time));
    else if (time)
      time->SetText("--:--");
  }
  view_.readouts.UpdatePositionText(position.x, position.y, host ? host->FindText(UIElementType::Position) : nullptr);
  view_.SetHUDElementActive(elementId, parent, true);
}

// Walks the event's time windows, skips empty entries and those for another weekday, and takes the
// first that contains the present moment. `seconds` is set to 0 up front, so it is defined on
// every failure. The hub is required even though ServerNow could fall back to the device clock.
bool HUDEventSchedule::TryGetActiveEventRemainingSeconds(GameEventId id, float& seconds) const {
  seconds = 0;
  const IEventManager* events = platform::Service<IEventManager>::Get();
  if (!events || !Hub()) return false;
  std::shared_ptr<GameEventData> data = events->GetLocalGameEventData(id);
  if (!data || data->gameEventTimes.IsNull()) return false;
  const platform::DateTime now = ServerNow();
  for (const auto& time : data->gameEventTimes) {
    if (!time || !IsDayOfWeek(*time, now)) continue;
    const platform::DateTime start = TimeRules().ServerStartTime(*time, now);
    const platform::DateTime end = TimeRules().ServerEndTime(*time, now);
    // Both ends are excluded, so at the exact start second the window does not count as running
    // yet.
    if (start < now && now < end) {
      seconds = static_cast<float>(std::max(0.0, (end - now).TotalSeconds()));
      return seconds > 0;
    }
  }
  return false;
}

HudEventElement HUDEventSchedule::CloneEventElement(const HudEventElement& source, const std::string& name) {
  HudEventElement element;
  const platform::GameObject* original = source.parent.get();
  if (!original) return element;
  platform::GameObject* copy = platform::Instantiate(original, original->parent());
  if (!copy) return element;
  copy->SetName(name);
  element.parent = copy;
  const std::vector<platform::Text*> texts = copy->GetComponentsInChildren<platform::Text>(true);
  // A single text becomes the bottom one, where the time is written, and the top stays empty. With
  // three texts the middle one is not used. The result rests on the order of the texts in the
  // copied object, so reordering them changes which one gets the time.
  if (texts.size() >= 2) element.textTop = texts.front();
  if (!texts.empty()) element.textBottom = texts.back();
  return element;
}

void HUDEventSchedule::EnsureVikingRushEventElement() {
  // Safe to call again: once the copy exists nothing happens, and while the clan-raid widget has
  // no object a later call tries anew.
  if (view_.vikingRushEventElement.parent || !view_.clanRaidEventElement.parent) return;
  view_.vikingRushEventElement = CloneEventElement(view_.clanRaidEventElement, "VikingRushHudEventElement");
}

// Shown only while the final war is on and its clock reports a phase above 0, so the "Closed" name
// never reaches the widget. The object is switched only when its state differs, which keeps the
// call cheap on every frame.
void HUDEventSchedule::DisplayFinalWarEvent() {
  HudEventElement& element = view_.finalWarEventElement;
  const BM::IDataHub* hub = Hub();
  const auto clock = hub ? hub->GetFinalWarClock() : std::nullopt;
  if (!hub || !hub->IsFinalWar() || !clock || clock->phase <= 0) {
    if (platform::GameObject* p = element.parent.get(); p && p->activeSelf()) p->SetActive(false);
    return;
  }
  if (!element.parent) {
    // Made on first need. If the clan-raid widget has no object, the element stays empty, the
    // method ends at the parent check below, and the next frame tries again.
    element = CloneEventElement(view_.clanRaidEventElement, "FinalWarHudEventElement");
    if (platform::GameObject* copy = element.parent.get())
      for (platform::Button* button : copy->GetComponentsInChildren<platform::Button>(true)) {
        // The copy's buttons are cleared before the new listener is added. The listener reads
        // onClickClanRaidEvent at the click, so the function may be set after the copy is made; it
        // captures `this`, so this object must outlive the buttons.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this] {
          if (onClickClanRaidEvent) onClickClanRaidEvent();
        });
      }
  }
  platform::GameObject* parent = element.parent.get();
  if (!parent) return;
  if (!parent->activeSelf()) parent->SetActive(true);
  // This comes after the object is activated, so a widget hidden and shown within one second still
  // reappears. The stored value starts at the smallest int64, which no real clock value matches,
  // so the first call draws.
  if (clock->serverNow == lastFinalWarSecond_) return;
  lastFinalWarSecond_ = clock->serverNow;
  SetText(element.textTop, "Final War: " + FinalWarPhaseName(clock->phase));
  // A phase that has run over its end shows zero: an end of 1000 at server second 1003 gives -3,
  // clamped to 0.
  SetText(element.textBottom, HoursMinutesSeconds(std::max<int64_t>(0, clock->phaseEnds - clock->serverNow)));
}
