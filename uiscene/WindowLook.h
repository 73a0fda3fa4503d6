#pragma once
// Placing and dressing the scene's widgets on the portrait reference screen (1080 x 1920 canvas
// units): a rectangle at a point of its parent, a window's panel with its backing, a button's plate
// and label.
#include "platform/engine/Vector.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"

namespace window_look {

// The window panels' backing and the plain buttons' plates.
constexpr platform::Color kPanel{0.13f, 0.15f, 0.2f, 0.94f};
constexpr platform::Color kPanelRim{0.55f, 0.47f, 0.3f, 1};
constexpr platform::Color kButton{0.25f, 0.45f, 0.75f, 1};

// `rect` at `position` from the point `anchor` (0..1) of its parent, that point also its pivot.
inline void Place(platform::RectTransform& rect, platform::Vector2 anchor, platform::Vector2 position,
                  platform::Vector2 size) {
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot(anchor);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
}

// Over the whole parent, `inset` in from each edge.
inline void Fill(platform::RectTransform& rect, float inset = 0) {
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetSizeDelta({-2 * inset, -2 * inset});
  rect.SetAnchoredPosition({0, 0});
}

// The panel's backing: a rim and the dark ground inside it, under everything of the panel.
inline void Back(platform::GameObject& panel) {
  platform::Image* rim = panel.GetComponent<platform::Image>();
  if (!rim) rim = panel.AddComponent<platform::Image>();
  rim->SetColor(kPanelRim);
  rim->SetRaycastTarget(true);
  auto* ground = platform::GameObject::Create("Ground", &panel)->AddComponent<platform::Image>();
  ground->transform().SetSiblingIndex(0);
  Fill(*ground->rectTransform(), 6);
  ground->SetColor(kPanel);
  ground->SetRaycastTarget(false);
}

// A window's panel in the middle of the screen, behind everything else of the window.
inline platform::RectTransform& Frame(platform::GameObject& window, platform::Vector2 size) {
  auto* frame = platform::GameObject::Create("Frame", &window)->AddComponent<platform::RectTransform>();
  frame->transform().SetSiblingIndex(0);
  Place(*frame, {0.5f, 0.5f}, {0, 0}, size);
  Back(frame->gameObject());
  return *frame;
}

// A plain button's plate and its label in white.
inline void Plate(platform::Image& plate) {
  plate.SetColor(kButton);
  if (auto* label = plate.GetComponentInChildren<platform::Text>(true)) {
    label->SetColor(platform::Color::white());
    label->SetFontSize(34);
    label->SetAlignment(platform::TextAnchor::MiddleCenter);
  }
}

inline void Label(platform::Text& text, float size, platform::TextAnchor alignment) {
  text.SetColor(platform::Color::white());
  text.SetFontSize(size);
  text.SetAlignment(alignment);
}

}  // namespace window_look
