#pragma once
// Traps from summons: which summons make traps or siege units, the client's start of a placement
// and its verdict, and the server's check of a placement (the first failing step answers):
//   Unavailable (dead, no hub, maintenance, out of the final war) - InvalidZone (off the centre land) - EquipmentMissing
//   - InvalidRequest (not a trap summon, trap card unavailable) - Unavailable (no trap rules, no
//   template) - OutOfRange - InvalidZone - ForeignVillage - BuildingOccupied - PositionOccupied.
// The summon is spent only for a trap that stands: taken, then given back when no trap was made.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/records/Card.h"
#include "data/records/PlayerActionRecords.h"
#include "ui/ports/IWorldPlacementController.h"

class PlayerBehavior;
namespace KDR::DataModels::BaseModels {
struct Equipment;
struct StatValue;
}  // namespace KDR::DataModels::BaseModels

using TrapPlacementResult = KDR::DataModels::BaseModels::TrapPlacementResult;

class TrapPlacement {
 public:
  using Card = KDR::DataModels::BaseModels::Card;
  static constexpr int32_t SiegeUnitCardA = 3651;
  static constexpr int32_t SiegeUnitCardB = 3652;
  static constexpr int32_t OffCenterLandDialog = 1539;
  static constexpr const char* CannotStartNotice =
      "Cannot start Trap placement: player or preview setup is unavailable.";

  static bool HasSiegeUnitOutput(const Card* summonCard);
  // The first siege-unit card in the summon's output list; 0 when there is none.
  static int32_t SiegeUnitOutput(const Card* summonCard);
  // What a summon gives the unit or trap it makes: its stats at its level.
  static std::vector<KDR::DataModels::BaseModels::StatValue> SummonStats(
      const KDR::DataModels::BaseModels::Equipment& summon);
  static bool HasTrapOutput(const Card* summonCard);
  // The first output card of type Trap, in list order.
  static bool TryGetTrapOutputCard(const Card* summonCard, std::shared_ptr<Card>& trapCard);
  // The dialog that tells the player why a placement failed: 1 to 9 give 1530 to 1538, 10 gives
  // 1540, anything else 1530; 0 for Success.
  static int32_t FailureDialog(TrapPlacementResult result);
  // Whether the controller keeps the placement open for another cell after that result.
  static bool KeepsPlacementOpen(TrapPlacementResult result);

  // Client: true when the trap placement took the item over (or failed to start, which the player
  // is told); then nothing is sent.
  static bool TryStartTrapPlacement(PlayerBehavior& player, std::string_view equipmentId);
  // Client: the server's verdict.
  static void TargetUseTrapResult(PlayerBehavior& player, TrapPlacementResult result);

  // Server: checks the placement and, on Success, has made the trap and taken the summon.
  static TrapPlacementResult LogicUseTrapPlacement(PlayerBehavior& player, std::string_view userName,
                                                   std::string_view equipmentId, int32_t posX, int32_t posY);
};
