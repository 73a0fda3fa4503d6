// The server's file store reports a damaged file by its name and where it stopped reading, never by
// what it holds: those files are player data.
#include <gtest/gtest.h>

#include "data/persistence/LocalDataStorage.h"
#include "data/records/CharacterData.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/testing/ScratchFolder.h"

namespace store_read_errors_test {

using namespace KDR::DataModels::BaseModels;
using namespace KDR::Persistence;

// Each case puts the secret close to the damage, where an error message that quotes its input
// would show it.
TEST(StoreReadErrors, NameTheFileAndThePlaceButQuoteNothing) {
  platform::Engine engine{platform::EngineOptions{"store-errors-test", true, -1}};
  platform::EngineScope scope{engine};
  platform::testing::ScratchFolder scratch;
  const std::string secret = "hunter2-of-ann";
  struct Case {
    const char* what;
    std::string text;
    std::string expected;  // in the error line
  };
  // The first three texts fail as JSON, so the whole file is refused. The last is valid JSON with
  // text where a number belongs, so only that record is skipped and the message may give its key.
  const Case cases[] = {
      {"cut short", R"({"ann": {"id": "ann", "password": ")" + secret, "not valid JSON at byte "},
      {"a bad literal", R"({"ann": {"id": "ann", "note": )" + secret + "}}", "not valid JSON at byte "},
      {"a number out of range", R"({"ann": {"id": "ann", "gold": 1e999, "x": ")" + secret + "\"}}", "not valid JSON"},
      {"a record that does not read", R"({"ann": {"id": "ann", "gold": ")" + secret + "\"}}",
       "Skipping the record 'ann' of '"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new capture for each case, so a line logged by an earlier one cannot satisfy the checks.
    platform::LogCapture log;
    platform::testing::WriteFileBytes(scratch.path() / "characters.json", c.text);
    LocalDataStorage::Options options;
    options.folder = scratch.str();
    LocalDataStorage store(std::move(options));
    store.LoadAllActiveCharacters(nullptr);
    EXPECT_TRUE(log.Contains(c.expected));
    EXPECT_TRUE(log.Contains((scratch.path() / "characters.json").string()));
    // All captured lines are searched, not just the expected one, and for the start of the secret,
    // so a shortened quote is found too.
    for (const auto& line : log.Texts()) {
      EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;
      EXPECT_EQ(line.find("1e999"), std::string::npos) << line;
    }
  }
}

}  // namespace store_read_errors_test
