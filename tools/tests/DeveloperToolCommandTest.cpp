// The developer tools' command (game-tools) over the built-in data: each mode's output, its exit
// code, and that a translation without its key or its service writes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Environment.h"
#include "platform/records/Json.h"
#include "platform/testing/LocalHttpServer.h"
#include "platform/testing/ScratchFolder.h"
#include "tools/devtools/DeveloperToolCommand.h"

namespace developer_tool_command_test {

namespace fs = std::filesystem;
using platform::testing::WriteFileBytes;

// gtest builds a new fixture for each test, so files, log lines and output left by one test cannot
// satisfy another. Members are built in declared order, which puts engine before the scope that
// refers to it, and they are destroyed in reverse after TearDown has shut the engine down.
class DeveloperToolCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Debug::SetConsoleOutput(false);
    // Written() looks in this same DataEdit folder. If the two paths drift apart, the checks that
    // nothing was written pass without testing anything.
    engine.environment().SetVariable("GAME_DATA_EDIT_DIR", (root.path() / "DataEdit").string());
  }
  void TearDown() override { engine.Shutdown(); }

  // Takes args by value because the program name goes in front, as on a real command line.
  // Clearing out makes the text belong to the latest run; log is not cleared here, so it gathers
  // the messages of every run in a test.
  int Run(std::vector<std::string> args) {
    args.insert(args.begin(), "game-tools");
    engine.environment().SetCommandLineArgs(args);
    out.str("");
    return DeveloperToolCommand::Run(engine, out);
  }
  // The tables a run wrote, by file name.
  std::vector<std::string> Written() const {
    std::vector<std::string> files;
    const fs::path folder = root.path() / "DataEdit";
    // A run that wrote nothing may not have created the folder, and iterating over a missing path
    // would throw.
    if (fs::exists(folder))
      for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(entry.path().filename().string());
    return files;
  }
  // The key folder sits beside DataEdit, not in it, so Written() does not count the key file as a
  // table.
  void Key() { WriteFileBytes(root.path() / "key" / "openAIkey.txt", "sk-tool-test\n"); }

  platform::Engine engine{platform::EngineOptions{"tools", true, -1}};
  platform::EngineScope scope{engine};
  platform::testing::ScratchFolder root{"devtools"};
  platform::LogCapture log;
  std::ostringstream out;
};

TEST_F(DeveloperToolCommandTest, ModesAndOptionsThatDoNotReadAreRefused) {
  // Having no mode and having two modes raise the same complaint, since a run takes exactly one.
  // Each other row pairs a mode with an option or value that it refuses.
  const struct {
    std::vector<std::string> args;
    const char* complaint;
  } cases[] = {
      {{}, "Give one of"},
      {{"-translate", "-dailyQuests"}, "Give one of"},
      {{"-dailyQuests", "-sort=colour"}, "-sort= takes"},
      {{"-dailyQuests", "-hardness=1", "-day=2"}, "never combine"},
      {{"-dailyQuests", "-hardness=one"}, "-hardness= takes"},
      {{"-towerReach=1,2"}, "A tower is x,y,radius"},
      {{"-towerReach=1,2,-3"}, "A tower is x,y,radius"},
      {{"-towerReach=0,0,5", "-segments=2"}, "-segments= takes"},
      {{"-translate", "-tables=dialog,colour"}, "-tables= names"},
      {{"-translate", "-dialogIds=5-x"}, "-dialogIds= takes"},
      {{"-translate", "-batchSize=0"}, "-batchSize= takes"},
  };
  for (const auto& c : cases) {
    // Adds the row's arguments to any failure below, which would otherwise not say which case
    // broke.
    SCOPED_TRACE(::testing::PrintToString(c.args));
    EXPECT_EQ(Run(c.args), DeveloperToolCommand::kBadOptions);
    EXPECT_TRUE(log.Contains(c.complaint));
    EXPECT_TRUE(Written().empty());
  }
}

