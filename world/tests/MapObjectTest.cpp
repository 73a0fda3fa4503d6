/*
 * Checks how a single MapObject turns the tile it is given into a sprite, a scale, a sorting layer
 * and order, a material and a position. The tests build a bare tile object, hand it tile data
 * through one of the LoadData overloads and read back its fields and its SpriteRenderer. No frame
 * is ticked in between, so the expected state must be in place when the call returns. Tile data is
 * shared with the object, which lets a test change the health and then redraw with LoadData(true).
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "platform/engine/Random.h"
#include "world/tests/MapViewTestSupport.h"
#include "world/view/MapObject.h"

namespace map_object_test {

using namespace world_test;
using MapType = BM::MapType;

class MapObjectTest : public ::testing::Test {
 protected:
  // The renderer goes on first, so it is already there when the MapObject joins it. The returned
  // pointer is borrowed: no test deletes it.
  MapObject* MakeTile() {
    GameObject* go = GameObject::Create("MapObject");
    go->AddComponent<platform::SpriteRenderer>();
    return go->AddComponent<MapObject>();
  }
  // The health is written last so that the given number stands whatever SetMapType leaves in it.
  // No range is enforced, which the negative and overfull cases below rely on.
  static std::shared_ptr<BM::MapData> Tile(MapType type, Vector2Int cell, std::optional<int32_t> health = {}) {
    auto tile = std::make_shared<BM::MapData>(cell.x, cell.y);
    tile->SetMapType(type);
    if (health) tile->health = *health;
    return tile;
  }

  // Order matters: the scope takes a reference to the engine, so the engine is built first, and
  // members are torn down in reverse, which ends the scope before its engine.
  platform::Engine engine_{{.name = "client", .manualClock = true}};
  platform::EngineScope scope_{engine_};
};

// The sprite number is the lost share of health times 6, cut to a whole number and held to 0..6.
// Wheat with 1 left is still at stage 5, since 6 takes health of zero or less. One object serves
// the whole table, so nothing may linger from the tile before.
TEST_F(MapObjectTest, StagedTilesShowTheirDamage) {
  struct Case {
    MapType type;
    int32_t health;
    const char* sprite;
  };
  const Case cases[] = {
      {MapType::Wheat, 200, "Wheat0"},
      {MapType::Wheat, 100, "Wheat3"},
      {MapType::Wheat, 1, "Wheat5"},
      {MapType::Wheat, 0, "Wheat6"},
      {MapType::Wheat, -40, "Wheat6"},
      {MapType::Grass, 150, "Grass0"},  // above full health
      {MapType::Rock, 100, "Rock3"},    // single precision: (1 - 100/300) * 6 falls just under 4
      {MapType::White_Rock, 899, "White_Rock0"},
      {MapType::Undead_Grass, 200, "Undead_Grass3"},
  };
  MapObject* object = MakeTile();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sprite);
    object->LoadData(Tile(c.type, {2, 3}, c.health));
    EXPECT_EQ(object->spriteName, c.sprite);
    EXPECT_EQ(object->maxHealth, static_cast<float>(BM::MapData::DefaultHealthOf(c.type)));
  }
}

// The overload decides whether the event is raised: handing over a tile that is already broken is
// silent, while LoadData(true) stands for a hit and reports when no health is left. The four calls
// run silent, raised, raised, silent, which puts the cell in the record twice.
TEST_F(MapObjectTest, OnlyAHitThatBreaksATileRaisesTheBrokenEvent) {
  BrokenTiles broken;
  MapObject* object = MakeTile();
  const auto tile = Tile(MapType::Wheat, {-4, 7}, 0);
  object->LoadData(tile);  // shown broken, not hit
  object->LoadData(true);
  object->LoadData(true);  // every such redraw tells it
  tile->health = 1;
  object->LoadData(true);
  EXPECT_EQ(broken.at, (std::vector<Vector3>{{-4, 7, 0}, {-4, 7, 0}}));
  EXPECT_EQ(object->transform().position(), Vector3(-4, 7, 0));
}

// The look has to come from the cell alone, or a tree would change when another object shows its
// tile. So the first object is drawn, redrawn and compared with a second one that gets a fresh
// tile for the same cell. The 120 cells straddle zero to take in negative coordinates.
TEST_F(MapObjectTest, VariantsSizesAndFlipsAreFixedPerCell) {
  MapObject* a = MakeTile();
  MapObject* b = MakeTile();
  std::set<std::string> variants;
  std::set<bool> flips;
  for (int32_t x = -10; x < 10; ++x)
    for (int32_t y = -3; y < 3; ++y) {
      a->LoadData(Tile(MapType::Tree, {x, y}));
      const std::string name = a->spriteName;
      const Vector3 scale = a->transform().localScale();
      a->LoadData(true);
      b->LoadData(Tile(MapType::Tree, {x, y}));
      EXPECT_EQ(a->spriteName, name);
      EXPECT_EQ(b->spriteName, name);
      EXPECT_EQ(a->transform().localScale(), scale);
      EXPECT_EQ(b->transform().localScale(), scale);
      EXPECT_GE(scale.y, 1.2f);
      EXPECT_LE(scale.y, 1.3f);
      EXPECT_EQ(std::abs(scale.x), scale.y);
      variants.insert(name);
      flips.insert(scale.x < 0);
    }
  for (const std::string& v : variants) EXPECT_TRUE(v >= "Tree0" && v <= "Tree4") << v;  // maxTree 5
  // Without these two checks a look that is the same for all cells would pass the loop above.
  EXPECT_GT(variants.size(), 1u);
  EXPECT_EQ(flips.size(), 2u);

  // Corners show one sprite; kinds without a size rule keep scale one.
  a->LoadData(Tile(MapType::Border_UL, {3, 3}));
  EXPECT_EQ(a->spriteName, "Border_UL");
  EXPECT_EQ(a->transform().localScale(), Vector3::one());
  a->LoadData(Tile(MapType::Village_Tree, {3, 3}));
  EXPECT_TRUE(a->spriteName == "Village_Tree0" || a->spriteName == "Village_Tree1") << a->spriteName;
}

TEST_F(MapObjectTest, RedrawsLeaveTheSharedGeneratorAlone) {
  MapObject* object = MakeTile();
  const auto draws = [] {
    // Braced initialisers are evaluated left to right, so the indices follow the order of the
    // draws.
    return std::vector<int32_t>{platform::Random::Range(0, 1000), platform::Random::Range(0, 1000),
                                platform::Random::Range(0, 1000)};
  };
  platform::Random::InitState(42);
  const auto expected = draws();
  // Same seed, one number spent: the next two draws must be expected[1] and expected[2]. A redraw
  // that took a number from the shared generator would shift both.
  platform::Random::InitState(42);
  (void)platform::Random::Range(0, 1000);
  object->LoadData(Tile(MapType::Flower, {12, -5}));  // a varied, sized kind draws from its cell
  object->LoadData(Tile(MapType::White_Flower, {0, 0}));
  EXPECT_EQ(platform::Random::Range(0, 1000), expected[1]);
  EXPECT_EQ(platform::Random::Range(0, 1000), expected[2]);
}

TEST_F(MapObjectTest, SortingLayersAndOrders) {
  struct Case {
    MapType type;
    Vector2Int cell;
    const char* layer;
    int32_t order;
  };
  // The orders fit -10 * y plus the remainder of x by 2, with 2 more for Village_Gate and
  // Main_Village_Gate. Wheat at (3, 2) gives -20 + 1 = -19; at (-3, 2) the remainder is -1, hence
  // -21; the gate at (4, 2) gives -20 + 0 + 2 = -18. A lower y therefore draws in front.
  const Case cases[] = {
      {MapType::Wheat, {3, 2}, "MapObject", -19},
      {MapType::Wheat, {-3, 2}, "MapObject", -21},
      {MapType::Wheat, {-4, -2}, "MapObject", 20},
      {MapType::Village_Gate, {4, 2}, "Default", -18},
      {MapType::Main_Village_Gate, {1, 0}, "Default", 3},
      {MapType::Tree, {0, 0}, "Default", 0},
      {MapType::Village_Shop, {0, 1}, "Default", -10},
      {MapType::Border_L, {0, 0}, "Sea", 0},
      {MapType::Undead_DR, {0, 0}, "Sea", 0},
      {MapType::White_U, {0, 0}, "Sea", 0},
      {MapType::Flower, {0, 0}, "Flower", 0},
      {MapType::Harbour_R, {0, 0}, "Flower", 0},
      {MapType::White_Village_Border_DL, {0, 0}, "Flower", 0},
      {MapType::Sea, {0, 0}, "MapObject", 0},
      {MapType::White_Village_Floor, {0, 0}, "MapObject", 0},
      {MapType::Undead_Rock, {0, 0}, "MapObject", 0},
      {MapType::Gate, {0, 0}, "MapObject", 0},
      {MapType::White_Wheat, {0, 0}, "MapObject", 0},
      {MapType::Grass_Border_L, {0, 0}, "MapObject", 0},
  };
  MapObject* object = MakeTile();
  for (const Case& c : cases) {
    SCOPED_TRACE(KDR::EnumName(c.type));
    object->LoadData(Tile(c.type, c.cell));
    EXPECT_EQ(object->spriteRenderer->sortingLayerName, c.layer);
    EXPECT_EQ(object->spriteRenderer->sortingOrder, c.order);
    EXPECT_EQ(object->currentSortOrder, c.order);
  }
}

TEST_F(MapObjectTest, AtMostOneTileIsOutlined) {
  const auto ground = platform::Material::Create("Outline"), rest = platform::Material::Create("Default");
  std::vector<std::shared_ptr<BM::MapData>> tiles;
  const auto make = [&](MapType type, Vector2Int cell) {
    MapObject* object = MakeTile();
    object->groundMat = ground;
    object->defaultMat = rest;
    // Kept in creation order, so tiles[2] below is the very data the rock shows, and a change of
    // its health reaches the object without handing the tile over again.
    tiles.push_back(Tile(type, cell));
    object->LoadData(tiles.back());
    return object;
  };
  MapObject* tree = make(MapType::Tree, {0, 0});
  MapObject* first = make(MapType::Wheat, {3, 2});
  MapObject* second = make(MapType::Rock, {4, 2});

  tree->EnableOutline();  // not a tile one hits
  EXPECT_EQ(MapObject::globalMapObject(), nullptr);
  EXPECT_EQ(tree->spriteRenderer->sharedMaterial, nullptr);

  first->EnableOutline();
  EXPECT_EQ(MapObject::globalMapObject(), first);
  EXPECT_EQ(first->spriteRenderer->sortingOrder, MapObject::kOutlinedOrder);
  EXPECT_EQ(first->spriteRenderer->sharedMaterial, ground);

  second->EnableOutline();  // the first is released
  EXPECT_EQ(MapObject::globalMapObject(), second);
  EXPECT_EQ(first->spriteRenderer->sortingOrder, -19);
  EXPECT_EQ(first->spriteRenderer->sharedMaterial, rest);
  EXPECT_EQ(second->spriteRenderer->sharedMaterial, ground);

  // Broken by a hit: the outline goes with it.
  tiles[2]->health = 0;
  // The redraw itself gives up the outline, and the order falls back to that of the cell (4, 2):
  // -10 * 2 + 0 = -20.
  second->LoadData(true);
  EXPECT_EQ(MapObject::globalMapObject(), nullptr);
  EXPECT_EQ(second->spriteRenderer->sharedMaterial, rest);
  EXPECT_EQ(second->spriteRenderer->sortingOrder, -20);

  first->EnableOutline();
  first->DisableOutline();
  EXPECT_EQ(MapObject::globalMapObject(), nullptr);
  EXPECT_EQ(first->spriteRenderer->sortingOrder, -19);
}

// This overload draws what mapData already holds and leaves health out of it: a tile at health 0
// does not show stage 6, maxHealth keeps the number written by hand, and no broken event is
// raised.
TEST_F(MapObjectTest, RedrawWithoutHealthUsesTheGivenCounts) {
  BrokenTiles broken;
  MapObject* object = MakeTile();
  object->mapData = Tile(MapType::Wheat, {1, 1}, 0);
  object->maxHealth = 42;
  object->LoadData(MapVariantCounts{});
  EXPECT_EQ(object->spriteName, "Wheat0");  // always stage 0
  EXPECT_EQ(object->maxHealth, 42);
  EXPECT_TRUE(broken.at.empty());

  MapVariantCounts one;
  one.maxWhiteTree = 1;
  object->mapData = Tile(MapType::White_Tree, {9, -9});
  object->LoadData(one);
  EXPECT_EQ(object->spriteName, "White_Tree0");

  object->mapData = nullptr;  // no tile: only back to the origin
  object->LoadData(one);
  EXPECT_EQ(object->transform().position(), Vector3(0, 0, 0));
  EXPECT_EQ(object->spriteName, "White_Tree0");
}

// The two overloads used here leave the object where it is, unlike the one with variant counts,
// which moves it to the origin. The queries must cope with a missing tile as well.
TEST_F(MapObjectTest, WithoutATileNothingHappens) {
  MapObject* object = MakeTile();
  object->transform().SetPosition({5, 5, 0});
  object->LoadData(std::shared_ptr<BM::MapData>());
  object->LoadData(true);
  EXPECT_EQ(object->mapData, nullptr);
  EXPECT_EQ(object->transform().position(), Vector3(5, 5, 0));
  EXPECT_EQ(object->GetX(), 0);
  EXPECT_FALSE(object->IsBorder());
  EXPECT_FALSE(object->CanTargetMapType());
}

}  // namespace map_object_test
