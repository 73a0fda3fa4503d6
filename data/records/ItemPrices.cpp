/*
 * Computes what a piece of equipment costs to upgrade, craft, sell, break into shards or list on
 * the market, and its score. Upgrade, craft and sell prices start from the first non-null cost
 * entry of the card, scaled by rarity. Shard and market prices instead weigh the stats through one
 * shared table, and the market price adds the sell and craft costs on top. The current season and
 * the running shard event also change results, so equal equipment can be priced differently over
 * time.
 */
#include "data/records/ItemPrices.h"

#include <algorithm>
#include <cmath>

#include "core/utils/Numeric.h"
#include "data/records/DataHubQueries.h"
#include "data/records/GameEvent.h"

namespace KDR::DataModels::BaseModels {

namespace Num = ::KDR::Numeric;

namespace {

// The enum value plus one, so a rarity of value 0 still multiplies a price by 1 instead of erasing
// it.
int32_t RarityFactor(RareType rarity) { return Num::WrapAdd(static_cast<int32_t>(rarity), 1); }

std::shared_ptr<CurrencyData> UpgradeAmount(const Card& card, const CurrencyData& cost, int32_t level) {
  const double value = std::pow(static_cast<double>(card.upgradeLevelRate), level) * cost.value;
  return std::make_shared<CurrencyData>(Num::ToInt32(value), cost.currencyId);
}

// The first entry of the card's upgrade cost at `level`, without building the whole list.
std::shared_ptr<CurrencyData> FirstUpgradeCost(const Card& card, int32_t level) {
  for (const auto& cost : card.upgradeCost)
    if (cost) return UpgradeAmount(card, *cost, level);
  return nullptr;
}

// The pointer refers into the card's own list, so the caller must keep the card alive while using
// it. A null result also covers a null card.
const CurrencyData* FirstCost(const Card* card) {
  if (!card) return nullptr;
  for (const auto& cost : card->cost)
    if (cost) return cost.get();
  return nullptr;
}

// The season step of the market prices: seasons up to 1, season 2, seasons from 3.
float SeasonFactor(int32_t season, float early, float second, float late) {
  if (season <= 1) return early;
  if (season == 2) return second;
  return late;
}

// Without a known season this is 0, which SeasonFactor prices like season 1.
int32_t ServerSeason() { return GetServerSeason().value_or(0); }

// How each stat type counts in the prices; a type without a row counts in none of them.
struct StatPricing {
  StatType type;
  float shardDivisor;     // shard weight: value / shardDivisor
  float marketDivisor;    // market weight: |value / marketDivisor|
  bool marketTruncated;   // the market weight is truncated to an integer
  float marketClass;      // the market price class of the stat
  float ingredientPrice;  // the market price of an ingredient with this stat
};

constexpr StatPricing kStatPricing[] = {
    {StatType::Health, 50, 50, false, 5, 6},         {StatType::Damage, 7.5f, 7.5f, false, 5, 6},
    {StatType::Speed, 0.4f, 0.4f, false, 5, 6},      {StatType::Defense, 5, 5, true, 5, 6},
    {StatType::Critical, 5, 5, true, 5, 6},          {StatType::CriticalBonus, 5, 5, false, 15, 15},
    {StatType::InventorySlot, 1, 1, false, 10, 10},  {StatType::IngredientSlot, 1, 1, false, 10, 10},
    {StatType::PoisonStat, 1, 5, false, 45, 45},     {StatType::Multitarget, 1, 5, false, 45, 45},
    {StatType::FreezeStat, 1, 5, false, 45, 45},     {StatType::FireStat, 1, 5, false, 45, 45},
    {StatType::HealLongTime, 1, 5, false, 45, 45},   {StatType::Wind, 1, 5, false, 45, 45},
    {StatType::Summon, 1, 5, false, 45, 50},         {StatType::Invincible, 1, 5, false, 45, 50},
    {StatType::Dodge, 4, 5, false, 15, 15},          {StatType::Accuracy, 4, 5, false, 15, 15},
    {StatType::GoldRate, 4, 5, false, 5, 6},         {StatType::LifeSteal, 2, 5, false, 30, 30},
    {StatType::Counterattack, 2, 5, false, 30, 30},  {StatType::DiamondRate, 2, 5, false, 40, 40},
    {StatType::IngredientRate, 2, 5, false, 40, 40},
};

const StatPricing* PricingOf(StatType type) {
  for (const StatPricing& row : kStatPricing)
    if (row.type == type) return &row;
  return nullptr;
}

// Rows run from the highest threshold down and the first one reached wins, so their order matters.
// A total of 10.4 takes the row of 10: 1.6 for a skin, 2 for an artifact, 1.5 otherwise. A total
// of 8.5 falls to the row of 7, and anything below 3 ends at 0.1.
float MarketMultiplier(float total, EquipmentType type) {
  struct Row {
    float atLeast, skin, artifact, other;
  };
  static constexpr Row kRows[] = {
      {16, 8, 9, 7},         {15, 7, 8, 6},         {14, 6, 7, 5},         {13, 4, 5, 3.5f}, {12, 3, 4, 2.5f},
      {11, 2.2f, 3, 2},      {10, 1.6f, 2, 1.5f},   {9, 1.2f, 1.2f, 1.2f}, {7, 1, 1, 1},     {6, 0.7f, 0.7f, 0.7f},
      {5, 0.5f, 0.5f, 0.5f}, {4, 0.3f, 0.3f, 0.3f}, {3, 0.2f, 0.2f, 0.2f}};
  for (const Row& row : kRows) {
    if (total < row.atLeast) continue;
    if (IsSkinType(type)) return row.skin;
    return type == EquipmentType::Artifact ? row.artifact : row.other;
  }
  return 0.1f;
}

}  // namespace

ItemPrices::CostList ItemPrices::GetUpgradeCost(const Card& card, int32_t level) {
  CostList out;
  for (const auto& cost : card.upgradeCost)
    if (cost) out.push_back(UpgradeAmount(card, *cost, level));
  return out;
}

// Holds one entry per level, with the target excluded: 3 to 6 lists the steps from levels 3, 4 and
// 5. It is empty when the target is not above the current level.
ItemPrices::CostList ItemPrices::GetUpgradeCostRange(const Card& card, int32_t currentLevel, int32_t targetLevel) {
  CostList out;
  for (int32_t level = currentLevel; level < targetLevel; ++level) {
    CostList costs = GetUpgradeCost(card, level);
    if (!costs.empty()) out.push_back(costs.front());
  }
  return out;
}

// Price of the next upgrade from the present level, rarity included; a zero amount in currency 0
// stands for no card or no cost.
CurrencyData ItemPrices::GetUpgradeCost(const Equipment& equipment) {
  auto card = equipment.GetCard();
  auto first = card ? FirstUpgradeCost(*card, equipment.level) : nullptr;
  if (!first) return CurrencyData(0, 0);
  return CurrencyData(Num::WrapMul(first->value, RarityFactor(equipment.rareType)), first->currencyId);
}

// Unlike the overload above, this leaves the rarity factor out and returns null when there is no
// cost.
std::shared_ptr<CurrencyData> ItemPrices::GetUpgradeCost(const Equipment& equipment, int32_t lv) {
  auto card = equipment.GetCard();
  return card ? FirstUpgradeCost(*card, lv) : nullptr;
}

// A first cost of 100 at rarity value 2 gives 100 * 3 * 5 = 1500, or 750 for a skin. A non-null
// first implies a card, hence the unchecked use of card below.
CurrencyData ItemPrices::GetCraftCost(const Equipment& equipment) {
  auto card = equipment.GetCard();
  const CurrencyData* first = FirstCost(card.get());
  if (!first) return CurrencyData(0, 0);
  int32_t value = Num::WrapMul(Num::WrapMul(first->value, RarityFactor(equipment.rareType)), 5);
  if (card->IsSkin(false)) value /= 2;
  return CurrencyData(value, first->currencyId);
}

// Level 10 at rarity value 3 gives 10 - 15 + 75 = 70. The sum is returned unclamped.
int32_t ItemPrices::GetCraftChance(const Equipment& equipment) {
  return Num::WrapAdd(Num::WrapSub(equipment.level, Num::WrapMul(5, static_cast<int32_t>(equipment.rareType))), 75);
}

// Half the first cost plus half of each upgrade already made, times rarity. With cost 100, upgrade
// base 10 at rate 2, level 3 and rarity value 1: 50 + 5 + 10 + 20 = 85, doubled to 170. Each half
// is truncated on its own.
CurrencyData ItemPrices::GetSellCost(const Equipment& equipment) {
  auto card = equipment.GetCard();
  const CurrencyData* first = FirstCost(card.get());
  if (!first) return CurrencyData(0, 0);
  const int32_t currency = first->currencyId;
  int32_t value = first->value / 2;
  for (int32_t level = 0; level < equipment.level; ++level) {
    auto upgrade = FirstUpgradeCost(*card, level);
    // An upgrade paid in another currency is not refunded in this one.
    if (upgrade && upgrade->currencyId == currency) value = Num::WrapAdd(value, upgrade->value / 2);
  }
  return CurrencyData(Num::WrapMul(value, RarityFactor(equipment.rareType)), currency);
}

int32_t ItemPrices::GetSellCurrency(const Card* card) {
  const CurrencyData* first = FirstCost(card);
  return first ? first->currencyId : 0;
}

// Grows with the square of the stat weight's distance from 5. Weight 25 gives 400 / 40 = 10, and
// rarity value 3 adds 9 for 19; the shard event makes that 38, while an untradable card gets 6.
CurrencyData ItemPrices::GetShardCost(const Equipment& equipment) {
  float weight = 0;
  for (const auto& stat : equipment.stats)
    if (const StatPricing* pricing = stat ? PricingOf(stat->statType) : nullptr)
      weight += stat->GetValue(equipment.level, equipment.equipmentType) / pricing->shardDivisor;
  const float a = weight - 5.0f;
  float b = a * a / 40.0f;
  const auto rarity = static_cast<float>(equipment.rareType);
  // The rarity bonus applies only past this threshold, so weak equipment gains nothing from its
  // rarity.
  if (b > 5) b += rarity * rarity;
  auto card = equipment.GetCard();
  // Missing and untradable cards take the cut and never reach the event's doubling.
  if (!card || !card->isTradable)
    b /= 3.0f;
  else if (DataHub() && GetEventRunning(GameEventId::x2Shard))
    b *= 2.0f;
  if (IsSkinType(equipment.equipmentType)) b *= 2.0f;
  // Stats with no weight give 25 / 40 = 0.625, which ends here as 0.
  const int32_t value = (b < 1 || equipment.IsElixir()) ? 0 : Num::ToInt32(b);
  return CurrencyData(value, CurrencyID::Shard);
}

int32_t ItemPrices::GetMarketCost(const Equipment& equipment) {
  const int32_t season = ServerSeason();
  switch (equipment.equipmentType) {
    case EquipmentType::Blueprint:
    case EquipmentType::Scroll: return 1000;
    case EquipmentType::Summon: {
      const float base = equipment.itemId == 80 ? 20.0f : 40.0f;
      return Num::ToInt32(base * SeasonFactor(season, 1.5f, 1.2f, 1.0f));
    }
    case EquipmentType::Ingredient: {
      float price = 10;
      // The last stat with a row sets the price, not the sum; 10 remains when none has one.
      for (const auto& stat : equipment.stats)
        if (const StatPricing* pricing = stat ? PricingOf(stat->statType) : nullptr) price = pricing->ingredientPrice;
      return Num::ToInt32(price * SeasonFactor(season, 2.0f, 1.7f, 1.5f));
    }
    default: break;
  }
  // These starting values serve a first stat without a row: it weighs 1 / 2.357 in class 5.
  float b = 1, c = 5, sum = 0, total = 0;
  for (const auto& stat : equipment.stats) {
    if (!stat) continue;
    // A type without a row keeps the previous weight, which is then divided once more.
    if (const StatPricing* pricing = PricingOf(stat->statType)) {
      // Read at level 0, so upgrades raise the market price only through the sell cost added
      // below.
      b = std::abs(stat->GetValue(0, equipment.equipmentType) / pricing->marketDivisor);
      if (pricing->marketTruncated) b = static_cast<float>(Num::ToInt32(b));
      c = pricing->marketClass;
    }
    b /= 2.357f;
    sum += c * b;
    total += b;
  }
  const float multiplier = MarketMultiplier(total, equipment.equipmentType);
  const int32_t divisor = equipment.equipmentType == EquipmentType::Artifact ? 5 : 15;
  // Both amounts are in the currency of the card's first cost, so they can be added. The division
  // by divisor is an integer one and drops the remainder.
  const int32_t costs = Num::WrapAdd(GetSellCost(equipment).value, GetCraftCost(equipment).value);
  float g = sum * multiplier + static_cast<float>(costs / divisor);
  g *= SeasonFactor(season, 1.5f, 1.2f, 1.0f);
  // The floor comes after the season factor and before the scaling, so the lowest result is 80.
  return Num::ToInt32(std::max(g, 10.0f) * 8.0f);
}

// Sums the stat values at the present level, times rarity. The sell cost is computed only for its
// currency: equipment sold for diamonds scores five times as much.
float ItemPrices::GetScore(const Equipment& equipment) {
  float score = 0;
  const auto factor = static_cast<float>(RarityFactor(equipment.rareType));
  for (const auto& stat : equipment.stats)
    if (stat) score += stat->GetValue(equipment.level, equipment.equipmentType) * factor;
  if (GetSellCost(equipment).currencyId == static_cast<int32_t>(CurrencyID::Diamond)) score *= 5.0f;
  return score;
}

}  // namespace KDR::DataModels::BaseModels
