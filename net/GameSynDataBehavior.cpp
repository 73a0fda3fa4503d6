#include "net/GameSynDataBehavior.h"

#include "net/ServiceLink.h"
#include "platform/replication/NetworkIdentity.h"

void GameSynDataBehavior::OnStartServer() {
  time = 0;
  // Every client needs it wherever its player stands.
  if (platform::NetworkIdentity* identity = netIdentity()) identity->visibility = platform::Visibility::ForceShown;
  RegisterWithServices();
}

void GameSynDataBehavior::OnStartClient() { RegisterWithServices(); }

void GameSynDataBehavior::RegisterWithServices() {
  if (IWorldEventDataHub* hub = ServiceLink<IWorldEventDataHub>::Get()) hub->SetGameSynDataBehavior(this);
  if (IWorldEventManager* events = ServiceLink<IWorldEventManager>::Get()) events->SetGameSynDataBehavior(this);
}

void GameSynDataBehavior::Update() {
  IWorldEventManager* events = ServiceLink<IWorldEventManager>::Get();
  if (!events) return;
  using KDR::DataModels::BaseModels::GameEventId;
  const float shard = timeX2ShardEvent.Value();
  if (shard > 0) {
    events->SetEventRunning(GameEventId::x2Shard, true);
    events->SetEventDuration(GameEventId::x2Shard, shard);
  } else {
    events->SetEventRunning(GameEventId::x2Shard, false);
  }
}
