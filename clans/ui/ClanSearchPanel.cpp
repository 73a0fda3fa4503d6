/*
 * Runs the clan search and the list of the player's own applications. OnLoadDataUI brings in the
 * saved filter, a search sends the name, filter and page, and SearchClanCallback takes the reply,
 * corrects the page and refills a fixed set of cells. The filter is edited on a copy in a
 * ClanRecruitSettingPanel, and changes reach later searches only after the dialog is confirmed.
 * ResetDataMainPanelUI drops the filter, so OnLoadDataUI must run again before a search can use
 * the saved one. The applications tab instead keeps its own list and hands rows to a recycling
 * view by index.
 */
#include "clans/ui/ClanSearchPanel.h"

#include <algorithm>

#include "characters/PlayerBehavior.h"
#include "clans/protocol/ClanRecruitmentCommands.h"
#include "clans/ui/ClanListSupport.h"
#include "core/scene/SceneUtilsWidgets.h"
#include "core/storage/EncryptedStoreHelper.h"
#include "data/ports/IDataHub.h"
#include "data/ports/INoticeManager.h"
#include "data/records/GameDataConfig.h"
#include "events/ports/ISession.h"
#include "hud/windows/DialogText.h"
#include "hud/windows/LocalPlayerObject.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/records/Json.h"
#include "session/AccountLocalSettings.h"

namespace BM = KDR::DataModels::BaseModels;

