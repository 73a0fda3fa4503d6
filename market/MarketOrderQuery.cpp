/*
 * Answers one page request of the market from the ready and active order lists. Execute checks the
 * request, validates the filter, compiles it into bit sets and a stat list, and lets a Collector
 * walk both lists, storing the orders of the wanted page while counting every match for the
 * totals. Validation has to come before compiling, because Compile skips group ids it cannot
 * resolve instead of reporting them. The status tells a refused request from one that merely found
 * nothing.
 */
#include "market/MarketOrderQuery.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/log/BattleManagerLog.h"
#include "core/time/DataUtilsTime.h"
#include "core/utils/EnumNames.h"
#include "data/ports/IDataHolder.h"
#include "data/records/Card.h"
#include "data/records/Equipment.h"
#include "data/records/GameDataConfig.h"
#include "data/records/ItemPrices.h"
#include "data/records/Stat.h"
#include "platform/engine/Service.h"

namespace BM = KDR::DataModels::BaseModels;
namespace DataUtils = KDR::DataModel::Utils::DataUtils;
using BM::EquipmentType;
using BM::MarketQueryStatus;
using BM::MarketSellCurrency;
using BM::OrderState;
using BM::RareType;
using BM::StatType;

namespace {

using Cards = BM::IDataHolder;

// Null when no data holder is registered; the code that uses the result checks for that.
const Cards* CardRegistry() { return platform::Service<BM::IDataHolder>::Get(); }

// The stone stats, read from the card table on the first stat a validation checks.
class StoneStats {
 public:
  bool Holds(StatType stat) {
    // The optional tells a list not yet read from one that is empty, so an empty card table is not
    // read again for each stat.
    if (!stats_) {
      const Cards* cards = CardRegistry();
      const std::vector<std::shared_ptr<BM::Card>> all =
          cards ? cards->GetCards() : std::vector<std::shared_ptr<BM::Card>>();
      stats_ = BM::MarketFilterSettings::GetStoneStats(all);
    }
    // A binary search needs sorted input, so this relies on GetStoneStats returning its stats in
    // ascending order.
    return std::binary_search(stats_->begin(), stats_->end(), stat);
  }

