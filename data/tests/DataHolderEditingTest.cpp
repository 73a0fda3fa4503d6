// The data tools' operations: adding, copying and removing records and languages, renumbering,
// saving tables through temporary files, and the translation text.
#include <gtest/gtest.h>

#include "data/records/Card.h"
#include "data/records/Dialog.h"
#include "data/records/Quest.h"
#include "data/tests/DataHolderTestSupport.h"
#include "platform/records/Fields.h"

namespace registry_test {

using namespace KDR::DataModels::BaseModels;
using platform::testing::ReadFileBytes;

// Directs saving to a project folder below the test's own root, so the editing operations never
// write to the real data files.
class DataHolderEditingTest : public RegistryFixture {
 protected:
  // The languages are loaded before a test adds records, because a new record gets one text entry
  // per language known at that moment. With [12,17] that makes two.
  DataHolderEditingTest() : data(DataHolder::CreateInstance()) {
    engine_.environment().SetVariable("GAME_DATA_EDIT_DIR", (root() / "project").string());
    data.LoadLanguage("[12,17]");
  }
  // Tables are saved below Content, while the language list and the game version go below Game.
  fs::path TableFile(const std::string& name) const {
    return root() / "project" / "Content" / "Resources" / "Data" / (name + ".txt");
  }
  // The texts carry the loop index so that a test can tell which card a text came from. The one
  // Stat per card lets the copy test see whether nested records are shared.
  void AddCards(int count) {
    for (int i = 0; i < count; ++i) {
      auto card = data.AddData<Card>();
      card->SetName(0, "Card no. " + std::to_string(i));
      card->SetName(1, "Carte " + std::to_string(i));
      card->SetDescription(0, "Description " + std::to_string(i));
      card->equipmentType = EquipmentType::Weapons;
      card->stats.push_back(std::make_shared<Stat>());
    }
  }
  // Reads the id fields in table order, which makes gaps visible after a removal, when ids and
  // positions differ.
  std::vector<int32_t> CardIds() {
    std::vector<int32_t> ids;
    for (const auto& card : *data.GetDatas<Card>()) ids.push_back(card->id);
    return ids;
  }

  DataHolder& data;
};

// A new record's id is the number of records already there: after 12 cards with ids 0 to 11 the
// next one is 12, and its default name is built from that id.
TEST_F(DataHolderEditingTest, AddAndCopyTakeTheNextIds) {
  AddCards(12);
  auto added = data.AddData<Card>();
  EXPECT_EQ(added->id, 12);
  EXPECT_EQ(added->GetName(0), "Card 12");
  EXPECT_EQ(added->languageItem.size(), 2u);

  // Set to a chosen value before copying, so the later check shows that the source's current value
  // is carried over.
  data.GetData<Card>(3)->rareType = RareType::Epic;
  auto copy = data.CopyData<Card>(3);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->id, 13);
  EXPECT_EQ(data.GetDataCount<Card>(), 14);
  EXPECT_EQ(copy->GetName(0), "Card no. 3 Copy");
  EXPECT_EQ(copy->GetDescription(0), "Description 3");
  // Reads the stored entry directly, because GetName would hide the missing translation behind the
  // default text.
  EXPECT_EQ(copy->languageItem[1]->Name, "") << "other languages start empty";
  EXPECT_EQ(copy->GetName(1), "Card no. 3 Copy") << "and fall back to the default";
  auto source = data.GetData<Card>(3);
  EXPECT_EQ(copy->rareType, RareType::Epic);
  // A copy is shallow: both cards point at the same Stat, so changing it through one card changes
  // the other.
  EXPECT_EQ(copy->stats[0], source->stats[0]) << "nested records are shared";
  // These are separate values, so clearing fields on them leaves the registry alone. Ids and
  // language entries are reset because a copy differs from its source there on purpose.
  Card a = *copy, b = *source;
  a.id = b.id = 0;
  a.languageItem = b.languageItem = {};
  EXPECT_TRUE(platform::RecordEquals(a, b)) << "every other field equals the source's";

  // 14 is one past the last id, 13. A refused copy returns null, and the count below shows that
  // nothing was added.
  EXPECT_EQ(data.CopyData<Card>(14), nullptr);
  EXPECT_EQ(data.CopyData<Card>(-1), nullptr);
  EXPECT_EQ(data.GetDataCount<Card>(), 14);
}

