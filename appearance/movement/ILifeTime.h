#pragma once
// How long one part of an effect stays visible after its projectile lands; the movers add the
// longest of them to the flight time before the object is handed back.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace platform {
class ParticleSystem;
class TrailRenderer;
}  // namespace platform

class ILifeTime {
 public:
  virtual ~ILifeTime() = default;
  virtual float Time() const = 0;
};

// A fixed time set on the template.
class ConfigLifeTime : public platform::Component, public ILifeTime {
 public:
  float config = 0;
  float time = 0;
  float Time() const override { return config; }
};

class DefaultLifeTime : public platform::Component, public ILifeTime {
 public:
  float defaultTime = 1;
  float time = 1;
  float Time() const override { return defaultTime; }

 protected:
  void Awake() override { time = defaultTime; }
};

// The emitter's start lifetime; an empty reference is filled with the emitter of its own object.
class ParticleLifeTime : public platform::Component, public ILifeTime {
 public:
  platform::Ref<platform::ParticleSystem> particle;
  float time = 0;
  float Time() const override;

 protected:
  void Awake() override;
};

// How long a trail point lives; an empty reference is filled with the trail of its own object.
class TrailLifeTime : public platform::Component, public ILifeTime {
 public:
  platform::Ref<platform::TrailRenderer> trailRenderer;
  float time = 0;
  float Time() const override;

 protected:
  void Awake() override;
};
