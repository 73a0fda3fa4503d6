// The world snapshot: which mobs are written, how a record comes back into a world (the traps'
// season, the orcs, the keys), what happens to a missing, torn or replaced file, and a server that
// stops cleanly and starts again on the same folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "arenas/events/EventManager.h"
#include "arenas/scene/SceneSnapshot.h"
#include "data/records/ChatRecords.h"
#include "items/containers/CharacterHealth.h"
#include "mobs/VikingVillageBehavior.h"
#include "mobs/VikingVillageManager.h"
#include "mobs/tests/CampAndCaravanFakes.h"
#include "mobs/tests/MobTestWorld.h"
#include "net/MMOSpatialInterestManagement.h"
#include "platform/engine/Debug.h"
#include "platform/records/Json.h"
#include "platform/replication/NetworkManager.h"
#include "platform/testing/ScratchFolder.h"
#include "world/manager/ChestKeyManager.h"
#include "world/view/MapItemBehavior.h"

namespace scene_snapshot_test {

namespace BM = KDR::DataModels::BaseModels;
using mobtest::kSlime;
using platform::GameObject;
using platform::Str;
using platform::Vector2;
using ChatLines = BM::IDataHub::ChatLines;

// Gets its own card and pool beside kSlime, so an orc record can be told from a plain mob by its
// card as well as by its list.
constexpr int32_t kOrc = 77;
constexpr int32_t kKeyCard = 35, kChestCard = 1097;
// With `vikings` set, the SceneServer constructor gives each of these ids a card and a pool of
// two. A camp's units need both before the camp can be spawned or restored.
constexpr int32_t kVikingUnitCards[] = {783, 784, 785, 786, 788, 848, 849, 870, 893, 894, 896, 897};

// The hub as the snapshot sees it: a season and chat lists.
class SceneHub : public mobtest::MobHub {
 public:
  // The getters and the restore calls share these two fields. A test fills them before a save, and
  // on a second server reads from them what the restore brought back.
  std::vector<std::pair<std::string, ChatLines>> clanChats;
  ChatLines globalChat;

  std::vector<std::pair<std::string, ChatLines>> GetClanChatHistories() const override { return clanChats; }
  ChatLines GetGlobalChatHistory() const override { return globalChat; }
  void RestoreClanChatHistory(std::string_view clanName, ChatLines lines) override {
    // Appends instead of replacing, so a clan restored twice would show as two entries and fail a
    // size check of one.
    clanChats.emplace_back(std::string(clanName), std::move(lines));
  }
  void RestoreGlobalChatHistory(ChatLines lines) override { globalChat = std::move(lines); }