TEST_F(DataHolderEditingTest, RemoveThenFixRenumbersAndSavesEveryTable) {
  AddCards(6);
  data.RemoveData<Card>(3);
  // No card has id 6, and -1 is no id, so these two calls change nothing; only card 3 goes.
  data.RemoveData<Card>(6);
  data.RemoveData<Card>(-1);
  EXPECT_EQ(CardIds(), (std::vector<int32_t>{0, 1, 2, 4, 5})) << "ids wait for the renumbering";
  // Closes the gap by giving each record its position as id, so 4 and 5 become 3 and 4. It then
  // saves the tables that were never filled as well.
  data.FixDatas();
  EXPECT_EQ(CardIds(), (std::vector<int32_t>{0, 1, 2, 3, 4}));
  for (const auto& type : data.dataNames) EXPECT_TRUE(fs::exists(TableFile(type->Name()))) << type->Name();

  data.RemoveAllData<Card>();
  // Dropping a table leaves no table, which differs from an empty one. It is saved as the text
  // null, not as an empty array.
  EXPECT_EQ(data.GetDatas<Card>(), nullptr);
  data.SaveData<Card>();
  EXPECT_EQ(ReadFileBytes(TableFile("Card")), "null\n");
}

TEST_F(DataHolderEditingTest, LanguagesAreAddedAndRemovedEverywhere) {
  AddCards(2);
  auto dialog = data.AddData<Dialog>();
  dialog->SetName(1, "Bonjour");
  data.AddLanguage();
  // The added language gets id 0 at the end of the list, and existing records grow by one text
  // entry to match.
  EXPECT_EQ(std::vector<int32_t>(data.languageIDs.begin(), data.languageIDs.end()), (std::vector<int32_t>{12, 17, 0}));
  EXPECT_EQ(data.GetData<Card>(1)->languageItem.size(), 3u);
  EXPECT_EQ(dialog->languageItem.size(), 3u);

  // The argument is a position in the list, not a language id: position 1 removes 17. The same
  // position is removed from the records' texts.
  data.RemoveLanguage(1);
  EXPECT_EQ(std::vector<int32_t>(data.languageIDs.begin(), data.languageIDs.end()), (std::vector<int32_t>{12, 0}));
  EXPECT_EQ(data.GetData<Card>(0)->languageItem.size(), 2u);
  EXPECT_EQ(data.GetData<Card>(0)->languageItem[1]->Name, "") << "the French entry is the one that went";

  // With two languages left, position 5 is out of range, and neither the list nor the records
  // change.
  data.RemoveLanguage(5);
  EXPECT_EQ(data.languageIDs.size(), 2u);
  EXPECT_EQ(data.GetData<Card>(0)->languageItem.size(), 2u);
}

TEST_F(DataHolderEditingTest, SavedTablesAreIndentedAndReadBack) {
  auto quest = data.AddData<Quest>();
  quest->SetName(0, "Join a clan");
  // A derived class is used because the file must record which class to create when it is read
  // back.
  auto clan = std::make_shared<KDR::QuestModule::ClanCondition>();
  clan->haveClan = true;
  quest->questReciveConditions.push_back(clan);
  data.SaveData<Quest>();

  std::string text = ReadFileBytes(TableFile("Quest"));
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  // rfind with start 0 matches only at the very beginning, so this tests the prefix: two-space
  // indenting, with questCategory as the first member.
  EXPECT_EQ(text.rfind("[\n  {\n    \"questCategory\": 1,", 0), 0u) << text.substr(0, 80);
  EXPECT_NE(text.find("\"$type\": \"KDR.QuestModule.ClanCondition"), std::string::npos);

  // Feeds the saved text back through the normal reading path, which replaces the table. The
  // record fetched next is therefore a new one and not the one edited above.
  data.Reload("Quest", text);
  auto back = data.GetData<Quest>(0);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->questReciveConditions.size(), 1u);
  // The cast succeeds only if the class named in "$type" was created, not just its base.
  auto condition = std::dynamic_pointer_cast<KDR::QuestModule::ClanCondition>(back->questReciveConditions[0]);
  ASSERT_TRUE(condition);
  EXPECT_TRUE(condition->haveClan);

  for (const auto& entry : fs::directory_iterator(TableFile("Quest").parent_path()))
    EXPECT_EQ(entry.path().extension(), ".txt") << "no temporary file is left behind: " << entry.path();
}

TEST_F(DataHolderEditingTest, LanguageListAndGameVersionFiles) {
  data.gameVersion->version = "1.9.0";
  data.SaveLanguage();
  data.SaveGameVersion();
  const fs::path game = root() / "project" / "Game" / "Resources" / "Data";
  EXPECT_EQ(ReadFileBytes(game / "Language.txt"), "[\n  12,\n  17\n]\n");
  std::string version = ReadFileBytes(game / "GameVersion.txt");
  EXPECT_NE(version.find("\"version\": \"1.9.0\""), std::string::npos);
  EXPECT_EQ(version.back(), '\n');
}

