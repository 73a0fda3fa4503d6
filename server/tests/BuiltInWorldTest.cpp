// The built-in world as the server builds it, checked the way a new player would find it: each land,
// named area, NPC and shop exists where the game's rules look for it, and can be reached from a new
// character's spawn, walking (path finding around the impassable areas) and taking the land
// teleports at the NPCs that offer them.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "arenas/events/EventManager.h"
#include "characters/LandTeleportRules.h"
#include "characters/PlayerCaptcha.h"
#include "characters/PlayerJail.h"
#include "core/utils/EnumNames.h"
#include "core/utils/Numeric.h"
#include "data/download/TextResource.h"
#include "data/model/GameConst.h"
#include "data/records/Arena.h"
#include "data/records/Card.h"
#include "data/records/Item.h"
#include "data/records/NewArenaConfig.h"
#include "data/static/DataHolder.h"
#include "market/ShopCore.h"
#include "mobs/NpcTemplates.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Environment.h"
#include "world/ServerWorld.h"
#include "world/generation/LandNames.h"
#include "world/generation/RuntimeLandData.h"
#include "world/generation/WorldHelper.h"
#include "world/manager/MazeWalls.h"
#include "world/manager/WorldManager.h"

namespace built_in_world_test {

namespace BM = KDR::DataModels::BaseModels;
using BM::CombatZoneType;
using BM::NpcType;
using BM::RuntimeAreaType;
using BM::RuntimeZoneType;
using platform::Vector2;
using platform::Vector2Int;

Vector2Int CellOf(Vector2 p) { return {KDR::Numeric::RoundToInt(p.x), KDR::Numeric::RoundToInt(p.y)}; }

// The NPC window a land teleport is taken at (Parts of the teleport and ship windows).
NpcType TeleportNpc(LandTeleport teleport) {
  switch (teleport) {
    case LandTeleport::ToCenterLand: return NpcType::Teleport;
    case LandTeleport::ToShipLand:
    case LandTeleport::ShipLandToCenterLand: return NpcType::Tournament;
    default: return NpcType::UndeadTeleport;
  }
}

class BuiltInWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!BM::DataHolder::hasInitialized()) BM::DataHolder::Instance().Init(false);
    std::string error;
    const auto config = ServerWorld::ReadConfig(
        engine_.environment().resourcesPath() + "/" + std::string(ServerWorld::kConfigFile), error);
    ASSERT_NE(config, nullptr) << error;
    world_ = ServerWorld::Create(config);
    world_->InitializeMapData(false, 1);
    ASSERT_FALSE(world_->WorldHashText().empty());
    manager_ = WorldManager::Existing();
    const auto text = KDR::DataModels::LoadTextResource(EventManager::kNpcSpawnerResource);
    ASSERT_TRUE(text);
    spawners_ = EventManager::ParseNpcSpawners(*text);
    for (const NpcTemplates::NpcKind& kind : NpcTemplates::LoadKinds()) kinds_[kind.cardId] = kind;
  }

  RuntimeLandData* Land(std::string_view name) const { return manager_->GetLandData(name); }

  // Where a player stands after a land teleport into it: the land's centre, clamped in.
  static Vector2 Arrival(const RuntimeLandData& land) {
    return land.ClampLandPosition({static_cast<float>(land.LandCenter().x), static_cast<float>(land.LandCenter().y)});
  }
  // The new character's spawn: the beginner land's arrival point, as the server places it.
  Vector2 Spawn() const { return Arrival(*Land(LandNames::BEGINNER_LAND_NAME)); }

  // A walk within one land, around its impassable areas; the empty text when it arrives (within a
  // cell of the target, or at the edge of an impassable target), else why not.
  std::string Walk(const RuntimeLandData& land, Vector2 from, Vector2 to) const {
    const std::vector<Vector2> path =
        manager_->FindPath(from, to, land.LandName().str(), 0.5f, 0.3f, nullptr, false, true, "");
    if (path.empty()) return "no path in " + land.LandName().str();
    const Vector2 end = land.ClampLandPosition(to);
    if (Vector2::Distance(path.back(), end) > 1.0f) return "the path stops short in " + land.LandName().str();
    for (std::size_t i = 1; i < path.size(); ++i)
      if (land.IsPathBlocked(path[i - 1], path[i])) return "the path crosses a wall in " + land.LandName().str();
    return {};
  }

  // The first spawner of an NPC of that name in a land of that type.
  const EventManager::NPCSpawner* Spawner(std::string_view name, BM::LandType land) const {
    for (const auto& s : spawners_)
      if (s.npcName == name && s.landType == land) return &s;
    return nullptr;
  }
  // The card of that name among the NPC cards, and its kind.
  std::shared_ptr<BM::Card> NpcCard(std::string_view name) const {
    auto cards = BM::DataHolder::Instance().GetDatas<BM::Card>();
    if (!cards) return nullptr;
    for (const auto& card : *cards)
      if (card && card->equipmentType == BM::EquipmentType::Npc && card->GetName(0).str() == name) return card;
    return nullptr;
  }
  NpcType KindOf(const BM::Card& card) const {
    const auto it = kinds_.find(card.id);
    return it == kinds_.end() ? NpcType::Shop : it->second.npcType;
  }

  // How a new character gets into `landName`: the land teleports from the beginner land, each at an
  // NPC standing in its land that the player walks to from where it arrived. Empty when the way
  // is found, else what is missing.
  std::string WayInto(std::string_view landName, std::vector<std::string>* steps = nullptr) const {
    std::map<std::string, std::vector<LandTeleport>> routes{{std::string(LandNames::BEGINNER_LAND_NAME), {}}};
    std::deque<std::string> open{std::string(LandNames::BEGINNER_LAND_NAME)};
    while (!open.empty()) {
      const std::string here = open.front();
      open.pop_front();
      for (LandTeleport teleport : KDR::EnumValues<LandTeleport>()) {
        if (LandTeleportRules::From(teleport) != here) continue;
        const std::string there(LandTeleportRules::To(teleport));
        if (routes.contains(there) || !Land(there)) continue;
        routes[there] = routes[here];
        routes[there].push_back(teleport);
        open.push_back(there);
      }
    }
    const auto found = routes.find(std::string(landName));
    if (found == routes.end()) return "no land teleport leads there";
    for (LandTeleport teleport : found->second) {
      const RuntimeLandData* from = Land(LandTeleportRules::From(teleport));
      const NpcType npc = TeleportNpc(teleport);
      const EventManager::NPCSpawner* at = nullptr;
      for (const auto& s : spawners_) {
        const auto card = NpcCard(s.npcName);
        if (card && KindOf(*card) == npc && s.landType == from->GetLandType()) at = &s;
      }
      if (!at) return "no " + KDR::EnumName(npc) + " NPC in " + from->LandName().str();
      if (std::string why = Walk(*from, Arrival(*from), at->pos); !why.empty()) return why + " to " + at->npcName;
      if (steps) steps->push_back(KDR::EnumName(teleport) + " at " + at->npcName);
    }
    return {};
  }
  // The way from the spawn to a point of a land: into the land, then on foot from its arrival.
  std::string Reach(std::string_view landName, Vector2 at) const {
    const RuntimeLandData* land = Land(landName);
    if (!land) return "no land " + std::string(landName);
    if (!land->Contains(CellOf(at))) return "the point lies outside " + std::string(landName);
    if (std::string why = WayInto(landName); !why.empty()) return why;
    return Walk(*land, Arrival(*land), at);
  }

  platform::Engine engine_{{.name = "server", .manualClock = true}};
  platform::EngineScope scope_{engine_};
  ServerWorld* world_ = nullptr;
  WorldManager* manager_ = nullptr;
  std::vector<EventManager::NPCSpawner> spawners_;
  std::map<int32_t, NpcTemplates::NpcKind> kinds_;
};

