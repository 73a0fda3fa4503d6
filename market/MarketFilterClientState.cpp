/*
 * Takes the client's market filters through editing, sending and answering. Restore and BeginDraft
 * normalise Applied against the server's options and copy it to Draft. BeginQuery then freezes a
 * copy of one of the two under a new request id, and Accept makes that copy the applied filters
 * once the matching answer succeeds. Each handover is a deep copy, so editing the draft leaves
 * applied and pending filters alone. The request id counter belongs to the engine context and is
 * shared by all instances in it; the rest is per object.
 */
#include "market/MarketFilterClientState.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/storage/LocalPrefKeys.h"
#include "core/utils/EnumNames.h"
#include "platform/engine/ContextLocal.h"
#include "platform/records/Json.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::MarketEquipmentGroupOption;
using BM::MarketSellCurrency;

namespace {

// The wrapper is const, yet Get() hands out a writable slot: BeginQuery and SetLastRequestId
// change the counter through it.
const platform::ContextLocal<int32_t>& LastMarketRequestId() {
  static const platform::ContextLocal<int32_t> id;
  return id;
}

template <class T>
bool Holds(const platform::List<T>* values, const T& value) {
  return values && std::find(values->begin(), values->end(), value) != values->end();
}

// The configured group ids a filter may select: usable entries whose id no other entry shares.
platform::List<platform::Str> AllowedGroupIds(const BM::MarketItemFilterOptions* options) {
  platform::List<platform::Str> ids;
  if (!options || !options->enabled || !options->typeEnabled) return ids;
  const auto& groups = options->groups;
  for (const auto& group : groups) {
    if (!group || !group->enabled || !group->IsValidEquipmentTypeOption()) continue;
    // Counts over the whole list, the entry itself and disabled ones included, hence the test for
    // exactly 1. With usable entries A and B and a disabled second A, only B is allowed, since A
    // would be ambiguous.
    const auto sharing = std::count_if(groups.begin(), groups.end(), [&](const auto& other) {
      return other && !other->id.IsNull() && other->id.str() == group->id.str();
    });
    if (sharing == 1) ids.push_back(group->id);
  }
  return ids;
}

}  // namespace

std::string MarketFilterPreferences::ToJson() const { return platform::ToJsonText(*this); }

// Compares text, so list order counts: the same choices in another order are a difference. Missing
// preferences read as "null" and differ from empty ones.
bool MarketFilterClientState::IsDirty() const {
  const std::string draft = Draft ? Draft->ToJson() : "null";
  const std::string applied = Applied ? Applied->ToJson() : "null";
  return draft != applied;
}

std::string MarketFilterClientState::StorageKey(std::string_view username, std::string_view server) {
  return LocalPrefKeys::MarketFilters(username, server).key;
}

MarketFilterClientState::Preferences MarketFilterClientState::Copy(const MarketFilterPreferences* value) {
  auto copy = std::make_shared<MarketFilterPreferences>();
  if (!value) return copy;
  // The filters' copies copy their lists: nothing is shared with the source.
  copy->item = value->item ? std::make_shared<BM::MarketItemFilter>(*value->item) : nullptr;
  // A filter missing in the source stays missing in the copy; Normalize is what fills the gap.
  copy->ingredient = value->ingredient ? std::make_shared<BM::MarketIngredientFilter>(*value->ingredient) : nullptr;
  return copy;
}

// Works on a copy and leaves `value` untouched. Missing settings or a switched-off option pass a
// null `allowed` list, which empties the selection rather than letting it through unchecked. With
// rarityEnabled off, for example, the rarities go while permitted stats stay.
MarketFilterClientState::Preferences MarketFilterClientState::Normalize(const MarketFilterPreferences* value,
                                                                        const MarketFilterSettings* settings) {
  Preferences result = Copy(value);
  if (!result->item) result->item = std::make_shared<BM::MarketItemFilter>();
  if (!result->ingredient) result->ingredient = std::make_shared<BM::MarketIngredientFilter>();
  const BM::MarketItemFilterOptions* item = settings ? settings->item.get() : nullptr;
  const BM::MarketIngredientFilterOptions* ingredient = settings ? settings->ingredient.get() : nullptr;

  const platform::List<platform::Str> groups = AllowedGroupIds(item);
  // Allowed builds its result in a new list, so the same field can be both source and target.
  result->item->equipmentGroups = Allowed(&result->item->equipmentGroups, &groups);
  const bool itemOn = item && item->enabled;
  result->item->rarities = Allowed(&result->item->rarities, itemOn && item->rarityEnabled ? &item->rarities : nullptr);
  result->item->stats = Allowed(&result->item->stats, itemOn && item->statsEnabled ? &item->stats : nullptr);
  const bool ingredientOn = ingredient && ingredient->enabled && ingredient->statsEnabled;
  result->ingredient->stats = Allowed(&result->ingredient->stats, ingredientOn ? &ingredient->stats : nullptr);
  // The item market has no currency choice.
  result->item->currency = MarketSellCurrency::Any;
  const platform::List<MarketSellCurrency> currencies = BM::MarketFilterSettings::IngredientCurrencies(ingredient);
  result->ingredient->currency = Currency(result->ingredient->currency, &currencies);
  return result;
}

