#pragma once
// Facts about monster cards by card id: their group, whether they are bosses, when a group opens in
// a season, how hard its quests are, and the quest sizing and reward rules.
#include <cstdint>

namespace KDR::DataModels::BaseModels {
struct Card;
}

enum class MonsterGroupType : int32_t {
  None = 0,
  Village = 1,
  Arena = 2,
  NeutralZone = 10,
  NeutralZoneWorldBoss = 11,
  FireCraftZone = 12,
  Hunting = 13,
  SeasonEventBoss = 14,
  UndeathZone = 20,
  ClanSummon = 21,
  OrcRevenge = 22,
  UndeathZoneWordBoss = 23,
  SeasonSummonBoss = 24,
  WhiteZone = 30,
  VikingBasic = 31,
  VikingAdvance = 32,
};

class MonsterHelper {
 public:
  static MonsterGroupType GetMonsterGroupType(int32_t id);
  static bool IsMonsterVillage(int32_t id) { return GetMonsterGroupType(id) == MonsterGroupType::Village; }
  static bool IsMonsterArena(int32_t id) { return GetMonsterGroupType(id) == MonsterGroupType::Arena; }
  static bool IsMonsterNeutralZone(int32_t id) { return GetMonsterGroupType(id) == MonsterGroupType::NeutralZone; }
  static bool IsMonsterFirecraft(int32_t id) { return GetMonsterGroupType(id) == MonsterGroupType::FireCraftZone; }
  static bool IsMonsterClanSummon(int32_t id) { return GetMonsterGroupType(id) == MonsterGroupType::ClanSummon; }
  static bool IsMonsterUndeathZone(int32_t id) { return GetMonsterGroupType(id) == MonsterGroupType::UndeathZone; }
  static bool IsMonsterWhiteZone(int32_t id) { return GetMonsterGroupType(id) == MonsterGroupType::WhiteZone; }
  static bool IsOrcRevenge(int32_t id) { return GetMonsterGroupType(id) == MonsterGroupType::OrcRevenge; }
  static bool IsMonsterVikingBasic(int32_t id) { return GetMonsterGroupType(id) == MonsterGroupType::VikingBasic; }
  static bool IsMonsterVikingAdvance(int32_t id) { return GetMonsterGroupType(id) == MonsterGroupType::VikingAdvance; }
  static bool IsBoss(int32_t id);

  // Values outside the enumeration are taken as they are.
  static int32_t GetMonsterDayAvailable(MonsterGroupType groupType);
  static int32_t GetQuestHardness(MonsterGroupType groupType);

  static int32_t CalculateMobNumberByPower(float power);
  static int32_t CalculateBossNumberByPower(float power);
  // An unknown hardness writes "Hardness invalid" to the console.
  static int32_t CalculateMobRewardByHardness(float hardness);
  static int32_t CalculateBossRewardByHardness(int32_t hardness);
  // Kept for callers; always 0.
  static float GetPower(const KDR::DataModels::BaseModels::Card& card);
};
