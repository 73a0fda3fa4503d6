/*
 * Implements an item's life: rolling its rarity and stats, growing them by level, crafting them
 * into another item, and deciding where the item may go. The static card behind itemId supplies
 * the stat ranges and permissions and is looked up at each use, so itemId has to be set before any
 * roll. Rolls take an optional generator: an injected one is advanced by each draw, which makes
 * the order and number of draws part of the result. Without one, each step makes its own. The
 * eligibility checks change nothing and return the first obstacle they meet.
 */
#include "data/records/Equipment.h"

#include <cmath>

#include "core/utils/Numeric.h"
#include "data/model/BaseModelImpl.h"
#include "data/records/DataHubQueries.h"
#include "data/records/GameDataConfig.h"
#include "platform/engine/Random.h"

namespace KDR::DataModels::BaseModels {

GAME_MODEL_DEFINE(Equipment)

namespace {

constexpr int32_t N(EquipmentType t) { return static_cast<int32_t>(t); }
// Both bounds are included. The kind checks further down use raw EquipmentType numbers, so
// renumbering that enumeration would silently change their answers.
constexpr bool InRange(EquipmentType t, int32_t lo, int32_t hi) { return N(t) >= lo && N(t) <= hi; }

// The generator of one roll: the injected one, or a fresh one.
class RollGenerator {
 public:
  // An injected generator is used by reference, so its owner sees it advance. NewRollGenerator is
  // called only when none was injected.
  explicit RollGenerator(platform::RandomGenerator* injected)
      : own_(injected ? platform::RandomGenerator() : NewRollGenerator()), g_(injected ? *injected : own_) {}
  platform::RandomGenerator& operator*() { return g_; }
  platform::RandomGenerator* operator->() { return &g_; }

