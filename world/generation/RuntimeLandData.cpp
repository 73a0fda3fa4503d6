/*
 * Holds one land: its tiles, areas, villages, mobs and map chunks. Generation fills a
 * GeneratedLand record that several worlds may share, so once it is made this land never writes to
 * it: a changed tile gets its own copy in edits_, and reads look there before the record. While
 * making_ is set the record is still private and edits go straight into it. Position queries go
 * through a spatial index of runtimeAreas, rebuilt on first use after areaIndexDirty_ is set. Tile
 * access starts at IndexOf, which turns a world cell into a row-by-row index or refuses it.
 */
#include "world/generation/RuntimeLandData.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <limits>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "core/log/BattleManagerLog.h"
#include "core/utils/DataUtilsCommon.h"
#include "core/utils/Numeric.h"
#include "platform/engine/ParallelFor.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
#include "ui/ports/IWorldView.h"
#include "world/generation/LandAreaGenerator.h"
#include "world/generation/LandConfig.h"
#include "world/generation/LandTileRules.h"

using KDR::DataModels::BaseModels::GameLogType;
using KDR::DataModels::BaseModels::VillageData;
using KDR::Numeric::WrapAdd;
using platform::Vector2;
using platform::Vector2Int;

namespace {

// The 32-bit limits held in 64 bits, so CheckGrid can compare sums that would not fit in 32.
constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
// The tile kinds, 0 .. 93, whose health is looked up once per fill.
constexpr std::size_t kHealthTableSize = 94;

// Guarantees a non-null configuration, so the constructor and later methods can use config without
// testing it. A missing one is logged and replaced by a default record.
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
  mapBreaker = config->BuildMapBreaker();
  if (mapBehaviorSize < 1) {
    // The chunk lookups divide by it.
    BattleManagerLog::Log(GameLogType::Warning, "[RuntimeLandData] Land " + landName.str() + " was given chunk size " +
                                                    std::to_string(mapBehaviorSize) + "; using " +
                                                    std::to_string(kDefaultMapBehaviorSize) + ".");
    mapBehaviorSize = kDefaultMapBehaviorSize;
  }
}

RuntimeLandData::~RuntimeLandData() { ReleaseAreas(runtimeAreas); }

void RuntimeLandData::ReleaseAreas(const AreaList& areas) {
  // An area may outlive its land in someone's list; it must not reach back into a land it has left.
  for (const auto& area : areas)
    if (area && area->LandData() == this) area->SetLandData(nullptr);
}

// Refuses a land whose grid cannot be represented. It must pass before width_ and height_ are
// computed, because those are 32-bit.
bool RuntimeLandData::CheckGrid() const {
  const Vector2Int r = LandRadius();
  const std::string name = landName.str();
  const auto refuse = [&](const std::string& why) {
    BattleManagerLog::Log(GameLogType::Error, "[RuntimeLandData] Land " + name + " is not generated: " + why);
    return false;
  };
  if (r.x < 0 || r.y < 0) return refuse("its rings add up to a negative radius");
  // The centre cell plus the radius on either side: radius (3, 2) gives 7 by 5, which is 35 cells.
  const int64_t w = 2 * int64_t{r.x} + 1, h = 2 * int64_t{r.y} + 1;
  if (w * h > kMaxLandCells) return refuse("it would have " + std::to_string(w * h) + " cells");
  const int64_t cx = landCenter.x, cy = landCenter.y;
  // Guarantees that MinCell, MaxCell and the cell coordinates of a generated land do not wrap.
  if (cx - r.x < kInt32Min || cx + r.x > kInt32Max || cy - r.y < kInt32Min || cy + r.y > kInt32Max)
    return refuse("its cells reach beyond the 32-bit grid");
  return true;
}

