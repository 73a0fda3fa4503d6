/*
 * Lays out a currency picture and its amount as one group by computing the group's left edge, then
 * anchoring both parts to it.
 */
#include "items/ui/PriceLine.h"

#include <algorithm>

#include "platform/widgets/RectTransform.h"

void PriceLine::Fit() {
  platform::RectTransform* own = platform::RectTransform::Of(gameObject());
  platform::TextGraphic* text = amount.get();
  platform::RectTransform* textRect = text ? text->rectTransform() : nullptr;
  if (!own || !textRect) return;
  const platform::Vector2 size = own->size();
  if (size.x <= 0 || size.y <= 0) return;
  platform::Image* picture = icon.get();
  platform::RectTransform* iconRect = picture ? picture->rectTransform() : nullptr;
  // A price without a currency (none to pay) is its amount alone.
  const bool withIcon = iconRect && picture->sprite() && picture->gameObject().activeSelf();
  // On a 300 by 80 plate with a 56 picture, a gap of 10 and text 100 wide, lead is 66 and room
  // 218, so left is (300 - 66 - 100) / 2 = 67.
  const float side = std::min(iconSide, size.y);
  const float lead = withIcon ? side + gap : 0;
  const float room = std::max(0.0f, size.x - lead - 16);
  const float width = std::min(text->preferredWidth(), room);
  const float left = centred ? std::max(8.0f, (size.x - lead - width) / 2) : 0.0f;
  if (iconRect) {
    iconRect->SetAnchors({0, 0.5f}, {0, 0.5f});
    iconRect->SetPivot({0, 0.5f});
    iconRect->SetSizeDelta({side, side});
    iconRect->SetAnchoredPosition({left, 0});
  }
  // The amount from the picture's right to the plate's edge, written from its left.
  text->SetAlignment(platform::TextAnchor::MiddleLeft);
  textRect->SetAnchors({0, 0}, {1, 1});
  textRect->SetPivot({0, 0.5f});
  // In that example the text starts at 133 and ends 8 before the right edge.
  textRect->SetSizeDelta({-(left + lead) - 8, -16});
  textRect->SetAnchoredPosition({left + lead, 0});
}
