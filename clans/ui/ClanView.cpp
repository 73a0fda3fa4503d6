/*
 * Drives the clan window: it loads the clan's data, fills the header figures and passes each tab's
 * work to its panel. OnLoadDataUI raises the overlay and asks for the clan data;
 * RequestClanDataCallback fills the header and calls OnTabChange, which sends the request of the
 * tab shown. The member and building replies then fill their lists and lower the overlay. Member
 * actions go out as commands, and their replies mostly fetch the member list again instead of
 * editing it. Callbacks hold a Ref to the view and test it before use, since a dialog can be
 * answered after the view is gone.
 */
#include "clans/ui/ClanView.h"

#include <algorithm>

#include "characters/PlayerBehavior.h"
#include "clans/protocol/ClanMembershipCommands.h"
#include "clans/protocol/ClanRecruitmentCommands.h"
#include "clans/protocol/ClanStorageCommands.h"
#include "clans/protocol/VillageBuildingCommands.h"
#include "clans/rules/ClanViewRules.h"
#include "clans/ui/ClanMemberPanel.h"
#include "clans/ui/ClanQuestPanel.h"
#include "clans/ui/ClanRecruitSettingPanel.h"
#include "clans/ui/ClanRecruitmentPanel.h"
#include "clans/ui/MemberUI.h"
#include "data/ports/IClientClanManager.h"
#include "data/ports/IDataHub.h"
#include "data/records/Clan.h"
#include "data/records/GameDataConfig.h"
#include "data/records/ShopRecords.h"
#include "events/IShopPanel.h"
#include "events/IngameNotifyManager.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "hud/windows/LocalPlayerObject.h"
#include "market/ShopUI.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"
#include "ui/UIManager.h"
#include "ui/ViewParams.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;

// Without a session the token is 0 and the request is still sent.
int32_t ClanViewToken() {
  const ISession* session = platform::Service<ISession>::Get();
  return session ? session->GetApiToken() : 0;
}

std::string ClanViewDialog(int32_t id) {
  IUIManager* ui = platform::Service<IUIManager>::Get();
  return ui ? ui->GetDialog(id) : std::string();
}

std::shared_ptr<const BM::ClanData> ClanViewData() {
  const IClientClanManager* clans = platform::Service<IClientClanManager>::Get();
  return clans ? clans->clanData() : nullptr;
}

std::shared_ptr<const BM::GameDataConfig> ClanViewConfig() {
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  return hub ? hub->GetGameDataConfig() : nullptr;
}

// The local player's clan id; empty (and logged) without a character.
std::string ClanViewClanId() {
  const PlayerBehavior* me = HUDWindows::LocalPlayerObject();
  if (!me) {
    platform::Debug::Log("My charater is null");
    return {};
  }
  return me->NetworkclanId().str();
}

// Without a UIManager the name is returned as it came, region id included.
std::string ClanViewName(const std::string& id) {
  const UIManager* ui = UIManager::instance();
  return ui ? ui->RemoveRegionId(id) : id;
}

}  // namespace

// Here lastNotice keeps the dialog's number, whereas Confirm keeps the full text.
void ClanView::NoticeDialog(int32_t dialog) {
  lastNotice = std::to_string(dialog);
  if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->Notify(ClanViewDialog(dialog));
}

// Cancel does nothing. Without a notification manager no dialog opens and onOk is never called, so
// the action does not happen.
void ClanView::Confirm(const std::string& text, std::function<void()> onOk) {
  lastNotice = text;
  if (IngameNotifyManager* notices = IngameNotifyManager::Instance())
    notices->Notify(
        text, std::move(onOk), [] {}, nullptr);
}

