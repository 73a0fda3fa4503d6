#pragma once
// Turns downloaded picture bytes (PNG or JPEG) into pixels. The size is read from the picture's
// header first, and a picture larger than the limit on either side is never decoded, so a small
// download cannot make a huge allocation. Pure and thread-safe: it runs off the frame.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/Vector.h"

struct NewsPicture {
  int width = 0;
  int height = 0;
  // Row by row from the bottom-left, as textures keep them.
  std::vector<platform::Color32> pixels;
};

enum class NewsPictureFormat : int32_t { Unknown = 0, Png = 1, Jpeg = 2 };

class NewsPictureDecoder {
 public:
  static constexpr int kMaximumSide = 4096;

  static NewsPictureFormat Sniff(const uint8_t* data, std::size_t size);
  // The size from the header alone; false for bytes that are not a picture we read.
  static bool TryReadSize(const uint8_t* data, std::size_t size, int& width, int& height);
  // Nothing for bytes that do not decode or a picture over `maximumSide` on a side.
  static std::optional<NewsPicture> Decode(const uint8_t* data, std::size_t size, int maximumSide = kMaximumSide);
};