namespace {

// Trims blanks at both ends and keeps those inside: " Red Fox " becomes "Red Fox". For a text of
// blanks only, begin reaches end and the result is empty.
std::string SearchText(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  std::size_t begin = 0, end = text.size();
  while (begin < end && blank(text[begin])) ++begin;
  while (end > begin && blank(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

// The account's key of the saved filter; empty without a session.
std::string FilterKey() {
  const ISession* session = platform::Service<ISession>::Get();
  if (!session || session->userName().empty()) return {};
  // User name and server are both part of the key, so each account has its own filter. An empty
  // key means there is nowhere to store: loading then gives the default and saving does nothing.
  return AccountLocalSettings::Key(session->userName(), session->originalServer(),
                                   AccountLocalSettings::kMyClanRecruitment);
}

}  // namespace

// ---- the search tab

std::shared_ptr<BM::ClanRecruitment> ClanSearchPanel::LoadSavedFilter() {
  const std::string key = FilterKey();
  if (!key.empty() && EncryptedStoreHelper::KeyExists(key))
    if (auto saved = platform::FromJsonText<BM::ClanRecruitment>(EncryptedStoreHelper::LoadEncrypted<std::string>(key)))
      return saved;
  // Reached without a key, with nothing stored under it, or when the stored text does not give a
  // record.
  return BM::CreateClanRecruitmentDefault(BM::RecruitPanelType::Filter);
}

void ClanSearchPanel::SaveFilter(const BM::ClanRecruitment& filter) {
  const std::string key = FilterKey();
  if (key.empty()) return;
  // A failed save is only logged. The caller goes on, so the edited filter still applies to the
  // searches that follow, but it is not there on the next load.
  try {
    EncryptedStoreHelper::SaveEncrypted(key, platform::ToJsonText(filter));
  } catch (const std::exception& e) {
    platform::Debug::LogWarning(std::string("[ClanSearchPanel] The search filter was not saved: ") + e.what());
  }
}

void ClanSearchPanel::OnInitialize(std::function<void(const std::shared_ptr<Brief>&)> onClickClanDetailPanel) {
  onClickClanDetailPanel_ = std::move(onClickClanDetailPanel);
  const platform::Ref<ClanSearchPanel> self(this);
  if (ClanRecruitSettingPanel* filter = filterPanel.get())
    filter->OnInitialize(
        [self] {
          // The filter's save button leads to the same method as the close button, so saving also
          // passes through the dialog.
          if (ClanSearchPanel* panel = self.get()) panel->OnClickCloseFilterPanel();
        },
        nullptr, ClanRecruitSettingPanel::RecruitPanelType::Filter);
  BindClanButton(searchButton.get(), this, &ClanSearchPanel::OnClickSearchButton);
  BindClanButton(filterButton.get(), this, &ClanSearchPanel::OnClickFilterButton);
  BindClanButton(closeFilterPanelButton.get(), this, &ClanSearchPanel::OnClickCloseFilterPanel);
}

void ClanSearchPanel::OnLoadDataUI() {
  if (ClanRecruitSettingPanel* filter = filterPanel.get()) filter->gameObject().SetActive(false);
  mySettingRecruitment = std::make_shared<ClanRecruitment>(*LoadSavedFilter());
  if (platform::GameObject* mask = maskNoResult.get()) mask->SetActive(false);
}

void ClanSearchPanel::OnClickSearchButton() {
  // Set before sending, because the reply brings only the total number of pages;
  // SearchClanCallback takes the current page from this field.
  currentPageIndex = 1;
  const platform::InputField* name = clanNameInputField.get();
  RequestSearchClan(name ? name->text() : std::string(), mySettingRecruitment, 1);
}

void ClanSearchPanel::RequestSearchClan(const std::string& clanName,
                                        const std::shared_ptr<ClanRecruitment>& clanRecruitment, int32_t pageIndex) {
  const std::string name = SearchText(clanName);
  // When sendSearch is set it replaces the command, and neither the player object nor the session
  // is needed.
  if (sendSearch) {
    sendSearch(name, clanRecruitment, pageIndex);
  } else if (PlayerBehavior* me = HUDWindows::LocalPlayerObject()) {
    const ISession* session = platform::Service<ISession>::Get();
    ClanRecruitmentCommands::RequestSearchClan(*me, name, clanRecruitment, pageIndex,
                                               session ? session->GetApiToken() : 0);
  }
  // Kept in trimmed form for the note that SearchClanCallback writes when the reply arrives.
  clanNameSearchCache = name;
}

void ClanSearchPanel::OnClickMovePage(int step) {
  // The page count is 0 after a search without results, and std::clamp needs an upper bound not
  // below the lower one, hence at least 1. With 5 pages, a step of 10 from page 4 goes to 5; with
  // 0 pages the page stays 1 and no request is sent.
  const int32_t last = std::max(1, maxPageCount);
  const int32_t page = std::clamp(currentPageIndex + step, 1, last);
  if (page == currentPageIndex) return;
  currentPageIndex = page;
  const platform::InputField* name = clanNameInputField.get();
  RequestSearchClan(name ? name->text() : std::string(), mySettingRecruitment, page);
}

void ClanSearchPanel::SearchClanCallback(const Briefs& clanSearchDatas, SearchType searchType, int32_t totalPage) {
  maxPageCount = std::max(0, totalPage);
  // The number of pages may have shrunk since the request: on page 7 with a reply of 3 pages, the
  // panel moves to page 3.
  currentPageIndex = std::clamp(currentPageIndex, 1, std::max(1, maxPageCount));
  if (platform::InputField* page = currentPageText.get()) page->SetTextWithoutNotify(std::to_string(currentPageIndex));
  ShowPageCount();
  if (platform::Text* note = noteText.get()) {
    std::string text = DialogText::Get(kNoteDialog);
    text += "<b><color=#FFDE00>";
    // The name is typed by a user and placed between rich text tags, so it is escaped to keep tags
    // in it from acting as markup.
    text += searchType == SearchType::Filter ? DialogText::Get(kFilterNoteDialog)
                                             : KDR::Scene::SceneUtils::EscapeRichText(clanNameSearchCache);
    text += "</color></b>";
    note->SetText(text);
  }
  ReloadUI(clanSearchDatas);
}

void ClanSearchPanel::ShowPageCount() {
  // No clans make no pages, yet the panel still shows page 1 ("1 of 0"): the count is never below
  // the page shown.
  if (platform::Text* pages = maxPageText.get())
    pages->SetText(std::string("of ").append(std::to_string(std::max(currentPageIndex, maxPageCount))));
}

void ClanSearchPanel::ReloadUI(const Briefs& datas) {
  // Nulls are dropped before cells are assigned, so results fill the cells without gaps and a list
  // of nulls alone counts as no result.
  std::vector<std::shared_ptr<Brief>> results;
  if (!datas.IsNull())
    for (const auto& d : datas)
      if (d) results.push_back(d);
  if (platform::GameObject* mask = maskNoResult.get()) mask->SetActive(results.empty());
  for (std::size_t i = 0; i < clanSearchCellViews.size(); ++i) {
    ClanSearchCellView* cell = clanSearchCellViews[i].get();
    if (!cell) continue;
    // With 3 results and 10 cells, the cells at 3 to 9 are cleared, so that no clan of the
    // previous page can still be opened from them.
    if (i >= results.size()) {
      cell->ClearAndDeActive();
      continue;
    }
    cell->SetDataToCell(results[i], ClanSearchCellView::ClanSearchCellViewType::Search);
    cell->AddEventToCell(nullptr, onClickClanDetailPanel_);
  }
}

void ClanSearchPanel::OnClickFilterButton() {
  ClanRecruitSettingPanel* filter = filterPanel.get();
  if (!filter) return;
  filter->OnLoadDataUI(mySettingRecruitment);
  // The flag may still be set from an earlier opening that ended with Cancel. Clearing it after
  // the load makes the dialog appear only for edits made from now on.
  filter->ActiveButtonSaveSetting(false);
  filter->gameObject().SetActive(true);
}

void ClanSearchPanel::OnClickCloseFilterPanel() {
  ClanRecruitSettingPanel* filter = filterPanel.get();
  if (!filter) return;
  INoticeManager* notices = platform::Service<INoticeManager>::Get();
  // Unchanged filters close without a question. The same happens without a notice service, and
  // edits are then not stored.
  if (!filter->IsHaveChange() || !notices) return filter->gameObject().SetActive(false);
  const platform::Ref<ClanSearchPanel> self(this);
  notices->Notify(
      DialogText::Get(kUnsavedDialog),
      [self] {
        ClanSearchPanel* panel = self.get();
        // Both objects are looked up again, as either may be gone by the time the dialog is
        // answered.
        ClanRecruitSettingPanel* editor = panel ? panel->filterPanel.get() : nullptr;
        if (!editor) return;
        if (const auto& edited = editor->ClanRecruitmentData()) {
          SaveFilter(*edited);
          // A separate copy, so the active filter and the editor's working record never share one
          // object.
          panel->mySettingRecruitment = std::make_shared<ClanRecruitment>(*edited);
        }
        editor->gameObject().SetActive(false);
      },
      [self] {
        ClanSearchPanel* panel = self.get();
        // Cancel only hides the editor. The dropped edits stay in its working record until
        // OnClickFilterButton loads a copy of the active filter over them.
        if (ClanRecruitSettingPanel* editor = panel ? panel->filterPanel.get() : nullptr)
          editor->gameObject().SetActive(false);
      });
}

void ClanSearchPanel::ResetMyClanRecruitmentSettingUI() {
  if (ClanRecruitSettingPanel* filter = filterPanel.get()) filter->gameObject().SetActive(false);
}

void ClanSearchPanel::ResetDataMainPanelUI() {
  if (platform::InputField* name = clanNameInputField.get()) name->SetTextWithoutNotify("");
  if (platform::Text* note = noteText.get()) note->SetText("");
  clanNameSearchCache.clear();
  // Before a search the panel stands on its first page, as after one that found nothing.
  currentPageIndex = 1;
  maxPageCount = 1;
  if (platform::InputField* page = currentPageText.get()) page->SetTextWithoutNotify("1");
  ShowPageCount();
  // With no filter set, opening the editor shows a default record, since its OnLoadDataUI accepts
  // null.
  mySettingRecruitment = nullptr;
  // Without a list this clears the cells and turns the no-result mask on; OnLoadDataUI turns the
  // mask off again.
  ReloadUI(nullptr);
}

// ---- the applications tab

void ClanRequestApplyPanel::OnInitialize(std::function<void(const std::string&)> onCancelApply,
                                         std::function<void(const std::shared_ptr<Brief>&)> onClickClanDetailPanel) {
  // Emptied before the scroller is bound, so a row requested during binding cannot come from an
  // earlier list.
  datas_ = Briefs();
  onCancelApply_ = std::move(onCancelApply);
  onClickClanDetailPanel_ = std::move(onClickClanDetailPanel);
  BindClanList(scroller.get(), this, kCellHeight);
}

void ClanRequestApplyPanel::OnDestroy() { UnbindClanList(scroller.get(), this); }

void ClanRequestApplyPanel::ReloadData(const Briefs& list) {
  datas_ = Briefs();
  // Leaving out nulls here keeps the title's count equal to the number of rows and lets
  // SetCellView use an entry without a check.
  if (!list.IsNull())
    for (const auto& d : list)
      if (d) datas_.push_back(d);
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const auto config = hub ? hub->GetGameDataConfig() : nullptr;
  // Without a config from the hub, the limit is the one a default-constructed GameDataConfig
  // holds. Two applications with a limit of 5 end the title with " (2/5)".
  const int32_t maximum = config ? config->MaxRequestApplyClan : BM::GameDataConfig().MaxRequestApplyClan;
  if (platform::Text* t = total.get())
    t->SetText(DialogText::Get(kTitleDialog) + " (" + std::to_string(datas_.size()) + "/" + std::to_string(maximum) +
               ")");
  if (platform::GameObject* mask = maskAccessDeny.get()) mask->SetActive(datas_.empty());
  // Comes after datas_ is filled, because the rows are drawn from it.
  if (platform::RecyclingListView* view = scroller.get()) view->ReloadData();
}

void ClanRequestApplyPanel::SetCellView(platform::Component& cell, std::size_t dataIndex) {
  // An index past the end, like a cell of another type below, leaves the cell as it was.
  if (dataIndex >= datas_.size()) return;
  auto* row = dynamic_cast<ClanSearchCellView*>(&cell);
  if (!row) return;
  row->gameObject().SetName(std::string("Cell ").append(std::to_string(dataIndex)));
  row->SetDataToCell(datas_[dataIndex], ClanSearchCellView::ClanSearchCellViewType::CancelApply);
  // Binding again for each row is harmless, as AddEventToCell replaces the earlier listeners of a
  // recycled cell.
  row->AddEventToCell(onCancelApply_, onClickClanDetailPanel_);
}
