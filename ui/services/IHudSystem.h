#pragma once
// The HUD element framework as the UI manager and the views use it.
#include "platform/engine/Component.h"

class IHudSystem {
 public:
  virtual ~IHudSystem() = default;
  virtual void Initialize() = 0;
  // A panel that a view owns (a HUD panel component).
  virtual void RegisterPanel(platform::Component& panel) = 0;
  // The stored layout of the first mode has been applied.
  virtual void NotifyInitialLayoutLoadComplete() = 0;
};
