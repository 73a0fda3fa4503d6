/*
 * Registers the first Database to awake and withdraws it when destroyed.
 */
#include "data/persistence/Database.h"

namespace KDR::Persistence {

void Database::Awake() {
  if (!singleton()) SetInstance(this);
}

void Database::OnDestroy() { ClearInstanceIf(this); }

}  // namespace KDR::Persistence
