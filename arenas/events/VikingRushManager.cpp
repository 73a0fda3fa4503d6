/*
 * Runs a viking rush slot from opening to close: the start handler sends the notice and places
 * bands on the centre land, the end handler takes away those still out. The tracked list joins the
 * two halves: spawning appends to it, counting reads it without pruning, and cleanup empties it.
 * An entry counts as out only while its object is active under the net id noted at tracking, so a
 * viking that died, or whose object was reused, drops out of the count by itself.
 */
#include "arenas/events/VikingRushManager.h"

#include <string>

#include "arenas/events/EventManager.h"
#include "core/log/BattleManagerLog.h"
#include "data/ports/IDataHub.h"
#include "data/records/Card.h"
#include "data/records/DataHubQueries.h"
#include "data/records/SeasonRecords.h"
#include "mobs/MobBehavior.h"
#include "mobs/VikingVillageBehavior.h"
#include "net/NetworkPoolManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkServer.h"
#include "world/generation/RuntimeLandData.h"
#include "world/manager/WorldManager.h"
#include "world/ports/IMobManager.h"

namespace BMViking = KDR::DataModels::BaseModels;

// The first manager to wake keeps the registration. A later one destroys its whole game object,
// not just this component, and returns before it could replace the first.
void VikingRushManager::Awake() {
  if (Instance() && Instance() != this) {
    platform::ObjectOps::Destroy(&gameObject());
    return;
  }
  SetInstance(this);
}

// The condition matters for a duplicate turned away in Awake: its destruction must leave the live
// manager registered.
void VikingRushManager::OnDestroy() { ClearInstanceIf(this); }

// Nothing is registered here; that is left to Awake. A manager found by the second or third step
// is handed back as it is, and the search repeats on each call until an instance is set.
VikingRushManager& VikingRushManager::Get() {
  if (VikingRushManager* live = Instance()) return *live;
  if (EventManager* events = EventManager::Instance())
    if (auto* own = events->gameObject().GetComponent<VikingRushManager>()) return *own;
  if (auto* any = platform::FindObjectOfType<VikingRushManager>()) return *any;
  return *platform::GameObject::Create("VikingRushManager")->AddComponent<VikingRushManager>();
}

bool VikingRushManager::IsVikingRushEvent(const GameEventData* gameEvent) {
  return gameEvent && gameEvent->eventId == BMViking::GameEventId::VikingRush;
}

bool VikingRushManager::IsSpawnSlotActive(platform::DateTime now) {
  const EventManager* events = EventManager::Instance();
  if (!events) return false;
  // The type test stands first because it also rejects a null record, which the two calls after it
  // dereference.
  for (const auto& record : events->GetGameEventDatasForClient())
    if (IsVikingRushEvent(record.get()) && events->IsPlayable(*record, now) && events->IsInActiveTime(*record, now))
      return true;
  return false;
}

// Judges the one record given, by its active days instead of IsPlayable. This is the test a slot
// start has to pass.
bool VikingRushManager::IsSpawnSlotActive(const GameEventData& gameEvent, platform::DateTime now) {
  const EventManager* events = EventManager::Instance();
  return events && IsVikingRushEvent(&gameEvent) && events->IsInActiveDay(gameEvent, now) &&
         events->IsInActiveTime(gameEvent, now);
}

// Each bound belongs to the higher rarity: 249 is Common, 250 and 499 are Rare, 500 is Epic.
// Nothing is clamped, so a negative roll gives Common and any large one Epic.
BMViking::RareType VikingRushManager::RollScrollSummonRarity(int32_t roll) {
  if (roll < 250) return BMViking::RareType::Common;
  if (roll < 500) return BMViking::RareType::Rare;
  return BMViking::RareType::Epic;
}

void VikingRushManager::HandleTimeSlotStart(const GameEventData& gameEvent, platform::DateTime now) {
  if (!IsSpawnSlotActive(gameEvent, now)) return;
  BattleManagerLog::Log(BMViking::GameLogType::GameEvent, "[VikingRush] slot start of " + gameEvent.id.str());
  if (BMViking::IDataHub* hub = platform::Service<BMViking::IDataHub>::Get())
    hub->SendServerNotificationToAll(NotificationText, 5.0f);
  // The notice has already gone out at this point, so players see it even when no new bands come.
  // Only vikings still out block the spawn; entries of dead ones stay in the list until the next
  // cleanup.
  if (const int32_t out = LiveVikingCount(); out > 0) {
    BattleManagerLog::Log(
        BMViking::GameLogType::GameEvent,
        "[VikingRush] " + std::to_string(out) + " vikings of an earlier start are still out: no new bands");
    return;
  }
  SpawnSlotVikings();
}

