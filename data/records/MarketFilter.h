#pragma once
// A player's market filters, sent with the market order requests, and their hand-written wire
// form. Every count is at most 64 and every group id at most 128 bytes, on both sides; a reader
// also refuses any rarity, currency or stat that names no member, so a filter read from a peer
// holds only known values.
//
//   MarketItemFilter (presence byte 0 = none, 1 = a filter follows):
//     u8 n, n group ids (u16 byte length + 1, 2..129, then UTF-8), u8 m, m i32 rarities,
//     i32 currency, u8 k, k i32 stats
//   MarketIngredientFilter: presence, u8 k, k i32 stats, i32 currency
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "core/utils/StatType.h"
#include "data/model/ModelEnums.h"
#include "data/records/MarketFilterSettings.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"
#include "platform/replication/WireCodec.h"

namespace KDR::DataModels::BaseModels {

struct MarketItemFilter {
  platform::List<platform::Str> equipmentGroups;  // group ids
  platform::List<RareType> rarities;
  MarketSellCurrency currency = MarketSellCurrency::Any;
  platform::List<StatType> stats;

  GAME_RECORD(MarketItemFilter, void, GAME_FIELD(equipmentGroups), GAME_FIELD(rarities), GAME_FIELD(currency),
              GAME_FIELD(stats))
};

struct MarketIngredientFilter {
  platform::List<StatType> stats;
  MarketSellCurrency currency = MarketSellCurrency::Any;

  GAME_RECORD(MarketIngredientFilter, void, GAME_FIELD(stats), GAME_FIELD(currency))
};

// A filter that cannot be written: an argument out of range, named by ParamName() ("count",
// "equipmentGroups", "rarities", "currency", "stats"). Nothing of the filter should be sent.
class MarketFilterWriteError : public platform::WireWriteError {
 public:
  MarketFilterWriteError(std::string paramName, const std::string& message);
  const std::string& ParamName() const { return paramName_; }

 private:
  std::string paramName_;
};

// Read failures are platform::WireReadError with the texts "Market filter selection limit
// exceeded.", "Invalid market group key length.", "Invalid market group key." and, for a value
// that names no member, "Invalid market filter rarity." / "... currency." / "... stat.".
struct MarketFilterSerializers {
  static constexpr std::size_t MaximumSelections = MarketEquipmentGroupOption::MaximumSelections;

  // A null filter writes the single byte 0. A write that fails leaves nothing in the writer.
  static void WriteMarketItemFilter(platform::NetworkWriter& writer, const MarketItemFilter* filter);
  static std::shared_ptr<MarketItemFilter> ReadMarketItemFilter(platform::NetworkReader& reader);
  static void WriteMarketIngredientFilter(platform::NetworkWriter& writer, const MarketIngredientFilter* filter);
  static std::shared_ptr<MarketIngredientFilter> ReadMarketIngredientFilter(platform::NetworkReader& reader);

  static void WriteCount(platform::NetworkWriter& writer, std::size_t count);
  static int32_t ReadCount(platform::NetworkReader& reader);
  static platform::Str ReadGroupId(platform::NetworkReader& reader);

  // Strict UTF-8 without a byte-order mark: false for any invalid sequence.
  static bool GroupEncodingIsValid(std::string_view bytes);

  // Enters both filters, as the class records they travel as, in the wire writer and reader table.
  static void RegisterReadWriters();
};

}  // namespace KDR::DataModels::BaseModels

namespace KDR::DataModels::BaseModels::detail {
template <class F>
concept MarketFilterRecord = std::same_as<F, MarketItemFilter> || std::same_as<F, MarketIngredientFilter>;

inline void WriteFilter(platform::NetworkWriter& w, const MarketItemFilter* f) {
  MarketFilterSerializers::WriteMarketItemFilter(w, f);
}
inline void WriteFilter(platform::NetworkWriter& w, const MarketIngredientFilter* f) {
  MarketFilterSerializers::WriteMarketIngredientFilter(w, f);
}
template <class F>
std::shared_ptr<F> ReadFilter(platform::NetworkReader& r) {
  if constexpr (std::is_same_v<F, MarketItemFilter>)
    return MarketFilterSerializers::ReadMarketItemFilter(r);
  else
    return MarketFilterSerializers::ReadMarketIngredientFilter(r);
}
}  // namespace KDR::DataModels::BaseModels::detail

// The filters travel as class records: the presence byte is part of their form. By value a filter
// is always present, and an absent one reads as an empty filter.
template <class F>
requires ::KDR::DataModels::BaseModels::detail::MarketFilterRecord<F>
struct platform::WireCodec<std::shared_ptr<F>> {
  static constexpr std::size_t kMinWireSize = 1;
  static void Write(NetworkWriter& w, const std::shared_ptr<F>& v) {
    ::KDR::DataModels::BaseModels::detail::WriteFilter(w, v.get());
  }
  static std::shared_ptr<F> Read(NetworkReader& r) { return ::KDR::DataModels::BaseModels::detail::ReadFilter<F>(r); }
};

template <class F>
requires ::KDR::DataModels::BaseModels::detail::MarketFilterRecord<F>
struct platform::WireCodec<F> {
  static constexpr std::size_t kMinWireSize = 1;
  static void Write(NetworkWriter& w, const F& v) { ::KDR::DataModels::BaseModels::detail::WriteFilter(w, &v); }
  static F Read(NetworkReader& r) {
    auto filter = ::KDR::DataModels::BaseModels::detail::ReadFilter<F>(r);
    return filter ? *filter : F{};
  }
};
