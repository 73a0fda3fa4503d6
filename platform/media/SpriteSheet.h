#pragma once
// A sliced picture described by a JSON sheet file, the built-in form of sprite sheets:
//
//   {"texture": {"name": "Currency", "width": 64, "height": 16}, "pixelsPerUnit": 100,
//    "sprites": [{"name": "Gold", "rect": [0, 0, 16, 16], "pivot": [0.5, 0.5], "border": [0, 0, 0, 0]}]}
//
// Headless: the sprites share one texture of the sheet's size that holds no pixels. "pivot",
// "border" and "pixelsPerUnit" may be left out (centre, none, 100).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/media/Sprite.h"

namespace platform {

struct SpriteSheet {
  // Largest side of a sheet's texture.
  static constexpr int kMaxTextureSize = 4096;
  // Most sprites one sheet may describe.
  static constexpr std::size_t kMaxSprites = 4096;

  // Every sprite in file order; an entry that does not describe a sprite inside the texture is
  // null (and logged). Text that is not a sheet: std::runtime_error saying what is wrong.
  static std::vector<SpriteRef> Parse(std::string_view text, std::string_view sheetName);
  // "Icons/Currency[Gold]" -> {"Icons/Currency", "Gold"}; without brackets the name is empty.
  static std::pair<std::string, std::string> SplitReference(std::string_view reference);
  // The sprite named `name`; for an empty name the first present one; else null.
  static SpriteRef Pick(const std::vector<SpriteRef>& sprites, std::string_view name);
};

}  // namespace platform
