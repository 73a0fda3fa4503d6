/*
 * Builds the pets that the object pools hand out and sets up one pool for each distinct pet card
 * name. The pool setup goes through the static cards and gives each new pool a factory that runs
 * the builder under that name, so a pet's name, its pool key and its sheet path all come from the
 * same string.
 */
#include "mobs/PetTemplates.h"

#include <set>

#include "appearance/FigureLook.h"
#include "data/records/DataHubQueries.h"
#include "mobs/PetFollowBehavior.h"
#include "platform/engine/ObjectPool.h"
#include "platform/media/Animator.h"
#include "platform/media/SortingGroup.h"
#include "platform/widgets/Text.h"

namespace BM = KDR::DataModels::BaseModels;

namespace PetTemplates {

platform::GameObject* Build(const std::string& name) {
  platform::GameObject* pet = platform::GameObject::Create(name);
  // Switched off before its parts are attached, so a half-wired pet is not active in the scene.
  pet->SetActive(false);
  pet->AddComponent<platform::SortingGroup>();
  // Its walk (run, idle0) from the pet's own sheet, and over it the look of the owner's pet skin.
  FigureLook* body = FigureLook::Create("Body", pet, FigureLook::SheetPath(FigureLook::kPets, name));
  auto* behavior = pet->AddComponent<PetFollowBehavior>();
  behavior->body = &body->gameObject();
  behavior->animator = body->animator;
  FigureLook* collection = FigureLook::Create("Collection", pet, FigureLook::SheetPath(FigureLook::kPets, kSkins), 1);
  // A sheet without the skins' looks still leaves the state every pet holds.
  if (!collection->animator->HasState(platform::Animator::StringToHash(AnimationHelper::PetCollectionDefaultState)))
    collection->animator->AddState(AnimationHelper::PetCollectionDefaultState, 1);
  behavior->collectionAnimator = collection->animator;
  behavior->shadow = platform::GameObject::Create("Shadow", pet);
  behavior->nameText = platform::GameObject::Create("Name", pet)->AddComponent<platform::Text>();
  return pet;
}

int CreatePools() {
  platform::ObjectPools& pools = platform::ObjectPools::Current();
  std::set<std::string, std::less<>> named;
  for (const std::shared_ptr<BM::Card>& card : BM::GetAllCards()) {
    if (!card || card->equipmentType != BM::EquipmentType::Pet || card->GetName(0).empty()) continue;
    const std::string name = card->GetName(0).str();
    // Two cards may share a name; the second is dropped here, since the name is the pool key.
    if (!named.insert(name).second) continue;
    const std::string key = std::string(kPool) + "/" + name;
    if (pools.HasPool(key)) continue;
    // The factory holds its own copy of the name, because it may run after this loop's string is
    // gone.
    pools.CreatePool(key, [name] { return Build(name); });
  }
  return static_cast<int>(named.size());
}

}  // namespace PetTemplates