 private:
  std::optional<std::vector<StatType>> stats_;
};

// Each restriction must be switched on in the settings and name only configured values. Without
// settings, only a filter that restricts nothing passes. The size check comes first and so limits
// the lookups in the loops below.
bool ValidateItem(const BM::MarketFilterSettings* settings, const BM::MarketItemFilter& filter) {
  using Q = MarketOrderQuery;
  if (!Q::Bounded(filter.equipmentGroups) || !Q::Bounded(filter.rarities) || !Q::Bounded(filter.stats)) return false;
  if (!settings)
    return !Q::Has(filter.equipmentGroups) && !Q::Has(filter.rarities) && !Q::Has(filter.stats) &&
           filter.currency == MarketSellCurrency::Any;
  const BM::MarketItemFilterOptions* options = settings->item.get();
  if (Q::Has(filter.equipmentGroups)) {
    if (!options || !options->enabled || !options->typeEnabled) return false;
    for (const platform::Str& id : filter.equipmentGroups)
      if (!Q::FindGroup(&options->groups, id)) return false;
  }
  if (Q::Has(filter.rarities)) {
    if (!options || !options->enabled || !options->rarityEnabled) return false;
    for (RareType rarity : filter.rarities)
      if (!KDR::EnumIsDefined(rarity) || !Q::Contains(&options->rarities, rarity)) return false;
  }
  if (Q::Has(filter.stats)) {
    if (!options || !options->enabled || !options->statsEnabled) return false;
    // Created only when the filter names stats, so other filters do not read the card table.
    StoneStats stone;
    for (StatType stat : filter.stats)
      if (!stone.Holds(stat) || !Q::Contains(&options->stats, stat)) return false;
  }
  // The item market has no currency choice.
  return filter.currency == MarketSellCurrency::Any;
}

bool ValidateIngredient(const BM::MarketFilterSettings* settings, const BM::MarketIngredientFilter& filter) {
  using Q = MarketOrderQuery;
  if (!Q::Bounded(filter.stats)) return false;
  // With currency choice passed as disabled, ValidCurrency accepts only Any, and the null list is
  // not looked at.
  if (!settings) return !Q::Has(filter.stats) && Q::ValidCurrency(filter.currency, false, nullptr);
  const BM::MarketIngredientFilterOptions* options = settings->ingredient.get();
  if (Q::Has(filter.stats)) {
    if (!options || !options->enabled || !options->statsEnabled) return false;
    StoneStats stone;
    for (StatType stat : filter.stats)
      if (!stone.Holds(stat) || !Q::Contains(&options->stats, stat)) return false;
  }
  // Covers the currency alone: stats may be allowed while the currency choice is off, and the
  // reverse.
  const bool enabled = options && options->enabled && options->currencyEnabled;
  const platform::List<MarketSellCurrency> allowed = BM::MarketFilterSettings::IngredientCurrencies(options);
  return Q::ValidCurrency(filter.currency, enabled, &allowed);
}

// An order whose card is unknown, cannot be sold or has no cost matches no currency.
bool SellsIn(const BM::Card* card, MarketSellCurrency currency) {
  return card && card->canSell && !card->cost.IsNull() &&
         BM::ItemPrices::GetSellCurrency(card) == static_cast<int32_t>(currency);
}

// An item must pass the type, the rarity and every listed stat, while an ingredient needs just one
// of the listed stats. With stats A and B in the filter and only A on the equipment, an item is
// refused and an ingredient passes.
bool MatchesCompiled(const MarketOrderQuery::CompiledFilter& f, const BM::Equipment& e, const Cards* cards) {
  if (f.isItem) {
    if (!f.anyType) {
      const auto type = static_cast<int32_t>(e.equipmentType);
      // The range test comes before the bit test, so a negative or too large type number counts as
      // no match and never becomes an index.
      if (type < 0 || static_cast<std::size_t>(type) >= f.types.size() || !f.types.test(static_cast<std::size_t>(type)))
        return false;
    }
    if (!f.anyRarity) {
      const auto rarity = static_cast<int32_t>(e.rareType);
      if (rarity < 0 || static_cast<std::size_t>(rarity) >= f.rarities.size() ||
          !f.rarities.test(static_cast<std::size_t>(rarity)))
        return false;
    }
    for (StatType stat : f.stats)
      if (!MarketOrderQuery::HasStat(e, stat)) return false;
  } else if (!f.stats.empty()) {
    if (std::none_of(f.stats.begin(), f.stats.end(), [&](StatType stat) { return MarketOrderQuery::HasStat(e, stat); }))
      return false;
  }
  if (f.currency == MarketSellCurrency::Any) return true;
  // Left to the end because it needs a card lookup; orders refused earlier, and filters without a
  // currency, avoid it. Without a registry, a currency filter matches nothing.
  const std::shared_ptr<BM::Card> card = cards ? cards->GetCard(e.itemId) : nullptr;
  return SellsIn(card.get(), f.currency);
}

// One pass over a list, from its last order to its first.
struct Collector {
  // Execute fills these members by position, so a change in their order must be made there too.
  // The filter and the page are references and must outlive the collector.
  const MarketOrderQuery::CompiledFilter& filter;
  const Cards* cards;
  bool isItem;
  std::string_view seller;
  platform::DateTime nowUtc;
  int64_t offset;
  int32_t pageSize;
  // Runs on across both Collect calls, so ready and active orders share one numbering.
  int64_t counted = 0;
  int32_t unreadableTimes = 0;
  std::string firstUnreadable;
  BM::MarketOrderPage& page;

  void Collect(const MarketOrderQuery::OrderList& source, bool pending) {
    const OrderState wanted = pending ? OrderState::Ready : OrderState::Active;
    for (auto it = source.rbegin(); it != source.rend(); ++it) {
      const BM::OrderData* order = it->get();
      if (!order || !order->equipment || order->orderState != wanted) continue;
      // A seller's own view shows that seller's ready orders whatever their activation time.
      // Without a seller, a ready order must also be close enough to activation.
      if (!seller.empty()) {
        if (order->seller.str() != seller) continue;
      } else if (pending && !ListedYet(*order)) {
        continue;
      }
      const bool ingredient = order->equipment->equipmentType == EquipmentType::Ingredient;
      // Skips the wrong kind for the market: the two flags are equal for an ingredient in the item
      // market and for anything else in the ingredient market.
      if (ingredient == isItem) continue;
      if (!MatchesCompiled(filter, *order->equipment, cards)) continue;
      // With a page size of 20 and page 3 the offset is 40: matches 0 to 39 are only counted, 40
      // to 59 are stored, and later ones are counted again for the total.
      if (counted >= offset && static_cast<int32_t>(page.orders.size()) < pageSize) page.orders.push_back(*it);
      ++counted;
    }
  }

