// The server's inbound path. One server runs for the whole process; each input is one client that
// connects, sends batches and leaves:
//
//   byte 0: bit 0 the client stays unauthenticated, bit 1 it is given a player first, bit 2 the
//           batches are built from the input (else taken as they are)
//   then, per batch: a byte whose bit 0 picks the unreliable channel, and
//     as they are: u16 length, that many bytes, handed over as the transport would;
//     built:       1 to 4 messages, each a byte choosing a message (even) or a command (odd), a byte
//                  choosing which, a byte of length and that many bytes of body or arguments.
//
// Built batches reach every message the process knows and every command registered, on the
// client's own objects, so the fuzzer need not find ids and hashes first. As messages and networked
// objects land, add them to ServerBoundMessages and MakePlayer below.
#include <algorithm>
#include <memory>
#include <vector>

#include "data/records/AuthMessages.h"
#include "fuzz/FuzzTargets.h"
#include "net/GameSynDataBehavior.h"
#include "net/GeneratedNetworkCode.h"
#include "net/NetworkTransformStripped.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/Batcher.h"
#include "platform/replication/NetworkAuthenticator.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkManager.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/RemoteCalls.h"
#include "platform/transport/LoopbackTransport.h"

namespace fuzz {
namespace {

using namespace platform;
namespace BM = KDR::DataModels::BaseModels;

template <class... T>
struct MessageList {};

// Messages clients send the server before the subsystems that answer them exist: a stand-in handler
// reads each whole, as theirs will.
using ServerBoundMessages =
    MessageList<BM::Login1Msg, BM::PhoneVerifyOtpMsg, BM::ForgetPasswordMsg, BM::VerifyForgetPasswordMsg,
                BM::ChangePassMsg1, BM::LinkAccountMsg1, BM::UpdateInfoMsg>;

// What a client owns on the server: every networked component that takes commands.
GameObject* MakePlayer() {
  GameObject* go = GameObject::Create("Player");
  go->AddComponent<NetworkIdentity>();
  go->AddComponent<NetworkTransformStripped>()->syncDirection = SyncDirection::ClientToServer;
  go->AddComponent<GameSynDataBehavior>();
  return go;
}

SpawnTemplate PlayerTemplate() { return {"Player", NetworkManager::AssetIdFromName("Player"), &MakePlayer}; }

// Accepts a connection at once unless told to leave it waiting.
class GateAuthenticator : public NetworkAuthenticator {
 public:
  bool accept = true;
  void OnServerAuthenticate(RemoteClient* connection) override {
    if (accept) ServerAccept(connection);
  }
};

// What a reader took in, written and read again, writes the same bytes: reader and writer agree.
// (The dispatcher would log and swallow a failure here, so it ends the run itself.)
template <class T>
void CheckRoundTrip(const T& message) {
  try {
    NetworkWriter first;
    first.Write(message);
    NetworkReader r(first.ToSpan());
    const T again = MessageHandlers::ReadWhole<T>(r);
    NetworkWriter second;
    second.Write(again);
    Require(std::ranges::equal(first.ToSpan(), second.ToSpan()), "a message reads back as it was written");
  } catch (const std::exception& e) {
    Require(false, std::string("what a reader takes, the writer writes and the reader takes again: ") + e.what());
  }
}

template <class... T>
void RegisterServerBound(MessageList<T...>) {
  (NetworkServer::RegisterHandler<T>([](RemoteClient&, const T& m) { CheckRoundTrip(m); }, false), ...);
}

struct Server {
  Engine engine{EngineOptions{"fuzz-server", true, -1}};
  std::shared_ptr<LoopbackNetwork> network = std::make_shared<LoopbackNetwork>();
  std::shared_ptr<LoopbackTransport> transport = std::make_shared<LoopbackTransport>(network);
  std::shared_ptr<LoopbackTransport> client = std::make_shared<LoopbackTransport>(network);
  NetworkManager* manager = nullptr;
  GateAuthenticator* gate = nullptr;
  uint16_t port = 0;
  std::vector<uint16_t> messages;                // every message id the process knows
  std::vector<const RemoteCallEntry*> commands;  // every command registered

