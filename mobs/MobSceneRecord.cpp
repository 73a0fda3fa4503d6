/*
 * Turns a live mob into a saved record and back again in two steps: SpawnMobData takes an object
 * for the saved card from its pool, places it and spawns it on the network, and
 * MobDataToMobBehavior writes the remaining saved values onto such an object. A siege unit gets an
 * extra placement check against the final war before it is spawned. Whenever SpawnMobData gives up
 * after taking an object, it returns that object to the same pool.
 */
#include "mobs/MobSceneRecord.h"

#include "core/utils/Numeric.h"
#include "data/records/Card.h"
#include "data/records/DataHubQueries.h"
#include "mobs/MobBehavior.h"
#include "net/NetworkPoolManager.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/SideGuards.h"
#include "ui/ports/IFinalWarManager.h"
#include "world/manager/WorldManager.h"

namespace BM = KDR::DataModels::BaseModels;
using KDR::Numeric::ToInt32;

std::shared_ptr<MobSceneRecord::MobData> MobSceneRecord::MobBehaviorToMobData(const MobBehavior& mob) {
  auto data = std::make_shared<MobData>();
  const platform::Vector3 p = mob.transform().position();
  // A mob at x 12.8 is saved at 12 and comes back at 12.0, so a save and restore can shift it by
  // less than one unit per axis.
  data->posX = ToInt32(p.x);
  data->posY = ToInt32(p.y);
  data->mobId = mob.mobId;
  data->health = ToInt32(mob.GetHealth());
  data->deadTime = ToInt32(mob.deadTime);
  data->liveTime = ToInt32(mob.liveTime);
  data->teamId = mob.teamId.Value();
  data->clanName = mob.clanId.Value();
  data->mobName = platform::Str(mob.gameObject().name());
  data->arenaId = mob.arenaId.Value();
  if (!mob.abilitySet.empty()) {
    const std::vector<int32_t> counts = mob.abilitySet.TriggerCounts();
    data->abilityTriggerNumber = platform::List<int32_t>(counts);
  }
  return data;
}

platform::GameObject* MobSceneRecord::SpawnMobData(const MobData& data) {
  if (!platform::GuardServer("GameObject MobSceneRecord::SpawnMobData(KDR.DataModels.BaseModels.MobData)"))
    return nullptr;
  const std::shared_ptr<BM::Card> card = BM::FindCard(data.mobId);
  NetworkPoolManager* pools = NetworkPoolManager::Instance();
  if (!card || !pools) return nullptr;
  const std::string pool = card->GetName(0).str();
  const platform::Vector3 at{static_cast<float>(data.posX), static_cast<float>(data.posY), 0};
  platform::GameObject* object = pools->Get(pool, at, platform::Quaternion::identity());
  MobBehavior* mob = object ? object->GetComponent<MobBehavior>() : nullptr;
  if (!mob) {
    if (object) pools->Return(pool, object);
    return nullptr;
  }
  if (mob->IsSiegeUnit()) {
    // The clan goes on before the mob is handed to the war lookup, so the saved owner is already
    // there to be read.
    mob->NetworkclanId(data.clanName);
    WorldManager* world = WorldManager::Existing();
    RuntimeLandData* land = world ? world->GetLandData(platform::Vector2Int{data.posX, data.posY}) : nullptr;
    const IFinalWarManager* war = platform::Service<IFinalWarManager>::Get();
    // Without a final war service or land data for the place, the check is skipped and the unit
    // stays at the saved position; with both, an unresolved position cancels the spawn.
    if (war && land) {
      const RuntimeAreaController* village = war->GetProtectedVillage(*mob, land->LandName());
      const platform::Vector2 wanted{at.x, at.y};
      const std::optional<platform::Vector2> placed =
          war->ResolveVillagePosition(village, land, wanted, wanted, false, true);
      if (!placed) {
        pools->Return(pool, object);
        return nullptr;
      }
      object->transform().SetPosition({placed->x, placed->y, 0});
    }
  }
  // Marked before Spawn so that code run by the spawn can already tell a restored mob from a new
  // one.
  mob->isRespawn = true;
  if (!platform::NetworkServer::Spawn(object)) {
    pools->Return(pool, object);
    return nullptr;
  }
  return object;
}

MobBehavior* MobSceneRecord::MobDataToMobBehavior(const MobData& data, platform::GameObject* object) {
  MobBehavior* mob = object ? object->GetComponent<MobBehavior>() : nullptr;
  if (!mob) return nullptr;
  mob->NetworkclanId(data.clanName);
  mob->mobId = data.mobId;
  mob->SetHealth(data.health);
  mob->deadTime = static_cast<float>(data.deadTime);
  // An empty saved name keeps the name the object already has.
  if (!data.mobName.empty()) object->SetName(data.mobName.str());
  mob->liveTime = static_cast<float>(data.liveTime);
  mob->SetTeamId(data.teamId);
  mob->SetArenaId(data.arenaId);
  if (!mob->abilitySet.empty() && !data.abilityTriggerNumber.empty())
    mob->abilitySet.SetTriggerCounts(data.abilityTriggerNumber);
  return mob;
}
