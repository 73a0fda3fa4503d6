/*
 * Carries one stat from the server's character sheet into a synchronised float and, for the range
 * variant, on to what depends on it: a siege mob refreshes its attack range, while another owner
 * gets its body's area resized.
 */
#include "mobs/StatSyncBehavior.h"

#include "characters/CharacterBody.h"
#include "data/records/Stat.h"
#include "mobs/FiniteSyncRead.h"
#include "mobs/MobBehavior.h"

StatSyncBehavior::StatSyncBehavior() = default;

void StatSyncBehavior::OnUpdateStats(CharacterBehavior& character) {
  // Without a stat sheet the float keeps its last value, yet UpdateStats still runs.
  if (character.statData) value = character.statData->GetStat(statType)->value;
  UpdateStats(character);
}

void StatSyncBehavior::OnDeserialize(platform::NetworkReader& reader, bool initialState) {
  // An initial state carries no mask, so all bits count as set and the float is read.
  const uint64_t mask = initialState ? ~uint64_t{0} : reader.ReadULong();
  FiniteSyncRead::Read(reader, mask, value, "[StatSyncBehavior] " + KDR::EnumName(statType),
                       [this](float o, float n) { Hook(o, n); });
}

void StatRangeSyncBehavior::Hook(float, float) { UpdateAreaSizeByRange(); }

void StatRangeSyncBehavior::UpdateStats(CharacterBehavior& character) {
  if (character.IsSiegeUnit())
    if (auto* mob = dynamic_cast<MobBehavior*>(&character)) mob->RefreshAttackRange();
}

void StatRangeSyncBehavior::UpdateAreaSizeByRange() {
  CharacterBehavior* character = owner.get();
  if (!character) return;
  if (character->IsSiegeUnit()) {
    if (auto* mob = dynamic_cast<MobBehavior*>(character)) mob->RefreshAttackRange();
    return;
  }
  if (auto* body = dynamic_cast<CharacterBody*>(character->Body())) body->UpdateArea(value.Value());
}
