/*
 * Turns boxes, bundles and item packs into a flat list of plain packs, and such packs into
 * equipment. A box is rolled into packs, Expand walks them, and ExpandPack either keeps a pack or
 * opens it and calls back into Expand one level deeper. The three flattening entry points start
 * with Begin, because they share failure_ and the openings_ count. They give all or nothing: once
 * a bound is passed, false climbs through every level, the partial list is dropped and the first
 * reason is logged. Static data is reached through the catalog's lookups and chance through the
 * injected generator.
 */
#include "server/datahub/RewardResolver.h"

#include <algorithm>
#include <cmath>

#include "core/log/BattleManagerLog.h"
#include "core/utils/DataUtilsCommon.h"
#include "core/utils/DataUtilsPower.h"
#include "core/utils/Numeric.h"
#include "data/model/BoxPacks.h"
#include "data/rules/IngredientTierRules.h"
#include "data/rules/VipBonusRules.h"
#include "data/static/DataHolder.h"
#include "platform/engine/Random.h"
#include "server/datahub/BattleManager.h"
#include "server/datahub/RewardCurrencyPolicy.h"

namespace BM = KDR::DataModels::BaseModels;
namespace DataUtils = KDR::DataModel::Utils::DataUtils;
using BM::GameLogType;
using BM::ItemClass;
using Corvane::Testing::RewardContentEntry;
using Corvane::Testing::RewardCurrencyPolicy;
using Corvane::Testing::RewardEntries;

namespace {

// Keeps class and id alone, so a pack with no chance of being drawn still counts as a link between
// nodes.
template <class Pack>
RewardEntries EntriesOf(const platform::List<std::shared_ptr<Pack>>& packs) {
  RewardEntries out;
  for (const auto& pack : packs)
    if (pack) out.emplace_back(static_cast<int32_t>(pack->itemClass), pack->itemId);
  return out;
}

}  // namespace

// The lookups ask the registry at the time of each call and keep nothing of their own.
RewardCatalog RewardCatalog::FromRegistry() {
  RewardCatalog catalog;
  catalog.box = [](int32_t id) -> std::shared_ptr<const Box> { return BM::DataHolder::Instance().GetData<Box>(id); };
  catalog.bundle = [](int32_t id) -> std::shared_ptr<const Bundle> {
    return BM::DataHolder::Instance().GetData<Bundle>(id);
  };
  catalog.card = [](int32_t id) -> std::shared_ptr<const Card> { return BM::DataHolder::Instance().GetData<Card>(id); };
  return catalog;
}

// The generator is held by reference and must outlive the resolver.
RewardResolver::RewardResolver(RewardCatalog catalog, IRewardRandom& random, RewardSeason season)
    : catalog_(std::move(catalog)), random_(random), season_(season) {}

// Keeps the first reason, which is the cause, and returns false so that callers can fail and
// return in one statement.
bool RewardResolver::Fail(std::string reason) {
  if (failure_.empty()) failure_ = std::move(reason);
  return false;
}

// ---- structure

std::optional<std::string> RewardResolver::FindCycle(const Box& box) const {
  // A missing box, or one without a pack list, answers none, which the cycle search passes over.
  const auto resolveBox = [this](int32_t id) -> std::optional<RewardEntries> {
    auto inner = catalog_.box ? catalog_.box(id) : nullptr;
    if (!inner || inner->randomPacks.IsNull()) return std::nullopt;
    return EntriesOf(inner->randomPacks);
  };
  const auto resolveBundle = [this](int32_t id) -> std::optional<RewardEntries> {
    auto inner = catalog_.bundle ? catalog_.bundle(id) : nullptr;
    if (!inner || inner->itemPacks.IsNull()) return std::nullopt;
    return EntriesOf(inner->itemPacks);
  };
  // The box itself is the first node of the descent, so a box naming itself is found.
  const RewardEntries root = {RewardContentEntry(static_cast<int32_t>(ItemClass::Box), box.id)};
  // For its own id the box in hand answers instead of the catalog, so the content checked is that
  // of the object about to be opened.
  const auto self = [&](int32_t id) -> std::optional<RewardEntries> {
    if (id == box.id) return EntriesOf(box.randomPacks);
    return resolveBox(id);
  };
  // The root path is empty, so a reported cycle starts with the box's own name.
  return RewardCurrencyPolicy::FindCycle(root, static_cast<int32_t>(ItemClass::Box),
                                         static_cast<int32_t>(ItemClass::Bundle), self, resolveBundle, {});
}

