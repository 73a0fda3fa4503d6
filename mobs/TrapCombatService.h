#pragma once
// The explosion of a trap that was set off (server only): every eligible player whose collider
// overlaps the circle of the trap's explosion radius takes the trap's damage once (an elemental trap
// deals its strongest elemental stat, a plain one its Damage stat) and is killed at 0 health.
#include <array>
#include <cstddef>

namespace platform {
class Collider2D;
}
class TrapBehavior;

class TrapCombatService {
 public:
  static constexpr std::size_t MaxAoeColliders = 64;
  // Server: nothing for a trap that is not Triggered, without a data hub or during maintenance.
  static void Detonate(TrapBehavior* trap);
};
