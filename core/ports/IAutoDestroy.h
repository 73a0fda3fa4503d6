#pragma once
// The self-destroying component of pooled effect objects (`AutoDestroy`, appearance/).
#include "platform/engine/Vector.h"

class IAutoDestroy {
 public:
  virtual ~IAutoDestroy() = default;
  // Activates the effect object and plays its particle systems.
  virtual void PlayVFX() = 0;
  // The main emitter of an area effect: its start size, its start lifetime when `startLifetime` is
  // not negative, and its position when one is given. False (nothing changed) without one.
  virtual bool SetRadiusEmitter(float startSize, float startLifetime, const platform::Vector3* position) = 0;
  // The start colour of every emitter of the effect; false (nothing changed) without one.
  virtual bool SetStartColor(platform::Color color) = 0;
};
