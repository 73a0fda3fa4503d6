/*
 * Turns the loaded scenes into the flat draw list of one frame. Collect has Walk go down the
 * active objects once, filing renderers in world_ and graphics in ui_ or worldUi_ while a
 * WalkState hands clip, alpha, canvas, sorting group and turn from parent to child. After sorting,
 * EmitWorld draws the world once for each camera and EmitGraphic then lays the screen's canvases
 * over it. Entries refer to clips_, canvases_ and placements_ by index, because those vectors grow
 * during the walk, so they must not be reordered before the frame is done. cull_, insideTarget_
 * and mappedClips_ describe the view being drawn at the moment, and EmitTargetView has to put them
 * back after drawing a camera's picture inside another view.
 */
#include "platform/render/FrameCollector.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <unordered_map>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/media/RenderTexture.h"
#include "platform/media/SortingGroup.h"
#include "platform/media/SortingLayer.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/media/TrailRenderer.h"
#include "platform/render/ImageGeometry.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Mask.h"
#include "platform/widgets/RawImage.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/TextOutline.h"
#include "platform/widgets/WorldLabelRoom.h"

namespace platform {

namespace {

// Rectangles that do not meet give a width or height of zero, never a negative one: 0..10 and
// 20..30 give x 20 with width 0. Nested masks rely on this when nothing is left to show.
Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap.
bool Overlaps(const Rect& r, const Rect& area) {
  return r.xMax() > area.xMin() && r.yMax() > area.yMin() && r.xMin() < area.xMax() && r.yMin() < area.yMax();
}

// The sprite's picture in its texture; the whole of it for a sprite without one.
ImagePicture PictureOf(const Sprite& sprite, Rect dest) {
  ImagePicture p{dest};
  const Texture2D* texture = sprite.texture().get();
  // Without a texture or with an empty one there is nothing to divide by, and the picture keeps
  // its full 0..1 range.
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return p;
  const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  const Rect& r = sprite.rect();
  p.u0 = r.xMin() / w;
  p.u1 = r.xMax() / w;
  // The sprite's rectangle counts from the bottom of the texture and v from the top, so the two
  // are turned over. In a texture 100 high, a rectangle from y 20 to 50 gives v0 = 0.5 for its top
  // edge and v1 = 0.8 for its bottom edge.
  p.v0 = 1 - r.yMax() / h;
  p.v1 = 1 - r.yMin() / h;
  return p;
}

// The border as shares of whatever PictureOf spans, in the order left, bottom, right, top. With a
// texture these are shares of the texture. Without one PictureOf gives the whole 0..1, so they are
// shares of the sprite's own rectangle.
SpriteBorder BorderUv(const Sprite& sprite) {
  const Texture2D* texture = sprite.texture().get();
  const SpriteBorder& b = sprite.border();
  if (!texture || texture->width() <= 0 || texture->height() <= 0) {
    const Rect& r = sprite.rect();
    // Written as a negated test so that NaN is turned away together with zero and negative sizes.
    if (!(r.width > 0) || !(r.height > 0)) return {};
    return {b.left / r.width, b.bottom / r.height, b.right / r.width, b.top / r.height};
  }
  const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  return {b.left / w, b.bottom / h, b.right / w, b.top / h};
}

// The value 0 to 15 of a hex digit in either case, or -1 for another character.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A colour tag's value: "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a colour name.
bool TagColor(std::string_view value, Color& out) {
  if (!value.empty() && value.front() == '#') {
    value.remove_prefix(1);
    int digits[8];
    // Has to come before the loop, which would otherwise write past the eight places of `digits`.
    if (value.size() > 8) return false;
    for (std::size_t i = 0; i < value.size(); ++i)
      if ((digits[i] = HexDigit(value[i])) < 0) return false;
    if (value.size() == 3 || value.size() == 4) {
      // One digit stands for a doubled pair, and dividing by 15 gives the same share: 8/15 equals
      // 136/255, the value of "88". Alpha is full when it is not given.
      out = Color(digits[0] / 15.0f, digits[1] / 15.0f, digits[2] / 15.0f, value.size() == 4 ? digits[3] / 15.0f : 1);
      return true;
    }
    if (value.size() == 6 || value.size() == 8) {
      auto byte = [&](int i) { return static_cast<float>(digits[2 * i] * 16 + digits[2 * i + 1]) / 255.0f; };
      out = Color(byte(0), byte(1), byte(2), value.size() == 8 ? byte(3) : 1);
      return true;
    }
    // Any other number of digits is refused and `out` keeps its value, so the caller stays with
    // the colour it had.
    return false;
  }
  static constexpr struct {
    const char* name;
    Color color;
  } kNames[] = {
      {"black", {0, 0, 0}},
      {"blue", {0, 0, 1}},
      {"green", {0, 0.5f, 0}},
      {"orange", {1, 0.5f, 0}},
      {"purple", {0.63f, 0.13f, 0.94f}},
      {"red", {1, 0, 0}},
      {"white", {1, 1, 1}},
      {"yellow", {1, 1, 0}},
      {"cyan", {0, 1, 1}},
      {"aqua", {0, 1, 1}},
      {"magenta", {1, 0, 1}},
      {"lime", {0, 1, 0}},
      {"grey", {0.5f, 0.5f, 0.5f}},
      {"gray", {0.5f, 0.5f, 0.5f}},
      {"brown", {0.65f, 0.16f, 0.16f}},
      {"navy", {0, 0, 0.5f}},
      {"maroon", {0.5f, 0, 0}},
      {"silver", {0.75f, 0.75f, 0.75f}},
  };
  // Names match in any mix of letter case; the table is in lower case, so the value is lowered
  // first, ASCII letters only.
  std::string lower(value);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (const auto& n : kNames)
    if (lower == n.name) {
      out = n.color;
      return true;
    }
  return false;
}

// A size tag's value in label units: "40" as it stands, "150%" and "1.5em" of the label's size,
// "+4" and "-4" beside it; the label's size when it does not read.
float TagSize(std::string_view value, float base) {
  // strtod needs a terminated text, which a string_view does not promise. `end` points into this
  // copy, so the copy has to live as long as `unit` is used.
  std::string text(value);
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // Nothing that reads as a number, or an infinity or NaN, leaves the size as it was.
  if (end == text.c_str() || !std::isfinite(v)) return base;
  const std::string_view unit(end);
  // With a base of 20, "150%" and "1.5em" both give 30, "+4" gives 24, "-4" gives 16 and "40"
  // gives 40. An unknown unit gives back 20.
  float size = base;
  if (unit == "%")
    size = base * static_cast<float>(v) / 100.0f;
  else if (unit == "em")
    size = base * static_cast<float>(v);
  else if (!unit.empty())
    return base;
  else if (text.front() == '+' || text.front() == '-')
    size = base + static_cast<float>(v);
  else
    size = static_cast<float>(v);
  // Keeps a label's markup from asking for absurd sizes: with a base of 20 the limit is 224. A
  // size of zero is allowed, and EmitGraphic then drops that run for being under one pixel.
  return std::clamp(size, 0.0f, base * 8 + 64);
}

// The full angle when the rotation is about z alone, where z and w are the sine and cosine of half
// of it: z = w = 0.7071 gives twice 45, so 90 degrees. With parts about x or y the result is not
// the whole rotation, which is why such objects are drawn through a Placement.
float ZDegrees(const Quaternion& q) { return 2 * std::atan2(q.z, q.w) * 180.0f / 3.14159265358979f; }

// Writes one to four bytes by the size of the code point. U+00E9 takes two: 0xC0 | 3 is 0xC3 and
// 0x80 | 0x29 is 0xA9.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

// Everything goes at once because the items hold offsets into the other vectors and into the text.
// Clearing keeps the memory already allocated, so a list that is reused from frame to frame
// settles at its largest size.
void DrawList::Clear() {
  items.clear();
  quads.clear();
  vertices.clear();
  runs.clear();
  text.clear();
  clips.clear();
  cameras = 0;
  canvases = 0;
}

// Maps two opposite corners and sorts them afterwards, so the result has no negative size even if
// the mapping turns an axis over.
Rect FrameCollector::Mapping::Apply(const Rect& r) const {
  const Vector2 a = Apply(Vector2{r.xMin(), r.yMin()}), b = Apply(Vector2{r.xMax(), r.yMax()});
  return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// Fills `out` from the engine's scenes for a frame of the given size in pixels. The working
// vectors are cleared and not replaced, and no entry of an earlier frame may outlive this, since
// the entries hold plain pointers to scene objects.
void FrameCollector::Collect(Engine& engine, int width, int height, DrawList& out) {
  EngineScope scope(engine);
  out.Clear();
  canvases_.clear();
  ui_.clear();
  worldUi_.clear();
  world_.clear();
  placements_.clear();
  cameras_.clear();
  targetCameras_.clear();
  clips_.clear();
  sequence_ = 0;
  // Starts as the whole frame. EmitTargetView narrows it for a while, so the frame's size is kept
  // separately below for the label sizes that depend on it.
  cull_ = Rect{0, 0, static_cast<float>(width), static_cast<float>(height)};
  frameWidth_ = cull_.width;
  frameHeight_ = cull_.height;
  insideTarget_ = false;
  // Must come before the walk, which reads world rectangles for masks, and before the texts are
  // laid out; otherwise both could see positions from before this frame's changes.
  Canvas::ForceUpdateCanvases();
  for (Scene* scene : engine.scenes().LoadedScenes())
    for (GameObject* root : scene->GetRootGameObjects())
      if (root && root->activeSelf() && !root->IsDestroyed()) Walk(*root, WalkState{});

  // The world: renderers by layer, order, depth (farther first) and scene order.
  std::stable_sort(world_.begin(), world_.end(), [](const WorldEntry& a, const WorldEntry& b) {
    // Members of a sorting group carry the group's layer, order and depth, so they tie down to
    // here and the group's number then keeps them side by side. Two groups alike in all three are
    // thus not mixed. What still ties stays in scene order because the sort is stable.
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;
    // A sorting group's renderers together, in their own order.
    if (a.group != b.group) return a.group < b.group;
    return a.inner < b.inner;
  });
  std::stable_sort(worldUi_.begin(), worldUi_.end(), [&](const UiEntry& a, const UiEntry& b) {
    // A graphic with no canvas above it counts as order 0, so canvases with a negative order are
    // drawn before such labels.
    const int oa = a.group < 0 ? 0 : canvases_[static_cast<std::size_t>(a.group)].sortingOrder;
    const int ob = b.group < 0 ? 0 : canvases_[static_cast<std::size_t>(b.group)].sortingOrder;
    return oa < ob;
  });
  // Each camera draws the whole world again, in the order the walk met them. Cameras with a target
  // texture are not in this list and are drawn where a raw image shows their picture.
  for (Camera* camera : cameras_) EmitWorld(*camera, cull_, out);

  // The screen's canvases, each scaled from its screen to the frame.
  order_.clear();
  for (uint32_t i = 0; i < canvases_.size(); ++i)
    if (!canvases_[i].world) order_.push_back(i);
  std::stable_sort(order_.begin(), order_.end(),
                   [&](uint32_t a, uint32_t b) { return canvases_[a].sortingOrder < canvases_[b].sortingOrder; });
  // The place of each canvas in drawing order, looked up by its index. Sorting orders 5, 0, 5 give
  // order_ = 1, 0, 2 and rank = 1, 0, 2. World canvases keep 0, which does no harm because ui_
  // holds entries of screen canvases alone.
  std::vector<uint32_t> rank(canvases_.size(), 0);
  for (uint32_t i = 0; i < order_.size(); ++i) rank[order_[i]] = i;
  std::stable_sort(ui_.begin(), ui_.end(), [&](const UiEntry& a, const UiEntry& b) {
    return rank[static_cast<std::size_t>(a.group)] < rank[static_cast<std::size_t>(b.group)];
  });
  // Moves through ui_ once for all canvases together. That works because ui_ has just been sorted
  // into the order of order_, so each canvas finds its graphics as one unbroken stretch starting
  // here.
  std::size_t next = 0;
  for (uint32_t index : order_) {
    const CanvasView& view = canvases_[index];
    Mapping map;
    // A canvas laid out 960 wide in a frame of 1920 gets a scale of 2. The lower bound of 1 avoids
    // dividing by zero for a screen with no size.
    map.sx = static_cast<float>(width) / std::max(1.0f, view.screen.x);
    map.sy = static_cast<float>(height) / std::max(1.0f, view.screen.y);
    // -2 means that a clip has not been mapped yet, as -1 already means no clip. Each canvas has
    // its own scale, so the results for the one before cannot be reused.
    mappedClips_.assign(clips_.size(), -2);
    ++out.canvases;
    for (; next < ui_.size() && ui_[next].group == static_cast<int32_t>(index); ++next)
      EmitGraphic(ui_[next], map, out);
  }
}

// The state is taken by value: what an object changes reaches its descendants and not its
// siblings. The order of the steps is part of the result, since a renderer must be filed before
// the object's own turn is marked, and its graphics before its masks narrow the clip.
void FrameCollector::Walk(GameObject& go, WalkState state) {
  // Numbers the objects in walk order, parents before children. It identifies a sorting group, and
  // it stands in as the group number of a renderer outside one.
  const uint32_t sequence = sequence_++;
  if (auto* camera = go.GetComponent<Camera>(); camera && camera->enabled())
    (camera->targetTexture ? targetCameras_ : cameras_).push_back(camera);
  // The object's rotation in the picture's plane: the upper-left corner of its matrix. A turn about z
  // turns, a half turn about y mirrors across, and either carries what lies below the object.
  const Transform& t = go.transform();
  // Only the x and y parts of the rotation matrix matter for a flat picture. A half turn about y,
  // with q.y = 1 and the rest 0, gives r00 = -1 and r11 = 1: mirrored across and upright.
  const Quaternion& q = t.localRotation;
  const float r00 = 1 - 2 * (q.y * q.y + q.z * q.z), r01 = 2 * (q.x * q.y - q.z * q.w);
  const float r10 = 2 * (q.x * q.y + q.z * q.w), r11 = 1 - 2 * (q.x * q.x + q.z * q.z);
  constexpr float kTiny = 1e-6f;
  const bool turns =
      std::fabs(r00 - 1) > kTiny || std::fabs(r01) > kTiny || std::fabs(r10) > kTiny || std::fabs(r11 - 1) > kTiny;
  // Sets apart the plain turn in the picture's plane, which EmitRenderer can draw from the
  // object's own rotation.
  const bool aboutZ = std::fabs(q.x) <= kTiny && std::fabs(q.y) <= kTiny;
  Placement own;
  // Untouched objects skip the matrix work, and `own` then keeps its defaults; nothing reads it in
  // that case.
  if (state.turned || turns) {
    Placement above;
    if (state.turned) {
      above = state.placed;
    } else if (const Transform* parent = t.parent()) {
      // The first turn on the way down: above it the transforms place everything.
      const Vector3 at = parent->position(), scale = parent->lossyScale();
      above = Placement{{at.x, at.y}, scale.x, 0, 0, scale.y};
    }
    const Vector3 lp = t.localPosition(), ls = t.localScale();
    // The object's place is its local position carried through the matrix of what lies above it,
    // so a child moves round with a turned parent.
    own.origin = {above.origin.x + above.m00 * lp.x + above.m01 * lp.y,
                  above.origin.y + above.m10 * lp.x + above.m11 * lp.y};
    // The matrix above times the rotation times the scale, so scale.x stretches the first column
    // and scale.y the second. A quarter turn about z with scale (2, 1) under an unturned parent of
    // scale 1 gives m00 = 0, m01 = -1, m10 = 2, m11 = 0.
    own.m00 = (above.m00 * r00 + above.m01 * r10) * ls.x;
    own.m01 = (above.m00 * r01 + above.m01 * r11) * ls.y;
    own.m10 = (above.m10 * r00 + above.m11 * r10) * ls.x;
    own.m11 = (above.m10 * r01 + above.m11 * r11) * ls.y;
  }
  // The outermost enabled group wins: once `grouped` is set, a group further down is passed over
  // and its renderers sort with the outer one.
  if (auto* group = go.GetComponent<SortingGroup>(); group && group->enabled() && !state.grouped) {
    state.grouped = true;
    state.groupLayer = group->sortingLayerValue();
    state.groupOrder = group->sortingOrder;
    state.groupDepth = t.position().z;
    state.groupSequence = sequence;
  }
  if (auto* renderer = go.GetComponent<Renderer>(); renderer && renderer->enabled()) {
    // A sprite's own turn about z alone is drawn by its transform, as it always was.
    int32_t placement = -1;
    // Needs a stored placement if something above is turned or if its own rotation tips out of the
    // plane. The index is kept rather than the address because placements_ may move as it grows.
    if (state.turned || (turns && !aboutZ)) {
      placement = static_cast<int32_t>(placements_.size());
      placements_.push_back(own);
    }
    // In a group the renderer borrows the group's layer, order and depth, and its own order
    // decides only among the members. Outside one it is a group by itself, numbered with its own
    // sequence.
    if (state.grouped)
      world_.push_back(WorldEntry{renderer, state.groupLayer, state.groupOrder, state.groupDepth, sequence, placement,
                                  state.groupSequence, renderer->sortingOrder});
    else
      world_.push_back(WorldEntry{renderer, renderer->sortingLayerValue(), renderer->sortingOrder, t.position().z,
                                  sequence, placement, sequence, 0});
  }
  // Set after the renderer has been filed, so an object's own turn about z does not send that
  // object through a placement but does send those below it.
  if (turns) state.turned = true;
  if (state.turned) state.placed = own;
  if (RectTransform* rt = go.GetComponent<RectTransform>()) {
    const UIObjectParts& parts = rt->parts();
    if (Canvas* canvas = parts.canvas) {
      // Hides the graphics of this object and of those under it, since `hidden` travels down with
      // the state. Renderers do not look at it.
      if (!canvas->enabled()) {
        state.hidden = true;
      } else if (state.group < 0 || canvas->overrideSorting()) {
        CanvasView view;
        view.canvas = canvas;
        view.sequence = sequence;
        view.sortingOrder = canvas->sortingOrder();
        if (state.group < 0) {
          view.world = canvas->renderMode == RenderMode::WorldSpace;
          view.screen = canvas->screenSize();
          view.referencePixelsPerUnit = canvas->referencePixelsPerUnit;
        } else {
          // A nested canvas shares the outer one's space, screen and pixel density and differs in
          // its sorting order. The values are copied out here because the reference goes stale
          // once canvases_ grows below.
          const CanvasView& outer = canvases_[static_cast<std::size_t>(state.group)];
          view.world = outer.world;
          view.screen = outer.screen;
          view.referencePixelsPerUnit = outer.referencePixelsPerUnit;
        }
        state.group = static_cast<int32_t>(canvases_.size());
        canvases_.push_back(view);
      }
    }
    // Alphas multiply on the way down, so 0.5 inside 0.5 draws at 0.25. A group that ignores its
    // parents starts again from its own value.
    for (CanvasGroup* group : parts.canvasGroups)
      if (group->enabled()) state.alpha = group->ignoreParentGroups() ? group->alpha() : state.alpha * group->alpha();
    if (state.alpha <= 0) state.hidden = true;
    if (!state.hidden)
      for (Graphic* graphic : parts.graphics)
        if (graphic->enabled()) {
          const UiEntry entry{graphic, state.group, state.clip, state.alpha};
          // Graphics on a screen canvas are drawn after the world. Those on a world canvas, or
          // with no canvas at all (group -1), are drawn by each camera.
          if (state.group >= 0 && !canvases_[static_cast<std::size_t>(state.group)].world)
            ui_.push_back(entry);
          else
            worldUi_.push_back(entry);
        }
    // Comes after the object's own graphics were filed, so a mask cuts what lies under it and not
    // its own picture. Each mask is narrowed by the one above it, so a single index describes the
    // whole chain.
    for (const auto& filter : parts.filters) {
      Component* c = filter.component;
      if (!c->enabled() || (!dynamic_cast<Mask*>(c) && !dynamic_cast<RectMask2D*>(c))) continue;
      Rect area = rt->worldRect();
      if (state.clip >= 0) area = Intersect(area, clips_[static_cast<std::size_t>(state.clip)]);
      state.clip = static_cast<int32_t>(clips_.size());
      clips_.push_back(area);
    }
  }
  // Destroyed objects can still hang in the tree until they are removed, so being active is not
  // enough.
  for (const auto& child : go.children())
    if (child->activeSelf() && !child->IsDestroyed()) Walk(*child, state);
}

// Gives the index in the draw list of a clip found by the walk, adding it on first use in the
// current view. Graphics behind the same mask share one entry, and clips that nothing uses are not
// added.
int32_t FrameCollector::MappedClip(int32_t clip, const Mapping& map, DrawList& out) {
  if (clip < 0) return -1;
  int32_t& mapped = mappedClips_[static_cast<std::size_t>(clip)];
  if (mapped == -2) {
    mapped = static_cast<int32_t>(out.clips.size());
    out.clips.push_back(map.Apply(clips_[static_cast<std::size_t>(clip)]));
  }
  return mapped;
}

namespace {

// A part of what labels keep clear of: the object carrying the mark, or a part right under it.
bool KeptClear(const GameObject& go) {
  // Looks one level up and no further: a part nested deeper below the mark does not count.
  if (go.GetComponent<LabelsKeepClear>()) return true;
  const Transform* parent = go.transform().parent();
  return parent && parent->gameObject().GetComponent<LabelsKeepClear>();
}

}  // namespace

// Draws the world and its labels as one camera sees them into `view`, given in output pixels.
// `view` may reach beyond cull_ when just a part of the picture is shown. World renderers go
// first, so labels lie over them.
void FrameCollector::EmitWorld(const Camera& camera, const Rect& view, DrawList& out) {
  const Vector3 eye = camera.transform().position();
  const float halfH = camera.orthographicSize;
  // A camera or view without size draws nothing; the negated form also catches NaN before the
  // divisions below.
  if (!(halfH > 0) || !(view.width > 0) || !(view.height > 0)) return;
  // The camera gives half the visible height and the width follows from the view's shape, so a
  // unit has the same length on both axes. With a half height of 5 in a view of 1000 by 500, halfW
  // is 10 and both scales are 50.
  const float halfW = halfH * view.width / view.height;
  Mapping map;
  map.sx = view.width / (2 * halfW);
  map.sy = view.height / (2 * halfH);
  // Puts the camera's position at the middle of the view. In that example with the eye at x = 2
  // and the view at 0, ox = 500 - 100 = 400, and the point x = 2 lands on 500.
  map.ox = view.x + view.width / 2 - eye.x * map.sx;
  map.oy = view.y + view.height / 2 - eye.y * map.sy;
  mappedClips_.assign(clips_.size(), -2);
  ++out.cameras;
  keptClear_.clear();
  for (const WorldEntry& entry : world_) {
    // The items a call adds are found by comparing the list's length before and after, because a
    // renderer may add none and a text one for each line. Items are only appended meanwhile, so
    // the indices stay good.
    const std::size_t before = out.items.size();
    EmitRenderer(*entry.renderer, entry.placement, map, out);
    if (KeptClear(entry.renderer->gameObject()))
      for (std::size_t i = before; i < out.items.size(); ++i) keptClear_.push_back(i);
  }
  // The labels on world objects (no canvas above them) make room for each other; what a world-space
  // canvas holds keeps its own place, and so do the texts of what labels keep clear of.
  labels_.clear();
  for (const UiEntry& entry : worldUi_) {
    const std::size_t before = out.items.size();
    EmitGraphic(entry, map, out);
    // What belongs to a world canvas is left out of both lists: it is neither moved nor something
    // that labels avoid.
    if (entry.group >= 0) continue;
    const bool fixed = KeptClear(entry.graphic->gameObject());
    for (std::size_t i = before; i < out.items.size(); ++i) (fixed ? keptClear_ : labels_).push_back(i);
  }
  // Runs once all the labels are in the list, since the place of one depends on the others.
  StackWorldLabels(out, labels_, keptClear_);
}

namespace {

// Lines of labels that move as one, and the box round them.
struct LabelGroup {
  const GameObject* key;
  Rect box;
  std::vector<std::size_t> lines;
};

// The text lines among `items` of `out`, grouped by `keyOf` in the order they were drawn.
template <typename KeyOf>
std::vector<LabelGroup> GroupLines(const DrawList& out, const std::vector<std::size_t>& items, KeyOf keyOf) {
  // The map is used for looking up alone and the vector keeps the groups in the order they first
  // appear. Walking the map instead would order them by address and could change from run to run.
  std::vector<LabelGroup> groups;
  std::unordered_map<const GameObject*, std::size_t> index;
  for (std::size_t i : items) {
    const DrawItem& item = out.items[i];
    // Pictures that were drawn beside the labels are not moved and take no room here.
    if (item.kind != DrawKind::TextLine || !item.source) continue;
    const GameObject* key = keyOf(*item.source);
    // The size before the push is the index the new group will have, so the entry is right whether
    // or not a group gets added.
    const auto [at, added] = index.try_emplace(key, groups.size());
    if (added) {
      groups.push_back(LabelGroup{key, item.bounds, {i}});
      continue;
    }
    LabelGroup& group = groups[at->second];
    // Widens the box until it holds the new line too, so the group later moves as one block.
    const float x0 = std::min(group.box.x, item.bounds.x), y0 = std::min(group.box.y, item.bounds.y);
    const float x1 = std::max(group.box.xMax(), item.bounds.xMax());
    const float y1 = std::max(group.box.yMax(), item.bounds.yMax());
    group.box = Rect{x0, y0, x1 - x0, y1 - y0};
    group.lines.push_back(i);
  }
  return groups;
}

// The group lowest on the screen keeps its place, and each other one rises over those already
// placed that it would overprint; between equals, left before right, then the order drawn, so that
// one scene stacks the same way in every frame.
void StackGroups(std::vector<LabelGroup> groups, DrawList& out, const std::vector<Rect>& fixed = {}) {
  // A single box with nothing fixed beside it has nothing to avoid, and without groups there is
  // nothing to move.
  if (groups.size() + fixed.size() < 2 || groups.empty()) return;
  std::stable_sort(groups.begin(), groups.end(), [](const LabelGroup& a, const LabelGroup& b) {
    if (a.box.y != b.box.y) return a.box.y < b.box.y;
    return a.box.x < b.box.x;
  });
  constexpr float kGap = 2;
  // The fixed boxes count as placed from the start, so labels rise over them and they themselves
  // stay put.
  std::vector<Rect> placed = fixed;
  placed.reserve(groups.size() + fixed.size());
  for (const LabelGroup& group : groups) {
    Rect box = group.box;
    // Each step lifts the group over one placed group, and one passed stays below it.
    for (std::size_t step = 0; step <= placed.size(); ++step) {
      // Finds a placed box that this one overlaps; shared edges are allowed. The box can only
      // rise, and each lift leaves it clear above the one it met, so no placed box is met twice
      // and the loop's limit is enough.
      const auto over = std::find_if(placed.begin(), placed.end(), [&](const Rect& p) {
        return box.x < p.xMax() && p.x < box.xMax() && box.y < p.yMax() && p.y < box.yMax();
      });
      if (over == placed.end()) break;
      // A box at 10..30 that meets one at 0..20 moves to 22..42, and the next step checks whether
      // it has now run into another.
      box.y = over->yMax() + kGap;
    }
    // The lines move by the whole distance their group rose, which keeps their places within it.
    if (const float lift = box.y - group.box.y; lift != 0)
      for (std::size_t i : group.lines) out.items[i].bounds.y += lift;
    // Recorded at its new place, so the following groups avoid where it is drawn and not where it
    // was.
    placed.push_back(box);
  }
}

// The object whose labels move together: the one holding the text (a figure's name anchor).
const GameObject* HolderOf(const GameObject& text) {
  // A text at the root has no holder and counts as its own.
  const Transform* parent = text.transform().parent();
  return parent ? &parent->gameObject() : &text;
}

}  // namespace

void FrameCollector::StackWorldLabels(DrawList& out, const std::vector<std::size_t>& labels,
                                      const std::vector<std::size_t>& fixed) {
  // First each object's own texts clear of each other (a name over its clan's), then the objects'
  // labels as blocks.
  std::vector<LabelGroup> texts = GroupLines(out, labels, [](const GameObject& go) { return &go; });
  // Each holder's texts are gathered in the order drawn, again with the map serving only to find
  // the place in the vector.
  std::vector<std::vector<LabelGroup>> byHolder;
  std::unordered_map<const GameObject*, std::size_t> holders;
  for (LabelGroup& text : texts) {
    const auto [at, added] = holders.try_emplace(HolderOf(*text.key), byHolder.size());
    if (added) byHolder.emplace_back();
    byHolder[at->second].push_back(std::move(text));
  }
  // Within one holder the fixed boxes play no part; they are dealt with when the whole block is
  // placed.
  for (std::vector<LabelGroup>& own : byHolder) StackGroups(std::move(own), out);
  std::vector<Rect> kept;
  kept.reserve(fixed.size());
  for (std::size_t i : fixed) kept.push_back(out.items[i].bounds);
  // The lines are grouped afresh because the first pass may have lifted some of them, and the
  // boxes of the blocks must include those lifts.
  StackGroups(GroupLines(out, labels, HolderOf), out, kept);
}

// Chooses how a world renderer is drawn: trails on their own path, sprites with a placement
// through the stored matrix, and other sprites from their world bounds. Another kind of renderer,
// a missing sprite or a fully transparent one adds nothing.
void FrameCollector::EmitRenderer(Renderer& renderer, int32_t placement, const Mapping& map, DrawList& out) {
  if (auto* trail = dynamic_cast<TrailRenderer*>(&renderer)) return EmitTrail(*trail, map, out);
  auto* sr = dynamic_cast<SpriteRenderer*>(&renderer);
  if (!sr || !sr->sprite || sr->color.a <= 0) return;
  if (placement >= 0) return EmitPlacedSprite(*sr, placements_[static_cast<std::size_t>(placement)], map, out);
  const Sprite& sprite = *sr->sprite;
  const Rect dest = map.Apply(sr->WorldBounds());
  const Transform& t = sr->transform();
  // The local rotation is enough here, because a sprite with a turned ancestor has a placement and
  // has already gone the other way.
  const float degrees = ZDegrees(t.localRotation);
  // Whatever lies off the frame is left out; a turned sprite may reach in from beyond its bounds,
  // and is left out once its turned corners are known.
  if (std::fabs(degrees) < 0.01f && !Overlaps(dest, cull_)) return;
  const Vector3 scale = t.lossyScale();
  DrawItem item;
  item.source = &sr->gameObject();
  item.texture = &sprite.texture();
  item.name = &sprite.name;
  item.color = sr->color;
  item.bounds = dest;
  ImagePicture picture = PictureOf(sprite, dest);
  // A negative scale and a flip each mirror the picture, so together they cancel out. `dest` has
  // no negative size, so the mirroring has to be put into the texture coordinates.
  if ((scale.x < 0) != sr->flipX) std::swap(picture.u0, picture.u1);
  if ((scale.y < 0) != sr->flipY) std::swap(picture.v0, picture.v1);
  if (std::fabs(degrees) < 0.01f) {
    item.firstQuad = static_cast<uint32_t>(out.quads.size());
    item.quadCount = ImageGeometry::AddWhole(out, picture);
  } else {
    // Turned about the object's own position.
    const Vector2 pivot = map.Apply(Vector2{t.position().x, t.position().y});
    const float c = std::cos(degrees * 3.14159265358979f / 180.0f), s = std::sin(degrees * 3.14159265358979f / 180.0f);
    // Rotates a point counter-clockwise about the pivot, with y pointing up as it does throughout
    // the output.
    auto turn = [&](Vector2 p) {
      const Vector2 d = p - pivot;
      return Vector2{pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c};
    };
    const Vector2 bl{dest.xMin(), dest.yMin()}, br{dest.xMax(), dest.yMin()};
    const Vector2 tl{dest.xMin(), dest.yMax()}, tr{dest.xMax(), dest.yMax()};
    const DrawVertex corners[4] = {{turn(tl), {picture.u0, picture.v0}, sr->color},
                                   {turn(tr), {picture.u1, picture.v0}, sr->color},
                                   {turn(br), {picture.u1, picture.v1}, sr->color},
                                   {turn(bl), {picture.u0, picture.v1}, sr->color}};
    item.firstVertex = static_cast<uint32_t>(out.vertices.size());
    // Two triangles over the corners listed clockwise from the top left: top left, top right,
    // bottom right, then top left, bottom right, bottom left.
    for (int i : {0, 1, 2, 0, 2, 3}) out.vertices.push_back(corners[i]);
    item.vertexCount = 6;
    // The starting values lie far outside any screen, so the first corner replaces all four.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const DrawVertex& v : corners) {
      x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
      x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
    }
    item.bounds = Rect{x0, y0, x1 - x0, y1 - y0};
    if (!Overlaps(item.bounds, cull_)) {
      // Takes the six corners back out, since without an item nothing would refer to them.
      out.vertices.resize(item.firstVertex);
      return;
    }
  }
  out.items.push_back(item);
}

// Draws a sprite whose place comes from the matrix that Walk built. The corners are worked out in
// the object's own units and carried through the matrix, so mirroring, turning and scaling from
// anywhere above it all arrive in the four points.
void FrameCollector::EmitPlacedSprite(const SpriteRenderer& sr, const Placement& placed, const Mapping& map,
                                      DrawList& out) {
  const Sprite& sprite = *sr.sprite;
  const float ppu = sprite.pixelsPerUnit();
  // The picture's edges about its pivot, in the object's own units; a flip mirrors them about it.
  float x0 = -sprite.pivot().x / ppu, y0 = -sprite.pivot().y / ppu;
  // The pivot is in sprite pixels: 100 by 50 pixels at 100 per unit with the pivot at (50, 0)
  // spans x from -0.5 to 0.5 and y from 0 to 0.5.
  float x1 = x0 + sprite.rect().width / ppu, y1 = y0 + sprite.rect().height / ppu;
  if (sr.flipX) x0 = -x0, x1 = -x1;
  if (sr.flipY) y0 = -y0, y1 = -y1;
  auto corner = [&](float x, float y) {
    return map.Apply(
        Vector2{placed.origin.x + placed.m00 * x + placed.m01 * y, placed.origin.y + placed.m10 * x + placed.m11 * y});
  };
  // The names mean the picture's own corners. After a mirroring, `tl` can lie to the right of `tr`
  // on the screen, and the code below reads the mirroring from exactly that.
  const Vector2 tl = corner(x0, y1), tr = corner(x1, y1), br = corner(x1, y0), bl = corner(x0, y0);
  float minX = tl.x, minY = tl.y, maxX = tl.x, maxY = tl.y;
  for (const Vector2& v : {tr, br, bl}) {
    minX = std::min(minX, v.x), minY = std::min(minY, v.y);
    maxX = std::max(maxX, v.x), maxY = std::max(maxY, v.y);
  }
  const Rect bounds{minX, minY, maxX - minX, maxY - minY};
  // Tested before anything is added, so there is nothing to take back.
  if (!Overlaps(bounds, cull_)) return;
  DrawItem item;
  item.texture = &sprite.texture();
  item.name = &sprite.name;
  item.color = sr.color;
  item.bounds = bounds;
  // A turned or mirrored sprite (a figure facing right) is its object's as much as a square one.
  item.source = &sr.gameObject();
  ImagePicture picture = PictureOf(sprite, bounds);
  // With no cross terms the sprite is still a rectangle along the axes and one quad will do. That
  // quad fills `bounds`, which has lost the direction, so mirroring is put back by swapping
  // texture coordinates.
  if (std::fabs(placed.m01) <= 1e-6f && std::fabs(placed.m10) <= 1e-6f) {
    // Square to the frame: one quad, mirrored where the placement or the flip turned it over.
    if (tl.x > tr.x) std::swap(picture.u0, picture.u1);
    if (tl.y < bl.y) std::swap(picture.v0, picture.v1);
    item.firstQuad = static_cast<uint32_t>(out.quads.size());
    item.quadCount = ImageGeometry::AddWhole(out, picture);
  } else {
    // Here the corners themselves carry the mirroring, so the texture coordinates stay with their
    // corners and must not be swapped as well.
    const DrawVertex corners[4] = {{tl, {picture.u0, picture.v0}, sr.color},
                                   {tr, {picture.u1, picture.v0}, sr.color},
                                   {br, {picture.u1, picture.v1}, sr.color},
                                   {bl, {picture.u0, picture.v1}, sr.color}};
    item.firstVertex = static_cast<uint32_t>(out.vertices.size());
    for (int i : {0, 1, 2, 0, 2, 3}) out.vertices.push_back(corners[i]);
    item.vertexCount = 6;
  }
  out.items.push_back(item);
}

// The camera that draws into this texture, found by comparing addresses, or null when the texture
// is an ordinary picture. If several share a texture, the first one met in the walk is used.
const Camera* FrameCollector::TargetCamera(const Texture2D* texture) const {
  if (!texture) return nullptr;
  for (const Camera* camera : targetCameras_)
    if (static_cast<const Texture2D*>(camera->targetTexture.get()) == texture) return camera;
  return nullptr;
}

// Draws what the camera sees straight into the place of the raw image, so no separate picture is
// made. The new items land in the list where the image's own item would have been, which keeps the
// order of the interface round it.
void FrameCollector::EmitTargetView(const Camera& camera, const RawImage& raw, const Rect& dest, int32_t clip,
                                    DrawList& out) {
  // A camera seeing a raw image that shows a camera's picture draws that image empty: one level.
  if (insideTarget_) return;
  // The whole picture's rectangle, of which the raw image shows its UV part in `dest`.
  const Rect uv = raw.uvRect();
  if (!(uv.width > 0) || !(uv.height > 0)) return;
  // Works back from the shown part to the whole picture. If the image shows u from 0.25 to 0.75 in
  // 200 pixels starting at x = 100, the whole is 400 wide and starts at x = 0.
  const float w = dest.width / uv.width, h = dest.height / uv.height;
  const Rect view{dest.x - uv.x * w, dest.y - uv.y * h, w, h};
  Rect shown = dest;
  // `clip` is already an index into the draw list's clips and in output pixels, so it can be cut
  // with `dest` directly.
  if (clip >= 0) shown = Intersect(shown, out.clips[static_cast<std::size_t>(clip)]);
  if (!(shown.width > 0) || !(shown.height > 0)) return;
  const std::size_t first = out.items.size();
  const Rect frame = cull_;
  // EmitWorld fills mappedClips_ anew for the camera's mapping. The graphics that follow in the
  // outer view still need theirs, so the vector is moved aside and put back afterwards.
  std::vector<int32_t> canvasClips = std::move(mappedClips_);
  insideTarget_ = true;
  // Whatever falls outside the visible part of the image is left out, and labels inside it are
  // measured against this area.
  cull_ = shown;
  EmitWorld(camera, view, out);
  cull_ = frame;
  insideTarget_ = false;
  mappedClips_ = std::move(canvasClips);
  // Everything the camera drew stays inside the image.
  const auto own = static_cast<int32_t>(out.clips.size());
  out.clips.push_back(shown);
  for (std::size_t i = first; i < out.items.size(); ++i) {
    // Items without a clip share the image's area. The others get a new entry cut down to it and
    // not a changed one, because several items may point at the same clip.
    int32_t& at = out.items[i].clip;
    if (at < 0) {
      at = own;
    } else {
      out.clips.push_back(Intersect(out.clips[static_cast<std::size_t>(at)], shown));
      at = static_cast<int32_t>(out.clips.size()) - 1;
    }
  }
}

// Builds a ribbon of triangles along the trail's points, with width and colour running from the
// start values at the newest point to the end values at the oldest.
void FrameCollector::EmitTrail(const TrailRenderer& trail, const Mapping& map, DrawList& out) {
  // Newest first: the object itself while it emits, then the points back to the oldest.
  std::vector<Vector2> points;
  if (trail.emitting) {
    const Vector3 at = trail.transform().position();
    points.push_back(map.Apply(Vector2{at.x, at.y}));
  }
  for (auto it = trail.points().rbegin(); it != trail.points().rend(); ++it) {
    const Vector2 p = map.Apply(Vector2{it->position.x, it->position.y});
    // Drops points within half a pixel of the last one kept (0.25 is the squared distance). Points
    // that nearly coincide would give no usable direction for the ribbon.
    if (points.empty() || (p - points.back()).sqrMagnitude() > 0.25f) points.push_back(p);
  }
  if (points.size() < 2) return;
  DrawItem item;
  item.source = &trail.gameObject();
  item.firstVertex = static_cast<uint32_t>(out.vertices.size());
  // At least 1, because fewer than two points have already returned, so the division in `edge` is
  // good.
  const float last = static_cast<float>(points.size() - 1);
  auto edge = [&](std::size_t i, Vector2& left, Vector2& right, Color& color) {
    const float t = static_cast<float>(i) / last;
    // The direction at a point runs between its neighbours on both sides, or from the point itself
    // at either end. Two segments that meet thus get the same edge points and leave no gap at the
    // bend.
    const Vector2 ahead = points[i == 0 ? 0 : i - 1], behind = points[i + 1 < points.size() ? i + 1 : i];
    Vector2 along = (behind - ahead).normalized();
    const Vector2 across{-along.y, along.x};
    // The widths are in world units and become pixels here; half of the width goes to each side of
    // the line.
    const float half = (trail.startWidth + (trail.endWidth - trail.startWidth) * t) * 0.5f * map.sy;
    left = points[i] + across * half;
    right = points[i] - across * half;
    const Color a = trail.startColor, b = trail.endColor;
    color = Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
  };
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    Vector2 l0, r0, l1, r1;
    Color c0, c1;
    edge(i, l0, r0, c0);
    edge(i + 1, l1, r1, c1);
    // Two triangles for each pair of neighbouring points, so three points give twelve corners. The
    // texture coordinates stay empty because a trail has no texture.
    for (const DrawVertex& v : {DrawVertex{l0, {}, c0}, DrawVertex{r0, {}, c0}, DrawVertex{l1, {}, c1},
                                DrawVertex{r0, {}, c0}, DrawVertex{r1, {}, c1}, DrawVertex{l1, {}, c1}}) {
      out.vertices.push_back(v);
      x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
      x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
    }
  }
  item.vertexCount = static_cast<uint32_t>(out.vertices.size()) - item.firstVertex;
  item.bounds = Rect{x0, y0, x1 - x0, y1 - y0};
  out.items.push_back(item);
}

namespace {

// How far the first `shown` lines of `layout` (a text of rectangle `local` and alignment `across`,
// drawn at `atX` with `unitsToPixels` across) may grow about their place and stay inside `room`
// across; 1 where a line stands outside it already.
float GrowthWithin(const TextLayout& layout, std::size_t shown, const Rect& local, float across, float atX,
                   float unitsToPixels, const Rect& room) {
  // The room on each side of the text's place. If that place is itself outside, no growth can
  // bring the line in, and 1 leaves the size alone.
  const float leftRoom = atX - room.x, rightRoom = room.xMax() - atX;
  if (leftRoom < 0 || rightRoom < 0) return 1;
  // Stands if no line sets a limit. The caller takes the smaller of this and the growth it wants,
  // so the huge value has no effect of its own.
  float most = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < shown && i < layout.lines.size(); ++i) {
    const TextLine& line = layout.lines[i];
    if (line.length <= 0) continue;
    const float left = local.x + (local.width - line.width) * across;
    const float a = left * unitsToPixels, b = (left + line.width) * unitsToPixels;
    // Sorted because a negative scale turns left and right over.
    const float lo = std::min(a, b), hi = std::max(a, b);
    // Growing about the place multiplies the distances from it. A line reaching 25 pixels to the
    // left with 50 pixels of room may double.
    if (lo < 0) most = std::min(most, leftRoom / -lo);
    if (hi > 0) most = std::min(most, rightRoom / hi);
  }
  return most;
}

}  // namespace