TEST_F(DeveloperToolCommandTest, ARangeReadsEitherOrderOrOneNumber) {
  // The order of the ends is kept, not sorted: "10-5" gives from 10 and to 5, so a caller must
  // cope with a descending range. A single number fills both ends. "-1" is refused, so a leading
  // dash is not taken as a minus sign.
  const struct {
    const char* text;
    bool ok;
    int from, to;
  } cases[] = {{"5-10", true, 5, 10}, {"10-5", true, 10, 5}, {"7", true, 7, 7}, {"-1", false, 0, 0},
               {"3-", false, 0, 0},   {"a-b", false, 0, 0},  {"", false, 0, 0}};
  for (const auto& c : cases) {
    int from = 0, to = 0;
    EXPECT_EQ(DeveloperToolCommand::ReadRange(c.text, from, to), c.ok) << c.text;
    // After a refusal the outputs are not compared; callers should go by the returned flag.
    if (c.ok) {
      EXPECT_EQ(std::pair(from, to), std::pair(c.from, c.to)) << c.text;
    }
  }
}

TEST_F(DeveloperToolCommandTest, ATranslationWithoutItsKeyOrItsServiceWritesNothing) {
  // Both runs below share these arguments, so the key file and the service address are all that
  // differ between them.
  const std::vector<std::string> args = {"-translate", "-languages=fr", "-tables=dialog", "-dialogIds=1-2",
                                         "-retranslate"};
  // The options read correctly, so this is kFailed and not kBadOptions.
  EXPECT_EQ(Run(args), DeveloperToolCommand::kFailed);
  EXPECT_TRUE(log.Contains("No translation key: put it in")) << "the key file is named";
  EXPECT_TRUE(Written().empty());

  // With the key but no service at the address, the batch fails after its retries.
  Key();
  engine.environment().SetVariable("TRANSLATION_API_URL", "http://127.0.0.1:9");
  EXPECT_EQ(Run(args), DeveloperToolCommand::kFailed);
  EXPECT_TRUE(log.Contains("Translation batch failed (fr)"));
  EXPECT_TRUE(log.Contains("The text service applied nothing"));
  // The searched text is the one Key() writes.
  EXPECT_FALSE(log.Contains("sk-tool-test")) << "the key is never logged";
  EXPECT_TRUE(Written().empty());
}

TEST_F(DeveloperToolCommandTest, ATranslationTheServiceAnswersWritesTheTables) {
  Key();
  platform::testing::LocalHttpServer host;
  // The handler runs on the server's own threads, so the count is guarded there; the test reads it
  // once Run has returned.
  std::mutex mutex;
  int requests = 0;
  host.server().Post("/v1/responses", [&](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mutex);
    ++requests;
    const platform::Json request = platform::ParseJson(req.body);
    const std::string input = request["input"];
    // The input is a line of text followed by the batch as JSON, so parsing starts just after the
    // first newline. With no newline, npos + 1 wraps to 0 and the whole input would be parsed.
    const platform::Json batch = platform::ParseJson(input.substr(input.find('\n') + 1));
    platform::Json translations = platform::Json::array();
    // Each answer repeats the key and sourceHash of its entry. The "fr:" prefix marks the text, so
    // finding it in the written table proves that it came through this handler.
    for (const auto& e : batch["entries"])
      translations.push_back({{"key", e["key"]},
                              {"sourceHash", e["sourceHash"]},
                              {"polishedSourceText", ""},
                              {"translatedText", "fr:" + e["sourceText"].get<std::string>()}});
    // The translations are dumped to a string first because the reply carries them as text inside
    // its own JSON. The receiver therefore has to parse twice, as this handler does with the
    // request.
    const std::string text = platform::Json{{"translations", translations}}.dump();
    res.set_content(platform::Json{{"output", {{{"content", {{{"type", "output_text"}, {"text", text}}}}}}}}.dump(),
                    "application/json");
  });
  // One request per connection makes the server close each connection after its reply, so no
  // worker is left waiting on an idle one.
  host.server().set_keep_alive_max_count(1);
  host.Start();
  engine.environment().SetVariable("TRANSLATION_API_URL", host.BaseUrl());
  EXPECT_EQ(Run({"-translate", "-languages=fr", "-tables=dialog", "-dialogIds=1-2", "-retranslate"}),
            DeveloperToolCommand::kDone);
  EXPECT_NE(out.str().find("Texts to translate: 2"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("Translations applied: 2"), std::string::npos) << out.str();
  // Both texts travelled in a single batch, and nothing was sent again.
  EXPECT_EQ(requests, 1);
  const fs::path dialogs = root.path() / "DataEdit" / "Content" / "Resources" / "Data" / "Dialog.txt";
  EXPECT_NE(platform::testing::ReadFileBytes(dialogs).find("fr:Tip: ingredients"), std::string::npos);
}

