/*
 * Places a clan building in a fixed order: the cell is checked against the objects the hub holds,
 * the record is created and filed, then the networked object is made and given its protection
 * time. The checks come before the first change to the hub's building data, so a refused placement
 * returns null with nothing filed. Occupants supplies the positions and health that the placement
 * rules judge by.
 */
#include "server/datahub/VillageBuildingPlacer.h"

#include <string>

#include "characters/CharacterBehavior.h"
#include "characters/CharacterPorts.h"
#include "characters/PlayerBehavior.h"
#include "core/log/BattleManagerLog.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "data/records/MapRecords.h"
#include "net/ports/ICharacterBehavior.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkServer.h"
#include "server/datahub/BattleManager.h"
#include "server/datahub/ITournamentSchedule.h"

namespace BM = KDR::DataModels::BaseModels;

std::vector<VillageOccupant> VillageBuildingPlacer::Occupants(const BattleManager& hub) {
  std::vector<VillageOccupant> objects;
  objects.reserve(hub.playerBehaviors.size());
  for (const auto& [name, ref] : hub.playerBehaviors) {
    platform::Component* component = ref.get();
    // An entry whose component is gone occupies no ground and is left out, so the result can be
    // shorter than the registry.
    if (!component) continue;
    // The game's characters are CharacterBehavior objects; other registered kinds answer the port
    // and, with no health known, count as fallen.
    VillageOccupant object;
    // The concrete class is tried first because health is read from it here; the port is used only
    // for the type.
    if (const auto* body = dynamic_cast<const CharacterBehavior*>(component)) {
      object.isBuilding = body->IsType(BM::CharacterType::Building);
      object.health = body->GetHealth();
    } else if (const ICharacterBehavior* character = CharacterPorts::BehaviorOf(component)) {
      object.isBuilding = character->characterType() == BM::CharacterType::Building;
    }
    const platform::Vector3 at = component->transform().position();
    // The placement rules work on the ground plane of x and y, so z is dropped.
    object.position = platform::Vector2(at.x, at.y);
    objects.push_back(object);
  }
  return objects;
}

bool VillageBuildingPlacer::CanPlace(const BattleManager& hub, const VillageData* village,
                                     const VillageBuilding* building) {
  if (!village || !building) return false;
  const std::vector<VillageOccupant> objects = Occupants(hub);
  return VillagePlacementRules::CanPlaceClanBuilding(village, building, objects);
}

// Without a schedule the start time stays empty, and the rule still makes the decision. Use
// `seconds` only when the result is true.
bool VillageBuildingPlacer::TryGetProtectionSeconds(int32_t& seconds) {
  const ITournamentSchedule* schedule = platform::Service<ITournamentSchedule>::Get();
  const std::optional<platform::DateTime> start = schedule ? schedule->PvPStart() : std::nullopt;
  return VillagePlacementRules::TryGetTournamentBuildingProtectionSeconds(BattleManager::IsTournament(), start,
                                                                          BattleManager::ServerNow(), seconds);
}

std::shared_ptr<BM::CharacterData> VillageBuildingPlacer::PlaceClanBuilding(ClanData& clan, int32_t cardId, int32_t x,
                                                                            int32_t y) {
  const auto village = hub_.GetVillageData(clan.villageId.str());
  if (!village) return nullptr;
  const auto record = VillagePlacementRules::CreateRuntimeVillageBuilding(*village, x, y);
  // The record may be null here; CanPlace refuses that, which makes the dereferences of `record`
  // below valid.
  if (!CanPlace(hub_, village.get(), record.get())) return nullptr;
  // A fallen building still holds its record under this id; it is repaired, not built over.
  if (hub_.GetCharacterData(hub_.GetBuildingId(*record))) return nullptr;
  auto building = hub_.CreateBuildingData(cardId, clan, *village, *record);
  if (!building) return nullptr;
  // Filed before the object is made, so the building is in the clan's data even when no object
  // follows.
  hub_.AddVillageBuildingData(clan, building);
  // With no network server active there is no object and no protection, yet the placement still
  // succeeds and returns the record.
  platform::GameObject* object =
      platform::NetworkServer::active() ? hub_.CreateBuildingObject(building, true) : nullptr;
  int32_t seconds = 0;
  if (object && TryGetProtectionSeconds(seconds)) {
    // A PlayerBehavior takes its protection through its own networked value, in float seconds;
    // other characters take whole seconds through the port.
    if (auto* player = object->GetComponent<PlayerBehavior>())
      player->NetworkprotectionTime(static_cast<float>(seconds));
    else if (ICharacterBehavior* character = CharacterPorts::BehaviorOf(*object))
      character->SetProtectionTimes(0, seconds);
  }
  BattleManagerLog::Log(BM::GameLogType::Info, "[VillageBuildingPlacer] Placed building " + building->id.str() +
                                                   " of card " + std::to_string(cardId) + " for clan " +
                                                   clan.clanName.str());
  return building;
}
