// The store's group commit, its read-back after a failed write, its fold beside the saves, and a
// writer that dies at each step of a commit or a fold.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "data/model/BaseModelImpl.h"
#include "data/persistence/LocalDataStorage.h"
#include "data/persistence/RecordSnapshot.h"
#include "data/persistence/StoreFiles.h"
#include "data/records/AccountInfo.h"
#include "data/records/CharacterData.h"
#include "data/records/Equipment.h"
#include "data/records/QuestData.h"
#include "data/records/Stat.h"
#include "data/tests/StoreFilesTestSupport.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/savefile/AtomicFile.h"
#include "platform/testing/ScratchFolder.h"

namespace store_commit_test {

using namespace KDR::Persistence;
using namespace KDR::DataModels::BaseModels;
using store_test::CrashingFiles;
namespace fs = std::filesystem;

// The disk, with each data sync held until the test lets it go, and every step counted.
class HeldFiles : public StoreFiles {
 public:
  std::atomic<int> appends{0}, syncs{0};
  std::atomic<bool> failNextSync{false};

  void Hold() {
    std::lock_guard lock(mutex_);
    held_ = true;
  }
  void Let() {
    {
      std::lock_guard lock(mutex_);
      held_ = false;
    }
    cv_.notify_all();
  }
  bool Waiting() {
    std::lock_guard lock(mutex_);
    return waiting_ > 0;
  }

  std::unique_ptr<File> OpenForAppend(const std::string& path) override {
    return std::make_unique<Held>(*this, disk_->OpenForAppend(path));
  }
  std::unique_ptr<File> Create(const std::string& path) override { return disk_->Create(path); }
  void Rename(const std::string& from, const std::string& to) override { disk_->Rename(from, to); }
  void Remove(const std::string& path) override { disk_->Remove(path); }
  void SyncFolder(const std::string& folder) override { disk_->SyncFolder(folder); }

