/*
 * Fills one event cell in one of three forms, chosen by the Load overload: a season event with
 * progress bars and a countdown, a daily event whose state is followed from frame to frame, or a
 * guide page with a picture and a text. Prepare collects the season form's widgets first; the
 * loads skip those that are missing. The season form keeps its event in seasonEvent_, the daily
 * form in localEventData_, and the leaderboard click prefers the former. State changes go through
 * ApplyState, which switches the before, running and over blocks.
 */
#include "quests/events/SeasonUI.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "core/time/DataUtilsTime.h"
#include "data/ports/IDataHub.h"
#include "data/ports/INoticeManager.h"
#include "data/records/DataHubQueries.h"
#include "data/records/GameDataConfig.h"
#include "data/records/ServerConfig.h"
#include "data/static/DataHolder.h"
#include "events/ClientWindows.h"
#include "net/ports/IEventManager.h"
#include "platform/engine/Service.h"
#include "quests/events/RegisteredSprite.h"
#include "ui/UIManager.h"
#include "ui/assets/UIRes.h"
#include "ui/assets/UIResourceDatabase.h"
#include "ui/ports/IRewardPopUpWindow.h"
#include "ui/ports/ISeasonWindows.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;
namespace DU = KDR::DataModel::Utils::DataUtils;

// The plate a cell stands on when its event has no picture of its own.
constexpr platform::Color kPlainCellPlate{0.22f, 0.26f, 0.34f, 1};

// An event without a picture of its own shows none: the stand-in for a missing picture, stretched
// over a cell, reads as a broken window, and the cell's texts stand on it unreadably. Its picture's
// place is left empty; its backing becomes a plain dark plate.
void ShowEventPicture(platform::Image* image, const platform::SpriteRef& sprite, bool backing) {
  if (!image) return;
  // The look-ups answer with the default icon when they find nothing, so a sprite equal to it
  // counts as no picture, just like null.
  const bool own = sprite && sprite != RegisteredSprite::DefaultSprite();
  image->SetSprite(own ? sprite : nullptr);
  image->SetColor(own ? platform::Color::white() : backing ? kPlainCellPlate : platform::Color::clear());
}
using BM::GameEventId;

void CellShow(platform::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
void CellShowHost(UIElementHost* host, bool on) {
  if (host) host->gameObject().SetActive(on);
}
void CellNotice(const std::string& text) {
  if (INoticeManager* n = platform::Service<INoticeManager>::Get()) n->Notify(text, nullptr, nullptr);
}
// Keeps the fraction of a day: 36 hours are 129600 seconds and give 1.5.
double CellDays(platform::TimeSpan span) { return span.TotalSeconds() / 86400.0; }

}  // namespace

void SeasonUI::Awake() {
  // With initOnAwake off, Prepare has to be called from outside before the season Load, whose
  // widgets are looked up there.
  if (initOnAwake) Prepare();
}

void SeasonUI::Update() {
  // No complete daily event means nothing to follow, so the per-frame work is put to sleep; the
  // daily Load wakes it.
  if (!localEventData_ || !localEventData_->eventData || !localEventData_->gameEventTime) {
    SleepUpdate();
    return;
  }
  OnUpdate();
}