platform::Routine ClanView::OnInitialize() {
  leaveEnabled = false;
  buildingRows.clear();
  characterBriefsSorted.clear();
  // The template is only a pattern for building rows, so it must not show as a row itself.
  if (MemberUI* row = buildingUITemplate.get()) row->gameObject().SetActive(false);
  if (ShopUI* shop = shopUI.get()) shop->Init();
  // The lambdas below are kept by the panels, so they capture this Ref and not a bare pointer.
  platform::Ref<ClanView> self(this);
  if (ClanQuestPanel* quests = clanQuestPanel.get()) {
    quests->OnInitialize(this);
    quests->onStateChage.Subscribe([self](ClanQuestPanelState state) {
      if (ClanView* view = self.get()) view->ClanQuestPanel_onStateChage(state);
    });
  }
  if (ClanMemberPanel* members = memberPanel.get())
    members->OnInitialize(
        [self](const BriefPtr& m) {
          if (ClanView* view = self.get()) view->RequestKickMember(m);
        },
        [self](const BriefPtr& m) {
          if (ClanView* view = self.get()) view->RequestPromote(m);
        },
        [self](const BriefPtr& m) {
          if (ClanView* view = self.get()) view->RequestDemote(m);
        },
        [self](const BriefPtr& m, bool value, int32_t clanScore) {
          if (ClanView* view = self.get()) view->RequestSetStorage(m, value, clanScore);
        });
  if (ClanRecruitmentPanel* recruit = clanRecruitmentPanel.get())
    recruit->OnInitialize(
        [self] {
          if (ClanView* view = self.get()) view->GetClanRecruitmentRequestData();
        },
        [self] {
          if (ClanView* view = self.get()) view->GetClanRecruitmentSettingData();
        },
        [self] {
          if (ClanView* view = self.get()) view->RequestSaveSetting();
        });
  return BaseView::OnInitialize();
}

void ClanView::OnLoadDataUI(BaseViewParamRef param) {
  BaseView::OnLoadDataUI(param);
  // Cleared first, so that a tab asked for at an earlier opening cannot carry over when this one
  // names none.
  askedTab_ = -1;
  if (const auto* asked = dynamic_cast<const ClanViewParam*>(param.get())) askedTab_ = asked->IndexTabTarget;
  memberLoadingShown = currentTab == TAB_MEMBER;
  buildingLoadingShown = currentTab == TAB_BUIDING;
  CloseDefaultView();
  // The clan data reply ends the load (RequestClanDataCallback).
  isLoading = true;
  SetActiveOverlay(true);
  PlayerBehavior* me = HUDWindows::LocalPlayerObject();
  const std::string clan = ClanViewClanId();
  // Needs a character: without one the clan is unknown, so withoutClan stays false even though the
  // id is empty.
  withoutClan = me && clan.empty();
  if (withoutClan) clanName.clear();
  if (me && !clan.empty()) {
    const int32_t token = ClanViewToken();
    me->RequestGetPlayerInfoSimple(token);
    me->LocalPlayer().RequestGetClanData(clan, token);
  } else {
    // No request went out, so no reply will come to end the load; the overlay has to be lowered
    // here.
    isLoading = false;
    SetActiveOverlay(false);
  }
}

void ClanView::SetActiveOverlay(bool active) {
  if (overlayShown != active) overlayShown = active;
}

