/*
 * Turns a character's stats, craft number and damage into the numbers play uses: bag sizes, craft
 * level, speed and damage to tiles. The functions ending in "For" work from their arguments alone,
 * while the const getters collect those arguments from the hub's configuration and statData. A bag
 * size takes three steps: base plus stat, then a clamp to its bounds, then GetFinalSlot to make it
 * whole. The steps must keep that order, because the clamp works on the total and not on the
 * bonus.
 */
#include <algorithm>
#include <cmath>

#include "characters/PlayerBehavior.h"
#include "core/utils/Numeric.h"
#include "data/ports/IDataHub.h"
#include "data/records/GameDataConfig.h"
#include "data/records/Stat.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"

using KDR::DataModels::BaseModels::IDataHub;

using KDR::DataModels::BaseModels::StatType;

namespace {

constexpr float kDefaultInventoryBase = 8, kDefaultInventoryMax = 16;
// The fallback floor of 8 lies below the fallback base of 16, so without a configuration a
// negative stat can shrink the bag: 16 - 5 gives 11, and 16 - 12 stops at 8.
constexpr float kDefaultIngredientBase = 16, kDefaultIngredientMin = 8, kDefaultIngredientMax = 40;
constexpr float kNonPlayerMax = 56;

// Reads as 0 while the character has no statData, which OnUpdateStats creates on its first run.
float FinalStat(const CharacterBehavior& character, StatType type) {
  return character.statData ? character.statData->GetStat(type)->value : 0.0f;
}

std::shared_ptr<const KDR::DataModels::BaseModels::GameDataConfig> HubConfig() {
  const IDataHub* hub = platform::Service<IDataHub>::Get();
  return hub ? hub->GetGameDataConfig() : nullptr;
}

}  // namespace

int32_t PlayerBehavior::GetFinalSlot(float slot) {
  // Single precision on purpose: 11.9f - 11 is just under 0.9f, while in double it is just above.
  const float whole = std::floor(slot);
  // A nearly full slot counts as a whole one: 11.95 gives 12, while 11.5 stays 11.
  const float fraction = slot - whole;
  const int32_t n = KDR::Numeric::ToInt32(whole);
  return fraction > 0.9f ? n + 1 : n;
}

float PlayerBehavior::InventorySlotStatFor(const GameDataConfig* config, bool isPlayer, float slotStat) {
  if (!isPlayer) return slotStat;
  // A configuration's base is added as it stands, even when it is 0; the default replaces it only
  // when there is no configuration at all.
  return (config ? static_cast<float>(config->basicInventorySlot) : kDefaultInventoryBase) + slotStat;
}

float PlayerBehavior::InventorySlotFor(const GameDataConfig* config, bool isPlayer, float stat) {
  if (!isPlayer) return std::clamp(stat, 0.0f, kNonPlayerMax);
  float low = kDefaultInventoryBase, high = kDefaultInventoryMax;
  if (config) {
    if (config->basicInventorySlot > 0) low = static_cast<float>(config->basicInventorySlot);
    if (config->maxPlayerInventorySlot > 0) high = static_cast<float>(config->maxPlayerInventorySlot);
  }
  // Keeps the range from turning inside out. With a configured base of 20 and no configured
  // maximum, high rises from 16 to 20 and every player gets 20.
  high = std::max(low, high);
  if (stat < low) return low;
  if (stat > high) return high;
  return stat;
}

float PlayerBehavior::IngredientSlotStatFor(const GameDataConfig* config, bool isPlayer, float slotStat) {
  if (!isPlayer) return slotStat;
  return (config ? static_cast<float>(config->basicIngredientSlot) : kDefaultIngredientBase) + slotStat;
}

float PlayerBehavior::IngredientSlotFor(bool hasHub, const GameDataConfig* config, bool isPlayer, float stat) {
  // Without a hub the ingredient bag is 0 for players and others alike, whereas InventorySlotFor
  // still answers from its defaults.
  if (!hasHub) return 0;
  if (!isPlayer) return std::clamp(stat, 0.0f, kNonPlayerMax);
  // A configuration that leaves a bound at 0 or less takes the default bound, as the inventory
  // does; otherwise such a configuration would give every player an ingredient bag of none.
  float low = kDefaultIngredientMin, high = kDefaultIngredientMax;
  if (config) {
    if (config->basicIngredientSlot > 0) low = static_cast<float>(config->basicIngredientSlot);
    if (config->maxPlayerIngredientSlot > 0) high = static_cast<float>(config->maxPlayerIngredientSlot);
  }
  high = std::max(low, high);
  if (stat < low) return low;
  if (stat > high) return high;
  return stat;
}

float PlayerBehavior::GetInventorySlotStat() const {
  return InventorySlotStatFor(HubConfig().get(), characterType == CharacterType::Player,
                              FinalStat(*this, StatType::InventorySlot));
}

float PlayerBehavior::GetIngredientSlotStat() const {
  return IngredientSlotStatFor(HubConfig().get(), characterType == CharacterType::Player,
                               FinalStat(*this, StatType::IngredientSlot));
}

float PlayerBehavior::GetInventorySlot(float stat) const {
  return InventorySlotFor(HubConfig().get(), characterType == CharacterType::Player, stat);
}

float PlayerBehavior::GetIngredientSlot(float stat) const {
  return IngredientSlotFor(platform::Service<IDataHub>::Get() != nullptr, HubConfig().get(),
                           characterType == CharacterType::Player, stat);
}