 private:
  // Binds this hub as the IDataHub service for as long as it lives. SceneServer declares its hub
  // after the engine scope, so the binding is made while that server's engine is current.
  platform::ServiceBinding<BM::IDataHub> sceneBinding_{this};
};

// The chat id is Global even for lines put into a clan's list; the tests compare the sender and
// the text, not the id.
std::shared_ptr<BM::ChatData> Line(const std::string& sender, const std::string& text) {
  auto line = std::make_shared<BM::ChatData>();
  line->ChatId = BM::ChatID::Global;
  line->SenderCharacterName = Str(sender);
  line->PlayerChat = Str(text);
  return line;
}

// The factory captures the name as a pointer, not as a copy, so the text must outlive the
// template. The callers pass string literals, which do.
platform::SpawnTemplate MapItemTemplate(const char* name, bool chest) {
  return platform::SpawnTemplate{name, 0, [name, chest] {
                                   GameObject* go = GameObject::Create(name);
                                   go->AddComponent<platform::NetworkIdentity>();
                                   if (chest)
                                     go->AddComponent<ChestBehavior>();
                                   else
                                     go->AddComponent<KeyBehavior>();
                                   return go;
                                 }};
}

// One server context writing its snapshot into `folder`: a listening loopback server, the land
// "Field" around the origin, the mob cards and their pools, the mob manager, the interest
// manager, the map items' templates, the hub and the event manager.
class SceneServer {
 public:
  // `vikings`: with the viking camps' unit cards and pools, the hub's gate list and the camps' manager.
  explicit SceneServer(const std::string& folder, bool vikings = false) {
    // Set before the event manager exists, because its snapshot reads and writes sceneData.json
    // under this path. Two servers given the same folder therefore share one file, which is what
    // the restart tests rely on.
    engine.environment().SetPersistentDataPath(folder);
    // Each server listens on a loopback network of its own, so a second server in the same test
    // does not meet the endpoints of the first.
    EXPECT_TRUE(platform::NetworkServer::Listen(
        std::make_shared<platform::LoopbackTransport>(std::make_shared<platform::LoopbackNetwork>()), 0));
    WorldManager* world = WorldManager::Instance();
    // The land configuration has to be in place before the map data is built from it. Positions
    // are later judged against these lands: a saved mob at x 5000 lies in none of them and is not
    // restored.
    world->SetDefaultWorldConfig(mobtest::FieldConfig());
    world->InitializeMapData(false, 1);
    cards->Add(mobtest::MobCard(kSlime, "Field Slime", 120, 8, 2));
    cards->Add(mobtest::MobCard(kOrc, "Orc Warrior", 300, 20, 2));
    auto chestCard = std::make_shared<BM::Card>();
    chestCard->id = kChestCard;
    // Ties the chest to its key: chest card 1097 names key card 35, the card that PlaceKey puts on
    // its keys.
    chestCard->keyId = kKeyCard;
    cards->Add(chestCard);
    // Collects the cards that need a pool. The chest card is left out because it is no mob.
    std::vector<int32_t> pooled{kSlime, kOrc};
    if (vikings)
      for (int32_t card : kVikingUnitCards) {
        cards->Add(mobtest::MobCard(card, "Viking " + std::to_string(card), 50, 1, 0));
        pooled.push_back(card);
      }
    std::vector<platform::Ref<NetworkPools>> pools;
    for (int32_t card : pooled) {
      auto* pool = GameObject::Create("Pool")->AddComponent<NetworkPools>();
      // Pooled mobs get the same Still kind as those made by Spawn, so a mob restored through a
      // pool does not wander off from the position a test is about to check.
      pool->templatePrefab =
          MobTemplates::TemplateFor(cards->GetCard(card), std::make_shared<KDR::Mobs::MobKind>(Still()));
      pool->count = 2;
      pools.emplace_back(pool);
    }
    // Comes after the cards, since the templates are built from them, and before the mob manager,
    // so the pools are ready when the first mob is asked for.
    NetworkPoolManager::Create(std::move(pools))->Initialize();
    mobs = GameObject::Create("MobManager")->AddComponent<MobManager>();
    if (vikings) {
      // The gate list is created before the camps' manager, so the manager finds it from its first
      // frame on.
      gate = std::make_unique<camp_caravan_fakes::VikingGate>();
      camps = GameObject::Create("Vikings")->AddComponent<VikingVillageManager>();
    }
    GameObject::Create("Physics")->AddComponent<platform::TriggerContacts>();
    GameObject::Create("Interest")->AddComponent<MMOSpatialInterestManagement>();
    // Before the network manager, as in the server program: a clean stop writes the snapshot
    // before the network manager stops the server.
    events = GameObject::Create("EventManager")->AddComponent<EventManager>();
    auto* network = GameObject::Create("Network")->AddComponent<platform::NetworkManager>();
    network->spawnPrefabs = {MapItemTemplate("Diamond Chest", true), MapItemTemplate("Undead Chest", true),
                             MapItemTemplate("Diamond Key", false), MapItemTemplate("Undead Key", false)};
    // One frame lets the components added above start before a test uses them.
    Tick();
  }
  // The body runs before the members are destroyed, so the network server is shut down while this
  // server's engine is still the current one.
  ~SceneServer() { platform::NetworkServer::Shutdown(); }

