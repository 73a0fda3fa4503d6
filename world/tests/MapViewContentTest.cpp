/*
 * Checks what the map view shows besides the tile window: spawned objects, land backgrounds,
 * season skins, the clan banner, the season decoration, ingredient zones and building bases. Most
 * tests build a world around the origin, start a MapManager, tick frames and then read its public
 * containers. The order of set-up counts, since templates and skins go in through the callback
 * given when the manager is made, while the world, the session and the hub supply the rest.
 * Several results appear after a further frame, because the manager's periodic work produces them
 * rather than the call itself.
 */
#include <gtest/gtest.h>

#include "net/ports/IEventManager.h"
#include "net/testing/NullEventManager.h"
#include "platform/engine/ObjectPool.h"
#include "platform/widgets/Text.h"
#include "ui/ports/IWorldPlacementController.h"
#include "ui/testing/NullWorldPlacementController.h"
#include "world/tests/MapViewTestSupport.h"
#include "world/view/BuildingBaseBehavior.h"
#include "world/view/DistanceChecker.h"

namespace map_view_content_test {

using namespace world_test;
using platform::Color;
using platform::SpriteRenderer;
using Season = BM::SeasonEventType;

// The ring widths 3, 4, 5 and 6 add up to outer radii of 3, 7, 12 and 18, from which the
// background scales and the ingredient grid below are worked out.
BM::LandConfigStruct Centre() { return Land("CenterLand", {0, 0}, 3, 4, 5, 6, 2); }

class MapContent : public MapViewTest {};

// ---- map objects and their visibility zones

TEST_F(MapContent, SpawnedObjectsAreSwitchedByTheirVisibilityZone) {
  BuildWorld({Centre()});
  MapManager* m = StartedManager([](MapManager& m) {
    m.mapObjectTemplates = {SpriteTemplate("FireCraftPrefab"), SpriteTemplate("VillageBasePrefab"),
                            SpriteTemplate("WhiteVillageBasePrefab"), SpriteTemplate("BeginerLandVillageTotemPrefab")};
  });
  Frame();  // the first refresh makes the zones

  IWorldView& view = *m;
  view.ShowFireCraft({3.5f, -2});
  view.ShowOrcVillage({200, 10});  // far from the camera
  view.ShowWhiteVillage({-40, 0});
  view.PlaceMapObject("BeginerLandVillageTotemPrefab", {1, 1}, 0.5f);
  view.PlaceMapObject("NoSuchPrefab", {1, 1}, 0);
  // SpawnOrcVillage records its position as ShowOrcVillage does, so OrcVillage ends up with two
  // entries. Six placements leave five objects, since a prefab name without a template adds
  // nothing.
  ASSERT_NE(m->SpawnOrcVillage({5, 5}), nullptr);
  ASSERT_EQ(m->mapObjects.size(), 5u);
  EXPECT_EQ(m->FireCraftLocation, std::vector<Vector3>{Vector3(3.5f, -2, 0)});
  EXPECT_EQ(m->OrcVillage, (std::vector<Vector3>{{200, 10, 0}, {5, 5, 0}}));
  EXPECT_EQ(m->WhiteVillage, std::vector<Vector3>{Vector3(-40, 0, 0)});
  EXPECT_EQ(m->mapObjects[3]->transform().position(), Vector3(1, 1, 0.5f));

  // The indices follow the order of the calls above. Both pointers are borrowed and must not be
  // used once ClearMapObjects has run.
  GameObject* far = m->mapObjects[1].get();
  GameObject* near = m->mapObjects[0].get();
  EXPECT_FALSE(far->activeSelf()) << "beyond the radius of 45";
  EXPECT_TRUE(near->activeSelf());
  EXPECT_TRUE(m->mapObjects[2]->activeSelf());  // 40 away: inside the radius

  // From here the orc village at (200, 10) is about 14 away and the fire craft at (3.5, -2) about
  // 186, so the two swap states.
  MoveCamera({190, 0});  // another zone: refreshed at once
  Frame();
  EXPECT_TRUE(far->activeSelf());
  EXPECT_FALSE(near->activeSelf());

  // Gone with the next world; the pool and the positions stay until the world says so.
  m->ClearMapObjects();
  EXPECT_TRUE(m->mapObjects.empty());
  EXPECT_TRUE(m->visibilityObjectZones.empty());
  EXPECT_EQ(m->maps.size(), 24u * 30u);
  EXPECT_EQ(m->OrcVillage.size(), 2u);
  m->ClearMapPositions();
  EXPECT_TRUE(m->OrcVillage.empty() && m->FireCraftLocation.empty() && m->WhiteVillage.empty());
  Frame();
  // The search takes in inactive objects because the second village, at (5, 5), lay far beyond the
  // radius from the camera's last place and would be switched off if it still existed.
  EXPECT_EQ(platform::GameObject::FindIncludingInactive("VillageBasePrefab"), nullptr);
}

TEST_F(MapContent, TheRefreshRunsTheDistanceCulling) {
  BuildWorld({Centre()});
  MapManager* m = StartedManager();
  GameObject* lamp = GameObject::Create("Lamp");
  lamp->transform().SetPosition({30, 0, 0});
  lamp->AddComponent<DistanceChecker>()->distance = 20;
  Frame(2);
  EXPECT_FALSE(lamp->activeSelf());
  // The lamp is now 15 away, inside its distance of 20, yet it stays off until the next refresh,
  // because a move within a zone does not trigger one. An inactive lamp has to be brought back
  // from outside, here by the manager.
  MoveCamera({15, 0});
  Frame();  // same zone, so it waits for the second to pass
  EXPECT_FALSE(lamp->activeSelf());
  Frame(61);
  EXPECT_TRUE(lamp->activeSelf());
  // The timer starts over after a refresh; had it run on, 61 more frames would have taken it past
  // one second.
  EXPECT_LE(m->timeUpdate, 1.0f);
}

// ---- land backgrounds

TEST_F(MapContent, BackgroundsScaleAndOrderByRing) {
  MapManager* m = MakeManager([](MapManager& m) { m.mapBackground.baseWhiteTemplate = SpriteTemplate("White", 10); });
  BM::LandConfigStruct noVillage = Land("Plain", {40, -7}, 0, 2, 1, 3, 2);
  BuildWorld({Centre(), noVillage});

  const auto& rects = m->mapBackground.landBackgrounds.at("CenterLand");
  ASSERT_EQ(rects.size(), 4u);
  // A ring spans twice its outer radius plus the centre cell: 2 * 3 + 1 = 7, 2 * 7 + 1 = 15, 2 *
  // 12 + 1 = 25 and 2 * 18 + 1 = 37. They share one centre, so the smaller must lie on top: the
  // template's order of 10 drops by 100 per ring, down to -290.
  const Vector3 scales[] = {{7, 7, 1}, {15, 15, 1}, {25, 25, 1}, {37, 37, 1}};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rects[i]->transform().localScale(), scales[i]);
    EXPECT_EQ(rects[i]->transform().position(), Vector3(0, 0, 0));
    EXPECT_EQ(rects[i]->GetComponent<SpriteRenderer>()->sortingOrder, 10 - 100 * static_cast<int>(i));
  }
  const auto& plain = m->mapBackground.landBackgrounds.at("Plain");
  ASSERT_EQ(plain.size(), 4u);
  // The formula alone would turn a radius of 0 into a 1 x 1 square, so such a ring gets scale zero
  // instead. The next one has radius 0 + 2, hence 5.
  EXPECT_EQ(plain[0]->transform().localScale(), Vector3::zero());  // a ring of no size
  EXPECT_EQ(plain[1]->transform().localScale(), Vector3(5, 5, 1));
  EXPECT_EQ(plain[0]->transform().position(), Vector3(40, -7, 0));

  m->mapBackground.Generate("Plain", {0, 0}, {9, 9}, {9, 9}, {9, 9}, {9, 9});  // already there
  EXPECT_EQ(plain[1]->transform().localScale(), Vector3(5, 5, 1));

  // The colours go by ring, from the inside out, and reach both lands.
  m->mapBackground.UpdateAllBGColors(Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1), Color(0, 0, 0));
  EXPECT_EQ(rects[1]->GetComponent<SpriteRenderer>()->color, Color(0, 1, 0));
  EXPECT_EQ(plain[3]->GetComponent<SpriteRenderer>()->color, Color(0, 0, 0));

  // The reference called plain points into the entry that goes away here, so it must not be read
  // from this line on.
  world_->RemoveLand("Plain", true);
  EXPECT_FALSE(m->mapBackground.landBackgrounds.count("Plain"));
  Frame();
  EXPECT_EQ(m->mapBackground.landBackgrounds.at("CenterLand")[0]->transform().localScale(), scales[0]);
}