// Makes the land or takes an equal one from the cache, then puts the areas into the world on this
// side. Returns false, changing nothing but the log, when the land is already generated or its
// grid is refused.
bool RuntimeLandData::GenerateLandInternal(bool isClient, int32_t seasonId, const LandGenerationOptions& options) {
  if (generated_) {
    BattleManagerLog::Log(GameLogType::Warning, "[RuntimeLandData] Land " + landName.str() +
                                                    " is already generated; a land is generated once.");
    return false;
  }
  if (!CheckGrid()) return false;
  // Set only once the grid is accepted, so a refused land can be tried again.
  generated_ = true;
  const Vector2Int r = LandRadius();
  width_ = 2 * r.x + 1;
  height_ = 2 * r.y + 1;
  // Centre (100, -40) in season 3 gives 100 + 3 - 40 = 63. The sum wraps, and a negative result is
  // simply reinterpreted as unsigned.
  const auto seed = static_cast<uint32_t>(WrapAdd(WrapAdd(landCenter.x, seasonId), landCenter.y));
  // Tells whether the cache ran the callback. If it did, runtimeAreas already holds this land's
  // own areas and copying the prototypes would double them.
  bool madeHere = false;
  const auto make = [&] {
    madeHere = true;
    return Generate(seed, options);
  };
  // The record is part of the cache key, so a configuration without one is generated directly and
  // not shared.
  if (const KDR::DataModels::BaseModels::LandConfigStruct* record = config->Record())
    base_ = GeneratedLandCache::Obtain(*record, landCenter, seasonId, make);
  else
    base_ = make();
  // Taken from another world: this world's own copies of the areas, with ids of their own where
  // they are generated ones.
  if (!madeHere) {
    for (const auto& prototype : base_->areas) {
      auto area = RuntimeAreaController::CopyOf(*prototype);
      // A generated id has to be unique to this world, so the prototype's is replaced; a
      // configured id is kept as it is.
      if (area->IdGenerated()) area->SetId(platform::Str(KDR::DataModel::Utils::DataUtils::GenerateGuid()));
      area->SetLandData(this);
      AddArea(std::move(area));
    }
  }
  tileStamp_ = NextTileStamp();
  // Points at the set inside the record while sharing ownership of the whole record, so nothing is
  // copied and the set cannot outlive its storage.
  orcVillageBreakableTiles = std::shared_ptr<const std::set<Vector2Int>>(base_, &base_->breakableTiles);
  // Leaves the shared generator in the same state whether the land was just made or came from the
  // cache, so later draws do not depend on which happened.
  platform::Random::Generator().SetState(base_->generatorAfter);
  for (const std::string& warning : base_->warnings) BattleManagerLog::Log(GameLogType::Warning, warning);
  // What the areas register and show or spawn on this side, once every tile is laid.
  for (const auto& area : AreaList(runtimeAreas)) area->InitInWorld(isClient);
  return true;
}

// Builds the record in a fixed order: tiles, then areas, then the tiles the areas lay. base_ is
// set first so that lookups on this land already work during area placement, and making_ sends
// edits into the record itself.
std::shared_ptr<GeneratedLand> RuntimeLandData::Generate(uint32_t seed, const LandGenerationOptions& options) {
  auto made = std::make_shared<GeneratedLand>();
  made->width = width_;
  made->height = height_;
  base_ = made;
  making_ = made.get();
  platform::RandomGenerator& random = platform::Random::Generator();
  // Restarts the shared generator, so the same seed, configuration and options repeat the same
  // draws.
  random.InitState(seed);
  GenerateTiles(*made, options);
  made->warnings = LandAreaGenerator::Generate(*this);
  // Placement made the last draws; laying the areas' tiles makes none.
  made->generatorAfter = random.GetState();
  for (const auto& area : runtimeAreas) area->ApplyToTiles();
  made->areas.reserve(runtimeAreas.size());
  // The record keeps copies that belong to no land, so sharing it never exposes a pointer back to
  // this one.
  for (const auto& area : runtimeAreas) made->areas.push_back(RuntimeAreaController::CopyOf(*area));
  // From here the record may be shared, and EditMapData switches to private copies.
  making_ = nullptr;
  return made;
}

// Works in two steps: the kinds are decided one by one, because each decision may draw a random
// number, and only then are the tile records built, which can be spread over threads.
void RuntimeLandData::GenerateTiles(GeneratedLand& made, const LandGenerationOptions& options) {
  const Vector2Int r = LandRadius();
  const std::size_t cells = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  const LandTileRules rules(*config);
  platform::RandomGenerator& random = platform::Random::Generator();

  // The decisions draw from the shared generator, so they run here, in grid order.
  std::vector<MapType> kinds(cells);
  made.rings.assign(cells, RuntimeZoneType::None);
  std::size_t i = 0;
  // x and y count from the land's centre, and i advances row by row from the lowest corner, the
  // same order LocalPosToIndex computes.
  for (int32_t y = -r.y; y <= r.y; ++y) {
    for (int32_t x = -r.x; x <= r.x; ++x, ++i) {
      const RuntimeZoneType ring = rules.RingOf({x, y});
      made.rings[i] = ring;
      kinds[i] = rules.Decide(ring, {x, y}, random);
    }
  }
  // Every kind is fixed by now, so the number of threads cannot change the result. MinCell turns
  // grid offsets into world cells.
  made.tiles = CreateTileRecords(kinds, width_, MinCell(), options.fillThreads);
}

