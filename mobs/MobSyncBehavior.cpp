/*
 * Passes stat updates and the client body notice on to a mob's stat synchronisers, skipping
 * references that are empty.
 */
#include "mobs/MobSyncBehavior.h"

#include "mobs/MobBehavior.h"
#include "platform/replication/SideGuards.h"

void MobSyncBehavior::OnUpdateStats(MobBehavior& updated) {
  if (!platform::GuardServer("System.Void MobSyncBehavior::OnUpdateStats(MobBehavior)")) return;
  // Stored again on each update, so the hub follows whichever mob was passed last.
  mob = platform::Ref<MobBehavior>(&updated);
  for (const platform::Ref<StatSyncBehavior>& sync : statSyncBehaviors)
    if (StatSyncBehavior* s = sync.get()) s->OnUpdateStats(updated);
}

void MobSyncBehavior::OnClientInitBody() {
  for (const platform::Ref<StatSyncBehavior>& sync : statSyncBehaviors)
    if (StatSyncBehavior* s = sync.get()) s->OnClientInitBody();
}
