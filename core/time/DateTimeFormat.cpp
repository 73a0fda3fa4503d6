#include "core/time/DateTimeFormat.h"

#include <cstdint>
#include <optional>

#include "core/utils/Culture.h"
#include "core/utils/Errors.h"
#include "core/utils/Numeric.h"

namespace KDR::Time {

using platform::DateTime;
using platform::DateTimeKind;
using platform::TimeSpan;

namespace {

constexpr std::string_view kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};
constexpr std::string_view kDayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                           "Thursday", "Friday", "Saturday"};

std::string_view StandardPattern(char c) {
  switch (c) {
    case 'd': return Culture::kShortDatePattern;
    case 'D': return Culture::kLongDatePattern;
    case 'f': return "dddd, dd MMMM yyyy HH:mm";
    case 'F': return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'g': return "MM/dd/yyyy HH:mm";
    case 'G': return "MM/dd/yyyy HH:mm:ss";
    case 'M':
    case 'm': return "MMMM dd";
    case 'o':
    case 'O': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
    case 'R':
    case 'r': return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 't': return Culture::kShortTimePattern;
    case 'T': return Culture::kLongTimePattern;
    case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'Y':
    case 'y': return "yyyy MMMM";
    default: return {};
  }
}

std::size_t RunLength(std::string_view p, std::size_t i) {
  std::size_t n = 1;
  while (i + n < p.size() && p[i + n] == p[i]) ++n;
  return n;
}

TimeSpan OffsetOf(DateTime dt) {
  if (dt.kind == DateTimeKind::Utc) return TimeSpan(0);
  return DateTime::LocalOffsetAtUtc(dt.ToUniversalTime());
}

void AppendOffset(std::string& out, TimeSpan off, int form) {  // form: 1 "+7", 2 "+07", 3 "+07:00"
  int64_t minutes = off.ticks / TimeSpan::kTicksPerMinute;
  out.push_back(minutes < 0 ? '-' : '+');
  if (minutes < 0) minutes = -minutes;
  Numeric::AppendD(out, minutes / 60, form == 1 ? 1 : 2);
  if (form == 3) {
    out.push_back(':');
    Numeric::AppendD(out, minutes % 60, 2);
  }
}

}  // namespace

std::string_view DayPeriodDesignator(DateTime dt) {
  return dt.Hour() < 12 ? Culture::kAMDesignator : Culture::kPMDesignator;
}

void AppendDateTime(std::string& out, DateTime dt, std::string_view pattern) {
  if (pattern.empty()) pattern = "G";
  if (pattern.size() == 1) {
    std::string_view standard = StandardPattern(pattern[0]);
    if (standard.empty()) throw FormatError("Input string was not in a correct format.");
    if (pattern[0] == 'R' || pattern[0] == 'r') dt = dt.ToUniversalTime();
    pattern = standard;
  }
  int year, month, day;
  year = dt.Year();
  month = dt.Month();
  day = dt.Day();
  for (std::size_t i = 0; i < pattern.size();) {
    char c = pattern[i];
    std::size_t n = RunLength(pattern, i);
    switch (c) {
      case 'y':
        if (n <= 2)
          Numeric::AppendD(out, year % 100, static_cast<int>(n));
        else
          Numeric::AppendD(out, year, static_cast<int>(n));
        break;
      case 'M':
        if (n <= 2)
          Numeric::AppendD(out, month, static_cast<int>(n));
        else if (n == 3)
          out.append(kMonthNames[month - 1].substr(0, 3));
        else
          out.append(kMonthNames[month - 1]);
        break;
      case 'd':
        if (n <= 2)
          Numeric::AppendD(out, day, static_cast<int>(n));
        else if (n == 3)
          out.append(kDayNames[dt.DayOfWeek()].substr(0, 3));
        else
          out.append(kDayNames[dt.DayOfWeek()]);
        break;
      case 'H': Numeric::AppendD(out, dt.Hour(), n >= 2 ? 2 : 1); break;
      case 'h': {
        int h = dt.Hour() % 12;
        Numeric::AppendD(out, h == 0 ? 12 : h, n >= 2 ? 2 : 1);
        break;
      }
      case 'm': Numeric::AppendD(out, dt.Minute(), n >= 2 ? 2 : 1); break;
      case 's': Numeric::AppendD(out, dt.Second(), n >= 2 ? 2 : 1); break;
      case 'f':
      case 'F': {
        if (n > 7) throw FormatError("Input string was not in a correct format.");
        int64_t frac = dt.ticks % TimeSpan::kTicksPerSecond;
        for (std::size_t k = n; k < 7; ++k) frac /= 10;
        std::string digits = Numeric::FormatD(frac, static_cast<int>(n));
        if (c == 'F') {
          while (!digits.empty() && digits.back() == '0') digits.pop_back();
          // A dot right before an all-zero 'F' run goes too, as in "ss.FFF".
          if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
        }
        out += digits;
        break;
      }
      case 't': {
        std::string_view d = DayPeriodDesignator(dt);
        out.append(n >= 2 ? d : d.substr(0, 1));
        break;
      }
      case 'K':
        if (dt.kind == DateTimeKind::Utc)
          out.push_back('Z');
        else if (dt.kind == DateTimeKind::Local)
          AppendOffset(out, OffsetOf(dt), 3);
        break;
      case 'z': AppendOffset(out, OffsetOf(dt), n >= 3 ? 3 : static_cast<int>(n)); break;
      case 'g': out.append("A.D."); break;
      case ':':
        out.push_back(Culture::kTimeSeparator);
        n = 1;
        break;
      case '/':
        out.push_back(Culture::kDateSeparator);
        n = 1;
        break;
      case '\'':
      case '"': {
        std::size_t close = pattern.find(c, i + 1);
        if (close == std::string_view::npos) throw FormatError("Cannot find a matching quote character.");
        out.append(pattern.substr(i + 1, close - i - 1));
        n = close - i + 1;
        break;
      }
      case '\\':
        if (i + 1 >= pattern.size()) throw FormatError("Input string was not in a correct format.");
        out.push_back(pattern[i + 1]);
        n = 2;
        break;
      case '%':
        n = 1;  // "%d" is the one-letter custom pattern "d"
        break;
      default: out.append(pattern.substr(i, n));
    }
    i += n;
  }
}