// Names and folders are joined into a path, so a name may not contain a separator of either kind
// or be a parent step, and a folder path may not climb upwards.
TEST_F(DataHolderEditingTest, SaveFileRefusesNamesThatLeaveTheDataFolder) {
  for (const char* name : {"../escape", "a/b", "..", "", "a\\b"})
    EXPECT_THROW(data.SaveFile(name, "x", "/Game/"), std::invalid_argument) << name;
  for (const char* path : {"/../..", "/Game/../../x/", "..\\up"})
    EXPECT_THROW(data.SaveFile("Note", "x", path), std::invalid_argument) << path;
  // The leading and trailing slashes are optional: this path and "/Game/Notes/" below lead to the
  // same file, and the second save replaces the first.
  data.SaveFile("Note", "kept", "Game/Notes");
  EXPECT_EQ(ReadFileBytes(root() / "project" / "Game" / "Notes" / "Note.txt"), "kept");
  data.SaveFile("Note", "replaced", "/Game/Notes/");
  EXPECT_EQ(ReadFileBytes(root() / "project" / "Game" / "Notes" / "Note.txt"), "replaced");
}

TEST_F(DataHolderEditingTest, TheEditFolderDefaultsToThePersistentDataFolder) {
  // The fixture's constructor set this variable, so it has to be removed to see the default.
  engine_.environment().UnsetVariable("GAME_DATA_EDIT_DIR");
  EXPECT_EQ(DataHolder::EditDataFolder(), (fs::path(engine_.environment().persistentDataPath()) / "DataEdit").string());
}

class DataHolderExportTest : public DataHolderEditingTest {
 protected:
  // The base constructor has already loaded two languages, so text for position 1 has an entry to
  // go to. The records are chosen to give exactly three exported lines: one card description and
  // two dialog names.
  DataHolderExportTest() {
    auto sword = data.AddData<Card>();
    sword->SetName(0, "Sword");
    sword->SetDescription(0, "A plain blade");
    sword->SetDescription(1, "Une lame simple");
    auto shield = data.AddData<Card>();
    shield->SetName(0, "Shield");
    shield->SetDescription(0, "");  // no description: no line
    auto hello = data.AddData<Dialog>();
    hello->SetName(0, "Hello");
    auto blank = data.AddData<Dialog>();
    blank->SetName(0, "");  // no name: no line
    blank->SetDescription(0, "never exported");
    auto bye = data.AddData<Dialog>();
    bye->SetName(0, "Goodbye");
    bye->SetName(1, "Au revoir");
  }
};

// Cards contribute descriptions and dialogs contribute names, so "Sword" does not appear. "Hello"
// has no French text and is exported with the default in both columns. The lines carry no id, so
// their order ties them to the records.
TEST_F(DataHolderExportTest, OneLinePerTextAndOneColumnPerLanguage) {
  std::string text = data.ExportLanguage();
  EXPECT_EQ(text,
            "ID;English;French\n"
            "A plain blade;Une lame simple\n"
            "Hello;Hello\n"
            "Goodbye;Au revoir\n");
  EXPECT_EQ(ReadFileBytes(root() / "project" / "Game" / "ExportDatas" / "ExportLanguage.txt"), text);
}

TEST_F(DataHolderExportTest, ImportReadsTheExportFormBack) {
  std::string text = data.ExportLanguage();
  std::string edited = text;
  edited.replace(edited.find("Hello;Hello"), 11, "Hello;Salut");
  ASSERT_TRUE(data.ImportLanguage(edited));
  EXPECT_EQ(data.GetData<Dialog>(0)->GetName(1), "Salut");
  EXPECT_EQ(data.GetData<Dialog>(2)->GetName(1), "Au revoir");
  EXPECT_EQ(data.GetData<Card>(0)->languageItem[1]->Description, "Une lame simple");
  // The shield has no description and therefore no line in the text, and the import must skip it
  // without losing its place.
  EXPECT_EQ(data.GetData<Card>(1)->languageItem[1]->Description, "") << "untouched";

  // An import must match the current export in header, line count, columns and default texts.
  // Otherwise the records behind the lines would not be the ones meant.
  const std::vector<std::pair<const char*, std::string>> refused = {
      {"another header", "ID;English;German\n" + text.substr(text.find('\n') + 1)},
      {"a line missing", text.substr(0, text.rfind("Goodbye"))},
      {"a column missing", std::string(text).replace(text.find("Hello;Hello"), 11, "Hello")},
      {"a default text that changed", std::string(text).replace(text.find("Hello;Hello"), 11, "Hi;Salut")},
      {"empty", ""},
  };
  for (const auto& [what, bad] : refused) {
    SCOPED_TRACE(what);
    EXPECT_FALSE(data.ImportLanguage(bad));
    // Several of the refused texts still hold "Hello;Hello". A partly applied import would put
    // Hello back here, so this shows that a refusal changes nothing.
    EXPECT_EQ(data.GetData<Dialog>(0)->GetName(1), "Salut");
  }
}

}  // namespace registry_test
