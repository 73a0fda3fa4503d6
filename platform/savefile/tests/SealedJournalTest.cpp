// The append-only encrypted journal: what comes back after reopening, what a wrong password or a
// changed file gives, and what a crash in the middle of an append leaves for the next run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/savefile/SaveValue.h"
#include "platform/savefile/SealedJournal.h"
#include "platform/testing/DataFolderTest.h"

namespace sealed_journal_test {

namespace fs = std::filesystem;
using platform::SealedJournal;
using platform::testing::ReadFileBytes;
using platform::testing::WriteFileBytes;
using Entries = std::vector<std::string>;

class SealedJournalTest : public platform::testing::DataFolderTest {
 protected:
  std::string path_ = (dir_ / "deep" / "history.journal").string();
};

TEST_F(SealedJournalTest, EntriesComeBackInOrderAcrossAppendsRewritesAndReopening) {
  {
    SealedJournal journal(path_, "pw");
    EXPECT_TRUE(journal.ReadAll().empty()) << "no file yet";
    journal.Append({"one"});
    journal.Append({"two", "", std::string(3, '\0')});
    EXPECT_EQ(journal.Count(), 4u);
  }
  SealedJournal reopened(path_, "pw");
  reopened.Append({"five"});  // appending before reading continues the same file
  EXPECT_EQ(reopened.ReadAll(), (Entries{"one", "two", "", std::string(3, '\0'), "five"}));
  reopened.Rewrite({"kept"});
  reopened.Append({"after"});
  EXPECT_EQ(SealedJournal(path_, "pw").ReadAll(), (Entries{"kept", "after"}));
  EXPECT_EQ(ReadFileBytes(path_).find("after"), std::string::npos) << "entries are not in the clear";
}

TEST_F(SealedJournalTest, AnotherPasswordOrAnotherFileIsRefusedAndLeftAsItWas) {
  SealedJournal(path_, "pw").Append({"secret"});
  const std::string before = ReadFileBytes(path_);
  SealedJournal wrong(path_, "other");
  EXPECT_THROW(wrong.ReadAll(), platform::SaveFileUnreadableError);
  EXPECT_THROW(wrong.Append({"x"}), platform::SaveFileWriteError);
  EXPECT_EQ(ReadFileBytes(path_), before);

  WriteFileBytes(path_, "not a journal at all, but long enough to hold a header of one.........");
  EXPECT_THROW(SealedJournal(path_, "pw").ReadAll(), platform::SaveFileUnreadableError);
  EXPECT_THROW(SealedJournal(path_, "").Append({"x"}), platform::SaveFileWriteError);
}

// The file is cut after its first two entries in every way a crash or a change can leave it: the
// next run reads those two and appends after them.
TEST_F(SealedJournalTest, ATornOrChangedTailIsCutAndTheNextAppendFollowsTheLastWholeEntry) {
  SealedJournal(path_, "pw").Append({"a", "b"});
  const std::string two = ReadFileBytes(path_);
  SealedJournal(path_, "pw").Append({"c"});
  const std::string three = ReadFileBytes(path_);
  const std::string third = three.substr(two.size());
  std::string flipped = three;
  flipped.back() ^= 0x01;
  const std::string second = two.substr(two.size() - third.size());  // "b" and "c" seal to one size

  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"torn inside the length", two + third.substr(0, 2)},
      {"torn inside the entry", three.substr(0, three.size() - 5)},
      {"a changed byte", flipped},
      {"a length past the end", two + std::string("\xff\xff\xff\x00", 4)},
      {"an entry written twice", two + second},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFileBytes(path_, c.bytes);
    SealedJournal journal(path_, "pw");
    EXPECT_EQ(journal.ReadAll(), (Entries{"a", "b"}));
    EXPECT_EQ(fs::file_size(path_), two.size());
    journal.Append({"d"});
    EXPECT_EQ(SealedJournal(path_, "pw").ReadAll(), (Entries{"a", "b", "d"}));
  }
}

TEST_F(SealedJournalTest, EntriesCannotBeTakenFromAnotherJournal) {
  const std::string otherPath = (dir_ / "other.journal").string();
  SealedJournal(path_, "pw").Append({"mine"});
  SealedJournal(otherPath, "pw").Append({"theirs"});
  const std::string mine = ReadFileBytes(path_);
  const std::string theirs = ReadFileBytes(otherPath);
  const std::size_t header = 56;
  WriteFileBytes(path_, mine.substr(0, header) + theirs.substr(header));
  EXPECT_TRUE(SealedJournal(path_, "pw").ReadAll().empty());
}

}  // namespace sealed_journal_test
