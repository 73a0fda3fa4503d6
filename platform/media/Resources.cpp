/*
 * Turns a resource path into text, sprites and animation clips, each step building on the one
 * before. FindFile checks the path and picks the file, LoadText reads it within the size limit,
 * and LoadAllSprites and LoadClips parse the text and keep the result per context under the path
 * as given. LoadSprite picks from the kept sheet, so it shares those sprites.
 */
#include "platform/media/Resources.h"

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/media/SpriteSheet.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

using SheetCache = std::map<std::string, std::vector<SpriteRef>, std::less<>>;
const ContextLocal<SheetCache> kSheets;
using ClipCache = std::map<std::string, std::vector<AnimationClipRef>, std::less<>>;
const ContextLocal<ClipCache> kClips;

// Compares whole path parts, so "a..b" passes while "a/../b" is refused even though it would stay
// inside.
bool SafeRelative(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
      path.find('\0') != std::string_view::npos)
    return false;
  for (const auto& part : fs::path(path))
    if (part == "..") return false;
  return true;
}

}  // namespace

std::optional<std::string> Resources::FindFile(std::string_view path) {
  if (!SafeRelative(path)) return std::nullopt;
  fs::path root(Application::resourcesPath());
  for (const char* ext : {"", ".json", ".txt"}) {
    fs::path p = root / (std::string(path) + ext);
    std::error_code ec;
    // Directories are passed over: with a folder "UI" beside "UI.json", the path "UI" finds the
    // file. The error code keeps a failed lookup from throwing.
    if (fs::is_regular_file(p, ec)) return p.string();
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  auto file = FindFile(path);
  if (!file) return std::nullopt;
  std::error_code ec;
  auto size = fs::file_size(*file, ec);
  if (ec || size > kMaxFileBytes) {
    Debug::LogError("Resources: '" + std::string(path) + "' cannot be read or is too large");
    return std::nullopt;
  }
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::optional<std::vector<SpriteRef>> Resources::LoadAllSprites(std::string_view path) {
  SheetCache& cache = kSheets.Get();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  auto text = LoadText(path);
  // Failures are not kept, so the next call tries the file again.
  if (!text) return std::nullopt;
  try {
    auto sprites = SpriteSheet::Parse(*text, path);
    cache.emplace(std::string(path), sprites);
    return sprites;
  } catch (const std::exception& e) {
    Debug::LogError("Resources: the sprite sheet '" + std::string(path) + "' does not read: " + e.what());
    return std::nullopt;
  }
}

SpriteRef Resources::LoadSprite(std::string_view reference) {
  auto [sheet, name] = SpriteSheet::SplitReference(reference);
  auto sprites = LoadAllSprites(sheet);
  return sprites ? SpriteSheet::Pick(*sprites, name) : nullptr;
}

std::vector<AnimationClipRef> Resources::LoadClips(std::string_view path) {
  ClipCache& cache = kClips.Get();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::vector<AnimationClipRef> clips;
  if (auto sprites = LoadAllSprites(path))
    if (auto text = LoadText(path)) clips = AnimationClip::Parse(*text, *sprites, path);
  // An empty result is kept too, so a sheet without clips is searched for them once until
  // UnloadUnusedAssets.
  cache.emplace(std::string(path), clips);
  return clips;
}

// Both caches go together because kept clips were parsed over the kept sprites; clearing only the
// sheets would let later loads hand out other sprites than the clips use.
void Resources::UnloadUnusedAssets() {
  kSheets.Get().clear();
  kClips.Get().clear();
}

}  // namespace platform
