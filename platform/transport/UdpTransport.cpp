/*
 * Carries messages over enet for one client and one server, which share the options but are
 * otherwise independent. Sends seal a message and queue it inside enet; the LateUpdate calls push
 * it out. The EarlyUpdate calls drain enet's events, run the handshake, open what arrives and pass
 * the results to an event pump, whose Dispatch then runs in the same call. A connection passes
 * through two stages, linked in enet and then raised to the game, and only the second lets
 * messages through. Packets still held by enet are charged to a per-peer budget that can outlive
 * the peer.
 */
#include "platform/transport/UdpTransport.h"

#include <enet/enet.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "platform/engine/Debug.h"
#include "platform/transport/SecureDatagram.h"
#include "platform/transport/TransportEvents.h"

// Messages are sealed above enet, one by one, rather than whole datagrams below it: enet keeps its
// reliability, ordering and fragmentation untouched, and an unreliable message stays one sealed
// unit. Below enet there is no hook on the sending side (its compressor is bypassed whenever the
// output is not smaller, which a sealed datagram never is), so sealing there would mean replacing
// enet's socket. What stays in the clear are enet's own headers and control commands, which carry no
// game data: someone on the path can still disturb a connection, as by dropping datagrams, but cannot
// read, alter, inject or replay a message.

namespace platform {

namespace {

constexpr int kChannelCount = 2;
// Sent with a deliberate disconnect; anything else (0 from a time-out) counts as a lost connection.
constexpr enet_uint32 kGoodbye = 1;
// The receiving side compares only with kGoodbye, so a close with this value is reported there as
// a lost connection.
constexpr enet_uint32 kClosedForCause = 2;
// How long a client host that disconnected keeps running to hand over its last messages.
constexpr double kLingerSeconds = 5;
// Bounds one EarlyUpdate under a flood; what is left waits for the next frame.
constexpr int kMaxEventsPerUpdate = 100000;

// A steady clock, so a change of the system time neither fires nor delays a deadline.
double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

void InitEnet() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (enet_initialize() != 0) Debug::LogError("[UdpTransport] enet failed to initialise");
  });
}

// enet reads a time-out of 0 as "use the default", so the result is at least 1: 5 seconds give
// 5000, while 0 or 0.0002 seconds give 1.
enet_uint32 Millis(double seconds) { return static_cast<enet_uint32>(std::max(1.0, seconds * 1000)); }

// Bytes of a peer's packets that enet still holds (queued or unacknowledged). enet frees a packet
// whenever it is done with it, also after the peer is gone, so the count outlives the peer until its
// last packet is freed.
struct SendBudget {
  std::size_t bytes = 0;
  std::size_t packets = 0;
  bool orphan = false;
};

// enet calls this once per packet, whether it was acknowledged, discarded or destroyed with its
// host. The last packet of an orphaned budget deletes it; a budget whose peer still lives stays at
// zero, ready for more sends.
void OnPacketFreed(ENetPacket* packet) {
  auto* budget = static_cast<SendBudget*>(packet->userData);
  if (!budget) return;
  budget->bytes -= packet->dataLength;
  if (--budget->packets == 0 && budget->orphan) delete budget;
}

// Ends the peer's hold on the budget. With packets outstanding it must not be deleted here, since
// OnPacketFreed would later write into freed memory; the pointer must not be used by the caller
// afterwards in either case.
void Orphan(SendBudget* budget) {
  if (!budget) return;
  if (budget->packets == 0)
    delete budget;
  else
    budget->orphan = true;
}

// The numeric address without the port, or an empty string when enet cannot format it.
std::string AddressText(const ENetAddress& address) {
  char text[64] = {};
  if (enet_address_get_host_ip(&address, text, sizeof text) != 0) return {};
  return text;
}

// A numeric address is taken as it stands; only when that fails is the text looked up as a host
// name, which can block the calling thread.
bool SetHost(ENetAddress& address, const std::string& host) {
  return enet_address_set_host_ip(&address, host.c_str()) == 0 || enet_address_set_host(&address, host.c_str()) == 0;
}

