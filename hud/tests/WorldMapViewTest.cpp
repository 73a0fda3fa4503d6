// The world map's zoom and recentring, its area-clash request, its VIP gating and the auto-move to
// a tapped marker.
#include <gtest/gtest.h>

#include "MapTestSupport.h"
#include "hud/map/MapVillagePanel.h"
#include "hud/map/ObjectSelection.h"
#include "hud/map/WorldMapView.h"
#include "platform/widgets/DragDrop.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "ui/TabButtonUI.h"
#include "ui/UIElementHost.h"
#include "ui/widgets/TabsUI.h"

namespace world_map_view_test {

using hudtest::D;
namespace BM = KDR::DataModels::BaseModels;
using BM::VipBonusType;

// Builds a map view with just the widgets these tests touch, on top of the fakes from the base
// fixture. Widgets needed by a single test, such as the drag area or the arena buttons, are added
// in that test.
class WorldMapViewTest : public maptest::MapWindowTest {
 protected:
  WorldMapViewTest() {
    map = MakeView<WorldMapView>("WorldMapView");
    platform::GameObject& root = map->gameObject();
    map->mapHolder = platform::GameObject::Create("Map", &root);
    map->buttonGoto = ObjectSelection::MakeMarker(&root, "GoTo");
    map->buttonUnlockIngredientMap = ObjectSelection::MakeMarker(&root, "IngredientMap");
    map->buttonUnlockEventItemMap = ObjectSelection::MakeMarker(&root, "EventMap");
    map->description = platform::GameObject::Create("Description", &root)->AddComponent<platform::Text>();
    tabs = platform::GameObject::Create("Tabs", &root)->AddComponent<TabsUI>();
    // Tab 1 is the one tied to the ingredient map and tab 2 the one tied to the event item map;
    // the VIP tests rely on these indices.
    for (int i = 0; i < 3; ++i) tabs->buttons.emplace_back(ObjectSelection::MakeMarker(&tabs->gameObject(), "Tab"));
    map->tabsUi = tabs;
    places = platform::GameObject::Create("Places", &root)->AddComponent<MapVillagePanel>();
    places->areaClash = ObjectSelection::MakeMarker(&places->gameObject(), "AreaClash");
    places->CachingUIElementType();
    map->mapVillagePanel = places;
    // Both hubs share one config object, so a flag set through `hub.config` is also seen through
    // `mapHub`.
    hub.config = std::make_shared<BM::GameDataConfig>();
    mapHub.config = hub.config;
  }

  // A marker as a layer leaves it: its coordinates as its text.
  ObjectSelection& Marker(const std::string& text) {
    TabButtonUI* marker = ObjectSelection::MakeMarker(&map->gameObject(), "Marker");
    marker->text->SetText(text);
    auto* selection = marker->GetComponent<ObjectSelection>();
    // The position passed here is {0, 0}, so any coordinates the tests expect can come only from
    // the button's text.
    selection->SetData(ObjectSelectionType::ObjectScene, -1, {0, 0}, "Place");
    selection->tabButtonUI = marker;
    return *selection;
  }
  bool Interactable(TabButtonUI* button) const { return button->uiButton->interactable(); }
  // An event that qualifies for a request as it is: active, with its start day left at the
  // default. Season and id form the key, so 12 and "35" give "12:35".
  std::shared_ptr<GameEventData> AreaClash(int32_t season, const std::string& id) {
    auto event = std::make_shared<GameEventData>();
    event->eventId = BM::GameEventId::AreaClash;
    event->state = BM::GameEventState::Active;
    event->seasonId = season;
    event->id = platform::Str(id);
    return event;
  }
  // Counts exact matches, so a request sent twice shows up as 2 instead of going unnoticed.
  std::size_t Requests(const std::string& text) const {
    return std::count(hero.requests.begin(), hero.requests.end(), text);
  }

