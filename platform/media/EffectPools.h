#pragma once
// The effect pools: a pool addressed by name, and shared pools ("VFX") that hold several templates
// addressed by template name. A template is spawned only from a registered pool; a name that no
// pool holds (projectile names arrive from the server) is logged and ignored, so nothing is ever
// loaded or built from such a name.
#include <string>
#include <string_view>

#include "platform/engine/ObjectPool.h"

namespace platform {

class EffectPools {
 public:
  static constexpr std::string_view kShared = "VFX";

  // A pool of one template under the pool's name (`templateName` equal to `pool`), or one template
  // of a shared pool. False when it is registered already or the factory is empty.
  static bool Register(std::string_view pool, std::string_view templateName, ObjectPool::Factory factory,
                       int prewarm = 0);
  static bool HasPool(std::string_view pool);
  static bool Holds(std::string_view pool, std::string_view templateName);
  // Null when the pool or the template is unknown, or the pool made nothing.
  static GameObject* Spawn(std::string_view pool, std::string_view templateName, Vector3 position);
  // Back to whichever template pool of `pool` made it; false (and a warning) when none did.
  static bool Return(std::string_view pool, GameObject* instance);
  // The template pool that made the instance, or null.
  static ObjectPool* OwnerOf(std::string_view pool, const GameObject* instance);

 private:
  static std::string Key(std::string_view pool, std::string_view templateName);
};

}  // namespace platform
