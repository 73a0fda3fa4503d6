// The server's local store with 10,000 and 100,000 characters, each figure beside a plain form of
// the same work measured in the same run:
// - one character saved into the full store (its journal entry and its sync), against the whole-file
//   rewrite every save cost before the journal;
// - one character of 10,000 saved and confirmed on the PostgreSQL store, beside the file store and a
//   bare libpq upsert of the same JSON, in a throwaway cluster of its own that syncs;
// - group commit: confirmed changes per second with 1, 10 and 100 changes per frame (frames back to
//   back, each committed together off the frame), against one synced append per change;
// - the fold of the journal into a file of 100,000 characters while saves go on every frame: the
//   longest frame meanwhile, against the fold's own time (what one frame paid when it ran inside);
// - the start-up load of the characters' file, against a simdjson parse of the same file, with the
//   heap the loaded records hold against the file's size;
// - the save of every character at once and its load, as before (peak resident memory by getrusage,
//   reset through Linux clear_refs once the set-up is done; "heldRSS_MB" what was resident then).
//
// Each character carries a realistic load: worn items and a bag with stats, a few daily quests and
// achievements, effects and friends' names.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <malloc.h>
#include <simdjson.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "data/persistence/LocalDataStorage.h"
#include "data/persistence/PostgresDataStorage.h"
#include "data/persistence/StoreFiles.h"
#include "data/records/CharacterData.h"
#include "data/testing/PostgresTestCluster.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/records/Json.h"
#include "platform/savefile/AtomicFile.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;
using KDR::Persistence::LocalDataStorage;
using KDR::Persistence::RecordList;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double PeakRssMb() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// Starts the peak again from what is resident now; where the kernel does not allow it the peak
// stays that of the whole process.
double ResetPeakRssMb() {
  std::ofstream("/proc/self/clear_refs") << "5";
  return PeakRssMb();
}

