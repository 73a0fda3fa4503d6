/*
 * Builds clan building objects out of the player template and offers them to the network layer.
 * Build does the whole assembly from one card. TemplateFor and CreatePools both pass it on to
 * CardPools, so a single template and a pooled object come from the same steps.
 */
#include "clans/BuildingTemplates.h"

#include "characters/PlayerBehavior.h"
#include "clans/BlessingTowerBuilding.h"
#include "clans/BuildingSyncBehavior.h"
#include "clans/BuildingSyncRoyalty.h"
#include "clans/BuildingUpdateHandler.h"
#include "data/model/GameConst.h"
#include "items/containers/PlayerItemParts.h"
#include "mobs/MerchandiseSkill.h"
#include "mobs/PlayerSkillTemplates.h"
#include "net/CardPools.h"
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
  // Runs after the character type and mob id are set on the player, which is passed along with the
  // card id.
  PlayerSkillTemplates::AddBuildingSkills(*go, *player, card.id);
  // These two card ids get one extra component each, and other cards stop at the common set.
  if (card.id == GameConst::MACHANDISE_BUILDING) go->AddComponent<MerchandiseSkill>()->characterBehavior = player;
  if (card.id == GameConst::BLESSING_TOWER_ID) go->AddComponent<BlessingTowerBuilding>()->building = player;
  return go;
}

platform::SpawnTemplate TemplateFor(std::shared_ptr<const BM::Card> card) {
  return CardPools::TemplateFor(std::move(card), &Build);
}

std::vector<platform::Ref<NetworkPools>> CreatePools() {
  return CardPools::Create("BuildingPools", BM::EquipmentType::Building, &Build, kPoolSize);
}

}  // namespace BuildingTemplates