TEST_F(MapContent, RingsFromTheServerDoNotOverflow) {
  MapBackground background;
  background.baseWhiteTemplate = SpriteTemplate("White");
  constexpr int32_t kHuge = 0x7FFFFFFF;
  // The second ring's outer radius is 2 * 2147483647, about 4.29e9, which makes it about 8.59e9
  // wide. The sum of the two widths alone no longer fits in 32 bits, so the numbers have to be
  // widened before they are added.
  background.Generate("Wide", {0, 0}, {kHuge, 1}, {kHuge, 1}, {0, 0}, {0, 0});
  const auto& rects = background.landBackgrounds.at("Wide");
  EXPECT_GT(rects[1]->transform().localScale().x, 8e9f);
}

// ---- season skins

class MapSkins : public MapContent {
 protected:
  // Two calls with the same name make two different sprites, so a test can tell the plain Wheat0
  // from the skinned one by comparing references.
  static platform::SpriteRef Sprite(std::string name) {
    return platform::Sprite::CreateEmpty(std::move(name), {64, 64});
  }

  // A pre-map object with two text labels (the clan banner) and one without.
  static ObjectTemplate Banner(std::string name) {
    // The name is captured by value because the template runs after Banner has returned. The
    // labels start switched off and with leftover text, so applying a skin has to find inactive
    // children and blank them.
    return {name, [name] {
              GameObject* go = GameObject::Create(name);
              for (const char* label : {"Clan1", "Clan2"}) {
                GameObject* child = GameObject::Create(label, go);
                child->AddComponent<platform::Text>()->SetText("old");
                child->SetActive(false);
              }
              return go;
            }};
  }

