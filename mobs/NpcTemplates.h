#pragma once
// The spawnable NPCs: one networked template per NPC card, named after the card (language 0), and
// one network pool per template, on server and client alike. An NPC object: the NPC with its
// position-only network transform and its contact circle (what the local player walks into).
#include <memory>
#include <vector>

#include "data/records/Card.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/replication/NetworkManager.h"

class NetworkPools;

namespace NpcTemplates {

inline constexpr int kPoolSize = 2;
inline constexpr float kContactRadius = 0.5f;

// A new inactive NPC object of the card.
platform::GameObject* Build(const KDR::DataModels::BaseModels::Card& card);
platform::SpawnTemplate TemplateFor(std::shared_ptr<const KDR::DataModels::BaseModels::Card> card);
// One pool per NPC card of the static data (once per name) under a new object "NpcPools", for the
// context's network pool manager.
std::vector<platform::Ref<NetworkPools>> CreatePools();

}  // namespace NpcTemplates