TEST_F(BuiltInWorld, EveryLandIsBuiltWhereItsKindIsAndIsReachedByTheLandTeleports) {
  struct Row {
    std::string_view land;
    BM::LandType type;
    // The ring the arrival point stands in.
    RuntimeZoneType arrival;
    // The teleports and NPCs on the way from the spawn; empty for the beginner land.
    std::vector<std::string> way;
  };
  const Row rows[] = {
      {LandNames::BEGINNER_LAND_NAME, BM::LandType::BeginnerLand, RuntimeZoneType::Village, {}},
      {LandNames::CENTER_LAND_NAME, BM::LandType::CenterLand, RuntimeZoneType::Village, {"ToCenterLand at Branwyn"}},
      {LandNames::UNDEAD_LAND_NAME,
       BM::LandType::UndeadLand,
       RuntimeZoneType::Village,
       {"ToCenterLand at Branwyn", "ToUndeadLand at Vesper"}},
      {LandNames::WAR_LAND_NAME,
       BM::LandType::WarLand,
       RuntimeZoneType::Village,
       {"ToCenterLand at Branwyn", "ToWarLand at Vesper"}},
      {LandNames::SURVIVAL_LAND_NAME,
       BM::LandType::SurvivalLand,
       RuntimeZoneType::Village,
       {"ToCenterLand at Branwyn", "ToSurvivalLand at Vesper"}},
      {LandNames::SHIP_LAND_NAME,
       BM::LandType::ShipLand,
       RuntimeZoneType::Village,
       {"ToCenterLand at Branwyn", "ToShipLand at Harbour Master"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.land));
    const RuntimeLandData* land = Land(row.land);
    ASSERT_NE(land, nullptr);
    EXPECT_EQ(land->GetLandType(), row.type);
    EXPECT_EQ(manager_->GetLandType(land->LandCenter()), row.type) << "no other land covers its centre";
    EXPECT_EQ(land->GetZoneType(CellOf(Arrival(*land))), row.arrival);
    std::vector<std::string> way;
    EXPECT_EQ(WayInto(row.land, &way), "");
    EXPECT_EQ(way, row.way);
    // Each special land is left the way it was entered: back to the centre at an NPC standing there.
    if (row.type != BM::LandType::BeginnerLand && row.type != BM::LandType::CenterLand) {
      std::string back = "no teleport back to the centre";
      for (LandTeleport teleport : KDR::EnumValues<LandTeleport>()) {
        if (LandTeleportRules::From(teleport) != row.land || LandTeleportRules::To(teleport) != "CenterLand") continue;
        back = "no " + KDR::EnumName(TeleportNpc(teleport)) + " NPC to take it";
        for (const auto& s : spawners_)
          if (const auto card = NpcCard(s.npcName);
              card && KindOf(*card) == TeleportNpc(teleport) && s.landType == row.type)
            back = Walk(*land, Arrival(*land), s.pos);
      }
      EXPECT_EQ(back, "");
    }
  }
  // No two lands share a cell, so a position names one land.
  const auto lands = manager_->Lands();
  for (std::size_t i = 0; i < lands.size(); ++i)
    for (std::size_t j = i + 1; j < lands.size(); ++j) {
      const auto a = lands[i], b = lands[j];
      const bool apartX = std::abs(a->LandCenter().x - b->LandCenter().x) > a->LandRadius().x + b->LandRadius().x;
      const bool apartY = std::abs(a->LandCenter().y - b->LandCenter().y) > a->LandRadius().y + b->LandRadius().y;
      EXPECT_TRUE(apartX || apartY) << a->LandName().str() << " and " << b->LandName().str() << " overlap";
    }
}

