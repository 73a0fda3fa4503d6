// The data hub: clocks and seasons, server kinds, configuration, versions, card lists, the
// character save queue and its repair check, wallets and currency credit, mails, the gift codes
// and the file store.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "core/log/ConsoleLogger.h"
#include "core/log/HolderLogger.h"
#include "data/model/BaseItem.h"
#include "data/model/GameConst.h"
#include "data/model/ItemPack.h"
#include "data/persistence/AdapterStorage.h"
#include "data/ports/IDataHub.h"
#include "data/records/Card.h"
#include "data/records/CharacterTitle.h"
#include "data/records/Clan.h"
#include "data/records/Equipment.h"
#include "data/records/GameDataConfig.h"
#include "data/records/MailRecords.h"
#include "data/records/Stat.h"
#include "data/records/WalletData.h"
#include "data/static/DataHolder.h"
#include "data/tests/StoreFilesTestSupport.h"
#include "net/ports/IPlayerBehavior.h"
#include "net/testing/NullPlayerBehavior.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "server/tests/ServerTestSupport.h"
#include "ui/UIManager.h"

namespace battle_manager_test {

using namespace server_test;
using platform::TimeSpan;

// Gives each test a hub on a file store of its own, with the log captured and a clock the test
// moves by hand.
class HubTest : public ::testing::Test {
 protected:
  HubTest() {
    UseFileStore(context.DataFolder());
    hub = MakeHub(&clock);
  }
  // Takes the two starts as days before the clock. Fractions are allowed and a negative number
  // puts a start in the future. The dates are kept as text, so they stay put if the clock moves
  // later.
  void SetStarts(double serverDaysAgo, double seasonDaysAgo) {
    hub->serverConfig->startServerDate = Stamp(clock.AddDays(-serverDaysAgo));
    hub->serverConfig->startSeasonDate = Stamp(clock.AddDays(-seasonDaysAgo));
  }
  // Puts the wallet straight into the hub's map without queueing a save, and returns the same
  // object, so a test sees what the hub changes in it.
  std::shared_ptr<BM::WalletData> AddWallet(const std::string& user) {
    auto wallet = std::make_shared<BM::WalletData>();
    wallet->userName = user;
    hub->walletDatas[user] = wallet;
    return wallet;
  }

