/*
 * Fixes the exact results of the number helpers: wrapping 32-bit arithmetic, checked division,
 * conversion from floating point, rounding, number texts, and the enum names that composite
 * formatting prints. The formatting cases are tables of input and expected text that print the
 * failing input, so a new case is one more row. Two rounding rules live side by side and must not
 * be mixed: Round and RoundToInt take a half to the even neighbour, while the F and N formats take
 * it away from zero.
 */
#include "core/utils/Numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/utils/EnumNames.h"
#include "core/utils/Errors.h"

namespace numeric_test {

using namespace KDR::Numeric;

namespace sample {
// Plum has no number and follows Pear, so it is 3. Alias repeats 2 to show which name a shared
// value gets.
GAME_ENUM(Fruit, int32_t, Apple = 0, Pear = 2, Plum, Alias = 2)
}

TEST(Numeric, WrapAroundArithmetic) {
  EXPECT_EQ(WrapAdd(INT32_MAX, 1), INT32_MIN);
  EXPECT_EQ(WrapSub(INT32_MIN, 1), INT32_MAX);
  // 65536 squared is 2^32, whose low 32 bits are all zero.
  EXPECT_EQ(WrapMul(65536, 65536), 0);
  // 46341 squared is 2147488281, just past INT32_MAX; taking off 2^32 gives -2147479015.
  EXPECT_EQ(WrapMul(46341, 46341), -2147479015);
  // 2147483648 does not fit in 32 bits, so the negation wraps back to the same value.
  EXPECT_EQ(WrapNeg(INT32_MIN), INT32_MIN);
  EXPECT_EQ(Wrap(int64_t{1} << 32 | 5), 5);
  EXPECT_EQ(Wrap(-1), -1);
}

TEST(Numeric, DivisionTruncatesAndRefusesWhatThePlatformRefuses) {
  EXPECT_EQ(Div(7, 2), 3);
  EXPECT_EQ(Div(-7, 2), -3);
  // The remainder takes the sign of the dividend, to match truncation toward zero: -3 * 2 + -1 =
  // -7.
  EXPECT_EQ(Rem(-7, 2), -1);
  EXPECT_EQ(Div(int64_t{-9}, int64_t{4}), -2);
  EXPECT_THROW(Div(1, 0), KDR::DivideByZeroError);
  EXPECT_THROW(Rem(1, 0), KDR::DivideByZeroError);
  EXPECT_THROW(Div(INT32_MIN, -1), std::overflow_error);
  // The quotient 2147483648 does not fit, and C++ leaves the remainder undefined as well, so the
  // helper has to refuse before it divides.
  EXPECT_THROW(Rem(INT32_MIN, -1), std::overflow_error);
  EXPECT_THROW(Div(INT64_MIN, int64_t{-1}), std::overflow_error);
}

TEST(Numeric, FloatToIntegerTruncatesAndSaturates) {
  EXPECT_EQ(ToInt32(2.9), 2);
  EXPECT_EQ(ToInt32(-2.9), -2);
  // A plain C++ cast is undefined for values out of range and for NaN, so both get a fixed answer:
  // the nearest limit, or 0.
  EXPECT_EQ(ToInt32(1e20), INT32_MAX);
  EXPECT_EQ(ToInt32(-1e20), INT32_MIN);
  EXPECT_EQ(ToInt32(std::nan("")), 0);
  EXPECT_EQ(ToInt64(1e300), INT64_MAX);
}

TEST(Numeric, RoundingGoesHalfToEven) {
  // 0.49999997f is the largest float below one half. Adding 0.5 and flooring would turn it into 1,
  // because the float sum rounds up to 1.0.
  const struct {
    float in;
    int32_t out;
  } cases[] = {{0.5f, 0},  {1.5f, 2}, {2.5f, 2}, {-0.5f, 0},       {-1.5f, -2},       {-2.5f, -2},
               {-0.4f, 0}, {0.6f, 1}, {3.5f, 4}, {0.49999997f, 0}, {1e10f, INT32_MAX}};
  for (const auto& c : cases) EXPECT_EQ(RoundToInt(c.in), c.out) << c.in;
  EXPECT_EQ(RoundHalfEven(2.5), 2.0);
  EXPECT_EQ(RoundHalfEven(-3.5), -4.0);
  EXPECT_EQ(RoundHalfAwayFromZero(2.5), 3.0);
  // 0.125 and 1.125 are exact in binary, so these are true ties: 12.5 and 112.5 hundredths go to
  // the even 12 and 112.
  EXPECT_DOUBLE_EQ(Round(0.125, 2), 0.12);
  EXPECT_DOUBLE_EQ(Round(1.125, 2), 1.12);
  EXPECT_EQ(FloorToInt(-0.5f), -1);
  EXPECT_EQ(CeilToInt(0.1f), 1);
  EXPECT_THROW(Round(1.0, 16), std::out_of_range);
}

TEST(Numeric, StandardFormats) {
  // 2.5 as F0 gives 3, unlike RoundToInt. A negative value that rounds to zero loses its sign, as
  // -0.001 shows, and a carry may add a digit, as 9.995 becomes 10.00.
  const struct {
    double value;
    const char* spec;
    const char* text;
  } doubles[] = {
      {5.5, "F2", "5.50"},
      {15.5, "F1", "15.5"},
      {150, "F0", "150"},
      {2.5, "F0", "3"},
      {-2.5, "F0", "-3"},
      {0.125, "F2", "0.13"},
      {-0.001, "F2", "0.00"},
      {9.995, "F2", "10.00"},
      {1234567.891, "N0", "1,234,568"},
      {-1234.5, "N1", "-1,234.5"},
      {999.5, "N0", "1,000"},
      {0.5, "N0", "1"},
      {12.345, "G", "12.345"},
      {12345.678, "G3", "1.23E+04"},
      {0.000012, "G", "1.2E-05"},
      {1.5, "F", "1.50"},
  };
  for (const auto& c : doubles) EXPECT_EQ(Format(c.value, c.spec), c.text) << c.value << " " << c.spec;

  // The width of D counts digits without the sign, so -5 as D2 is "-05". The case of X decides the
  // case of the hex digits.
  const struct {
    int64_t value;
    const char* spec;
    const char* text;
  } ints[] = {{5, "D2", "05"},     {-5, "D2", "-05"},  {123, "D2", "123"},    {0, "D1", "0"},
              {7, "00", "07"},     {-7, "00", "-07"},  {1234, "N0", "1,234"}, {255, "X", "FF"},
              {255, "x4", "00ff"}, {42, "F1", "42.0"}, {42, "", "42"}};
  for (const auto& c : ints) EXPECT_EQ(Format(c.value, c.spec), c.text) << c.value << " " << c.spec;
  // The argument's type sets the width: -1 gives 8 digits as int32_t and 16 as int64_t.
  EXPECT_EQ(Format(int32_t{-1}, "X"), "FFFFFFFF");
  EXPECT_EQ(Format(int64_t{-1}, "X"), "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(FormatText("{0:X} {1:X}", -1, int64_t{-1}), "FFFFFFFF FFFFFFFFFFFFFFFF");
  EXPECT_EQ(FormatD(-5, 2), "-05");
  EXPECT_EQ(FormatF(2.675f, 2), "2.68");  // the float's own digits, not its binary expansion
  EXPECT_THROW(Format(1.5, "D2"), KDR::FormatError);
  EXPECT_THROW(Format(1.5, "Q"), KDR::FormatError);
}

TEST(Numeric, CustomFormats) {
  // A # shows a digit only where one is needed and a 0 forces one, so 0.5 as "#.##" is ".5" and
  // zero as "#" is empty.
  const struct {
    float value;
    const char* spec;
    const char* text;
  } cases[] = {{34.567f, "0.#", "34.6"},
               {1.0f, "0.#", "1"},
               {1.5f, "0.#", "1.5"},
               {0.04f, "0.#", "0"},
               {-0.04f, "0.#", "0"},
               {-5000, "0.#", "-5000"},
               {0.95f, "0.#", "1"},
               {0.5f, "#.##", ".5"},
               {0, "#", ""},
               {1234.5f, "#,##0.00", "1,234.50"},
               {5, "00", "05"},
               {12.3f, "0.00 'pts'", "12.30 pts"},
               {7, "[0]", "[7]"}};
  for (const auto& c : cases) EXPECT_EQ(Format(c.value, c.spec), c.text) << c.value << " " << c.spec;
}

TEST(Numeric, DefaultNumberText) {
  // Size alone does not choose the exponent form: 1e7f uses it, while the larger 16777216 stays
  // plain.
  const struct {
    float value;
    const char* text;
  } floats[] = {{0.1f, "0.1"},
                {100, "100"},
                {1234567, "1234567"},
                {1e7f, "1E+07"},
                {16777216, "16777216"},
                {1.5e-5f, "1.5E-05"},
                {0.0001f, "0.0001"},
                {-2.5f, "-2.5"},
                {0, "0"},
                {std::numeric_limits<float>::infinity(), "Infinity"}};
  for (const auto& c : floats) EXPECT_EQ(ToText(c.value), c.text) << c.value;
  EXPECT_EQ(ToText(1e15), "1E+15");
  EXPECT_EQ(ToText(123456789012345.0), "123456789012345");
  // The sum is not the double nearest 0.3, and it takes 17 digits to read back as the same value.
  EXPECT_EQ(ToText(0.1 + 0.2), "0.30000000000000004");
  EXPECT_EQ(ToText(std::nan("")), "NaN");
}

TEST(Numeric, CompositeFormatting) {
  EXPECT_EQ(FormatText("{0:D2}:{1:D2}:{2:D2}", 1, 2, 3), "01:02:03");
  EXPECT_EQ(FormatText("{0} Day {1}h", 2, 3), "2 Day 3h");
  EXPECT_EQ(FormatText("{{{0}}}", 5), "{5}");
  // A positive width pads on the left, a negative one on the right.
  EXPECT_EQ(FormatText("[{0,5}|{1,-4}]", 42, "ab"), "[   42|ab  ]");
  EXPECT_EQ(FormatText("{1}{0}{1}", "a", "b"), "bab");
  EXPECT_EQ(FormatText("{0} {1} {2}", true, 1.5f, 0.25), "True 1.5 0.25");
  EXPECT_EQ(FormatText("{0}/{1}", sample::Fruit::Plum, static_cast<sample::Fruit>(9)), "Plum/9");
  EXPECT_EQ(FormatText("no items"), "no items");

  // The texts are malformed, except "{2}", which asks for a third argument where two are given.
  const char* bad[] = {"{", "}", "{a}", "{0", "{0:D2", "{2}", "{0,}", "x}y"};
  for (const char* f : bad) EXPECT_THROW(FormatText(f, 1, 2), KDR::FormatError) << f;

  std::string out = "t=";
  AppendFormat(out, "{0:F1}", {2.25});
  EXPECT_EQ(out, "t=2.3");
}

TEST(EnumNames, NamesValuesAndParsing) {
  using sample::Fruit;
  EXPECT_EQ(KDR::EnumName(Fruit::Pear), "Pear");
  EXPECT_EQ(static_cast<int>(Fruit::Plum), 3);
  EXPECT_EQ(KDR::EnumName(Fruit::Plum), "Plum");
  EXPECT_EQ(KDR::EnumName(static_cast<Fruit>(-4)), "-4");
  EXPECT_EQ(KDR::EnumName(Fruit::Alias), "Pear");  // the first member of a value names it
  // The list follows the declaration and keeps duplicates, so the value 2 appears twice.
  EXPECT_EQ(KDR::EnumValues<Fruit>(), (std::vector<Fruit>{Fruit::Apple, Fruit::Pear, Fruit::Plum, Fruit::Alias}));
  EXPECT_EQ(KDR::EnumParse<Fruit>("Plum"), Fruit::Plum);
  EXPECT_FALSE(KDR::EnumParse<Fruit>("plum").has_value());
  EXPECT_TRUE(KDR::EnumIsDefined(Fruit::Apple));
  EXPECT_FALSE(KDR::EnumIsDefined(static_cast<Fruit>(1)));
}

}  // namespace numeric_test
