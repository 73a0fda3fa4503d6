#pragma once
// What one frame draws, in drawing order, as plain data: the scene walk (FrameCollector) fills it
// and a device draws it. Positions are output pixels from the bottom-left corner, as screen
// points are; texture coordinates are 0..1 of the texture, v from its top row.
//
// Items point into the scene (sprites, textures, names): a list is good until the scene next
// changes, so it is drawn in the same frame it was collected.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Vector.h"
#include "platform/media/Sprite.h"
#include "platform/media/Texture2D.h"

namespace platform {

class GameObject;

// A corner of a drawn triangle.
struct DrawVertex {
  Vector2 position;
  Vector2 uv;
  Color color;
};

// A rectangle of a picture drawn into a rectangle of the output. u0/v0 are the picture's point at
// the left and top edges of `dest`, u1/v1 at the right and bottom: u1 < u0 mirrors across, v1 < v0
// upside down.
struct DrawQuad {
  Rect dest;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// A stretch of one text line in one style. Its characters lie in DrawList::text.
struct TextRun {
  uint32_t offset = 0, length = 0;  // UTF-8 bytes
  float pixelSize = 0;              // the line height the font is drawn at
  bool bold = false;
  bool italic = false;
  Color color;
};

enum class DrawKind : uint8_t { Picture, TextLine };

struct DrawItem {
  DrawKind kind = DrawKind::Picture;
  // Picture: the texture it shows (a sprite's or a raw image's), or none for a plain colour; the
  // name a picture without pixels is shown by (a placeholder: a colour chosen by the name, an
  // outline round `bounds` and the name in small text).
  const std::shared_ptr<Texture2D>* texture = nullptr;
  const std::string* name = nullptr;
  Color color = Color::white();
  uint32_t firstQuad = 0, quadCount = 0;
  uint32_t firstVertex = 0, vertexCount = 0;  // triangles, three corners each
  Rect bounds;
  // TextLine: the runs, left to right, inside `bounds` (the line's box as the widgets lay it out);
  // `align` is the line's place in the box across (0 left, 0.5 centre, 1 right). A line wider than
  // its box when drawn is narrowed to it.
  uint32_t firstRun = 0, runCount = 0;
  float align = 0;
  // TextLine: a rim of this colour and width (pixels) round the letters, drawn under them; none at 0.
  Color outline{0, 0, 0, 0};
  float outlinePixels = 0;
  // Drawn in shades of grey, its picture, colours and letters alike: a graphic with the grey UI
  // material (Material::IsGrey), the look of a control or cell that cannot be used.
  bool grey = false;
  // Index in DrawList::clips, -1 when nothing clips it.
  int32_t clip = -1;
  // The scene object whose renderer or graphic drew it: what a tap on it reaches, what a look at
  // the frame checks.
  const GameObject* source = nullptr;
};

struct DrawList {
  std::vector<DrawItem> items;
  std::vector<DrawQuad> quads;
  std::vector<DrawVertex> vertices;
  std::vector<TextRun> runs;
  std::string text;
  std::vector<Rect> clips;
  // The view of each camera and each canvas drawn, in order.
  int cameras = 0;
  int canvases = 0;

  void Clear();
  std::string_view RunText(const TextRun& run) const { return std::string_view(text).substr(run.offset, run.length); }
};

}  // namespace platform
