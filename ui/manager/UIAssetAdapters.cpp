/*
 * Puts the concrete resource database and asset manager behind the interfaces the icon code asks
 * for. Database and Sprites first return a bound service; otherwise they wrap the concrete object
 * in an adapter that is kept per thread and reused while that object stays the same. The adapters
 * own neither object and mostly pass calls through, with small conversions where the signatures
 * differ.
 */
#include "ui/manager/UIAssetAdapters.h"

#include "platform/engine/Service.h"
#include "ui/assets/AssetManager.h"
#include "ui/assets/UIRes.h"
#include "ui/assets/UIResourceDatabase.h"

using namespace KDR::DataModels::BaseModels;

namespace UIAssetAdapters {

namespace {

class DatabaseAdapter : public IUIResourceDatabase {
 public:
  explicit DatabaseAdapter(const UIResourceDatabase& db) : db_(db) {}
  platform::SpriteRef DefaultIcon() const override { return db_.defaultIcon; }
  platform::SpriteRef TitleIcon() const override { return db_.titleIcon; }
  platform::SpriteRef SenderSprite(Sender s) const override { return db_.senderIcons.Find(s); }
  platform::SpriteRef BoxSourceSprite(BoxSourceType s) const override { return db_.sourceTypeIcons.Find(s); }
  platform::SpriteRef CurrencySprite(CurrencyID c) const override { return db_.currencyIcons.Find(c); }
  platform::SpriteRef QuestTypeSprite(int32_t t) const override {
    // The interface passes a plain number, while the table is keyed by QuestType.
    return db_.questStatIcons.Find(static_cast<QuestType>(t));
  }
  platform::SpriteRef StatSprite(StatType s) const override { return db_.statIcons.Find(s); }
  int32_t EquipmentTypeDialog(EquipmentType t) const override { return db_.equipmentTypeDialogs.Find(t); }
  const std::vector<platform::Color>& RareColors() const override { return db_.rarityColors; }
  std::vector<platform::SpriteRef> EmoteSprites(int32_t emoteId) const override {
    return db_.FindUIElement<int32_t, UIResourceDatabase::Sprites>(emoteId);
  }

 private:
  const UIResourceDatabase& db_;
};

class LoaderAdapter : public IAssetManager {
 public:
  explicit LoaderAdapter(AssetManager& assets) : assets_(assets) {}
  void LoadSprite(const std::string& name, std::function<void(platform::SpriteRef)> onLoaded) override {
    // Tells a miss from a hit. The lambda works on this call's locals, so the loader has to answer
    // before LoadSprite returns.
    bool called = false;
    assets_.LoadSprite(name, [&](const platform::SpriteRef& s) {
      called = true;
      if (onLoaded) onLoaded(s);
    });
    if (!called && onLoaded) onLoaded(nullptr);  // a miss answers null at once
  }
  std::shared_ptr<const std::vector<platform::SpriteRef>> GetCharacterSprites(const std::string& path) override {
    return assets_.GetCharacterSprites(path);
  }
  // Does nothing here: a request to unload through this interface is not passed on to the asset
  // manager.
  void UnloadUnusedAssets() override {}

 private:
  AssetManager& assets_;
};

}  // namespace

IUIResourceDatabase* Database() {
  // Asked on each call, so a service bound later takes over from the adapter.
  if (IUIResourceDatabase* bound = platform::Service<IUIResourceDatabase>::Get()) return bound;
  const UIResourceDatabase* db = UIRes::DB();
  if (!db) return nullptr;
  // The adapter holds a reference only; remade when the database object changes.
  static thread_local const UIResourceDatabase* adaptedFor = nullptr;
  static thread_local std::unique_ptr<DatabaseAdapter> adapter;
  // The address decides. Making a new adapter destroys the previous one, so callers should ask
  // again and not keep the pointer across a change of database.
  if (adaptedFor != db) {
    adapter = std::make_unique<DatabaseAdapter>(*db);
    adaptedFor = db;
  }
  return adapter.get();
}

IAssetManager* Sprites() {
  if (IAssetManager* bound = platform::Service<IAssetManager>::Get()) return bound;
  AssetManager* assets = AssetManager::instance();
  if (!assets) return nullptr;
  static thread_local AssetManager* adaptedFor = nullptr;
  static thread_local std::unique_ptr<LoaderAdapter> adapter;
  // The same scheme as in Database: the adapter is replaced only when the manager is another
  // object.
  if (adaptedFor != assets) {
    adapter = std::make_unique<LoaderAdapter>(*assets);
    adaptedFor = assets;
  }
  return adapter.get();
}

}  // namespace UIAssetAdapters
