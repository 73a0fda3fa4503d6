#pragma once
// A transport over UDP with enet: channel 0 reliable and ordered, channel 1 unreliable and sequenced
// (late datagrams are dropped, none arrive out of order). enet is not thread-safe, so the transport
// has no thread: the EarlyUpdate calls receive and raise the events, the LateUpdate calls flush what was
// sent during the frame, and time-outs are measured in real time between them.
//
// A peer is closed alone, with a logged reason, when it sends a message above its channel's limit or
// lets its unacknowledged send queue pass the limit. The server keeps a place for each peer it may
// hold (TransportOptions::udpPeerSlots); enet turns new peers away while all are taken.
//
// Every message is sealed unless the options ask for plaintext (TransportSecurity, SecureDatagram.h):
// after a handshake in which the server signs with its long-term key, which the client checks
// against its pins, each side is raised as connected. A tampered or replayed message is dropped, and
// the connection's other traffic goes on; a peer that does not finish the handshake within the
// connect time-out, or sends anything else first, is dropped.
#include <memory>

#include "platform/transport/Transport.h"
#include "platform/transport/TransportOptions.h"

namespace platform {

class UdpTransport : public Transport {
 public:
  explicit UdpTransport(TransportOptions options = {});
  ~UdpTransport() override;
  UdpTransport(const UdpTransport&) = delete;
  UdpTransport& operator=(const UdpTransport&) = delete;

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
  void ClientLateUpdate() override;
  void ServerLateUpdate() override;

  void Shutdown() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
