// The map's coordinate texts and their reading back, the item layer's zone markers, the map scale,
// the places layer's area-clash markers and the land information of a zone.
#include <gtest/gtest.h>

#include "CardTestSupport.h"
#include "MapTestSupport.h"
#include "hud/map/LandImformationPanel.h"
#include "hud/map/MapIngredientPanel.h"
#include "hud/map/MapScale.h"
#include "hud/map/MapVillagePanel.h"
#include "hud/map/ObjectSelection.h"
#include "platform/media/Sprite.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "ui/TabButtonUI.h"
#include "ui/assets/AssetManager.h"
#include "world/generation/LandConfig.h"
#include "world/generation/RuntimeLandData.h"

namespace map_layers_test {

using hudtest::D;
namespace BM = KDR::DataModels::BaseModels;
using platform::Vector2;
using platform::Vector2Int;

// All five zones get the same SizeRadius, so one number sets the size of the land. With ring 110
// the four zones without sea add up to 440 cells, with ring 2 to 8; the background test relies on
// both sums.
std::shared_ptr<RuntimeLandData> CenterLand(int32_t zoneSize, int32_t ring) {
  BM::LandConfigStruct config;
  config.landName = "CenterLand";
  config.zoneSize = zoneSize;
  // The loop goes over pointers because a list of the zones themselves would hold copies, and the
  // sizes would not reach config.
  for (BM::ZoneConfig* zone :
       {&config.mainVillageArea, &config.grassArea, &config.undeadArea, &config.whiteArea, &config.seaArea})
    zone->SizeRadius = {ring, ring};
  return std::make_shared<RuntimeLandData>(std::make_shared<LandConfig>(config), Vector2Int{0, 0}, 10);
}

// Halves go to the even neighbour: 1.5 and 2.5 both give 2, and -3.5 gives -4. The -0.5 case also
// pins that a negative zero prints as 0, without a minus sign.
TEST(MapCoordinatesTest, TextsRoundHalvesToEven) {
  const std::pair<Vector2, const char*> cases[] = {
      {{-25, -40}, "-25,-40"}, {{2.5f, -3.5f}, "2,-4"},  {{12.4f, -7.2f}, "12,-7"},
      {{0.5f, 1.5f}, "0,2"},   {{-0.5f, -2.5f}, "0,-2"}, {{37, 12}, "37,12"},
  };
  for (const auto& [at, text] : cases) EXPECT_EQ(ObjectSelection::CoordinateText(at), text) << text;
}

// Reading is strict about the first two parts and lenient about what follows them: 5,6,7 still
// reads as 5 and 6. A blank part, a letter, a decimal point or a space before the comma is
// refused, and so is 99999999999, which is beyond the 32-bit range.
TEST(MapCoordinatesTest, OnlyTwoWholeNumbersReadAsATarget) {
  const std::pair<const char*, std::optional<Vector2Int>> cases[] = {
      {"-12,30", Vector2Int{-12, 30}},
      {"0,-69", Vector2Int{0, -69}},
      {"5,6,7", Vector2Int{5, 6}},
      {"", std::nullopt},
      {"1230", std::nullopt},
      {"a,3", std::nullopt},
      {"3,", std::nullopt},
      {",3", std::nullopt},
      {"1.5,2", std::nullopt},
      {"12 ,30", std::nullopt},
      {"99999999999,1", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    std::string why;
    const auto cell = ObjectSelection::ParseCoordinateText(text, &why);
    // A mismatch has to end the test here, or the comparisons below could read an expected value
    // that is empty.
    ASSERT_EQ(cell.has_value(), expected.has_value()) << text;
    if (cell) {
      EXPECT_EQ(cell->x, expected->x) << text;
      EXPECT_EQ(cell->y, expected->y) << text;
    } else {
      EXPECT_FALSE(why.empty()) << text;
    }
  }
}

TEST(MapScaleTest, InitScaleAndZoomSpeed) {
  // Both figures fit 430 / (radius - 10): 430 / 430 is 1 and 430 / 1 is 430.
  EXPECT_FLOAT_EQ(*MapScale::InitScale(440), 1.0f);
  EXPECT_FLOAT_EQ(*MapScale::InitScale(11), 430.0f);
  // At 10 cells and below the picture has no width left to scale to.
  for (int32_t radius : {10, 5, 0, -3}) EXPECT_FALSE(MapScale::InitScale(radius)) << radius;

  // The speed follows (zoom - 1) / 0.95, held between 0 and 0.5: 1.2 gives about 0.21, and 1.475
  // gives 0.475 / 0.95, just the upper limit, where 3 stays too.
  const std::pair<float, float> zooms[] = {{0.5f, 0}, {1, 0}, {1.2f, 0.2f / 0.95f}, {1.475f, 0.5f}, {3, 0.5f}};
  for (const auto& [zoom, speed] : zooms) EXPECT_NEAR(MapScale::GetZoomValue(zoom), speed, 1e-5f) << zoom;

  // At zoom 2 the 1000-wide picture measures 2000. Half of what exceeds the view, plus a margin of
  // 50, may be dragged each way: min.x is -600 - 50 = -650 and max.y is 700 + 50 = 750.
  const auto area = MapScale::GetDragArea({800, 600}, {1000, 1000}, 2);
  EXPECT_FLOAT_EQ(area.min.x, (800 - 2000) / 2.0f - 50);
  EXPECT_FLOAT_EQ(area.max.y, (2000 - 600) / 2.0f + 50);
}

class MapLayersTest : public maptest::MapWindowTest {
 protected:
  // Wires the panel by hand: holder and marker template first, then the caching and initialising
  // calls. After this markers() already hands out a pool, which the picture test fills before it
  // sets up items.
  MapIngredientPanel* MakeItemLayer() {
    auto* go = platform::GameObject::Create("IngredientPanel");
    auto* panel = go->AddComponent<MapIngredientPanel>();
    platform::GameObject* holder = platform::GameObject::Create("IngredientMap", go);
    panel->ingredients = holder;
    panel->itemIngredient = ObjectSelection::MakeMarker(holder, "Template");
    panel->map = platform::GameObject::Create("Map", go);
    panel->CachingUIElementType();
    panel->Initialize(MapItem::Ingredient, nullptr);
    return panel;
  }
  // Texts of the active markers in pool order. Markers no longer needed stay in the pool hidden,
  // so counting its elements could overstate what is shown.
  std::vector<std::string> ShownTexts(UIElementCache<TabButtonUI>& pool) {
    std::vector<std::string> out;
    for (TabButtonUI* m : pool.Elements())
      if (m && m->gameObject().activeSelf()) out.push_back(m->text->text());
    return out;
  }
};

TEST_F(MapLayersTest, ZoneCentresForZoneSize25AndTwoZones) {
  // Two zones on each side of 0 give four centres 25 apart, at k * 25 + 12 for k from -2 to 1: -50
  // + 12 is -38 and 25 + 12 is 37.
  EXPECT_EQ(MapIngredientPanel::ZoneCentres(25, 2), (std::vector<int32_t>{-38, -13, 12, 37}));
  EXPECT_TRUE(MapIngredientPanel::ZoneCentres(25, 0).empty());

  // Every zone centre yields an item but the one at (12, -13).
  mapHub.ingredient = [](float x, float y) { return x == 12 && y == -13 ? -1 : 500 + static_cast<int>(x); };
  auto land = CenterLand(25, 10);
  MapIngredientPanel* layer = MakeItemLayer();
  std::vector<int32_t> tapped;
  // Four centres a side make 16 positions, and the hub's -1 takes one away, hence 15. The callback
  // runs on a later tap, so the vector it captures has to outlive this call.
  layer->SetupIngredientItemMap(*land, 2, [&](ObjectSelection& s) { tapped.push_back(s.id); });
  EXPECT_EQ(layer->totalIngredientItem, 15);
  const auto texts = ShownTexts(*layer->markers());
  ASSERT_EQ(texts.size(), 15u);
  EXPECT_EQ(texts.front(), "-38,-38");
  EXPECT_EQ(texts.back(), "37,37");
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "12,-13"), 0);

