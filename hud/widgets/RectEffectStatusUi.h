#pragma once
// One icon of the HUD's buff or effect row: a picture, a fill that grows as the time runs out and a
// remaining-time text ("12m34s", "01h30m"). It counts itself down and, once the time is over, tells
// its row (`onExpired`) and goes back to its pool.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/media/Sprite.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"

class RectEffectStatusUi : public platform::Component {
 public:
  static constexpr std::size_t kTextCapacity = 20;

  int32_t buffId = 0;  // 0 (or less) for an effect icon
  platform::Ref<platform::Image> effectIcon;
  platform::Ref<platform::Image> background;
  platform::Ref<platform::Image> mask;
  platform::Color buffColor = platform::Color::white();
  platform::Color debuffColor = platform::Color::white();
  platform::Ref<platform::Text> textTime;
  bool isSetUp = false;
  std::string poolName;  // set with the icon's template: the pool the HUD takes it from
  double timer = 0;
  double duration = 0;
  // The row that holds the icon; told once, just before the icon returns to its pool.
  std::function<void(RectEffectStatusUi*)> onExpired;

  RectEffectStatusUi() { stringBuilder_.reserve(kTextCapacity); }

  void SetUp(double seconds, platform::SpriteRef sprite, bool isBuff);
  void SetDuration(float seconds) { timer = duration = seconds; }
  void Clear() { ReturnToPool(); }
  void ReturnToPool();
  // The time text for `seconds` left: "{mm}m{ss}s" under an hour, else "{hh}h{mm}m".
  static void WriteTime(std::string& out, double seconds);

 protected:
  void Update() override;

 private:
  std::string stringBuilder_;
};
