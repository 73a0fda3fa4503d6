#pragma once
// A mob a clan sends against other clans' villages. It attacks clan buildings and the mobs marked
// to take siege damage, never its own clan, never a village under protection, never anything of an
// NPC clan, and it picks the nearest such target, breaking exact ties by the target's user name so
// the choice is the same on every run. Its shooting is the ShotSkill on a child object, whose
// synchronised range becomes the unit's attack range; its visual range is rebuilt every 10 s while
// it chases nothing.
#include <span>

#include "mobs/MobBehavior.h"

class ShotSkill;

class SiegeUnitBehavior : public MobBehavior {
 public:
  static constexpr float VisualRescanInterval = 10.0f;

  platform::Ref<ShotSkill> rangeSkill;
  float visualRescanTimer = 0;

  bool IsSiegeUnit() const override { return true; }
  void OnStartServer() override;
  bool CanAttack(CharacterBehavior* target) override;
  bool CanAttackBuildingAsMob() const override { return true; }
  float GetMovementStopDistance() const override;
  void OnServerSimulate(float step) override;
  bool IsCurrentTargetValid(const CharacterBehavior* target) override;
  CharacterBehavior* SelectTarget(std::span<const platform::Ref<CharacterBehavior>> candidates,
                                  bool applyTeamFilter) override;
  CharacterBehavior* SelectNearestBuilding(std::span<const platform::Ref<CharacterBehavior>> candidates) {
    return SelectTarget(candidates, true);
  }
  // The candidate goes before the selected one: nothing selected yet, or its user name sorts
  // strictly first by code units (a missing name counts as empty).
  static bool IsStableTieBreakBefore(const CharacterBehavior* candidate, const CharacterBehavior* selected);
  // Whether two squared distances are equal within a float tolerance.
  static bool NearlyEqual(float a, float b);
  // True when this step rebuilt the visual range.
  bool TickVisualRescan(float step);
  void ApplyAttackRange(float range);
  void RefreshAttackRange() override;
};
