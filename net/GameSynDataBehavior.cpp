/*
 * Makes the networked object that carries the event state, hands it to the local services and
 * feeds one of its timers to the event manager. The server and client start hooks both end in
 * RegisterWithServices, so either side can reach the object through its data hub and event
 * manager. Update then runs on its own, looking the event manager up each frame.
 */
#include "net/GameSynDataBehavior.h"

#include "data/ports/IDataHub.h"
#include "net/ports/IEventManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkManager.h"

platform::SpawnTemplate GameSynDataBehavior::Template() {
  return {"GameSynData", platform::NetworkManager::AssetIdFromName("GameSynData"), [] {
            platform::GameObject* go = platform::GameObject::Create("GameSynData");
            go->AddComponent<platform::NetworkIdentity>()->assetId =
                platform::NetworkManager::AssetIdFromName("GameSynData");
            go->AddComponent<GameSynDataBehavior>();
            return go;
          }};
}

void GameSynDataBehavior::OnStartServer() {
  time = 0;
  // Every client needs it wherever its player stands.
  if (platform::NetworkIdentity* identity = netIdentity()) identity->visibility = platform::Visibility::ForceShown;
  RegisterWithServices();
}

void GameSynDataBehavior::OnStartClient() { RegisterWithServices(); }

void GameSynDataBehavior::RegisterWithServices() {
  using KDR::DataModels::BaseModels::IDataHub;
  // Either service may be absent; it is then skipped and not told later by this call.
  if (IDataHub* hub = platform::Service<IDataHub>::Get()) hub->SetGameSynDataBehavior(this);
  if (IEventManager* events = platform::Service<IEventManager>::Get()) events->SetGameSynDataBehavior(this);
}

void GameSynDataBehavior::Update() {
  IEventManager* events = platform::Service<IEventManager>::Get();
  if (!events) return;
  using KDR::DataModels::BaseModels::GameEventId;
  const float shard = timeX2ShardEvent.Value();
  // A value of 30 marks the event running with 30 left; at 0 or below it is stopped and its last
  // duration stays untouched.
  if (shard > 0) {
    events->SetEventRunning(GameEventId::x2Shard, true);
    events->SetEventDuration(GameEventId::x2Shard, shard);
  } else {
    events->SetEventRunning(GameEventId::x2Shard, false);
  }
}
