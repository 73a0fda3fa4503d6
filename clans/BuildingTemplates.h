#pragma once
// The spawnable clan buildings: one networked template per building card, named after the card
// (language 0, the name the hub's CreateBuildingObject looks for), and one network pool per
// template, on server and client alike. A building object is the player object with its item
// parts, of character type Building and the card's mob id, with its synchronised level and royalty
// and its update handler.
#include <memory>
#include <vector>

#include "data/records/Card.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/replication/NetworkManager.h"

class NetworkPools;

namespace BuildingTemplates {

inline constexpr int kPoolSize = 4;

// A new inactive building object of the card.
platform::GameObject* Build(const KDR::DataModels::BaseModels::Card& card);
platform::SpawnTemplate TemplateFor(std::shared_ptr<const KDR::DataModels::BaseModels::Card> card);
// One pool per building card of the static data (once per name) under a new object
// "BuildingPools", for the context's network pool manager.
std::vector<platform::Ref<NetworkPools>> CreatePools();

}  // namespace BuildingTemplates
