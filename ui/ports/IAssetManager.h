#pragma once
// The named-sprite loader (`AssetManager`, ui/assets) as the UI manager's icon builders and its
// reload use it. Reached through platform::Service<IAssetManager>::Get(); without one the icon
// builders use the running asset manager directly.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/Sprite.h"

class IAssetManager {
 public:
  virtual ~IAssetManager() = default;
  // `onLoaded` gets the sprite, or null when the name is unknown; it may run later than the call.
  virtual void LoadSprite(const std::string& name, std::function<void(platform::SpriteRef)> onLoaded) = 0;
  virtual void UnloadUnusedAssets() = 0;
  // Every sprite of the built-in character sheet at `path`, in sheet order, loaded once per path;
  // null for an empty path or when the sheet is not there.
  virtual std::shared_ptr<const std::vector<platform::SpriteRef>> GetCharacterSprites(const std::string& path) = 0;
};
