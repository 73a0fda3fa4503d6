/*
 * Moves a panel by tweening its anchored position, with coroutines that wait as long as each tween
 * runs. A panel without a rect is not moved, but the waits still pass, so callers see the same
 * timing.
 */
#include "social/chat/PanelSlide.h"

#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Tween.h"

namespace PanelSlide {

namespace {

platform::RectTransform* SlideRectOf(const platform::GameObject* panel) {
  return panel ? panel->GetComponent<platform::RectTransform>() : nullptr;
}

}  // namespace

bool RestOf(const platform::GameObject* panel, platform::Vector2& rest) {
  const platform::RectTransform* rect = SlideRectOf(panel);
  if (!rect) return false;
  // This is the current position, so it must be read while no slide is under way.
  rest = rect->anchoredPosition();
  return true;
}

// Stops only the tween; the coroutine that started it has to be stopped separately.
void Kill(platform::GameObject* panel) {
  if (platform::RectTransform* rect = SlideRectOf(panel)) platform::Tweens::Kill(rect);
}

platform::Routine SlideIn(platform::Ref<platform::GameObject> panel, platform::Vector2 rest) {
  if (platform::GameObject* p = panel.get()) p->SetActive(true);
  if (platform::RectTransform* rect = SlideRectOf(panel.get())) {
    rect->SetAnchoredPosition({-rect->rect().width, rest.y});
    platform::Tweens::AnchorPos(rect, rest, kOpenSeconds);
  }
  co_yield platform::WaitForSeconds{kOpenSeconds};
}

platform::Routine SlideOut(platform::Ref<platform::GameObject> panel, platform::Vector2 rest) {
  if (platform::RectTransform* rect = SlideRectOf(panel.get())) {
    rect->SetAnchoredPosition(rest);
    platform::Tweens::AnchorPos(rect, {kCloseOvershootX, rest.y}, kCloseStepSeconds);
  }
  co_yield platform::WaitForSeconds{kCloseStepSeconds};
  // The rect is looked up again after each wait, since the panel may be gone by then.
  if (platform::RectTransform* rect = SlideRectOf(panel.get()))
    platform::Tweens::AnchorPos(rect, {-rect->rect().width, rest.y}, kCloseStepSeconds);
  co_yield platform::WaitForSeconds{kCloseStepSeconds};
  // Back at rest, so a later RestOf reads the right place.
  if (platform::RectTransform* rect = SlideRectOf(panel.get())) rect->SetAnchoredPosition(rest);
}

}  // namespace PanelSlide
