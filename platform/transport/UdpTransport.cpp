#include "platform/transport/UdpTransport.h"

#include <enet/enet.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <unordered_map>

#include "platform/engine/Debug.h"
#include "platform/transport/TransportEvents.h"

namespace platform {

namespace {

constexpr int kChannelCount = 2;
// Sent with a deliberate disconnect; anything else (0 from a time-out) counts as a lost connection.
constexpr enet_uint32 kGoodbye = 1;
constexpr enet_uint32 kClosedForCause = 2;
// How long a client host that disconnected keeps running to hand over its last messages.
constexpr double kLingerSeconds = 5;
// Bounds one EarlyUpdate under a flood; what is left waits for the next frame.
constexpr int kMaxEventsPerUpdate = 100000;

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void InitEnet() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (enet_initialize() != 0) Debug::LogError("[UdpTransport] enet failed to initialise");
  });
}

enet_uint32 Millis(double seconds) { return static_cast<enet_uint32>(std::max(1.0, seconds * 1000)); }

// Bytes of a peer's packets that enet still holds (queued or unacknowledged). enet frees a packet
// whenever it is done with it, also after the peer is gone, so the count outlives the peer until its
// last packet is freed.
struct SendBudget {
  std::size_t bytes = 0;
  std::size_t packets = 0;
  bool orphan = false;
};

void OnPacketFreed(ENetPacket* packet) {
  auto* budget = static_cast<SendBudget*>(packet->userData);
  if (!budget) return;
  budget->bytes -= packet->dataLength;
  if (--budget->packets == 0 && budget->orphan) delete budget;
}

void Orphan(SendBudget* budget) {
  if (!budget) return;
  if (budget->packets == 0)
    delete budget;
  else
    budget->orphan = true;
}

std::string AddressText(const ENetAddress& address) {
  char text[64] = {};
  if (enet_address_get_host_ip(&address, text, sizeof text) != 0) return {};
  return text;
}

bool SetHost(ENetAddress& address, const std::string& host) {
  return enet_address_set_host_ip(&address, host.c_str()) == 0 || enet_address_set_host(&address, host.c_str()) == 0;
}

struct PeerState {
  ConnectionId id = 0;
  std::string address;
  SendBudget* budget = new SendBudget;
};

}  // namespace

struct UdpTransport::Impl {
  explicit Impl(TransportOptions o) : options(std::move(o)) { InitEnet(); }

  TransportOptions options;
  ClientEventPump client;
  ServerEventPump server;

  // Client.
  ENetHost* clientHost = nullptr;
  ENetPeer* clientPeer = nullptr;
  SendBudget* clientBudget = nullptr;
  bool clientUp = false;
  double connectDeadline = 0;
  std::string target;
  struct Lingering {
    ENetHost* host;
    double until;
  };
  std::vector<Lingering> lingering;

  // Server.
  ENetHost* serverHost = nullptr;
  std::unordered_map<ConnectionId, ENetPeer*> peers;
  ConnectionId nextId = 1;
  uint16_t serverPort = 0;

  void Limit(ENetHost* host) const {
    host->maximumPacketSize = std::max(options.maxReliableMessageSize, options.maxUnreliableMessageSize);
    // A reliable message is reassembled inside enet, so the wait limit must hold the largest one.
    host->maximumWaitingData = std::max(options.receiveQueueLimit, host->maximumPacketSize);
  }

  // Queues `data` to `peer`; false when the peer holds too much unacknowledged data already.
  bool Queue(ENetPeer* peer, SendBudget* budget, std::span<const uint8_t> data, int channel) {
    if (budget->bytes + data.size() > options.sendQueueLimit) return false;
    const enet_uint32 flags =
        channel == Channels::Reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT;
    ENetPacket* packet = enet_packet_create(data.data(), data.size(), flags);
    if (!packet) return true;
    packet->userData = budget;
    packet->freeCallback = OnPacketFreed;
    budget->bytes += data.size();
    ++budget->packets;
    if (enet_peer_send(peer, static_cast<enet_uint8>(channel), packet) < 0) enet_packet_destroy(packet);
    return true;
  }

  static std::string QueueFullReason(const TransportOptions& o) {
    return "send queue passed " + std::to_string(o.sendQueueLimit) + " bytes: the peer does not read";
  }

