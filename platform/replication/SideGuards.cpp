/*
 * Answers whether the server or the client is active in this process, logging a warning with the
 * caller's signature when it is not.
 */
#include "platform/replication/SideGuards.h"

#include <string>

#include "platform/engine/Debug.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkServer.h"

namespace platform {

// Only reports: the caller must test the result and return by itself.
bool GuardServer(std::string_view signature) {
  if (NetworkServer::active()) return true;
  Debug::LogWarning("[Server] function '" + std::string(signature) + "' called when server was not active");
  return false;
}

bool GuardClient(std::string_view signature) {
  if (NetworkClient::active()) return true;
  Debug::LogWarning("[Client] function '" + std::string(signature) + "' called when client was not active");
  return false;
}

}  // namespace platform