TEST_F(DeveloperToolCommandTest, TheDailyQuestsListedSortedFilteredAndCounted) {
  ASSERT_EQ(Run({"-dailyQuests", "-sort=id", "-statistics"}), DeveloperToolCommand::kDone);
  // A copy is needed because the next Run clears out.
  const std::string all = out.str();
  EXPECT_NE(all.find("ID: "), std::string::npos) << all;
  EXPECT_NE(all.find("Quest Displayed: "), std::string::npos);
  EXPECT_NE(all.find("Total Quest: "), std::string::npos);
  EXPECT_NE(all.find("Total Hardness "), std::string::npos);
  // Ascending ids.
  std::vector<int> ids;
  // Adding 4 skips the "ID: " label, and stoi stops at the first character that is not a digit:
  // "ID: 12, " gives 12.
  for (std::size_t at = all.find("ID: "); at != std::string::npos; at = all.find("ID: ", at + 1))
    ids.push_back(std::stoi(all.substr(at + 4)));
  // An empty list would count as sorted, and ids.front() below needs an element. Taking the id
  // from the listing spares the test from relying on a particular quest.
  ASSERT_FALSE(ids.empty());
  EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
  // A hardness filter lists only that hardness.
  ASSERT_EQ(Run({"-dailyQuests", "-hardness=1"}), DeveloperToolCommand::kDone);
  EXPECT_EQ(out.str().find("Hardness: 2"), std::string::npos) << out.str();
  // An unknown quest's reward is refused.
  EXPECT_EQ(Run({"-dailyQuests", "-reward=99999999"}), DeveloperToolCommand::kFailed);
  EXPECT_TRUE(log.Contains("No daily quest has the id 99999999"));
  // A listed quest's reward box, with its packs.
  ASSERT_EQ(Run({"-dailyQuests", "-reward=" + std::to_string(ids.front())}), DeveloperToolCommand::kDone);
  EXPECT_NE(out.str().find("Box "), std::string::npos) << out.str();
  EXPECT_TRUE(Written().empty()) << "the design listing only reads";
}

TEST_F(DeveloperToolCommandTest, TheTowerReachDropsWhatLiesInsideTheOtherTower) {
  ASSERT_EQ(Run({"-towerReach=0,0,5", "-segments=8"}), DeveloperToolCommand::kDone);
  // Triangles are vertices minus two in each mesh here, as in a fan drawn from one of its own
  // points: 9 gives 7, 5 gives 3, 6 gives 4.
  EXPECT_NE(out.str().find("Mesh_0: 9 vertices, 7 triangles"), std::string::npos) << out.str();
  // Two towers overlapping: each circle loses the points deep inside the other.
  ASSERT_EQ(Run({"-towerReach=0,0,5;6,0,5", "-segments=8"}), DeveloperToolCommand::kDone);
  // The counts fit points every 45 degrees from 0 to 360, both ends kept, which makes 9. From the
  // circle at 0,0 the points at 0, 45, 315 and 360 degrees lie within 5 of the tower at 6,0, which
  // leaves 5.
  EXPECT_NE(out.str().find("Mesh_0: 5 vertices, 3 triangles"), std::string::npos) << out.str();
  // Seen from 6,0 the points inside the other tower are at 135, 180 and 225 degrees. The doubled
  // point at 0 and 360 faces away this time, so three are lost and 6 remain.
  EXPECT_NE(out.str().find("Mesh_1: 6 vertices, 4 triangles"), std::string::npos) << out.str();
}

}  // namespace developer_tool_command_test