// ---- rolls

RewardResolver::RandomPacks RewardResolver::GetValidRandomPacks(const Box& box, int32_t seasonId,
                                                                SeasonEventType seasonEventType) {
  if (box.randomPacks.IsNull()) return {};
  RandomPacks valid = BM::BoxPacks::ValidRandomPacks(box, seasonId, seasonEventType);
  // An empty result is logged here and still returned; the box then gives nothing, without
  // counting as a failure.
  if (valid.empty())
    BattleManagerLog::Log(GameLogType::Error,
                          "[GetValidRandomPacks] validRandompack is empty after filtering (give 0 gold to avoid error) "
                          "|| try checking reward in boxId: " +
                              std::to_string(box.id));
  return valid;
}

// A CheckBox box rolls each pack by itself, so none, some or all may come out. Other boxes give
// one pack chosen by weight, or none when no weight is usable.
RewardResolver::RandomPacks RewardResolver::GetRandomPacks(const Box& box) {
  RandomPacks chosen;
  if (box.randomPacks.IsNull()) return chosen;
  const RandomPacks valid = GetValidRandomPacks(box, season_.seasonId, season_.seasonEventType);
  if (valid.empty()) return chosen;
  // A weight that is not above 0 (a NaN included) never counts.
  const auto weight = [](const RandomPack& pack) { return pack.chance > 0 ? pack.chance : 0.0f; };
  if (box.randomType == BM::RandomType::CheckBox) {
    // The chance is a percentage tested in tenths: 25 becomes 250 and beats the rolls 0 to 249 of
    // 0 to 999. A chance of 100 always wins, and 0 never does, since 0 is not above 0.
    for (const auto& pack : valid)
      if (weight(*pack) * 10 > static_cast<float>(random_.Range(0, 1000))) chosen.push_back(pack);
    return chosen;
  }
  float total = 0;
  for (const auto& pack : valid) total += weight(*pack);
  // No positive weight, or a sum that overflowed to infinity, leaves nothing to draw from.
  if (!(total > 0) || !std::isfinite(total)) return chosen;
  // With weights 1 and 3 the total is 4: a roll of 0.5 stops at the first pack, and a roll of 2 at
  // the second, where the running sum reaches 4.
  const float roll = random_.Range(0.0f, total);
  float running = 0;
  // Set at least once in the loop, because a total above 0 needs a pack with weight.
  std::shared_ptr<RandomPack> last;
  for (const auto& pack : valid) {
    // Without this skip a roll of exactly 0 would pick a leading pack of weight 0.
    if (weight(*pack) <= 0) continue;
    last = pack;
    running += weight(*pack);
    if (running >= roll) {
      chosen.push_back(pack);
      return chosen;
    }
  }
  // Rounding left the roll above the sum: the last pack that can be drawn.
  chosen.push_back(last);
  return chosen;
}

// Makes new packs with a settled number, so the box's static packs are not touched.
RewardResolver::ItemPacks RewardResolver::GetItemPackFromRandomPacks(const RandomPacks& randomPacks) {
  ItemPacks out;
  for (const auto& pack : randomPacks) {
    if (!pack) continue;
    auto made = std::make_shared<ItemPack>();
    made->itemClass = pack->itemClass;
    made->itemId = pack->itemId;
    made->rareType = pack->rareType;
    // Bounds given in the wrong order are swapped. Equal bounds take nothing from the generator;
    // bounds 2 and 5 give 2, 3 or 4, because Range leaves out its upper end.
    const int32_t low = std::min(pack->minNumber, pack->maxNumber);
    const int32_t high = std::max(pack->minNumber, pack->maxNumber);
    made->number = low == high ? low : random_.Range(low, high);
    out.push_back(std::move(made));
  }
  return out;
}

// ---- flattening

RewardResolver::ItemPacks RewardResolver::GetItemPacksFromBox(const Box& box) {
  Begin();
  ItemPacks out;
  // The cycle search looks at the whole structure before a roll is made, so a box with a cycle
  // gives nothing even if this roll would have missed it.
  if (auto cycle = FindCycle(box)) {
    Fail("the box contains itself: " + *cycle);
  } else if (OpenBox(box, 1, out)) {
    return out;
  }
  // Reached after a cycle and after a failed opening; whatever `out` had gathered is dropped.
  BattleManagerLog::Log(GameLogType::Error,
                        "[RewardResolver] Box " + std::to_string(box.id) + " gives nothing: " + failure_);
  return {};
}

