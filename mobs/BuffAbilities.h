#pragma once
// The abilities that put timed stat effects or health on characters: an area buff around the owner,
// a buff or heal for what the owner's sight holds, a stat change on the owner, and the reward buff
// a mob gives its killer, whose choice clients see through GiveBuffOnDeathSyncBehavior.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/utils/Signal.h"
#include "data/records/Stat.h"
#include "mobs/Ability.h"
#include "mobs/AreaAttackAbilities.h"
#include "platform/records/Fields.h"
#include "platform/replication/NetworkBehaviour.h"
#include "platform/replication/SyncVar.h"
#include "platform/routines/Routine.h"

class MobBehavior;

namespace KDR::Ability {

using AbilityStats = KDR::DataModels::BaseModels::StatList;

class BuffAbility : public Ability {
 public:
  AbilityStats stats;
  int32_t buffId = 0;
  float duration = 0;
  float radius = 0;
  float delay = 0;
  // N >= 2 reaches at most N - 1 characters, 1 one, 0 or less every one that passes.
  int32_t numberTarget = 0;
  int32_t targetLayer = 0;
  bool canBuffOwner = false;
  platform::Str vfxTemplateName = platform::Str("");
  AreaAttackRules::HitBuffer hitColliderBuffer{};

  bool Trigger() override;
  // The buff on what overlaps the circle now (the routine's last step).
  void BuffAround();

 private:
  platform::Routine BuffRoutine();
};

class BuffTargetAbility : public Ability {
 public:
  AbilityStats stats;
  float duration = 0;
  bool useBuffHP = false;
  int32_t hpBasicValue = 100;
  int32_t numberTarget = 1;
  int32_t buffId = 0;

  bool Trigger() override;
  // Heals up to `numberTarget` characters in sight that are not full.
  void BuffHP(MobBehavior& mob);
  // The effect on the first `numberTarget` places of the sight list.
  void BuffStats(MobBehavior& mob);
};

// A stat change on the owner itself, under the owner's card id; duration 0 on a mob lasts for the
// rest of its life.
class StatChangeAbility : public Ability {
 public:
  AbilityStats stats;
  float duration = 0;
  bool Trigger() override;
};

class GiveBuffOnDeathSyncBehavior : public platform::NetworkBehaviour {
 public:
  platform::SyncVar<int32_t> selectedBuffIndex{
      this, -1, [this](int32_t oldValue, int32_t newValue) { OnSelectedBuffIndexChanged(oldValue, newValue); }};
  Signal<int32_t> OnBuffIndexChanged;

  // Server only.
  void SetSelectedBuffIndex(int32_t index);
  void ResetBuffIndex();
  void OnStartClient() override;

 private:
  void OnSelectedBuffIndexChanged(int32_t oldValue, int32_t newValue);
};

// Once per life, the killer of the mob, when it is a living player, gets the buff drawn for this life.
class GiveBuffOnDeathAbility : public Ability {
 public:
  std::vector<BuffAbilityData> possibleBuffs;
  // Entry i is the effect shown for buff i.
  std::vector<platform::Str> vfxTemplateNames;
  bool hasTriggered = false;
  int32_t selectedBuffIndex = -1;
  std::optional<BuffAbilityData> selectedBuff;
  platform::Ref<GiveBuffOnDeathSyncBehavior> syncBehavior;

  void Init(CharacterBehavior* character) override;
  bool Trigger() override;
  // A fresh draw for the new life.
  void ResetAbility(bool resetTriggerNumber) override;

  void SelectRandomBuff();
  void SyncBuffIndexToClient();
  int32_t GetSelectedBuffIndex() const;
  const BuffAbilityData* GetSelectedBuffData() const;
  const platform::Str* GetSelectedBuffVfxName() const;
  const BuffAbilityData* GetBuffData(int32_t index) const;
};

}  // namespace KDR::Ability
