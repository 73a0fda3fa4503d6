#pragma once
// A character as the marker colours read it (`CharacterBehavior`, characters/); the character's
// component implements it.
#include <string>

class IMarkerCharacter {
 public:
  virtual ~IMarkerCharacter() = default;
  // Empty when the character is in no clan.
  virtual std::string clanId() const = 0;
  virtual std::string GetTeamId() const = 0;
  // Standing in an area of kind ArenaFreeForAll.
  virtual bool IsStandingOnFreeForAll() const = 0;
  virtual bool IsInUndeadLand() const = 0;
};
