/*
 * Derives a character's maximum health from its Health stat and applies damage and healing within
 * it. A stat refresh updates the maximum alone, while a server health change recomputes the
 * maximum first and then limits the new value to it. Both read the stat through one helper, which
 * reports failure until the character's stats exist, so the previous maximum then stays in force.
 */
#include "items/containers/CharacterHealth.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "characters/CharacterBehavior.h"
#include "characters/ports/ICharacterBody.h"
#include "data/records/Stat.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/replication/SideGuards.h"
#include "ui/ports/IFinalWarManager.h"

void CharacterHealth::Awake() { characterBehavior = GetComponent<CharacterBehavior>(); }

void CharacterHealth::Start() {
  // The body is found through its interface, so a dynamic cast is needed to reach the component;
  // it gives null if the body is not one.
  if (ICharacterBody* body = GetComponentInChildren<ICharacterBody>(true))
    characterBody = dynamic_cast<platform::Component*>(body);
}

bool CharacterHealth::HealthStat(int32_t& out) const {
  const CharacterBehavior* character = characterBehavior.get();
  // On failure `out` is left untouched, so callers must test the result before using it.
  if (!character || !character->statData) return false;
  const float stat = character->statData->GetStat(KDR::DataModels::BaseModels::StatType::Health)->value;
  // Truncated toward zero; a value no count can hold is held at the count's ends.
  if (std::isnan(stat)) {
    out = 0;
  } else if (stat >= static_cast<float>(std::numeric_limits<int32_t>::max())) {
    // The limit becomes 2147483648 as a float, so `>=` catches each value whose cast would
    // overflow, which would be undefined. Within range 120.9 gives 120 and -3.7 gives -3.
    out = std::numeric_limits<int32_t>::max();
  } else if (stat <= static_cast<float>(std::numeric_limits<int32_t>::min())) {
    out = std::numeric_limits<int32_t>::min();
  } else {
    out = static_cast<int32_t>(stat);
  }
  return true;
}

void CharacterHealth::OnUpdateStats() {
  // The least maximum holds here too: a character without a Health stat (nothing worn) keeps the
  // health it has below its maximum, and its bar shows it.
  int32_t stat = 0;
  // Only the maximum moves; `value` may stand above a lowered maximum until the next health
  // change.
  if (HealthStat(stat)) maxValue = std::max(stat, kMinimumMaxValue);
}

void CharacterHealth::AddValue(int32_t h) {
  if (!platform::GuardServer("System.Void CharacterHealth::AddValue(System.Int32)")) return;
  const CharacterBehavior* character = characterBehavior.get();
  if (const IFinalWarManager* war = platform::Service<IFinalWarManager>::Get(); war && character) {
    // An eliminated character takes no more damage, and below, the holder of the main building
    // gets no healing. A change of 0 passes both tests and still refreshes the maximum.
    if (h < 0 && war->IsCharacterEliminated(*character)) return;
    if (h > 0 && war->HoldsMainBuilding(*character)) return;
  }
  // Summed in 64 bits so that a large heal cannot wrap around to a negative value.
  const int64_t sum = static_cast<int64_t>(value.Value()) + h;
  int32_t next = sum < 0 ? 0 : static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
  int32_t max = maxValue;
  // Without stats the current maximum is kept. With a value of 80, a change of +50 and a stat of
  // 100.6, the maximum is 100 and the sum of 130 is cut to 100; a change of -200 ends at 0.
  if (int32_t stat = 0; HealthStat(stat)) max = stat;
  if (max < kMinimumMaxValue) max = kMinimumMaxValue;
  maxValue = max;
  if (next > max) next = max;
  value = next;
}

float CharacterHealth::GetRatio() const {
  const int32_t max = GetMaxValue();
  if (max <= 0) return 0;
  // Both sides are cast so the division is not an integer one: 45 of 60 gives 0.75, not 0.
  return std::clamp(static_cast<float>(GetValue()) / static_cast<float>(max), 0.0f, 1.0f);
}

void CharacterHealth::OnAddHealth(int32_t healthValue) {
  if (!platform::GuardClient("System.Void CharacterHealth::OnAddHealth(System.Int32)")) return;
  const platform::Vector3 at = transform().position();
  // Only x and y go into the event; the depth is dropped.
  CharacterHealthRaise::OnAddHealth(healthValue, {at.x, at.y});
}
