#include "appearance/PlayerLookParts.h"

#include "appearance/CharacterVisual.h"
#include "characters/PlayerBehavior.h"
#include "characters/PlayerBody.h"
#include "items/containers/PlayerItemParts.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkServer.h"

namespace PlayerLookParts {

void AddTo(platform::GameObject& player) {
  player.AddComponent<CharacterVisual>();
  // The server draws nothing; a client's copy gets the figure's root, its anchors and labels.
  if (platform::NetworkServer::active()) return;
  platform::GameObject* root = platform::GameObject::Create("Body", &player);
  auto* body = root->AddComponent<PlayerBody>();
  // The figure itself comes from the pool "Mounts" as the look loads the body (LoadBody).
  body->body = platform::GameObject::Create("Figure", root);
  body->nameAnchor = platform::GameObject::Create("NameAnchor", root);
  body->chatAnchor = platform::GameObject::Create("ChatAnchor", root);
  body->LoadData(player.GetComponent<PlayerBehavior>());
}

platform::SpawnTemplate PlayerTemplate() {
  platform::SpawnTemplate base = PlayerItemParts::PlayerTemplate();
  auto makeBase = base.create;
  base.create = [makeBase]() -> platform::GameObject* {
    platform::GameObject* player = makeBase ? makeBase() : nullptr;
    if (player) AddTo(*player);
    return player;
  };
  return base;
}

}  // namespace PlayerLookParts
