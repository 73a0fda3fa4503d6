/*
 * Answers the icon builders' requests from two places that may be absent: the current UI resource
 * database and the running AssetManager. Each database lookup goes through UIRes, where the key
 * type and value type together choose the table, so the casts and template arguments here decide
 * which one is read. Without a database or manager, callers get null, 0 or an empty list.
 */
#include "ui/assets/UIAssetServices.h"

#include "ui/assets/AssetManager.h"
#include "ui/assets/UIRes.h"

using namespace KDR::DataModels::BaseModels;

platform::SpriteRef UIResourceDatabaseService::DefaultIcon() const {
  const UIResourceDatabase* db = UIRes::DB();
  return db ? db->defaultIcon : nullptr;
}

platform::SpriteRef UIResourceDatabaseService::TitleIcon() const {
  const UIResourceDatabase* db = UIRes::DB();
  return db ? db->titleIcon : nullptr;
}

platform::SpriteRef UIResourceDatabaseService::SenderSprite(Sender sender) const {
  return UIRes::FindUIElement<Sender, platform::SpriteRef>(sender);
}

platform::SpriteRef UIResourceDatabaseService::BoxSourceSprite(BoxSourceType source) const {
  return UIRes::FindUIElement<BoxSourceType, platform::SpriteRef>(source);
}

platform::SpriteRef UIResourceDatabaseService::CurrencySprite(CurrencyID currency) const {
  return UIRes::FindUIElement<CurrencyID, platform::SpriteRef>(currency);
}

// The cast picks the table: a plain int32_t key with a sprite value would be answered from
// effectStatusIcons instead of questStatIcons.
platform::SpriteRef UIResourceDatabaseService::QuestTypeSprite(int32_t questType) const {
  return UIRes::FindUIElement<QuestType, platform::SpriteRef>(static_cast<QuestType>(questType));
}

platform::SpriteRef UIResourceDatabaseService::StatSprite(StatType stat) const {
  return UIRes::FindUIElement<StatType, platform::SpriteRef>(stat);
}

int32_t UIResourceDatabaseService::EquipmentTypeDialog(EquipmentType type) const {
  return UIRes::FindUIElement<EquipmentType, int32_t>(type);
}

const std::vector<platform::Color>& UIResourceDatabaseService::RareColors() const {
  // The result is a reference, so the empty fallback must be static to outlive the call.
  static const std::vector<platform::Color> kNone;
  const UIResourceDatabase* db = UIRes::DB();
  return db ? db->rarityColors : kNone;
}

std::vector<platform::SpriteRef> UIResourceDatabaseService::EmoteSprites(int32_t emoteId) const {
  return UIRes::FindUIElement<int32_t, UIResourceDatabase::Sprites>(emoteId);
}

void AssetSpriteLoader::LoadSprite(const std::string& name, std::function<void(platform::SpriteRef)> onLoaded) {
  if (!onLoaded) return;
  platform::SpriteRef found;
  // The lambda writes to a local by reference, which relies on the manager calling back before its
  // LoadSprite returns. Without a manager `found` stays empty, and onLoaded still runs exactly
  // once.
  if (AssetManager* assets = AssetManager::instance())
    assets->LoadSprite(name, [&](const platform::SpriteRef& s) { found = s; });
  onLoaded(std::move(found));
}

std::shared_ptr<const std::vector<platform::SpriteRef>> AssetSpriteLoader::GetCharacterSprites(
    const std::string& path) {
  AssetManager* assets = AssetManager::instance();
  return assets ? assets->GetCharacterSprites(path) : nullptr;
}
