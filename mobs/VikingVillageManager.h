#pragma once
// The server's single owner of the viking camps. It decides whether a village site may receive a
// camp, raises the camp 5 seconds after the request, watches each site through a five-state
// lifecycle with time-outs (30 s spawning, 30 s clean-up, an hour active), cleans up defeated and
// expired camps, keeps the hub's gate list of blocked sites in step, and hands the camps to the
// scene save and back. It ticks once a second and reconciles everything once a minute; every
// state change is logged with its reason. Binds itself as the context's IVikingVillageManager.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/utils/EnumNames.h"
#include "data/model/ModelEnums.h"
#include "data/ports/IVikingVillageManager.h"
#include "data/records/MapRecords.h"
#include "data/records/WorldRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Object.h"
#include "platform/engine/Service.h"
#include "platform/engine/Vector.h"
#include "platform/routines/Routine.h"

class IVikingVillageGate;
class VikingVillageBehavior;

class VikingVillageManager : public platform::Component,
                             public platform::SingleInstance<VikingVillageManager>,
                             public IVikingVillageManager {
 public:
  GAME_NESTED_ENUM(VillageLifecycleState, int32_t, None = 0, Spawning = 1, Active = 2, Defeated = 3, Cleanup = 4)

  struct VillageRuntimeInfo {
    std::string VillageId;
    VillageLifecycleState State = VillageLifecycleState::None;
    float StateSince = 0;
    platform::Ref<VikingVillageBehavior> Behavior;
  };

  static constexpr std::string_view VIKING_CLAN_ID = "Frost Viking";
  static constexpr float SpawnTimeoutSeconds = 30;
  static constexpr float CleanupTimeoutSeconds = 30;
  static constexpr float ActiveLifetimeSeconds = 3600;
  static constexpr float ReconcileIntervalSeconds = 60;
  static constexpr float kSpawnDelaySeconds = 5;

  std::vector<platform::Ref<VikingVillageBehavior>> vikingVillageBehaviors;
  std::vector<platform::Ref<VikingVillageBehavior>> defeatedVillage;
  std::map<std::string, VillageRuntimeInfo, std::less<>> villageRuntimeStates;
  float time = 0;
  float reconcileTime = 0;

  // ---- IVikingVillageManager
  bool TrySpawnVikingVillage(std::shared_ptr<VillageData> site, std::string_view clanId, RareType rareType) override;
  bool IsBlockedForSummon(std::string_view villageId) const override;
  platform::List<std::shared_ptr<VikingVillageData>> GetSceneData() const override;
  // Loads every saved camp (one that fails to load is logged and the others go on), then frees the
  // gate-list ids that no restored camp holds.
  void LoadScene(const SceneData& scene) override;

  bool CanSummonVillage(std::string_view villageId) const;
  bool IsCurrentState(std::string_view villageId, VillageLifecycleState state) const;
  void TransitionState(std::string_view villageId, VillageLifecycleState state, std::string_view reason);
  void SyncLegacyGateList(std::string_view villageId, VillageLifecycleState state);
  void CleanupOrphanLegacyGateIds();
  void ForceCleanupVillageById(std::string_view villageId, std::string_view reason);
  void ForceCleanupAllVikingVillages(std::string_view reason);
  VikingVillageBehavior* FindVillageBehavior(std::string_view villageId) const;
  const VillageRuntimeInfo* FindRuntimeInfo(std::string_view villageId) const;
  static std::string GetVillageId(const VillageData* site);
  // A camp saved while it was still spawning (state None) comes back Active, so its liveness pass
  // runs and it is found defeated like any other.
  void LoadVikingVillageData(const VikingVillageData& record);

  // The ring layout: a uniform angle from 0 to 2 pi; centre + r (cos t, sin t) with r uniform from
  // radius - thickness to radius and t = index 2 pi / total + seed.
  static float GetSpawnSeed();
  static platform::Vector2 CalculateSpawnPosition(platform::Vector2 center, float radius, float thickness,
                                                  int32_t total, int32_t index, float seed);

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  platform::Routine SpawnRoutine(std::shared_ptr<VillageData> site, std::string clanId, RareType rareType);
  void OneSecondTick();
  void FullReconcile();
  // A new camp object at the point.
  VikingVillageBehavior* CreateCamp(platform::Vector2 at);
  void DropCamp(VikingVillageBehavior* camp);
  static IVikingVillageGate* Gate();

  std::optional<platform::ServiceBinding<IVikingVillageManager>> binding_;
};
