// The clan panels with hand-made widgets: the recruitment settings in their three uses, the join
// requests and the unsaved-settings guard, the clan search's pages and filter, the member rows'
// rights, positions and order, and the leaderboard row's rank sprites, chests and clan levels.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "clans/ui/ClanLeaderboardUI.h"
#include "clans/ui/ClanMemberPanel.h"
#include "clans/ui/ClanRecruitmentPanel.h"
#include "clans/ui/ClanSearchPanel.h"
#include "clans/ui/ClanWindowLayout.h"
#include "data/ports/IClientClanManager.h"
#include "data/testing/NullClientClanManager.h"
#include "events/EventDispatcher.h"
#include "events/ports/INotifyDotManager.h"
#include "events/testing/NullNotifyDotManager.h"
#include "hud/tests/ViewTestSupport.h"
#include "platform/media/Sprite.h"

namespace clan_panels_test {

namespace BM = KDR::DataModels::BaseModels;
using BM::ClanRecruitType;
using BM::RecruitPanelType;
using hudtest::D;

// Keeps the last value written per key instead of showing a dot. Because a key enters the map only
// when SetState is called, a test that reads it with at() also proves the panel wrote something: a
// key that was not set would throw rather than read as false.
class Dots : public NullNotifyDotManager {
 public:
  std::map<std::string, bool> state;
  void SetState(const std::string& key, bool active) override { state[key] = active; }
  void RefreshQuestNotifications() override {}
  void RefreshMailNotifications() override {}
  void RefreshAllNotifications() override {}
};

// Hands out whatever clan the test puts in the public field, which may be null. The other calls
// keep the behaviour of the null manager it derives from.
class HeldClan : public NullClientClanManager {
 public:
  std::shared_ptr<BM::ClanData> clan;
  std::shared_ptr<const BM::ClanData> clanData() const override { return clan; }
};

// Creates a new object under the parent, or a root object when the parent is null, and returns the
// component as a plain pointer. The tests keep that pointer in panel fields and do not delete it
// themselves.
template <class T>
T* Widget(platform::GameObject* parent, const char* name) {
  return platform::GameObject::Create(name, parent)->AddComponent<T>();
}

// Builds a record with one condition per value. The elements are numbered from 1 in list order and
// a condition is enabled only when its value is above zero, so {5, 0} gives element 1 enabled at 5
// and element 2 disabled at 0.
std::shared_ptr<BM::ClanRecruitment> Recruitment(ClanRecruitType type, std::vector<int32_t> values) {
  auto r = std::make_shared<BM::ClanRecruitment>();
  r->recruitType = type;
  // An empty list is assigned explicitly so that the number of conditions equals the number of
  // values; the row counts checked later rest on this, including the empty case.
  r->recruitConditions = platform::List<std::shared_ptr<BM::ClanRecruitCondition>>();
  int element = 1;
  for (int32_t v : values)
    r->recruitConditions.push_back(
        std::make_shared<BM::ClanRecruitCondition>(v > 0, static_cast<BM::ClanRecruitElement>(element++), v));
  return r;
}

// Base fixture of the other fixtures below. It wires panels by hand, field by field, and records
// what their callbacks report, so a test can drive a widget and then compare the record, the
// labels and the logs.
class ClanPanelsTest : public hudtest::ViewTest {
 protected:
  // Fills the widget fields of one condition row. It serves both as the row template and as the
  // factory for further rows, so that they have the same parts.
  ClanRecruitElementUI* MakeRow(platform::GameObject* parent) {
    auto* row = Widget<ClanRecruitElementUI>(parent, "Row");
    row->title = Widget<platform::Text>(&row->gameObject(), "Title");
    row->maxValue = Widget<platform::Text>(&row->gameObject(), "Max");
    row->minValue = Widget<platform::Text>(&row->gameObject(), "Min");
    row->slider = Widget<platform::Slider>(&row->gameObject(), "Slider");
    row->currentSliderValue = Widget<platform::Text>(&row->gameObject(), "Value");
    row->isEnableSetting = Widget<platform::Toggle>(&row->gameObject(), "Enable");
    row->mask = Widget<platform::Image>(&row->gameObject(), "Mask");
    return row;
  }
  // Wires a complete settings panel for one of the three uses. The widgets and the row factory are
  // set before OnInitialize, which receives the save callback, the create callback and the use; a
  // field added to the panel needs to be set here as well.
  ClanRecruitSettingPanel* MakeSettingPanel(RecruitPanelType type) {
    auto* panel = Widget<ClanRecruitSettingPanel>(nullptr, "Setting");
    panel->content = platform::GameObject::Create("Content", &panel->gameObject());
    panel->rowTemplate = MakeRow(panel->content.get());
    // The content handle is copied into the lambda, while the fixture is captured by pointer, so
    // the factory may run only while the fixture is alive.
    panel->makeRow = [this, content = panel->content] { return MakeRow(content.get()); };
    panel->recruitTypeText = Widget<platform::Text>(&panel->gameObject(), "Type");
    panel->saveSettingButton = Widget<platform::Button>(&panel->gameObject(), "Save");
    panel->maskAccessDeny = platform::GameObject::Create("Deny", &panel->gameObject());
    panel->clanNameInputField = Widget<platform::InputField>(&panel->gameObject(), "Name");
    panel->createClanButton = Widget<platform::Button>(&panel->gameObject(), "Create");
    panel->OnInitialize([this] { ++saves; }, [this](const std::string& name) { created.push_back(name); }, type);
    return panel;
  }
  // Counts the rows a player would see. Null entries and inactive rows are skipped, because the
  // panel may keep surplus rows hidden after a longer record has been shown.
  static int ShownRows(const ClanRecruitSettingPanel& panel) {
    int n = 0;
    for (ClanRecruitElementUI* row : panel.Rows()->Elements())
      if (row && row->gameObject().activeSelf()) ++n;
    return n;
  }

