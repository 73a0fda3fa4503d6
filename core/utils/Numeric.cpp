#include "core/utils/Numeric.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "core/utils/Errors.h"

namespace KDR::Numeric {

// ---- integers

int32_t Div(int32_t a, int32_t b) {
  if (b == 0) throw DivideByZeroError();
  if (a == std::numeric_limits<int32_t>::min() && b == -1)
    throw std::overflow_error("Arithmetic operation resulted in an overflow.");
  return a / b;
}
int64_t Div(int64_t a, int64_t b) {
  if (b == 0) throw DivideByZeroError();
  if (a == std::numeric_limits<int64_t>::min() && b == -1)
    throw std::overflow_error("Arithmetic operation resulted in an overflow.");
  return a / b;
}
int32_t Rem(int32_t a, int32_t b) {
  if (b == 0) throw DivideByZeroError();
  if (a == std::numeric_limits<int32_t>::min() && b == -1)
    throw std::overflow_error("Arithmetic operation resulted in an overflow.");
  return a % b;
}
int64_t Rem(int64_t a, int64_t b) {
  if (b == 0) throw DivideByZeroError();
  if (a == std::numeric_limits<int64_t>::min() && b == -1)
    throw std::overflow_error("Arithmetic operation resulted in an overflow.");
  return a % b;
}

int32_t ToInt32(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

int64_t ToInt64(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
  if (v <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(v);
}

// ---- rounding

double RoundHalfEven(double v) {
  if (!std::isfinite(v)) return v;
  double r = std::round(v);  // half away from zero
  if (std::fabs(r - v) == 0.5) r = 2.0 * std::round(v / 2.0);
  return r;
}
float RoundHalfEven(float v) { return static_cast<float>(RoundHalfEven(static_cast<double>(v))); }
double RoundHalfAwayFromZero(double v) { return std::round(v); }

double Round(double v, int digits) {
  if (digits < 0 || digits > 15) throw std::out_of_range("Rounding digits must be between 0 and 15, inclusive.");
  if (!(std::fabs(v) < 1e16)) return v;
  double p = 1;
  for (int i = 0; i < digits; ++i) p *= 10;
  return RoundHalfEven(v * p) / p;
}

int32_t RoundToInt(float v) { return ToInt32(RoundHalfEven(static_cast<double>(v))); }
int32_t FloorToInt(float v) { return ToInt32(std::floor(static_cast<double>(v))); }
int32_t CeilToInt(float v) { return ToInt32(std::ceil(static_cast<double>(v))); }

// ---- decimal digits of a number

namespace {

// value = (neg ? -1 : 1) * 0.d1 d2 d3 ... * 10^point; no digits means zero.
struct Decimal {
  bool neg = false;
  char digits[32];
  int len = 0;
  int point = 0;
  bool nan = false, inf = false;

  bool IsZero() const { return len == 0; }
  void Trim() {
    while (len > 0 && digits[len - 1] == '0') --len;
    if (len == 0) point = 0;
  }
};

template <class F>
Decimal FromFloating(F v) {
  Decimal d;
  if (std::isnan(v)) {
    d.nan = true;
    return d;
  }
  if (std::isinf(v)) {
    d.inf = true;
    d.neg = v < 0;
    return d;
  }
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  const char* p = buf;
  if (*p == '-') {
    d.neg = true;
    ++p;
  }
  for (; p < r.ptr && *p != 'e'; ++p)
    if (*p != '.') d.digits[d.len++] = *p;
  int exp = 0;
  std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), r.ptr, exp);
  d.point = exp + 1;
  d.Trim();
  if (d.len == 0) d.neg = false;
  return d;
}

Decimal FromInteger(uint64_t mag, bool neg) {
  Decimal d;
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, mag);
  d.len = static_cast<int>(r.ptr - buf);
  for (int i = 0; i < d.len; ++i) d.digits[i] = buf[i];
  d.point = d.len;
  d.neg = neg && mag != 0;
  d.Trim();
  return d;
}

Decimal FromInt64(int64_t v) {
  uint64_t mag = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  return FromInteger(mag, v < 0);
}

// Keeps `keep` leading digits, rounding half away from zero on the next one.
void RoundToDigitCount(Decimal& d, int keep) {
  if (keep >= d.len) return;
  if (keep < 0) {
    d.len = 0;
  } else {
    bool up = d.digits[keep] >= '5';
    d.len = keep;
    if (up) {
      int i = keep - 1;
      for (; i >= 0; --i) {
        if (d.digits[i] == '9') {
          d.digits[i] = '0';
        } else {
          ++d.digits[i];
          break;
        }
      }
      if (i < 0) {  // 999 -> 1000
        for (int k = d.len; k > 0; --k) d.digits[k] = d.digits[k - 1];
        d.digits[0] = '1';
        ++d.len;
        ++d.point;
      }
    }
  }
  d.Trim();
  if (d.IsZero()) d.neg = false;
}

void RoundToDecimals(Decimal& d, int decimals) { RoundToDigitCount(d, d.point + decimals); }

char DigitAt(const Decimal& d, int position) {  // position 0 = first digit before nothing
  return position >= 0 && position < d.len ? d.digits[position] : '0';
}

// Integer digits (at least `minDigits`, "0" when none are needed), optionally grouped by three.
void AppendIntegerPart(std::string& out, const Decimal& d, int minDigits, bool grouped) {
  int count = d.point > 0 ? d.point : 0;
  int total = count > minDigits ? count : minDigits;
  for (int i = 0; i < total; ++i) {
    int fromLeft = i - (total - count);  // index into the integer digits, negative = padding
    out.push_back(fromLeft < 0 ? '0' : DigitAt(d, fromLeft));
    int remaining = total - 1 - i;
    if (grouped && remaining > 0 && remaining % 3 == 0) out.push_back(',');
  }
}

void AppendFraction(std::string& out, const Decimal& d, int decimals) {
  for (int k = 0; k < decimals; ++k) out.push_back(DigitAt(d, d.point + k));
}

bool AppendSpecial(std::string& out, const Decimal& d) {
  if (d.nan) {
    out += "NaN";
    return true;
  }
  if (d.inf) {
    out += d.neg ? "-Infinity" : "Infinity";
    return true;
  }
  return false;
}

void AppendFixed(std::string& out, Decimal d, int decimals, bool grouped) {
  if (AppendSpecial(out, d)) return;
  RoundToDecimals(d, decimals);
  if (d.neg) out.push_back('-');
  AppendIntegerPart(out, d, 1, grouped);
  if (decimals > 0) {
    out.push_back('.');
    AppendFraction(out, d, decimals);
  }
}

void AppendScientific(std::string& out, const Decimal& d) {
  if (d.neg) out.push_back('-');
  out.push_back(d.digits[0]);
  if (d.len > 1) {
    out.push_back('.');
    out.append(d.digits + 1, d.digits + d.len);
  }
  int exp = d.point - 1;
  out.push_back('E');
  out.push_back(exp < 0 ? '-' : '+');
  int a = exp < 0 ? -exp : exp;
  if (a < 10) out.push_back('0');
  out += std::to_string(a);
}

// The general form: plain digits unless the point lies beyond `maxDigits` or below 10^-4.
void AppendGeneral(std::string& out, const Decimal& d, int maxDigits) {
  if (AppendSpecial(out, d)) return;
  if (d.IsZero()) {
    out.push_back('0');
    return;
  }
  int limit = d.len > maxDigits ? d.len : maxDigits;
  if (d.point > limit || d.point < -3) {
    AppendScientific(out, d);
    return;
  }
  if (d.neg) out.push_back('-');
  AppendIntegerPart(out, d, 1, false);
  int decimals = d.len - d.point;
  if (decimals > 0) {
    out.push_back('.');
    AppendFraction(out, d, decimals);
  }
}

void AppendGeneralPrecision(std::string& out, Decimal d, int precision, int defaultDigits) {
  if (precision <= 0) {
    AppendGeneral(out, d, defaultDigits);
    return;
  }
  if (AppendSpecial(out, d)) return;
  RoundToDigitCount(d, precision);
  if (d.IsZero()) {
    out.push_back('0');
    return;
  }
  if (d.point > precision || d.point < -3) {
    AppendScientific(out, d);
    return;
  }
  AppendGeneral(out, d, precision);
}

// Custom patterns: '0' a digit that is always written, '#' a digit written when significant,
// '.' the decimal point, ',' between integer placeholders groups by three; quoted text, a
// backslash-escaped character and every other character are copied.
void AppendCustom(std::string& out, Decimal d, std::string_view pattern) {
  if (AppendSpecial(out, d)) return;
  std::size_t first = std::string_view::npos, last = 0;
  int minInt = 0, minFrac = 0, maxFrac = 0;
  bool grouped = false, inFraction = false, quoted = false;
  char quote = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (quoted) {
      if (c == quote) quoted = false;
      continue;
    }
    if (c == '\'' || c == '"') {
      quoted = true;
      quote = c;
      continue;
    }
    if (c == '\\') {
      ++i;
      continue;
    }
    if (c != '0' && c != '#' && c != '.' && c != ',') continue;
    if (first == std::string_view::npos) first = i;
    last = i;
    if (c == '.') {
      inFraction = true;
    } else if (c == ',') {
      if (!inFraction) grouped = true;
    } else if (inFraction) {
      ++maxFrac;
      if (c == '0') minFrac = maxFrac;
    } else if (c == '0' || minInt > 0) {
      ++minInt;  // a '#' left of a '0' still counts once a '0' was seen: "0#" -> two digits
    }
  }
  const auto appendLiteral = [&](std::string_view lit) {
    bool q = false;
    char qc = 0;
    for (std::size_t i = 0; i < lit.size(); ++i) {
      char c = lit[i];
      if (q) {
        if (c == qc)
          q = false;
        else
          out.push_back(c);
      } else if (c == '\'' || c == '"') {
        q = true;
        qc = c;
      } else if (c == '\\') {
        if (i + 1 < lit.size()) out.push_back(lit[++i]);
      } else {
        out.push_back(c);
      }
    }
  };
  if (first == std::string_view::npos) {  // no placeholder at all
    if (d.neg) out.push_back('-');
    appendLiteral(pattern);
    return;
  }
  RoundToDecimals(d, maxFrac);
  if (d.neg) out.push_back('-');
  appendLiteral(pattern.substr(0, first));
  if (d.point > 0 || minInt > 0) AppendIntegerPart(out, d, minInt, grouped);
  int frac = d.len - d.point;
  if (frac < minFrac) frac = minFrac;
  if (frac > maxFrac) frac = maxFrac;
  if (frac > 0) {
    out.push_back('.');
    AppendFraction(out, d, frac);
  }
  appendLiteral(pattern.substr(last + 1));
}