// What the server keeps for a peer, hung on ENetPeer::data from the connect event until Forget.
// The budget is a raw pointer because its life may be longer: deleting the state does not release
// it, Orphan must be called first.
struct PeerState {
  ConnectionId id = 0;
  std::string address;
  SendBudget* budget = new SendBudget;
  std::unique_ptr<DatagramSession> session;  // null on a plain server
  bool secured = false;                      // raised to the game: handshake done, or plain
  double handshakeDeadline = 0;
  uint64_t dropped[2] = {0, 0};  // forged, replayed
};

// Forged and replayed messages are dropped; the log says so on the 1st, 10th, 100th, ... of each
// kind from a peer, so a flood cannot flood the log too.
void NoteDropped(uint64_t (&counts)[2], DatagramSession::OpenResult why, const std::string& from) {
  uint64_t& count = counts[why == DatagramSession::OpenResult::Replayed ? 1 : 0];
  ++count;
  // Finds the smallest power of ten that is not below the count: 10 stops at 10 and is logged, 11
  // runs on to 100 and is not. The division guards the multiplication against overflow.
  uint64_t power = 1;
  while (power < count && power <= UINT64_MAX / 10) power *= 10;
  if (power != count) return;
  Debug::LogWarning(std::string("[UdpTransport] dropped a ") +
                    (why == DatagramSession::OpenResult::Replayed ? "replayed" : "forged") + " message from " + from +
                    " (" + std::to_string(count) + " so far)");
}

}  // namespace

// State of both roles. The enet hosts are raw pointers with no destructor behind them, so
// DropClientHost, StopServerHost and Shutdown have to release them.
struct UdpTransport::Impl {
  explicit Impl(TransportOptions o) : options(std::move(o)) { InitEnet(); }

  TransportOptions options;
  ClientEventPump client;
  ServerEventPump server;

  // Client.
  ENetHost* clientHost = nullptr;
  ENetPeer* clientPeer = nullptr;
  SendBudget* clientBudget = nullptr;
  bool clientLinked = false;  // enet is connected
  bool clientUp = false;      // raised to the game: handshake done, or plain
  std::unique_ptr<DatagramSession> clientSession;
  std::vector<KeyPin> clientTrust;
  uint64_t clientDropped[2] = {0, 0};
  // Set once in ClientConnect and not restarted when enet connects, so linking and handshake share
  // one allowance: with 10 seconds, a link made after 9 leaves 1 for the handshake.
  double connectDeadline = 0;
  std::string target;
  struct Lingering {
    ENetHost* host;
    double until;
  };
  // Former client hosts that are still delivering. They are apart from clientHost, so a new
  // ClientConnect can start while an old connection finishes.
  std::vector<Lingering> lingering;

  // Server.
  ENetHost* serverHost = nullptr;
  std::shared_ptr<const DatagramServerKey> serverKey;
  // Holds each peer from its connect event until Forget, including those still in the handshake,
  // which are also listed in handshaking so that the deadline check need not walk all peers.
  std::unordered_map<ConnectionId, ENetPeer*> peers;
  std::unordered_set<ConnectionId> handshaking;
  // Not reset when the server stops, so an id kept from an earlier run does not name a peer of the
  // next one.
  ConnectionId nextId = 1;
  uint16_t serverPort = 0;
  bool slotsFull = false;

  bool Secure() const { return !options.security.plaintext; }
  std::size_t Overhead() const { return Secure() ? kSealOverhead : 0; }

  // The configured limits count the game's bytes, while enet sees sealed ones, so the overhead is
  // added here. Without it a message of exactly the largest permitted size would be refused by
  // enet.
  void Limit(ENetHost* host) const {
    host->maximumPacketSize = std::max(options.maxReliableMessageSize, options.maxUnreliableMessageSize) + Overhead();
    // A reliable message is reassembled inside enet, so the wait limit must hold the largest one.
    host->maximumWaitingData = std::max(options.receiveQueueLimit, host->maximumPacketSize);
  }

