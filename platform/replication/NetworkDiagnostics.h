#pragma once
#include "platform/replication/ReplicationForward.h"
// Per-message diagnostics of the running engine context: listeners see every message sent (when
// queued) and received (before its handler), with its id, its name, its channel and its bytes (the
// u16 id and the fields, valid during the call only). Nothing is done while no one listens.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace platform {

struct NetworkMessageInfo {
  uint16_t messageId = 0;
  std::string messageName;  // empty for an id no type holds in this process
  int channel = 0;
  std::span<const uint8_t> message;
  const PeerConnection* connection = nullptr;
};

class NetworkDiagnostics {
 public:
  using Listener = std::function<void(const NetworkMessageInfo&)>;

  static int AddOutListener(Listener listener);
  static int AddInListener(Listener listener);
  static void RemoveListener(int id);

  // Someone listens to the sends: each message must be reported on its own.
  static bool ListeningToSends();

  // The layer's reports.
  static void OnSend(const PeerConnection& connection, std::span<const uint8_t> message, int channel);
  static void OnReceive(const PeerConnection& connection, std::span<const uint8_t> message, int channel);
};

}  // namespace platform