TEST_F(BuiltInWorld, TheMazeLandIsWalledWithOneWayOutAndTheShipLandHasItsSeaAndQuays) {
  RuntimeLandData* maze = Land(WorldManager::MAZE_LAND_NAME);
  ASSERT_NE(maze, nullptr) << "the captcha's land";
  EXPECT_EQ(maze->GetLandType(), BM::LandType::Dynamic);
  std::size_t walls = 0;
  for (const auto& area : maze->RuntimeAreas()) walls += area->Type() == RuntimeAreaType::General && !area->Passable();
  EXPECT_GT(walls, 20u) << "the server laid the maze's walls with the world";
  // A captured player starts at the maze's centre and must walk out to the rim past the walls.
  const Vector2 centre = Arrival(*maze);
  const Vector2Int r = maze->LandRadiusWithoutSea();
  const Vector2 rim{centre.x + static_cast<float>(r.x) - PlayerCaptcha::kRimWidth / 2, centre.y};
  EXPECT_EQ(Walk(*maze, centre, rim), "");
  EXPECT_TRUE(maze->IsPathBlocked(centre, rim)) << "not straight out";

  RuntimeLandData* ship = Land(LandNames::SHIP_LAND_NAME);
  ASSERT_NE(ship, nullptr);
  const Vector2Int c = ship->LandCenter(), g = ship->GrassTotalRadius(), s = ship->SeaTotalRadius();
  EXPECT_EQ(ship->GetMapData({c.x - g.x, c.y})->mapType, BM::MapType::Harbour_L);
  EXPECT_EQ(ship->GetMapData({c.x + g.x, c.y + 2})->mapType, BM::MapType::Harbour_R);
  EXPECT_EQ(ship->GetMapData({c.x + g.x, c.y + 3})->mapType, BM::MapType::Grass_Border_R) << "a quay of five cells";
  EXPECT_EQ(ship->GetMapData({c.x, c.y + g.y})->mapType, BM::MapType::Grass_Border_U) << "no quay north";
  EXPECT_EQ(ship->GetMapData({c.x + s.x, c.y})->mapType, BM::MapType::Sea);
  EXPECT_GE(s.x - g.x, 10) << "a sea around the port";
  EXPECT_EQ(Reach(LandNames::SHIP_LAND_NAME, {static_cast<float>(c.x - g.x), static_cast<float>(c.y)}), "");
}

