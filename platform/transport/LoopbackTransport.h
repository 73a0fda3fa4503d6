#pragma once
// An in-process transport: the servers and clients of several engine contexts in one process meet in
// a LoopbackNetwork by port. Messages are copied and delivered in order on both channels, on the
// receiver's next EarlyUpdate; connects and disconnects are seen by both sides on their next
// EarlyUpdate. The receiver applies its own channel limits, so an oversized or misdirected message
// closes that connection as a real transport would.
//
// Test hooks play broken or hostile peers: lost messages, raw bytes from the peer, a lost connection.
#include <memory>
#include <string>

#include "platform/transport/Transport.h"
#include "platform/transport/TransportOptions.h"

namespace platform {

class LoopbackTransport;

// The hub. Thread-safe: the contexts may tick on different threads.
class LoopbackNetwork {
 public:
  LoopbackNetwork();
  ~LoopbackNetwork();
  LoopbackNetwork(const LoopbackNetwork&) = delete;
  LoopbackNetwork& operator=(const LoopbackNetwork&) = delete;

  // The process's shared hub, used by transports made without one.
  static std::shared_ptr<LoopbackNetwork> Default();

  bool HasServer(uint16_t port) const;
  // Open connections over all servers.
  std::size_t ConnectionCount() const;

 private:
  friend class LoopbackTransport;
  struct State;
  std::unique_ptr<State> state_;
};

class LoopbackTransport : public Transport {
 public:
  explicit LoopbackTransport(std::shared_ptr<LoopbackNetwork> network = LoopbackNetwork::Default(),
                             TransportOptions options = {});
  ~LoopbackTransport() override;
  LoopbackTransport(const LoopbackTransport&) = delete;
  LoopbackTransport& operator=(const LoopbackTransport&) = delete;

  // The address is only recorded: servers are found by port.
  void ClientConnect(const std::string& address, uint16_t port) override;
  bool ClientConnected() const override;
  void ClientSend(std::span<const uint8_t> data, int channel) override;
  void ClientDisconnect() override;

  bool ServerStart(uint16_t port) override;
  bool ServerActive() const override;
  uint16_t ServerPort() const override;
  void ServerSend(ConnectionId id, std::span<const uint8_t> data, int channel) override;
  void ServerDisconnect(ConnectionId id) override;
  std::string ServerGetClientAddress(ConnectionId id) const override;
  void ServerStop() override;

  std::size_t GetMaxPacketSize(int channel) const override;

  void ClientEarlyUpdate() override;
  void ServerEarlyUpdate() override;

  void Shutdown() override;

  // ---- test hooks ----
  // The address the server reports for this client's next connections (default "127.0.0.1").
  void SetClientAddress(std::string address);
  // The next `count` messages this transport sends on `channel` are lost.
  void DropNextSends(int channel, int count);
  // Raw bytes arriving at this client as if the server had sent them.
  void InjectClientData(std::span<const uint8_t> data, int channel);
  // Raw bytes arriving at this server as if client `id` had sent them.
  void InjectServerData(ConnectionId id, std::span<const uint8_t> data, int channel);
  // The link breaks: both sides see an error, then the disconnect.
  void SimulateConnectionLoss();
  void SimulateConnectionLoss(ConnectionId id);

 private:
  friend class LoopbackNetwork;
  friend struct LoopbackLink;
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace platform
