/*
 * Pins the results of the general helpers: hashing, input checks, text scrambling, number and CSV
 * parsing, environment lookup, list edits and shuffles. Most tests feed literal inputs and compare
 * exact outputs, with the edge cases next to the plain ones. Bad input is answered in different
 * ways, by false, by 0, by an unchanged list or by an exception, and callers depend on which one
 * it is. Only the environment test needs an engine; the others call the helpers directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "core/utils/DataUtilsCommon.h"
#include "core/utils/DataUtilsShuffle.h"
#include "core/utils/Errors.h"
#include "core/utils/Extensions.h"
#include "platform/engine/Engine.h"

namespace data_utils_test {

using namespace KDR::DataModel::Utils::DataUtils;
namespace Ext = KDR::DataModel::Utils::Extensions;

TEST(DataUtils, Md5OfUtf8Bytes) {
  EXPECT_EQ(Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Md5Sum("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
  EXPECT_EQ(Md5Sum("\xC3\xA9"), "66ddcd97cfdeabb2f6fb8a999b4bc76f");
  EXPECT_NE(Md5Sum("\xC3\xA9"), Md5Sum("\xE9"));  // the UTF-8 bytes, not a one-byte encoding
}

TEST(DataUtils, EmailCheck) {
  // The part before the @ may have 64 characters but not 65; both sides of that limit are in the
  // table.
  std::string local64(64, 'a'), local65(65, 'a');
  std::string long255 = std::string(243, 'a') + "@example.com";  // 255 characters
  const struct {
    std::string email;
    bool valid;
  } cases[] = {
      {"john.q.public@example.co", true},
      {"a+tag@mail.example.org", true},
      {local64 + "@ex.com", true},
      {"john..public@example.com", false},
      {".john@example.com", false},
      {"john.@example.com", false},
      {"john@-example.com", false},
      {"john@example-.com", false},
      {"john@example.c", false},
      {local65 + "@ex.com", false},
      {long255, false},
      {" john@example.com", false},
      {"john@example.com ", false},
      {"john@example.com\n", false},
      {"jo@hn@example.com", false},
      {"john@localhost", false},
      {"", false},
      {"j\xC3\xB6rg@example.com", false},
      {"john@" + std::string(64, 'b') + ".com", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidEmail(c.email), c.valid) << c.email;
  // A null text is answered with false, just like an empty one, and does not throw.
  EXPECT_FALSE(IsValidEmail(platform::Str::Null()));
}

TEST(DataUtils, IdentifierChecks) {
  EXPECT_TRUE(IsValidFacebookId("123456789012"));
  // Eleven digits are one too few; the twelve above are accepted.
  EXPECT_FALSE(IsValidFacebookId("12345678901"));
  EXPECT_TRUE(IsValidFacebookId("123456789012\n"));  // "$" allows one final line feed
  EXPECT_FALSE(IsValidFacebookId("12345678901a"));
  // The middle group of the token must be 32 lower-case hex digits; the same digits with capitals
  // are refused below, as is a first group of five digits.
  std::string hex32 = "0123456789abcdef0123456789abcdef";
  EXPECT_TRUE(IsValidAppleToken("123456." + hex32 + ".1234"));
  EXPECT_FALSE(IsValidAppleToken("123456.0123456789ABCDEF0123456789abcdef.1234"));
  EXPECT_FALSE(IsValidAppleToken("12345." + hex32 + ".1234"));
}

TEST(DataUtils, TextScramblerRoundTrips) {
  EXPECT_EQ(EncryptStringWithKey("", "key"), "");
  EXPECT_EQ(EncryptStringWithKey("", ""), "");
  // XOR with 0x01 turns the bytes 0x61, 0x62, 0x63 into 0x60, 0x63, 0x62, the three characters
  // noted at the end of the line, which are then written as Base64.
  EXPECT_EQ(EncryptStringWithKey("abc", "\x01"), "YGNi");  // "`cb"
  // The keys are shorter than most texts, longer than all of them, and made of multi-byte
  // characters, so both repeating a key and using part of one must round-trip.
  for (const char* text : {"hello", "{\"id\":12,\"name\":\"Tr\xE1\xBA\xA7n\"}", "x"})
    for (const char* key : {"k", "a much longer key than the text itself", "\xC3\xA9t\xC3\xA9"})
      EXPECT_EQ(DecryptStringWithKey(EncryptStringWithKey(text, key), key), text) << text << " / " << key;
  // An empty key fails once there is text to scramble; with empty text, as above, it is not an
  // error.
  EXPECT_THROW(EncryptStringWithKey("text", ""), std::out_of_range);
  EXPECT_THROW(DecryptStringWithKey("not base64!", "k"), KDR::FormatError);
  // These are valid Base64 letters, but three of them do not fill a group of four.
  EXPECT_THROW(DecryptStringWithKey("abc", "k"), KDR::FormatError);
  // Bytes that are not UTF-8 after unscrambling come back as U+FFFD.
  EXPECT_EQ(DecryptStringWithKey("/w==", "\x01"), "\xEF\xBF\xBD");
}

TEST(DataUtils, NumbersFromText) {
  // Dots are dropped, not read as a decimal point: the digits 1, 2 and 10 join to 1210. Commas and
  // outer spaces go the same way below.
  EXPECT_EQ(StringToNum("1.2.10"), 1210);
  EXPECT_EQ(StringToNum("1.10.0"), 1100);
  EXPECT_EQ(StringToNum(" 1,000.50 "), 100050);
  EXPECT_EQ(StringToNum("-12"), -12);
  // A sign may also stand at the end, but two signs make the text unreadable.
  EXPECT_EQ(StringToNum("12-"), -12);
  // Unreadable text gives 0, so a caller cannot tell it from a real zero.
  EXPECT_EQ(StringToNum("abc"), 0);
  EXPECT_EQ(StringToNum(""), 0);
  EXPECT_EQ(StringToNum("+-1"), 0);
  EXPECT_EQ(StringToNum("99999999999999999999999999999999"), 0);  // beyond the decimal range

  EXPECT_FLOAT_EQ(RoundUpToDecimalPlace(1.21f, 1), 1.3f);
  // Rounds toward positive infinity, not away from zero: -12.1 tenths become -12, which is -1.2.
  EXPECT_FLOAT_EQ(RoundUpToDecimalPlace(-1.21f, 1), -1.2f);
  EXPECT_FLOAT_EQ(RoundUpToDecimalPlace(2.0f, 1), 2.0f);
  EXPECT_FLOAT_EQ(RoundUpToDecimalPlace(2.01f, 0), 3.0f);
}

TEST(DataUtils, TextHelpers) {
  EXPECT_FALSE(CompareFirstCharacters(3, "abcd", "abx"));
  EXPECT_TRUE(CompareFirstCharacters(2, "abcd", "abx"));
  // False because neither text has five characters, although no later character is compared.
  EXPECT_FALSE(CompareFirstCharacters(5, "abcd", "abx"));
  EXPECT_TRUE(CompareFirstCharacters(0, "", ""));
  EXPECT_TRUE(CompareFirstCharacters(2, "\xC3\xA9\xC3\xA9x", "\xC3\xA9\xC3\xA9y"));  // counts characters, not bytes
  EXPECT_THROW(CompareFirstCharacters(-1, "a", "a"), std::out_of_range);

  // Separators are removed and the letter after each one is raised; at the start or end of the
  // text they leave nothing behind.
  EXPECT_EQ(CamelCase("hello_world-foo.bar"), "HelloWorldFooBar");
  EXPECT_EQ(CamelCase("x"), "X");
  EXPECT_EQ(CamelCase("__a__"), "A");
  EXPECT_EQ(CamelCase(""), "");
  // The expected text is split into two literals because a hex escape takes in every hex digit
  // after it, and the D of "DOr" is one. The space and the apostrophe both act as separators.
  EXPECT_EQ(CamelCase("\xC3\xA9t\xC3\xA9 d'or"),
            "\xC3\x89t\xC3\xA9"
            "DOr");

  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    std::string g = GenerateGuid();
    ASSERT_EQ(g.size(), 36u);
    for (int dash : {8, 13, 18, 23}) EXPECT_EQ(g[dash], '-');
    // The digit at this place is the version of the GUID; 4 means a random one.
    EXPECT_EQ(g[14], '4');
    EXPECT_TRUE(
        std::all_of(g.begin(), g.end(), [](char c) { return c == '-' || (std::isxdigit(c) && !std::isupper(c)); }));
    seen.insert(g);
  }
  EXPECT_EQ(seen.size(), 50u);
}

TEST(DataUtils, CsvLines) {
  EXPECT_EQ(SplitCsvLine("a,\"b, c\",,d"), (std::vector<std::string>{"a", "b, c", "", "d"}));
  // The outer quotes are removed, but a doubled quote inside stays doubled.
  EXPECT_EQ(SplitCsvLine("\"say \"\"hi\"\"\",x"), (std::vector<std::string>{"say \"\"hi\"\"", "x"}));
  // Nothing after the last comma adds no field, while the empty field between two commas above is
  // kept.
  EXPECT_EQ(SplitCsvLine("a,b,"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(SplitCsvLine("a,b\r"), (std::vector<std::string>{"a", "b", ""}));
  EXPECT_EQ(SplitCsvLine(""), (std::vector<std::string>{}));

  // The grid is indexed by field first and line second, so grid[1][2] is the second field of the
  // third line. A field missing from a short line is null, not an empty text.
  auto grid = ReadFromCSVFile("id,name,price\n1,sword\n2,\"shield, big\",30");
  ASSERT_EQ(grid.size(), 3u);     // fields
  ASSERT_EQ(grid[0].size(), 3u);  // lines
  EXPECT_EQ(grid[1][2], "shield, big");
  EXPECT_EQ(grid[2][0], "price");
  EXPECT_TRUE(grid[2][1].IsNull());  // line 1 has two fields
  EXPECT_EQ(grid[2][2], "30");
}

TEST(DataUtils, RunningLocallyFlag) {
  platform::Engine engine({.name = "env", .manualClock = true});
  platform::EngineScope scope(engine);
  auto& env = engine.environment();
  const struct {
    // No value means the variable is unset, which is a different case from one set to an empty
    // text.
    std::optional<std::string> value;
    bool expected;
  } cases[] = {{"true", true}, {"True", false}, {"1", false}, {"", false}, {std::nullopt, false}};
  for (const auto& c : cases) {
    // Each case sets or clears the variable itself, so nothing carries over from the case before.
    if (c.value)
      env.SetVariable("IS_RUNNING_LOCALLY", *c.value);
    else
      env.UnsetVariable("IS_RUNNING_LOCALLY");
    EXPECT_EQ(IsRunningLocally(), c.expected) << c.value.value_or("<unset>");
  }
}

TEST(DataUtils, ArrayAndListHelpers) {
  std::vector<int> three{1, 2, 3};
  EXPECT_EQ(Add(4, three), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(Add(7, platform::List<int>::Null()), (std::vector<int>{7}));
  // The first argument is an index, not a value: index 1 takes out the 2. An index past the end
  // returns the list unchanged, but a negative one throws.
  EXPECT_EQ(Remove(1, three), (std::vector<int>{1, 3}));
  EXPECT_EQ(Remove(5, three), three);
  EXPECT_THROW(Remove(-1, three), std::out_of_range);

  int found = -1;
  EXPECT_TRUE(TryFindValue(
      three, [](int v) { return v > 1; }, found));
  EXPECT_EQ(found, 2);
  EXPECT_FALSE(TryFindValue(
      three, [](int v) { return v > 5; }, found));
  // A failed search overwrites the output with 0; it does not keep the 2 found before.
  EXPECT_EQ(found, 0);
}

TEST(DataUtils, Shuffles) {
  std::vector<int> base(20);
  // Each value equals its index, so an element that stayed in place is one where e[i] == i.
  for (int i = 0; i < 20; ++i) base[i] = i;

  // Seeded forms repeat their order; every form keeps the elements.
  auto a = base, b = base;
  Shuffle(a, 1234);
  Shuffle(b, 1234);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, base);
  EXPECT_TRUE(std::is_permutation(a.begin(), a.end(), base.begin()));
  auto c = base, d = base;
  ShuffleArray(c, 99);
  ShuffleArray(d, 99);
  EXPECT_EQ(c, d);
  EXPECT_TRUE(std::is_permutation(c.begin(), c.end(), base.begin()));

  // The array forms never leave an element where it was; a two-element array always swaps.
  for (int seed = 0; seed < 50; ++seed) {
    auto e = base;
    ShuffleArray(e, seed);
    for (int i = 0; i < 20; ++i) EXPECT_NE(e[i], i) << "seed " << seed;
    std::vector<int> two{1, 2};
    ShuffleArray(two);
    // With two elements, moving both leaves one possible order, so this holds even without a seed.
    EXPECT_EQ(two, (std::vector<int>{2, 1}));
  }
  // A two-element list sometimes stays.
  bool stayed = false, swapped = false;
  // Tries seeds until both orders have been seen, at most 64 of them.
  for (int seed = 0; seed < 64 && !(stayed && swapped); ++seed) {
    std::vector<int> two{1, 2};
    Shuffle(two, seed);
    (two[0] == 1 ? stayed : swapped) = true;
  }
  EXPECT_TRUE(stayed && swapped);
  std::vector<int> one{5}, none;
  Shuffle(one);
  ShuffleArray(none);
  EXPECT_EQ(one, std::vector<int>{5});
}

TEST(Extensions, NullAndEmptyTexts) {
  EXPECT_TRUE(Ext::IsNullOrEmpty(platform::Str::Null()));
  EXPECT_TRUE(Ext::IsNullOrEmpty(std::string()));
  // The cast picks the const char* form, which must accept a null pointer without reading from it.
  EXPECT_TRUE(Ext::IsNullOrEmpty(static_cast<const char*>(nullptr)));
  // A space counts as content; the text is not trimmed first.
  EXPECT_FALSE(Ext::IsNullOrEmpty(" "));
  EXPECT_FALSE(Ext::IsNonEmpty(""));
  EXPECT_FALSE(Ext::IsNonEmpty(platform::Str::Null()));
  EXPECT_TRUE(Ext::IsNonEmpty(" "));
  EXPECT_TRUE(Ext::IsNonEmpty(std::string_view("x")));
}

}  // namespace data_utils_test
