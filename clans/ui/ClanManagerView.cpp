/*
 * Drives the clan window: three tabs, a detail pane for the picked clan, and the requests behind
 * them. OnInitialize hands callbacks to the hosted panels; clicks come back through these and
 * become server commands, and the replies arrive in the Handle methods and SearchClanCallback. Two
 * pieces of state tie it together: myRequestApplyClan caches the player's applications, with
 * requestApplyIsDirty telling whether it must be fetched again, and currentClanSearchData is the
 * clan that the detail's apply and cancel actions work on.
 */
#include "clans/ui/ClanManagerView.h"

#include "characters/PlayerBehavior.h"
#include "clans/protocol/ClanMembershipCommands.h"
#include "clans/protocol/ClanRecruitmentCommands.h"
#include "clans/ui/ClanRecruitSettingPanel.h"
#include "clans/ui/ClanSearchPanel.h"
#include "core/utils/EnumNames.h"
#include "core/utils/Numeric.h"
#include "data/ports/IDataHub.h"
#include "data/records/ClanRecruitmentDefaults.h"
#include "data/records/GameDataConfig.h"
#include "events/EventDispatcher.h"
#include "events/IngameNotifyManager.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "hud/windows/LocalPlayerObject.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"
#include "ui/UIManager.h"
#include "ui/ports/IBadWordFilter.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;

// Without a session the token is 0, and the request is still sent with it.
int32_t ManagerToken() {
  const ISession* session = platform::Service<ISession>::Get();
  return session ? session->GetApiToken() : 0;
}

std::string ManagerDialog(int32_t id) {
  IUIManager* ui = platform::Service<IUIManager>::Get();
  return ui ? ui->GetDialog(id) : std::string();
}

std::string ManagerClanName(const std::string& id) {
  const UIManager* ui = UIManager::instance();
  return ui ? ui->RemoveRegionId(id) : id;
}

void ManagerNoticeText(const std::string& text) {
  if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->Notify(text);
}

}  // namespace

// Works on the given facts alone and calls no service, so the order of the checks is the whole
// rule. Both comparisons are strict: season day 6 with clanDayAppear 6 passes, and so do 10
// diamonds at a cost of 10. A player with 9 diamonds who is already in a clan is told about the
// money, not the clan.
ClanManagerView::FoundingVerdict ClanManagerView::CheckFounding(const FoundingFacts& facts) {
  if (!facts.hasConfig) return {FoundingStep::Nothing, 0};
  if (facts.seasonDays < facts.clanDayAppear) return {FoundingStep::Notice, kSeasonDayDialog};
  if (facts.diamonds < facts.createClanCost) return {FoundingStep::InsufficientMoney, 0};
  if (facts.inClan) return {FoundingStep::Notice, kInClanDialog};
  if (facts.name.empty()) return {FoundingStep::Notice, kEmptyNameDialog};
  if (facts.badWord) return {FoundingStep::Notice, kBadNameDialog};
  return {FoundingStep::Send, 0};
}

std::string ClanManagerView::CooldownText(platform::DateTime leftAt, double cooldownSeconds, platform::DateTime now) {
  // Both times are brought to UTC before subtracting, so a local and a UTC value can be mixed.
  // With 3725 seconds left the text is "01h02m05s".
  platform::TimeSpan left = leftAt.ToUniversalTime().AddSeconds(cooldownSeconds) - now.ToUniversalTime();
  if (left.ticks < 0) left = platform::TimeSpan(0);
  return KDR::Numeric::FormatText("{0:D2}h{1:D2}m{2:D2}s", left.Hours(), left.Minutes(),
                                  static_cast<int32_t>((left.ticks / platform::TimeSpan::kTicksPerSecond) % 60));
}

void ClanManagerView::NoticeDialog(int32_t dialog) {
  // Recorded before the text is looked up, so lastNotice is set even when no notice manager is
  // there to show it.
  lastNotice = std::to_string(dialog);
  ManagerNoticeText(ManagerDialog(dialog));
}

