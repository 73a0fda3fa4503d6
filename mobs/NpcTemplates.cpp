#include "mobs/NpcTemplates.h"

#include "mobs/NpcBehavior.h"
#include "net/CardPools.h"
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
  return CardPools::TemplateFor(std::move(card), &Build);
}

std::vector<platform::Ref<NetworkPools>> CreatePools() {
  return CardPools::Create("NpcPools", BM::EquipmentType::Npc, &Build, kPoolSize);
}

}  // namespace NpcTemplates
