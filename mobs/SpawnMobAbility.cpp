/*
 * Brings mobs of one card into the world around the owner. Trigger draws a point and a delay for
 * each mob, starts one coroutine per mob and sends an effect from the owner to the same point. The
 * coroutine takes an object from the pool, copies the owner's settings onto it and only then
 * spawns it on the network.
 */
#include "mobs/SpawnMobAbility.h"

#include <algorithm>

#include "characters/CharacterExtension.h"
#include "data/records/Card.h"
#include "data/records/DataHubQueries.h"
#include "mobs/AbilityDraws.h"
#include "mobs/MobBehavior.h"
#include "mobs/MovementAbilities.h"
#include "net/NetworkPoolManager.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/NetworkTime.h"

namespace KDR::Ability {

namespace BM = KDR::DataModels::BaseModels;
using platform::Vector2;
using platform::Vector3;

float SpawnMobAbility::DelayByDistance(float distance) const {
  // Distances below 2 count as 2 and those above 6 as 6. With speedDelay 1, a distance of 4 gives
  // 2 here and a delay of 1 second below.
  const float a = std::clamp(distance * 0.5f, 1.0f, 3.0f);
  return std::clamp(a * speedDelay * 0.5f, 0.5f, 3.0f);
}

Vector3 SpawnMobAbility::DrawSpawnPoint(Vector3 at) const {
  if (useSpecificPosition) return at + offsetCenter;
  // Both axes are drawn independently, so the points fill a square, not a circle.
  const float x = AbilityDraws::Range(at.x - positionRange, at.x + positionRange + 1);
  const float y = AbilityDraws::Range(at.y - positionRange, at.y + positionRange + 1);
  return {x, y, 0};
}

// True means the coroutines were started, not that a mob has appeared: each may still give up
// later, and a count of 0 also returns true.
bool SpawnMobAbility::Trigger() {
  if (!platform::NetworkServer::active()) return false;
  CharacterBehavior* self = owner.get();
  const std::shared_ptr<BM::Card> card = BM::FindCard(cardId);
  if (!self || !card || card->equipmentType != BM::EquipmentType::Mob) return false;
  const std::string poolName = card->GetName(0).str();
  const int32_t count = useRandomNumber ? AbilityDraws::Range(minNumber, maxNumber + 1) : number;
  for (int32_t i = 0; i < count; ++i) {
    const Vector3 at = self->transform().position();
    const Vector3 point = DrawSpawnPoint(at);
    // The same wait goes to the coroutine and the effect, so the effect lands as the mob is due.
    const float wait = useDelayByDistance ? DelayByDistance(Vector2::Distance(at, point)) : delay;
    StartCoroutine(SpawnRoutine(poolName, point, wait));
    SpawnVfx(self->Position2D(), point, wait);
  }
  return true;
}

// The name and point are taken by value because the coroutine outlives the call in Trigger. The
// owner's life is checked only after an actual wait.
platform::Routine SpawnMobAbility::SpawnRoutine(std::string poolName, Vector3 point, float waitSeconds) {
  if (!owner) co_return;
  if (waitSeconds > 0) {
    co_yield platform::WaitForSeconds{waitSeconds};
    if (!CharacterExtension::IsAlive(owner.get())) co_return;
  }
  CharacterBehavior* self = owner.get();
  NetworkPoolManager* pools = NetworkPoolManager::Instance();
  if (!self || !pools || poolName.empty()) co_return;
  platform::GameObject* spawned = pools->Get(poolName, point, platform::Quaternion::identity());
  if (!spawned) co_return;
  auto* character = spawned->GetComponent<CharacterBehavior>();
  auto* mob = dynamic_cast<MobBehavior*>(character);
  if (character && overrideClanId) character->UpdateClanId(self->clanId.Value());
  if (mob && overrideTargetGuard) {
    const MobBehavior* ownerMob = OwnerMob(*this);
    const auto* guarding = ownerMob ? ownerMob->FindAbility<GuardianMovementAbility>() : nullptr;
    auto* guard = mob->FindAbility<GuardianMovementAbility>();
    // Copied only when both the owner and the new mob have the guardian ability; otherwise the mob
    // keeps its own guard target.
    if (guarding && guard) guard->targetObject = guarding->targetObject;
  }
  if (character) {
    character->landId = self->landId;
    character->lockAreaId = self->lockAreaId;
  }
  if (mob) {
    // Zero or less leaves the mob its own idle time.
    if (idleTimeOnStart > 0) mob->idleTime1 = idleTimeOnStart;
    const MobBehavior* ownerMob = OwnerMob(*this);
    if (setTargetOnSpawn && ownerMob && ownerMob->enermy) mob->SetEnermy(ownerMob->enermy.get());
  }
  // Comes last so that the mob enters the network with its clan, area and enemy already set.
  platform::NetworkServer::Spawn(spawned);
}

void SpawnMobAbility::SpawnVfx(Vector2 start, Vector2 end, float duration) {
  CharacterBehavior* self = owner.get();
  // An empty name only omits the effect; the mob still comes.
  if (!self || spawnVfxName.str().empty()) return;
  self->SpawnMovementObject(spawnVfxName, start, end, duration, platform::NetworkTime::time());
}

}  // namespace KDR::Ability