  // The wheat cells are set before LoadMapTile, so the first layout already draws them. The three
  // entries differ on purpose: the default has the banner arena and colours, Halloween a sprite
  // and colours without the custom flag, Noel an arena of its own and colours with the flag.
  MapManager* Skinned() {
    auto holder = std::make_shared<SkinMapDataHolder>();
    SkinMapEvent none;
    none.premapObject = {Banner("Arena"), SpriteTemplate("Tree")};
    none.mapBackground = std::make_shared<MapBackground>();
    none.mapBackground->greenColor = Color(0, 0.5f, 0);
    SkinMapEvent halloween;
    halloween.eventType = Season::Halloween;
    halloween.sprites = {Sprite("Wheat0")};
    halloween.mapBackground = std::make_shared<MapBackground>();  // not used: no custom flag
    halloween.mapBackground->greenColor = Color(1, 0.5f, 0);
    SkinMapEvent noel;
    noel.eventType = Season::Noel;
    noel.premapObject = {SpriteTemplate("Arena")};
    noel.isUsingCustomMapBackground = true;
    noel.mapBackground = std::make_shared<MapBackground>();
    noel.mapBackground->greenColor = Color(1, 1, 1, 0.5f);
    holder->skinMapEvent = {none, halloween, noel};

    MapManager* manager = MakeManager([&](MapManager& m) {
      m.skinMapDataHolder = holder;
      m.sprites = {Sprite("Wheat0"), Sprite("Tree0")};
      m.mapBackground.baseWhiteTemplate = SpriteTemplate("White");
      GameObject* arena = GameObject::Create("Arena");
      arena->transform().SetPosition({-3, 6, 0});
      arena->transform().SetLocalScale({2, 2, 1});
      m.preMapObjects = {arena, GameObject::Create("Fountain")};
    });
    BuildWorld({Centre()});
    for (int32_t x = -1; x <= 1; ++x) world_->GetTileLand({x, 0})->SetMapType({x, 0}, BM::MapType::Wheat);
    manager->LoadMapTile();
    Frame();
    return manager;
  }
};