// No cycle search runs here. A cycle that the rolls keep following is stopped by kMaxDepth in
// ExpandPack, and the whole result is then empty.
RewardResolver::ItemPacks RewardResolver::GetRawItemPackFromItemPacks(const ItemPacks& itemPacks) {
  Begin();
  ItemPacks out;
  if (Expand(itemPacks, 1, out)) return out;
  BattleManagerLog::Log(GameLogType::Error, "[RewardResolver] Item packs give nothing: " + failure_);
  return {};
}

// The outer bundle is not counted as an opening; the boxes and bundles inside it are.
RewardResolver::ItemPacks RewardResolver::GetItemPackFromBundle(const Bundle& bundle) {
  Begin();
  ItemPacks out;
  if (Expand(bundle.itemPacks, 1, out)) return out;
  BattleManagerLog::Log(GameLogType::Error,
                        "[RewardResolver] Bundle " + std::to_string(bundle.id) + " gives nothing: " + failure_);
  return {};
}

// Without this reset a later failure would be logged with an old reason, since Fail keeps the
// first one.
void RewardResolver::Begin() {
  failure_.clear();
  openings_ = 0;
}

bool RewardResolver::Open() {
  // Every opening is work even when it gives nothing, so openings are bounded like the packs.
  if (++openings_ <= kMaxPacks) return true;
  return Fail("more than " + std::to_string(kMaxPacks) + " boxes and bundles opened");
}

// Rolls afresh at each call, so a pack of three boxes gives three independent results.
bool RewardResolver::OpenBox(const Box& box, int depth, ItemPacks& out) {
  if (!Open()) return false;
  return Expand(GetItemPackFromRandomPacks(GetRandomPacks(box)), depth, out);
}

// Appends to the one list shared by all levels and stops at the first failure.
bool RewardResolver::Expand(const ItemPacks& packs, int depth, ItemPacks& out) {
  for (const auto& pack : packs)
    if (!ExpandPack(pack, depth, out)) return false;
  return true;
}

bool RewardResolver::ExpandPack(const std::shared_ptr<ItemPack>& pack, int depth, ItemPacks& out) {
  // A null pack, like an unknown box or bundle below, gives nothing but is no failure; the rest of
  // the reward still counts.
  if (!pack) return true;
  const bool isBox = pack->itemClass == ItemClass::Box;
  if (!isBox && pack->itemClass != ItemClass::Bundle) {
    if (out.size() >= kMaxPacks) return Fail("more than " + std::to_string(kMaxPacks) + " packs");
    // The pointer is shared, not copied. Packs that come straight from a bundle are the catalog's
    // own objects, so changing one in the result changes the static data.
    out.push_back(pack);
    return true;
  }
  // The entry points pass depth 1 and each nested opening adds one. The test comes before the
  // lookup, so a box at the limit fails even if the catalog does not know it.
  if (depth >= kMaxDepth)
    return Fail("boxes nested deeper than " + std::to_string(kMaxDepth) + " at " +
                std::string(isBox ? "box " : "bundle ") + std::to_string(pack->itemId));
  if (isBox) {
    auto inner = catalog_.box ? catalog_.box(pack->itemId) : nullptr;
    if (!inner) return true;
    // A number of 0 or less opens nothing. A huge number ends through Open, even when the boxes
    // turn out empty.
    for (int32_t i = 0; i < pack->number; ++i)
      if (!OpenBox(*inner, depth + 1, out)) return false;
    return true;
  }
  auto bundle = catalog_.bundle ? catalog_.bundle(pack->itemId) : nullptr;
  if (!bundle) return true;
  // A bundle's own packs are the same each time, but boxes inside it are rolled anew in each
  // round.
  for (int32_t i = 0; i < pack->number; ++i)
    if (!Open() || !Expand(bundle->itemPacks, depth + 1, out)) return false;
  return true;
}

// Lists what a box may give instead of rolling it. Seasons are not filtered, and a pack from an
// inner box keeps the chance it has there, not one combined along the way.
RewardResolver::RandomPacks RewardResolver::GetAllPossibleRandomPacks(const Box& box) {
  RandomPacks out;
  std::vector<int32_t> descent;
  AllPossible(box, descent, out);
  return out;
}

