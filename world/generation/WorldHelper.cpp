/*
 * Turns a cell into text and back. Reading splits at underscores and passes two parts to a strict
 * integer parser; ConvertPosition_Safe clears the cell before parsing, and the reading
 * ConvertPosition relies on that for its result on failure.
 */
#include "world/generation/WorldHelper.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace WorldHelper {

namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// An integer as the invariant culture writes it: optional white space around, an optional sign.
std::optional<int32_t> ParseInt(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  int64_t value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Allows one above the int32 maximum so that -2147483648 can still be read; testing after each
    // digit also keeps a long text from overflowing the int64.
    if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  // Rejects 2147483648 without a minus sign, which the test in the loop lets through.
  if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(value);
}

}  // namespace

bool ConvertPosition_Safe(std::string_view text, platform::Vector2Int& cell) {
  cell = {0, 0};
  const std::size_t first = text.find('_');
  if (first == std::string_view::npos) return false;
  std::string_view rest = text.substr(first + 1);
  const auto x = ParseInt(text.substr(0, first));
  // Without a second underscore, find gives npos and substr takes the whole rest; "3_4_7" gives
  // (3, 4).
  const auto y = ParseInt(rest.substr(0, rest.find('_')));
  if (!x || !y) return false;
  cell = {*x, *y};
  return true;
}

// A failed reading looks the same as the cell "0_0"; ConvertPosition_Safe tells them apart.
platform::Vector2Int ConvertPosition(std::string_view text) {
  platform::Vector2Int cell;
  ConvertPosition_Safe(text, cell);
  return cell;
}

std::string ConvertPosition(platform::Vector2Int cell) { return std::to_string(cell.x) + "_" + std::to_string(cell.y); }

}  // namespace WorldHelper