// The areas that the rules of the game look for by id or by type, each where those rules put it.
TEST_F(BuiltInWorld, EveryNamedAreaIsWhereTheGameLooksForItAndIsReachedOnFoot) {
  auto& data = BM::DataHolder::Instance();
  const RuntimeLandData* centre = Land(LandNames::CENTER_LAND_NAME);
  ASSERT_NE(centre, nullptr);
  const auto arena = [&](int32_t id) { return data.GetData<BM::Arena>(id); };
  struct Row {
    std::string_view land, id;
    RuntimeAreaType type;
    CombatZoneType combat;
    // Where the game's rules expect it; `ring` the zone of its centre.
    std::optional<Vector2> at;
    RuntimeZoneType ring;
    bool passable = true;
  };
  std::vector<Row> rows;
  // Names made here outlive the rows that view them.
  std::deque<std::string> made;
  const auto keep = [&made](std::string name) -> std::string_view { return made.emplace_back(std::move(name)); };
  for (const auto& [land, area, id] : GameConst::ARENA_DATA) {
    ASSERT_TRUE(arena(id)) << id;
    // The arena object stands at its row's centre, its register zone and keeper at its revive point.
    rows.push_back({land, area, RuntimeAreaType::Arena, CombatZoneType::PVPArena,
                    Vector2{arena(id)->centerX, arena(id)->centerY}, RuntimeZoneType::Grass});
    static const std::map<std::string_view, std::string_view> kRegister{
        {"Arena_1", "Register_Arena_1"}, {"Arena_2", "Register_Arena_2"}, {"Arena_Clan", "Register_Arena_Clan"}};
    rows.push_back({land, kRegister.at(area), RuntimeAreaType::RegisterZone, CombatZoneType::Safe,
                    Vector2{arena(id)->revivePosX, arena(id)->revivePosY}, RuntimeZoneType::Grass});
  }
  rows.push_back({LandNames::CENTER_LAND_NAME, "Arena_FreeForAll", RuntimeAreaType::ArenaFreeForAll,
                  CombatZoneType::PVP, Vector2{-25, -40}, RuntimeZoneType::Grass});
  rows.push_back({PlayerJail::kJailLand, PlayerJail::kJailArea, RuntimeAreaType::Jail, CombatZoneType::Safe,
                  std::nullopt, RuntimeZoneType::Grass, false});
  rows.push_back({LandNames::CENTER_LAND_NAME, "TRex_Lair", RuntimeAreaType::TRex, CombatZoneType::PVE, std::nullopt,
                  RuntimeZoneType::Grass});
  rows.push_back({LandNames::CENTER_LAND_NAME, "Healing_Pool", RuntimeAreaType::General, CombatZoneType::Safe,
                  Vector2{0, 0}, RuntimeZoneType::Village});
  rows.push_back({LandNames::BEGINNER_LAND_NAME, "Beginner_Healing_Pool", RuntimeAreaType::General,
                  CombatZoneType::Safe, std::nullopt, RuntimeZoneType::Village});
  rows.push_back({LandNames::BEGINNER_LAND_NAME, "Beginner_FireCraft", RuntimeAreaType::FireCraft, CombatZoneType::PVE,
                  std::nullopt, RuntimeZoneType::Grass});
  for (int i = 1; i <= 4; ++i)
    rows.push_back({LandNames::CENTER_LAND_NAME, keep("FireCraft_" + std::to_string(i)), RuntimeAreaType::FireCraft,
                    CombatZoneType::PVE, std::nullopt, RuntimeZoneType::Grass});
  // The configuration-driven arenas fight in the areas their records name.
  for (int32_t id : {GameConst::ARENA_TEAM_BATTLE, GameConst::ARENA_SURVIVAL}) {
    const auto config = data.GetData<BM::NewArenaConfig>(id);
    ASSERT_TRUE(config && !config->battleTelePoints.points.IsNull() && !config->battleTelePoints.points.empty());
    const auto& point = config->battleTelePoints.points.front();
    rows.push_back({keep(point.landName.str()), keep(point.areaName.str()), RuntimeAreaType::Arena,
                    CombatZoneType::PVPArena, config->arenaPosition, RuntimeZoneType::Grass});
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(std::string(row.land) + " " + std::string(row.id));
    const RuntimeLandData* land = Land(row.land);
    ASSERT_NE(land, nullptr);
    const RuntimeAreaController* area = land->GetAreaController(row.id);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->Type(), row.type);
    EXPECT_EQ(area->GetCombatZoneType(), row.combat);
    EXPECT_EQ(area->Passable(), row.passable);
    EXPECT_TRUE(area->Active());
    if (row.at) {
      EXPECT_EQ(CellOf(area->Position()), CellOf(*row.at));
    }
    EXPECT_EQ(land->GetZoneType(CellOf(area->Position())), row.ring);
    if (row.passable) {
      EXPECT_EQ(land->GetAreaController(area->Position()), area) << "it rules its ground";
      EXPECT_EQ(Reach(row.land, area->Position()), "");
    } else {
      // A walled area is entered only by the server's move (a sentence); its outside is reached.
      EXPECT_TRUE(land->IsInsideImpassableArea(area->Position()));
      const Vector2 outside = area->Position() + Vector2(area->Radius().x + 1.5f, 0);
      EXPECT_EQ(Reach(row.land, outside), "");
      EXPECT_TRUE(land->IsPathBlocked(outside, area->Position()));
    }
  }
  // The red T-rex roams where its event drops it: the main village and grass squares.
  const RuntimeAreaController* lair = centre->GetAreaController(std::string_view("TRex_Lair"));
  const int32_t r = centre->MainVillageRadius().x + centre->GrassRadius().x;
  EXPECT_LT(std::abs(lair->Position().x) + lair->Radius().x, static_cast<float>(r));
  // Every fire craft shows its tile, the craft window's place.
  for (const auto& land : manager_->Lands())
    for (const auto& area : land->RuntimeAreas()) {
      if (area->Type() != RuntimeAreaType::FireCraft) continue;
      const Vector2Int at{static_cast<int32_t>(area->Position().x), static_cast<int32_t>(area->Position().y)};
      EXPECT_EQ(land->GetMapData(at)->mapType, BM::MapType::FireCraft) << area->Id().str();
    }
  // The undead T-rex and the poison slime king come out beyond the undead ring, inside the land.
  const int32_t from = centre->MainVillageRadius().x + centre->GrassRadius().x + centre->UndeadRadius().x + 50;
  EXPECT_LT(from, centre->LandRadiusWithoutSea().x) << "room for the centre land's world bosses";
  // The season bosses and the Noel caravan walk the centre land.
  EXPECT_TRUE(centre->Contains({140, 140}) && centre->Contains({-140, -140}));
  EXPECT_NE(centre->GetZoneType({140, 140}), RuntimeZoneType::Sea);
}