  // A mob kind with live time, movement and chasing switched off. The tests compare positions and
  // count mobs after several frames, which needs mobs that stay put and stay alive.
  static KDR::Mobs::MobKind Still() {
    KDR::Mobs::MobKind kind;
    kind.isLiveTime = false;
    kind.canMove = false;
    kind.canChase = false;
    return kind;
  }
  // Builds a mob from its card and spawns it on the server. The name matters beyond the log: the
  // snapshot saves it as mobName, and a restored mob's role can be read from it. Without a name
  // the template's own is kept.
  MobBehavior* Spawn(int32_t cardId, Vector2 at, const std::string& name = "") {
    GameObject* go = MobTemplates::Build(*cards->GetCard(cardId), Still());
    if (!name.empty()) go->SetName(name);
    go->transform().SetPosition({at.x, at.y, 0});
    // Activated after the name and position are set, so components that wake up here see the final
    // values and not the template's.
    go->SetActive(true);
    EXPECT_TRUE(platform::NetworkServer::Spawn(go));
    return go->GetComponent<MobBehavior>();
  }
  // Puts a diamond key in CenterLand, or returns null when the key manager gives none. The id and
  // the item card are set before the network spawn, so the spawned object carries them from the
  // start.
  KeyBehavior* PlaceKey(const std::string& id, Vector2 at) {
    KeyBehavior* key =
        ChestKeyManager::Instance().SpawnKey("CenterLand", BM::ChestType::DiamondChest, at.x, at.y, false);
    if (!key) return nullptr;
    key->SetId(id);
    key->itemId = kKeyCard;
    platform::NetworkServer::Spawn(&key->gameObject());
    return key;
  }
  // The free mobs of the world now, by object name.
  std::vector<std::string> FreeMobNames() const {
    // Entries that are no longer alive are skipped, so the result can be shorter than the
    // manager's list.
    std::vector<std::string> names;
    for (const auto& mob : mobs->FreeMobs())
      if (mob) names.push_back(mob->gameObject().name());
    return names;
  }
  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Tick(mobtest::kDt);
  }
  // The event manager's start: the restore runs once everything it needs is up.
  void StartRestore() {
    // The two frames give the restore time to read the file, apply it and finish. Tests that
    // depend on the saved season or on the gate's ids set them before this call.
    events->InitializeNPC();
    Tick(2);
  }

  // The member order matters. The engine and its scope come first, so the catalog and the hub are
  // built inside that engine's context; destruction runs in reverse, so they are gone before the
  // scope ends.
  platform::Engine engine{platform::EngineOptions{"scene-server", true, -1}};
  platform::EngineScope scope{engine};
  std::shared_ptr<records_test::InMemoryCardCatalog> cards = std::make_shared<records_test::InMemoryCardCatalog>();
  SceneHub hub;
  // The mob, event and camp managers are components of game objects, so these pointers do not own
  // them. `camps` and `gate` stay null without `vikings`.
  MobManager* mobs = nullptr;
  EventManager* events = nullptr;
  std::unique_ptr<camp_caravan_fakes::VikingGate> gate;
  VikingVillageManager* camps = nullptr;
};

class SceneSnapshotTest : public ::testing::Test {
 protected:
  // Has to match the file name the snapshot itself uses, since tests place files here for the
  // server to find and read back what it wrote.
  std::string ScenePath() const { return (folder.path() / "sceneData.json").string(); }
  // Reads and parses the file again at each call, so it shows what is on disk now. The tests check
  // the result for null before using it.
  std::shared_ptr<BM::SceneData> ReadBack() const {
    return platform::FromJsonText<BM::SceneData>(platform::testing::ReadFileBytes(ScenePath()));
  }

  // One capture serves the whole test, across server restarts. A test that repeats a scenario has
  // to clear it between rounds.
  platform::LogCapture log;
  platform::testing::ScratchFolder folder{"scene"};
};

