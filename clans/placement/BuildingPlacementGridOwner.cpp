#include "clans/placement/BuildingPlacementGridOwner.h"

#include <map>

#include "characters/CharacterBehavior.h"
#include "characters/CharacterBody.h"
#include "clans/placement/BuildingPlacementGhost.h"
#include "data/records/CharacterKinds.h"
#include "platform/engine/ContextLocal.h"

namespace {

using OwnerMap = std::map<std::string, platform::Ref<BuildingPlacementGridOwner>, std::less<>>;

OwnerMap& Owners() {
  static const platform::ContextLocal<OwnerMap> owners;
  return owners.Get();
}

}  // namespace

void BuildingPlacementGridOwner::Awake() {
  if (BuildingPlacementGrid* grid = placementGrid.get()) grid->SetVisible(false);
}

void BuildingPlacementGridOwner::OnDisable() {
  Unregister();
  if (BuildingPlacementGrid* grid = placementGrid.get()) grid->SetVisible(false);
}

void BuildingPlacementGridOwner::Register(CharacterBody* body) {
  Unregister();
  characterBody = body;
  const CharacterBehavior* character = body ? body->character() : nullptr;
  if (!character || character->characterType != KDR::DataModels::BaseModels::CharacterType::Building) return;
  const std::string id = character->userName.Value().str();
  const std::string clan = character->clanId.Value().str();
  if (id.empty() || clan.empty()) return;
  buildingId = id;
  ownerClanId = clan;
  Owners()[buildingId] = this;
}

void BuildingPlacementGridOwner::Unregister() {
  OwnerMap& owners = Owners();
  if (auto it = owners.find(buildingId); !buildingId.empty() && it != owners.end() && it->second.get() == this)
    owners.erase(it);
  buildingId.clear();
  ownerClanId.clear();
  characterBody = nullptr;
}

BuildingPlacementGridOwner* BuildingPlacementGridOwner::TryGet(const std::string& id, const std::string& clanId) {
  if (id.empty() || clanId.empty()) return nullptr;
  const OwnerMap& owners = Owners();
  const auto it = owners.find(id);
  BuildingPlacementGridOwner* owner = it == owners.end() ? nullptr : it->second.get();
  return owner && owner->ownerClanId == clanId ? owner : nullptr;
}

void BuildingPlacementGridOwner::HideBuildingRange() {
  if (CharacterBody* body = characterBody.get()) body->SetAreaGlowVisible(false, 0);
}

void BuildingPlacementGridOwner::SetPlacementGridVisible(bool visible) {
  BuildingPlacementGrid* grid = placementGrid.get();
  if (!grid) return;
  grid->SetColor(occupiedColor);
  grid->SetVisible(visible);
}
