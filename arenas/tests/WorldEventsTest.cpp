// The events' world actions on a server context: the scroll rarity, which villages a wave
// attacks, the season boss by season type, the undead T-rex by server type and land size, the
// event NPCs by season, and an orc village's mobs and their removal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "arenas/events/EventManager.h"
#include "arenas/events/VikingRushManager.h"
#include "arenas/scene/SceneSnapshot.h"
#include "arenas/tests/EventTestSupport.h"
#include "data/download/TextResource.h"
#include "data/records/GameDataConfig.h"
#include "data/records/MapRecords.h"
#include "data/records/SeasonRecords.h"
#include "mobs/MovementAbilities.h"
#include "mobs/NpcBehavior.h"
#include "mobs/NpcTemplates.h"
#include "mobs/tests/MobTestWorld.h"
#include "platform/engine/Debug.h"

namespace world_events_test {

namespace BM = KDR::DataModels::BaseModels;
namespace Calendar = EventTimeExtension;
using event_test::Utc;
using event_test::Window;
using platform::DateTime;
using platform::GameObject;
using platform::Str;
using platform::Vector2;

// The tests tell which mob was spawned by comparing its mobId with these ids. Each one is paired
// with a card name in the fixture's constructor, so an id, its card and its pool have to be kept
// in step.
constexpr int32_t kUndeadCard = 901, kUndeadTournamentCard = 902, kWardenCard = 903, kOrcCard = 904;
constexpr int32_t kVikingLeaderCard = 909, kVikingWarriorCard = 910;
constexpr int32_t kNoelCard = 905, kBlizzardWardenCard = 906, kBlizzardTinyCard = 907, kGovernorCard = 908;

// The hub's clock is the server's, and it answers the orc villages it holds.
class WorldEventHub : public mobtest::MobHub {
 public:
  // Tests put in the villages they need. An id that is not here is answered with null, which is
  // how a test asks about a village that does not exist.
  std::map<std::string, std::shared_ptr<BM::VillageData>, std::less<>> villages;
  DateTime ServerNow() const override { return LocalNow(); }
  std::shared_ptr<const BM::VillageData> GetVillageData(const std::string& id) const override {
    auto it = villages.find(id);
    return it == villages.end() ? nullptr : it->second;
  }

