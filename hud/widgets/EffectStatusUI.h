#pragma once
// One effect icon on a character's health bar: it counts its seconds down and, once they run out,
// leaves its bar and goes back to the pool it came from.
#include <string>

#include "platform/engine/Component.h"
#include "platform/media/Sprite.h"
#include "platform/media/SpriteRenderer.h"

class HealthBar;

class EffectStatusUI : public platform::Component {
 public:
  static constexpr const char* kDefaultPool = "EffectStatusUI";

  double endTime = 0;  // seconds left
  platform::Ref<platform::SpriteRenderer> effectIcon;
  platform::Ref<platform::SpriteRenderer> background;
  platform::Color buffColor = platform::Color::white();
  platform::Color debuffColor = platform::Color::white();
  platform::Ref<HealthBar> healthBar;
  bool isSetUp = false;
  std::string poolName = kDefaultPool;

  void SetUp(double duration, platform::SpriteRef sprite, bool isBuff, HealthBar* bar, const std::string& pool);
  void Clear() { ReturnToPool(); }
  void ReturnToPool();

 protected:
  void Update() override;
};
