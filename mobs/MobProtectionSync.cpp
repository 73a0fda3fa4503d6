/*
 * Reads a mob's shield state from the network, calling a change hook when the auto shield flag
 * differs from the stored one.
 */
#include "mobs/MobProtectionSync.h"

#include "mobs/FiniteSyncRead.h"

void MobProtectionSync::OnDeserialize(platform::NetworkReader& reader, bool initialState) {
  // Full state carries no mask, so setting all bits makes both fields get read.
  const uint64_t mask = initialState ? ~uint64_t{0} : reader.ReadULong();
  FiniteSyncRead::Read(reader, mask, protectionTime, "[MobProtectionSync] protectionTime",
                       [this](float o, float n) { OnProtectionTimeChanged(o, n); });
  if (mask & autoShieldActive.dirtyBit()) {
    const bool incoming = reader.ReadBool();
    const bool old = autoShieldActive.Value();
    if (incoming == old) return;
    autoShieldActive = incoming;
    OnAutoShieldChanged(old, incoming);
  }
}
