/*
 * Maps a pool name and a template name to one object pool in ObjectPools::Current() and finds the
 * pool an instance came from. Register creates the pool and notes its key in a per-context index;
 * Spawn builds the same key again, while Return has only the pool name and the instance, so
 * OwnerOf walks that index. Register has to come first, as Spawn makes no pools.
 */
#include "platform/media/EffectPools.h"

#include <map>
#include <vector>

#include "platform/engine/ContextLocal.h"
#include "platform/engine/Debug.h"

namespace platform {

namespace {
// Per context: the template pools of each shared pool.
using EffectTemplateIndex = std::map<std::string, std::vector<std::string>, std::less<>>;
EffectTemplateIndex& EffectTemplates() {
  static const platform::ContextLocal<EffectTemplateIndex> index;
  return index.Get();
}
}  // namespace

// Register, Holds and Spawn must agree on this form: "VFX" with "Hit" gives "VFX/Hit", while
// "Arrow" with "Arrow" stays "Arrow".
std::string EffectPools::Key(std::string_view pool, std::string_view templateName) {
  if (pool == templateName) return std::string(pool);
  std::string key(pool);
  key += '/';
  key += templateName;
  return key;
}

bool EffectPools::Register(std::string_view pool, std::string_view templateName, platform::ObjectPool::Factory factory,
                           int prewarm) {
  if (pool.empty() || templateName.empty() || !factory) return false;
  auto& pools = platform::ObjectPools::Current();
  std::string key = Key(pool, templateName);
  if (key != pool && !pools.HasPool(pool)) {
    // The shared pool's own name answers HasPool; it makes nothing by itself.
    pools.CreatePool(std::string(pool), [] { return static_cast<platform::GameObject*>(nullptr); });
  }
  if (!pools.CreatePool(key, std::move(factory), prewarm)) return false;
  // Reached only once the pool exists, so a refused duplicate adds no second key.
  auto& index = EffectTemplates()[std::string(pool)];
  index.push_back(key);
  return true;
}

bool EffectPools::HasPool(std::string_view pool) { return platform::ObjectPools::Current().HasPool(pool); }

bool EffectPools::Holds(std::string_view pool, std::string_view templateName) {
  return HasPool(pool) && platform::ObjectPools::Current().HasPool(Key(pool, templateName));
}

platform::GameObject* EffectPools::Spawn(std::string_view pool, std::string_view templateName,
                                         platform::Vector3 position) {
  // An unknown pool gives null silently; an unknown template in a known pool is also logged.
  if (!HasPool(pool)) return nullptr;
  if (!Holds(pool, templateName)) {
    platform::Debug::LogWarning("[EffectPools] no template \"" + std::string(templateName) + "\" in pool \"" +
                                std::string(pool) + "\"");
    return nullptr;
  }
  return platform::ObjectPools::Current().Get(Key(pool, templateName), position);
}

platform::ObjectPool* EffectPools::OwnerOf(std::string_view pool, const platform::GameObject* instance) {
  if (!instance) return nullptr;
  auto& pools = platform::ObjectPools::Current();
  // The pool of the plain name is asked first, which settles a single-template pool without the
  // index; for a shared pool the keys are then tried in order of registration.
  if (platform::ObjectPool* own = pools.Find(pool); own && own->Owns(instance)) return own;
  auto& index = EffectTemplates();
  auto it = index.find(pool);
  if (it == index.end()) return nullptr;
  for (const std::string& key : it->second)
    if (platform::ObjectPool* p = pools.Find(key); p && p->Owns(instance)) return p;
  return nullptr;
}

bool EffectPools::Return(std::string_view pool, platform::GameObject* instance) {
  platform::ObjectPool* owner = OwnerOf(pool, instance);
  if (!owner) {
    platform::Debug::LogWarning("[EffectPools] \"" + std::string(pool) + "\" did not make this object");
    return false;
  }
  return owner->Return(instance);
}

}  // namespace platform
