#pragma once
// What the data hub and the game logic ask of the session (log-in and client session): on the
// server, the account a connection has authenticated as; on a client, the session manager's view
// of the server list, the login initialisation and the local player. The session subsystem
// implements it; without it no connection counts as authenticated and the client-side steps that
// need the session are skipped.
#include <optional>
#include <string>

#include "data/records/GameDataConfig.h"

namespace platform {
class PeerConnection;
}

class ISession {
 public:
  virtual ~ISession() = default;

  // ---- server
  // The user name of the account the connection authenticated as; none before authentication.
  virtual std::optional<std::string> AuthenticatedUserName(const platform::PeerConnection& connection) const = 0;

  // ---- client
  // The static server table names the active region's server as a final-war (tournament) server.
  virtual bool IsFinalWarServerFromConfig() const = 0;
  virtual bool IsTournamentServerFromConfig() const = 0;
  virtual bool isLoginInitCompleted() const = 0;
  virtual void AddArenaObstacleData(const KDR::DataModels::BaseModels::ObstacleData& obstacle) = 0;
  // The local player object reloads its inventory slots; nothing without a local player.
  virtual void RequestInventorySlotReload(bool force) = 0;
};