struct StandardSpec {
  char letter = 0;
  int precision = -1;  // -1: none given
};

bool ParseStandard(std::string_view spec, StandardSpec& out) {
  if (spec.empty() || spec.size() > 3) return false;
  char c = spec[0];
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  int p = -1;
  if (spec.size() > 1) {
    p = 0;
    for (std::size_t i = 1; i < spec.size(); ++i) {
      if (spec[i] < '0' || spec[i] > '9') return false;
      p = p * 10 + (spec[i] - '0');
    }
  }
  out.letter = static_cast<char>(c >= 'a' ? c - 32 : c);
  out.precision = p;
  return true;
}

[[noreturn]] void BadSpec(std::string_view spec) {
  throw FormatError("Format specifier '" + std::string(spec) + "' was invalid.");
}

void AppendHex(std::string& out, uint64_t bits, int minDigits, bool upper) {
  char buf[17];
  int n = 0;
  do {
    int nib = static_cast<int>(bits & 0xF);
    buf[n++] = static_cast<char>(nib < 10 ? '0' + nib : (upper ? 'A' : 'a') + nib - 10);
    bits >>= 4;
  } while (bits);
  for (int i = n; i < minDigits; ++i) out.push_back('0');
  while (n > 0) out.push_back(buf[--n]);
}