TEST_F(MapSkins, ASkinReplacesOnlyWhatItNames) {
  MapManager* m = Skinned();
  const platform::SpriteRef plainWheat = m->GetMapSprite("Wheat0");
  MapObject* wheat = m->GetMapObject(0, 0);
  ASSERT_NE(wheat, nullptr);
  EXPECT_EQ(wheat->spriteRenderer->sprite, plainWheat);

  m->InitSkinEvent(Season::Halloween);
  // The lookup asks the skin first, then the plain dictionary, and ends in null for a name that is
  // in neither.
  const platform::SpriteRef skinWheat = m->GetMapSprite("Wheat0");
  EXPECT_NE(skinWheat, plainWheat);
  EXPECT_EQ(m->GetMapSprite("Tree0"), m->dictionarySprite.at("Tree0"));
  EXPECT_EQ(m->GetMapSprite("Rock0"), nullptr);
  EXPECT_EQ(wheat->spriteRenderer->sprite, skinWheat) << "tiles near the camera take the new sprite";

  // No decoration of its own: the default entry's replaces the scene's.
  GameObject* arena = m->preMapObjects[0].get();
  ASSERT_NE(arena, nullptr);
  EXPECT_EQ(arena->name(), "Arena");
  // Place and scale are carried over from the scene's arena, as the banner template sets neither.
  EXPECT_EQ(arena->transform().position(), Vector3(-3, 6, 0));
  EXPECT_EQ(arena->transform().localScale(), Vector3(2, 2, 1));
  ASSERT_NE(m->clan1Name.get(), nullptr) << "the banner's labels";
  EXPECT_EQ(m->clan1Name->text(), "");
  EXPECT_EQ(m->preMapObjects[1]->name(), "Fountain") << "no replacement: it stays";
  // Colours: the default entry's, since this skin does not ask for its own.
  EXPECT_EQ(m->mapBackground.landBackgrounds.at("CenterLand")[1]->GetComponent<SpriteRenderer>()->color,
            Color(0, 0.5f, 0));

  // Noel has no Wheat0, so had this call taken effect, the lookup would have fallen back to the
  // plain sprite.
  m->InitSkinEvent(Season::Noel);  // once per connection
  EXPECT_EQ(m->GetMapSprite("Wheat0"), skinWheat);
}

TEST_F(MapSkins, ResetDataLetsTheNextSkinApply) {
  MapManager* m = Skinned();
  m->InitSkinEvent(Season::Halloween);
  // Emptying dictionarySkin goes with letting InitSkinEvent take effect again.
  m->ResetData();
  EXPECT_FALSE(m->dictionarySkin.has_value());
  m->InitSkinEvent(Season::Noel);
  EXPECT_EQ(m->GetMapSprite("Wheat0"), m->dictionarySprite.at("Wheat0"));
  EXPECT_EQ(m->mapBackground.landBackgrounds.at("CenterLand")[1]->GetComponent<SpriteRenderer>()->color,
            Color(1, 1, 1, 0.5f));
  // The component tells the two arenas apart: Noel's comes from SpriteTemplate, while the default
  // banner has no SpriteRenderer on its root.
  EXPECT_EQ(m->preMapObjects[0]->GetComponent<SpriteRenderer>() != nullptr, true) << "Noel's own arena";

  m->ResetData();
  m->InitSkinEvent(Season::FullMoon);  // no entry: the default look stays
  // The skin dictionary gets a value even without an entry; the lookup finds nothing in it and
  // falls through to the plain sprite.
  EXPECT_TRUE(m->dictionarySkin.has_value());
  EXPECT_EQ(m->GetMapSprite("Wheat0"), m->dictionarySprite.at("Wheat0"));
}

// ---- the clan banner

class Arenas : public NullEventManager {
 public:
  // Team lists by arena id. An id without an entry is answered with nullopt, which differs from an
  // empty list.
  std::map<int32_t, platform::List<std::shared_ptr<BM::ArenaTeamData>>> copies;
  std::optional<platform::List<std::shared_ptr<BM::ArenaTeamData>>> GetArenaTeamDatasLocal(
      int32_t arenaId) const override {
    const auto it = copies.find(arenaId);
    if (it == copies.end()) return std::nullopt;
    return it->second;
  }
};