std::string FormatDateTime(DateTime dt, std::string_view pattern) {
  std::string s;
  AppendDateTime(s, dt, pattern);
  return s;
}

std::string ToText(DateTime dt) { return FormatDateTime(dt, "G"); }

// ---------------------------------------------------------------- reading

namespace {

struct Fields {
  int year = -1, month = -1, day = -1;
  int hour = -1, minute = 0, second = 0;
  int64_t fractionTicks = 0;
  int period = 0;  // 0 none, 1 AM, 2 PM
  std::optional<int> offsetMinutes;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

struct Cursor {
  std::string_view s;
  std::size_t i = 0;

  bool AtEnd() const { return i >= s.size(); }
  char Peek(std::size_t k = 0) const { return i + k < s.size() ? s[i + k] : '\0'; }
  bool Eat(char c) {
    if (Peek() != c) return false;
    ++i;
    return true;
  }
  void SkipSpaces() {
    while (!AtEnd() && (s[i] == ' ' || s[i] == '\t')) ++i;
  }
  // Between minDigits and maxDigits digits; unless `digitMayFollow`, no further digit after them.
  bool Number(int minDigits, int maxDigits, int& value, bool digitMayFollow = false) {
    std::size_t start = i;
    int v = 0;
    while (!AtEnd() && IsDigit(s[i]) && static_cast<int>(i - start) < maxDigits) v = v * 10 + (s[i++] - '0');
    if (static_cast<int>(i - start) < minDigits || (!digitMayFollow && !AtEnd() && IsDigit(s[i]))) {
      i = start;
      return false;
    }
    value = v;
    return true;
  }
  std::string_view Word() {
    std::size_t start = i;
    while (!AtEnd() && IsAlpha(s[i])) ++i;
    return s.substr(start, i - start);
  }
};

int MonthFromName(std::string_view w) {
  for (int m = 0; m < 12; ++m)
    if (EqualsIgnoreCase(w, kMonthNames[m]) || EqualsIgnoreCase(w, kMonthNames[m].substr(0, 3))) return m + 1;
  return 0;
}

bool IsDayName(std::string_view w) {
  for (auto d : kDayNames)
    if (EqualsIgnoreCase(w, d) || EqualsIgnoreCase(w, d.substr(0, 3))) return true;
  return false;
}

// Seconds fraction: any number of digits, rounded to the nearest tick.
bool Fraction(Cursor& c, int64_t& ticks) {
  std::size_t start = c.i;
  int64_t v = 0;
  int digits = 0;
  int roundDigit = -1;
  while (!c.AtEnd() && IsDigit(c.Peek())) {
    int d = c.Peek() - '0';
    if (digits < 7) {
      v = v * 10 + d;
    } else if (digits == 7) {
      roundDigit = d;
    }
    ++digits;
    ++c.i;
  }
  if (c.i == start) return false;
  for (int k = digits; k < 7; ++k) v *= 10;
  if (roundDigit >= 5) ++v;
  ticks = v;
  return true;
}

bool ParseZone(Cursor& c, Fields& f) {
  std::size_t save = c.i;
  c.SkipSpaces();
  if (c.Eat('Z') || c.Eat('z')) {
    f.offsetMinutes = 0;
    return true;
  }
  if (IsAlpha(c.Peek())) {
    std::string_view w = c.Word();
    if (EqualsIgnoreCase(w, "GMT") || EqualsIgnoreCase(w, "UTC")) {
      f.offsetMinutes = 0;
      return true;
    }
    c.i = save;
    return false;
  }
  char sign = c.Peek();
  if (sign != '+' && sign != '-') {
    c.i = save;
    return false;
  }
  ++c.i;
  int hh = 0, mm = 0;
  if (!c.Number(1, 2, hh, true)) {
    c.i = save;
    return false;
  }
  if (c.Eat(':')) {
    if (!c.Number(2, 2, mm)) {
      c.i = save;
      return false;
    }
  } else if (IsDigit(c.Peek())) {
    if (!c.Number(2, 2, mm)) {
      c.i = save;
      return false;
    }
  }
  if (hh > 14 || mm > 59) {
    c.i = save;
    return false;
  }
  int total = hh * 60 + mm;
  f.offsetMinutes = sign == '-' ? -total : total;
  return true;
}

bool ParseTime(Cursor& c, Fields& f) {
  std::size_t save = c.i;
  int h = 0, m = 0;
  if (!c.Number(1, 2, h) || !c.Eat(':') || !c.Number(2, 2, m)) {
    c.i = save;
    return false;
  }
  f.hour = h;
  f.minute = m;
  if (c.Peek() == ':' && IsDigit(c.Peek(1))) {
    ++c.i;
    if (!c.Number(2, 2, f.second)) return false;
    if ((c.Peek() == '.' || c.Peek() == ',') && IsDigit(c.Peek(1))) {
      ++c.i;
      Fraction(c, f.fractionTicks);
    }
  }
  std::size_t beforePeriod = c.i;
  c.SkipSpaces();
  std::string_view w = IsAlpha(c.Peek()) ? c.Word() : std::string_view();
  if (EqualsIgnoreCase(w, Culture::kAMDesignator) || EqualsIgnoreCase(w, "A")) {
    f.period = 1;
  } else if (EqualsIgnoreCase(w, Culture::kPMDesignator) || EqualsIgnoreCase(w, "P")) {
    f.period = 2;
  } else {
    c.i = beforePeriod;
  }
  return true;
}

bool ParseDate(Cursor& c, Fields& f) {
  std::size_t save = c.i;
  int a = 0, b = 0, y = 0;
  // Year first: 2024-03-05, 2024/3/5, 2024.03.05
  if (c.Number(4, 4, y)) {
    char sep = c.Peek();
    if ((sep == '-' || sep == '/' || sep == '.') && (++c.i, c.Number(1, 2, a)) && c.Eat(sep) && c.Number(1, 2, b)) {
      f.year = y;
      f.month = a;
      f.day = b;
      return true;
    }
    c.i = save;
    return false;
  }
  // The culture's order: 03/05/2024, 3-5-2024
  if (c.Number(1, 2, a)) {
    char sep = c.Peek();
    if ((sep == '/' || sep == '-' || sep == '.') && IsDigit(c.Peek(1))) {
      ++c.i;
      if (c.Number(1, 2, b) && c.Eat(sep) && c.Number(4, 4, y)) {
        f.month = a;
        f.day = b;
        f.year = y;
        return true;
      }
      c.i = save;
      return false;
    }
    // 5 March 2024, 05-Mar-2024
    c.SkipSpaces();
    c.Eat('-');
    int m = MonthFromName(c.Word());
    if (m > 0) {
      c.SkipSpaces();
      c.Eat('-');
      c.Eat(',');
      c.SkipSpaces();
      if (c.Number(4, 4, y)) {
        f.day = a;
        f.month = m;
        f.year = y;
        return true;
      }
    }
    c.i = save;
    return false;
  }
  // March 5, 2024
  if (IsAlpha(c.Peek())) {
    int m = MonthFromName(c.Word());
    if (m > 0) {
      c.SkipSpaces();
      if (c.Number(1, 2, a)) {
        c.Eat(',');
        c.SkipSpaces();
        if (c.Number(4, 4, y)) {
          f.month = m;
          f.day = a;
          f.year = y;
          return true;
        }
      }
    }
  }
  c.i = save;
  return false;
}

bool Build(const Fields& in, DateTime& out) {
  Fields f = in;
  if (f.hour < 0) f.hour = 0;
  if (f.period != 0) {
    if (f.hour > 12) return false;
    if (f.period == 1 && f.hour == 12) f.hour = 0;
    if (f.period == 2 && f.hour < 12) f.hour += 12;
  }
  if (f.hour > 23 || f.minute > 59 || f.second > 59) return false;
  if (f.year < 0) {  // a time alone: today
    DateTime today = DateTime::Now();
    f.year = today.Year();
    f.month = today.Month();
    f.day = today.Day();
  }
  if (!DateTime::IsValidDate(f.year, f.month, f.day)) return false;
  DateTime dt(f.year, f.month, f.day, f.hour, f.minute, f.second);
  int64_t ticks = dt.ticks + f.fractionTicks;
  if (f.offsetMinutes) {
    ticks -= static_cast<int64_t>(*f.offsetMinutes) * TimeSpan::kTicksPerMinute;
    if (ticks < 0 || ticks > DateTime::kMaxTicks) return false;
    out = DateTime(ticks, DateTimeKind::Utc).ToLocalTime();
    return true;
  }
  if (ticks > DateTime::kMaxTicks) return false;
  out = DateTime(ticks, DateTimeKind::Unspecified);
  return true;
}

}  // namespace

bool TryParseLenient(std::string_view text, DateTime& out) {
  text = Culture::Trim(text);
  if (text.empty()) return false;
  Cursor c{text};
  Fields f;
  // An optional day name: "Tue, 05 Mar 2024 ..."
  if (IsAlpha(c.Peek())) {
    std::size_t save = c.i;
    std::string_view w = c.Word();
    if (IsDayName(w)) {
      c.Eat(',');
      c.SkipSpaces();
    } else {
      c.i = save;
    }
  }
  bool haveDate = ParseDate(c, f);
  bool haveTime = false;
  if (haveDate) {
    if ((c.Peek() == 'T' || c.Peek() == 't') && IsDigit(c.Peek(1))) {
      ++c.i;
      haveTime = ParseTime(c, f);
      if (!haveTime) return false;
    } else {
      std::size_t save = c.i;
      c.SkipSpaces();
      haveTime = ParseTime(c, f);
      if (!haveTime) c.i = save;
    }
  } else {
    haveTime = ParseTime(c, f);
  }
  if (!haveDate && !haveTime) return false;
  ParseZone(c, f);
  c.SkipSpaces();
  if (!c.AtEnd()) return false;
  return Build(f, out);
}

bool TryParseExact(std::string_view text, std::string_view pattern, DateTime& out) {
  Cursor c{text};
  Fields f;
  f.year = 1;
  f.month = 1;
  f.day = 1;
  f.hour = 0;
  for (std::size_t i = 0; i < pattern.size();) {
    char p = pattern[i];
    std::size_t n = RunLength(pattern, i);
    switch (p) {
      case 'y':
        if (n != 4 || !c.Number(4, 4, f.year, true)) return false;
        break;
      case 'M':
      case 'd':
      case 'H':
      case 'h':
      case 'm':
      case 's': {
        int* field = p == 'M' ? &f.month : p == 'd' ? &f.day : p == 'm' ? &f.minute : p == 's' ? &f.second : &f.hour;
        if (n > 2 || !c.Number(static_cast<int>(n), 2, *field, n == 2)) return false;
        break;
      }
      case 'f': {
        if (n > 7) return false;
        int64_t frac = 0;
        for (std::size_t k = 0; k < n; ++k) {
          if (!IsDigit(c.Peek())) return false;
          frac = frac * 10 + (c.Peek() - '0');
          ++c.i;
        }
        for (std::size_t k = n; k < 7; ++k) frac *= 10;
        f.fractionTicks = frac;
        break;
      }
      case 't': {
        std::string_view w = c.Word();
        if (EqualsIgnoreCase(w, Culture::kAMDesignator))
          f.period = 1;
        else if (EqualsIgnoreCase(w, Culture::kPMDesignator))
          f.period = 2;
        else
          return false;
        break;
      }
      case 'K':
      case 'z':
        if (!ParseZone(c, f)) return false;
        break;
      case '\'':
      case '"': {
        std::size_t close = pattern.find(p, i + 1);
        if (close == std::string_view::npos) return false;
        std::string_view lit = pattern.substr(i + 1, close - i - 1);
        if (c.s.substr(c.i, lit.size()) != lit) return false;
        c.i += lit.size();
        n = close - i + 1;
        break;
      }
      case '\\':
        if (i + 1 >= pattern.size() || !c.Eat(pattern[i + 1])) return false;
        n = 2;
        break;
      case ':':
        if (!c.Eat(Culture::kTimeSeparator)) return false;
        n = 1;
        break;
      case '/':
        if (!c.Eat(Culture::kDateSeparator)) return false;
        n = 1;
        break;
      default:
        for (std::size_t k = 0; k < n; ++k)
          if (!c.Eat(p)) return false;
    }
    i += n;
  }
  if (!c.AtEnd()) return false;
  if (f.period == 0 && f.hour > 23) return false;
  return Build(f, out);
}

}  // namespace KDR::Time
