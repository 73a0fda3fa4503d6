#pragma once
// The replication layer's types as names only, for headers that hold pointers or references to them.

namespace platform {
class NetworkBehaviour;
class NetworkIdentity;
class PeerConnection;
class RemoteClient;
}  // namespace platform
