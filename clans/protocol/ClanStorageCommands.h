#pragma once
// The player object's clan storage calls: the storage permission a leader or co-leader grants, the
// moves of a member's items into the clan storage and back, taking a pet out of the pet stable, and
// the lock on a stored item. The client's request wrappers and reply bodies, and the server's
// handling.
//
// The server takes the sender from the connection and checks on the hub: the sender's clan, that
// the building is that clan's storage (or its pet stable, for taking and locking pets), the right
// for the action (the storage permission with the clan score, or the leader; CanGiveStorePermission;
// CanLockItemOnStorage), that the item may go to the clan storage, the free slots of the storage
// (its parts' slot stats, at most 56) and of the member's bag, and that a locked item stays. An item
// moves whole: it leaves one container and enters the other, or nothing happens. Each move and each
// pet taken writes its clan chat line once stored. A refusal changes nothing.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/records/Nullable.h"
#include "platform/replication/ReplicationForward.h"

class PlayerBehavior;

namespace ClanStorageCommands {

using Str = platform::Str;

// The toasts of a permission granted or withdrawn while the building window is closed.
inline constexpr int32_t kPermissionGrantedDialog = 1231;
inline constexpr int32_t kPermissionWithdrawnDialog = 1232;

// ---- client: the request wrappers
void RequestChangeStoragePermission(PlayerBehavior& player, const std::string& member, bool grant, int32_t apiToken);
void RequestMoveEquipmentToBuilding(PlayerBehavior& player, const std::string& buildingId, const std::string& itemId,
                                    int32_t apiToken);
void RequestTakeEquipmentFromBuilding(PlayerBehavior& player, const std::string& buildingId, const std::string& itemId,
                                      int32_t apiToken);
void RequestMoveIngredientToBuilding(PlayerBehavior& player, const std::string& buildingId, const std::string& itemId,
                                     int32_t apiToken);
void RequestTakeIngredientFromBuilding(PlayerBehavior& player, const std::string& buildingId, const std::string& itemId,
                                       int32_t apiToken);
// Sent only while connected, with no warning otherwise.
void RequestLockItemOnStorage(PlayerBehavior& player, const std::string& buildingId, const std::string& itemId,
                              bool lock, int32_t apiToken);

// ---- server: the command bodies
void CmdChangeStoragePermission(PlayerBehavior& player, Str member, bool grant, int32_t apiToken);
void CmdMoveEquipmentToBuilding(PlayerBehavior& player, Str buildingId, Str itemId, int32_t apiToken);
void CmdTakeEquipmentFromBuilding(PlayerBehavior& player, Str buildingId, Str itemId, int32_t apiToken);
void CmdMoveIngredientToBuilding(PlayerBehavior& player, Str buildingId, Str itemId, int32_t apiToken);
void CmdTakeIngredientFromBuilding(PlayerBehavior& player, Str buildingId, Str itemId, int32_t apiToken);
void CmdLockItemOnStorage(PlayerBehavior& player, Str buildingId, Str itemId, bool lock, int32_t apiToken);

// ---- client: the reply bodies
void RpcChangeStoragePermission(PlayerBehavior& player, platform::RemoteClient* target, bool success, bool grant);
void RpcLeaderChangeStoragePermissionCallback(PlayerBehavior& player, platform::RemoteClient* target, bool success,
                                              Str member, bool hasPermission);
void RpcLockItemOnStorage(PlayerBehavior& player, platform::RemoteClient* target, bool success, Str buildingId,
                          Str itemId, bool lock);

// Serves the calls above, once per process.
void ServeClanStorageCalls();

}  // namespace ClanStorageCommands
