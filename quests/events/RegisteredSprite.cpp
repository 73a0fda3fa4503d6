/*
 * Checks a name before the asset manager sees it, and falls back to the UI database's default icon
 * when a lookup gives nothing.
 */
#include "quests/events/RegisteredSprite.h"

#include "platform/engine/Debug.h"
#include "ui/assets/AssetManager.h"
#include "ui/assets/UIRes.h"

namespace RegisteredSprite {

bool IsAllowedName(std::string_view name) {
  if (name.empty() || name.find("..") != std::string_view::npos) return false;
  for (char c : name) {
    // Read as unsigned because, where char is signed, the bytes of non-ASCII UTF-8 text would be
    // negative and count as control characters.
    const auto u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) return false;
  }
  return true;
}

platform::SpriteRef Find(const std::string& name) {
  if (!IsAllowedName(name)) {
    platform::Debug::LogWarning("[RegisteredSprite] Refused sprite name built from data");
    return nullptr;
  }
  AssetManager* assets = AssetManager::instance();
  return assets ? assets->Find<platform::Sprite>(name) : nullptr;
}

platform::SpriteRef DefaultSprite() {
  const UIResourceDatabase* db = UIRes::DB();
  return db ? db->defaultIcon : nullptr;
}

platform::SpriteRef FindOrDefault(const std::string& name) {
  platform::SpriteRef found = Find(name);
  return found ? found : DefaultSprite();
}

}  // namespace RegisteredSprite
