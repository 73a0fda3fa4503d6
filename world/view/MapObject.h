#pragma once
// One pooled tile object of the map view: given a tile it moves to the tile's cell and picks its
// sprite from the tile's type, its damage and a variant fixed per cell, and sets its size, flip,
// sorting layer and sorting order. At most one tile object of an engine context is outlined, the one
// the local player is hitting. Client only; the tile data stays untouched.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/records/MapRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"
#include "platform/media/Material.h"
#include "platform/media/SpriteRenderer.h"

// Raised on the client event bus when a hit destroys a shown tile; the effects play the broken-tile
// effect there.
struct OnSendMapObject {
  platform::Vector3 position;
};

// How many sprite variants each decorative tile kind has.
struct MapVariantCounts {
  int32_t maxTree = 5;
  int32_t maxFlower = 10;
  int32_t maxVillageFlower = 9;
  int32_t maxVillageTree = 2;
  int32_t maxBorder = 3;
  int32_t maxBorderVillage = 3;
  int32_t maxVillageObject = 3;  // read by nothing
  int32_t maxVillageFloor = 2;
  int32_t maxUndeadTree = 10;
  int32_t maxUndeadFlower = 5;
  int32_t maxWhiteTree = 17;
  int32_t maxWhiteFlower = 18;
  int32_t maxBorderWhiteVillage = 3;

  // The count of a varied kind; none for a kind that shows a single sprite.
  std::optional<int32_t> CountOf(KDR::DataModels::BaseModels::MapType type) const;
};

class MapObject : public platform::Component {
 public:
  using MapData = KDR::DataModels::BaseModels::MapData;
  using MapType = KDR::DataModels::BaseModels::MapType;

  // The stage of a tile with no health left.
  static constexpr int32_t kBrokenStage = 6;
  // The sorting order of the outlined tile: above every resting tile of its layer near the player.
  static constexpr int32_t kOutlinedOrder = 5;

  struct SortingLayerRule {
    const char* layer;
    int32_t bonus;
  };

  // The tile shown; a land's tile (kept alive while shown) or an empty one made for a cell outside
  // every land. A change of the tile makes a new record, which the map view hands over.
  std::shared_ptr<const MapData> mapData;
  platform::Ref<platform::SpriteRenderer> spriteRenderer;  // found at creation
  float maxHealth = 100;
  int32_t currentSortOrder = 0;      // the order at rest
  platform::MaterialRef groundMat;   // while outlined
  platform::MaterialRef defaultMat;  // at rest
  std::string lastName;              // sprite name last applied
  std::string spriteName;            // sprite name wanted

  // The outlined tile object of the running context, or null.
  static MapObject* globalMapObject();

  // Stores the tile and redraws it (not as a hit); nothing without one.
  void LoadData(std::shared_ptr<const MapData> data);
  // Redraws the stored tile. A hit that leaves it without health raises the broken-tile event and
  // releases the outline.
  void LoadData(bool isHit);
  // The same redraw without health: staged kinds show stage 0, varied ones use these counts.
  void LoadData(const MapVariantCounts& counts);
  void LoadMapSprite();
  void ReloadMapSprite();

  // The staged kinds, the ones a player hits.
  static bool CanTargetMapType(MapType type);
  bool CanTargetMapType() const { return mapData && CanTargetMapType(mapData->mapType); }
  void EnableOutline();
  void DisableOutline();

  static bool IsBorder(MapType type);
  bool IsBorder() const { return mapData && IsBorder(mapData->mapType); }
  int32_t GetX() const { return mapData ? mapData->pos.x : 0; }
  int32_t GetY() const { return mapData ? mapData->pos.y : 0; }

  // The look rules a redraw applies, for the map view and its tests.
  static SortingLayerRule SortingLayerOf(MapType type);
  // The kinds drawn at a size drawn per cell and flipped half of the time.
  static bool IsScaledAndFlipped(MapType type);
  // The stage of a staged tile at that health out of `maxHealth`.
  static int32_t StageOf(int32_t health, float maxHealth);
  // The resting order of a tile of that bonus at the cell (SortingObject's rule, on whole cells).
  static int32_t SortingOrderAt(platform::Vector2Int cell, int32_t bonus);

 protected:
  void Awake() override;

 private:
  void Redraw(const MapVariantCounts& counts, bool withHealth, bool isHit);
};
