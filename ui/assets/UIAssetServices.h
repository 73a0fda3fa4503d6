#pragma once
// The UI resource database and the asset manager as the UI manager's icon builders reach them
// (IUIResourceDatabase, IAssetManager). Whoever builds the client's scene may bind one of each.
#include "ui/ports/IAssetManager.h"
#include "ui/ports/IUIResourceDatabase.h"

// Reads UIRes::DB() at each call, so a database loaded later is seen at once.
class UIResourceDatabaseService : public IUIResourceDatabase {
 public:
  platform::SpriteRef DefaultIcon() const override;
  platform::SpriteRef TitleIcon() const override;
  platform::SpriteRef SenderSprite(KDR::DataModels::BaseModels::Sender sender) const override;
  platform::SpriteRef BoxSourceSprite(KDR::DataModels::BaseModels::BoxSourceType source) const override;
  platform::SpriteRef CurrencySprite(KDR::DataModels::BaseModels::CurrencyID currency) const override;
  platform::SpriteRef QuestTypeSprite(int32_t questType) const override;
  platform::SpriteRef StatSprite(KDR::DataModels::BaseModels::StatType stat) const override;
  int32_t EquipmentTypeDialog(KDR::DataModels::BaseModels::EquipmentType type) const override;
  const std::vector<platform::Color>& RareColors() const override;
  std::vector<platform::SpriteRef> EmoteSprites(int32_t emoteId) const override;
};

// The running context's asset manager; with none, every name is unknown.
class AssetSpriteLoader : public IAssetManager {
 public:
  // Calls back at once: the sprite, or null on a miss.
  void LoadSprite(const std::string& name, std::function<void(platform::SpriteRef)> onLoaded) override;
  // The sprites go back when their leases are released: nothing is held here to unload.
  void UnloadUnusedAssets() override {}
  std::shared_ptr<const std::vector<platform::SpriteRef>> GetCharacterSprites(const std::string& path) override;
};