void SeasonUI::Prepare() {
  if (auto* popUp = dynamic_cast<IRewardPopUp*>(rewardPopUpUI.get())) popUp->Init();
  if (UIElementHost* host = uiElementHost.get()) {
    eventName = host->FindText(UIElementType::Name);
    eventDescription = host->FindText(UIElementType::Description);
    eventDay = host->FindText(UIElementType::Day);
    // Progress names three widgets, told apart by kind: a text, a filled image and a slider. The
    // countdown sits on the text's object.
    eventProgress = host->FindText(UIElementType::Progress);
    eventCountdown = eventProgress ? eventProgress->gameObject().GetComponent<SeasonEventCountdown>() : nullptr;
    backgroundColor = host->FindImage(UIElementType::Background);
    eventIcon = host->FindImage(UIElementType::Icon);
    eventPanel = host->FindImage(UIElementType::Panel);
    progressVertical = host->FindImage(UIElementType::Progress);
    eventProgressLeft = host->FindSlider(UIElementType::Progress);
    leaderboardButton = host->FindButton(UIElementType::Leaderboard);
    vfxGO = host->FindSceneObject(UIElementType::VFX);
  }
  // Each call adds one more listener, so Prepare has to run once per cell; a second run would
  // handle each click twice.
  if (platform::Button* b = leaderboardButton.get())
    b->onClick.AddListener([self = platform::Ref<SeasonUI>(this)] {
      if (SeasonUI* cell = self.get()) cell->OnClickLeaderboard();
    });
}

platform::DateTime SeasonUI::Now() const {
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  return hub ? hub->ServerNow() : platform::DateTime::Now();
}

// ---- look-ups

