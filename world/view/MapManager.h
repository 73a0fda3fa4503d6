#pragma once
// The client's map view. It never draws a land's whole grid: a fixed pool of tile objects covers the
// screen plus a margin, and when the camera moves, the objects that fell off one edge are moved to
// the opposite edge and given the tile of their new cell. Beside the tiles it switches placed map
// objects on and off by 32-unit visibility zones around the camera, spawns the decoration that land
// generation asks for and keeps the positions of fire crafts and villages, keeps the building bases,
// the land backgrounds and the season skins, bakes the ingredient zones of the centre land and
// writes the clan names on the clan arena's banner.
//
// One per client engine context (Instance()); it is that context's world view (IWorldView). The tile
// data stays in the lands the world manager holds; the view only reads it. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/model/ModelEnums.h"
#include "data/records/ArenaReplies.h"
#include "data/records/MapRecords.h"
#include "platform/engine/Camera.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/media/Sprite.h"
#include "platform/routines/Routine.h"
#include "platform/widgets/Text.h"
#include "ui/ports/IWorldView.h"
#include "world/generation/RuntimeLandData.h"
#include "world/view/MapBackground.h"
#include "world/view/MapObject.h"
#include "world/view/ObjectTemplate.h"
#include "world/view/SkinMapDataHolder.h"

class BuildingBaseBehavior;
namespace platform {
class NetworkIdentity;
}

class MapManager : public platform::Component, public platform::SingleInstance<MapManager>, public IWorldView {
 public:
  using MapData = KDR::DataModels::BaseModels::MapData;
  using SeasonEventType = KDR::DataModels::BaseModels::SeasonEventType;
  using VillageBuilding = KDR::DataModels::BaseModels::VillageBuilding;
  template <class T>
  using ByName = std::map<std::string, T, std::less<>>;

  // Cells the window reaches beyond the camera's half-extents.
  static constexpr int32_t kWindowMargin = 4;
  // The most cells a window reaches from the camera either way. Camera sizes come from the
  // server's tuning values; a wild one must not make a pool of millions of objects.
  static constexpr int32_t kMaxWindowExtent = 64;
  // Seconds between two visibility refreshes while the camera stays in its zone.
  static constexpr float kVisibilityRefreshSeconds = 1;
  static constexpr std::string_view kFireCraftTemplate = "FireCraftPrefab";
  static constexpr std::string_view kWhiteVillageTemplate = "WhiteVillageBasePrefab";
  static constexpr std::string_view kOrcVillageTemplate = "VillageBasePrefab";
  static constexpr std::string_view kBuildingBaseTemplate = "BuildingBasePrefab";
  // The season decoration of element E comes from the object pool kEventPool + "/" + E.
  static constexpr std::string_view kEventPool = "EventRemote";
  static constexpr std::string_view kIngredientLand = "CenterLand";
  // The arena whose banner carries the two clans' names.
  static constexpr int32_t kClanArenaId = 1;

  // ---- set with the scene (before the object first becomes active)
  platform::Ref<platform::Camera> MainCamera;  // the main camera when none is set
  MapVariantCounts variantCounts;
  ObjectTemplate mapTemplate;  // one tile object; a plain sprite object when empty
  std::shared_ptr<const SkinMapDataHolder> skinMapDataHolder;
  std::vector<platform::SpriteRef> sprites;  // the default tile sprites, by their names
  std::vector<ObjectTemplate> mapObjectTemplates;
  std::vector<platform::Ref<platform::GameObject>> preMapObjects;
  MapBackground mapBackground;
  platform::Ref<platform::GameObject> collectionLab, equipmentSetLab, hatchPetLab, cosmeticLab;

  // ---- state
  int32_t maxScreenX = 0;  // half-width of the tile window, in cells
  int32_t maxScreenY = 0;  // half-height
  float radius = 10;       // visibility radius in world units
  SkinMapEvent defaultSkinMapEvent;
  std::vector<platform::Ref<MapObject>> maps;  // the tile pool
  std::unordered_map<std::string, platform::Ref<MapObject>> mapObjectLookup;
  std::vector<platform::Ref<platform::GameObject>> mapObjects;        // spawned through SpawnMapObject
  ByName<platform::Ref<BuildingBaseBehavior>> buildingBaseBehaviors;  // by cell key
  bool isInitialize = false;
  platform::Vector2 lastPosition;     // camera position at the last wrap pass
  platform::Vector2 LastMapPosition;  // the tile the local player last targeted
  ByName<platform::SpriteRef> dictionarySprite;
  std::optional<ByName<ObjectTemplate>> dictionaryPremapObject;
  std::optional<ByName<platform::SpriteRef>> dictionarySkin;
  float initTime = 0;
  std::vector<platform::Vector3> FireCraftLocation, OrcVillage, WhiteVillage;
  platform::Ref<platform::GameObject> eventBackgroundRemote;
  platform::Ref<platform::TextGraphic> clan1Name, clan2Name;
  std::map<int32_t, platform::Vector2> ingredientPositions;
  float timeUpdate = 0;
  float visibilityZoneSize = 32;
  std::map<platform::Vector2Int, std::vector<platform::Ref<platform::GameObject>>> visibilityZones;
  std::map<int, platform::Vector2Int> visibilityObjectZones;  // by instance id
  std::set<platform::Vector2Int> activeVisibilityZones, nextVisibilityZones;
  platform::Vector2Int lastVisibilityZone;
  bool visibilityZonesInitialized = false;