TEST_F(MapSkins, TheClanArenaBannerNamesBothTeams) {
  MapManager* m = Skinned();
  // Halloween has no arena of its own, so this brings in the default entry's banner. The scene's
  // arena has no labels to write on.
  m->InitSkinEvent(Season::Halloween);
  Arenas arenas;
  // Declared after the object it points at, so the binding ends first.
  platform::ServiceBinding<IEventManager> binding(&arenas);
  const auto team = [](std::string id) {
    auto t = std::make_shared<BM::ArenaTeamData>();
    t->stringId = std::move(id);
    return t;
  };
  arenas.copies[1] = platform::List<std::shared_ptr<BM::ArenaTeamData>>{team("Wolves"), team("Bears")};
  const auto respond = [&](int32_t arena, BM::ArenaResponseType type, BM::ArenaState state) {
    BM::ArenaResponse r;
    r.ArenaID = arena;
    r.ResponseType = type;
    r.ArenaState = state;
    m->HandleArenaResponse(r);
  };
  // A change to Playing looks up the teams of arena 1 and writes their ids in list order; the
  // change to DeActive further down blanks both labels.
  respond(1, BM::ArenaResponseType::ChangeState, BM::ArenaState::Playing);
  EXPECT_EQ(m->clan1Name->text(), "Wolves");
  EXPECT_EQ(m->clan2Name->text(), "Bears");
  respond(2, BM::ArenaResponseType::ChangeState, BM::ArenaState::DeActive);  // another arena
  respond(1, BM::ArenaResponseType::UpdateInfo, BM::ArenaState::DeActive);   // not a state change
  EXPECT_EQ(m->clan1Name->text(), "Wolves");
  respond(1, BM::ArenaResponseType::ChangeState, BM::ArenaState::DeActive);
  EXPECT_EQ(m->clan1Name->text(), "");
  arenas.copies[1].pop_back();  // one team is no banner
  respond(1, BM::ArenaResponseType::ChangeState, BM::ArenaState::PreparationStartMatch);
  EXPECT_EQ(m->clan2Name->text(), "");
}

// ---- start-up: the season decoration

TEST_F(MapContent, TheSeasonDecorationStaysForTheSameEventAndGoesForNone) {
  int made = 0;
  // The pool is in place under this key before the start-up asks for it. Counting in the factory
  // shows reuse: a second instance would bring the count to 2.
  platform::ObjectPools::Current().CreatePool("EventRemote/HalloweenElement", [&] {
    ++made;
    return GameObject::Create("HalloweenElement");
  });
  BuildWorld({Centre()});
  hub_.config = std::make_shared<BM::GameDataConfig>();
  hub_.config->seasonEventType = Season::Halloween;
  MapManager* m = StartedManager();
  GameObject* decoration = m->eventBackgroundRemote.get();
  ASSERT_NE(decoration, nullptr);

  m->LoadMapTile();  // a new local player, the same event
  Frame(2);
  EXPECT_EQ(m->eventBackgroundRemote.get(), decoration);
  EXPECT_EQ(made, 1);

  // Without an event the decoration goes back to its pool and is not destroyed, which is why the
  // old pointer can still be looked up there.
  hub_.config->seasonEventType = Season::None;
  m->LoadMapTile();
  Frame(2);
  EXPECT_EQ(m->eventBackgroundRemote.get(), nullptr);
  EXPECT_TRUE(platform::ObjectPools::Current().Find("EventRemote/HalloweenElement")->IsFree(decoration));
}

TEST_F(MapContent, TheStartUpWaitsForTheMapAndTheTuningValues) {
  MapManager* m = MakeManager();
  // Asked for once, before there is a world. The request has to survive the idle frames, as
  // LoadMapTile is not called again after BuildWorld.
  m->LoadMapTile();
  Frame(3);
  EXPECT_FALSE(m->isInitialize) << "no world yet";
  BuildWorld({Centre()});
  Frame();
  EXPECT_TRUE(m->isInitialize);
  EXPECT_EQ(m->eventBackgroundRemote.get(), nullptr);
}

// ---- ingredient zones

TEST_F(MapContent, IngredientZonesAreBakedOnceTheServerConfigurationIsThere) {
  BuildWorld({Centre()});  // zone size 10, white total radius 18
  // Gives the 16 zone centres distinct ids. (-13, -13) yields -2 + 10 * -2 = -22, (17, 7) yields 1
  // + 0 = 1 and (17, 17) yields 1 + 10 = 11. Rounding down rather than toward zero keeps -3 and 7
  // apart.
  hub_.ingredient = [](float x, float y) { return static_cast<int32_t>(std::floor(x / 10) + 10 * std::floor(y / 10)); };
  session_.hasServerConfig = false;
  MapManager* m = StartedManager();
  Frame(2);
  EXPECT_TRUE(m->ingredientPositions.empty());
  session_.hasServerConfig = true;
  Frame();
  // x and y from -18 + 5 while at most 18, step 10: -13, -3, 7, 17.
  EXPECT_EQ(m->ingredientPositions.size(), 16u);
  EXPECT_EQ(m->GetIngredientCoordinates(-22), Vector2(-13, -13));
  EXPECT_EQ(m->GetIngredientCoordinates(1), Vector2(17, 7));
  EXPECT_EQ(m->GetIngredientCoordinates(11), Vector2(17, 17));
  // An id that was not baked yields the origin, which is none of the centres here.
  EXPECT_EQ(m->GetIngredientCoordinates(999), Vector2(0, 0));
}

