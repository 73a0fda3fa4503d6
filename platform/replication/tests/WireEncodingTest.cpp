/*
 * Pins the wire format by comparing encoded values with literal bytes, then decoding those bytes
 * back. Most tests go through Encode and Decode, which run one value through a fresh writer or
 * reader, and Decode also requires that no bytes are left over. The small records at the top
 * supply the shapes that matter: no fields, a base record, a field kept off the wire, a list of
 * pointers and a type that contains itself. Malformed input must end in WireReadError and
 * unwritable values in WireWriteError. The UTF-8 validator is also compared with a simple decoder
 * written here, and the last test reaches the same encoding through type-erased table entries.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/replication/WireCodec.h"
#include "platform/replication/WireTypeTable.h"

namespace wire_encoding_test {

using platform::List;
using platform::NetworkReader;
using platform::NetworkWriter;
using platform::Str;
using platform::WireReadError;
using platform::WireWriteError;
using Bytes = std::vector<uint8_t>;

template <class T>
Bytes Encode(const T& v) {
  NetworkWriter w;
  w.Write(v);
  return w.ToArray();
}

// A read that throws leaves before the check for leftover bytes, so the EXPECT_THROW tests see
// just the exception.
template <class T>
T Decode(const Bytes& b) {
  NetworkReader r(b);
  T v = r.Read<T>();
  EXPECT_EQ(r.Remaining(), 0u) << "bytes left after the value";
  return v;
}

// Copies the float's bytes in the host's order, so the expectations built from it match the
// little-endian wire on a little-endian host.
Bytes F32(float f) {
  Bytes b(4);
  std::memcpy(b.data(), &f, 4);
  return b;
}
Bytes F64(double d) {
  Bytes b(8);
  std::memcpy(b.data(), &d, 8);
  return b;
}
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The underlying type sets the width on the wire: four bytes for ItemClass, one for Mode. The gap
// between 0 and 3 leaves numbers without a name.
enum class ItemClass : int32_t { BaseItem = -1, Weapon = 0, Armor = 3 };
enum class Mode : uint8_t { Walk = 0, Fly = 7 };

// Written out by hand with an empty field tuple, so its encoding holds nothing except the flag a
// class record adds.
struct Empty {
  using RecordBase = void;
  static constexpr std::string_view RecordName() { return "Empty"; }
  static constexpr auto RecordFields() { return std::tuple<>(); }
};

struct BaseData {
  int32_t id = 0;
  Str iconUrl = "";
  GAME_RECORD(BaseData, void, GAME_FIELD(id), GAME_FIELD(iconUrl))
};

// On the wire cost and contents come before the inherited id and iconUrl, although the base is
// constructed first in C++.
struct Box : BaseData {
  int32_t cost = 0;
  List<int32_t> contents = List<int32_t>{};  // the constructor makes it empty, not null
  int32_t hidden = 42;                       // storage behind a property: never on the wire
  GAME_RECORD(Box, BaseData, GAME_FIELD(cost), GAME_FIELD(contents), GAME_FIELD(hidden, platform::kNotOnWire))
};

// The elements are pointers, so they carry a presence flag and may be null inside the list.
struct Holder {
  List<std::shared_ptr<BaseData>> items;
  GAME_RECORD(Holder, void, GAME_FIELD(items))
};

// Refers to itself through next, so the input alone decides how deep the reader recurses.
struct Chain {
  int32_t value = 0;
  std::shared_ptr<Chain> next;
  GAME_RECORD(Chain, void, GAME_FIELD(value), GAME_FIELD(next))
};

TEST(WireStrings, GoldenBytes) {
  struct Case {
    Str value;
    Bytes bytes;
  };
  // The two-byte prefix is the byte length plus one, which leaves 0 for null and 1 for empty.
  // "abc" gives 4, and é gives 3 because bytes are counted, not characters.
  const Case cases[] = {
      {Str::Null(), {0x00, 0x00}},
      {Str(""), {0x01, 0x00}},
      {Str("abc"), {0x04, 0x00, 0x61, 0x62, 0x63}},
      {Str("\xC3\xA9"), {0x03, 0x00, 0xC3, 0xA9}},  // é, two UTF-8 bytes
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Encode(c.value), c.bytes) << c.value;
    Str back = Decode<Str>(c.bytes);
    // Checked apart from the text, because null and empty are different values on the wire.
    EXPECT_EQ(back.IsNull(), c.value.IsNull());
    EXPECT_EQ(back, c.value);
  }
}

TEST(WireStrings, LengthLimitIs65534Bytes) {
  // 65534 plus one is 65535, or 0xFFFF, the largest value the two-byte prefix can hold. With the
  // prefix the text takes 65536 bytes.
  const std::string longest(65534, 'x');
  Bytes b = Encode(Str(longest));
  ASSERT_EQ(b.size(), 65536u);
  EXPECT_EQ(b[0], 0xFF);
  EXPECT_EQ(b[1], 0xFF);
  EXPECT_EQ(Decode<Str>(b).size(), 65534u);

  NetworkWriter w;
  try {
    w.Write(Str(std::string(65535, 'x')));
    FAIL() << "a text of 65,535 bytes was written";
  } catch (const WireWriteError& e) {
    EXPECT_NE(std::string(e.what()).find("65535"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("65534"), std::string::npos);
  }
  // The length has to be checked before the prefix goes out, or a caller that catches the error
  // would hold a writer with half a value in it.
  EXPECT_EQ(w.Position(), 0u) << "nothing of the failed text is written";
}

TEST(WireStrings, StrictUtf8BothWays) {
  const char* invalid[] = {
      "\xED\xA0\x80",      // an unpaired surrogate, encoded
      "\xC0\xAF",          // an overlong '/'
      "\xE2\x82",          // a cut sequence
      "\xF4\x90\x80\x80",  // above U+10FFFF
      "\xFF",
  };
  for (const char* text : invalid) {
    NetworkWriter w;
    EXPECT_THROW(w.WriteString(std::string_view(text)), WireWriteError) << text;
    // The writer refuses these texts, so the encoded form is built by hand with a correct prefix.
    // The read then fails because of the text and not because of its length.
    Bytes b{static_cast<uint8_t>(std::strlen(text) + 1), 0x00};
    b.insert(b.end(), text, text + std::strlen(text));
    EXPECT_THROW(Decode<Str>(b), WireReadError) << text;
  }
  // Mixes sequences of one, two, three and four bytes in a single text.
  const Str mixed("h\xC3\xA9llo \xE2\x82\xAC \xF0\x9D\x84\x9E");
  EXPECT_EQ(Decode<Str>(Encode(mixed)), mixed);
}

// The validator against a plain decoder of the Unicode definition: every one- and two-byte string,
// and three- and four-byte strings over every lead and second byte with telling later bytes.
bool ReferenceUtf8(const Bytes& b) {
  std::size_t i = 0;
  while (i < b.size()) {
    const uint8_t lead = b[i];
    // The lead byte's top bits give the length: 110 means two bytes, 1110 three, 11110 four.
    // Continuation bytes and leads from 0xF8 up match none of these and get 0, which is refused
    // below.
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + length > b.size()) return false;
    // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    // For C3 A9 that leaves 3, and 3 << 6 | 0x29 is 0xE9, é.
    uint32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      if ((b[i + k] & 0xC0) != 0x80) return false;
      cp = cp << 6 | (b[i + k] & 0x3F);
    }
    // Indexed by length, the smallest code point that needs that many bytes. C0 AF decodes to
    // 0x2F, below 0x80, so it is refused as overlong.
    const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += static_cast<std::size_t>(length);
  }
  return true;
}

bool Valid(const Bytes& b) {
  return platform::IsValidUtf8(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
}

TEST(WireStrings, Utf8CheckAgreesWithTheDefinition) {
  std::vector<Bytes> samples;
  for (int a = 0; a < 256; ++a) {
    samples.push_back({static_cast<uint8_t>(a)});
    for (int b = 0; b < 256; ++b) samples.push_back({static_cast<uint8_t>(a), static_cast<uint8_t>(b)});
  }
  // These values lie on both sides of the continuation range 0x80 to 0xBF, at its edges and at the
  // 0x9F/0xA0 split inside it.
  const uint8_t later[] = {0x00, 0x41, 0x7F, 0x80, 0x9F, 0xA0, 0xBF, 0xC0, 0xFF};
  // Starts at 0xC0, since lower bytes cannot lead a longer sequence. The second byte runs past
  // both ends of the continuation range, so the narrower limits after E0, ED, F0 and F4 are
  // crossed too.
  for (int lead = 0xC0; lead < 0x100; ++lead)
    for (int second = 0x70; second < 0xD0; ++second)
      for (uint8_t third : later) {
        samples.push_back({static_cast<uint8_t>(lead), static_cast<uint8_t>(second), third});
        for (uint8_t fourth : later)
          samples.push_back({static_cast<uint8_t>(lead), static_cast<uint8_t>(second), third, fourth});
      }
  std::size_t valid = 0;
  for (const Bytes& b : samples) {
    // ASSERT stops at the first disagreement; the loops above produce more than 600,000 samples.
    ASSERT_EQ(Valid(b), ReferenceUtf8(b)) << ::testing::PrintToString(b);
    valid += Valid(b);
  }
  EXPECT_GT(valid, 128u) << "the samples hold valid sequences of every length too";
}

// ASCII is checked a word at a time: a sequence must get the same verdict wherever it falls against
// a word's edges, and a bad byte anywhere in a long text is found.
TEST(WireStrings, Utf8CheckAtEveryPositionInALongText) {
  // The valid entries include the last code point before the surrogates, the last three-byte one
  // and U+10FFFF. Many of the invalid ones sit just beyond such a limit.
  const struct {
    const char* bytes;
    bool valid;
  } cases[] = {
      {"\xC3\xA9", true},
      {"\xE2\x82\xAC", true},
      {"\xF0\x9D\x84\x9E", true},
      {"\xF4\x8F\xBF\xBF", true},
      {"\xED\x9F\xBF", true},
      {"\xEF\xBF\xBF", true},
      {"\xC3", false},
      {"\xE2\x82", false},
      {"\xF0\x9D\x84", false},
      {"\x80", false},
      {"\xBF", false},
      {"\xC1\xBF", false},
      {"\xE0\x9F\xBF", false},
      {"\xED\xA0\x80", false},
      {"\xF0\x8F\xBF\xBF", false},
      {"\xF4\x90\x80\x80", false},
      {"\xF5\x80\x80\x80", false},
      {"\xFF", false},
      {"\xC3\x41", false},
      {"\xE2\x41\xAC", false},
  };
  for (const auto& c : cases) {
    const std::string sequence = c.bytes;
    // Eighteen starting positions move the sequence across more than two eight-byte words. The 'z'
    // padding is no continuation byte, so it cannot complete a cut sequence.
    for (std::size_t before = 0; before < 18; ++before)
      for (std::size_t after = 0; after < 10; ++after) {
        const std::string text = std::string(before, 'a') + sequence + std::string(after, 'z');
        ASSERT_EQ(platform::IsValidUtf8(text), c.valid)
            << ::testing::PrintToString(sequence) << " after " << before << ", before " << after;
        // The verdict holds at the end of the text too, where a cut sequence has no bytes after it.
        ASSERT_EQ(platform::IsValidUtf8(std::string(before, 'a') + sequence), c.valid);
      }
  }
  std::string longText(4096, 'x');
  // The positions are the first byte, the two sides of an eight-byte boundary, a place deep in the
  // text and the last byte.
  for (std::size_t at : {0u, 7u, 8u, 4000u, 4095u}) {
    std::string bad = longText;
    bad[at] = '\xFE';
    EXPECT_FALSE(platform::IsValidUtf8(bad)) << at;
  }
  EXPECT_TRUE(platform::IsValidUtf8(longText));
  EXPECT_TRUE(platform::IsValidUtf8({}));
}

TEST(WireStrings, ShortDataFails) {
  // Prefix 5 announces four bytes and two follow. The next input ends inside the prefix itself.
  EXPECT_THROW(Decode<Str>(Bytes{0x05, 0x00, 'a', 'b'}), WireReadError);
  EXPECT_THROW(Decode<Str>(Bytes{0x05}), WireReadError);
}

TEST(WireLists, NullEmptyAndNegativeCounts) {
  // List counts are signed 32-bit numbers and null is -1. Unlike the text prefix, the count is not
  // shifted by one, so an empty list is plain 0.
  EXPECT_EQ(Encode(List<int32_t>::Null()), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(Encode(List<int32_t>{}), (Bytes{0x00, 0x00, 0x00, 0x00}));
  EXPECT_EQ(Encode(List<int32_t>{7, -1}), (Bytes{0x02, 0, 0, 0, 0x07, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));

  auto empty = Decode<List<int32_t>>(Bytes{0, 0, 0, 0});
  EXPECT_FALSE(empty.IsNull());
  EXPECT_TRUE(empty.empty());
  EXPECT_TRUE(Decode<List<int32_t>>(Bytes{0xFF, 0xFF, 0xFF, 0xFF}).IsNull());
  EXPECT_TRUE(Decode<List<int32_t>>(Bytes{0xFE, 0xFF, 0xFF, 0xFF}).IsNull()) << "-2 reads as null";
  // A std::vector cannot be null: a null from the peer reads as empty.
  EXPECT_TRUE(Decode<std::vector<int32_t>>(Bytes{0xFF, 0xFF, 0xFF, 0xFF}).empty());
  EXPECT_EQ(Encode(std::vector<Str>{"a"}), (Bytes{1, 0, 0, 0, 2, 0, 'a'}));
}

TEST(WireLists, HostileCountsFailBeforeAllocating) {
  // 16 million int32 elements announced, 4 bytes left.
  Bytes b{0x00, 0x24, 0xF4, 0x00, 1, 2, 3, 4};
  try {
    // The count is 16,000,000, which would need 64,000,000 bytes of elements. The message is
    // checked to show that the count was refused, and not an element read that ran out of data
    // later.
    Decode<List<int32_t>>(b);
    FAIL();
  } catch (const WireReadError& e) {
    EXPECT_NE(std::string(e.what()).find("cannot fit"), std::string::npos) << e.what();
  }
  // Over the limit of 16,777,216 elements.
  try {
    // The bytes are 0x01000001, or 16,777,217, one above the limit. The error has to name the
    // limit.
    Decode<List<uint8_t>>(Bytes{0x01, 0x00, 0x00, 0x01});
    FAIL();
  } catch (const WireReadError& e) {
    EXPECT_NE(std::string(e.what()).find("16777216"), std::string::npos) << e.what();
  }
  // Strings take at least their two prefix bytes; class records their flag.
  EXPECT_THROW(Decode<List<Str>>(Bytes{0x03, 0, 0, 0, 0x01, 0x00, 0x01, 0x00}), WireReadError);
  // Two elements need at least two flag bytes and one is left.
  EXPECT_THROW(Decode<List<std::shared_ptr<BaseData>>>(Bytes{0x02, 0, 0, 0, 0x00}), WireReadError);
  // A byte array's count is checked too.
  EXPECT_THROW(Decode<platform::ByteArray>(Bytes{0xFF, 0xFF, 0xFF, 0x7F, 1}), WireReadError);
  // Byte arrays store their length plus one, so 5 announces four bytes, and two follow.
  EXPECT_THROW(Decode<platform::ByteArray>(Bytes{0x05, 0, 0, 0, 1, 2}), WireReadError);
}

TEST(WireRecords, ClassRecordFlagsAndNullElements) {
  // A shared_ptr is written as a flag byte, then the record if there is one. A record passed by
  // value has no flag, so an empty one encodes to nothing.
  EXPECT_EQ(Encode(std::shared_ptr<BaseData>()), (Bytes{0x00}));
  EXPECT_EQ(Encode(std::make_shared<Empty>()), (Bytes{0x01}));
  EXPECT_EQ(Encode(Empty{}), Bytes{}) << "a struct has no flag";

  Holder h;
  auto a = std::make_shared<BaseData>();
  a->id = 1;
  a->iconUrl = "x";
  auto c = std::make_shared<BaseData>();
  c->id = 3;
  c->iconUrl = nullptr;
  h.items = {a, nullptr, c};
  const Bytes expected = {0x03, 0,    0, 0,                     // count
                          0x01, 0x01, 0, 0, 0, 0x02, 0,   'x',  // first
                          0x00,                                 // null
                          0x01, 0x03, 0, 0, 0, 0x00, 0x00};     // third, null text
  EXPECT_EQ(Encode(h), expected);
  Holder back = Decode<Holder>(expected);
  ASSERT_EQ(back.items.size(), 3u);
  EXPECT_EQ(back.items[1], nullptr);
  EXPECT_TRUE(back.items[2]->iconUrl.IsNull());
  // The decoded list holds newly made objects, so this comparison can succeed only by looking at
  // the contents behind the pointers.
  EXPECT_TRUE(platform::RecordEquals(back, h));
  // Any non-zero flag is present.
  auto present = Decode<std::shared_ptr<Empty>>(Bytes{0x02});
  EXPECT_NE(present, nullptr);
}

TEST(WireRecords, OwnFieldsThenBaseAndPropertiesStayHome) {
  Box box;
  box.cost = 9;
  box.contents = {5};
  box.hidden = 7;
  box.id = 2;
  box.iconUrl = "i";
  // In order: cost 9, a list count of 1 with the element 5, then the base's id 2 and the text "i"
  // with prefix 2. The 7 in hidden appears nowhere.
  const Bytes expected = {0x09, 0, 0, 0, 0x01, 0, 0, 0, 0x05, 0, 0, 0, 0x02, 0, 0, 0, 0x02, 0, 'i'};
  EXPECT_EQ(Encode(box), expected);
  Box back = Decode<Box>(expected);
  EXPECT_EQ(back.hidden, 42) << "a field off the wire keeps its constructor's value";
  EXPECT_EQ(back.cost, 9);
  EXPECT_EQ(back.iconUrl, "i");

  // Null from the wire stays null where the constructor would have put an empty value.
  Box nulls = Decode<Box>(Bytes{0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0x00, 0x00});
  EXPECT_TRUE(nulls.contents.IsNull());
  EXPECT_TRUE(nulls.iconUrl.IsNull());
}

TEST(WireRecords, DeepNestingFails) {
  // Writes depth links, each a presence flag and an int, and ends with a false flag for the null
  // next. build(10) gives 10 * 5 + 1 = 51 bytes.
  auto build = [](int depth) {
    NetworkWriter w;
    for (int i = 0; i < depth; ++i) {
      w.WriteBool(true);
      w.WriteInt(i);
    }
    w.WriteBool(false);
    return w.ToArray();
  };
  auto shallow = Decode<std::shared_ptr<Chain>>(build(10));
  ASSERT_TRUE(shallow && shallow->next);
  EXPECT_EQ(shallow->next->value, 1);
  // The 1000 links are complete and well formed, so the error comes from the nesting depth and not
  // from missing data.
  EXPECT_THROW(Decode<std::shared_ptr<Chain>>(build(1000)), WireReadError);
}

TEST(WireValues, EnumerationsBoolsAndNullables) {
  EXPECT_EQ(Encode(ItemClass::BaseItem), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(Encode(Mode::Fly), (Bytes{0x07}));
  // 0x63 is 99, which has no name in ItemClass. The number passes through, so a peer with more
  // enumerators does not break the read.
  EXPECT_EQ(static_cast<int>(Decode<ItemClass>(Bytes{0x63, 0, 0, 0})), 99) << "unknown numbers are kept";
  EXPECT_TRUE(Decode<bool>(Bytes{0x02}));
  EXPECT_FALSE(Decode<bool>(Bytes{0x00}));
  EXPECT_EQ(Encode(true), (Bytes{0x01}));

  EXPECT_EQ(Encode(std::optional<int32_t>()), (Bytes{0x00}));
  EXPECT_EQ(Encode(std::optional<int32_t>(5)), (Bytes{0x01, 5, 0, 0, 0}));
  // The presence flag follows the same rule as bool: a non-zero byte such as 2 counts as set.
  EXPECT_EQ(Decode<std::optional<int32_t>>(Bytes{0x02, 5, 0, 0, 0}), 5);
  EXPECT_EQ(Encode(std::optional<platform::Vector2>(platform::Vector2{1, 2})), Cat({{0x01}, F32(1), F32(2)}));
}

TEST(WireValues, PrimitivesAreLittleEndian) {
  EXPECT_EQ(Encode(int16_t{-2}), (Bytes{0xFE, 0xFF}));
  EXPECT_EQ(Encode(uint32_t{0x01020304}), (Bytes{4, 3, 2, 1}));
  EXPECT_EQ(Encode(int64_t{-1}), Bytes(8, 0xFF));
  EXPECT_EQ(Encode(1.5f), F32(1.5f));
  // The last byte is the most significant, so 0x80 there sets the top bit, while the leading 1
  // sets the lowest.
  EXPECT_EQ(Decode<uint64_t>(Bytes{1, 0, 0, 0, 0, 0, 0, 0x80}), 0x8000000000000001ull);
  EXPECT_EQ(Encode(platform::Vector2Int{-1, 2}), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0}));
  EXPECT_EQ(Encode(platform::Vector3{1, 2, 3}), Cat({F32(1), F32(2), F32(3)}));
  EXPECT_EQ(Encode(platform::Quaternion{0, 0, 0, 1}), Cat({F32(0), F32(0), F32(0), F32(1)}));
  EXPECT_THROW(Decode<int32_t>(Bytes{1, 2, 3}), WireReadError);
}

TEST(WireValues, ByteArrays) {
  // As with text, the count is shifted by one: 0 is null, 1 is empty, and two bytes give 3. A list
  // of uint8_t uses the plain signed count instead, so the two types are not interchangeable on
  // the wire.
  EXPECT_EQ(Encode(platform::ByteArray(nullptr)), (Bytes{0, 0, 0, 0}));
  EXPECT_EQ(Encode(platform::ByteArray(List<uint8_t>{9, 8})), (Bytes{3, 0, 0, 0, 9, 8}));
  EXPECT_TRUE(Decode<platform::ByteArray>(Bytes{0, 0, 0, 0}).IsNull());
  auto empty = Decode<platform::ByteArray>(Bytes{1, 0, 0, 0});
  EXPECT_FALSE(empty.IsNull());
  EXPECT_TRUE(empty.empty());
}

TEST(WireValues, DateTimeAsOleDate) {
  // The value is a double counting days from midnight on 30 December 1899, so noon on the 31st is
  // 1.5.
  EXPECT_EQ(Encode(platform::DateTime(1899, 12, 31, 12, 0, 0)), F64(1.5));
  EXPECT_EQ(Decode<platform::DateTime>(F64(1.5)), platform::DateTime(1899, 12, 31, 12, 0, 0));
  // MinValue does not round-trip: it is written as 0.0, which reads back as the epoch day in the
  // next check.
  EXPECT_EQ(Encode(platform::DateTime::MinValue()), F64(0.0));
  EXPECT_EQ(Decode<platform::DateTime>(F64(0.0)), platform::DateTime(1899, 12, 30));
  // Whole milliseconds survive; the kind does not travel.
  platform::DateTime t(2024, 3, 5, 9, 7, 8, 250, platform::DateTimeKind::Utc);
  auto back = Decode<platform::DateTime>(Encode(t));
  EXPECT_EQ(back, t);
  EXPECT_EQ(back.kind, platform::DateTimeKind::Unspecified);
  NetworkWriter w;
  // OLE dates begin at the year 100, so a date in the year 50 cannot be written.
  EXPECT_THROW(w.Write(platform::DateTime(50, 1, 2)), WireWriteError);
  EXPECT_THROW(Decode<platform::DateTime>(F64(std::nan(""))), WireReadError);
  // 1e12 days lies far beyond the year 9999, so it is refused, as is the NaN above.
  EXPECT_THROW(Decode<platform::DateTime>(F64(1e12)), WireReadError);
}

TEST(WireTypeTable, OneEntryPerTypeAndErasedAccess) {
  platform::WireTypeTable::RegisterBuiltIns();
  platform::WireTypeTable::RegisterBuiltIns();  // idempotent
  EXPECT_TRUE(platform::WireTypeTable::Has<int32_t>());
  EXPECT_TRUE(platform::WireTypeTable::Has<std::optional<platform::Vector3>>());

  // Box may already be registered when the tests run repeatedly in one process. Without this guard
  // the second pass would throw here, because a type can be registered once.
  if (!platform::WireTypeTable::Has<Box>()) platform::WireTypeTable::Register<Box>("Box");  // the table is process-wide
  EXPECT_THROW(platform::WireTypeTable::Register<Box>("Box again"), platform::WireRegistrationError);

  const auto* entry = platform::WireTypeTable::Find(typeid(Box));
  ASSERT_NE(entry, nullptr);
  Box box;
  box.cost = 3;
  NetworkWriter w;
  // The entry takes a plain pointer with no type check, so it must point to the type the entry was
  // looked up for. The bytes must equal those of the typed path.
  entry->write(w, &box);
  EXPECT_EQ(w.ToArray(), Encode(box));
  Box back;
  NetworkReader r(w.ToSpan());
  entry->read(r, &back);
  EXPECT_EQ(back.cost, 3);
}

}  // namespace wire_encoding_test
