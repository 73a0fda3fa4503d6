#pragma once
// The server's unreliable calls to every observer of an object (a moving crowd's positions), held
// until the end of the frame, framed once, and then written connection by connection: each
// connection copies the runs of calls it observes into its batch in one piece while that batch is
// warm in the cache, and a crowd's connections take theirs on several threads. Unreliable messages
// promise no order between objects; one object's calls keep theirs.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/replication/ReplicationForward.h"

namespace platform::UnreliableFanOut {

// Queues `message` for every ready observer of `identity` at the end of this frame, its owner's
// connection left out with `skipOwner`.
void Queue(NetworkIdentity& identity, std::span<const uint8_t> message, bool skipOwner);

// From how many pairs of a connection and a queued message (a call, or a state of the broadcast,
// which goes the same way) a frame's messages are shared out among threads, for the whole process
// (a crowd's; tests give 0 to see the threads at work with a few).
inline constexpr std::size_t kDefaultThreadedPairs = std::size_t{1} << 19;
void SetThreadedFrom(std::size_t pairs);

}  // namespace platform::UnreliableFanOut
