// Record JSON as the server's store and the data tables read it. Byte 0 picks the record type, the
// rest is the text. A record that reads must write JSON that reads back to the same JSON. Add a
// type to RecordTypes as new records come to be stored or downloaded.
#include <memory>

#include "data/records/AccountInfo.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "data/records/GameDataConfig.h"
#include "data/records/GameEvent.h"
#include "data/records/Item.h"
#include "data/records/MapRecords.h"
#include "data/records/OrderData.h"
#include "data/records/WalletData.h"
#include "data/records/WorldRecords.h"
#include "fuzz/FuzzTargets.h"
#include "platform/engine/Debug.h"
#include "platform/records/Json.h"

namespace fuzz {
namespace {

namespace BM = KDR::DataModels::BaseModels;

template <class... T>
struct TypeList {};

using RecordTypes = TypeList<BM::AccountInfo, BM::CharacterData, BM::ClanData, BM::AuctionData, BM::WalletData,
                             BM::OrderData, BM::Item, BM::GameEvent, BM::GameDataConfig, BM::MapData>;

std::string Dump(const platform::Json& j) { return j.dump(-1, ' ', false, platform::Json::error_handler_t::replace); }

// One record, and a list of them as the tables hold them.
template <class T>
void ReadAs(std::string_view text) {
  platform::Json parsed;
  try {
    parsed = platform::ParseJson(text);
  } catch (const platform::JsonReadError&) {
    return;  // not JSON: refused, as it should be
  }
  const auto roundTrip = [](const platform::Json& from, auto& value) {
    try {
      platform::JsonRead(from, value);
    } catch (const std::exception&) {
      return;  // refused: fine
    }
    platform::Json first;
    platform::JsonWrite(first, value);
    std::remove_reference_t<decltype(value)> again{};
    platform::JsonRead(first, again);  // what was written must read
    platform::Json second;
    platform::JsonWrite(second, again);
    Require(Dump(first) == Dump(second), "a record's JSON reads back to the same JSON");
  };
  T one;
  roundTrip(parsed, one);
  platform::List<std::shared_ptr<T>> many;
  roundTrip(parsed, many);
}

template <class... T>
void ReadNth(std::size_t n, std::string_view text, TypeList<T...>) {
  std::size_t i = 0;
  ((i++ == n ? ReadAs<T>(text) : void()), ...);
}

template <class... T>
constexpr std::size_t Count(TypeList<T...>) {
  return sizeof...(T);
}

}  // namespace

int RecordJson(const uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    platform::Debug::SetConsoleOutput(false);
    return true;
  }();
  (void)quiet;
  Input in(data, size);
  const std::size_t type = in.Byte() % Count(RecordTypes{});
  const auto rest = in.Rest();
  ReadNth(type, std::string_view(reinterpret_cast<const char*>(rest.data()), rest.size()), RecordTypes{});
  return 0;
}

}  // namespace fuzz
