#pragma once
// The character objects of the scene (players, mobs, NPCs, buildings; characters/): what a tap on
// the world hits, and their removal on the return to the login window. Reached through
// platform::Service<ICharacterObjects>::Get(); null while no character layer runs.
#include "platform/engine/Vector.h"

class ICharacterObjects {
 public:
  virtual ~ICharacterObjects() = default;
  // The building, player or NPC under the pointer and its window; false when the tap stops early
  // (a building is being placed).
  virtual bool OnWorldTap(platform::Vector2 screenPoint, bool blockOtherPlayerClick, bool blockBuildingClick) = 0;
  // Destroys the scene object of every one, inactive ones included.
  virtual void DestroyAllCharacterObjects() = 0;
};
