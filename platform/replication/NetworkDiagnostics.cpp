/*
 * Hands each sent or received message to the listeners registered for that direction, with one set
 * of listeners per engine context. OnSend and OnReceive both go through Report, which returns at
 * once when its list is empty.
 */
#include "platform/replication/NetworkDiagnostics.h"

#include <map>

#include "platform/engine/Engine.h"
#include "platform/replication/NetworkMessages.h"

namespace platform {
namespace {

// Both directions draw ids from one counter, so an id names a single listener and RemoveListener
// can try both maps.
struct Listeners {
  int next = 1;
  std::map<int, NetworkDiagnostics::Listener> out;
  std::map<int, NetworkDiagnostics::Listener> in;
};

const ContextLocal<Listeners> listeners;

void Report(const std::map<int, NetworkDiagnostics::Listener>& targets, const PeerConnection& connection,
            std::span<const uint8_t> message, int channel) {
  if (targets.empty() || message.size() < NetworkMessages::kIdSize) return;
  NetworkMessageInfo info;
  // The id's low byte comes first: bytes 0x34 0x12 give 0x1234. The size check above keeps both
  // reads inside the message.
  info.messageId = static_cast<uint16_t>(message[0] | (message[1] << 8));
  info.messageName = NetworkMessages::NameOf(info.messageId);
  info.channel = channel;
  info.message = message;
  info.connection = &connection;
  auto copy = targets;  // a listener may remove itself
  for (auto& [id, fn] : copy) fn(info);
}

}  // namespace

int NetworkDiagnostics::AddOutListener(Listener listener) {
  auto& l = listeners.Get();
  l.out[l.next] = std::move(listener);
  return l.next++;
}

int NetworkDiagnostics::AddInListener(Listener listener) {
  auto& l = listeners.Get();
  l.in[l.next] = std::move(listener);
  return l.next++;
}

void NetworkDiagnostics::RemoveListener(int id) {
  auto& l = listeners.Get();
  l.out.erase(id);
  l.in.erase(id);
}

bool NetworkDiagnostics::ListeningToSends() { return !listeners.Get().out.empty(); }

void NetworkDiagnostics::OnSend(const PeerConnection& connection, std::span<const uint8_t> message, int channel) {
  Report(listeners.Get().out, connection, message, channel);
}

void NetworkDiagnostics::OnReceive(const PeerConnection& connection, std::span<const uint8_t> message, int channel) {
  Report(listeners.Get().in, connection, message, channel);
}

}  // namespace platform
