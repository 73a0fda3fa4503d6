/*
 * Builds the spawnable zone objects, each with a network identity and a ZoneBehavior of its kind.
 * Templates pairs each name with an asset id derived from it and a builder that runs MakeZone on
 * demand.
 */
#include "mobs/AreaObjectTemplates.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Physics2D.h"
#include "platform/replication/NetworkIdentity.h"
#include "world/manager/ZoneBehavior.h"

namespace AreaObjectTemplates {

namespace {

platform::GameObject* MakeZone(std::string_view name, MapZoneType kind, float triggerRadius) {
  platform::GameObject* object = platform::GameObject::Create(std::string(name));
  object->AddComponent<platform::NetworkIdentity>();
  // A radius of 0 leaves the object without a collider, so nothing can enter it.
  if (triggerRadius > 0) {
    auto* circle = object->AddComponent<platform::CircleCollider2D>();
    circle->isTrigger = true;
    circle->SetRadius(triggerRadius);
    circle->layer = kZoneLayer;
  }
  object->AddComponent<ZoneBehavior>()->mapZoneType = kind;
  return object;
}

platform::SpawnTemplate Zone(std::string_view name, MapZoneType kind, float triggerRadius) {
  // The builder captures `name` as a view, so its text must outlive the template, as the constants
  // passed by Templates do.
  return {std::string(name), platform::NetworkManager::AssetIdFromName(name),
          [name, kind, triggerRadius] { return MakeZone(name, kind, triggerRadius); }};
}

}  // namespace

std::vector<platform::SpawnTemplate> Templates() {
  // Only the white village's zone is entered by anything; the other two mark their place.
  return {Zone(kWhiteVillage, MapZoneType::Viking, kVikingZoneRadius), Zone(kFireCraft, MapZoneType::FireCraft, 0),
          Zone(kJail, MapZoneType::Jail, 0)};
}

}  // namespace AreaObjectTemplates
