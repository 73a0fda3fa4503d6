/*
 * Decides when a player may refresh the market list and whether a query merely turns a page of the
 * last accepted one. On the server, accepting a query stores it and restarts the cooldown, and
 * later order changes are matched against that stored query to mark a page as due. On the client,
 * a map of deadlines per key belongs to the engine context, written from the reported seconds and
 * read back as seconds left.
 */
#include "market/MarketRefreshState.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/engine/ContextLocal.h"

namespace BM = KDR::DataModels::BaseModels;

namespace {

template <class F>
std::shared_ptr<const F> CopyOf(const F* filter) {
  // A copy of the record copies its lists: nothing is shared with the caller's filter.
  return filter ? std::make_shared<const F>(*filter) : nullptr;
}

// A null filter reads as a default-constructed one, so a query sent without a filter equals one
// whose filter was left untouched. The result refers either to the caller's object or to a static,
// so it must not outlive the filter passed in.
const BM::MarketItemFilter& FilterOrEmpty(const BM::MarketItemFilter* filter) {
  static const BM::MarketItemFilter empty;
  return filter ? *filter : empty;
}
const BM::MarketIngredientFilter& FilterOrEmpty(const BM::MarketIngredientFilter* filter) {
  static const BM::MarketIngredientFilter empty;
  return filter ? *filter : empty;
}

using Deadlines = std::map<std::string, double, std::less<>>;
const platform::ContextLocal<Deadlines>& ClientDeadlines() {
  static const platform::ContextLocal<Deadlines> deadlines;
  return deadlines;
}

}  // namespace

MarketRefreshQuery::MarketRefreshQuery(int32_t id, int32_t page, bool isItem, bool isMyOrder, bool legacy,
                                       const MarketItemFilter* item, const MarketIngredientFilter* ingredient)
    : requestId(id),
      page(page),
      isItem(isItem),
      legacy(legacy),
      isMyOrder(isMyOrder),
      item(CopyOf(item)),
      ingredient(CopyOf(ingredient)) {}

bool MarketRefreshQuery::IsPageChange(int32_t nextPage, bool nextIsItem, bool nextIsMyOrder,
                                      const MarketItemFilter* nextItem,
                                      const MarketIngredientFilter* nextIngredient) const {
  // Asking for the stored page again is not a page change, so it counts as a refresh. The request
  // id and `legacy` play no part in the comparison.
  if (nextPage <= 0 || nextPage == page || nextIsItem != isItem || nextIsMyOrder != isMyOrder) return false;
  // Only the filter of the market being viewed is compared; a difference in the other one is
  // ignored.
  if (isItem) {
    const MarketItemFilter& a = FilterOrEmpty(item.get());
    const MarketItemFilter& b = FilterOrEmpty(nextItem);
    return SameSelection(a.equipmentGroups, b.equipmentGroups) && SameSelection(a.rarities, b.rarities) &&
           SameSelection(a.stats, b.stats) && a.currency == b.currency;
  }
  const MarketIngredientFilter& a = FilterOrEmpty(ingredient.get());
  const MarketIngredientFilter& b = FilterOrEmpty(nextIngredient);
  return SameSelection(a.stats, b.stats) && a.currency == b.currency;
}

// The subtraction stays in 64 bits and only the small difference is narrowed: refreshAt 105 at now
// 102.5 gives 2.5, and at now 110 gives 0.
float MarketRefreshState::Remaining(double now) const { return static_cast<float>(std::max(0.0, refreshAt - now)); }

void MarketRefreshState::Accept(double now, float seconds, std::shared_ptr<const MarketRefreshQuery> query) {
  LastQuery = std::move(query);
  refreshAt = now + Duration(seconds);
}

float MarketRefreshState::Duration(float seconds) {
  // This test must come before the clamp: an infinite cooldown would never end, and a NaN would
  // come out of the max as 0.
  if (!std::isfinite(seconds)) return DefaultCooldownSeconds;
  return std::max(0.0f, seconds);
}

void MarketRefreshState::NoteOrderChanged(States& states, std::string_view orderId, std::string_view seller) {
  for (auto& [viewer, state] : states) {
    // Without a remembered query no list is on display, and a page already due needs no second
    // mark.
    if (!state || state->automaticPageDue || !state->LastQuery) continue;
    // A player's own list is due for any of their orders, even one not on the page sent, such as a
    // new one.
    const bool ownList = state->LastQuery->isMyOrder && viewer == seller;
    const auto& shown = state->shownOrderIds;
    if (ownList || std::find(shown.begin(), shown.end(), orderId) != shown.end()) state->automaticPageDue = true;
  }
}

float MarketRefreshClientClock::Remaining(std::string_view key, double now) {
  if (key.empty()) return 0;
  const Deadlines& deadlines = ClientDeadlines().Get();
  const auto it = deadlines.find(key);
  return it == deadlines.end() ? 0.0f : static_cast<float>(std::max(0.0, it->second - now));
}

void MarketRefreshClientClock::Observe(std::string_view key, float remaining, double now) {
  if (key.empty() || !std::isfinite(remaining)) return;
  // The entry is overwritten, not extended: 3 seconds observed at 100 gives 103, and a later
  // report of 1 at 101 brings it down to 102.
  ClientDeadlines().Get().insert_or_assign(std::string(key), std::max(0.0, static_cast<double>(remaining)) + now);
}

void MarketRefreshClientClock::Clear() { ClientDeadlines().Get().clear(); }