void AppendNumber(std::string& out, const Decimal& d, std::string_view spec, int generalDigits, bool integral,
                  uint64_t bits) {
  if (spec.empty()) {
    AppendGeneral(out, d, generalDigits);
    return;
  }
  StandardSpec s;
  if (!ParseStandard(spec, s)) {
    AppendCustom(out, d, spec);
    return;
  }
  switch (s.letter) {
    case 'D':
      if (!integral) BadSpec(spec);
      if (d.neg) out.push_back('-');
      AppendIntegerPart(out, d, s.precision < 1 ? 1 : s.precision, false);
      return;
    case 'X':
      if (!integral) BadSpec(spec);
      AppendHex(out, bits, s.precision, spec[0] == 'X');
      return;
    case 'F': AppendFixed(out, d, s.precision < 0 ? 2 : s.precision, false); return;
    case 'N': AppendFixed(out, d, s.precision < 0 ? 2 : s.precision, true); return;
    case 'G': AppendGeneralPrecision(out, d, s.precision, generalDigits); return;
    case 'R': AppendGeneral(out, d, generalDigits); return;
    default: BadSpec(spec);
  }
}

constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;

void AppendInt64(std::string& out, int64_t v, std::string_view spec, uint64_t hexBits) {
  if (spec.empty()) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
    return;
  }
  AppendNumber(out, FromInt64(v), spec, 19, true, hexBits);
}

}  // namespace

