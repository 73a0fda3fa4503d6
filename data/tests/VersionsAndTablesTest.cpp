/*
 * Checks the small data types that are kept as text: version records, the load benchmark in the
 * local preferences, the JSON file table and the dictionary saved as two lists. The tests compare
 * exact JSON, so field order, key order and number format are part of what they fix. They also fix
 * what remains after bad input: a table keeps its records when a load fails, while a dictionary
 * keeps the entries added before the error. Tests that touch files work in a scratch folder, and
 * the application version, which is global, is put back by a scope object.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/storage/LocalPrefs.h"
#include "data/model/BaseItem.h"
#include "data/model/GameVersion.h"
#include "data/model/JsonDatatable.h"
#include "data/model/KDRDictionary.h"
#include "platform/testing/DataFolderTest.h"

namespace tables_test {

using namespace KDR::DataModels::BaseModels;
using platform::List;
using platform::Str;
namespace fs = std::filesystem;

// ---- versions

TEST(GameVersionRecord, JsonFormAndDefaults) {
  GameVersion v;
  EXPECT_EQ(v.ToJson(),
            R"({"version":"","dataVersion":"","minVersion":"","recommendedVersion":"","isForceUpdate":false})");
  // An unknown key is ignored, and fields missing from the text keep their defaults.
  auto read = platform::FromJsonText<GameVersion>(R"({"version":"2.1.6","isForceUpdate":true,"extra":1})");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->version, "2.1.6");
  EXPECT_TRUE(read->isForceUpdate);
  EXPECT_EQ(read->dataVersion, "");

  GameDataVersion d("7", "Card", "[]");
  EXPECT_EQ(d.version, "7");
  EXPECT_EQ(d.dataType, "Card");
  EXPECT_EQ(d.data, "[]");
  EXPECT_EQ(d.ToJson(), R"({"version":"7","dataType":"Card","data":"[]"})");
}

// Sets the global application version for a block. Scopes may be nested, because they end in
// reverse order: below, the inner one puts back 3.0.1 before the outer one restores the first
// value.
class AppVersionScope {
 public:
  // The old version is read in the initialiser list, before the body overwrites it.
  explicit AppVersionScope(std::string v) : previous_(KDR::DataModels::ApplicationVersion()) {
    KDR::DataModels::SetApplicationVersion(std::move(v));
  }
  ~AppVersionScope() { KDR::DataModels::SetApplicationVersion(previous_); }

 private:
  std::string previous_;
};

class BenchmarkStoreTest : public platform::testing::DataFolderTest {
 protected:
  BenchmarkStoreTest() { env().SetVariable("ENCRYPTION_PASSWORD", "0123456789abcdefghijABCDEFGHIJ"); }
};

TEST_F(BenchmarkStoreTest, NewStoredAndDroppedAfterAnUpdate) {
  AppVersionScope app("3.0.1");
  DataLoadBenchmark fresh = DataLoadBenchmark::LoadBM();
  EXPECT_EQ(fresh.lastVersion, "3.0.1");
  EXPECT_EQ(fresh.mainMode, DataLoadBenchmark::LoadMode::Undefined);
  EXPECT_EQ(fresh.attempt, 0);

  DataLoadBenchmark bm;
  // Saving replaces this value with the current application version, so "old" does not appear in
  // the stored text.
  bm.lastVersion = "old";
  bm.mainMode = DataLoadBenchmark::LoadMode::Multithread;
  bm.attempt = 3;
  bm.totalMulti = 1.5f;
  DataLoadBenchmark::SaveBM(bm);
  // Reads the raw text under the key, past LoadBM, to fix the stored form: the mode is written as
  // its number, 2, and 1.5 has an exact binary value, so it prints without rounding.
  Str stored = LocalPrefs::Load<Str>(std::string(DataLoadBenchmark::PREF_KEY), Str(""));
  EXPECT_EQ(stored.str(),
            R"({"lastVersion":"3.0.1","mainMode":2,"attempt":3,"consecSingle":0,"consecMulti":0,"totalSingle":0.0,)"
            R"("totalMulti":1.5,"countSingle":0,"countMulti":0,"lastSingle":0.0,"lastMulti":0.0})");

  // The stored version equals the running one, so the counters are kept.
  DataLoadBenchmark again = DataLoadBenchmark::LoadBM();
  EXPECT_EQ(again.attempt, 3);
  EXPECT_EQ(again.mainMode, DataLoadBenchmark::LoadMode::Multithread);

  // The stored record says 3.0.1 and the application is now 3.1.0, so loading gives a fresh record
  // instead of the saved attempt 3.
  AppVersionScope updated("3.1.0");
  DataLoadBenchmark afterUpdate = DataLoadBenchmark::LoadBM();
  EXPECT_EQ(afterUpdate.lastVersion, "3.1.0");
  EXPECT_EQ(afterUpdate.attempt, 0);
  EXPECT_EQ(afterUpdate.totalMulti, 0);
}

// Damaged text is an error for the caller; it is not treated like a missing record, which would
// give a fresh one.
TEST_F(BenchmarkStoreTest, AStoredTextThatIsNotJsonFails) {
  LocalPrefs::Save<Str>(std::string(DataLoadBenchmark::PREF_KEY), Str("{broken"));
  EXPECT_THROW(DataLoadBenchmark::LoadBM(), platform::JsonReadError);
}

// ---- JSON data tables

struct Account {
  Str name;
  int32_t gold = 0;
  List<int32_t> items;
  // The order of the fields here is the order in the JSON the table tests compare.
  GAME_RECORD(Account, void, GAME_FIELD(name), GAME_FIELD(gold), GAME_FIELD(items))
};

std::shared_ptr<Account> MakeAccount(const char* name, int gold) {
  auto a = std::make_shared<Account>();
  a->name = name;
  a->gold = gold;
  a->items = {1, 2};
  return a;
}

class TableTest : public ::testing::Test {
 protected:
  std::string PathOf(const char* name) const { return (dir_ / name).string(); }
  std::vector<std::string> Files() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_)) out.push_back(e.path().filename().string());
    // A directory iterator gives entries in no fixed order, so they are sorted before comparison.
    std::sort(out.begin(), out.end());
    return out;
  }
  platform::testing::ScratchFolder folder_{"datatable"};
  // Must stay below folder_: members are initialised in the order of declaration, and this one
  // reads the other's path.
  fs::path dir_ = folder_.path();
};

// Runs with both values of the copy flag, as the results must be the same.
TEST_F(TableTest, SetOrAddKeepsACopyOfTheFirstRecord) {
  for (bool jsonCopy : {true, false}) {
    SCOPED_TRACE(jsonCopy);
    JsonDatatable<Str, Account> table(PathOf("accounts.json"), jsonCopy);
    auto r1 = MakeAccount("ann", 5);
    auto r2 = MakeAccount("bob", 9);
    table.SetOrAdd("k", r1);
    // The key is already taken, so this second record is ignored and "ann" stays.
    table.SetOrAdd("k", r2);
    auto stored = table.Get("k");
    ASSERT_TRUE(stored);
    // A different pointer with equal contents: the table made a copy, so later changes to r1 do
    // not reach it.
    EXPECT_NE(stored, r1);
    EXPECT_EQ(stored->name, "ann");
    EXPECT_EQ(stored->gold, 5);
    EXPECT_EQ(stored->items, r1->items);
    // The table hands out its own instance.
    stored->gold = 6;
    EXPECT_EQ(table["k"]->gold, 6);
    EXPECT_EQ(r1->gold, 5);

    // Unlike SetOrAdd, Set replaces an existing record and keeps the very pointer it is given.
    table.Set("k", r2);
    EXPECT_EQ(table.Get("k"), r2);
    // An absent key gives null from Get but an exception from the index operator, which does not
    // insert an entry as a std::map would.
    EXPECT_EQ(table.Get("absent"), nullptr);
    EXPECT_THROW(table["absent"], std::out_of_range);
  }
}

TEST_F(TableTest, SaveAndLoadTheWholeTable) {
  JsonDatatable<Str, Account> table(PathOf("accounts.json"), true);
  table.Set("ann", MakeAccount("ann", 5));
  table.Set("bob", MakeAccount("bob", 9));
  table.SaveToFile();
  EXPECT_EQ(platform::testing::ReadFileBytes(PathOf("accounts.json")),
            R"({"ann":{"name":"ann","gold":5,"items":[1,2]},"bob":{"name":"bob","gold":9,"items":[1,2]}})");
  EXPECT_EQ(Files(), (std::vector<std::string>{"accounts.json"}));  // no temporary file is left

  JsonDatatable<Str, Account> other(PathOf("accounts.json"), false);
  other.Set("stale", MakeAccount("x", 1));
  List<std::shared_ptr<Account>> loaded;
  bool called = false;
  // The callback gets the records in key order, so index 1 is "bob".
  other.Load([&](List<std::shared_ptr<Account>> records) {
    called = true;
    loaded = std::move(records);
  });
  EXPECT_TRUE(called);
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(other.Get("stale"), nullptr);  // the old records are dropped
  EXPECT_EQ(other.Get("bob")->gold, 9);
  EXPECT_EQ(loaded[1], other.Get("bob"));  // the stored instances
  EXPECT_EQ(other.GetAllDataSet().size(), 2u);

  // Saving again replaces the file whole.
  other.Clear();
  EXPECT_TRUE(other.GetTable().empty());
  other.Set("cy", MakeAccount("cy", 2));
  other.SaveToFile();
  EXPECT_EQ(platform::testing::ReadFileBytes(PathOf("accounts.json")),
            R"({"cy":{"name":"cy","gold":2,"items":[1,2]}})");
}

TEST_F(TableTest, IntegerKeysAreWrittenAsText) {
  JsonDatatable<int32_t, Account> table(PathOf("by-id.json"), true);
  table.Set(12, MakeAccount("ann", 5));
  // A null record is a valid entry: it is written as null and is still counted under its key after
  // loading.
  table.Set(-3, nullptr);
  table.SaveToFile();
  EXPECT_EQ(platform::testing::ReadFileBytes(PathOf("by-id.json")),
            R"({"-3":null,"12":{"name":"ann","gold":5,"items":[1,2]}})");
  JsonDatatable<int32_t, Account> back(PathOf("by-id.json"), true);
  back.Load();
  EXPECT_EQ(back.Get(12)->name, "ann");
  EXPECT_EQ(back.GetTable().count(-3), 1u);
}

// A missing file is not an error. The callback still runs, with an empty list, and the records in
// memory stay, whereas a successful load drops them.
TEST_F(TableTest, LoadWithoutAFileKeepsTheTable) {
  JsonDatatable<Str, Account> table(PathOf("missing.json"), true);
  table.Set("ann", MakeAccount("ann", 5));
  bool called = false;
  table.Load([&](List<std::shared_ptr<Account>> records) {
    called = true;
    EXPECT_TRUE(records.empty());
  });
  EXPECT_TRUE(called);
  EXPECT_TRUE(table.Get("ann"));
}

TEST_F(TableTest, ABadFileFailsAndChangesNothing) {
  struct Case {
    const char* name;
    const char* text;
  };
  const Case cases[] = {
      {"not json", "{\"ann\":"},
      {"not an object", "[1,2]"},
      {"a record of the wrong shape", R"({"ann":{"gold":"lots"}})"},
      {"a key of the wrong type", R"({"x":{}})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::testing::WriteFileBytes(PathOf("bad.json"), c.text);
    JsonDatatable<int32_t, Account> table(PathOf("bad.json"), true);
    // A record put in beforehand shows that the failed load did not clear the table before reading
    // the file.
    table.Set(1, MakeAccount("ann", 5));
    bool called = false;
    EXPECT_THROW(table.Load([&](auto) { called = true; }), platform::JsonReadError);
    EXPECT_FALSE(called);
    ASSERT_TRUE(table.Get(1));
    EXPECT_EQ(table.GetTable().size(), 1u);
  }
}

TEST_F(TableTest, SaveWithoutAPathWritesNothingAndAFailedWriteIsReported) {
  JsonDatatable<Str, Account> noPath("", true);
  noPath.Set("ann", MakeAccount("ann", 5));
  // An empty path turns saving into a silent no-op, while a real path that cannot be written
  // throws.
  EXPECT_NO_THROW(noPath.SaveToFile());
  EXPECT_TRUE(Files().empty());

  // The target is a folder: the write fails, and nothing is left behind.
  fs::create_directories(dir_ / "taken");
  JsonDatatable<Str, Account> blocked(PathOf("taken"), true);
  blocked.Set("ann", MakeAccount("ann", 5));
  EXPECT_THROW(blocked.SaveToFile(), std::runtime_error);
  EXPECT_EQ(Files(), (std::vector<std::string>{"taken"}));
  EXPECT_TRUE(fs::is_directory(dir_ / "taken"));
}

// ---- the serialisable dictionary

TEST(KDRDictionaryTest, RebuildFromTheSavedLists) {
  struct Case {
    const char* name;
    List<Str> keys;
    List<int32_t> values;
    // The contents expected afterwards, also when the rebuild throws.
    std::map<std::string, int32_t> expected;
    bool fails;
  };
  const Case cases[] = {
      {"parallel", {"K1", "K2"}, {1, 2}, {{"K1", 1}, {"K2", 2}}, false},
      {"more keys", {"K1", "K2", "K3"}, {1, 2}, {{"K1", 1}, {"K2", 2}}, false},
      {"more values", {"K1"}, {1, 2, 3}, {{"K1", 1}}, false},
      {"a repeated key", {"K1", "K1", "K2"}, {1, 2, 3}, {{"K1", 1}}, true},
      {"a null key", {"K1", Str::Null(), "K2"}, {1, 2, 3}, {{"K1", 1}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KDRDictionary<int32_t> d;
    // No expected map contains this entry, so the rebuild must clear the old contents even when it
    // fails later.
    d["old"] = 9;
    // Pairs are taken up to the end of the shorter list: three keys with two values give two
    // entries. With keys K1, K1, K2 the first pair is stored, the second throws, and K2 is never
    // reached.
    d._keys = c.keys;
    d._values = c.values;
    if (c.fails)
      EXPECT_THROW(d.OnAfterDeserialize(), std::invalid_argument);
    else
      d.OnAfterDeserialize();
    // The cast compares the map entries alone, leaving out the two saved lists.
    EXPECT_EQ((static_cast<const std::map<std::string, int32_t>&>(d)), c.expected);
  }
}

TEST(KDRDictionaryTest, SaveFillsParallelLists) {
  KDRDictionary<Str> d;
  d["b"] = "B";
  d["a"] = "A";
  // Old list contents must be replaced, not added to.
  d._keys = {"stale"};
  d.OnBeforeSerialize();
  EXPECT_EQ(d._keys, (List<Str>{"a", "b"}));
  EXPECT_EQ(d._values, (List<Str>{"A", "B"}));
  EXPECT_EQ(platform::ToJsonText(d), R"({"_keys":["a","b"],"_values":["A","B"]})");

  auto back = platform::FromJsonText<KDRDictionary<Str>>(R"({"_keys":["x"],"_values":["X"]})");
  ASSERT_TRUE(back);
  // The text fills only the two lists; this call turns them into map entries, which at() then
  // finds.
  back->OnAfterDeserialize();
  EXPECT_EQ(back->at("x"), "X");
}

}  // namespace tables_test
