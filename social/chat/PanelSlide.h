#pragma once
// The slide of the chat windows' main panel: in from the left edge on opening, and out on closing
// with a short swing to the right first. Waits count game time; the caller hides its window after
// SlideOut ends.
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector.h"
#include "platform/routines/Routine.h"

namespace PanelSlide {

inline constexpr float kOpenSeconds = 0.4f;
inline constexpr float kCloseStepSeconds = 0.1f;
// Where the closing slide first swings to.
inline constexpr float kCloseOvershootX = 55;

// Shows the panel and moves it from x = -(its width) to `rest` over kOpenSeconds, then waits as long.
platform::Routine SlideIn(platform::Ref<platform::GameObject> panel, platform::Vector2 rest);
// From `rest` to x = kCloseOvershootX, then to x = -(its width), each step kCloseStepSeconds and a
// wait as long; the panel ends back at `rest`.
platform::Routine SlideOut(platform::Ref<platform::GameObject> panel, platform::Vector2 rest);
// The panel's resting place as laid out, if it has a rect.
bool RestOf(const platform::GameObject* panel, platform::Vector2& rest);
// Ends a running slide's tween where it stands.
void Kill(platform::GameObject* panel);

}  // namespace PanelSlide
