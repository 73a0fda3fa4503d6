#pragma once
// The world placement controller of the clan's buildings and of the players' traps. A building is
// the 3 x 3 cells around its centre cell and must lie wholly inside the village square (19 x 19
// around the centre), clear of every other building's footprint; a trap follows the trap placement
// rules the server applies. The preview only advises: the server checks every request again.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "clans/placement/WorldPlacementController.h"
#include "clans/rules/VillagePlacementRules.h"
#include "data/records/ErrorCode.h"
#include "data/records/MapRecords.h"
#include "data/records/PlayerActionRecords.h"
#include "platform/engine/GameObject.h"
#include "world/view/ObjectTemplate.h"

class BuildingPlacementGhost;
class PlayerBehavior;
class BuildingPlacementGridOwner;
class TrapPlacementGhost;
class TrapPlacementRangeVisual;

class BuildingPlacementController : public WorldPlacementController {
 public:
  using VillageData = KDR::DataModels::BaseModels::VillageData;
  using TrapPlacementResult = KDR::DataModels::BaseModels::TrapPlacementResult;
  using ErrorCode = KDR::DataModels::BaseModels::ErrorCode;

  static constexpr int32_t FootprintHalfSize = 1;
  static constexpr int32_t kPreviewSortingOrder = 20;
  static constexpr const char* kObjectName = "BuildingPlacementController";

  ObjectTemplate ghostTemplate;
  std::string ghostPoolName = "BuildingPlacementGhost";
  ObjectTemplate trapGhostTemplate;
  std::string trapGhostPoolName = "TrapPlacementGhost";
  ObjectTemplate trapRangeVisualTemplate;
  std::string trapRangeVisualPoolName = "TrapPlacementRangeVisual";

  platform::Ref<platform::GameObject> ghostObject;
  platform::Ref<BuildingPlacementGhost> ghostView;
  bool ghostSpawnedFromPool = false;
  platform::Ref<platform::GameObject> trapGhostObject;
  platform::Ref<TrapPlacementGhost> trapGhostView;
  bool trapGhostSpawnedFromPool = false;
  platform::Ref<platform::GameObject> trapRangeVisualObject;
  platform::Ref<TrapPlacementRangeVisual> trapRangeVisual;
  bool trapRangeVisualSpawnedFromPool = false;
  std::shared_ptr<const VillageData> villageData;
  int32_t cardId = 0;
  std::string villageId;
  bool enteredWatchModeForPlacement = false;
  std::vector<platform::Ref<BuildingPlacementGridOwner>> activePlacementGridOwners;

  // The controller of the running context; made on a new scene object when none exists. Null only
  // while another kind of placement controller is current.
  static BuildingPlacementController* Instance();
  // The client scene's controller with its default previews: the building ghost (a look root, the
  // 3 x 3 grid and the confirm and cancel buttons above it), the trap ghost and the range circle.
  // An existing controller of the context is kept and given the previews it lacks.
  static BuildingPlacementController* CreateInScene();
  static platform::GameObject* BuildDefaultGhost(bool trap);
  static platform::GameObject* BuildDefaultRangeVisual();

  // ---- buildings (the build menu calls this after its own checks)
  void StartPlacement(int32_t buildingCardId, const std::string& buildingVillageId);
  void HandleCreateBuildingResponse(ErrorCode code) override;
  bool ValidateBuildingPosition(int32_t x, int32_t y) const;
  bool IsBuildingPositionOccupied(int32_t x, int32_t y) const;
  // The same with the building objects given (the client's own are the living building characters
  // it holds; the hub's player map is the server's).
  bool ValidateBuildingPosition(int32_t x, int32_t y, std::span<const VillageOccupant> objects) const;
  bool IsBuildingPositionOccupied(int32_t x, int32_t y, std::span<const VillageOccupant> objects) const;
  // The living building characters this client holds.
  static std::vector<VillageOccupant> ClientBuildingOccupants();
  // The cell written in a building id ("house_12_34_a1b2" gives (12, 34)): more than three parts
  // split at '_', the second and third whole numbers.
  static std::optional<platform::Vector2Int> TryGetCellFromBuildingId(std::string_view id);
  std::optional<platform::Vector2Int> TryGetClanBuildingCell(const std::string& buildingId) const;
  bool IsInsideVillageSquare(int32_t x, int32_t y) const;
  platform::Vector3 GetBuildingInitialPosition() const;
  // The village view's camera size: max(11, 11 / max(0.01, aspect)).
  static float WatchCameraSize(float aspect);

  // ---- traps
  bool IsBuildingPlacementController() const override { return true; }
  bool StartTrapPlacement(std::string_view equipmentId, int32_t trapCardId) override;
  void HandleUseTrapResponse(TrapPlacementResult result) override;
  // The dialog text of a refused placement; empty for Success.
  static std::string GetTrapPlacementFailureMessage(TrapPlacementResult result);

  class BuildingPlacementPolicy;
  class TrapPlacementPolicy;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  friend class BuildingPlacementPolicy;
  friend class TrapPlacementPolicy;

  // Sends the request with the local player and the request token; without a local player the
  // placement ends.
  void SendOrEnd(const std::function<void(PlayerBehavior&, int32_t)>& send);
  platform::Transform* PreviewParent() const;
  platform::GameObject* SpawnFromPool(const std::string& poolName, const ObjectTemplate& objectTemplate,
                                      bool& spawnedFromPool) const;
  static void DespawnOrDestroy(platform::GameObject* object, const std::string& poolName, bool spawnedFromPool);
  bool CreateBuildingGhost();
  void DestroyBuildingGhost();
  bool CreateTrapGhost(int32_t trapCardId);
  bool CreateTrapRangeVisual(platform::Vector2 centre, float range);
  void CleanupTrapPreview();
  void EnterPlacementWatchMode();
  void ExitPlacementWatchMode();
  void ShowClanBuildingGrids();
  void HideClanBuildingGrids();
};
