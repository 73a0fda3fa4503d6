#pragma once
// The culture of every "current culture" text of this system: the invariant culture. The server is
// headless and the client's texts that depend on a culture (free-form dates, 12-hour clocks, case
// changes, number texts) must read the same on every device, so there is exactly one model:
//   numbers   '.' decimal point, ',' thousands groups, '-' sign (see core/utils/Numeric.h);
//   dates     short date "MM/dd/yyyy", long time "HH:mm:ss", general "MM/dd/yyyy HH:mm:ss",
//             12-hour designators "AM"/"PM", English month and day names (core/time/DateTimeFormat.h);
//   case      Unicode simple case mapping, no language-specific rules (no Turkish dotless i).
#include <string>
#include <string_view>

namespace KDR::Culture {

inline constexpr char kDecimalSeparator = '.';
inline constexpr char kGroupSeparator = ',';
inline constexpr char kTimeSeparator = ':';
inline constexpr char kDateSeparator = '/';
inline constexpr std::string_view kAMDesignator = "AM";
inline constexpr std::string_view kPMDesignator = "PM";
inline constexpr std::string_view kShortDatePattern = "MM/dd/yyyy";
inline constexpr std::string_view kLongDatePattern = "dddd, dd MMMM yyyy";
inline constexpr std::string_view kShortTimePattern = "HH:mm";
inline constexpr std::string_view kLongTimePattern = "HH:mm:ss";

char32_t ToLower(char32_t c);
char32_t ToUpper(char32_t c);
// UTF-8 in, UTF-8 out; invalid sequences become U+FFFD.
std::string ToLower(std::string_view s);
std::string ToUpper(std::string_view s);
// The platform's white space: U+0009-U+000D, U+0020, U+0085, U+00A0 and the Unicode space separators,
// line and paragraph separators.
bool IsWhiteSpace(char32_t c);
// `s` without white space at both ends.
std::string_view Trim(std::string_view s);

}  // namespace KDR::Culture
