#pragma once
// The refresh throttle of the market list. A refresh costs the server a full pass over the order
// lists, so a player may refresh once per cooldown, while turning the pages of the last accepted
// query and opening the market stay free.
//
// Server: one MarketRefreshState per player (kept by the data hub), with the end of the player's
// cooldown, the earliest next attempt (at most four a second) and the last query remembered. Every
// answer reports the seconds left in `refreshCooldownRemaining`.
//
// Client: MarketRefreshClientClock remembers, per account and server (the market filter storage
// key), until when the refresh stays locked; the server's figure wins over the local estimate in
// both directions. It lives for the engine context and is never written to disk.
//
// Times are seconds on the real-time clock since start-up, as 64-bit floats.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/records/MarketFilter.h"
#include "platform/records/Nullable.h"

// One query remembered for a player; its filters are private copies.
class MarketRefreshQuery {
 public:
  using MarketIngredientFilter = KDR::DataModels::BaseModels::MarketIngredientFilter;
  using MarketItemFilter = KDR::DataModels::BaseModels::MarketItemFilter;

  MarketRefreshQuery(int32_t id, int32_t page, bool isItem, bool isMyOrder, bool legacy, const MarketItemFilter* item,
                     const MarketIngredientFilter* ingredient);

  const int32_t requestId;
  const int32_t page;
  const bool isItem;
  // Remembered from the market-opening command, which carries no page of its own.
  const bool legacy;
  const bool isMyOrder;
  const std::shared_ptr<const MarketItemFilter> item;              // null: none
  const std::shared_ptr<const MarketIngredientFilter> ingredient;  // null: none

  // Another page of this very query: a page above 0 other than the stored one, the same market,
  // the same list (own or all orders) and the same selection, order included.
  bool IsPageChange(int32_t nextPage, bool nextIsItem, bool nextIsMyOrder, const MarketItemFilter* nextItem,
                    const MarketIngredientFilter* nextIngredient) const;

  // Equal lengths (a missing array counts as empty) and equal elements position by position.
  template <class T>
  static bool SameSelection(const platform::List<T>& left, const platform::List<T>& right) {
    if (left.size() != right.size()) return false;
    for (std::size_t i = 0; i < left.size(); ++i)
      if (!(left[i] == right[i])) return false;
    return true;
  }
};

class MarketRefreshState {
 public:
  // Seconds between two accepted attempts.
  static constexpr double AttemptSpacingSeconds = 0.25;
  // The cooldown when the tuning record gives no finite number.
  static constexpr float DefaultCooldownSeconds = 5;

  double refreshAt = 0;      // when the refresh cooldown ends
  double nextAttemptAt = 0;  // the earliest next accepted attempt
  std::shared_ptr<const MarketRefreshQuery> LastQuery;

  float Remaining(double now) const;
  bool CanAttempt(double now) const { return now >= nextAttemptAt; }
  void RecordAttempt(double now) { nextAttemptAt = now + AttemptSpacingSeconds; }
  // Remembers the query and starts a cooldown of `Duration(seconds)`.
  void Accept(double now, float seconds, std::shared_ptr<const MarketRefreshQuery> query);
  // Remembers the query, leaving the cooldown as it is.
  void Remember(std::shared_ptr<const MarketRefreshQuery> query) { LastQuery = std::move(query); }
  // The one rule for a cooldown's length, on both sides: 5 for a number that is not finite, else
  // never below 0.
  static float Duration(float seconds);

  // ---- the automatic pages: a fresh copy of the page on display once one of its orders changed
  // The orders of the last page sent for LastQuery.
  std::vector<std::string> shownOrderIds;
  // An order on that page (or, for an own-orders list, an order of the player) changed since.
  bool automaticPageDue = false;

  using States = std::map<std::string, std::shared_ptr<MarketRefreshState>, std::less<>>;
  // An order changed: every player, by user name, whose list on display it touches is due a copy.
  static void NoteOrderChanged(States& states, std::string_view orderId, std::string_view seller);
};

// The client's cooldown deadlines, per storage key, for the running engine context.
class MarketRefreshClientClock {
 public:
  // Seconds left for the key (never below 0); 0 for an unknown key.
  static float Remaining(std::string_view key, double now);
  // The deadline becomes now + max(0, remaining), sooner or later than before; a number that is not
  // finite, or an empty key, changes nothing.
  static void Observe(std::string_view key, float remaining, double now);
  // Forgets every deadline of the context.
  static void Clear();
};
