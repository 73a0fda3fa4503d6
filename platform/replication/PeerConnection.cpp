/*
 * Queues outgoing messages in one batcher per channel and passes the finished batches to the
 * transport when flushed. A connection has two sets of batchers: the frame's own, and the handed
 * ones, which a fan-out fills and flushes apart from them. Closing flushes what is queued before
 * it sets `closing_`, and from then on the send methods drop what they are given. The server and
 * client ends differ in the transport calls they make and in the fan-out, which only the server
 * end has to finish.
 */
#include "platform/replication/PeerConnection.h"

#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/replication/NetworkDiagnostics.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkTime.h"

namespace platform {

PeerConnection::PeerConnection(int connectionId, std::string address)
    : connectionId_(connectionId), address_(std::move(address)) {}

PeerConnection::~PeerConnection() = default;

void PeerConnection::SetIdentity(NetworkIdentity* identity) { identity_ = identity; }

void PeerConnection::SendMessageBytes(std::span<const uint8_t> message, int channel) {
  if (channel != Channels::Reliable && channel != Channels::Unreliable) {
    Debug::LogError("[Network] " + ToString() + ": no channel " + std::to_string(channel) + "; message dropped");
    return;
  }
  if (closing_) return;
  const std::size_t limit = MaxBatchSize(channel);
  NetworkDiagnostics::OnSend(*this, message, channel);
  if (!FrameBatchers()[channel].AddMessage(message, &NetworkTime::localTime, limit)) {
    // The message id is its first two bytes, low byte first: 0x34 0x12 reads as 0x1234. A message
    // too short to hold one is reported as "?".
    std::string name = message.size() >= 2
                           ? NetworkMessages::NameOf(static_cast<uint16_t>(message[0] | (message[1] << 8)))
                           : std::string("?");
    Debug::LogError("[Network] " + ToString() + ": the message " + name + " of " + std::to_string(message.size()) +
                    " bytes is over the channel's limit of " + std::to_string(Batcher::MaxMessageSize(limit)) +
                    " bytes; dropped");
  }
}

// Tells whether a batch of this channel can hold its header and the largest record together. The
// framed sends below make no such check and log nothing, so the answer is needed before them.
bool PeerConnection::TakesFramed(std::size_t largestRecord, int channel) const {
  if (channel != Channels::Reliable && channel != Channels::Unreliable) return false;
  return Batcher::kHeaderSize + largestRecord <= MaxBatchSize(channel);
}

void PeerConnection::SendFramed(const FramedMessages& framed, std::size_t first, std::size_t last, double timestamp,
                                int channel) {
  const FramedRun run{first, last};
  SendFramedRuns(framed, std::span<const FramedRun>(&run, 1), timestamp, channel);
}

// Adds records that are framed already, all under the one `timestamp`. Unlike SendMessageBytes it
// drops an unknown channel silently and does not report to NetworkDiagnostics.
void PeerConnection::SendFramedRuns(const FramedMessages& framed, std::span<const FramedRun> runs, double timestamp,
                                    int channel) {
  if (closing_ || runs.empty() || (channel != Channels::Reliable && channel != Channels::Unreliable)) return;
  FrameBatchers()[channel].AddFramedRuns(framed, runs, timestamp, MaxBatchSize(channel));
}

// The same for the handed batchers, so these runs leave with FlushHandedBatches and not with
// FlushBatches.
void PeerConnection::SendHandedRuns(const FramedMessages& framed, std::span<const FramedRun> runs, double timestamp,
                                    int channel) {
  if (closing_ || runs.empty() || (channel != Channels::Reliable && channel != Channels::Unreliable)) return;
  HandedBatchers()[channel].AddFramedRuns(framed, runs, timestamp, MaxBatchSize(channel));
}

void PeerConnection::Flush(Batcher* batchers) {
  for (int channel = 0; channel < 2; ++channel)
    batchers[channel].FlushTogether(
        [&](std::span<const std::span<const uint8_t>> batches) { TransportSendEach(batches, channel); });
}

void PeerConnection::FlushBatches() { Flush(FrameBatchers()); }

void PeerConnection::FlushHandedBatches() { Flush(HandedBatchers()); }

void PeerConnection::AddRttSample(double sample) {
  // The finite test comes first because NaN would pass both comparisons and then spoil the average
  // for good.
  if (!std::isfinite(sample) || sample < 0 || sample > 600) return;  // a nonsense echo from the peer
  if (!hasRtt_) {
    rtt_ = sample;
    hasRtt_ = true;
    return;
  }
  // With a window of 6 the weight is 2 / 7, about 0.286: an average of 0.100 s and a sample of
  // 0.170 s give 0.120 s. The first sample is taken whole, so the average does not have to climb
  // from zero.
  constexpr double kAlpha = 2.0 / (NetworkTime::kPingWindowSize + 1);
  rtt_ += kAlpha * (sample - rtt_);
}

// ---- RemoteClient ----

RemoteClient::RemoteClient(ConnectionId id, std::string address, Transport* transport)
    : PeerConnection(id, std::move(address)), transport_(transport) {}

// The fan-out is finished first, while the connection and its batchers still exist. The observed
// objects are then walked through a copy, so a change to the list during the calls cannot upset
// the loop.
RemoteClient::~RemoteClient() {
  FinishFanOut();
  // Identities must not keep a pointer to a connection that is gone.
  for (NetworkIdentity* identity : observing_.Snapshot()) identity->RemoveObserver(this);
}

// Keeps a pointer to `fanOut`, not a copy, so it has to outlive the connection's use of it.
void RemoteClient::HandOverBatches(HandedFanOut& fanOut) {
  fanOut_ = &fanOut;
  SetBatchesAside();
}

// Waits for the loop that sends the handed batches; without a running one it does nothing, so
// repeated calls are harmless. A failure is logged and does not reach the caller.
void HandedFanOut::Finish() {
  if (!loop.running()) return;
  try {
    loop.Finish();
  } catch (const std::exception& e) {
    Debug::LogError(std::string("[Server] sending the last frame's messages to observers failed: ") + e.what());
    // Left set aside, they would go out behind the next frame's messages. Those already handed
    // over have nothing left.
    for (RemoteClient* c : to) {
      // Caught for each connection, so one that fails does not keep the rest from being flushed.
      try {
        c->FlushHandedBatches();
      } catch (const std::exception&) {
        // as in the loop, a connection whose batches the transport cannot take loses them
      }
    }
  }
}

// The order matters: the handed batches of the earlier frame go out first, then those queued
// since, and only then is the transport told to disconnect. A second call returns at once.
void RemoteClient::Disconnect() {
  if (closing_) return;
  FinishFanOut();
  FlushBatches();
  closing_ = true;
  isReady = false;
  if (transport_) transport_->ServerDisconnect(connectionId());
}

void RemoteClient::TransportSend(std::span<const uint8_t> batch, int channel) {
  if (transport_) transport_->ServerSend(connectionId(), batch, channel);
}

void RemoteClient::TransportSendEach(std::span<const std::span<const uint8_t>> batches, int channel) {
  if (transport_) transport_->ServerSendEach(connectionId(), batches, channel);
}

std::size_t RemoteClient::MaxBatchSize(int channel) const {
  // Without a transport the limit is 0.
  return transport_ ? transport_->GetMaxPacketSize(channel) : 0;
}

// ---- ConnectionToServer ----

ConnectionToServer::ConnectionToServer(Transport* transport) : PeerConnection(0, "server"), transport_(transport) {}

// Flushes before closing like the server end, but has no fan-out to finish.
void ConnectionToServer::Disconnect() {
  if (closing_) return;
  FlushBatches();
  closing_ = true;
  isReady = false;
  if (transport_) transport_->ClientDisconnect();
}

void ConnectionToServer::TransportSend(std::span<const uint8_t> batch, int channel) {
  if (transport_) transport_->ClientSend(batch, channel);
}

std::size_t ConnectionToServer::MaxBatchSize(int channel) const {
  return transport_ ? transport_->GetMaxPacketSize(channel) : 0;
}

}  // namespace platform
