#pragma once
// The spawnable NPCs: one networked template per NPC card, named after the card (language 0), and
// one network pool per template, on server and client alike. An NPC object: the NPC with its
// position-only network transform and its contact circle (what the local player walks into).
// What service an NPC offers and whether it wanders come from the content table "Mobs/NpcKinds"
// (one row per card; a card without a row is a standing shopkeeper).
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "data/records/Card.h"
#include "data/records/Quest.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/records/Fields.h"
#include "platform/replication/NetworkManager.h"

class NetworkPools;

namespace NpcTemplates {

inline constexpr int kPoolSize = 2;
inline constexpr float kContactRadius = 0.5f;
inline constexpr std::string_view kTableResource = "Mobs/NpcKinds";
inline constexpr float kMaxWanderRadius = 50;

// One row of the table: the template values of the NPCs of one card.
struct NpcKind {
  int32_t cardId = 0;
  KDR::DataModels::BaseModels::NpcType npcType = KDR::DataModels::BaseModels::NpcType::Shop;
  bool canMove = false;
  bool isStaticPos = true;
  float radius = 10;

  GAME_RECORD(NpcKind, void, GAME_FIELD(cardId), GAME_FIELD(npcType), GAME_FIELD(canMove), GAME_FIELD(isStaticPos),
              GAME_FIELD(radius))
};

// The rows of the text that read and hold sound values (a known service, a wander radius from 0 to
// kMaxWanderRadius, a card id above 0); each row left out is logged. Empty when the text does not read.
std::vector<NpcKind> ParseKinds(std::string_view text);
// The table of the resources; empty (logged) when it is missing or does not read.
std::vector<NpcKind> LoadKinds();

// A new inactive NPC object of the card, with the values of its kind.
platform::GameObject* Build(const KDR::DataModels::BaseModels::Card& card, const NpcKind& kind);
platform::GameObject* Build(const KDR::DataModels::BaseModels::Card& card);
platform::SpawnTemplate TemplateFor(std::shared_ptr<const KDR::DataModels::BaseModels::Card> card,
                                    const NpcKind& kind = {});
// One pool per NPC card of the static data (once per name) under a new object "NpcPools", for the
// context's network pool manager; each template takes its card's row of `kinds`.
std::vector<platform::Ref<NetworkPools>> CreatePools(const std::vector<NpcKind>& kinds);
std::vector<platform::Ref<NetworkPools>> CreatePools();

}  // namespace NpcTemplates
