#pragma once
// A provider of IAssetManager that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IAssetManager.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullAssetManager : public IAssetManager {
 public:
  void LoadSprite(const std::string& name, std::function<void(platform::SpriteRef)> onLoaded) override {}
  void UnloadUnusedAssets() override {}
  std::shared_ptr<const std::vector<platform::SpriteRef>> GetCharacterSprites(const std::string& path) override {
    (void)path;
    return nullptr;
  }
};

#pragma GCC diagnostic pop
