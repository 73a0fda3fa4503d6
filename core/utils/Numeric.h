#pragma once
// The numeric rules the game relies on, in one place. Every folder calls these instead of
// re-deriving them:
//   - 32-bit counters wrap (two's complement);
//   - integer division truncates toward zero; dividing by zero, or MinValue by -1, throws;
//   - conversions from floating point truncate, saturate at the 32-bit range, NaN gives 0;
//   - Round / RoundToInt go half to even (2.5 -> 2, 3.5 -> 4);
//   - number texts follow the invariant culture ('.' decimal point, ',' groups, '-' sign):
//       FormatD(5, 2) "05"   FormatF(2.675f, 2) "2.68"   FormatN(1234567, 0) "1,234,567"
//       Format(34.56f, "0.#") "34.6"   Format(7, "00") "07"   ToText(0.1f) "0.1"
//     Fixed and custom formats round the value's shortest round-trip decimal text half away from
//     zero, so a float prints as the number it reads as (2.675f -> "2.68"); a value that rounds to
//     zero has no minus sign;
//   - composite formats: FormatText("{0:D2}:{1:D2}", 5, 7) "05:07", with "{{"/"}}" escapes and
//     ",width" alignment; a bad format or an argument index past the end throws FormatError.
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/utils/EnumNames.h"
#include "platform/engine/Vector.h"

namespace KDR::Numeric {

// ---- 32-bit wrap-around
constexpr int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }
constexpr int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
// Cell steps wrap the same way, coordinate by coordinate.
inline platform::Vector2Int WrapAdd(platform::Vector2Int a, platform::Vector2Int b) {
  return {WrapAdd(a.x, b.x), WrapAdd(a.y, b.y)};
}
constexpr int32_t WrapSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
constexpr int32_t WrapMul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
constexpr int32_t WrapNeg(int32_t a) { return static_cast<int32_t>(0u - static_cast<uint32_t>(a)); }

// ---- truncating division: DivideByZeroError for b == 0, std::overflow_error for MinValue / -1
int32_t Div(int32_t a, int32_t b);
int64_t Div(int64_t a, int64_t b);
int32_t Rem(int32_t a, int32_t b);  // sign of a
int64_t Rem(int64_t a, int64_t b);

// ---- floating point to integer: truncation toward zero, saturating, NaN -> 0
int32_t ToInt32(double v);
int64_t ToInt64(double v);

// ---- rounding
double RoundHalfEven(double v);
float RoundHalfEven(float v);
double RoundHalfAwayFromZero(double v);
// Half to even at `digits` decimals (0..15), as Math.Round(value, digits).
double Round(double v, int digits);
int32_t RoundToInt(float v);  // half to even, then saturating
int32_t FloorToInt(float v);
int32_t CeilToInt(float v);

// ---- number texts (invariant culture)
// "D<n>": at least `minDigits` digits, zero-padded; a negative value is "-" and the digits (-05).
std::string FormatD(int64_t v, int minDigits = 1);
void AppendD(std::string& out, int64_t v, int minDigits = 1);
// "F<n>": exactly `decimals` decimals.
std::string FormatF(double v, int decimals);
std::string FormatF(float v, int decimals);
// "N<n>": as F with thousands groups.
std::string FormatN(double v, int decimals);
std::string FormatN(float v, int decimals);
// The default text of a number, as text concatenation writes it: shortest round trip; scientific
// (1E+07, 1.5E-05) from 10^7 for float and 10^15 for double, or below 10^-4.
std::string ToText(float v);
std::string ToText(double v);
// One format string: standard "D<n>" (integers only), "F<n>", "N<n>", "G", "X<n>" (integers only),
// or a custom pattern of '0', '#', '.', ',' with literal text around it ("0.#", "00", "#,##0.00").
// A standard letter that is not one of these throws FormatError.
std::string Format(int64_t v, std::string_view spec);
std::string Format(double v, std::string_view spec);
std::string Format(float v, std::string_view spec);
std::string Format(int32_t v, std::string_view spec);  // "X" writes the 32 bits

// ---- composite formatting
// One argument of a composite format: a number, a text, a bool ("True"/"False") or a GAME_ENUM
// value (its member name). Texts are viewed, not copied: the argument must outlive the call.
class FormatArg {
 public:
  enum class Kind { Int, UInt, Float, Double, Text, Bool, Enum };
  template <class I>
  requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char>) FormatArg(I v)
      : kind_(std::is_signed_v<I> ? Kind::Int : Kind::UInt), wide_(sizeof(I) > 4) {  // NOLINT
    if constexpr (std::is_signed_v<I>)
      i_ = v;
    else
      u_ = v;
  }
  FormatArg(bool v) : kind_(Kind::Bool), i_(v) {}                                                    // NOLINT
  FormatArg(float v) : kind_(Kind::Float), f_(v) {}                                                  // NOLINT
  FormatArg(double v) : kind_(Kind::Double), d_(v) {}                                                // NOLINT
  FormatArg(std::string_view v) : kind_(Kind::Text), s_(v) {}                                        // NOLINT
  FormatArg(const std::string& v) : kind_(Kind::Text), s_(v) {}                                      // NOLINT
  FormatArg(const char* v) : kind_(Kind::Text), s_(v ? std::string_view(v) : std::string_view()) {}  // NOLINT
  template <GameEnum E>
  FormatArg(E v) : kind_(Kind::Enum), i_(static_cast<int64_t>(v)), table_(&EnumTableOf<E>()) {}  // NOLINT

  // Writes the argument with `spec` (may be empty) to `out`.
  void AppendTo(std::string& out, std::string_view spec) const;

 private:
  Kind kind_;
  bool wide_ = false;  // hexadecimal writes 64 bits instead of 32
  int64_t i_ = 0;
  uint64_t u_ = 0;
  float f_ = 0;
  double d_ = 0;
  std::string_view s_;
  const detail::EnumTable* table_ = nullptr;
};

void AppendFormat(std::string& out, std::string_view format, std::initializer_list<FormatArg> args);
std::string FormatText(std::string_view format, std::initializer_list<FormatArg> args);
template <class... A>
std::string FormatText(std::string_view format, const A&... args) {
  return FormatText(format, {FormatArg(args)...});
}

}  // namespace KDR::Numeric
