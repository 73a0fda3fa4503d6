#include "mobs/PetTemplates.h"

#include <set>

#include "data/records/DataHubQueries.h"
#include "mobs/PetFollowBehavior.h"
#include "platform/engine/ObjectPool.h"
#include "platform/media/Animator.h"
#include "platform/widgets/Text.h"

namespace BM = KDR::DataModels::BaseModels;

namespace PetTemplates {

platform::GameObject* Build(const std::string& name) {
  platform::GameObject* pet = platform::GameObject::Create(name);
  pet->SetActive(false);
  platform::GameObject* body = platform::GameObject::Create("Body", pet);
  auto* walk = body->AddComponent<platform::Animator>();
  auto* behavior = pet->AddComponent<PetFollowBehavior>();
  behavior->body = body;
  behavior->animator = walk;
  auto* collection = platform::GameObject::Create("Collection", pet)->AddComponent<platform::Animator>();
  collection->AddState(AnimationHelper::PetCollectionDefaultState, 1);
  behavior->collectionAnimator = collection;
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
    if (!named.insert(name).second) continue;
    const std::string key = std::string(kPool) + "/" + name;
    if (pools.HasPool(key)) continue;
    pools.CreatePool(key, [name] { return Build(name); });
  }
  return static_cast<int>(named.size());
}

}  // namespace PetTemplates