platform::Routine ClanManagerView::OnInitialize() {
  // The flag keeps a second OnInitialize from registering the handler twice; OnDestroy clears it
  // along with the registration.
  if (!registered_) {
    EventDispatcher::Register(GAME_EVENT_HANDLER(this, &ClanManagerView::HandleCancelApplyClanDataResponse));
    registered_ = true;
  }
  myRequestApplyClan.clear();
  // The panel callbacks capture this Ref, not `this`, so a panel that calls back after the window
  // is gone does nothing.
  platform::Ref<ClanManagerView> self(this);
  if (ClanRecruitSettingPanel* panel = createClanPanel.get())
    panel->OnInitialize(
        nullptr,
        [self](const std::string& name) {
          if (ClanManagerView* view = self.get()) view->RequestCreateClan(name);
        },
        BM::RecruitPanelType::CreateClan);
  if (ClanSearchPanel* panel = searchClanPanel.get())
    panel->OnInitialize([self](const BriefPtr& clan) {
      if (ClanManagerView* view = self.get()) view->OnClickClanDetailPanel(clan);
    });
  if (ClanRequestApplyPanel* panel = requestApplyPanel.get())
    panel->OnInitialize(
        [self](const std::string& name) {
          if (ClanManagerView* view = self.get()) view->OnClickCancelApply(name);
        },
        [self](const BriefPtr& clan) {
          if (ClanManagerView* view = self.get()) view->OnClickClanDetailPanel(clan);
        });
  // The cached list was emptied above, so it has to be marked dirty; otherwise the applications
  // tab would draw the empty list as if it were the server's answer.
  requestApplyIsDirty = true;
  ResetDataClanDetailInfoPanelUI();
  return BaseView::OnInitialize();
}

void ClanManagerView::OnDestroy() {
  // The dispatcher must not keep a handler bound to a destroyed window. The flag guards the case
  // where OnInitialize never ran.
  if (registered_)
    EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &ClanManagerView::HandleCancelApplyClanDataResponse));
  registered_ = false;
  BaseView::OnDestroy();
}

// A player without a clan gets the create and applications buttons and returns to the last tab; a
// clan member is sent to the search tab. With no local character neither the tab nor the buttons
// change.
void ClanManagerView::OnLoadDataUI(BaseViewParamRef param) {
  BaseView::OnLoadDataUI(param);
  if (const ILocalPlayer* me = myCharacter()) {
    if (me->clanId().empty()) {
      PlayerBehavior* player = HUDWindows::LocalPlayerObject();
      // Fetched whichever tab is open, because the detail pane also needs the list to choose
      // between apply and cancel.
      if (requestApplyIsDirty && player) ClanRecruitmentCommands::RequestGetMyApplyClan(*player, ManagerToken());
      createTabButtonShown = true;
      requestApplyTabButtonShown = true;
      OnTabChange(currentTab);
    } else {
      createTabButtonShown = false;
      requestApplyTabButtonShown = false;
      // This also overwrites currentTab, so a player who later leaves the clan finds the window on
      // the search tab, unless a manager reload resets it.
      OnTabChange(TAB_SEARCH);
    }
  }
  CloseDefaultView();
}

void ClanManagerView::OnTabChange(int32_t tabIndex) {
  // Set before the switch because the reply handlers compare it to decide what to redraw. An
  // unknown index is stored too but draws nothing.
  currentTab = tabIndex;
  switch (tabIndex) {
    case TAB_CREATE:
      if (ClanRecruitSettingPanel* panel = createClanPanel.get()) panel->OnLoadDataUI(nullptr);
      return;
    case TAB_SEARCH:
      if (ClanSearchPanel* panel = searchClanPanel.get()) panel->OnLoadDataUI();
      ResetDataClanDetailInfoPanelUI();
      return;
    case TAB_REQUEST_APPLY:
      // A clean list is drawn from the cache. A dirty one is requested, and the panel is filled
      // when HandleUpdateMyApplyClanData receives the reply.
      if (!requestApplyIsDirty) {
        if (ClanRequestApplyPanel* panel = requestApplyPanel.get()) panel->ReloadData(myRequestApplyClan);
      } else if (PlayerBehavior* player = HUDWindows::LocalPlayerObject()) {
        ClanRecruitmentCommands::RequestGetMyApplyClan(*player, ManagerToken());
      }
      return;
    default: return;
  }
}

