#pragma once
// One network pool per card of a kind: the template of each card is named after the card
// (language 0), the name the spawners and the pools look it up by, and built by the caller.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/records/Card.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/replication/NetworkManager.h"

class NetworkPools;

namespace CardPools {

using Card = KDR::DataModels::BaseModels::Card;
using Build = std::function<platform::GameObject*(const Card& card)>;

// The card's template; a null card makes none.
platform::SpawnTemplate TemplateFor(std::shared_ptr<const Card> card, Build build);
// One pool of `poolSize` per card of the static data of that equipment type (once per name, the
// first card keeping it), under a new object `rootName`.
std::vector<platform::Ref<NetworkPools>> Create(const std::string& rootName,
                                                KDR::DataModels::BaseModels::EquipmentType type, Build build,
                                                int poolSize);

}  // namespace CardPools