// Four mobs each carry one mark of ownership and a fifth carries none, so a filter that forgot one
// of the marks would give a second record.
TEST_F(SceneSnapshotTest, OnlyAMobThatBelongsToNobodyIsWritten) {
  SceneServer server(folder.str());
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*mark)(MobBehavior&);
  };
  const Case owned[] = {
      {"clan", [](MobBehavior& m) { m.NetworkclanId(Str("wolves")); }},
      {"team", [](MobBehavior& m) { m.NetworkteamId(Str("red")); }},
      {"arena", [](MobBehavior& m) { m.NetworkarenaId(2); }},
      {"summoned", [](MobBehavior& m) { m.isSummonMob = true; }},
  };
  for (const Case& c : owned) c.mark(*server.Spawn(kSlime, {1, 1}, c.name));
  // The fractions show how positions are stored: 3.7 becomes 3 and -2.2 becomes -2, cut toward
  // zero. Rounding down would give -3 for the second.
  server.Spawn(kSlime, {3.7f, -2.2f}, "free");
  server.Tick();

  // Builds the record in memory without touching the disk. The season passed in, 5, is expected
  // back as the trap season.
  const auto scene = SceneSnapshot::BuildSceneData(5, {});
  ASSERT_EQ(scene->mobDatas.size(), 1u);
  EXPECT_EQ(scene->mobDatas.front()->mobName, "free");
  EXPECT_EQ(scene->mobDatas.front()->posX, 3) << "the fraction dropped";
  EXPECT_EQ(scene->mobDatas.front()->posY, -2);
  EXPECT_EQ(scene->trapSeasonId, std::optional<int32_t>(5));
  EXPECT_TRUE(log.Contains("System: Save Mob free"));
  for (const Case& c : owned) EXPECT_FALSE(log.Contains(std::string("System: Save Mob ") + c.name)) << c.name;
}

// The file says season 3 and the server runs season 4. The restore has to drop the trap, still
// count as completed, and leave a file tagged 4, so that a further start in season 4 finds no
// outdated traps.
TEST_F(SceneSnapshotTest, AnEarlierSeasonsSnapshotRestoresNoTrapsAndIsWrittenBackEmptyWithTheNewSeason) {
  BM::SceneData saved;
  saved.trapSeasonId = 3;
  auto trap = std::make_shared<BM::TrapData>();
  trap->id = Str("trap-1");
  trap->trapCardId = 500;
  saved.trapDatas.push_back(trap);
  // Written before the server is built, as the file would be found at a real start.
  platform::testing::WriteFileBytes(ScenePath(), platform::ToJsonText(saved));

  SceneServer server(folder.str());
  // Must be set before the restore begins, because that is when the saved season is compared with
  // it.
  server.hub.serverSeason = 4;
  server.StartRestore();

  ASSERT_TRUE(server.events->RespawnSceneCompleted());
  const auto back = ReadBack();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->trapSeasonId, std::optional<int32_t>(4));
  EXPECT_TRUE(back->trapDatas.empty());
  EXPECT_TRUE(log.Contains("[Trap][SeasonReset] Cleared previous or untagged Trap snapshots for season 4."));
  EXPECT_FALSE(log.Contains("trap-1")) << "no restore was tried";
}

// The live key wins over the saved one: the land holds a single key, and the restore must neither
// replace it nor add a second.
TEST_F(SceneSnapshotTest, ADiamondKeyIsNotRestoredWhenCenterLandHasOne) {
  SceneServer server(folder.str());
  ASSERT_NE(server.PlaceKey("key-live", {2, 2}), nullptr);
  server.Tick();
  BM::SceneData scene;
  scene.keyData->id = Str("key-saved");
  scene.keyData->itemId = kKeyCard;
  scene.keyData->timeRemain = 100;

  // Applies a record directly, without a file or the event manager, so the outcome depends on this
  // record and the live world alone.
  SceneSnapshot::ApplySceneData(scene);
  EXPECT_TRUE(log.Contains("Tried to respawn a diamond key when it is already existed"));
  ASSERT_NE(ChestKeyManager::Instance().GetKey("CenterLand"), nullptr);
  EXPECT_EQ(ChestKeyManager::Instance().GetKey("CenterLand")->Id(), "key-live");
  EXPECT_FALSE(log.Contains("Respawn Key complete"));
}

