/*
 * Joins clients and servers of one process by posting events straight into each other's pumps. A
 * hub maps ports to servers, and each connection is one LoopbackLink shared by both ends:
 * ClientConnect creates it and State::Detach takes it apart. A send passes the sender's limits,
 * then the receiver's under the hub's mutex, and lands in the receiver's pump, which its early
 * update dispatches. The hub and the links hold raw Impl pointers, so a transport must shut down
 * before its Impl goes away, as the destructor does.
 */
#include "platform/transport/LoopbackTransport.h"

#include <map>
#include <mutex>

#include "platform/engine/Debug.h"
#include "platform/transport/TransportEvents.h"

namespace platform {

namespace {

// Start of the dynamic port range; 49152 to 65535 gives 16384 ports for ServerStart(0) to hand
// out.
constexpr uint16_t kFirstFreePort = 49152;

// What the far side of a closing link is told.
enum class Notice { None, Disconnect, ErrorThenDisconnect };

}  // namespace

struct LoopbackLink;

// One transport can be client and server at once, with a pump for each role. Peers on other
// threads reach in through links, hence the split below between fields under the mutex and fields
// of the main thread.
struct LoopbackTransport::Impl {
  std::shared_ptr<LoopbackNetwork> network;
  TransportOptions options;
  ClientEventPump client;
  ServerEventPump server;

  // Guarded by the network's mutex.
  std::shared_ptr<LoopbackLink> clientLink;
  std::map<ConnectionId, std::shared_ptr<LoopbackLink>> serverLinks;
  bool serverActive = false;
  uint16_t serverPort = 0;
  // Not reset by ServerStop, so a restarted server goes on counting and does not hand old ids to
  // new clients.
  ConnectionId nextId = 1;

  // Main thread.
  std::string clientAddress = "127.0.0.1";
  // Sends still to lose, indexed by channel; DropNextSends sets them and TakeDrop counts them
  // down.
  int dropNext[2] = {0, 0};

  // Whether the test hook loses this send.
  bool TakeDrop(int channel) {
    if (dropNext[channel] <= 0) return false;
    --dropNext[channel];
    return true;
  }
};

// One connection as both ends see it. The Impl pointers do not own anything and become null
// together in Detach. The generations are taken at connect time, so each event names the run of
// the pump that the link belongs to.
struct LoopbackLink {
  ConnectionId id = 0;
  LoopbackTransport::Impl* server = nullptr;
  uint32_t serverGeneration = 0;
  LoopbackTransport::Impl* client = nullptr;
  uint32_t clientGeneration = 0;
  std::string clientAddress;
};

struct LoopbackNetwork::State {
  mutable std::mutex mutex;
  // Listening servers by port, not owned; ServerStop removes the entry.
  std::map<uint16_t, LoopbackTransport::Impl*> servers;
  uint16_t nextFreePort = kFirstFreePort;
  // Counts each connection once, though both ends hold the link.
  std::size_t links = 0;

  // Under `mutex`. Unhooks the link from both ends and tells each end as asked.
  void Detach(LoopbackLink& link, Notice toServer, Notice toClient, const std::string& reason) {
    // The caller must hold its own shared_ptr to the link: erasing the map entry and resetting
    // clientLink can drop the other references while `link` is still in use here. On a link
    // already detached both pointers are null, so a second call tells nobody and counts nothing.
    if (link.server) {
      auto& pump = link.server->server;
      // The error is posted before the disconnect, so the receiver learns the reason first.
      if (toServer == Notice::ErrorThenDisconnect) pump.Error(link.serverGeneration, link.id, reason);
      if (toServer != Notice::None) pump.Disconnected(link.serverGeneration, link.id);
      link.server->serverLinks.erase(link.id);
    }
    if (link.client) {
      auto& pump = link.client->client;
      if (toClient == Notice::ErrorThenDisconnect) pump.Error(link.clientGeneration, reason);
      if (toClient != Notice::None) pump.Disconnected(link.clientGeneration);
      if (link.client->clientLink.get() == &link) link.client->clientLink.reset();
    }
    // Has to run before the pointers are cleared, as they show whether this link is still counted.
    if (link.server || link.client) --links;
    link.server = nullptr;
    link.client = nullptr;
  }