TileArray RuntimeLandData::CreateTileRecords(std::span<const MapType> kinds, int32_t width, Vector2Int origin,
                                             unsigned threads) {
  // The fill below divides by the width.
  if (width <= 0) return {};
  // Full health by kind, read by every thread and written by none.
  std::array<int32_t, kHealthTableSize> health{};
  for (std::size_t k = 0; k < health.size(); ++k) health[k] = MapData::DefaultHealthOf(static_cast<MapType>(k));
  const auto w = static_cast<std::size_t>(width);
  return TileArray::Build(kinds.size(), threads, [&](std::size_t i, void* slot) {
    // What MapData(x, y) followed by setting the kind gives: the cell, its text as id, the kind and
    // its full health.
    const int32_t x = origin.x + static_cast<int32_t>(i % w), y = origin.y + static_cast<int32_t>(i / w);
    // Two 32-bit numbers take at most 11 characters each with their sign, so with the underscore
    // at most 23 are used.
    char text[32];
    char* p = std::to_chars(text, text + 12, x).ptr;
    *p++ = '_';
    p = std::to_chars(p, p + 12, y).ptr;
    // Constructed in place in the slot the array provides; each call writes its own slot only, so
    // the threads need no lock.
    auto* tile = new (slot) MapData();
    // With origin (-2, -1) and width 5, index 7 is column 2 of row 1, which is cell (0, 0) with id
    // "0_0".
    tile->id = std::string(text, p);
    tile->pos = {x, y};
    tile->mapType = kinds[i];
    const auto k = static_cast<std::size_t>(kinds[i]);
    // A kind beyond the table is looked up directly instead of reading past its end.
    tile->health = k < health.size() ? health[k] : MapData::DefaultHealthOf(kinds[i]);
  });
}

// Server only: removes the land's mobs, chunks and areas. This method does not clear the tiles,
// their edits, the villages or generated_, so the land still counts as generated afterwards.
void RuntimeLandData::Reset(bool isClient) {
  if (isClient) return;
  IWorldView* view = platform::Service<IWorldView>::Get();
  if (view) {
    // A mob going back to its pool leaves the land's list itself.
    const std::vector<platform::Ref<MobBehavior>> mobs = std::exchange(spawnedMobs, {});
    // Walks the detached list, because despawning can remove entries from spawnedMobs and would
    // disturb a loop over it.
    for (const auto& mob : mobs)
      if (MobBehavior* m = mob.get()) view->DespawnMob(*m);
    // Collected first and destroyed in one call; a reference whose chunk is already gone is
    // skipped.
    std::vector<MapBehavior*> chunks;
    for (const auto& [origin, chunk] : networkMapBehaviors)
      if (MapBehavior* c = chunk.get()) chunks.push_back(c);
    if (!chunks.empty()) view->DestroyMapChunks(chunks);
  } else {
    // The server has no map view: its chunks go from the network here.
    std::vector<MapBehavior*> chunks;
    for (const auto& [origin, chunk] : networkMapBehaviors)
      if (MapBehavior* c = chunk.get()) chunks.push_back(c);
    DestroyServerChunks(chunks);
  }
  // Needed for the branch without a view, which leaves the mob list untouched.
  spawnedMobs.clear();
  networkMapBehaviors.clear();
  // Must precede the clear: an area someone else still holds would otherwise keep pointing at this
  // land.
  ReleaseAreas(runtimeAreas);
  runtimeAreas.clear();
  areaIndexDirty_ = true;
}

bool RuntimeLandData::Contains(Vector2Int cell) const {
  // Once generated, the grid's size gives the radius: the configuration's is several calls away,
  // and every player's frame asks this of the lands many times.
  const Vector2Int r = width_ > 0 && height_ > 0 ? Vector2Int{(width_ - 1) / 2, (height_ - 1) / 2} : LandRadius();
  // Widened before subtracting, since two 32-bit cells can be further apart than 32 bits can hold.
  const int64_t dx = int64_t{cell.x} - landCenter.x, dy = int64_t{cell.y} - landCenter.y;
  return dx >= -r.x && dx <= r.x && dy >= -r.y && dy <= r.y;
}

// Index of a cell given relative to the centre. With radius (2, 1) a row has 5 cells, so (0, 0)
// gives (0 + 1) * 5 + (0 + 2) = 7. Does not check that the cell is on the land.
int64_t RuntimeLandData::LocalPosToIndex(Vector2Int q) const {
  const Vector2Int r = LandRadius();
  return (int64_t{q.y} + r.y) * (2 * int64_t{r.x} + 1) + (int64_t{q.x} + r.x);
}

// The same index for a world cell: with centre (100, 50) and radius (2, 1), cell (101, 50) gives 1
// * 5 + 3 = 8. IndexOf does the range checks.
int64_t RuntimeLandData::WorldPosToIndex(Vector2Int cell) const {
  const Vector2Int r = LandRadius();
  return (int64_t{cell.y} - landCenter.y + r.y) * (2 * int64_t{r.x} + 1) + (int64_t{cell.x} - landCenter.x + r.x);
}

// Gives nothing before generation and for cells off the land. The size test also covers the time
// during generation when the record exists but its tiles have not been built.
std::optional<uint32_t> RuntimeLandData::IndexOf(Vector2Int cell) const {
  if (!base_ || !Contains(cell)) return std::nullopt;
  const int64_t index = WorldPosToIndex(cell);
  if (index < 0 || static_cast<uint64_t>(index) >= base_->tiles.size()) return std::nullopt;
  return static_cast<uint32_t>(index);
}

