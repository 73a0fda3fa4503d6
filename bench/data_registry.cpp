// The static data registry's load over a realistic table set made here in a temporary folder: 6000
// cards with stats, 2000 quests with receive conditions and levels, 3000 dialogs in ten languages and
// the other tables. Reports the load's time beside a simdjson parse of the same files, the peak of heap
// bytes it holds, and the longest single step of the per-frame load routine (each step is one frame
// of the boot sequence).
#include <benchmark/benchmark.h>
#include <simdjson.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "data/records/Card.h"
#include "data/static/DataHolder.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/records/Json.h"

// ---- heap accounting: every allocation of the program carries its size in a small header

namespace {

// Bytes the program asked for and has not yet released. The headers are left out, so the figure is
// the requested size and not what malloc really uses.
std::atomic<std::size_t> g_current{0};
// Highest value g_current has reached since a benchmark last stored a starting value here.
std::atomic<std::size_t> g_peak{0};
// As wide as the strictest ordinary alignment, so the address after the header is aligned as well
// as the one malloc gave. A header of just sizeof(std::size_t) could break that.
constexpr std::size_t kHeader = alignof(std::max_align_t);

// Puts the size at the start of the block and returns the address after it. Gives null on failure
// and leaves the counters alone, so the throwing and nothrow operators can share it.
void* Allocate(std::size_t size) {
  void* block = std::malloc(size + kHeader);
  if (!block) return nullptr;
  *static_cast<std::size_t*>(block) = size;
  // fetch_add returns the value before the addition, so size is added again to get the total that
  // includes this block.
  std::size_t now = g_current.fetch_add(size, std::memory_order_relaxed) + size;
  std::size_t peak = g_peak.load(std::memory_order_relaxed);
  // A failed exchange reloads peak with the stored value, so the loop ends once another thread has
  // recorded more. With now at 500 and peak at 400, if another thread stores 600 first, the
  // exchange fails, peak becomes 600 and the loop stops.
  while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {}
  return static_cast<char*>(block) + kHeader;
}

void Release(void* p) {
  // Deleting null is legal and must do nothing; stepping back from null to look for a header would
  // read invalid memory.
  if (!p) return;
  // Steps back to the address malloc returned, which holds the size and is the only address free
  // accepts. This works only for blocks that came from Allocate, so the new and delete forms must
  // be changed together.
  void* block = static_cast<char*>(p) - kHeader;
  g_current.fetch_sub(*static_cast<std::size_t*>(block), std::memory_order_relaxed);
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
// Goes through the single-object form, so it throws bad_alloc in the same way.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }

namespace {

namespace fs = std::filesystem;
using platform::Json;
using namespace KDR::DataModels::BaseModels;

constexpr int kLanguages = 10;
constexpr int kCards = 6000;
constexpr int kQuests = 2000;
constexpr int kDialogs = 3000;

// Builds one name and description entry for each language, with words drawn from the shared
// generator. With description false the entry keeps its Description field, but empty.
Json Texts(std::mt19937& rng, const std::string& what, int id, bool description) {
  static const char* words[] = {"iron",   "ember", "frost",   "moon",    "storm", "oak",   "shadow",
                                "golden", "swift", "ancient", "wolf",    "crown", "blade", "river",
                                "stone",  "song",  "hunter",  "lantern", "gale",  "thorn"};
  Json items = Json::array();
  for (int k = 0; k < kLanguages; ++k) {
    std::string name = what + " " + words[rng() % 20] + " " + words[rng() % 20] + " " + std::to_string(id);
    std::string text;
    // Twelve words; a full stop follows the fifth and the tenth (w at 4 and 9), the others are
    // followed by a space.
    if (description)
      for (int w = 0; w < 12; ++w) text += std::string(words[rng() % 20]) + (w % 5 == 4 ? ". " : " ");
    items.push_back({{"Name", name}, {"Description", text}});
  }
  return items;
}

// The stream is a temporary, so the file is flushed and closed when the statement ends. The sizes
// summed at the end of TableSet's constructor rely on that.
void WriteTable(const fs::path& folder, const std::string& name, const Json& rows) {
  std::ofstream(folder / (name + ".txt"), std::ios::binary) << rows.dump();
}

// The table set, made once for the whole run.
class TableSet {
 public:
  TableSet() {
    // The process id keeps two runs at the same time from writing into, or removing, each other's
    // folder.
    folder_ = fs::temp_directory_path() / ("data-registry-bench-" + std::to_string(::getpid()));
    fs::path data = folder_ / "Data";
    fs::create_directories(data);
    // A fixed seed, so repeated runs load the same tables and their times can be compared. One
    // generator serves all tables in turn, so adding a draw to one table changes the ones written
    // after it.
    std::mt19937 rng(20240611);

    Json languages = Json::array();
    // The list holds exactly kLanguages ids and is indexed by k, so raising that constant without
    // adding ids here would read past its end.
    for (int k = 0; k < kLanguages; ++k)
      languages.push_back(std::vector<int>{12, 17, 18, 39, 33, 25, 26, 27, 45, 35}[k]);
    WriteTable(data, "Language", languages);
    std::ofstream(data / "GameVersion.txt") << R"({"version":"1.0.0","dataVersion":"42"})";

    Json cards = Json::array();
    // The id is the row's index, so references drawn as rng() % kCards, such as craftOutputIds,
    // always name a card that exists.
    for (int i = 0; i < kCards; ++i) {
      Json stats = Json::array();
      // One to four stats per card. The minimum is drawn from 1 to 10 and the maximum from 11 to
      // 30, so the range is never empty or reversed.
      for (int s = 0, n = 1 + static_cast<int>(rng() % 4); s < n; ++s)
        stats.push_back({{"statType", rng() % 40},
                         {"value", 0},
                         {"minValue", 1 + rng() % 10},
                         {"maxValue", 11 + rng() % 20},
                         {"statDataType", 0},
                         {"statValueType", 0}});
      cards.push_back({{"equipmentType", rng() % 40},
                       {"rareType", rng() % 4},
                       {"seasonEventType", rng() % 8},
                       {"stats", stats},
                       {"canDrop", rng() % 3 != 0},
                       {"craftable", rng() % 4 == 0},
                       {"craftOutputIds", {rng() % kCards, rng() % kCards}},
                       {"upgradeCost", {{{"value", 100 + rng() % 900}, {"currencyId", 1}}}},
                       {"cost", {{{"value", 10 + rng() % 90}, {"currencyId", 2}}}},
                       {"id", i},
                       {"languageItem", Texts(rng, "Card", i, true)},
                       {"isTranslateName", true}});
    }
    WriteTable(data, "Card", cards);

    static const char* kinds[] = {"ClanCondition",         "SeasonCondition",   "ProgressCondition",
                                  "HaveCurrencyCondition", "MeetZoneCondition", "DefaultCondition"};
    Json quests = Json::array();
    for (int i = 0; i < kQuests; ++i) {
      Json conditions = Json::array();
      // None to three conditions per quest; the same kind may be drawn twice.
      for (int c = 0, n = static_cast<int>(rng() % 4); c < n; ++c) {
        const char* kind = kinds[rng() % 6];
        // The $type field tells the kinds apart within one mixed list. Only the two kinds tested
        // below carry fields of their own.
        Json condition = {{"$type", std::string("KDR.QuestModule.") + kind + ", Game"}};
        if (std::string(kind) == "ProgressCondition") condition.update({{"minRequire", 1}, {"maxRequire", 20}});
        if (std::string(kind) == "HaveCurrencyCondition")
          condition.update({{"currency", 1}, {"minValue", 100}, {"maxValue", 9000}});
        conditions.push_back(condition);
      }
      Json levels = Json::array();
      // Every tenth quest, 200 of the 2000, gets three levels, numbered 1 to 3 with ids 0 to 2.
      // For the others the list stays empty, and isMultiLevel is taken from that, so flag and list
      // always agree.
      if (i % 10 == 0)
        for (int l = 0; l < 3; ++l)
          levels.push_back({{"minNumber", l + 1},
                            {"maxNumber", l + 1},
                            {"boxIds", {l}},
                            {"id", l},
                            {"rollCost", {{"value", 5}, {"currencyId", 2}}}});
      quests.push_back({{"questCategory", rng() % 15},
                        {"questType", rng() % 47},
                        {"minNumber", 1},
                        {"maxNumber", 10},
                        {"boxId", rng() % 500},
                        {"isMultiLevel", !levels.empty()},
                        {"levels", levels},
                        {"questReciveConditions", conditions},
                        {"id", i},
                        {"languageItem", Texts(rng, "Quest", i, true)}});
    }
    WriteTable(data, "Quest", quests);

    Json dialogs = Json::array();
    for (int i = 0; i < kDialogs; ++i)
      dialogs.push_back({{"dialogType", rng() % 7}, {"id", i}, {"languageItem", Texts(rng, "Dialog", i, false)}});
    WriteTable(data, "Dialog", dialogs);

    // Writes a table whose rows are copies of one template, with only the id and the names set per
    // row. The values in extra are evaluated once, at the call.
    auto small = [&](const std::string& name, int count, const Json& extra) {
      Json rows = Json::array();
      for (int i = 0; i < count; ++i) {
        Json row = extra;
        row["id"] = i;
        row["languageItem"] = Texts(rng, name, i, false);
        rows.push_back(row);
      }
      WriteTable(data, name, rows);
    };
    // The six item ids are drawn once, so all 800 boxes offer the same packs.
    Json packs = Json::array();
    for (int p = 0; p < 6; ++p)
      packs.push_back(
          {{"chance", 10 + p}, {"itemClass", 0}, {"itemId", rng() % kCards}, {"minNumber", 1}, {"maxNumber", 3}});
    small("Box", 800, {{"randomType", 0}, {"randomPacks", packs}});
    small("Item", 200, {{"itemType", 1}, {"boxId", 3}, {"cost", {{{"value", 99}, {"currencyId", 0}}}}});
    small("Currency", 57, {{"Code", "C"}});
    small("Bundle", 50, {{"itemPacks", {{{"itemClass", 4}, {"itemId", 1}, {"number", 100}}}}});
    small("CharacterTitle", 60, {{"rareType", 2}, {"stats", {{{"statType", 1}, {"value", 5}}}}});
    small("GameEvent", 28,
          {{"haveTime", true}, {"gameEventTimes", {{{"dayOfWeek", 3}, {"timeStart", "13:00:00.000Z"}}}}});
    small("Arena", 7, {{"arenaType", 1}, {"matchDuration", 600}});
    small("NewArenaConfig", 7, {{"arenaId", 5}, {"arenaPosition", {{"x", 8}, {"y", -5}}}});
    small("Notification", 10, {{"hourToStart", 9}});
    small("Message", 20, {{"message", "hello"}});
    small("ServerInfo", 12, {{"ServerId", "1"}});
    small("LeaderboardConfig", 10, {{"topCount", 3}});
    small("SeasonEventReward", 20, {{"equipments", {1, 2, 3}}});
    // Must come after the last table is written, because this total is the byte count behind the
    // throughput and files_MB.
    for (const auto& entry : fs::directory_iterator(data)) bytes_ += fs::file_size(entry.path());
  }
  ~TableSet() {
    // The overload with an error code does not throw on a failed removal; an exception leaving a
    // destructor would end the program.
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  std::string ResourcesPath() const { return folder_.string(); }
  std::size_t bytes() const { return bytes_; }

 private:
  fs::path folder_;
  std::size_t bytes_ = 0;
};

// Built on the first call and kept until the program exits. The benchmarks call it before their
// loops, so writing the files is not in any measured time.
const TableSet& Tables() {
  static TableSet tables;
  return tables;
}

// The engine is declared before the scope, so it is built first and destroyed last, and the scope
// never refers to a dead engine.
struct Context {
  Context() : engine(platform::EngineOptions{"bench", true, -1}), scope(engine) {
    // This is the folder above Data, not Data itself; SimdjsonParseMs adds that part on its own.
    engine.environment().SetResourcesPath(Tables().ResourcesPath());
    // Log lines written to the console during a load would be counted in its time.
    platform::Debug::SetConsoleOutput(false);
  }
  platform::Engine engine;
  platform::EngineScope scope;
};

// Takes a copy because it sorts. With an even count it gives the upper of the two middle values,
// so 1, 2, 3, 4 gives 3; an empty list gives 0.
double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The plain form of the same work: every table file read and parsed by simdjson (each value checked,
// no records made).
double SimdjsonParseMs(const TableSet& tables) {
  std::vector<double> runs;
  for (int run = 0; run < 5; ++run) {
    // A new parser for each run, so no run profits from buffers grown in the one before; within a
    // run the files share it.
    simdjson::dom::parser parser;
    const auto start = std::chrono::steady_clock::now();
    for (const auto& entry : fs::directory_iterator(fs::path(tables.ResourcesPath()) / "Data")) {
      simdjson::padded_string text;
      // get returns an error code that is zero on success, so a file that cannot be read is
      // skipped. Reading is inside the timed span, as this figure stands beside a load that starts
      // from files too.
      if (simdjson::padded_string::load(entry.path().string()).get(text)) continue;
      simdjson::dom::element root;
      if (!parser.parse(text).get(root)) benchmark::DoNotOptimize(root);
    }
    runs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  return Median(runs);
}

// The whole load, as the main game manager runs it, beside a simdjson parse of the same files; peak
// heap bytes above what was held before.
void BM_LoadAllTables(benchmark::State& state) {
  const TableSet& tables = Tables();
  Context context;
  std::size_t peakAbove = 0;
  std::vector<double> loads;
  for (auto _ : state) {
    state.PauseTiming();
    DataHolder& data = DataHolder::CreateInstance();
    std::size_t before = g_current.load();
    // Lowering the peak to the bytes held now, after the instance is made, makes the later
    // difference show what Init added and not what earlier work had reached.
    g_peak.store(before);
    state.ResumeTiming();

    const auto start = std::chrono::steady_clock::now();
    data.Init(true);
    loads.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());

    state.PauseTiming();
    // Read before anything else touches the registry, and kept as the largest over all iterations.
    peakAbove = std::max(peakAbove, g_peak.load() - before);
    benchmark::DoNotOptimize(data.GetDataCount<Card>());
    state.ResumeTiming();
  }
  // Runs after the loop, so it adds nothing to the benchmark's own time. A median load of 300 ms
  // beside a parse of 20 ms would give a load_per_parse of 15.
  const double parseMs = SimdjsonParseMs(tables);
  state.counters["load_median_ms"] = Median(loads);
  state.counters["simdjson_ms"] = parseMs;
  state.counters["load_per_parse"] = Median(loads) / parseMs;
  state.counters["peak_MB"] = static_cast<double>(peakAbove) / (1024.0 * 1024.0);
  state.counters["files_MB"] = static_cast<double>(tables.bytes()) / (1024.0 * 1024.0);
  state.SetBytesProcessed(static_cast<int64_t>(tables.bytes()) * state.iterations());
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMillisecond);

// The per-frame routine: the longest single resume is the worst frame the boot sequence sees.
void BM_LoadRoutineLongestStep(benchmark::State& state) {
  Tables();
  Context context;
  // Kept across iterations, so the result is the worst step of all loads in the run, while steps
  // is set back for each load and reports the last one.
  double longest = 0;
  int steps = 0;
  for (auto _ : state) {
    DataHolder& data = DataHolder::CreateInstance();
    platform::Routine routine = data.InitCoroutine(true);
    steps = 0;
    bool more = true;
    while (more) {
      auto start = std::chrono::steady_clock::now();
      // The final call, which returns false, is timed and counted as well: a routine that pauses
      // three times has four steps.
      more = routine.MoveNext();
      double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      longest = std::max(longest, ms);
      ++steps;
    }
  }
  state.counters["longest_step_ms"] = longest;
  state.counters["steps"] = steps;
}
BENCHMARK(BM_LoadRoutineLongestStep)->Unit(benchmark::kMillisecond);

// The most used call of the registry.
void BM_GetDataById(benchmark::State& state) {
  Tables();
  Context context;
  DataHolder& data = DataHolder::CreateInstance();
  // Loaded once before the loop, so only the lookups are timed.
  data.Init(true);
  int id = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(data.GetData<Card>(id));
    // 7919 shares no factor with 6000, so the walk visits each card id once before it repeats: 0,
    // 1919, 3838, 5757, 1676 and so on. The jumps keep neighbouring records from being read in
    // order.
    id = (id + 7919) % kCards;
  }
}
BENCHMARK(BM_GetDataById);

}  // namespace

BENCHMARK_MAIN();
