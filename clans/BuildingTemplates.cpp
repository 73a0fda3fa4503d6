#include "clans/BuildingTemplates.h"

#include <set>
#include <string>

#include "characters/PlayerBehavior.h"
#include "clans/BuildingSyncBehavior.h"
#include "clans/BuildingSyncRoyalty.h"
#include "clans/BuildingUpdateHandler.h"
#include "data/model/GameConst.h"
#include "data/records/DataHubQueries.h"
#include "items/containers/PlayerItemParts.h"
#include "mobs/MerchandiseSkill.h"
#include "net/NetworkPools.h"

namespace BM = KDR::DataModels::BaseModels;

namespace BuildingTemplates {

platform::GameObject* Build(const BM::Card& card) {
  platform::GameObject* go = PlayerItemParts::PlayerTemplate().create();
  if (!go) return nullptr;
  go->SetName(card.GetName(0).str());
  auto* player = go->GetComponent<PlayerBehavior>();
  player->characterType = BM::CharacterType::Building;
  player->mobId = card.id;
  auto* sync = go->AddComponent<BuildingSyncBehavior>();
  sync->building = player;
  go->AddComponent<BuildingSyncRoyalty>();
  go->AddComponent<BuildingUpdateHandler>()->Init(player);
  if (card.id == GameConst::MACHANDISE_BUILDING) go->AddComponent<MerchandiseSkill>()->characterBehavior = player;
  return go;
}

platform::SpawnTemplate TemplateFor(std::shared_ptr<const BM::Card> card) {
  const std::string name = card ? card->GetName(0).str() : std::string();
  return {name, platform::NetworkManager::AssetIdFromName(name),
          [card = std::move(card)]() -> platform::GameObject* { return card ? Build(*card) : nullptr; }};
}

std::vector<platform::Ref<NetworkPools>> CreatePools() {
  platform::GameObject* root = platform::GameObject::Create("BuildingPools");
  std::vector<platform::Ref<NetworkPools>> pools;
  std::set<std::string, std::less<>> named;
  for (const std::shared_ptr<BM::Card>& card : BM::GetAllCards()) {
    if (!card || card->equipmentType != BM::EquipmentType::Building || card->GetName(0).empty()) continue;
    if (!named.insert(card->GetName(0).str()).second) continue;
    platform::GameObject* holder = platform::GameObject::Create("Pool " + card->GetName(0).str(), root);
    auto* pool = holder->AddComponent<NetworkPools>();
    pool->templatePrefab = TemplateFor(card);
    pool->count = kPoolSize;
    pools.emplace_back(pool);
  }
  return pools;
}

}  // namespace BuildingTemplates
