#pragma once
// The client's pooled effect templates: the floating numbers of a fight, the shared effects the
// game names ("VFX"), and the projectiles and impact areas the monsters' skills name, each with
// its lifetime (AutoDestroy) and, for a projectile, its mover. Templates named by nothing here are
// refused by the effect pools (a name from the server is never loaded).
#include <memory>
#include <vector>

namespace KDR::Mobs {
struct MobKind;
}

namespace app {

// Registers them in the running context; a template already registered stays as it is.
void RegisterClientEffects(const std::vector<std::shared_ptr<const KDR::Mobs::MobKind>>& mobKinds);

}  // namespace app
