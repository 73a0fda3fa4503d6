// The built-in data set: every table loads without an error, the ids the game's code names are
// there with the kinds it expects, and the records point only at records that exist. Also the
// whole set loaded from a download folder, with one broken table falling back.
#include <gtest/gtest.h>

#include <vector>
#include "data/model/CurrencyData.h"

#include "data/records/Arena.h"
#include "data/records/Card.h"
#include "data/records/CharacterTitle.h"
#include "data/records/Dialog.h"
#include "data/records/GameEvent.h"
#include "data/records/Item.h"
#include "data/records/LeaderboardConfig.h"
#include "data/records/Message.h"
#include "data/records/NewArenaConfig.h"
#include "data/records/Quest.h"
#include "data/records/SeasonEventReward.h"
#include "data/records/ServerInfo.h"
#include "data/tests/DataHolderTestSupport.h"

namespace registry_test {

using namespace KDR::DataModels::BaseModels;
using E = EquipmentType;

// Finds the resource folder without a configured path: GAME_RESOURCES_DIR decides when it is set,
// otherwise the folder is worked out from where this source file lies.
fs::path RepositoryResources() {
  // A variable that is set but holds no text counts as unset, so a build script can clear it
  // without sending the tests to an empty path.
  const char* dir = std::getenv("GAME_RESOURCES_DIR");
  if (dir && *dir) return dir;
  // The three steps drop the file name, then tests, then data, which leaves the folder that holds
  // both data and resources. Moving this file to another depth changes the number of steps needed.
  // A relative __FILE__ is resolved against the working directory of the run.
  return fs::path(__FILE__).parent_path().parent_path().parent_path() / "resources";
}

// Runs on the game's real data files, where the other registry fixtures write small files of their
// own. A change to the data alone can therefore fail these tests.
class BuiltInDataTest : public RegistryFixture {
 protected:
  // The path is set in the constructor so that it is in place before a test body creates the
  // registry and reads the first file.
  BuiltInDataTest() { engine_.environment().SetResourcesPath(RepositoryResources().string()); }