// An index outside the tabs is ignored and currentTab keeps its value. Otherwise currentTab is set
// before any request, because the replies read it. Choosing the tab already shown is allowed and
// serves as a reload.
void ClanView::OnTabChange(int32_t tabIndex) {
  if (!IsIndexBelongClanViewTab(tabIndex)) return;
  currentTab = tabIndex;
  switch (tabIndex) {
    case TAB_MEMBER: return TryRequestGetClanMembers();
    case TAB_BUIDING: return TryRequestGetClanBuildings();
    case TAB_QUEST: {
      ClanQuestPanel* quests = clanQuestPanel.get();
      PlayerBehavior* me = HUDWindows::LocalPlayerObject();
      // Returns to the sub-tab last shown, or to the player's own quests when there is no panel or
      // tab strip to ask.
      const int32_t sub = quests && quests->tabUI ? quests->tabUI->Current() : ClanQuestPanel::TAB_MY_QUEST;
      if (me && !ClanViewClanId().empty()) {
        if (sub == ClanQuestPanel::TAB_OTHER_QUEST) {
          me->RequestGetClanDailyQuests(ClanViewToken());
        } else {
          me->LocalPlayer().RequestGetQuest(
              ClanViewToken(), {BM::QuestCategory::ClanDailyQuest, BM::QuestCategory::ClanDailyQuestPoint}, false);
        }
      }
      // Runs without a clan or character too, so the panel still switches its sub-tab when no
      // request was sent.
      if (quests) quests->LoadTab(sub);
      return;
    }
    case TAB_SHOP: {
      if (platform::GameObject* panel = shopObject.get(); panel && !panel->activeSelf()) panel->SetActive(true);
      if (ShopUI* shop = shopUI.get()) return shop->LoadUI(nullptr);
      lastNotice = "[ClanView] no clan shop list";
      platform::Debug::Log(lastNotice);
      return;
    }
    case TAB_RECRUIT:
      if (ClanRecruitmentPanel* recruit = clanRecruitmentPanel.get()) {
        const int32_t sub =
            recruit->tabRecruits ? recruit->tabRecruits->Current() : ClanRecruitmentPanel::TAB_REQUEST_JOIN;
        recruit->OnTabChange(sub);
        // The mark for new join requests is cleared only when their list is what opens. If the
        // panel stands on another sub-tab, the mark stays and the next clan data reply leads here
        // again.
        if (sub == ClanRecruitmentPanel::TAB_REQUEST_JOIN) isHaveNewRequestJoinClan = false;
      } else {
        GetClanRecruitmentRequestData();
        isHaveNewRequestJoinClan = false;
      }
      return;
    default: return;
  }
}

// Raises the member loading mark but not the overlay, which is left to the caller. When nothing
// can be sent it lowers both, so a caller that raised the overlay first is not left waiting for a
// reply.
void ClanView::TryRequestGetClanMembers() {
  PlayerBehavior* me = HUDWindows::LocalPlayerObject();
  const std::string clan = ClanViewClanId();
  if (!me || clan.empty()) {
    memberLoadingShown = false;
    return SetActiveOverlay(false);
  }
  memberLoadingShown = true;
  ClanMembershipCommands::RequestGetClanMembers(*me, clan);
}

void ClanView::TryRequestGetClanBuildings() {
  PlayerBehavior* me = HUDWindows::LocalPlayerObject();
  const std::string clan = ClanViewClanId();
  if (!me || clan.empty()) {
    // As with the members, both marks are lowered because no reply will follow.
    buildingLoadingShown = false;
    return SetActiveOverlay(false);
  }
  buildingLoadingShown = true;
  VillageBuildingCommands::RequestGetClanBuildings(*me, clan);
}

// Called on the clan data reply and again on the member reply, since both the player's role and
// the member count may have changed. Without clan data the count passed is 0.
void ClanView::SetLeaveState() {
  const auto clan = ClanViewData();
  const PlayerBehavior* me = HUDWindows::LocalPlayerObject();
  const bool leader = me && me->memberRole.Value() == BM::MemberRole::Leader;
  leaveEnabled =
      ClanViewRules::CanLeave(leader, clan != nullptr, clan ? static_cast<int32_t>(clan->clanMembers.size()) : 0);
}

// A null reply ends the load and leaves the header and tabs as they were. Otherwise the overlay
// stays up, to be lowered by the reply to the tab's own request.
void ClanView::RequestClanDataCallback(const std::shared_ptr<ClanData>& clanData) {
  isLoading = false;
  if (!clanData) return SetActiveOverlay(false);
  clanName = ClanViewName(clanData->clanName.str());
  clanLevel = ClanViewDialog(kLevelDialog) + " " + std::to_string(clanData->GetClanLevel());
  clanLevelSlider = clanData->CalculateProgressToNextLevel();
  diamond = std::to_string(clanData->diamond);
  killBossNumber = std::to_string(clanData->killBossNumber);
  score = std::to_string(clanData->score);
  trophy = std::to_string(clanData->trophy);
  buildingCount = std::to_string(clanData->clanBuildings.size()) + "/" + std::to_string(clanData->GetMaxBuilding());
  memberCount =
      ClanViewRules::MemberCountText(static_cast<int32_t>(clanData->clanMembers.size()), clanData->GetMaxMember());
  SetLeaveState();
  const PlayerBehavior* me = HUDWindows::LocalPlayerObject();
  const int32_t mine = me ? me->GetClanScore() : 0;
  // Only the slider is clamped; the text shows the real score. If the maximum were 500, a score of
  // 620 would fill the slider at 500 and read "620 / 500".
  myScoreSlider = std::clamp(static_cast<float>(mine), 0.0f, myScoreSliderMax);
  myScoreProgess = std::to_string(mine) + " / " + std::to_string(static_cast<int32_t>(myScoreSliderMax));
  // Waiting join requests take the player to the recruit tab instead of the current one.
  if (isHaveNewRequestJoinClan && currentTab != TAB_RECRUIT) {
    OnTabChange(TAB_RECRUIT);
  } else {
    OnTabChange(currentTab);
  }
  // Runs last, so the tab named by the opener wins over both choices above, although their request
  // has already been sent. It is then cleared, because this callback also runs for later clan data
  // replies, such as the one after OnClaim, which must not move the player again.
  if (IsIndexBelongClanViewTab(askedTab_)) OnTabChange(askedTab_);
  askedTab_ = -1;
}