// The change is added before the clamp, so whatever goes past a bound is lost: with the defaults,
// a stat of 15 and a delta of 4 give 16, not 19.
int32_t PlayerBehavior::GetFinalInventorySlotAfterStatChange(float delta) const {
  return GetFinalSlot(GetInventorySlot(GetInventorySlotStat() + delta));
}

int32_t PlayerBehavior::GetFinalIngredientSlotAfterStatChange(float delta) const {
  return GetFinalSlot(GetIngredientSlot(GetIngredientSlotStat() + delta));
}

// Level n begins at 5 * n * n crafts: 45 crafts make 9 fifths, whose root is level 3. Negative
// numbers count as 0.
int32_t PlayerBehavior::CraftLevelFor(int32_t craftNumber) {
  const int32_t fifths = KDR::Numeric::Div(std::max(craftNumber, 0), 5);
  return KDR::Numeric::ToInt32(std::sqrt(static_cast<double>(fifths)));
}

float PlayerBehavior::CraftProgressFor(int32_t craftNumber) {
  const int64_t level = CraftLevelFor(craftNumber);
  // Held in 64 bits because the top levels overflow 32: level 20724 has its next threshold at 5 *
  // 20725 * 20725 = 2147628125.
  const int64_t start = 5 * level * level;
  const int64_t next = 5 * (level + 1) * (level + 1);
  if (craftNumber >= next) return 1;
  // The share of the way between two thresholds: 59 crafts are level 3, so (59 - 45) / (80 - 45) =
  // 0.4. A negative craft number comes out below 0 and is clamped.
  const float progress = static_cast<float>(craftNumber - start) / static_cast<float>(next - start);
  return std::clamp(progress, 0.0f, 1.0f);
}

int32_t PlayerBehavior::CraftSlotFor(int32_t craftNumber, bool slotTradeable) {
  // Both kinds gain one slot per level for four levels, so 80 crafts (level 4) already reach the
  // top of 8 or 12.
  const int32_t base = slotTradeable ? 8 : 4;
  const int32_t top = slotTradeable ? 12 : 8;
  return std::clamp(CraftLevelFor(craftNumber) + base, base, top);
}

int32_t PlayerBehavior::GetCraftLevel(bool) const { return CraftLevelFor(GetCraftNumber()); }
float PlayerBehavior::GetCraftProgress(bool) const { return CraftProgressFor(GetCraftNumber()); }
int32_t PlayerBehavior::GetCraftSlot(bool slotTradeable) const { return CraftSlotFor(GetCraftNumber(), slotTradeable); }

float PlayerBehavior::SpeedCaculater(float speed) {
  // Speed above 3 grows by its square root with a random spread: 7 gives 5, plus or minus 0.3. Two
  // calls with the same input can therefore differ.
  if (speed > 3) return 3 + std::sqrt(speed - 3) + platform::Random::Range(-0.3f, 0.3f);
  if (speed < 0) return 0;
  return speed;
}

float PlayerBehavior::GetTileDamage(float dam, float tileHealth, float targetDamage, float targetHits, float minHits,
                                    float maxHits, float lowDamageExponent, float highDamageExponent) {
  if (dam <= 0 || tileHealth <= 0) return 0;
  const float exponent = dam < targetDamage ? lowDamageExponent : highDamageExponent;
  // With a target of 100 damage in 4 hits and an exponent of 2, a damage of 50 needs 2 * 2 * 4 =
  // 16 hits.
  float hits = std::pow(targetDamage / dam, exponent) * targetHits;
  hits = std::max(hits, minHits);
  // A maxHits of 0 or less means no upper limit.
  if (maxHits > 0) hits = std::min(hits, maxHits);
  return std::max(1.0f, std::ceil(tileHealth / hits));
}

float PlayerBehavior::TileDamageFor(MapType mapType, float tileHealth, float farmDamage) {
  float hits = 0;
  switch (mapType) {
    case MapType::Wheat:
    case MapType::Rock:
    case MapType::Grass:
      if (tileHealth <= 0 || farmDamage <= 0) return 0;
      // Farm damage of 40 gives 2.5 hits, so a tile of 100 health loses 40 a strike.
      hits = std::clamp(2 * 50 / farmDamage, 2.0f, 4.0f);
      break;
    case MapType::Undead_Wheat:
    case MapType::Undead_Rock:
    case MapType::Undead_Grass:
      if (tileHealth <= 0 || farmDamage <= 0) return 0;
      // The steep exponent below 200 punishes weak tools: 100 farm damage needs 3 * 4 = 12 hits,
      // so a tile of 400 health loses 34 a strike. Above 200 the gain is slow and stops at 2 hits.
      hits = std::max(3 * std::pow(200 / farmDamage, farmDamage < 200 ? 2.0f : 0.45f), 2.0f);
      break;
    case MapType::White_Wheat:
    case MapType::White_Rock:
    case MapType::White_Grass:
      if (tileHealth <= 0 || farmDamage <= 0) return 0;
      hits = std::max(3 * std::pow(400 / farmDamage, farmDamage < 400 ? 2.75f : 0.45f), 2.0f);
      break;
    // Other tiles take the farm damage unscaled, whatever their health.
    default: return farmDamage;
  }
  return std::max(1.0f, std::ceil(tileHealth / hits));
}

float PlayerBehavior::GetTileFarmDamage() const {
  return FinalStat(*this, StatType::Damage) / 10 + GetEquipedWeaponDamage();
}