  // A marker hands its selection over: the card id, the position and the ingredient name.
  TabButtonUI* first = layer->markers()->Elements()[0];
  first->uiButton->onClick.Invoke();
  EXPECT_EQ(tapped, (std::vector<int32_t>{500 - 38}));
  const auto* selection = first->GetComponent<ObjectSelection>();
  EXPECT_EQ(selection->type, ObjectSelectionType::Ingredient);
  EXPECT_EQ(selection->name, D(127));

  // Id and position must both match. The id depends on x alone here, so the four markers at x = 37
  // share 537 and only the position tells them apart. A shift of 0.001 already finds nothing.
  EXPECT_EQ(layer->GetItemSelected(500 + 37, 37, 37),
            layer->markers()->Elements()[14]->GetComponent<ObjectSelection>());
  EXPECT_EQ(layer->GetItemSelected(500 + 37, 37.001f, 37), nullptr);
  EXPECT_EQ(layer->GetItemSelected(7, 37, 37), nullptr);

  // No zones: no marker, and the old ones hidden.
  layer->SetupIngredientItemMap(*land, 0, nullptr);
  EXPECT_EQ(layer->totalIngredientItem, 0);
  EXPECT_TRUE(ShownTexts(*layer->markers()).empty());
}

TEST_F(MapLayersTest, AMarkerShowsItsItemsPictureWhenTheAssetsHoldOne) {
  hudtest::FakeCards cards;
  cards.Add(601, "Iron Ore");
  cards.Add(602, "Nameless Pebble");
  auto* assets = platform::GameObject::Create("Assets")->AddComponent<AssetManager>();
  const platform::SpriteRef ore = platform::Sprite::CreateEmpty("Iron Ore", {4, 4});
  // Pictures are looked up by card name, so the key has to equal the name given to card 601.
  assets->sprites["Iron Ore"] = ore;
  // Two zones a side: the first column yields iron ore, the second a pebble without a picture, the
  // others an item no card knows.
  mapHub.ingredient = [](float x, float) { return x == -38 ? 601 : x == -13 ? 602 : 999; };
  auto land = CenterLand(25, 10);
  MapIngredientPanel* layer = MakeItemLayer();
  const platform::SpriteRef before = platform::Sprite::CreateEmpty("Template", {4, 4});
  // Asking for elements 0 to 15 makes the markers ahead of the set-up, each with a known picture,
  // so one that gets no picture of its own can be seen to keep the old one.
  for (int i = 0; i < 16; ++i)
    if (TabButtonUI* m = layer->markers()->GetElement(i)) m->uiImage->SetSprite(before);
  layer->SetupIngredientItemMap(*land, 2, nullptr);
  ASSERT_EQ(layer->totalIngredientItem, 16);
  const auto& markers = layer->markers()->Elements();
  // Markers run column by column: the first four have x = -38 and so item 601.
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(markers[static_cast<std::size_t>(i)]->uiImage->sprite(), i < 4 ? ore : before) << i;
}

