#pragma once
// The shapes a UI image draws into its rectangle, as the image's type asks: the whole picture,
// nine slices whose borders keep their size, the picture repeated at its own size, or a part of
// it filled across, up or round. Each appends to a draw list and answers how many quads or
// triangle corners it added. Rectangles are output pixels, bottom-left origin.
#include <cstdint>

#include "platform/media/Sprite.h"
#include "platform/render/DrawList.h"

namespace platform {

// The picture in the texture (u0, v0 its top-left corner), drawn into `dest`.
struct ImagePicture {
  Rect dest;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

struct ImageGeometry {
  // The largest part of `dest` with the picture's proportions, placed by the pivot (0..1) in the
  // room left over.
  static Rect PreserveAspect(Rect dest, Vector2 pictureSize, Vector2 pivot);

  static uint32_t AddWhole(DrawList& list, const ImagePicture& picture);
  // `border` and `borderUv` are the slice widths in output pixels and in texture coordinates;
  // borders wider than the rectangle shrink together until they fit.
  static uint32_t AddSliced(DrawList& list, const ImagePicture& picture, SpriteBorder border, SpriteBorder borderUv);
  // Repeats of the picture at `tileSize` output pixels from the bottom-left corner, the last row
  // and column cut; one whole picture when the tiles would be under a pixel or too many.
  static uint32_t AddTiled(DrawList& list, const ImagePicture& picture, Vector2 tileSize);
  // Horizontal (origin 0 left, 1 right) and vertical (0 bottom, 1 top) fills: one cut quad.
  static uint32_t AddLinearFill(DrawList& list, const ImagePicture& picture, bool vertical, int origin, float amount);
  // Radial fills round the centre (360; origin 0 bottom, 1 right, 2 top, 3 left), an edge's middle
  // (180; 0 bottom, 1 left, 2 top, 3 right) or a corner (90; 0 bottom-left, 1 top-left, 2 top-right,
  // 3 bottom-right): triangle corners coloured `color`.
  static uint32_t AddRadialFill(DrawList& list, const ImagePicture& picture, int degrees, int origin, bool clockwise,
                                float amount, Color color);

  // Mirrors the quads and corners from `firstQuad` / `firstVertex` on about `dest`'s middle: left
  // and right swap with `mirrorX`, top and bottom with `mirrorY`.
  static void Mirror(DrawList& list, Rect dest, bool mirrorX, bool mirrorY, uint32_t firstQuad, uint32_t firstVertex);
};

}  // namespace platform
