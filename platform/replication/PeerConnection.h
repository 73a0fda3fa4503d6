#pragma once
// Connections of the replication layer. PeerConnection is either side's view of the link; on the
// server each client is a RemoteClient, on the client the server is a ConnectionToServer. Messages
// sent during a frame are batched per channel and go out when the frame ends.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/ParallelFor.h"
#include "platform/replication/Batcher.h"
#include "platform/replication/NetworkMessages.h"
#include "platform/replication/NetworkWriterPool.h"
#include "platform/replication/ObserverList.h"
#include "platform/replication/ReplicationForward.h"
#include "platform/transport/Transport.h"

namespace platform {

class RemoteClient;

// A server's fan-out that may run on while its next frame begins (the layer's): the loop, and the
// connections whose batches were handed over to it, in the order it takes them.
struct HandedFanOut {
  ParallelLoop::BackgroundLoop loop;
  std::vector<RemoteClient*> to;
  // Waits for the loop. One that failed is logged, and what it left set aside goes to the
  // transport here, ahead of anything sent since.
  void Finish();
};

class PeerConnection {
 public:
  virtual ~PeerConnection();
  PeerConnection(const PeerConnection&) = delete;
  PeerConnection& operator=(const PeerConnection&) = delete;

  int connectionId() const { return connectionId_; }
  const std::string& address() const { return address_; }

  bool isAuthenticated = false;
  bool isReady = false;
  // Whatever the authenticator wants to keep with the connection (an account, a session).
  std::shared_ptr<void> authenticationData;

  // The connection's player object.
  NetworkIdentity* identity() const { return identity_.get(); }
  void SetIdentity(NetworkIdentity* identity);

  // Local time (seconds) of the last message received.
  double lastMessageTime() const { return lastMessageTime_; }
  // The peer's clock when it sent the batch being handled now (snapshot timestamps).
  double remoteTimeStamp() const { return remoteTimeStamp_; }
  // Smoothed round-trip time in seconds, from ping and pong.
  double rtt() const { return rtt_; }

  // Serialises the message and queues it for the end of the frame. A value that cannot be written
  // throws WireWriteError and nothing is queued.
  template <class T>
  void Send(const T& message, int channel = Channels::Reliable) {
    PooledNetworkWriter writer;
    NetworkMessages::Pack(message, *writer);
    SendMessageBytes(writer->ToSpan(), channel);
  }
  // One packed message (id and fields). A message too large for the channel is logged and dropped.
  void SendMessageBytes(std::span<const uint8_t> message, int channel);
  // Whether SendFramed may copy records of up to `largestRecord` bytes in runs on the channel.
  bool TakesFramed(std::size_t largestRecord, int channel) const;
  // Records [first, last) of messages framed once for many connections (a broadcast), queued as
  // SendMessageBytes would queue each, a batch opened here carrying `timestamp`; whole runs are
  // copied at once. Only where TakesFramed and no one listens to the sends (NetworkDiagnostics). It
  // touches this connection alone, so different connections may take theirs on different threads.
  void SendFramed(const FramedMessages& framed, std::size_t first, std::size_t last, double timestamp, int channel);
  // The same for each run in turn.
  void SendFramedRuns(const FramedMessages& framed, std::span<const FramedRun> runs, double timestamp, int channel);

  // Sends what is queued, then closes the link. The transport reports the disconnect later;
  // nothing more is read from this connection meanwhile.
  virtual void Disconnect() = 0;
  bool isClosing() const { return closing_; }

  // Hands the queued batches to the transport (called when the frame ends).
  void FlushBatches();

  // The batches set aside for a server's fan-out (RemoteClient::HandOverBatches), on its thread:
  // SendHandedRuns adds to them as SendFramedRuns would have, FlushHandedBatches hands them to the
  // transport.
  void SendHandedRuns(const FramedMessages& framed, std::span<const FramedRun> runs, double timestamp, int channel);
  void FlushHandedBatches();

  std::string ToString() const { return "connection(" + std::to_string(connectionId_) + ")"; }

  // Bookkeeping of the layer (not for game code).
  void NoteReceived(double localTime, double remoteTimeStamp) {
    lastMessageTime_ = localTime;
    remoteTimeStamp_ = remoteTimeStamp;
  }
  void AddRttSample(double sample);
  double lastPingTime = -1e300;

 protected:
  PeerConnection(int connectionId, std::string address);
  virtual void TransportSend(std::span<const uint8_t> batch, int channel) = 0;
  virtual void TransportSendEach(std::span<const std::span<const uint8_t>> batches, int channel) {
    for (std::span<const uint8_t> batch : batches) TransportSend(batch, channel);
  }
  virtual std::size_t MaxBatchSize(int channel) const = 0;
  // The frame's batches are set aside, and new sends start new ones.
  void SetBatchesAside() { frameSet_ ^= 1; }
  bool closing_ = false;

 private:
  int connectionId_;
  std::string address_;
  Ref<NetworkIdentity> identity_;
  double lastMessageTime_ = 0;
  double remoteTimeStamp_ = 0;
  double rtt_ = 0;
  bool hasRtt_ = false;
  // Two sets of a batcher per channel: the frame's, and those handed over to a fan-out.
  Batcher batchers_[2][2];
  uint8_t frameSet_ = 0;
  Batcher* FrameBatchers() { return batchers_[frameSet_]; }
  Batcher* HandedBatchers() { return batchers_[frameSet_ ^ 1]; }
  void Flush(Batcher* batchers);
};

// The server's connection to one client.
class RemoteClient final : public PeerConnection {
 public:
  RemoteClient(ConnectionId id, std::string address, Transport* transport);
  ~RemoteClient() override;

  void Disconnect() override;
  // The networked objects this client observes.
  const ObservedList& observing() const { return observing_; }

  // The layer's: a server's fan-out may run on while the next frame begins. HandOverBatches (main
  // thread) sets the frame's batches aside for `fanOut`; until it is finished this connection's
  // list of what it observes, its batches and its life must not change, so each of those waits
  // for it first.
  void HandOverBatches(HandedFanOut& fanOut);

 protected:
  void TransportSend(std::span<const uint8_t> batch, int channel) override;
  void TransportSendEach(std::span<const std::span<const uint8_t>> batches, int channel) override;
  std::size_t MaxBatchSize(int channel) const override;

 private:
  friend class NetworkIdentity;
  friend class NetworkServer;
  void FinishFanOut() {
    if (fanOut_) fanOut_->Finish();
  }
  Transport* transport_;
  ObservedList observing_;
  HandedFanOut* fanOut_ = nullptr;  // the server's, which outlives its connections
};

// The client's connection to the server.
class ConnectionToServer final : public PeerConnection {
 public:
  explicit ConnectionToServer(Transport* transport);
  void Disconnect() override;

 protected:
  void TransportSend(std::span<const uint8_t> batch, int channel) override;
  std::size_t MaxBatchSize(int channel) const override;

 private:
  Transport* transport_;
};

}  // namespace platform