  // Queues `data` to `peer`, sealed by `session` unless it is null; false when the peer holds too
  // much unacknowledged data already.
  bool Queue(ENetPeer* peer, SendBudget* budget, DatagramSession* session, std::span<const uint8_t> data, int channel) {
    const std::size_t size = data.size() + (session ? kSealOverhead : 0);
    // Reaching the limit exactly is still accepted: with a limit of 1000 and 900 bytes held, 100
    // more pass and 101 do not. This is the one case that returns false, on which the callers
    // close the connection.
    if (budget->bytes + size > options.sendQueueLimit) return false;
    // Without the fragment flag enet would send an unreliable message that exceeds the MTU as
    // reliable fragments, and a lost piece would then be resent.
    const enet_uint32 flags =
        channel == Channels::Reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT;
    // With a session the packet is created without contents and Seal writes straight into its
    // buffer, which saves a copy; otherwise enet copies the data.
    ENetPacket* packet = enet_packet_create(session ? nullptr : data.data(), size, flags);
    if (!packet) return true;
    // The budget is not attached yet, so destroying the packet here does not subtract bytes that
    // were never added.
    if (session && !session->Seal(channel, data, packet->data)) {
      Debug::LogError("[UdpTransport] a message could not be sealed and was dropped");
      enet_packet_destroy(packet);
      return true;
    }
    // The charge must be complete before the send, because from then on enet may free the packet
    // at any time and run the callback.
    packet->userData = budget;
    packet->freeCallback = OnPacketFreed;
    budget->bytes += size;
    ++budget->packets;
    // On failure enet leaves the packet with the caller. Destroying it runs OnPacketFreed, which
    // takes the charge back.
    if (enet_peer_send(peer, static_cast<enet_uint8>(channel), packet) < 0) enet_packet_destroy(packet);
    return true;
  }

  static std::string QueueFullReason(const TransportOptions& o) {
    return "send queue passed " + std::to_string(o.sendQueueLimit) + " bytes: the peer does not read";
  }

  // ---- client ----

  void DropClientHost() {
    clientSession.reset();
    clientLinked = false;
    if (!clientHost) return;
    enet_host_destroy(clientHost);  // frees the peer's packets, so before the budget goes
    clientHost = nullptr;
    clientPeer = nullptr;
    Orphan(clientBudget);
    clientBudget = nullptr;
    clientUp = false;
  }

  // Ends a client attempt or connection that went wrong. The error goes to the pump ahead of the
  // disconnect, so the reason precedes the end it explains.
  void FailClient(const std::string& reason) {
    client.Error(client.generation(), reason);
    client.Disconnected(client.generation());
    DropClientHost();
  }

