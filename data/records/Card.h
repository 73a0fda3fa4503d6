#pragma once
// The static definition of an item: one row of the registry's card table. Owned item instances
// (Equipment) name their card by id.
#include <cstdint>
#include <memory>

#include "core/utils/EnumNames.h"
#include "data/model/BaseItem.h"
#include "data/model/CurrencyData.h"
#include "data/model/ItemPack.h"
#include "data/model/ModelEnums.h"
#include "data/records/Stat.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

GAME_ENUM(CraftTier, int32_t, Tier0 = 0, Tier1 = 1, Tier2 = 2, Tier3 = 3, Tier4 = 4, Tier5 = 5, Tier6 = 6)

GAME_ENUM(SkillType, int32_t, None = 0, Buff = 1, TeleportRamdom = 2, TeleportHome = 3, BuffAOE = 4, Spawner = 5,
          AttackRandom = 6, AttackAOE = 7, Invisible = 8, Immortal = 9, DebuffAOE = 10, Heath = 11, HeathAOE = 12)

GAME_ENUM(CombatPlane, int32_t, Ground = 0, Air = 1)
GAME_ENUM(AttackPlaneMask, int32_t, None = 0, Ground = 1, Air = 2)

// ---- type groups of EquipmentType

// Hair, FaceHair, Body, Eye.
bool IsSkinType(EquipmentType type);
// SkinAttack to SkinTitle (23 to 28) and Avatar to Emote (32 to 36).
bool IsCardCollectionType(EquipmentType type);
// The card collection types without SkinTitle.
bool IsItemCollectionType(EquipmentType type);
// Avatar, SkinHorse, Emote.
bool IsFlatCollectionType(EquipmentType type);
// SkinRunPet, SkinIdlePet.
bool IsCollectionPetType(EquipmentType type);
// SkinAttack, SkinRun, SkinIdle, SkinDeath.
bool IsCollectionHorseType(EquipmentType type);
// Card ids 900 to 905.
constexpr bool IsElixirId(int32_t id) { return id >= 900 && id <= 905; }

// The cards a forge recipe can produce at one tier.
struct CraftOutputTier {
  CraftTier tier = CraftTier::Tier0;
  platform::List<int32_t> cardIds;

  GAME_RECORD(CraftOutputTier, void, GAME_FIELD(tier), GAME_FIELD(cardIds))

  CraftOutputTier() = default;
  explicit CraftOutputTier(CraftTier t) : tier(t) {}
};

struct Card : BaseItem {
  EquipmentType equipmentType = EquipmentType::Hair;
  RareType rareType = RareType::Common;
  SeasonEventType seasonEventType = SeasonEventType::None;
  CombatPlane combatPlane = CombatPlane::Ground;
  AttackPlaneMask attackPlaneMask = AttackPlaneMask::Ground;
  bool trapRepairable = false;
  bool canTakeDamageSiege = false;
  bool canAttackSiege = false;
  StatList stats;  // base stats with their roll ranges
  bool canDrop = true;
  bool canUpgrade = false;
  bool useForCraft = false;  // gates the stat-removal roll and crafting
  bool craftable = false;
  bool canEquip = true;
  bool canSummon = false;
  bool overrideSummonedMobStats = false;
  bool canSell = true;
  bool canPutToWallet = false;
  std::shared_ptr<RequireData> walletRequireData = std::make_shared<RequireData>();
  bool canPutToClanStore = false;
  std::shared_ptr<RequireData> clanStoreRequireData = std::make_shared<RequireData>();
  bool canPutToMarket = false;
  std::shared_ptr<RequireData> marketRequireData = std::make_shared<RequireData>();
  bool isSeasonReset = false;  // taken away at the end of a season
  bool useRareColor = true;    // a hair or face-hair look that is not craftable takes its rarity colour
  bool haveVisualEffect = false;
  platform::List<int32_t> craftOutputIds;
  platform::List<std::shared_ptr<CraftOutputTier>> craftOutputTiers;
  platform::List<int32_t> buildingParts;
  platform::List<int32_t> conflictEffect;
  SkillType skillType = SkillType::None;
  platform::List<std::shared_ptr<CurrencyData>> upgradeCost;  // one upgrade at level 0
  float upgradeLevelRate = 1;
  std::shared_ptr<Box> box;
  bool isParticipateReward = false;
  std::shared_ptr<Box> participateBox;
  bool isServerNotifyOnLastHit = false;  // the server tells every player who killed it
  bool isBoss = false;
  bool isClanBoss = false;
  int32_t keyId = 0;  // the key card that opens this chest
  float heightOfMount = 0;