void AppendD(std::string& out, int64_t v, int minDigits) {
  uint64_t mag = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, mag);
  int n = static_cast<int>(r.ptr - buf);
  if (v < 0) out.push_back('-');
  for (int i = n; i < minDigits; ++i) out.push_back('0');
  out.append(buf, r.ptr);
}

std::string FormatD(int64_t v, int minDigits) {
  std::string s;
  AppendD(s, v, minDigits);
  return s;
}

std::string FormatF(double v, int decimals) {
  std::string s;
  AppendFixed(s, FromFloating(v), decimals, false);
  return s;
}
std::string FormatF(float v, int decimals) {
  std::string s;
  AppendFixed(s, FromFloating(v), decimals, false);
  return s;
}
std::string FormatN(double v, int decimals) {
  std::string s;
  AppendFixed(s, FromFloating(v), decimals, true);
  return s;
}
std::string FormatN(float v, int decimals) {
  std::string s;
  AppendFixed(s, FromFloating(v), decimals, true);
  return s;
}

std::string ToText(float v) {
  std::string s;
  AppendGeneral(s, FromFloating(v), kFloatDigits);
  return s;
}
std::string ToText(double v) {
  std::string s;
  AppendGeneral(s, FromFloating(v), kDoubleDigits);
  return s;
}

std::string Format(int64_t v, std::string_view spec) {
  std::string s;
  AppendInt64(s, v, spec, static_cast<uint64_t>(v));
  return s;
}
std::string Format(int32_t v, std::string_view spec) {
  std::string s;
  AppendInt64(s, v, spec, static_cast<uint32_t>(v));
  return s;
}
std::string Format(double v, std::string_view spec) {
  std::string s;
  AppendNumber(s, FromFloating(v), spec, kDoubleDigits, false, 0);
  return s;
}
std::string Format(float v, std::string_view spec) {
  std::string s;
  AppendNumber(s, FromFloating(v), spec, kFloatDigits, false, 0);
  return s;
}