  // Keeps old hosts running until the server confirms the disconnect or the time is up: one that
  // began to linger at 100 is destroyed in the first pass after 105. Messages that still arrive
  // are discarded, as the game has already left that connection.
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
    // Runs before the host check, since lingering hosts need service even when there is no current
    // connection.
    ServiceLingering();
    if (!clientHost) return;
    ENetEvent ev;
    int handled = 0;
    bool drop = false;
    // The drop flag ends the loop before the host is destroyed, because the event and the peer
    // belong to the host and are used until the end of the switch.
    while (!drop && handled++ < kMaxEventsPerUpdate && enet_host_service(clientHost, &ev, 0) > 0) {
      switch (ev.type) {
        case ENET_EVENT_TYPE_CONNECT:
          clientLinked = true;
          // Replaces the connect time-out set in ClientConnect. Minimum and maximum are equal, so
          // silence ends the connection after that time whatever enet's count of resends says.
          enet_peer_timeout(clientPeer, 0, Millis(options.timeoutSeconds), Millis(options.timeoutSeconds));
          if (Secure()) {
            clientSession = std::make_unique<DatagramSession>();
            // The hello goes out unsealed, as no keys exist yet, and is flushed at once instead of
            // waiting for the next LateUpdate.
            Queue(clientPeer, clientBudget, nullptr, clientSession->ClientHello(), Channels::Reliable);
            enet_host_flush(clientHost);
          } else {
            clientUp = true;
            client.Connected(client.generation());
          }
          break;
        case ENET_EVENT_TYPE_RECEIVE: {
          bool refused = false;
          const std::string bad = ReceiveOnClient(ev.packet, ev.channelID, refused);
          enet_packet_destroy(ev.packet);
          if (!bad.empty()) {
            Debug::LogWarning(refused ? "[UdpTransport] " + bad
                                      : "[UdpTransport] closing the client connection (" + target + "): " + bad);
            // This kind of disconnect raises no event on the local side, so the error and the
            // disconnect are handed to the pump here.
            enet_peer_disconnect_now(clientPeer, kClosedForCause);
            client.Error(client.generation(), bad);
            client.Disconnected(client.generation());
            drop = true;
          }
          break;
        }
        case ENET_EVENT_TYPE_DISCONNECT:
          // The stage reached decides the reason: never linked is a failed connect, linked but not
          // up a failed handshake. Once up, a goodbye (1) is a plain disconnect, while a time-out
          // (0) or a close for cause (2) also reports an error.
          if (!clientLinked)
            client.Error(client.generation(), "connect to " + target + " timed out");
          else if (!clientUp)
            client.Error(client.generation(),
                         "the server " + target + " closed the connection during the secure handshake");
          else if (ev.data != kGoodbye)
            client.Error(client.generation(), "connection lost");
          client.Disconnected(client.generation());
          drop = true;
          break;
        case ENET_EVENT_TYPE_NONE: break;
      }
    }
    if (drop) {
      DropClientHost();
      return;
    }
    // enet's own time-outs do not cover a server that accepts the link and then stays silent in
    // the handshake, so the deadline is checked here as well.
    if (!clientUp && Now() > connectDeadline) {
      const bool linked = clientLinked;
      enet_peer_reset(clientPeer);
      FailClient((linked ? "secure handshake with " : "connect to ") + target + " timed out");
    }
  }

  // Why the client connection must close over this message, or empty. `refused`: because the server
  // is not the one trusted.
  std::string ReceiveOnClient(ENetPacket* packet, int channel, bool& refused) {
    const std::span<const uint8_t> bytes(packet->data, packet->dataLength);
    if (!Secure()) {
      // Without sealing there is no handshake, and the size check is all that stands before
      // delivery. The bytes are copied because the packet is destroyed when this returns.
      std::string bad = CheckMessage(options, bytes.size(), channel);
      if (bad.empty()) client.Data(client.generation(), channel, {bytes.begin(), bytes.end()});
      return bad;
    }
    if (!clientUp) {
      // Assumed refused until the server hello is accepted, so both early returns below carry the
      // flag and the caller words its log line accordingly.
      refused = true;
      if (channel != Channels::Reliable)
        return "refused the server " + target + ": it sent a message before the handshake";
      if (auto why = clientSession->AcceptServerHello(bytes, clientTrust); !why.empty())
        return "refused the server " + target + ": " + why;
      refused = false;
      // The confirmation is still sent unsealed. The client counts as up from here on, without
      // waiting for a reply, and what it sends next is sealed.
      Queue(clientPeer, clientBudget, nullptr, clientSession->Finished(), Channels::Reliable);
      clientUp = true;
      client.Connected(client.generation());
      return {};
    }
    // Oversized messages are refused before any work is spent on opening them. The subtraction
    // cannot wrap, as this branch is reached only when the size is above the overhead.
    if (bytes.size() > MaxMessageSize(options, channel) + kSealOverhead)
      return CheckMessage(options, bytes.size() - kSealOverhead, channel);
    std::vector<uint8_t> plain;
    const auto opened = clientSession->Open(channel, bytes, plain);
    // A message that fails to open is only counted, and the empty result keeps the connection up:
    // a third party on the path could otherwise end it with one bad datagram.
    if (opened == DatagramSession::OpenResult::Ok)
      client.Data(client.generation(), channel, std::move(plain));
    else
      NoteDropped(clientDropped, opened, "the server (" + target + ")");
    return {};
  }

  // ---- server ----

  static PeerState* StateOf(ENetPeer* peer) { return static_cast<PeerState*>(peer->data); }

  // Forgets the peer; enet may still be finishing with it.
  void Forget(ENetPeer* peer) {
    PeerState* state = StateOf(peer);
    if (!state) return;
    peers.erase(state->id);
    handshaking.erase(state->id);
    Orphan(state->budget);
    delete state;
    peer->data = nullptr;
    if (serverHost) NoteSlots();
  }

  // Closes one peer and leaves the others running. The log and the events need the id and address,
  // so they come before Forget deletes them.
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
          NoteSlots();
          if (Secure()) {
            // Raised once the handshake is done, which it must be soon.
            state->session = std::make_unique<DatagramSession>();
            state->handshakeDeadline = Now() + options.connectTimeoutSeconds;
            handshaking.insert(state->id);
          } else {
            state->secured = true;
            server.Connected(server.generation(), state->id, state->address);
          }
          break;
        }
        case ENET_EVENT_TYPE_RECEIVE: {
          PeerState* state = StateOf(ev.peer);
          // The state is null for a peer that ServerDisconnect has let go but enet is still
          // winding down; its messages are freed unread.
          const std::string bad = state ? ReceiveOnServer(ev.peer, *state, ev.packet, ev.channelID) : std::string();
          enet_packet_destroy(ev.packet);
          if (!bad.empty()) CloseBadPeer(ev.peer, bad);
          break;
        }
        case ENET_EVENT_TYPE_DISCONNECT:
          // With no state the end was already reported when the peer was forgotten, so the game is
          // not told twice.
          if (PeerState* state = StateOf(ev.peer)) {
            if (ev.data != kGoodbye) server.Error(server.generation(), state->id, "connection lost");
            server.Disconnected(server.generation(), state->id);
            Forget(ev.peer);
          }
          break;
        case ENET_EVENT_TYPE_NONE: break;
      }
    }
    if (handshaking.empty()) return;
    const double now = Now();
    // Collected first because CloseBadPeer erases from handshaking, which would invalidate the
    // iterator of the loop over it.
    std::vector<ENetPeer*> late;
    for (ConnectionId id : handshaking) {
      auto found = peers.find(id);
      if (found != peers.end() && now > StateOf(found->second)->handshakeDeadline) late.push_back(found->second);
    }
    for (ENetPeer* peer : late) CloseBadPeer(peer, "secure handshake timed out");
  }

  // enet turns new peers away, unseen, while every slot is taken: when the slots rather than the
  // connection limit are what is full, the log says so each time they fill.
  void NoteSlots() {
    // With 64 slots and a connection limit of 100, the 64th peer triggers the warning, and it is
    // repeated only after a peer has left and the slots fill again. With a limit of 64 or less
    // nothing is logged.
    const bool full = peers.size() >= serverHost->peerCount;
    if (full && !slotsFull && static_cast<int>(serverHost->peerCount) < options.maxConnections)
      Debug::LogWarning("[UdpTransport] all " + std::to_string(serverHost->peerCount) +
                        " peer slots are taken: new peers are turned away until one leaves (GAME_UDP_PEER_SLOTS)");
    slotsFull = full;
  }

  // Why the peer must be closed over this message, or empty.
  std::string ReceiveOnServer(ENetPeer* peer, PeerState& state, ENetPacket* packet, int channel) {
    const std::span<const uint8_t> bytes(packet->data, packet->dataLength);
    if (!Secure()) {
      std::string bad = CheckMessage(options, bytes.size(), channel);
      if (bad.empty()) server.Data(server.generation(), state.id, channel, {bytes.begin(), bytes.end()});
      return bad;
    }
    if (!state.secured) {
      if (channel != Channels::Reliable) return "secure handshake failed: a message before the handshake";
      // Two messages make up the client's side, both on the reliable channel: until the session is
      // ready the hello is expected and answered, after that the confirmation. serverKey is set
      // here, since a secure server does not start without one.
      if (!state.session->ready()) {
        std::vector<uint8_t> answer;
        if (auto why = state.session->AcceptClientHello(bytes, *serverKey, answer); !why.empty())
          return "secure handshake failed: " + why;
        Queue(peer, state.budget, nullptr, answer, Channels::Reliable);
        return {};
      }
      if (!state.session->AcceptFinished(bytes))
        return "secure handshake failed: the peer did not confirm the session keys";
      // Leaving the handshaking set lifts the deadline. The game hears of the peer only now, so it
      // never sees one that failed the handshake as connected.
      state.secured = true;
      handshaking.erase(state.id);
      server.Connected(server.generation(), state.id, state.address);
      return {};
    }
    if (bytes.size() > MaxMessageSize(options, channel) + kSealOverhead)
      return CheckMessage(options, bytes.size() - kSealOverhead, channel);
    std::vector<uint8_t> plain;
    const auto opened = state.session->Open(channel, bytes, plain);
    if (opened == DatagramSession::OpenResult::Ok)
      server.Data(server.generation(), state.id, channel, std::move(plain));
    else
      NoteDropped(state.dropped, opened, "connection " + std::to_string(state.id) + " (" + state.address + ")");
    return {};
  }

  void StopServerHost() {
    if (!serverHost) return;
    // Walks enet's slots rather than the peers map, so that peers already forgotten but still
    // winding down are closed too. Their unsent messages are discarded. Forget needs the host, so
    // it is destroyed after the loop.
    for (std::size_t i = 0; i < serverHost->peerCount; ++i) {
      ENetPeer* peer = &serverHost->peers[i];
      if (peer->state == ENET_PEER_STATE_DISCONNECTED) continue;
      enet_peer_disconnect_now(peer, kGoodbye);
      Forget(peer);
    }
    enet_host_flush(serverHost);
    enet_host_destroy(serverHost);
    serverHost = nullptr;
    serverKey.reset();
    peers.clear();
    handshaking.clear();
    serverPort = 0;
    slotsFull = false;
  }
};

