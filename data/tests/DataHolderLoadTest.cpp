// The registry's load over small record classes of the tests' own: the choice between built-in and
// downloaded copies, the fallbacks on bad files, the per-frame routine, single-table reloads and
// the generic look-ups, and the tables several contexts share.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "data/model/BaseModelImpl.h"
#include "data/static/DataTableTypeImpl.h"
#include "data/static/SharedDataTables.h"
#include "data/tests/DataHolderTestSupport.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace registry_test {

using namespace KDR::DataModels::BaseModels;

// A record with one number. Files that give power as a text, such as "strong", are valid JSON and
// still fail to read, which the fallback tests use.
struct Weapon : BaseData {
  int32_t power = 0;
  GAME_MODEL(Weapon, BaseData, GAME_FIELD(power))
};

struct Note : BaseData {
  platform::Str text;
  GAME_MODEL(Note, BaseData, GAME_FIELD(text))
};

struct Task : BaseData {
  int32_t reward = 0;
  GAME_MODEL(Task, BaseData, GAME_FIELD(reward))
};

}  // namespace registry_test

// The macro takes the full type names at global scope, which is why the namespace is closed and
// reopened around these lines.
GAME_MODEL_DEFINE(registry_test::Weapon)
GAME_MODEL_DEFINE(registry_test::Note)
GAME_MODEL_DEFINE(registry_test::Task)