void ClanView::RequestGetClanMemberCallback(const CharacterBriefList& members) {
  // Counts the members in the clan record, not the briefs in this reply, so it agrees with the
  // figure set by RequestClanDataCallback.
  if (const auto clan = ClanViewData())
    memberCount = ClanViewRules::MemberCountText(static_cast<int32_t>(clan->clanMembers.size()), clan->GetMaxMember());
  // Sorted before the panels below are told, so that they work from the new list.
  characterBriefsSorted = ClanViewRules::SortMembers(members);
  if (currentTab == TAB_QUEST)
    if (ClanQuestPanel* quests = clanQuestPanel.get();
        quests && quests->tabUI && quests->tabUI->Current() == ClanQuestPanel::TAB_OTHER_QUEST)
      quests->UpdateOtherAvatar();
  if (ClanMemberPanel* panel = memberPanel.get()) {
    const auto clan = ClanViewData();
    // The shared clan record is const, so the panel gets a copy of its own, or null when no clan
    // data is loaded.
    panel->ReloadData(characterBriefsSorted, clan ? std::make_shared<ClanData>(*clan) : nullptr);
  }
  SetLeaveState();
  memberLoadingShown = false;
  SetActiveOverlay(false);
}

// Rows are pooled: made when short, hidden when spare, and never destroyed here. With 3 rows in
// the pool, 5 buildings make 2 more; a later reply with 2 buildings fills the first two rows and
// hides the other three.
void ClanView::RequestGetClanBuildingCallback(const CharacterBriefList& buildings) {
  buildingRows.clear();
  for (const auto& b : buildings)
    if (b) buildingRows.push_back(b);
  // Rows whose object was destroyed leave the pool first, because the loop below uses each row
  // without a null check.
  std::erase_if(buildingUIs, [](const platform::Ref<MemberUI>& row) { return !row.get(); });
  while (buildingUIs.size() < buildingRows.size() && makeBuildingRow) {
    MemberUI* row = makeBuildingRow();
    // A factory that returns null would otherwise keep this loop running forever.
    if (!row) break;
    buildingUIs.emplace_back(row);
  }
  for (std::size_t i = 0; i < buildingUIs.size(); ++i) {
    MemberUI* row = buildingUIs[i].get();
    const bool shown = i < buildingRows.size();
    if (row->gameObject().activeSelf() != shown) row->gameObject().SetActive(shown);
    if (shown) row->LoadBuilding(buildingRows[i]);
  }
  buildingLoadingShown = false;
  SetActiveOverlay(false);
}

// ---- member actions

void ClanView::RequestKickMember(const BriefPtr& member) {
  if (!member) return;
  const std::string id = member->id.str();
  const std::string name = member->characterName.str();
  platform::Ref<ClanView> self(this);
  // Kicking takes two confirmations, the second opened from the first one's OK. The id and name
  // are copied as strings, so the dialogs do not depend on the member list, which may be replaced
  // meanwhile.
  Confirm(ClanViewDialog(kKickDialog) + " " + name, [self, id, name] {
    ClanView* view = self.get();
    if (!view) return;
    view->Confirm(ClanViewDialog(kKickAgainDialog) + " " + name, [self, id] {
      ClanView* again = self.get();
      // The character is looked up when OK is pressed, not when the dialog opened, as it may have
      // gone in between.
      PlayerBehavior* me = HUDWindows::LocalPlayerObject();
      if (!again || !me) return;
      again->SetActiveOverlay(true);
      ClanMembershipCommands::RequestKickMember(*me, id, ClanViewToken());
    });
  });
}

