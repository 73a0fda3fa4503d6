/*
 * Turns one picture and its rectangle into quads or triangle corners appended to a shared draw
 * list, the only state these methods change. Output y grows upwards while texture v grows
 * downwards, so the vertical code pairs the rectangle's top with v0. Mirror works afterwards on
 * what was appended from given indices on, so a caller that wants it must note the list's sizes
 * before adding.
 */
#include "platform/render/ImageGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {

namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;
// More repeats than this are drawn as one picture: a wild tile size must not flood the frame.
constexpr int kMaxTiles = 1024;

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// The texture point under an output point of the picture's rectangle.
Vector2 UvAt(const ImagePicture& p, Vector2 at) {
  const float tx = p.dest.width > 0 ? (at.x - p.dest.x) / p.dest.width : 0;
  const float ty = p.dest.height > 0 ? (p.dest.yMax() - at.y) / p.dest.height : 0;
  return {Lerp(p.u0, p.u1, tx), Lerp(p.v0, p.v1, ty)};
}

// Where a ray from `from` at `degrees` leaves the rectangle (`from` inside it or on its edge).
Vector2 Exit(const Rect& r, Vector2 from, float degrees) {
  const float dx = std::cos(degrees * kDegrees), dy = std::sin(degrees * kDegrees);
  float t = 1e30f;
  // The nearest edge ahead wins. A component within 1e-6 of zero counts as parallel to its edges:
  // the cosine of 90 degrees comes out in float as a tiny nonzero number, and dividing by it would
  // give a meaningless distance.
  if (dx > 1e-6f) t = std::min(t, (r.xMax() - from.x) / dx);
  if (dx < -1e-6f) t = std::min(t, (r.xMin() - from.x) / dx);
  if (dy > 1e-6f) t = std::min(t, (r.yMax() - from.y) / dy);
  if (dy < -1e-6f) t = std::min(t, (r.yMin() - from.y) / dy);
  if (t > 1e29f || t < 0) t = 0;
  return {from.x + dx * t, from.y + dy * t};
}

float Wrap360(float degrees) {
  // fmod keeps the sign of its input, so -90 stays -90 and needs the added turn to become 270.
  float d = std::fmod(degrees, 360.0f);
  return d < 0 ? d + 360 : d;
}

}  // namespace

Rect ImageGeometry::PreserveAspect(Rect dest, Vector2 pictureSize, Vector2 pivot) {
  // Negated comparisons, so that NaN sizes also return the rectangle unchanged.
  if (!(pictureSize.x > 0) || !(pictureSize.y > 0) || !(dest.width > 0) || !(dest.height > 0)) return dest;
  const float pictureRatio = pictureSize.x / pictureSize.y;
  // A relatively wider picture keeps the full width: 200x100 in a 100x100 rectangle becomes 50
  // high, and a pivot of 0.5 raises it by 25.
  if (pictureRatio > dest.width / dest.height) {
    const float height = dest.width / pictureRatio;
    dest.y += (dest.height - height) * pivot.y;
    dest.height = height;
  } else {
    const float width = dest.height * pictureRatio;
    dest.x += (dest.width - width) * pivot.x;
    dest.width = width;
  }
  return dest;
}

uint32_t ImageGeometry::AddWhole(DrawList& list, const ImagePicture& p) {
  list.quads.push_back(DrawQuad{p.dest, p.u0, p.v0, p.u1, p.v1});
  return 1;
}

