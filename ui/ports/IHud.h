#pragma once
#include "platform/engine/EngineForward.h"
// The HUD element framework (`HUDSystem`, hud/) as the UI manager and the views drive it: start-up,
// the panels the views own, the first stored layout and the state of one element. The UI manager's
// authored `hudSystem` component implements it; a scene without one has no HUD.
#include <cstdint>

class IHud {
 public:
  virtual ~IHud() = default;
  virtual void Initialize() = 0;
  // A panel that a view owns (a HUD panel component).
  virtual void RegisterPanel(platform::Component& panel) = 0;
  // The stored layout of the first mode has been applied.
  virtual void NotifyInitialLayoutLoadComplete() = 0;
  // An element's current state (On 0, Off 1, Lock 2); false when the HUD has no such element.
  virtual bool TryGetElementState(int32_t elementId, int32_t& state) const = 0;
};
