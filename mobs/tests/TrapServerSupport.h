#pragma once
// The trap cards (a repairable spike trap and the summon that makes it) and what a server context
// needs of the trap subsystem, for the networked tests of the traps and of their placement preview.
#include <memory>
#include <utility>

#include "data/records/Card.h"
#include "data/records/Stat.h"
#include "data/tests/RecordServicesTestSupport.h"
#include "mobs/MobManager.h"
#include "mobs/TrapService.h"
#include "net/MMOSpatialInterestManagement.h"
#include "net/NetworkPoolManager.h"
#include "platform/physics2d/TriggerContacts.h"
#include "world/manager/WorldManager.h"
#include "world/tests/WorldTestSupport.h"

namespace trap_server_support {

namespace BM = KDR::DataModels::BaseModels;
using platform::Str;

inline constexpr int32_t kTrapCard = 500, kSummonCard = 600;

inline void AddTrapCards(records_test::InMemoryCardCatalog& catalog) {
  auto trap = std::make_shared<BM::Card>();
  trap->id = kTrapCard;
  trap->equipmentType = BM::EquipmentType::Trap;
  trap->isAvailable = true;
  trap->trapRepairable = true;
  trap->SetName(0, Str("SpikeTrap"));
  for (auto [type, value] : {std::pair{BM::StatType::Health, 40.0f}, std::pair{BM::StatType::Damage, 4.0f},
                             std::pair{BM::StatType::Duration, 600.0f}}) {
    auto stat = std::make_shared<BM::Stat>();
    stat->statType = type;
    stat->value = value;
    trap->stats.push_back(stat);
  }
  catalog.Add(trap);
  auto summon = std::make_shared<BM::Card>();
  summon->id = kSummonCard;
  summon->equipmentType = BM::EquipmentType::Summon;
  summon->isAvailable = true;
  summon->craftOutputIds.push_back(kTrapCard);
  catalog.Add(summon);
}

// What a server context needs of the trap subsystem: the centre land (where fights are allowed),
// the trap pools, the service, the mob manager, contacts and the game's interest management.
// The centre land with its zones; a client made with it judges cells as its server does.
inline void GenerateTrapLand() {
  WorldManager* world = WorldManager::Instance();
  world->GenerateNewLand(world_test::Land("CenterLand", {0, 0}, 4, 8, 16, 24, 30), {0, 0}, false, 1);
  world->GetLandData("CenterLand")
      ->CreateAreaController(false, "pvp", BM::RuntimeAreaType::General, 0, true, true, 0, {0, 0}, {40, 40}, 0,
                             BM::CombatZoneType::PVP, false, false, false);
}

inline void SetUpTrapServer(records_test::InMemoryCardCatalog& catalog) {
  AddTrapCards(catalog);
  GenerateTrapLand();
  NetworkPoolManager::Create(TrapTemplates::CreatePools(1))->Initialize();
  platform::GameObject::Create("TrapService")->AddComponent<TrapService>();
  platform::GameObject::Create("MobManager")->AddComponent<MobManager>();
  platform::GameObject::Create("Physics")->AddComponent<platform::TriggerContacts>();
  platform::GameObject::Create("Interest")->AddComponent<MMOSpatialInterestManagement>();
}

}  // namespace trap_server_support
