#pragma once
// Walks the running context's loaded scenes once and lists what a frame of `width` x `height`
// pixels draws, in order:
//   - for each enabled camera on an active object that draws to the screen (in the order they were
//     made), its view of the world filling the frame: the sprite renderers and trails by sorting
//     layer, then sorting order, then farther first, then scene order (the renderers below an enabled sorting group
//     sort as one by the group's layer, order and depth, and among themselves by their own order); over them the UI graphics that live in the
//     world (labels and bars on world objects with no canvas above them, world-space canvases by
//     their sorting order), in scene order; where the labels of two objects would overprint, the
//     higher on the screen rises over the lower (the labels of one object move together), and
//     over what labels keep clear of; a label is drawn no smaller than the least height
//     (WorldLabelRoom.h);
//   - every screen-space root canvas, and each nested canvas that sorts itself, by sorting order
//     (scene order between equals), scaled from the canvas's screen to the frame; its graphics in
//     hierarchy order (a parent under its children).
// A camera with a target texture is not drawn over the frame: its view of the world (sprites and
// labels alike) is drawn where a raw image shows that texture, in the image's place among the
// canvas's graphics, filling the image's rectangle and clipped to it; its labels fit across it.
// A sprite below a turned object is placed as the turn carries it: each object's rotation (its part
// in the picture's plane: a turn about z, or a half turn about y that mirrors it) turns and mirrors
// what lies below it about the object's place, while the transforms themselves compose positions by
// scale alone. Inactive objects and disabled components are passed over, and so is everything below a
// disabled canvas or a canvas group whose alpha is 0. Canvas groups multiply their alpha into
// the graphics below them (up to one that ignores its parents); masks and rect masks clip what
// lies below them to their rectangle. A graphic with the grey UI material is listed to be drawn grey.
#include <cstdint>
#include <vector>

#include "platform/engine/EngineForward.h"
#include "platform/engine/Vector.h"
#include "platform/render/DrawList.h"

namespace platform {

class Camera;
class Canvas;
class Graphic;
class RawImage;
class Renderer;
class SpriteRenderer;
class TrailRenderer;

class FrameCollector {
 public:
  // Lays every dirty layout out first, as a frame does before it is drawn.
  void Collect(Engine& engine, int width, int height, DrawList& out);

 private:
  struct Mapping {
    float sx = 1, sy = 1, ox = 0, oy = 0;
    Vector2 Apply(Vector2 p) const { return {p.x * sx + ox, p.y * sy + oy}; }
    Rect Apply(const Rect& r) const;
  };
  // Where an object below a turned one is drawn: its place, and the map of its own axes (scale,
  // turn and mirror) into the world's.
  struct Placement {
    Vector2 origin;
    float m00 = 1, m01 = 0, m10 = 0, m11 = 1;
  };
  struct WalkState {
    int32_t group = -1;  // the canvas drawing the graphics here; -1 in the world
    int32_t clip = -1;   // in clips_, in the group's (or the world's) space
    float alpha = 1;
    bool hidden = false;  // below a disabled canvas: no graphic is drawn
    bool turned = false;  // an object above turns or mirrors: `placed` holds where this one is
    Placement placed;
    // The sorting group drawing the renderers here (its layer, order, depth and scene order).
    bool grouped = false;
    int32_t groupLayer = 0, groupOrder = 0;
    float groupDepth = 0;
    uint32_t groupSequence = 0;
  };
  struct CanvasView {
    Canvas* canvas = nullptr;
    bool world = false;
    int sortingOrder = 0;
    uint32_t sequence = 0;
    Vector2 screen;
    float referencePixelsPerUnit = 100;
  };
  struct UiEntry {
    Graphic* graphic;
    int32_t group;
    int32_t clip;
    float alpha;
  };
  struct WorldEntry {
    Renderer* renderer;
    int32_t layer;
    int32_t order;
    float depth;
    uint32_t sequence;
    int32_t placement;  // in placements_; -1 where the transform alone places it
    uint32_t group;     // the scene order of its sorting group, or its own without one
    int32_t inner;      // its own order within its sorting group, 0 without one
  };

  void Walk(GameObject& go, WalkState state);
  // The camera's view filling `view` (output pixels).
  void EmitWorld(const Camera& camera, const Rect& view, DrawList& out);
  // The enabled camera drawing into that texture, or null.
  const Camera* TargetCamera(const Texture2D* texture) const;
  // The camera's view in the raw image's rectangle `dest` (output pixels), clipped to it.
  void EmitTargetView(const Camera& camera, const RawImage& raw, const Rect& dest, int32_t clip, DrawList& out);
  void EmitRenderer(Renderer& renderer, int32_t placement, const Mapping& map, DrawList& out);
  void EmitPlacedSprite(const SpriteRenderer& sr, const Placement& placed, const Mapping& map, DrawList& out);
  void EmitTrail(const TrailRenderer& trail, const Mapping& map, DrawList& out);
  void EmitGraphic(const UiEntry& entry, const Mapping& map, DrawList& out);
  // Lifts the world's labels (`labels`: their items in `out`) so that no two objects' labels
  // overprint; `fixed` (items of `out`) stay and are kept clear.
  static void StackWorldLabels(DrawList& out, const std::vector<std::size_t>& labels,
                               const std::vector<std::size_t>& fixed);
  int32_t MappedClip(int32_t clip, const Mapping& map, DrawList& out);

  std::vector<CanvasView> canvases_;
  std::vector<UiEntry> ui_;
  std::vector<UiEntry> worldUi_;
  std::vector<WorldEntry> world_;
  std::vector<Placement> placements_;
  std::vector<Camera*> cameras_;
  std::vector<Camera*> targetCameras_;
  std::vector<Rect> clips_;
  std::vector<uint32_t> order_;
  // Output clips of the pass being emitted, by index in clips_ (-2 not mapped yet).
  std::vector<int32_t> mappedClips_;
  std::vector<std::size_t> labels_;
  std::vector<std::size_t> keptClear_;
  uint32_t sequence_ = 0;
  // What a sprite must reach to be drawn: the frame, or the raw image a camera draws into.
  Rect cull_;
  bool insideTarget_ = false;
  // The whole frame's size, which a world label's least readable height is measured against.
  float frameWidth_ = 0, frameHeight_ = 0;
};

}  // namespace platform
