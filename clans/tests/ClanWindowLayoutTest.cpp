// The clan and clan manager windows placed without their layout, as the client's built scene
// places them: they get their panels, and each panel's list makes its own cells, so the member
// list, the search results and the recruitment form draw; a panel the layout gave is kept.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "clans/tests/BuildingWindowFakes.h"
#include "clans/ui/ClanManagerView.h"
#include "clans/ui/ClanMemberPanel.h"
#include "clans/ui/ClanQuestPanel.h"
#include "clans/ui/ClanRecruitRequestPanel.h"
#include "clans/ui/ClanRecruitSettingPanel.h"
#include "clans/ui/ClanRecruitmentPanel.h"
#include "clans/ui/ClanSearchCellView.h"
#include "clans/ui/ClanSearchPanel.h"
#include "clans/ui/ClanView.h"
#include "clans/ui/ClanWindowLayout.h"
#include "clans/ui/MemberUI.h"
#include "data/records/Clan.h"
#include "data/records/ClanRecruitmentDefaults.h"
#include "data/records/GameDataConfig.h"
#include "data/tests/RecordServicesTestSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/RecyclingListView.h"
#include "platform/widgets/Text.h"
#include "ui/widgets/TabsUI.h"

namespace clan_window_layout_test {

namespace BM = KDR::DataModels::BaseModels;

class ClanWindowsWithoutLayout : public records_test::RecordServicesTest,
                                 public building_window_fakes::BuildingWindowFakes {
 protected:
  ClanWindowsWithoutLayout() {
    clan->clanName = "Wolves";
    clan->leader = "lead";
    hub->gameDataConfig = std::make_shared<BM::GameDataConfig>();
  }
  // Initialization is a routine that advances a step per MoveNext, so it is run to its end here
  // without engine frames. Both tests call it after Fill, when the panels it works on exist.
  template <class V>
  static void Initialize(V& view) {
    platform::Routine init = view.InitializeInternal(nullptr);
    while (init.MoveNext()) {}
  }
  // The name serves as the id, the shown name and the key of the clan member record, so a test can
  // compare rows by one string.
  static std::shared_ptr<BM::CharacterBrief> Member(const std::string& name, BM::MemberRole role, int32_t score) {
    auto b = std::make_shared<BM::CharacterBrief>();
    b->id = name;
    b->characterName = name;
    b->clanScore = score;
    b->clanMember = std::make_shared<BM::ClanMember>(name, role);
    return b;
  }
};

// Covers the whole path from an empty view: Fill supplies the panels, Initialize prepares them,
// and the member callback makes the list draw. The null checks are ASSERTs because the lines after
// them dereference those panels.
TEST_F(ClanWindowsWithoutLayout, TheClanWindowGetsItsPanelsAndTheMemberListDrawsARowForEachMemberInOrder) {
  auto* view = platform::GameObject::Create("ClanView")->AddComponent<ClanView>();
  ClanWindowLayout::Fill(*view);
  Initialize(*view);
  ASSERT_NE(view->memberPanel.get(), nullptr);
  ASSERT_NE(view->clanQuestPanel.get(), nullptr);
  ASSERT_NE(view->clanRecruitmentPanel.get(), nullptr);
  EXPECT_EQ(view->clanQuestPanel->tabUI->buttons.size(), 3u) << "own quests, quest points, other members";
  EXPECT_EQ(view->clanQuestPanel->GetCellViewSize(0), 150) << "the rows' height comes from the row template";
  ClanRecruitmentPanel& recruit = *view->clanRecruitmentPanel.get();
  ASSERT_NE(recruit.requestPanel.get(), nullptr);
  ASSERT_NE(recruit.settingPanel.get(), nullptr);
  EXPECT_EQ(recruit.tabRecruits->buttons.size(), 2u);

  // The members arrive in the reverse of the expected order, so an unsorted list would fail. The
  // leader has 50 points against the co-leader's 9000 and still comes first, so score alone does
  // not decide the order.
  view->RequestGetClanMemberCallback({Member("m200", BM::MemberRole::Member, 200),
                                      Member("co", BM::MemberRole::Coleader, 9000),
                                      Member("lead", BM::MemberRole::Leader, 50)});
  std::vector<std::string> rows;
  // Reads the cells the recycling list has really put up, not the data handed to it, so a list
  // without a working row template fails here.
  for (const auto& active : view->memberPanel->scroller->ActiveCells()) {
    auto* row = dynamic_cast<MemberUI*>(active.cell.get());
    ASSERT_NE(row, nullptr) << "the list's cells are member rows";
    ASSERT_NE(row->characterBrief, nullptr);
    rows.push_back(row->characterBrief->id.str());
    EXPECT_EQ(row->username->text(), row->characterBrief->characterName.str());
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"lead", "co", "m200"}));

  // The settings form's condition rows come from its own template.
  recruit.settingPanel->ReloadUI(BM::CreateClanRecruitmentDefault(BM::RecruitPanelType::Setting));
  // The rows are made by ReloadUI, so they are checked after it. The default recruitment record is
  // enough to produce some.
  ASSERT_NE(recruit.settingPanel->Rows(), nullptr);
  EXPECT_FALSE(recruit.settingPanel->Rows()->Elements().empty());
}

