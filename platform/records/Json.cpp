/*
 * Converts floats, dates and outside text between their C++ values and their JSON form. ParseJson
 * checks nesting depth in one pass before handing the text to the library, and turns the library's
 * errors into JsonReadError. DateTimeToIso and DateTimeFromIso are a pair: the suffix one writes
 * is how the other picks the kind, so change them together.
 */
#include "platform/records/Json.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

double FloatForJson(float f) {
  if (!std::isfinite(f)) return static_cast<double>(f);
  char buf[32];
  // Widening 0.1f directly would give 0.10000000149011612. The buffer needs its terminator because
  // to_chars writes none and strtod relies on it.
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  *r.ptr = '\0';
  return std::strtod(buf, nullptr);
}

Json ParseJson(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      // Skips the escaped character, so \" does not end the string and brackets inside texts stay
      // uncounted.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) throw JsonReadError("nested deeper than " + std::to_string(maxDepth));
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    throw JsonReadError(e.what());
  }
}

std::string DateTimeToIso(DateTime v) {
  char buf[64];
  int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", v.Year(), v.Month(), v.Day(), v.Hour(),
                        v.Minute(), v.Second());
  std::string out(buf, static_cast<std::size_t>(n));
  // A quarter second is 2500000 ticks, written ".2500000" and trimmed to ".25". The trimming loop
  // stops because a nonzero fraction has a nonzero digit.
  int64_t frac = v.ticks % TimeSpan::kTicksPerSecond;
  if (frac != 0) {
    char f[16];
    std::snprintf(f, sizeof f, ".%07lld", static_cast<long long>(frac));
    std::string fs(f);
    while (fs.back() == '0') fs.pop_back();
    out += fs;
  }
  if (v.kind == DateTimeKind::Utc) {
    out += 'Z';
  } else if (v.kind == DateTimeKind::Local) {
    TimeSpan off = DateTime::LocalOffsetAtUtc(v.ToUniversalTime());
    int64_t mins = off.ticks / TimeSpan::kTicksPerMinute;
    char sign = mins < 0 ? '-' : '+';
    // The sign is split off first, or both parts would carry it: -210 minutes becomes "-03:30".
    if (mins < 0) mins = -mins;
    std::snprintf(buf, sizeof buf, "%c%02lld:%02lld", sign, static_cast<long long>(mins / 60),
                  static_cast<long long>(mins % 60));
    out += buf;
  }
  return out;
}

namespace {
bool Digits(std::string_view s, std::size_t pos, std::size_t n, int& out) {
  if (pos + n > s.size()) return false;
  int v = 0;
  for (std::size_t i = 0; i < n; ++i) {
    char c = s[pos + i];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}
}  // namespace

// Assigns `out` only on success.
bool DateTimeFromIso(std::string_view s, DateTime& out) {
  int y, mo, d, h = 0, mi = 0, se = 0;
  // The size test must precede s[4] and s[7], which it keeps in bounds.
  if (!Digits(s, 0, 4, y) || s.size() < 10 || s[4] != '-' || !Digits(s, 5, 2, mo) || s[7] != '-' || !Digits(s, 8, 2, d))
    return false;
  if (!DateTime::IsValidDate(y, mo, d)) return false;
  std::size_t p = 10;
  int64_t frac = 0;
  if (p < s.size() && (s[p] == 'T' || s[p] == ' ')) {
    if (!Digits(s, p + 1, 2, h) || s.size() < p + 6 || s[p + 3] != ':' || !Digits(s, p + 4, 2, mi)) return false;
    p += 6;
    if (p < s.size() && s[p] == ':') {
      if (!Digits(s, p + 1, 2, se)) return false;
      p += 3;
      if (p < s.size() && s[p] == '.') {
        ++p;
        // ".25" adds 2 * 1000000 and 5 * 100000. After seven digits the scale is 0, so further
        // digits are accepted but dropped.
        int64_t scale = TimeSpan::kTicksPerSecond / 10;
        std::size_t start = p;
        while (p < s.size() && s[p] >= '0' && s[p] <= '9') {
          frac += (s[p] - '0') * scale;
          scale /= 10;
          ++p;
        }
        if (p == start) return false;
      }
    }
  }
  if (h > 23 || mi > 59 || se > 59) return false;
  DateTime base(y, mo, d, h, mi, se, 0, DateTimeKind::Unspecified);
  base.ticks += frac;
  if (p == s.size()) {
    out = base;
    return true;
  }
  if (s[p] == 'Z' && p + 1 == s.size()) {
    base.kind = DateTimeKind::Utc;
    out = base;
    return true;
  }
  if ((s[p] == '+' || s[p] == '-') && s.size() >= p + 3) {
    int oh, om = 0;
    if (!Digits(s, p + 1, 2, oh)) return false;
    std::size_t q = p + 3;
    // The colon and the minutes are optional: "+05", "+0530" and "+05:30" all read.
    if (q < s.size() && s[q] == ':') ++q;
    if (q < s.size() && !Digits(s, q, 2, om)) return false;
    if (q < s.size()) q += 2;
    if (q != s.size()) return false;
    int64_t off = (oh * 60LL + om) * TimeSpan::kTicksPerMinute;
    if (s[p] == '-') off = -off;
    // 09:00+02:00 is 07:00 UTC. The result is then in this machine's local time, so the written
    // offset is not kept.
    DateTime utc(base.ticks - off, DateTimeKind::Utc);
    out = utc.ToLocalTime();
    return true;
  }
  return false;
}

}  // namespace platform
