/*
 * Builds the spawn templates of the map's chests and keys from one shared recipe. Each template
 * pairs a name and the asset id computed from it with a factory that assembles a new object per
 * call. The same name also picks the figure sheet, so changing it changes the id and the picture
 * together.
 */
#include "apps/common/MapItemTemplates.h"

#include <string>

#include "appearance/FigureLook.h"
#include "net/NetworkTransformStripped.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics2D.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkServer.h"
#include "world/manager/ChestKeyManager.h"
#include "world/view/MapItemBehavior.h"
#include "world/view/SortingObject.h"

namespace app {

namespace {

// What a player touches to open a chest, or walks over with a key.
constexpr float kContactRadius = 0.6f;

template <class Item>
platform::SpawnTemplate Template(const char* name) {
  // The factory keeps the bare pointer, so the name's characters must outlive every copy of the
  // template.
  return platform::SpawnTemplate{name, platform::NetworkManager::AssetIdFromName(name), [name] {
                                   platform::GameObject* go = platform::GameObject::Create(name);
                                   // Stays inactive while its components are added and is returned
                                   // that way; activating it is left to the caller.
                                   go->SetActive(false);
                                   go->AddComponent<platform::NetworkIdentity>();
                                   go->AddComponent<Item>();
                                   go->AddComponent<NetworkTransformStripped>();
                                   auto* circle = go->AddComponent<platform::CircleCollider2D>();
                                   circle->isTrigger = true;
                                   circle->SetRadius(kContactRadius);
                                   // Checked when the factory runs, not when the list is built: a
                                   // process with an active server gets no figure or sorting.
                                   if (!platform::NetworkServer::active()) {
                                     FigureLook::Create("Figure", go,
                                                        FigureLook::SheetPath(FigureLook::kMapItems, name));
                                     go->AddComponent<SortingObject>();
                                   }
                                   return go;
                                 }};
}

}  // namespace

std::vector<platform::SpawnTemplate> MapItemTemplates() {
  // The two chests differ only by name, as do the two keys; the item type sets the behavior.
  return {Template<ChestBehavior>(ChestKeyManager::DIAMOND_CHEST_TEMPLATE_NAME),
          Template<ChestBehavior>(ChestKeyManager::UNDEAD_CHEST_TEMPLATE_NAME),
          Template<KeyBehavior>(ChestKeyManager::DIAMOND_KEY_TEMPLATE_NAME),
          Template<KeyBehavior>(ChestKeyManager::UNDEAD_KEY_TEMPLATE_NAME)};
}

}  // namespace app