void RewardResolver::AllPossible(const Box& box, std::vector<int32_t>& descent, RandomPacks& out) {
  // `descent` holds the boxes now open. A repeat or too deep a nesting ends this branch alone, and
  // what is already listed stays, unlike in the flattening calls.
  if (std::find(descent.begin(), descent.end(), box.id) != descent.end() ||
      descent.size() >= static_cast<std::size_t>(kMaxDepth)) {
    BattleManagerLog::Log(GameLogType::Error, "[RewardResolver] Box " + std::to_string(box.id) +
                                                  " contains itself or is nested too deep; not listed again");
    return;
  }
  descent.push_back(box.id);
  for (const auto& pack : box.randomPacks) {
    if (!pack) continue;
    // Leaves the loop instead of the method, so that the pop at the end still runs.
    if (out.size() >= kMaxPacks) break;
    if (pack->itemClass == ItemClass::Bundle) {
      auto bundle = catalog_.bundle ? catalog_.bundle(pack->itemId) : nullptr;
      if (!bundle) continue;
      // Bundles are listed one level deep: a box inside a bundle appears as a pack and is not
      // opened.
      for (const auto& item : bundle->itemPacks)
        if (item) out.push_back(std::make_shared<RandomPack>(*item));
    } else if (pack->itemClass == ItemClass::Box) {
      auto inner = catalog_.box ? catalog_.box(pack->itemId) : nullptr;
      if (inner) AllPossible(*inner, descent, out);
    } else {
      out.push_back(pack);
    }
  }
  // Taken off again so that a sibling branch may list the same box without being mistaken for a
  // cycle.
  descent.pop_back();
}

// ---- equipment

RewardResolver::Equipments RewardResolver::GetEquipmentsFromItemPacks(const ItemPacks& itemPacks, bool allStat) {
  using ET = BM::EquipmentType;
  // Titles and cards become items; other classes are passed over. A card pack gives one item per
  // unit, a title pack one item whatever its number.
  Equipments out;
  // Asked just before an item is made. At the limit the items so far are returned, not an empty
  // list.
  const auto full = [&] {
    if (out.size() < kMaxEquipments) return false;
    // Appended, not joined with +: gcc's optimiser warns falsely of an overflow in the joined form.
    std::string line = "[RewardResolver] More than ";
    line += std::to_string(kMaxEquipments);
    line += " items; the rest dropped";
    BattleManagerLog::Log(GameLogType::Error, line);
    return true;
  };
  for (const auto& pack : itemPacks) {
    if (!pack) continue;
    if (pack->itemClass == ItemClass::ClanTitle || pack->itemClass == ItemClass::CharacterTitle) {
      if (full()) return out;
      // In season 10 the clan title gets id 2 * 10 - 3 = 17 and the character title 18.
      const int32_t offset = pack->itemClass == ItemClass::ClanTitle ? 3 : 2;
      const int32_t titleId = KDR::Numeric::WrapSub(KDR::Numeric::WrapMul(2, season_.seasonId), offset);
      // The flag is false, yet the title gets a stat, because the season passed is the resolver's
      // own.
      out.push_back(CreateEquipmentFromTitle(titleId, season_.seasonId, false));
      continue;
    }
    if (pack->itemClass != ItemClass::Card) continue;
    for (int32_t i = 0; i < pack->number; ++i) {
      auto card = catalog_.card ? catalog_.card(pack->itemId) : nullptr;
      // The card is the same for all units of the pack, so a missing one ends this pack and the
      // next pack goes on.
      if (!card) break;
      const ET type = card->equipmentType;
      // These types make no equipment here; GetMobIdsFromItemPack reads the mob cards.
      if (type == ET::Mob || type == ET::Key || type == ET::Npc || type == ET::BuildingPart || type == ET::Building ||
          type == ET::Chest)
        break;
      if (full()) return out;
      // The item's stats come from a generator of its own, so one item takes a single seed from
      // random_ for them, however many rolls it needs.
      platform::RandomGenerator rolls(random_.NextSeed());
      auto item = std::make_shared<Equipment>(pack->itemId, pack->rareType, false, &rolls);
      // Replaces whatever stats the constructor made with a single collection stat.
      if (type == ET::Avatar || type == ET::SkinHorse || type == ET::Emote) {
        item->stats = CreateStatValuesForAvatar(0);
      } else if (card->IsCollectionPet()) {
        if (!item->stats.empty() && item->stats[0]) item->stats[0]->value *= kCollectionPetStatFactor;
      } else if (allStat) {
        // Built a second time from the same generator, which goes on where the first build left
        // it. Dropping the first build would change the stats that a given seed produces.
        item = std::make_shared<Equipment>(pack->itemId, pack->rareType, true, &rolls);
      }
      out.push_back(std::move(item));
    }
  }
  return out;
}

