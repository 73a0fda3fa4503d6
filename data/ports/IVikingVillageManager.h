#pragma once
// The server's owner of the viking camps (`VikingVillageManager`, mobs/): the summon item's action
// asks it for a camp on a village site, and the event manager's scene save and load hand it the
// saved camps. Null while no manager runs (no camp can be summoned, saved camps stay in the file).
#include <cstdint>
#include <memory>
#include <string_view>

#include "data/ports/RecordsForward.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {
enum class RareType : int32_t;
struct SceneData;
struct VikingVillageData;
}  // namespace KDR::DataModels::BaseModels

class IVikingVillageManager {
 public:
  using VillageData = KDR::DataModels::BaseModels::VillageData;
  using VikingVillageData = KDR::DataModels::BaseModels::VikingVillageData;
  using SceneData = KDR::DataModels::BaseModels::SceneData;
  using RareType = KDR::DataModels::BaseModels::RareType;

  virtual ~IVikingVillageManager() = default;
  // A camp of that rarity is raised on the site a few seconds from now; false when the site is
  // missing, has no id or is blocked by a camp of its own.
  virtual bool TrySpawnVikingVillage(std::shared_ptr<VillageData> site, std::string_view clanId, RareType rareType) = 0;
  virtual bool IsBlockedForSummon(std::string_view villageId) const = 0;
  // One record per live camp, for the scene save.
  virtual platform::List<std::shared_ptr<VikingVillageData>> GetSceneData() const = 0;
  // The saved camps of the scene, in order.
  virtual void LoadScene(const SceneData& scene) = 0;
};