  int saves = 0;
  std::vector<std::string> created;
  Dots dots;
  // Declared after dots on purpose of order: members are destroyed in reverse, so the binding goes
  // away before the object it points to.
  platform::ServiceBinding<INotifyDotManager> dotBinding{&dots};
};

// ---- the recruitment settings panel

TEST_F(ClanPanelsTest, TheRecruitTypeStepsAndWrapsByUse) {
  struct Case {
    RecruitPanelType use;
    ClanRecruitType from;
    int step;
    ClanRecruitType to;
  };
  // Setting and CreateClan alternate between Auto and Permission, so one step back from Auto lands
  // on Permission. Filter has All as an additional stop between Permission and Auto: a step
  // forward from Permission reaches All, the next one returns to Auto, and a step back from Auto
  // also reaches All.
  const Case cases[] = {
      {RecruitPanelType::Setting, ClanRecruitType::Auto, -1, ClanRecruitType::Permission},
      {RecruitPanelType::Setting, ClanRecruitType::Permission, +1, ClanRecruitType::Auto},
      {RecruitPanelType::CreateClan, ClanRecruitType::Auto, -1, ClanRecruitType::Permission},
      {RecruitPanelType::Filter, ClanRecruitType::Auto, -1, ClanRecruitType::All},
      {RecruitPanelType::Filter, ClanRecruitType::Permission, +1, ClanRecruitType::All},
      {RecruitPanelType::Filter, ClanRecruitType::All, +1, ClanRecruitType::Auto},
  };
  for (const Case& c : cases) {
    ClanRecruitSettingPanel* panel = MakeSettingPanel(c.use);
    // An empty condition list is enough, since only the recruit type matters here.
    panel->ReloadUI(Recruitment(c.from, {}));
    panel->OnChangeRecruitType(c.step);
    EXPECT_EQ(panel->recruitType(), c.to) << static_cast<int>(c.use) << " from " << static_cast<int>(c.from);
  }
  ClanRecruitSettingPanel* panel = MakeSettingPanel(RecruitPanelType::Setting);
  panel->ReloadUI(Recruitment(ClanRecruitType::Auto, {}));
  EXPECT_EQ(panel->recruitTypeText->text(), D(1295));
  panel->OnChangeRecruitType(1);
  EXPECT_EQ(panel->recruitTypeText->text(), D(1296));
  // Stepping the type alone marks the panel as changed, with no slider or toggle touched. The
  // guard against leaving unsaved settings depends on this flag.
  EXPECT_TRUE(panel->IsHaveChange());
}

// Moving the slider must update both the stored integer and the label beside it, with the same
// rounding for both.
TEST_F(ClanPanelsTest, ASliderStoresItsValueRoundedHalfToEven) {
  ClanRecruitSettingPanel* panel = MakeSettingPanel(RecruitPanelType::Setting);
  auto record = Recruitment(ClanRecruitType::Auto, {0});
  panel->ReloadUI(record);
  ClanRecruitElementUI* row = panel->Rows()->GetElement(0);
  // 2.5 and 3.5 are exact in binary, so they are true ties: 2.5 goes down to 2 and 3.5 goes up to
  // 4. Rounding halves away from zero would give 3 for the first, and truncation would give 3 for
  // the second. 7.49 is no tie and simply goes to 7.
  for (const auto& [moved, stored] : std::vector<std::pair<float, int32_t>>{{2.5f, 2}, {3.5f, 4}, {7.49f, 7}}) {
    row->slider->SetValue(moved);
    EXPECT_EQ(record->recruitConditions[0]->requireValue, stored) << moved;
    EXPECT_EQ(row->currentSliderValue->text(), std::to_string(stored));
  }
  EXPECT_EQ(row->maxValue->text(), "100") << "trophies go to 100 by default";
}

// Tells the two ways of giving the panel a record apart. OnLoadDataUI works on a copy, so the
// caller's record stays as it was, while ReloadUI adopts the record it gets and writes edits
// straight into it.
TEST_F(ClanPanelsTest, LoadingCopiesTheRecordWhileReloadingEditsItInPlace) {
  ClanRecruitSettingPanel* panel = MakeSettingPanel(RecruitPanelType::Filter);
  auto clanSettings = Recruitment(ClanRecruitType::Permission, {5, 0});
  // The three edits that follow touch a value, an enable switch and the type. Each differs from
  // what the record holds (5, disabled, Permission), so a shared record or a shallow copy of its
  // conditions would show up in the checks.
  panel->OnLoadDataUI(clanSettings);
  panel->Rows()->GetElement(0)->slider->SetValue(9);
  panel->Rows()->GetElement(1)->isEnableSetting->SetIsOn(true);
  panel->OnChangeRecruitType(1);
  EXPECT_EQ(clanSettings->recruitConditions[0]->requireValue, 5) << "the filter edits its own copy";
  EXPECT_FALSE(clanSettings->recruitConditions[1]->isEnable);
  EXPECT_EQ(clanSettings->recruitType, ClanRecruitType::Permission);
  EXPECT_EQ(panel->ClanRecruitmentData()->recruitConditions[0]->requireValue, 9);

  // From here the caller's own record is being edited, so moving the slider to 12 replaces the 5
  // in it.
  panel->ReloadUI(clanSettings);
  panel->Rows()->GetElement(0)->slider->SetValue(12);
  EXPECT_EQ(clanSettings->recruitConditions[0]->requireValue, 12) << "a reloaded record is the working record";
}

// Walks one panel through three records of different length, which checks that rows are reused and
// hidden correctly and that nothing depends on a fresh panel.
TEST_F(ClanPanelsTest, RowsFollowTheConditionCountAndTheCreateUseStartsFromTheDefault) {
  ClanRecruitSettingPanel* panel = MakeSettingPanel(RecruitPanelType::CreateClan);
  // A null record is valid input for the create use: the panel then works on a default of four
  // conditions, all disabled with a required value of 0, and the Auto type.
  panel->OnLoadDataUI(nullptr);
  EXPECT_EQ(ShownRows(*panel), 4);
  EXPECT_FALSE(panel->isCruiting());
  EXPECT_EQ(panel->recruitTypeText->text(), D(1295));
  const std::vector<std::string> titles = {D(1164), D(1297), D(1298), D(1299)};
  for (int i = 0; i < 4; ++i) {
    ClanRecruitElementUI* row = panel->Rows()->GetElement(i);
    EXPECT_EQ(row->title->text(), titles[static_cast<std::size_t>(i)]);
    EXPECT_FALSE(row->clanRecruitConditionData()->isEnable);
    EXPECT_EQ(row->clanRecruitConditionData()->requireValue, 0);
  }
  // Going from four conditions to two must leave only two rows visible; otherwise rows of the
  // previous record would remain on screen.
  panel->ReloadUI(Recruitment(ClanRecruitType::Auto, {1, 2}));
  EXPECT_EQ(ShownRows(*panel), 2);
  auto odd = Recruitment(ClanRecruitType::Auto, {1});
  // The factory above numbers elements from 1, and the default record has four rows, so 9 matches
  // none of the titles listed. The row falls back to a maximum of 1 and keeps the title it had
  // from the earlier load.
  odd->recruitConditions[0]->recruitElementType = static_cast<BM::ClanRecruitElement>(9);
  panel->ReloadUI(odd);
  EXPECT_EQ(panel->Rows()->GetElement(0)->maxValue->text(), "1") << "an unknown element's maximum";
  EXPECT_EQ(panel->Rows()->GetElement(0)->title->text(), D(1164)) << "and the row keeps its title";

  // The button passes on the text of the input field at the time of the click, and the create
  // callback receives it once.
  panel->clanNameInputField->SetText("Wolves");
  panel->createClanButton->onClick.Invoke();
  EXPECT_EQ(created, std::vector<std::string>{"Wolves"});
}

// The panel is not called directly here. Both replies go through the event dispatcher, so the test
// also covers the panel's subscription to them.
TEST_F(ClanPanelsTest, TheClanReplyClearsTheChangeFlagAndARefusalShowsTheMask) {
  ClanRecruitSettingPanel* panel = MakeSettingPanel(RecruitPanelType::Setting);
  BM::GetClanRecruitmentDataResponse reply;
  // The zero in the middle makes a disabled condition, which still gets its own row: three values,
  // three visible rows.
  reply.ClanRecruitmentData = Recruitment(ClanRecruitType::Permission, {3, 0, 7});
  EventDispatcher::Raise(reply);
  EXPECT_EQ(ShownRows(*panel), 3);
  EXPECT_FALSE(panel->IsHaveChange()) << "loading moves the sliders, the reply clears the flag";
  EXPECT_FALSE(panel->maskAccessDeny->activeSelf());
  EXPECT_TRUE(panel->saveSettingButton->gameObject().activeSelf());

  // This reply carries an error code and no settings of its own. The panel must look at the code
  // first and leave the loaded rows alone, while the mask appears and the save button disappears.
  BM::GetClanRecruitmentDataResponse refused;
  refused.ErrorCode = BM::ErrorCode::ClanRecruitAccessDenied;
  EventDispatcher::Raise(refused);
  EXPECT_TRUE(panel->maskAccessDeny->activeSelf());
  EXPECT_FALSE(panel->saveSettingButton->gameObject().activeSelf());
  EXPECT_EQ(ShownRows(*panel), 3) << "the rows stay";
}

// ---- join requests and the recruitment tab

class JoinRequestsTest : public ClanPanelsTest {
 protected:
  // Builds one request row. The five labels share the object name "Text", which does no harm
  // because the tests reach them through the cell's fields and not by name.
  RequestJoinClanCellView* MakeCell() {
    auto* cell = Widget<RequestJoinClanCellView>(nullptr, "Request");
    for (auto* field : {&cell->username, &cell->trophy, &cell->vipLevel, &cell->mobNumber, &cell->bossNumber})
      *field = Widget<platform::Text>(&cell->gameObject(), "Text");
    cell->mask = platform::GameObject::Create("Mask", &cell->gameObject());
    cell->buttonAccept = Widget<platform::Button>(&cell->gameObject(), "Accept");
    cell->buttonReject = Widget<platform::Button>(&cell->gameObject(), "Reject");
    return cell;
  }
  // Builds the request panel with its list. The cell factory has to be in place before the first
  // reply arrives, since that reply makes the list create its rows.
  ClanRecruitRequestPanel* MakeRequests() {
    auto* panel = Widget<ClanRecruitRequestPanel>(nullptr, "Requests");
    panel->total = Widget<platform::Text>(&panel->gameObject(), "Total");
    panel->maskAccessDeny = platform::GameObject::Create("Deny", &panel->gameObject());
    panel->scroller = Widget<platform::RecyclingListView>(&panel->gameObject(), "List");
    // Large enough for both requests of the test to be on screen at once. A recycling list creates
    // cells only for what its viewport shows, and the test needs a cell for each request.
    panel->scroller->viewportSize = 1000;
    panel->scroller->makeCell = [this] { return MakeCell(); };
    // The two callbacks write into one log with different prefixes, so a mix-up of accept and
    // reject, or of clan name and user name, would show in the text.
    panel->OnInitialize(
        [this](const std::string& c, const std::string& u) { decisions.push_back("accept " + c + " " + u); },
        [this](const std::string& c, const std::string& u) { decisions.push_back("reject " + c + " " + u); });
    return panel;
  }
  // Makes a request with fixed figures. Only the user and the account state vary, so any
  // difference between two rows comes from the active flag.
  static std::shared_ptr<BM::RequestJoinClanData> Request(const std::string& user, bool active) {
    auto r = std::make_shared<BM::RequestJoinClanData>();
    r->username = user;
    r->clanName = "Wolves_1";
    r->characterBrief = std::make_shared<BM::CharacterBrief>();
    r->characterBrief->characterName = "Name of " + user;
    r->playerTrophy = 12;
    r->mobNumber = 30;
    r->bossNumber = 4;
    r->isActiveAccount = active;
    return r;
  }
  std::vector<std::string> decisions;
};

TEST_F(JoinRequestsTest, TheListTitleDotAndRowsFollowTheReplies) {
  ClanRecruitRequestPanel* panel = MakeRequests();
  BM::GetJoinClanDatasResponse reply;
  // An empty list is a successful answer with no requests. It must give the title (0/10) and write
  // the dot's state as false, not just leave it unset.
  reply.RequestJoinClanDatas = BM::RequestJoinClanDataList();
  EventDispatcher::Raise(reply);
  EXPECT_EQ(panel->total->text(), D(1074) + " (0/10)");
  EXPECT_FALSE(dots.state.at(ClanRecruitRequestPanel::kDotKey));

  reply.RequestJoinClanDatas = BM::RequestJoinClanDataList{Request("ann", true), Request("bob", false)};
  EventDispatcher::Raise(reply);
  EXPECT_EQ(panel->total->text(), D(1074) + " (2/10)");
  EXPECT_TRUE(dots.state.at(ClanRecruitRequestPanel::kDotKey));
  // This stops the test before the indexed access below, which would read past the end if a row
  // were missing.
  ASSERT_EQ(panel->scroller->ActiveCells().size(), 2u);
  // Cells follow the order of the reply: index 0 is the active account "ann" and index 1 the
  // inactive "bob".
  auto* active = dynamic_cast<RequestJoinClanCellView*>(panel->scroller->ActiveCells()[0].cell.get());
  auto* inactive = dynamic_cast<RequestJoinClanCellView*>(panel->scroller->ActiveCells()[1].cell.get());
  ASSERT_TRUE(active && inactive);
  EXPECT_EQ(active->gameObject().name(), "Cell 0");
  EXPECT_EQ((std::vector<std::string>{active->trophy->text(), active->vipLevel->text(), active->mobNumber->text(),
                                      active->bossNumber->text()}),
            (std::vector<std::string>{"12", "??", "30", "4"}));
  EXPECT_FALSE(active->mask->activeSelf());
  // For an inactive account the figures are hidden although the request carries them: 12, 30 and 4
  // must not appear, and the mask is shown.
  for (auto* t :
       {inactive->trophy.get(), inactive->vipLevel.get(), inactive->mobNumber.get(), inactive->bossNumber.get()})
    EXPECT_EQ(t->text(), "??");
  EXPECT_TRUE(inactive->mask->activeSelf());

  // The second row is clicked first, so the log shows that each button reports its own row's
  // request. The reject button of a masked row still works.
  inactive->buttonReject->onClick.Invoke();
  active->buttonAccept->onClick.Invoke();
  EXPECT_EQ(decisions, (std::vector<std::string>{"reject Wolves_1 bob", "accept Wolves_1 ann"}));
  EXPECT_EQ(panel->requests().size(), 2u) << "rows stay until the reply";

  // A refused decision must not drop the request, and the player is told through an error notice
  // that carries the code.
  BM::AcceptJoinClanDataResponse failed;
  failed.ErrorCode = BM::ErrorCode::RequestJoinClanNotExist;
  EventDispatcher::Raise(failed);
  EXPECT_EQ(panel->requests().size(), 2u);
  EXPECT_EQ(notices.Last(), "error " + std::to_string(static_cast<int>(BM::ErrorCode::RequestJoinClanNotExist)));

  BM::GetJoinClanDatasResponse denied;
  denied.ErrorCode = BM::ErrorCode::ClanRecruitAccessDenied;
  EventDispatcher::Raise(denied);
  EXPECT_TRUE(panel->maskAccessDeny->activeSelf());
  EXPECT_EQ(panel->requests().size(), 2u) << "a refused list keeps the old one";
}

// Covers the guard between the settings tab and the request tab. CanChangeTab answers at once:
// with unsaved changes it returns false and opens a question, and the tab change, if any, happens
// later when that question is answered.
TEST_F(JoinRequestsTest, LeavingUnsavedSettingsAsksFirst) {
  auto* tab = Widget<ClanRecruitmentPanel>(nullptr, "Recruitment");
  tab->tabRecruits = Widget<TabsUI>(&tab->gameObject(), "Tabs");
  for (int i = 0; i < 2; ++i) {
    auto* button = Widget<TabButtonUI>(&tab->tabRecruits->gameObject(), "TabButton");
    // The button component sits on the same object as the tab button, not on a child of its own.
    button->uiButton = button->gameObject().AddComponent<platform::Button>();
    tab->tabRecruits->buttons.emplace_back(button);
  }
  tab->requestPanel = MakeRequests();
  tab->settingPanel = MakeSettingPanel(RecruitPanelType::Setting);
  std::vector<std::string> calls;
  // The three callbacks share one log, so the test can check their order as well as whether they
  // ran.
  tab->OnInitialize([&] { calls.push_back("requests"); }, [&] { calls.push_back("setting"); },
                    [&] { calls.push_back("save"); });
  // The guard applies to leaving the settings tab, so that tab has to be the current one before
  // anything is asked.
  tab->tabRecruits->SetTabDefault(ClanRecruitmentPanel::TAB_SETTING);
  EXPECT_TRUE(tab->CanChangeTab(0)) << "no change yet";

  // ReloadUI gives the panel a record to work on, and the step after it sets the change flag that
  // the guard looks at.
  tab->settingPanel->ReloadUI(Recruitment(ClanRecruitType::Auto, {1}));
  tab->settingPanel->OnChangeRecruitType(1);
  // Comparing with the count taken before shows that exactly one question was opened by the call.
  const std::size_t before = notices.shown.size();
  EXPECT_FALSE(tab->CanChangeTab(0));
  ASSERT_EQ(notices.shown.size(), before + 1);
  EXPECT_EQ(notices.Last(), D(1313));
  // Declining leaves the tab as it is and runs neither the save nor the request callback.
  notices.Answer(false);
  EXPECT_EQ(tab->tabRecruits->current, ClanRecruitmentPanel::TAB_SETTING) << "Cancel stays";
  EXPECT_TRUE(calls.empty());

  EXPECT_FALSE(tab->CanChangeTab(0));
  notices.Answer(true);
  // Confirming saves first and only then moves on to the requests. In the opposite order the
  // settings would be left before they were saved.
  EXPECT_EQ(calls, (std::vector<std::string>{"save", "requests"}));
  EXPECT_EQ(tab->tabRecruits->current, ClanRecruitmentPanel::TAB_REQUEST_JOIN);
  EXPECT_TRUE(tab->CanChangeTab(1)) << "away from the request tab nothing is asked";
}

// ---- the clan search

class ClanSearchTest : public ClanPanelsTest {
 protected:
  // Sets up a ready search panel for every test of this fixture. The base fixture is already
  // complete when this body runs, so MakeSettingPanel and the service binding can be used. All
  // fields are filled before OnInitialize, and OnLoadDataUI comes last because it works on the
  // initialized panel.
  ClanSearchTest() {
    panel = Widget<ClanSearchPanel>(nullptr, "Search");
    // Five cells fix how many results can be shown at once; the test with seven results relies on
    // this number.
    for (int i = 0; i < 5; ++i) {
      auto* cell = Widget<ClanSearchCellView>(&panel->gameObject(), "Cell");
      cell->fadeGroup = cell->gameObject().AddComponent<platform::CanvasGroup>();
      cell->clanName = Widget<platform::Text>(&cell->gameObject(), "Name");
      cell->clanMember = Widget<platform::Text>(&cell->gameObject(), "Members");
      cell->openDetailInfoButton = Widget<platform::Button>(&cell->gameObject(), "Detail");
      cell->conditionParent = platform::GameObject::Create("Conditions", &cell->gameObject());
      cell->conditionTemplate = Widget<platform::Image>(cell->conditionParent.get(), "Icon");
      // Further icons go under the same parent as the template. The parent handle is copied, so
      // the lambda does not depend on the loop's cell pointer, which changes with each turn.
      cell->makeIcon = [parent = cell->conditionParent] { return Widget<platform::Image>(parent.get(), "Icon"); };
      panel->clanSearchCellViews.emplace_back(cell);
    }
    panel->maskNoResult = platform::GameObject::Create("NoResult", &panel->gameObject());
    panel->maxPageText = Widget<platform::Text>(&panel->gameObject(), "Pages");
    panel->noteText = Widget<platform::Text>(&panel->gameObject(), "Note");
    panel->clanNameInputField = Widget<platform::InputField>(&panel->gameObject(), "NameInput");
    panel->currentPageText = Widget<platform::InputField>(&panel->gameObject(), "Page");
    panel->filterPanel = MakeSettingPanel(RecruitPanelType::Filter);
    // Replaces the request to the server with a log entry of the form name@page, so a search for
    // Wolves on the first page reads "Wolves@1". The filter is kept separately, in the same order.
    panel->sendSearch = [this](const std::string& name, const std::shared_ptr<BM::ClanRecruitment>& filter,
                               int32_t page) {
      sent.push_back(name + "@" + std::to_string(page));
      filters.push_back(filter);
    };
    panel->OnInitialize(
        [this](const std::shared_ptr<ClanSearchCellView::Brief>& b) { details.push_back(b->clanName.str()); });
    panel->OnLoadDataUI();
  }
  // Makes n clans named Clan0, Clan1 and so on, each with 3 of 10 members and two conditions, the
  // first enabled at 5 and the second disabled at 0. With n = 0 the list is empty, which stands
  // for a search without results.
  static ClanSearchPanel::Briefs Results(int n) {
    ClanSearchPanel::Briefs out;
    for (int i = 0; i < n; ++i)
      out.push_back(std::make_shared<ClanSearchCellView::Brief>("Clan" + std::to_string(i), "lead", 0, 3, 10, 1, 0,
                                                                Recruitment(ClanRecruitType::Auto, {5, 0})));
    return out;
  }
  // A cell counts as filled while it holds a brief, so this also detects cells that were not
  // cleared after a shorter result.
  int FilledCells() const {
    int n = 0;
    for (const auto& c : panel->clanSearchCellViews) n += c->searchClanDataBrief() ? 1 : 0;
    return n;
  }