std::optional<int32_t> SeasonUI::ParseEventId(const GameEventData& gameEvent) {
  const std::string text = gameEvent.id.str();
  int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text has to be a number: 12 passes, while 12a stops early, an empty text has no
  // digits and a value beyond 32 bits overflows, all giving no id.
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

std::shared_ptr<BM::GameEvent> SeasonUI::GetGameEventConfig(const GameEventData& gameEvent) {
  const auto id = ParseEventId(gameEvent);
  return id ? BM::DataHolder::Instance().GetData<BM::GameEvent>(*id) : nullptr;
}

// Three outcomes matter to the callers: no event gives an empty text, which would clear a label; a
// missing config or an empty name gives nullopt, which leaves the label as it was.
std::optional<std::string> SeasonUI::GetGameEventName(const GameEventData* gameEvent, int languageId) {
  if (!gameEvent) return std::string();
  const auto config = GetGameEventConfig(*gameEvent);
  if (!config) return std::nullopt;
  std::string name = config->GetName(languageId).str();
  return name.empty() ? std::nullopt : std::optional<std::string>(std::move(name));
}

std::optional<std::string> SeasonUI::GetGameEventDescription(const GameEventData* gameEvent, int languageId) {
  if (!gameEvent) return std::string();
  const auto config = GetGameEventConfig(*gameEvent);
  if (!config) return std::nullopt;
  std::string text = config->GetDescription(languageId).str();
  return text.empty() ? std::nullopt : std::optional<std::string>(std::move(text));
}

// Empty when either the config or the event manager is missing, which the picture look-ups take as
// no boss and go on to the ordinary pictures.
std::string SeasonUI::SeasonBossName() {
  const auto config = BM::TryGetGameDataConfig("SeasonUI.SeasonBossName", false);
  const IEventManager* events = platform::Service<IEventManager>::Get();
  return config && events ? events->SeasonBossName(config->seasonEventType) : std::string();
}

platform::SpriteRef SeasonUI::GetEventImage(GameEventId eventId, int32_t arenaId) {
  // The event id doubles as the icon number, except for NewArena, where the arena picks it: 5 and
  // 6 have icons of their own and the rest share kNoneIcon.
  int32_t icon = static_cast<int32_t>(eventId);
  if (eventId == GameEventId::NewArena)
    icon = arenaId == 5 ? kFactionWarIcon : arenaId == 6 ? kSurvivalLandIcon : kNoneIcon;
  if (eventId == GameEventId::SeasonEventBoss)
    if (const std::string boss = SeasonBossName(); !boss.empty())
      if (platform::SpriteRef sprite = RegisteredSprite::Find(boss + " Icon")) return sprite;
  platform::SpriteRef sprite = UIRes::FindUIElement<UIManagerKinds::GameEventIdIcon, platform::SpriteRef>(
      static_cast<UIManagerKinds::GameEventIdIcon>(icon));
  return sprite ? sprite : RegisteredSprite::DefaultSprite();
}

platform::SpriteRef SeasonUI::GetEventPanel(const GameEventData& gameEvent) {
  // A known boss ends the search here, with the default icon if its screenshot is not registered;
  // the reward screenshot below is not tried.
  if (gameEvent.eventId == GameEventId::SeasonEventBoss)
    if (const std::string boss = SeasonBossName(); !boss.empty())
      return RegisteredSprite::FindOrDefault(boss + " Screenshot");
  platform::SpriteRef shot = GetGameEventScreenshot(gameEvent.id.str());
  // GetGameEventScreenshot answers with the default icon for a missing picture, so that must be
  // tested besides null.
  if (!shot || shot == RegisteredSprite::DefaultSprite())
    if (platform::SpriteRef reward = RegisteredSprite::Find(kSeasonRewardScreenshot)) return reward;
  return shot;
}

platform::SpriteRef SeasonUI::GetGameEventScreenshot(const std::string& gameEventConfigId) {
  GameEventData probe;
  probe.id = gameEventConfigId;
  const auto config = GetGameEventConfig(probe);
  const std::string name = config ? config->GetName(0).str() : std::string();
  if (name.find_first_not_of(" \t\r\n") == std::string::npos) return RegisteredSprite::DefaultSprite();
  // What follows the first dash between spaces is left out: Arena - Week 2 looks for Arena
  // Screenshot.
  const std::size_t cut = name.find(" - ");
  return RegisteredSprite::FindOrDefault((cut == std::string::npos ? name : name.substr(0, cut)) + " Screenshot");
}

platform::Color SeasonUI::BackgroundColorOf(GameEventId eventId) {
  const int32_t id = static_cast<int32_t>(eventId);
  if (id < 1 || id > static_cast<int32_t>(GameEventId::FinalWar)) return platform::Color::white();
  // Ids count from 1 and colours from 0: id 1 takes colour 0, id 3 colour 2, and from id 4 on they
  // share colour 3.
  return UIRes::GetColor(std::min(id - 1, 3));
}

void SeasonUI::UpdateLeaderboardButton(const std::shared_ptr<GameEventData>& gameEvent) {
  platform::Button* button = leaderboardButton.get();
  if (!button || !gameEvent) return;
  // Also records the event, so OnClickLeaderboard can find it in localEventData_ when no season
  // event is set.
  if (!localEventData_) localEventData_ = std::make_shared<EventTimeData>(nullptr);
  localEventData_->eventData = gameEvent;
  bool show = false;
  // The button shows only if the id parses, the event has a leaderboard config and the leaderboard
  // window knows the id; a missing manager or window hides it.
  if (const auto id = ParseEventId(*gameEvent); id && gameEvent->leaderboardConfig != -1)
    if (UIManager* ui = UIManager::instance())
      if (const auto* board = ui->FindViewWith<ILeaderboardWindow>())
        show = board->IsExistLeaderboardByGameEventId(*id);
  button->gameObject().SetActive(show);
}

void SeasonUI::OnClickLeaderboard() {
  // The season event comes first; the daily Load sets it to null, so a daily cell falls through to
  // its own event.
  const std::shared_ptr<GameEventData> gameEvent = seasonEvent_      ? seasonEvent_
                                                   : localEventData_ ? localEventData_->eventData
                                                                     : nullptr;
  if (!gameEvent) return;
  const auto id = ParseEventId(*gameEvent);
  if (!id) return CellNotice(UIManager::GetDialog(kInvalidGameEventDialog));
  if (gameEvent->leaderboardConfig == -1) return CellNotice(UIManager::GetDialog(kNoLeaderboardDialog));
  UIManager* ui = UIManager::instance();
  if (!ui) return;
  BaseView* boardView = ui->FindBaseViewWith<ILeaderboardWindow>();
  auto* board = dynamic_cast<ILeaderboardWindow*>(boardView);
  if (!board) return CellNotice("LeaderboardV2View not found");
  if (!board->IsExistLeaderboardByGameEventId(*id))
    return CellNotice(std::string("Leaderboard not found, gameEventConfigId: ") + std::to_string(*id));
  BaseView* calendar = ui->FindBaseViewWith<ISeasonProgressWindow>();
  if (!calendar) return;
  // Both windows are known to exist by now, so the calendar closes only after the leaderboard has
  // been loaded and opened.
  boardView->Load();
  board->OnOpenLeaderboardFromGameEvent(*id);
  calendar->Close();
}

// ---- the season form

void SeasonUI::Load(std::shared_ptr<GameEventData> currentEvent, std::shared_ptr<GameEventData> nextEvent,
                    platform::RectTransform* viewportRect) {
  localEventData_ = nullptr;
  // None makes the next daily Load apply its state, as any real state then differs from it.
  eventState_ = EventState::None;
  seasonViewport_ = viewportRect;
  seasonEvent_ = currentEvent;
  if (!currentEvent) return;
  UpdateLeaderboardButton(currentEvent);
  const platform::DateTime start = DU::StringToTime(currentEvent->startDay.str());
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const auto config = hub ? hub->GetServerConfig() : nullptr;
  if (platform::Text* day = eventDay.get(); day && config) {
    const platform::DateTime seasonStart = DU::StringToTime(config->startSeasonDate.str());
    // The first day counts as 1: an event starting 2.5 days into the season truncates to 2 and
    // reads day 3.
    const auto dayNumber = static_cast<int64_t>(std::trunc(CellDays(start - seasonStart))) + 1;
    day->SetText(UIManager::GetDialog(kDayDialog) + " " + std::to_string(dayNumber));
  }
  if (platform::Image* bg = backgroundColor.get()) bg->SetColor(BackgroundColorOf(currentEvent->eventId));
  if (eventName && eventDescription) {
    const int language = UIManager::GetLanguageID();
    if (auto name = GetGameEventName(currentEvent.get(), language)) eventName->SetText(*name);
    if (auto text = GetGameEventDescription(currentEvent.get(), language)) eventDescription->SetText(*text);
  }
  ShowEventPicture(eventIcon.get(), GetEventImage(currentEvent->eventId, currentEvent->arenaId), false);
  ShowEventPicture(eventPanel.get(), GetEventPanel(*currentEvent), false);
  const platform::DateTime now = Now();
  if (platform::Image* bar = progressVertical.get()) {
    float amount = 0;
    if (nextEvent) {
      // The bar runs from this start to the next event's start: one day into a gap of four gives
      // 0.25. Equal starts are caught, since they would divide by zero.
      const double span = CellDays(DU::StringToTime(nextEvent->startDay.str()) - start);
      amount = span != 0 ? static_cast<float>(CellDays(now - start) / span) : 0;
    }
    bar->SetFillAmount(std::clamp(amount, 0.0f, 1.0f));
  }
  const platform::DateTime end = BM::EventTimes().ServerEffectiveEndDay(*currentEvent);
  if (SeasonEventCountdown* countdown = eventCountdown.get()) countdown->ResetCountdown(start, end, 2, true);
  if (platform::Slider* bar = eventProgressLeft.get()) {
    float value = 0;
    // After the end the bar is full and before the start empty; between them 2 days of 8 give
    // 0.25. Requiring end after start keeps the divisor above zero.
    if (now > end)
      value = 1;
    else if (now >= start && end > start)
      value = static_cast<float>(CellDays(now - start) / CellDays(end - start));
    bar->SetValue(value);
  }
  CellShow(vfxGO.get(), start <= now && now <= end);
}

// ---- the daily form

void SeasonUI::Load(std::shared_ptr<EventTimeData> currentEvent, EventState state, std::vector<int32_t> rewardBoxIds) {
  // A cell that showed a season event before must lose its countdown, or the refresh would go on
  // writing into the progress text.
  if (SeasonEventCountdown* countdown = eventCountdown.get()) countdown->Clear();
  DeActive();
  seasonEvent_ = nullptr;
  localEventData_ = std::move(currentEvent);
  isOpenBox_ = false;
  boxIds = std::move(rewardBoxIds);
  WakeUpdate();
  UIElementHost* host = uiElementHost.get();
  if (platform::Button* guide = host ? host->FindButton(UIElementType::Guide) : nullptr)
    guide->onClick.RemoveAllListeners();
  const std::shared_ptr<GameEventData> data = localEventData_ ? localEventData_->eventData : nullptr;
  if (data && host) {
    ShowEventPicture(host->FindImage(UIElementType::Icon), GetEventImage(data->eventId, data->arenaId), false);
    ShowEventPicture(host->FindImage(UIElementType::Panel), GetEventPanel(*data), true);
  }
  if (UIElementHost* before = beforeHost.get())
    before->SetTextUI(UIElementType::Label, UIManager::GetDialog(kBeforeDialog));
  if (UIElementHost* running = runningHost.get())
    running->SetTextUI(UIElementType::Label, UIManager::GetDialog(kRunningDialog));
  if (state != eventState_) {
    // OnUpdate compares with the same field, so it will not apply this state a second time.
    eventState_ = state;
    ApplyState(state);
  }
  if (host && data)
    if (platform::Text* name = host->FindText(UIElementType::Name))
      if (auto text = GetGameEventName(data.get(), UIManager::GetLanguageID())) name->SetText(*text);
  if (platform::Button* present = host ? host->FindButton(UIElementType::Rewardted) : nullptr) {
    // Reloading a cell would otherwise stack listeners and run every click several times.
    present->onClick.RemoveAllListeners();
    const platform::Ref<SeasonUI> self(this);
    if (data && data->eventId == GameEventId::PkIsland) {
      present->onClick.AddListener([] {
        UIManager* ui = UIManager::instance();
        BaseView* calendar = ui ? ui->FindBaseViewWith<ISeasonProgressWindow>() : nullptr;
        if (auto* window = dynamic_cast<ISeasonProgressWindow*>(calendar)) window->SetIsNavigate(true);
        if (calendar) calendar->Close();
        if (ui) ui->NavigationToUndeadView(calendar);
      });
    } else {
      present->onClick.AddListener([self] {
        if (SeasonUI* cell = self.get()) cell->OnClickPresentBox();
      });
    }
  }
}

void SeasonUI::DeActive() {
  isOpenBox_ = false;
  if (platform::Animator* popup = popupAnimator.get(); popup && popup->isActiveAndEnabled()) {
    // The animation is restarted while the animator is still active, so the popup is hidden at its
    // state's beginning.
    popup->Play(popup->currentStateHash(), 0, 0);
    popup->gameObject().SetActive(false);
  }
}

void SeasonUI::SetIsOpenBox(bool open) {
  if (open == isOpenBox_) return;
  isOpenBox_ = open;
  if (platform::Animator* popup = popupAnimator.get()) {
    popup->gameObject().SetActive(true);
    popup->Play(open ? "Active" : "Deactive");
  }
}

void SeasonUI::OnClickPresentBox() {
  // The click toggles: the first fills the pop-up with boxIds and opens it, the next closes it
  // without refilling.
  if (!isOpenBox_)
    if (auto* popUp = dynamic_cast<IRewardPopUp*>(rewardPopUpUI.get())) {
      popUp->Clear();
      popUp->DisplayBoxReward(boxIds, false, false);
    }
  SetIsOpenBox(!isOpenBox_);
}

void SeasonUI::SetEventState(EventState state) {
  // Applies even an unchanged state, unlike the daily Load and OnUpdate, which apply only on a
  // change.
  eventState_ = state;
  ApplyState(state);
}

void SeasonUI::ApplyState(EventState state) {
  // Each state but None shows exactly one of the three blocks and hides the others. The present
  // box disappears at the end, and None leaves everything untouched.
  switch (state) {
    case EventState::End:
      CellShowHost(beforeHost.get(), false);
      CellShowHost(runningHost.get(), false);
      CellShowHost(overHost.get(), true);
      if (presentBox) presentBox->gameObject().SetActive(false);
      break;
    case EventState::InProgress:
      CellShowHost(beforeHost.get(), false);
      CellShowHost(runningHost.get(), true);
      if (UIElementHost* h = runningHost.get())
        h->SetTextUI(UIElementType::Label, UIManager::GetDialog(kRunningDialog));
      CellShowHost(overHost.get(), false);
      if (presentBox) presentBox->gameObject().SetActive(true);
      break;
    case EventState::Preparation:
      CellShowHost(beforeHost.get(), true);
      if (UIElementHost* h = beforeHost.get()) h->SetTextUI(UIElementType::Label, UIManager::GetDialog(kBeforeDialog));
      CellShowHost(runningHost.get(), false);
      CellShowHost(overHost.get(), false);
      if (presentBox) presentBox->gameObject().SetActive(true);
      break;
    case EventState::None: break;
  }
}

void SeasonUI::OnUpdate() {
  if (!localEventData_ || !localEventData_->eventData || !localEventData_->gameEventTime) return;
  // The state is taken anew from the server's time in each call, so a cell moves on from
  // Preparation without being loaded again.
  const EventState state = localEventData_->GetEventState(localEventData_->ServerNow());
  if (state != eventState_) {
    eventState_ = state;
    ApplyState(state);
  }
  UIManager* ui = UIManager::instance();
  const auto timeText = [&](EventState of) {
    // Clamped, so that a moment past the boundary shows 0 and no negative time; without a manager
    // whole seconds are written, 12.7 as 12.
    const float left = std::max(0.0f, localEventData_->GetStateTime(of));
    return ui ? ui->GetTimeText(left) : std::to_string(static_cast<int64_t>(left));
  };
  if (state == EventState::InProgress) {
    if (UIElementHost* h = runningHost.get()) h->SetTextUI(UIElementType::Time, timeText(EventState::InProgress));
    if (presentBox) presentBox->SetEnabled(true);
  } else if (state == EventState::Preparation) {
    if (UIElementHost* h = beforeHost.get()) h->SetTextUI(UIElementType::Time, timeText(EventState::Preparation));
    // The present is visible in this state but stays disabled until the event runs.
    if (presentBox) presentBox->SetEnabled(false);
  }
}

// ---- the guide form

void SeasonUI::Load(const platform::SpriteRef& sprite, int dialogId) {
  UIElementHost* host = uiElementHost.get();
  if (!host) return;
  if (platform::Image* panel = host->FindImage(UIElementType::Panel)) panel->SetSprite(sprite);
  if (platform::Text* text = host->FindText(UIElementType::Description)) text->SetText(UIManager::GetDialog(dialogId));
}

void SeasonUI::OnScrollerScrolled() {
  platform::RectTransform* area = targetObject ? targetObject->GetComponent<platform::RectTransform>() : nullptr;
  // The viewport handed to the season Load wins over the one set on the component.
  platform::RectTransform* view = seasonViewport_ ? seasonViewport_.get() : viewport.get();
  if (!area || !view) return;
  // Only the height is compared, and touching edges do not count: a cell from 100 to 200 is hidden
  // in a viewport from 200 to 600, as its top 200 is not above 200.
  const auto cell = area->GetWorldCorners();
  const auto port = view->GetWorldCorners();
  // Corners run bottom-left, top-left, top-right, bottom-right.
  const bool visible = cell[1].y > port[0].y && cell[0].y < port[1].y;
  if (visible == lastVisible) return;
  lastVisible = visible;
  targetObject->SetActive(visible);
}
