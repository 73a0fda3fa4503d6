#pragma once
// Names that come from downloaded cards (and may be localised text) pick built-in sheets and pooled
// templates of characters. They are resolved only inside the built-in resources and the pool
// registry: a name that could climb out of its folder or name another pool is refused.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/EngineForward.h"
#include "platform/media/Sprite.h"

namespace CharacterResourceNames {

// A plain name: not empty, no "/", "\\" or "..", not starting with a drive or a separator, no
// control characters.
bool IsSafe(std::string_view name);

// The pooled template `templateName` of the pool family `pool` ("Mounts", "Pets"): the pool
// registered as pool + "/" + templateName. Null (with a warning) for an unsafe name or a pool that
// does not exist.
platform::GameObject* Spawn(std::string_view pool, std::string_view templateName);
// Returns an object that Spawn(pool, templateName) handed out; false when that pool does not own it.
bool Return(std::string_view pool, std::string_view templateName, platform::GameObject* instance);

// The character sheet at `path` (built-in resources, cached per path): through the bound asset
// port, else the running asset manager. Null when there is neither, or for an empty path.
std::shared_ptr<const std::vector<platform::SpriteRef>> LoadSheet(const std::string& path);
// An asset port is bound or an asset manager runs.
bool HasSheetSource();

}  // namespace CharacterResourceNames