// Collects the facts, lets CheckFounding judge them and acts on the verdict. Missing services fall
// back to values that stop the request: no configuration gives Nothing, and no local character
// counts as 0 diamonds, which is below the cost. createClanCost is not filled in here and keeps
// its default of 10.
void ClanManagerView::RequestCreateClan(const std::string& clanName) {
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const auto config = hub ? hub->GetGameDataConfig() : nullptr;
  if (!config)
    platform::Debug::LogWarning("[ClanManagerView] no game configuration: ClanManagerView.RequestCreateClan");
  PlayerBehavior* player = HUDWindows::LocalPlayerObject();
  const ILocalPlayer* me = myCharacter();
  const IBadWordFilter* filter = platform::Service<IBadWordFilter>::Get();
  FoundingFacts facts;
  facts.hasConfig = config != nullptr;
  facts.seasonDays = hub ? hub->GetSeasonDays() : 0;
  if (config) facts.clanDayAppear = config->clanDayAppear;
  facts.diamonds = me ? me->GetCurrency(BM::CurrencyID::Diamond) : 0;
  facts.inClan = me && !me->clanId().empty();
  facts.name = clanName;
  // A courtesy: the server's name rule decides.
  facts.badWord = filter && filter->DetectContainsBadWord(clanName);
  const FoundingVerdict verdict = CheckFounding(facts);
  switch (verdict.step) {
    case FoundingStep::Nothing: return;
    case FoundingStep::Notice: return NoticeDialog(verdict.dialog);
    case FoundingStep::InsufficientMoney:
      lastNotice = "error " + std::to_string(static_cast<int32_t>(BM::ErrorCode::InsufficientMoney));
      if (IngameNotifyManager* notices = IngameNotifyManager::Instance())
        notices->Notify(BM::ErrorCode::InsufficientMoney);
      return;
    case FoundingStep::Send: break;
  }
  // Tested after the verdict, so the notices above appear even when there is no player object to
  // send with.
  if (!player) return;
  UIManager* ui = UIManager::instance();
  std::shared_ptr<BM::ClanRecruitment> recruitment = ui ? ui->BuildClanRecruitment(createClanPanel.get()) : nullptr;
  // Without settings from the create panel, the clan is founded with the default recruitment for
  // this panel type.
  if (!recruitment) recruitment = BM::CreateClanRecruitmentDefault(BM::RecruitPanelType::CreateClan);
  ClanMembershipCommands::RequestCreateClan(*player, clanName, recruitment, ManagerToken());
  // The window closes as soon as the request is sent, without waiting for the server's answer.
  Close();
}

void ClanManagerView::OnClickClanDetailPanel(const BriefPtr& clan) {
  if (!clan) {
    lastNotice = "Data Not Found!";
    return ManagerNoticeText("Data Not Found!");
  }
  // The whole record is kept because requests need the full clan name; the text below has its
  // region id removed for display.
  currentClanSearchData = clan;
  clanNameText = ManagerClanName(clan->clanName.str());
  leaderText = ManagerDialog(kLeaderDialog) + ": " + clan->leader.str();
  clanTrophyText = std::to_string(clan->clanTrophy);
  clanMemberText = KDR::Numeric::FormatText("{0}/{1}", clan->member, clan->maxMember);
  clanBuildingText = std::to_string(clan->building);
  clanArenaCountText = std::to_string(clan->clanArenaCount);
  std::string type;
  // A clan without recruitment data is treated as open to all. Permission and Auto have dialog
  // texts, and other types show their enum name.
  const auto recruitType = clan->clanRecruitment ? clan->clanRecruitment->recruitType : BM::ClanRecruitType::All;
  if (recruitType == BM::ClanRecruitType::Permission) {
    type = ManagerDialog(kPermissionDialog);
  } else if (recruitType == BM::ClanRecruitType::Auto) {
    type = ManagerDialog(kAutoDialog);
  } else {
    type = KDR::EnumName(recruitType);
  }
  clanRecruitTypeText = ManagerDialog(kRecruitDialog);
  clanRecruitTypeText += " <b><i><color=#176EB3>";
  clanRecruitTypeText += type;
  clanRecruitTypeText += "</color></i></b>";
  // Cleared first, or the badges of the previously picked clan would stay in front of the new
  // ones. Disabled conditions get no badge.
  conditionBadges.clear();
  if (clan->clanRecruitment)
    for (const auto& condition : clan->clanRecruitment->recruitConditions)
      if (condition && condition->isEnable)
        conditionBadges.emplace_back(static_cast<int32_t>(condition->recruitElementType), condition->requireValue);
  const ILocalPlayer* me = myCharacter();
  // At most one of the two buttons is shown: cancel if the clan is among the player's
  // applications, apply if not. For a clan member, or with no local character, both stay hidden.
  // The names are compared in full, region id included.
  const bool noClan = me && me->clanId().empty();
  bool applied = false;
  for (const auto& entry : myRequestApplyClan)
    if (entry && entry->clanName.str() == clan->clanName.str()) applied = true;
  cancelButtonShown = noClan && applied;
  applyButtonShown = noClan && !applied;
  detailShown = true;
}