// The tile as generated, ignoring later edits. The index must come from IndexOf, as nothing is
// checked here.
const RuntimeLandData::MapData& RuntimeLandData::GeneratedAt(uint32_t index) const { return base_->tiles[index]; }

const RuntimeLandData::MapData& RuntimeLandData::TileAt(std::size_t i) const {
  // A private copy takes precedence over the shared record; the empty test spares an unedited land
  // the lookup.
  if (!edits_.empty())
    if (const auto it = edits_.find(static_cast<uint32_t>(i)); it != edits_.end()) return *it->second;
  return base_->tiles[i];
}

// The shared tiles without this land's edits, so a reader who needs the current state must use
// TileAt or GetMapData.
std::span<const RuntimeLandData::MapData> RuntimeLandData::GeneratedTiles() const {
  return base_ ? base_->tiles.span() : std::span<const MapData>{};
}

std::span<const RuntimeLandData::RuntimeZoneType> RuntimeLandData::AreaLookup() const {
  return base_ ? std::span<const RuntimeZoneType>(base_->rings) : std::span<const RuntimeZoneType>{};
}

// The pointer may lead into the shared record. If the cell is edited for the first time
// afterwards, the edit goes to a new copy and this pointer still shows the old values, so fetch it
// again after a change.
const RuntimeLandData::MapData* RuntimeLandData::GetMapData(Vector2Int cell) const {
  const std::optional<uint32_t> index = IndexOf(cell);
  return index ? &TileAt(*index) : nullptr;
}

std::shared_ptr<const RuntimeLandData::MapData> RuntimeLandData::SharedMapData(Vector2Int cell) const {
  const std::optional<uint32_t> index = IndexOf(cell);
  if (!index) return nullptr;
  if (const auto it = edits_.find(*index); it != edits_.end()) return it->second;
  // Points at one tile but shares ownership of the whole record, which stays alive as long as the
  // caller keeps the pointer.
  return std::shared_ptr<const MapData>(base_, &base_->tiles[*index]);
}

