#pragma once
// One item a player owns: worn gear, skins, collection cosmetics, pets, ingredients, scrolls, keys,
// building parts, blueprints, eggs, traps. It names its card by id and carries its own rolled
// stats (stored at level 0), level, rarity and state.
//
// The rolls draw from a generator passed in, or from a fresh one per roll when none is.
#include <cstdint>
#include <memory>
#include <span>

#include "core/utils/DataUtilsCommon.h"
#include "core/utils/EnumNames.h"
#include "data/model/BaseModel.h"
#include "data/model/ModelEnums.h"
#include "data/records/Card.h"
#include "data/records/ErrorCode.h"
#include "data/records/Stat.h"
#include "data/records/WorldTypes.h"
#include "platform/engine/Random.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

GAME_ENUM(EquipmentState, int32_t, New = 0, Inventory = 1, Character = 2, Ingredient = 3, Trading = 4, Lock = 5,
          Collection = 6, Title = 7)

struct Equipment : BaseModel {
  static constexpr int32_t DefaultRandomMultiplierMaxStatChancePerThousand = 20;
  static constexpr int32_t BlueprintMarketMinPrice = 10;
  static constexpr int32_t BlueprintMarketMaxPrice = 1000;
  // The card whose items roll one random multiplier stat instead of the card's stats.
  static constexpr int32_t RandomMultiplierStatCardId = 2233;

  platform::Str id = ::KDR::DataModel::Utils::DataUtils::GenerateGuid();
  int32_t itemId = -1;  // its card
  int32_t level = 0;
  // The crafter's name: non-empty marks the item as crafted. A SkinTitle item holds its title id.
  platform::Str madeBy = "";
  RareType rareType = RareType::Common;
  EquipmentType equipmentType = EquipmentType::Item;  // copied from the card when stats are rolled
  StatValueList stats;                                // at level 0
  bool isLock = false;
  EquipmentState state = EquipmentState::New;
  float sortingOrder = 0;

  GAME_MODEL(Equipment, BaseModel, GAME_FIELD(id), GAME_FIELD(itemId), GAME_FIELD(level), GAME_FIELD(madeBy),
             GAME_FIELD(rareType), GAME_FIELD(equipmentType), GAME_FIELD(stats), GAME_FIELD(isLock), GAME_FIELD(state),
             GAME_FIELD(sortingOrder))

  // An item found on a map tile of that kind: rarity and stats rolled.
  Equipment(int32_t itemId, MapType mapType, platform::RandomGenerator* rng = nullptr);
  // An item of that rarity with rolled stats (collection cards roll one random multiplier stat).
  // Without its card the item stays without stats in state New.
  Equipment(int32_t itemId, RareType rareType, bool isAllStat, platform::RandomGenerator* rng = nullptr);
  // A collection item with one random multiplier stat, or a bare item of that card.
  Equipment(bool isCollection, int32_t itemId, RareType rareType, platform::RandomGenerator* rng = nullptr);
  // Every field of the source, its stats copied rather than shared.
  Equipment(const Equipment& other);
  Equipment& operator=(const Equipment& other);
  Equipment(Equipment&&) = default;
  Equipment& operator=(Equipment&&) = default;

  // The card of itemId from the registry, or null.
  std::shared_ptr<Card> GetCard() const;

  // ---- stats
  // New entries, grown to `level`.
  StatValueList GetStats(int32_t atLevel) const;
  // The grown value of the first stat of that type; 0 when none.
  float GetStat(StatType statType) const;
  // The grown artifact effect stats as multiplier card stats.
  StatList GetStatsEffect() const;

  // Rarity from the tile and the server season, then CreateStats(rareType, isAllStat).
  void CreateStats(MapType mapType, bool isAllStat, platform::RandomGenerator* rng = nullptr);
  // Stats rolled from the card within the rarity's quarter of each range; a crafting card loses up
  // to two of its first three stats on a bad roll unless `isAllStat`.
  void CreateStats(RareType rarity, bool isAllStat, platform::RandomGenerator* rng = nullptr);
  // Appends one random PvP stat (callers empty `stats` first).
  void CreateStatsMultipler(platform::RandomGenerator* rng = nullptr);
  bool TryCreateRandomMultiplierStats(const Card* card, platform::RandomGenerator& rng, int32_t targetCardId,
                                      std::span<const StatType> randomStatTypes, int32_t maxStatChancePerThousand);
  // A roll in the rarity's quarter of [min, max] (counted from min towards max), in steps of 0.001.
  static float GetRandomByRare(float min, float max, RareType rarity, platform::RandomGenerator* rng = nullptr);
  // Stats emptied and rolled again at the item's rarity.
  void ResetStats(platform::RandomGenerator* rng = nullptr);

