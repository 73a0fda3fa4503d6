#pragma once
// A picture held in memory: a width, a height, a pixel format and its pixels (row 0 at the bottom).
// Headless: Apply() only records that the pixels were handed on; nothing is uploaded anywhere.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Vector.h"

namespace platform {

enum class TextureFormat : std::int32_t { Alpha8 = 1, RGB24 = 3, RGBA32 = 4, ARGB32 = 5, BGRA32 = 14 };

// What a read outside the picture sees.
enum class TextureWrapMode : std::int32_t { Repeat = 0, Clamp = 1 };

enum class FilterMode : std::int32_t { Point = 0, Bilinear = 1, Trilinear = 2 };

class Texture2D {
 public:
  // Largest side accepted; a bigger or negative size is refused with std::invalid_argument.
  static constexpr int kMaxSize = 16384;

  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true);
  static std::shared_ptr<Texture2D> Create(int width, int height, TextureFormat format = TextureFormat::RGBA32,
                                           bool mipChain = true) {
    return std::make_shared<Texture2D>(width, height, format, mipChain);
  }

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }
  bool hasMipChain() const { return mipChain_; }
  // Levels down to 1x1 with a mip chain, else 1.
  int mipmapCount() const;
  bool isReadable() const { return readable_; }

  std::string name;
  TextureWrapMode wrapMode = TextureWrapMode::Clamp;
  FilterMode filterMode = FilterMode::Bilinear;

  // A read outside the picture follows wrapMode. Reading an empty (0-sized) or unreadable picture
  // gives transparent black.
  Color GetPixel(int x, int y) const;
  Color32 GetPixel32(int x, int y) const;
  // Writes outside the picture are ignored. RGB24 keeps no alpha (reads back opaque); Alpha8 keeps
  // only the alpha (reads back white with that alpha).
  void SetPixel(int x, int y, Color c);
  void SetPixel32(int x, int y, Color32 c);
  // Row by row from the bottom-left; SetPixels32 with a wrong count is refused (false), nothing changes.
  const std::vector<Color32>& GetPixels32() const { return pixels_; }
  std::vector<Color> GetPixels() const;
  bool SetPixels32(const std::vector<Color32>& pixels);
  bool SetPixels(const std::vector<Color>& pixels);

  // Hands the pixels on. With makeNoLongerReadable the pixels are dropped and reads fail from then on.
  void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
  int applyCount() const { return applyCount_; }

  // A new size and format; the pixels become transparent black. Refused (false) like the constructor's sizes.
  bool Reinitialize(int width, int height, TextureFormat format, bool mipChain);

  static Color32 ToColor32(Color c);
  static Color ToColor(Color32 c);

 private:
  Color32 Stored(Color32 c) const;
  bool Resolve(int& x, int& y) const;

  int width_ = 0, height_ = 0;
  TextureFormat format_;
  bool mipChain_;
  bool readable_ = true;
  int applyCount_ = 0;
  std::vector<Color32> pixels_;
};

}  // namespace platform