// One counter serves all lands in the process, so two lands never receive the same stamp, and the
// first is 1. Relaxed ordering is enough because only uniqueness matters, not the order of other
// memory writes.
uint64_t RuntimeLandData::NextTileStamp() {
  static std::atomic<uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Returns a writable tile, or null off the land. The stamp advances on each successful call, even
// if the caller then writes nothing, so test for a real change first. Do not keep the pointer for
// later writes, because those would not advance the stamp.
RuntimeLandData::MapData* RuntimeLandData::EditMapData(Vector2Int cell) {
  const std::optional<uint32_t> index = IndexOf(cell);
  if (!index) return nullptr;
  // Every change of a tile comes through here, and is written as soon as the record is handed out.
  tileStamp_ = NextTileStamp();
  // Nobody else sees the record yet, so these changes become part of the land every sharing world
  // receives.
  if (making_) return &making_->tiles[*index];
  std::shared_ptr<MapData>& edit = edits_[*index];
  // The first edit of a cell starts from the generated tile; later edits reuse the same copy.
  if (!edit) edit = std::make_shared<MapData>(GeneratedAt(*index));
  return edit.get();
}

// Zones come from the record only and do not change when a tile is edited.
std::optional<RuntimeLandData::RuntimeZoneType> RuntimeLandData::GetZoneType(Vector2Int cell) const {
  const std::optional<uint32_t> index = IndexOf(cell);
  if (!index || *index >= base_->rings.size()) return std::nullopt;
  return base_->rings[*index];
}

Vector2Int RuntimeLandData::MinCell() const {
  const Vector2Int r = LandRadius();
  return {KDR::Numeric::WrapSub(landCenter.x, r.x), KDR::Numeric::WrapSub(landCenter.y, r.y)};
}

// Inclusive, unlike the exclusive upper corner of a rectangle: centre 100 with radius 2 ends at
// cell 102.
Vector2Int RuntimeLandData::MaxCell() const {
  const Vector2Int r = LandRadius();
  return {WrapAdd(landCenter.x, r.x), WrapAdd(landCenter.y, r.y)};
}

std::shared_ptr<RuntimeAreaController> RuntimeLandData::CreateAreaController(
    bool isClient, platform::Str id, RuntimeAreaType areaType, int32_t priority, bool passable, bool active,
    int32_t equipmentLostRate, Vector2 position, Vector2 sizeRadius, float goldLostRate, CombatZoneType combatZoneType,
    bool lostTrophy, bool isCircle, bool ignoreAuto) {
  // The spawn action is not among the parameters and stays NONE, so the Init call below lays no
  // tiles and spawns nothing.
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
  AddArea(area);
  return area;
}

// The index stores positions in runtimeAreas, so any insertion or removal makes it stale and must
// set the flag.
void RuntimeLandData::AddArea(std::shared_ptr<RuntimeAreaController> area) {
  runtimeAreas.push_back(std::move(area));
  areaIndexDirty_ = true;
}

// Matches by identity, not by id. The area is released from the land before it leaves the list, so
// another holder cannot reach back through it.
bool RuntimeLandData::RemoveAreaController(const RuntimeAreaController* area) {
  for (auto it = runtimeAreas.begin(); it != runtimeAreas.end(); ++it) {
    if (it->get() == area) {
      ReleaseAreas({*it});
      runtimeAreas.erase(it);
      areaIndexDirty_ = true;
      return true;
    }
  }
  return false;
}

namespace {

bool HasId(const RuntimeAreaController& area, std::string_view id) { return area.Id() == id; }

}  // namespace

bool RuntimeLandData::RemoveAreaController(std::string_view areaID, bool removeAllFromSameId) {
  const auto matches = [&](const std::shared_ptr<RuntimeAreaController>& a) { return a && HasId(*a, areaID); };
  if (removeAllFromSameId) {
    // Keeps the removed areas alive until the end, so areaID stays readable during the erase even
    // if it views the id of one of them.
    AreaList removed;
    std::copy_if(runtimeAreas.begin(), runtimeAreas.end(), std::back_inserter(removed), matches);
    ReleaseAreas(removed);
    std::erase_if(runtimeAreas, matches);
    if (!removed.empty()) areaIndexDirty_ = true;
    return !removed.empty();
  }
  const auto it = std::find_if(runtimeAreas.begin(), runtimeAreas.end(), matches);
  if (it == runtimeAreas.end()) return false;
  ReleaseAreas({*it});
  runtimeAreas.erase(it);
  areaIndexDirty_ = true;
  return true;
}

// Returns the first match in list order, whether or not it is active.
RuntimeAreaController* RuntimeLandData::GetAreaController(std::string_view id) const {
  for (const auto& area : runtimeAreas)
    if (area && HasId(*area, id)) return area.get();
  return nullptr;
}

// Rebuilds the index only when a query needs it, so a run of area changes costs one rebuild.
const SpatialBuckets& RuntimeLandData::Index() const {
  if (areaIndexDirty_) {
    std::vector<SpatialBuckets::Box> boxes;
    boxes.reserve(runtimeAreas.size());
    for (uint32_t i = 0; i < runtimeAreas.size(); ++i) {
      const RuntimeAreaController* area = runtimeAreas[i].get();
      // A null entry gets no box, but its number is not reused, so an index entry always equals
      // the position in runtimeAreas.
      if (!area) continue;
      // A square holding every shape the queries test: the area itself, its clamp-outside shape
      // (a negative inset grows it) and the shape moves are checked against.
      const Vector2 r = area->Radius(), o = area->ClampOutsideOffset();
      // Radius (4, 2) with offset (-1, 0) gives 4 + 1 = 5. A positive inset does not shrink the
      // box, because other queries test the full shape.
      const float half = std::max(std::fabs(r.x), std::fabs(r.y)) + std::max({0.0f, -o.x, -o.y});
      boxes.push_back(SpatialBuckets::Around(area->Position(), half, i));
    }
    areaIndex_.Build(boxes, static_cast<uint32_t>(runtimeAreas.size()));
    areaIndexDirty_ = false;
  }
  return areaIndex_;
}

RuntimeAreaController* RuntimeLandData::GetAreaController(Vector2 position) const {
  RuntimeAreaController* best = nullptr;
  Index().ForEachAt(position, [&](uint32_t i) {
    RuntimeAreaController* area = runtimeAreas[i].get();
    // The index only narrows the candidates, so the exact shape is still tested. The strict
    // comparison keeps the first area visited when priorities are equal.
    if (area && area->Active() && area->IsInside(position, {0, 0}) && (!best || area->Priority() > best->Priority()))
      best = area;
    // Returning false continues the visit and true ends it, so here every candidate is compared.
    return false;
  });
  return best;
}

// Returns the areas that pass every condition set in the filter; an unset one lets everything
// through. Inactive areas are left out unless asked for, and the predicate runs last, on areas
// that passed the rest.
RuntimeLandData::AreaList RuntimeLandData::GetAreaControllers(const AreaFilter& filter) const {
  const auto listed = [](const auto& list, const auto& value) {
    return std::find(list->begin(), list->end(), value) != list->end();
  };
  AreaList out;
  const auto consider = [&](const std::shared_ptr<RuntimeAreaController>& area) {
    if (!area) return;
    if (!filter.inactiveIncluded && !area->Active()) return;
    if (filter.types && !listed(filter.types, area->Type())) return;
    if (filter.combatZones && !listed(filter.combatZones, area->GetCombatZoneType())) return;
    // An area with a null id never matches a list of ids, and the test comes before its text is
    // read.
    if (filter.ids && (area->Id().IsNull() || !listed(filter.ids, area->Id().str()))) return;
    if (filter.position && !area->IsInside(*filter.position, {0, 0})) return;
    if (filter.predicate && !filter.predicate(*area)) return;
    out.push_back(area);
  };
  if (filter.position) {
    Index().ForEachAt(*filter.position, [&](uint32_t i) {
      consider(runtimeAreas[i]);
      return false;
    });
  } else {
    for (const auto& area : runtimeAreas) consider(area);
  }
  // Lowest priority first, with equal priorities left in the order they were collected.
  if (filter.sorted)
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a->Priority() < b->Priority(); });
  return out;
}