  // Under `mutex`. The receiver's limits decide; a message it cannot take closes the link. Answers the
  // reason when it did.
  std::string DeliverToServer(LoopbackLink& link, std::span<const uint8_t> data, int channel) {
    // A link that is already detached swallows the message; the empty answer means only that this
    // call closed nothing.
    if (!link.server) return {};
    std::string bad = CheckMessage(link.server->options, data.size(), channel);
    if (!bad.empty()) {
      // The server, whose limit was broken, gets the reason; the client sees a plain disconnect.
      Detach(link, Notice::ErrorThenDisconnect, Notice::Disconnect, bad);
      return bad;
    }
    // The bytes are copied into the event, so the sender may reuse its buffer as soon as the call
    // returns.
    link.server->server.Data(link.serverGeneration, link.id, channel, {data.begin(), data.end()});
    return {};
  }

  // The mirror of DeliverToServer, also under `mutex`: the client's limits decide, and the client
  // is the end that gets the reason.
  std::string DeliverToClient(LoopbackLink& link, std::span<const uint8_t> data, int channel) {
    if (!link.client) return {};
    std::string bad = CheckMessage(link.client->options, data.size(), channel);
    if (!bad.empty()) {
      Detach(link, Notice::Disconnect, Notice::ErrorThenDisconnect, bad);
      return bad;
    }
    link.client->client.Data(link.clientGeneration, channel, {data.begin(), data.end()});
    return {};
  }
};

LoopbackNetwork::LoopbackNetwork() : state_(std::make_unique<State>()) {}
// Defined here because unique_ptr needs the complete State to destroy it, and the header only
// declares that type.
LoopbackNetwork::~LoopbackNetwork() = default;

// Initialised once even when threads race. Transports share ownership, so the hub lives as long as
// the last one using it.
std::shared_ptr<LoopbackNetwork> LoopbackNetwork::Default() {
  static const std::shared_ptr<LoopbackNetwork> shared = std::make_shared<LoopbackNetwork>();
  return shared;
}

bool LoopbackNetwork::HasServer(uint16_t port) const {
  std::lock_guard lock(state_->mutex);
  return state_->servers.count(port) != 0;
}

std::size_t LoopbackNetwork::ConnectionCount() const {
  std::lock_guard lock(state_->mutex);
  return state_->links;
}

// ---- transport ----

LoopbackTransport::LoopbackTransport(std::shared_ptr<LoopbackNetwork> network, TransportOptions options)
    : impl_(std::make_shared<Impl>()) {
  // An explicit null also means the shared hub, so `network` is set from here on.
  impl_->network = network ? std::move(network) : LoopbackNetwork::Default();
  impl_->options = std::move(options);
}

LoopbackTransport::~LoopbackTransport() { Shutdown(); }

void LoopbackTransport::ClientConnect(const std::string& address, uint16_t port) {
  auto& im = *impl_;
  if (im.client.active()) {
    Debug::LogWarning("[LoopbackTransport] ClientConnect ignored: the client is already connecting or connected");
    return;
  }
  // Begins before the lookup, so that a refusal reaches the client as an error and a disconnect
  // event, as a failed connection would, and not as a return value.
  const uint32_t generation = im.client.Begin();
  auto& net = *im.network->state_;
  std::lock_guard lock(net.mutex);
  auto found = net.servers.find(port);
  if (found == net.servers.end()) {
    im.client.Error(generation, "connection refused: nothing listens on " + address + ":" + std::to_string(port));
    im.client.Disconnected(generation);
    return;
  }
  Impl* server = found->second;
  // The server's own limit applies, before an id is used up. With maxConnections 2, a third client
  // finds size 2 and is refused.
  if (static_cast<int>(server->serverLinks.size()) >= server->options.maxConnections) {
    im.client.Error(generation, "connection refused: the server is full");
    im.client.Disconnected(generation);
    return;
  }
  auto link = std::make_shared<LoopbackLink>();
  link->id = server->nextId++;
  link->server = server;
  link->serverGeneration = server->server.generation();
  link->client = &im;
  link->clientGeneration = generation;
  link->clientAddress = im.clientAddress;
  // Both ends are hooked up before either is told, all under one lock, so no peer sees a half-made
  // link.
  server->serverLinks[link->id] = link;
  im.clientLink = link;
  ++net.links;
  server->server.Connected(link->serverGeneration, link->id, link->clientAddress);
  im.client.Connected(generation);
}

bool LoopbackTransport::ClientConnected() const { return impl_->client.connected(); }

void LoopbackTransport::ClientSend(std::span<const uint8_t> data, int channel) {
  auto& im = *impl_;
  if (!im.client.connected()) {
    Debug::LogWarning("[LoopbackTransport] ClientSend dropped: the client is not connected");
    return;
  }
  if (!SendAllowed("LoopbackTransport", "ClientSend", im.options, data.size(), channel)) return;
  // Comes after SendAllowed, so a message refused there does not use up a pending drop.
  if (im.TakeDrop(channel)) return;
  auto& net = *im.network->state_;
  // Carries the reason out of the locked block, so that logging happens with the mutex released.
  std::string closed;
  {
    std::lock_guard lock(net.mutex);
    // The local copy keeps the link alive if a refused message makes Detach reset clientLink.
    if (auto link = im.clientLink) closed = net.DeliverToServer(*link, data, channel);
  }
  if (!closed.empty()) Debug::LogWarning("[LoopbackTransport] server closed a connection: " + closed);
}

void LoopbackTransport::ClientDisconnect() {
  auto& im = *impl_;
  if (!im.client.active()) return;
  // The client closes its own pump, so Detach is asked to notify only the server.
  im.client.Close();
  auto& net = *im.network->state_;
  std::lock_guard lock(net.mutex);
  if (auto link = im.clientLink) net.Detach(*link, Notice::Disconnect, Notice::None, {});
}

bool LoopbackTransport::ServerStart(uint16_t port) {
  auto& im = *impl_;
  if (im.serverActive) {
    Debug::LogWarning("[LoopbackTransport] ServerStart ignored: the server is already running");
    return false;
  }
  auto& net = *im.network->state_;
  std::lock_guard lock(net.mutex);
  if (port == 0) {
    // 65536 tries go round the 16384 ports four times, so giving up means that all of them are
    // taken.
    for (int tries = 0; tries < 65536 && port == 0; ++tries) {
      const uint16_t candidate = net.nextFreePort;
      // Moves on even when the candidate is free, so a port just released is not handed out again
      // at once. After 65535 it returns to 49152 instead of wrapping to 0.
      net.nextFreePort = candidate == 65535 ? kFirstFreePort : static_cast<uint16_t>(candidate + 1);
      if (!net.servers.count(candidate)) port = candidate;
    }
    if (port == 0) {
      Debug::LogError("[LoopbackTransport] ServerStart failed: no free port");
      return false;
    }
  } else if (net.servers.count(port)) {
    Debug::LogError("[LoopbackTransport] ServerStart failed: port " + std::to_string(port) + " is in use");
    return false;
  }
  // Begins the pump before the port is listed, because ClientConnect copies the generation of
  // whatever server it finds.
  im.server.Begin();
  net.servers[port] = &im;
  im.serverActive = true;
  im.serverPort = port;
  return true;
}

bool LoopbackTransport::ServerActive() const { return impl_->serverActive; }

uint16_t LoopbackTransport::ServerPort() const { return impl_->serverActive ? impl_->serverPort : 0; }

void LoopbackTransport::ServerSend(ConnectionId id, std::span<const uint8_t> data, int channel) {
  auto& im = *impl_;
  if (!im.server.IsLive(id)) return;  // it may have just gone; the disconnect event tells
  if (!SendAllowed("LoopbackTransport", "ServerSend", im.options, data.size(), channel)) return;
  if (im.TakeDrop(channel)) return;
  auto& net = *im.network->state_;
  std::string closed;
  {
    std::lock_guard lock(net.mutex);
    // Looked up again under the lock: the client's thread may have detached the link since IsLive
    // answered.
    auto found = im.serverLinks.find(id);
    if (found != im.serverLinks.end()) {
      auto link = found->second;  // a refused message detaches it from the map
      closed = net.DeliverToClient(*link, data, channel);
    }
  }
  if (!closed.empty()) Debug::LogWarning("[LoopbackTransport] client closed its connection: " + closed);
}

void LoopbackTransport::ServerDisconnect(ConnectionId id) {
  auto& im = *impl_;
  auto& net = *im.network->state_;
  std::lock_guard lock(net.mutex);
  auto found = im.serverLinks.find(id);
  // Close is tried only for a link still in the map; if it answers false, the link is left as it
  // is.
  if (found == im.serverLinks.end() || !im.server.Close(id)) return;
  auto link = found->second;
  net.Detach(*link, Notice::None, Notice::Disconnect, {});
}

std::string LoopbackTransport::ServerGetClientAddress(ConnectionId id) const {
  // Asks the pump first, then the live link; an id known to neither gives an empty string.
  if (std::string known = impl_->server.AddressOf(id); !known.empty()) return known;
  auto& net = *impl_->network->state_;
  std::lock_guard lock(net.mutex);
  auto found = impl_->serverLinks.find(id);
  return found == impl_->serverLinks.end() ? std::string() : found->second->clientAddress;
}

void LoopbackTransport::ServerStop() {
  auto& im = *impl_;
  if (!im.serverActive) return;
  im.server.End();
  auto& net = *im.network->state_;
  std::lock_guard lock(net.mutex);
  // Unlisted under the same lock that detaches the links, so no client can join halfway through
  // the stop.
  net.servers.erase(im.serverPort);
  // Detach erases from serverLinks, which would break a loop over that map. The copy also keeps
  // each link alive during its own Detach.
  auto links = im.serverLinks;
  for (auto& [id, link] : links) net.Detach(*link, Notice::None, Notice::Disconnect, {});
  im.serverActive = false;
  im.serverPort = 0;
}

std::size_t LoopbackTransport::GetMaxPacketSize(int channel) const { return MaxMessageSize(impl_->options, channel); }

// Runs without the network's mutex, so a handler may send or disconnect, which locks it; a
// std::mutex must not be locked twice by one thread.
void LoopbackTransport::ClientEarlyUpdate() { impl_->client.Dispatch(*this); }

void LoopbackTransport::ServerEarlyUpdate() { impl_->server.Dispatch(*this); }

// Detaches the links first so that the peers are told, then ends both pumps. Calling it again is
// fine, as the first two steps return early when nothing is active.
void LoopbackTransport::Shutdown() {
  ClientDisconnect();
  ServerStop();
  impl_->client.End();
  impl_->server.End();
}

void LoopbackTransport::SetClientAddress(std::string address) { impl_->clientAddress = std::move(address); }

void LoopbackTransport::DropNextSends(int channel, int count) {
  // The channel indexes dropNext, so other values must not get through.
  if (channel != Channels::Reliable && channel != Channels::Unreliable) return;
  // Replaces the count and does not add to it: 3 followed by 1 leaves one send to lose. A negative
  // count means none.
  impl_->dropNext[channel] = count < 0 ? 0 : count;
}

// Goes round the sender's SendAllowed check, so oversized data or a wrong channel reaches the
// client's own limits and closes the link there.
void LoopbackTransport::InjectClientData(std::span<const uint8_t> data, int channel) {
  auto& net = *impl_->network->state_;
  std::string closed;
  {
    std::lock_guard lock(net.mutex);
    if (auto link = impl_->clientLink) closed = net.DeliverToClient(*link, data, channel);
  }
  if (!closed.empty()) Debug::LogWarning("[LoopbackTransport] client closed its connection: " + closed);
}

// The same for the server side; an id without a link is ignored.
void LoopbackTransport::InjectServerData(ConnectionId id, std::span<const uint8_t> data, int channel) {
  auto& net = *impl_->network->state_;
  std::string closed;
  {
    std::lock_guard lock(net.mutex);
    auto found = impl_->serverLinks.find(id);
    if (found != impl_->serverLinks.end()) {
      auto link = found->second;
      closed = net.DeliverToServer(*link, data, channel);
    }
  }
  if (!closed.empty())
    Debug::LogWarning("[LoopbackTransport] server closed connection " + std::to_string(id) + ": " + closed);
}

// Breaks this transport's client link; without one, nothing happens.
void LoopbackTransport::SimulateConnectionLoss() {
  auto& net = *impl_->network->state_;
  std::lock_guard lock(net.mutex);
  if (auto link = impl_->clientLink)
    net.Detach(*link, Notice::ErrorThenDisconnect, Notice::ErrorThenDisconnect, "connection lost");
}

// Breaks one link of this server; its other clients stay connected.
void LoopbackTransport::SimulateConnectionLoss(ConnectionId id) {
  auto& net = *impl_->network->state_;
  std::lock_guard lock(net.mutex);
  auto found = impl_->serverLinks.find(id);
  if (found == impl_->serverLinks.end()) return;
  auto link = found->second;
  net.Detach(*link, Notice::ErrorThenDisconnect, Notice::ErrorThenDisconnect, "connection lost");
}

}  // namespace platform
