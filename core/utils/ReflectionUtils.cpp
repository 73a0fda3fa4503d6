/*
 * Converts texts and record values to numbers, booleans and date-times, and builds the platform's
 * type names. The ValueTo functions switch on the kind held, convert numbers directly and hand
 * texts to the matching TextTo function. Failure is an empty optional, not an exception.
 * ConvertValue in the header narrows the 64-bit results to smaller types with its own range
 * checks.
 */
#include "core/utils/ReflectionUtils.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "core/utils/Numeric.h"
#include "platform/records/Json.h"

namespace KDR::DataModel::Utils {

namespace detail {

// The marker is erased before the colons are replaced, since it contains "::" itself:
// "KDR::(anonymous namespace)::Card" becomes "KDR::Card", then "KDR.Card". A single colon is
// copied unchanged.
std::string DottedName(std::string name) {
  static constexpr std::string_view kAnonymous = "(anonymous namespace)::";
  for (std::size_t p; (p = name.find(kAnonymous)) != std::string::npos;) name.erase(p, kAnonymous.size());
  std::string out;
  out.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      out += '.';
      ++i;
    } else {
      out += name[i];
    }
  }
  return out;
}

// Goes by size and signedness alone, so distinct C++ types of equal width share one name. Any
// integer size other than 1, 2 or 4 is named as 64-bit.
std::string PrimitiveTypeName(bool isSigned, std::size_t size, bool isFloat) {
  if (isFloat) return size <= 4 ? "System.Single" : "System.Double";
  switch (size) {
    case 1: return isSigned ? "System.SByte" : "System.Byte";
    case 2: return isSigned ? "System.Int16" : "System.UInt16";
    case 4: return isSigned ? "System.Int32" : "System.UInt32";
    default: return isSigned ? "System.Int64" : "System.UInt64";
  }
}

}  // namespace detail

std::vector<std::string> SplitMemberText(std::string_view text) {
  std::vector<std::string> words;
  std::size_t start = 0;
  for (;;) {
    std::size_t sp = text.find(' ', start);
    if (sp == std::string_view::npos) {
      // The rest after the last space is added even when empty, so the result has at least one
      // word: "" gives one empty word, and "a " gives "a" and an empty word.
      words.emplace_back(text.substr(start));
      return words;
    }
    words.emplace_back(text.substr(start, sp - start));
    start = sp + 1;
  }
}

namespace {

std::string_view Trim(std::string_view s) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts are needed because std::tolower is undefined for negative char values, which bytes
  // above 127 can be.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Integer text: an optional sign, then digits.
template <class I>
std::optional<I> ParseInteger(std::string_view text) {
  std::string_view s = Trim(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // After the one sign a digit must follow, so "", "+" and "+-5" are refused.
  if (s.empty() || !std::isdigit(static_cast<unsigned char>(s.front()))) return std::nullopt;
  uint64_t magnitude = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), magnitude);
  // Overflow of 64 bits is refused, and so is anything left after the digits, as in "12a" or
  // "1.0".
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  if constexpr (std::is_signed_v<I>) {
    if (negative) {
      // The negative range reaches one further than the positive: a magnitude of
      // 9223372036854775808 is accepted here but refused without the minus sign. Subtracting from
      // zero in unsigned arithmetic avoids signed overflow: for "-5" it wraps to 2^64 - 5, which
      // the cast turns into -5.
      if (magnitude > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + 1) return std::nullopt;
      return static_cast<I>(0 - magnitude);
    }
    if (magnitude > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return static_cast<I>(magnitude);
  } else {
    // "-0" is a valid unsigned zero; "-1" is not.
    if (negative && magnitude != 0) return std::nullopt;
    return static_cast<I>(magnitude);
  }
}

std::optional<int64_t> DoubleToInt64(double d) {
  if (!std::isfinite(d)) return std::nullopt;
  double r = Numeric::RoundHalfEven(d);
  // The bounds are -2^63 and 2^63, both exact as doubles. The upper test must be >= because the
  // largest int64_t, 2^63 - 1, has no exact double. An out-of-range cast would be undefined.
  if (r < -9223372036854775808.0 || r >= 9223372036854775808.0) return std::nullopt;
  return static_cast<int64_t>(r);
}

std::optional<uint64_t> DoubleToUInt64(double d) {
  if (!std::isfinite(d)) return std::nullopt;
  double r = Numeric::RoundHalfEven(d);
  // The range is tested after rounding, so -0.4 rounds to zero and is accepted, while -0.6 rounds
  // to -1 and is refused.
  if (r < 0 || r >= 18446744073709551616.0) return std::nullopt;
  return static_cast<uint64_t>(r);
}

// For a number text out of the double range: whether it is below the smallest value (not above the
// largest).
bool TooSmall(std::string_view digits) {
  // An exponent decides by its sign, as in "1e-400". Without one, the number counts as too small
  // when its integer part is all zeros.
  std::size_t e = digits.find_first_of("eE");
  if (e != std::string_view::npos) return e + 1 < digits.size() && digits[e + 1] == '-';
  std::size_t point = digits.find('.');
  return digits.substr(0, point).find_first_not_of('0') == std::string_view::npos;
}

}  // namespace

std::optional<int64_t> TextToInt64(std::string_view text) { return ParseInteger<int64_t>(text); }
std::optional<uint64_t> TextToUInt64(std::string_view text) { return ParseInteger<uint64_t>(text); }