namespace registry_test {

using platform::LogLevel;

// The order counts: the routine reads and installs tables in this order, and the step-by-step test
// expects Weapon, then Note, then Task.
DataTableTypeList TestTypes() {
  return {std::make_shared<DataTableTypeOf<Weapon>>(), std::make_shared<DataTableTypeOf<Note>>(),
          std::make_shared<DataTableTypeOf<Task>>()};
}

// Numbers the rows from 0 in the order given, so ids equal positions: {{"Club", 1}, {"Bow", 3}}
// gives Club id 0 and Bow id 1, each with one language entry.
std::string Weapons(std::initializer_list<std::pair<const char*, int>> rows) {
  platform::Json j = platform::Json::array();
  int id = 0;
  for (const auto& [name, power] : rows)
    j.push_back({{"id", id++}, {"power", power}, {"languageItem", {{{"Name", name}, {"Description", ""}}}}});
  return j.dump();
}

class DataHolderLoadTest : public RegistryFixture {
 protected:
  DataHolder& Holder() { return DataHolder::CreateInstance(TestTypes()); }
  // Asks the registry of the engine whose scope is current, so one helper serves tests that switch
  // engines. It gives -1 for a missing record, a value the test files do not use.
  int PowerOf(int id) {
    auto w = DataHolder::Instance().GetData<Weapon>(id);
    return w ? w->power : -1;
  }
};

// ---- choosing between the built-in and the downloaded copy

TEST_F(DataHolderLoadTest, ChoosesTheDownloadedCopyByVersion) {
  // One combination of files and manifests, with the copy that must win and the log line that must
  // explain the choice.
  struct Case {
    const char* what;
    bool builtIn;
    std::vector<ManifestEntry> builtInManifest;
    bool downloaded;
    std::vector<ManifestEntry> localManifest;
    bool useDefaultFiles;
    int expectedPower;  // 1 built-in, 2 downloaded, -1 no table entry
    const char* line;   // the GameInit line, "" for none
  };
  // The download wins when its version is at least the built-in one, so a tie goes to the
  // download. A built-in file missing from its manifest counts as -1, a download missing from the
  // local one as 0. That is why 0 beats an unlisted built-in file but an unlisted download loses
  // to version 1.
  const std::vector<Case> cases = {
      {"newer download",
       true,
       {{"Weapon.txt", 5}},
       true,
       {{"Weapon.txt", 7}},
       false,
       2,
       "[DataHolder]: Load Weapon.txt from downloaded file (version 7 >= 5)"},
      {"older download",
       true,
       {{"Weapon.txt", 5}},
       true,
       {{"Weapon.txt", 4}},
       false,
       1,
       "[DataHolder]: Load Weapon.txt from default (Resources) - version higher (5 > 4)"},
      {"built-in file not in its manifest counts -1",
       true,
       {},
       true,
       {{"Weapon.txt", 0}},
       false,
       2,
       "[DataHolder]: Load Weapon.txt from downloaded file (version 0 >= -1)"},
      {"listed with version 0",
       true,
       {{"Weapon.txt", 0}},
       true,
       {{"Weapon.txt", 0}},
       false,
       2,
       "[DataHolder]: Load Weapon.txt from downloaded file (version 0 >= 0)"},
      {"download missing from the local manifest loses to version 1",
       true,
       {{"Weapon.txt", 1}},
       true,
       {},
       false,
       1,
       "[DataHolder]: Load Weapon.txt from default (Resources) - version higher (1 > 0)"},
      {"no built-in file",
       false,
       {},
       true,
       {{"Weapon.txt", 3}},
       false,
       2,
       "[DataHolder]: Load Weapon.txt from downloaded file (version 3)"},
      {"nothing downloaded",
       true,
       {{"Weapon.txt", 5}},
       false,
       {},
       false,
       1,
       "[DataHolder]: Load Weapon.txt from default (Resources)"},
      {"built-in files only", true, {{"Weapon.txt", 1}}, true, {{"Weapon.txt", 9}}, true, 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new engine per case means a new registry and environment. It is declared before its scope,
    // so the scope ends first and the engine is never destroyed while current.
    platform::Engine engine(platform::EngineOptions{"case", true, -1});
    platform::EngineScope scope(engine);
    auto& env = engine.environment();
    const fs::path dir = root() / c.what;
    env.SetResourcesPath((dir / "resources").string());
    env.SetPersistentDataPath((dir / "persistent").string());
    env.SetVariable("ENCRYPTION_PASSWORD", "registry-test-password");
    auto write = [](const fs::path& p, const std::string& s) { platform::testing::WriteFileBytes(p, s); };
    // Asked only after the scope and the persistent path are set: the static call takes no engine,
    // so it has to find the current one.
    const fs::path data = fs::path(VersionManifestDownloader::GetLocalDataPath());
    write(dir / "resources/Data/version-manifest.txt", ManifestText(c.builtInManifest));
    write(data / "version-manifest.txt", ManifestText(c.localManifest));
    // Power 1 marks the built-in copy and 2 the downloaded one, so a single number shows which
    // file was installed.
    if (c.builtIn) write(dir / "resources/Data/Weapon.txt", Weapons({{"Club", 1}}));
    if (c.downloaded) write(data / "Weapon.txt", Weapons({{"Club", 2}}));

    // The log belongs to the fixture and lives through all cases; without clearing it, a line from
    // an earlier case could satisfy a later one.
    log_.Clear();
    DataHolder::CreateInstance(TestTypes()).Init(c.useDefaultFiles);
    EXPECT_EQ(PowerOf(0), c.expectedPower);
    // A case without an expected line demands that no choice is logged, as versions are not
    // compared when only built-in files are wanted.
    if (*c.line)
      EXPECT_TRUE(log_.Contains(c.line)) << c.line;
    else
      EXPECT_FALSE(log_.Contains("Load Weapon.txt"));
  }
}

TEST_F(DataHolderLoadTest, AFolderInPlaceOfTheDownloadedFileCountsAsNoFile) {
  PutBuiltIn("Weapon", Weapons({{"Club", 1}}));
  SetBuiltInManifest({{"Weapon.txt", 1}});
  SetLocalManifest({{"Weapon.txt", 2}});
  // Puts a folder exactly where the file should be. Version 2 would win over 1, so only the check
  // for a real file can send the load to the built-in copy.
  fs::create_directories(DownloadedPath("Weapon"));
  // Calls the choice step alone, so the text can be examined before anything is parsed.
  auto result = Holder().LoadFileWithVersionCheck("Weapon", false);
  EXPECT_FALSE(result.isFromDownloadedFile);
  EXPECT_NE(result.text.find("Club"), std::string::npos);
  EXPECT_TRUE(log_.Contains("[DataHolder]: Load Weapon.txt from default (Resources)"));
}

// ---- bad files

TEST_F(DataHolderLoadTest, ABrokenDownloadedTableFallsBackAndTheOthersStillLoad) {
  // Two rows here against one in the download, so the count alone shows which copy was used.
  PutBuiltIn("Weapon", Weapons({{"Club", 1}, {"Bow", 1}}));
  PutBuiltIn("Note", R"([{"id":0,"text":"built-in"}])");
  PutBuiltIn("Task", R"([{"id":0,"reward":5}])");
  SetBuiltInManifest({{"Weapon.txt", 1}, {"Note.txt", 1}, {"Task.txt", 1}});
  SetLocalManifest({{"Weapon.txt", 2}, {"Note.txt", 2}, {"Task.txt", 2}});
  // Fails on a wrong value type in valid JSON, while Task below fails on text that breaks off.
  // Both kinds must fall back, and the good Note between them must still load from its download.
  PutDownloaded("Weapon", R"([{"id":0,"power":"strong"}])");
  PutDownloaded("Note", R"([{"id":0,"text":"downloaded"}])");
  PutDownloaded("Task", "[{\"id\":0,");

  DataHolder& data = Holder();
  data.Init(false);
  EXPECT_EQ(data.GetDataCount<Weapon>(), 2);
  EXPECT_EQ(data.GetData<Note>(0)->text, "downloaded");
  EXPECT_EQ(data.GetData<Task>(0)->reward, 5);
  EXPECT_TRUE(log_.Contains("[DataHolder]: Deserialize error for Weapon from downloaded file: "));
  EXPECT_TRUE(log_.Contains(", fallback to default (file will be re-downloaded via hash checking)"));
  EXPECT_TRUE(log_.Contains("[DataHolder]: Deserialize error for Task from downloaded file: "));
  // The registry only reports the bad file and leaves it on disk.
  EXPECT_TRUE(fs::exists(DownloadedPath("Task"))) << "the download decides whether to fetch it again";
  EXPECT_TRUE(DataHolder::hasInitialized());
}

TEST_F(DataHolderLoadTest, BadBuiltInFilesGiveEmptyTablesWithTheirLines) {
  struct Case {
    const char* what;
    const char* builtIn;     // nullptr: no file
    const char* downloaded;  // nullptr: no file
    const char* line;
    LogLevel level;
  };
  // The level is part of each case: unreadable files are errors, while a broken download with no
  // built-in copy to fall back on ends in a warning and an empty table.
  const std::vector<Case> cases = {
      {"broken built-in", "[{", nullptr,
       "[DataHolder]: Deserialize error for Weapon from default file: ", LogLevel::Error},
      {"both broken", "[{", "[1]", "[DataHolder]: Fallback to default file also failed for Weapon: ", LogLevel::Error},
      {"broken download, no built-in", nullptr, "{}",
       "[DataHolder]: Default file for Weapon is also empty, loading empty array", LogLevel::Warning},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The files of the previous case must go, as a null pointer in a case means that no file is
    // there. The error_code form keeps a failed removal from throwing.
    std::error_code ec;
    fs::remove(BuiltInPath("Weapon"), ec);
    fs::remove(DownloadedPath("Weapon"), ec);
    if (c.builtIn) PutBuiltIn("Weapon", c.builtIn);
    if (c.downloaded) PutDownloaded("Weapon", c.downloaded);
    log_.Clear();
    DataHolder& data = Holder();
    data.Init(false);
    // A null table means that nothing was loaded yet, so even a failed load has to install an
    // empty one.
    ASSERT_TRUE(data.GetDatas<Weapon>()) << "an empty table, not an absent one";
    EXPECT_EQ(data.GetDataCount<Weapon>(), 0);
    bool found = false;
    // Searched by hand because the level and the position count: the text must stand at the start
    // of the line and have the expected level.
    for (const auto& line : log_.Lines())
      if (line.text.find(c.line) == 0 && line.level == c.level) found = true;
    EXPECT_TRUE(found) << c.line;
  }
}

TEST_F(DataHolderLoadTest, MissingFilesAreNoErrorAndNullEntriesAreKept) {
  // The null row keeps position 0, so the record after it is still found under its id, 1.
  PutBuiltIn("Note", R"([null, {"id":1,"text":"second"}])");
  DataHolder& data = Holder();
  data.Init(true);
  EXPECT_EQ(data.GetDataCount<Weapon>(), 0);
  ASSERT_TRUE(data.GetDatas<Weapon>());
  EXPECT_EQ(data.GetDataCount<Note>(), 2);
  EXPECT_EQ(data.GetData<Note>(0), nullptr);
  EXPECT_EQ(data.GetData<Note>(1)->text, "second");
  EXPECT_EQ(data.GetDatas<Note>("").size(), 1u) << "a null entry matches no search";
  EXPECT_EQ(data.GetDataNameList<Note>(), std::vector<std::string>{"1_"});
}

TEST_F(DataHolderLoadTest, LanguageAndGameVersionFallBack) {
  struct Case {
    const char* what;
    const char* builtIn;
    const char* downloaded;
    std::vector<int32_t> languages;
    const char* line;
  };
  // Builds one entry and then 46 more, 47 in all, which is one over the limit of 46.
  std::string many = "[0";
  for (int i = 0; i < 46; ++i) many += ",0";
  many += "]";
  // The failure paths end differently: with both copies broken the list becomes {12}, while a
  // broken built-in file with no download leaves it empty. The pointers into many stay valid
  // because it outlives the cases.
  const std::vector<Case> cases = {
      {"good download", "[12]", "[12,17]", {12, 17}, "[DataHolder]: Load Language.txt from downloaded file"},
      {"broken download",
       "[12,18]",
       "[12,",
       {12, 18},
       "[DataHolder]: Successfully loaded Language from default file after deserialize error"},
      {"both broken: the default list, and the load goes on",
       "{}",
       "[\"x\"]",
       {12},
       "[DataHolder]: Fallback to default file also failed for Language: "},
      {"broken built-in alone", "[1,", nullptr, {}, "[DataHolder]: Deserialize error for Language from default file: "},
      {"a list longer than the languages there are", "[12]", many.c_str(), {12}, "more than 46 languages"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ec;
    // Only the download is removed between cases, since the built-in file is overwritten each
    // time.
    fs::remove(DownloadedPath("Language"), ec);
    PutBuiltIn("Language", c.builtIn);
    if (c.downloaded) PutDownloaded("Language", c.downloaded);
    PutBuiltIn("Weapon", Weapons({{"Club", 1}}));
    log_.Clear();
    DataHolder& data = Holder();
    data.Init(false);
    EXPECT_EQ(std::vector<int32_t>(data.languageIDs.begin(), data.languageIDs.end()), c.languages);
    EXPECT_TRUE(log_.Contains(c.line)) << c.line;
    // A bad language list must not stop the load: the table read after it still arrives.
    EXPECT_EQ(data.GetDataCount<Weapon>(), 1);
    EXPECT_TRUE(DataHolder::hasInitialized());
  }
}

TEST_F(DataHolderLoadTest, GameVersionReadsAndFallsBack) {
  PutBuiltIn("GameVersion", R"({"version":"1.4.0","dataVersion":"31"})");
  DataHolder& data = Holder();
  data.Init(false);
  EXPECT_EQ(data.gameVersion->version, "1.4.0");

  PutDownloaded("GameVersion", R"(["not", "a", "version"])");
  // Init can run again on the same registry and reads the files anew, so the broken download
  // written just above is picked up.
  data.Init(false);
  EXPECT_EQ(data.gameVersion->dataVersion, "31");
  EXPECT_TRUE(log_.Contains("[DataHolder]: Successfully loaded GameVersion from default file after deserialize error"));

  // The text null parses as JSON but is no version record. It counts as an error and leaves an
  // empty version object, so code that reads gameVersion needs no null check.
  PutBuiltIn("GameVersion", "null");
  fs::remove(DownloadedPath("GameVersion"));
  data.Init(false);
  ASSERT_TRUE(data.gameVersion) << "a null text never leaves the registry without a version";
  EXPECT_EQ(data.gameVersion->version, "");
  EXPECT_TRUE(log_.Contains("[DataHolder]: Deserialize error for GameVersion from default file: "));
}

// ---- the routine

TEST_F(DataHolderLoadTest, TheRoutineLoadsOneFilePerResume) {
  // Drives the routine by hand, one MoveNext per resume, to fix what is visible after each step.
  // Callers that spread the load over frames depend on this order.
  PutBuiltIn("Language", "[12,17]");
  PutBuiltIn("Weapon", Weapons({{"Club", 1}}));
  PutBuiltIn("Note", R"([{"text":"a"}])");
  PutBuiltIn("Task", R"([{"reward":1}])");
  DataHolder& data = Holder();
  platform::Routine routine = data.InitCoroutine(true);

  ASSERT_TRUE(routine.MoveNext());  // languages, game version, the first file's text
  EXPECT_EQ(data.languageIDs.size(), 2u);
  EXPECT_EQ(data.GetDatas<Weapon>(), nullptr);
  ASSERT_TRUE(routine.MoveNext());
  ASSERT_TRUE(routine.MoveNext());  // the third text
  EXPECT_EQ(data.GetDatas<Weapon>(), nullptr) << "texts are read first, parsed after";
  // The fourth resume parses the first table. From here on each resume installs one table, and the
  // tables that follow are still absent.
  ASSERT_TRUE(routine.MoveNext());
  EXPECT_EQ(data.GetDataCount<Weapon>(), 1);
  EXPECT_EQ(data.GetDatas<Note>(), nullptr);
  ASSERT_TRUE(routine.MoveNext());
  EXPECT_EQ(data.GetDataCount<Note>(), 1);
  ASSERT_TRUE(routine.MoveNext());
  EXPECT_EQ(data.GetDataCount<Task>(), 1);
  // All three tables are in, yet the flag waits for the final resume, so code that tests it never
  // sees a load that is still running.
  EXPECT_FALSE(DataHolder::hasInitialized());
  EXPECT_FALSE(routine.MoveNext());  // the last resume: 2 x 3 + 1 in all
  EXPECT_TRUE(DataHolder::hasInitialized());
  // One load writes the line twice, which is why two loads in a row are expected to give four.
  EXPECT_EQ(log_.Count("[DataHolder]: Init with "), 2u) << "the game log and the console";
}

// A table of `rows` weapons with long names: many load steps' worth of text.
std::string LargeWeapons(int rows) {
  // Power is three times the id, so a row can be checked after the load: row 2999 must have 8997.
  // With 400 letters per name, 3000 rows make over 1.2 million bytes.
  platform::Json j = platform::Json::array();
  for (int id = 0; id < rows; ++id)
    j.push_back(
        {{"id", id}, {"power", id * 3}, {"languageItem", {{{"Name", std::string(400, 'w')}, {"Description", ""}}}}});
  return j.dump();
}

TEST_F(DataHolderLoadTest, ALargeTableIsParsedOverSeveralResumesAndInstalledWhole) {
  const std::string text = LargeWeapons(3000);
  // Checks the test's own premise: if the step size grew beyond a quarter of this text, the table
  // would no longer need several steps.
  ASSERT_GT(text.size(), 4 * DataHolder::kLoadStepBytes);
  PutBuiltIn("Weapon", text);
  DataHolder& data = Holder();
  platform::Routine routine = data.InitCoroutine(true);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(routine.MoveNext());  // the three texts
  int parseSteps = 0;
  // Runs until the table appears. The assertion inside ends the test if the routine finishes
  // first, where the loop would otherwise never stop.
  while (data.GetDatas<Weapon>() == nullptr) {
    ASSERT_TRUE(routine.MoveNext()) << "the routine ended without the table";
    ++parseSteps;
  }
  // At least one step per part of the text (and as many more as the text's check on its worker
  // takes).
  EXPECT_GE(parseSteps, static_cast<int>(text.size() / DataHolder::kLoadStepBytes));
  // Read right after the first resume that shows a table. A smaller count would mean that rows
  // became visible before the parse was complete.
  EXPECT_EQ(data.GetDataCount<Weapon>(), 3000) << "installed only once whole";
  EXPECT_EQ(PowerOf(2999), 2999 * 3);
  while (routine.MoveNext()) {}
  EXPECT_TRUE(DataHolder::hasInitialized());
}

// A load dropped while a worker still checks a large table waits for that worker, which reads the
// table's text (the sanitizer builds catch a worker left reading freed text); the next load works.
TEST_F(DataHolderLoadTest, ALoadDroppedMidTableWaitsForItsWorkerAndTheNextLoadWorks) {
  // Large enough that the parse cannot finish in the single parse step taken below.
  const std::string text = LargeWeapons(3000);
  PutBuiltIn("Weapon", text);
  DataHolder& data = Holder();
  {
    // The routine lives only in this block, so leaving it destroys the load after four resumes:
    // three for the texts and one into the parse.
    platform::Routine routine = data.InitCoroutine(true);
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(routine.MoveNext());
  }
  EXPECT_EQ(data.GetDatas<Weapon>(), nullptr) << "nothing installed from the dropped load";
  // The first round shows that the dropped load left nothing in the way; the second loads again
  // over a full table.
  for (int round = 0; round < 2; ++round) {
    platform::Routine routine = data.InitCoroutine(true);
    while (routine.MoveNext()) {}
    EXPECT_EQ(data.GetDataCount<Weapon>(), 3000);
  }
}

// A download that fails late in its parse still falls back to the built-in copy whole.
TEST_F(DataHolderLoadTest, ADownloadThatFailsPartWayThroughFallsBackToTheBuiltInCopy) {
  PutBuiltIn("Weapon", Weapons({{"Club", 1}}));
  std::string broken = LargeWeapons(3000);
  // size() - 1 is the position of the closing bracket, so the bad row lands inside the array as
  // row 3000, after 3000 good ones.
  broken.insert(broken.size() - 1, R"(,{"id":3000,"power":"strong"})");
  PutDownloaded("Weapon", broken);
  SetLocalManifest({{"Weapon.txt", 9}});
  DataHolder& data = Holder();
  platform::Routine routine = data.InitCoroutine(false);
  while (routine.MoveNext()) {}
  // One row, not 3000: the good rows already read from the download are thrown away and not mixed
  // with the built-in copy.
  EXPECT_EQ(data.GetDataCount<Weapon>(), 1);
  EXPECT_EQ(PowerOf(0), 1);
  EXPECT_TRUE(log_.Contains("[DataHolder]: Deserialize error for Weapon from downloaded file: Weapon[3000]: "));
  EXPECT_TRUE(log_.Contains("[DataHolder]: Successfully loaded Weapon from default file after deserialize error"));
}

// Adds nothing to Component; it exists so that a game object can carry the coroutine.
class Booter : public platform::Component {};

TEST_F(DataHolderLoadTest, TheRoutineRunsOnceAFrameOnAComponent) {
  PutBuiltIn("Weapon", Weapons({{"Club", 1}}));
  DataHolder& data = Holder();
  auto* booter = platform::GameObject::Create("boot")->AddComponent<Booter>();
  platform::RoutineHandle handle = booter->StartCoroutine(data.InitCoroutine(true));
  int frames = 0;
  // The limit of 50 frames keeps a routine that never ends from hanging the test.
  while (handle.IsRunning() && frames < 50) {
    engine_.Tick(0.016f);
    ++frames;
  }
  EXPECT_TRUE(handle.IsDone());
  // Seven resumes in all, two for each of the three types and a last one. StartCoroutine runs the
  // first, which leaves six frames; types without a file take their steps too.
  EXPECT_EQ(frames, 6) << "the first step runs at the start; then one step a frame";
  EXPECT_EQ(data.GetDataCount<Weapon>(), 1);
}

TEST_F(DataHolderLoadTest, InitTwiceLeavesTheSameTablesAndLogsTwice) {
  PutBuiltIn("Weapon", Weapons({{"Club", 1}, {"Bow", 3}}));
  DataHolder& data = Holder();
  data.Init(true);
  // Holding this pointer keeps the old table alive after the second load, which is how records
  // handed out earlier can still be read below.
  auto first = data.GetDatas<Weapon>();
  data.Init(true);
  auto second = data.GetDatas<Weapon>();
  ASSERT_EQ(second->size(), 2u);
  EXPECT_NE(first, second) << "a load replaces the table";
  EXPECT_EQ((*second)[1]->power, 3);
  EXPECT_EQ((*first)[1]->power, 3) << "records handed out keep their values";
  EXPECT_EQ(log_.Count("[DataHolder]: Init with "), 4u);
}

// ---- single-table reloads

TEST_F(DataHolderLoadTest, ReloadOfOneKey) {
  PutBuiltIn("Weapon", Weapons({{"Club", 1}}));
  PutBuiltIn("Note", R"([{"text":"a"}])");
  DataHolder& data = Holder();
  data.Init(true);
  auto notes = data.GetDatas<Note>();

  data.Reload("Weapon", Weapons({{"Axe", 4}, {"Spear", 6}}));
  EXPECT_EQ(data.GetDataCount<Weapon>(), 2);
  EXPECT_EQ(data.GetDatas<Note>(), notes) << "no other table is touched";

  // Language is not one of the table types and keys are case-sensitive, so "weapon" finds nothing.
  // The Weapon table and the language list stay as they were.
  data.Reload("Weapon", "");
  data.Reload("Language", "[3]");
  data.Reload("weapon", Weapons({{"Axe", 4}}));
  EXPECT_EQ(data.GetDataCount<Weapon>(), 2);
  EXPECT_TRUE(data.languageIDs.empty());

  // A null text is different from an empty one: it means that no data was supplied, and the
  // built-in file with its single row is read instead.
  data.Reload("Weapon", platform::Str::Null());
  EXPECT_EQ(data.GetDataCount<Weapon>(), 1) << "absent data: the built-in copy";

  // Unlike Init, which logs and falls back, a reload from given text passes the error to its
  // caller. The table is replaced only after a successful parse, so the old row remains.
  EXPECT_THROW(data.Reload("Weapon", "[{\"power\":[]}]"), std::exception);
  EXPECT_EQ(data.GetDataCount<Weapon>(), 1);
}

TEST_F(DataHolderLoadTest, ReloadEmptiesEveryTableFirst) {
  DataHolder& data = Holder();
  data.Reload("Weapon", Weapons({{"Axe", 4}}));
  // Without a key, everything is loaded again from the files. There are none here, so the row
  // given by hand disappears and an empty table remains.
  data.Reload();
  ASSERT_TRUE(data.GetDatas<Weapon>());
  EXPECT_EQ(data.GetDataCount<Weapon>(), 0);
}

// ---- generic look-ups

TEST_F(DataHolderLoadTest, LookUpsBeforeAnyLoadAndOutsideTheTable) {
  // Before any load there is no table at all. The look-ups must still answer with null, 0, an
  // empty list or -1, so callers need not ask first whether the load is done.
  DataHolder& data = Holder();
  EXPECT_EQ(data.GetData<Weapon>(0), nullptr);
  EXPECT_EQ(data.GetDataCount<Weapon>(), 0);
  EXPECT_TRUE(data.GetDatas<Weapon>("").empty());
  EXPECT_EQ(data.GetIdFromName<Weapon>("club"), -1);
  EXPECT_FALSE(DataHolder::hasInitialized());

  PutBuiltIn("Weapon", Weapons({{"Club", 1}}));
  data.Init(true);
  EXPECT_EQ(data.GetData<Weapon>(-1), nullptr);
  EXPECT_EQ(data.GetData<Weapon>(1), nullptr);
  EXPECT_NE(data.GetData<Weapon>(0), nullptr);
  EXPECT_EQ(data.GetData<Note>(0), nullptr) << "a type with an empty table";
}

TEST_F(DataHolderLoadTest, NameSearchesAndNameLists) {
  PutBuiltIn("Weapon", Weapons({{"Oak Club", 1}, {"Short Bow", 2}, {"Long BOW", 3}, {"Axe", 4}}));
  DataHolder& data = Holder();
  data.Init(true);
  // The pointer returned is the table's own record, so this change is seen by the searches below.
  data.GetData<Weapon>(3)->languageItem.clear();  // a record without language entries

  EXPECT_EQ(data.GetDataCount<Weapon>(""), 4);
  // The search ignores case and matches part of a name, so both "Short Bow" and "Long BOW" count.
  EXPECT_EQ(data.GetDataCount<Weapon>("bow"), 2);
  // With a search text the number is a place among the matches, not an id: match 0 is Short Bow
  // and match 1 is Long BOW, with power 3.
  EXPECT_EQ(data.GetData<Weapon>(1, "Bow")->power, 3);
  EXPECT_EQ(data.GetData<Weapon>(2, "bow"), nullptr);
  EXPECT_EQ(data.GetDataCount<Weapon>("a"), 1) << "only Oak Club: Axe has no entries";
  // Here the whole name must match, though still without regard to case, so "short" alone finds
  // nothing.
  EXPECT_EQ(data.GetIdFromName<Weapon>("short bow"), 1);
  EXPECT_EQ(data.GetIdFromName<Weapon>("short"), -1);
  // Each line is the record's id, an underscore and its name. A record without language entries
  // still keeps its line, with nothing after the underscore.
  EXPECT_EQ(data.GetDataNameList<Weapon>(),
            (std::vector<std::string>{"0_Oak Club", "1_Short Bow", "2_Long BOW", "3_"}));
  EXPECT_EQ(data.GetDataNameSearchList<Weapon>("BOW"), (std::vector<std::string>{"1_Short Bow", "2_Long BOW"}));
}

TEST_F(DataHolderLoadTest, RecordsReadFromAFileTakeTheirIdsFromTheFile) {
  PutBuiltIn("Language", "[12,17]");
  // The second row has no id on purpose. Records are created while the new table is not yet
  // installed, so the count it takes its id from is still 0.
  PutBuiltIn("Note", R"([{"id":0,"text":"a"},{"text":"no id"}])");
  DataHolder& data = Holder();
  data.Init(true);
  EXPECT_EQ(data.GetData<Note>(1)->id, 0) << "a missing id keeps the table's count at creation";
  // The entries come from the language list, which is loaded before the tables: two languages, two
  // entries, although the file names none.
  EXPECT_EQ(data.GetData<Note>(1)->languageItem.size(), 2u);
  EXPECT_EQ(data.GetData<Note>(1)->GetName(0), "Note 0");

  // Even a record made outside the registry takes the current count as its id. Two notes are
  // loaded, so this one gets 2.
  Note fresh;
  EXPECT_EQ(fresh.id, 2);
  EXPECT_EQ(fresh.GetName(0), "Note 2");
}

TEST_F(DataHolderLoadTest, DeepNestingInAFileIsRefusedNotACrash) {
  // Gives depth opening brackets and as many closing ones: nested(2) is "[[]]".
  auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  DataHolder& data = Holder();
  // The row array and its object add two levels to the 100, so a depth of 102 must be accepted,
  // even inside a member that the record does not have.
  data.Reload("Task", R"([{"reward":2,"x":)" + nested(100) + R"(,"y":"[[[[{{{{"}])");
  EXPECT_EQ(data.GetData<Task>(0)->reward, 2) << "an unknown member is skipped; brackets in texts do not count";
  // One text is far too deep inside an unknown member, the other 201 levels deep from the start.
  // Skipping a member must obey the same limit as reading one, or deep input could exhaust the
  // stack.
  for (const std::string& text : {R"([{"x":)" + nested(100000) + R"(,"y":1}])", "[" + nested(200) + "]"}) {
    EXPECT_THROW(data.Reload("Task", text), platform::JsonReadError);
    EXPECT_THROW(data.Reload("Weapon", text), platform::JsonReadError);
  }
  // The refused texts did not replace the table loaded before them.
  EXPECT_EQ(data.GetData<Task>(0)->reward, 2);
}

// ---- tables shared between contexts

// A second client context of the same process, over its own built-in folder.
class OtherContext {
 public:
  // Loads completely inside its own engine scope, and the caller's engine is current again when
  // the constructor returns. The table store is passed on before Init, because a load can only
  // share tables with a store it already knows.
  OtherContext(const fs::path& resources, const std::shared_ptr<SharedDataTables>& tables)
      : engine_(platform::EngineOptions{"registry-test-other", true, -1}) {
    engine_.environment().SetResourcesPath(resources.string());
    engine_.environment().SetVariable("ENCRYPTION_PASSWORD", "registry-test-password");
    platform::EngineScope scope(engine_);
    holder_ = &DataHolder::CreateInstance(TestTypes());
    holder_->ShareTablesWith(tables);
    holder_->Init(true);
  }
  // Makes this context current while the callback runs, so calls that use the current engine reach
  // this registry and not the test's own.
  template <class F>
  auto In(F&& f) {
    platform::EngineScope scope(engine_);
    return f(*holder_);
  }

 private:
  platform::Engine engine_;
  // Points at the registry created for engine_; this class does not own it through the pointer.
  DataHolder* holder_ = nullptr;
};

class DataHolderSharedTablesTest : public DataHolderLoadTest {
 protected:
  // Weapon and Note get a file and Task does not, so the tests cover both tables that can be
  // shared and one that cannot.
  DataHolderSharedTablesTest() {
    PutBuiltIn("Weapon", Weapons({{"Club", 3}, {"Bow", 4}}));
    PutBuiltIn("Note", R"([{"id":0,"text":"built-in"}])");
  }
  // The order is fixed: the store has to be set before Init for the loaded tables to go through
  // it.
  DataHolder& SharingHolder() {
    DataHolder& data = Holder();
    data.ShareTablesWith(tables_);
    data.Init(true);
    return data;
  }
  // Created before the constructor body runs. A test may replace it to start from an empty store.
  std::shared_ptr<SharedDataTables> tables_ = std::make_shared<SharedDataTables>();
};

TEST_F(DataHolderSharedTablesTest, ContextsLoadingTheSameTextsHoldOneTable) {
  DataHolder& data = SharingHolder();
  OtherContext other(root() / "resources", tables_);
  EXPECT_EQ(tables_->Count(), 2u) << "one per file that read; Task has no file";
  EXPECT_TRUE(data.IsTableShared(typeid(Weapon)));
  EXPECT_FALSE(data.IsTableShared(typeid(Task))) << "an empty table is each registry's own";
  other.In([&](DataHolder& mine) {
    // Compares the table pointers, so equal contents in two separate tables would not pass.
    EXPECT_EQ(mine.GetDatas<Weapon>(), data.GetDatas<Weapon>());
    EXPECT_EQ(mine.GetData<Note>(0)->text, "built-in");
    EXPECT_TRUE(mine.IsTableShared(typeid(Note)));
    return 0;
  });
}

// Sharing goes by a file's text and not by its path: the other folder has a different Weapon file
// but the same Note text, so only Note is shared.
TEST_F(DataHolderSharedTablesTest, AContextReadingOtherTextsParsesItsOwn) {
  DataHolder& data = SharingHolder();
  const fs::path otherResources = root() / "other-resources";
  platform::testing::WriteFileBytes(otherResources / "Data" / "Weapon.txt", Weapons({{"Club", 9}}));
  platform::testing::WriteFileBytes(otherResources / "Data" / "Note.txt", R"([{"id":0,"text":"built-in"}])");
  OtherContext other(otherResources, tables_);
  other.In([&](DataHolder& mine) {
    EXPECT_NE(mine.GetDatas<Weapon>(), data.GetDatas<Weapon>());
    EXPECT_EQ(mine.GetData<Weapon>(0)->power, 9);
    EXPECT_EQ(mine.GetDatas<Note>(), data.GetDatas<Note>()) << "the same text is still shared";
    return 0;
  });
  // Outside In the fixture's engine is current again, so this reads the first context's Club,
  // which keeps its power of 3.
  EXPECT_EQ(PowerOf(0), 3);
}

TEST_F(DataHolderSharedTablesTest, AnEditInOneContextNeverReachesAnother) {
  struct Case {
    const char* what;
    std::function<void(DataHolder&)> edit;
  };
  // Each of these must give the editing registry a table of its own before the change, including
  // the edits that alter only texts or drop the table.
  const std::vector<Case> cases = {
      {"a record added", [](DataHolder& d) { d.AddData<Weapon>()->power = 50; }},
      {"a record copied", [](DataHolder& d) { d.CopyData<Weapon>(0)->power = 50; }},
      {"a record removed", [](DataHolder& d) { d.RemoveData<Weapon>(0); }},
      {"a language added", [](DataHolder& d) { d.AddLanguage(); }},
      {"a language removed", [](DataHolder& d) { d.RemoveDataLanguage<Weapon>(0); }},
      {"the table dropped", [](DataHolder& d) { d.RemoveAllData<Weapon>(); }},
      {"the table reloaded",
       [](DataHolder& d) {
         d.Reload("Weapon", platform::Str(Weapons({{"Axe", 50}})));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new store per case, so that tables left by an earlier case cannot take part.
    tables_ = std::make_shared<SharedDataTables>();
    DataHolder& data = SharingHolder();
    OtherContext other(root() / "resources", tables_);
    // Holding the table also keeps its memory in use, so a new table cannot appear at the same
    // address and pass for the old one.
    const auto before = data.GetDatas<Weapon>();
    other.In([&](DataHolder& mine) {
      c.edit(mine);
      EXPECT_FALSE(mine.IsTableShared(typeid(Weapon)));
      EXPECT_NE(mine.GetDatas<Weapon>(), before);
      return 0;
    });
    EXPECT_EQ(data.GetDatas<Weapon>(), before);
    EXPECT_TRUE(data.IsTableShared(typeid(Weapon)));
    // The pointer check above is not enough: an edit made directly to a shared record would leave
    // the pointer equal. Count, powers, languages and name are therefore compared as well.
    ASSERT_EQ(data.GetDataCount<Weapon>(), 2);
    EXPECT_EQ(PowerOf(0), 3);
    EXPECT_EQ(PowerOf(1), 4);
    EXPECT_EQ(data.GetData<Weapon>(0)->languageItem.size(), 1u);
    EXPECT_EQ(data.GetData<Weapon>(0)->GetName(0), "Club");
    // A context made afterwards still finds the table as it was parsed.
    OtherContext later(root() / "resources", tables_);
    // The new context gets the same table as before the edit, which shows that the store still
    // hands out the unedited one.
    later.In([&](DataHolder& mine) {
      EXPECT_EQ(mine.GetDatas<Weapon>(), before);
      return 0;
    });
  }
}

TEST_F(DataHolderSharedTablesTest, ContextsOnSeveralThreadsAgreeOnTheTable) {
  constexpr int kThreads = 4;
  // Sized before the threads start, so each thread writes its own element and the vector is never
  // resized while they run.
  std::vector<DataTablePtr<Weapon>> seen(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      // The context is built, used and destroyed on this thread, so the loads of the four threads
      // can overlap in the shared store.
      OtherContext other(root() / "resources", tables_);
      // The returned pointer outlives the context it came from and keeps the table available for
      // the comparison below.
      seen[static_cast<std::size_t>(t)] = other.In([](DataHolder& mine) { return mine.GetDatas<Weapon>(); });
    });
  // The results may be read only after every thread has ended.
  for (std::thread& t : threads) t.join();
  DataHolder& data = SharingHolder();
  // Whichever thread parsed first, all four contexts and the one made afterwards must hold the
  // same table.
  for (const auto& table : seen) EXPECT_EQ(table, data.GetDatas<Weapon>());
  EXPECT_EQ(PowerOf(1), 4);
}

}  // namespace registry_test