// Blanks the texts and hides the pane. The picked clan, the badges and the button flags keep their
// last values, so they describe something on screen only while detailShown is true.
void ClanManagerView::ResetDataClanDetailInfoPanelUI() {
  clanNameText.clear();
  leaderText.clear();
  clanTrophyText.clear();
  clanMemberText.clear();
  clanBuildingText.clear();
  clanArenaCountText.clear();
  clanRecruitTypeText.clear();
  detailShown = false;
}

// Sends the request and changes nothing locally; the cached list changes when a new one is handed
// to HandleUpdateMyApplyClanData.
void ClanManagerView::OnClickApplyClan() {
  PlayerBehavior* player = HUDWindows::LocalPlayerObject();
  if (currentClanSearchData && player)
    ClanRecruitmentCommands::RequestApplyClan(*player, currentClanSearchData->clanName.str(), ManagerToken());
}

// Serves both the applications list, which passes the name of its row, and the detail pane through
// OnClickCancelCurrent. It expects the full name.
void ClanManagerView::OnClickCancelApply(const std::string& clanName) {
  if (PlayerBehavior* player = HUDWindows::LocalPlayerObject())
    ClanRecruitmentCommands::RequestCancelApplyClan(*player, clanName, ManagerToken());
}

void ClanManagerView::OnClickCancelCurrent() {
  if (currentClanSearchData) OnClickCancelApply(currentClanSearchData->clanName.str());
}

void ClanManagerView::HandleUpdateMyApplyClanData(const ClanSearchDataBriefList& applied) {
  myRequestApplyClan = applied;
  // From here on the applications tab draws from the cache. If another tab is open, the redraw is
  // left to the next OnTabChange.
  requestApplyIsDirty = false;
  if (currentTab == TAB_REQUEST_APPLY)
    if (ClanRequestApplyPanel* panel = requestApplyPanel.get()) panel->ReloadData(myRequestApplyClan);
}

void ClanManagerView::HandleCancelApplyClanDataResponse(const CancelApplyClanDataResponse& response) {
  // On failure the cached list and the dirty flag stay as they are, so the application is still
  // listed.
  if (response.ErrorCode != BM::ErrorCode::Success) {
    lastNotice = "error " + std::to_string(static_cast<int32_t>(response.ErrorCode));
    if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->Notify(response.ErrorCode);
    return;
  }
  HandleUpdateMyApplyClanData(response.ApplyClanDatas);
  // The detail's buttons were worked out from the old list, so the pane is closed rather than left
  // offering to cancel an application that has gone.
  if (currentTab == TAB_SEARCH) ResetDataClanDetailInfoPanelUI();
}

void ClanManagerView::SearchClanCallback(const ClanSearchDataBriefList& clans, BM::ClanSearchType type,
                                         int32_t totalPage) {
  if (ClanSearchPanel* panel = searchClanPanel.get()) panel->SearchClanCallback(clans, type, totalPage);
}

// The create and search panels are closed before the base class finishes. LoadDefaultView is the
// counterpart of the CloseDefaultView call in OnLoadDataUI.
void ClanManagerView::OnClosed() {
  if (ClanRecruitSettingPanel* panel = createClanPanel.get()) panel->OnClose();
  if (ClanSearchPanel* panel = searchClanPanel.get()) panel->OnClose();
  BaseView::OnClosed();
  LoadDefaultView();
}

void ClanManagerView::OnManagerReload() {
  // Tab and dirty flag are reset before the base reload, so whatever that triggers already sees
  // the create tab and a list that must be fetched.
  currentTab = TAB_CREATE;
  requestApplyIsDirty = true;
  BaseView::OnManagerReload();
}
