/*
 * Runs the countdown from SetUp to the release, with sleep as the gate that stops it.
 */
#include "net/TemplateLifeTime.h"

#include "platform/engine/Engine.h"

void TemplateLifeTime::SetUp() {
  sleep = false;
  currrentLifeTime = LifeTime;
}

void TemplateLifeTime::Update() {
  if (!sleep) DeCreaseLifetime();
}

void TemplateLifeTime::DeCreaseLifetime() {
  currrentLifeTime -= platform::Time::deltaTime();
  if (currrentLifeTime > 0) return;
  // Set before Release, so a SetUp run from inside it is not overwritten.
  sleep = true;
  if (IObjectPool<TemplateLifeTime>* target = pool.get()) target->Release(this);
}
