#pragma once
// The final war (`FinalWarManager`, arenas/): who is out of it. Reached through
// platform::Service<IFinalWarManager>::Get(); null while no final war runs (nobody is out).
#include "ui/ports/IMarkerCharacter.h"

class IFinalWarManager {
 public:
  virtual ~IFinalWarManager() = default;
  virtual bool IsEliminated(const IMarkerCharacter& character) const = 0;
};