// The orc travels in orcVillage and comes back through the `orcs` map under its name. The boss
// travels among the ordinary mobs and is recognised by its name, although its card is the plain
// slime's.
TEST_F(SceneSnapshotTest, ASavedOrcComesBackUnderItsNameAndABossByItsRole) {
  SceneServer server(folder.str());
  BM::SceneData scene;
  auto orc = std::make_shared<BM::MobData>();
  orc->mobId = kOrc;
  orc->mobName = Str("Orc King_3");
  orc->posX = 4;
  orc->posY = 5;
  orc->health = 90;
  scene.orcVillage.push_back(orc);
  auto boss = std::make_shared<BM::MobData>();
  boss->mobId = kSlime;
  boss->mobName = Str("Poison Slime King");
  boss->posX = 1;
  boss->arenaId = -1;
  scene.mobDatas.push_back(boss);
  // A copy of the boss record that differs in name and x alone, so being outside the lands is what
  // keeps it out. The new name also keeps it from competing for the boss role.
  auto outside = std::make_shared<BM::MobData>(*boss);
  outside->mobName = Str("lost");
  outside->posX = 5000;  // in no land
  scene.mobDatas.push_back(outside);

  const SceneSnapshot::RestoredMobs restored = SceneSnapshot::ApplySceneData(scene);
  ASSERT_EQ(restored.orcs.count("Orc King_3"), 1u);
  MobBehavior* back = restored.orcs.at("Orc King_3").get();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->gameObject().name(), "Orc King_3");
  // The health comes from the record, so a wounded mob is not healed by a restart.
  EXPECT_EQ(back->GetHealth(), 90);
  EXPECT_EQ(back->transform().position(), platform::Vector3(4, 5, 0));
  EXPECT_TRUE(log.Contains("Respawn Orc King_3 at 4 , 5"));
  ASSERT_TRUE(restored.poisonSlimeKing);
  // Counts the boss but neither the orc, which is reported in its own map, nor the mob outside the
  // lands.
  EXPECT_EQ(restored.mobCount, 1) << "a mob outside every land stays out";
}

// Four rows share card 1, so there the name decides, and "Undead TRex Tournament" shows that a
// longer name still matches. The season boss is the row with a card of its own, 906.
TEST_F(SceneSnapshotTest, TheRoleOfARestoredMobComesFromItsNameOrCard) {
  using Role = SceneSnapshot::MobRole;
  const struct {
    const char* name;
    int32_t card;
    Role role;
  } cases[] = {
      {"Red TRex", 1, Role::RedTRex},
      {"Undead TRex Tournament", 1, Role::UndeadTRex},
      {"Season Boss", 906, Role::SeasonEventBoss},
      {"Poison Slime King", 1, Role::PoisonSlimeKing},
      {"Field Slime", 1, Role::None},
  };
  for (const auto& c : cases) EXPECT_EQ(SceneSnapshot::RoleOf(c.name, c.card), c.role) << c.name;
}