  GAME_MODEL(Card, BaseItem, GAME_FIELD(equipmentType), GAME_FIELD(rareType), GAME_FIELD(seasonEventType),
             GAME_FIELD(combatPlane), GAME_FIELD(attackPlaneMask), GAME_FIELD(trapRepairable),
             GAME_FIELD(canTakeDamageSiege), GAME_FIELD(canAttackSiege), GAME_FIELD(stats), GAME_FIELD(canDrop),
             GAME_FIELD(canUpgrade), GAME_FIELD(useForCraft), GAME_FIELD(craftable), GAME_FIELD(canEquip),
             GAME_FIELD(canSummon), GAME_FIELD(overrideSummonedMobStats), GAME_FIELD(canSell),
             GAME_FIELD(canPutToWallet), GAME_FIELD(walletRequireData), GAME_FIELD(canPutToClanStore),
             GAME_FIELD(clanStoreRequireData), GAME_FIELD(canPutToMarket), GAME_FIELD(marketRequireData),
             GAME_FIELD(isSeasonReset), GAME_FIELD(useRareColor), GAME_FIELD(haveVisualEffect),
             GAME_FIELD(craftOutputIds), GAME_FIELD(craftOutputTiers), GAME_FIELD(buildingParts),
             GAME_FIELD(conflictEffect), GAME_FIELD(skillType), GAME_FIELD(upgradeCost), GAME_FIELD(upgradeLevelRate),
             GAME_FIELD(box), GAME_FIELD(isParticipateReward), GAME_FIELD(participateBox),
             GAME_FIELD(isServerNotifyOnLastHit), GAME_FIELD(isBoss), GAME_FIELD(isClanBoss), GAME_FIELD(keyId),
             GAME_FIELD(heightOfMount))

  // Power of the stats: fixed values, or the range's low or high end.
  float power() const { return GetPowerFromStats(false, false); }
  float minPower() const { return GetPowerFromStats(true, false); }
  float maxPower() const { return GetPowerFromStats(false, true); }
  bool hasPowerRange() const;
  // Sum of the stat power of each stat; a stat without a range counts its value.
  float GetPowerFromStats(bool useMinValue, bool useMaxValue) const;

  bool IsCollection() const { return IsCardCollectionType(equipmentType); }
  bool IsFlatCollection() const { return IsFlatCollectionType(equipmentType); }
  bool IsCollectionPet() const { return IsCollectionPetType(equipmentType); }
  bool IsCollectionHorse() const { return IsCollectionHorseType(equipmentType); }
  // A skin type; unless `includeDefault`, not one of the default skins.
  bool IsSkin(bool includeDefault) const;
  bool IsElixir() const { return IsElixirId(id); }
  // The default skins: card ids 0, 10, 31 and 88.
  static bool IsDefaultSkin(int32_t cardId);

  // The value of the first stat of that data type (or stat type); 0 when none.
  float GetStat(StatDataType statDataType, EquipmentType equipmentType) const;
  float GetStat(StatType statType, EquipmentType equipmentType) const;
  // The first stat of that type itself, or null.
  std::shared_ptr<Stat> GetStatData(StatType statType) const;

  bool HasCraftOutputTiers() const { return !craftOutputTiers.empty(); }
  // The card ids of the first entry of that tier that has some; a new empty list otherwise.
  platform::List<int32_t> GetCardIdsByTier(CraftTier tier) const;
  int32_t GetTierCount() const { return static_cast<int32_t>(craftOutputTiers.size()); }

  // The rarity of a draw r from 0 to 9999 (89 % Common, 10 % Rare, 0.8 % Epic, 0.2 % Legendary).
  static RareType RareTypeFromRoll(int32_t r);
};

}  // namespace KDR::DataModels::BaseModels
