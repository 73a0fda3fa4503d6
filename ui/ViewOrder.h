#pragma once
// Where the windows of one canvas stand, from the back: a window draws over, and takes the taps
// from, the windows before it among its canvas's children. A window that opens comes in front of
// the windows of its tier and stays under every higher tier; the tiers under the plain windows (the
// HUD, the toasts, the overlays beside the HUD) keep the places the scene gave them, as the HUD's
// layout expects them. The scene marks each window that is not a plain one with its tier.
#include <cstdint>

#include "platform/engine/Component.h"

class BaseView;
namespace platform {
class GameObject;
class Transform;
}  // namespace platform

enum class ViewTier : int32_t {
  Hud = 0,
  // The windows that stay open beside the HUD, over the world (the bag's strip, the quest line, a
  // battle's scores).
  HudOverlay = 1,
  // Over the overlays, which would hide a toast for its few seconds (the bag's strip stands where the
  // landscape reward toasts do), and under the windows; a toast takes no tap.
  Toast = 2,
  Window = 3,
  // A window that asks for a code over the window whose action needs it.
  CodePrompt = 4,
  Notice = 5,
  Tooltip = 6,
};

// The tier of the window on this object; a window without one is a plain window.
class ViewTierMark : public platform::Component {
 public:
  ViewTier tier = ViewTier::Window;
};

namespace view_order {

void SetTier(platform::GameObject& window, ViewTier tier);
ViewTier TierOf(const platform::GameObject& window);

// The children of `canvas` in the order of their tiers, each tier keeping its order, with `opened`
// (a child of it, may be null) the last of its tier when its tier comes in front.
void Arrange(platform::Transform& canvas, const platform::Transform* opened = nullptr);

// `view` comes in front of the windows of its tier, when it stands on a canvas of its own (a
// window nested in another window keeps its place in it).
void BringToFront(BaseView& view);

}  // namespace view_order