uint32_t ImageGeometry::AddSliced(DrawList& list, const ImagePicture& p, SpriteBorder border, SpriteBorder borderUv) {
  const Rect& d = p.dest;
  // Borders wider than the rectangle shrink in proportion, as far as they must.
  if (const float across = border.left + border.right; across > d.width && across > 0) {
    // Borders of 30 and 10 in a width of 20 give k = 0.5, so 15 and 5. borderUv is left alone, so
    // the border's art is squeezed, not cut.
    const float k = d.width / across;
    border.left *= k;
    border.right *= k;
  }
  if (const float up = border.bottom + border.top; up > d.height && up > 0) {
    const float k = d.height / up;
    border.bottom *= k;
    border.top *= k;
  }
  const std::array<float, 4> xs{d.xMin(), d.xMin() + border.left, d.xMax() - border.right, d.xMax()};
  const std::array<float, 4> us{p.u0, p.u0 + borderUv.left, p.u1 - borderUv.right, p.u1};
  // Rows from the top down, as texture rows run.
  const std::array<float, 4> ys{d.yMax(), d.yMax() - border.top, d.yMin() + border.bottom, d.yMin()};
  const std::array<float, 4> vs{p.v0, p.v0 + borderUv.top, p.v1 - borderUv.bottom, p.v1};
  uint32_t added = 0;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      const float w = xs[col + 1] - xs[col], h = ys[row] - ys[row + 1];
      // Shrunk borders leave no room between them, so fewer than nine quads may be added.
      if (w <= 0 || h <= 0) continue;
      list.quads.push_back(DrawQuad{Rect{xs[col], ys[row + 1], w, h}, us[col], vs[row], us[col + 1], vs[row + 1]});
      ++added;
    }
  return added;
}

uint32_t ImageGeometry::AddTiled(DrawList& list, const ImagePicture& p, Vector2 tileSize) {
  const Rect& d = p.dest;
  if (!(tileSize.x >= 1) || !(tileSize.y >= 1)) return AddWhole(list, p);
  const double columns = std::ceil(d.width / tileSize.x), rows = std::ceil(d.height / tileSize.y);
  if (columns * rows > kMaxTiles) return AddWhole(list, p);
  uint32_t added = 0;
  // The 1e-3 margin stops rounding in the running sum from adding a sliver of a tile at the far
  // edge.
  for (float y = d.yMin(); y < d.yMax() - 1e-3f; y += tileSize.y)
    for (float x = d.xMin(); x < d.xMax() - 1e-3f; x += tileSize.x) {
      const float w = std::min(tileSize.x, d.xMax() - x), h = std::min(tileSize.y, d.yMax() - y);
      // A cut tile shows the part of the picture from its bottom-left corner.
      const float su = w / tileSize.x, sv = h / tileSize.y;
      list.quads.push_back(DrawQuad{Rect{x, y, w, h}, p.u0, Lerp(p.v1, p.v0, sv), Lerp(p.u0, p.u1, su), p.v1});
      ++added;
    }
  return added;
}

uint32_t ImageGeometry::AddLinearFill(DrawList& list, const ImagePicture& p, bool vertical, int origin, float amount) {
  amount = Clamp01(amount);
  if (amount <= 0) return 0;
  DrawQuad q{p.dest, p.u0, p.v0, p.u1, p.v1};
  if (!vertical) {
    const float w = p.dest.width * amount;
    // A fill from the right keeps xMax fixed: with width 200, amount 0.25 and u from 0 to 1, the
    // quad is the last 50 pixels and u0 becomes 0.75.
    if (origin == 1) {
      q.dest.x = p.dest.xMax() - w;
      q.u0 = Lerp(p.u1, p.u0, amount);
    } else {
      q.u1 = Lerp(p.u0, p.u1, amount);
    }
    q.dest.width = w;
  } else {
    const float h = p.dest.height * amount;
    if (origin == 1) {
      q.dest.y = p.dest.yMax() - h;
      q.v1 = Lerp(p.v0, p.v1, amount);
    } else {
      q.v0 = Lerp(p.v1, p.v0, amount);
    }
    q.dest.height = h;
  }
  list.quads.push_back(q);
  return 1;
}