// ---- clamping and blocking

Vector2 RuntimeLandData::GetClampLandPosition(Vector2 position) const {
  const Vector2Int c = landCenter, r = LandRadius(), sea = SeaRadius();
  const auto bound = [](int32_t centre, int32_t radius, int32_t seaWidth, float inset, float v) {
    // Summed in 64 bits before becoming a float. Centre 100, radius 20, sea width 3 and inset 0.5
    // give the range 83.5 to 116.5.
    const float low = static_cast<float>(int64_t{centre} - radius + seaWidth) + inset;
    const float high = static_cast<float>(int64_t{centre} + radius - seaWidth) - inset;
    // A position that is not a number would pass every later check unchanged.
    if (std::isnan(v)) return static_cast<float>(centre);
    if (v < low) return low;
    if (v > high) return high;
    return v;
  };
  return {bound(c.x, r.x, sea.x, 0.5f, position.x), bound(c.y, r.y, sea.y, 0.0f, position.y)};
}

// Moves a position out of each active impassable area that holds it, in list order. An area can
// push at most once, so the loop ends even when areas overlap; a push from area 2 into area 1 is
// left as it stands. This relies on the index visiting candidates in ascending order.
template <class Skip>
Vector2 RuntimeLandData::PushOutOfAreas(Vector2 p, Skip skip) const {
  const SpatialBuckets& index = Index();
  // Only an area holding the current position moves it, so each step looks for the next such area
  // after the last one that pushed, near wherever the position now is.
  std::size_t next = 0;
  for (;;) {
    const RuntimeAreaController* pusher = nullptr;
    index.ForEachAt(p, [&](uint32_t i) {
      if (i < next) return false;
      const RuntimeAreaController* area = runtimeAreas[i].get();
      if (!area || !area->Active() || area->Passable() || skip(*area)) return false;
      // Tested with the same inset ClampOutside uses, so an area chosen here is one that does move
      // the position.
      if (!area->IsInside(p, area->ClampOutsideOffset())) return false;
      pusher = area;
      // ClampOutside leaves the point on the edge, which IsInside counts as inside. Without
      // stepping past this area the loop could choose it again forever.
      next = std::size_t{i} + 1;
      return true;
    });
    if (!pusher) return p;
    p = pusher->ClampOutside(p);
  }
}

// The land's bounds are applied before the areas, so a push out of an area is the final step and
// is not clamped again.
Vector2 RuntimeLandData::ClampLandPosition(Vector2 position) const {
  return PushOutOfAreas(GetClampLandPosition(position), [](const RuntimeAreaController&) { return false; });
}

Vector2 RuntimeLandData::GetClampMapPositionWithFilter(Vector2 curPos, const AreaIgnore& ignore) const {
  const auto listed = [](const auto& list, const auto& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
  };
  return PushOutOfAreas(GetClampLandPosition(curPos), [&](const RuntimeAreaController& area) {
    // An area on any of the lists does not push. The predicate works the other way round: an area
    // for which it returns false is the one left out.
    return listed(ignore.types, area.Type()) || listed(ignore.combatZones, area.GetCombatZoneType()) ||
           (!area.Id().IsNull() && listed(ignore.ids, area.Id().str())) ||
           (ignore.predicate && !ignore.predicate(area));
  });
}

// An unknown id leaves the position unchanged; whether the area is active is not considered.
Vector2 RuntimeLandData::ClampInsidePosition(std::string_view areaId, Vector2 position) const {
  const RuntimeAreaController* area = GetAreaController(areaId);
  return area ? area->ClampInside(position) : position;
}

bool RuntimeLandData::IsPathBlocked(Vector2 oldPos, Vector2 newPos) const {
  // The index proposes areas near the line of movement, and each is then tested exactly. The first
  // one that blocks ends the search.
  return Index().ForEachAlong(oldPos, newPos, [&](uint32_t i) {
    const RuntimeAreaController* area = runtimeAreas[i].get();
    return area && area->Active() && !area->Passable() && area->IsPathBlocked(oldPos, newPos);
  });
}