// Anyone who is not a coleader, including a brief without clan member data, is promoted at once.
// Promoting a coleader hands over the lead, so that path checks the member's score and asks for
// confirmation.
void ClanView::RequestPromote(const BriefPtr& member) {
  PlayerBehavior* me = HUDWindows::LocalPlayerObject();
  if (!member) return;
  const std::string id = member->id.str();
  const bool coleader = member->clanMember && member->clanMember->memberRole == BM::MemberRole::Coleader;
  if (!coleader) {
    if (!me) return;
    SetActiveOverlay(true);
    return ClanMembershipCommands::RequestPromote(*me, id, ClanViewToken());
  }
  const auto config = ClanViewConfig();
  if (!config) return;
  // The requirement is inclusive: if it were 1000, a score of 999 gets the notice and 1000 goes on
  // to the dialog.
  if (member->clanScore < config->promoteLeaderScoreRequire) {
    lastNotice = ClanViewDialog(kLeaderScoreDialog) + std::to_string(config->promoteLeaderScoreRequire);
    if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->Notify(lastNotice);
    return;
  }
  platform::Ref<ClanView> self(this);
  Confirm(ClanViewDialog(kPromoteLeaderDialog) + " " + member->characterName.str() + " " +
              ClanViewDialog(kPromoteLeaderTailDialog),
          [self, id] {
            ClanView* view = self.get();
            PlayerBehavior* player = HUDWindows::LocalPlayerObject();
            if (!view || !player) return;
            view->SetActiveOverlay(true);
            ClanMembershipCommands::RequestPromote(*player, id, ClanViewToken());
          });
}

void ClanView::RequestDemote(const BriefPtr& member) {
  PlayerBehavior* me = HUDWindows::LocalPlayerObject();
  // Only a coleader has a rank to lose; for other members the click does nothing.
  if (!member || !me || !member->clanMember || member->clanMember->memberRole != BM::MemberRole::Coleader) return;
  ClanMembershipCommands::RequestDemote(*me, member->id.str(), ClanViewToken());
}

void ClanView::RequestSetStorage(const BriefPtr& member, bool value, int32_t clanScore) {
  PlayerBehavior* me = HUDWindows::LocalPlayerObject();
  if (!member) return;
  // Taking the permission away needs neither the config nor a score; only granting it is tied to
  // the required clan score.
  if (!value) {
    if (me) ClanStorageCommands::RequestChangeStoragePermission(*me, member->id.str(), false, ClanViewToken());
    return;
  }
  const auto config = ClanViewConfig();
  if (!config) return;
  if (clanScore < config->storageScoreRequirement) {
    lastNotice = ClanViewDialog(kStorageScoreDialog) + " " + std::to_string(config->storageScoreRequirement);
    if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->Notify(lastNotice);
    return;
  }
  if (me) ClanStorageCommands::RequestChangeStoragePermission(*me, member->id.str(), true, ClanViewToken());
}

// Leaving also takes two confirmations. The window stays open under the overlay until
// RequestLeaveClanCallback closes it.
void ClanView::OnClickLeave() {
  platform::Ref<ClanView> self(this);
  Confirm(ClanViewDialog(kLeaveDialog), [self] {
    ClanView* view = self.get();
    if (!view) return;
    view->Confirm(ClanViewDialog(kLeaveAgainDialog), [self] {
      ClanView* again = self.get();
      PlayerBehavior* me = HUDWindows::LocalPlayerObject();
      if (!again || !me) return;
      again->SetActiveOverlay(true);
      ClanMembershipCommands::RequestLeaveClan(*me, ClanViewToken());
    });
  });
}

