#pragma once
// Golden bytes and round trips for the wire layouts of the game's records.
//
// The completeness tables list one row per record, message, enumeration and list type of a family:
//
//   RunWireCases({
//       WireCase("Equipment", SomeEquipment()),
//       WireCase("RareType", RareType::Epic),
//   });
//
// Each row checks that the type has its entry in the wire table, that the entry writes what the
// generic writer writes, that the value differs on the wire from a default one (so the row proves
// something) and that it reads back equal, field by field.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/records/Fields.h"
#include "platform/replication/WireCodec.h"
#include "platform/replication/WireTypeTable.h"

namespace wire_test {

using Bytes = std::vector<uint8_t>;

// "04 00 00 00 01" -> the five bytes.
inline Bytes Hex(std::string_view text) {
  Bytes out;
  int nibble = -1;
  for (char c : text) {
    int v = -1;
    if (c >= '0' && c <= '9') v = c - '0';
    if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    if (v < 0) continue;
    if (nibble < 0) {
      nibble = v;
    } else {
      out.push_back(static_cast<uint8_t>(nibble * 16 + v));
      nibble = -1;
    }
  }
  return out;
}

template <class T>
Bytes Le(T v) {
  Bytes out(sizeof(T));
  std::memcpy(out.data(), &v, sizeof(T));
  return out;
}
inline Bytes I32(int32_t v) { return Le(v); }
inline Bytes F32(float v) { return Le(v); }
inline Bytes F64(double v) { return Le(v); }
// A text with its u16 prefix; null writes 00 00.
inline Bytes Text(const char* s) {
  if (!s) return {0, 0};
  Bytes out = Le(static_cast<uint16_t>(std::strlen(s) + 1));
  out.insert(out.end(), s, s + std::strlen(s));
  return out;
}
inline Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

template <class T>
Bytes Encode(const T& value) {
  platform::NetworkWriter writer;
  writer.Write(value);
  return writer.ToArray();
}

// Reads the bytes whole: a value that leaves bytes behind fails the test.
template <class T>
T Decode(const Bytes& bytes) {
  platform::NetworkReader reader(std::span<const uint8_t>(bytes.data(), bytes.size()));
  T value = reader.Read<T>();
  EXPECT_EQ(reader.Remaining(), 0u) << "bytes left after reading";
  return value;
}

template <class T>
T RoundTrip(const T& value) {
  return Decode<T>(Encode(value));
}

// Every prefix shorter than the whole message fails with an end-of-data error.
template <class T>
void ExpectEveryTruncationFails(const Bytes& bytes) {
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    Bytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
    platform::NetworkReader reader(std::span<const uint8_t>(cut.data(), cut.size()));
    EXPECT_THROW(reader.Read<T>(), platform::WireReadError) << "prefix of " << n << " bytes";
  }
}

template <class T>
T DefaultOf() {
  if constexpr (platform::IsSharedPtr<T>::value)
    return std::make_shared<typename T::element_type>();
  else
    return T{};
}

struct WireCase {
  std::string name;
  std::function<void()> check;

  template <class T>
  WireCase(std::string caseName, T value)
      : name(std::move(caseName)), check([v = std::move(value)] {
          const platform::WireTypeEntry* entry = platform::WireTypeTable::Find(typeid(T));
          ASSERT_NE(entry, nullptr) << "no wire table entry";
          platform::NetworkWriter writer;
          entry->write(writer, &v);
          const Bytes bytes = writer.ToArray();
          EXPECT_EQ(bytes, Encode(v)) << "the table's writer differs from the generic one";
          EXPECT_NE(bytes, Encode(DefaultOf<T>())) << "the row's value writes like a default one";
          T back = DefaultOf<T>();
          platform::NetworkReader reader(std::span<const uint8_t>(bytes.data(), bytes.size()));
          entry->read(reader, &back);
          EXPECT_EQ(reader.Remaining(), 0u);
          EXPECT_TRUE(platform::FieldEquals(back, v)) << "read back differs";
        }) {}
};

inline void RunWireCases(const std::vector<WireCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.check();
  }
}

}  // namespace wire_test