TEST_F(MapLayersTest, ZoneBackgroundScalesOnlyALandWideEnough) {
  MapIngredientPanel* layer = MakeItemLayer();
  // Without sea the land reaches 4 x 110 = 440 cells.
  layer->EnableZoneMapBackground(*CenterLand(25, 110));
  EXPECT_TRUE(layer->IsOpen);
  EXPECT_FLOAT_EQ(layer->map->transform().localScale().x, 1.0f);
  // 4 x 2 = 8 cells would divide by a negative width: the scale stays as it was.
  layer->map->transform().SetLocalScale({3, 3, 1});
  layer->EnableZoneMapBackground(*CenterLand(25, 2));
  EXPECT_FLOAT_EQ(layer->map->transform().localScale().x, 3.0f);
  layer->Close();
  EXPECT_FALSE(layer->IsOpen);
}

TEST_F(MapLayersTest, AreaClashBuildingsOfUnknownCardsAreNamedAreaClash) {
  auto* panel = platform::GameObject::Create("Places")->AddComponent<MapVillagePanel>();
  panel->areaClash = ObjectSelection::MakeMarker(&panel->gameObject(), "AreaClashTemplate");
  panel->CachingUIElementType();
  std::vector<BM::AreaClashMapData> data(3);
  for (int i = 0; i < 3; ++i) {
    data[i].cardId = 90000 + i;
    // The positions -0.5, 9.5 and 19.5 round to their even neighbours and print as 0, 10 and 20.
    data[i].posX = 10.0f * i - 0.5f;
    data[i].posY = -20;
  }
  std::vector<std::string> tapped;
  panel->SetupAreaClashMap(&data, [&](ObjectSelection& s) { tapped.push_back(s.name); });
  std::vector<std::string> texts;
  for (TabButtonUI* m : panel->areaClashMarkers()->Elements()) {
    if (!m->gameObject().activeSelf()) continue;
    texts.push_back(m->text->text());
    EXPECT_EQ(m->GetComponent<ObjectSelection>()->name, "Area Clash");
    m->uiButton->onClick.Invoke();
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"0,-20", "10,-20", "20,-20"}));
  EXPECT_EQ(tapped.size(), 3u);
  panel->ClearAreaClashMap();
  for (TabButtonUI* m : panel->areaClashMarkers()->Elements()) EXPECT_FALSE(m->gameObject().activeSelf());

  // Without its template the area-clash layer does nothing.
  auto* bare = platform::GameObject::Create("Bare")->AddComponent<MapVillagePanel>();
  bare->CachingUIElementType();
  bare->SetupAreaClashMap(&data, nullptr);
  EXPECT_EQ(bare->areaClashMarkers(), nullptr);
}

