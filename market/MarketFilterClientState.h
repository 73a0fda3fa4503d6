#pragma once
// The client's market filters: the filters the shown orders were fetched with (Applied), the ones
// the filter panel edits (Draft) and the copy travelling with the request in flight (Pending),
// with the identity of that request, so that only the answer to the newest request is taken.
// Every filter, stored or edited, is normalised against the server's filter options by the rules
// the server validates by (MarketOrderQuery).
//
// Request ids grow by one per request for the engine context, wrap from 2147483647 to 1 and are
// never 0. The preferences are stored per account and server under StorageKey.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "data/records/MarketFilter.h"
#include "data/records/MarketFilterSettings.h"
#include "data/records/OrderData.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

// The pair of filters stored for one account on one server, as JSON (enumerations as numbers).
struct MarketFilterPreferences {
  std::shared_ptr<KDR::DataModels::BaseModels::MarketItemFilter> item =
      std::make_shared<KDR::DataModels::BaseModels::MarketItemFilter>();
  std::shared_ptr<KDR::DataModels::BaseModels::MarketIngredientFilter> ingredient =
      std::make_shared<KDR::DataModels::BaseModels::MarketIngredientFilter>();

  GAME_RECORD(MarketFilterPreferences, void, GAME_FIELD(item), GAME_FIELD(ingredient))

  std::string ToJson() const;
};

class MarketFilterClientState {
 public:
  using Preferences = std::shared_ptr<MarketFilterPreferences>;
  using MarketFilterSettings = KDR::DataModels::BaseModels::MarketFilterSettings;
  using MarketOrderPage = KDR::DataModels::BaseModels::MarketOrderPage;
  using MarketSellCurrency = KDR::DataModels::BaseModels::MarketSellCurrency;

  // The tab of the item market; any other tab is the ingredient market.
  static constexpr int32_t ItemTab = 0;

  Preferences Applied = std::make_shared<MarketFilterPreferences>();
  Preferences Draft = std::make_shared<MarketFilterPreferences>();
  Preferences PendingFilters;  // present exactly while PendingId is not 0
  int32_t PendingId = 0;
  int32_t PendingTab = 0;
  int32_t PendingPage = 1;
  bool PendingMyOrders = false;
  bool PendingApply = false;

  // The draft's JSON differs from the applied filters'.
  bool IsDirty() const;
  // "MarketFilters:v2:" + the compact JSON array [user, server].
  static std::string StorageKey(std::string_view username, std::string_view server);

  // Applied and Draft from stored JSON text (text that is not JSON counts as none), normalised;
  // ends any pending request.
  void Restore(std::string_view json, const MarketFilterSettings* settings);
  // A deep copy; null becomes empty preferences.
  static Preferences Copy(const MarketFilterPreferences* value);
  static Preferences Copy(const Preferences& value) { return Copy(value.get()); }
  // A copy keeping only what the settings allow, each array sorted and without repeats.
  static Preferences Normalize(const MarketFilterPreferences* value, const MarketFilterSettings* settings);
  static Preferences Normalize(const Preferences& value, const MarketFilterSettings* settings) {
    return Normalize(value.get(), settings);
  }

  void CancelPending();
  // Opening the filter panel starts from the applied filters, normalised against the newest options.
  void BeginDraft(const MarketFilterSettings* settings);
  // Empties the draft's filter of that tab.
  void ResetDraft(int32_t tab);
  // A new pending request; answers its id.
  int32_t BeginQuery(int32_t tab, int32_t page, bool myOrders, bool apply);
  // The answer echoes the pending request's id, page and market.
  bool IsCurrent(const MarketOrderPage* response) const;
  // Takes the answer to the pending request (applying the draft on a successful apply); false, with
  // nothing changed, for any other answer.
  bool Accept(const MarketOrderPage* response);
  // The pending request goes out unfiltered and applies nothing.
  void SuppressPendingFilters();

  // The selected group ids found in `allowed`, valid, once each, at most 64, sorted ordinally.
  static platform::List<platform::Str> Allowed(const platform::List<platform::Str>* selected,
                                               const platform::List<platform::Str>* allowed);
  // The same for rarities and stats: defined members only, sorted by value.
  template <class E>
  static platform::List<E> Allowed(const platform::List<E>* selected, const platform::List<E>* allowed);
  // The value when it is defined and allowed; else Any.
  static MarketSellCurrency Currency(MarketSellCurrency value, const platform::List<MarketSellCurrency>* allowed);

  // The last request id of the engine context, and a way to set it (tests of the wrap).
  static int32_t LastRequestId();
  static void SetLastRequestId(int32_t id);
};