bool RuntimeLandData::IsInsideImpassableArea(Vector2 position) const {
  return Index().ForEachAt(position, [&](uint32_t i) {
    const RuntimeAreaController* area = runtimeAreas[i].get();
    // Uses the full shape with no inset, so the answer can differ from whether ClampLandPosition
    // would move the point.
    return area && area->Active() && !area->Passable() && area->IsInside(position, {0, 0});
  });
}

// ---- tiles, chunks and the random cell

bool RuntimeLandData::SetMapData(Vector2Int cell, const MapData& tile) {
  MapData* slot = EditMapData(cell);
  if (!slot) return false;
  *slot = tile;
  return true;
}

bool RuntimeLandData::SetMapType(Vector2Int cell, MapType type) {
  const MapData* now = GetMapData(cell);
  if (!now) return false;
  // Returning early avoids a private copy and a new stamp. Health is compared too, so setting the
  // same kind on a damaged tile still restores it.
  if (now->mapType == type && now->health == MapData::DefaultHealthOf(type)) return true;
  EditMapData(cell)->SetMapType(type);
  return true;
}

bool RuntimeLandData::SetTileHealth(Vector2Int cell, int32_t health) {
  const MapData* now = GetMapData(cell);
  if (!now) return false;
  // No change means no copy and no new stamp; the result is still true because the cell exists.
  if (now->health == health) return true;
  EditMapData(cell)->health = health;
  return true;
}

bool RuntimeLandData::ResetTileHealth(Vector2Int cell) {
  const MapData* now = GetMapData(cell);
  // Full health for the kind the tile has now, including any edit, not the kind it was generated
  // with.
  return now && SetTileHealth(cell, now->GetDefaultHealth());
}

// A cell at most the sea-free radius from the centre on each axis: radius 20 draws from -20 to 20.
// x is drawn before y from the shared generator, so swapping them would change the result for a
// given state.
Vector2 RuntimeLandData::GetRandomPosition() const {
  const Vector2Int r = LandRadiusWithoutSea();
  platform::RandomGenerator& random = platform::Random::Generator();
  // Upper bounds are exclusive; a radius at the 32-bit limit keeps its bound by wrapping as every
  // side does.
  const int32_t dx = random.Range(-r.x, WrapAdd(r.x, 1));
  const int32_t dy = random.Range(-r.y, WrapAdd(r.y, 1));
  return {static_cast<float>(WrapAdd(landCenter.x, dx)), static_cast<float>(WrapAdd(landCenter.y, dy))};
}

Vector2Int RuntimeLandData::MapBehaviorOrigin(Vector2Int cell) const {
  // C++ division truncates towards zero, which would put cells -9 to 9 into one chunk of size 10.
  // Rounding down instead gives -1 → (-1 - 10 + 1) / 10 = -1, so its chunk starts at -10, while
  // cell 12 belongs to the chunk at 10.
  const auto floorDiv = [](int64_t a, int64_t n) { return (a >= 0 ? a : a - n + 1) / n; };
  const int64_t n = mapBehaviorSize;
  return {static_cast<int32_t>(floorDiv(cell.x, n) * n), static_cast<int32_t>(floorDiv(cell.y, n) * n)};
}

MapBehavior* RuntimeLandData::GetMapBehavior(Vector2Int cell) const {
  return GetMapBehaviorRaw(MapBehaviorOrigin(cell));
}

// Expects an exact chunk origin, not just a cell within the chunk. Null means that no chunk is
// listed there or that the listed one is gone.
MapBehavior* RuntimeLandData::GetMapBehaviorRaw(Vector2Int origin) const {
  const auto it = networkMapBehaviors.find(origin);
  return it == networkMapBehaviors.end() ? nullptr : it->second.get();
}

// ---- villages

namespace {

std::vector<std::shared_ptr<VillageData>> InOrder(const RuntimeLandData::VillageMap& villages,
                                                  const std::vector<Vector2Int>& order) {
  std::vector<std::shared_ptr<VillageData>> out;
  out.reserve(order.size());
  // Every centre in the order list must be a key of the map, or at() throws; Register keeps the
  // two in step.
  for (const Vector2Int cell : order) out.push_back(villages.at(cell));
  return out;
}

std::shared_ptr<VillageData> Find(const RuntimeLandData::VillageMap& villages, Vector2Int cell) {
  const auto it = villages.find(cell);
  return it == villages.end() ? nullptr : it->second;
}

void Register(RuntimeLandData::VillageMap& villages, std::vector<Vector2Int>& order, Vector2Int center,
              std::shared_ptr<VillageData> village) {
  // Registering a centre again replaces its village but keeps its original place in the order, so
  // no village is listed twice.
  if (!villages.count(center)) order.push_back(center);
  villages[center] = std::move(village);
}

}  // namespace