// Adds the items of one text, raw image or image under the given mapping. A text gives an item for
// each line and cuts it into runs by style; the others give one item whose geometry depends on the
// image's type. A raw image with a camera's texture is replaced by what that camera sees.
void FrameCollector::EmitGraphic(const UiEntry& entry, const Mapping& map, DrawList& out) {
  Graphic& graphic = *entry.graphic;
  RectTransform* rt = graphic.rectTransform();
  if (!rt) return;
  Color color = graphic.color();
  // The alpha of the canvas groups comes in here, so it reaches pictures, letters and outlines
  // alike.
  color.a *= entry.alpha;
  if (color.a <= 0) return;
  const Transform& t = rt->transform();
  const Vector3 scale = t.lossyScale();
  const int32_t clip = MappedClip(entry.clip, map, out);
  // Without a canvas there is no density to ask for, so 100 stands in.
  const float referencePpu =
      entry.group >= 0 ? canvases_[static_cast<std::size_t>(entry.group)].referencePixelsPerUnit : 100.0f;
  const bool grey = graphic.material() && graphic.material()->IsGrey();

  if (auto* text = dynamic_cast<TextGraphic*>(&graphic)) {
    if (!(text->fontSize() > 0) || text->text().empty()) return;
    const Rect local = rt->rect();
    const TextLayout layout = text->CurrentLayout();
    const float lh = layout.lineHeight;
    if (layout.lines.empty() || !(lh > 0)) return;
    std::size_t shown = layout.lines.size();
    if (text->verticalOverflow() == VerticalWrapMode::Truncate) {
      // Only whole lines are kept. The small addition makes up for rounding: three lines of 20 in
      // a height of 59.9995 still count as three and not two.
      const double fit = std::floor((static_cast<double>(local.height) + 1e-3) / lh);
      shown = std::min(shown, static_cast<std::size_t>(std::max(0.0, fit)));
    }
    if (shown == 0) return;
    const float block = static_cast<float>(shown) * lh;
    // The unused height is shared out by the alignment. With a share of 0.5, a block of 40 in a
    // rectangle of 100 starts 30 below the top. If the block is taller than the rectangle the
    // difference is negative and it sticks out evenly.
    const float top = local.yMax() - (local.height - block) * VerticalFractionFromTop(text->alignment());
    const float across = HorizontalFraction(text->alignment());
    const Vector3 at = t.position();
    // A world label smaller than the least readable height is drawn larger about its place; in a
    // camera's picture (a window's preview of a figure) no larger than the picture holds across.
    Vector3 drawn = scale;
    if (entry.group < 0) {
      float grow = 1;
      // The least height follows the shorter side of the whole frame, also while a camera's
      // picture is being drawn, where cull_ is smaller.
      const float least = LeastWorldTextShare() * std::min(frameWidth_, frameHeight_);
      const float pixels = text->fontSize() * std::fabs(scale.y * map.sy);
      // A label that would be 10 pixels high where 15 are required grows by 1.5, on both axes so
      // that the letters keep their shape.
      if (least > 0 && pixels > 0 && pixels < least) grow = least / pixels;
      if (insideTarget_)
        grow =
            std::min(grow, GrowthWithin(layout, shown, local, across, at.x * map.sx + map.ox, scale.x * map.sx, cull_));
      if (grow != 1 && grow > 0) drawn = Vector3{scale.x * grow, scale.y * grow, scale.z};
    }
    // Uses position and scale but no rotation, so text is drawn level even under a turned object.
    auto toOutput = [&](Vector2 p) { return map.Apply(Vector2{at.x + p.x * drawn.x, at.y + p.y * drawn.y}); };
    const float pixelsPerUnit = std::fabs(drawn.y * map.sy);
    const float basePixels = text->fontSize() * pixelsPerUnit;
    const bool bold = text->fontStyle() == FontStyle::Bold || text->fontStyle() == FontStyle::BoldAndItalic;
    const bool italic = text->fontStyle() == FontStyle::Italic || text->fontStyle() == FontStyle::BoldAndItalic;
    const ParsedRichText& parsed = text->Parsed();
    const TextOutline* outline = graphic.gameObject().GetComponent<TextOutline>();
    std::vector<int> cuts;
    for (std::size_t i = 0; i < shown; ++i) {
      const TextLine& line = layout.lines[i];
      if (line.length <= 0) continue;
      const float lineTop = top - static_cast<float>(i) * lh;
      const float left = local.x + (local.width - line.width) * across;
      // Mapped from the line's lower left and upper right and sorted below, as either axis may be
      // mirrored by the scale.
      const Vector2 a = toOutput({left, lineTop - lh}), b = toOutput({left + line.width, lineTop});
      DrawItem item;
      item.source = &graphic.gameObject();
      item.kind = DrawKind::TextLine;
      item.bounds = Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
      item.align = across;
      item.clip = clip;
      item.grey = grey;
      if (outline && outline->enabled() && outline->pixels > 0) {
        // The rim fades along with the letters; without the factor a half-hidden label would keep
        // a solid outline.
        item.outline = Color(outline->color.r, outline->color.g, outline->color.b, outline->color.a * color.a);
        item.outlinePixels = outline->pixels;
      }
      item.firstRun = static_cast<uint32_t>(out.runs.size());
      // The line cut where a style begins or ends.
      const int end = line.start + line.length;
      // A line from 10 to 20 with a style over 12 to 15 is cut at 10, 12, 15 and 20, giving three
      // runs. Cuts on the line's own ends are not added, and duplicates are removed below so that
      // no run comes out empty.
      cuts.assign({line.start, end});
      for (const RichTextStyle& s : parsed.styles)
        for (int cut : {s.start, s.start + s.length})
          if (cut > line.start && cut < end) cuts.push_back(cut);
      std::sort(cuts.begin(), cuts.end());
      cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
      for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
        TextRun run;
        run.bold = bold;
        run.italic = italic;
        run.color = color;
        float size = text->fontSize();
        for (const RichTextStyle& s : parsed.styles) {
          // Testing the first character is enough, because no style begins or ends inside a run.
          if (cuts[k] < s.start || cuts[k] >= s.start + s.length) continue;
          if (s.tag == "b") {
            run.bold = true;
          } else if (s.tag == "i") {
            run.italic = true;
          } else if (s.tag == "size") {
            // Sizes build on each other in the order of the list: "150%" after "40" gives 60. For
            // colours the later one replaces the earlier, and a colour that does not read leaves
            // it standing.
            size = TagSize(s.value, size);
          } else if (Color c; s.tag == "color" && TagColor(s.value, c)) {
            run.color = Color(c.r, c.g, c.b, c.a * color.a);
          }
        }
        run.pixelSize = size == text->fontSize() ? basePixels : size * pixelsPerUnit;
        // Counted in bytes of the shared text and not in characters, as DrawList::RunText expects.
        run.offset = static_cast<uint32_t>(out.text.size());
        for (int c = cuts[k]; c < cuts[k + 1] && c < static_cast<int>(parsed.visible.size()); ++c)
          AppendUtf8(out.text, parsed.visible[static_cast<std::size_t>(c)]);
        run.length = static_cast<uint32_t>(out.text.size()) - run.offset;
        // A run that would not be seen is left out. Its characters stay in the text, which does
        // not matter because each run names its own stretch.
        if (run.length > 0 && run.pixelSize >= 1 && run.color.a > 0) out.runs.push_back(run);
      }
      item.runCount = static_cast<uint32_t>(out.runs.size()) - item.firstRun;
      // A line whose runs were all dropped gets no item.
      if (item.runCount > 0) out.items.push_back(item);
    }
    return;
  }

  const Rect dest = map.Apply(rt->worldRect());
  if (!(dest.width > 0) || !(dest.height > 0)) return;
  // An icon still without its picture shows nothing, not a plain square.
  if (auto* raw = dynamic_cast<RawImage*>(&graphic); raw && !raw->texture() && !raw->drawnEmpty()) return;
  if (auto* image = dynamic_cast<Image*>(&graphic); image && !image->sprite() && !image->drawnEmpty()) return;
  DrawItem item;
  item.source = &graphic.gameObject();
  item.color = color;
  item.clip = clip;
  item.grey = grey;
  item.bounds = dest;
  // Both starts are noted before any geometry is added, and the counts at the end are the growth
  // since then. Nothing that belongs to another item may be added in between.
  item.firstQuad = static_cast<uint32_t>(out.quads.size());
  item.firstVertex = static_cast<uint32_t>(out.vertices.size());
  if (auto* raw = dynamic_cast<RawImage*>(&graphic)) {
    // Returns without adding `item`: the camera's view takes the image's place.
    if (const Camera* camera = TargetCamera(raw->texture().get()))
      return EmitTargetView(*camera, *raw, dest, clip, out);
    if (raw->texture()) {
      item.texture = &raw->texture();
      item.name = &raw->texture()->name;
    }
    const Rect uv = raw->uvRect();
    // The UV rectangle counts from the bottom of the texture and v from the top, hence the top
    // edge is 1 - yMax.
    ImageGeometry::AddWhole(out, ImagePicture{dest, uv.xMin(), 1 - uv.yMax(), uv.xMax(), 1 - uv.yMin()});
  } else if (auto* image = dynamic_cast<Image*>(&graphic)) {
    // Without a sprite the image is a plain colour, cut as its type says all the same.
    const Sprite* sprite = image->sprite().get();
    Rect shape = dest;
    ImagePicture picture{dest};
    SpriteBorder border, borderUv;
    Vector2 native{dest.width, dest.height};
    if (sprite) {
      item.texture = &sprite->texture();
      item.name = &sprite->name;
      // Output pixels per sprite pixel, on each axis.
      const float ppu = referencePpu > 0 ? sprite->pixelsPerUnit() / referencePpu : 1.0f;
      // A sprite with 200 pixels per unit on a canvas of 100 has twice the density, so at scale 1
      // each of its pixels covers half an output pixel. The same factors size the tiles and the
      // borders below.
      const float kx = std::fabs(scale.x * map.sx) / ppu, ky = std::fabs(scale.y * map.sy) / ppu;
      native = Vector2{sprite->rect().width * kx, sprite->rect().height * ky};
      const bool keepAspect =
          image->preserveAspect() && (image->type() == Image::Type::Simple || image->type() == Image::Type::Filled);
      // Shrinks the shape within `dest` about the pivot. Sliced and tiled images fill their
      // rectangle by design and ignore the setting.
      if (keepAspect) shape = ImageGeometry::PreserveAspect(dest, native, rt->pivot());
      picture = PictureOf(*sprite, shape);
      const SpriteBorder& b = sprite->border();
      border = SpriteBorder{b.left * kx, b.bottom * ky, b.right * kx, b.top * ky};
      borderUv = BorderUv(*sprite);
    }
    switch (image->type()) {
      case Image::Type::Sliced:
        // Without borders, which includes an image without a sprite, there is nothing to slice and
        // one quad is enough.
        if (border == SpriteBorder{})
          ImageGeometry::AddWhole(out, picture);
        else
          ImageGeometry::AddSliced(out, picture, border, borderUv);
        break;
      case Image::Type::Tiled:
        // A plain colour has no tile size, so it is drawn whole.
        if (sprite)
          ImageGeometry::AddTiled(out, picture, native);
        else
          ImageGeometry::AddWhole(out, picture);
        break;
      case Image::Type::Filled:
        switch (image->fillMethod()) {
          case Image::FillMethod::Horizontal:
          case Image::FillMethod::Vertical:
            ImageGeometry::AddLinearFill(out, picture, image->fillMethod() == Image::FillMethod::Vertical,
                                         image->fillOrigin(), image->fillAmount());
            break;
          case Image::FillMethod::Radial90:
          case Image::FillMethod::Radial180:
          case Image::FillMethod::Radial360: {
            const int degrees = image->fillMethod() == Image::FillMethod::Radial90    ? 90
                                : image->fillMethod() == Image::FillMethod::Radial180 ? 180
                                                                                      : 360;
            // A full circle covers the whole rectangle, so the wedge geometry is not needed. The
            // partial fill is handed the colour because a DrawVertex carries its own, which a
            // DrawQuad does not.
            if (image->fillAmount() >= 1)
              ImageGeometry::AddWhole(out, picture);
            else
              ImageGeometry::AddRadialFill(out, picture, degrees, image->fillOrigin(), image->fillClockwise(),
                                           image->fillAmount(), color);
            break;
          }
        }
        break;
      case Image::Type::Simple: ImageGeometry::AddWhole(out, picture); break;
    }
    item.bounds = shape;
  } else {
    // A graphic that is neither text nor one of the two image kinds draws nothing.
    return;
  }
  // `dest` has lost the sign of the scale, so a mirrored object is turned over here. The two
  // starts limit this to the geometry added for the present graphic.
  ImageGeometry::Mirror(out, dest, scale.x < 0, scale.y < 0, item.firstQuad, item.firstVertex);
  item.quadCount = static_cast<uint32_t>(out.quads.size()) - item.firstQuad;
  item.vertexCount = static_cast<uint32_t>(out.vertices.size()) - item.firstVertex;
  // A fill of nothing leaves no geometry, and then no item is added either.
  if (item.quadCount + item.vertexCount > 0) out.items.push_back(item);
}

}  // namespace platform
