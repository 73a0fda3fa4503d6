#pragma once
// The transport under the replication layer: channel 0 is reliable and ordered, channel 1 unreliable.
// One instance serves one engine context, as a client, a server, or both.
//
// Threads: a transport may do its socket work on its own threads, but every event below is raised on
// the main thread, from ClientEarlyUpdate()/ServerEarlyUpdate(), which the network manager calls once
// per frame. Sends may be buffered until ClientLateUpdate()/ServerLateUpdate().
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace platform {

namespace Channels {
constexpr int Reliable = 0;
constexpr int Unreliable = 1;
}  // namespace Channels

using ConnectionId = int32_t;

class Transport {
 public:
  virtual ~Transport() = default;

  // Client events.
  std::function<void()> OnClientConnected;
  std::function<void(std::span<const uint8_t> data, int channel)> OnClientDataReceived;
  std::function<void(const std::string& reason)> OnClientError;
  std::function<void()> OnClientDisconnected;

  // Server events. Connection ids are positive and never reused while the server runs.
  std::function<void(ConnectionId id)> OnServerConnected;
  std::function<void(ConnectionId id, std::span<const uint8_t> data, int channel)> OnServerDataReceived;
  std::function<void(ConnectionId id, const std::string& reason)> OnServerError;
  std::function<void(ConnectionId id)> OnServerDisconnected;

  virtual bool Available() const { return true; }

  virtual void ClientConnect(const std::string& address, uint16_t port) = 0;
  virtual bool ClientConnected() const = 0;
  virtual void ClientSend(std::span<const uint8_t> data, int channel) = 0;
  virtual void ClientDisconnect() = 0;

  // Listens on `port` (0: any free port; ServerPort() tells which).
  virtual bool ServerStart(uint16_t port) = 0;
  virtual bool ServerActive() const = 0;
  virtual uint16_t ServerPort() const = 0;
  virtual void ServerSend(ConnectionId id, std::span<const uint8_t> data, int channel) = 0;
  // Several messages to one connection, in order, as ServerSend one by one would send them: a
  // server hands each connection's frame over in one call.
  virtual void ServerSendEach(ConnectionId id, std::span<const std::span<const uint8_t>> messages, int channel) {
    for (std::span<const uint8_t> m : messages) ServerSend(id, m, channel);
  }
  virtual void ServerDisconnect(ConnectionId id) = 0;
  virtual std::string ServerGetClientAddress(ConnectionId id) const = 0;
  virtual void ServerStop() = 0;

  // True when ServerSend and ServerSendEach may be called for different connections from several
  // threads at once, while the main thread goes on with the transport's other calls (but for the
  // ServerDisconnect of a connection being sent to, and ServerStop), and ServerFlushSends from
  // those threads, several at once. A server then hands a crowd's batches over on the threads that
  // filled them, while its next frame begins.
  virtual bool ServerSendsFromThreads() const { return false; }
  // From a thread sending as above, once its share of the sends is handed over: those go out now,
  // not at the next ServerLateUpdate.
  virtual void ServerFlushSends() {}

  // The largest message a send on that channel takes.
  virtual std::size_t GetMaxPacketSize(int channel) const = 0;

  virtual void ClientEarlyUpdate() {}
  virtual void ServerEarlyUpdate() {}
  virtual void ClientLateUpdate() {}
  virtual void ServerLateUpdate() {}

  virtual void Shutdown() = 0;
};

}  // namespace platform
