/*
 * Turns names that arrive as data into pooled objects and sprite sheets. Spawn and Return build
 * the same key from family and template name, so an object goes back under the pair it was taken
 * with. Spawn checks the name before joining it into a key, while Return relies on the pool's own
 * ownership test.
 */
#include "characters/CharacterResourceNames.h"

#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Service.h"
#include "ui/assets/AssetManager.h"
#include "ui/ports/IAssetManager.h"

namespace CharacterResourceNames {

bool IsSafe(std::string_view name) {
  if (name.empty() || name.find("..") != std::string_view::npos) return false;
  if (name.size() >= 2 && name[1] == ':') return false;  // a drive
  // The cast matters where char is signed: the bytes of a UTF-8 letter outside ASCII would be
  // negative, count as below 0x20 and get localised names refused.
  for (const char c : name)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

namespace {

std::string PoolKey(std::string_view pool, std::string_view templateName) {
  std::string key(pool);
  key += '/';
  key += templateName;
  return key;
}

}  // namespace

platform::GameObject* Spawn(std::string_view pool, std::string_view templateName) {
  if (!IsSafe(templateName)) {
    platform::Debug::LogWarning("refused the template name \"" + std::string(templateName) + "\" of pool " +
                                std::string(pool));
    return nullptr;
  }
  platform::ObjectPools& pools = platform::ObjectPools::Current();
  const std::string key = PoolKey(pool, templateName);
  if (!pools.HasPool(key)) {
    platform::Debug::LogWarning("no pooled template " + key);
    return nullptr;
  }
  return pools.Get(key);
}

bool Return(std::string_view pool, std::string_view templateName, platform::GameObject* instance) {
  if (!instance) return false;
  platform::ObjectPools& pools = platform::ObjectPools::Current();
  const std::string key = PoolKey(pool, templateName);
  // Ownership is asked first, so an object of another pool is left untouched and the caller gets
  // false.
  if (const platform::ObjectPool* found = pools.Find(key); found && found->Owns(instance))
    return pools.Return(key, instance);
  return false;
}

std::shared_ptr<const std::vector<platform::SpriteRef>> LoadSheet(const std::string& path) {
  if (path.empty()) return nullptr;
  // A bound port's answer is final: when it returns null, the asset manager is not tried.
  if (IAssetManager* port = platform::Service<IAssetManager>::Get()) return port->GetCharacterSprites(path);
  AssetManager* assets = AssetManager::instance();
  return assets ? assets->GetCharacterSprites(path) : nullptr;
}

bool HasSheetSource() { return platform::Service<IAssetManager>::Get() || AssetManager::instance(); }

}  // namespace CharacterResourceNames