 private:
  // Declared after the map, so the map is built before the binding and destroyed after it.
  platform::ServiceBinding<BM::IDataHub> worldBinding_{this};
};

// A server context whose centre land has a ring beyond its undead zone (undead ends at 20, the
// land without sea at 84), with pools of the bosses' cards.
class WorldEvents : public ::testing::Test {
 protected:
  // The order of the steps matters: the server listens and the land exists before anything is
  // spawned, a card is added before a template is made from it, and the pools are ready before the
  // managers that draw mobs from them are created.
  WorldEvents() {
    // EXPECT rather than ASSERT, because a failed ASSERT returns from the function, and googletest
    // does not allow that in a constructor.
    EXPECT_TRUE(platform::NetworkServer::Listen(
        std::make_shared<platform::LoopbackTransport>(std::make_shared<platform::LoopbackNetwork>()), 0));
    auto config = std::make_shared<BM::WorldConfig>();
    // The widths add up outwards from the centre: 4 for the village, 4 + 8 = 12 for the grass, 12
    // + 8 = 20 for the undead ring and 20 + 64 = 84 for the white ring. The position checks in the
    // tests rest on these sums, so a changed width changes their limits too.
    config->landConfigs.push_back(world_test::Land("CenterLand", {0, 0}, 4, 8, 8, 64, 4));
    world = WorldManager::Instance();
    world->SetDefaultWorldConfig(config);
    world->InitializeMapData(false, 1);
    for (auto [card, name] :
         {std::pair{kUndeadCard, "Undead TRex"}, std::pair{kUndeadTournamentCard, "Undead TRex Tournament"},
          std::pair{kWardenCard, "Moonlit Warden"}, std::pair{kOrcCard, "Orc"},
          std::pair{kVikingLeaderCard, "Viking Leader"}, std::pair{kVikingWarriorCard, "Viking Warrior"}})
      cards->Add(mobtest::MobCard(card, name, 500, 10, 1));
    std::vector<platform::Ref<NetworkPools>> pools;
    for (int32_t card :
         {kUndeadCard, kUndeadTournamentCard, kWardenCard, kOrcCard, kVikingLeaderCard, kVikingWarriorCard}) {
      auto* pool = GameObject::Create("Pool")->AddComponent<NetworkPools>();
      KDR::Mobs::MobKind kind;
      // Live time, movement and chasing are switched off so that the counts and positions read
      // after some frames come from the spawning code and not from what a mob did on its own.
      kind.isLiveTime = false;
      kind.canMove = false;
      kind.canChase = false;
      pool->templatePrefab =
          MobTemplates::TemplateFor(cards->GetCard(card), std::make_shared<KDR::Mobs::MobKind>(kind));
      pool->count = 4;
      pools.emplace_back(pool);
    }
    // The Noel caravan and its escort, which guards it.
    for (auto [card, name] :
         {std::pair{kNoelCard, "Merchandise Noel"}, std::pair{kBlizzardWardenCard, "Blizzard Warden"},
          std::pair{kBlizzardTinyCard, "Blizzard Tiny"}}) {
      cards->Add(mobtest::MobCard(card, name, 500, 10, 1));
      // A new kind is made for each card. With one shared kind, the guard ability given to the
      // escort would also end up on the caravan.
      auto kind = std::make_shared<KDR::Mobs::MobKind>();
      kind->isLiveTime = false;
      kind->canMove = false;
      kind->canChase = false;
      // The caravan is the one being guarded, so it gets no guard ability. The escort test looks
      // this ability up on the warden and the tiny ones and fails if it is absent.
      if (card != kNoelCard) {
        auto guard = std::make_shared<KDR::Mobs::MobAbilityRow>();
        guard->type = "GuardianMovementAbility";
        kind->abilities = platform::List<std::shared_ptr<KDR::Mobs::MobAbilityRow>>{};
        kind->abilities.push_back(guard);
      }
      auto* pool = GameObject::Create("Pool")->AddComponent<NetworkPools>();
      pool->templatePrefab = MobTemplates::TemplateFor(cards->GetCard(card), kind);
      pool->count = 4;
      pools.emplace_back(pool);
    }
    // The governor's NPC pool, as the program makes it from the NPC table.
    auto governor = mobtest::MobCard(kGovernorCard, "Village Governor", 100, 0, 0);
    // Set before the card goes into the catalog and before the NPC template is made from it, so
    // both see an NPC card and not a mob's.
    governor->equipmentType = BM::EquipmentType::Npc;
    cards->Add(governor);
    NpcTemplates::NpcKind governorKind;
    governorKind.cardId = kGovernorCard;
    governorKind.npcType = BM::NpcType::Governor;
    auto* npcPool = GameObject::Create("NpcPool")->AddComponent<NetworkPools>();
    npcPool->templatePrefab = NpcTemplates::TemplateFor(governor, governorKind);
    npcPool->count = 1;
    pools.emplace_back(npcPool);
    // The list is moved away here, so a further pool has to be added above this line.
    NetworkPoolManager::Create(std::move(pools))->Initialize();
    mobs = GameObject::Create("MobManager")->AddComponent<MobManager>();
    events = GameObject::Create("EventManager")->AddComponent<EventManager>();
    // Noon lies inside the day span of the records made below and inside the 11:00 to 13:00
    // windows, but after the 06:00 to 07:00 ones. The tests depend on this to have one open and
    // one closed window.
    hub.fixedNow = Utc(2024, 3, 10, 12);
    Tick();
  }
  // The body of a destructor runs before the members are destroyed, so the server shuts down while
  // the engine, its scope and the hub still exist.
  ~WorldEvents() override { platform::NetworkServer::Shutdown(); }
  // Advances the engine by whole frames of kDt seconds each, one frame by default. Tests call it
  // after an action whose effect may need a frame to show.
  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Tick(mobtest::kDt);
  }
  // Replaces the hub's whole game data config instead of changing one field, so any other value
  // set on the earlier config is lost.
  void SetSeasonEventType(BM::SeasonEventType type) {
    auto config = std::make_shared<BM::GameDataConfig>();
    config->seasonEventType = type;
    hub.gameDataConfig = config;
  }
  // The state starts at CountingDown, so a test can see whether an event action moved the record
  // on. The caller gets a record of its own and may change it freely.
  static std::shared_ptr<GameEventData> Record(BM::GameEventId id) {
    auto record = std::make_shared<GameEventData>();
    record->id = "r1";
    record->eventId = id;
    record->startDay = Calendar::DayText(Utc(2024, 3, 1));
    record->endDay = Calendar::DayText(Utc(2024, 3, 30));
    record->haveTime = true;
    record->state = BM::GameEventState::CountingDown;
    // Starts as an empty list that a test fills with windows. A test that pushes none, like the
    // season boss one, runs its event without any.
    record->gameEventTimes = platform::List<std::shared_ptr<BM::GameEventTime>>{};
    return record;
  }