  // ---- the tile window
  // The window's extents from the camera and the screen. Once the pool exists it grows to the new
  // window when that is larger, and the whole window is laid out again: a turn of the screen leaves
  // no cell without its tile.
  void Reload();
  // The port's name for it, which the UI calls when the screen turns.
  void ReloadMap() override { Reload(); }
  // Starts the start-up routine (one run per call).
  void LoadMapTile();
  void Initialize();
  // Every pool object of the window loaded with the tile of its cell around the camera.
  void ForceUpdateAllMapObject();
  // The per-frame work: the visibility refresh when it is due, then the wrap pass when the camera
  // moved more than one unit since the last one.
  void UpdateMapTile();
  // The pool objects the window uses: 2 maxScreenX x 2 maxScreenY of them. Objects beyond (after
  // the window shrank) are switched off and show nothing.
  std::size_t WindowTileCount() const;

  // ---- lookups
  const MapData* GetMapData(int32_t x, int32_t y) const;
  // The tile's health in the world, and the object showing it (not redrawn) takes the new record;
  // false without a tile there.
  bool SetTileHealth(platform::Vector2Int cell, int32_t health);
  MapObject* GetMapObject(int32_t x, int32_t y);
  // Answers from the lookup; an entry that no longer shows its tile is repaired by a pool search.
  MapObject* GetMapObject(std::string_view id);
  bool HaveMap(int32_t x, int32_t y) const;
  bool IsInView(platform::Vector3 position) const;
  // The tiles with health left in the square of cells around the centre, x outer, y inner.
  void GetMapObjects(int32_t distance, std::vector<const MapData*>& list, platform::Vector2 center) const;

  // ---- map objects
  platform::GameObject* SpawnMapObject(std::string_view name, platform::Vector3 position);
  platform::GameObject* SpawnFireCraftObject(platform::Vector2 position);
  platform::GameObject* SpawnWhiteVillage(platform::Vector2 position);
  platform::GameObject* SpawnOrcVillage(platform::Vector2 position);
  void SpawnBuildingBase(const std::shared_ptr<VillageBuilding>& building);
  BuildingBaseBehavior* GetBuildingBase(int32_t x, int32_t y) const;
  static platform::Vector2Int GetVisibilityZone(platform::Vector2 position, float zoneSize);
  void UpdateMapObjectsActiveState(platform::Vector2 camera, float radiusSqr);
  void RebuildVisibilityZoneIndex();
  void RegisterObjectInVisibilityZone(platform::GameObject* object);

  // ---- backgrounds and skins
  void GenerateMapBackground(const RuntimeLandData& landData);
  void RemoveMapBackground(std::string_view landName);
  // Once per connection: the skin of that event, with the default look for what it leaves out.
  void InitSkinEvent(SeasonEventType seasonEventType);
  // The skin's sprite of that name, else the default one, else null.
  platform::SpriteRef GetMapSprite(std::string_view name) const;
  void ReloadMapBackground(const SkinMapEvent& skin);
  void ReloadPremapObject();
  void ReloadSpriteMapObject();

  // ---- resets
  // With a camera: the whole window laid out at once (after a jump or a teleport).
  void ResetMap() override;
  // Forgets the season skin, so the next InitSkinEvent applies one again.
  void ResetData();
  // Destroys the spawned map objects and the building bases; the pool and the backgrounds stay.
  void ClearMapObjects();

  // ---- ingredients and the clan banner
  void BakeIngredientNeutralZone();
  // (0, 0), with a debug line, for an id no zone has.
  platform::Vector2 GetIngredientCoordinates(int32_t ingredientId) const;
  void HandleArenaResponse(const KDR::DataModels::BaseModels::ArenaResponse& response) override;
  void ClearClanID();

  // ---- IWorldView. The network operations are the server's: a client's map view has none.
  void SpawnNetworkObject(std::string_view templateName, platform::Vector3 position) override;
  void DespawnMob(MobBehavior& mob) override;
  void DestroyMapChunks(std::span<MapBehavior* const> chunks) override;
  void ShowOrcVillage(platform::Vector2Int cell) override;
  void ShowWhiteVillage(platform::Vector2Int cell) override;
  void ShowFireCraft(platform::Vector2 position) override;
  void PlaceMapObject(std::string_view objectName, platform::Vector2 position, float height) override;
  void BuildLandBackground(const RuntimeLandData& land) override { GenerateMapBackground(land); }
  // The land is going: its backgrounds go, and tile objects that show its tiles let them go.
  void RemoveLandBackground(const RuntimeLandData& land) override;
  void ClearMapPositions() override;
  void ReloadTile(const MapData& tile) override;
  std::vector<TileHealthChange> ChangedTiles() const override;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  platform::Routine StartUp();
  platform::Routine BakeIngredients();
  void GenerateMapTile();
  void GrowPool(std::size_t count);
  void ParkSpareTiles();
  void LoadMapObjectData(MapObject* object, std::shared_ptr<const MapData> data);
  // The tile of a cell from the lands taken by RefreshLands (kept alive while shown), or an empty
  // tile of type None for a cell outside them.
  std::shared_ptr<const MapData> TileForCell(platform::Vector2Int cell) const;
  void RefreshLands();
  platform::Camera* Camera();
  platform::Vector2 CameraPosition();
  void ShowEventDecoration(SeasonEventType eventType);

  std::vector<std::shared_ptr<RuntimeLandData>> lands_;
  std::string eventElement_;                             // the element name eventBackgroundRemote was taken for
  platform::Ref<platform::NetworkIdentity> startedFor_;  // the local player the last start-up was for
  platform::ServiceBinding<IWorldView> binding_{this};
};
