#pragma once
// The area attacks of bosses and special mobs: rings of damage around the mob (shock wave), an aimed
// shot that strikes a circle at a target (area shot) and the same for a player's summon, capped and
// credited to its summoner. Damage is resolved on the server; clients see the effect objects the
// server broadcasts and the health that replicates. Each circle takes at most 64 colliders.
#include <array>
#include <cstdint>
#include <vector>

#include "mobs/Ability.h"
#include "platform/engine/Vector.h"
#include "platform/routines/Routine.h"

class MobBehavior;
class PlayerBehavior;

namespace KDR::Ability {

// The rules the three attacks share.
struct AreaAttackRules {
  static constexpr std::size_t kHitBufferLength = 64;
  static constexpr int32_t kOpenArenaId = 5;
  using HitBuffer = std::array<platform::Collider2D*, kHitBufferLength>;

  // basic + (maximum health / 100, whole) x per cent.
  static int32_t Damage(int32_t basicDamage, int32_t percentDamage, int32_t maxHealth);
  // In no arena or in the open arena.
  static bool IsOutsideClosedArena(const CharacterBehavior& character);
  static bool BothInOpenArena(const CharacterBehavior& a, const CharacterBehavior& b);
  // The player keeps `goldOnKill` of its gold (truncated, never more than it had nor below 0) and
  // is told what it lost; nothing for a player without gold. The loss told is what was taken.
  static void TakeGoldOnKill(PlayerBehavior& player, float goldOnKill);
  // The colliders on the layer mask (0: the mob layer) overlapping the circle, triggers included.
  static int32_t Overlap(platform::Vector2 center, float radius, int32_t targetLayer, HitBuffer& buffer);
  // A player killed by an area attack: its gold on kill (unless both are in the open arena) and
  // its record saved.
  static void SettlePlayerKill(PlayerBehavior& player, const CharacterBehavior& owner, float goldOnKill);
};

class ShockWaveAbility : public Ability {
 public:
  int32_t basicDamage = 400;
  int32_t percentDamage = 5;
  platform::Vector3 offsetCenter{};
  bool useRandomOffset = false;
  platform::Vector3 minOffsetCenter{};
  platform::Vector3 maxOffsetCenter{};
  std::vector<float> radius;
  std::vector<float> wavesDelay;
  int32_t waveCount = 3;
  int32_t targetLayer = 0;
  platform::Str vfxTemplateName = platform::Str("");
  float goldOnKill = 0.9f;
  AreaAttackRules::HitBuffer hitColliderBuffer{};

  // The routine runs on the server only; the answer is true on both sides.
  bool Trigger() override;
  // One wave's strike on what overlaps the circle now.
  void StrikeWave(platform::Vector2 center, float waveRadius);

 private:
  platform::Routine ShockWaveRoutine();
  void StrikePlayer(CharacterBehavior& owner, CharacterBehavior& character);
};

// What the two aimed shots share: the target drawn from the mob's sight, the effects, the wait, then
// the circle at the impact point.
class AreaShotAbility : public Ability {
 public:
  float radius = 0;
  int32_t targetLayer = 0;
  int32_t basicDamage = 400;
  int32_t percentDamage = 10;
  float delay = 1.25f;
  bool triggerAoeOnOwnerPos = false;
  bool useSpawnMoveObject = false;
  platform::Str laucherTemplateName = platform::Str("");
  platform::Str aoeTemplateName = platform::Str("");
  BuffAbilityData buffAbilityData;
  AreaAttackRules::HitBuffer hitColliderBuffer{};

  bool Trigger() override;
  // The circle's strike at the impact point (after the wait).
  virtual void StrikeCircle(CharacterBehavior& owner, platform::Vector2 impact) = 0;

 protected:
  // The debuff, when one is set, on a character that lacks it.
  void ApplyDebuff(CharacterBehavior& character) const;

 private:
  platform::Routine AreaShotRoutine();
};

class ShotAoeAbility : public AreaShotAbility {
 public:
  bool dontTargetMyTeam = false;
  bool ignoreTargetHaveShield = false;
  float goldOnKill = 0.9f;

  void StrikeCircle(CharacterBehavior& owner, platform::Vector2 impact) override;

 private:
  bool Spares(CharacterBehavior& owner, CharacterBehavior& character) const;
};

class SummonShotAoeAbility : public AreaShotAbility {
 public:
  int32_t maxDmg = 3000;
  bool useDealDamage = false;
  platform::Ref<MobBehavior> mobBehavior;

  SummonShotAoeAbility() { percentDamage = 10; }
  void Init(CharacterBehavior* character) override;
  void StrikeCircle(CharacterBehavior& owner, platform::Vector2 impact) override;
  // min(basic + per cent x (maximum health / 100), cap), where a mob or building counts 1 per cent.
  int32_t CappedDamage(const CharacterBehavior& target) const;

 private:
  bool Spares(CharacterBehavior& character) const;
};

}  // namespace KDR::Ability
