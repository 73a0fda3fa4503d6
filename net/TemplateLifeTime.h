#pragma once
// A pooled object that expires by itself: after SetUp it counts its lifetime down on game time and
// releases itself to its pool when the time has run out, then sleeps until the next SetUp.
// SetPool must come before SetUp.
#include "net/ObjectPool.h"
#include "platform/engine/Component.h"
#include "platform/engine/Service.h"

class TemplateLifeTime : public platform::Component {
 public:
  // Seconds, set on the template.
  float LifeTime = 0;
  // Seconds left.
  float currrentLifeTime = 0;
  bool sleep = true;

  void SetPool(IObjectPool<TemplateLifeTime>* objectPool) { pool.Reset(objectPool); }
  IObjectPool<TemplateLifeTime>* Pool() const { return pool.get(); }

  virtual void SetUp();
  virtual void DeCreaseLifetime();

 protected:
  void Update() override;

 private:
  platform::WeakInterface<IObjectPool<TemplateLifeTime>> pool;
};
