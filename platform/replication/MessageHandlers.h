#pragma once
// One side's table of message handlers by message id, and the reading of received batches: shared by
// the server and the client. A handler marked as needing authentication is refused (and the
// connection closed) until the connection is authenticated. Unknown ids are logged and skipped. A
// message that cannot be read whole drops the rest of the batch and closes that connection.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <unordered_map>

#include "platform/replication/NetworkMessages.h"
#include "platform/replication/ReplicationForward.h"

namespace platform {

using MessageHandler = std::function<void(PeerConnection& connection, NetworkReader& reader, int channel)>;

class MessageHandlers {
 public:
  explicit MessageHandlers(std::string side) : side_(std::move(side)) {}

  // Replaces any handler of that id.
  void Set(uint16_t id, std::string name, MessageHandler handler, bool requireAuthentication);
  void Remove(uint16_t id) { handlers_.erase(id); }
  void Clear() { handlers_.clear(); }
  bool Has(uint16_t id) const { return handlers_.count(id) != 0; }

  void HandleBatch(PeerConnection& connection, std::span<const uint8_t> batch, int channel, double localTime);

  // Reads a whole T from the reader; bytes left over fail the read.
  template <class T>
  static T ReadWhole(NetworkReader& reader) {
    T message = reader.Read<T>();
    if (reader.Remaining() != 0) ThrowUnread(MessageName<T>(), reader.Remaining());
    return message;
  }

 private:
  [[noreturn]] static void ThrowUnread(std::string_view name, std::size_t count);
  struct Entry {
    std::string name;
    MessageHandler handler;
    bool requireAuthentication = true;
  };
  std::string side_;
  std::unordered_map<uint16_t, Entry> handlers_;
};

}  // namespace platform
