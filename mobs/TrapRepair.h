#pragma once
// The repair of an exploded trap by its owner, for 10 Diamonds, within the repair window:
//   client  RequestRepairTrap(trap id, request token) sends CmdRepairTrap while connected; the reply
//           TargetRepairTrapResult goes to the UI manager's repair button.
//   server  CmdRepairTrap: the sender is the connection's account and the request token is checked
//           (a refused token answers InvalidRequest); LogicRepairTrap decides; a success is answered
//           once the player's record is stored. Every refusal changes nothing.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/records/PlayerActionRecords.h"
#include "platform/records/Nullable.h"
#include "platform/replication/ReplicationForward.h"

class PlayerBehavior;

namespace TrapRepair {

using TrapRepairResult = KDR::DataModels::BaseModels::TrapRepairResult;

// Server: the checks in order (Unavailable, NotRepairable, NotOwner, OutOfRange, NotRepairable,
// InsufficientDiamond), then the diamonds, the repair and the player's record queued for saving.
// `userName` is the sender's account.
TrapRepairResult LogicRepairTrap(PlayerBehavior& player, std::string_view userName, std::string_view trapId);

void RequestRepairTrap(PlayerBehavior& player, const std::string& trapId, int32_t apiToken);
void CmdRepairTrap(PlayerBehavior& player, platform::Str trapId, int32_t apiToken);
void TargetRepairTrapResult(PlayerBehavior& player, platform::RemoteClient* target, TrapRepairResult result);

// The trap calls of the player object (from ServeFeatureCalls and the folder's tests).
void ServeTrapCalls();

}  // namespace TrapRepair
