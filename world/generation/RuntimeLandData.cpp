#include "world/generation/RuntimeLandData.h"

#include <array>
#include <charconv>
#include <limits>
#include <new>
#include <string>

#include "core/log/BattleManagerLog.h"
#include "core/utils/Numeric.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
#include "world/generation/LandAreaGenerator.h"
#include "world/generation/LandConfig.h"
#include "world/generation/LandTileRules.h"
#include "world/generation/ParallelFor.h"
#include "world/ports/IWorldView.h"

using KDR::DataModels::BaseModels::GameLogType;
using KDR::Numeric::WrapAdd;
using platform::Vector2;
using platform::Vector2Int;

namespace {

constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
// The tile kinds, 0 .. 93, whose health is looked up once per fill.
constexpr std::size_t kHealthTableSize = 94;

std::shared_ptr<const ILandConfig> OrEmpty(std::shared_ptr<const ILandConfig> config) {
  if (config) return config;
  BattleManagerLog::Log(GameLogType::Error, "[RuntimeLandData] A land was made without a configuration.");
  return std::make_shared<LandConfig>(KDR::DataModels::BaseModels::LandConfigStruct{});
}

}  // namespace

RuntimeLandData::RuntimeLandData(std::shared_ptr<const ILandConfig> config_, Vector2Int landCenter_,
                                 int32_t mapBehaviorSize_)
    : config(OrEmpty(std::move(config_))), landCenter(landCenter_), mapBehaviorSize(mapBehaviorSize_) {
  landName = config->LandName();
}

RuntimeLandData::~RuntimeLandData() = default;

bool RuntimeLandData::CheckGrid() const {
  const Vector2Int r = LandRadius();
  const std::string name = landName.str();
  const auto refuse = [&](const std::string& why) {
    BattleManagerLog::Log(GameLogType::Error, "[RuntimeLandData] Land " + name + " is not generated: " + why);
    return false;
  };
  if (r.x < 0 || r.y < 0) return refuse("its rings add up to a negative radius");
  const int64_t w = 2 * int64_t{r.x} + 1, h = 2 * int64_t{r.y} + 1;
  if (w * h > kMaxLandCells) return refuse("it would have " + std::to_string(w * h) + " cells");
  const int64_t cx = landCenter.x, cy = landCenter.y;
  if (cx - r.x < kInt32Min || cx + r.x > kInt32Max || cy - r.y < kInt32Min || cy + r.y > kInt32Max)
    return refuse("its cells reach beyond the 32-bit grid");
  return true;
}

bool RuntimeLandData::GenerateLandInternal(bool isClient, int32_t seasonId, const LandGenerationOptions& options) {
  if (generated_) {
    BattleManagerLog::Log(GameLogType::Warning, "[RuntimeLandData] Land " + landName.str() +
                                                    " is already generated; a land is generated once.");
    return false;
  }
  if (!CheckGrid()) return false;
  generated_ = true;
  platform::Random::Generator().InitState(
      static_cast<uint32_t>(WrapAdd(WrapAdd(landCenter.x, seasonId), landCenter.y)));
  GenerateTiles(options);
  LandAreaGenerator::Generate(*this, isClient);
  return true;
}

void RuntimeLandData::GenerateTiles(const LandGenerationOptions& options) {
  const Vector2Int r = LandRadius();
  width_ = 2 * r.x + 1;
  height_ = 2 * r.y + 1;
  const std::size_t cells = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  const LandTileRules rules(*config);
  platform::RandomGenerator& random = platform::Random::Generator();

  // The decisions draw from the shared generator, so they run here, in grid order.
  std::vector<MapType> kinds(cells);
  areaLookup.assign(cells, RuntimeZoneType::None);
  std::size_t i = 0;
  for (int32_t y = -r.y; y <= r.y; ++y) {
    for (int32_t x = -r.x; x <= r.x; ++x, ++i) {
      const RuntimeZoneType ring = rules.RingOf({x, y});
      areaLookup[i] = ring;
      kinds[i] = rules.Decide(ring, {x, y}, random);
    }
  }
  mapDatas = CreateTileRecords(kinds, width_, MinCell(), options.fillThreads);
}

TileArray RuntimeLandData::CreateTileRecords(std::span<const MapType> kinds, int32_t width, Vector2Int origin,
                                             unsigned threads) {
  if (width <= 0) return {};
  // Full health by kind, read by every thread and written by none.
  std::array<int32_t, kHealthTableSize> health{};
  for (std::size_t k = 0; k < health.size(); ++k) health[k] = MapData::DefaultHealthOf(static_cast<MapType>(k));
  const auto w = static_cast<std::size_t>(width);
  return TileArray::Build(kinds.size(), threads, [&](std::size_t i, void* slot) {
    // What MapData(x, y) followed by setting the kind gives: the cell, its text as id, the kind and
    // its full health.
    const int32_t x = origin.x + static_cast<int32_t>(i % w), y = origin.y + static_cast<int32_t>(i / w);
    char text[32];
    char* p = std::to_chars(text, text + 12, x).ptr;
    *p++ = '_';
    p = std::to_chars(p, p + 12, y).ptr;
    auto* tile = new (slot) MapData();
    tile->id = std::string(text, p);
    tile->pos = {x, y};
    tile->mapType = kinds[i];
    const auto k = static_cast<std::size_t>(kinds[i]);
    tile->health = k < health.size() ? health[k] : MapData::DefaultHealthOf(kinds[i]);
  });
}

