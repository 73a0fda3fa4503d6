/*
 * Runs the quest window: it loads the panel of the selected tab and decides when that panel must
 * be drawn again. The daily, login and achievement tabs each have a dirty flag, which changed data
 * sets and LoadTab clears after reloading the panel. A change to a tab out of view therefore waits
 * until that tab is loaded. Claim replies come in as events between Awake and OnDestroy and end in
 * the same flags.
 */
#include "quests/ui/DailyQuestsView.h"

#include <string>

#include "core/time/DataUtilsTime.h"
#include "data/ports/IDataHub.h"
#include "data/records/ServerConfig.h"
#include "events/ClientQuestManager.h"
#include "events/EventDispatcher.h"
#include "events/NotifyDotManager.h"
#include "platform/engine/Service.h"
#include "quests/protocol/QuestRequests.h"
#include "quests/ui/QuestClaimRewards.h"
#include "ui/UIManager.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;
using Tab = DailyQuestsView::DailyQuestTab;

}  // namespace

void DailyQuestsView::RequestClaim(int32_t questId, QuestCategory questCategory) {
  QuestRequests::RequestClaim(questId, questCategory);
}

int32_t DailyQuestsView::TabIndex() const {
  const TabsUI* tabs = tabsUI.get();
  return tabs ? tabs->Current() : 0;
}

// Only selects the tab. Its panel is loaded by the OnTabChangeCompleted listener added in
// OnInitialize.
void DailyQuestsView::MoveToTab(int32_t id) {
  if (TabsUI* tabs = tabsUI.get()) tabs->SetTab(id);
}

platform::Routine DailyQuestsView::OnInitialize() {
  if (platform::Image* blocker = blockInput.get()) {
    blocker->gameObject().SetActive(true);
    blocker->SetRaycastTarget(false);
  }
  ApplyNotificationState(false, false, false, false);
  if (TabsUI* tabs = tabsUI.get()) {
    tabs->Initialize();
    // The Ref is checked because the tab event may fire after the view is gone. The calendar is
    // requested only while the window is open, so a tab change on a closed window loads the panel
    // but sends nothing.
    tabs->OnTabChangeCompleted.AddListener([self = platform::Ref<DailyQuestsView>(this)](int index) {
      DailyQuestsView* v = self.get();
      if (!v) return;
      v->LoadTab(index);
      if (index == static_cast<int32_t>(Tab::Login) && v->IsOpen()) v->RequestLoginCalendar();
    });
  }
  if (MainQuestPanel* p = mainQuestPanel.get()) p->Init();
  if (DailyQuestPanel* p = dailyQuest.get()) p->Initialize(this);
  if (LoginGiftPanel* p = loginGift.get()) p->Initialize(this);
  if (Achievement* p = achievement.get()) p->Initialize(this, false);
  co_yield BaseView::OnInitialize();
}

void DailyQuestsView::CachingUIElementType() {
  if (DailyQuestPanel* p = dailyQuest.get()) p->CachingUIElementType();
}

void DailyQuestsView::WriteCountdowns() {
  UIElementHost* host = uiElementHost.get();
  if (!host) return;
  if (UIManager* ui = UIManager::instance())
    if (platform::Text* time = host->FindText(UIElementType::Time))
      time->SetText(ui->DisplayTime(ui->GetTimeUntilNextDay()));
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const auto config = hub ? hub->GetServerConfig() : nullptr;
  if (!config) return;
  // The server offset is taken off before comparing with the season's end: at 10:00 with an offset
  // of 7 hours, now is 03:00, and an end at 05:00 leaves two hours. The hub needs no test of its
  // own here, since a config can only have come from it.
  const platform::DateTime now = hub->CurrentTime() - platform::TimeSpan::FromHours(hub->serverOffsetTime());
  const platform::TimeSpan left = KDR::DataModel::Utils::DataUtils::StringToTime(config->endSeasonDate.str()) - now;
  for (int32_t id : {0, 1})
    if (platform::Text* season = host->FindText(UIElementType::SeasonTime, id)) DisplayTextTimeTotalHours(season, left);
}

void DailyQuestsView::OnLoadDataUI(BaseViewParamRef param) {
  WriteCountdowns();
  CloseDefaultView();
  gameObject().SetActive(true);
  BaseView::OnLoadDataUI(std::move(param));
  ClientQuestManager* quests = ClientQuestManager::Instance();
  if (quests) quests->ResetQuestErrorRetryCount();
  const auto& login = quests ? quests->GetContinuousLoginQuestDatas() : nullptr;
  const auto& achievements = quests ? quests->GetAchievements() : nullptr;
  // The window opens only when both the login and the achievement lists hold something; if either
  // is missing or empty, the player gets the dialog and the window closes.
  if (login && !login->empty() && achievements && !achievements->empty()) {
    StartCoroutine(LoadRoutine());
    return;
  }
  Notify(kNotReadyDialog, false);
  Close();
}

