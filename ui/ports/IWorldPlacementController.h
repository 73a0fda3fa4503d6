#pragma once
#include "ui/ports/UIForward.h"
// The placement of buildings and traps on the world (`WorldPlacementController`, also reached as
// `BuildingPlacementController`, clans/), as the views and the building bases ask it. Reached
// through platform::Service<IWorldPlacementController>::Get(); null while nothing can be placed.

class IWorldPlacementController {
 public:
  virtual ~IWorldPlacementController() = default;
  // An active placement is cancelled when a view other than the HUD opens.
  virtual void CancelForOpenedView(BaseView& view) = 0;
  virtual void CleanupActivePlacement() = 0;
  // A building or trap is being placed.
  virtual bool IsPlacing() const = 0;
};
