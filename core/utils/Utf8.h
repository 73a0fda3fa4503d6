#pragma once
// UTF-8 texts: decoding with the replacement character, strict validation, and the UTF-16 length
// that the platform's text indices and lengths count in.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace KDR::Utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at `pos` and advances it. An invalid or truncated sequence yields U+FFFD
// and consumes its maximal invalid prefix (at least one byte), as the WHATWG decoder does.
char32_t Next(std::string_view s, std::size_t& pos);
void Append(std::string& out, char32_t cp);
// True when `s` is well-formed UTF-8 (no overlongs, surrogates or values above U+10FFFF).
bool IsValid(std::string_view s);
// `s` with every invalid sequence replaced by U+FFFD.
std::string Sanitize(std::string_view s);
// Number of UTF-16 code units of `s` (invalid sequences count as one unit each).
std::size_t Utf16Length(std::string_view s);
std::u16string ToUtf16(std::string_view s);

}  // namespace KDR::Utf8