TEST_F(MapContent, AZoneSizeBelowOneBakesNothing) {
  BM::LandConfigStruct centre = Centre();
  // The zone size is the step of the grid; with a step of 0 a walk from one edge would never reach
  // the other.
  centre.zoneSize = 0;
  BuildWorld({centre});
  MapManager* m = StartedManager();
  Frame(2);
  EXPECT_TRUE(m->ingredientPositions.empty());
}

// ---- building bases

class Placement : public NullWorldPlacementController {
 public:
  bool placing = false;
  bool IsPlacing() const override { return placing; }
  void CancelForOpenedView(BaseView&) override {}
  void CleanupActivePlacement() override {}
};

TEST_F(MapContent, BuildingBasesHideUnderTheirBuilding) {
  BuildWorld({Centre()});
  MapManager* m = StartedManager([](MapManager& m) {
    m.mapObjectTemplates = {{"BuildingBasePrefab", [] {
                               GameObject* go = GameObject::Create("Base");
                               go->AddComponent<SpriteRenderer>();
                               go->AddComponent<BuildingBaseBehavior>();
                               return go;
                             }}};
  });
  auto building = std::make_shared<BM::VillageBuilding>();
  building->id = "forge";
  building->posX = 3;
  building->posY = -4;
  m->SpawnBuildingBase(building);
  // A null building is passed over. The base made just before is found again by the cell taken
  // from posX and posY.
  m->SpawnBuildingBase(nullptr);
  BuildingBaseBehavior* base = m->GetBuildingBase(3, -4);
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(m->GetBuildingBase(0, 0), nullptr);
  EXPECT_TRUE(base->isDisplay);
  EXPECT_GE(base->n, 0);
  EXPECT_LT(base->n, 120);

  base->OnLocalPlayerEnter();  // nothing stands there yet
  EXPECT_TRUE(base->isDisplay);

  // The base gives way to a character whose key holds its building's id and whose type is
  // Building. A placement in progress overrides that and keeps the base in view.
  session_.characters["7_forge_1"] = BM::CharacterType::Building;
  Placement placement;
  platform::ServiceBinding<IWorldPlacementController> binding(&placement);
  placement.placing = true;
  base->OnLocalPlayerEnter();
  EXPECT_TRUE(base->isDisplay) << "kept while a building is being placed";
  placement.placing = false;
  base->OnLocalPlayerEnter();
  EXPECT_FALSE(base->isDisplay);
  EXPECT_FALSE(base->spriteRenderer->enabled());
  base->OnLocalPlayerExit();  // no UI here: nothing to switch off

  session_.characters["7_forge_1"] = BM::CharacterType::Mob;
  // Repeats the check without the player entering again. The key is unchanged but now belongs to a
  // mob, so the type counts as well as the id.
  base->RefreshDisplay();
  EXPECT_TRUE(base->isDisplay);

  m->ClearMapObjects();
  EXPECT_EQ(m->GetBuildingBase(3, -4), nullptr);
}

TEST_F(MapContent, NetworkOperationsAreNotAClientsToDo) {
  BuildWorld({Centre()});
  MapManager* m = StartedManager();
  // Capturing starts after the start-up, so lines logged on the way there do not count toward the
  // two expected, one for each call below.
  platform::LogCapture log;
  IWorldView& view = *m;
  view.SpawnNetworkObject("FireCraft", {0, 0, 0});
  view.DestroyMapChunks({});
  EXPECT_EQ(log.Count("[MapManager]"), 2u);
  EXPECT_EQ(platform::GameObject::Find("FireCraft"), nullptr);
}

}  // namespace map_view_content_test