UdpTransport::UdpTransport(TransportOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

// Needed because destroying Impl alone would leave the enet hosts and their sockets open.
UdpTransport::~UdpTransport() { Shutdown(); }

// Starts an attempt and returns; success comes later through ServiceClient. Failures found here
// also travel as events through FailClient, which is why Begin comes before the first step that
// can fail.
void UdpTransport::ClientConnect(const std::string& address, uint16_t port) {
  auto& im = *impl_;
  if (im.client.active()) {
    Debug::LogWarning("[UdpTransport] ClientConnect ignored: the client is already connecting or connected");
    return;
  }
  im.client.Begin();
  im.target = address + ":" + std::to_string(port);
  im.DropClientHost();
  im.clientDropped[0] = im.clientDropped[1] = 0;
  // The pins are settled before a socket is opened, so a connection without usable trust settings
  // sends nothing.
  if (im.Secure()) {
    ServerTrust trust;
    if (auto bad = ResolveUdpTrust("UdpTransport", im.options.security, address, trust); !bad.empty()) {
      Debug::LogError("[UdpTransport] cannot connect to " + im.target + " securely: " + bad);
      im.FailClient(bad);
      return;
    }
    im.clientTrust = std::move(trust.pins);
  }
  ENetAddress to{};
  to.port = port;
  if (!SetHost(to, address)) {
    im.FailClient("cannot resolve " + im.target);
    return;
  }
  // No address means any free local port. One peer is enough for a client, and the zeros leave the
  // bandwidth unlimited.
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
  enet_peer_timeout(im.clientPeer, 0, Millis(im.options.connectTimeoutSeconds),
                    Millis(im.options.connectTimeoutSeconds));
  // Sends the connect request now instead of at the next LateUpdate.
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
  // The pump and the host can disagree for a moment: the host is dropped as soon as the disconnect
  // is handed to the pump. Both are checked, as there is no peer to send to after that.
  if (!im.clientHost || !im.clientUp) return;
  if (!im.Queue(im.clientPeer, im.clientBudget, im.clientSession.get(), data, channel)) {
    const std::string reason = Impl::QueueFullReason(im.options);
    Debug::LogWarning("[UdpTransport] closing the client connection (" + im.target + "): " + reason);
    enet_peer_disconnect_now(im.clientPeer, kClosedForCause);
    im.FailClient(reason);
  }
}

// Closes according to the stage reached. An established connection lingers to deliver its last
// messages, one in the handshake gets an immediate goodbye, and one not yet linked is reset
// without a word.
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
    // The lingering host still holds packets charged to this budget; the last one freed deletes
    // it.
    Orphan(im.clientBudget);
    im.clientBudget = nullptr;
    im.clientUp = false;
    // clientHost is null by now, so this clears only the session and the link flag and leaves the
    // lingering host alone. The queued messages were sealed when they were sent and no longer need
    // the session.
    im.DropClientHost();
  } else {
    if (im.clientLinked)
      enet_peer_disconnect_now(im.clientPeer, kGoodbye);  // in the handshake: the server need not wait
    else
      enet_peer_reset(im.clientPeer);
    im.DropClientHost();
  }
}

