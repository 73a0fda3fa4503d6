#pragma once
#include "platform/replication/ReplicationForward.h"
// What interest management reads of the objects it decides about. The player object and the trap,
// which live in later subsystems, implement these on one of their components.
#include <cstdint>

// A player object whose role may hide it from everyone but its own connection.
class INetworkRoleVisibility {
 public:
  // The role value of a royal guard (the character role enumeration's RoyalGuard).
  static constexpr int32_t kRoyalGuardRole = 1;

  virtual ~INetworkRoleVisibility() = default;
  // True while the player's role is not yet settled on the server.
  virtual bool IsNetworkRolePending() const = 0;
  // The player's character role, as its number.
  virtual int32_t CharacterRoleValue() const = 0;
};

// A trap, seen only by the connections it allows.
class ITrapObserverRule {
 public:
  virtual ~ITrapObserverRule() = default;
  // May this connection observe the trap? Called on the server only.
  virtual bool CanBeObservedBy(platform::RemoteClient* observer) = 0;
};
