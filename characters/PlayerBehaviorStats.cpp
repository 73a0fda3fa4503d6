/*
 * Rebuilds a character's stat sheet from scratch and derives from it the combat fields, caps,
 * speed, drop rates and tile damage. Items, collections and buffs go on the sheet first, then the
 * caps are worked out, effects are added, and the results are capped again and scaled to the units
 * of play. That order matters, since each stage reads what the one before left in statData or in
 * the cap fields. At the end the body, bags, health, building sync and skill are told, depending
 * on the side and the components present.
 */
#include <algorithm>
#include <array>
#include <memory>

#include "characters/PlayerBehavior.h"
#include "characters/ports/IBuildingSyncBehavior.h"
#include "characters/ports/ICharacterBody.h"
#include "characters/ports/ICharacterBuffs.h"
#include "characters/ports/ICharacterEffects.h"
#include "characters/ports/ICharacterEquipments.h"
#include "characters/ports/IPlayerSkill.h"
#include "core/ports/ICharacterHealth.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/Equipment.h"
#include "data/records/Item.h"
#include "data/records/Stat.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkServer.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentType;
using BM::StatType;

namespace {

using EquipmentPtr = ICharacterEquipments::EquipmentPtr;

void AddItemStats(BM::StatData& data, const BM::Equipment& e) {
  data.AddStats(e.GetStats(e.level), EquipmentType::All);
}

// Complete collections count together, as one effect on the sheet.
void ApplyAsEffect(BM::StatData& data, const std::vector<EquipmentPtr>& collections) {
  BM::StatData sum;
  for (const auto& e : collections)
    if (e) AddItemStats(sum, *e);
  data.AddEffect(sum);
}

// A stat of 0 gives a factor of 1, 300 gives 2, and 600 or more gives 3. Only the upper end is
// limited.
float Rate(float stat) { return std::min(stat, 600.0f) / 300 + 1; }

}  // namespace

// OnUpdateStats uses the result as a percentage, so the 0 returned without an effects component
// leaves a cap as it is.
float PlayerBehavior::GetEffectMax(StatType statType) const {
  const ICharacterEffects* effects = GetComponent<ICharacterEffects>();
  return effects ? effects->GetEffectMax(statType) : 0;
}

