/*
 * Fills one place card; Init adds a listener without removing earlier ones, so call it once per
 * card.
 */
#include "hud/map/TeleportUI.h"

#include "platform/widgets/Image.h"
#include "platform/widgets/Selectable.h"

void TeleportUI::Init(std::function<void()> action, const platform::SpriteRef& picture) {
  if (platform::Image* image = screenshot.get(); image && picture) image->SetSprite(picture);
  if (platform::Button* button = teleButton.get()) button->onClick.AddListener(std::move(action));
}