// Heap bytes in use: what records hold, whatever the allocator keeps resident besides.
double HeapMb() {
  const struct mallinfo2 info = ::mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Folder {
  Folder() : engine(platform::EngineOptions{"bench", true, -1}), scope(engine) {
    platform::Debug::SetConsoleOutput(false);
    path = std::filesystem::temp_directory_path() / ("bench_persistence_" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    engine.environment().SetPersistentDataPath(path.string());
  }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::unique_ptr<LocalDataStorage> Open(bool groupCommit = false,
                                         std::shared_ptr<KDR::Persistence::StoreFiles> files = nullptr) const {
    LocalDataStorage::Options options;
    options.folder = path.string();
    options.groupCommit = groupCommit;
    options.files = std::move(files);
    // Folded when the benchmark says so.
    options.journalBytes = uint64_t{1} << 40;
    return std::make_unique<LocalDataStorage>(std::move(options));
  }
  std::uintmax_t Bytes() const { return std::filesystem::file_size(path / LocalDataStorage::CHARACTER_FILE_PATH); }

  platform::Engine engine;
  platform::EngineScope scope;
  std::filesystem::path path;
};

std::shared_ptr<BM::Equipment> Item(int32_t n) {
  auto item = std::make_shared<BM::Equipment>();
  item->itemId = 100 + n % 400;
  item->level = n % 12;
  item->rareType = static_cast<BM::RareType>(n % 5);
  item->equipmentType = static_cast<BM::EquipmentType>(n % 14);
  item->sortingOrder = static_cast<float>(n);
  return item;
}

std::shared_ptr<BM::QuestData> Quest(int32_t n) {
  auto quest = std::make_shared<BM::QuestData>();
  quest->questId = 1000 + n;
  quest->requireValue = 10 * n;
  quest->initialValue = n;
  quest->lastUpdate = "2026-12-26 10:00:00";
  return quest;
}

RecordList<BM::CharacterData> Characters(int count) {
  RecordList<BM::CharacterData> out;
  out.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    auto c = std::make_shared<BM::CharacterData>();
    c->id = "user" + std::to_string(i);
    c->characterName = "Hero" + std::to_string(i);
    c->originalServer = c->currentServer = c->lastServer = "LocalServer";
    c->clanId = i % 7 == 0 ? "" : "Clan" + std::to_string(i % 500);
    c->seasonId = 12;
    c->gold = i * 13;
    c->diamond = i % 1000;
    c->trophy = i % 3000;
    c->posX = static_cast<float>(i % 200);
    c->posY = static_cast<float>(i % 150);
    c->createdDate = c->lastLogin = c->lastSave = "2026-12-20 08:30:00";
    for (int k = 0; k < 6; ++k) c->equipments.push_back(Item(i + k));
    for (int k = 0; k < 12; ++k) c->inventory.push_back(Item(i * 3 + k));
    for (int k = 0; k < 4; ++k) c->ingredients.push_back(Item(i * 5 + k));
    for (int k = 0; k < 3; ++k) c->dailyQuestDatas.push_back(Quest(k));
    for (int k = 0; k < 5; ++k) c->achievements.push_back(Quest(20 + k));
    for (int k = 0; k < 4; ++k) c->appliedClans.push_back("Clan" + std::to_string((i + k) % 500));
    out.push_back(std::move(c));
  }
  return out;
}

void Report(benchmark::State& state, const Folder& folder, double held) {
  state.counters["records"] = static_cast<double>(state.range(0));
  state.counters["bytes"] = static_cast<double>(folder.Bytes());
  state.counters["heldRSS_MB"] = held;
  state.counters["peakRSS_MB"] = PeakRssMb();
}

// One character saved into the full store, each save timed alone with its sync; the median beside
// one whole-file rewrite of the same store.
void BM_SaveOneCharacter(benchmark::State& state) {
  Folder folder;
  const auto characters = Characters(static_cast<int>(state.range(0)));
  auto store = folder.Open();
  store->SaveCharacters(characters);
  store->Compact();
  double rewriteMs = 0;
  {
    // What a save cost when it rewrote the whole file: the file written again, synced and renamed.
    const std::string file = (folder.path / LocalDataStorage::CHARACTER_FILE_PATH).string();
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto start = Clock::now();
    platform::WriteFileAtomic(file, bytes, 0600);
    rewriteMs = Ms(Clock::now() - start);
  }
  store = folder.Open();
  store->LoadAllActiveCharacters(nullptr);
  std::vector<double> saves;
  int32_t n = 0;
  for (auto _ : state) {
    auto one = characters[static_cast<std::size_t>(n * 7919) % characters.size()];
    one->gold += 1;
    ++n;
    const auto start = Clock::now();
    store->SaveCharacter(one, false);
    const double ms = Ms(Clock::now() - start);
    saves.push_back(ms);
    state.SetIterationTime(ms / 1000.0);
  }
  const double median = Median(saves);
  state.counters["records"] = static_cast<double>(state.range(0));
  state.counters["file_MB"] = static_cast<double>(folder.Bytes()) / (1024.0 * 1024.0);
  state.counters["save_median_ms"] = median;
  state.counters["rewrite_ms"] = rewriteMs;
  state.counters["save_per_rewrite_pct"] = 100.0 * median / rewriteMs;
}

// One character of the store's many saved and committed on each store in the same run, each save
// timed alone until its commit is confirmed: the file store (appended and synced), the PostgreSQL
// store (one transaction on its writer thread), and a bare libpq upsert of the same JSON text into a
// table of one key and one document, the floor any store on the database stands on. The cluster
// syncs as a deployment's does.
void BM_SaveOneCharacterOnEachStore(benchmark::State& state) {
  Folder folder;
  KDR::Persistence::testing::PostgresTestCluster cluster(true);
  if (!cluster.Running()) {
    state.SkipWithError(cluster.Error().c_str());
    return;
  }
  const auto characters = Characters(static_cast<int>(state.range(0)));
  auto file = folder.Open(true);
  file->SaveCharacters(characters);
  file->Commit(nullptr);
  file->WaitForWrites();
  KDR::Persistence::PostgresDataStorage::Options options;
  options.url = cluster.NewDatabase();
  options.server = "0";
  auto database = std::make_unique<KDR::Persistence::PostgresDataStorage>(options);
  database->SaveCharacters(characters);
  database->Commit(nullptr);
  database->WaitForWrites();
  PGconn* bare = PQconnectdb(options.url.c_str());
  auto run = [&](const char* sql, std::vector<std::string> params = {}) {
    std::vector<const char*> values;
    for (const std::string& p : params) values.push_back(p.c_str());
    PGresult* r = PQexecParams(bare, sql, static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    PQclear(r);
    return ok;
  };
  constexpr const char* kUpsert =
      "INSERT INTO bare (id, doc) VALUES ($1, $2::json) ON CONFLICT (id) DO UPDATE SET doc = EXCLUDED.doc";
  if (PQstatus(bare) != CONNECTION_OK || !run("CREATE TABLE bare (id text PRIMARY KEY, doc json NOT NULL)") ||
      !run("BEGIN")) {
    state.SkipWithError("the bare table cannot be made");
    PQfinish(bare);
    return;
  }
  for (const auto& c : characters) run(kUpsert, {c->id.str(), platform::ToJsonText(*c)});
  run("COMMIT");

  std::vector<double> fileMs, databaseMs, bareMs;
  int32_t n = 0;
  for (auto _ : state) {
    auto one = characters[static_cast<std::size_t>(n * 7919) % characters.size()];
    one->gold += 1;
    ++n;
    auto start = Clock::now();
    file->SaveCharacter(one, false);
    file->Commit(nullptr);
    file->WaitForWrites();
    fileMs.push_back(Ms(Clock::now() - start));
    start = Clock::now();
    database->SaveCharacter(one, false);
    database->Commit(nullptr);
    database->WaitForWrites();
    const double ms = Ms(Clock::now() - start);
    databaseMs.push_back(ms);
    start = Clock::now();
    run(kUpsert, {one->id.str(), platform::ToJsonText(*one)});
    bareMs.push_back(Ms(Clock::now() - start));
    state.SetIterationTime(ms / 1000.0);
  }
  PQfinish(bare);
  const double file50 = Median(fileMs), database50 = Median(databaseMs), bare50 = Median(bareMs);
  state.counters["records"] = static_cast<double>(state.range(0));
  state.counters["file_store_ms"] = file50;
  state.counters["postgres_store_ms"] = database50;
  state.counters["bare_libpq_ms"] = bare50;
  state.counters["postgres_per_bare"] = database50 / bare50;
  state.counters["postgres_per_file"] = database50 / file50;
}

// The start-up load beside a simdjson parse (read and parse, every value checked) of the same file.
void BM_LoadCharactersBesideParse(benchmark::State& state) {
  Folder folder;
  {
    auto store = folder.Open();
    store->SaveCharacters(Characters(static_cast<int>(state.range(0))));
    store->Compact();
  }
  const std::string file = (folder.path / LocalDataStorage::CHARACTER_FILE_PATH).string();
  std::vector<double> loads, parses;
  double heldMb = 0;
  std::size_t loaded = 0;
  for (auto _ : state) {
    {
      simdjson::dom::parser parser;
      const auto start = Clock::now();
      simdjson::padded_string text;
      if (simdjson::padded_string::load(file).get(text)) state.SkipWithError("cannot read the file");
      simdjson::dom::element root;
      if (parser.parse(text).get(root)) state.SkipWithError("simdjson does not parse the file");
      benchmark::DoNotOptimize(root);
      parses.push_back(Ms(Clock::now() - start));
    }
    const double before = HeapMb();
    const auto start = Clock::now();
    auto store = folder.Open();
    store->LoadAllActiveCharacters([&](RecordList<BM::CharacterData> list) { loaded = list.size(); });
    loads.push_back(Ms(Clock::now() - start));
    heldMb = HeapMb() - before;
    state.SetIterationTime(loads.back() / 1000.0);
  }
  if (loaded != static_cast<std::size_t>(state.range(0))) state.SkipWithError("not every character loaded");
  const double fileMb = static_cast<double>(folder.Bytes()) / (1024.0 * 1024.0);
  state.counters["records"] = static_cast<double>(state.range(0));
  state.counters["file_MB"] = fileMb;
  state.counters["load_median_ms"] = Median(loads);
  state.counters["simdjson_median_ms"] = Median(parses);
  state.counters["load_per_parse"] = Median(loads) / Median(parses);
  state.counters["held_MB"] = heldMb;
  state.counters["held_per_file"] = heldMb / fileMb;
}

// The records stay in memory, as the server's data hub holds them; each round is folded in, so the
// file is what gets measured.
void BM_SaveCharacters(benchmark::State& state) {
  Folder folder;
  const auto characters = Characters(static_cast<int>(state.range(0)));
  auto store = folder.Open();
  const double held = ResetPeakRssMb();
  for (auto _ : state) {
    store->SaveCharacters(characters);
    store->Compact();
  }
  Report(state, folder, held);
}

// Each load makes a new store, as a server start does.
void BM_LoadCharacters(benchmark::State& state) {
  Folder folder;
  {
    auto store = folder.Open();
    store->SaveCharacters(Characters(static_cast<int>(state.range(0))));
    store->Compact();
  }
  const double held = ResetPeakRssMb();
  std::size_t loaded = 0;
  for (auto _ : state) {
    auto store = folder.Open();
    store->LoadAllActiveCharacters([&](RecordList<BM::CharacterData> list) { loaded = list.size(); });
    benchmark::DoNotOptimize(loaded);
  }
  if (loaded != static_cast<std::size_t>(state.range(0))) state.SkipWithError("not every character loaded");
  Report(state, folder, held);
}

// The disk, counting its data syncs.
class CountedFiles : public KDR::Persistence::StoreFiles {
 public:
  std::atomic<int64_t> syncs{0};
  std::unique_ptr<File> OpenForAppend(const std::string& path) override {
    return std::make_unique<Counted>(*this, disk_->OpenForAppend(path));
  }
  std::unique_ptr<File> Create(const std::string& path) override { return disk_->Create(path); }
  void Rename(const std::string& from, const std::string& to) override { disk_->Rename(from, to); }
  void Remove(const std::string& path) override { disk_->Remove(path); }
  void SyncFolder(const std::string& folder) override { disk_->SyncFolder(folder); }

 private:
  struct Counted : File {
    Counted(CountedFiles& owner, std::unique_ptr<File> file) : owner(owner), file(std::move(file)) {}
    void Append(std::string_view bytes) override { file->Append(bytes); }
    void Sync() override {
      ++owner.syncs;
      file->Sync();
    }
    void Truncate(uint64_t size) override { file->Truncate(size); }
    uint64_t Size() override { return file->Size(); }
    CountedFiles& owner;
    std::unique_ptr<File> file;
  };
  std::shared_ptr<StoreFiles> disk_ = StoreFiles::Disk();
};

// `count` characters, stored and folded into the characters' file.
RecordList<BM::CharacterData> StoredCharacters(const Folder& folder, int count) {
  auto characters = Characters(count);
  auto store = folder.Open();
  store->SaveCharacters(characters);
  store->Compact();
  return characters;
}

// Each call changes one more character, in a scattered order, and answers it.
struct ScatteredChanges {
  RecordList<BM::CharacterData>& characters;
  int32_t n = 0;
  std::shared_ptr<BM::CharacterData> operator()() {
    auto& c = characters[static_cast<std::size_t>(n++ * 7919) % characters.size()];
    c->gold += 1;
    return c;
  }
};

// Confirmed changes per second with `range(0)` changes per frame: each frame saves its changes and
// commits them; the commits waiting when the writer comes round share one sync. Beside it, in the
// same run, one synced append per change (each save written before it returns).
void BM_GroupCommit(benchmark::State& state) {
  const int perFrame = static_cast<int>(state.range(0));
  constexpr int kChanges = 3000;
  Folder folder;
  auto characters = StoredCharacters(folder, 1000);
  ScatteredChanges change{characters};
  double baselinePerSecond = 0;
  {
    auto store = folder.Open();
    store->LoadAllActiveCharacters(nullptr);
    constexpr int kBaselineChanges = 600;
    const auto start = Clock::now();
    for (int i = 0; i < kBaselineChanges; ++i) store->SaveCharacter(change(), false);
    baselinePerSecond = kBaselineChanges / std::chrono::duration<double>(Clock::now() - start).count();
  }
  double perSecond = 0, syncsPer1000 = 0, framesPerSync = 0;
  for (auto _ : state) {
    auto files = std::make_shared<CountedFiles>();
    auto store = folder.Open(true, files);
    store->LoadAllActiveCharacters(nullptr);
    int64_t confirmed = 0, frames = 0;
    const auto start = Clock::now();
    while (confirmed < kChanges) {
      for (int k = 0; k < perFrame; ++k) store->SaveCharacter(change(), false);
      store->Commit([&confirmed, perFrame](const KDR::Persistence::CommitOutcome& o) {
        if (o.stored) confirmed += perFrame;
      });
      store->RunCompletions();
      ++frames;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    store->WaitForWrites();
    perSecond = static_cast<double>(confirmed) / seconds;
    syncsPer1000 = 1000.0 * static_cast<double>(files->syncs) / static_cast<double>(confirmed);
    framesPerSync = static_cast<double>(frames) / static_cast<double>(std::max<int64_t>(1, files->syncs));
  }
  state.counters["changes_per_frame"] = perFrame;
  state.counters["confirmed_per_s"] = perSecond;
  state.counters["one_sync_per_change_per_s"] = baselinePerSecond;
  state.counters["speedup"] = perSecond / baselinePerSecond;
  state.counters["syncs_per_1000_changes"] = syncsPer1000;
  state.counters["frames_per_sync"] = framesPerSync;
}

// The journal folded into a characters' file of range(0) characters while every frame saves 20
// characters and commits them: the longest frame meanwhile, beside the fold's own time.
void BM_FrameWhileFolding(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  constexpr int kPerFrame = 20;
  Folder folder;
  auto characters = StoredCharacters(folder, count);
  ScatteredChanges change{characters};
  double longestMs = 0, foldMs = 0, p99Ms = 0, frames = 0;
  for (auto _ : state) {
    auto store = folder.Open(true);
    store->LoadAllActiveCharacters(nullptr);
    // A journal worth folding: a tenth of the characters changed.
    for (int i = 0; i < count / 10; i += kPerFrame) {
      for (int k = 0; k < kPerFrame; ++k) store->SaveCharacter(change(), false);
      store->Commit(nullptr);
      store->RunCompletions();
    }
    store->WaitForWrites();
    // That burst, unpaced, left the record copies the writer released in the allocator's free
    // lists: the C library's allocator returns memory freed on another thread to the fast bins of
    // the thread that took it, and its next allocation large enough merges them all, tens of
    // milliseconds at this size. A frame of the set-up pays for it before the fold starts, so the
    // frames below measure the fold. (At frames' pace the writer keeps up and the lists stay short;
    // the server links jemalloc, which has no such pass.)
    for (int k = 0; k < kPerFrame; ++k) store->SaveCharacter(change(), false);
    store->Commit(nullptr);
    store->WaitForWrites();
    std::vector<double> frameMs;
    const auto foldStart = Clock::now();
    auto frameStart = Clock::now();
    store->Compact();
    while (store->IsCompacting()) {
      for (int k = 0; k < kPerFrame; ++k) store->SaveCharacter(change(), false);
      store->Commit(nullptr);
      store->RunCompletions();
      const auto now = Clock::now();
      frameMs.push_back(Ms(now - frameStart));
      // The rest of a 60-a-second frame is the server's other work; the store's share is measured.
      std::this_thread::sleep_until(frameStart + std::chrono::microseconds(16'667));
      frameStart = Clock::now();
    }
    foldMs = Ms(Clock::now() - foldStart);
    state.SetIterationTime(foldMs / 1000.0);
    store->WaitForWrites();
    std::sort(frameMs.begin(), frameMs.end());
    longestMs = frameMs.empty() ? 0 : frameMs.back();
    p99Ms = frameMs.empty() ? 0 : frameMs[frameMs.size() * 99 / 100];
    frames = static_cast<double>(frameMs.size());
  }
  state.counters["records"] = count;
  state.counters["longest_frame_ms"] = longestMs;
  state.counters["p99_frame_ms"] = p99Ms;
  state.counters["frames_while_folding"] = frames;
  state.counters["fold_ms"] = foldMs;
  state.counters["file_MB"] = static_cast<double>(folder.Bytes()) / (1024.0 * 1024.0);
}

BENCHMARK(BM_GroupCommit)->Arg(1)->Arg(10)->Arg(100)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWhileFolding)->Arg(100'000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveOneCharacter)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveOneCharacterOnEachStore)->Arg(10'000)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadCharactersBesideParse)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveCharacters)->Arg(10'000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_LoadCharacters)->Arg(10'000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_SaveCharacters)->Arg(100'000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_LoadCharacters)->Arg(100'000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
