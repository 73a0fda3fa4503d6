// Save and load of an encrypted settings file with 200 keys: the whole file at once, and one key
// of it through the settings store (read, change, write back).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/BenchDataFolder.h"
#include "core/storage/EncryptedStoreHelper.h"
#include "platform/savefile/SaveFile.h"

namespace {

// Divisible by the five value kinds below, so the file holds 40 entries of each.
constexpr int kKeys = 200;

// A realistic mix: flags, counters, volumes, tokens and small records.
platform::SaveEntries Entries() {
  platform::SaveEntries out;
  for (int i = 0; i < kKeys; ++i) {
    std::string key = "key_" + std::to_string(i) + "_v2";
    // The remainder picks the kind: key_6_v2 gives 6 % 5 = 1, the integer 6000, and key_7_v2 gives
    // 2, the float 1.75.
    switch (i % 5) {
      // Here i is a multiple of five, so its parity alternates: key_0_v2 is true, key_5_v2 false.
      case 0: out.emplace_back(key, platform::SaveValue::Bool(i % 2 == 0)); break;
      case 1: out.emplace_back(key, platform::SaveValue::Int(i * 1000)); break;
      case 2: out.emplace_back(key, platform::SaveValue::Float(i * 0.25)); break;
      case 3:
        out.emplace_back(key, platform::SaveValue::Text("token-" + std::to_string(i) + "-abcdefghijklmnop"));
        break;
      default:
        // The two adjacent literals join into one JSON text, the same for each entry of this kind.
        out.emplace_back(key, platform::SaveValue::Json(R"({"musicVolume":0.5,"soundVolume":1,"fpsMode":1,)"
                                                        R"("languageId":3,"joystickType":1,"ids":[1,2,3,4]})"));
    }
  }
  return out;
}

platform::SaveFileSettings Settings(bool cache) {
  platform::SaveFileSettings s("SaveFile.es3", platform::SaveEncryption::Aes, "bench-password-of-thirty-chars");
  s.autoCache = cache;
  return s;
}

void BM_SaveWholeFile(benchmark::State& state) {
  BenchDataFolder f("bench_savefile");
  // Entries and settings are built before the loop, so the timing covers StoreAll alone.
  auto entries = Entries();
  auto s = Settings(false);
  for (auto _ : state) platform::SaveFile::StoreAll(entries, s);
  // Read after the loop, because the timed saves are what create the file; file_size throws if it
  // is missing.
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(f.path / "SaveFile.es3"));
}
BENCHMARK(BM_SaveWholeFile)->Unit(benchmark::kMillisecond);

void BM_LoadWholeFile(benchmark::State& state) {
  BenchDataFolder f("bench_savefile");
  auto s = Settings(false);
  // One untimed save gives the loop a file to read.
  platform::SaveFile::StoreAll(Entries(), s);
  for (auto _ : state) benchmark::DoNotOptimize(platform::SaveFile::LoadAll(s));
}
BENCHMARK(BM_LoadWholeFile)->Unit(benchmark::kMicrosecond);

void BM_SaveOneKeyOf200(benchmark::State& state) {
  BenchDataFolder f("bench_savefile");
  // Seeded with the helper's own settings, since the timed call takes none.
  platform::SaveFile::StoreAll(Entries(), EncryptedStoreHelper::EncryptedSettings());
  int i = 0;
  // The value grows with each pass, so no save repeats the number before it.
  for (auto _ : state) EncryptedStoreHelper::SaveEncrypted("key_7", ++i);
}
BENCHMARK(BM_SaveOneKeyOf200)->Unit(benchmark::kMillisecond);

void BM_LoadOneKeyOf200(benchmark::State& state) {
  BenchDataFolder f("bench_savefile");
  platform::SaveFile::StoreAll(Entries(), EncryptedStoreHelper::EncryptedSettings());
  // Nothing writes inside the loop, so each pass asks for the same key of an unchanged file.
  for (auto _ : state) benchmark::DoNotOptimize(EncryptedStoreHelper::LoadEncrypted<int32_t>("key_6", 0));
}
BENCHMARK(BM_LoadOneKeyOf200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
