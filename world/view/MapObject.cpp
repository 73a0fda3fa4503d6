/*
 * Turns a stored tile into a look: the LoadData overloads lead to Redraw, which places the object,
 * builds a sprite name from the kind plus a damage stage or a per-cell variant, fetches the sprite
 * when that name changed, then sets scale, layer and order. The resting order is kept in
 * currentSortOrder, so releasing an outline can put it back. One slot per engine context records
 * the outlined tile; EnableOutline fills it and DisableOutline empties it.
 */
#include "world/view/MapObject.h"

#include <cmath>

#include "core/utils/EnumNames.h"
#include "core/utils/Numeric.h"
#include "events/EventDispatcher.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "world/view/MapManager.h"

using KDR::DataModels::BaseModels::MapType;
namespace Numeric = KDR::Numeric;

namespace {

int32_t Kind(MapType type) { return static_cast<int32_t>(type); }
// Both ends count. The test rests on the order in which MapType declares its kinds, so moving or
// inserting a kind there can change border checks and sorting layers here.
bool Within(MapType type, MapType first, MapType last) { return Kind(type) >= Kind(first) && Kind(type) <= Kind(last); }

platform::Ref<MapObject>& Outlined() {
  static const platform::ContextLocal<platform::Ref<MapObject>> slot;
  return slot.Get();
}

// The generator a cell's look is drawn from. A generator of its own, seeded from the cell alone:
// the same cell looks the same on every redraw, and nobody else's random sequence moves.
platform::RandomGenerator CellGenerator(platform::Vector2Int cell) {
  // Cell (2, 3) gives seed 20003. Negative or huge coordinates wrap rather than overflow, so (-1,
  // 0) gives -10000, which becomes 4294957296 as unsigned.
  return platform::RandomGenerator(static_cast<uint32_t>(Numeric::WrapAdd(Numeric::WrapMul(cell.x, 10000), cell.y)));
}

}  // namespace

std::optional<int32_t> MapVariantCounts::CountOf(MapType type) const {
  switch (type) {
    case MapType::Tree: return maxTree;
    case MapType::Flower: return maxFlower;
    case MapType::Border_L:
    case MapType::Border_R:
    case MapType::Border_U:
    case MapType::Border_D:
    case MapType::Undead_L:
    case MapType::Undead_R:
    case MapType::Undead_U:
    case MapType::Undead_D:
    case MapType::White_L:
    case MapType::White_R:
    case MapType::White_U:
    case MapType::White_D: return maxBorder;
    case MapType::Village_Flower: return maxVillageFlower;
    case MapType::Village_Tree: return maxVillageTree;
    case MapType::Village_Floor:
    case MapType::White_Village_Floor: return maxVillageFloor;
    case MapType::Village_Border_L:
    case MapType::Village_Border_R:
    case MapType::Village_Border_U:
    case MapType::Village_Border_D:
    case MapType::Main_Village_Border_L:
    case MapType::Main_Village_Border_R:
    case MapType::Main_Village_Border_U:
    case MapType::Main_Village_Border_D: return maxBorderVillage;
    case MapType::Undead_Tree: return maxUndeadTree;
    case MapType::Undead_Flower: return maxUndeadFlower;
    case MapType::White_Village_Border_L:
    case MapType::White_Village_Border_R:
    case MapType::White_Village_Border_U:
    case MapType::White_Village_Border_D: return maxBorderWhiteVillage;
    case MapType::White_Tree: return maxWhiteTree;
    case MapType::White_Flower: return maxWhiteFlower;
    default: return std::nullopt;
  }
}

MapObject* MapObject::globalMapObject() { return Outlined().get(); }

void MapObject::Awake() {
  if (!spriteRenderer) spriteRenderer = GetComponentInChildren<platform::SpriteRenderer>(true);
}

bool MapObject::CanTargetMapType(MapType type) {
  switch (type) {
    case MapType::Wheat:
    case MapType::Rock:
    case MapType::Grass:
    case MapType::Undead_Wheat:
    case MapType::Undead_Rock:
    case MapType::Undead_Grass:
    case MapType::White_Wheat:
    case MapType::White_Rock:
    case MapType::White_Grass: return true;
    default: return false;
  }
}

bool MapObject::IsBorder(MapType type) {
  // The Undead_ and White_ edge ranges that SortingLayerOf puts on the Sea layer are not tested
  // here.
  return type == MapType::Sea || Within(type, MapType::Border_L, MapType::Border_DR);
}

bool MapObject::IsScaledAndFlipped(MapType type) {
  switch (type) {
    case MapType::Tree:
    case MapType::Flower:
    case MapType::Village_Flower:
    case MapType::Undead_Tree:
    case MapType::Undead_Flower:
    case MapType::White_Tree:
    case MapType::White_Flower: return true;
    default: return false;
  }
}

MapObject::SortingLayerRule MapObject::SortingLayerOf(MapType type) {
  if (!Within(type, MapType::Tree, MapType::White_DR)) return {"MapObject", 0};
  switch (type) {
    case MapType::Tree:
    case MapType::Village_Tree:
    case MapType::Village_Shop:
    case MapType::Village_Board:
    case MapType::Undead_Tree:
    case MapType::White_Tree: return {"Default", 0};
    case MapType::Village_Gate:
    case MapType::Main_Village_Gate:
    case MapType::White_Village_Gate: return {"Default", 2};
    // Without these cases the kinds would go on to the range tests and end on Sea or Flower.
    case MapType::Sea:
    case MapType::Undead_Wheat:
    case MapType::Undead_Rock:
    case MapType::Undead_Grass:
    case MapType::White_Village_Floor: return {"MapObject", 0};
    default: break;
  }
  if (Within(type, MapType::Border_L, MapType::Border_DR) || Within(type, MapType::Undead_L, MapType::Undead_DR) ||
      Within(type, MapType::White_L, MapType::White_DR))
    return {"Sea", 0};
  return {"Flower", 0};
}

