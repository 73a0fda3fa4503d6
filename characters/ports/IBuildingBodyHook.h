#pragma once
// A part under a building's body that follows the body's binding (`BuildingPlacementGridOwner`,
// clans/): each time the body is bound to a building character, the first one found under the body
// (inactive ones included) is told, so that it can file itself under the building's id.
class CharacterBody;

class IBuildingBodyHook {
 public:
  virtual ~IBuildingBodyHook() = default;
  virtual void OnBuildingBodyLoaded(CharacterBody& body) = 0;
};
