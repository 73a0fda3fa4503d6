#pragma once
// The colour of a character's marker by team in team battles ("Red", "Blue", or a team number), or
// grey once the character is out of the final war.
#include <map>
#include <string>
#include <vector>

#include "ui/widgets/GetColorByClanId.h"

class GetColorByTeamId : public platform::Component {
 public:
  std::vector<platform::Color> teamColors;  // authored; at least two
  std::map<std::string, int> teamIdMapping{{"Red", 0}, {"Blue", 1}};

  // A team id names a colour through the mapping, else as a colour number; anything else, and a
  // mapping entry past the colours, gives a colour of the list rather than none. White when the list
  // is empty.
  platform::Color Color(const IMarkerCharacter& characterBehavior) const;
  platform::Color ColorOfTeam(const std::string& teamId) const;
};