 private:
  // g_ may refer to this member, so own_ is declared first and is already built when g_ is bound.
  platform::RandomGenerator own_;
  platform::RandomGenerator& g_;
};

// Makes a new StatValue for each entry. A null list stays null and null entries keep their place,
// so the copy has the same shape as the source.
StatValueList CloneStats(const StatValueList& source) {
  if (source.IsNull()) return StatValueList::Null();
  StatValueList out;
  out.reserve(source.size());
  for (const auto& s : source) out.push_back(s ? std::make_shared<StatValue>(*s) : nullptr);
  return out;
}

// The card kinds whose crafting stats are never removed by a bad roll.
bool KeepsAllStats(EquipmentType type) {
  return type == EquipmentType::Body || type == EquipmentType::Item || type == EquipmentType::Artifact ||
         type == EquipmentType::Ingredient || type == EquipmentType::BuildingPart || type == EquipmentType::Blueprint;
}

}  // namespace

// ---- construction

Equipment::Equipment(int32_t cardId, MapType mapType, platform::RandomGenerator* rng) : Equipment() {
  // CreateStats finds the card through itemId, so the id has to be set first.
  itemId = cardId;
  CreateStats(mapType, false, rng);
}

Equipment::Equipment(int32_t cardId, RareType rarity, bool isAllStat, platform::RandomGenerator* rng) : Equipment() {
  itemId = cardId;
  rareType = rarity;
  auto card = GetCard();
  // An unknown card leaves an item that has its id and rarity but no rolled stats.
  if (!card) return;
  if (IsCardCollectionType(card->equipmentType)) {
    // CreateStatsMultipler appends, so the list is first made empty and non-null.
    stats = StatValueList();
    CreateStatsMultipler(rng);
    return;
  }
  state = (card->equipmentType == EquipmentType::Ingredient || card->equipmentType == EquipmentType::EventItem)
              ? EquipmentState::Ingredient
              : EquipmentState::New;
  CreateStats(rareType, isAllStat, rng);
}

// The caller decides here whether the item is a collection item; the card is not asked. Without
// isCollection only the id and rarity are set and no stats are rolled.
Equipment::Equipment(bool isCollection, int32_t cardId, RareType rarity, platform::RandomGenerator* rng) : Equipment() {
  itemId = cardId;
  rareType = rarity;
  if (isCollection) {
    stats = StatValueList();
    CreateStatsMultipler(rng);
  }
}

// The id is taken from the source at once: a fresh one would cost a random draw only to be overwritten.
Equipment::Equipment(const Equipment& other) : BaseModel(other), id(other.id) { *this = other; }

Equipment& Equipment::operator=(const Equipment& other) {
  if (this == &other) return *this;
  // This has to run before the stats are cloned, or it could put the source's entries back.
  platform::CopyObject(*this, other);
  // Crafting changes stats in place: a copy must not change its source.
  stats = CloneStats(other.stats);
  return *this;
}

std::shared_ptr<Card> Equipment::GetCard() const { return FindCard(itemId); }

// ---- stats

StatValueList Equipment::GetStats(int32_t atLevel) const {
  // The entries are grown copies, so the stored base values stay as they are and can be grown
  // again for another level. Null entries are dropped, so positions may differ from those in
  // stats.
  StatValueList out;
  out.reserve(stats.size());
  for (const auto& s : stats) {
    if (!s) continue;
    auto grown = std::make_shared<StatValue>(StatValue::CopyOf(*s));
    grown->value = s->GetValue(atLevel, equipmentType);
    out.push_back(std::move(grown));
  }
  return out;
}

// The first entry of the type wins, even if another follows. A missing stat reads as 0, the same
// as a stat that was rolled away.
float Equipment::GetStat(StatType statType) const {
  for (const auto& s : stats)
    if (s && s->statType == statType) return s->GetValue(level, equipmentType);
  return 0;
}

// Picks the artifact effect stats, grown to the item's current level, and hands them out as new
// multiplier stats, so a caller cannot change the item through them.
StatList Equipment::GetStatsEffect() const {
  StatList out;
  for (const auto& s : GetStats(level)) {
    if (!IsArtifactEffectStat(s->statType)) continue;
    auto effect = std::make_shared<Stat>();
    effect->statDataType = StatDataType::Multipler;
    effect->statType = s->statType;
    effect->value = s->value;
    effect->statValueType = s->statValueType;
    out.push_back(std::move(effect));
  }
  return out;
}

// Gives the chance figure that RareTypeFromMapRoll turns into thresholds. White_Rock has 40, which
// becomes 55 in season 0, 50 in season 1, 45 in season 2 and 40 from season 3 on. Maps not listed
// start from 10.
int32_t Equipment::MapRarityChance(MapType mapType, int32_t season) {
  int32_t base = 10;
  switch (mapType) {
    case MapType::Wheat:
    case MapType::White_Grass: base = 20; break;
    case MapType::Rock:
    case MapType::White_Wheat: base = 30; break;
    case MapType::Undead_Wheat: base = 25; break;
    case MapType::Undead_Rock: base = 35; break;
    case MapType::Undead_Grass: base = 15; break;
    case MapType::White_Rock: base = 40; break;
    default: break;
  }
  // The first seasons drop better items.
  return season > 2 ? base : base - 5 * season + 15;
}

// With chance 10, rolls above 980 are Epic, those from 781 to 980 are Rare and the rest Common.
// Epic has to be tested first, because its rolls also pass the Rare test. Legendary cannot come
// from a map roll.
RareType Equipment::RareTypeFromMapRoll(int32_t r, int32_t chance) {
  if (r > 990 - chance) return RareType::Epic;
  if (r > 880 - 10 * chance) return RareType::Rare;
  return RareType::Common;
}

void Equipment::CreateStats(MapType mapType, bool isAllStat, platform::RandomGenerator* rng) {
  // Without a hub there is no season: the first season's chances apply.
  int32_t chance = MapRarityChance(mapType, GetServerSeason().value_or(0));
  RollGenerator g(rng);
  rareType = RareTypeFromMapRoll(g->Range(0, 1000), chance);
  // The caller's rng is passed on, not the local generator: an injected one continues its
  // sequence, and with null the next step makes a fresh one.
  CreateStats(rareType, isAllStat, rng);
}

// Replaces the stats with a new roll for the card. A card for random multipliers is handled first;
// otherwise each card stat is drawn within the rarity's quarter of its range, after up to two
// positions have been picked to be zeroed.
void Equipment::CreateStats(RareType rarity, bool isAllStat, platform::RandomGenerator* rng) {
  RollGenerator g(rng);
  auto card = GetCard();
  // Drawn before the card is checked, so an injected generator advances even when the card is
  // unknown.
  int32_t a = g->Range(0, 1000);
  if (!card) return;  // nothing to roll from: the item keeps what it has
  // Later growth by level depends on the equipment type, so it is taken from the card together
  // with the stats.
  equipmentType = card->equipmentType;

  auto config = TryGetGameDataConfig();
  int32_t chance =
      config ? config->RateMultiplierMaxStatChancePerThousand : DefaultRandomMultiplierMaxStatChancePerThousand;
  if (TryCreateRandomMultiplierStats(card.get(), *g, RandomMultiplierStatCardId, kRandomStatBuildingPart, chance))
    return;

  // -1 matches no position, so by default no stat is zeroed.
  int32_t i1 = -1;
  int32_t i2 = -1;
  if (card->useForCraft && !KeepsAllStats(card->equipmentType) && !isAllStat) {
    int32_t first = -1;
    int32_t second = -1;
    // Since a runs from 0 to 999, a Common item loses a stat in 900 of 1000 rolls and gets a
    // second pick in 500. For Rare it is 500 and 300, for Epic 100 and 20. Other rarities keep -1,
    // which a never reaches, and lose nothing.
    switch (rarity) {
      case RareType::Common:
        first = 899;
        second = 499;
        break;
      case RareType::Rare:
        first = 499;
        second = 299;
        break;
      case RareType::Epic:
        first = 99;
        second = 19;
        break;
      default: break;
    }
    if (a <= first) {
      // Positions 0 to 2 are drawn whatever the card's stat count. Two equal picks zero one stat,
      // and a pick past the end zeroes none: on a card with two stats, position 2 has no effect.
      i1 = g->Range(0, 3);
      if (a <= second) i2 = g->Range(0, 3);
    }
  }
  // A card's only stat is never zeroed, as the item would be left with nothing.
  if (card->stats.size() == 1) i1 = i2 = -1;

  StatValueList rolled;
  rolled.reserve(card->stats.size());
  for (std::size_t i = 0; i < card->stats.size(); ++i) {
    const auto& cardStat = card->stats[i];
    if (!cardStat) continue;
    auto v = std::make_shared<StatValue>();
    auto index = static_cast<int32_t>(i);
    // A lost stat stays in the list at 0, so its type is still there and crafting can raise it,
    // even on an artifact, which gains no new types. It also uses no draw, which shifts the
    // following draws of an injected generator.
    v->value = (index == i1 || index == i2) ? 0 : GetRandomByRare(cardStat->minValue, cardStat->maxValue, rarity, rng);
    v->statType = cardStat->statType;
    v->statValueType = cardStat->statValueType;
    rolled.push_back(std::move(v));
  }
  stats = std::move(rolled);
}

// Adds one PVP stat to whatever is in the list, so calling it twice leaves two. A missing card
// only leaves equipmentType unchanged.
void Equipment::CreateStatsMultipler(platform::RandomGenerator* rng) {
  if (auto card = GetCard()) equipmentType = card->equipmentType;
  stats.push_back(std::make_shared<StatValue>(*CreateRandomPVPStat(rng)));
}

// A target card that has stats of its own is refused and takes the normal roll.
bool Equipment::CanCreateRandomMultiplierStats(const Card* card, int32_t targetCardId) {
  return card && card->id == targetCardId && card->stats.empty();
}

bool Equipment::TryCreateRandomMultiplierStats(const Card* card, platform::RandomGenerator& rng, int32_t targetCardId,
                                               std::span<const StatType> randomStatTypes,
                                               int32_t maxStatChancePerThousand) {
  // Returns before any draw or change, so the caller can go on with its normal roll.
  if (!CanCreateRandomMultiplierStats(card, targetCardId) || randomStatTypes.empty()) return false;
  // The upper bound of Range is exclusive, so each index drawn is valid for the list.
  StatType type = randomStatTypes[static_cast<std::size_t>(rng.Range(0, static_cast<int32_t>(randomStatTypes.size())))];
  StatValueList rolled;
  rolled.push_back(CreateRandomMultiplierStat(type, StatValueType::Add, rng));
  // Only Epic and Legendary items can get the second, Max entry, which has the same stat type as
  // the first. The chance is drawn last, so no draw is used when the rarity or type rules it out.
  // A chance of 250 would succeed for draws 0 to 249.
  if ((rareType == RareType::Epic || rareType == RareType::Legendary) && CanRollRandomMultiplierMaxStat(type) &&
      rng.Range(0, 1000) < maxStatChancePerThousand)
    rolled.push_back(CreateRandomMultiplierStat(type, StatValueType::Max, rng));
  stats = std::move(rolled);
  return true;
}

std::shared_ptr<StatValue> Equipment::CreateRandomMultiplierStat(StatType statType, StatValueType statValueType,
                                                                 platform::RandomGenerator& rng) {
  auto stat = std::make_shared<StatValue>();
  stat->statType = statType;
  stat->statValueType = statValueType;
  stat->statDataType = StatDataType::Multipler;
  // The bound 3001 is exclusive, so the value runs from 1.0 to 3.0 in steps of 0.001; a draw of
  // 2500 gives 2.5.
  stat->value = static_cast<float>(rng.Range(1000, 3001)) / 1000.0f;
  return stat;
}

// Splits the range into four quarters and draws within the one for the rarity, with Common next to
// min and Legendary next to max. From 10 to 20, Rare covers 12.5 to 15. From 20 down to 10 it
// covers 17.5 to 15, so rarer items still move towards max.
float Equipment::GetRandomByRare(float min, float max, RareType rarity, platform::RandomGenerator* rng) {
  // A fixed stat needs no draw, and the value is returned whatever the rarity.
  if (min == max) return min;
  int32_t quarter = 0;
  switch (rarity) {
    case RareType::Common: quarter = 0; break;
    case RareType::Rare: quarter = 1; break;
    case RareType::Epic: quarter = 2; break;
    case RareType::Legendary: quarter = 3; break;
    default: return 0;
  }
  // The quarters run from min towards max, whichever is larger.
  float step = std::fabs(max - min) / 4;
  float direction = max > min ? 1.0f : -1.0f;
  // The last edge returns max itself, so rounding in the steps cannot move the end of the range.
  auto at = [&](int32_t k) { return k == 4 ? max : min + direction * step * static_cast<float>(k); };
  float a = at(quarter);
  float b = at(quarter + 1);
  // A falling range yields its edges in reverse, and Range needs the lower one first.
  float lo = a < b ? a : b;
  float hi = a < b ? b : a;
  RollGenerator g(rng);
  // Drawing whole thousandths gives three decimals. The upper edge is exclusive: 12.5 to 15 draws
  // from 12500 to 14999, so 14.999 is the highest result.
  int32_t drawn = g->Range(Numeric::ToInt32(lo * 1000), Numeric::ToInt32(hi * 1000));
  return static_cast<float>(drawn) / 1000.0f;
}

// Rolls again at the item's present rarity. The list is emptied first, so with an unknown card the
// old stats are gone and none replace them.
void Equipment::ResetStats(platform::RandomGenerator* rng) {
  stats = StatValueList();
  CreateStats(rareType, false, rng);
}

// ---- crafting

float Equipment::CraftThreshold(float successChance, int32_t count) {
  // Turns a percentage into a limit for a roll from 0 to 999, less one percentage point per count.
  // Chance 80 with count 3 gives 800 - 30 = 770, so rolls 0 to 769 succeed. A chance of exactly
  // 100 is not reduced and gives 1000, above any roll.
  return successChance * 10 - (successChance == 100 ? 0.0f : static_cast<float>(count) * 10);
}

void Equipment::LogicAddStatArtifact(StatValue& own, float value) {
  // The divisor scales the gain to the stat: a value of 50 adds 0.5 to Health through 100, but 5
  // to a type not listed through 10.
  float k = 10;
  switch (own.statType) {
    case StatType::Health: k = 100; break;
    case StatType::Damage: k = 15; break;
    case StatType::Speed: k = 0.8f; break;
    default: break;
  }
  // The stat moves away from zero, so a negative one gets stronger and not weaker: Health at -2
  // with a value of 50 becomes -2.5. Zero counts as positive.
  if (own.value < 0)
    own.value -= value / k;
  else
    own.value += value / k;
}

// The direction comes from the caller's flag, not from the sign of the stat: a value of 5 moves it
// by 0.5, down for a debuff and up otherwise.
void Equipment::LogicMaxStatArtifact(StatValue& own, float value, bool isDebuff) {
  if (isDebuff)
    own.value -= value / 10;
  else
    own.value += value / 10;
}

// Makes one roll against the ingredient's success chance, grown to its level, and on success
// merges its stats into this item. A failed roll changes nothing here. An ingredient without a
// SuccessChance stat reads as 0 and cannot succeed with a count of 0 or more.
bool Equipment::Craft(const Equipment& ingredient, int32_t count, platform::RandomGenerator* rng) {
  RollGenerator g(rng);
  int32_t r = g->Range(0, 1000);
  if (!(static_cast<float>(r) < CraftThreshold(ingredient.GetStat(StatType::SuccessChance), count))) return false;

  bool artifact = equipmentType == EquipmentType::Artifact;
  bool debuff = false;
  if (artifact) {
    auto card = GetCard();
    debuff = card && card->skillType == SkillType::DebuffAOE;
  }
  // A copy of the entries, so an item crafted with itself does not walk a list it grows.
  const StatValueList adds = ingredient.stats;
  const int32_t addLevel = ingredient.level;
  const EquipmentType addType = ingredient.equipmentType;
  for (const auto& add : adds) {
    // These two describe the crafting itself and are not passed on to the result.
    if (!add || add->statType == StatType::CraftChance || add->statType == StatType::SuccessChance) continue;
    // Taken before own entries change: when an item is crafted with itself, add and own can be the
    // same object.
    float v = add->GetValue(addLevel, addType);
    bool found = false;
    // The loop does not stop at the first match, because an item can hold one type twice, as Add
    // and as Max, and both are to grow.
    for (const auto& own : stats) {
      if (!own || own->statType != add->statType) continue;
      found = true;
      // For artifact effects the item's own entry decides the rule, not the ingredient's. Other
      // stats take the full value.
      if (artifact && IsArtifactEffectStat(add->statType)) {
        if (own->statValueType == StatValueType::Max)
          LogicMaxStatArtifact(*own, v, debuff);
        else if (own->statValueType == StatValueType::Add)
          LogicAddStatArtifact(*own, v);
      } else {
        own->value += v;
      }
    }
    // An artifact never gains new stat types.
    if (!found && !artifact) stats.push_back(std::make_shared<StatValue>(*add, addLevel, addType));
  }
  return true;
}

// ---- kinds

bool Equipment::IsBasicGearType(EquipmentType type) { return InRange(type, 2, 6); }

// Covers the gear numbered 2 to 6 plus horse, pet and artifact; skins are added only by
// IsEquipmentInEquipmentSet.
bool Equipment::IsBaseEquipment() const {
  return IsBasicGearType(equipmentType) || equipmentType == EquipmentType::Horse ||
         equipmentType == EquipmentType::Pet || equipmentType == EquipmentType::Artifact;
}

bool Equipment::IsEquipmentInEquipmentSet() const {
  switch (equipmentType) {
    case EquipmentType::SkinAttack:
    case EquipmentType::SkinRun:
    case EquipmentType::SkinIdle:
    case EquipmentType::SkinRunPet:
    case EquipmentType::SkinIdlePet:
    case EquipmentType::SkinHorse: return true;
    default: return IsBaseEquipment();
  }
}

// Judges the kind alone; state, lock and card play no part.
bool Equipment::IsUseItemSupportedType(EquipmentType type) {
  return InRange(type, 0, 11) || N(type) == 13 || N(type) == 14 || N(type) == 16 || N(type) == 18 ||
         InRange(type, 22, 28) || InRange(type, 32, 37);
}

bool Equipment::CanLock() const {
  return InRange(equipmentType, 0, 9) || N(equipmentType) == 11 || N(equipmentType) == 14 || N(equipmentType) == 18;
}

bool Equipment::CanDropOnDeath() const {
  // These kinds are ruled out before the card lookup, so their answer does not depend on the
  // registry.
  if (equipmentType == EquipmentType::Key || InRange(equipmentType, 23, 28) || InRange(equipmentType, 32, 36))
    return false;
  auto card = GetCard();
  return card && !card->isTradable;
}

bool Equipment::CanCraft(bool checkTemporaryState) const {
  // Both an item with a maker and one whose madeBy is null are refused.
  if (madeBy.IsNull() || !madeBy.empty()) return false;
  if (equipmentType == EquipmentType::Ingredient || InRange(equipmentType, 23, 29) || InRange(equipmentType, 32, 37))
    return false;
  // Without this flag the answer concerns the item and its card only. With it, a lock blocks all
  // but skins, and a blueprint also has to be free in the bag.
  if (checkTemporaryState) {
    if (equipmentType == EquipmentType::Blueprint) {
      if (isLock || !IsFreeInBag()) return false;
    } else if (isLock && !IsSkinType(equipmentType)) {
      return false;
    }
  }
  auto card = GetCard();
  // An item whose card is unknown cannot be crafted.
  return card && card->useForCraft;
}

// ---- where it may go

ErrorCode Equipment::CanSendToWallet(const Card* card) const { return GetWalletEligibility(card, true); }

// The order decides which error is reported: an item being traded gives InvalidItemState even if
// its card could not go to the wallet either. Only Legendary ingredients pass, while other kinds
// pass at any rarity.
ErrorCode Equipment::GetWalletEligibility(const Card* card, bool checkTemporaryState) const {
  if (!card) return ErrorCode::ItemTypeMismatch;
  if (checkTemporaryState && (state == EquipmentState::Character || state == EquipmentState::Trading))
    return ErrorCode::InvalidItemState;
  if (!card->canPutToWallet) return ErrorCode::WalletNotSupportItem;
  if (equipmentType == EquipmentType::Ingredient && rareType != RareType::Legendary) return ErrorCode::ItemNotLegendary;
  return ErrorCode::Success;
}

// Gives the same answer as GetWalletEligibility without the temporary state, so the two have to be
// changed together.
bool Equipment::HasWalletProperty(const Card* card) const {
  return card && card->canPutToWallet &&
         (equipmentType != EquipmentType::Ingredient || rareType == RareType::Legendary);
}

// The card's permission is checked before the item's state, the reverse of the wallet check, so a
// barred card is reported first even for a locked item.
ErrorCode Equipment::GetMarketEligibility(const Card* card, bool checkTemporaryState) const {
  if (!card) return ErrorCode::ItemTypeMismatch;
  if (!card->canPutToMarket) return ErrorCode::TradeWalletItemIsNotTradable;
  if (checkTemporaryState) {
    if (state == EquipmentState::Trading) return ErrorCode::InvalidItemState;
    if (isLock) return ErrorCode::ItemIsLocked;
  }
  // Requirements are optional; a card without them skips this block. With a minimum level of 10,
  // an item at level 9 gives LevelTooLow.
  if (const RequireData* require = card->marketRequireData.get()) {
    if (require->needCrafted && madeBy.empty()) return ErrorCode::ItemNotCrafted;
    if (level < require->minLevelRequire) return ErrorCode::LevelTooLow;
    // Relies on the numeric order of RareType. Any rarity below the required one gives this error,
    // whichever rarity is required.
    if (rareType < require->rareRequire) return ErrorCode::ItemNotLegendary;
  }
  return ErrorCode::Success;
}

// The card pointer lives until the call returns, so passing it raw is enough. An unknown card
// gives ItemTypeMismatch.
ErrorCode Equipment::CanCreateMarketOrder() const { return GetMarketEligibility(GetCard().get(), true); }

// Asks the card only; the item's lock, state and rarity are not looked at.
ErrorCode Equipment::CanSendToClanStorage(const Card* card) const {
  if (!card) return ErrorCode::ItemTypeMismatch;
  if (!card->canPutToClanStore) return ErrorCode::TradeWalletItemIsNotTradable;
  return ErrorCode::Success;
}

}  // namespace KDR::DataModels::BaseModels