TEST_F(BuiltInWorld, OrcAndWhiteVillagesFillTheirRingsAndEachIsReached) {
  const RuntimeLandData* centre = Land(LandNames::CENTER_LAND_NAME);
  ASSERT_NE(centre, nullptr);
  struct Row {
    RuntimeAreaType type;
    RuntimeZoneType ring;
    std::size_t count;
  };
  const Row rows[] = {{RuntimeAreaType::OrcVillage, RuntimeZoneType::Undead, 8},
                      {RuntimeAreaType::WhiteVillage, RuntimeZoneType::White, 8}};
  std::set<std::string> ids;
  for (const Row& row : rows) {
    SCOPED_TRACE(KDR::EnumName(row.type));
    std::size_t found = 0;
    for (const auto& area : centre->RuntimeAreas()) {
      if (area->Type() != row.type) continue;
      ++found;
      const Vector2Int cell = CellOf(area->Position());
      const auto village =
          row.type == RuntimeAreaType::OrcVillage ? centre->GetOrcVillageData(cell) : centre->GetWhiteVillageData(cell);
      ASSERT_NE(village, nullptr) << area->Id().str() << " registers its village";
      EXPECT_EQ(village->id.str(), WorldHelper::ConvertPosition(cell));
      EXPECT_TRUE(ids.insert(village->id.str()).second);
      EXPECT_EQ(area->GetCombatZoneType(), CombatZoneType::PVP) << "a village is fought for";
      EXPECT_EQ(area->OnEnterAssignTeamType(), BM::AssignTeamType::Clan);
      // The whole 19 x 19 square lies in its ring, so the village rules hold on every cell of it.
      for (Vector2Int corner : {Vector2Int{-9, -9}, Vector2Int{9, 9}, Vector2Int{-9, 9}, Vector2Int{9, -9}})
        EXPECT_EQ(centre->GetZoneType({cell.x + corner.x, cell.y + corner.y}), row.ring) << area->Id().str();
      EXPECT_EQ(Reach(LandNames::CENTER_LAND_NAME, area->Position()), "") << area->Id().str();
    }
    EXPECT_EQ(found, row.count);
  }
  // The clans' villages are the orc villages the world holds, each with its main building's place.
  EXPECT_EQ(manager_->GetAllOrcVillageDatas().size(), 8u);
  for (const auto& village : manager_->GetAllOrcVillageDatas())
    EXPECT_TRUE(village->villageBuildings.contains(village->id.str())) << village->id.str();
}