void ClanView::GetClanRecruitmentRequestData() {
  PlayerBehavior* me = HUDWindows::LocalPlayerObject();
  const std::string clan = ClanViewClanId();
  if (me && !clan.empty()) ClanRecruitmentCommands::RequestGetJoinClanRequests(*me, clan, ClanViewToken());
}

void ClanView::GetClanRecruitmentSettingData() {
  PlayerBehavior* me = HUDWindows::LocalPlayerObject();
  const std::string clan = ClanViewClanId();
  if (me && !clan.empty()) ClanRecruitmentCommands::RequestGetClanRecruitmentData(*me, clan, ClanViewToken());
}

namespace {

// Gives the settings panel only while it holds changes, so null means there is nothing to save.
ClanRecruitSettingPanel* UnsavedSettings(const ClanRecruitmentPanel* recruit) {
  ClanRecruitSettingPanel* settings = recruit ? recruit->SettingPanel() : nullptr;
  return settings && settings->IsHaveChange() ? settings : nullptr;
}

}  // namespace

void ClanView::RequestSaveSetting() {
  ClanRecruitSettingPanel* settings = clanRecruitmentPanel.get() ? clanRecruitmentPanel->SettingPanel() : nullptr;
  PlayerBehavior* me = HUDWindows::LocalPlayerObject();
  const std::string clan = ClanViewClanId();
  UIManager* ui = UIManager::instance();
  if (!settings || !me || clan.empty() || !ui) return;
  auto recruitment = ui->BuildClanRecruitment(settings);
  if (!recruitment) return;
  ClanRecruitmentCommands::RequestUpdateClanRecruitmentData(*me, clan, recruitment, ClanViewToken());
  // Reached only once the request is out; the returns above leave the save button as it was, so
  // the player can try again.
  settings->ActiveButtonSaveSetting(false);
}

// With unsaved settings this returns false, so the caller must not switch. OK saves and then
// switches through OnTabChange itself; cancel leaves the player on the settings with the edits
// kept.
bool ClanView::CanChangeTab(int32_t nextTabIndex) {
  if (!UnsavedSettings(clanRecruitmentPanel.get())) return true;
  platform::Ref<ClanView> self(this);
  Confirm(ClanViewDialog(kUnsavedDialog), [self, nextTabIndex] {
    ClanView* view = self.get();
    if (!view) return;
    view->RequestSaveSetting();
    view->OnTabChange(nextTabIndex);
  });
  return false;
}

void ClanView::SaveSettingBeforeClose() {
  if (!UnsavedSettings(clanRecruitmentPanel.get())) return Close();
  platform::Ref<ClanView> self(this);
  lastNotice = ClanViewDialog(kUnsavedDialog);
  IngameNotifyManager* notices = IngameNotifyManager::Instance();
  if (!notices) return Close();
  // Confirm is not used because cancel has work here as well: both answers close the window, and
  // only OK saves first. With no notification manager the window closes at once, without saving.
  notices->Notify(
      lastNotice,
      [self] {
        if (ClanView* view = self.get()) {
          view->RequestSaveSetting();
          view->Close();
        }
      },
      [self] {
        if (ClanView* view = self.get()) view->Close();
      },
      nullptr);
}

void ClanView::ClanQuestPanel_onStateChage(ClanQuestPanelState state) {
  // The other members' quests show avatars that come from the member list. Its reply sees that
  // sub-tab open and calls UpdateOtherAvatar.
  if (state == ClanQuestPanelState::LoadOtherQuestComplete) TryRequestGetClanMembers();
}

// ---- replies

void ClanView::OnKickMemberCallback() {
  // The overlay raised by the kick stays up until the refreshed member list arrives.
  if (IsOpen()) TryRequestGetClanMembers();
}

void ClanView::RequestLeaveClanCallback() {
  if (!IsOpen()) return;
  SetActiveOverlay(false);
  Close();
}

void ClanView::OnOtherPlayerJoinClan() {
  // Raised before the call, which lowers it again if there is no character or clan to ask for.
  SetActiveOverlay(true);
  TryRequestGetClanMembers();
}

void ClanView::RequestPromoteCallback(bool success) {
  // On success the member reply lowers the overlay; a failure brings no such reply, so it is
  // lowered here.
  if (success) return TryRequestGetClanMembers();
  SetActiveOverlay(false);
}

