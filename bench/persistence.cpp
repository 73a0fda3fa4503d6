// The server's local store with 10,000 and 100,000 characters, each figure beside a plain form of
// the same work measured in the same run:
// - one character saved into the full store (its journal entry and its sync), against the whole-file
//   rewrite every save cost before the journal (the store given a writer of its own writes whole);
// - the start-up load of the characters' file, against a simdjson parse of the same file, with the
//   heap the loaded records hold against the file's size;
// - the save of every character at once and its load, as before (peak resident memory by getrusage,
//   reset through Linux clear_refs once the set-up is done; "heldRSS_MB" what was resident then).
//
// Each character carries a realistic load: worn items and a bag with stats, a few daily quests and
// achievements, effects and friends' names.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <simdjson.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/persistence/LocalDataStorage.h"
#include "data/records/CharacterData.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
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
  std::unique_ptr<LocalDataStorage> Open(bool wholeFiles = false) const {
    LocalDataStorage::Options options;
    options.folder = path.string();
    // A writer of its own and no appender: every save rewrites the whole file, as before the journal.
    if (wholeFiles)
      options.writeFile = [](const std::string& p, std::string_view bytes) {
        platform::WriteFileAtomic(p, bytes, 0600);
      };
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
  store->SaveCharacters(characters);  // the first save writes the file
  double rewriteMs = 0;
  {
    auto whole = folder.Open(true);
    whole->LoadAllActiveCharacters(nullptr);
    auto one = characters[7]->Clone();
    one->gold += 1;
    const auto start = Clock::now();
    whole->SaveCharacter(one, false);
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

// The start-up load beside a simdjson parse (read and parse, every value checked) of the same file.
void BM_LoadCharactersBesideParse(benchmark::State& state) {
  Folder folder;
  folder.Open()->SaveCharacters(Characters(static_cast<int>(state.range(0))));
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

// The records stay in memory, as the server's data hub holds them.
void BM_SaveCharacters(benchmark::State& state) {
  Folder folder;
  const auto characters = Characters(static_cast<int>(state.range(0)));
  auto store = folder.Open();
  const double held = ResetPeakRssMb();
  for (auto _ : state) store->SaveCharacters(characters);
  Report(state, folder, held);
}

// Each load makes a new store, as a server start does.
void BM_LoadCharacters(benchmark::State& state) {
  Folder folder;
  folder.Open()->SaveCharacters(Characters(static_cast<int>(state.range(0))));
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

BENCHMARK(BM_SaveOneCharacter)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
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
