#pragma once
// The colour of a character's marker (its health bar) by clan: own clan, other clan, or grey once
// the character is out of the final war. Clan mates count as others in a free-for-all arena and in
// the undead land, where everyone fights everyone.
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"

// A character as the marker colours read it (`CharacterBehavior`); the character layer implements it.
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

// What the marker colours ask of later parts, installed per engine context; an empty slot means
// that part is not running (no local character, nobody eliminated).
struct MarkerColorServices {
  // The session's own character (`ClientManager`), or null.
  std::function<const IMarkerCharacter*()> localCharacter;
  // `FinalWarManager.IsEliminated`.
  std::function<bool(const IMarkerCharacter&)> isEliminated;

  static MarkerColorServices& Current();
  static bool IsEliminated(const IMarkerCharacter& character);
  static const IMarkerCharacter* LocalCharacter();
};

class GetColorByClanId : public platform::Component {
 public:
  static constexpr platform::Color kEliminated{0.5f, 0.5f, 0.5f, 1};

  // Raw numbers as the component came (not divided by 255); authored components bring their own.
  platform::Color sameClanColor{116, 255, 90, 90};
  platform::Color otherClanColor{255, 45, 0, 140};

  platform::Color Color(const IMarkerCharacter& characterBehavior) const;
};