 private:
  struct Held : File {
    Held(HeldFiles& owner, std::unique_ptr<File> file) : owner(owner), file(std::move(file)) {}
    void Append(std::string_view bytes) override {
      ++owner.appends;
      file->Append(bytes);
    }
    void Sync() override {
      {
        std::unique_lock lock(owner.mutex_);
        ++owner.waiting_;
        owner.cv_.wait(lock, [&] { return !owner.held_; });
        --owner.waiting_;
      }
      ++owner.syncs;
      if (owner.failNextSync.exchange(false)) throw StoreFileError("Input/output error");
      file->Sync();
    }
    void Truncate(uint64_t size) override { file->Truncate(size); }
    uint64_t Size() override { return file->Size(); }
    HeldFiles& owner;
    std::unique_ptr<File> file;
  };
  std::shared_ptr<StoreFiles> disk_ = StoreFiles::Disk();
  std::mutex mutex_;
  std::condition_variable cv_;
  bool held_ = false;
  int waiting_ = 0;
};

// Waits for another thread to reach a point; a guard against a hang, not a measure of time.
template <class Fn>
bool Eventually(LocalDataStorage& store, Fn&& reached) {
  for (int i = 0; i < 20'000; ++i) {
    store.RunCompletions();
    if (reached()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return reached();
}

class StoreCommitTest : public ::testing::Test {
 protected:
  StoreCommitTest() { platform::Debug::SetConsoleOutput(false); }

  std::unique_ptr<LocalDataStorage> Open(std::shared_ptr<StoreFiles> files = nullptr, bool groupCommit = true) {
    LocalDataStorage::Options options;
    options.folder = scratch.path().string();
    options.secretIterations = 1;
    options.groupCommit = groupCommit;
    options.files = std::move(files);
    return std::make_unique<LocalDataStorage>(std::move(options));
  }
  static std::shared_ptr<CharacterData> Character(const std::string& id, int32_t gold) {
    auto c = std::make_shared<CharacterData>();
    c->id = id;
    c->characterName = "Hero " + id;
    c->gold = gold;
    return c;
  }
  static std::shared_ptr<AccountInfo> Account(const std::string& name, const std::string& country) {
    auto a = std::make_shared<AccountInfo>();
    a->username = name;
    a->countryName = country;
    return a;
  }

  // What is stored, as a restarted server loads it: "c:<id>" the character's gold, "a:<name>" the
  // account's country.
  using State = std::map<std::string, std::string>;
  State Stored() {
    auto store = Open(nullptr, false);
    State state;
    store->LoadAllActiveCharacters([&](auto list) {
      for (const auto& c : list) state["c:" + c->id.str()] = std::to_string(c->gold);
    });
    store->LoadAllActiveAccounts([&](auto list) {
      for (const auto& a : list) state["a:" + a->username.str()] = a->countryName.str();
    });
    return state;
  }
  bool Damaged() const {
    for (const auto& entry : fs::directory_iterator(scratch.path()))
      if (entry.path().string().ends_with(".unreadable")) return true;
    return log.Contains("does not read") || log.Contains("Cannot read");
  }

  platform::Engine engine{platform::EngineOptions{"store-commit-test", true, -1}};
  platform::EngineScope scope{engine};
  platform::testing::ScratchFolder scratch;
  platform::LogCapture log;
};

TEST_F(StoreCommitTest, TheSavesOfAFrameGoInOneWriteAndOneSyncAndTheReplyWaitsForIt) {
  auto files = std::make_shared<HeldFiles>();
  auto store = Open(files);
  store->SaveCharacters({Character("a", 1), Character("b", 2)});
  store->SaveAccounts({Account("a", "Atlantis")});
  files->Hold();
  int stored = 0;
  store->Commit([&](const CommitOutcome& o) { stored += o.stored ? 1 : -100; });
  ASSERT_TRUE(Eventually(*store, [&] { return files->Waiting(); }));
  // Read while the sync runs: the new state, and no reply yet.
  EXPECT_EQ(store->GetCharacterData("b")->gold, 2);
  EXPECT_EQ(store->GetAccount("a")->countryName, "Atlantis");
  store->RunCompletions();
  EXPECT_EQ(stored, 0);

  // Two more frames while the first waits: they share the next sync.
  store->SaveCharacters({Character("a", 10)});
  store->Commit([&](const CommitOutcome& o) { stored += o.stored ? 1 : -100; });
  store->SaveCharacters({Character("b", 20)});
  store->Commit([&](const CommitOutcome& o) { stored += o.stored ? 1 : -100; });
  // Nothing new saved: answered with the last commit.
  store->Commit([&](const CommitOutcome& o) { stored += o.stored ? 1 : -100; });
  files->Let();
  store->WaitForWrites();
  EXPECT_EQ(stored, 4);
  EXPECT_EQ(files->appends, 3);
  EXPECT_EQ(files->syncs, 2);
  EXPECT_EQ(Stored(), (State{{"c:a", "10"}, {"c:b", "20"}, {"a:a", "Atlantis"}}));

  // Nothing waits: answered at once.
  bool answered = false;
  store->Commit([&](const CommitOutcome& o) { answered = o.stored; });
  EXPECT_TRUE(answered);
}

TEST_F(StoreCommitTest, AFailedWriteFailsTheCommitsMadeOnItAndPutsTheirRecordsBack) {
  {
    auto first = Open(nullptr, false);
    first->SaveCharacters({Character("a", 1)});
    first->SaveAccounts({Account("a", "Atlantis")});
  }
  auto files = std::make_shared<HeldFiles>();
  auto store = Open(files);
  store->LoadAllActiveCharacters(nullptr);
  files->Hold();
  std::vector<CommitOutcome> outcomes;
  store->SaveCharacters({Character("a", 2)});
  store->Commit([&](const CommitOutcome& o) { outcomes.push_back(o); });
  ASSERT_TRUE(Eventually(*store, [&] { return files->Waiting(); }));
  // Made on top of the first, before it fails.
  store->SaveCharacters({Character("a", 3), Character("d", 9)});
  store->SaveAccounts({Account("a", "Lemuria")});
  store->Commit([&](const CommitOutcome& o) { outcomes.push_back(o); });
  files->failNextSync = true;
  files->Let();
  store->WaitForWrites();

  ASSERT_EQ(outcomes.size(), 2u);
  for (const auto& o : outcomes) {
    EXPECT_FALSE(o.stored);
    std::map<std::string, int32_t> gold;
    for (const auto& [key, record] : o.characters) gold[key] = record ? record->gold : -1;
    EXPECT_EQ(gold, (std::map<std::string, int32_t>{{"a", 1}, {"d", -1}}));
    ASSERT_EQ(o.accounts.size(), 1u);
    EXPECT_EQ(o.accounts[0].second->countryName, "Atlantis");
  }
  EXPECT_EQ(store->GetCharacterData("a")->gold, 1);
  EXPECT_EQ(store->GetCharacterData("d"), nullptr);
  EXPECT_EQ(store->GetAccount("a")->countryName, "Atlantis");
  EXPECT_EQ(log.Count("Input/output error"), 1);

  // The disk mends: the next commit is stored.
  store->SaveCharacters({Character("e", 5)});
  bool stored = false;
  store->Commit([&](const CommitOutcome& o) { stored = o.stored; });
  store->WaitForWrites();
  EXPECT_TRUE(stored);
  store.reset();
  EXPECT_EQ(Stored(), (State{{"c:a", "1"}, {"c:e", "5"}, {"a:a", "Atlantis"}}));
  EXPECT_FALSE(Damaged());
}

TEST_F(StoreCommitTest, SavesGoOnIntoANewJournalWhileTheOldOneIsFolded) {
  auto files = std::make_shared<CrashingFiles>();
  auto store = Open(files);
  store->SaveCharacters({Character("a", 1), Character("b", 1)});
  store->Commit(nullptr);
  store->WaitForWrites();
  files->PauseBefore(
      [](const std::string& op, const std::string& path) { return op == "create" && path.ends_with(".tmp-fold"); });
  store->Compact();
  ASSERT_TRUE(Eventually(*store, [&] { return files->Paused(); }));
  bool stored = false;
  store->SaveCharacters({Character("b", 2)});
  store->Commit([&](const CommitOutcome& o) { stored = o.stored; });
  ASSERT_TRUE(Eventually(*store, [&] { return stored; })) << "a save waited for the fold";
  EXPECT_TRUE(store->IsCompacting());
  EXPECT_TRUE(fs::exists(scratch.path() / "store.journal.folding"));
  files->Release();
  store->WaitForWrites();
  EXPECT_FALSE(store->IsCompacting());
  EXPECT_FALSE(fs::exists(scratch.path() / "store.journal.folding"));
  EXPECT_EQ(platform::testing::ReadFileBytes(scratch.path() / "characters.json").find("\"gold\":2"), std::string::npos)
      << "the fold took only the journal it was handed";
  store.reset();
  EXPECT_EQ(Stored(), (State{{"c:a", "1"}, {"c:b", "2"}}));
}

// ---- records written off the frame

// An item of a class of its own, held where the character holds plain items: a copy made through
// the list's element class would lose its own field.
struct EngravedEquipment : Equipment {
  platform::Str engraving = "";
  GAME_MODEL(EngravedEquipment, Equipment, GAME_FIELD(engraving))
};
GAME_MODEL_DEFINE(EngravedEquipment)

std::shared_ptr<Equipment> Item(int32_t itemId, float attack) {
  auto item = std::make_shared<Equipment>();
  item->itemId = itemId;
  item->level = 3;
  auto stat = std::make_shared<StatValue>();
  stat->statType = StatType::Damage;
  stat->value = attack;
  item->stats.push_back(stat);
  return item;
}

// A character with records nested at every depth: items with stats, quests, lists of texts.
std::shared_ptr<CharacterData> Laden(const std::string& id, int32_t gold) {
  auto c = std::make_shared<CharacterData>();
  c->id = id;
  c->characterName = "Hero " + id;
  c->gold = gold;
  c->posX = 0.1f;
  c->equipments.push_back(Item(7, 1.5f));
  c->inventory.push_back(Item(8, 2.25f));
  c->inventory.push_back(nullptr);
  c->questData->questId = 41;
  c->questData->requireStatValues.push_back(std::make_shared<StatValue>());
  auto quest = std::make_shared<QuestData>();
  quest->questId = 42;
  c->dailyQuestDatas.push_back(quest);
  FriendEntry friendEntry;
  friendEntry.username = "Bo";
  friendEntry.characterBrief = std::make_shared<CharacterBrief>();
  c->friends.push_back(friendEntry);
  c->appliedClans = nullptr;
  return c;
}

std::string JsonOf(const CharacterData& c) { return c.ToJson(); }

TEST(RecordSnapshot, WritesTheJsonTheRecordHadAndSharesNothingWithIt) {
  auto live = Laden("a", 5);
  const std::string before = JsonOf(*live);
  std::shared_ptr<CharacterData> copy = RecordSnapshot(*live);
  ASSERT_TRUE(copy);
  EXPECT_EQ(JsonOf(*copy), before);
  // Every depth of the original changes; the copy still writes what it was.
  live->gold = 6;
  live->equipments[0]->level = 9;
  live->equipments[0]->stats[0]->value = 8;
  live->inventory.push_back(Item(9, 1));
  live->questData->questId = 99;
  live->questData->requireStatValues[0]->value = 3;
  live->dailyQuestDatas[0]->questId = 98;
  live->friends[0].characterBrief->characterName = "Cy";
  live->friends.push_back(FriendEntry{});
  EXPECT_NE(JsonOf(*live), before);
  EXPECT_EQ(JsonOf(*copy), before);
}

TEST(RecordSnapshot, NoCopyOfARecordHoldingARecordOfAClassOfItsOwn) {
  auto live = Laden("a", 5);
  auto engraved = std::make_shared<EngravedEquipment>();
  engraved->engraving = "for Ann";
  live->inventory.push_back(engraved);
  EXPECT_EQ(RecordSnapshot(*live), nullptr);
  // Nor of a record that is itself of a class derived from the one asked for.
  EXPECT_EQ(RecordSnapshot<Equipment>(*engraved), nullptr);
  EXPECT_TRUE(RecordSnapshot<Equipment>(*Item(1, 1)));
}

TEST_F(StoreCommitTest, ARecordChangedAfterItsSaveIsStoredAsSavedAndItsReplyWaitsForTheSync) {
  auto files = std::make_shared<HeldFiles>();
  auto store = Open(files);
  // The writer is held in the sync of a first commit, so the next one's text is made later still.
  store->SaveCharacters({Character("first", 1)});
  files->Hold();
  store->Commit(nullptr);
  ASSERT_TRUE(Eventually(*store, [&] { return files->Waiting(); }));

  auto live = Laden("a", 5);
  auto engraved = std::make_shared<EngravedEquipment>();
  engraved->engraving = "for Ann";
  auto other = Laden("b", 7);
  other->inventory.push_back(engraved);
  const std::string savedA = JsonOf(*live);
  store->SaveCharacters({live, other});
  std::optional<bool> stored;
  store->Commit([&](const CommitOutcome& o) { stored = o.stored; });
  // The game goes on changing both before the writer comes to them.
  live->gold = 6;
  live->equipments[0]->stats[0]->value = 8;
  live->questData->questId = 99;
  other->gold = 8;
  engraved->engraving = "for Bo";
  store->RunCompletions();
  EXPECT_FALSE(stored) << "answered before it was stored";

  files->Let();
  store->WaitForWrites();
  ASSERT_TRUE(stored);
  EXPECT_TRUE(*stored);
  // The item of a class of its own was written as it was saved (a load reads it as a plain item).
  const std::string journal = platform::testing::ReadFileBytes(scratch.path() / "store.journal");
  EXPECT_NE(journal.find("for Ann"), std::string::npos);
  EXPECT_EQ(journal.find("for Bo"), std::string::npos);
  store.reset();
  auto restarted = Open(nullptr, false);
  ASSERT_TRUE(restarted->GetCharacterData("a"));
  ASSERT_TRUE(restarted->GetCharacterData("b"));
  EXPECT_EQ(JsonOf(*restarted->GetCharacterData("a")), savedA);
  EXPECT_EQ(restarted->GetCharacterData("b")->gold, 7);
}

TEST_F(StoreCommitTest, AFailedWriteOfRecordsWrittenOffTheFrameAnswersFailureAndReportsIt) {
  auto files = std::make_shared<HeldFiles>();
  auto store = Open(files);
  std::vector<std::pair<std::string, bool>> reports;
  store->SetSaveCompleteCallback(
      [&](const std::string& type, int32_t, bool success) { reports.emplace_back(type, success); });
  files->failNextSync = true;
  auto live = Laden("a", 5);
  store->SaveCharacters({live});
  std::optional<bool> stored;
  store->Commit([&](const CommitOutcome& o) { stored = o.stored; });
  live->gold = 6;
  store->WaitForWrites();
  ASSERT_TRUE(stored);
  EXPECT_FALSE(*stored);
  EXPECT_EQ(reports, (std::vector<std::pair<std::string, bool>>{{"characters", false}}));
  EXPECT_EQ(store->GetCharacterData("a"), nullptr) << "never stored: read back as none";
  store.reset();
  EXPECT_EQ(Stored(), State{});
}

// ---- a writer killed at every step

class StoreCrashTest : public StoreCommitTest {
 protected:
  // Files and a journal to start from, written by a store that ended well.
  void Prepare() {
    auto store = Open(nullptr, false);
    store->SaveCharacters({Character("a", 1), Character("b", 1)});
    store->SaveAccounts({Account("x", "0")});
    store->Compact();
    store->SaveCharacters({Character("a", 2)});
  }
  State Start() {
    Prepare();
    return {{"c:a", "2"}, {"c:b", "1"}, {"a:x", "0"}};
  }

  struct Run {
    std::vector<State> states;  // before the first commit, then after each
    int confirmed = 0;          // the commits reported stored, in order
    int steps = 0;
  };
  // The prepared files, opened and loaded by a store over `files`: the state the run starts from.
  std::unique_ptr<LocalDataStorage> Restart(const std::shared_ptr<CrashingFiles>& files, Run& run, State& state) {
    state = Start();
    auto store = Open(files);
    store->LoadAllActiveCharacters(nullptr);
    store->LoadAllActiveAccounts(nullptr);
    run.states.push_back(state);
    return store;
  }
  // One frame: its saves, its commit, the wait for its reply.
  static void Frame(LocalDataStorage& store, Run& run, State& state, const std::map<std::string, std::string>& changes,
                    bool wait = true) {
    for (const auto& [key, value] : changes) {
      if (key.starts_with("c:"))
        store.SaveCharacters({Character(key.substr(2), std::stoi(value))});
      else
        store.SaveAccounts({Account(key.substr(2), value)});
      state[key] = value;
    }
    const int index = static_cast<int>(run.states.size());
    run.states.push_back(state);
    store.Commit([&run, index](const CommitOutcome& o) {
      // Confirmed in order, and only once stored.
      if (o.stored && run.confirmed == index - 1) run.confirmed = index;
    });
    if (wait) store.WaitForWrites();
  }

  // After the crash, the store holds the state of the last confirmed commit or of a later one that
  // was being written, whole; nothing is damaged.
  void Check(const Run& run, const std::string& what) {
    const State after = Stored();
    bool matches = false;
    for (std::size_t i = static_cast<std::size_t>(run.confirmed); i < run.states.size(); ++i)
      matches = matches || after == run.states[i];
    std::string seen;
    for (const auto& [k, v] : after) seen += k + "=" + v + " ";
    EXPECT_TRUE(matches) << what << ": " << run.confirmed
                         << " commits confirmed, the store holds another state: " << seen;
    EXPECT_FALSE(Damaged()) << what;
  }

  template <class Scenario>
  void KillAtEveryStep(Scenario&& scenario) {
    int total = 0;
    {
      auto files = std::make_shared<CrashingFiles>();
      Run run;
      scenario(files, run);
      total = files->Steps();
      ASSERT_EQ(run.confirmed + 1, static_cast<int>(run.states.size())) << "without a kill every commit is stored";
    }
    ASSERT_GT(total, 8);
    for (int step = 1; step <= total; ++step)
      for (auto crash : {CrashingFiles::Crash::ProcessKilled, CrashingFiles::Crash::PowerCut,
                         CrashingFiles::Crash::PowerCutMidWrite, CrashingFiles::Crash::PowerCutLastEntryKept}) {
        const std::string what = "killed at step " + std::to_string(step) + " of " + std::to_string(total) +
                                 ", crash " + std::to_string(static_cast<int>(crash));
        SCOPED_TRACE(what);
        for (const auto& entry : fs::directory_iterator(scratch.path())) fs::remove_all(entry.path());
        log.Clear();
        auto files = std::make_shared<CrashingFiles>(step);
        Run run;
        scenario(files, run);
        ASSERT_TRUE(files->Killed());
        files->Apply(crash);
        Check(run, what);
      }
  }
};

TEST_F(StoreCrashTest, EveryConfirmedCommitOutlivesAWriterKilledAtAnyStep) {
  KillAtEveryStep([&](const std::shared_ptr<CrashingFiles>& files, Run& run) {
    State state;
    auto store = Restart(files, run, state);
    Frame(*store, run, state, {{"c:a", "3"}, {"a:x", "1"}});
    Frame(*store, run, state, {{"c:b", "4"}, {"c:c", "4"}, {"a:x", "2"}});
    Frame(*store, run, state, {{"c:a", "5"}});
    Frame(*store, run, state, {{"c:c", "6"}, {"a:y", "6"}});
  });
}

TEST_F(StoreCrashTest, AFoldKilledAtAnyStepLosesNoConfirmedSave) {
  KillAtEveryStep([&](const std::shared_ptr<CrashingFiles>& files, Run& run) {
    State state;
    auto store = Restart(files, run, state);
    Frame(*store, run, state, {{"c:a", "3"}, {"a:x", "1"}});
    // A save lands in the new journal while the fold writes the files.
    files->PauseBefore(
        [](const std::string& op, const std::string& path) { return op == "create" && path.ends_with(".tmp-fold"); });
    store->Compact();
    ASSERT_TRUE(Eventually(*store, [&] { return files->Paused() || !store->IsCompacting(); }));
    Frame(*store, run, state, {{"c:b", "4"}, {"c:c", "4"}}, false);
    const std::size_t index = run.states.size() - 1;
    ASSERT_TRUE(Eventually(*store, [&] { return run.confirmed >= static_cast<int>(index) || files->Killed(); }));
    files->Release();
    store->WaitForWrites();
    Frame(*store, run, state, {{"c:a", "5"}, {"a:x", "5"}});
  });
}

}  // namespace store_commit_test
