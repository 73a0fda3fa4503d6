#pragma once
// The networked world of the replication tests (a server and two clients over the loopback
// transport, each in its own engine context), with helpers to give every peer the same templates and
// to find an object's server and client copies.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/replication/tests/ReplicationTestSupport.h"

namespace nt {

using namespace platform;
using rt::Peer;
using rt::World;

// A world over one loopback hub.
class NetWorld : public ::testing::Test {
 protected:
  std::shared_ptr<LoopbackNetwork> hub = std::make_shared<LoopbackNetwork>();
  World world{[this] { return std::make_shared<LoopbackTransport>(hub); }};
  LogCapture log;

  // Every peer learns the template (before the clients start).
  void AddTemplate(const SpawnTemplate& t) {
    for (Peer* p : {&world.server, &world.a, &world.b}) p->manager->spawnPrefabs.push_back(t);
  }
  void SetPlayerTemplate(const SpawnTemplate& t) {
    for (Peer* p : {&world.server, &world.a, &world.b}) p->manager->playerPrefab = t;
  }
  // Instantiates and spawns a template on the server at the position.
  NetworkIdentity* SpawnOnServer(const SpawnTemplate& t, Vector3 position) {
    return world.server.In([&]() -> NetworkIdentity* {
      GameObject* go = NetworkManager::Instantiate(t);
      go->transform().SetPosition(position);
      if (!NetworkServer::Spawn(go)) return nullptr;
      return go->GetComponent<NetworkIdentity>();
    });
  }
  static NetworkIdentity* CopyOn(Peer& p, uint32_t netId) {
    return p.In([netId] { return NetworkClient::FindSpawned(netId); });
  }
  NetworkIdentity* ServerObject(uint32_t netId) {
    return world.server.In([netId] { return NetworkServer::FindSpawned(netId); });
  }
  // The server's copy of the client's player.
  NetworkIdentity* ServerPlayerOf(Peer& p) { return ServerObject(World::LocalHero(p)->netId()); }
  bool Sees(Peer& p, uint32_t netId) { return CopyOn(p, netId) != nullptr; }
};

}  // namespace nt