  // ---- client ----

  void DropClientHost() {
    if (!clientHost) return;
    enet_host_destroy(clientHost);  // frees the peer's packets, so before the budget goes
    clientHost = nullptr;
    clientPeer = nullptr;
    Orphan(clientBudget);
    clientBudget = nullptr;
    clientUp = false;
  }

  void FailClient(const std::string& reason) {
    client.Error(client.generation(), reason);
    client.Disconnected(client.generation());
    DropClientHost();
  }

  void ServiceLingering() {
    const double now = Now();
    for (auto it = lingering.begin(); it != lingering.end();) {
      ENetEvent ev;
      bool done = now > it->until;
      while (!done && enet_host_service(it->host, &ev, 0) > 0) {
        if (ev.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(ev.packet);
        if (ev.type == ENET_EVENT_TYPE_DISCONNECT) done = true;
      }
      if (done) {
        enet_host_destroy(it->host);
        it = lingering.erase(it);
      } else {
        ++it;
      }
    }
  }

  void ServiceClient() {
    ServiceLingering();
    if (!clientHost) return;
    ENetEvent ev;
    int handled = 0;
    bool drop = false;
    while (!drop && handled++ < kMaxEventsPerUpdate && enet_host_service(clientHost, &ev, 0) > 0) {
      switch (ev.type) {
        case ENET_EVENT_TYPE_CONNECT:
          clientUp = true;
          enet_peer_timeout(clientPeer, 0, Millis(options.timeoutSeconds), Millis(options.timeoutSeconds));
          client.Connected(client.generation());
          break;
        case ENET_EVENT_TYPE_RECEIVE: {
          const int channel = ev.channelID;
          std::string bad = CheckMessage(options, ev.packet->dataLength, channel);
          if (bad.empty())
            client.Data(client.generation(), channel, {ev.packet->data, ev.packet->data + ev.packet->dataLength});
          enet_packet_destroy(ev.packet);
          if (!bad.empty()) {
            Debug::LogWarning("[UdpTransport] closing the client connection (" + target + "): " + bad);
            enet_peer_disconnect_now(clientPeer, kClosedForCause);
            client.Error(client.generation(), bad);
            client.Disconnected(client.generation());
            drop = true;
          }
          break;
        }
        case ENET_EVENT_TYPE_DISCONNECT:
          if (!clientUp)
            client.Error(client.generation(), "connect to " + target + " timed out");
          else if (ev.data != kGoodbye)
            client.Error(client.generation(), "connection lost");
          client.Disconnected(client.generation());
          drop = true;
          break;
        case ENET_EVENT_TYPE_NONE:
          break;
      }
    }
    if (drop) {
      DropClientHost();
      return;
    }
    if (!clientUp && Now() > connectDeadline) {
      enet_peer_reset(clientPeer);
      FailClient("connect to " + target + " timed out");
    }
  }

  // ---- server ----

  static PeerState* StateOf(ENetPeer* peer) { return static_cast<PeerState*>(peer->data); }

  // Forgets the peer; enet may still be finishing with it.
  void Forget(ENetPeer* peer) {
    PeerState* state = StateOf(peer);
    if (!state) return;
    peers.erase(state->id);
    Orphan(state->budget);
    delete state;
    peer->data = nullptr;
  }

  void CloseBadPeer(ENetPeer* peer, const std::string& reason) {
    PeerState* state = StateOf(peer);
    if (!state) return;
    Debug::LogWarning("[UdpTransport] closing connection " + std::to_string(state->id) + " (" + state->address +
                      "): " + reason);
    server.Error(server.generation(), state->id, reason);
    server.Disconnected(server.generation(), state->id);
    Forget(peer);
    enet_peer_disconnect_now(peer, kClosedForCause);
  }

  void ServiceServer() {
    if (!serverHost) return;
    ENetEvent ev;
    int handled = 0;
    while (handled++ < kMaxEventsPerUpdate && enet_host_service(serverHost, &ev, 0) > 0) {
      switch (ev.type) {
        case ENET_EVENT_TYPE_CONNECT: {
          auto* state = new PeerState;
          state->id = nextId++;
          state->address = AddressText(ev.peer->address);
          ev.peer->data = state;
          enet_peer_timeout(ev.peer, 0, Millis(options.timeoutSeconds), Millis(options.timeoutSeconds));
          peers[state->id] = ev.peer;
          server.Connected(server.generation(), state->id);
          break;
        }
        case ENET_EVENT_TYPE_RECEIVE: {
          PeerState* state = StateOf(ev.peer);
          const int channel = ev.channelID;
          std::string bad = state ? CheckMessage(options, ev.packet->dataLength, channel) : std::string();
          if (state && bad.empty())
            server.Data(server.generation(), state->id, channel,
                        {ev.packet->data, ev.packet->data + ev.packet->dataLength});
          enet_packet_destroy(ev.packet);
          if (!bad.empty()) CloseBadPeer(ev.peer, bad);
          break;
        }
        case ENET_EVENT_TYPE_DISCONNECT:
          if (PeerState* state = StateOf(ev.peer)) {
            if (ev.data != kGoodbye) server.Error(server.generation(), state->id, "connection lost");
            server.Disconnected(server.generation(), state->id);
            Forget(ev.peer);
          }
          break;
        case ENET_EVENT_TYPE_NONE:
          break;
      }
    }
  }

  void StopServerHost() {
    if (!serverHost) return;
    for (std::size_t i = 0; i < serverHost->peerCount; ++i) {
      ENetPeer* peer = &serverHost->peers[i];
      if (peer->state == ENET_PEER_STATE_DISCONNECTED) continue;
      enet_peer_disconnect_now(peer, kGoodbye);
      Forget(peer);
    }
    enet_host_flush(serverHost);
    enet_host_destroy(serverHost);
    serverHost = nullptr;
    peers.clear();
    serverPort = 0;
  }
};

UdpTransport::UdpTransport(TransportOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

UdpTransport::~UdpTransport() { Shutdown(); }

void UdpTransport::ClientConnect(const std::string& address, uint16_t port) {
  auto& im = *impl_;
  if (im.client.active()) {
    Debug::LogWarning("[UdpTransport] ClientConnect ignored: the client is already connecting or connected");
    return;
  }
  im.client.Begin();
  im.target = address + ":" + std::to_string(port);
  im.DropClientHost();
  ENetAddress to{};
  to.port = port;
  if (!SetHost(to, address)) {
    im.FailClient("cannot resolve " + im.target);
    return;
  }
  im.clientHost = enet_host_create(nullptr, 1, kChannelCount, 0, 0);
  if (!im.clientHost) {
    im.FailClient("cannot open a UDP socket");
    return;
  }
  im.Limit(im.clientHost);
  im.clientPeer = enet_host_connect(im.clientHost, &to, kChannelCount, 0);
  if (!im.clientPeer) {
    im.FailClient("cannot connect to " + im.target);
    return;
  }
  im.clientBudget = new SendBudget;
  im.connectDeadline = Now() + im.options.connectTimeoutSeconds;
  enet_peer_timeout(im.clientPeer, 0, Millis(im.options.connectTimeoutSeconds), Millis(im.options.connectTimeoutSeconds));
  enet_host_flush(im.clientHost);
}

bool UdpTransport::ClientConnected() const { return impl_->client.connected(); }

void UdpTransport::ClientSend(std::span<const uint8_t> data, int channel) {
  auto& im = *impl_;
  if (!im.client.connected()) {
    Debug::LogWarning("[UdpTransport] ClientSend dropped: the client is not connected");
    return;
  }
  if (!SendAllowed("UdpTransport", "ClientSend", im.options, data.size(), channel)) return;
  if (!im.clientHost || !im.clientUp) return;
  if (!im.Queue(im.clientPeer, im.clientBudget, data, channel)) {
    const std::string reason = Impl::QueueFullReason(im.options);
    Debug::LogWarning("[UdpTransport] closing the client connection (" + im.target + "): " + reason);
    enet_peer_disconnect_now(im.clientPeer, kClosedForCause);
    im.FailClient(reason);
  }
}

void UdpTransport::ClientDisconnect() {
  auto& im = *impl_;
  if (!im.client.active()) return;
  im.client.Close();
  if (!im.clientHost) return;
  if (im.clientUp) {
    // The host runs on for a while so that what was sent, then the goodbye, reach the server.
    enet_peer_disconnect_later(im.clientPeer, kGoodbye);
    enet_host_flush(im.clientHost);
    im.lingering.push_back({im.clientHost, Now() + kLingerSeconds});
    im.clientHost = nullptr;
    im.clientPeer = nullptr;
    Orphan(im.clientBudget);
    im.clientBudget = nullptr;
    im.clientUp = false;
  } else {
    enet_peer_reset(im.clientPeer);
    im.DropClientHost();
  }
}

bool UdpTransport::ServerStart(uint16_t port) {
  auto& im = *impl_;
  if (im.serverHost) {
    Debug::LogWarning("[UdpTransport] ServerStart ignored: the server is already running");
    return false;
  }
  const std::string bind = ResolveBindAddress(im.options);
  ENetAddress at{};
  at.port = port;
  if (!SetHost(at, bind)) {
    Debug::LogError("[UdpTransport] ServerStart failed: cannot resolve the bind address " + bind);
    return false;
  }
  const std::size_t peerCount =
      static_cast<std::size_t>(std::clamp(im.options.maxConnections, 1, static_cast<int>(ENET_PROTOCOL_MAXIMUM_PEER_ID)));
  im.serverHost = enet_host_create(&at, peerCount, kChannelCount, 0, 0);
  if (!im.serverHost) {
    Debug::LogError("[UdpTransport] ServerStart failed: cannot listen on " + bind + ":" + std::to_string(port));
    return false;
  }
  im.Limit(im.serverHost);
  ENetAddress bound{};
  enet_socket_get_address(im.serverHost->socket, &bound);
  im.serverPort = bound.port;
  im.server.Begin();
  return true;
}

bool UdpTransport::ServerActive() const { return impl_->serverHost != nullptr; }

uint16_t UdpTransport::ServerPort() const { return impl_->serverHost ? impl_->serverPort : 0; }

void UdpTransport::ServerSend(ConnectionId id, std::span<const uint8_t> data, int channel) {
  auto& im = *impl_;
  if (!im.server.IsLive(id)) return;  // it may have just gone; the disconnect event tells
  if (!SendAllowed("UdpTransport", "ServerSend", im.options, data.size(), channel)) return;
  auto found = im.peers.find(id);
  if (found == im.peers.end()) return;
  ENetPeer* peer = found->second;
  if (!im.Queue(peer, Impl::StateOf(peer)->budget, data, channel)) im.CloseBadPeer(peer, Impl::QueueFullReason(im.options));
}

void UdpTransport::ServerDisconnect(ConnectionId id) {
  auto& im = *impl_;
  auto found = im.peers.find(id);
  if (found == im.peers.end() || !im.server.Close(id)) return;
  ENetPeer* peer = found->second;
  im.Forget(peer);
  enet_peer_disconnect_later(peer, kGoodbye);
}

std::string UdpTransport::ServerGetClientAddress(ConnectionId id) const {
  auto found = impl_->peers.find(id);
  return found == impl_->peers.end() ? std::string() : Impl::StateOf(found->second)->address;
}

void UdpTransport::ServerStop() {
  auto& im = *impl_;
  if (!im.serverHost) return;
  im.server.End();
  im.StopServerHost();
}

std::size_t UdpTransport::GetMaxPacketSize(int channel) const { return MaxMessageSize(impl_->options, channel); }

void UdpTransport::ClientEarlyUpdate() {
  impl_->ServiceClient();
  impl_->client.Dispatch(*this);
}

void UdpTransport::ServerEarlyUpdate() {
  impl_->ServiceServer();
  impl_->server.Dispatch(*this);
}

void UdpTransport::ClientLateUpdate() {
  if (impl_->clientHost) enet_host_flush(impl_->clientHost);
  for (auto& l : impl_->lingering) enet_host_flush(l.host);
}

void UdpTransport::ServerLateUpdate() {
  if (impl_->serverHost) enet_host_flush(impl_->serverHost);
}

void UdpTransport::Shutdown() {
  auto& im = *impl_;
  im.client.End();
  im.server.End();
  if (im.clientHost && im.clientPeer && im.clientUp) {
    enet_peer_disconnect_now(im.clientPeer, kGoodbye);
    enet_host_flush(im.clientHost);
  }
  im.DropClientHost();
  for (auto& l : im.lingering) enet_host_destroy(l.host);
  im.lingering.clear();
  im.StopServerHost();
}

}  // namespace platform
