#pragma once
// The clan manager window, opened by the clan NPC: found a clan (create tab), look clans up
// (search tab) and follow the player's applications (applications tab), with a detail panel of
// the clan picked in either list. The server decides on founding, applications and their
// cancellation; the window sends the requests and redraws from the replies.
//
// What it shows is kept as plain state, which the window layout's widgets mirror; the panels it
// hosts are driven when the layout gives them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/records/Clan.h"
#include "data/records/ClanResponses.h"
#include "platform/engine/Object.h"
#include "platform/records/DateTime.h"
#include "ui/BaseView.h"
#include "ui/ports/IClanManagerWindow.h"

class ClanRecruitSettingPanel;
class ClanRequestApplyPanel;
class ClanSearchPanel;

class ClanManagerView : public BaseView, public IClanManagerWindow {
 public:
  using Brief = KDR::DataModels::BaseModels::ClanSearchDataBrief;
  using BriefPtr = std::shared_ptr<Brief>;
  using CancelApplyClanDataResponse = KDR::DataModels::BaseModels::CancelApplyClanDataResponse;

  static constexpr int32_t TAB_CREATE = 0, TAB_SEARCH = 1, TAB_REQUEST_APPLY = 2;
  static constexpr int32_t kSeasonDayDialog = 208, kInClanDialog = 857, kEmptyNameDialog = 246, kBadNameDialog = 491;
  static constexpr int32_t kLeaderDialog = 1113, kRecruitDialog = 1308, kPermissionDialog = 1296, kAutoDialog = 1295;
  // The founding price when the server has not said otherwise (diamonds).
  static constexpr int64_t kDefaultCreateClanCost = 10;

  // What the window knows when the player founds a clan.
  struct FoundingFacts {
    bool hasConfig = false;
    int32_t seasonDays = 0, clanDayAppear = 6;
    int64_t diamonds = 0, createClanCost = kDefaultCreateClanCost;
    bool inClan = false;
    std::string name;
    bool badWord = false;
  };
  enum class FoundingStep : int32_t { Nothing, Notice, InsufficientMoney, Send };
  struct FoundingVerdict {
    FoundingStep step = FoundingStep::Nothing;
    int32_t dialog = 0;  // for Notice
    bool operator==(const FoundingVerdict&) const = default;
  };
  // The first failing check wins: no configuration (nothing), before the season day (208), too few
  // diamonds, already in a clan (857), an empty name (246), a rejected name (491); else send.
  static FoundingVerdict CheckFounding(const FoundingFacts& facts);
  // "{0:D2}h{1:D2}m{2:D2}s" of the hours, minutes and seconds components of the cool-down left: the
  // leave time plus the cool-down, less now; zero once passed.
  static std::string CooldownText(platform::DateTime leftAt, double cooldownSeconds, platform::DateTime now);

  // ---- panels of the layout
  platform::Ref<ClanRecruitSettingPanel> createClanPanel;
  platform::Ref<ClanSearchPanel> searchClanPanel;
  platform::Ref<ClanRequestApplyPanel> requestApplyPanel;

  // ---- what the window shows
  int32_t currentTab = TAB_CREATE;
  bool createTabButtonShown = true, requestApplyTabButtonShown = true;
  bool detailShown = false, applyButtonShown = false, cancelButtonShown = false;
  std::string clanNameText, leaderText, clanTrophyText, clanMemberText, clanBuildingText, clanArenaCountText,
      clanRecruitTypeText;
  // The detail's condition badges: element kind and required value, in condition order.
  std::vector<std::pair<int32_t, int32_t>> conditionBadges;
  // The clan shown in the detail (the search panel's current clan).
  BriefPtr currentClanSearchData;
  // The last notice the window raised itself: a dialog number, or an error code's value below 0.
  std::string lastNotice;

  bool requestApplyIsDirty = true;
  KDR::DataModels::BaseModels::ClanSearchDataBriefList myRequestApplyClan;

  void OnTabChange(int32_t tabIndex);
  void RequestCreateClan(const std::string& clanName);
  void OnClickClanDetailPanel(const BriefPtr& clan);
  void OnClickApplyClan();
  void OnClickCancelApply(const std::string& clanName);
  void OnClickCancelCurrent();
  void HandleCancelApplyClanDataResponse(const CancelApplyClanDataResponse& response);

  // ---- IClanManagerWindow
  void ResetDataClanDetailInfoPanelUI() override;
  void HandleUpdateMyApplyClanData(const ClanSearchDataBriefList& applied) override;
  void SetRequestApplyIsDirty(bool dirty) override { requestApplyIsDirty = dirty; }
  void SearchClanCallback(const ClanSearchDataBriefList& clans, KDR::DataModels::BaseModels::ClanSearchType type,
                          int32_t totalPage) override;

  void OnManagerReload() override;

 protected:
  platform::Routine OnInitialize() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnClosed() override;
  void OnDestroy() override;

 private:
  void NoticeDialog(int32_t dialog);
  bool registered_ = false;
};
