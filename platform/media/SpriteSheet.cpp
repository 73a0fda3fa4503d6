/*
 * Turns a JSON sheet into sprites over one shared texture and finds one of them by reference.
 * SplitReference separates the sheet's path from the sprite's name, Parse reads the sheet's text,
 * and Pick chooses from the list. Errors come in two strengths: a malformed sheet or number throws
 * and yields nothing, while an entry that is not an object or that Sprite::Create refuses is
 * logged and becomes null, leaving the others usable.
 */
#include "platform/media/SpriteSheet.h"

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/engine/Debug.h"

namespace platform {

namespace {

using json = nlohmann::json;

// The range is checked on the double, before narrowing to float; `what` names the member in the
// error.
float Number(const json& j, const char* what) {
  if (!j.is_number()) throw std::runtime_error(std::string("the ") + what + " is not a number");
  double v = j.get<double>();
  if (!std::isfinite(v) || std::fabs(v) > 1e7)
    throw std::runtime_error(std::string("the ") + what + " is out of range");
  return static_cast<float>(v);
}

// A fixed-length array of numbers, or the default when the member is absent.
template <std::size_t N>
std::array<float, N> Numbers(const json& entry, const char* member, std::array<float, N> fallback) {
  auto it = entry.find(member);
  if (it == entry.end()) return fallback;
  // A wrong length is refused rather than padded or cut, so a rect of three numbers fails the
  // whole sheet.
  if (!it->is_array() || it->size() != N)
    throw std::runtime_error(std::string("\"") + member + "\" must hold " + std::to_string(N) + " numbers");
  std::array<float, N> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = Number((*it)[i], member);
  return out;
}

// Width and height have no default, and a value written as 64.0 is refused because it isn't a JSON
// integer.
int Side(const json& texture, const char* member) {
  auto it = texture.find(member);
  if (it == texture.end() || !it->is_number_integer())
    throw std::runtime_error(std::string("the texture has no integer ") + member);
  long long v = it->get<long long>();
  if (v <= 0 || v > SpriteSheet::kMaxTextureSize)
    throw std::runtime_error(std::string("the texture ") + member + " is outside 1.." +
                             std::to_string(SpriteSheet::kMaxTextureSize));
  return static_cast<int>(v);
}

}  // namespace

std::vector<SpriteRef> SpriteSheet::Parse(std::string_view text, std::string_view sheetName) {
  json root = json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) throw std::runtime_error("the sheet is not a JSON object");
  auto tex = root.find("texture");
  if (tex == root.end() || !tex->is_object()) throw std::runtime_error("the sheet has no \"texture\"");
  auto sprites = root.find("sprites");
  if (sprites == root.end() || !sprites->is_array()) throw std::runtime_error("the sheet has no \"sprites\" list");
  // Checked before the list is reserved and any sprite is made, which bounds the work one sheet
  // can cause.
  if (sprites->size() > kMaxSprites) throw std::runtime_error("the sheet describes too many sprites");

  float ppu = 100;
  // A zero or negative ratio passes Number, but Sprite::Create then refuses every entry, giving a
  // list of nulls.
  if (auto it = root.find("pixelsPerUnit"); it != root.end()) ppu = Number(*it, "pixelsPerUnit");

  auto texture = Texture2D::Create(Side(*tex, "width"), Side(*tex, "height"), TextureFormat::RGBA32, false);
  auto texName = tex->find("name");
  texture->name = texName != tex->end() && texName->is_string() ? texName->get<std::string>() : std::string(sheetName);
  // Drops the pixel buffer straight away. The texture keeps its width and height, which
  // Sprite::Create needs to check each rect below.
  texture->Apply(false, true);  // headless: the pixels are never read

  std::vector<SpriteRef> out;
  out.reserve(sprites->size());
  for (const json& entry : *sprites) {
    if (!entry.is_object()) {
      Debug::LogError("SpriteSheet '" + std::string(sheetName) + "': an entry is not an object");
      // A null holds the entry's place, so indexes in the answer match those in the file.
      out.push_back(nullptr);
      continue;
    }
    // An entry without a "rect" gets zero size, which Sprite::Create refuses, so it ends up null.
    auto rect = Numbers<4>(entry, "rect", {0, 0, 0, 0});
    auto pivot = Numbers<2>(entry, "pivot", {0.5f, 0.5f});
    auto border = Numbers<4>(entry, "border", {0, 0, 0, 0});
    SpriteRef s = Sprite::Create(texture, Rect{rect[0], rect[1], rect[2], rect[3]}, Vector2{pivot[0], pivot[1]}, ppu,
                                 SpriteBorder{border[0], border[1], border[2], border[3]});
    if (s) {
      auto name = entry.find("name");
      // Create named the sprite after the texture. That name is replaced even when the entry has
      // none, so an unnamed sprite can't be mistaken for one called like its sheet.
      s->name = name != entry.end() && name->is_string() ? name->get<std::string>() : std::string();
    }
    out.push_back(std::move(s));
  }
  return out;
}

// Splits at the first '[' and only when the text ends in ']'; otherwise the whole text is the
// path. In "Currency[Gold]" the bracket is at 8 of 14 characters, so the name is the 14 - 8 - 2 =
// 4 characters from 9.
std::pair<std::string, std::string> SpriteSheet::SplitReference(std::string_view reference) {
  auto open = reference.find('[');
  if (open == std::string_view::npos || reference.empty() || reference.back() != ']')
    return {std::string(reference), std::string()};
  return {std::string(reference.substr(0, open)), std::string(reference.substr(open + 1, reference.size() - open - 2))};
}

// Nulls left by Parse are skipped, and of several sprites with the same name the first in the file
// wins.
SpriteRef SpriteSheet::Pick(const std::vector<SpriteRef>& sprites, std::string_view name) {
  for (const auto& s : sprites)
    if (s && (name.empty() || s->name == name)) return s;
  return nullptr;
}

}  // namespace platform