  // Members are destroyed in reverse order, so the engine, being first, outlives the scope, the
  // hub and the log capture that are declared after it.
  platform::Engine engine{platform::EngineOptions{"world-events", true, -1}};
  platform::EngineScope scope{engine};
  std::shared_ptr<records_test::InMemoryCardCatalog> cards = std::make_shared<records_test::InMemoryCardCatalog>();
  WorldEventHub hub;
  // These three are plain pointers that the fixture does not delete. They are set in the
  // constructor body, after all the members have been built.
  WorldManager* world = nullptr;
  MobManager* mobs = nullptr;
  EventManager* events = nullptr;
  // Being a member, the capture starts before the constructor body runs, so lines logged during
  // the setup are in it as well. Keep that in mind when counting messages.
  platform::LogCapture log;
};

// The rolls sit on both sides of each limit: up to 249 is common, 250 to 499 is rare and 500
// upwards is epic. The -3 and the 10000 show that a roll below or far above the steps still gets a
// rarity.
TEST(VikingRushRules, TheScrollRollGivesItsRarity) {
  const struct {
    int32_t roll;
    BM::RareType rarity;
  } cases[] = {{-3, BM::RareType::Common}, {249, BM::RareType::Common}, {250, BM::RareType::Rare},
               {499, BM::RareType::Rare},  {500, BM::RareType::Epic},   {10000, BM::RareType::Epic}};
  for (const auto& c : cases) EXPECT_EQ(VikingRushManager::RollScrollSummonRarity(c.roll), c.rarity) << c.roll;
}

TEST_F(WorldEvents, AWaveWithTwoCustomWindowsTheSecondOpenAttacksTheVillagesAtOddPositions) {
  auto record = Record(BM::GameEventId::OrcRevenge);
  record->gameEventTimes.push_back(Window("06:00:00.000Z", "07:00:00.000Z"));
  record->gameEventTimes.push_back(Window("11:00:00.000Z", "13:00:00.000Z"));
  // The number is the position of the open window in the list: at noon window 0 is over and window
  // 1 is open, so it is 1.
  const int32_t day = events->GetEventDayNumber(*record, hub.fixedNow.value());
  EXPECT_EQ(day, 1);
  // The arguments are the village count, the open window's position and the window count. A
  // village is attacked when its position modulo the window count equals the window's position:
  // with 6 villages and window 1 of 2 that gives 1, 3 and 5, so the windows share the villages
  // between them.
  EXPECT_EQ(EventManager::OrcRevengeVillages(6, day, 2), (std::vector<std::size_t>{1, 3, 5}));
  EXPECT_EQ(EventManager::OrcRevengeVillages(3, 0, 2), (std::vector<std::size_t>{0, 2}));
  // With no windows there is nothing to divide the villages by, and the answer is an empty list.
  EXPECT_TRUE(EventManager::OrcRevengeVillages(3, 0, 0).empty());
}

TEST_F(WorldEvents, AWaveWithOnlyPresetWindowsWarnsAndSpawnsNothing) {
  auto record = Record(BM::GameEventId::OrcRevenge);
  record->gameEventTimes.push_back(Window("06:00:00.000Z", "07:00:00.000Z", -1, BM::GameEventTimeType::IsMidMonth));
  const std::size_t before = mobs->LiveCount();
  EXPECT_FALSE(events->ExcuteEventOrcRevenge(*record));
  // Thirty frames give a spawn that comes late the time to show up, so the unchanged count below
  // means more than that nothing appeared at once.
  Tick(30);
  EXPECT_TRUE(log.Contains("[EventManager][OrcRevenge] no active time found"));
  EXPECT_EQ(mobs->LiveCount(), before);
}

