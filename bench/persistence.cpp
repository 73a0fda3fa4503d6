// The server's local store with 10,000 and 100,000 characters: one save of the whole characters'
// file (serialise, write to a temporary file, flush, rename) and one start-up load of it (read,
// parse, build the records). Reports the file's bytes and the peak resident memory (getrusage)
// while the benchmark's records and its saves or loads are held: the peak is reset (Linux
// clear_refs) once the set-up is done, and "heldRSS_MB" is what was resident at that moment.
//
// Each character carries a realistic load: worn items and a bag with stats, a few daily quests and
// achievements, effects and friends' names.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "data/persistence/LocalDataStorage.h"
#include "data/records/CharacterData.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;
using KDR::Persistence::LocalDataStorage;
using KDR::Persistence::RecordList;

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
  std::unique_ptr<LocalDataStorage> Open() const {
    LocalDataStorage::Options options;
    options.folder = path.string();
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

BENCHMARK(BM_SaveCharacters)->Arg(10'000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_LoadCharacters)->Arg(10'000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_SaveCharacters)->Arg(100'000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_LoadCharacters)->Arg(100'000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
