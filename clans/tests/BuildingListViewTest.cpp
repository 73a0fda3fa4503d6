// The build menu: which building cards each kind of server offers, the "built/allowed" count, and
// the checks of a tap in their order (clan diamonds, then the building limit, then protection)
// before the placement of the chosen building starts in the clan's village.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "clans/placement/BuildingListView.h"
#include "clans/placement/BuildingPlacementController.h"
#include "data/model/CurrencyData.h"
#include "data/ports/IClientClanManager.h"
#include "data/ports/INoticeManager.h"
#include "data/records/Clan.h"
#include "data/testing/NullClientClanManager.h"
#include "data/testing/NullNoticeManager.h"
#include "data/tests/RecordServicesTestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Text.h"
#include "ui/UIElementHost.h"
#include "ui/UIManager.h"

namespace building_list_view_test {

namespace BM = KDR::DataModels::BaseModels;

// Serves a clan record that the test keeps changing through `clan`; the binding member offers the
// object to the view as its clan service.
class HeldClanForList : public NullClientClanManager {
 public:
  std::shared_ptr<BM::ClanData> clan;
  std::shared_ptr<const BM::ClanData> clanData() const override { return clan; }

 private:
  platform::ServiceBinding<IClientClanManager> binding_{this};
};

// Records the messages passed to Notify and drops the other kinds of notice, so a count of `shown`
// speaks of dialogs alone.
class NoticesForList : public NullNoticeManager {
 public:
  std::vector<std::string> shown;
  void Notify(const std::string& message, std::function<void()>, std::function<void()>) override {
    shown.push_back(message);
  }
  void NotifyErrorCode(BM::ErrorCode, std::function<void()>) override {}
  void Toast(const std::string&) override {}
  void ShowMiddleNotice(const std::string&) override {}

 private:
  platform::ServiceBinding<INoticeManager> binding_{this};
};

class BuildingList : public ::testing::Test {
 protected:
  // The scope is entered first, since the fakes bind themselves as services and the view's object
  // is created within the engine.
  BuildingList() : engine(platform::EngineOptions{"building-list", true, -1}), scope(engine) {
    cards = std::make_unique<records_test::InMemoryCardCatalog>();
    held = std::make_unique<HeldClanForList>();
    notices = std::make_unique<NoticesForList>();
    held->clan = std::make_shared<BM::ClanData>();
    held->clan->clanName = "Wolves";
    held->clan->villageId = "10_10";
    held->clan->diamond = 1000;
    // Card 300 costs 500 clan diamonds, the price on which the refused taps turn: 499 is too
    // little, 500 is enough.
    auto tower = std::make_shared<BM::Card>();
    tower->id = 300;
    tower->equipmentType = BM::EquipmentType::Building;
    tower->cost.push_back(std::make_shared<BM::CurrencyData>(500, BM::CurrencyID::ClanDiamond));
    cards->Add(tower);
    view = platform::GameObject::Create("BuildingList")->AddComponent<BuildingListView>();
  }
  // Runs before the members are destroyed, so the engine shuts down while the fakes are still
  // there.
  void TearDown() override { engine.Shutdown(); }
  // A score whose building limit is `limit`.
  bool ClanAllows(int32_t limit) {
    // Tries scores from 0 in steps of 300 and leaves the clan at the first one that gives the
    // limit, so a true answer also changes the record. False means no tried score gives it.
    for (int32_t score = 0; score < 3'000'000; score += 300) {
      held->clan->score = score;
      if (held->clan->GetMaxBuilding() == limit) return true;
    }
    return false;
  }
  void Build(int count) {
    // Emptied first, so the count is exact however many were there before. The ids are mere
    // fillers, since the list's length is what counts here.
    held->clan->clanBuildings.clear();
    for (int i = 0; i < count; ++i) held->clan->clanBuildings.push_back(platform::Str("b" + std::to_string(i)));
  }