void RuntimeLandData::AddOrcVillage(Vector2Int center, std::shared_ptr<VillageData> village) {
  Register(orcVillageData, orcVillageOrder_, center, std::move(village));
}

void RuntimeLandData::AddWhiteVillage(Vector2Int center, std::shared_ptr<VillageData> village) {
  Register(whiteVillageData, whiteVillageOrder_, center, std::move(village));
}

void RuntimeLandData::AddOrcVillageBreakbaleTile(Vector2Int cell) {
  // During generation the cell goes into the record, so worlds that share the land receive it as
  // well.
  if (making_) {
    making_->breakableTiles.insert(cell);
    return;
  }
  // Checked first because adding a cell copies the whole set.
  if (OrcVillageBreakableTiles().count(cell)) return;
  // The set shared with other worlds stays as it is: this land takes a copy of its own.
  auto own = std::make_shared<std::set<Vector2Int>>(OrcVillageBreakableTiles());
  own->insert(cell);
  orcVillageBreakableTiles = std::move(own);
}

// Never refers to nothing: a land without a set yields the static empty one. Do not hold the
// reference across AddOrcVillageBreakbaleTile, which may replace the set and free the old one.
const std::set<Vector2Int>& RuntimeLandData::OrcVillageBreakableTiles() const {
  static const std::set<Vector2Int> kNone;
  if (making_) return making_->breakableTiles;
  return orcVillageBreakableTiles ? *orcVillageBreakableTiles : kNone;
}

std::shared_ptr<VillageData> RuntimeLandData::GetOrcVillageData(Vector2Int cell) const {
  return Find(orcVillageData, cell);
}
std::shared_ptr<VillageData> RuntimeLandData::GetWhiteVillageData(Vector2Int cell) const {
  return Find(whiteVillageData, cell);
}
std::vector<std::shared_ptr<VillageData>> RuntimeLandData::GetOrcVillagesData() const {
  return InOrder(orcVillageData, orcVillageOrder_);
}
std::vector<std::shared_ptr<VillageData>> RuntimeLandData::GetWhiteVillagesData() const {
  return InOrder(whiteVillageData, whiteVillageOrder_);
}

// ---- mobs and repair

void RuntimeLandData::AddSpawnedMob(platform::Ref<MobBehavior> mob) {
  if (mob) spawnedMobs.push_back(std::move(mob));
}

// Returns false for a null mob or one no longer listed, which also happens when a mob reports its
// removal after Reset has detached the list.
bool RuntimeLandData::RemoveSpawnedMob(const MobBehavior* mob) {
  if (!mob) return false;
  const auto it = std::find_if(spawnedMobs.begin(), spawnedMobs.end(), [&](const auto& m) { return m.get() == mob; });
  if (it == spawnedMobs.end()) return false;
  spawnedMobs.erase(it);
  return true;
}

// Restores destroyed tiles from the front of the controller's list and returns their cells.
std::vector<Vector2Int> RuntimeLandData::RestoreDestroyedTiles(int32_t limit) {
  std::vector<Vector2Int> restored;
  const std::vector<Vector2Int>& destroyed = damagedTileController.DestroyedTiles();
  // A limit of 0 or less restores nothing, and a limit of 5 with 3 destroyed tiles restores 3.
  const std::size_t n = limit > 0 ? std::min<std::size_t>(static_cast<std::size_t>(limit), destroyed.size()) : 0;
  // Copied before any tile is restored, because destroyed refers to the controller's own list and
  // OnRestoreTile may change it.
  restored.assign(destroyed.begin(), destroyed.begin() + static_cast<std::ptrdiff_t>(n));
  for (const Vector2Int cell : restored) {
    ResetTileHealth(cell);
    damagedTileController.OnRestoreTile(cell);
  }
  return restored;
}

std::vector<Vector2Int> RuntimeLandData::RestoreDamagedTiles(int32_t limit) {
  // A tile someone is still breaking is left alone: restored under the miner, a tile that takes
  // longer than a pass to break would never break.
  std::vector<Vector2Int> restored;
  for (const auto& [cell, hp] : damagedTileController.DamagedTiles()) {
    // A limit of 0 or less stops at once. Tiles skipped for a recent hit do not count towards it.
    if (static_cast<int64_t>(restored.size()) >= limit) break;
    if (!damagedTileController.HitSinceRepairPass(cell)) restored.push_back(cell);
  }
  // Ends the pass only after the choice is made, since HitSinceRepairPass answers for the pass
  // still open. It runs even when nothing is restored, so hits are measured from a fresh start
  // next time.
  damagedTileController.EndRepairPass();
  // Done after the walk over DamagedTiles, so the controller's collection is not changed while it
  // is being read.
  for (const Vector2Int cell : restored) {
    ResetTileHealth(cell);
    damagedTileController.OnRestoreTile(cell);
  }
  return restored;
}