  // The base chance of a better rarity for a map tile kind in a season.
  static int32_t MapRarityChance(MapType mapType, int32_t season);
  // The rarity of a draw r from 0 to 999 with chance b: Epic above 990 - b, Rare above 880 - 10 b.
  static RareType RareTypeFromMapRoll(int32_t r, int32_t chance);

  static bool CanCreateRandomMultiplierStats(const Card* card, int32_t targetCardId);
  static bool CanRollRandomMultiplierMaxStat(StatType statType) { return static_cast<int32_t>(statType) >= 3; }
  // A multiplier stat of 1.000 to 3.000.
  static std::shared_ptr<StatValue> CreateRandomMultiplierStat(StatType statType, StatValueType statValueType,
                                                               platform::RandomGenerator& rng);

  // ---- crafting
  // One attempt to feed `ingredient` into this item; false (nothing changed) when the roll fails.
  bool Craft(const Equipment& ingredient, int32_t count, platform::RandomGenerator* rng = nullptr);
  // A craft succeeds when a draw r from 0 to 999 is below this.
  static float CraftThreshold(float successChance, int32_t count);
  // The artifact merge rules for an entry of value type Add and Max.
  static void LogicAddStatArtifact(StatValue& own, float value);
  static void LogicMaxStatArtifact(StatValue& own, float value, bool isDebuff);

  // ---- kinds
  bool IsCollection() const { return IsItemCollectionType(equipmentType); }
  bool IsFlatCollection() const { return IsFlatCollectionType(equipmentType); }
  bool IsCollectionPet() const { return IsCollectionPetType(equipmentType); }
  bool IsCollectionHorse() const { return IsCollectionHorseType(equipmentType); }
  bool IsSkin() const { return IsSkinType(equipmentType); }
  bool IsSkinEquiped() const { return state == EquipmentState::Character && IsSkin(); }
  bool IsElixir() const { return IsElixirId(itemId); }
  bool IsBasicGear() const { return IsBasicGearType(equipmentType); }
  static bool IsBasicGearType(EquipmentType equipmentType);
  bool IsBaseEquipment() const;
  bool IsEquipmentInEquipmentSet() const;
  static bool IsUseItemSupportedType(EquipmentType type);
  bool CanLock() const;
  bool IsCrafted() const { return !madeBy.empty(); }
  // In the bag and free to use, sell or craft: just received (New) or kept there.
  bool IsFreeInBag() const { return state == EquipmentState::New || state == EquipmentState::Inventory; }
  // Its own type, or its card's while it still carries the default one (its stats never rolled).
  EquipmentType TypeOrCardType(const Card* card) const {
    return equipmentType == EquipmentType::Item && card ? card->equipmentType : equipmentType;
  }
  bool IsModEquipment() const { return false; }
  bool CanDropOnDeath() const;
  bool CanCraft() const { return CanCraft(true); }
  bool HasCraftProperty() const { return CanCraft(false); }
  bool CanCraft(bool checkTemporaryState) const;

  // ---- where it may go (the first failing check gives the code)
  ErrorCode CanSendToWallet(const Card* card) const;
  ErrorCode GetWalletEligibility(const Card* card, bool checkTemporaryState) const;
  bool HasWalletProperty(const Card* card) const;
  ErrorCode GetMarketEligibility(const Card* card, bool checkTemporaryState) const;
  ErrorCode CanCreateMarketOrder() const;
  ErrorCode CanCreateMarketOrder(const Card* card) const { return GetMarketEligibility(card, true); }
  bool HasMarketProperty(const Card* card) const { return GetMarketEligibility(card, false) == ErrorCode::Success; }
  ErrorCode CanSendToClanStorage(const Card* card) const;
};

}  // namespace KDR::DataModels::BaseModels