// Key, bind address and host are obtained in turn, and members are set only once nothing further
// can fail, so a failed start leaves the server stopped and may be tried again.
bool UdpTransport::ServerStart(uint16_t port) {
  auto& im = *impl_;
  if (im.serverHost) {
    Debug::LogWarning("[UdpTransport] ServerStart ignored: the server is already running");
    return false;
  }
  std::shared_ptr<const DatagramServerKey> key;
  if (im.Secure()) {
    ServerKeys keys;
    std::string bad = ResolveUdpServerKeys("UdpTransport", im.options.security, keys);
    if (bad.empty()) key = DatagramServerKey::FromPemFile(keys.privateKeyFile, bad);
    if (!key) {
      Debug::LogError("[UdpTransport] ServerStart failed: " + bad);
      return false;
    }
  }
  const std::string bind = ResolveBindAddress(im.options);
  ENetAddress at{};
  at.port = port;
  if (!SetHost(at, bind)) {
    Debug::LogError("[UdpTransport] ServerStart failed: cannot resolve the bind address " + bind);
    return false;
  }
  // enet refuses to create a host with more than 4095 peers, so a setting of 5000 is lowered to
  // 4095 rather than failing the start.
  const auto peerCount = static_cast<std::size_t>(
      std::min(ResolveUdpPeerSlots(im.options), static_cast<int>(ENET_PROTOCOL_MAXIMUM_PEER_ID)));
  im.serverHost = enet_host_create(&at, peerCount, kChannelCount, 0, 0);
  if (!im.serverHost) {
    Debug::LogError("[UdpTransport] ServerStart failed: cannot listen on " + bind + ":" + std::to_string(port));
    return false;
  }
  im.Limit(im.serverHost);
  im.serverKey = std::move(key);
  // Port 0 lets the system choose, so the real port is read back from the socket.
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
  PeerState* state = Impl::StateOf(peer);
  // A full queue closes the peer and deletes its state, so neither may be used after this call.
  if (!im.Queue(peer, state->budget, state->session.get(), data, channel))
    im.CloseBadPeer(peer, Impl::QueueFullReason(im.options));
}

