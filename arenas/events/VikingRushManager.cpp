#include "arenas/events/VikingRushManager.h"

#include "arenas/events/EventManager.h"
#include "core/log/BattleManagerLog.h"
#include "data/ports/IDataHub.h"
#include "data/records/SeasonRecords.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkServer.h"

namespace BMViking = KDR::DataModels::BaseModels;

void VikingRushManager::Awake() {
  if (Instance() && Instance() != this) {
    platform::ObjectOps::Destroy(&gameObject());
    return;
  }
  SetInstance(this);
}

void VikingRushManager::OnDestroy() { ClearInstanceIf(this); }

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
  for (const auto& record : events->GetGameEventDatasForClient())
    if (IsVikingRushEvent(record.get()) && events->IsPlayable(*record, now) && events->IsInActiveTime(*record, now))
      return true;
  return false;
}

bool VikingRushManager::IsSpawnSlotActive(const GameEventData& gameEvent, platform::DateTime now) {
  const EventManager* events = EventManager::Instance();
  return events && IsVikingRushEvent(&gameEvent) && events->IsInActiveDay(gameEvent, now) &&
         events->IsInActiveTime(gameEvent, now);
}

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
}

void VikingRushManager::HandleTimeSlotEnd(const GameEventData& gameEvent, platform::DateTime now) {
  (void)now;
  CleanupAllVikings("slot end of " + gameEvent.id.str());
}

void VikingRushManager::TrackViking(platform::GameObject& viking) { vikings_.emplace_back(&viking); }

int32_t VikingRushManager::CleanupAllVikings(std::string_view reason) {
  int32_t removed = 0;
  std::vector<platform::Ref<platform::GameObject>> leaving;
  leaving.swap(vikings_);
  for (const auto& ref : leaving) {
    platform::GameObject* viking = ref.get();
    if (!viking) continue;
    BattleManagerLog::Log(BMViking::GameLogType::GameEvent,
                          "[VikingRush] remove " + viking->name() + ": " + std::string(reason));
    if (platform::NetworkServer::active())
      platform::NetworkServer::Destroy(viking);
    else
      platform::ObjectOps::Destroy(viking);
    ++removed;
  }
  return removed;
}