// Only the full moon brings a boss. Gate and Tournament still move the record to InProgress, while
// None leaves it counting down. The full moon row has to stay last, because the boss it leaves
// behind is checked after the loop.
TEST_F(WorldEvents, TheSeasonBossFollowsTheSeasonEventType) {
  const struct {
    BM::SeasonEventType type;
    BM::GameEventState state;
    std::size_t spawned;
  } cases[] = {{BM::SeasonEventType::None, BM::GameEventState::CountingDown, 0},
               {BM::SeasonEventType::Gate, BM::GameEventState::InProgress, 0},
               {BM::SeasonEventType::Tournament, BM::GameEventState::InProgress, 0},
               {BM::SeasonEventType::FullMoon, BM::GameEventState::InProgress, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    SetSeasonEventType(c.type);
    // A fresh record for each row, since the action changes the state and a used record would
    // carry InProgress into the next row.
    auto record = Record(BM::GameEventId::SeasonEventBoss);
    const std::size_t before = mobs->LiveCount();
    events->ExcuteSeasonEventBoss(*record);
    Tick();
    EXPECT_EQ(record->state, c.state);
    // The counts are unsigned, so if mobs had vanished the difference would wrap to a huge number
    // and the check would fail as it should.
    EXPECT_EQ(mobs->LiveCount() - before, c.spawned);
  }
  ASSERT_TRUE(events->seasonEventBoss);
  EXPECT_EQ(events->seasonEventBoss->mobId, kWardenCard);
}

TEST_F(WorldEvents, TheUndeadTRexFollowsTheServerType) {
  hub.tournament = true;
  ASSERT_TRUE(events->SpawnUndeadTRex());
  ASSERT_TRUE(events->undeadTRex);
  EXPECT_EQ(events->undeadTRex->mobId, kUndeadTournamentCard);
  const platform::Vector3 at = events->undeadTRex->transform().position();
  // The undead zone ends at 20, and 20 + 50 = 70. The absolute value accepts a boss on either side
  // of the centre; y is not checked.
  EXPECT_GE(std::abs(at.x), 70);  // beyond the undead zone and 50 more
  EXPECT_LT(std::abs(at.x), 84);
  EXPECT_TRUE(log.Contains("TRex Undead appear at ("));

  // A second spawn makes undeadTRex refer to the new boss, so the mobId read below belongs to this
  // call and not to the tournament one.
  hub.tournament = false;
  ASSERT_TRUE(events->SpawnUndeadTRex());
  EXPECT_EQ(events->undeadTRex->mobId, kUndeadCard);

  hub.finalWar = true;
  // Counted after the two spawns above, so the check is that the refused call adds nothing, not
  // that the world is empty.
  const std::size_t before = mobs->LiveCount();
  EXPECT_FALSE(events->SpawnUndeadTRex());
  Tick();
  EXPECT_EQ(mobs->LiveCount(), before);
}

TEST(WorldEventsSmallLand, ALandWithoutARingBeyondItsUndeadZoneRefusesTheBosses) {
  platform::Engine engine{platform::EngineOptions{"small-land", true, -1}};
  platform::EngineScope scope{engine};
  platform::LogCapture log;
  auto config = std::make_shared<BM::WorldConfig>();
  // The land ends at 4 + 8 + 8 + 8 = 28, while a boss has to stand at 20 + 50 = 70 or further out,
  // so no place is left. Both spawns refuse, each with one warning, which makes the count of 2
  // below.
  config->landConfigs.push_back(world_test::Land("CenterLand", {0, 0}, 4, 8, 8, 8, 4));
  WorldManager::Instance()->SetDefaultWorldConfig(config);
  WorldManager::Instance()->InitializeMapData(false, 1);
  WorldEventHub hub;
  auto* events = GameObject::Create("EventManager")->AddComponent<EventManager>();
  EXPECT_FALSE(events->SpawnUndeadTRex());
  EXPECT_FALSE(events->SpawnPoisonSlimeKing());
  EXPECT_EQ(log.Count("has no ring beyond its undead zone"), 2u);
}

TEST_F(WorldEvents, MaliceIsPlacedInTheFirstSeasonAndSkippedInTheSecond) {
  std::vector<std::string> made;
  // A set factory takes the place of the NPC pools, so these spawners need no card or template of
  // their own.
  events->npcFactory = [&](const std::string& name, Vector2) {
    made.push_back(name);
    GameObject* go = GameObject::Create(name);
    go->AddComponent<platform::NetworkIdentity>();
    return go;
  };
  events->nPCSpawners = {{"Malice", {1, 2}, BM::LandType::CenterLand, ""},
                         {"Smith", {3, 4}, BM::LandType::CenterLand, "a1"},
                         {"Event", {5, 6}, BM::LandType::CenterLand, ""}};
  // In a final war season the spawner called Event is placed under the name Event Tournament,
  // which is why the expected names differ from the table.
  SetSeasonEventType(BM::SeasonEventType::FinalWar);
  hub.serverSeason = 1;
  EXPECT_EQ(events->SpawnAllNPCs(), (std::vector<std::string>{"Malice", "Smith", "Event Tournament"}));
  hub.serverSeason = 2;
  // The same table is used again: Malice is passed over for the season, and the others keep their
  // order.
  EXPECT_EQ(events->SpawnAllNPCs(), (std::vector<std::string>{"Smith", "Event Tournament"}));
  EXPECT_EQ(events->GetNpcPosition("Smith", BM::LandType::CenterLand), Vector2(3, 4));
  // Name and land must both match. Smith stands only in the centre land, so asking for the undead
  // land gives the origin instead of an error.
  EXPECT_EQ(events->GetNpcPosition("Smith", BM::LandType::UndeadLand), Vector2(0, 0));
  EXPECT_TRUE(log.Contains("Event Manager complete spawn all NPCs"));
}

TEST_F(WorldEvents, AnNpcComesFromItsPoolWithItsServiceAndHome) {
  // No factory set: the program's way, the NPC pool of the spawner's name.
  events->nPCSpawners = {{"Village Governor", {0, 3}, BM::LandType::BeginnerLand, ""},
                         {"Nobody Here", {1, 1}, BM::LandType::CenterLand, ""}};
  // The returned list holds the names that were tried, so a name without a pool is in it too. What
  // was really placed has to be counted in the world, as below.
  EXPECT_EQ(events->SpawnAllNPCs(), (std::vector<std::string>{"Village Governor", "Nobody Here"}));
  Tick();
  std::vector<NpcBehavior*> npcs;
  // The search can also find pooled NPCs that are not in use, so only the active ones count.
  for (NpcBehavior* npc : platform::FindObjectsOfType<NpcBehavior>())
    if (npc && npc->gameObject().activeSelf()) npcs.push_back(npc);
  ASSERT_EQ(npcs.size(), 1u) << "a name without a pool places nothing";
  NpcBehavior* npc = npcs.front();
  EXPECT_EQ(npc->GetNpcType(), std::optional<BM::NpcType>(BM::NpcType::Governor));
  EXPECT_EQ(npc->Position2D(), Vector2(0, 3));
  EXPECT_EQ(npc->originalPos, platform::Vector3(0, 3, 0));
  EXPECT_TRUE(npc->GetComponent<platform::NetworkIdentity>()->isServer()) << "spawned on the network";
  EXPECT_TRUE(log.Contains("No template for the NPC Nobody Here: not spawned"));
  EXPECT_EQ(events->GetNpcPosition("Village Governor", BM::LandType::BeginnerLand), Vector2(0, 3));
}

TEST(NpcSpawnerTable, RowsWithoutASoundNamePlaceOrLandAreLeftOut) {
  platform::Engine engine{platform::EngineOptions{"npc-table", true, -1}};
  platform::EngineScope scope{engine};
  platform::LogCapture log;
  // One character over the limit, the shortest name that is refused for its length.
  const std::string longName(EventManager::kMaxNpcNameLength + 1, 'n');
  const std::string text = R"([
    {"npcName": "Mira", "posX": -4, "posY": 2, "landType": 0, "lockedAreaId": "a1"},
    {"npcName": "", "posX": 1, "posY": 1, "landType": 0},
    {"npcName": ")" + longName +
                           R"(", "posX": 1, "posY": 1, "landType": 0},
    {"npcName": "Far", "posX": 1e39, "posY": 1, "landType": 0},
    {"npcName": "Lost", "posX": 1, "posY": 1, "landType": 42},
    {"npcName": "Lost", "posX": 1, "posY": 1, "landType": -1},
    {"npcName": "Guide", "posX": 0, "posY": 3, "landType": 1}
  ])";
  const auto spawners = EventManager::ParseNpcSpawners(text);
  // Seven rows go in and two come out. Left out are the empty name, the name that is too long, the
  // position 1e39, which is more than a float can hold (about 3.4e38), and the lands 42 and -1.
  // That makes the five warnings counted below, and one bad row does not cost the good ones.
  ASSERT_EQ(spawners.size(), 2u);
  EXPECT_EQ(spawners[0].npcName, "Mira");
  EXPECT_EQ(spawners[0].pos, Vector2(-4, 2));
  EXPECT_EQ(spawners[0].lockedAreaId, "a1");
  EXPECT_EQ(spawners[1].npcName, "Guide");
  EXPECT_EQ(spawners[1].landType, BM::LandType::BeginnerLand);
  EXPECT_EQ(log.Count("An NPC spawner row is left out"), 5u);
  // Text that is not JSON gives an empty table and a log line instead of an exception.
  EXPECT_TRUE(EventManager::ParseNpcSpawners("{not json").empty());
  EXPECT_TRUE(log.Contains("The NPC spawner table does not read"));
}

