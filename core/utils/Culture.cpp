/*
 * Maps letter case and recognizes white space per code point, independent of the process's global
 * locale. The text overloads of ToLower and ToUpper run MapText over the UTF-8 and call the code
 * point overloads, which handle ASCII by arithmetic and take the rest from one shared locale
 * object. Trim applies the white space test from both ends.
 */
#include "core/utils/Culture.h"

#include <locale.h>
#include <clocale>
#include <cwctype>

#include "core/utils/Utf8.h"

namespace KDR::Culture {

namespace {
// The C library's Unicode tables, through a locale object of our own (never the global locale).
locale_t UnicodeLocale() {
  // Created once, on first use, and then kept. If neither name is known it stays null, and
  // characters beyond ASCII keep their case.
  static locale_t loc = [] {
    locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    if (!l) l = newlocale(LC_CTYPE_MASK, "C.utf8", static_cast<locale_t>(0));
    return l;
  }();
  return loc;
}

template <class Map>
std::string MapText(std::string_view s, Map map) {
  std::string out;
  out.reserve(s.size());
  std::size_t pos = 0;
  while (pos < s.size()) {
    unsigned char b = static_cast<unsigned char>(s[pos]);
    if (b < 0x80) {
      out.push_back(static_cast<char>(map(static_cast<char32_t>(b))));
      ++pos;
      continue;
    }
    Utf8::Append(out, map(Utf8::Next(s, pos)));
  }
  return out;
}
}  // namespace

char32_t ToLower(char32_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
  if (locale_t l = UnicodeLocale()) return static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), l));
  return c;
}

char32_t ToUpper(char32_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
  if (locale_t l = UnicodeLocale()) return static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), l));
  return c;
}

std::string ToLower(std::string_view s) {
  return MapText(s, [](char32_t c) { return ToLower(c); });
}
std::string ToUpper(std::string_view s) {
  return MapText(s, [](char32_t c) { return ToUpper(c); });
}

bool IsWhiteSpace(char32_t c) {
  if (c == ' ' || (c >= 0x09 && c <= 0x0D)) return true;
  if (c < 0x85) return false;
  return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
         c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string_view Trim(std::string_view s) {
  std::size_t begin = 0;
  while (begin < s.size()) {
    // Decoding moves a copy, so begin stays in front of the first character that is not white
    // space.
    std::size_t p = begin;
    if (!IsWhiteSpace(Utf8::Next(s, p))) break;
    begin = p;
  }
  std::size_t end = s.size();
  while (end > begin) {
    // Step back to the start of the last code point.
    std::size_t start = end - 1;
    while (start > begin && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80 && end - start < 4) --start;
    std::size_t p = start;
    char32_t c = Utf8::Next(s, p);
    // Trimming stops when the bytes from start do not decode up to exactly end. For "a" plus
    // U+00A0 (61 C2 A0) the step back lands on C2, decoding ends at 3, and end becomes 1.
    if (p != end || !IsWhiteSpace(c)) break;
    end = start;
  }
  return s.substr(begin, end - begin);
}

}  // namespace KDR::Culture
