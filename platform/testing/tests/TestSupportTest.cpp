/*
 * Tests the helpers other tests rely on, through their effects outside the object: folders on
 * disk, the TZ variable and the hour the C library computes. The time zone case changes
 * process-wide state itself, so it saves TZ first and puts it back at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/testing/ScratchFolder.h"
#include "platform/testing/TimeZoneScope.h"

namespace test_support_test {

namespace fs = std::filesystem;
using platform::testing::ScratchFolder;
using platform::testing::TimeZoneScope;

// The local hour at the epoch: what the C library uses, not just the variable.
int LocalHourAtEpoch() {
  std::time_t t = 0;
  std::tm out{};
  localtime_r(&t, &out);
  return out.tm_hour;
}

std::optional<std::string> Tz() {
  const char* v = std::getenv("TZ");
  return v ? std::optional<std::string>(v) : std::nullopt;
}

TEST(ScratchFolder, EachIsFreshAndGoesWithItsObject) {
  fs::path kept;
  {
    // Both live in the same case and process, so their paths must differ by more than the case
    // name and process id.
    ScratchFolder a, b("named");
    ASSERT_TRUE(fs::is_directory(a.path()));
    ASSERT_TRUE(fs::is_directory(b.path()));
    EXPECT_NE(a.path(), b.path());
    EXPECT_TRUE(fs::is_empty(a.path()));
    EXPECT_NE(b.path().filename().string().find("ScratchFolder.EachIsFreshAndGoesWithItsObject"), std::string::npos);
    // The explicit length 3 keeps the zero byte; built from the literal alone, the string would
    // end after "a". The write also has to create both missing folders.
    platform::testing::WriteFileBytes(a.path() / "deep" / "er" / "f.bin", std::string("a\0b", 3));
    EXPECT_EQ(platform::testing::ReadFileBytes(a.path() / "deep" / "er" / "f.bin"), std::string("a\0b", 3));
    kept = a.path();
  }
  // The folder held a nested file, so removal must be recursive.
  EXPECT_FALSE(fs::exists(kept));
}

TEST(ScratchFolder, LivesUnderTheTestScratchFolder) {
  const char* base = std::getenv("GAME_TEST_TMP");
  if (!base || !*base) GTEST_SKIP() << "GAME_TEST_TMP is set by CTest";
  ScratchFolder f;
  // Both sides are made canonical, so a symbolic link or a relative base doesn't fail the
  // comparison.
  EXPECT_EQ(fs::weakly_canonical(f.path().parent_path()), fs::weakly_canonical(base));
}

TEST(ScratchFolder, MissingFileReadsEmpty) {
  ScratchFolder f;
  EXPECT_EQ(platform::testing::ReadFileBytes(f.path() / "none"), "");
}

TEST(TimeZoneScope, PutsBackTheZoneItFoundOrItsAbsence) {
  const auto before = Tz();
  // Runs once with TZ set and once with it absent, since the scope restores these in different
  // ways.
  for (const std::optional<std::string>& start :
       {std::optional<std::string>("Asia/Bangkok"), std::optional<std::string>()}) {
    if (start)
      setenv("TZ", start->c_str(), 1);
    else
      unsetenv("TZ");
    {
      TimeZoneScope zone("Europe/Berlin");
      EXPECT_EQ(Tz(), std::optional<std::string>("Europe/Berlin"));
      {
        TimeZoneScope inner("Asia/Bangkok");
        // Bangkok is seven hours ahead of UTC, so the epoch's midnight reads as 7 there.
        EXPECT_EQ(LocalHourAtEpoch(), 7);
        {
          TimeZoneScope utc("UTC");
          EXPECT_EQ(LocalHourAtEpoch(), 0);
        }
        // Back to 7 only if the inner destructor also called tzset after restoring the variable.
        EXPECT_EQ(LocalHourAtEpoch(), 7);
      }
      EXPECT_EQ(Tz(), std::optional<std::string>("Europe/Berlin"));
    }
    // Compares optionals, so a TZ left behind as an empty text would not pass for an absent one.
    EXPECT_EQ(Tz(), start);
  }
  if (before)
    setenv("TZ", before->c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

}  // namespace test_support_test
