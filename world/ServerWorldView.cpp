/*
 * Keeps a list of the networked objects spawned here, each with its template name and requested
 * position, so that a repeated request makes no second object and a land's removal finds those on
 * its cells. Objects can die elsewhere, so spawning and land removal prune the list first. Mobs
 * and map chunks are not in it and are handed on to the mob manager and RuntimeLandData.
 */
#include "world/ServerWorldView.h"

#include <algorithm>

#include "core/utils/Numeric.h"
#include "net/SpawnTemplates.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkManager.h"
#include "platform/replication/NetworkServer.h"
#include "world/generation/RuntimeLandData.h"
#include "world/ports/IMobManager.h"

void ServerWorldView::SpawnNetworkObject(std::string_view templateName, platform::Vector3 position) {
  const std::string name(templateName);
  if (!platform::NetworkServer::active()) {
    platform::Debug::LogWarning(std::string("[ServerWorldView] ") + name +
                                " is not spawned: the server is not running");
    return;
  }
  // A dead object's entry would otherwise still match below and keep its replacement from being
  // spawned.
  Prune();
  // The match is exact and ignores z: after a spawn at (4, 7, 0), a request for the same template
  // at (4, 7, 2) is dropped.
  const bool present = std::any_of(spawned_.begin(), spawned_.end(), [&](const Spawned& s) {
    return s.templateName == name && s.position.x == position.x && s.position.y == position.y;
  });
  if (present) return;
  const platform::SpawnTemplate* spawnable = GetSpawnTemplate(platform::NetworkManager::Instance(), templateName);
  platform::GameObject* object = spawnable ? platform::NetworkManager::Instantiate(*spawnable) : nullptr;
  if (!object) {
    if (missing_.insert(name).second)
      platform::Debug::LogError(std::string("[ServerWorldView] No spawnable template \"") + name +
                                "\" is registered: a configuration error, nothing of it is spawned");
    return;
  }
  object->transform().SetPosition(position);
  // An object that fails to spawn is destroyed and not recorded, so a later request can try again.
  if (!platform::NetworkServer::Spawn(object)) {
    platform::Debug::LogError(std::string("[ServerWorldView] ") + name + " could not be spawned");
    platform::Destroy(object);
    return;
  }
  spawned_.push_back({name, position, platform::Ref<platform::GameObject>(object)});
}

void ServerWorldView::RemoveLandBackground(const RuntimeLandData& land) {
  Prune();
  std::vector<platform::GameObject*> leaving;
  std::erase_if(spawned_, [&](const Spawned& s) {
    // The requested position decides, not where the object stands now: (10.4, -3.6) counts as cell
    // (10, -4).
    const platform::Vector2Int cell(KDR::Numeric::RoundToInt(s.position.x), KDR::Numeric::RoundToInt(s.position.y));
    if (!land.Contains(cell)) return false;
    leaving.push_back(s.object.get());
    return true;
  });
  // Destroyed only after their entries are gone, so spawned_ is not being walked while objects are
  // torn down.
  for (platform::GameObject* object : leaving) platform::NetworkServer::Destroy(object);
}

void ServerWorldView::DespawnMob(MobBehavior& mob) {
  if (IMobManager* mobs = platform::Service<IMobManager>::Get()) return mobs->DespawnMob(mob);
  // Mobs are spawned through the mob manager: without one this mob was not made by the server.
  platform::Debug::LogWarning("[ServerWorldView] A mob is left as it is: no mob manager runs");
}

void ServerWorldView::DestroyMapChunks(std::span<MapBehavior* const> chunks) {
  RuntimeLandData::DestroyServerChunks(std::vector<MapBehavior*>(chunks.begin(), chunks.end()));
}

std::size_t ServerWorldView::SpawnedCount() const {
  // A const method cannot prune, so dead entries are skipped in the count instead.
  return static_cast<std::size_t>(
      std::count_if(spawned_.begin(), spawned_.end(), [](const Spawned& s) { return s.object.get() != nullptr; }));
}

void ServerWorldView::Prune() {
  std::erase_if(spawned_, [](const Spawned& s) { return s.object.get() == nullptr; });
}
