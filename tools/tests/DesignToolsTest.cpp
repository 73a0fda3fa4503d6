/*
 * Runs the design tools against a headless engine: the daily-quest list with its filter,
 * statistics and reward pop-up, the arena debug window, and the tower reach circles. The fixtures
 * own the engine and a log capture. The quest tests first write a quest file and then build a
 * scene whose tick starts the controller. The arena tests bind fake services that record or answer
 * calls, then drive the window through its own methods. Refusals are checked by the logged text,
 * so each message checked here is part of what the tools must keep.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/model/BaseItem.h"
#include "data/records/Quest.h"
#include "data/static/DataHolder.h"
#include "events/ports/ISession.h"
#include "events/testing/NullLocalPlayer.h"
#include "events/testing/NullSession.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/records/Json.h"
#include "platform/testing/ScratchFolder.h"
#include "platform/widgets/Text.h"
#include "tools/design/DailyQuestDesignController.h"
#include "tools/design/RadiusRender.h"
#include "tools/design/TestNewArenaHUD.h"
#include "ui/UIElementHost.h"
#include "ui/UIElementType.h"
#include "ui/ports/INewArenaManagerClient.h"
#include "ui/ports/IRewardPopUpWindow.h"
#include "ui/testing/NullNewArenaManagerClient.h"
#include "ui/testing/NullRewardPopUp.h"

namespace design_tools_test {

namespace BM = KDR::DataModels::BaseModels;
using platform::Vector3;

// The members are built in order and destroyed in reverse: the scope holds a reference to the
// engine, so the engine must stay declared before it.
class DesignTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::Debug::SetConsoleOutput(false); }
  platform::Engine engine{platform::EngineOptions{"design", true, -1}};
  platform::EngineScope scope{engine};
  platform::LogCapture log;
};

// ---- the daily-quest design tool

struct QuestRow {
  // The fields are filled by position, so their order is fixed by the rows in the tests. A row of
  // four values is an available daily quest; only rows meant to be left out spell the rest.
  int id;
  std::string name;
  int hardness, day;
  BM::QuestCategory category = BM::QuestCategory::DailyQuest;
  BM::QuestResetSchedule schedule = BM::QuestResetSchedule::Daily;
  bool available = true;
};

// WriteQuests has to run before Scene, because Scene ends with the tick after which the controller
// is expected to hold its quests.
class DailyQuestDesignTest : public DesignTest {
 protected:
  // The registry's built-in quest file, read again by the tool when it loads.
  void WriteQuests(const std::vector<QuestRow>& rows) {
    engine.environment().SetResourcesPath((folder.path() / "resources").string());
    platform::Json table = platform::Json::array();
    for (const QuestRow& r : rows) {
      BM::Quest q;
      q.id = r.id;
      auto text = std::make_shared<BM::LanguageItem>();
      text->Name = r.name;
      q.languageItem = {text};
      q.hardness = r.hardness;
      q.dayAvailable = r.day;
      q.questCategory = r.category;
      q.questResetSchedule = r.schedule;
      q.isAvailable = r.available;
      // Every quest points at box 1, the id the reward test later looks for and creates.
      q.boxId = 1;
      platform::Json j;
      // Rows go out through the record's own JSON writer, so the file carries whatever field names
      // the record uses and follows it when they change.
      platform::JsonWrite(j, q);
      table.push_back(j);
    }
    platform::testing::WriteFileBytes(folder.path() / "resources" / "Data" / "Quest.txt", table.dump());
  }

  // The scene: a controller with a list view and its count text, then started.
  DailyQuestDesignController* Scene() {
    BM::DataHolder::CreateInstance();
    platform::GameObject* root = platform::GameObject::Create("Design");
    platform::GameObject* list = platform::GameObject::Create("List", root);
    auto* scroller = list->AddComponent<DesignListView>();
    auto* count = platform::GameObject::Create("Count", root)->AddComponent<platform::Text>();
    platform::GameObject* holder = platform::GameObject::Create("Controller", root);
    // The holder stays inactive until the list view and count text are assigned, so the controller
    // never becomes active with those fields empty.
    holder->SetActive(false);
    auto* controller = holder->AddComponent<DailyQuestDesignController>();
    controller->scroller = scroller;
    controller->txtDisplayedQuest = count;
    holder->SetActive(true);
    engine.Tick(0.016f);
    return controller;
  }

  // Keeps the order of the list, so one comparison checks both which quests are present and how
  // they are sorted.
  static std::vector<int> Ids(const std::vector<DesignQuest>& quests) {
    std::vector<int> ids;
    for (const auto& q : quests) ids.push_back(q->id);
    return ids;
  }

  platform::testing::ScratchFolder folder{"design"};
};

// Of the seven rows, 9 is weekly, 8 is not available and 6 is cyclic, which leaves 4, 1, 7, 2 in
// file order. The ids, names, hardness and days are each arranged differently, so a sort or filter
// on the wrong field gives another list.
TEST_F(DailyQuestDesignTest, ListsTheDailyQuestsSortsFiltersAndCounts) {
  WriteQuests({{4, "delta", 2, 3},
               {1, "Alpha", 1, 5},
               {7, "charlie", 3, 1},
               {2, "bravo", 1, 2},
               {9, "weekly", 1, 1, BM::QuestCategory::DailyQuest, BM::QuestResetSchedule::Weekly},
               {8, "off", 1, 1, BM::QuestCategory::DailyQuest, BM::QuestResetSchedule::Daily, false},
               {6, "cyclic", 1, 1, BM::QuestCategory::CyclicQuest}});
  DailyQuestDesignController* controller = Scene();
  EXPECT_EQ(Ids(controller->GetAllQuest()), (std::vector<int>{4, 1, 7, 2})) << "daily by category and schedule";
  EXPECT_EQ(controller->txtDisplayedQuest->text(), "Quest Displayed: 4");
  ASSERT_EQ(controller->scroller->cells.size(), 4u);
  // Cells follow the displayed order, not the ids: cell 1 is the second quest listed, which here
  // also has id 1.
  DailyQuestDesignCellView* cell = controller->scroller->cells[1].get();
  EXPECT_EQ(cell->gameObject().name(), "Cell 1");
  EXPECT_EQ(cell->txtId->text(), "ID: 1");
  EXPECT_EQ(cell->txtName->text(), "Alpha");
  EXPECT_EQ(cell->txtHardness->text(), "Hardness: 1");
  EXPECT_EQ(cell->txtDayAvailable->text(), "DayAvailable: 5");
  EXPECT_EQ(controller->GetCellViewSize(0), 500);

  // The filter is handed no controller and finds it by itself; the tick comes before its first
  // click to let it start.
  platform::GameObject* filterObject = platform::GameObject::Create("Filter");
  auto* filter = filterObject->AddComponent<DailyQuestDesignFilter>();
  engine.Tick(0.016f);

  filter->OnClickFilterHardness(1);
  EXPECT_EQ(Ids(controller->GetCurrentDisplayedQuest()), (std::vector<int>{1, 2}));
  // Alpha already stands before bravo, so the name sort changes nothing here. The day sort below
  // does: bravo's 2 comes before Alpha's 5, giving 2, 1.
  filter->OnClickSort(DailyQuestDesignFilter::SortName);
  EXPECT_EQ(Ids(controller->GetCurrentDisplayedQuest()), (std::vector<int>{1, 2}));
  filter->OnClickSort(DailyQuestDesignFilter::SortDayAvailable);
  EXPECT_EQ(Ids(controller->GetCurrentDisplayedQuest()), (std::vector<int>{2, 1})) << "only the filtered list";
  EXPECT_EQ(Ids(controller->GetAllQuest()), (std::vector<int>{4, 1, 7, 2}));
  // Day 3 belongs to quest 4 alone, whose hardness is 2. It was not in the hardness 1 list, so
  // finding it shows that a filter starts from the full list.
  filter->OnClickFilterDayAvailable(3);
  EXPECT_EQ(Ids(controller->GetCurrentDisplayedQuest()), (std::vector<int>{4})) << "filters never combine";
  EXPECT_EQ(controller->txtDisplayedQuest->text(), "Quest Displayed: 1");

  // Clearing also deactivates the filter's own object. The calls below go straight to the
  // component and still take effect.
  filter->ClearAllFilter();
  EXPECT_FALSE(filterObject->activeSelf());
  // With no filter set, the sort works on the full list itself: Alpha, bravo, charlie, delta are
  // 1, 2, 7, 4.
  filter->OnClickSort(DailyQuestDesignFilter::SortName);
  EXPECT_EQ(Ids(controller->GetCurrentDisplayedQuest()), (std::vector<int>{1, 2, 7, 4})) << "name order, no case";
  // A sort key that is not known leaves the order as it was.
  filter->OnClickSort(42);
  EXPECT_EQ(Ids(controller->GetCurrentDisplayedQuest()), (std::vector<int>{1, 2, 7, 4}));
  // Hardness 3 narrows the list to quest 7, so the clear that follows has something to restore. It
  // brings back the name order, not the file order 4, 1, 7, 2.
  filter->OnClickFilterHardness(3);
  filter->ClearAllFilter();
  EXPECT_EQ(Ids(controller->GetCurrentDisplayedQuest()), (std::vector<int>{1, 2, 7, 4}))
      << "the full list kept the order it was sorted in";

  // Three hardness groups over five lines: the last two empty.
  platform::GameObject* statisticObject = platform::GameObject::Create("Statistic");
  statisticObject->SetActive(false);
  auto* statistic = statisticObject->AddComponent<DailyQuestDesignStatistic>();
  statistic->txtTotalQuest = platform::GameObject::Create("Total", statisticObject)->AddComponent<platform::Text>();
  for (int i = 0; i < 5; ++i) {
    auto* line = platform::GameObject::Create("Line", statisticObject)->AddComponent<platform::Text>();
    // The old text makes the two unused lines prove something: they must be emptied, not merely
    // left alone.
    line->SetText("old");
    statistic->txtHardnessQuests.emplace_back(line);
  }
  statisticObject->SetActive(true);
  engine.Tick(0.016f);
  EXPECT_EQ(statistic->txtTotalQuest->text(), "Total Quest: 4");
  std::vector<std::string> lines;
  for (const auto& t : statistic->txtHardnessQuests) lines.push_back(t->text());
  // Quests 1 and 2 have hardness 1, quest 4 has 2 and quest 7 has 3, so the counts are 2, 1, 1 and
  // add up to the total of 4.
  EXPECT_EQ(lines,
            (std::vector<std::string>{"Total Hardness 1: 2", "Total Hardness 2: 1", "Total Hardness 3: 1", "", ""}));
}

// Records the id of each box shown, so a test can tell that nothing was shown from the right box
// being shown.
class FakePopUp : public NullRewardPopUp {
 public:
  void AppendEquipment(std::shared_ptr<BM::Equipment>) override {}
  BaseView* Process() override { return nullptr; }
  void ShowBoxPacks(const BM::Box& box) override { shown.push_back(box.id); }
  std::vector<int> shown;
};

TEST_F(DailyQuestDesignTest, TheRewardBoxOfAQuest) {
  WriteQuests({{1, "Alpha", 1, 1}});
  DailyQuestDesignController* controller = Scene();
  ASSERT_EQ(controller->GetTotalQuest(), 1);
  FakePopUp popUp;
  controller->rewardPopUpUI = &popUp;
  controller->uiComponent = platform::GameObject::Create("Ui")->AddComponent<UIElementHost>();
  // No box has been added yet, so the lookup of box 1 must end in a log line and leave the pop-up
  // alone.
  controller->DetailReward(controller->GetAllQuest()[0]);
  EXPECT_TRUE(log.Contains("[DailyQuestDesign] Box 1 not found"));
  EXPECT_TRUE(popUp.shown.empty());

  auto& data = BM::DataHolder::Instance();
  // This first box only takes up an id, so that the next one gets id 1, the box the quest names.
  // It has no name, so the title checked below can only come from the second.
  data.AddData<BM::Box>();
  auto box = data.AddData<BM::Box>();
  auto name = std::make_shared<BM::LanguageItem>();
  name->Name = "Gold chest";
  box->languageItem = {name};
  // This time the request comes through the cell's click, which shows that the cell is wired to
  // the controller.
  controller->scroller->cells[0]->OnClickDetail();
  EXPECT_EQ(popUp.shown, (std::vector<int>{1}));
  EXPECT_EQ(controller->uiComponent->values[UIElementType::Claim], "Box 1 - Gold chest");
}

// ---- the new-arena debug window

class FakeArenas : public NullNewArenaManagerClient {
 public:
  const IArenaProxy* TryGetProxy(int32_t) const override { return nullptr; }
  std::vector<int32_t> GetArenaIds() const override {
    std::vector<int32_t> ids;
    for (const auto& [id, land] : arenas) ids.push_back(id);
    ids.push_back(99);  // listed but not found
    return ids;
  }
  bool TryGetArena(int32_t id, std::string& land) const override {
    const auto it = arenas.find(id);
    if (it == arenas.end()) return false;
    land = it->second;
    return true;
  }
  // A map hands its ids out in ascending order however a test writes them: 7 and 3 are listed as
  // 3, 7 and then the unknown 99.
  std::map<int32_t, std::string> arenas;
};

// Writes each request down as text with its arguments in order, so one comparison covers which
// calls were made, in what order and with what values.
class FakePlayer : public NullLocalPlayer {
 public:
  void RequestRegisterNewArena(int32_t token, int32_t arena, int32_t cost, int32_t requeue) override {
    calls.push_back("register " + std::to_string(token) + " " + std::to_string(arena) + " " + std::to_string(cost) +
                    " " + std::to_string(requeue));
  }
  void RequestUnregisterNewArena(int32_t token, int32_t arena) override {
    calls.push_back("unregister " + std::to_string(token) + " " + std::to_string(arena));
  }
  std::vector<std::string> calls;
};

// The player is null until a test sets it, which gives the case of a session without a character.
class FakeSession : public NullSession {
 public:
  ILocalPlayer* myCharacter() override { return player; }
  int32_t GetApiToken() const override { return 77; }
  ILocalPlayer* player = nullptr;
};

TEST_F(DesignTest, TheArenaWindowFollowsTheClientsArenas) {
  FakeArenas arenas;
  platform::ServiceBinding<INewArenaManagerClient> binding{&arenas};
  auto* hud = platform::GameObject::Create("ArenaHud")->AddComponent<TestNewArenaHUD>();
  // The fake lists 99 even now, so the window must ignore an id whose arena cannot be found rather
  // than show an empty entry.
  engine.Tick(0.5f);
  EXPECT_FALSE(hud->Layout().visible) << "no arena known";

  arenas.arenas = {{7, "Sand Pit"}, {3, ""}};
  int frames = 0;
  // The cap of 100 frames ends the loop if the window never appears. At 0.1 s a frame, the bounds
  // below accept a first showing after 0.2 to 1.1 s.
  while (!hud->Layout().visible && frames < 100) {
    engine.Tick(0.1f);
    ++frames;
  }
  EXPECT_GT(frames, 1) << "not before the next refresh";
  EXPECT_LE(frames, 11) << "within one refresh interval";
  TestNewArenaHUD::WindowLayout w = hud->Layout();
  ASSERT_TRUE(w.visible);
  EXPECT_EQ(w.title, "New Arena HUD");
  EXPECT_EQ(w.rect.height, 200);
  EXPECT_EQ(w.selectedLabel, "Arena 3") << "the first by id";
  hud->OnToggleDropdown();
  w = hud->Layout();
  EXPECT_EQ(w.listHeight, 60);
  ASSERT_EQ(w.listButtons.size(), 2u);
  // The land's name is added in brackets only when there is one, so arena 3 stays plain. The flag
  // beside each label marks the current choice, here entry 0.
  EXPECT_EQ(w.listButtons[1].first, "Arena 7 (Sand Pit)");
  EXPECT_TRUE(w.listButtons[0].second);
  // The argument is a place in the list, not an arena id: place 1 is arena 7. Choosing also closes
  // the dropdown.
  hud->OnSelectArena(1);
  EXPECT_EQ(hud->selectedArenaId, 7);
  EXPECT_FALSE(hud->showDropdown);

  // The chosen arena goes: the first left is chosen.
  arenas.arenas = {{3, ""}, {5, "Ice"}};
  // Called directly, the update does not wait for the next timed refresh.
  hud->UpdateArenaList();
  EXPECT_EQ(hud->selectedArenaId, 3);
  EXPECT_EQ(hud->selectedArenaIndex, 0);
  arenas.arenas = {{3, ""}, {5, "Ice"}, {1, ""}};
  // The window still holds 3, 5 from its last update, so place 1 is arena 5. After the update the
  // list is 1, 3, 5 and arena 5 moves to place 2; keeping the old place would have switched the
  // choice to arena 3.
  hud->OnSelectArena(1);  // 5
  hud->UpdateArenaList();
  EXPECT_EQ(hud->selectedArenaId, 5);
  EXPECT_EQ(hud->selectedArenaIndex, 2) << "kept, its place looked up again";

  hud->OnToggleExpanded();
  w = hud->Layout();
  EXPECT_EQ(w.rect.height, 30);
  EXPECT_TRUE(w.selectedLabel.empty());
}

// The checks run in a fixed order: choice, session, player. Each step supplies just what the last
// message asked for, so the next call gets one check further.
TEST_F(DesignTest, RegisterNeedsAChoiceASessionAndAPlayer) {
  auto* hud = platform::GameObject::Create("ArenaHud")->AddComponent<TestNewArenaHUD>();
  hud->Register();
  EXPECT_TRUE(log.Contains("[TestNewArenaHUD] No arena selected!"));
  hud->selectedArenaId = 4;
  hud->Register();
  EXPECT_TRUE(log.Contains("[TestNewArenaHUD] ClientManager.instance is null!"));
  FakeSession session;
  platform::ServiceBinding<ISession> binding{&session};
  hud->Unregister();
  EXPECT_TRUE(log.Contains("[TestNewArenaHUD] Local player not found!"));
  FakePlayer player;
  session.player = &player;
  hud->Register();
  hud->Unregister();
  // The token 77 comes from the session and 4 is the chosen arena. Registering passes -1 for both
  // cost and requeue, while unregistering sends neither.
  EXPECT_EQ(player.calls, (std::vector<std::string>{"register 77 4 -1 -1", "unregister 77 4"}));
  EXPECT_TRUE(log.Contains("[TestNewArenaHUD] Registering for Arena 4"));
  EXPECT_TRUE(log.Contains("[TestNewArenaHUD] Unregistering from Arena 4"));
}

// ---- tower reach

TEST_F(DesignTest, CirclesLoseThePointsDeepInsideAnotherTower) {
  auto* render = platform::GameObject::Create("Radius")->AddComponent<RadiusRender>();
  // Eight segments put a point every 45 degrees, and the closing point repeats the first, so nine
  // are made before any is dropped.
  render->segments = 8;
  platform::GameObject* a = platform::GameObject::Create("A");
  platform::GameObject* b = platform::GameObject::Create("B");
  // The centres are 3 apart and both radii are 2, so the circles overlap. Towers and radii are
  // matched by place and must stay equally long.
  b->transform().SetPosition({3, 0, 0});
  render->towers = {a, b};
  render->radii = {2, 2};

  // Tower A's points at angles 0 and 45 degrees lie 1 and ~2.1 from B: the first is deep inside,
  // the second within 0.24 of B's edge and kept.
  const std::vector<Vector3> points = render->GenerateCirclePoints({0, 0, 0}, 2);
  EXPECT_EQ(points.size(), 7u) << "9 points (the first repeated last); the one at angle 0 and its repeat dropped";
  EXPECT_TRUE(log.Contains("DeBugDistance"));
  for (const Vector3& p : points) EXPECT_FALSE(render->IsPointInsideCircle(p, 1));

  render->Test();
  ASSERT_EQ(render->meshes.size(), 2u);
  ASSERT_EQ(render->meshObjects.size(), 2u);
  EXPECT_EQ(render->meshObjects[1]->name(), "Mesh_1");
  const RadiusMesh& mesh = *render->meshes[0];
  EXPECT_EQ(mesh.vertices.size(), points.size());
  // The mesh is a fan around vertex 0: n points give n - 2 triangles of three indices, so 7 points
  // give 15. Each triangle shares an edge with the one before it, as in 0 1 2 and 0 2 3.
  EXPECT_EQ(mesh.triangles.size(), 3 * (points.size() - 2));
  EXPECT_EQ((std::vector<int32_t>(mesh.triangles.begin(), mesh.triangles.begin() + 6)),
            (std::vector<int32_t>{0, 1, 2, 0, 2, 3}));
  EXPECT_EQ(render->meshObjects[0]->GetComponent<RadiusMeshRenderer>()->sortingLayerName, "Effect");

  render->segments = -1;
  EXPECT_TRUE(render->GenerateCirclePoints({0, 0, 0}, 2).empty());
  RadiusMesh untouched;
  // One vertex is set beforehand so that a mesh left alone can be told from one that was cleared.
  untouched.vertices = {{1, 1, 1}};
  RadiusRender::CreateMesh({{0, 0, 0}, {1, 0, 0}}, untouched);
  EXPECT_EQ(untouched.vertices.size(), 1u) << "two points make no mesh";

  // A third tower without a radius makes the lengths 3 and 2. The run is refused, and the two
  // meshes of the earlier run must be gone as well.
  render->towers.push_back(platform::GameObject::Create("C"));
  render->Test();
  EXPECT_TRUE(log.Contains("Towers and radii arrays must have the same length."));
  EXPECT_TRUE(render->meshes.empty());
}

}  // namespace design_tools_test