// Places at most 3 bands of 5, so 15 vikings. The count can be lower, since a spawn that yields
// nothing is skipped.
int32_t VikingRushManager::SpawnSlotVikings() {
  IMobManager* mobs = platform::Service<IMobManager>::Get();
  const WorldManager* world = WorldManager::Existing();
  const RuntimeLandData* land = world ? world->GetLandData(std::string_view("CenterLand")) : nullptr;
  if (!mobs || !land) {
    BattleManagerLog::Log(BMViking::GameLogType::Warning,
                          "[VikingRush] no mob manager or no centre land: the slot brings no vikings");
    return 0;
  }
  // The white ring is a square band between the undead ring's edge and the land's edge without the
  // sea; a band keeps kBandRadius inside both.
  const platform::Vector2Int undead = land->UndeadTotalRadius(), white = land->WhiteTotalRadius();
  // With an undead radius of 20 and a white radius of 40, band centres lie 23 to 37 from the
  // land's centre, and an offset of up to 3 keeps members between 20 and 40.
  const float innerX = static_cast<float>(undead.x) + kBandRadius, outerX = static_cast<float>(white.x) - kBandRadius;
  const float innerY = static_cast<float>(undead.y) + kBandRadius, outerY = static_cast<float>(white.y) - kBandRadius;
  // The ring must be wider than two band radii on both axes. Radii of 20 and 26 give 23 for both
  // bounds and are refused, as no span is left to draw a depth from.
  if (outerX <= innerX || outerY <= innerY) {
    BattleManagerLog::Log(BMViking::GameLogType::Warning,
                          "[VikingRush] the centre land's white ring is too narrow: the slot brings no vikings");
    return 0;
  }
  platform::RandomGenerator& random = engine().random();
  const platform::Vector2 centre{static_cast<float>(land->LandCenter().x), static_cast<float>(land->LandCenter().y)};
  int32_t placed = 0;
  for (int32_t band = 0; band < kSlotBands; ++band) {
    // One of the four sides of the band, a depth into it and a place along it.
    const int32_t side = random.Range(0, 4);
    platform::Vector2 at;
    // Sides 0 and 1 lie at plus and minus x, 2 and 3 at plus and minus y. The place along a side
    // spans the full outer length, corners included: side 1 with depth 30 and along -12 gives
    // (-30, -12).
    if (side < 2) {
      const float depth = random.Range(innerX, outerX), along = random.Range(-outerY, outerY);
      at = {side == 0 ? depth : -depth, along};
    } else {
      const float depth = random.Range(innerY, outerY), along = random.Range(-outerX, outerX);
      at = {along, side == 2 ? depth : -depth};
    }
    // The bound is inclusive because index 0 is the leader; the warriors take 1 to 4.
    for (int32_t i = 0; i <= kSlotWarriors; ++i) {
      const std::string_view name = i == 0 ? kLeaderTemplate : kWarriorTemplate;
      const platform::Vector2 offset{random.Range(-kBandRadius, kBandRadius), random.Range(-kBandRadius, kBandRadius)};
      MobBehavior* viking = mobs->SpawnMonster(name, {centre.x + at.x + offset.x, centre.y + at.y + offset.y}, 0).get();
      if (!viking) continue;
      viking->NetworkclanId(platform::Str(std::string(VikingVillageBehavior::kVikingClanId)));
      // Tracking follows the spawn because it notes the net id the object has at that moment.
      TrackViking(viking->gameObject());
      ++placed;
    }
  }
  BattleManagerLog::Log(BMViking::GameLogType::GameEvent, "[VikingRush] " + std::to_string(placed) + " vikings arrive");
  return placed;
}

// The clock is not consulted: a window is open only while now lies before its end, so a test like
// the one at the start would refuse the cleanup.
void VikingRushManager::HandleTimeSlotEnd(const GameEventData& gameEvent, platform::DateTime now) {
  (void)now;
  CleanupAllVikings("slot end of " + gameEvent.id.str());
}

void VikingRushManager::TrackViking(platform::GameObject& viking) {
  const auto* identity = viking.GetComponent<platform::NetworkIdentity>();
  // An object without an identity is stored under 0. StillOut falls back to the same 0, so such an
  // object is judged by being alive and active alone.
  vikings_.push_back(TrackedViking{platform::Ref<platform::GameObject>(&viking), identity ? identity->netId() : 0});
}

// A destroyed or inactive object is not out. An active one must still carry its noted id: a viking
// tracked under 41 whose object was spawned again under 58 is no longer the slot's.
bool VikingRushManager::StillOut(const TrackedViking& viking) {
  const platform::GameObject* object = viking.object.get();
  if (!object || !object->activeSelf()) return false;
  const auto* identity = object->GetComponent<platform::NetworkIdentity>();
  return (identity ? identity->netId() : 0) == viking.netId;
}

int32_t VikingRushManager::LiveVikingCount() const {
  int32_t out = 0;
  for (const TrackedViking& viking : vikings_) out += StillOut(viking) ? 1 : 0;
  return out;
}

int32_t VikingRushManager::CleanupAllVikings(std::string_view reason) {
  int32_t removed = 0;
  std::vector<TrackedViking> leaving;
  // The list is emptied before anything is removed, so the loop walks its own copy and whatever is
  // tracked meanwhile lands in the fresh list.
  leaving.swap(vikings_);
  NetworkPoolManager* pools = NetworkPoolManager::Instance();
  for (const TrackedViking& tracked : leaving) {
    if (!StillOut(tracked)) continue;
    platform::GameObject* viking = tracked.object.get();
    BattleManagerLog::Log(BMViking::GameLogType::GameEvent,
                          "[VikingRush] remove " + viking->name() + ": " + std::string(reason));
    ++removed;
    // A mob goes back to the pool of its card, as the orc villages' do.
    if (auto* mob = viking->GetComponent<MobBehavior>()) {
      const std::shared_ptr<BMViking::Card> card = BMViking::FindCard(mob->mobId);
      // The pool is found by the card's name. If the pool manager, the card or that pool is
      // absent, the mob falls through to plain destruction below.
      if (pools && card && pools->HasPool(card->GetName(0).str())) {
        // The mob is stopped before it is handed over, so its coroutines do not run on in a pooled
        // object. UnSpawn takes it off the clients but keeps the object, which the pool needs; the
        // continue then keeps it from being destroyed below.
        mob->SetHealth(0);
        mob->StopAllCoroutines();
        platform::NetworkServer::UnSpawn(viking);
        pools->Return(card->GetName(0).str(), viking);
        continue;
      }
    }
    // With a server running, the destruction must reach the clients too; without one, only the
    // local object is there to remove.
    if (platform::NetworkServer::active())
      platform::NetworkServer::Destroy(viking);
    else
      platform::ObjectOps::Destroy(viking);
  }
  return removed;
}
