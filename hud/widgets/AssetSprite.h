#pragma once
// The asset manager's sprite of a name, for pictures that stay as they are when it has none (unlike
// UIExtension::GetSpriteFromAsset, which falls back to the default icon).
#include <string>

#include "platform/media/Sprite.h"
#include "ui/assets/AssetManager.h"

namespace hudfeature {

inline platform::SpriteRef AssetSprite(const std::string& name) {
  AssetManager* assets = AssetManager::instance();
  platform::SpriteRef found;
  if (assets && !name.empty()) assets->LoadSprite(name, [&found](const platform::SpriteRef& s) { found = s; });
  return found;
}

}  // namespace hudfeature