class LandInformationTest : public maptest::MapWindowTest {
 protected:
  // Each field gets a text object of its own, since a shared one would let a later write cover an
  // earlier one. The loop takes the addresses of the pointer members in order to assign them.
  LandInformationTest() {
    auto* go = platform::GameObject::Create("LandInfo");
    panel = go->AddComponent<LandImformationPanel>();
    for (auto* field : {&panel->nameMapTxt, &panel->goldRateTxt, &panel->equipmentDropTxt, &panel->descriptionTxt,
                        &panel->goldTitleTxt, &panel->equipmentTitleTxt})
      *field = platform::GameObject::Create("Text", go)->AddComponent<platform::Text>();
    panel->parentEquipmentTxt = platform::GameObject::Create("Equipment", go);
  }
  LandImformationPanel* panel = nullptr;
};

TEST_F(LandInformationTest, EquipmentLossOnlyWherePlayersMayKill) {
  BM::ZoneConfig zone;
  zone.GoldLostRate = 0.25f;
  zone.EquipmentLostAmount = 2;
  zone.CombatZoneType = BM::CombatZoneType::PVP;
  panel->SetupLandByRuntime(BM::RuntimeZoneType::Undead, zone);
  EXPECT_EQ(panel->descriptionTxt->text(), "<color=yellow>" + D(879) + "</color> : " + D(880));
  EXPECT_EQ(panel->goldTitleTxt->text(), D(884) + " <color=yellow>25%</color> " + D(885));
  EXPECT_EQ(panel->equipmentTitleTxt->text(), D(882) + " <color=yellow>2</color> " + D(883));
  EXPECT_TRUE(panel->parentEquipmentTxt->activeSelf());

  // EquipmentLostAmount is still 2, so the equipment row is not hidden for want of something to
  // lose.
  zone.CombatZoneType = BM::CombatZoneType::PVPWithProtection;
  panel->SetupLandByRuntime(BM::RuntimeZoneType::Grass, zone);
  EXPECT_EQ(panel->descriptionTxt->text(), "<color=yellow>" + D(878) + "</color> : " + D(881));
  EXPECT_FALSE(panel->parentEquipmentTxt->activeSelf());

  // The panel still shows texts from the calls before, so the placeholders must overwrite them.
  // The zone keeps its rates, which shows that the type alone leads to the placeholders.
  for (const auto type : {BM::RuntimeZoneType::Sea, BM::RuntimeZoneType::Village, BM::RuntimeZoneType::None}) {
    panel->SetupLandByRuntime(type, zone);
    EXPECT_EQ(panel->nameMapTxt->text(), "Unknown Zone");
    EXPECT_EQ(panel->goldRateTxt->text(), "-");
    EXPECT_EQ(panel->equipmentDropTxt->text(), "-");
    EXPECT_EQ(panel->descriptionTxt->text(), "-");
  }
}

}  // namespace map_layers_test