  // An activation time already past gives a negative difference and so counts as listed. An
  // unreadable time leaves the order out; the number of such orders and the first id are kept, so
  // that Execute logs one line instead of one per order.
  bool ListedYet(const BM::OrderData& order) {
    platform::DateTime activeAt;
    if (!DataUtils::TryStringToUtcTime(order.activeTIme.str(), activeAt)) {
      if (unreadableTimes++ == 0) firstUnreadable = order.id.str();
      return false;
    }
    return (activeAt - nowUtc).TotalSeconds() < MarketOrderQuery::ReadyListingSeconds;
  }
};

}  // namespace

BM::MarketOrderPage MarketOrderQuery::Execute(const OrderList& active, const OrderList& ready,
                                              const GameDataConfig* config, int32_t page, bool isItem,
                                              std::string_view seller, const MarketItemFilter* itemFilter,
                                              const MarketIngredientFilter* ingredientFilter, platform::DateTime now) {
  MarketOrderPage result;
  result.page = page;
  result.isItem = isItem;
  result.status = MarketQueryStatus::Success;
  result.orders = platform::List<std::shared_ptr<BM::OrderData>>();
  // Pages count from 1. Refusing smaller numbers here also keeps the offset below from turning
  // negative.
  if (page < 1) {
    result.status = MarketQueryStatus::InvalidRequest;
    return result;
  }
  if (!config) {
    result.status = MarketQueryStatus::Unavailable;
    return result;
  }
  const MarketFilterSettings* settings = config->marketFilters.get();
  if (!Validate(settings, isItem, itemFilter, ingredientFilter)) {
    result.status = MarketQueryStatus::InvalidFilter;
    return result;
  }

  // At least 1, even if the configuration says 0, because the page count below divides by it.
  const int32_t pageSize = std::max(1, std::min(MaximumPageSize, config->orderPageSize));
  const CompiledFilter filter = Compile(settings, isItem, itemFilter, ingredientFilter);
  // The offset is computed in 64 bits, so a very large page number cannot overflow it; such a page
  // is empty but still reports the totals.
  Collector collector{filter,
                      CardRegistry(),
                      isItem,
                      seller,
                      now.ToUniversalTime(),
                      static_cast<int64_t>(pageSize) * (static_cast<int64_t>(page) - 1),
                      pageSize,
                      0,
                      0,
                      {},
                      result};
  // Ready orders go first and therefore fill the first pages, ahead of the active ones.
  collector.Collect(ready, true);
  collector.Collect(active, false);

  // The count is capped to fit the 32-bit result, and the division rounds up: 41 matches at 20 a
  // page give 60 / 20 = 3 pages, and 0 matches give 19 / 20 = 0.
  const int64_t total = std::min<int64_t>(collector.counted, INT32_MAX);
  result.totalCount = static_cast<int32_t>(total);
  result.totalPages = static_cast<int32_t>((total + pageSize - 1) / pageSize);
  if (collector.unreadableTimes > 0)
    BattleManagerLog::Log(
        BM::GameLogType::Warning,
        "[MarketOrderQuery] " + std::to_string(collector.unreadableTimes) +
            " ready order(s) left out: activation time unreadable (first: " + collector.firstUnreadable + ")");
  return result;
}

// Looks only at the filter of the requested market and ignores the other. A null filter restricts
// nothing and is valid.
bool MarketOrderQuery::Validate(const MarketFilterSettings* settings, bool isItem, const MarketItemFilter* item,
                                const MarketIngredientFilter* ingredient) {
  if (isItem) return !item || ValidateItem(settings, *item);
  return !ingredient || ValidateIngredient(settings, *ingredient);
}

