// The market filters' hand-written readers. Byte 0 picks the reader: the item filter, the
// ingredient filter, both as they travel in a list, or the group id check alone. Whatever a reader
// accepts the writer must take, and write what reads back to the same bytes.
#include <algorithm>

#include "data/records/MarketFilter.h"
#include "fuzz/FuzzTargets.h"
#include "platform/engine/Debug.h"
#include "platform/replication/NetworkReader.h"
#include "platform/replication/NetworkWriter.h"

namespace fuzz {
namespace {

namespace BM = KDR::DataModels::BaseModels;
using platform::NetworkReader;
using platform::NetworkWriter;

// Compares the two writings with each other and not with the input, so input bytes that the writer
// would lay out differently are still allowed.
template <class Read, class Write>
void RoundTrip(std::span<const uint8_t> bytes, Read read, Write write) {
  NetworkReader reader(bytes);
  // Declared outside the try so it outlives it; decltype lets one template hold either filter
  // pointer or the pair of the list case.
  decltype(read(reader)) filter;
  try {
    filter = read(reader);
  } catch (const platform::WireReadError&) {
    return;  // refused
  }
  NetworkWriter first;
  write(first, filter);
  NetworkReader again(first.ToSpan());
  // Outside the try on purpose: bytes the writer produced may not be refused, so a WireReadError
  // here escapes and ends the run.
  const auto copy = read(again);
  Require(again.Remaining() == 0, "a filter reads exactly what was written");
  NetworkWriter second;
  write(second, copy);
  Require(std::ranges::equal(first.ToSpan(), second.ToSpan()), "a filter reads back as it was written");
}

// Runs inside the read callback, so the filter read back from the writer's bytes is checked as
// well as the first. A list of exactly MaximumSelections entries passes.
void CheckLimits(const BM::MarketItemFilter& f) {
  const std::size_t most = BM::MarketFilterSerializers::MaximumSelections;
  Require(f.equipmentGroups.size() <= most && f.rarities.size() <= most && f.stats.size() <= most,
          "no list passes the selection limit");
  for (const auto& id : f.equipmentGroups)
    Require(!id.IsNull() && BM::MarketFilterSerializers::GroupEncodingIsValid(id.str()), "group ids are valid UTF-8");
}

}  // namespace

int MarketFilter(const uint8_t* data, std::size_t size) {
  // A static initialiser runs once per process, so the console is silenced on the first input and
  // not again on later ones.
  static const bool quiet = [] {
    platform::Debug::SetConsoleOutput(false);
    return true;
  }();
  (void)quiet;
  Input in(data, size);
  // The remainder gives every byte a reader: 6 picks case 2. An empty input yields byte 0 and so
  // runs the item filter on no bytes.
  const uint8_t which = in.Byte() % 4;
  const auto bytes = in.Rest();
  using Serializers = BM::MarketFilterSerializers;
  switch (which) {
    case 0:
      RoundTrip(
          bytes,
          [](NetworkReader& r) {
            // A null filter is a valid result: it skips the limits, and the writer below is then
            // handed a null pointer.
            auto f = Serializers::ReadMarketItemFilter(r);
            if (f) CheckLimits(*f);
            return f;
          },
          [](NetworkWriter& w, const std::shared_ptr<BM::MarketItemFilter>& f) {
            Serializers::WriteMarketItemFilter(w, f.get());
          });
      break;
    case 1:
      RoundTrip(
          bytes, [](NetworkReader& r) { return Serializers::ReadMarketIngredientFilter(r); },
          [](NetworkWriter& w, const std::shared_ptr<BM::MarketIngredientFilter>& f) {
            Serializers::WriteMarketIngredientFilter(w, f.get());
          });
      break;
    case 2:
      RoundTrip(
          bytes,
          [](NetworkReader& r) {
            return std::make_pair(r.Read<platform::List<std::shared_ptr<BM::MarketItemFilter>>>(),
                                  r.Read<BM::MarketIngredientFilter>());
          },
          [](NetworkWriter& w, const auto& both) {
            w.Write(both.first);
            w.Write(both.second);
          });
      break;
    default:
      // Either answer is fine for arbitrary bytes, so the result is dropped; the run only
      // exercises the check.
      Serializers::GroupEncodingIsValid(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  return 0;
}

}  // namespace fuzz
