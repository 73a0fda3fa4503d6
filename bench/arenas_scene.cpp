// The world snapshot at 10,000 mobs, 5,000 traps and 2,000 chat lines. Writing: the snapshot's
// write (its text into a temporary file renamed into place, the previous file kept as backup)
// beside a plain JSON dump of the same record into the file. Reading: the snapshot's checked read
// beside a plain parse of the same file. The frame: what a save costs the frame (the record handed
// to the worker, which makes and writes the text) beside making and writing the text on the frame.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "arenas/scene/SceneSnapshot.h"
#include "bench/BenchDataFolder.h"
#include "data/records/ChatRecords.h"
#include "platform/engine/WorkerPool.h"
#include "platform/records/Json.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;

std::shared_ptr<BM::SceneData> BigScene() {
  auto scene = std::make_shared<BM::SceneData>();
  scene->trapSeasonId = 3;
  for (int i = 0; i < 10000; ++i) {
    auto mob = std::make_shared<BM::MobData>();
    mob->mobId = 30 + i % 20;
    mob->posX = i % 300;
    mob->posY = i / 300;
    mob->health = 100 + i;
    mob->mobName = platform::Str("Field Slime " + std::to_string(i));
    mob->abilityTriggerNumber = platform::List<int32_t>{1, 2, 3};
    scene->mobDatas.push_back(mob);
  }
  for (int i = 0; i < 5000; ++i) {
    auto trap = std::make_shared<BM::TrapData>();
    trap->id = platform::Str("trap-" + std::to_string(i));
    trap->trapCardId = 500;
    trap->ownerCharacterId = platform::Str("owner" + std::to_string(i % 97));
    trap->posX = i % 100;
    trap->posY = i / 100;
    trap->health = 40;
    scene->trapDatas.push_back(trap);
  }
  for (int i = 0; i < 2000; ++i) {
    BM::ChatData line;
    line.ChatId = BM::ChatID::Global;
    line.SenderCharacterName = platform::Str("player" + std::to_string(i % 50));
    line.PlayerChat = platform::Str("a line of chat of ordinary length, number " + std::to_string(i));
    BM::StoredChatMessage message;
    message.json = platform::ToJsonText(line);
    scene->globalChats.push_back(std::move(message));
  }
  return scene;
}

void BM_SceneWrite(benchmark::State& state) {
  BenchDataFolder folder("scene_write");
  const auto scene = BigScene();
  const std::string path = (folder.path / "sceneData.json").string();
  for (auto _ : state) SceneSnapshot::WriteSceneFile(path, platform::ToJsonText(*scene));
}
BENCHMARK(BM_SceneWrite)->Unit(benchmark::kMillisecond);

void BM_SceneWritePlainDump(benchmark::State& state) {
  BenchDataFolder folder("scene_dump");
  const auto scene = BigScene();
  const std::string path = (folder.path / "sceneData.json").string();
  for (auto _ : state) std::ofstream(path, std::ios::trunc) << platform::ToJsonText(*scene);
}
BENCHMARK(BM_SceneWritePlainDump)->Unit(benchmark::kMillisecond);

void BM_SceneRead(benchmark::State& state) {
  BenchDataFolder folder("scene_read");
  const std::string path = (folder.path / "sceneData.json").string();
  SceneSnapshot::WriteSceneFile(path, platform::ToJsonText(*BigScene()));
  for (auto _ : state) {
    auto read = SceneSnapshot::ReadSceneFile(path);
    benchmark::DoNotOptimize(read.scene);
  }
}
BENCHMARK(BM_SceneRead)->Unit(benchmark::kMillisecond);

void BM_SceneReadPlainParse(benchmark::State& state) {
  BenchDataFolder folder("scene_parse");
  const std::string path = (folder.path / "sceneData.json").string();
  SceneSnapshot::WriteSceneFile(path, platform::ToJsonText(*BigScene()));
  for (auto _ : state) {
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    auto scene = platform::FromJsonText<BM::SceneData>(text.str());
    benchmark::DoNotOptimize(scene);
  }
}
BENCHMARK(BM_SceneReadPlainParse)->Unit(benchmark::kMillisecond);

// The frame's share of a save: the built record handed to the worker. The worker's write is
// waited for outside the timing.
void BM_SceneSaveFrameShare(benchmark::State& state) {
  BenchDataFolder folder("scene_frame");
  const std::shared_ptr<const BM::SceneData> scene = BigScene();
  const std::string path = (folder.path / "sceneData.json").string();
  platform::WorkerPool worker(1, 2);
  for (auto _ : state) {
    worker.TryPost([scene, path]() -> std::function<void()> {
      SceneSnapshot::WriteSceneFile(path, platform::ToJsonText(*scene));
      return nullptr;
    });
    state.PauseTiming();
    worker.WaitIdle();
    state.ResumeTiming();
  }
}
// A fixed count: each iteration waits for a whole write outside the timing.
BENCHMARK(BM_SceneSaveFrameShare)->Unit(benchmark::kMicrosecond)->Iterations(5);

// The same save made and written on the frame.
void BM_SceneSaveOnTheFrame(benchmark::State& state) {
  BenchDataFolder folder("scene_inline");
  const std::shared_ptr<const BM::SceneData> scene = BigScene();
  const std::string path = (folder.path / "sceneData.json").string();
  for (auto _ : state) SceneSnapshot::WriteSceneFile(path, platform::ToJsonText(*scene));
}
BENCHMARK(BM_SceneSaveOnTheFrame)->Unit(benchmark::kMicrosecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
