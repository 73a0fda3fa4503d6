#pragma once
// The kinds of stat that items, characters and effects carry. The numbers are stored in data files
// and character records and sent on the wire: never renumber a member. The stat records themselves
// are in data/records/Stat.h; the kind sits here because the power formula of DataUtils reads it.
#include <cstdint>

#include "core/utils/EnumNames.h"

namespace KDR::DataModels::BaseModels {

GAME_ENUM(StatType, int32_t, Health = 0, Damage = 1, Speed = 2, HitSpeed = 3, Defense = 4, Critical = 5,
          InventorySlot = 6, CraftChance = 7, SuccessChance = 8, IngredientSlot = 9, ClanSlot = 10, Heal = 11,
          Range = 12, Duration = 13, CriticalBonus = 14, Dodge = 15, Accuracy = 16, Luck = 17, LifeSteal = 18,
          Counterattack = 19, CoolDown = 20, NumberTarget = 21, Radius = 22, GoldRate = 23, DiamondRate = 24,
          IngredientRate = 25, PoisonStat = 26, PoisonDoT = 27, Multitarget = 28, FreezeStat = 29, FreezeDoT = 30,
          FireStat = 31, FireDot = 32, HealLongTime = 33, Wind = 34, Summon = 35, Invincible = 36, Fury = 37,
          CraftMastery = 38, FightingSpirit = 39)

// One more than the largest member: the size of a stat sheet.
inline constexpr int32_t kStatTypeCount = 40;

}  // namespace KDR::DataModels::BaseModels