// Each NPC whose contact opens a window or a shop, in each land where that window works.
TEST_F(BuiltInWorld, EveryServiceNpcHasItsKindAndStandsWhereItsWindowWorks) {
  using L = BM::LandType;
  struct Row {
    NpcType type;
    std::string_view name;
    std::vector<L> lands;
  };
  const Row rows[] = {
      {NpcType::Shop, "Mira", {L::CenterLand}},
      {NpcType::Governor, "Village Governor", {L::BeginnerLand}},
      {NpcType::Assasin, "Malice", {L::CenterLand}},
      {NpcType::Clan, "Nami", {L::CenterLand}},
      {NpcType::Artifact, "Anbe", {L::CenterLand}},
      {NpcType::Merge, "Donx", {L::CenterLand}},
      {NpcType::ChangeName, "Oliver", {L::CenterLand}},
      {NpcType::ArenaShop, "Tessa", {L::CenterLand}},
      {NpcType::RoyalGuard, "Royal Captain", {L::CenterLand}},
      {NpcType::Teleport, "Branwyn", {L::BeginnerLand, L::CenterLand}},
      {NpcType::UndeadTeleport, "Vesper", {L::CenterLand, L::UndeadLand, L::WarLand, L::SurvivalLand}},
      {NpcType::Jail, "Warden", {L::CenterLand}},
      {NpcType::Healer, "Elna", {L::CenterLand}},
      {NpcType::FactionWar, "War Herald", {L::WarLand}},
      {NpcType::FactionWarUnregister, "War Clerk", {L::WarLand}},
      {NpcType::SurvivalWar, "Survival Herald", {L::SurvivalLand}},
      {NpcType::Tournament, "Harbour Master", {L::CenterLand, L::ShipLand}},
      {NpcType::CosmeticShop, "Lumi", {L::CenterLand}},
  };
  std::set<NpcType> covered;
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.name));
    const auto card = NpcCard(row.name);
    ASSERT_NE(card, nullptr) << "an NPC card of that name: its pool's template";
    EXPECT_EQ(KindOf(*card), row.type);
    covered.insert(row.type);
    for (L landType : row.lands) {
      SCOPED_TRACE(KDR::EnumName(landType));
      const EventManager::NPCSpawner* spawner = Spawner(row.name, landType);
      ASSERT_NE(spawner, nullptr);
      const RuntimeLandData* land = manager_->GetLandData(CellOf(spawner->pos));
      ASSERT_NE(land, nullptr);
      EXPECT_EQ(land->GetLandType(), landType) << "it stands in the land its spawner names";
      if (row.type == NpcType::Jail) {
        // The warden keeps the prisoners company: it stands in the jail, confined to it.
        EXPECT_EQ(spawner->lockedAreaId, PlayerJail::kJailArea);
        const RuntimeAreaController* jail = land->GetAreaController(std::string_view(PlayerJail::kJailArea));
        ASSERT_NE(jail, nullptr);
        EXPECT_TRUE(jail->IsInside(spawner->pos, {}));
        continue;
      }
      EXPECT_EQ(land->GetZoneType(CellOf(spawner->pos)), RuntimeZoneType::Village) << "in the land's main village";
      EXPECT_EQ(Reach(land->LandName().str(), spawner->pos), "");
    }
  }
  // The quests' navigation finds its NPCs by these names in the centre land.
  for (std::string_view name : {"Mira", "Malice", "Nami", "Anbe", "Donx", "Oliver", "Branwyn"})
    EXPECT_NE(Spawner(name, L::CenterLand), nullptr) << name;
  // The arena keepers stand at their arenas' register zones, spawned by the arenas.
  auto& data = BM::DataHolder::Instance();
  for (const auto& [land, area, id] : GameConst::ARENA_DATA) {
    const auto row = data.GetData<BM::Arena>(id);
    const auto card = NpcCard(row->npcPrefabName.str());
    ASSERT_NE(card, nullptr) << row->npcPrefabName.str();
    const NpcType type = row->arenaType == BM::ArenaType::ClanWar ? NpcType::ClanWar : NpcType::Colosseum;
    EXPECT_EQ(KindOf(*card), type) << row->npcPrefabName.str();
    covered.insert(type);
    EXPECT_EQ(Reach(land, {row->revivePosX, row->revivePosY}), "") << row->npcPrefabName.str();
  }
  // The event host: one spawner that shows the season's event NPC, one kind per season event.
  const EventManager::NPCSpawner* host = Spawner("Event", L::CenterLand);
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(Reach(LandNames::CENTER_LAND_NAME, host->pos), "");
  for (BM::SeasonEventType type : KDR::EnumValues<BM::SeasonEventType>()) {
    if (type == BM::SeasonEventType::None || type == BM::SeasonEventType::FinalWar) continue;
    const auto card = NpcCard("Event " + KDR::EnumName(type));
    ASSERT_NE(card, nullptr) << KDR::EnumName(type);
    EXPECT_EQ(KindOf(*card), NpcType::Event);
  }
  covered.insert(NpcType::Event);
  // Every type whose contact opens something is covered (Trader, Guard and Craft open nothing).
  for (NpcType type : KDR::EnumValues<NpcType>())
    if (type != NpcType::Trader && type != NpcType::Guard && type != NpcType::Craft) {
      EXPECT_TRUE(covered.contains(type)) << KDR::EnumName(type);
    }
}