  ClanSearchPanel* panel = nullptr;
  std::vector<std::string> sent, details;
  std::vector<std::shared_ptr<BM::ClanRecruitment>> filters;
};

TEST_F(ClanSearchTest, ResultsFillTheCellsTheyHaveAndTheRestAreCleared) {
  // The blanks on both sides check the trimming: the sent name and the cached one must both be the
  // bare word.
  panel->clanNameInputField->SetText("  Wolves  ");
  panel->OnClickSearchButton();
  EXPECT_EQ(sent, std::vector<std::string>{"Wolves@1"}) << "the name goes without blanks";
  EXPECT_EQ(panel->clanNameSearchCache, "Wolves");
  ASSERT_TRUE(filters.back());

  // The last argument is the number of pages and ends up in the page label. Results beyond the
  // fifth have no cell and are left out without harm.
  panel->SearchClanCallback(Results(7), BM::ClanSearchType::ClanName, 2);
  EXPECT_EQ(FilledCells(), 5) << "7 results, 5 cells";
  EXPECT_FALSE(panel->maskNoResult->activeSelf());
  EXPECT_EQ(panel->maxPageText->text(), "of 2");
  // After a search by name the note quotes the name that was searched for; after a filter search,
  // further down, it shows a fixed text in its place.
  EXPECT_EQ(panel->noteText->text(), D(1301) + "<b><color=#FFDE00>Wolves</color></b>");
  ClanSearchCellView* first = panel->clanSearchCellViews[0].get();
  EXPECT_EQ(first->clanMember->text(), D(184) + " 3/10");
  // The icons follow the conditions in order: 5 is enabled and drawn white, 0 is disabled and
  // drawn black.
  const auto icons = first->ConditionIcons()->Elements();
  EXPECT_EQ(icons[0]->color(), platform::Color::white()) << "an enabled condition";
  EXPECT_EQ(icons[1]->color(), platform::Color::black());
  first->openDetailInfoButton->onClick.Invoke();
  EXPECT_EQ(details, std::vector<std::string>{"Clan0"});

  // Two results after five filled cells: the remaining three must be emptied, or clans from the
  // previous search would stay on screen.
  panel->SearchClanCallback(Results(2), BM::ClanSearchType::Filter, 1);
  EXPECT_EQ(FilledCells(), 2);
  EXPECT_EQ(panel->noteText->text(), D(1301) + "<b><color=#FFDE00>" + D(1304) + "</color></b>");
  panel->SearchClanCallback(Results(0), BM::ClanSearchType::Filter, 0);
  EXPECT_EQ(FilledCells(), 0);
  EXPECT_TRUE(panel->maskNoResult->activeSelf());
}

TEST_F(ClanSearchTest, PagesStayWithinTheKnownPages) {
  struct Case {
    int32_t pages, page, step;
    std::vector<std::string> sent;
  };
  // With 3 pages, page 2 may go to 3 or to 1, and each move sends one search with an empty name,
  // hence "@3" and "@1". At page 3 forward and page 1 backward nothing is sent. With 0 pages
  // known, neither direction sends anything.
  const Case cases[] = {
      {3, 3, +1, {}}, {3, 1, -1, {}}, {3, 2, +1, {"@3"}}, {3, 2, -1, {"@1"}}, {0, 1, +1, {}}, {0, 1, -1, {}},
  };
  for (const Case& c : cases) {
    // The panel and the log are shared by all cases, so the log is emptied before each one.
    sent.clear();
    panel->maxPageCount = c.pages;
    panel->currentPageIndex = c.page;
    panel->OnClickMovePage(c.step);
    EXPECT_EQ(sent, c.sent) << c.pages << " pages, page " << c.page << " step " << c.step;
    // The page index starts at 1, and it must not fall below that even when no pages are known.
    EXPECT_GE(panel->currentPageIndex, 1);
  }
}

// Follows a filter through open, change and close twice, once declined and once confirmed. The
// panel edits a copy, and only a confirmed close puts the new values in force.
TEST_F(ClanSearchTest, ClosingAChangedFilterAsksAndCancelKeepsTheOldOne) {
  const auto before = panel->mySettingRecruitment;
  ASSERT_TRUE(before);
  panel->OnClickFilterButton();
  EXPECT_FALSE(panel->filterPanel->IsHaveChange()) << "a freshly opened filter reads unchanged";
  panel->filterPanel->Rows()->GetElement(0)->slider->SetValue(40);
  panel->OnClickCloseFilterPanel();
  EXPECT_EQ(notices.Last(), D(1313));
  // Declining discards the edit but still closes the filter; it does not return the player to it.
  notices.Answer(false);
  EXPECT_FALSE(panel->filterPanel->gameObject().activeSelf());
  EXPECT_EQ(panel->mySettingRecruitment->recruitConditions[0]->requireValue, 0) << "Cancel keeps the old filter";
  // Opening again must load the filter in force, so the slider's record is back at 0 and the
  // discarded 40 is gone. That also makes the next move to 40 a real change.
  panel->OnClickFilterButton();
  EXPECT_EQ(panel->filterPanel->ClanRecruitmentData()->recruitConditions[0]->requireValue, 0);

  panel->filterPanel->Rows()->GetElement(0)->slider->SetValue(40);
  panel->OnClickCloseFilterPanel();
  notices.Answer(true);
  EXPECT_EQ(panel->mySettingRecruitment->recruitConditions[0]->requireValue, 40);
  // If both were the same object, later edits in the filter panel would alter the active filter
  // before the player confirms them.
  EXPECT_NE(panel->mySettingRecruitment, panel->filterPanel->ClanRecruitmentData()) << "a copy is in force";
}

// On this panel the same mask field marks an empty list. A null list counts as empty and gives
// (0/10), and a later list with one entry takes the mask away again. The panel is also initialized
// without callbacks here.
TEST_F(ClanSearchTest, AnEmptyApplicationListShowsTheMask) {
  auto* applied = Widget<ClanRequestApplyPanel>(nullptr, "Applied");
  applied->total = Widget<platform::Text>(&applied->gameObject(), "Total");
  applied->maskAccessDeny = platform::GameObject::Create("Mask", &applied->gameObject());
  applied->OnInitialize(nullptr, nullptr);
  applied->ReloadData(nullptr);
  EXPECT_EQ(applied->total->text(), D(1074) + " (0/10)");
  EXPECT_TRUE(applied->maskAccessDeny->activeSelf());
  applied->ReloadData(Results(1));
  EXPECT_FALSE(applied->maskAccessDeny->activeSelf());
}

// ---- member rows

class MemberRowsTest : public ClanPanelsTest {
 protected:
  // Fills a clan with one member of each role. The clan object is created by its default member
  // initializer, which runs before this body even though the field is declared further down.
  MemberRowsTest() {
    clan->clanName = "Wolves_1";
    clan->leader = "lead";
    clan->AddClanMember(std::make_shared<BM::ClanMember>("lead", BM::MemberRole::Leader));
    clan->AddClanMember(std::make_shared<BM::ClanMember>("co", BM::MemberRole::Coleader));
    clan->AddClanMember(std::make_shared<BM::ClanMember>("mem", BM::MemberRole::Member));
  }
  // Builds one member row. It hides the base fixture's MakeRow within this class; MakeSettingPanel
  // still uses the base one, because the name is looked up there.
  MemberUI* MakeRow() {
    auto* row = Widget<MemberUI>(nullptr, "Member");
    row->username = Widget<platform::Text>(&row->gameObject(), "Name");
    row->position = Widget<platform::Text>(&row->gameObject(), "Position");
    row->score = Widget<platform::Text>(&row->gameObject(), "Score");
    row->actionPanel = platform::GameObject::Create("Actions", &row->gameObject());
    // The drop-down is a child of the action panel, so hiding the panel hides the list with it.
    row->actionDropdown = Widget<platform::Dropdown>(row->actionPanel.get(), "Dropdown");
    row->buttonPermissionStorage = Widget<platform::Button>(&row->gameObject(), "Storage");
    row->iconPermissionStorage = Widget<platform::Image>(&row->gameObject(), "StorageIcon");
    return row;
  }
  // The id is also used as the display name and as the member's name, so a row, a log entry or a
  // sorted list can be checked by one short text. The position defaults to 0, 0.
  static std::shared_ptr<BM::CharacterBrief> Brief(const std::string& id, BM::MemberRole role, int32_t clanScore,
                                                   float x = 0, float y = 0) {
    auto b = std::make_shared<BM::CharacterBrief>();
    b->id = id;
    b->characterName = id;
    b->clanMember = std::make_shared<BM::ClanMember>(id, role);
    b->clanScore = clanScore;
    b->posX = x;
    b->posY = y;
    return b;
  }
  std::shared_ptr<BM::ClanData> clan = std::make_shared<BM::ClanData>();
};

TEST_F(MemberRowsTest, TheDropDownOffersWhatTheLocalPlayersRightsAllow) {
  struct Case {
    std::string me;
    BM::MemberRole myRole;
    std::string member;
    BM::MemberRole memberRole;
    bool panel;
    std::vector<int32_t> actions;
    bool storageShown, storageInteractable;
  };
  // Only the leader gets the action panel here: two actions on a plain member and a third, 202, on
  // a coleader. A coleader gets none, not even on a plain member. The storage button is hidden on
  // the leader's own row; a plain member sees it on a coleader's row but cannot press it.
  const Case cases[] = {
      {"co", BM::MemberRole::Coleader, "lead", BM::MemberRole::Leader, false, {}, false, true},
      {"co", BM::MemberRole::Coleader, "mem", BM::MemberRole::Member, false, {}, true, true},
      {"lead", BM::MemberRole::Leader, "co", BM::MemberRole::Coleader, true, {149, 148, 202}, true, true},
      {"lead", BM::MemberRole::Leader, "mem", BM::MemberRole::Member, true, {149, 148}, true, true},
      {"mem", BM::MemberRole::Member, "co", BM::MemberRole::Coleader, false, {}, true, false},
  };
  for (const Case& c : cases) {
    // Each case gets a new row, so no visibility or drop-down entry is carried over from the case
    // before.
    MemberUI* row = MakeRow();
    // The viewing player's id and role are passed in as arguments, which is how one test can look
    // at the same clan through different eyes.
    row->Load(Brief(c.member, c.memberRole, 10), c.me, c.myRole, clan);
    EXPECT_EQ(row->actionPanel->activeSelf(), c.panel) << c.me << " on " << c.member;
    if (c.panel) {
      EXPECT_EQ(row->ActionDialogs(), c.actions) << c.me << " on " << c.member;
    }
    EXPECT_EQ(row->buttonPermissionStorage->gameObject().activeSelf(), c.storageShown) << c.me << " on " << c.member;
    EXPECT_EQ(row->buttonPermissionStorage->interactable(), c.storageInteractable) << c.me << " on " << c.member;
  }
}

// The drop-down acts as a menu. Option 0 is a header, so the three actions on a coleader make four
// options, and after a choice the list returns to the header.
TEST_F(MemberRowsTest, ChoosingAnActionRunsItOnceAndShowsTheHeaderAgain) {
  MemberUI* row = MakeRow();
  row->Load(Brief("co", BM::MemberRole::Coleader, 10), "lead", BM::MemberRole::Leader, clan);
  std::vector<std::string> raised;
  row->events.RequestPromote.AddListener(
      [&](const MemberUI::BriefPtr& b) { raised.push_back("promote " + b->id.str()); });
  row->events.RequestKick.AddListener([&](const MemberUI::BriefPtr& b) { raised.push_back("kick " + b->id.str()); });
  platform::Dropdown* list = row->actionDropdown.get();
  ASSERT_EQ(list->options().size(), 4u);
  EXPECT_EQ(list->options()[0].text, D(753));
  // Option 2 is the second action below the header. Setting the list back to 0 afterwards is
  // itself a value change, and it must not raise another event; the single log entry checks this.
  list->SetValue(2);
  EXPECT_EQ(raised, std::vector<std::string>{"promote co"});
  EXPECT_EQ(list->value(), 0);
  list->SetValue(0);
  EXPECT_EQ(raised.size(), 1u) << "the header does nothing";
}

// Covers how positions are written and how members are ordered.
TEST_F(MemberRowsTest, PositionsRoundHalfToEvenAndTheOrderPutsRolesFirst) {
  MemberUI* row = MakeRow();
  row->Load(Brief("mem", BM::MemberRole::Member, 10, 12.5f, -3.5f), "lead", BM::MemberRole::Leader, clan);
  // Both values are ties: 12.5 goes to 12 and -3.5 goes to -4, the even neighbour in each case.
  // The building below has 7.5 and 8.5, which both become 8, and its position is written in
  // parentheses.
  EXPECT_EQ(row->position->text(), "12,-4");
  auto building = Brief("b1", BM::MemberRole::Member, 0, 7.5f, 8.5f);
  row->LoadBuilding(building);
  EXPECT_EQ(row->position->text(), "(8,8)");
  EXPECT_EQ(row->username->text(), D(1193)) << "a building whose card is unknown";

  // The scores are chosen against the roles: the leader has 0, a coleader has 1 and a plain member
  // has 9000. Only within one role does the higher score come first.
  ClanMemberPanel::Briefs members{Brief("m-low", BM::MemberRole::Member, 5), Brief("co", BM::MemberRole::Coleader, 1),
                                  Brief("m-high", BM::MemberRole::Member, 9000),
                                  Brief("lead", BM::MemberRole::Leader, 0),
                                  Brief("co-high", BM::MemberRole::Coleader, 50)};
  ClanMemberPanel::SortMembers(members);
  std::vector<std::string> order;
  for (const auto& m : members) order.push_back(m->id.str());
  EXPECT_EQ(order, (std::vector<std::string>{"lead", "co-high", "co", "m-high", "m-low"}));
  // For a coleader with a score of 300 the key is 90300. By the same sum the two coleaders above
  // get 90050 and 90001, which matches their order.
  EXPECT_EQ(ClanMemberPanel::SortKey(*Brief("x", BM::MemberRole::Coleader, 300)), 300 - 10000 + 100000);
}

// Follows a storage right from the tap to the confirmed change. The tap only sends a request; the
// row changes when UpdateStoragePermissionMember is called for that member.
TEST_F(MemberRowsTest, AStoragePermissionChangeReachesTheMembersRowOnly) {
  auto* panel = Widget<ClanMemberPanel>(nullptr, "Members");
  panel->scroller = Widget<platform::RecyclingListView>(&panel->gameObject(), "List");
  panel->scroller->viewportSize = 1000;
  panel->scroller->makeCell = [this] { return MakeRow(); };
  // The panel asks this function who is looking. Without the leader's rights the row would not
  // offer the request that is tested here.
  panel->localMember = [] { return std::pair{std::string("lead"), BM::MemberRole::Leader}; };
  std::vector<std::string> storage;
  panel->OnInitialize(nullptr, nullptr, nullptr, [&](const MemberUI::BriefPtr& b, bool wanted, int32_t score) {
    storage.push_back(b->id.str() + (wanted ? " on " : " off ") + std::to_string(score));
  });
  panel->ReloadData(
      ClanMemberPanel::Briefs{Brief("lead", BM::MemberRole::Leader, 0), Brief("mem", BM::MemberRole::Member, 600)},
      clan);
  ASSERT_EQ(panel->scroller->ActiveCells().size(), 2u);
  auto* memberRow = dynamic_cast<MemberUI*>(panel->scroller->ActiveCells()[1].cell.get());
  ASSERT_TRUE(memberRow);
  memberRow->OnClickStoragePermission();
  // The row starts without the right, so the tap asks for "on". The member's score of 600 is
  // passed along.
  EXPECT_EQ(storage, std::vector<std::string>{"mem on 600"});
  // A name that matches no member is ignored. The check after it also shows that the tap alone did
  // not grant the right.
  panel->UpdateStoragePermissionMember("nobody", true);
  EXPECT_FALSE(memberRow->havePermission);
  panel->UpdateStoragePermissionMember("mem", true);
  EXPECT_TRUE(memberRow->havePermission);
  EXPECT_TRUE(memberRow->iconPermissionStorage->gameObject().activeSelf());
}

// The window's own row: a tap on its storage switch asks for the right, as the leader may give it.
TEST_F(MemberRowsTest, ATapOnTheWindowRowsStorageSwitchAsksForTheRight) {
  auto* holder = platform::GameObject::Create("Rows", nullptr);
  // This row comes from the window's own layout code, not from MakeRow above, so the test covers
  // the wiring of the storage button in the layout.
  MemberUI* row = ClanWindowLayout::MakeMemberRow(holder);
  ASSERT_TRUE(row);
  ASSERT_TRUE(row->buttonPermissionStorage);
  std::vector<std::string> asked;
  row->events.RequestSetStorage.AddListener([&](const MemberUI::BriefPtr& b, bool wanted, int32_t score) {
    asked.push_back(b->id.str() + (wanted ? " on " : " off ") + std::to_string(score));
  });
  row->Load(Brief("mem", BM::MemberRole::Member, 600), "lead", BM::MemberRole::Leader, clan);
  // Click must report success, which the tests that call onClick.Invoke directly do not check.
  EXPECT_TRUE(row->buttonPermissionStorage->Click());
  EXPECT_EQ(asked, std::vector<std::string>{"mem on 600"});
}

// ---- the leaderboard row

class LeaderboardRowTest : public ClanPanelsTest {
 protected:
  // Builds a leaderboard row with a chosen number of rank and chest sprites. Each sprite is named
  // after its index, such as "rank2", so a test can tell which was picked; 0 leaves the lists
  // empty.
  ClanLeaderboardUI* MakeRow(int rankSprites, int chestSprites) {
    auto* row = Widget<ClanLeaderboardUI>(nullptr, "Row");
    for (auto* field : {&row->clanName, &row->score, &row->level, &row->numberMember, &row->numberBuilding, &row->index,
                        &row->playerName, &row->title})
      *field = Widget<platform::Text>(&row->gameObject(), "Text");
    row->imageRank = Widget<platform::Image>(&row->gameObject(), "Rank");
    row->imgChest = Widget<platform::Image>(&row->gameObject(), "Chest");
    for (int i = 0; i < rankSprites; ++i)
      row->rank.push_back(platform::Sprite::CreateEmpty("rank" + std::to_string(i), {1, 1}));
    for (int i = 0; i < chestSprites; ++i)
      row->chest.push_back(platform::Sprite::CreateEmpty("chest" + std::to_string(i), {1, 1}));
    return row;
  }
  // Gives an empty name for an image without a sprite, so the comparison never dereferences null.
  static std::string SpriteName(const platform::Image& image) { return image.sprite() ? image.sprite()->name : ""; }
};

TEST_F(LeaderboardRowTest, TopPositionsShowTheirSpriteAndTheRestAreHidden) {
  ClanLeaderboardUI* row = MakeRow(5, 3);
  struct Case {
    int32_t position;
    bool shown;
    std::string sprite, index;
  };
  const Case cases[] = {{0, true, "rank0", "1"}, {1, true, "rank1", "2"}, {2, true, "rank2", "3"},
                        {3, true, "rank3", "4"}, {4, false, "", "5"},     {10, false, "", "11"},
                        {-1, false, "", "???"},  {-7, false, "", "???"}};
  for (const Case& c : cases) {
    row->UpdateRankAndIcon(c.position, nullptr);
    EXPECT_EQ(row->imageRank->gameObject().activeSelf(), c.shown) << c.position;
    // For hidden images the sprite is not compared, as an old one may remain set.
    if (c.shown) {
      EXPECT_EQ(SpriteName(*row->imageRank), c.sprite) << c.position;
    }
    EXPECT_EQ(row->index->text(), c.index) << c.position;
  }
  row->UpdateRankAndIcon(2, nullptr);
  EXPECT_EQ(SpriteName(*row->imgChest), "chest2");
  // There are three chest sprites, indices 0 to 2, so position 4 has none and the image keeps what
  // position 2 gave it.
  row->UpdateRankAndIcon(4, nullptr);
  EXPECT_EQ(SpriteName(*row->imgChest), "chest2") << "a position past the chests keeps the chest";
  // With empty lists even the first position must not index into them; the rank image is hidden
  // instead.
  ClanLeaderboardUI* bare = MakeRow(0, 0);
  bare->UpdateRankAndIcon(0, nullptr);
  EXPECT_FALSE(bare->imageRank->gameObject().activeSelf()) << "no rank sprites";
}

TEST_F(LeaderboardRowTest, TheClanLevelHasNoBlankInTheListAndOneInTheOwnRow) {
  ClanLeaderboardUI* row = MakeRow(5, 3);
  BM::ClanData data;
  data.clanName = "Wolves_1";
  data.trophy = 0;
  data.AddClanMember(std::make_shared<BM::ClanMember>("lead", BM::MemberRole::Leader));
  BM::ClanDataBrief brief(data);
  // Set by hand, so the list label is checked against the brief's own level and not against one
  // worked out from the clan.
  brief.level = 3;
  row->Load(brief, 0, nullptr, nullptr);
  EXPECT_EQ(row->level->text(), D(112) + "3");

  HeldClan held;
  held.clan = std::make_shared<BM::ClanData>(data);
  // Declared after held, so the binding ends first and does not point to a destroyed manager.
  // LoadClanDefault is given only the config and takes the clan from this service.
  platform::ServiceBinding<IClientClanManager> binding(&held);
  auto config = std::make_shared<BM::LeaderboardConfig>();
  config->currencyType = BM::CurrencyID::ClanDailyQuestPoint;
  // Answers for one currency only and gives nothing for others. The amount is a present 0, which
  // must be shown as "0" and not be treated as missing.
  row->clanCurrency = [](const std::string&, BM::CurrencyID id) -> std::optional<int32_t> {
    return id == BM::CurrencyID::ClanDailyQuestPoint ? std::optional<int32_t>(0) : std::nullopt;
  };
  row->LoadClanDefault(config);
  EXPECT_EQ(row->level->text(), D(112) + " " + std::to_string(data.GetClanLevel()));
  EXPECT_EQ(row->score->text(), "0");
  EXPECT_EQ(row->index->text(), "???");
  EXPECT_EQ(row->numberMember->text(), "1");

  BM::ClanDataBrief unnamed(data);
  unnamed.clanName = "";
  // Position 6 gives the label "7". The empty name must clear the name left by the previous load
  // on this reused row.
  row->Load(unnamed, 6, nullptr, nullptr);
  EXPECT_EQ(row->clanName->text(), "");
  EXPECT_EQ(row->index->text(), "7") << "an empty clan keeps its rank position";
}

// Separates a title that cannot be found from having no title: id 7 gives the placeholder text,
// while -1 gives an empty label.
TEST_F(LeaderboardRowTest, AMissingTitleShowsItsPlaceholder) {
  ClanLeaderboardUI* row = MakeRow(5, 3);
  BM::CharacterBrief player;
  player.characterName = "Ann";
  player.titleId = 7;
  player.trophy = 40;
  row->Load(player, 1, nullptr, nullptr);
  EXPECT_EQ(row->title->text(), D(1193));
  EXPECT_EQ(row->score->text(), "40");
  // The same row is loaded again, so the placeholder from the first load has to be overwritten and
  // not merely left alone.
  player.titleId = -1;
  row->Load(player, 1, nullptr, nullptr);
  EXPECT_EQ(row->title->text(), "");
}

}  // namespace clan_panels_test
