/*
 * Classifies monster cards through two fixed id tables and turns groups, power and hardness into
 * quest numbers. A card id leads to a group, and the group to its opening day and quest hardness;
 * that hardness can then be fed to the reward rules. Nothing here keeps state, so calls may come
 * in any order.
 */
#include "world/manager/MonsterHelper.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/log/BattleManagerLog.h"
#include "platform/engine/Debug.h"

namespace {

using G = MonsterGroupType;

// Rows are ordered by group, not by id, so the lookup has to scan them. The declared size must
// match the rows: an extra row does not compile, and a missing one leaves a {0, None} entry, which
// the lookup skips.
constexpr std::array<std::pair<int32_t, G>, 49> kGroups{{
    {135, G::Village},
    {136, G::Village},
    {137, G::Village},
    {765, G::Arena},
    {781, G::Arena},
    {33, G::NeutralZone},
    {34, G::NeutralZone},
    {36, G::NeutralZone},
    {37, G::NeutralZone},
    {121, G::NeutralZoneWorldBoss},
    {780, G::NeutralZoneWorldBoss},
    {39, G::FireCraftZone},
    {51, G::FireCraftZone},
    {52, G::FireCraftZone},
    {53, G::FireCraftZone},
    {792, G::Hunting},
    {794, G::Hunting},
    {209, G::UndeathZone},
    {210, G::UndeathZone},
    {211, G::UndeathZone},
    {212, G::UndeathZone},
    {81, G::ClanSummon},
    {82, G::ClanSummon},
    {83, G::ClanSummon},
    {84, G::ClanSummon},
    {598, G::OrcRevenge},
    {599, G::OrcRevenge},
    {600, G::OrcRevenge},
    {601, G::OrcRevenge},
    {224, G::UndeathZoneWordBoss},
    {615, G::WhiteZone},
    {616, G::WhiteZone},
    {617, G::WhiteZone},
    {618, G::WhiteZone},
    {784, G::VikingBasic},
    {786, G::VikingBasic},
    {788, G::VikingBasic},
    {848, G::VikingBasic},
    {783, G::VikingAdvance},
    {785, G::VikingAdvance},
    {789, G::VikingAdvance},
    {849, G::VikingAdvance},
    {870, G::VikingAdvance},
    {893, G::VikingAdvance},
    {894, G::VikingAdvance},
    {895, G::VikingAdvance},
    {896, G::VikingAdvance},
    {897, G::VikingAdvance},
    {898, G::VikingAdvance},
}};

// Independent of the group table: 804 is a boss without a group, while 33 has a group but is no
// boss. Keep the size exact here too, as a spare slot would hold 0 and make id 0 a boss.
constexpr std::array<int32_t, 38> kBosses{39,  51,  52,  53,  81,  82,  83,  84,   121,  135,  136,  137, 224,
                                          598, 599, 783, 785, 789, 792, 794, 804,  813,  838,  845,  874, 893,
                                          894, 895, 896, 897, 898, 906, 907, 1000, 1001, 1036, 1039, 1063};

}  // namespace

MonsterGroupType MonsterHelper::GetMonsterGroupType(int32_t id) {
  for (const auto& [card, group] : kGroups)
    if (card == id && group != G::None) return group;
  return G::None;
}

bool MonsterHelper::IsBoss(int32_t id) { return std::find(kBosses.begin(), kBosses.end(), id) != kBosses.end(); }

int32_t MonsterHelper::GetMonsterDayAvailable(MonsterGroupType groupType) {
  switch (groupType) {
    case G::NeutralZone:
    case G::FireCraftZone:
    case G::UndeathZone:
    case G::WhiteZone: return 0;
    case G::NeutralZoneWorldBoss: return 3;
    case G::ClanSummon:
    case G::VikingBasic: return 7;
    case G::Hunting: return 9;
    case G::UndeathZoneWordBoss: return 11;
    case G::OrcRevenge:
    case G::VikingAdvance: return 28;
    // Village, Arena, None and both season boss groups end here, so a card missing from the group
    // table gets 99.
    default: return 99;
  }
}

int32_t MonsterHelper::GetQuestHardness(MonsterGroupType groupType) {
  switch (groupType) {
    case G::NeutralZone: return 1;
    case G::FireCraftZone:
    case G::Hunting:
    case G::UndeathZone:
    case G::ClanSummon: return 2;
    case G::OrcRevenge:
    case G::WhiteZone:
    case G::VikingBasic: return 3;
    case G::NeutralZoneWorldBoss:
    case G::UndeathZoneWordBoss:
    case G::VikingAdvance: return 4;
    default: return 10;
  }
}

// Thresholds are tested from the highest down, so the first match decides: 150 fails 200, passes
// 120 and gives 10. The top test is strict, so exactly 5200 still gives 2. Negative power and NaN
// fall through to 50.
int32_t MonsterHelper::CalculateMobNumberByPower(float power) {
  if (power > 5200) return 1;
  if (power >= 1500) return 2;
  if (power >= 1000) return 3;
  if (power >= 200) return 5;
  if (power >= 120) return 10;
  if (power >= 100) return 15;
  if (power >= 80) return 20;
  if (power >= 40) return 30;
  if (power >= 10) return 40;
  return 50;
}

int32_t MonsterHelper::CalculateBossNumberByPower(float power) {
  if (power > 5200) return 1;
  if (power >= 2500) return 2;
  return 3;
}

int32_t MonsterHelper::CalculateMobRewardByHardness(float hardness) {
  // The comparison is exact, so a fractional hardness such as 2.5 matches nothing and ends in the
  // fallback of 1.
  if (hardness == 1) return 41;
  if (hardness == 2) return 42;
  if (hardness == 3) return 43;
  if (hardness == 4) return 44;
  platform::Debug::Log("Hardness invalid");
  return 1;
}

// Pays one more than the mob reward for hardness 1 to 3, then jumps to 70 where mobs get 44. The
// 10 that GetQuestHardness returns for other groups lands in the default and gives 41.
int32_t MonsterHelper::CalculateBossRewardByHardness(int32_t hardness) {
  switch (hardness) {
    case 1: return 42;
    case 2: return 43;
    case 3: return 44;
    case 4: return 70;
    default: platform::Debug::Log("Hardness invalid"); return 41;
  }
}

// The card is not read, yet each call still writes a debug log line.
float MonsterHelper::GetPower(const KDR::DataModels::BaseModels::Card&) {
  BattleManagerLog::Log(BattleManagerLog::GameLogType::Debug, "[GetPower] this function is Obsolete");
  return 0;
}
