#pragma once
// Shooting skills of towers, siege units and some mobs. `ShotSkill` fires single projectiles at one
// target, straight or homing; `ShotSkillAoE` lobs a bullet at the nearest attackable target and,
// when it lands, hits every eligible character within its blast radius. The server picks the
// targets (a target named by a client is never taken) and resolves the hits; every client sees the
// projectile through the shooter's broadcast, which carries the shot's network time so a late
// client shortens the flight (the homing flight itself is the effects layer's HommingMove).
#include <array>
#include <cstdint>
#include <string>

#include "mobs/PlayerSkill.h"
#include "platform/routines/Routine.h"

class StatHitSpeedSyncBehavior;
class StatRadiusSyncBehavior;
class StatRangeSyncBehavior;

enum class ShotMovementMode : int32_t { Normal = 0, Homming = 1 };

class ShotSkill : public PlayerSkill {
 public:
  // The shortest time between two shots, whatever the hit speed says.
  static constexpr float kMinShotPeriod = 0.25f;

  std::string templateName;
  float shotSpeed = 10;
  bool canTargetMob = false;
  ShotMovementMode movementMode = ShotMovementMode::Normal;
  platform::Ref<platform::CircleCollider2D> rangeCollider;
  platform::Ref<StatRangeSyncBehavior> syncRange;
  platform::Ref<StatHitSpeedSyncBehavior> syncHitSpeed;

  // The next id of the running context, then one on; never 0, wrapping past 0xFFFFFFFF to 1.
  static uint32_t AllocateProjectileId();
  // The same rule over a given counter.
  static uint32_t AllocateProjectileId(uint32_t& next);
  // Tests: where the running context's counter stands.
  static void SetNextProjectileId(uint32_t next);

  void OnUpdateStats() override;
  float Range() const;
  void OnTriggerEnter2D(platform::Collider2D& other) override;
  void OnTriggerExit2D(platform::Collider2D& other) override;
  bool IsTargetEligible(CharacterBehavior* target);
  // The broadcast of one projectile; the projectile id (0 for a straight shot).
  uint32_t SpawnVfxOnTarget(CharacterBehavior& target, platform::Vector3 aim, CharacterBehavior& shooter,
                            float flightTime, double shotTime);
  // Server: one frame of the firing loop; true when it fired.
  bool Step(float deltaTime);
  // The nearest eligible target (ties keep the earlier one), or null.
  CharacterBehavior* PickTarget();
  float ShotPeriod() const;
  // Shots fired and hits landed since the start (the server's own count).
  int32_t ShotsFired() const { return shotsFired_; }

 protected:
  void Update() override;

 private:
  platform::Routine Land(platform::Ref<CharacterBehavior> target, float flightTime);
  int32_t shotsFired_ = 0;
};

class ShotSkillAoE : public PlayerSkill {
 public:
  static constexpr std::size_t kHitBufferLength = 64;
  static constexpr int32_t kCaravanCardId = 218;

  std::array<platform::Collider2D*, kHitBufferLength> hitColliderBuffer{};
  std::string bulletTemplateName;
  std::string vfxBulletRangeTemplate;
  float shotSpeed = 5;
  platform::Ref<platform::CircleCollider2D> rangeCollider;
  platform::Ref<StatRangeSyncBehavior> syncRange;
  platform::Ref<StatHitSpeedSyncBehavior> syncHitSpeed;
  platform::Ref<StatRadiusSyncBehavior> syncRadius;
  float radiusAoE = 0;

  void OnUpdateStats() override;
  void OnTriggerEnter2D(platform::Collider2D& other) override;
  void OnTriggerExit2D(platform::Collider2D& other) override;
  // Dedicated server only: one frame of the firing loop; true when a shot started.
  bool Step(float deltaTime);
  void SpawnVfxOnTarget(platform::Vector3 aim, CharacterBehavior& shooter, float flightTime, double shotTime);
  // The blast at the aim point: the characters hit, in buffer order.
  int32_t Blast(platform::Vector3 aim);
  // Whether the blast hits that character.
  bool IsBlastTarget(CharacterBehavior& character);
  // The nearest target the owner can attack, strictly nearer than the range + 1 (ties keep the
  // earlier one); null for none.
  CharacterBehavior* NearestAttackable();

 protected:
  void Update() override;

 private:
  platform::Routine Shot();
};
