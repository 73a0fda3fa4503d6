#pragma once
// What the server tells a player about its automation, traps, teleports, server transfers, map
// items and skin changes, and the wire table entries of that family (the automation settings live
// in AutomationSetting.h, TrapState in WorldRecords.h, ServerType in ServerInfo.h).
#include <cstdint>
#include <memory>

#include "core/utils/EnumNames.h"
#include "data/records/ServerInfo.h"
#include "platform/engine/Vector.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

GAME_ENUM(AutomationState, int32_t, None = 0, AutoFarm = 1, AutoFarmWithShield = 2, AutoMove = 3)
GAME_ENUM(TrapPlacementResult, uint8_t, Success = 0, InvalidRequest = 1, EquipmentMissing = 2,
          TrapPlacementRequired = 3, InvalidPosition = 4, InvalidZone = 5, OutOfRange = 6, Unavailable = 7,
          PositionOccupied = 8, BuildingOccupied = 9, ForeignVillage = 10)
GAME_ENUM(TrapRepairResult, uint8_t, Success = 0, InvalidRequest = 1, Unavailable = 2, NotOwner = 3, NotRepairable = 4,
          OutOfRange = 5, InsufficientDiamond = 6)
GAME_ENUM(MapItemState, int32_t, None = 0, Opening = 1, Opened = 2)
// Where a cosmetic skin change took its item from (PlayerBehavior.SkinCosmeticSource).
GAME_ENUM(SkinCosmeticSource, int32_t, None = -1, Inventory = 0, Equipments = 1, SkinSet = 2)

// Where the server moved the owning client, with the lock time the client hands back once it has
// arrived.
struct TeleportData {
  GAME_NESTED_ENUM(TeleportMode, uint8_t, Normal = 0, Arena = 1)

  TeleportMode teleportMode = TeleportMode::Normal;
  platform::Vector2 worldPos;
  platform::Str landId = nullptr;
  platform::Str areaId = nullptr;
  float lockTimeAfterTeleport = 0;  // seconds

  GAME_RECORD(TeleportData, void, GAME_FIELD(teleportMode), GAME_FIELD(worldPos), GAME_FIELD(landId),
              GAME_FIELD(areaId), GAME_FIELD(lockTimeAfterTeleport))
};

// One server a player may transfer to.
struct TransferServerOption {
  platform::Str serverId = nullptr;
  platform::Str displayName = nullptr;
  ServerType serverType = ServerType::All;

  GAME_RECORD(TransferServerOption, void, GAME_FIELD(serverId), GAME_FIELD(displayName), GAME_FIELD(serverType))
};

// The player's current server and the servers it may transfer to.
struct TransferServerListSnapshot {
  platform::Str sourceServerId = nullptr;
  ServerType sourceServerType = ServerType::All;
  platform::List<TransferServerOption> destinations = nullptr;

  GAME_RECORD(TransferServerListSnapshot, void, GAME_FIELD(sourceServerId), GAME_FIELD(sourceServerType),
              GAME_FIELD(destinations))
};

// The automation settings, the records and enumerations above, TrapState, ServerType and the
// lists the commands carry. Idempotent.
void RegisterPlayerActionWireTypes();

}  // namespace KDR::DataModels::BaseModels
