#include "ui/ViewShown.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "ui/BaseView.h"

namespace {

constexpr float kUnseen = 0.01f;

// A graphic that puts something on the screen: enabled, seen through its groups, an image with a
// picture (or one drawn as a plain plate), a text with something to say.
bool Draws(const platform::Graphic& graphic) {
  if (!graphic.enabled() || graphic.color().a <= kUnseen) return false;
  if (auto* image = dynamic_cast<const platform::Image*>(&graphic); image && !image->sprite() && !image->drawnEmpty())
    return false;
  if (auto* text = dynamic_cast<const platform::TextGraphic*>(&graphic);
      text && text->GetParsedText().find_first_not_of(" \n\t") == std::string::npos)
    return false;
  return platform::CanvasGroup::EffectiveAlpha(&graphic.gameObject()) > kUnseen;
}

}  // namespace

bool IsShown(BaseView& view) {
  if (!view.IsOpen()) return false;
  platform::GameObject& go = view.gameObject();
  if (!go.activeInHierarchy() || platform::CanvasGroup::EffectiveAlpha(&go) <= kUnseen) return false;
  for (const platform::Graphic* graphic : go.GetComponentsInChildren<platform::Graphic>(false))
    if (Draws(*graphic)) return true;
  return false;
}