void RuntimeLandData::Reset(bool isClient) {
  if (isClient) return;
  IWorldView* view = platform::Service<IWorldView>::Get();
  if (view) {
    for (const auto& mob : spawnedMobs)
      if (MobBehavior* m = mob.get()) view->DespawnMob(*m);
    std::vector<MapBehavior*> chunks;
    for (const auto& [origin, chunk] : networkMapBehaviors)
      if (MapBehavior* c = chunk.get()) chunks.push_back(c);
    if (!chunks.empty()) view->DestroyMapChunks(chunks);
  }
  spawnedMobs.clear();
  networkMapBehaviors.clear();
  runtimeAreas.clear();
}

bool RuntimeLandData::Contains(Vector2Int cell) const {
  const Vector2Int r = LandRadius();
  const int64_t dx = int64_t{cell.x} - landCenter.x, dy = int64_t{cell.y} - landCenter.y;
  return dx >= -r.x && dx <= r.x && dy >= -r.y && dy <= r.y;
}

int64_t RuntimeLandData::LocalPosToIndex(Vector2Int q) const {
  const Vector2Int r = LandRadius();
  return (int64_t{q.y} + r.y) * (2 * int64_t{r.x} + 1) + (int64_t{q.x} + r.x);
}

int64_t RuntimeLandData::WorldPosToIndex(Vector2Int cell) const {
  const Vector2Int r = LandRadius();
  return (int64_t{cell.y} - landCenter.y + r.y) * (2 * int64_t{r.x} + 1) + (int64_t{cell.x} - landCenter.x + r.x);
}

RuntimeLandData::MapData* RuntimeLandData::GetMapData(Vector2Int cell) {
  if (!Contains(cell)) return nullptr;
  const int64_t index = WorldPosToIndex(cell);
  if (index < 0 || static_cast<uint64_t>(index) >= mapDatas.size()) return nullptr;
  return &mapDatas[static_cast<std::size_t>(index)];
}

const RuntimeLandData::MapData* RuntimeLandData::GetMapData(Vector2Int cell) const {
  return const_cast<RuntimeLandData*>(this)->GetMapData(cell);
}

std::optional<RuntimeLandData::RuntimeZoneType> RuntimeLandData::GetZoneType(Vector2Int cell) const {
  if (!Contains(cell)) return std::nullopt;
  const int64_t index = WorldPosToIndex(cell);
  if (index < 0 || static_cast<uint64_t>(index) >= areaLookup.size()) return std::nullopt;
  return areaLookup[static_cast<std::size_t>(index)];
}

Vector2Int RuntimeLandData::MinCell() const {
  const Vector2Int r = LandRadius();
  return {KDR::Numeric::WrapSub(landCenter.x, r.x), KDR::Numeric::WrapSub(landCenter.y, r.y)};
}

Vector2Int RuntimeLandData::MaxCell() const {
  const Vector2Int r = LandRadius();
  return {WrapAdd(landCenter.x, r.x), WrapAdd(landCenter.y, r.y)};
}

std::shared_ptr<RuntimeAreaController> RuntimeLandData::CreateAreaController(
    bool isClient, platform::Str id, RuntimeAreaType areaType, int32_t priority, bool passable, bool active,
    int32_t equipmentLostRate, Vector2 position, Vector2 sizeRadius, float goldLostRate, CombatZoneType combatZoneType,
    bool lostTrophy, bool isCircle, bool ignoreAuto) {
  auto area = RuntimeAreaController::Create();
  area->SetId(std::move(id))
      .SetLandData(this)
      .SetType(areaType)
      .SetPriority(priority)
      .SetPassable(passable)
      .SetActive(active)
      .SetEquipmentLostAmount(equipmentLostRate)
      .SetPosition(position)
      .SetRadius(sizeRadius)
      .SetGoldLostRate(goldLostRate)
      .SetCombatZoneType(combatZoneType)
      .SetLostTrophy(lostTrophy)
      .SetIsCircle(isCircle)
      .SetIgnoreAuto(ignoreAuto);
  area->Init(isClient);
  runtimeAreas.push_back(area);
  return area;
}

bool RuntimeLandData::RemoveAreaController(const RuntimeAreaController* area) {
  for (auto it = runtimeAreas.begin(); it != runtimeAreas.end(); ++it) {
    if (it->get() == area) {
      runtimeAreas.erase(it);
      return true;
    }
  }
  return false;
}

RuntimeAreaController* RuntimeLandData::GetAreaController(Vector2 position) const {
  RuntimeAreaController* best = nullptr;
  for (const auto& area : runtimeAreas) {
    if (!area->Active() || !area->IsInside(position, {0, 0})) continue;
    if (!best || area->Priority() > best->Priority()) best = area.get();
  }
  return best;
}

void RuntimeLandData::AddOrcVillage(Vector2Int center, std::shared_ptr<VillageData> village) {
  orcVillageData[center] = std::move(village);
}

void RuntimeLandData::AddWhiteVillage(Vector2Int center, std::shared_ptr<VillageData> village) {
  whiteVillageData[center] = std::move(village);
}