void PlayerBehavior::OnUpdateStats() {
  // Taken before the sheet is reset, so that the end of the method can tell whether either bag
  // changed size.
  const int32_t inventorySlots = GetFinalInventorySlot();
  const int32_t ingredientSlots = GetFinalIngredientSlot();
  // The sheet is created once and then reset in place, so whoever shares the pointer goes on
  // seeing the current stats.
  if (!statData) statData = std::make_shared<BM::StatData>();
  BM::StatData& data = *statData;
  data.ResetStats();

  const ICharacterEquipments* equipments = GetComponent<ICharacterEquipments>();
  if (equipments) {
    for (const auto& e : equipments->GetEquippedItems()) {
      // A title adds nothing to the sheet itself; it raises the caps further down.
      if (!e || e->equipmentType == EquipmentType::Artifact || e->equipmentType == EquipmentType::SkinTitle) continue;
      // Avatars count even when they belong to a collection. Other collection pieces are left out
      // of this loop, as collections are added as sets below.
      if (e->equipmentType == EquipmentType::Avatar || !e->IsCollection()) AddItemStats(data, *e);
    }
    if (const EquipmentPtr horse = equipments->SkinHorseValid()) AddItemStats(data, *horse);
    // Each kind of set has its own threshold: four emotes, three collections or two pets. Emotes
    // are then added one by one like items, the other two as a single effect.
    if (const auto emotes = equipments->CollectionsValidEmote(); emotes.size() > 3)
      for (const auto& e : emotes)
        if (e) AddItemStats(data, *e);
    if (const auto collections = equipments->CollectionsValid(); collections.size() > 2)
      ApplyAsEffect(data, collections);
    if (const auto pets = equipments->CollectionsValidPet(); pets.size() > 1) ApplyAsEffect(data, pets);
  }
  if (const ICharacterBuffs* buffs = GetComponent<ICharacterBuffs>(); buffs && buffs->Count() > 0)
    data.AddBuff(buffs->BuffData());

  // Reads the sheet at the moment of the call, so the same stat can differ before and after
  // effects are added.
  const auto stat = [&](StatType type) { return data.GetStat(type)->value; };
  heal = stat(StatType::Heal);
  // Starting again from 0.5 keeps the multipliers from piling up over repeated updates.
  hitSpeed = 0.5f;
  if (clanId.Value() == "Assassin") {
    hitSpeed *= 0.9f;
  } else if (clanId.Value() == "Royal Force") {
    // Written into the sheet, so the extra tenth also feeds the long heal computed from Health
    // below.
    data.GetStat(StatType::Health)->value *= 1.1f;
  }

  // The caps, each with the title stat that raises it.
  struct Cap {
    // Points at the character's own field, so a loop over the table writes the caps in place.
    float* cap;
    float base;
    StatType type;
  };
  const std::array<Cap, 16> caps{{{&maxCritical, 450, StatType::Critical},
                                  {&maxDefense, 450, StatType::Defense},
                                  {&maxDodge, 450, StatType::Dodge},
                                  {&maxPoisonStat, 450, StatType::PoisonStat},
                                  {&maxFireStat, 600, StatType::FireStat},
                                  {&maxFreezeStat, 600, StatType::FreezeStat},
                                  {&maxMultitarget, 600, StatType::Multitarget},
                                  {&maxWindStat, 600, StatType::Wind},
                                  {&maxAccuracy, 600, StatType::Accuracy},
                                  {&maxCriticalBonus, 450, StatType::CriticalBonus},
                                  {&maxCounterAttack, 450, StatType::Counterattack},
                                  {&maxLifeSteal, 450, StatType::LifeSteal},
                                  {&maxHealLongTime, 600, StatType::HealLongTime},
                                  {&maxSummonStat, 1800, StatType::Summon},
                                  {&maxInvincibleStat, 600, StatType::Invincible},
                                  {&maxFury, 600, StatType::Fury}}};
  // Back to the base first; otherwise every update would add the title's bonus once more.
  for (const Cap& c : caps) *c.cap = c.base;
  if (const EquipmentPtr title = equipments ? equipments->GetEquipped(EquipmentType::SkinTitle) : nullptr)
    for (const auto& s : title->GetStats(title->level)) {
      if (!s) continue;
      // Summon is the exception in the table: a title does not raise its cap, though an effect
      // still can.
      for (const Cap& c : caps)
        if (c.type == s->statType && c.type != StatType::Summon) *c.cap += s->value;
    }
  // The effect is a percentage of the cap with the title included: (450 + 50) with 20 percent
  // gives 600.
  for (const Cap& c : caps) *c.cap = *c.cap + *c.cap / 100 * GetEffectMax(c.type);
  // Defense and dodge alone have a ceiling that neither titles nor effects can lift.
  maxDefense = std::min(maxDefense, 650.0f);
  maxDodge = std::min(maxDodge, 650.0f);

  // The combat values, each with its stat and cap.
  struct Value {
    float* field;
    StatType type;
    float* cap;
  };
  const std::array<Value, 14> values{{{&defense, StatType::Defense, &maxDefense},
                                      {&dodge, StatType::Dodge, &maxDodge},
                                      {&accuracy, StatType::Accuracy, &maxAccuracy},
                                      {&critical, StatType::Critical, &maxCritical},
                                      {&criticalBonus, StatType::CriticalBonus, &maxCriticalBonus},
                                      {&counterAttack, StatType::Counterattack, &maxCounterAttack},
                                      {&poisonStat, StatType::PoisonStat, &maxPoisonStat},
                                      {&fireStat, StatType::FireStat, &maxFireStat},
                                      {&freezeStat, StatType::FreezeStat, &maxFreezeStat},
                                      {&multitarget, StatType::Multitarget, &maxMultitarget},
                                      {&windStat, StatType::Wind, &maxWindStat},
                                      {&lifeSteal, StatType::LifeSteal, &maxLifeSteal},
                                      {&summonStat, StatType::Summon, &maxSummonStat},
                                      {&invincibleStat, StatType::Invincible, &maxInvincibleStat}}};
  // The fields set here are provisional, as they are all read again from the sheet once effects
  // are on it.
  for (const Value& v : values) *v.field = data.ClampFinalStats(v.type, *v.cap);
  data.ClampFinalStats(StatType::Fury, maxFury);

  if (const ICharacterEffects* effects = GetComponent<ICharacterEffects>(); effects && effects->Count() > 0)
    data.AddEffect(effects->EffectData());

  const float longHeal = std::min(stat(StatType::HealLongTime), maxHealLongTime);
  if (longHeal != healStat) longHealTime = 0;
  // Above 6000 Health the heal grows with Health: a long heal of 300 at 12000 Health becomes 300 *
  // 1200 / 600 = 600. Below that the plain stat is larger and wins.
  healStat = std::max(longHeal, longHeal * (stat(StatType::Health) * 0.1f) / 600);

  // Picks up what the effects added. The caps then cut only the fields, so the sheet may show more
  // than the character uses; Fury, which has no field in the table, is limited in the sheet
  // itself.
  for (const Value& v : values) *v.field = stat(v.type);
  data.GetStat(StatType::Fury)->value = std::clamp(stat(StatType::Fury), 0.0f, maxFury);
  for (const Value& v : values) *v.field = std::min(*v.field, *v.cap);

  if (platform::NetworkServer::active()) Networkspeed(SpeedCaculater(stat(StatType::Speed)));
  fireDot = stat(StatType::FireDot);
  freezeDoT = stat(StatType::FreezeDoT);
  // Must follow the speed set above, which would otherwise undo the stop. The doubled hitSpeed
  // turns the usual 0.5 into 1.
  if (freezeDoT > 0) {
    Networkspeed(0);
    hitSpeed *= 2;
  }

  // Scaling comes after the caps, which are in raw stat units: a freezeStat capped at 600 ends as
  // 30, and a multitarget of 600 as 100.
  accuracy = ScaleNonNegativeCombatStat(accuracy);
  critical = ScaleNonNegativeCombatStat(critical);
  defense = ScaleNonNegativeCombatStat(defense);
  dodge = ScaleNonNegativeCombatStat(dodge);
  counterAttack = counterAttack / 7;
  lifeSteal = ScaleNonNegativeCombatStat(lifeSteal) / 2.5f;
  freezeStat = freezeStat / 20;
  multitarget = multitarget / 6;

  goldRate = Rate(stat(StatType::GoldRate));
  diamondRate = Rate(stat(StatType::DiamondRate));
  ingredientRate = Rate(stat(StatType::IngredientRate));
  // VIP bonuses multiply the finished rate and apply only where the server runs: a gold rate of 2
  // with a bonus of 0.5 becomes 3.
  if (platform::NetworkServer::active())
    if (BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get())
      if (const auto record = hub->GetCharacterData(userName.Value().str())) {
        ingredientRate *= 1 + record->GetVipStatValue(BM::VipBonusType::IngredientRate);
        goldRate *= 1 + record->GetVipStatValue(BM::VipBonusType::GoldRate);
        diamondRate *= 1 + record->GetVipStatValue(BM::VipBonusType::DiamondRate);
      }

  // Computed for sample tiles of 100, 400 and 700 health. A farm damage of 100 gives 50, 34 and 6.
  // It reads the Damage stat, so it has to wait until effects are on the sheet.
  const float farm = GetTileFarmDamage();
  greenDamage = farm <= 0 ? 0 : TileDamageFor(MapType::Grass, 100, farm);
  undeadDamage = farm <= 0 ? 0 : TileDamageFor(MapType::Undead_Grass, 400, farm);
  whiteDamage = farm <= 0 ? 0 : TileDamageFor(MapType::White_Grass, 700, farm);

  if (isClient()) {
    if (ICharacterBody* body = Body()) body->OnUpdateStat(this);
    if (isLocalPlayer() && platform::Service<IUIManager>::Get()) {
      // The getter now works from the rebuilt sheet, so a reload is asked for only when the whole
      // number of slots has moved.
      if (GetFinalInventorySlot() != inventorySlots) RequestInventorySlotReload(true);
      if (GetFinalIngredientSlot() != ingredientSlots) RequestIngredientSlotReload(true);
    }
  } else {
    if (ICharacterHealth* health = GetComponent<ICharacterHealth>()) health->OnUpdateStats();
    if (IsType(CharacterType::Building))
      if (IBuildingSyncBehavior* sync = GetComponent<IBuildingSyncBehavior>()) sync->OnUpdateStats(this);
  }
  // The skill sits on a child object with its own range trigger.
  if (IPlayerSkill* skill = GetComponentInChildren<IPlayerSkill>(true)) skill->OnUpdateStats();
}