void UdpTransport::ServerDisconnect(ConnectionId id) {
  auto& im = *impl_;
  auto found = im.peers.find(id);
  if (found == im.peers.end() || !im.server.Close(id)) return;
  ENetPeer* peer = found->second;
  // Forgotten first, so that messages and the disconnect event still to come are ignored. What was
  // queued is delivered before the goodbye, and those packets keep the orphaned budget alive until
  // then.
  im.Forget(peer);
  enet_peer_disconnect_later(peer, kGoodbye);
}

std::string UdpTransport::ServerGetClientAddress(ConnectionId id) const {
  if (std::string known = impl_->server.AddressOf(id); !known.empty()) return known;
  // A peer in the handshake has not been passed to the pump yet, so its address is found only
  // here.
  auto found = impl_->peers.find(id);
  return found == impl_->peers.end() ? std::string() : Impl::StateOf(found->second)->address;
}

void UdpTransport::ServerStop() {
  auto& im = *impl_;
  if (!im.serverHost) return;
  im.server.End();
  im.StopServerHost();
}

// The limit for the game's own bytes; the sealing overhead comes on top and is not taken from it.
std::size_t UdpTransport::GetMaxPacketSize(int channel) const { return MaxMessageSize(impl_->options, channel); }

void UdpTransport::ClientEarlyUpdate() {
  // Service comes before Dispatch, so what arrived since the last frame reaches the game in this
  // one.
  impl_->ServiceClient();
  impl_->client.Dispatch(*this);
}

void UdpTransport::ServerEarlyUpdate() {
  impl_->ServiceServer();
  impl_->server.Dispatch(*this);
}

void UdpTransport::ClientLateUpdate() {
  if (impl_->clientHost) enet_host_flush(impl_->clientHost);
  // Lingering hosts are flushed too, since their last messages and acknowledgements still have to
  // leave.
  for (auto& l : impl_->lingering) enet_host_flush(l.host);
}

void UdpTransport::ServerLateUpdate() {
  if (impl_->serverHost) enet_host_flush(impl_->serverHost);
}

// Unlike ClientDisconnect this does not wait: the server gets a goodbye if enet was linked, but
// unsent messages are discarded and lingering hosts are destroyed at once, whatever they still
// hold.
void UdpTransport::Shutdown() {
  auto& im = *impl_;
  im.client.End();
  im.server.End();
  if (im.clientHost && im.clientPeer && im.clientLinked) {
    enet_peer_disconnect_now(im.clientPeer, kGoodbye);
    enet_host_flush(im.clientHost);
  }
  im.DropClientHost();
  for (auto& l : im.lingering) enet_host_destroy(l.host);
  im.lingering.clear();
  im.StopServerHost();
}

}  // namespace platform
