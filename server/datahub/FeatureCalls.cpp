#include "server/datahub/FeatureCalls.h"

#include "quests/protocol/QuestCalls.h"

void ServeFeatureCalls() {
  static const bool served = [] {
    // One line per subsystem, in build order.
    ServeQuestCalls();
    return true;
  }();
  (void)served;
}