std::optional<double> TextToDouble(std::string_view text) {
  std::string_view s = Trim(text);
  std::string_view body = s;
  bool negative = false;
  if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
    negative = body.front() == '-';
    body.remove_prefix(1);
  }
  // NaN is compared with the sign still on, so "-NaN" does not match, while "-Infinity" is matched
  // through body.
  if (EqualsIgnoreCase(s, "NaN")) return std::nan("");
  if (EqualsIgnoreCase(body, "Infinity")) return negative ? -HUGE_VAL : HUGE_VAL;
  // Group separators may stand anywhere in the integer part, as the platform allows.
  std::string digits;
  digits.reserve(body.size());
  bool seenPoint = false, seenExponent = false, seenDigit = false;
  for (char c : body) {
    if (c == ',' && !seenPoint && !seenExponent) {
      // "1,234.5" is read as 1234.5, but ",5" is refused. A comma after the point or exponent is
      // copied to digits, where it stops the parser short and fails the text.
      if (!seenDigit) return std::nullopt;
      continue;
    }
    if (c == '.') seenPoint = true;
    if (c == 'e' || c == 'E') seenExponent = true;
    if (std::isdigit(static_cast<unsigned char>(c)) && !seenExponent) seenDigit = true;
    digits += c;
  }
  // Words such as "inf", which from_chars would accept, are stopped here, as is a bare exponent
  // like "e5".
  if (!seenDigit) return std::nullopt;
  double d = 0;
  auto r = std::from_chars(digits.data(), digits.data() + digits.size(), d, std::chars_format::general);
  // Checked before the error code, because from_chars consumes the whole number even when it is
  // out of range.
  if (r.ptr != digits.data() + digits.size()) return std::nullopt;
  if (r.ec == std::errc::result_out_of_range) {
    // from_chars leaves d unset on a range error and does not tell which end was passed: "1e-400"
    // becomes 0 and "1e400" infinity.
    d = TooSmall(digits) ? 0.0 : HUGE_VAL;  // as the platform reads it
  } else if (r.ec != std::errc()) {
    return std::nullopt;
  }
  return negative ? -d : d;
}

std::optional<bool> TextToBool(std::string_view text) {
  std::string_view s = Trim(text);
  while (!s.empty() && s.back() == '\0') s.remove_suffix(1);
  if (EqualsIgnoreCase(s, "True")) return true;
  if (EqualsIgnoreCase(s, "False")) return false;
  return std::nullopt;
}

std::optional<platform::DateTime> TextToDateTime(std::string_view text) {
  platform::DateTime out;
  if (!platform::DateTimeFromIso(Trim(text), out)) return std::nullopt;
  return out;
}

// A float value of 3.5 rounds to 4, but the text "3.5" gives none, because texts take the integer
// parser.
std::optional<int64_t> ValueToInt64(const RecordValue& v) {
  switch (v.kind()) {
    case RecordValue::Kind::Bool: return *v.AsBool() ? 1 : 0;
    case RecordValue::Kind::Int: return *v.AsInt();
    case RecordValue::Kind::UInt:
      if (*v.AsUInt() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
      return static_cast<int64_t>(*v.AsUInt());
    case RecordValue::Kind::Float: return DoubleToInt64(*v.AsFloat());
    case RecordValue::Kind::Text: return TextToInt64(*v.AsText());
    default: return std::nullopt;
  }
}

std::optional<uint64_t> ValueToUInt64(const RecordValue& v) {
  switch (v.kind()) {
    case RecordValue::Kind::Bool: return *v.AsBool() ? 1u : 0u;
    case RecordValue::Kind::Int:
      if (*v.AsInt() < 0) return std::nullopt;
      return static_cast<uint64_t>(*v.AsInt());
    case RecordValue::Kind::UInt: return *v.AsUInt();
    case RecordValue::Kind::Float: return DoubleToUInt64(*v.AsFloat());
    case RecordValue::Kind::Text: return TextToUInt64(*v.AsText());
    default: return std::nullopt;
  }
}

// Integers beyond 2^53 may lose their low digits: 9007199254740993 becomes 9007199254740992.
std::optional<double> ValueToDouble(const RecordValue& v) {
  switch (v.kind()) {
    case RecordValue::Kind::Bool: return *v.AsBool() ? 1.0 : 0.0;
    case RecordValue::Kind::Int: return static_cast<double>(*v.AsInt());
    case RecordValue::Kind::UInt: return static_cast<double>(*v.AsUInt());
    case RecordValue::Kind::Float: return *v.AsFloat();
    case RecordValue::Kind::Text: return TextToDouble(*v.AsText());
    default: return std::nullopt;
  }
}

// The number 1 is true, but the text "1" gives none: texts must spell the word.
std::optional<bool> ValueToBool(const RecordValue& v) {
  switch (v.kind()) {
    case RecordValue::Kind::Bool: return *v.AsBool();
    case RecordValue::Kind::Int: return *v.AsInt() != 0;
    case RecordValue::Kind::UInt: return *v.AsUInt() != 0;
    case RecordValue::Kind::Float: return *v.AsFloat() != 0;
    case RecordValue::Kind::Text: return TextToBool(*v.AsText());
    default: return std::nullopt;
  }
}

std::optional<platform::DateTime> ValueToDateTime(const RecordValue& v) {
  if (const auto* d = v.AsDateTime()) return *d;
  if (const auto* t = v.AsText()) return TextToDateTime(*t);
  return std::nullopt;
}

std::string DateTimeText(platform::DateTime v) { return platform::DateTimeToIso(v); }
std::string NumberText(double v) { return Numeric::ToText(v); }
// Passes the float on unwidened: as a double, 0.1f is about 0.10000000149.
std::string NumberText(float v) { return Numeric::ToText(v); }

}  // namespace KDR::DataModel::Utils