void ClanView::RequestDemoteCallback(bool success) {
  if (success) return TryRequestGetClanMembers();
  SetActiveOverlay(false);
}

void ClanView::OnShopClanChange() {
  // The view's own shop comes first; the clan shop known to the UI manager is refreshed only when
  // the view has none.
  if (ShopUI* shop = shopUI.get()) return shop->ReloadBoxUI();
  IUIManager* ui = platform::Service<IUIManager>::Get();
  if (IShopPanel* shop = ui ? ui->GetShopUI(BM::ShopId::Clan) : nullptr) shop->ReloadBoxPanels();
}

void ClanView::LeaderChangeStoragePermissionCallback(const std::string& member, bool hasPermission) {
  if (!IsOpen()) return;
  // Edits the stored brief in place, so the list is right without another request; the panel is
  // then told to update that member.
  for (const auto& brief : characterBriefsSorted)
    if (brief && brief->id.str() == member && brief->clanMember) brief->clanMember->storePermission = hasPermission;
  if (ClanMemberPanel* panel = memberPanel.get()) panel->UpdateStoragePermissionMember(member, hasPermission);
}

// ---- quests

void ClanView::UpdateClanQuestPanel() {
  if (!IsOpen()) return;
  if (ClanQuestPanel* quests = clanQuestPanel.get()) quests->UpdateCurrentTab();
}

void ClanView::OnClaim(const ClaimQuestResponse&) {
  if (!IsOpen()) return;
  // Reloads the open tab for the claimed quest, then asks for the clan data to renew the header
  // figures. That reply passes through OnTabChange once more.
  OnTabChange(currentTab);
  PlayerBehavior* me = HUDWindows::LocalPlayerObject();
  const std::string clan = ClanViewClanId();
  if (me && !clan.empty()) me->LocalPlayer().RequestGetClanData(clan, ClanViewToken());
}

void ClanView::HandleRerollMyClanQuest(const RerollQuestResponse& response) {
  if (!IsOpen()) return;
  const PlayerBehavior* me = HUDWindows::LocalPlayerObject();
  // The player's own reroll is filed under the local user name; HandleRerollOtherUserClanQuest
  // takes the name from its response.
  if (ClanQuestPanel* quests = clanQuestPanel.get(); quests && me) quests->HandleReroll(response, me->GetUserName());
}

void ClanView::ReloadOtherClanQuest() {
  ClanQuestPanel* quests = clanQuestPanel.get();
  // Loads the sub-tab afresh, while OnGetOtherClanQuestCallback only updates what is shown. Both
  // act only if that sub-tab is open, so the player is not moved to it.
  if (quests && quests->tabUI && quests->tabUI->Current() == ClanQuestPanel::TAB_OTHER_QUEST)
    quests->LoadTab(ClanQuestPanel::TAB_OTHER_QUEST);
}

void ClanView::OnGetOtherClanQuestCallback() {
  ClanQuestPanel* quests = clanQuestPanel.get();
  if (IsOpen() && quests && quests->tabUI && quests->tabUI->Current() == ClanQuestPanel::TAB_OTHER_QUEST)
    quests->UpdateCurrentTab();
}

void ClanView::HandleRerollOtherUserClanQuest(const RerollOtherQuestResponse& response) {
  if (!IsOpen()) return;
  if (ClanQuestPanel* quests = clanQuestPanel.get())
    quests->HandleReroll(response.rerollQuestResponse, response.userName.str());
}

void ClanView::OnClosed() {
  LoadDefaultView();
  // The next opening starts on the members, since OnLoadDataUI and the clan data reply both go by
  // currentTab.
  currentTab = TAB_MEMBER;
  BaseView::OnClosed();
}

void ClanView::OnManagerReload() {
  if (ShopUI* shop = shopUI.get()) shop->Reload();
  if (ClanMemberPanel* members = memberPanel.get()) members->OnManagerReload();
  if (ClanQuestPanel* quests = clanQuestPanel.get()) quests->OnManagerReload();
  BaseView::OnManagerReload();
}
