#pragma once
// The own-clan window of a player in a clan: the clan's figures and five tabs (members, buildings,
// clan quests, clan shop, recruitment). From it members are kicked, promoted, demoted and granted
// or denied the storage right, and the player leaves the clan. The member, quest and recruitment
// panels it hosts act through it; the server decides every action, and while one is out the
// window covers itself with an input-blocking overlay.
//
// What it shows is kept as plain state, which the window layout's widgets mirror; the panels are
// driven when the layout gives them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "events/ClientWindows.h"
#include "platform/engine/Object.h"
#include "ui/BaseView.h"
#include "ui/ports/IClanWindow.h"

class ClanMemberPanel;
class ClanQuestPanel;
class ClanRecruitmentPanel;
class MemberUI;
class ShopUI;
enum class ClanQuestPanelState : int32_t;

class ClanView : public BaseView, public IClanWindow, public IClanQuestWindow {
 public:
  using BriefPtr = std::shared_ptr<KDR::DataModels::BaseModels::CharacterBrief>;
  using ClanData = KDR::DataModels::BaseModels::ClanData;

  static constexpr int32_t TAB_MEMBER = 0, TAB_BUIDING = 1, TAB_QUEST = 2, TAB_SHOP = 3, TAB_RECRUIT = 4;
  static constexpr int32_t kLevelDialog = 112, kKickDialog = 20, kKickAgainDialog = 937, kPromoteLeaderDialog = 21,
                           kPromoteLeaderTailDialog = 22, kLeaveDialog = 23, kLeaveAgainDialog = 936,
                           kLeaderScoreDialog = 360, kStorageScoreDialog = 203, kUnsavedDialog = 1313;

  // ---- panels of the layout
  platform::Ref<ClanMemberPanel> memberPanel;
  platform::Ref<ClanQuestPanel> clanQuestPanel;
  platform::Ref<ClanRecruitmentPanel> clanRecruitmentPanel;
  // The building tab: its rows under `buildingContent`, each made like the hidden template by
  // `makeBuildingRow` (the layout's), kept for reuse.
  platform::Ref<MemberUI> buildingUITemplate;
  platform::Ref<platform::GameObject> buildingContent;
  std::vector<platform::Ref<MemberUI>> buildingUIs;
  std::function<MemberUI*()> makeBuildingRow;
  // The clan shop tab: its list and the panel that holds it.
  platform::Ref<ShopUI> shopUI;
  platform::Ref<platform::GameObject> shopObject;

  // ---- what the window shows
  int32_t currentTab = TAB_MEMBER;
  bool overlayShown = false, isLoading = false, memberLoadingShown = false, buildingLoadingShown = false;
  bool leaveEnabled = false, isHaveNewRequestJoinClan = false;
  // Opened for a player who belongs to no clan: there is no clan to show or to leave.
  bool withoutClan = false;
  std::string clanName, clanLevel, diamond, killBossNumber, score, trophy, memberCount, buildingCount, myScoreProgess;
  float clanLevelSlider = 0, myScoreSlider = 0, myScoreSliderMax = 1000;
  CharacterBriefList characterBriefsSorted;
  // The building rows shown, in the list's order.
  std::vector<BriefPtr> buildingRows;
  // The last notice the window raised itself (its dialog numbers, the shop's log line).
  std::string lastNotice;

  int32_t CurrentTab() const { return currentTab; }
  void OnTabChange(int32_t tabIndex);
  // The tab bar's guard: unsaved recruitment settings ask first (dialog 1313), whose OK saves them
  // and moves on.
  bool CanChangeTab(int32_t nextTabIndex);
  // The close control: unsaved recruitment settings ask first; OK saves, cancel closes unsaved.
  void SaveSettingBeforeClose();
  void RequestSaveSetting();
  static bool IsIndexBelongClanViewTab(int32_t index) { return index >= TAB_MEMBER && index <= TAB_RECRUIT; }
  void SetActiveOverlay(bool active);

  void RequestKickMember(const BriefPtr& member);
  void RequestPromote(const BriefPtr& member);
  void RequestDemote(const BriefPtr& member);
  void RequestSetStorage(const BriefPtr& member, bool value, int32_t clanScore);
  void OnClickLeave();
  void GetClanRecruitmentRequestData();
  void GetClanRecruitmentSettingData();
  void ClanQuestPanel_onStateChage(ClanQuestPanelState state);

  // ---- IClanWindow
  void RequestClanDataCallback(const std::shared_ptr<ClanData>& clanData) override;
  void RequestGetClanMemberCallback(const CharacterBriefList& members) override;
  void OnKickMemberCallback() override;
  void RequestLeaveClanCallback() override;
  void OnOtherPlayerJoinClan() override;
  void RequestPromoteCallback(bool success) override;
  void RequestDemoteCallback(bool success) override;
  void OnShopClanChange() override;
  void SetHaveNewRequestJoinClan(bool value) override { isHaveNewRequestJoinClan = value; }
  void RequestGetClanBuildingCallback(const CharacterBriefList& buildings) override;
  void LeaderChangeStoragePermissionCallback(const std::string& member, bool hasPermission) override;
  bool IsClanWindowOpen() const override { return IsOpen(); }

  // ---- IClanQuestWindow
  void UpdateClanQuestPanel() override;
  void OnClaim(const ClaimQuestResponse& response) override;
  void HandleRerollMyClanQuest(const RerollQuestResponse& response) override;
  void ReloadOtherClanQuest() override;
  void OnGetOtherClanQuestCallback() override;
  void HandleRerollOtherUserClanQuest(const RerollOtherQuestResponse& response) override;

  void OnManagerReload() override;

 protected:
  platform::Routine OnInitialize() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnClosed() override;

 private:
  void TryRequestGetClanMembers();
  void TryRequestGetClanBuildings();
  void SetLeaveState();
  void NoticeDialog(int32_t dialog);
  void Confirm(const std::string& text, std::function<void()> onOk);
  int32_t askedTab_ = -1;
};
