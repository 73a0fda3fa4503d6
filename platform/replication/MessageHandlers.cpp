/*
 * Splits a received batch into its messages and runs the handler stored under each message's
 * 16-bit id. The callback's result steers the loop: true goes on to the next message, false ends
 * the batch. A WireReadError costs the sender its connection, while another std::exception from a
 * handler costs only that message.
 */
#include "platform/replication/MessageHandlers.h"

#include "platform/engine/Debug.h"
#include "platform/replication/Batcher.h"
#include "platform/replication/NetworkDiagnostics.h"
#include "platform/replication/PeerConnection.h"

namespace platform {

void MessageHandlers::Set(uint16_t id, std::string name, MessageHandler handler, bool requireAuthentication) {
  handlers_[id] = Entry{std::move(name), std::move(handler), requireAuthentication};
}

// Throws the same type as a failed read, so leftover bytes end in HandleBatch's outer catch: a
// ReadWhole that uses 6 of 8 bytes reports 2.
void MessageHandlers::ThrowUnread(std::string_view name, std::size_t count) {
  throw WireReadError("the message " + std::string(name) + " leaves " + std::to_string(count) + " bytes unread");
}

void MessageHandlers::HandleBatch(PeerConnection& connection, std::span<const uint8_t> batch, int channel,
                                  double localTime) {
  std::string current = "batch";
  try {
    ForEachBatchedMessage(batch, [&](double timestamp, std::span<const uint8_t> message) {
      if (connection.isClosing()) return false;
      // Noted before the id is looked up, so messages that are then ignored or refused count as
      // received too.
      connection.NoteReceived(localTime, timestamp);
      NetworkDiagnostics::OnReceive(connection, message, channel);
      NetworkReader reader(message);
      const uint16_t id = reader.ReadUShort();
      auto it = handlers_.find(id);
      if (it == handlers_.end()) {
        Debug::LogWarning("[" + side_ + "] unknown message id " + std::to_string(id) + " from " +
                          connection.ToString() + ": ignored");
        // The batch sets where each message ends, so skipping one unread does not shift the next.
        return true;
      }
      const Entry& entry = it->second;
      if (entry.requireAuthentication && !connection.isAuthenticated) {
        Debug::LogWarning("[" + side_ + "] " + connection.ToString() + " sent " + entry.name +
                          " before it was authenticated: closing the connection");
        connection.Disconnect();
        return false;
      }
      current = entry.name;
      // A copy: the handler may replace or remove its own entry.
      MessageHandler handler = entry.handler;
      try {
        handler(connection, reader, channel);
      } catch (const WireReadError&) {
        // Passed on ahead of the general clause below, which would log it and keep the connection
        // open.
        throw;
      } catch (const std::exception& e) {
        Debug::LogError("[" + side_ + "] the handler of " + current + " from " + connection.ToString() +
                        " failed: " + e.what());
      }
      return !connection.isClosing();
    });
  } catch (const WireReadError& e) {
    Debug::LogWarning("[" + side_ + "] " + connection.ToString() + " sent a message that cannot be read (" + current +
                      "): " + e.what() + "; closing the connection");
    connection.Disconnect();
  }
}

}  // namespace platform
