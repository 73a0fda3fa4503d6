#pragma once
// A transport over TCP. Each message is one frame on the stream: a little-endian u32 length, then the
// channel byte and the message; both channels share the stream, so the unreliable one is reliable
// here too. A server's socket work runs on the transport's own threads (TransportOptions::ioThreads):
// reads, TLS records, framing and the checks of what arrives, writes. Its main thread only hands
// whole messages over: ServerEarlyUpdate takes what each connection received since the last frame in
// one hand-over and raises the events, and what was sent during the frame goes to the threads in one
// hand-over per connection from ServerLateUpdate. A client's one connection does that work on the
// thread that calls its updates: it reads at ClientEarlyUpdate and writes at ClientLateUpdate; or,
// with TransportOptions::clientIoOnCallerThread false, on a thread of its own.
//
// A peer is closed alone, with a logged reason, when it sends a frame that is too long, on an unknown
// channel or otherwise malformed, or when it stops reading and its send queue passes the limit. On
// the server, what connections hold of frames still arriving counts against one receive budget, and
// a frame must be whole within the frame time-out (TransportOptions), so no number of peers sending
// partial frames, slowly or not at all, can make the server hold more than that.
//
// The stream is TLS 1.3 unless the options ask for plaintext (TransportSecurity). The server proves
// itself with its certificate; the client checks it against its CA file and/or pinned keys and
// refuses, with a logged reason, any other. Either side is raised as connected only once the
// handshake is done, and a peer that does not finish it within the connect time-out is dropped. A
// record that fails its check (tampered, replayed, or not TLS at all) ends that connection alone.
#include <memory>

#include "platform/transport/Transport.h"
#include "platform/transport/TransportOptions.h"

namespace platform {

class TcpTransport : public Transport {
 public:
  explicit TcpTransport(TransportOptions options = {});
  ~TcpTransport() override;
  TcpTransport(const TcpTransport&) = delete;
  TcpTransport& operator=(const TcpTransport&) = delete;

  void ClientConnect(const std::string& address, uint16_t port) override;
  bool ClientConnected() const override;
  void ClientSend(std::span<const uint8_t> data, int channel) override;
  void ClientDisconnect() override;

  bool ServerStart(uint16_t port) override;
  bool ServerActive() const override;
  uint16_t ServerPort() const override;
  void ServerSend(ConnectionId id, std::span<const uint8_t> data, int channel) override;
  void ServerSendEach(ConnectionId id, std::span<const std::span<const uint8_t>> messages, int channel) override;
  // Each stream has its own hand-over buffer, and the list of streams to flush has a lock.
  bool ServerSendsFromThreads() const override { return true; }
  void ServerFlushSends() override;
  void ServerDisconnect(ConnectionId id) override;
  std::string ServerGetClientAddress(ConnectionId id) const override;
  void ServerStop() override;

  std::size_t GetMaxPacketSize(int channel) const override;

  void ClientEarlyUpdate() override;
  void ServerEarlyUpdate() override;
  void ClientLateUpdate() override;
  void ServerLateUpdate() override;

  // Server: bytes held now for received data (frames in progress and messages not yet raised), and
  // the most held at once since the server started.
  std::size_t ReceivedBytesHeld() const;
  std::size_t ReceivedBytesPeak() const;
  // Server: the connections it holds now, those in their handshake and those closing among them.
  std::size_t ServerConnectionCount() const;
  // Client, main thread: bytes of received messages the game has not taken yet; and since the
  // transport was made, the unreliable messages (and their bytes) it dropped as too late
  // (TransportOptions::unreliableBacklogLimit).
  std::size_t ClientReceivedBytesHeld() const;
  struct Dropped {
    std::size_t messages = 0, bytes = 0;
  };
  Dropped ClientUnreliableDropped() const;

  void Shutdown() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
