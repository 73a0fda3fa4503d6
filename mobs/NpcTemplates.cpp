/*
 * Turns the table of NPC kinds into pools of ready-made NPC objects. The rows are loaded, parsed
 * and filtered, then indexed by card id, and a callback given to CardPools builds each card's
 * object with its row's values. A failed load or a bad row is logged and ends in default values,
 * so the pools are created all the same.
 */
#include "mobs/NpcTemplates.h"

#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <unordered_map>

#include "data/download/TextResource.h"
#include "mobs/NpcBehavior.h"
#include "net/CardPools.h"
#include "net/NetworkPools.h"
#include "net/NetworkTransformStripped.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Physics2D.h"
#include "platform/records/Json.h"
#include "platform/replication/NetworkIdentity.h"

namespace BM = KDR::DataModels::BaseModels;

namespace NpcTemplates {

namespace {

constexpr std::string_view kNpcTag = "[NpcTemplates] ";

// The check takes Shop and CosmeticShop as the ends of the enum, so a service added after the last
// one is rejected until this bound moves.
bool KnownNpcType(BM::NpcType type) {
  const auto value = static_cast<int32_t>(type);
  return value >= static_cast<int32_t>(BM::NpcType::Shop) && value <= static_cast<int32_t>(BM::NpcType::CosmeticShop);
}

}  // namespace

std::vector<NpcKind> ParseKinds(std::string_view text) {
  platform::List<std::shared_ptr<NpcKind>> rows;
  if (!platform::TryReadJsonText(text, rows)) {
    platform::Debug::LogError(std::string(kNpcTag) + "the NPC kinds table does not read; every NPC is a shopkeeper");
    return {};
  }
  std::vector<NpcKind> kinds;
  for (const auto& row : rows) {
    // An empty row is skipped without a log line, as it has no card id to report.
    if (!row) continue;
    // NaN compares false with both limits and would slip through them, hence the isfinite test. A
    // radius of 50 passes, 50.5 does not.
    if (row->cardId <= 0 || !KnownNpcType(row->npcType) || !std::isfinite(row->radius) || row->radius < 0 ||
        row->radius > kMaxWanderRadius) {
      platform::Debug::LogWarning(std::string(kNpcTag) + "the NPC kind of card " + std::to_string(row->cardId) +
                                  " is left out: its service or wander radius is out of range");
      continue;
    }
    kinds.push_back(*row);
  }
  return kinds;
}

std::vector<NpcKind> LoadKinds() {
  std::optional<std::string> text;
  try {
    // An exception from the load is logged and leaves text empty, so it takes the same way out as
    // a missing resource.
    text = KDR::DataModels::LoadTextResource(kTableResource);
  } catch (const std::exception& e) {
    platform::Debug::LogError(std::string(kNpcTag) + e.what());
  }
  if (!text) return {};
  return ParseKinds(*text);
}

platform::GameObject* Build(const BM::Card& card, const NpcKind& kind) {
  platform::GameObject* go = platform::GameObject::Create(card.GetName(0).str());
  // Switched off before the components are added, so that the NPC's fields are filled in before
  // the object becomes active.
  go->SetActive(false);
  go->AddComponent<platform::NetworkIdentity>();
  auto* npc = go->AddComponent<NpcBehavior>();
  npc->characterType = BM::CharacterType::Npc;
  npc->mobId = card.id;
  npc->npcType = kind.npcType;
  npc->canMove = kind.canMove;
  npc->isStaticPos = kind.isStaticPos;
  npc->radius = kind.radius;
  go->AddComponent<NetworkTransformStripped>();
  auto* circle = go->AddComponent<platform::CircleCollider2D>();
  // As a trigger the circle reports contact without blocking movement.
  circle->isTrigger = true;
  circle->SetRadius(kContactRadius);
  return go;
}

platform::GameObject* Build(const BM::Card& card) { return Build(card, NpcKind{}); }

platform::SpawnTemplate TemplateFor(std::shared_ptr<const BM::Card> card, const NpcKind& kind) {
  // The kind is captured by value because the reference may be to a temporary, such as the default
  // argument, that is gone when the builder runs.
  return CardPools::TemplateFor(std::move(card), [kind](const BM::Card& c) { return Build(c, kind); });
}

std::vector<platform::Ref<NetworkPools>> CreatePools(const std::vector<NpcKind>& kinds) {
  std::unordered_map<int32_t, NpcKind> byCard;
  // emplace keeps the first entry: of two rows for card 7 the second is ignored.
  for (const NpcKind& kind : kinds) byCard.emplace(kind.cardId, kind);
  return CardPools::Create(
      "NpcPools", BM::EquipmentType::Npc,
      [byCard = std::move(byCard)](const BM::Card& card) {
        const auto it = byCard.find(card.id);
        return Build(card, it == byCard.end() ? NpcKind{} : it->second);
      },
      kPoolSize);
}

std::vector<platform::Ref<NetworkPools>> CreatePools() { return CreatePools(LoadKinds()); }

}  // namespace NpcTemplates
