/*
 * Turns on the dot whose key equals the unlocked feature's id.
 */
#include "events/EventDispatcher.h"
#include "events/NotifyDotManager.h"
#include "events/QuestEvents.h"

namespace KDR::Manager::Client {

void NotifyDotManager::SubscribeUnlocks(bool subscribe) {
  // Repeated calls change nothing, so a duplicate manager that never subscribed does not
  // unregister in OnDestroy.
  if (subscribe == subscribed_) return;
  subscribed_ = subscribe;
  auto handler = GAME_EVENT_HANDLER(this, &NotifyDotManager::OnFeatureUnlocked);
  if (subscribe)
    EventDispatcher::Register(handler);
  else
    EventDispatcher::Unregister(handler);
}

void NotifyDotManager::OnFeatureUnlocked(const FeatureUnlockedEvent& eventData) {
  if (eventData.FeatureId.IsNull()) return;
  SetStateInternal(eventData.FeatureId.str(), true, true);
}

}  // namespace KDR::Manager::Client