// A failed load still ends: loadFinished becomes true while RespawnSceneCompleted stays false.
// That difference lets saving resume without claiming that a scene was restored.
TEST_F(SceneSnapshotTest, ATornOrMissingFileIsLoggedAndKeptNotOverwritten) {
  const struct {
    const char* label;
    std::optional<std::string> bytes;
  } cases[] = {
      {"missing", std::nullopt}, {"torn", std::string("{\"mobDatas\": [{\"posX\": 1")}, {"not json", "\x01\x02"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Each round starts in an empty folder, so the kept file gets the number 1 every time and no
    // scene file is left from the round before.
    std::filesystem::remove_all(folder.path());
    std::filesystem::create_directories(folder.path());
    if (c.bytes) platform::testing::WriteFileBytes(ScenePath(), *c.bytes);
    {
      // The inner block destroys the server before the next round builds another on the same
      // folder.
      SceneServer server(folder.str());
      server.StartRestore();
      EXPECT_TRUE(server.events->sceneSnapshot()->loadFinished());
      EXPECT_FALSE(server.events->RespawnSceneCompleted());
      const std::string aside = ScenePath() + ".unreadable-1";
      if (c.bytes) {
        EXPECT_TRUE(log.Contains("did not read"));
        // Compared byte for byte: the damaged file is moved aside as it was, so its content can
        // still be recovered by hand.
        EXPECT_EQ(platform::testing::ReadFileBytes(aside), *c.bytes) << "the unreadable file is kept beside";
      } else {
        EXPECT_TRUE(log.Contains("[Scene] No scene file at "));
      }
      EXPECT_FALSE(std::filesystem::exists(ScenePath()));
      // Saving goes on normally afterwards, leaving the kept file alone.
      server.Spawn(kSlime, {1, 1}, "after");
      server.Tick();
      ASSERT_TRUE(server.events->SaveScene());
      // A frame passes between the request to save and reading the file back.
      server.Tick();
      ASSERT_TRUE(ReadBack());
      EXPECT_EQ(ReadBack()->mobDatas.size(), 1u);
      if (c.bytes) {
        EXPECT_EQ(platform::testing::ReadFileBytes(aside), *c.bytes);
      }
    }
    // Without this, "did not read" logged in the torn round would also satisfy the check in the
    // round after it.
    log.Clear();
  }
}

// The first write finds no earlier file. The second moves "first" to the .bak name before "second"
// takes its place, so one older snapshot survives each write.
TEST_F(SceneSnapshotTest, AWriteKeepsThePreviousFileAsTheBackupBothReadableByTheOwnerOnly) {
  SceneSnapshot::WriteSceneFile(ScenePath(), "first");
  SceneSnapshot::WriteSceneFile(ScenePath(), "second");
  EXPECT_EQ(platform::testing::ReadFileBytes(ScenePath()), "second");
  EXPECT_EQ(platform::testing::ReadFileBytes(ScenePath() + ".bak"), "first");
  for (const std::string& path : {ScenePath(), ScenePath() + ".bak"}) {
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions; 0600 is read and write for the
    // owner and nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u) << path;
  }
}

// StartRestore is deliberately not called. If the save went through, a world holding just "early"
// would replace the stored scene before it had been read.
TEST_F(SceneSnapshotTest, NothingIsWrittenBeforeTheRestoreHasEnded) {
  platform::testing::WriteFileBytes(ScenePath(), platform::ToJsonText(BM::SceneData{}));
  const std::string before = platform::testing::ReadFileBytes(ScenePath());
  SceneServer server(folder.str());
  server.Spawn(kSlime, {1, 1}, "early");
  server.Tick();
  EXPECT_FALSE(server.events->SaveScene()) << "the file still waits to be read";
  EXPECT_EQ(platform::testing::ReadFileBytes(ScenePath()), before);
}

// The second server has a new engine and an empty hub, so whatever it holds beyond its setup can
// only have come from the file the first one wrote.
TEST_F(SceneSnapshotTest, AServerStoppedAndStartedAgainBringsBackItsMobsKeysAndChat) {
  const std::string folderText = folder.str();
  {
    SceneServer first(folderText);
    first.StartRestore();  // no file yet
    first.Spawn(kSlime, {3, 4}, "Red TRex");
    MobBehavior* orc = first.Spawn(kOrc, {6, 2}, "Orc King_1");
    // The clan id keeps the orc out of the free mobs, and the entry in `orcs` has it saved with
    // the orc list instead. Without that entry it would be in neither list.
    orc->NetworkclanId(Str("Orcv1_1"));
    first.events->orcs["Orc King_1"] = orc;
    ASSERT_NE(first.PlaceKey("key-1", {2, 3}), nullptr);
    first.hub.clanChats.emplace_back("wolves", ChatLines{Line("ann", "meet at the gate")});
    first.hub.clanChats.emplace_back("quiet", ChatLines{});
    first.hub.globalChat = {Line("bob", "hello"), Line("cid", "hi")};
    first.Tick();
    // A clean stop writes the snapshot on its way out.
    first.engine.Shutdown();
  }
  EXPECT_TRUE(log.Contains("Scene data saved to " + ScenePath()));
  EXPECT_FALSE(log.Contains("meet at the gate")) << "chat lines stay out of the log";
  EXPECT_FALSE(log.Contains("hello"));

  SceneServer second(folderText);
  second.StartRestore();
  ASSERT_TRUE(second.events->RespawnSceneCompleted());
  // The orc comes back once, into the orc list, not a second time as a free mob.
  EXPECT_EQ(second.FreeMobNames(), std::vector<std::string>{"Red TRex"});
  // The reference was filled in by the restore, which recognised the mob by its saved name.
  ASSERT_TRUE(second.events->redTRex);
  // Back at its saved place (the frames since may have nudged it).
  EXPECT_NEAR(second.events->redTRex->transform().position().x, 3, 0.1);
  EXPECT_NEAR(second.events->redTRex->transform().position().y, 4, 0.1);
  ASSERT_EQ(second.events->orcs.count("Orc King_1"), 1u);
  ASSERT_TRUE(second.events->orcs.at("Orc King_1"));
  KeyBehavior* key = ChestKeyManager::Instance().GetKey("CenterLand");
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->Id(), "key-1");
  EXPECT_EQ(key->itemId, kKeyCard);
  ASSERT_EQ(second.hub.clanChats.size(), 1u) << "an empty clan history is not written";
  EXPECT_EQ(second.hub.clanChats.front().first, "wolves");
  ASSERT_EQ(second.hub.clanChats.front().second.size(), 1u);
  EXPECT_EQ(second.hub.clanChats.front().second.front()->PlayerChat, "meet at the gate");
  ASSERT_EQ(second.hub.globalChat.size(), 2u);
  // The last line is still cid's, so the order of the chat history is kept as well as its length.
  EXPECT_EQ(second.hub.globalChat.back()->SenderCharacterName, "cid");
  EXPECT_TRUE(log.Contains("Load Scene from Local complete"));
}

