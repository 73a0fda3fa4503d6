#include "ui/widgets/LoopColor.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"

void LoopColor::Excute() {
  const float d = platform::Time::deltaTime();
  timer -= d;
  timeLerp += d / timePerLoop;
  if (timer < 0) {
    timer = timePerLoop;
    isReversing = !isReversing;
    timeLerp = 0;
  }
  if (!loopColorTarget) return;
  const platform::Color& from = isReversing ? endColor : startColor;
  const platform::Color& to = isReversing ? startColor : endColor;
  // A zero loop time gives 0/0 on a frame of no time: read it as the start of the turn.
  float t = std::isnan(timeLerp) ? 0.0f : std::clamp(timeLerp, 0.0f, 1.0f);
  loopColorTarget->SetColor(platform::Color{from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                                            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t});
}
