// Atomic replacement of files: what a writer killed half-way leaves, and what the next start makes
// of it; writers of one file at once; the folders made for player data.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <chrono>
#include <thread>

#include "platform/savefile/AtomicFile.h"
#include "platform/testing/DataFolderTest.h"

namespace atomic_file_test {

namespace fs = std::filesystem;
using platform::RemoveInterruptedWrites;
using platform::WriteFileAtomic;
using platform::testing::DataFolderTest;
using platform::testing::ReadFileBytes;
using platform::testing::WriteFileBytes;

class AtomicFileTest : public DataFolderTest {
 protected:
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
};

// Runs `body` in a child process and answers its exit status.
template <class F>
int InChild(F body) {
  const pid_t child = ::fork();
  if (child == 0) {
    int code = 1;
    try {
      code = body();
    } catch (...) {}
    ::_exit(code);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(AtomicFileTest, AWriterKilledHalfWayLeavesAWholeFileAndTheNextStartLeavesNoTemporaryFile) {
  // Versions large enough that a write takes a while, so kills land inside one.
  std::vector<std::string> versions;
  for (char c : {'a', 'b', 'c'}) versions.emplace_back(std::size_t{8} << 20, c);
  const std::string target = Path("characters.json");
  WriteFileAtomic(target, versions[0]);
  const auto before = std::chrono::steady_clock::now();
  WriteFileAtomic(target, versions[0]);
  const auto oneWrite = std::chrono::steady_clock::now() - before;

  int writing[2];
  ASSERT_EQ(::pipe(writing), 0);
  bool replaced = false;
  for (int attempt = 0; attempt < 9; ++attempt) {
    SCOPED_TRACE(attempt);
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      try {
        for (int round = 0;; ++round) {
          const char start = 1;
          (void)!::write(writing[1], &start, 1);
          WriteFileAtomic(target, versions[1 + round % 2]);
        }
      } catch (...) {}
      ::_exit(1);
    }
    // Killed during its first to third write, at a different moment of it each time.
    for (int started = 0; started <= attempt % 3; ++started) {
      char start = 0;
      ASSERT_EQ(::read(writing[0], &start, 1), 1);
    }
    std::this_thread::sleep_for(oneWrite * attempt / 9);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";
    char drain[64];
    ::fcntl(writing[0], F_SETFL, O_NONBLOCK);
    while (::read(writing[0], drain, sizeof drain) > 0) {}
    ::fcntl(writing[0], F_SETFL, 0);

    const std::string now = ReadFileBytes(target);
    ASSERT_TRUE(now == versions[0] || now == versions[1] || now == versions[2]);
    replaced = replaced || now != versions[0];
    // Kills never pile up temporary files: each writer of the file takes the same one.
    EXPECT_LE(Names().size(), 2u);
  }
  ::close(writing[0]);
  ::close(writing[1]);
  EXPECT_TRUE(replaced);

  // The next start writes something else into the folder; what the killed writer left goes.
  const std::string kept = ReadFileBytes(target);
  EXPECT_EQ(InChild([&] {
              WriteFileAtomic(Path("settings.json"), "{}");
              return 0;
            }),
            0);
  EXPECT_EQ(Names(), (std::vector<std::string>{"characters.json", "settings.json"}));
  EXPECT_EQ(ReadFileBytes(target), kept);
}

TEST_F(AtomicFileTest, LeftoversGoButFilesInUseAndOtherFilesStay) {
  // A killed writer's file is overwritten by the next write of its target.
  WriteFileBytes(dir_ / "a.json.tmp-atomic", "half of an old writ");
  WriteFileAtomic(Path("a.json"), "new");
  EXPECT_EQ(ReadFileBytes(dir_ / "a.json"), "new");
  EXPECT_FALSE(fs::exists(dir_ / "a.json.tmp-atomic"));

  struct Case {
    const char* name;
    bool removed;
  };
  const Case cases[] = {
      {"b.json.tmp-atomic", true},      // this writer's, no one holds it
      {"c.json.tmp-4242-7", true},      // an earlier build's
      {"held.json.tmp-atomic", false},  // a writer holds it
      {"notes.tmp", false},             // not ours
      {"d.json.tmp-12x-3", false},      // not ours either
      {".tmp-atomic", false},           // no target name
      {"e.json", false},
  };
  for (const auto& c : cases) WriteFileBytes(dir_ / c.name, "x");
  const int held = ::open(Path("held.json.tmp-atomic").c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  RemoveInterruptedWrites(dir_.string());
  for (const auto& c : cases) EXPECT_EQ(fs::exists(dir_ / c.name), !c.removed) << c.name;
  ::close(held);
}

TEST_F(AtomicFileTest, WritersOfOneFileTakeTurnsAndReadersSeeWholeVersions) {
  const std::string target = Path("shared.json");
  WriteFileAtomic(target, std::string(4096, '0'));
  std::atomic<bool> done{false};
  std::atomic<int> torn{0};
  std::thread reader([&] {
    while (!done) {
      const std::string now = ReadFileBytes(target);
      if (now.size() != 4096 || now.find_first_not_of(now[0]) != std::string::npos) ++torn;
    }
  });
  std::vector<std::thread> writers;
  std::atomic<int> failures{0};
  for (int w = 0; w < 4; ++w)
    writers.emplace_back([&, w] {
      for (int i = 0; i < 50; ++i) {
        try {
          WriteFileAtomic(target, std::string(4096, static_cast<char>('a' + w)));
        } catch (...) {
          ++failures;
        }
      }
    });
  for (auto& t : writers) t.join();
  done = true;
  reader.join();
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(Names(), std::vector<std::string>{"shared.json"});
}

TEST_F(AtomicFileTest, FoldersMadeForOwnerOnlyFilesAreOwnerOnly) {
  const mode_t umask = ::umask(022);
  ::umask(umask);
  struct Case {
    const char* file;
    mode_t fileMode;
    mode_t folderMode;
  };
  const Case cases[] = {
      {"players/2024/characters.json", 0600, 0700},
      {"tables/items.txt", 0644, static_cast<mode_t>(0755 & ~umask)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    WriteFileAtomic(Path(c.file), "{}", c.fileMode);
    for (fs::path folder = fs::path(c.file).parent_path(); !folder.empty(); folder = folder.parent_path()) {
      struct stat st {};
      ASSERT_EQ(::stat((dir_ / folder).c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 0777, c.folderMode) << folder;
    }
    struct stat st {};
    ASSERT_EQ(::stat(Path(c.file).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, c.fileMode);
  }
  // A folder that is there keeps its mode.
  fs::create_directories(dir_ / "open");
  fs::permissions(dir_ / "open", fs::perms(0755));
  WriteFileAtomic(Path("open/x.json"), "{}");
  EXPECT_EQ(fs::status(dir_ / "open").permissions(), fs::perms(0755));
}

}  // namespace atomic_file_test
