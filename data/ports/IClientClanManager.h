#pragma once
// The client clan manager (`ClientClanManager`, clans/): the local player's clan record. Reached
// through platform::Service<IClientClanManager>::Get(); null while it is not running (quest dots
// are then not computed).
#include <memory>
#include <optional>

#include "data/ports/RecordsForward.h"
#include "platform/engine/Vector.h"

namespace KDR::DataModels::BaseModels {
struct BuildingResponse;
struct GetBuildingEquipmentResponse;
struct ClanResponse;
}  // namespace KDR::DataModels::BaseModels

class IClientClanManager {
 public:
  virtual ~IClientClanManager() = default;
  // The local player's clan record; null when none is held.
  virtual std::shared_ptr<const KDR::DataModels::BaseModels::ClanData> clanData() const = 0;
  // The cell of the local player's clan base; none when the player has none.
  virtual std::optional<platform::Vector2Int> BaseCenter() const = 0;
  // The local player's clan has a village (the far revive brings the player there).
  virtual bool IsLocalPlayerHaveClanVillage() const = 0;
  // The login's clan requests for the local player: its clan's data (answered by "[Clan Init]"),
  // then the equipment of the clan's buildings.
  virtual void RequestInitGetClanData() = 0;
  virtual void RequestGetClanBuildingEquipments() = 0;
  // The clan's building replies (clans/BuildingReplies): a part upgrade, repair or blessing buff;
  // the parts of one or all buildings; the village protection bought or ended; a clan reply (a
  // destroy is answered by one of kind Update).
  virtual void HandleBuildingResponse(const KDR::DataModels::BaseModels::BuildingResponse& response) = 0;
  virtual void HandleGetClanBuildingEquipments(
      const KDR::DataModels::BaseModels::GetBuildingEquipmentResponse& response) = 0;
  virtual void HandleProtectClan(bool success, bool ended) = 0;
  virtual void HandleClanResponse(const KDR::DataModels::BaseModels::ClanResponse& response) = 0;
  // The session reset: the clan record, its village centre and the parts cache dropped.
  virtual void OnReload() = 0;
  // The village placement rule: the position lies in the village's square (centre +- 9 on both
  // axes). False where no clan manager runs.
  virtual bool IsPositionInsideVillage(const KDR::DataModels::BaseModels::VillageData& village,
                                       platform::Vector2 position) const = 0;
  // The clan's data has arrived (`HaveData`).
  virtual bool HaveData() const = 0;
  // The local character's storage permission in the clan record it holds became `granted`.
  virtual void SetLocalStorePermission(bool granted) = 0;
};
