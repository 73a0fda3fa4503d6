/*
 * Describes how the "Player" object is spawned: the asset id is derived from that same name, and
 * the factory builds a new object per call.
 */
#include "session/PlaceholderPlayer.h"

#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkIdentity.h"

platform::SpawnTemplate PlaceholderPlayer::Template() {
  return {"Player", platform::NetworkManager::AssetIdFromName("Player"), [] {
            platform::GameObject* go = platform::GameObject::Create("Player");
            go->AddComponent<platform::NetworkIdentity>();
            go->AddComponent<PlaceholderPlayer>();
            return go;
          }};
}
