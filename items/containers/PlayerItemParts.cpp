/*
 * Extends the base player template by wrapping its create function: each object the wrapped
 * function makes gets its item, health, buff and effect components before the caller sees it.
 */
#include "items/containers/PlayerItemParts.h"

#include "characters/PlayerBehavior.h"
#include "items/containers/CharacterBuffs.h"
#include "items/containers/CharacterCollection.h"
#include "items/containers/CharacterEffects.h"
#include "items/containers/CharacterEquipments.h"
#include "items/containers/CharacterHealth.h"
#include "items/containers/CharacterIngredient.h"
#include "items/containers/CharacterInventory.h"
#include "items/containers/CharacterTitleEquipment.h"
#include "platform/engine/GameObject.h"

namespace PlayerItemParts {

void AddTo(platform::GameObject& player) {
  player.AddComponent<CharacterEquipments>();
  player.AddComponent<CharacterInventory>();
  player.AddComponent<CharacterIngredient>();
  player.AddComponent<CharacterCollection>();
  player.AddComponent<CharacterTitleEquipment>();
  player.AddComponent<CharacterHealth>();
  player.AddComponent<CharacterBuffs>();
  player.AddComponent<CharacterEffects>();
}

platform::SpawnTemplate PlayerTemplate() {
  platform::SpawnTemplate base = PlayerBehavior::Template();
  auto makeBase = base.create;
  // The old function is captured by value, since `base` is a local and its create member is
  // overwritten here. An empty function or a null object comes out as null, with nothing added.
  base.create = [makeBase]() -> platform::GameObject* {
    platform::GameObject* player = makeBase ? makeBase() : nullptr;
    if (player) AddTo(*player);
    return player;
  };
  return base;
}

}  // namespace PlayerItemParts
