/*
 * Files each clan building's body under its building id, so that placement code can find the
 * body's grid and show or hide it, and builds the pooled bodies that carry such a grid. Register
 * fills the map from the character on the body, TryGet reads it with a check of the clan, and
 * Unregister takes the entry out on disable, on destroy and before a new registration.
 */
#include "clans/placement/BuildingPlacementGridOwner.h"

#include <map>

#include "characters/CharacterBehavior.h"
#include "characters/CharacterBody.h"
#include "clans/BuildingFigure.h"
#include "clans/placement/BuildingPlacementGhost.h"
#include "data/records/Card.h"
#include "data/records/CharacterKinds.h"
#include "data/records/DataHubQueries.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/ObjectPool.h"
#include "platform/media/SpriteRenderer.h"

namespace {

using OwnerMap = std::map<std::string, platform::Ref<BuildingPlacementGridOwner>, std::less<>>;

// The map holds references and does not own the owners, so a lookup has to expect an entry that
// resolves to null.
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
  // The same component can be given another body's data later, so the entry under the old id goes
  // first; otherwise the old id would still lead here.
  Unregister();
  // Set before the checks below, so HideBuildingRange also works for a body that ends up not being
  // filed.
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
  // The entry is erased just when it still points to this owner. If a newer body has registered
  // the same id, the older one going away must leave that entry alone.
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
  // An id filed under a different clan gives the same null as an unknown id.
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

platform::GameObject* BuildingPlacementGridOwner::BuildBody(const std::string& cardName) {
  platform::GameObject* root = platform::GameObject::Create(cardName + " Body");
  // The root stays inactive while its parts are added, so the half-built body is not shown and the
  // grid is assigned before the body is put to use.
  root->SetActive(false);
  auto* body = root->AddComponent<CharacterBody>();
  body->body = platform::GameObject::Create("Figure", root);
  body->nameAnchor = platform::GameObject::Create("NameAnchor", root);
  BuildingFigure::Dress(*body, cardName);
  platform::GameObject* gridObject = platform::GameObject::Create("PlacementGrid", root);
  gridObject->AddComponent<platform::SpriteRenderer>();
  gridObject->transform().SetLocalScale({3, 3, 1});
  auto* owner = root->AddComponent<BuildingPlacementGridOwner>();
  owner->placementGrid = gridObject->AddComponent<BuildingPlacementGrid>();
  gridObject->SetActive(false);
  return root;
}

void BuildingPlacementGridOwner::CreateClientBodyPools() {
  namespace BM = KDR::DataModels::BaseModels;
  platform::ObjectPools& pools = platform::ObjectPools::Current();
  for (const std::shared_ptr<BM::Card>& card : BM::GetAllCards()) {
    if (!card || card->equipmentType != BM::EquipmentType::Building || card->GetName(0).empty()) continue;
    const std::string name = card->GetName(0).str();
    const std::string pool = "Characters/" + name + " Body";
    // The name is captured by value because the pool keeps the function beyond this turn of the
    // loop.
    if (!pools.HasPool(pool)) pools.CreatePool(pool, [name] { return BuildBody(name); });
  }
}
