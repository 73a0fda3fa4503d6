/*
 * Turns the cards of one equipment type into network pools, each on its own child of a common root
 * object. Create filters the static cards and passes each to TemplateFor, which binds the card and
 * the caller's build function into a spawn template; nothing is built until that template's
 * function is called.
 */
#include "net/CardPools.h"

#include <set>

#include "data/records/DataHubQueries.h"
#include "net/NetworkPools.h"

namespace BM = KDR::DataModels::BaseModels;

namespace CardPools {

platform::SpawnTemplate TemplateFor(std::shared_ptr<const Card> card, Build build) {
  // The name is taken first, because the capture below moves the card away.
  const std::string name = card ? card->GetName(0).str() : std::string();
  return {name, platform::NetworkManager::AssetIdFromName(name),
          [card = std::move(card), build = std::move(build)]() -> platform::GameObject* {
            return card && build ? build(*card) : nullptr;
          }};
}

std::vector<platform::Ref<NetworkPools>> Create(const std::string& rootName, BM::EquipmentType type, Build build,
                                                int poolSize) {
  platform::GameObject* root = platform::GameObject::Create(rootName);
  std::vector<platform::Ref<NetworkPools>> pools;
  std::set<std::string, std::less<>> named;
  for (const std::shared_ptr<BM::Card>& card : BM::GetAllCards()) {
    if (!card || card->equipmentType != type || card->GetName(0).empty()) continue;
    const std::string name = card->GetName(0).str();
    if (!named.insert(name).second) continue;
    platform::GameObject* holder = platform::GameObject::Create(std::string("Pool ") + name, root);
    auto* pool = holder->AddComponent<NetworkPools>();
    // The build function is copied, not moved, since the next card's template needs it too.
    pool->templatePrefab = TemplateFor(card, build);
    pool->count = poolSize;
    pools.emplace_back(pool);
  }
  return pools;
}

}  // namespace CardPools
