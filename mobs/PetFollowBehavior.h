#pragma once
// The walk of a player's pet beside its owner, on every client (never sent): the pet wanders
// within 2 of its owner with pauses of 0.1 to 5 s, catches up five times faster (the speed ramping
// at 20 per second squared) when the owner is more than 5 away, jumps beside the owner when its
// target is more than 20 away, stays close to a dead owner, keeps out of the owner's protected
// final-war village, hides with a hidden owner and goes back to the pool "Pets" when the owner is
// gone. Its collection look follows the walk with the owner's pet skins. It extends the pet that the character's look binds (PetBehavior, appearance/).
#include <cstdint>
#include <string>

#include "appearance/PetBehavior.h"
#include "characters/CharacterKinds.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"
#include "ui/AnimationHelper.h"

class RuntimeLandData;
class CharacterBehavior;
namespace platform {
class Animator;
}

class PetFollowBehavior : public PetBehavior {
 public:
  static constexpr float kArriveDistance = 0.5f;
  static constexpr float kWanderRadius = 2;
  static constexpr float kDeadOwnerRadius = 0.5f;
  static constexpr float kMinPause = 0.1f;
  static constexpr int kLandRefreshFrames = 30;

  Direction direction = Direction::R;
  Direction lastDirection = Direction::L;
  CharacterState characterState = CharacterState::Idle;
  CharacterState currentAnimationState = CharacterState::Dead;
  platform::Vector3 lastPosition{};
  float timeWait = 0;
  float maxTimeWait = 4;
  platform::Vector3 target{};
  float averageTimeWait = 5;
  float catchUpDistance = 5;
  float teleportDistance = 20;
  float catchUpTargetRadius = 0.5f;
  float catchUpSpeedMultiplier = 5;
  float speedChangeRate = 20;
  float maxRunAnimationSpeed = 2.5f;
  platform::Vector3 catchUpOffset{};
  float animatorSpeed = 1;
  int32_t sortingOrder = 0;
  platform::Ref<platform::GameObject> shadow;
  platform::Ref<platform::Animator> animator;
  // The pet's collection look: plays the state the owner's pet skins choose (through the animation
  // helper's port), only states it has.
  platform::Ref<platform::Animator> collectionAnimator;
  RuntimeLandData* currentLandStandingOn = nullptr;

  PetFollowBehavior();

  void LoadData(PlayerBehavior& ownerPlayer, const EquipmentVisual& record) override;
  void SetPosition() override;
  void SetPetCollectionAnim(PetAnimationState state) override;

  // One frame of `deltaTime` seconds; `frame` is the engine's frame count.
  void Step(float deltaTime, int frame);
  // The owner's body position moved by up to `radius` in x and y, clamped into the owner's land.
  platform::Vector3 GetOwnerTarget(float radius) const;
  bool OwnerIsDeactiveBody() const;
  platform::Animator* GetAnimator() const { return animator.get(); }
  // The speed of the walking animation for a speed: speed / initial × 0.5 + 0.5 within
  // 1 .. maxRunAnimationSpeed.
  float RunAnimationSpeed() const;

 protected:
  void Awake() override;
  void Update() override;
  // Back in its pool: the next taker (a world owner's look or a preview) binds it anew.
  void OnDisable() override;

 private:
  platform::Vector3 OwnerBodyPosition() const;
  platform::Vector3 ClampIntoLand(platform::Vector3 point) const;
  void FollowTargetAndSpeed(float deltaTime);
  void Walk(float deltaTime);
  void Animate();
  void RefreshVisual();
  void PlayAnimation();
  void ReturnToPool();
  void SetShown(bool shown);
};
