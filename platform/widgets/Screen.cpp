/*
 * Keeps one ScreenState per engine context and answers the static Screen calls from it. Both
 * SetSafeArea and SetResolution pass the area through Clip, so a stored safe area lies inside the
 * current screen and is not empty. SetResolution stores the new size before it tells the root
 * canvases, so code run by that call already reads the new values.
 */
#include "platform/widgets/Screen.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Canvas.h"

namespace platform {

namespace {

struct ScreenState {
  int width = static_cast<int>(Canvas::kDefaultScreenSize.x);
  int height = static_cast<int>(Canvas::kDefaultScreenSize.y);
  bool hasSafeArea = false;
  Rect safeArea;
  Screen::Orientation orientation = Screen::Orientation::Portrait;
};

const ContextLocal<ScreenState>& ScreenStates() {
  static const ContextLocal<ScreenState> s;
  return s;
}

// The part of `area` on a width × height screen; false when none.
bool Clip(Rect area, int width, int height, Rect& out) {
  // Infinities and NaN are refused first, since a NaN would slip through the comparisons below.
  if (!std::isfinite(area.x) || !std::isfinite(area.y) || !std::isfinite(area.width) || !std::isfinite(area.height))
    return false;
  float x0 = std::max(area.xMin(), 0.0f), y0 = std::max(area.yMin(), 0.0f);
  float x1 = std::min(area.xMax(), static_cast<float>(width)), y1 = std::min(area.yMax(), static_cast<float>(height));
  // An area that only touches an edge has no overlap and counts as none; `out` is then left as it
  // was.
  if (x1 <= x0 || y1 <= y0) return false;
  out = Rect{x0, y0, x1 - x0, y1 - y0};
  return true;
}

}  // namespace

int Screen::width() { return ScreenStates().Get().width; }
int Screen::height() { return ScreenStates().Get().height; }

float Screen::aspect() {
  const ScreenState& s = ScreenStates().Get();
  return static_cast<float>(s.width) / static_cast<float>(s.height);
}

Rect Screen::safeArea() {
  const ScreenState& s = ScreenStates().Get();
  if (s.hasSafeArea) return s.safeArea;
  return Rect{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}

Screen::Orientation Screen::orientation() { return ScreenStates().Get().orientation; }

void Screen::SetResolution(int width, int height) {
  if (width < 1 || height < 1) {
    Debug::LogWarning("[Screen] a resolution below one pixel was ignored");
    return;
  }
  ScreenState& s = ScreenStates().Get();
  s.width = width;
  s.height = height;
  // Clip takes the area by value, so the same field can be input and output. An area with y 100
  // and height 2000 becomes 1820 high on a 1920 high screen. The cut is permanent: a larger screen
  // later does not grow it back.
  if (s.hasSafeArea && !Clip(s.safeArea, width, height, s.safeArea)) s.hasSafeArea = false;
  for (Canvas* c : FindObjectsOfType<Canvas>(true))
    if (c->isRootCanvas()) c->SetScreenSize(Vector2{static_cast<float>(width), static_cast<float>(height)});
}

void Screen::SetSafeArea(Rect area) {
  ScreenState& s = ScreenStates().Get();
  Rect clipped;
  if (!Clip(area, s.width, s.height, clipped)) {
    Debug::LogWarning("[Screen] a safe area outside the screen was ignored");
    return;
  }
  s.safeArea = clipped;
  s.hasSafeArea = true;
}

void Screen::ResetSafeArea() { ScreenStates().Get().hasSafeArea = false; }

void Screen::SetOrientation(Orientation o) { ScreenStates().Get().orientation = o; }

}  // namespace platform
