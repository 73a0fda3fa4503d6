#pragma once
// Sprites whose names are built from data (a card's or an event's name followed by " Icon" or
// " Screenshot"): looked up only among the asset manager's registered sprites, never as a path. A
// name that could leave the registry (a separator, "..", NUL or another control character) is
// refused.
#include <string>
#include <string_view>

#include "platform/media/Sprite.h"

namespace RegisteredSprite {

// Whether a built name may be looked up at all.
bool IsAllowedName(std::string_view name);
// The registered sprite of that name; null when the name is refused or unknown.
platform::SpriteRef Find(const std::string& name);
// The UI resource database's default icon; null without a database.
platform::SpriteRef DefaultSprite();
// Find, else the default icon.
platform::SpriteRef FindOrDefault(const std::string& name);

}  // namespace RegisteredSprite
