#include "mobs/NpcTemplates.h"

#include <set>
#include <string>

#include "data/records/DataHubQueries.h"
#include "mobs/NpcBehavior.h"
#include "net/NetworkPools.h"
#include "net/NetworkTransformStripped.h"
#include "platform/engine/Physics2D.h"
#include "platform/replication/NetworkIdentity.h"

namespace BM = KDR::DataModels::BaseModels;

namespace NpcTemplates {

platform::GameObject* Build(const BM::Card& card) {
  platform::GameObject* go = platform::GameObject::Create(card.GetName(0).str());
  go->SetActive(false);
  go->AddComponent<platform::NetworkIdentity>();
  auto* npc = go->AddComponent<NpcBehavior>();
  npc->characterType = BM::CharacterType::Npc;
  npc->mobId = card.id;
  go->AddComponent<NetworkTransformStripped>();
  auto* circle = go->AddComponent<platform::CircleCollider2D>();
  circle->isTrigger = true;
  circle->radius = kContactRadius;
  return go;
}

platform::SpawnTemplate TemplateFor(std::shared_ptr<const BM::Card> card) {
  const std::string name = card ? card->GetName(0).str() : std::string();
  return {name, platform::NetworkManager::AssetIdFromName(name),
          [card = std::move(card)]() -> platform::GameObject* { return card ? Build(*card) : nullptr; }};
}

std::vector<platform::Ref<NetworkPools>> CreatePools() {
  platform::GameObject* root = platform::GameObject::Create("NpcPools");
  std::vector<platform::Ref<NetworkPools>> pools;
  std::set<std::string, std::less<>> named;
  for (const std::shared_ptr<BM::Card>& card : BM::GetAllCards()) {
    if (!card || card->equipmentType != BM::EquipmentType::Npc || card->GetName(0).empty()) continue;
    if (!named.insert(card->GetName(0).str()).second) continue;
    platform::GameObject* holder = platform::GameObject::Create(std::string("Pool ") + card->GetName(0).str(), root);
    auto* pool = holder->AddComponent<NetworkPools>();
    pool->templatePrefab = TemplateFor(card);
    pool->count = kPoolSize;
    pools.emplace_back(pool);
  }
  return pools;
}

}  // namespace NpcTemplates