uint32_t ImageGeometry::AddRadialFill(DrawList& list, const ImagePicture& p, int degrees, int origin, bool clockwise,
                                      float amount, Color color) {
  amount = Clamp01(amount);
  if (amount <= 0) return 0;
  const Rect& d = p.dest;
  origin &= 3;
  Vector2 centre = d.center();
  float start = 0;
  // Angles run counterclockwise from the right, so a clockwise sweep subtracts.
  const float turn = clockwise ? -1.0f : 1.0f;
  if (degrees == 360) {
    static constexpr float kStart[4] = {-90, 0, 90, 180};
    start = kStart[origin];
  } else if (degrees == 180) {
    static constexpr float kInward[4] = {90, 0, -90, 180};
    const Vector2 middles[4] = {{centre.x, d.yMin()}, {d.xMin(), centre.y}, {centre.x, d.yMax()}, {d.xMax(), centre.y}};
    centre = middles[origin];
    // kInward points from the edge into the rectangle, and the sweep starts a quarter turn to one
    // side: origin 0 clockwise starts at 180, passes up and ends at the right.
    start = kInward[origin] + (clockwise ? 90.0f : -90.0f);
  } else {
    static constexpr float kLow[4] = {0, -90, 180, 90};
    const Vector2 corners[4] = {{d.xMin(), d.yMin()}, {d.xMin(), d.yMax()}, {d.xMax(), d.yMax()}, {d.xMax(), d.yMin()}};
    centre = corners[origin];
    // kLow is the smaller angle of the corner's quadrant; a clockwise sweep starts from the other
    // end.
    start = kLow[origin] + (clockwise ? 90.0f : 0.0f);
    degrees = 90;
  }
  const float sweep = static_cast<float>(degrees) * amount;
  // The outline of the filled part: where the first edge leaves the rectangle, the corners the
  // sweep passes, where the last edge leaves.
  std::array<std::pair<float, Vector2>, 6> outline;
  std::size_t count = 0;
  outline[count++] = {0.0f, Exit(d, centre, start)};
  const Vector2 corners[4] = {{d.xMin(), d.yMin()}, {d.xMin(), d.yMax()}, {d.xMax(), d.yMax()}, {d.xMax(), d.yMin()}};
  for (const Vector2& c : corners) {
    if ((c - centre).sqrMagnitude() < 1e-6f) continue;
    const float at = std::atan2(c.y - centre.y, c.x - centre.x) / kDegrees;
    // How far the sweep has turned on reaching this corner. Corners at either end are left out
    // because Exit already gives a point there: a full 90 degree fill of a square from the bottom
    // left keeps just the top-right corner, at 45, and makes two triangles.
    const float along = Wrap360((at - start) * turn);
    if (along > 1e-3f && along < sweep - 1e-3f) outline[count++] = {along, c};
  }
  // At most four corners: in sweep order by insertion.
  for (std::size_t i = 2; i < count; ++i)
    for (std::size_t j = i; j > 1 && outline[j].first < outline[j - 1].first; --j)
      std::swap(outline[j], outline[j - 1]);
  // Added after the sort so that it stays last; with the start and at most four corners it fits
  // the six places.
  outline[count++] = {sweep, Exit(d, centre, start + sweep * turn)};
  uint32_t added = 0;
  const Vector2 centreUv = UvAt(p, centre);
  for (std::size_t i = 0; i + 1 < count; ++i) {
    const Vector2 a = outline[i].second, b = outline[i + 1].second;
    list.vertices.push_back(DrawVertex{centre, centreUv, color});
    list.vertices.push_back(DrawVertex{a, UvAt(p, a), color});
    list.vertices.push_back(DrawVertex{b, UvAt(p, b), color});
    added += 3;
  }
  return added;
}

void ImageGeometry::Mirror(DrawList& list, Rect dest, bool mirrorX, bool mirrorY, uint32_t firstQuad,
                           uint32_t firstVertex) {
  if (!mirrorX && !mirrorY) return;
  const float sumX = dest.xMin() + dest.xMax(), sumY = dest.yMin() + dest.yMax();
  for (std::size_t i = firstQuad; i < list.quads.size(); ++i) {
    DrawQuad& q = list.quads[i];
    if (mirrorX) {
      // Reflection turns the old right edge into the new left one: in a dest from 10 to 110, a
      // quad at 10..40 moves to 80..110. Swapping u flips its picture too.
      q.dest.x = sumX - q.dest.xMax();
      std::swap(q.u0, q.u1);
    }
    if (mirrorY) {
      q.dest.y = sumY - q.dest.yMax();
      std::swap(q.v0, q.v1);
    }
  }
  // Corners carry their own texture coordinates, so moving the position alone mirrors the picture.
  for (std::size_t i = firstVertex; i < list.vertices.size(); ++i) {
    if (mirrorX) list.vertices[i].position.x = sumX - list.vertices[i].position.x;
    if (mirrorY) list.vertices[i].position.y = sumY - list.vertices[i].position.y;
  }
}

}  // namespace platform
