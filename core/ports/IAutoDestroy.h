#pragma once
// The self-destroying component of pooled effect objects (`AutoDestroy`, appearance/).
class IAutoDestroy {
 public:
  virtual ~IAutoDestroy() = default;
  // Activates the effect object and plays its particle systems.
  virtual void PlayVFX() = 0;
};