TEST(NpcSpawnerTable, TheBuiltInTablesPlaceAGovernorInTheBeginnerLandAndTheGuidesNpcs) {
  platform::Engine engine{platform::EngineOptions{"npc-table", true, -1}};
  platform::EngineScope scope{engine};
  const auto text = KDR::DataModels::LoadTextResource(EventManager::kNpcSpawnerResource);
  // ASSERT, because the text is dereferenced on the next line.
  ASSERT_TRUE(text.has_value());
  const auto spawners = EventManager::ParseNpcSpawners(*text);
  // Looks for one row with both the name and the land, so an NPC listed in another land does not
  // count as placed.
  auto placed = [&](const std::string& name, BM::LandType land) {
    return std::any_of(spawners.begin(), spawners.end(),
                       [&](const auto& s) { return s.npcName == name && s.landType == land; });
  };
  EXPECT_TRUE(placed("Village Governor", BM::LandType::BeginnerLand));
  // The NPCs a player is guided to by their service are in the centre land.
  for (const char* name : {"Mira", "Malice", "Nami", "Anbe", "Donx", "Oliver", "Branwyn"})
    EXPECT_TRUE(placed(name, BM::LandType::CenterLand)) << name;
  // The spawner table alone is not enough: the NPC kinds must also have a single row that holds
  // both the governor's card and his service.
  const auto kinds = NpcTemplates::LoadKinds();
  EXPECT_TRUE(std::any_of(kinds.begin(), kinds.end(), [](const NpcTemplates::NpcKind& k) {
    return k.cardId == 3663 && k.npcType == BM::NpcType::Governor;
  }));
}