platform::List<platform::Str> MarketFilterClientState::Allowed(const platform::List<platform::Str>* selected,
                                                               const platform::List<platform::Str>* allowed) {
  platform::List<platform::Str> kept;
  if (!selected || !allowed || selected->IsNull() || allowed->IsNull()) return kept;
  for (const platform::Str& id : *selected) {
    // The limit counts kept ids, so invalid, unknown or repeated ones use up no place. The cut
    // comes before the sort: of 70 good ids the first 64 in selection order survive, and only
    // those are sorted.
    if (kept.size() >= MarketEquipmentGroupOption::MaximumSelections) break;
    if (!MarketEquipmentGroupOption::IsValidId(id) || !Holds(allowed, id) || Holds(&kept, id)) continue;
    kept.push_back(id);
  }
  std::sort(kept.begin(), kept.end(), [](const platform::Str& a, const platform::Str& b) { return a.str() < b.str(); });
  return kept;
}

template <class E>
platform::List<E> MarketFilterClientState::Allowed(const platform::List<E>* selected,
                                                   const platform::List<E>* allowed) {
  platform::List<E> kept;
  if (!selected || !allowed || selected->IsNull() || allowed->IsNull()) return kept;
  for (E value : *selected) {
    if (kept.size() >= MarketEquipmentGroupOption::MaximumSelections) break;
    // Preferences store enumerations as numbers, so old or edited text can hold a value with no
    // member behind it.
    if (!KDR::EnumIsDefined(value) || !Holds(allowed, value) || Holds(&kept, value)) continue;
    kept.push_back(value);
  }
  std::sort(kept.begin(), kept.end());
  return kept;
}
// The template body lives in this file, so each enumeration used elsewhere needs its own
// instantiation here, or the program will not link.
template platform::List<BM::RareType> MarketFilterClientState::Allowed(const platform::List<BM::RareType>*,
                                                                       const platform::List<BM::RareType>*);
template platform::List<BM::StatType> MarketFilterClientState::Allowed(const platform::List<BM::StatType>*,
                                                                       const platform::List<BM::StatType>*);

MarketSellCurrency MarketFilterClientState::Currency(MarketSellCurrency value,
                                                     const platform::List<MarketSellCurrency>* allowed) {
  return KDR::EnumIsDefined(value) && Holds(allowed, value) ? value : MarketSellCurrency::Any;
}

void MarketFilterClientState::Restore(std::string_view json, const MarketFilterSettings* settings) {
  // Text the reader refuses counts as nothing stored.
  const std::shared_ptr<MarketFilterPreferences> stored =
      json.empty() ? nullptr : platform::FromJsonText<MarketFilterPreferences>(json);
  Applied = Normalize(stored.get(), settings);
  // Copied after normalising, so nothing is dirty right after a restore.
  Draft = Copy(Applied);
  // Without this, the answer to a request begun earlier could still be accepted and replace the
  // restored filters.
  CancelPending();
}

// Id 0 marks that nothing is pending. Tab, page and flags keep their old values, which IsCurrent
// and Accept do not read while the id is 0.
void MarketFilterClientState::CancelPending() {
  PendingFilters = nullptr;
  PendingId = 0;
}

void MarketFilterClientState::BeginDraft(const MarketFilterSettings* settings) {
  // Applied itself can shrink here: a choice the server no longer offers is also gone from the
  // next query that sends Applied. Unapplied edits in the old draft are dropped.
  Applied = Normalize(Applied, settings);
  Draft = Copy(Applied);
}

// Applied stays as it is until a query with `apply` succeeds.
void MarketFilterClientState::ResetDraft(int32_t tab) {
  if (!Draft) Draft = std::make_shared<MarketFilterPreferences>();
  if (tab == ItemTab)
    Draft->item = std::make_shared<BM::MarketItemFilter>();
  else
    Draft->ingredient = std::make_shared<BM::MarketIngredientFilter>();
}

// Replaces any request still pending, whose answer then no longer matches.
int32_t MarketFilterClientState::BeginQuery(int32_t tab, int32_t page, bool myOrders, bool apply) {
  int32_t& last = LastMarketRequestId().Get();
  // Tested before adding, as going past the maximum would overflow a signed integer: 2147483647 is
  // followed by 1, and so is 0 or a negative id.
  last = last <= 0 || last == std::numeric_limits<int32_t>::max() ? 1 : last + 1;
  PendingId = last;
  PendingTab = tab;
  // The answer is matched against the clamped page, so the request must carry PendingPage: begun
  // with page 0, it waits for page 1.
  PendingPage = std::max(1, page);
  PendingMyOrders = myOrders;
  PendingApply = apply;
  // Taken now, so edits made while the request is under way are not applied by its answer.
  PendingFilters = Copy(apply ? Draft : Applied);
  return PendingId;
}

bool MarketFilterClientState::IsCurrent(const MarketOrderPage* response) const {
  // The status is not looked at, so a refusal matches too and can end the request.
  return response && PendingId > 0 && response->requestId == PendingId && response->page == PendingPage &&
         response->isItem == (PendingTab == ItemTab);
}

bool MarketFilterClientState::Accept(const MarketOrderPage* response) {
  if (!IsCurrent(response)) return false;
  if (response->status == BM::MarketQueryStatus::Success && PendingApply) {
    // Has to come before CancelPending, which drops PendingFilters. The draft follows suit, so
    // edits made since the request began give way to the filters it was sent with.
    Applied = Copy(PendingFilters);
    Draft = Copy(Applied);
  }
  CancelPending();
  return true;
}

void MarketFilterClientState::SuppressPendingFilters() {
  // With nothing pending, PendingFilters must stay null. Otherwise id, tab and page are kept, so
  // the answer still matches.
  if (PendingId == 0) return;
  PendingFilters = std::make_shared<MarketFilterPreferences>();
  PendingApply = false;
}

int32_t MarketFilterClientState::LastRequestId() { return LastMarketRequestId().Get(); }
void MarketFilterClientState::SetLastRequestId(int32_t id) { LastMarketRequestId().Get() = id; }