// Shows the data already held first and asks for newer data after the yield. The tab is read again
// at that point, so the request fits the tab selected by then.
platform::Routine DailyQuestsView::LoadRoutine() {
  if (platform::Image* blocker = blockInput.get()) blocker->SetRaycastTarget(false);
  if (actions.requestPlayerInfo) actions.requestPlayerInfo();
  LoadTab(TabIndex());
  co_yield nullptr;
  if (TabIndex() == static_cast<int32_t>(Tab::DailyQuest) && actions.requestQuests)
    actions.requestQuests({QuestCategory::DailyQuest, QuestCategory::DailyQuestPoint});
  if (TabIndex() == static_cast<int32_t>(Tab::Login)) RequestLoginCalendar();
}

void DailyQuestsView::RequestLoginCalendar() {
  if (actions.requestQuests)
    actions.requestQuests({QuestCategory::ContinuousLogin, QuestCategory::ContinuousLoginQuestPoint});
}

// The main quest tab has no dirty flag and loads on every call; the others load only when marked.
// An index that matches no tab returns before the dots are refreshed.
void DailyQuestsView::LoadTab(int32_t index) {
  switch (static_cast<Tab>(index)) {
    case Tab::MainQuest:
      if (MainQuestPanel* p = mainQuestPanel.get()) p->OnLoadDataUI();
      break;
    case Tab::DailyQuest:
      if (isDailyTabDirty) {
        if (DailyQuestPanel* p = dailyQuest.get()) p->LoadPanel(true);
        isDailyTabDirty = false;
      }
      break;
    case Tab::Login:
      if (isLoginTabDirty) {
        if (LoginGiftPanel* p = loginGift.get()) p->Reload();
        isLoginTabDirty = false;
      }
      break;
    case Tab::Achievement:
      if (isAchievementSeasonTabDirty) {
        if (Achievement* p = achievement.get()) p->LoadAchievementPanel(false, false);
        isAchievementSeasonTabDirty = false;
      }
      break;
    default: return;
  }
  RefreshDots();
}

void DailyQuestsView::RefreshDots() {
  const auto* dots = KDR::Manager::Client::NotifyDotManager::Existing();
  if (!dots) return;
  ApplyNotificationState(dots->IsActive("Quest.Main"), dots->IsActive("Quest.Daily"),
                         dots->IsActive("Quest.Achievement"), dots->IsActive("Quest.Login"));
}

// Achievement comes before login in the parameters. All four are plain bools, so a swapped pair
// would compile and light the wrong dots.
void DailyQuestsView::ApplyNotificationState(bool mainActive, bool dailyActive, bool achievementActive,
                                             bool loginActive) {
  const auto set = [](const platform::Ref<platform::GameObject>& dot, bool on) {
    if (platform::GameObject* d = dot.get()) d->SetActive(on);
  };
  set(mainQuestTabNotifyDot, mainActive);
  set(dailyQuestTabNotifyDot, dailyActive);
  set(achievementTabNotifyDot, achievementActive);
  set(loginGiftTabNotifyDot, loginActive);
}

void DailyQuestsView::MarkQuestDataDirty(QuestCategory category) {
  switch (category) {
    case QuestCategory::DailyQuest:
    case QuestCategory::DailyQuestPoint: isDailyTabDirty = true; break;
    case QuestCategory::Achivement:
    case QuestCategory::AchievementQuestPoint: isAchievementSeasonTabDirty = true; break;
    case QuestCategory::ContinuousLogin:
    case QuestCategory::ContinuousLoginQuestPoint: isLoginTabDirty = true; break;
    case QuestCategory::All: MarkAllQuestDataDirty(); break;
    default: break;
  }
}

void DailyQuestsView::MarkAllQuestDataDirty() {
  isDailyTabDirty = true;
  isAchievementSeasonTabDirty = true;
  isLoginTabDirty = true;
}

// Without tabs, or on the main quest tab, the answer is true, because no flag could tell that the
// panel is current. GetDirtyCurrentTab answers false for the main quest tab instead, so the two
// are not interchangeable.
bool DailyQuestsView::IsCurrentTabDirty() const {
  if (!tabsUI.get()) return true;
  switch (static_cast<Tab>(TabIndex())) {
    case Tab::DailyQuest: return isDailyTabDirty;
    case Tab::Login: return isLoginTabDirty;
    case Tab::Achievement: return isAchievementSeasonTabDirty;
    default: return true;
  }
}