TEST_F(WorldEvents, TheNoelEscortGuardsTheCaravanOnItsWayToTheGatheringPoint) {
  events->ExcuteSeasonEventBossNoel();
  // Runs about 0.6 seconds of frames, rounded down to whole ones, before the caravan and its
  // escort are looked at.
  Tick(static_cast<int>(0.6f / mobtest::kDt));
  MobBehavior* noel = events->seasonEventBoss.get();
  ASSERT_NE(noel, nullptr);
  // Movement is off for this kind, so the test checks the target the caravan was given and not an
  // arrival there.
  EXPECT_EQ(noel->targetMovement, platform::Vector3(-10, -10, 0));
  int escorts = 0;
  for (MobBehavior* mob : platform::FindObjectsOfType<MobBehavior>()) {
    if (!mob || !mob->gameObject().activeSelf() || mob == noel) continue;
    if (mob->mobId != kBlizzardWardenCard && mob->mobId != kBlizzardTinyCard) continue;
    const std::string name = mob->gameObject().name();
    ++escorts;
    auto* guard = mob->FindAbility<KDR::Ability::GuardianMovementAbility>();
    ASSERT_NE(guard, nullptr) << name;
    // Compared by address: the escort must guard this very caravan object, not just one of the
    // same name.
    EXPECT_EQ(guard->targetObject.get(), &noel->gameObject()) << name;
  }
  EXPECT_EQ(escorts, 4) << "the warden and three tiny ones";
}