// Turns a filter into the form that is tested per order. Groups are merged into one set of types,
// so an item passes if any chosen group holds its type.
MarketOrderQuery::CompiledFilter MarketOrderQuery::Compile(const MarketFilterSettings* settings, bool isItem,
                                                           const MarketItemFilter* item,
                                                           const MarketIngredientFilter* ingredient) {
  CompiledFilter f;
  f.isItem = isItem;
  if (isItem) {
    if (!item) return f;
    if (Has(item->equipmentGroups)) {
      // Cleared before the ids are resolved: if none of them resolves, the set stays empty and
      // nothing matches, rather than everything.
      f.anyType = false;
      const GroupOptions* groups = settings && settings->item ? &settings->item->groups : nullptr;
      for (const platform::Str& id : item->equipmentGroups)
        if (const GroupOption* group = FindGroup(groups, id))
          for (EquipmentType type : group->equipmentTypes) {
            const auto n = static_cast<int32_t>(type);
            if (n >= 0 && static_cast<std::size_t>(n) < f.types.size()) f.types.set(static_cast<std::size_t>(n));
          }
    }
    if (Has(item->rarities)) {
      f.anyRarity = false;
      for (RareType rarity : item->rarities) {
        const auto n = static_cast<int32_t>(rarity);
        if (n >= 0 && static_cast<std::size_t>(n) < f.rarities.size()) f.rarities.set(static_cast<std::size_t>(n));
      }
    }
    f.stats.assign(item->stats.begin(), item->stats.end());
    f.currency = item->currency;
  } else if (ingredient) {
    f.stats.assign(ingredient->stats.begin(), ingredient->stats.end());
    f.currency = ingredient->currency;
  }
  return f;
}

bool MarketOrderQuery::Matches(const CompiledFilter& filter, const Equipment& equipment) {
  return MatchesCompiled(filter, equipment, CardRegistry());
}

// Compiles the filter on each call. To test many pieces of equipment, compile once and use the
// other overload.
bool MarketOrderQuery::Matches(const Equipment& equipment, const MarketFilterSettings* settings, bool isItem,
                               const MarketItemFilter* item, const MarketIngredientFilter* ingredient) {
  return Matches(Compile(settings, isItem, item, ingredient), equipment);
}

bool MarketOrderQuery::HasFilters(bool isItem, const MarketItemFilter* item, const MarketIngredientFilter* ingredient) {
  if (isItem)
    return item && (Has(item->equipmentGroups) || Has(item->rarities) || Has(item->stats) ||
                    item->currency != MarketSellCurrency::Any);
  return ingredient && (Has(ingredient->stats) || ingredient->currency != MarketSellCurrency::Any);
}

const MarketOrderQuery::GroupOption* MarketOrderQuery::FindGroup(const GroupOptions* groups, const platform::Str& id) {
  if (!groups || !GroupOption::IsValidId(id) || groups->empty()) return nullptr;
  const GroupOption* found = nullptr;
  // Goes on after a hit, since only a full pass can show that no second entry has the same id.
  for (const auto& entry : *groups) {
    if (!entry || entry->id.IsNull() || entry->id.str() != id.str()) continue;
    // An id that two entries share is never usable, whichever of them is enabled.
    if (found || !entry->enabled || !entry->IsValidEquipmentTypeOption()) return nullptr;
    found = entry.get();
  }
  return found;
}

// Any is accepted whether or not a choice is enabled; every other currency needs the choice
// enabled and a place in the allowed list.
bool MarketOrderQuery::ValidCurrency(MarketSellCurrency currency, bool enabled,
                                     const platform::List<MarketSellCurrency>* allowed) {
  if (currency == MarketSellCurrency::Any || !enabled) return currency == MarketSellCurrency::Any;
  return KDR::EnumIsDefined(currency) && Contains(allowed, currency);
}

// A stat with value 0 counts as absent, but a later entry of the same type with another value
// still matches.
bool MarketOrderQuery::HasStat(const Equipment& equipment, StatType type) {
  for (const auto& stat : equipment.stats)
    if (stat && stat->statType == type && stat->value != 0) return true;
  return false;
}