  WorldMapView* map = nullptr;
  TabsUI* tabs = nullptr;
  MapVillagePanel* places = nullptr;
};

TEST_F(WorldMapViewTest, ZoomScalesThePictureAndRecentresBelowOnePointOne) {
  map->initScale = 2;
  platform::Transform& picture = map->mapHolder->transform();
  struct Case {
    float zoom, speed;
    bool recentred;
  };
  // The drag speed is (zoom - 1) / 0.95, capped at 0.5. Zoom 1.2 gives 0.2 / 0.95, about 0.21;
  // 1.475 gives 0.475 / 0.95 = 0.5, just reaching the cap; 2.0 would give about 1.05 and stays at
  // 0.5.
  const Case cases[] = {{1.0f, 0, true},
                        {1.05f, 0.05f / 0.95f, true},
                        {1.2f, 0.2f / 0.95f, false},
                        {1.475f, 0.5f, false},
                        {2.0f, 0.5f, false}};
  for (const Case& c : cases) {
    // Moved off centre before every case, so a recentring is visible and a kept position differs
    // from zero.
    picture.SetLocalPosition({30, -40, 0});
    map->OnZoomChanged(c.zoom);
    EXPECT_FLOAT_EQ(picture.localScale().x, 2 * c.zoom) << c.zoom;
    EXPECT_FLOAT_EQ(picture.localScale().y, 2 * c.zoom) << c.zoom;
    EXPECT_NEAR(map->dragSpeed(), c.speed, 1e-5f) << c.zoom;
    EXPECT_EQ(picture.localPosition().x == 0 && picture.localPosition().y == 0, c.recentred) << c.zoom;
  }
}

TEST_F(WorldMapViewTest, DraggingPansTheMapWithinItsClampAtTheZoomsSpeed) {
  // A 1000 x 800 viewport over a 900 x 900 picture at scale 1 x zoom.
  auto* viewport = platform::RectTransform::Of(platform::GameObject::Create("Viewport", &map->gameObject()));
  viewport->SetSizeDelta({1000, 800});
  map->parentRect = viewport;
  map->mapHolder->SetParent(&viewport->gameObject(), false);
  auto* picture = platform::RectTransform::Of(map->mapHolder.get());
  picture->SetSizeDelta({900, 900});
  map->dragDrop = map->mapHolder->AddComponent<platform::DragDrop>();
  // Without inertia the picture stays where the drag leaves it, so the positions can be checked at
  // once.
  map->dragDrop->inertia = false;
  map->initScale = 1;
  // A whole gesture with a single move step, so the pointer travels exactly `to` - `from`.
  auto drag = [&](platform::Vector2 from, platform::Vector2 to) {
    platform::PointerEventData e;
    e.pressPosition = e.position = from;
    map->dragDrop->OnBeginDrag(e);
    e.position = to;
    map->dragDrop->OnDrag(e);
    map->dragDrop->OnEndDrag(e);
  };

  map->OnZoomChanged(2);  // 1800 wide: x within -(400 + 50) .. 450, y within -(500 + 50) .. 550
  EXPECT_FLOAT_EQ(map->dragDrop->speed, 0.5f);
  // At speed 0.5 the pointer's (400, -300) moves the picture by half: (200, -150), inside the
  // clamp.
  drag({0, 0}, {400, -300});
  EXPECT_FLOAT_EQ(picture->anchoredPosition().x, 200);
  EXPECT_FLOAT_EQ(picture->anchoredPosition().y, -150);
  // Half of 4000 on top of the previous position would be (2200, 1850), so both axes stop at their
  // upper limits. Those are half the overhang plus 50: (1800 - 1000) / 2 + 50 = 450 and (1800 -
  // 800) / 2 + 50 = 550.
  drag({0, 0}, {4000, 4000});
  EXPECT_FLOAT_EQ(picture->anchoredPosition().x, 450);
  EXPECT_FLOAT_EQ(picture->anchoredPosition().y, 550);

  // Back to zoom 1: the map recentres and no longer pans.
  map->OnZoomChanged(1);
  // (1 - 1) / 0.95 is 0, so the drag below is multiplied away and the picture stays centred.
  EXPECT_FLOAT_EQ(map->dragDrop->speed, 0);
  EXPECT_FLOAT_EQ(picture->anchoredPosition().x, 0);
  drag({0, 0}, {300, 300});
  EXPECT_FLOAT_EQ(picture->anchoredPosition().x, 0);
  EXPECT_FLOAT_EQ(picture->anchoredPosition().y, 0);
}

// The view remembers the key it last asked for, which keeps repeated refreshes from sending the
// same request while the reply is still pending.
TEST_F(WorldMapViewTest, AreaClashKeyIsRequestedOnceUntilTheEventChanges) {
  events.events = {AreaClash(12, "35")};
  map->RefreshAreaClashMap();
  map->RefreshAreaClashMap();
  EXPECT_EQ(Requests("clash 12:35"), 1u);
  EXPECT_EQ(map->areaClashMapRequestedEventKey, "12:35");

  // The reply stores the buildings under the key: they are shown, nothing more is asked.
  events.clash["12:35"] = std::vector<BM::AreaClashMapData>(2);
  map->RefreshAreaClashMap();
  // Counts active markers only, so hidden ones in the collection do not matter.
  int shown = 0;
  for (TabButtonUI* m : places->areaClashMarkers()->Elements()) shown += m->gameObject().activeSelf();
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(hero.requests.size(), 1u);

  // Ended: the key and the data are forgotten; the next event's key is asked for.
  events.events.clear();
  // With no event running, the remembered key must be dropped along with the stored data.
  map->RefreshAreaClashMap();
  EXPECT_TRUE(map->areaClashMapRequestedEventKey.empty());
  EXPECT_EQ(events.cleared, 1);
  // Same season but another id, which makes a different key, "12:36", and therefore a new request.
  events.events = {AreaClash(12, "36")};
  map->RefreshAreaClashMap();
  EXPECT_EQ(Requests("clash 12:36"), 1u);
}

TEST_F(WorldMapViewTest, OnlyARunningAreaClashOfAnInitialisedCharacterIsAsked) {
  // Each of the three events fails one condition: the first is completed, the second has a start
  // day still to come, the third is another kind of event.
  auto completed = AreaClash(1, "1");
  completed->state = BM::GameEventState::Completed;
  auto notStarted = AreaClash(1, "2");
  notStarted->startDay = "later";
  auto other = AreaClash(1, "3");
  other->eventId = BM::GameEventId::VikingRush;
  events.events = {completed, notStarted, other};
  map->RefreshAreaClashMap();
  EXPECT_TRUE(hero.requests.empty());

  events.events = {AreaClash(4, "9")};
  // The refused refresh must not remember the key. If it did, the refresh after initialisation
  // would take "4:9" as already requested and never ask.
  hero.dataInitialized = false;
  map->RefreshAreaClashMap();
  EXPECT_TRUE(hero.requests.empty());
  hero.dataInitialized = true;
  map->RefreshAreaClashMap();
  EXPECT_EQ(Requests("clash 4:9"), 1u);
}

TEST_F(WorldMapViewTest, VipBonusesUnlockTheMapTabsAndTheAutoMove) {
  // The event map is offered only when the config says event items drop; without this flag its
  // unlock button would stay hidden.
  hub.config->DropEventItem = true;
  map->ReloadVipPermission();
  EXPECT_TRUE(Interactable(map->buttonGoto.get()));  // leads to the preview
  EXPECT_FALSE(Interactable(tabs->buttons[1].get()));
  EXPECT_FALSE(Interactable(tabs->buttons[2].get()));
  EXPECT_TRUE(map->buttonUnlockIngredientMap->gameObject().activeSelf());
  EXPECT_TRUE(map->buttonUnlockEventItemMap->gameObject().activeSelf());
  // The notices are compared as an ordered list, so the clicks must stay in this order: ingredient
  // map, event map, go-to.
  map->buttonUnlockIngredientMap->uiButton->onClick.Invoke();
  map->buttonUnlockEventItemMap->uiButton->onClick.Invoke();
  map->buttonGoto->uiButton->onClick.Invoke();
  EXPECT_EQ(mapNotices.shown, (std::vector<std::string>{D(755), D(801), D(756)}));

  mapSession.vip = {{VipBonusType::AutoMove, 1}, {VipBonusType::IngredientMap, 1}, {VipBonusType::EventItemMap, 1}};
  map->ReloadVipPermission();
  // The go-to button changes its role with the bonus. Without it the button stays clickable to
  // show a notice; with it the button waits for a selected marker.
  EXPECT_FALSE(Interactable(map->buttonGoto.get()));  // nothing selected yet
  EXPECT_TRUE(Interactable(tabs->buttons[1].get()));
  EXPECT_TRUE(Interactable(tabs->buttons[2].get()));
  EXPECT_FALSE(map->buttonUnlockIngredientMap->gameObject().activeSelf());
  EXPECT_FALSE(map->buttonUnlockEventItemMap->gameObject().activeSelf());
  map->OnClickObjectSelection(Marker("3,4"));
  EXPECT_TRUE(Interactable(map->buttonGoto.get()));
  EXPECT_EQ(map->description->text(), "Place\n3,4");
}

// A config without the flag and no config at all must behave alike. Tab 2 stays clickable even
// though no bonus was granted, and choosing it shows a notice instead.
TEST_F(WorldMapViewTest, WithoutEventItemDropsTheEventMapIsNotOffered) {
  for (bool configLoaded : {true, false}) {
    mapHub.config = configLoaded ? hub.config : nullptr;
    // Emptied per pass, so the second pass is compared with its own two notices and not with four.
    mapNotices.shown.clear();
    map->ReloadVipPermission();
    EXPECT_FALSE(map->buttonUnlockEventItemMap->gameObject().activeSelf());
    EXPECT_TRUE(Interactable(tabs->buttons[2].get()));
    map->OnTabChange(2);
    // The repeated choice must show the notice again, not just the first time.
    map->OnTabChange(2);
    EXPECT_EQ(mapNotices.shown, (std::vector<std::string>{D(800), D(800)}));
  }
}

TEST_F(WorldMapViewTest, AutoMoveWalksToTheTappedMarkerAfterConfirmation) {
  mapSession.vip = {{VipBonusType::AutoMove, 1}};
  map->OnClickObjectSelection(Marker("-12,30"));
  map->OnClickMove();
  ASSERT_EQ(mapNotices.shown, (std::vector<std::string>{D(757)}));
  // Tapping "move" merely asks; the walk is requested once the notice is confirmed.
  EXPECT_TRUE(mapSession.autoMoves.empty());
  mapNotices.ConfirmLast();
  EXPECT_EQ(mapSession.autoMoves, (std::vector<std::string>{"-12,30 client-token"}));

  // Texts that are not two whole numbers ask nothing and move nowhere.
  for (const char* text : {"1230", "a,b", "4,"}) {
    // The three texts fail in different ways: no comma, parts that are not numbers, and a missing
    // second number. Clearing first means each is judged on its own notices.
    mapNotices.shown.clear();
    map->OnClickObjectSelection(Marker(text));
    map->OnClickMove();
    EXPECT_TRUE(mapNotices.shown.empty()) << text;
  }
  // At least one log line for each of the three refused texts.
  EXPECT_GE(Logged("[WorldMapView] No auto-move"), 3u);

  // Without the bonus nothing happens.
  mapSession.vip.clear();
  // These coordinates are valid, so the missing bonus is the one thing left to stop the move.
  map->OnClickObjectSelection(Marker("1,2"));
  mapNotices.shown.clear();
  map->OnClickMove();
  EXPECT_TRUE(mapNotices.shown.empty());
  // Still the single walk confirmed at the start of the test.
  EXPECT_EQ(mapSession.autoMoves.size(), 1u);
}

TEST_F(WorldMapViewTest, ThePlayersMarkerShowsItsRoundedCell) {
  map->myPos = ObjectSelection::MakeMarker(&map->gameObject(), "Position");
  // Halves go to the even neighbour: 2.5 becomes 2 and -3.5 becomes -4. Rounding halves away from
  // zero would give 3, and flooring would turn -7.2 into -8.
  const std::pair<platform::Vector2, const char*> cases[] = {{{2.5f, -3.5f}, "2,-4"}, {{12.4f, -7.2f}, "12,-7"}};
  for (const auto& [at, text] : cases) {
    hero.at = at;
    map->UpdateMyPosition();
    EXPECT_EQ(map->myPos->text->text(), text);
    // Only the text is rounded; the marker itself sits at the exact position.
    EXPECT_FLOAT_EQ(map->myPos->transform().localPosition().x, at.x);
  }
}

TEST_F(WorldMapViewTest, OpeningTwiceAsksOnceAndATournamentServerHidesTheArenas) {
  auto* host = map->gameObject().AddComponent<UIElementHost>();
  map->uiElementHost = host;
  std::vector<TabButtonUI*> arenaButtons;
  for (const UIElementType type : {UIElementType::PVP, UIElementType::ClanWar, UIElementType::FreeForAll}) {
    arenaButtons.push_back(ObjectSelection::MakeMarker(&map->gameObject(), "Arena"));
    host->AddButtonUI(arenaButtons.back(), type);
  }
  events.events = {AreaClash(12, "35")};
  // Set before opening, because the arena buttons are shown or hidden as the view loads. The later
  // Load with the flag off must bring them back, so hiding is not permanent.
  mapHub.tournament = true;
  Open(map);
  EXPECT_TRUE(map->IsOpen());
  for (TabButtonUI* b : arenaButtons) EXPECT_FALSE(b->gameObject().activeSelf());
  map->Close();
  mapHub.tournament = false;
  map->Load();
  for (TabButtonUI* b : arenaButtons) EXPECT_TRUE(b->gameObject().activeSelf());
  // Opening and loading again both meet the same event, yet the remembered key leaves a single
  // request.
  EXPECT_EQ(Requests("clash 12:35"), 1u);
  Run(0.5f);
  map->Close();
  EXPECT_FALSE(map->IsOpen());
}

}  // namespace world_map_view_test
