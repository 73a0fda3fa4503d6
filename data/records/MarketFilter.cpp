/*
 * Checks, writes and reads the two market filters field by field. A writer checks the whole filter
 * before its first byte and throws MarketFilterWriteError; a reader checks as it goes and throws
 * WireReadError at the first bad count, length or value. The bytes carry no field names, so each
 * reader must take the fields in exactly its writer's order, and the two filters place currency
 * and stats differently.
 */
#include "data/records/MarketFilter.h"

#include <string_view>

#include "core/utils/EnumNames.h"
#include "core/utils/Utf8.h"
#include "platform/replication/WireTypeTable.h"

namespace KDR::DataModels::BaseModels {

namespace {

using platform::NetworkReader;
using platform::NetworkWriter;
using platform::WireReadError;

// One above the id limit because the stored length counts one extra: an id of 128 bytes has the
// prefix 129.
constexpr std::size_t kMaxGroupIdPrefix = MarketEquipmentGroupOption::MaximumIdBytes + 1;

void CheckCount(std::size_t count) {
  if (count > MarketFilterSerializers::MaximumSelections)
    throw MarketFilterWriteError("count", "a market filter holds at most " +
                                              std::to_string(MarketFilterSerializers::MaximumSelections) +
                                              " selections, not " + std::to_string(count));
}

// A list that is too long is reported as "count", whichever list it was; only a bad value is
// reported under `paramName`.
template <class E>
void CheckValues(const platform::List<E>& values, const char* paramName) {
  CheckCount(values.size());
  for (E value : values)
    if (!EnumIsDefined(value))
      throw MarketFilterWriteError(paramName, std::string("the market filter value ") +
                                                  std::to_string(static_cast<int32_t>(value)) + " of " + paramName +
                                                  " names no member");
}

void CheckCurrency(MarketSellCurrency currency) {
  if (!EnumIsDefined(currency))
    throw MarketFilterWriteError("currency", "the market filter currency " +
                                                 std::to_string(static_cast<int32_t>(currency)) + " names no member");
}

template <class E>
void WriteValues(NetworkWriter& writer, const platform::List<E>& values) {
  MarketFilterSerializers::WriteCount(writer, values.size());
  for (E value : values) writer.WriteInt(static_cast<int32_t>(value));
}

template <class E>
E ReadValue(NetworkReader& reader, const char* error) {
  const auto value = static_cast<E>(reader.ReadInt());
  if (!EnumIsDefined(value)) throw WireReadError(error);
  return value;
}

template <class E>
platform::List<E> ReadValues(NetworkReader& reader, const char* error) {
  const int32_t count = MarketFilterSerializers::ReadCount(reader);
  // Asks for the whole block before reserving memory: a count of 3 needs 12 bytes to be left, so a
  // message cut short fails here.
  reader.Require(static_cast<std::size_t>(count) * sizeof(int32_t));
  platform::List<E> out;
  out.reserve(static_cast<std::size_t>(count));
  for (int32_t i = 0; i < count; ++i) out.push_back(ReadValue<E>(reader, error));
  return out;
}

bool ReadPresence(NetworkReader& reader) {
  const uint8_t presence = reader.ReadByte();
  // A flag such as 2 is refused rather than read as "present".
  if (presence > 1) throw WireReadError("Invalid market filter presence flag.");
  return presence == 1;
}

}  // namespace

// The base is initialised before the member, so the text is built from paramName before the move
// empties it.
MarketFilterWriteError::MarketFilterWriteError(std::string paramName, const std::string& message)
    : platform::WireWriteError("market filter argument '" + paramName + "' out of range: " + message),
      paramName_(std::move(paramName)) {}

void MarketFilterSerializers::WriteCount(NetworkWriter& writer, std::size_t count) {
  CheckCount(count);
  // The check limits the count to 64, so narrowing it to one byte loses nothing.
  writer.WriteByte(static_cast<uint8_t>(count));
}

// The result lies between 0 and 64, so callers can cast it to an unsigned size without a sign
// check.
int32_t MarketFilterSerializers::ReadCount(NetworkReader& reader) {
  const uint8_t count = reader.ReadByte();
  if (count > MaximumSelections) throw WireReadError("Market filter selection limit exceeded.");
  return count;
}

bool MarketFilterSerializers::GroupEncodingIsValid(std::string_view bytes) { return Utf8::IsValid(bytes); }

platform::Str MarketFilterSerializers::ReadGroupId(NetworkReader& reader) {
  const uint16_t prefix = reader.ReadUShort();
  // The lower bound refuses an empty id (prefix 1) and also guards the subtraction below, where a
  // prefix of 0 would wrap to a huge length.
  if (prefix < 2 || prefix > kMaxGroupIdPrefix) throw WireReadError("Invalid market group key length.");
  const auto bytes = reader.ReadSpan(prefix - 1u);
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!GroupEncodingIsValid(text)) throw WireReadError("Invalid market group key encoding.");
  // `text` only views the bytes handed out by the reader; the id gets a string of its own.
  platform::Str id{std::string(text)};
  if (!MarketEquipmentGroupOption::IsValidId(id)) throw WireReadError("Invalid market group key.");
  return id;
}