bool DailyQuestsView::GetDirtyCurrentTab(int32_t tabIndex) const {
  switch (static_cast<Tab>(tabIndex)) {
    case Tab::DailyQuest: return isDailyTabDirty;
    case Tab::Login: return isLoginTabDirty;
    case Tab::Achievement: return isAchievementSeasonTabDirty;
    default: return false;
  }
}

void DailyQuestsView::ReloadCurrentTab() {
  if (IsOpen()) LoadTab(TabIndex());
}

// With the daily tab open, a change to achievements sets their flag and draws nothing; a change to
// daily quests redraws at once. On a closed window the flag stays set until the tab is next
// loaded.
void DailyQuestsView::OnGetQuestData(QuestCategory category) {
  MarkQuestDataDirty(category);
  if (IsOpen() && IsCurrentTabDirty()) ReloadCurrentTab();
}

void DailyQuestsView::Awake() {
  BaseView::Awake();
  EventDispatcher::Register(GAME_EVENT_HANDLER(this, &DailyQuestsView::OnClaimReply));
}

void DailyQuestsView::OnDestroy() {
  // Must name the same object and method as the registration in Awake, so that no event reaches a
  // destroyed view.
  EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &DailyQuestsView::OnClaimReply));
  BaseView::OnDestroy();
}

// Replies for other categories, such as clan daily quests, are ignored. If a view with
// IRewardWindow is found, the rewards are not shown from here, but the tab's data is marked and
// reloaded either way.
void DailyQuestsView::OnClaimReply(const KDR::DataModels::BaseModels::ClaimQuestResponse& response) {
  switch (response.Data.CompleteQuestCategory) {
    case QuestCategory::DailyQuest:
    case QuestCategory::DailyQuestPoint:
    case QuestCategory::Achivement:
    case QuestCategory::AchievementQuestPoint:
    case QuestCategory::ContinuousLogin:
    case QuestCategory::ContinuousLoginQuestPoint: break;
    default: return;
  }
  UIManager* ui = UIManager::instance();
  if (!(ui && ui->FindViewWith<IRewardWindow>())) QuestClaimRewards::Show(response);
  OnClaim(response);
}

void DailyQuestsView::OnClaim(const KDR::DataModels::BaseModels::ClaimQuestResponse& response) {
  OnGetQuestData(response.Data.CompleteQuestCategory);
}

void DailyQuestsView::HandleResponse(const RerollQuestResponse& response) {
  if (!IsOpen()) return;
  if (response.CompleteQuestCategory == QuestCategory::Achivement) {
    if (Achievement* p = achievement.get()) p->HandleResponse(response);
  } else if (response.CompleteQuestCategory == QuestCategory::DailyQuest) {
    if (DailyQuestPanel* p = dailyQuest.get()) p->HandleRespone(response);
  }
}

void DailyQuestsView::ReloadMainQuestPanel() {
  if (MainQuestPanel* p = mainQuestPanel.get()) p->ReloadData();
}

void DailyQuestsView::ReloadLoginGiftPanel() {
  if (LoginGiftPanel* p = loginGift.get()) p->Reload();
}

void DailyQuestsView::OnUnlockVip() {
  if (!IsOpen()) return;
  // Marked before the move, because the tab change calls LoadTab, which would skip the login panel
  // while its flag is clear.
  MarkQuestDataDirty(QuestCategory::ContinuousLogin);
  MoveToTab(static_cast<int32_t>(Tab::Login));
}

void DailyQuestsView::OpenFromMenu() { Load(); }

void DailyQuestsView::OnUpdate() {
  // Nothing runs until the character and the daily quest data exist. After that, a closed window
  // refreshes the quest notifications and an open one rewrites its countdowns.
  const ClientQuestManager* quests = ClientQuestManager::Instance();
  if (!myCharacter() || !quests || !quests->GetDailyQuestData()) return;
  if (!IsOpen()) {
    if (auto* dots = KDR::Manager::Client::NotifyDotManager::Existing()) dots->RefreshQuestNotifications();
    return;
  }
  WriteCountdowns();
}

void DailyQuestsView::OnClosed() {
  // Counterpart of the CloseDefaultView call in OnLoadDataUI.
  LoadDefaultView();
  BaseView::OnClosed();
  gameObject().SetActive(false);
}

// The panels take the reload first, then every flag is set, and only then does the tab move, so
// that the load it causes finds the daily tab dirty.
void DailyQuestsView::OnManagerReload() {
  if (DailyQuestPanel* p = dailyQuest.get()) p->OnManagerReload();
  if (Achievement* p = achievement.get()) p->OnManagerReload();
  if (LoginGiftPanel* p = loginGift.get()) p->OnManagerReload();
  MarkAllQuestDataDirty();
  MoveToTab(static_cast<int32_t>(Tab::DailyQuest));
  BaseView::OnManagerReload();
}