void FormatArg::AppendTo(std::string& out, std::string_view spec) const {
  switch (kind_) {
    case Kind::Int: {
      StandardSpec s;
      if (ParseStandard(spec, s) && s.letter == 'D') {
        AppendD(out, i_, s.precision);
        return;
      }
      AppendInt64(out, i_, spec, wide_ ? static_cast<uint64_t>(i_) : static_cast<uint32_t>(i_));
      return;
    }
    case Kind::UInt:
      if (spec.empty()) {
        out += std::to_string(u_);
        return;
      }
      AppendNumber(out, FromInteger(u_, false), spec, 20, true, u_);
      return;
    case Kind::Float: AppendNumber(out, FromFloating(f_), spec, kFloatDigits, false, 0); return;
    case Kind::Double: AppendNumber(out, FromFloating(d_), spec, kDoubleDigits, false, 0); return;
    case Kind::Text: out.append(s_); return;
    case Kind::Bool: out += i_ ? "True" : "False"; return;
    case Kind::Enum:
      if (const std::string* name = table_->Name(i_); name && spec.empty()) {
        out += *name;
        return;
      }
      AppendInt64(out, i_, spec, static_cast<uint32_t>(i_));
      return;
  }
}

void AppendFormat(std::string& out, std::string_view format, std::initializer_list<FormatArg> args) {
  const auto bad = [] { throw FormatError("Input string was not in a correct format."); };
  std::size_t i = 0, n = format.size();
  while (i < n) {
    char c = format[i];
    if (c == '}') {
      if (i + 1 < n && format[i + 1] == '}') {
        out.push_back('}');
        i += 2;
        continue;
      }
      bad();
    }
    if (c != '{') {
      std::size_t next = format.find_first_of("{}", i);
      if (next == std::string_view::npos) next = n;
      out.append(format.substr(i, next - i));
      i = next;
      continue;
    }
    if (i + 1 < n && format[i + 1] == '{') {
      out.push_back('{');
      i += 2;
      continue;
    }
    ++i;
    std::size_t index = 0;
    bool anyDigit = false;
    while (i < n && format[i] >= '0' && format[i] <= '9') {
      index = index * 10 + static_cast<std::size_t>(format[i] - '0');
      if (index > 1000000) bad();
      anyDigit = true;
      ++i;
    }
    if (!anyDigit) bad();
    while (i < n && format[i] == ' ') ++i;
    int width = 0;
    bool left = false;
    if (i < n && format[i] == ',') {
      ++i;
      while (i < n && format[i] == ' ') ++i;
      if (i < n && format[i] == '-') {
        left = true;
        ++i;
      }
      bool widthDigit = false;
      while (i < n && format[i] >= '0' && format[i] <= '9') {
        width = width * 10 + (format[i] - '0');
        if (width > 1000000) bad();
        widthDigit = true;
        ++i;
      }
      if (!widthDigit) bad();
      while (i < n && format[i] == ' ') ++i;
    }
    std::string_view spec;
    if (i < n && format[i] == ':') {
      std::size_t close = format.find('}', i + 1);
      if (close == std::string_view::npos) bad();
      spec = format.substr(i + 1, close - i - 1);
      if (spec.find('{') != std::string_view::npos) bad();
      i = close;
    }
    if (i >= n || format[i] != '}') bad();
    ++i;
    if (index >= args.size())
      throw FormatError(
          "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
    const FormatArg& arg = *(args.begin() + index);
    if (width == 0) {
      arg.AppendTo(out, spec);
      continue;
    }
    std::size_t at = out.size();
    arg.AppendTo(out, spec);
    std::size_t written = out.size() - at;
    if (written < static_cast<std::size_t>(width)) {
      std::size_t pad = static_cast<std::size_t>(width) - written;
      if (left)
        out.append(pad, ' ');
      else
        out.insert(at, pad, ' ');
    }
  }
}

std::string FormatText(std::string_view format, std::initializer_list<FormatArg> args) {
  std::string s;
  AppendFormat(s, format, args);
  return s;
}

}  // namespace KDR::Numeric
