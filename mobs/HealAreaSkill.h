#pragma once
// The areas that act on the players standing in a circular trigger: a character's heal area, which
// heals the players it helps (everyone, clan mates or team mates) up to full health; a clan
// building's damage buff, which gives a timed damage multiplier to up to N living clan mates in
// range; and the village heal area (villages and arena register zones), which heals or, with a
// negative value, hurts every player in it once a second and may offer a rewarded advert to the
// local player. The server applies the heals and effects; clients show the numbers.
//
// A player with two colliders in range is listed once, and leaves the list when its last collider
// has left.
#include <cstdint>
#include <vector>

#include "mobs/PlayerSkill.h"
#include "mobs/RangeMembership.h"

class PlayerBehavior;
class StatHealSyncBehavior;
class StatRangeSyncBehavior;

class HealAreaSkill : public PlayerSkill {
 public:
  bool onlyClanMate = false;
  // Judged before onlyClanMate.
  bool onlyTeamMate = false;
  platform::Ref<platform::CircleCollider2D> rangeCollider;
  // The period in seconds: one heal every `healPerSecond` seconds.
  float healPerSecond = 2;
  platform::Ref<StatHealSyncBehavior> healSync;
  platform::Ref<StatRangeSyncBehavior> rangeSync;

  void OnStartServer() override;
  void OnStartClient() override;
  void OnUpdateStats() override;
  void OnTriggerEnter2D(platform::Collider2D& other) override;
  void OnTriggerExit2D(platform::Collider2D& other) override;
  // One frame of the heal timer.
  void Step(float deltaTime);
  void Heal();
  // The heal amount: the synchronised one, else the owner's Heal stat, truncated.
  int32_t HealAmount() const;
  // Whether the player is one this area helps (team before clan).
  bool PassesFilter(const CharacterBehavior& target) const;

 protected:
  void Update() override;

 private:
  RangeMembership inRange_;
};

class BuffDamageSkill : public PlayerSkill {
 public:
  static constexpr int32_t kEffectId = 381;

  platform::Ref<platform::CircleCollider2D> rangeCollider;
  float cooldown = 0;

  void OnUpdateStats() override;
  void OnTriggerEnter2D(platform::Collider2D& other) override;
  void OnTriggerExit2D(platform::Collider2D& other) override;
  void Step(float deltaTime);
  // Server: the cycle's effect to the first NumberTarget living targets (every one for 0); the
  // number of characters counted.
  int32_t Buff();

 protected:
  void Update() override;

 private:
  RangeMembership inRange_;
};

class VillageHealAreaSkill : public platform::NetworkBehaviour, public platform::ITriggerListener2D {
 public:
  bool disable = false;
  // Health per cycle; negative takes health.
  int32_t healValue = 2;
  std::vector<platform::Ref<PlayerBehavior>> targets;
  int32_t maxTimeHeal = 1;
  float timeHeal = 0;
  float timeSave = 0;

  void OnTriggerEnter2D(platform::Collider2D& other) override;
  void OnTriggerExit2D(platform::Collider2D& other) override;
  void Step(float deltaTime);
  void Heal();
  // Empties the list (an arena disables its register zone).
  void Clear();

 protected:
  void Update() override;

 private:
  RangeMembership inRange_;
};