TEST_F(WorldEvents, AnOrcVillagesKeysAndTheirRemoval) {
  const std::vector<std::string> keys = EventManager::OrcKeys("v7", 3);
  // A village of size 3 has 1 king, 2 leaders and 5 + 3 = 8 orcs, so 11 keys. The orcs are
  // numbered from 0, which makes the last one Orc_v7_7.
  ASSERT_EQ(keys.size(), 1u + 2u + 8u) << "the king, two leaders, five orcs and one per size";
  EXPECT_EQ(keys.front(), "Orc King_v7");
  EXPECT_EQ(keys[1], "Orc Leader_v7_0");
  EXPECT_EQ(keys[2], "Orc Leader_v7_1");
  EXPECT_EQ(keys.back(), "Orc_v7_7");
  // A clan name has no underscore after Orc, unlike the keys above, so the two cannot be used for
  // each other.
  EXPECT_EQ(EventManager::OrcClanName("v7", 4), "Orcv7_4");

  auto village = std::make_shared<BM::VillageData>();
  village->id = Str("v7");
  // The size must match the spawned keys, because it decides how many orc keys a village has: with
  // size 2 the last would be Orc_v7_6 and Orc_v7_7 would not belong to it.
  village->size = 3;
  hub.villages["v7"] = village;
  IMobManager* port = platform::Service<IMobManager>::Get();
  // Only two of the eleven keys of v7 are filled, so the removal also has to cope with keys that
  // hold no orc.
  for (const std::string& key : {std::string("Orc King_v7"), std::string("Orc_v7_7"), std::string("Orc_v9_0")})
    events->orcs[key] = port->SpawnMonster("Orc", {1, 1}, 0);
  Tick();
  events->DisableOrcInVillage("v8");  // no such village: nothing happens
  EXPECT_EQ(events->orcs.size(), 3u);
  events->DisableOrcInVillage("v7");
  Tick();
  ASSERT_EQ(events->orcs.size(), 1u) << "another village's orc stays";
  EXPECT_EQ(events->orcs.begin()->first, "Orc_v9_0");
}

// The vikings out in the world: count, leaders, and the nearest one's distance from the land's
// centre along the square rings.
struct VikingsOut {
  int count = 0, leaders = 0;
  // The start values let the first viking found set both limits. With none out, nearestRing stays
  // at 1e9 and would pass a minimum check, so check the count first.
  float nearestRing = 1e9f, farthestRing = 0;
  bool allFrost = true;
};
VikingsOut CountVikingsOut() {
  VikingsOut out;
  for (MobBehavior* mob : platform::FindObjectsOfType<MobBehavior>()) {
    if (!mob || !mob->gameObject().activeSelf()) continue;
    if (mob->mobId != kVikingLeaderCard && mob->mobId != kVikingWarriorCard) continue;
    ++out.count;
    out.leaders += mob->mobId == kVikingLeaderCard ? 1 : 0;
    // Once a viking of another clan is found the flag stays false. With no vikings out it is true.
    out.allFrost = out.allFrost && mob->clanId.Value().str() == "Frost Viking";
    const Vector2 at = mob->Position2D();
    // The rings are squares, so the larger of the two absolute coordinates tells the ring: a
    // viking at (-30, 12) is on ring 30.
    const float ring = std::max(std::abs(at.x), std::abs(at.y));
    out.nearestRing = std::min(out.nearestRing, ring);
    out.farthestRing = std::max(out.farthestRing, ring);
  }
  return out;
}