  Server() {
    Debug::SetConsoleOutput(false);
    GeneratedNetworkCode::InitReadWriters();
    EngineScope scope(engine);
    Destroy(MakePlayer());  // its classes register their remote calls when first made
    GameObject* go = GameObject::Create("NetworkManager");
    gate = go->AddComponent<GateAuthenticator>();
    manager = go->AddComponent<NetworkManager>();
    manager->transport = transport;
    manager->port = 0;
    manager->authenticator = gate;
    manager->playerPrefab = PlayerTemplate();
    Require(manager->StartServer(), "the server starts");
    port = NetworkServer::port();
    RegisterServerBound(ServerBoundMessages{});
    for (uint32_t id = 0; id <= 0xffff; ++id) {
      if (!NetworkMessages::NameOf(static_cast<uint16_t>(id)).empty()) messages.push_back(static_cast<uint16_t>(id));
      const RemoteCallEntry* entry = RemoteProcedureCalls::Find(static_cast<uint16_t>(id));
      if (entry && entry->type == RemoteCallType::Command) commands.push_back(entry);
    }
    Require(!messages.empty() && !commands.empty(), "there are messages and commands to reach");
  }

  void Tick() {
    engine.Tick(1.0f / 60);
    client->ClientEarlyUpdate();
  }
};

// Made once and kept for the whole process: what a run leaves is the next run's starting point.
Server& TheServer() {
  static Server* server = new Server;
  return *server;
}

std::vector<uint8_t> BuildBatch(Server& s, Input& in, NetworkIdentity* player, int channel) {
  Batcher batcher;
  const int count = 1 + in.Byte() % 4;
  for (int i = 0; i < count && !in.empty(); ++i) {
    const uint8_t kind = in.Byte();
    const uint8_t which = in.Byte();
    const auto body = in.Take(in.Byte());
    NetworkWriter w;
    if (kind % 2 == 0) {
      w.WriteUShort(s.messages[which % s.messages.size()]);
      w.WriteRaw(body);
    } else {
      const RemoteCallEntry* entry = s.commands[which % s.commands.size()];
      CommandMessage command;
      command.netId = player ? player->netId() : kind;
      command.componentIndex = static_cast<uint8_t>(kind >> 1) % 4;
      command.functionHash = entry->id;
      command.payload = body;
      NetworkMessages::Pack(command, w);
    }
    batcher.AddMessage(w.ToSpan(), 1.0, s.transport->GetMaxPacketSize(channel));
  }
  std::vector<uint8_t> out;
  // One batch is enough: later ones would only repeat the framing.
  batcher.Flush([&](std::span<const uint8_t> batch) {
    if (out.empty()) out.assign(batch.begin(), batch.end());
  });
  return out;
}

}  // namespace

int ServerInbound(const uint8_t* data, std::size_t size) {
  Server& s = TheServer();
  EngineScope scope(s.engine);
  Input in(data, size);
  const uint8_t flags = in.Byte();
  s.gate->accept = (flags & 1) == 0;
  s.client->ClientConnect("127.0.0.1", s.port);
  s.Tick();
  const auto connections = NetworkServer::Connections();
  Require(!connections.empty(), "the client's connection is raised");
  RemoteClient* connection = connections.back();
  const int id = connection->connectionId();
  if ((flags & 2) && connection->isAuthenticated)
    NetworkServer::AddPlayerForConnection(connection, NetworkManager::Instantiate(PlayerTemplate()));

  while (!in.empty()) {
    connection = NetworkServer::FindConnection(id);
    if (!connection || connection->isClosing()) break;  // it said something wrong and was closed
    const int channel = in.Byte() & 1 ? Channels::Unreliable : Channels::Reliable;
    std::vector<uint8_t> batch;
    if (flags & 4) {
      batch = BuildBatch(s, in, connection->identity(), channel);
    } else {
      const auto bytes = in.Take(in.U16());
      batch.assign(bytes.begin(), bytes.end());
    }
    // No transport hands over more than its channel takes.
    if (batch.size() > s.transport->GetMaxPacketSize(channel)) batch.resize(s.transport->GetMaxPacketSize(channel));
    s.transport->InjectServerData(id, batch, channel);
    s.Tick();
  }

  // The client leaves: the server forgets it and everything it owned.
  s.client->ClientDisconnect();
  for (int i = 0; i < 8 && NetworkServer::FindConnection(id); ++i) s.Tick();
  Require(NetworkServer::FindConnection(id) == nullptr, "a connection that left is forgotten");
  Require(NetworkServer::SpawnedCount() == 0, "a connection's objects go with it");
  return 0;
}

}  // namespace fuzz