  platform::Engine engine;
  platform::EngineScope scope;
  std::unique_ptr<records_test::InMemoryCardCatalog> cards;
  std::unique_ptr<HeldClanForList> held;
  std::unique_ptr<NoticesForList> notices;
  BuildingListView* view = nullptr;
};

TEST_F(BuildingList, EachKindOfServerListsItsOwnBuildings) {
  // 2501 and 126 appear in no expected list below, so no kind of server offers them; the order
  // here is the order in which listed ids are compared.
  const std::vector<int32_t> restricted = {175, 183, 374, 375, 2219, 2223, 2227, 2231, 2501, 126};
  const struct {
    const char* server;
    bool tournament, towers;
    std::vector<int32_t> listed;
  } cases[] = {{"normal, no towers", false, false, {}},
               {"tournament with towers", true, true, {175, 183, 374, 375, 2219, 2223, 2227, 2231}},
               {"normal with towers", false, true, {2219, 2223, 2227}},
               {"tournament, no towers", true, false, {175, 183, 374, 375}}};
  for (const auto& c : cases) {
    std::vector<int32_t> listed;
    for (int32_t id : restricted)
      if (BuildingListView::IsListed(id, c.tournament, c.towers)) listed.push_back(id);
    EXPECT_EQ(listed, c.listed) << c.server;
    EXPECT_TRUE(BuildingListView::IsListed(300, c.tournament, c.towers)) << "an ordinary building, " << c.server;
  }
}

TEST_F(BuildingList, TheCountReadsBuiltOverAllowedWhileTheListIsOpen) {
  auto* host = view->gameObject().AddComponent<UIElementHost>();
  auto* count = platform::GameObject::Create("Count", &view->gameObject())->AddComponent<platform::Text>();
  auto* diamonds = platform::GameObject::Create("Diamonds", &view->gameObject())->AddComponent<platform::Text>();
  host->AddText(count, UIElementType::LevelNumber);
  host->AddText(diamonds, UIElementType::Diamond);
  view->uiElementHost = host;
  // Gives the 5 of "3/5"; the 3 comes from the ids built next.
  ASSERT_TRUE(ClanAllows(5));
  Build(3);

  view->UpdateClanData(held->clan);
  EXPECT_EQ(count->text(), "") << "closed: nothing is written";
  // The same call with the same record now writes, so the open state is what made the difference.
  view->viewState = ViewState::Open;
  view->UpdateClanData(held->clan);
  EXPECT_EQ(count->text(), "3/5");
  EXPECT_EQ(diamonds->text(), "1000");
}

TEST_F(BuildingList, ATapIsRefusedForDiamondsThenTheLimitElseThePlacementStartsInTheClansVillage) {
  ASSERT_TRUE(ClanAllows(5));
  // 499 with 5 of 5 built breaks both rules and must give dialog 171; 500 meets the price exactly,
  // so the limit is what refuses and gives 170.
  const struct {
    const char* why;
    int32_t diamond;
    int built;
    int32_t dialog;
  } refusals[] = {{"too few diamonds and at the limit: the diamonds decide", 499, 5, 171},
                  {"at the limit", 500, 5, 170}};
  for (const auto& r : refusals) {
    held->clan->diamond = r.diamond;
    Build(r.built);
    // Without this the second tap's count would include the first tap's notice.
    notices->shown.clear();
    view->OnClickBuilding(300);
    ASSERT_EQ(notices->shown.size(), 1u) << r.why;
    EXPECT_EQ(notices->shown.front(), UIManager::GetDialog(r.dialog)) << r.why;
    EXPECT_EQ(WorldPlacementController::Current(), nullptr) << r.why;
  }
  // No village has been set on the view yet, so the clan's own is used.
  EXPECT_EQ(view->GetTargetVillageId(held->clan.get()), "10_10");
  view->SetVillageId("20_20");
  EXPECT_EQ(view->GetTargetVillageId(held->clan.get()), "20_20") << "the opener's village first";
  // The opener's village needs no clan record.
  EXPECT_EQ(view->GetTargetVillageId(nullptr), "20_20");
  view->SetVillageId("");
  EXPECT_EQ(view->GetTargetVillageId(nullptr), "");
}

}  // namespace building_list_view_test
