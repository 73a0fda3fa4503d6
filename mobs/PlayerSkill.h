#pragma once
// The job of a clan building, a tower or a siege unit: mining for the clan, healing or buffing
// clan mates in range, shooting intruders, warning the clan. Every such job derives from this
// networked behaviour, which lives on a child object of its owner (the building's player object or
// the mob) with the skill's range trigger. The same code runs on both sides: the server applies
// the effects, a client only draws (the range glow around a building, heal numbers, projectiles).
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "characters/CharacterBehavior.h"
#include "characters/ports/IPlayerSkill.h"
#include "core/utils/Signal.h"
#include "core/utils/StatType.h"
#include "platform/engine/Object.h"
#include "platform/engine/Physics2D.h"
#include "platform/physics2d/TriggerContacts.h"
#include "platform/replication/NetworkBehaviour.h"

class PlayerSkill : public platform::NetworkBehaviour, public platform::ITriggerListener2D, public IPlayerSkill {
 public:
  static constexpr float DefaultRangeVisualTriggerOffset = 0.5f;

  platform::Ref<CharacterBehavior> characterBehavior;
  float areaGlowFadeDuration = 0.5f;
  // A plain list: a subclass that adds without testing may hold a character twice.
  std::vector<platform::Ref<CharacterBehavior>> Targets;
  float idleTimer = 0;
  bool isInitialized = false;
  platform::Ref<CharacterBehavior> currentTarget;
  // Client: the local player's colliders inside a building's range trigger.
  std::set<const platform::Collider2D*> localPlayerCollidersInRange;

  ~PlayerSkill() override;

  void OnStartServer() override;
  void OnStartClient() override;
  // The owner's stats changed; nothing in the base.
  void OnUpdateStats() override {}

  bool IsAlive() const;
  // Takes out one occurrence; clears the current target when it is that character.
  void RemoveTarget(CharacterBehavior* target);
  bool HasTarget(const CharacterBehavior* target) const;
  // A server (a host too) or anything that is not a client.
  bool ShouldProcessRangeTargets() const;
  bool IsPureClient() const { return isClient() && !isServer(); }
  void ApplyRangeColliderRadius(platform::CircleCollider2D* trigger, float range);
  // The trigger radius for a range: larger by the glow offset around a building on a pure client.
  float GetClientAreaGlowTriggerRange(float range) const;
  // The tuning values' offset, at least 0; 0.5 without tuning values.
  static float GetAreaGlowTriggerOffset();
  void UpdateAreaGlowVisualRange(float range);
  void UpdateAreaGlowForLocalPlayer(platform::Collider2D& collider, bool entered);
  void RefreshAreaGlowAfterPlacement();
  // One frame of a skill's cycle while it is alive: the idle timer runs down, and once it reaches 0
  // it starts again at `period` and the answer is true.
  bool CountDown(float deltaTime, float period);
  // The owner's final stat of that type; 0 without a stat sheet.
  float OwnerStat(KDR::DataModels::BaseModels::StatType type) const;
  // The character a contact's collider carries, or null.
  static CharacterBehavior* CharacterOf(platform::Collider2D& collider);

 protected:
  void Awake() override;
  void OnDisable() override;
  // The start of either side: no target, initialised, timer 0.
  void ResetSkillState();
  bool OwnerIsBuilding() const;

 private:
  void FindOwner();
  void SubscribePlacementEnded();
  void UnsubscribePlacementEnded();
  KDR::Signal<>* placementEnded_ = nullptr;
  int placementSubscription_ = 0;
  // Lapses with the skill, so a handler left on a signal that outlives it does nothing.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