std::shared_ptr<BM::Equipment> RewardResolver::CreateEquipmentFromTitle(int32_t itemId, int32_t seasonId,
                                                                        bool createStat) {
  auto title = std::make_shared<Equipment>();
  title->id = DataUtils::GenerateGuid();
  title->itemId = itemId;
  title->state = BM::EquipmentState::Title;
  title->equipmentType = BM::EquipmentType::SkinTitle;
  title->stats = StatValues();
  // A title of another season has no stat unless the caller asks for one.
  if (seasonId == season_.seasonId || createStat) {
    const auto& types = BattleManager::titleStats;
    auto stat = std::make_shared<StatValue>();
    // Range leaves out its upper end, so the index stays inside the table as long as the table has
    // entries.
    stat->statType = types[static_cast<std::size_t>(random_.Range(0, static_cast<int32_t>(types.size())))];
    // A whole number from 100 to 149.
    stat->value = static_cast<float>(random_.Range(100, 150));
    title->stats.push_back(std::move(stat));
  }
  // Stores the season plus one as text: season 10 gives "11".
  title->madeBy = std::to_string(KDR::Numeric::WrapAdd(seasonId, 1));
  return title;
}

// Picks one collection stat at random and derives its value from the given score, so the list has
// exactly one entry.
RewardResolver::StatValues RewardResolver::CreateStatValuesForAvatar(float score) {
  const auto& types = BattleManager::collectionStats;
  auto stat = std::make_shared<StatValue>();
  stat->statType = types[static_cast<std::size_t>(random_.Range(0, static_cast<int32_t>(types.size())))];
  stat->statDataType = BM::StatDataType::Normal;
  stat->statValueType = BM::StatValueType::Add;
  stat->value = DataUtils::GetStatValueFromPower(stat->statType, score);
  StatValues out;
  out.push_back(std::move(stat));
  return out;
}

// ---- fixed rules

std::vector<int32_t> RewardResolver::GetMobIdsFromItemPack(const ItemPacks& itemPacks, const RewardCatalog& catalog) {
  // A mob card's id is repeated by its number: card 7 with number 3 gives 7, 7, 7. The bound
  // covers the whole list, and ids beyond it are dropped without a log line.
  std::vector<int32_t> out;
  for (const auto& pack : itemPacks) {
    if (!pack || pack->itemClass != ItemClass::Card) continue;
    auto card = catalog.card ? catalog.card(pack->itemId) : nullptr;
    if (!card || card->equipmentType != BM::EquipmentType::Mob) continue;
    for (int32_t i = 0; i < pack->number && out.size() < kMaxEquipments; ++i) out.push_back(pack->itemId);
  }
  return out;
}

// True for every stat except the four named here.
bool RewardResolver::IsArtifactIgnoreStat(StatType statType) {
  return statType != StatType::Duration && statType != StatType::CoolDown && statType != StatType::NumberTarget &&
         statType != StatType::Radius;
}

int32_t RewardResolver::GetIngredientTier(int32_t ingredientItemId, const RewardCatalog& catalog) {
  const auto card = catalog.card ? catalog.card(ingredientItemId) : nullptr;
  // An unknown card reaches TierOf as null, so that rule also settles the tier of a missing
  // ingredient.
  return IngredientTierRules::TierOf(card.get());
}

BM::CurrencyID RewardResolver::GetCurrencyIdFromVipBonusType(VipBonusType vipBonusType) {
  return VipBonusRules::CurrencyOf(vipBonusType);
}

bool RewardResolver::IsVipTypeAutomationTile(VipBonusType vipBonusType) {
  // Goes through the currency mapping instead of naming bonus types, so a type newly mapped to
  // this currency is covered as well.
  return GetCurrencyIdFromVipBonusType(vipBonusType) == CurrencyID::AutomationTile;
}
