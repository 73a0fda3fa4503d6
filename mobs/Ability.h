#pragma once
// The base of the abilities of mobs and traps: a component with its conditions, a trigger budget
// and a once-a-second cadence. The owner ticks it; when every condition holds and the budget
// allows, its action (`Trigger`, the subclass) runs, and a true answer counts against the budget.
#include <cstdint>
#include <vector>

#include "characters/CharacterBehavior.h"
#include "data/records/Stat.h"
#include "mobs/Condition.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Physics2D.h"
#include "platform/records/Fields.h"

namespace KDR::Ability {

// A timed stat effect an ability puts on characters.
struct BuffAbilityData {
  platform::List<std::shared_ptr<KDR::DataModels::BaseModels::Stat>> stats;
  int32_t buffId = 0;
  float duration = 0;

  GAME_RECORD(BuffAbilityData, void, GAME_FIELD(stats), GAME_FIELD(buffId), GAME_FIELD(duration))
};

class Ability : public platform::Component {
 public:
  // The physics layer of mobs: the mob kinds put their colliders on it.
  static constexpr int32_t kMobLayer = 9;

  platform::Ref<CharacterBehavior> owner;
  std::vector<platform::Ref<Condition>> conditions;
  // 0: without limit.
  int32_t triggerNumber = 1;
  int32_t currentTriggerNumber = 0;
  float interval = 0;

  virtual void Init(CharacterBehavior* character);
  // Gathers time and evaluates once a full second has gathered; a negative step counts as the
  // frame's.
  virtual void OnUpdate(float deltaTime);
  virtual bool Trigger() = 0;
  virtual void ResetAbility(bool resetTriggerNumber);
  // The owner's contact; the base does not pass it to its conditions.
  virtual void OnOwnerTriggerEnter2D(platform::Collider2D& collider) { (void)collider; }

  // The conditions in order, stopping at the first that fails (an ability without conditions never
  // triggers); then the action when the budget allows.
  void CheckAbility();
  bool IsRepeat() const { return triggerNumber == 0; }
  // A configured mask as it is; 0 means the mob layer.
  static int32_t GetTargetLayerMask(int32_t configuredMask);
  template <class T>
  T* FindCondition() const {
    for (const platform::Ref<Condition>& c : conditions)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
};

}  // namespace KDR::Ability