// Follows one camp through spawn, a loss, a stop and a restore. The camp must come back active at
// its site, and the hub's list of taken sites must be brought in line with the camps that really
// exist.
TEST_F(SceneSnapshotTest, AVikingCampOutlivesARestartWithItsUnitsAndItsSite) {
  using Lifecycle = VikingVillageManager::VillageLifecycleState;
  const std::string folderText = folder.str();
  std::size_t units = 0;
  {
    SceneServer first(folderText, true);
    first.StartRestore();  // no file yet
    auto site = std::make_shared<BM::VillageData>();
    site->id = Str("v1");
    site->centerPosX = 6;
    site->centerPosY = 4;
    ASSERT_TRUE(first.camps->TrySpawnVikingVillage(site, "Blue", BM::RareType::Common));
    // Turns seven seconds of game time into a number of frames.
    first.Tick(static_cast<int>(7 / mobtest::kDt));  // past the spawn delay
    ASSERT_TRUE(first.camps->IsCurrentState("v1", Lifecycle::Active));
    VikingVillageBehavior* camp = first.camps->FindVillageBehavior("v1");
    ASSERT_NE(camp, nullptr);
    units = camp->characterBehaviors.size();
    ASSERT_EQ(units, 13u) << "a Common camp";
    // One unit falls before the stop; the camp goes on with the others.
    camp->characterBehaviors.front().get()->GetComponent<CharacterHealth>()->SetValue(0);
    first.Tick();
    first.engine.Shutdown();
  }
  const auto saved = ReadBack();
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->vikingVillageData.size(), 1u);
  ASSERT_TRUE(saved->vikingVillageData.front());
  EXPECT_EQ(saved->vikingVillageData.front()->posX, 6);

  SceneServer second(folderText, true);
  // Set before the restore, which is the step that compares this list with the restored camps:
  // "v1" has one and stays, "stale" has none and is removed.
  second.gate->ids = {"v1", "stale"};  // the hub's list as stored, with an id of no camp
  second.StartRestore();
  ASSERT_TRUE(second.events->RespawnSceneCompleted());
  EXPECT_TRUE(second.camps->IsCurrentState("v1", Lifecycle::Active));
  EXPECT_TRUE(second.camps->IsBlockedForSummon("v1")) << "its site stays taken";
  VikingVillageBehavior* camp = second.camps->FindVillageBehavior("v1");
  ASSERT_NE(camp, nullptr);
  std::size_t alive = 0;
  // A reference may be empty and a unit may be at zero health; neither counts as alive.
  for (const auto& ref : camp->characterBehaviors)
    if (CharacterBehavior* unit = ref.get(); unit && unit->GetComponent<CharacterHealth>()->value.Value() > 0) ++alive;
  // A lower bound, not an exact number: at least 12 of the 13 have to be there, and the test
  // leaves open whether the fallen unit returns too.
  EXPECT_GE(alive, units - 1);
  EXPECT_EQ(second.gate->ids, std::vector<std::string>{"v1"}) << "the id without a camp is freed";
}

}  // namespace scene_snapshot_test