void MarketFilterSerializers::WriteMarketItemFilter(NetworkWriter& writer, const MarketItemFilter* filter) {
  if (!filter) {
    writer.WriteBool(false);
    return;
  }
  // Everything is checked before the first byte, so a refused filter leaves the writer as it was.
  CheckCount(filter->equipmentGroups.size());
  for (const platform::Str& id : filter->equipmentGroups)
    if (!MarketEquipmentGroupOption::IsValidId(id))
      throw MarketFilterWriteError("equipmentGroups", "invalid market group key");
  CheckValues(filter->rarities, "rarities");
  CheckCurrency(filter->currency);
  CheckValues(filter->stats, "stats");

  writer.WriteBool(true);
  // WriteCount checks the size again, but it cannot fail here because the same size passed above.
  WriteCount(writer, filter->equipmentGroups.size());
  for (const platform::Str& id : filter->equipmentGroups) writer.WriteString(std::string_view(id));
  WriteValues(writer, filter->rarities);
  writer.WriteInt(static_cast<int32_t>(filter->currency));
  WriteValues(writer, filter->stats);
}

std::shared_ptr<MarketItemFilter> MarketFilterSerializers::ReadMarketItemFilter(NetworkReader& reader) {
  // An absent filter is a null result and takes just the presence byte from the reader.
  if (!ReadPresence(reader)) return nullptr;
  auto filter = std::make_shared<MarketItemFilter>();
  const int32_t groups = ReadCount(reader);
  // Each group id takes at least its length prefix and one byte.
  reader.Require(static_cast<std::size_t>(groups) * (sizeof(uint16_t) + 1));
  filter->equipmentGroups.reserve(static_cast<std::size_t>(groups));
  for (int32_t i = 0; i < groups; ++i) filter->equipmentGroups.push_back(ReadGroupId(reader));
  // These reads stay separate statements because each one starts where the one before stopped.
  filter->rarities = ReadValues<RareType>(reader, "Invalid market filter rarity.");
  filter->currency = ReadValue<MarketSellCurrency>(reader, "Invalid market filter currency.");
  filter->stats = ReadValues<StatType>(reader, "Invalid market filter stat.");
  return filter;
}

void MarketFilterSerializers::WriteMarketIngredientFilter(NetworkWriter& writer, const MarketIngredientFilter* filter) {
  if (!filter) {
    writer.WriteBool(false);
    return;
  }
  // Both checks come before the presence byte, so a refused filter writes nothing.
  CheckValues(filter->stats, "stats");
  CheckCurrency(filter->currency);

  writer.WriteBool(true);
  WriteValues(writer, filter->stats);
  writer.WriteInt(static_cast<int32_t>(filter->currency));
}

std::shared_ptr<MarketIngredientFilter> MarketFilterSerializers::ReadMarketIngredientFilter(NetworkReader& reader) {
  if (!ReadPresence(reader)) return nullptr;
  auto filter = std::make_shared<MarketIngredientFilter>();
  // Stats come before the currency here, while in the item filter they come after it.
  filter->stats = ReadValues<StatType>(reader, "Invalid market filter stat.");
  filter->currency = ReadValue<MarketSellCurrency>(reader, "Invalid market filter currency.");
  return filter;
}

void MarketFilterSerializers::RegisterReadWriters() {
  using platform::WireTypeTable;
  // Only the shared pointer forms are entered; their WireCodec leads back to the read and write
  // functions above.
  WireTypeTable::Register<std::shared_ptr<MarketItemFilter>>("MarketItemFilter");
  WireTypeTable::Register<std::shared_ptr<MarketIngredientFilter>>("MarketIngredientFilter");
}

}  // namespace KDR::DataModels::BaseModels
