#pragma once
// Picture files for the renderer's tests to read.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "platform/engine/Vector.h"

namespace render_test_files {

// A PNG of `w` x `h` pixels whose left half is `left` and right half `right`.
inline void WriteHalvesPng(const std::filesystem::path& path, int w, int h, platform::Color32 left,
                           platform::Color32 right) {
  std::filesystem::create_directories(path.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(s, nullptr);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const platform::Color32 c = x < w / 2 ? left : right;
      auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
  ASSERT_EQ(IMG_SavePNG(s, path.string().c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

}  // namespace render_test_files