  ScratchContext context{"hub"};
  // A member, so it already records when the constructor body makes the hub.
  platform::LogCapture log;
  DateTime clock = Noon();
  BattleManager* hub = nullptr;
};

// ---- clocks and seasons

TEST_F(HubTest, SeasonNumberCountsThirtyDayBlocksAndIsNeverNegative) {
  const struct {
    double daysAgo;
    // Whole blocks of thirty days are counted: 29.9 days give 0, 30 give 1 and 60 give 2. A start
    // 40 days ahead would come out below zero and is held at 0.
    int32_t season;
  } cases[] = {{0, 0}, {29, 0}, {29.9, 0}, {30, 1}, {59, 1}, {60, 2}, {-40, 0}, {-10, 0}};
  for (const auto& c : cases) {
    SetStarts(c.daysAgo, 0);
    EXPECT_EQ(hub->GetServerSeason(), c.season) << c.daysAgo << " days after the server start";
  }
  // After 90 days an ordinary server would be in season 3. The server kind overrides the count.
  hub->currentServerInfo = std::make_shared<BM::ServerInfo>();
  hub->currentServerInfo->serverType = BM::ServerType::Beginner;
  SetStarts(90, 0);
  EXPECT_EQ(hub->GetServerSeason(), 0) << "a beginner server stays in season 0";
}

TEST_F(HubTest, SeasonDaysAreWholeDaysAndZeroBeforeTheStart) {
  const struct {
    double daysAgo;
    // Parts of a day are dropped, so 3.9 gives 3, and a season that starts in two days gives 0 and
    // not -2.
    int32_t days;
  } cases[] = {{0, 0}, {3, 3}, {3.9, 3}, {-2, 0}};
  for (const auto& c : cases) {
    SetStarts(0, c.daysAgo);
    EXPECT_EQ(hub->GetSeasonDays(), c.days) << c.daysAgo;
  }
}

TEST_F(HubTest, ServerClockFollowsTheZoneOffsetAndNowFollowsTheServer) {
  // The offset is subtracted: 7 puts the server's clock seven hours behind the local one, and -2
  // puts it two hours ahead.
  hub->serverOffsetTime = 7;
  EXPECT_EQ(BattleManager::ServerNow(), clock.AddHours(-7));
  hub->serverOffsetTime = -2;
  EXPECT_EQ(BattleManager::ServerNow(), clock.AddHours(2));

  // The hub keeps the difference of 90 seconds, not the time itself. When the clock then moves
  // five minutes, Now moves with it and is still 90 seconds ahead.
  hub->CalculateOffsetTime(Stamp(clock.AddSeconds(90)));
  EXPECT_EQ(BattleManager::Now(), clock.AddSeconds(90));
  clock = clock.AddMinutes(5);
  EXPECT_EQ(BattleManager::Now(), clock.AddSeconds(90)) << "the offset stays when local time moves";
}

// ---- server kinds

TEST_F(HubTest, RoyaltyAndServerKindFollowTheServerEntry) {
  EXPECT_EQ(hub->GetServerType(), BM::ServerType::Normal) << "without an entry";
  const struct {
    BM::ServerType type;
    int32_t royalty;
  } cases[] = {{BM::ServerType::FinalWar, 1}, {BM::ServerType::Tournament, 100}, {BM::ServerType::Normal, 20}};
  for (const auto& c : cases) {
    // A new entry for each case shows that kind and royalty follow the current entry and are not
    // kept from an earlier one.
    hub->currentServerInfo = std::make_shared<BM::ServerInfo>();
    hub->currentServerInfo->serverType = c.type;
    EXPECT_EQ(hub->GetMaxRoyalty(), c.royalty) << KDR::EnumName(c.type);
  }
}

// Static checks have to cope with a context that has no hub. The false they return looks like a
// real answer, so the error line is the only sign that nobody could be asked.
TEST(HubWithout, KindChecksAnswerFalseWithAnErrorLine) {
  ScratchContext context("no-hub");
  platform::LogCapture log;
  EXPECT_FALSE(BattleManager::IsFinalWar());
  EXPECT_FALSE(BattleManager::IsTournament());
  EXPECT_TRUE(log.Contains("BattleManager is null while checking IsFinalWar. Returning false."));
  EXPECT_TRUE(log.Contains("BattleManager is null while checking IsTournament. Returning false."));
}

TEST_F(HubTest, TitleNamesComeFromTheUiManagersTitleTable) {
  // The lookup goes through the UI manager, and without one it gives an empty text instead of
  // failing.
  EXPECT_EQ(BattleManager::GetCurrentTitle(3), "") << "a dedicated server has no UI manager";
  BM::DataHolder& data = BM::DataHolder::CreateInstance();
  for (int i = 0; i < 4; ++i) {
    auto name = std::make_shared<BM::LanguageItem>();
    name->Name = "title " + std::to_string(i);
    data.AddData<BM::CharacterTitle>()->languageItem = {name};
  }
  UIManager* ui = platform::GameObject::Create("UIManager")->AddComponent<UIManager>();
  // The rows are added before the refresh, so titles 0 to 3 are there for it to pick up.
  ui->RefreshDataCaches();
  EXPECT_EQ(BattleManager::GetCurrentTitle(3), "title 3");
  EXPECT_EQ(platform::Service<BM::IDataHub>::Get()->GetCurrentTitle(2), "title 2") << "through the hub's port";
  // Four titles have the indexes 0 to 3. One past the end and a negative index both give an empty
  // text.
  EXPECT_EQ(BattleManager::GetCurrentTitle(4), "") << "no such title";
  EXPECT_EQ(BattleManager::GetCurrentTitle(-1), "");
}

TEST_F(HubTest, TheFirstHubOfAContextStays) {
  BattleManager* second = MakeHub(nullptr);
  // The second hub is gone only after a frame has run, so the count is taken after the tick. The
  // pointer to it must not be used from here on.
  context.engine.Tick(0.016f);
  EXPECT_EQ(BattleManager::Instance(), hub);
  EXPECT_EQ(platform::FindObjectsOfType<BattleManager>().size(), 1u) << "the later copy went with its object";
  (void)second;
}

// ---- configuration

TEST_F(HubTest, ConfigurationBeforeItsLoadAnswersFalseWithTheWarning) {
  std::shared_ptr<BM::GameDataConfig> config;
  // The second argument names the caller for the warning and the third turns the warning off. The
  // result is false in all three cases.
  EXPECT_FALSE(BattleManager::TryGetGameDataConfig(config));
  EXPECT_FALSE(BattleManager::TryGetGameDataConfig(config, "Shop"));
  EXPECT_FALSE(BattleManager::TryGetGameDataConfig(config, "Quiet", false));
  EXPECT_TRUE(log.Contains("[GameDataConfig] Requested before load"));
  EXPECT_TRUE(log.Contains("[Shop] GameDataConfig requested before load"));
  EXPECT_FALSE(log.Contains("[Quiet]"));

  auto installed = std::make_shared<BM::GameDataConfig>();
  hub->SetGameDataConfig(installed);
  // Hands out the installed object itself, so callers and hub share one configuration.
  EXPECT_TRUE(BattleManager::TryGetGameDataConfig(config));
  EXPECT_EQ(config, installed);
  ASSERT_TRUE(platform::Service<BM::IDataHub>::Get());
  EXPECT_EQ(platform::Service<BM::IDataHub>::Get()->GetGameDataConfig(), installed)
      << "the records read the same configuration";
  // Setting null takes the configuration away again and is not ignored.
  hub->SetGameDataConfig(nullptr);
  EXPECT_FALSE(hub->HaveGameDataConfig());
}

TEST_F(HubTest, SeasonEventNamesFullMoonAsEvent) {
  auto config = std::make_shared<BM::GameDataConfig>();
  config->seasonEventType = BM::SeasonEventType::FullMoon;
  hub->SetGameDataConfig(config);
  EXPECT_EQ(hub->GetSeasonEvent(), "Event");
  // The hub shares this object, so changing it here is enough and it need not be set again. Apart
  // from the special FullMoon case, the name is that of the enum value.
  config->seasonEventType = BM::SeasonEventType::Halloween;
  EXPECT_EQ(hub->GetSeasonEvent(), "Halloween");
}

// Each component is compared as a number. 1.10.0 is newer than 1.3.0 because 10 is more than 3,
// though as text it would sort earlier, and 1.9.9 is older than 1.10.0.
TEST_F(HubTest, VersionsCompareComponentByComponent) {
  hub->supportAndroidVersion = "1.3.0";
  hub->supportIOSVersion = "1.10.0";
  const struct {
    const char* version;
    const char* platformName;
    bool supported;
  } cases[] = {
      {"1.2.10", "Android", false},                            // not newer than 1.3.0 although 1210 > 130
      {"1.3.0", "Android", true},   {"1.3", "Android", true},  // a missing component counts as 0
      {"1.10.0", "Android", true},  {"2.0.0", "iOS", true},
      {"1.9.9", "iOS", false},      {"1.10.0", "Windows", true},  // every other platform is held to the iOS version
      {"abc", "Android", false},                                  // unreadable: 0.0.0
      {"", "Android", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(hub->IsSupportVersion(c.version, c.platformName), c.supported) << c.version << " on " << c.platformName;

  hub->supportAndroidVersion = "";
  EXPECT_TRUE(hub->IsSupportVersion("0.0.1", "Android")) << "no lowest version set: every version";
  EXPECT_TRUE(hub->IsSupportVersion("abc", "Android"));
  // The minimum for Android is still empty here. The two platforms keep separate limits, so this
  // one applies to iOS only.
  hub->supportIOSVersion = "2.0.0";
  EXPECT_FALSE(hub->IsSupportVersion("1.10.0", "iOS")) << "1.10.0 is older than 2.0.0";
}

// ---- card lists

TEST_F(HubTest, CardListsLeaveDefaultSkinsOutAndTakeOnlyTheRunningEventsItems) {
  auto& data = BM::DataHolder::Instance();
  // A card's id is its position in the table, so the table is first filled up to the id asked for.
  // The filler cards, such as 6 to 9, are unavailable and must not show up in any list.
  auto card = [&](int32_t id, BM::EquipmentType type, BM::SeasonEventType event = BM::SeasonEventType::None) {
    while (data.GetDataCount<BM::Card>() <= id) data.AddData<BM::Card>()->isAvailable = false;
    auto c = data.GetData<BM::Card>(id);
    c->isAvailable = true;
    c->equipmentType = type;
    c->seasonEventType = event;
    c->canDrop = true;
    return c;
  };
  using ET = BM::EquipmentType;
  card(0, ET::Hair);                                       // default skin
  card(1, ET::Hair);                                       // cosmetic pool
  card(2, ET::EventItem, BM::SeasonEventType::Halloween);  // running event
  card(3, ET::EventItem, BM::SeasonEventType::Noel);       // another event
  card(4, ET::Body, BM::SeasonEventType::Halloween);       // event skin, needs UseSkinEvent
  card(5, ET::Weapons)->craftable = true;
  card(10, ET::FaceHair);  // default skin
  auto gold = std::make_shared<BM::CurrencyData>(5, 1);
  card(11, ET::Ingredient)->cost = {gold};
  // The type fits, but the card is switched off again after the helper enabled it, so only card 11
  // remains an ingredient.
  card(12, ET::Ingredient)->isAvailable = false;

  auto config = std::make_shared<BM::GameDataConfig>();
  config->seasonEventType = BM::SeasonEventType::Halloween;
  // The configuration has to be in place before InitCards, which picks the event items by the
  // running event.
  hub->SetGameDataConfig(config);
  hub->InitCards();

  using Ids = std::vector<int32_t>;
  // Cards 0 and 1 are both hair, yet only 1 is in the pool: default skins are never offered there.
  EXPECT_EQ(hub->cosmeticSkinPool.Skin[ET::Hair], Ids{1});
  EXPECT_EQ(hub->cosmeticSkinPool.Skin[ET::FaceHair], Ids{});
  EXPECT_EQ(hub->cosmeticSkinPool.Skin[ET::Body], Ids{}) << "event skins join only with UseSkinEvent";
  // Card 3 belongs to another event and stays out.
  EXPECT_EQ(hub->eventItemDrops, Ids{2});
  // The drop list is wider than the pool: it also holds the default skins 0 and 10 and the event
  // skin 4.
  EXPECT_EQ(hub->skinDrops, (Ids{0, 1, 4, 10}));
  EXPECT_EQ(hub->equipmentDrops, Ids{5});
  EXPECT_EQ(hub->equipmentCraftable, Ids{5});
  EXPECT_EQ(hub->ingredients, Ids{11});
  EXPECT_EQ(hub->ingredientDropInBeginLand, Ids{11});

  // The switch is read when the lists are built, so InitCards has to run again before card 4
  // enters the pool.
  config->UseSkinEvent = true;
  hub->InitCards();
  EXPECT_EQ(hub->cosmeticSkinPool.Skin[ET::Body], Ids{4});
}

// ---- new characters

// Speed, damage and health come only from worn items, so a new character that wore nothing could
// neither walk, break a tile nor survive a hit.
TEST_F(HubTest, ANewCharacterWearsTheStarterOutfitAndHasGold) {
  auto& data = BM::DataHolder::Instance();
  while (data.GetDataCount<BM::Card>() <= 138) data.AddData<BM::Card>();
  // A speed that can be rolled from 2 to 4. The checks below hold the starter sandals to this
  // range.
  auto speed = std::make_shared<BM::Stat>();
  speed->statType = BM::StatType::Speed;
  speed->minValue = 2;
  speed->maxValue = 4;
  auto slots = std::make_shared<BM::Stat>();
  slots->statType = BM::StatType::IngredientSlot;
  slots->minValue = 1;
  slots->maxValue = 2;
  // Cards 138, 54, 28 and 45 are the starter items, which is why the table is filled up to 138
  // first.
  data.GetData<BM::Card>(54)->equipmentType = BM::EquipmentType::Boot;
  data.GetData<BM::Card>(54)->stats = {speed, slots};
  // A craftable common item's roll may void a stat: the starter sandals must keep their speed.
  data.GetData<BM::Card>(54)->useForCraft = true;
  data.GetData<BM::Card>(138)->equipmentType = BM::EquipmentType::Weapons;
  auto health = std::make_shared<BM::Stat>();
  health->statType = BM::StatType::Health;
  health->minValue = 20;
  health->maxValue = 40;
  data.GetData<BM::Card>(28)->equipmentType = BM::EquipmentType::Helmet;
  data.GetData<BM::Card>(28)->stats = {health};
  data.GetData<BM::Card>(45)->equipmentType = BM::EquipmentType::Cloth;

  // Starts as false so that the call has to set it to true. The second load below does the
  // reverse.
  bool isNew = false;
  const auto record = hub->LoadOrCreateCharacterData("ann_s1", isNew);
  ASSERT_TRUE(record && isNew);
  ASSERT_EQ(record->equipments.size(), 4u);
  std::vector<int32_t> ids;
  for (const auto& item : record->equipments) {
    ASSERT_TRUE(item);
    ids.push_back(item->itemId);
    EXPECT_EQ(item->state, BM::EquipmentState::Character) << "worn, not in the bag";
    EXPECT_FALSE(item->id.str().empty());
  }
  // The order matters to the checks that follow: index 1 is the sandals and index 2 the cap.
  EXPECT_EQ(ids, (std::vector<int32_t>{138, 54, 28, 45}));
  ASSERT_FALSE(record->equipments[2]->stats.empty());
  EXPECT_GE(record->equipments[2]->stats[0]->value, 20) << "the cap's health is rolled in the card's range";
  ASSERT_FALSE(record->equipments[1]->stats.empty());
  EXPECT_GE(record->equipments[1]->stats[0]->value, 2) << "the sandals' speed is rolled in the card's range";
  EXPECT_LE(record->equipments[1]->stats[0]->value, 4);
  EXPECT_TRUE(record->inventory.empty());
  EXPECT_EQ(record->gold, 500) << "a purse for a first upgrade";

  bool again = true;
  EXPECT_EQ(hub->LoadOrCreateCharacterData("ann_s1", again), record);
  EXPECT_FALSE(again);
  EXPECT_EQ(record->equipments.size(), 4u) << "only a new character gets the outfit";

  // The stats are rolled at random, so one pair of sandals with speed could be luck. Forty new
  // characters make a voided stat very likely to show.
  for (int i = 0; i < 40; ++i) {
    bool made = false;
    const auto other = hub->LoadOrCreateCharacterData("walker" + std::to_string(i) + "_s1", made);
    ASSERT_TRUE(other && other->equipments.size() == 4u);
    ASSERT_FALSE(other->equipments[1]->stats.empty());
    EXPECT_GE(other->equipments[1]->stats[0]->value, 2) << "character " << i << " got sandals without speed";
  }

  hub->ResetCharacterData("ann_s1");
  // Fetched again and not read through the old pointer, since the reset may put another record in
  // its place.
  const auto reset = hub->GetCharacterData("ann_s1");
  ASSERT_TRUE(reset);
  EXPECT_EQ(reset->equipments.size(), 4u) << "a reset character starts dressed as a new one";
}

// No cards are defined here, so each starter item is left out. The character is still created,
// only with nothing on.
TEST_F(HubTest, AStarterItemWithoutACardIsLeftOutWithAWarning) {
  bool isNew = false;
  const auto record = hub->LoadOrCreateCharacterData("bob_s1", isNew);
  ASSERT_TRUE(record);
  EXPECT_TRUE(record->equipments.empty());
  EXPECT_TRUE(log.Contains("[BattleManager] Starter item 138 has no card; left out"));
}

// ---- lookups

TEST_F(HubTest, EventsRunOnlyWhenTheEventManagerSaysSo) {
  EXPECT_FALSE(hub->GetEventRunning(BM::GameEventId::x2Gold)) << "no event manager";
  // -1 stands for "no time known". A missing manager, a missing record and a record without
  // windows all give it.
  EXPECT_EQ(hub->GetSecondsUntilPkIslandEvent(clock), -1.0f);
  // Nothing hands this object to the hub: making it is what puts an event manager in place.
  FakeEvents events;
  events.info[BM::GameEventId::x2Gold] = {true, 30};
  // The two values are the running flag and the time left. An event counts as running only if the
  // flag is set and time remains.
  events.info[BM::GameEventId::x2Shard] = {true, 0};
  EXPECT_TRUE(hub->GetEventRunning(BM::GameEventId::x2Gold));
  EXPECT_FALSE(hub->GetEventRunning(BM::GameEventId::x2Shard)) << "a running event without time left";
  EXPECT_FALSE(hub->GetEventRunning(BM::GameEventId::TRex)) << "an event the table does not hold";
  EXPECT_EQ(hub->GetSecondsUntilPkIslandEvent(clock), -1.0f) << "no PK island record";
  events.pkIsland = std::make_shared<GameEventData>();
  EXPECT_EQ(hub->GetSecondsUntilPkIslandEvent(clock), -1.0f) << "a record without windows";
}

TEST_F(HubTest, EventAndArenaRecordsAreQueuedOnce) {
  auto event = std::make_shared<GameEventData>();
  hub->SaveGameEventData(event);
  hub->SaveGameEventData(event);
  // The queue goes by object, so a record saved twice before the next write is written once.
  EXPECT_EQ(hub->saveGameEventDatas.size(), 1u);
}

TEST(HubAudit, AuditsGoToTheHubsLogSinks) {
  ScratchContext context("audit");
  platform::LogCapture log;
  platform::GameObject* go = platform::GameObject::Create("Hub");
  // The log sinks sit on the same object as the hub and are added before it, and the hub's audit
  // lines come out through them.
  go->AddComponent<KDR::Log::ConsoleLogger>();
  go->AddComponent<KDR::Log::HolderLogger>();
  go->AddComponent<BattleManager>();
  BattleManagerLog::Log("bob", BM::LogAction::InputCode, "Code:used", "", "1");
  EXPECT_TRUE(log.Contains("[InputCode-Player]")) << "the console sink wrote the audit";
  EXPECT_TRUE(log.Contains("bob"));
}

// ---- characters

TEST_F(HubTest, SavingARecordTwiceQueuesItOnce) {
  auto bob = AddCharacter(*hub, "bob", 0);
  hub->SaveCharacterData(*bob);
  hub->SaveCharacterData(*bob);
  ASSERT_EQ(hub->saveCharacterDatas.size(), 1u);
  // SaveCharacterData takes a plain reference, but what is queued is the shared record the hub
  // holds.
  EXPECT_EQ(hub->saveCharacterDatas.items()[0], bob);
}

// A connected player: counts the records it is told to load.
class AdminSaveListener : public platform::Component, public NullPlayerBehavior {
 public:
  // Keeps the records in the order they arrive and as pointers, so a test can tell whether the
  // player got the very object the hub holds.
  std::vector<std::shared_ptr<BM::CharacterData>> loaded;
  void LogicLoadCharacterData(const std::shared_ptr<BM::CharacterData>& record, bool) override {
    loaded.push_back(record);
  }
};

// Follows one name through an edit and a reload. Either way the hub must hold the new record and
// the connected player must load it, or the player would go on with old data.
TEST_F(HubTest, AnAdministratorsSaveOrAReloadReplacesTheRecordAndTheConnectedPlayerLoadsIt) {
  auto bob = AddCharacter(*hub, "bob", 0);
  auto* player = platform::GameObject::Create("Player")->AddComponent<AdminSaveListener>();
  hub->RegisterPlayerBehavior("bob", player);
  // A separate object with the same id, as an editor would send it. The hub takes this object in
  // place of its own and does not copy the fields over.
  auto edited = std::make_shared<BM::CharacterData>(*bob);
  edited->gold = 777;
  hub->AdminSaveCharacterData(edited);
  hub->AdminSaveCharacterData(edited);
  EXPECT_EQ(hub->GetCharacterData("bob"), edited);
  ASSERT_EQ(hub->saveCharacterDatas.size(), 1u) << "queued once";
  // Saving twice queues the record once but reaches the player twice, since each save may carry
  // new values.
  ASSERT_EQ(player->loaded.size(), 2u);
  EXPECT_EQ(player->loaded[0], edited);

  auto carol = std::make_shared<BM::CharacterData>();
  carol->id = "carol";
  carol->gold = 5;
  hub->AdminSaveCharacterData(carol);
  EXPECT_FALSE(hub->saveCharacterDatas.Contains(carol.get())) << "a record the hub does not hold is not queued";
  // Read from storage without a flush, which shows the record did not wait in a queue.
  const auto stored = KDR::Persistence::AdapterStorage::singleton().GetCharacterData("carol");
  ASSERT_TRUE(stored) << "it goes straight to storage";
  EXPECT_EQ(stored->gold, 5);
  // Null is ignored: the player is not told to load anything.
  hub->AdminSaveCharacterData(nullptr);
  EXPECT_EQ(player->loaded.size(), 2u);

  // A reload from storage reaches the connected player too; a name not loaded stays unloaded.
  KDR::Persistence::AdapterStorage::singleton().SaveCharacter(edited, true);
  hub->UpdateCharacterFromDatabase("bob");
  ASSERT_EQ(player->loaded.size(), 3u);
  EXPECT_EQ(player->loaded.back(), hub->GetCharacterData("bob"));
  EXPECT_EQ(player->loaded.back()->gold, 777);
  // A name that is not loaded must not leave an empty entry in the map.
  hub->UpdateCharacterFromDatabase("dave");
  EXPECT_EQ(hub->characterDatas.count("dave"), 0u);
}

// A record is saved only if the hub holds its id. Otherwise an error is logged and nothing is
// queued, so a stray object cannot overwrite stored data.
TEST_F(HubTest, ARecordTheHubDoesNotHoldIsNotQueued) {
  BM::CharacterData stranger;
  stranger.id = "stranger";
  hub->SaveCharacterData(stranger);
  EXPECT_TRUE(hub->saveCharacterDatas.empty());
  EXPECT_TRUE(log.Contains("SaveCharacterData: CRITICAL - Character 'stranger' not in characterDatas"));
}

TEST_F(HubTest, ARecordOfAnOlderSeasonIsKeptResetAndGivenCollectionStats) {
  // The server is in season 5 and the record in season 4. Saving notices the gap and resets the
  // record before it is queued.
  hub->serverConfig->seasonId = 5;
  auto bob = AddCharacter(*hub, "bob", 4);
  // The reset needs the wallet. Without one it gives up, as the next test shows.
  AddWallet("bob");
  bob->gold = 77;
  auto skin = std::make_shared<BM::Equipment>();
  skin->equipmentType = BM::EquipmentType::SkinRun;
  bob->collections = {skin};

  hub->SaveCharacterData(*bob);

  ASSERT_TRUE(hub->characterDataReset.count("bob"));
  EXPECT_EQ(hub->characterDataReset["bob"]->seasonId, 4) << "the copy is the record as it was";
  // The live record is reset in place, so the copy must be an object of its own to keep the old
  // season and values.
  EXPECT_NE(hub->characterDataReset["bob"], bob);
  EXPECT_EQ(bob->seasonId, 5);
  ASSERT_EQ(skin->stats.size(), 1u);
  const auto& stat = *skin->stats[0];
  // Value and kind are drawn at random, so the test checks the range from 3 to 5 and that the kind
  // is one of collectionStats.
  EXPECT_GE(stat.value, 3.0f);
  EXPECT_LE(stat.value, 5.0f);
  EXPECT_EQ(stat.statDataType, BM::StatDataType::Multipler);
  EXPECT_NE(std::find(BattleManager::collectionStats.begin(), BattleManager::collectionStats.end(), stat.statType),
            BattleManager::collectionStats.end());
  EXPECT_EQ(hub->saveCharacterDatas.size(), 1u);
  EXPECT_TRUE(log.Contains("bob Reset season by check CharacterData"));

  // The record now carries season 5, so a second save leaves it alone. Otherwise each save would
  // add another stat to the skin.
  hub->SaveCharacterData(*bob);
  EXPECT_EQ(skin->stats.size(), 1u) << "a record of the server's season is not checked again";
}

// If the reset gives up, the season stays at 4 but the save still goes ahead, so the player's
// progress is not lost.
TEST_F(HubTest, AResetThatCannotRunStillQueuesTheRecordOnce) {
  hub->serverConfig->seasonId = 5;
  auto bob = AddCharacter(*hub, "bob", 4);  // no wallet: the reset gives up
  hub->SaveCharacterData(*bob);
  EXPECT_EQ(bob->seasonId, 4);
  EXPECT_EQ(hub->saveCharacterDatas.size(), 1u);
}

TEST_F(HubTest, ProtectedItemsComeBackAndTheCountIsOfThoseGivenBack) {
  auto wallet = AddWallet("bob");
  auto item = [](BM::EquipmentType type, const char* madeBy) {
    auto e = std::make_shared<BM::Equipment>();
    e->equipmentType = type;
    e->madeBy = madeBy;
    return e;
  };
  // Two weapons differ only in their maker: the one made for the tournament stays protected, the
  // other comes back. The ingredient goes to a list of its own.
  auto ingredient = item(BM::EquipmentType::Ingredient, "");
  auto sword = item(BM::EquipmentType::Weapons, "");
  auto other = item(BM::EquipmentType::Weapons, "QM Tournament");
  wallet->protectedWalletItems = {ingredient, sword, other};

  // Three items are protected and two come back, so the result is 2. Each one's state is changed
  // to match the list it moves to.
  EXPECT_EQ(hub->RestoreItemForCharacter(*wallet, "bob"), 2);
  EXPECT_EQ(wallet->ingredients.size(), 1u);
  EXPECT_EQ(ingredient->state, BM::EquipmentState::Ingredient);
  EXPECT_EQ(wallet->nfts.size(), 1u);
  EXPECT_EQ(sword->state, BM::EquipmentState::Inventory);
  ASSERT_EQ(wallet->protectedWalletItems.size(), 1u);
  EXPECT_EQ(wallet->protectedWalletItems[0], other);
  EXPECT_EQ(hub->RestoreItemForCharacter(*wallet, "bob"), 0) << "nothing left to give back";
}

TEST_F(HubTest, StoredRecordsAreReadAfterTheLoadedOnes) {
  auto stored = std::make_shared<BM::CharacterData>();
  stored->id = "carol";
  stored->characterName = "carol";
  // Written past the hub, so carol is in storage but not yet among the loaded records.
  KDR::Persistence::AdapterStorage::singleton().SaveCharacter(stored, true);
  auto bob = AddCharacter(*hub, "bob", 0);

  const auto found = hub->GetCharacterDatas({"carol", "", "bob"});
  ASSERT_EQ(found.size(), 2u);
  // Carol was asked for first, but loaded records come first in the result. Callers cannot match
  // it to the request by position. The empty name is skipped.
  EXPECT_EQ(found[0], bob);
  EXPECT_EQ(found[1]->id.str(), "carol");
  EXPECT_FALSE(found[1]->isOnline);
  // Reading a record from storage also loads it into the hub, so later calls share this one
  // object.
  EXPECT_EQ(hub->GetCharacterData("carol"), found[1]) << "now loaded";
}

// Not every tile bonus has a level: AutomationTile21 gives -1, the same answer as a bonus that has
// nothing to do with tiles.
TEST(HubRules, AutomationTileVipLevels) {
  using V = BM::VipBonusType;
  const std::pair<V, int32_t> cases[] = {{V::AutomationTile11, 11}, {V::AutomationTile20, 20},
                                         {V::AutomationTile21, -1}, {V::AutomationTile31, 31},
                                         {V::AutomationTile34, 34}, {V::GoldRate, -1}};
  for (const auto& [type, level] : cases) EXPECT_EQ(BattleManager::GetAutomationTileVipLevel(type), level);
}

TEST_F(HubTest, ClansAppearOnTheDayTheConfigurationNames) {
  auto config = std::make_shared<BM::GameDataConfig>();
  // The clans appear once three days have passed: day 2 is still before, day 3 is not.
  config->clanDayAppear = 3;
  hub->SetGameDataConfig(config);
  const std::pair<double, bool> cases[] = {{0, true}, {2, true}, {3, false}, {10, false}};
  for (const auto& [daysAgo, before] : cases) {
    // Starting at 01:00 with the clock at noon leaves half a day of slack, so the result does not
    // hang on the exact hour: 2 days ago is 2 days and 11 hours.
    hub->serverConfig->startSeasonDate = Stamp(clock.Date().AddDays(-daysAgo).AddHours(1));
    EXPECT_EQ(hub->IsBeforeClanAppearDay(), before) << daysAgo;
  }
}

// ---- wallets, clans and currencies

TEST_F(HubTest, CurrencyLandsOnTheWalletTheClanOrTheRecordAndQueuesIt) {
  auto bob = AddCharacter(*hub, "bob", 0);
  auto wallet = AddWallet("bob");
  auto clan = std::make_shared<BM::ClanData>();
  clan->clanName = "Wolves";
  hub->clanDatas["Wolves"] = clan;
  // The clan is found through the record's clanId. This link is what lets the clan diamonds below
  // reach it.
  bob->clanId = "Wolves";

  // The currency id decides where the amount goes: coins to the wallet, diamonds to the clan, gold
  // to the character. Whichever was changed is queued for saving.
  hub->AddCurrencyData("bob", BM::CurrencyData(7, static_cast<int32_t>(BM::CurrencyID::QMCoin)), false, true);
  hub->AddCurrencyData("bob", BM::CurrencyData(3, static_cast<int32_t>(BM::CurrencyID::ClanDiamond)), false, true);
  hub->AddCurrencyData("bob", BM::CurrencyData(5, static_cast<int32_t>(BM::CurrencyID::Gold)), false, true);
  EXPECT_EQ(wallet->token, 7);
  EXPECT_EQ(clan->diamond, 3);
  EXPECT_EQ(bob->gold, 5);
  EXPECT_EQ(hub->saveWalletDatas.size(), 1u);
  EXPECT_EQ(hub->saveClanDatas.size(), 1u);
  EXPECT_EQ(hub->saveCharacterDatas.size(), 1u);

  // 5 - 6 would be -1. The payment is refused as a whole and not cut down to what is there, so the
  // gold stays at 5.
  hub->AddCurrencyData("bob", BM::CurrencyData(-6, static_cast<int32_t>(BM::CurrencyID::Gold)), false, true);
  EXPECT_EQ(bob->gold, 5) << "a payment below zero is refused";
  EXPECT_TRUE(log.Contains("the result would be negative"));
}

TEST_F(HubTest, BoxPreviewsReachTheHubsGuardedBoxRulesThroughItsPort) {
  BM::DataHolder& data = BM::DataHolder::CreateInstance();
  // Builds a pack with a chance of 100. Where the smallest and largest number are equal as well,
  // the draw has just one possible outcome.
  const auto pack = [](BM::ItemClass kind, int32_t id, int32_t min, int32_t max) {
    auto p = std::make_shared<BM::RandomPack>();
    p->itemClass = kind, p->itemId = id, p->minNumber = min, p->maxNumber = max, p->chance = 100;
    return p;
  };
  auto outer = data.AddData<BM::Box>();
  auto inner = data.AddData<BM::Box>();
  // Each box holds a card and the other box, so following the contents blindly would never end.
  // The listing goes from card 5 into the inner box, finds card 6, and stops at the outer box it
  // has already seen.
  outer->randomPacks = {pack(BM::ItemClass::Card, 5, 3, 3), pack(BM::ItemClass::Box, inner->id, 1, 1)};
  inner->randomPacks = {pack(BM::ItemClass::Card, 6, 1, 1), pack(BM::ItemClass::Box, outer->id, 1, 1)};
  BM::IDataHub* port = platform::Service<BM::IDataHub>::Get();
  ASSERT_TRUE(port);
  std::vector<int32_t> possible;
  for (const auto& p : port->GetAllPossibleRandomPacks(*outer)) possible.push_back(p->itemId);
  EXPECT_EQ(possible, (std::vector<int32_t>{5, 6})) << "a box inside itself is listed once";
  // The range is 3 to 3 at full chance, so exactly one pack with the number 3 must come out.
  const auto drawn = port->GetItemPackFromRandomPacks({pack(BM::ItemClass::Card, 5, 3, 3)});
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0]->number, 3);
  EXPECT_TRUE(port->IsTier4Ingredient(362));
  EXPECT_FALSE(port->IsTier4Ingredient(15));
}

TEST(HubRules, ClanCurrencies) {
  // The clan ids are no unbroken range: 27 lies between 15 and 29 and is not one of them. A new
  // currency has to be added to the rule by hand.
  const std::pair<int32_t, bool> cases[] = {{8, true},  {10, true},  {15, true},  {29, true}, {42, true},
                                            {49, true}, {27, false}, {55, false}, {1, false}, {-1, false}};
  for (const auto& [id, clan] : cases)
    EXPECT_EQ(BattleManager::IsClanCurrency(static_cast<BM::CurrencyID>(id)), clan) << id;
}

TEST_F(HubTest, TheRecordsReachThisHubThroughTheirInterfaces) {
  auto bob = AddCharacter(*hub, "bob", 0);
  AddWallet("bob");
  BM::IDataHub* records = platform::Service<BM::IDataHub>::Get();
  ASSERT_TRUE(records);
  EXPECT_EQ(records->GetCharacterData("bob"), bob);
  // Saved through the interface, yet it lands in the queue of this hub, so both ways lead to the
  // same records.
  records->SaveCharacterData(*bob);
  EXPECT_EQ(hub->saveCharacterDatas.size(), 1u);

  ScratchContext other("other");
  EXPECT_EQ(platform::Service<BM::IDataHub>::Get(), nullptr) << "a context without a hub sees none";
}

// ---- mails

TEST_F(HubTest, EachReceiverGetsAMailWithItsOwnPacks) {
  // Two mails come out of three receivers, since the empty name is skipped.
  hub->CreateMail({"bob", "", "carol"}, R"([{"itemClass":4,"itemId":1,"number":50,"rareType":0,"level":0}])", "System",
                  "Leaderboard Reward", "sent");
  // A pointer to the hub's own list and not a copy: the mail sent further down appears in it
  // without asking again.
  const auto* bobs = hub->GetPlayerMails("bob");
  const auto* carols = hub->GetPlayerMails("carol");
  ASSERT_TRUE(bobs && carols);
  ASSERT_EQ(bobs->size(), 1u);
  const auto& mail = *(*bobs)[0];
  EXPECT_EQ(mail.title.str(), "Leaderboard Reward");
  EXPECT_EQ(mail.mailState, BM::MailState::New);
  ASSERT_EQ(mail.itemPacks.size(), 1u);
  EXPECT_EQ(mail.itemPacks[0]->number, 50);
  // Each mail has its own pack objects. Were they shared, a change to bob's reward would change
  // carol's as well.
  EXPECT_NE(mail.itemPacks[0], (*carols)[0]->itemPacks[0]);
  EXPECT_EQ(hub->GetPlayerMails(""), nullptr);

  // Rewards that cannot be read do not stop the mail. It arrives without packs, and the log tells
  // of it.
  hub->CreateMail({"bob"}, "not json", "System", "t", "d");
  EXPECT_EQ(bobs->size(), 2u);
  EXPECT_TRUE((*bobs)[1]->itemPacks.empty());
  EXPECT_TRUE(log.Contains("CreateMail: the rewards do not read as item packs"));
}

// ---- market settings

TEST(HubSettings, TheOrderReadyDelayComesFromTheSettingAndABadValueKeepsTheDefault) {
  // Whole numbers from 0 to 86400 are taken as they are. Anything else leaves the default of 300:
  // 86401 is too large, and "5s" fails because the whole text has to be a number.
  const struct {
    const char* value;
    float seconds;
  } cases[] = {{"0", 0}, {"45", 45}, {"86400", 86400}, {"86401", 300}, {"-1", 300}, {"5s", 300}, {"", 300}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // A new context and log for each value, so neither the setting nor a warning carries over to
    // the next.
    ScratchContext context("orders");
    platform::LogCapture log;
    context.engine.environment().SetVariable("GAME_ORDER_READY_SECONDS", c.value);
    BattleManager* hub = MakeHub(nullptr);
    hub->ReadMarketSettings();
    EXPECT_EQ(hub->orderReadySeconds, c.seconds);
    // The warning is expected just where the default is. This works because no valid value in the
    // table is itself 300.
    EXPECT_EQ(log.Contains("GAME_ORDER_READY_SECONDS is not a number"), c.seconds == 300);
  }
}

// ---- gift codes

TEST(HubSettings, BeginnerCodesComeFromTheSetting) {
  ScratchContext context("codes");
  // Set before the hub is made, which reads it then. The list is split at the commas, blanks
  // around a code are cut off and the empty piece in the middle is dropped.
  context.engine.environment().SetVariable(BattleManager::kBeginnerCodesSetting, " AAAA-BBBB-CCCC, ,DDDD-EEEE-FFFF");
  BattleManager* hub = MakeHub(nullptr);
  EXPECT_EQ(hub->codeBeginner, (std::vector<std::string>{"AAAA-BBBB-CCCC", "DDDD-EEEE-FFFF"}));
}

TEST(HubSettings, GiftCodesAndTheBeginnerRewardComeFromTheSettingsAndBadEntriesAreSkippedUnlogged) {
  ScratchContext context("codes");
  platform::LogCapture log;
  auto& env = context.engine.environment();
  // Beginner codes are listed without a reward; they all share the one from the beginner reward
  // setting below, here bundle 4 and amount 10.
  env.SetVariable(BattleManager::kBeginnerCodesSetting, "AAAA-BBBB-CCCC");
  // An entry reads code=bundle:amount. "spring2026ab=12:50" is stored in capitals as bundle 12 and
  // amount 50. Six entries are skipped: one code is too short, one grants nothing, one has a
  // negative bundle with an amount, one has no "=", one repeats a code and one has a bad number.
  env.SetVariable(BattleManager::kGiftCodesSetting,
                  " spring2026ab=12:50, BONUSONLY123=0:5,SHORT=1:1,NOREWARD1234=-1:0,NEGATIVE1234=-2:5,"
                  "NOEQUALS1234,BONUSONLY123=3:3,BADNUMBER123=1x:2");
  env.SetVariable(BattleManager::kBeginnerRewardSetting, "4:10");
  BattleManager* hub = MakeHub(nullptr);
  using Reward = BattleManager::GiftCodeReward;
  const struct {
    const char* code;
    std::optional<Reward> reward;
  } cases[] = {{"SPRING2026AB", Reward{12, 50}},  {"BONUSONLY123", Reward{0, 5}},
               {"AAAA-BBBB-CCCC", Reward{4, 10}}, {"spring2026ab", std::nullopt},
               {"SHORT", std::nullopt},           {"NOREWARD1234", std::nullopt},
               {"NEGATIVE1234", std::nullopt},    {"NOEQUALS1234", std::nullopt},
               {"BADNUMBER123", std::nullopt},    {"", std::nullopt}};
  for (const auto& c : cases) {
    const auto found = hub->FindGiftCode(c.code);
    // Stops before either optional is read, so both hold a value further down.
    ASSERT_EQ(found.has_value(), c.reward.has_value()) << c.code;
    if (found) {
      EXPECT_EQ(found->bundleId, c.reward->bundleId) << c.code;
      EXPECT_EQ(found->qmAmount, c.reward->qmAmount) << c.code;
    }
  }
  // The later "3:3" for the same code does not replace the first entry; it counts among the
  // skipped ones.
  EXPECT_EQ(hub->giftCodes.at("BONUSONLY123").bundleId, 0) << "the first of a repeated code holds";
  EXPECT_TRUE(log.Contains("6 entries of GAME_GIFT_CODES were skipped"));
  // Whoever reads a code can use it, so the log gives only how many entries were skipped and none
  // of the codes.
  for (const char* code : {"SPRING2026AB", "spring2026ab", "NOREWARD1234", "SHORT"}) EXPECT_FALSE(log.Contains(code));
}

TEST(HubSettings, WithoutTheBeginnerRewardTheBeginnerCodesGrantNothing) {
  ScratchContext context("codes");
  context.engine.environment().SetVariable(BattleManager::kBeginnerCodesSetting, "AAAA-BBBB-CCCC");
  context.engine.environment().UnsetVariable(BattleManager::kBeginnerRewardSetting);
  // Points to a settings file that does not exist, so that no reward from a file on the machine
  // can slip into the test.
  context.engine.environment().SetVariable("GAME_SETTINGS_FILE", (context.scratch.path() / "none.cfg").string());
  BattleManager* hub = MakeHub(nullptr);
  // The code itself is known, but with no reward to give it is treated as if it did not exist.
  EXPECT_FALSE(hub->FindGiftCode("AAAA-BBBB-CCCC"));
}

TEST(HubSettings, TheDevelopmentSettingsHoldTheFiveBeginnerCodes) {
  ScratchContext context("codes");
  // With the variable unset and no settings file to read, the codes come from the built-in
  // settings.
  context.engine.environment().UnsetVariable(BattleManager::kBeginnerCodesSetting);
  context.engine.environment().SetVariable("GAME_SETTINGS_FILE", (context.scratch.path() / "none.cfg").string());
  BattleManager* hub = MakeHub(nullptr);
  ASSERT_EQ(hub->codeBeginner.size(), 5u);
  for (const auto& code : hub->codeBeginner) {
    // Three groups of four with two dashes make 14 characters. Stopping here on a shorter code
    // keeps the index reads below within the text.
    ASSERT_EQ(code.size(), 14u) << code;
    EXPECT_EQ(code[4], '-');
    EXPECT_EQ(code[9], '-');
  }
}

// ---- the file store

TEST(HubStore, ASavedRecordIsInTheStoreAfterARestart) {
  // Declared outside the first context so that the folder outlives it and the second one finds the
  // same files.
  platform::testing::ScratchFolder data;
  {
    ScratchContext first("first");
    UseFileStore(data.str());
    DateTime clock = Noon();
    BattleManager* hub = MakeHub(&clock);
    auto bob = AddCharacter(*hub, "bob", 0);
    bob->gold = 41;
    // This only queues the record. No flush follows, so the test relies on the write made when the
    // first hub goes.
    hub->SaveCharacterData(*bob);
  }  // the hub writes what is queued when it goes
  ScratchContext second("second");
  UseFileStore(data.str());
  DateTime clock = Noon();
  BattleManager* hub = MakeHub(&clock);
  // A new hub starts without the stored records; they are loaded by this call.
  hub->LoadStoredData();
  auto bob = hub->GetCharacterData("bob");
  ASSERT_TRUE(bob);
  EXPECT_EQ(bob->gold, 41);
}

TEST(HubStore, QueuesAreWrittenInTurnsWhileTheServerRuns) {
  ScratchContext context("turns");
  auto store = UseFileStore(context.DataFolder());
  DateTime clock = Noon();
  BattleManager* hub = MakeHub(&clock);
  auto bob = AddCharacter(*hub, "bob", 0);
  hub->SaveCharacterData(*bob);
  // The time passed in adds up: half a second is too early, and the second half makes a full
  // second, when the characters are due.
  hub->SaveDueQueues(0.5f);
  EXPECT_EQ(hub->saveCharacterDatas.size(), 1u) << "not due yet";
  hub->SaveDueQueues(0.5f);
  EXPECT_TRUE(hub->saveCharacterDatas.empty());
  // Read back from the store, which shows the emptied queue was written and not just dropped.
  EXPECT_TRUE(store->GetCharacterData("bob"));
  EXPECT_EQ(hub->saveSummary.characters, 1);
}

// A failed write confirms nothing: the replies waiting hear of it, and the hub's records are back as
// stored, in the objects it holds; a record never stored leaves the hub.
TEST(HubStore, AFailedWritePutsTheRecordsBackAndTheRepliesHearOfIt) {
  ScratchContext context("failing");
  // A file layer whose writes fail while full is set, so the test can break the store and mend it
  // again.
  auto disk = std::make_shared<store_test::FullDiskFiles>();
  UseFileStore(context.DataFolder(), disk);
  platform::LogCapture log;
  DateTime clock = Noon();
  BattleManager* hub = MakeHub(&clock);
  auto bob = AddCharacter(*hub, "bob", 0);
  bob->gold = 41;
  hub->SaveCharacterData(*bob);
  // Puts bob into the store with 41 gold. This is the state the failed write has to lead back to.
  hub->FlushSaveQueues();

  disk->full = true;
  // Two unsaved changes of different kinds: bob has an older version in the store, ann has none.
  bob->gold = 99;
  hub->SaveCharacterData(*bob);
  auto ann = AddCharacter(*hub, "ann", 0);
  hub->SaveCharacterData(*ann);
  std::vector<bool> replies;
  hub->WhenStored([&](bool stored) { replies.push_back(stored); });
  EXPECT_TRUE(replies.empty()) << "a reply waits for its commit";
  // No time has passed, so the queue would not be due by the clock. The waiting reply alone brings
  // the write forward.
  hub->SaveDueQueues(0);  // a reply waits: committed in this frame
  EXPECT_EQ(replies, (std::vector<bool>{false}));
  EXPECT_EQ(hub->GetCharacterData("bob"), bob) << "the same object";
  // The gold is put back in the same object, so anyone who holds a pointer to bob sees the stored
  // value and not the lost 99.
  EXPECT_EQ(bob->gold, 41);
  EXPECT_EQ(hub->GetCharacterData("ann"), nullptr);
  // The failed changes are not kept for another try. The queue is empty and the error is noted in
  // the summary.
  EXPECT_TRUE(hub->saveCharacterDatas.empty());
  EXPECT_TRUE(hub->saveSummary.hasError);

  disk->full = false;
  // Nothing is queued any more, but the new reply is still answered, now with true. The first
  // reply is not called a second time.
  hub->WhenStored([&](bool stored) { replies.push_back(stored); });
  hub->SaveDueQueues(0);
  EXPECT_EQ(replies, (std::vector<bool>{false, true}));
}

}  // namespace battle_manager_test
