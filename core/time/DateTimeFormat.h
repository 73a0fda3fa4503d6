#pragma once
// Date-time texts under the culture model of core/utils/Culture.h (invariant culture).
//
// Patterns are the platform's custom date-time patterns: yyyy yy MM M MMM MMMM dd d ddd dddd HH H
// hh h mm m ss s f..fffffff F..FFFFFFF tt t K zzz zz z, ':' and '/' (the culture's separators),
// 'quoted' and "quoted" literals, \c escapes; every other character is copied. A pattern of one
// letter is a standard pattern: d D f F g G M o R s t T u Y.
//   FormatDateTime(dt, "G")      -> "03/05/2024 16:07:08"
//   FormatDateTime(dt, "hh:mm")  -> "04:07"
#include <string>
#include <string_view>

#include "platform/records/DateTime.h"

namespace KDR::Time {

std::string FormatDateTime(platform::DateTime dt, std::string_view pattern);
void AppendDateTime(std::string& out, platform::DateTime dt, std::string_view pattern);
// The date-time's default text: the general pattern "G".
std::string ToText(platform::DateTime dt);
// "AM" or "PM" for the value's hour.
std::string_view DayPeriodDesignator(platform::DateTime dt);

// Exact reading of `text` with a custom pattern (numeric fields, "tt", "K"/"zzz", literals);
// nothing before or after. Two-letter numeric fields take exactly two digits, one-letter fields
// one or two, "yyyy" four, "f"s exactly their count. Without a zone field the result has the
// unspecified kind; with one it is that instant in local time (kind local).
bool TryParseExact(std::string_view text, std::string_view pattern, platform::DateTime& out);

// Lenient reading, never throws. Accepts white space around the text and
//   ISO 8601 dates and date-times: 2024-03-05, 2024-03-05T09:07, 2024-03-05 09:07:08.1234567,
//     with "Z", "+07:00", "+0700", "+07" or no zone;
//   the culture's forms: 03/05/2024, 3/5/2024 4:07 PM, 2024/03/05 09:07:08;
//   month names: 5 March 2024, Mar 5, 2024, Tue, 05 Mar 2024 09:07:08 GMT;
//   a time alone (today's date): 09:07, 9:07:08 PM.
// A text with a zone gives that instant in local time (kind local); one without gives its reading
// with the unspecified kind; a date alone is 00:00:00 of that day.
bool TryParseLenient(std::string_view text, platform::DateTime& out);

}  // namespace KDR::Time
