#pragma once
// The sensing range of a mob: a circular trigger on a child object of the mob that keeps the
// characters it sees and may pick as targets. Contacts fill and empty the list on both sides; the
// server can rebuild it from what overlaps the circle now. What counts as a target is decided by the
// target type and the template's flags.
#include <cstdint>
#include <vector>

#include "characters/CharacterBehavior.h"
#include "core/utils/EnumNames.h"
#include "platform/engine/Object.h"
#include "platform/engine/Physics2D.h"
#include "platform/physics2d/TriggerContacts.h"
#include "platform/replication/NetworkBehaviour.h"

class MobBehavior;

GAME_ENUM(TargetType, int32_t, Enermy = 0, ClanMate = 1, TeamMate = 2, Viking = 3)

class VisualRange : public platform::NetworkBehaviour, public platform::ITriggerListener2D {
 public:
  // The shared rescan buffer's first length.
  static constexpr std::size_t kInitialRescanLength = 32;

  platform::Ref<platform::CircleCollider2D> colRange;
  TargetType targetType = TargetType::Enermy;
  bool CheckAlive = true;
  bool CanTargetBuilding = false;
  bool canTargetMob = false;
  bool OnlyTargetByTeamId = false;
  bool IgnoreTeamEmpty = true;
  std::vector<platform::Ref<CharacterBehavior>> Targets;
  platform::Ref<CharacterBehavior> characterBehavior;
  platform::Ref<MobBehavior> mobBehavior;
  bool rescanning = false;

  void OnTriggerEnter2D(platform::Collider2D& other) override { TryAddTarget(other); }
  void OnTriggerExit2D(platform::Collider2D& other) override;

  void TryAddTarget(platform::Collider2D& collider);
  void CheckEnermy(CharacterBehavior& target);
  void CheckClanMate(CharacterBehavior& target);
  void CheckViking(CharacterBehavior& target);
  // The radius of the sensing circle; 0 without one.
  float GetRange() const;
  // Removes the character when listed (the mob calls it once its enemy died).
  void OnRemoveEnermy(CharacterBehavior* target);
  bool Contains(const CharacterBehavior* target) const;
  // Server: RescanOverlaps.
  void Rescan();
  // Rebuilds the list from the colliders overlapping the circle now, through the shared buffer,
  // which doubles until a query leaves room in it.
  void RescanOverlaps();
  // Empties the list, then offers each collider again.
  void ReconcileTargets(std::span<platform::Collider2D* const> colliders, int32_t count);
  // The shared buffer's length in this engine context (tests).
  static std::size_t RescanBufferLength();

  // The viking village's units (the fury and titan units are not among them).
  static bool IsVikingUnit(int32_t mobId);

 protected:
  void Awake() override;

 private:
  void Add(CharacterBehavior& target);
};
