#pragma once
// The server's unreliable calls to every observer of an object (a moving crowd's positions), held
// until the end of the frame and then written connection by connection: each connection's batch is
// appended to while it is warm in the cache, instead of every object's call visiting thousands of
// cold batches in turn. Unreliable messages promise no order between objects; one object's calls
// keep theirs.
#include <cstdint>
#include <span>

#include "platform/replication/ReplicationForward.h"

namespace platform::UnreliableFanOut {

// Queues `message` for every ready observer of `identity` at the end of this frame, its owner's
// connection left out with `skipOwner`.
void Queue(NetworkIdentity& identity, std::span<const uint8_t> message, bool skipOwner);

}  // namespace platform::UnreliableFanOut
