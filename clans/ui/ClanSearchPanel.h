#pragma once
// The clan manager window's search tab: a search by clan name or by the player's recruitment
// filter, one page at a time in a fixed set of result cells, with the filter editor; and the
// applications tab: the clans the player has applied to, each with a cancel button.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "clans/ui/ClanRecruitSettingPanel.h"
#include "clans/ui/ClanSearchCellView.h"
#include "data/records/ClanResponses.h"
#include "platform/widgets/RecyclingListView.h"

class ClanSearchPanel : public platform::Component {
 public:
  using Brief = ClanSearchCellView::Brief;
  using Briefs = KDR::DataModels::BaseModels::ClanSearchDataBriefList;
  using ClanRecruitment = KDR::DataModels::BaseModels::ClanRecruitment;
  using SearchType = KDR::DataModels::BaseModels::ClanSearchType;
  static constexpr int32_t kNoteDialog = 1301, kFilterNoteDialog = 1304, kUnsavedDialog = 1313;

  std::vector<platform::Ref<ClanSearchCellView>> clanSearchCellViews;
  int32_t currentPageIndex = 1;
  int32_t maxPageCount = 1;
  std::string clanNameSearchCache;
  platform::Ref<platform::GameObject> maskNoResult;
  platform::Ref<platform::Text> maxPageText, noteText;
  platform::Ref<platform::InputField> clanNameInputField, currentPageText;
  platform::Ref<platform::Button> searchButton, filterButton, closeFilterPanelButton;
  platform::Ref<ClanRecruitSettingPanel> filterPanel;
  std::shared_ptr<ClanRecruitment> mySettingRecruitment;
  // What a search sends (the local player object's request by default).
  std::function<void(const std::string& name, const std::shared_ptr<ClanRecruitment>& filter, int32_t page)> sendSearch;

  void OnInitialize(std::function<void(const std::shared_ptr<Brief>&)> onClickClanDetailPanel);
  void OnLoadDataUI();
  void OnClickSearchButton();
  void RequestSearchClan(const std::string& clanName, const std::shared_ptr<ClanRecruitment>& clanRecruitment,
                         int32_t pageIndex);
  // Previous (-1) or next (+1): the page stays within 1..max(1, pages); nothing is sent unless it moved.
  void OnClickMovePage(int step);
  void SearchClanCallback(const Briefs& clanSearchDatas, SearchType searchType, int32_t totalPage);
  void ReloadUI(const Briefs& datas);
  void OnClickFilterButton();
  void OnClickCloseFilterPanel();
  void ResetMyClanRecruitmentSettingUI();
  void ResetDataMainPanelUI();
  void OnClose() { ResetDataMainPanelUI(); }

  // The filter this account saved on the device (the default filter when none reads).
  static std::shared_ptr<ClanRecruitment> LoadSavedFilter();
  static void SaveFilter(const ClanRecruitment& filter);

 private:
  // "of " and the page count, never below the page shown.
  void ShowPageCount();
  std::function<void(const std::shared_ptr<Brief>&)> onClickClanDetailPanel_;
};

class ClanRequestApplyPanel : public platform::Component, public platform::IRecyclingListSource {
 public:
  using Brief = ClanSearchCellView::Brief;
  using Briefs = KDR::DataModels::BaseModels::ClanSearchDataBriefList;
  static constexpr float kCellHeight = 200;
  static constexpr int32_t kTitleDialog = 1074;

  platform::Ref<platform::RecyclingListView> scroller;
  platform::Ref<platform::Text> total;
  platform::Ref<platform::GameObject> maskAccessDeny;

  void OnInitialize(std::function<void(const std::string&)> onCancelApply,
                    std::function<void(const std::shared_ptr<Brief>&)> onClickClanDetailPanel);
  void ReloadData(const Briefs& list);
  const Briefs& clanSearchDatas() const { return datas_; }

  std::size_t GetNumberOfCells() const override { return datas_.size(); }
  float GetCellViewSize(std::size_t) const override { return kCellHeight; }
  void SetCellView(platform::Component& cell, std::size_t dataIndex) override;

 protected:
  void OnDestroy() override;

 private:
  Briefs datas_ = Briefs();
  std::function<void(const std::string&)> onCancelApply_;
  std::function<void(const std::shared_ptr<Brief>&)> onClickClanDetailPanel_;
};
