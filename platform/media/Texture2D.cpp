/*
 * Stores a picture as one row-by-row array of 32-bit colours, whatever its format. The format acts
 * on writes, where Stored forces the channels it doesn't keep, so reads return the array as it is.
 * While the picture is readable the array holds width times height pixels; Apply can drop it,
 * after which reads give transparent black and writes do nothing until Reinitialize allocates a
 * new one.
 */
#include "platform/media/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform {

namespace {

bool ValidSize(int w, int h) { return w >= 0 && h >= 0 && w <= Texture2D::kMaxSize && h <= Texture2D::kMaxSize; }

// Needs a size of at least 1. In C++ the remainder takes the sign of v, so negatives are shifted
// up: with size 4, Repeat maps -1 to 3 and 5 to 1, while Clamp maps them to 0 and 3.
int Wrap(int v, int size, TextureWrapMode mode) {
  if (mode == TextureWrapMode::Clamp) return std::clamp(v, 0, size - 1);
  int m = v % size;
  return m < 0 ? m + size : m;
}

// Limits the value to 0..1 before scaling, since converting an out-of-range float to a byte is
// undefined. With the default rounding mode 0.5 gives 127.5, which becomes 128.
std::uint8_t ToByte(float v) {
  if (!(v > 0)) return 0;  // NaN and negatives
  if (v >= 1) return 255;
  // Round half to even, as the engine's colour conversion does.
  return static_cast<std::uint8_t>(std::nearbyint(v * 255.0f));
}

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : format_(format), mipChain_(mipChain) {
  // Checked before the size is used, because a negative side cast to size_t would ask for a huge
  // buffer.
  if (!ValidSize(width, height))
    throw std::invalid_argument("Texture2D: size " + std::to_string(width) + "x" + std::to_string(height) +
                                " is out of range");
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Color32{0, 0, 0, 0});
}

int Texture2D::mipmapCount() const {
  if (!mipChain_) return 1;
  int n = 1;
  // Halves the longer side until it reaches 1: 64x16 goes through 32, 16, 8, 4, 2 and 1, so it has
  // 7 levels.
  for (int s = std::max(width_, height_); s > 1; s /= 2) ++n;
  return n;
}

Color32 Texture2D::ToColor32(Color c) { return Color32{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

Color Texture2D::ToColor(Color32 c) { return Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f); }

Color32 Texture2D::Stored(Color32 c) const {
  switch (format_) {
    case TextureFormat::RGB24: c.a = 255; break;
    case TextureFormat::Alpha8: c.r = c.g = c.b = 255; break;
    default: break;
  }
  return c;
}

// Brings the coordinates inside the picture, changing them in place. The size test must come
// first, as Wrap would divide by zero on an empty picture.
bool Texture2D::Resolve(int& x, int& y) const {
  if (!readable_ || width_ == 0 || height_ == 0) return false;
  x = Wrap(x, width_, wrapMode);
  y = Wrap(y, height_, wrapMode);
  return true;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
  if (!Resolve(x, y)) return Color32{0, 0, 0, 0};
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

Color Texture2D::GetPixel(int x, int y) const { return ToColor(GetPixel32(x, y)); }

void Texture2D::SetPixel32(int x, int y, Color32 c) {
  // Writes don't follow wrapMode as reads do: a coordinate outside is dropped, never wrapped or
  // clamped to the edge.
  if (!readable_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = Stored(c);
}

void Texture2D::SetPixel(int x, int y, Color c) { SetPixel32(x, y, ToColor32(c)); }

// Gives an empty list once Apply has dropped the pixels, so callers shouldn't count on width times
// height entries.
std::vector<Color> Texture2D::GetPixels() const {
  std::vector<Color> out;
  out.reserve(pixels_.size());
  for (auto p : pixels_) out.push_back(ToColor(p));
  return out;
}

bool Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
  // The readable test matters even with the count test: after the pixels are dropped, an empty
  // list would match the empty buffer and be reported as written.
  if (!readable_ || pixels.size() != pixels_.size()) return false;
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels_[i] = Stored(pixels[i]);
  return true;
}

bool Texture2D::SetPixels(const std::vector<Color>& pixels) {
  if (!readable_ || pixels.size() != pixels_.size()) return false;
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels_[i] = Stored(ToColor32(pixels[i]));
  return true;
}

void Texture2D::Apply(bool /*updateMipmaps*/, bool makeNoLongerReadable) {
  ++applyCount_;
  if (makeNoLongerReadable) {
    readable_ = false;
    pixels_.clear();
    // clear() alone keeps the capacity, so this asks for the memory itself to be given back.
    pixels_.shrink_to_fit();
  }
}

bool Texture2D::Reinitialize(int width, int height, TextureFormat format, bool mipChain) {
  // Refused before any member changes, so a failed call leaves the old picture intact.
  if (!ValidSize(width, height)) return false;
  width_ = width;
  height_ = height;
  format_ = format;
  mipChain_ = mipChain;
  // Makes a picture whose pixels were dropped usable again. The name, wrap and filter modes and
  // the apply count carry over.
  readable_ = true;
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Color32{0, 0, 0, 0});
  return true;
}

}  // namespace platform
