#pragma once
// The colour of a character's marker (its health bar) by clan: own clan, other clan, or grey once
// the character is out of the final war. Clan mates count as others in a free-for-all arena and in
// the undead land, where everyone fights everyone.
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"
#include "ui/ports/IMarkerCharacter.h"

// Whether the character is out of the final war; nobody is while no final war runs.
bool IsEliminatedFromFinalWar(const IMarkerCharacter& character);

class GetColorByClanId : public platform::Component {
 public:
  static constexpr platform::Color kEliminated{0.5f, 0.5f, 0.5f, 1};

  // Raw numbers as the component came (not divided by 255); authored components bring their own.
  platform::Color sameClanColor{116, 255, 90, 90};
  platform::Color otherClanColor{255, 45, 0, 140};

  platform::Color Color(const IMarkerCharacter& characterBehavior) const;
};
