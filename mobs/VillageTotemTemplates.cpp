/*
 * Describes the two totems as spawn templates that share one builder and differ only in name and
 * healing; the object itself is made when a template's function is called.
 */
#include "mobs/VillageTotemTemplates.h"

#include <string>

#include "mobs/Ability.h"
#include "mobs/HealAreaSkill.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics2D.h"
#include "platform/replication/NetworkIdentity.h"

namespace VillageTotemTemplates {

namespace {

platform::GameObject* MakeTotem(std::string_view name, int32_t heal) {
  platform::GameObject* totem = platform::GameObject::Create(std::string(name));
  totem->AddComponent<platform::NetworkIdentity>();
  auto* circle = totem->AddComponent<platform::CircleCollider2D>();
  // A trigger reports overlaps without pushing characters away.
  circle->isTrigger = true;
  circle->SetRadius(kRadius);
  circle->layer = KDR::Ability::Ability::kMobLayer;
  totem->AddComponent<VillageHealAreaSkill>()->healValue = heal;
  return totem;
}

platform::SpawnTemplate Totem(std::string_view name, int32_t heal) {
  // The function keeps a view of the name, not a copy, so the name must outlive the template; both
  // callers pass constants.
  return {std::string(name), platform::NetworkManager::AssetIdFromName(name),
          [name, heal] { return MakeTotem(name, heal); }};
}

}  // namespace

std::vector<platform::SpawnTemplate> Templates() {
  return {Totem(kVillageTotem, kVillageHeal), Totem(kBeginnerLandVillageTotem, kBeginnerLandHeal)};
}

}  // namespace VillageTotemTemplates