// The two lists work differently: the search panel has a fixed page of five cells that are filled
// or left blank, while the applications list makes a cell for each entry.
TEST_F(ClanWindowsWithoutLayout, TheClanManagerGetsItsFormsAndTheSearchShowsAPageOfResultsInItsCells) {
  auto* view = platform::GameObject::Create("ClanManagerView")->AddComponent<ClanManagerView>();
  ClanWindowLayout::Fill(*view);
  Initialize(*view);
  ASSERT_NE(view->createClanPanel.get(), nullptr);
  ASSERT_NE(view->requestApplyPanel.get(), nullptr);
  ClanSearchPanel* search = view->searchClanPanel.get();
  ASSERT_NE(search, nullptr);
  EXPECT_NE(view->createClanPanel->clanNameInputField.get(), nullptr) << "the founding form takes a name";
  EXPECT_NE(search->filterPanel.get(), nullptr);
  // An ASSERT, since the comparison further down relies on exactly five cells.
  ASSERT_EQ(search->clanSearchCellViews.size(), 5u) << "a page of results";

  ClanSearchPanel::Briefs found;
  for (const char* name : {"Bears", "Owls"})
    found.push_back(std::make_shared<ClanSearchCellView::Brief>(
        name, "lead", 0, 3, 10, 1, 0, BM::CreateClanRecruitmentDefault(BM::RecruitPanelType::Setting)));
  // Goes through the view, as a search reply would, so the hand-over to the search panel is tested
  // along with the drawing.
  view->SearchClanCallback(found, BM::ClanSearchType::ClanName, 1);
  std::vector<std::string> shown;
  // A cell without a brief is noted as an empty string, and its label is not read. Two results on
  // a page of five therefore give two names and three blanks.
  for (const auto& cell : search->clanSearchCellViews)
    shown.push_back(cell->searchClanDataBrief() ? cell->clanName->text() : "");
  EXPECT_EQ(shown, (std::vector<std::string>{"Bears", "Owls", "", "", ""}));

  // The own applications draw into cells the list makes.
  view->requestApplyPanel->ReloadData(found);
  // The same two briefs give two cells here, with no blanks to fill up a page.
  EXPECT_EQ(view->requestApplyPanel->scroller->ActiveCells().size(), 2u);
}

// Fill supplies what is missing and leaves a panel that is already set alone, inside as well as
// out. The panel here is made bare, so a scroller appearing in it would show that Fill had worked
// on it.
TEST_F(ClanWindowsWithoutLayout, APanelTheLayoutGaveIsKept) {
  auto* view = platform::GameObject::Create("ClanView")->AddComponent<ClanView>();
  auto* own = platform::GameObject::Create("OwnMembers")->AddComponent<ClanMemberPanel>();
  // Has to be set before Fill, which decides by what the view holds at that moment.
  view->memberPanel = own;
  ClanWindowLayout::Fill(*view);
  EXPECT_EQ(view->memberPanel.get(), own);
  EXPECT_EQ(own->scroller.get(), nullptr) << "the layout's panel is not rebuilt";
}

}  // namespace clan_window_layout_test