// Health 100 of 100 gives stage 0, 50 gives 3 and 1 gives 5, as 5.94 is floored. Health above the
// maximum gives a negative value and so stage 0; the cap at 5 reserves stage 6 for health below 1.
int32_t MapObject::StageOf(int32_t health, float maxHealth) {
  if (health < 1) return kBrokenStage;
  const float stage = std::floor((1.0f - static_cast<float>(health) / maxHealth) * 6.0f);
  if (!(stage > 0)) return 0;  // NaN included
  return stage < 5 ? static_cast<int32_t>(stage) : 5;
}

int32_t MapObject::SortingOrderAt(platform::Vector2Int cell, int32_t bonus) {
  // Cell (3, 2) with bonus 2 gives 2 + 1 - 20 = -17. The remainder keeps the sign of x, so column
  // -3 adds -1. The sum is done in 64 bits so that a large y cannot overflow before Wrap.
  const int64_t order = int64_t{bonus} + cell.x % 2 - int64_t{cell.y} * 10;
  return Numeric::Wrap(order);
}

void MapObject::LoadData(std::shared_ptr<const MapData> data) {
  if (!data) return;
  mapData = std::move(data);
  LoadData(false);
}

void MapObject::LoadData(bool isHit) {
  Redraw(MapManager::Instance() ? MapManager::Instance()->variantCounts : MapVariantCounts{}, true, isHit);
}

void MapObject::LoadData(const MapVariantCounts& counts) { Redraw(counts, false, false); }

void MapObject::Redraw(const MapVariantCounts& counts, bool withHealth, bool isHit) {
  if (!mapData) {
    if (!withHealth) transform().SetPosition({0, 0, 0});
    return;
  }
  const MapData& tile = *mapData;
  const platform::Vector2Int cell = tile.pos;
  const platform::Vector3 position(static_cast<float>(cell.x), static_cast<float>(cell.y), 0);
  transform().SetPosition(position);
  // StageOf below divides by this, so it has to be current first; the count-based redraw leaves it
  // alone.
  if (withHealth) maxHealth = static_cast<float>(tile.GetDefaultHealth());

  const MapType type = tile.mapType;
  std::string name = KDR::EnumName(type);
  bool broken = false;
  if (CanTargetMapType(type)) {
    const int32_t stage = withHealth ? StageOf(tile.health, maxHealth) : 0;
    name += std::to_string(stage);
    broken = stage == kBrokenStage;
  } else if (const std::optional<int32_t> count = counts.CountOf(type)) {
    platform::RandomGenerator rng = CellGenerator(cell);
    name += std::to_string(rng.Range(0, *count));
  }
  spriteName = std::move(name);
  // Only a hit announces the break: loading a tile that already has no health shows stage 6
  // without the event.
  if (broken && isHit) {
    EventDispatcher::Raise(OnSendMapObject{position});
    DisableOutline();
  }
  LoadMapSprite();

  platform::SpriteRenderer* renderer = spriteRenderer.get();
  if (!renderer) return;
  if (IsScaledAndFlipped(type)) {
    // A fresh generator restarts the cell's sequence, so size and flip don't depend on whether a
    // variant was drawn above. Size is drawn before flip; swapping the two calls would change the
    // look of existing cells.
    platform::RandomGenerator rng = CellGenerator(cell);
    const float c = rng.Range(1.2f, 1.3f);
    transform().SetLocalScale(rng.Range(0, 100) > 50 ? platform::Vector3(c, c, 1) : platform::Vector3(-c, c, 1));
  } else {
    // Clears a size or mirroring left by the tile this object showed before.
    transform().SetLocalScale(platform::Vector3::one());
  }
  const SortingLayerRule rule = SortingLayerOf(type);
  renderer->sortingLayerName = rule.layer;
  renderer->sortingOrder = SortingOrderAt(cell, rule.bonus);
  currentSortOrder = renderer->sortingOrder;
}

void MapObject::LoadMapSprite() {
  // ReloadMapSprite skips this check, for when the sprite behind an unchanged name has to be
  // fetched again.
  if (spriteName == lastName) return;
  ReloadMapSprite();
  lastName = spriteName;
}

void MapObject::ReloadMapSprite() {
  platform::SpriteRenderer* renderer = spriteRenderer.get();
  if (!renderer) return;
  MapManager* manager = MapManager::Instance();
  renderer->sprite = manager ? manager->GetMapSprite(spriteName) : nullptr;
}

void MapObject::EnableOutline() {
  if (!CanTargetMapType()) return;
  MapObject* other = globalMapObject();
  // Runs before this tile takes the slot, because DisableOutline empties it.
  if (other && other != this) other->DisableOutline();
  if (platform::SpriteRenderer* renderer = spriteRenderer.get()) {
    // currentSortOrder stays as it is, which is what DisableOutline restores.
    renderer->sortingOrder = kOutlinedOrder;
    renderer->sharedMaterial = groundMat;
  }
  Outlined() = platform::Ref<MapObject>(this);
}

// Any tile may make this call: it rests itself and also whichever tile holds the outline, then
// empties the slot.
void MapObject::DisableOutline() {
  const auto rest = [](MapObject& tile) {
    if (platform::SpriteRenderer* renderer = tile.spriteRenderer.get()) {
      renderer->sortingOrder = tile.currentSortOrder;
      renderer->sharedMaterial = tile.defaultMat;
    }
  };
  rest(*this);
  if (MapObject* outlined = globalMapObject()) {
    rest(*outlined);
    Outlined() = nullptr;
  }
}
