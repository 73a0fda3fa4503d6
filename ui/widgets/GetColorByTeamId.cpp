/*
 * Elimination overrides the team colour; otherwise ColorOfTeam tries the name mapping first, then
 * the id as a number, then the first colour.
 */
#include "ui/widgets/GetColorByTeamId.h"

#include <algorithm>
#include <charconv>

namespace {

// The whole text as a 32-bit integer, blanks around it and a sign allowed.
bool ReadInt(const std::string& text, int& out) {
  std::size_t b = text.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return false;
  std::size_t e = text.find_last_not_of(" \t\r\n") + 1;
  const char* first = text.data() + b;
  const char* last = text.data() + e;
  // from_chars accepts a minus but no plus, so the plus is skipped by hand. " +7 " gives 7; "7a"
  // fails because text is left over, and a number too large for an int fails through the error
  // code.
  if (*first == '+') ++first;
  auto [ptr, ec] = std::from_chars(first, last, out);
  return ec == std::errc() && ptr == last && first != last;
}

}  // namespace

platform::Color GetColorByTeamId::Color(const IMarkerCharacter& character) const {
  if (IsEliminatedFromFinalWar(character)) return GetColorByClanId::kEliminated;
  return ColorOfTeam(character.GetTeamId());
}

platform::Color GetColorByTeamId::ColorOfTeam(const std::string& teamId) const {
  // Must come first: with no colours the clamp below would get an upper bound of -1, under its
  // lower bound.
  if (teamColors.empty()) return platform::Color::white();
  const int count = static_cast<int>(teamColors.size());
  if (auto it = teamIdMapping.find(teamId); it != teamIdMapping.end())
    return teamColors[static_cast<std::size_t>(std::clamp(it->second, 0, count - 1))];
  int n = 0;
  if (ReadInt(teamId, n) && n >= 0 && n < count) return teamColors[static_cast<std::size_t>(n)];
  return teamColors[0];
}