  // Init(true) reads built-in files only, so the result does not depend on versions or on a
  // download.
  DataHolder& LoadBuiltIn() {
    DataHolder& data = DataHolder::CreateInstance();
    data.Init(true);
    return data;
  }
  // Stops at the first bad log line and adds its text as a failure, so the report shows the load
  // error itself and not just a false result.
  bool NoLoadErrors() const {
    // Two things make a line bad: a level other than Info, or the word "error" in it. The second
    // test also catches an Info line that reports an error; it is case-sensitive.
    for (const auto& line : log_.Lines())
      if (line.level != platform::LogLevel::Info || line.text.find("error") != std::string::npos) {
        ADD_FAILURE() << line.text;
        return false;
      }
    return true;
  }
};

// GetData takes a position in the table, so a row whose id differed from its place would be handed
// out under another number. That is why the ids are compared with the loop index.
TEST_F(BuiltInDataTest, EveryTableLoadsAndKeepsIdsEqualToPositions) {
  DataHolder& data = LoadBuiltIn();
  EXPECT_TRUE(NoLoadErrors());
  // Copying into a std::vector gives both sides of the comparison the same type, whatever
  // container the registry uses.
  EXPECT_EQ(std::vector<int32_t>(data.languageIDs.begin(), data.languageIDs.end()), (std::vector<int32_t>{12, 17}));
  EXPECT_EQ(data.gameVersion->dataVersion, "1");
  ASSERT_EQ(data.dataNames.size(), 16u);
  for (const auto& type : data.dataNames) EXPECT_GT(data.CountOf(type->Type()), 0) << type->Name();
  // The argument carries only a type. No record has to be built to choose T, which matters because
  // a new record takes its id from the registry's current count.
  auto checkIds = [&](auto tag) {
    using T = typename decltype(tag)::type;
    auto table = data.GetDatas<T>();
    // A failed ASSERT returns from this lambda only, so the tables after it are still checked.
    ASSERT_TRUE(table);
    for (std::size_t i = 0; i < table->size(); ++i) {
      ASSERT_TRUE((*table)[i]) << T::RecordName() << " " << i;
      // The cast reads the id held by BaseData, even for a record type that declares a member of
      // the same name.
      EXPECT_EQ(static_cast<const BaseData&>(*(*table)[i]).id, static_cast<int32_t>(i)) << T::RecordName();
    }
  };
  // These are 15 of the 16 tables. Message is not among them: its id is a text such as "welcome",
  // which cannot be compared with a position.
  checkIds(std::type_identity<Card>{});
  checkIds(std::type_identity<Item>{});
  checkIds(std::type_identity<Box>{});
  checkIds(std::type_identity<Currency>{});
  checkIds(std::type_identity<Bundle>{});
  checkIds(std::type_identity<Dialog>{});
  checkIds(std::type_identity<CharacterTitle>{});
  checkIds(std::type_identity<Quest>{});
  checkIds(std::type_identity<GameEvent>{});
  checkIds(std::type_identity<Arena>{});
  checkIds(std::type_identity<NewArenaConfig>{});
  checkIds(std::type_identity<Notification>{});
  checkIds(std::type_identity<ServerInfo>{});
  checkIds(std::type_identity<LeaderboardConfig>{});
  checkIds(std::type_identity<SeasonEventReward>{});
  for (int i = 0; i < data.GetDataCount<Dialog>(); ++i)
    if (data.GetData<Dialog>(i)->isAvailable) {
      // GetName falls back to the default language when a translation is empty, so this fails for
      // a dialog with neither text, not for one that merely lacks its French.
      EXPECT_FALSE(data.GetData<Dialog>(i)->GetName(1).empty()) << "dialog " << i;
    }
}

// Since an id is a row's place, inserting or deleting a row in a data file shifts the records
// after it. The literal ids below turn such a shift into a failure.
TEST_F(BuiltInDataTest, TheIdsTheCodeNamesAreThere) {
  DataHolder& data = LoadBuiltIn();
  struct CardCase {
    int id;
    E type;
  };
  for (const auto& c : std::vector<CardCase>{
           {0, E::Hair},       {10, E::FaceHair},   {31, E::Body},           {88, E::Eye},        {32, E::Item},
           {33, E::Mob},       {35, E::Key},        {67, E::Ingredient},     {126, E::Building},  {171, E::Building},
           {218, E::Building}, {2231, E::Building}, {2233, E::BuildingPart}, {2368, E::Building}, {3653, E::Building},
           {3651, E::Mob},     {3652, E::Mob},      {780, E::Mob},           {782, E::Summon},    {900, E::BuffItem},
           {905, E::BuffItem}, {1097, E::Chest},    {1853, E::Item},         {1488, E::Back},     {1530, E::Weapons},
           {3662, E::Horse},   {754, E::Pet}}) {
    auto card = data.GetData<Card>(c.id);
    // Asserted, not expected, because the next lines dereference the card.
    ASSERT_TRUE(card) << c.id;
    EXPECT_TRUE(card->isAvailable) << c.id;
    EXPECT_EQ(card->equipmentType, c.type) << c.id;
    EXPECT_FALSE(card->GetName(0).empty()) << c.id;
  }
  // No null check is needed here: the loop above has already asserted that cards 0, 10, 31 and 88
  // exist.
  for (int id : {0, 10, 31, 88}) EXPECT_TRUE(Card::IsDefaultSkin(id) && !data.GetData<Card>(id)->canDrop);
  // The ingredient lists of tile breaks and crafting name these cards: a weapon under one of
  // these ids would land in the ingredient bag. A beginner quest that asks for an ingredient of a
  // stat gives 64, 66 or 69 for health, damage and defense.
  for (int id : {64, 65, 66, 67, 68, 69, 70, 71, 225, 226, 227, 228, 229, 359, 360, 361, 362, 814, 899, 999, 1066}) {
    auto card = data.GetData<Card>(id);
    ASSERT_TRUE(card && card->isAvailable) << "ingredient " << id;
    EXPECT_EQ(card->equipmentType, E::Ingredient) << id;
    // The first stat must exist and be set. The checks after this loop read stats[0] of cards 64,
    // 66 and 69 directly and rely on it.
    ASSERT_FALSE(card->stats.empty() || !card->stats[0]) << id;
  }
  EXPECT_EQ(data.GetData<Card>(64)->stats[0]->statType, StatType::Health);
  EXPECT_EQ(data.GetData<Card>(66)->stats[0]->statType, StatType::Damage);
  EXPECT_EQ(data.GetData<Card>(69)->stats[0]->statType, StatType::Defense);
  EXPECT_EQ(data.GetData<Card>(3651)->GetName(0), "Catapult");

  for (int id : {67, 77, 324, 335, 364, 365, 366, 420, 421, 422, 566, 305, 333, 358, 399})
    EXPECT_TRUE(data.GetData<Quest>(id) && data.GetData<Quest>(id)->isAvailable) << "quest " << id;
  for (int id : {41, 42,  43,  44,  50,  53,  70,  71,  72,  79,  80,  81,  82,  89,  90,
                 91, 124, 170, 191, 216, 241, 266, 599, 601, 605, 607, 611, 613, 733, 735})
    EXPECT_TRUE(data.GetData<Box>(id) && data.GetData<Box>(id)->isAvailable) << "box " << id;
  for (int id : {0, 89, 90, 224, 319, 552, 1313, 1558, 1581})
    EXPECT_FALSE(data.GetData<Dialog>(id)->GetName(0).empty()) << id;
  EXPECT_EQ(data.GetData<Dialog>(90)->GetName(0), "OK");
  // Language position 1 is French, the second entry of the language list; position 0 is the
  // default.
  EXPECT_EQ(data.GetData<Dialog>(89)->GetName(1), "Annuler");
  EXPECT_EQ(data.GetNewArenaIndexFromId(5), 5);
  // The faction war fights in the war land's arena.
  EXPECT_EQ(data.GetData<NewArenaConfig>(5)->landName, "WarLand");
  EXPECT_EQ(data.GetData<NewArenaConfig>(5)->arenaPosition.x, 0.0f);
  EXPECT_EQ(data.GetData<NewArenaConfig>(5)->arenaPosition.y, 424.0f);
  EXPECT_EQ(data.GetData<Arena>(1)->arenaType, ArenaType::ClanWar);

  // Walks the enum and not the table, so a new CurrencyID without a row in the data fails here.
  for (CurrencyID id : KDR::EnumValues<CurrencyID>()) {
    auto currency = data.GetData<Currency>(static_cast<int>(id));
    ASSERT_TRUE(currency) << KDR::EnumName(id);
    EXPECT_TRUE(currency->isAvailable);
    // Looks the id up again from the currency's code. Two currencies with one code could not both
    // pass, as one code gives one id.
    EXPECT_EQ(data.GetCurrencyId(currency->Code), static_cast<int>(id)) << KDR::EnumName(id);
  }
  // The row has to be present although it is unavailable: it holds position 18, and the
  // dereference needs it.
  EXPECT_FALSE(data.GetData<Currency>(18)->isAvailable) << "18 is reserved";
  for (GameEventId id : KDR::EnumValues<GameEventId>())
    EXPECT_EQ(data.GetData<GameEvent>(static_cast<int>(id))->gameEventId, id);
  EXPECT_EQ(data.GetData<ServerInfo>(0)->ServerId, "0");
  EXPECT_EQ(data.GetData<Message>(0)->id, "welcome");
}

TEST_F(BuiltInDataTest, QueriesFindEveryKindInTheSet) {
  DataHolder& data = LoadBuiltIn();
  for (DropType drop : {DropType::Skin, DropType::Equipment, DropType::Item, DropType::Scroll, DropType::Ingredient,
                        DropType::Pet, DropType::Horse, DropType::Collection})
    EXPECT_FALSE(data.GetCards(drop, SeasonEventType::None).empty()) << KDR::EnumName(drop);
  // Exactly one event item per season is expected, so adding a second card for the same event
  // means changing this number.
  for (SeasonEventType season : {SeasonEventType::FullMoon, SeasonEventType::Halloween, SeasonEventType::Noel})
    EXPECT_EQ(data.GetCards(DropType::EventItem, season).size(), 1u) << KDR::EnumName(season);
  EXPECT_FALSE(data.GetCraftableCards().empty());
  EXPECT_FALSE(data.GetCyclicQuest().empty());
  EXPECT_FALSE(data.GetQuestIds(true).empty());
  // Counted because the checks inside the loop would also pass if the query found no quest at all.
  int tutorialWithConditions = 0;
  for (const auto& quest : data.GetQuestHaveCondition(QuestCategory::Tutorial)) {
    ++tutorialWithConditions;
    for (const auto& condition : quest->questReciveConditions) {
      ASSERT_TRUE(condition);
      // The base class name here would mean that the concrete condition class named in the data
      // was not the one created.
      EXPECT_NE(condition->TypeName(), "KDR.QuestModule.QuestReciveConditionBase");
    }
  }
  EXPECT_GE(tutorialWithConditions, 2);
  int clanDaily = 0;
  // Only entries that are set count, so null pointers in the result cannot reach the minimum of
  // five.
  for (const auto& quest : data.GetQuestHaveCondition(QuestCategory::ClanDailyQuest)) clanDaily += quest ? 1 : 0;
  EXPECT_GE(clanDaily, 5);
  // The pick is random, so the test asks only that some card comes back for each rarity, not which
  // one.
  for (RareType rare : {RareType::Common, RareType::Rare, RareType::Epic, RareType::Legendary})
    EXPECT_TRUE(data.GetRandomCard(rare, 11)) << KDR::EnumName(rare);
  EXPECT_FALSE(data.GetItems(ItemType::VipStat).empty());
  EXPECT_GT(data.GetDialogCount("", DialogType::Tip), 0);
  EXPECT_EQ(data.GetLanguageNameList(), (std::vector<std::string>{"English", "French"}));
}

// Records refer to each other by plain numbers that nothing checks while they are read. This test
// follows those numbers table by table, so a typing error in the data shows up with the id of the
// record that holds it.
TEST_F(BuiltInDataTest, RecordsPointOnlyAtRecordsThatExist) {
  DataHolder& data = LoadBuiltIn();
  // The same number means a different record for each item class: 32 as a card is not 32 as a box.
  // The class therefore chooses the table. Except for titles, where existence is enough, the
  // target must also be marked available.
  auto available = [&](ItemClass itemClass, int id) -> bool {
    switch (itemClass) {
      case ItemClass::Card: return data.GetData<Card>(id) && data.GetData<Card>(id)->isAvailable;
      case ItemClass::Item: return data.GetData<Item>(id) && data.GetData<Item>(id)->isAvailable;
      case ItemClass::Currency: return data.GetData<Currency>(id) && data.GetData<Currency>(id)->isAvailable;
      case ItemClass::Bundle: return data.GetData<Bundle>(id) && data.GetData<Bundle>(id)->isAvailable;
      case ItemClass::Box: return data.GetData<Box>(id) && data.GetData<Box>(id)->isAvailable;
      // The cast is needed because a shared pointer does not convert to bool implicitly in a
      // return statement; the cases above get their bool from the && operator.
      case ItemClass::CharacterTitle: return static_cast<bool>(data.GetData<CharacterTitle>(id));
      // A class not handled above counts as a broken reference, so a pack using a new item class
      // fails until a case is added.
      default: return false;
    }
  };
  auto box = [&](int id) { return available(ItemClass::Box, id); };
  for (const auto& b : *data.GetDatas<Box>()) {
    // An unavailable box may be incomplete. Nothing that passes the checks here can lead to it,
    // since the look-up above refuses it as well.
    if (!b->isAvailable) continue;
    EXPECT_FALSE(b->randomPacks.empty()) << "box " << b->id;
    for (const auto& p : b->randomPacks)
      EXPECT_TRUE(available(p->itemClass, p->itemId)) << "box " << b->id << " -> " << p->itemId;
  }
  // Bundles are not filtered by availability, so the packs of an unavailable bundle must be valid
  // too.
  for (const auto& b : *data.GetDatas<Bundle>())
    for (const auto& p : b->itemPacks) EXPECT_TRUE(available(p->itemClass, p->itemId)) << "bundle " << b->id;
  for (const auto& q : *data.GetDatas<Quest>()) {
    if (!q->isAvailable) continue;
    EXPECT_TRUE(box(q->boxId)) << "quest " << q->id;
    // The next quest's id is read only when the flag is set; without the flag the number has no
    // meaning here.
    if (q->isNextQuest) {
      EXPECT_TRUE(data.GetData<Quest>(q->nextQuestId)) << "quest " << q->id;
    }
    // A negative id stands for no mob. Without this test the look-up would return null and the
    // next line would dereference it.
    if (q->mobId >= 0) {
      EXPECT_EQ(data.GetData<Card>(q->mobId)->equipmentType, E::Mob) << "quest " << q->id;
    }
    for (const auto& level : q->levels)
      for (int id : level->boxIds) EXPECT_TRUE(box(id)) << "quest " << q->id;
  }
  // As with mobs, a negative box id means that the item opens no box.
  for (const auto& i : *data.GetDatas<Item>())
    if (i->boxId >= 0) {
      EXPECT_TRUE(box(i->boxId)) << "item " << i->id;
    }
  for (const auto& c : *data.GetDatas<Card>())
    for (int id : c->craftOutputIds) EXPECT_TRUE(available(ItemClass::Card, id)) << "card " << c->id;
  for (const auto& e : *data.GetDatas<GameEvent>()) {
    for (int id : e->boxIds) EXPECT_TRUE(box(id)) << "event " << e->id;
    // Unlike the arena below, the leaderboard is not optional: an event without a valid one fails.
    EXPECT_TRUE(data.GetData<LeaderboardConfig>(e->leaderboardConfigId)) << "event " << e->id;
    if (e->arenaId >= 0) {
      EXPECT_TRUE(data.GetData<Arena>(e->arenaId)) << "event " << e->id;
    }
    for (int id : e->serverInfoIds) EXPECT_TRUE(data.GetData<ServerInfo>(id)) << "event " << e->id;
  }
  for (const auto& l : *data.GetDatas<LeaderboardConfig>())
    for (const auto& r : l->rewardDataConfigs) {
      // The default reward is checked in addition to the rewards of single servers, as both name
      // boxes.
      EXPECT_TRUE(box(r->boxRewardDefault)) << "board " << l->id;
      for (const auto& s : r->serverRewards) EXPECT_TRUE(box(s->boxId)) << "board " << l->id;
    }
  // The six lists are visited through pointers, which avoids copying them. All of them hold card
  // ids, itemRewardIds included, so they are looked up as cards and not in the Item table.
  for (const auto& s : *data.GetDatas<SeasonEventReward>())
    for (const auto* list : {&s->equipments, &s->skins, &s->mounts, &s->pets, &s->scrolls, &s->itemRewardIds})
      for (int id : *list) EXPECT_TRUE(available(ItemClass::Card, id)) << "season " << s->id;
  for (const auto& m : *data.GetDatas<Message>())
    for (const auto& p : m->itemPacks) EXPECT_TRUE(available(p->itemClass, p->itemId)) << "message " << m->id;
}

// The beginner line, from its first quest: the ids the progress table counts, in order, each quest
// one step the beginner quest window can judge (it reads the step from the quest's level), and the
// last one reached by arriving in the centre land.
TEST_F(BuiltInDataTest, TheBeginnerLineIsOneChainOfStepsTheQuestWindowJudges) {
  DataHolder& data = LoadBuiltIn();
  std::vector<int32_t> expected{335, 305, 306, 307, 308};
  // Adds 24 ids to the five above, 29 in all. Quest 309 is not part of the line.
  for (int32_t id = 310; id <= 333; ++id) expected.push_back(id);
  std::vector<int32_t> chain;
  std::shared_ptr<Quest> last;
  // The size limit ends the walk if the quests form a loop: with 29 expected ids it stops after
  // the 30th, and the comparison below then fails instead of the test running forever.
  for (auto q = data.GetData<Quest>(335); q && chain.size() <= expected.size();
       q = q->isNextQuest ? data.GetData<Quest>(q->nextQuestId) : nullptr) {
    chain.push_back(q->id);
    last = q;
    EXPECT_EQ(q->questCategory, QuestCategory::Beginner) << "quest " << q->id;
    // Asserted because the checks that follow read levels[0].
    ASSERT_TRUE(q->isMultiLevel && q->levels.size() == 1u) << "quest " << q->id << " has no single level to judge";
    const auto& level = q->levels[0];
    // The type is stored both on the quest and on its level, and the two must agree.
    EXPECT_EQ(level->questType, q->questType) << "quest " << q->id;
    EXPECT_GE(level->maxNumber, 1) << "quest " << q->id;
    EXPECT_FALSE(level->GetName(0).empty()) << "quest " << q->id;
    // A chest stands only in the centre and undead lands, where a beginner cannot go yet.
    EXPECT_NE(level->questType, QuestType::OpenChestNumber) << "quest " << q->id;
    if (level->questType == QuestType::HaveEquipment) {
      // Helmet is the only equipment kind this line may ask for, so another kind in such a step
      // fails here.
      EXPECT_EQ(level->equipmentType, E::Helmet) << "quest " << q->id;
    }
  }
  EXPECT_EQ(chain, expected);
  // Null when quest 335 itself is missing, as the loop then never runs.
  ASSERT_TRUE(last);
  EXPECT_EQ(last->levels[0]->questType, QuestType::MeetRuntimeArea);
  // The potion the line asks to craft comes with the beginner's bundle, and can be crafted.
  const auto potion = data.GetData<Card>(32);
  ASSERT_TRUE(potion);
  EXPECT_TRUE(potion->craftable);
  bool bundled = false;
  // Searches the first box of the first quest's only level. The potion must be a card pack with a
  // chance of at least 100; one listed at 50 leaves bundled false.
  for (const auto& pack : data.GetData<Box>(data.GetData<Quest>(335)->levels[0]->boxIds[0])->randomPacks)
    bundled = bundled || (pack->itemClass == ItemClass::Card && pack->itemId == 32 && pack->chance >= 100);
  EXPECT_TRUE(bundled);
}

// Downloads a changed copy of the whole set with version 2 against the built-in version 1, so the
// load picks the downloaded files. Changed texts then show which copy each record came from.
TEST_F(BuiltInDataTest, TheWholeSetLoadsFromADownloadAndABrokenTableFallsBack) {
  std::vector<ManifestEntry> local;
  for (const auto& entry : fs::directory_iterator(RepositoryResources() / "Data")) {
    const std::string name = entry.path().stem().string();
    // These two files are not loaded as tables. Adding them to the download would also disturb the
    // file count checked below.
    if (name == "version-manifest" || name == "RemoteConfig") continue;
    std::string text = platform::testing::ReadFileBytes(entry.path());
    // Renames card 0 so that the downloaded copy can be recognised. If the data no longer holds
    // this text, find returns npos and replace throws std::out_of_range.
    if (name == "Card") text.replace(text.find("Short Crop"), 10, "Downloaded");
    // A download cut short: the whole table is unreadable.
    if (name == "Message") text.resize(text.size() / 2);
    // This also writes Quest.txt unchanged; the edited version replaces it after the loop, while
    // its manifest entry from here stays valid.
    PutDownloaded(name, text);
    local.push_back({name + ".txt", 2});
  }
  // A quest naming a condition class outside the closed list (the first one that has a condition,
  // quest 401) is left out alone; the rest of the downloaded table stands.
  std::string quests = platform::testing::ReadFileBytes(RepositoryResources() / "Data" / "Quest.txt");
  // Only the first occurrence changes, and the 29 characters are the class name without the ",
  // Game" behind it. That suffix stays and appears in the expected log line.
  quests.replace(quests.find("KDR.QuestModule.ClanCondition"), 29, "KDR.QuestModule.RemoteShell");
  quests.replace(quests.find("Mind the Bag"), 12, "Downloaded");
  PutDownloaded("Quest", quests);
  SetLocalManifest(local);

  DataHolder& data = DataHolder::CreateInstance();
  data.Init(false);
  // The 18 files are the 16 tables plus Language and GameVersion. Message is counted although it
  // is unreadable, because the copy is chosen by version before its text is parsed.
  EXPECT_EQ(log_.Count("from downloaded file (version 2 >= 1)"), 18u) << "every file, the two small ones too";
  EXPECT_EQ(data.GetData<Card>(0)->GetName(0), "Downloaded");
  EXPECT_TRUE(log_.Contains("[DataHolder]: Deserialize error for Message from downloaded file: "));
  EXPECT_TRUE(log_.Contains("Quest[401] left out: unknown quest condition class 'KDR.QuestModule.RemoteShell, Game'"));
  EXPECT_FALSE(log_.Contains("Deserialize error for Quest"));
  // The refused row leaves a null entry at its position. Dropping the entry would move quest 402
  // to position 401.
  EXPECT_EQ(data.GetData<Quest>(401), nullptr);
  ASSERT_TRUE(data.GetData<Quest>(400));
  EXPECT_EQ(data.GetData<Quest>(400)->GetName(0), "Downloaded") << "the downloaded quests";
  ASSERT_TRUE(data.GetData<Quest>(402)) << "the rows after the refused one keep their ids";
  EXPECT_EQ(data.GetData<Quest>(402)->id, 402);
  // For Message this can hold only through the built-in copy, since its download was cut in half.
  for (const auto& type : data.dataNames) EXPECT_GT(data.CountOf(type->Type()), 0) << type->Name();
}

}  // namespace registry_test
