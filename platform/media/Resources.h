#pragma once
// The built-in resources of the program, read from platform::Application::resourcesPath(): one data
// asset by name, and all sprites of a sliced sheet (SpriteSheet.h) by path. Paths are relative to
// the resources folder and never leave it. Sheets read once are kept per engine context until
// UnloadUnusedAssets, so two loads of one sheet hand out the same sprites.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/media/AnimationClip.h"
#include "platform/media/Sprite.h"

namespace platform {

struct Resources {
  // Largest resource file read.
  static constexpr std::size_t kMaxFileBytes = 16u << 20;

  // The file for `path` inside the resources folder (as given, else with ".json", else ".txt"); none
  // when it does not exist, or when the path is empty, absolute or climbs out with "..".
  static std::optional<std::string> FindFile(std::string_view path);
  // The text of that file; none when there is none or it is too large.
  static std::optional<std::string> LoadText(std::string_view path);
  // All sprites of the sheet at `path` (absent entries stay null); none when no sheet is there or it
  // does not read (logged).
  static std::optional<std::vector<SpriteRef>> LoadAllSprites(std::string_view path);
  // "Sheet/Path[Name]": that sprite of the sheet; "Sheet/Path": its first sprite; else null.
  static SpriteRef LoadSprite(std::string_view reference);
  // The clips the sheet at `path` carries (AnimationClip.h), over the sprites LoadAllSprites hands
  // out; empty when it has none or there is no such sheet. Kept like the sheets.
  static std::vector<AnimationClipRef> LoadClips(std::string_view path);
  // Forgets the kept sheets.
  static void UnloadUnusedAssets();
};

}  // namespace platform