// Each shop window sells something, and its seller stands where a player can walk to it.
TEST_F(BuiltInWorld, EveryShopHasGoodsAndASeller) {
  auto& data = BM::DataHolder::Instance();
  const auto itemsOf = [&](BM::ItemType type) {
    std::size_t n = 0;
    if (auto items = data.GetDatas<BM::Item>())
      for (const auto& item : *items) n += item && item->isAvailable && item->itemType == type;
    return n;
  };
  struct Row {
    std::string_view shop;
    std::size_t goods;
    std::string_view seller;  // empty: opened from a window, not an NPC
  };
  const Row rows[] = {
      {"Healer", KDR::Shop::Core::ShopDataBuilder::BuildShop(BM::ShopId::Healer)->items.size(), "Elna"},
      {"Mirra", KDR::Shop::Core::ShopDataBuilder::BuildShop(BM::ShopId::Mirra)->items.size(), "Mira"},
      {"Clan", KDR::Shop::Core::ShopDataBuilder::BuildShop(BM::ShopId::Clan)->items.size(), "Nami"},
      {"VipStat", KDR::Shop::Core::ShopDataBuilder::BuildShop(BM::ShopId::VipStat)->items.size(), ""},
      {"QMShop", itemsOf(BM::ItemType::QMShop), "Mira"},
      {"Arena", itemsOf(BM::ItemType::Arena), "Tessa"},
      {"Artifact", itemsOf(BM::ItemType::Anbe), "Anbe"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.shop));
    EXPECT_GT(row.goods, 0u);
    if (row.seller.empty()) continue;
    const EventManager::NPCSpawner* seller = Spawner(row.seller, BM::LandType::CenterLand);
    ASSERT_NE(seller, nullptr);
    EXPECT_EQ(Reach(LandNames::CENTER_LAND_NAME, seller->pos), "");
  }
  // The cosmetic shop rolls new looks among the look cards.
  std::size_t looks = 0;
  if (auto cards = data.GetDatas<BM::Card>())
    for (const auto& card : *cards) looks += card && card->equipmentType == BM::EquipmentType::Hair;
  EXPECT_GT(looks, 0u);
  EXPECT_NE(Spawner("Lumi", BM::LandType::CenterLand), nullptr);
}

}  // namespace built_in_world_test
