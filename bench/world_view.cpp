// The client's map view on a 401-wide land, portrait screen (a 24 x 30 tile window).
//
// BM_ViewPanFrame: one engine frame while the camera pans at run speed (7 units a second, 60 frames
// a second): the view's wrap pass moves only the objects that left the window. Counters: the
// frame's cost with the view's own update (frame_us) and with the plain form, the whole window laid
// out again every frame (relayout_us), measured in the same run.
//
// BM_ChunkArrival: one network map chunk of 10 x 10 cells with 30 damaged tiles arriving in view:
// its entries applied, then the end-of-frame pass that restores the cells without entries, each
// redraw finding its tile object through the view's lookup (chunk_us). Beside it the same tile
// writes and redraws finding each object by a scan of the pool (scan_us).
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "data/records/WorldLandRecords.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Screen.h"
#include "world/manager/WorldManager.h"
#include "world/view/MapBehavior.h"
#include "world/view/MapManager.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;
using platform::Vector2;
using platform::Vector2Int;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kRunSpeed = 7.0f;

BM::ZoneConfig Ring(int r) {
  BM::ZoneConfig zone;
  zone.SizeRadius = {r, r};
  return zone;
}

// An engine with the land, a camera and a started map view.
struct ViewScene {
  platform::Engine engine{{.name = "bench", .manualClock = true}};
  platform::EngineScope scope{engine};
  platform::Camera* camera = nullptr;
  MapManager* view = nullptr;

  ViewScene() {
    platform::Debug::SetConsoleOutput(false);
    platform::Screen::SetResolution(1080, 1920);
    camera = platform::GameObject::Create("Main Camera")->AddComponent<platform::Camera>();
    camera->orthographicSize = 11;
    view = platform::GameObject::Create("MapManager")->AddComponent<MapManager>();
    BM::LandConfigStruct land;
    land.landName = "CenterLand";
    land.zoneSize = 10;
    land.mainVillageArea = Ring(15);
    land.grassArea = Ring(60);
    land.undeadArea = Ring(60);
    land.whiteArea = Ring(60);
    land.seaArea = Ring(5);
    auto world = std::make_shared<BM::WorldConfig>();
    world->mapBehaviorSize = 10;
    world->landConfigs = platform::List<BM::LandConfigStruct>({land});
    WorldManager* manager = WorldManager::Instance();
    manager->SetDefaultWorldConfig(world);
    manager->InitializeMapData(true, 1);
    view->LoadMapTile();
    engine.Tick(kFrame);
  }
  void MoveCamera(Vector2 at) { camera->transform().SetPosition({at.x, at.y, -10}); }
};

// The camera's place on a square walk around the land's middle, `frame` frames in.
Vector2 PanAt(int64_t frame) {
  const float side = 120;
  const float d = std::fmod(static_cast<float>(frame) * kRunSpeed * kFrame, 4 * side);
  if (d < side) return {-60 + d, -60};
  if (d < 2 * side) return {60, -60 + (d - side)};
  if (d < 3 * side) return {60 - (d - 2 * side), 60};
  return {-60, 60 - (d - 3 * side)};
}

void BM_ViewPanFrame(benchmark::State& state) {
  ViewScene scene;
  constexpr int kFrames = 2000;
  int64_t frame = 0;
  const auto pan = [&](bool relayout) {
    const auto begin = Clock::now();
    for (int i = 0; i < kFrames; ++i, ++frame) {
      scene.MoveCamera(PanAt(frame));
      if (relayout) scene.view->ForceUpdateAllMapObject();
      scene.engine.Tick(kFrame);
    }
    return std::chrono::duration<double, std::micro>(Clock::now() - begin).count() / kFrames;
  };
  double wrap = 0;
  for (auto _ : state) wrap = pan(false);
  // The same frames again with the whole window laid out each one (the wrap pass then finds
  // nothing to move).
  const double relayout = pan(true);
  state.counters["frame_us"] = wrap;
  state.counters["relayout_us"] = relayout;
  state.counters["speedup"] = relayout / wrap;
}

void BM_ChunkArrival(benchmark::State& state) {
  ViewScene scene;
  scene.MoveCamera({3, 3});
  scene.view->ResetMap();
  WorldManager* world = WorldManager::Existing();
  platform::GameObject* go = MapBehavior::CreateObject();
  go->transform().SetPosition({0, 0, 0});
  MapBehavior* chunk = go->GetComponent<MapBehavior>();
  std::map<Vector2Int, int16_t> entries;
  for (int32_t i = 0; i < 30; ++i) entries[{(i * 7) % 10, (i * 3) % 10}] = static_cast<int16_t>(i);
  for (const auto& [cell, health] : entries) chunk->changedMapDatas.Set(cell, health);

  constexpr int kArrivals = 200;
  const auto arrive = [&] {
    const auto begin = Clock::now();
    for (int i = 0; i < kArrivals; ++i) {
      chunk->OnStartClient();
      scene.engine.Tick(kFrame);  // the end-of-frame restoration
      chunk->OnStopClient();
    }
    return std::chrono::duration<double, std::micro>(Clock::now() - begin).count() / kArrivals;
  };
  // The plain form: the same tile writes, each redraw finding its object by scanning the pool.
  const auto scan = [&] {
    const auto begin = Clock::now();
    for (int i = 0; i < kArrivals; ++i) {
      for (int32_t x = 0; x < 10; ++x)
        for (int32_t y = 0; y < 10; ++y) {
          RuntimeLandData* land = world->GetTileLand({x, y});
          if (!land) continue;
          const auto entry = entries.find({x, y});
          if (entry != entries.end())
            land->SetTileHealth({x, y}, entry->second);
          else
            land->ResetTileHealth({x, y});
          for (const auto& ref : scene.view->maps)
            if (MapObject* shown = ref.get(); shown && shown->mapData && shown->mapData->pos == Vector2Int(x, y)) {
              shown->mapData = land->SharedMapData({x, y});
              shown->LoadData(true);
              break;
            }
        }
      scene.engine.Tick(kFrame);
    }
    return std::chrono::duration<double, std::micro>(Clock::now() - begin).count() / kArrivals;
  };
  double own = 0;
  for (auto _ : state) own = arrive();
  const double plain = scan();
  state.counters["chunk_us"] = own;
  state.counters["scan_us"] = plain;
  state.counters["speedup"] = plain / own;
}

}  // namespace

BENCHMARK(BM_ViewPanFrame)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChunkArrival)->Iterations(3)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
