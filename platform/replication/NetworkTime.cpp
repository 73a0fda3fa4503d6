/*
 * Answers the time questions of the running engine context: a server reads its own clock with an
 * offset of zero, while a client adds the offset NetworkClient estimates to its local clock.
 */
#include "platform/replication/NetworkTime.h"

#include "platform/engine/Engine.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkServer.h"

namespace platform {

double NetworkTime::localTime() { return Engine::Current().realtimeSinceStartup(); }

double NetworkTime::time() {
  if (NetworkServer::active()) return localTime();
  return localTime() + NetworkClient::timeOffset();
}

double NetworkTime::offset() { return NetworkServer::active() ? 0.0 : NetworkClient::timeOffset(); }

double NetworkTime::rtt() { return NetworkClient::rtt(); }

}  // namespace platform