TEST_F(WorldEvents, ASlotBringsFrostBandsIntoTheWhiteRingFarFromTheVillageAndTheyLeaveWithIt) {
  VikingRushManager& rush = VikingRushManager::Get();
  // A band is its warriors and one leader, hence the + 1.
  const int bands = VikingRushManager::kSlotBands, perBand = VikingRushManager::kSlotWarriors + 1;
  auto record = Record(BM::GameEventId::VikingRush);
  record->gameEventTimes.push_back(Window("11:00:00.000Z", "13:00:00.000Z"));
  const DateTime now = hub.fixedNow.value();

  rush.HandleTimeSlotStart(*record, now);
  VikingsOut out = CountVikingsOut();
  // ASSERT, since the clan and ring checks below mean nothing when no viking is out.
  ASSERT_EQ(out.count, bands * perBand);
  EXPECT_EQ(out.leaders, bands);
  EXPECT_TRUE(out.allFrost);
  // The village ends at 4 and the grass at 12, where players arrive and break tiles; the undead
  // ring ends at 20 and the white one at 84.
  EXPECT_GE(out.nearestRing, 20.0f) << "no viking in the village, the grass or the undead ring";
  EXPECT_LE(out.farthestRing, 84.0f);
  EXPECT_EQ(rush.LiveVikingCount(), bands * perBand);

  // They belong to a clan, so the scene file keeps none: a restarted server starts with only the
  // bands its own slot start brings.
  const auto scene = SceneSnapshot::BuildSceneData(std::nullopt, {});
  for (const auto& mob : scene->mobDatas)
    EXPECT_TRUE(mob->mobId != kVikingLeaderCard && mob->mobId != kVikingWarriorCard) << mob->mobId;

  // A second start while they are out brings no more.
  rush.HandleTimeSlotStart(*record, now);
  EXPECT_EQ(CountVikingsOut().count, bands * perBand);
  EXPECT_TRUE(log.Contains("vikings of an earlier start are still out: no new bands"));

  // One falls and its pool hands it out again for something else: the slot's end leaves that one.
  MobBehavior* fallen = nullptr;
  for (MobBehavior* mob : platform::FindObjectsOfType<MobBehavior>())
    if (mob && mob->gameObject().activeSelf() && mob->mobId == kVikingWarriorCard) fallen = mob;
  ASSERT_NE(fallen, nullptr);
  // Taken off the network first and then returned to its pool, without telling the rush manager,
  // which had this object among its vikings.
  platform::NetworkServer::UnSpawn(&fallen->gameObject());
  NetworkPoolManager::Instance()->Return("Viking Warrior", &fallen->gameObject());
  // The pool may hand out the very object that was just returned. The manager must not remove it
  // for having once been its viking.
  platform::Ref<MobBehavior> other = mobs->SpawnMonster("Viking Warrior", {1, 1}, 0);
  ASSERT_TRUE(other);

  rush.HandleTimeSlotEnd(*record, now);
  Tick();
  EXPECT_TRUE(log.Contains(": slot end of r1"));
  EXPECT_EQ(CountVikingsOut().count, 1) << "only the one spawned for something else";
  EXPECT_TRUE(other->gameObject().activeSelf());
  EXPECT_EQ(rush.LiveVikingCount(), 0);

  // The next start brings one set again, and the event's end takes it away.
  rush.HandleTimeSlotStart(*record, now);
  // The + 1 is the warrior spawned for something else, which is still out.
  EXPECT_EQ(CountVikingsOut().count, bands * perBand + 1);
  EXPECT_EQ(rush.CleanupAllVikings("event end"), bands * perBand);
  EXPECT_TRUE(log.Contains(": event end"));
  EXPECT_EQ(CountVikingsOut().count, 1);
}

TEST_F(WorldEvents, TheVikingsOfASlotLeaveWithTheReasonLogged) {
  VikingRushManager& rush = VikingRushManager::Get();
  EXPECT_EQ(&VikingRushManager::Get(), &rush) << "one live manager";
  IMobManager* port = platform::Service<IMobManager>::Get();
  // Ordinary orcs will do here, as TrackViking takes any game object. The names set below are what
  // the log line is expected to show.
  platform::Ref<MobBehavior> first = port->SpawnMonster("Orc", {1, 1}, 0);
  platform::Ref<MobBehavior> second = port->SpawnMonster("Orc", {2, 1}, 0);
  ASSERT_TRUE(first && second);
  first->gameObject().SetName("Frost Viking 1");
  second->gameObject().SetName("Frost Viking 2");
  rush.TrackViking(first->gameObject());
  rush.TrackViking(second->gameObject());
  // Destroyed behind the manager's back. The frame after it lets the removal take effect, so the
  // cleanup meets a tracked viking that no longer exists.
  platform::NetworkServer::Destroy(&second->gameObject());
  Tick();
  // The result counts the vikings really removed, not those tracked: two were tracked, one was
  // already gone, so it is 1.
  EXPECT_EQ(rush.CleanupAllVikings("event end"), 1) << "one had gone already";
  EXPECT_TRUE(log.Contains("[VikingRush] remove Frost Viking 1: event end"));
  EXPECT_EQ(rush.trackedCount(), 0u);
  // The first cleanup emptied the tracking list, so calling it again is harmless and gives 0.
  EXPECT_EQ(rush.CleanupAllVikings("event end"), 0);
}

}  // namespace world_events_test
