#include "platform/render/SdlPainter.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/widgets/GlyphAdvances.h"

namespace platform {

namespace {

// The packaged font (fonts-dejavu-core).
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* kRegularFace = "DejaVuSans.ttf";
constexpr const char* kBoldFace = "DejaVuSans-Bold.ttf";
// Set text kept beyond this many entries is dropped when a frame has not used it.
constexpr std::size_t kKeptTexts = 2048;
// Text set larger than this (a line's height in pixels) is drawn scaled up from it.
constexpr float kLargestSetText = 256;
// Fonts are opened with a point an eighth of a pixel (at 9 dots per inch): text is set at the size
// the model measures to an eighth of a pixel of its em, where whole points would be up to 7% off.
constexpr int kStepsPerPixel = 8;
constexpr unsigned kStepDpi = 72 / kStepsPerPixel;

// The em, in eighths of a pixel, of text set for a line `pixels` high, and how much more the drawn
// text is scaled up.
struct SetSize {
  int steps = 1;
  float scale = 1;
};
SetSize SetSizeOf(float pixels) {
  if (!std::isfinite(pixels) || pixels <= 0) pixels = 1;
  const float set = std::min(pixels, kLargestSetText);
  const int steps = std::max(1, static_cast<int>(std::lround(GlyphAdvances::EmAt(set) * kStepsPerPixel)));
  return SetSize{steps, pixels / set};
}

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

SDL_Color ToSdl(Color c) { return SDL_Color{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

Color Multiply(Color a, Color b) { return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a); }

// The grey of a colour's luminance (the weights of video's luma), its alpha kept.
float Luma(float r, float g, float b) { return 0.299f * r + 0.587f * g + 0.114f * b; }
Color Grey(Color c) {
  const float y = Luma(c.r, c.g, c.b);
  return Color(y, y, y, c.a);
}
Color Shade(Color c, bool grey) { return grey ? Grey(c) : c; }

// A texture's own pixels as RGBA bytes, rows top down: they run from the bottom up in the
// texture, from the top down on screen. The caller has checked their count.
std::vector<uint8_t> TopDownRows(const Texture2D& texture) {
  const int w = texture.width(), h = texture.height();
  std::vector<uint8_t> rows(static_cast<std::size_t>(w) * h * 4);
  const std::vector<Color32>& pixels = texture.GetPixels32();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Color32& c = pixels[static_cast<std::size_t>(y) * w + x];
      uint8_t* out = &rows[(static_cast<std::size_t>(h - 1 - y) * w + x) * 4];
      out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
    }
  return rows;
}

// A frame rectangle (bottom-left origin) as SDL's (top-left origin).
SDL_FRect ToSdl(const Rect& r, int height) {
  return SDL_FRect{r.x, static_cast<float>(height) - r.yMax(), r.width, r.height};
}

// A light colour of its own for each name, so that placeholders tell pictures apart.
Color NameColor(std::string_view name, float value) {
  uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  const float hue = static_cast<float>(h % 360) / 60.0f, s = 0.45f;
  const float c = value * s, x = c * (1 - std::fabs(std::fmod(hue, 2.0f) - 1)), m = value - c;
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(hue)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
  }
  return Color(r + m, g + m, b + m, 1);
}

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (TTF_Init() != 0) {
    fontError_ = std::string("the text library does not start: ") + TTF_GetError();
    return;
  }
  ttf_ = true;
  IMG_Init(IMG_INIT_PNG);
  regularFont_ = std::string(kFontFolder) + kRegularFace;
  boldFont_ = std::string(kFontFolder) + kBoldFace;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(boldFont_, ec)) boldFont_ = regularFont_;
  if (TTF_Font* probe = TTF_OpenFont(regularFont_.c_str(), 100)) {
    fontOpens_ = TTF_FontHeight(probe) > 0;
    TTF_CloseFont(probe);
  }
  if (!fontOpens_) fontError_ = "the font " + regularFont_ + " cannot be opened (fonts-dejavu-core)";
}

SdlPainter::~SdlPainter() {
  for (auto& [key, text] : texts_) SDL_DestroyTexture(text.texture);
  for (auto& [key, picture] : pictures_) Release(picture);
  for (auto* files : {&fileTextures_, &greyFileTextures_})
    for (auto& [path, texture] : *files)
      if (texture) SDL_DestroyTexture(texture);
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  if (ttf_) TTF_Quit();
}

void SdlPainter::Paint(const DrawList& list, int height, PaintStats& stats) {
  ++frame_;
  clip_ = -1;
  if (SDL_GetRendererOutputSize(renderer_, &outputWidth_, &outputHeight_) != 0) outputWidth_ = outputHeight_ = 0;
  SDL_RenderSetClipRect(renderer_, nullptr);
  for (const DrawItem& item : list.items) {
    SetClip(item.clip, list, height);
    if (item.kind == DrawKind::TextLine)
      PaintLine(list, item, height, stats);
    else
      PaintPicture(list, item, height, stats);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  TrimTexts();
  // Pictures of textures that went away.
  if (frame_ % 600 == 0) {
    for (auto it = pictures_.begin(); it != pictures_.end();) {
      if (it->second.source.expired()) {
        Release(it->second);
        it = pictures_.erase(it);
      } else {
        ++it;
      }
    }
  }
}

void SdlPainter::SetClip(int32_t clip, const DrawList& list, int height) {
  if (clip == clip_) return;
  clip_ = clip;
  if (clip < 0 || static_cast<std::size_t>(clip) >= list.clips.size()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const Rect& r = list.clips[static_cast<std::size_t>(clip)];
  const int x0 = static_cast<int>(std::lround(r.xMin())), x1 = static_cast<int>(std::lround(r.xMax()));
  const int y0 = height - static_cast<int>(std::lround(r.yMax())),
            y1 = height - static_cast<int>(std::lround(r.yMin()));
  // An empty clip shows nothing; SDL would take a zero size for no clip at all.
  SDL_Rect area{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  if (area.w == 0 || area.h == 0) area = SDL_Rect{-10, -10, 1, 1};
  SDL_RenderSetClipRect(renderer_, &area);
}

SDL_Texture* SdlPainter::PictureOf(const std::shared_ptr<Texture2D>& texture) {
  if (!texture) return nullptr;
  Picture& picture = pictures_[texture.get()];
  const bool same = picture.source.lock() == texture;
  // Pixels handed on at run time are the picture; a texture without them is looked for by name.
  const bool ownPixels =
      texture->isReadable() && texture->applyCount() > 0 && texture->width() > 0 && texture->height() > 0 &&
      texture->GetPixels32().size() == static_cast<std::size_t>(texture->width()) * texture->height();
  if (same && (!ownPixels || picture.applied == texture->applyCount())) return picture.texture;
  Release(picture);
  picture = Picture{};
  picture.source = texture;
  if (ownPixels) {
    picture.applied = texture->applyCount();
    std::vector<uint8_t> rows = TopDownRows(*texture);
    picture.texture = MakePicture(rows.data(), texture->width(), texture->height(), texture->width() * 4, false);
    return picture.texture;
  } else {
    picture.file = files_.Find(texture->name);
    if (!picture.file.empty()) {
      auto [it, made] = fileTextures_.emplace(picture.file, nullptr);
      if (made) {
        if (SDL_Surface* surface = IMG_Load(picture.file.c_str())) {
          it->second = SDL_CreateTextureFromSurface(renderer_, surface);
          SDL_FreeSurface(surface);
          if (it->second) SDL_SetTextureBlendMode(it->second, SDL_BLENDMODE_BLEND);
        } else {
          Debug::LogWarning("[Renderer] The picture " + picture.file + " does not read: " + IMG_GetError());
        }
      }
      picture.texture = it->second;
    }
    return picture.texture;
  }
}

void SdlPainter::Release(Picture& picture) {
  // A file's picture and its grey copy belong to every texture of that name.
  if (!picture.file.empty()) return;
  if (picture.texture) SDL_DestroyTexture(picture.texture);
  if (picture.grey) SDL_DestroyTexture(picture.grey);
  picture.texture = picture.grey = nullptr;
}

SDL_Texture* SdlPainter::MakePicture(uint8_t* rows, int w, int h, int pitch, bool grey) {
  if (grey)
    for (int y = 0; y < h; ++y)
      for (uint8_t *p = rows + static_cast<std::size_t>(y) * pitch, *end = p + static_cast<std::size_t>(w) * 4; p < end;
           p += 4) {
        const auto v = static_cast<uint8_t>(std::lround(Luma(p[0], p[1], p[2])));
        p[0] = p[1] = p[2] = v;
      }
  // ABGR8888 holds bytes r, g, b, a in memory on the little-endian machines this runs on.
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!texture) return nullptr;
  SDL_UpdateTexture(texture, nullptr, rows, pitch);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

SDL_Texture* SdlPainter::GreyPictureOf(const std::shared_ptr<Texture2D>& texture) {
  SDL_Texture* colour = PictureOf(texture);
  if (!colour) return nullptr;
  Picture& picture = pictures_[texture.get()];
  if (!picture.file.empty()) {
    auto [it, made] = greyFileTextures_.emplace(picture.file, nullptr);
    if (made)
      if (SDL_Surface* read = IMG_Load(picture.file.c_str())) {
        if (SDL_Surface* s = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_ABGR8888, 0)) {
          if (SDL_LockSurface(s) == 0) {
            it->second = MakePicture(static_cast<uint8_t*>(s->pixels), s->w, s->h, s->pitch, true);
            SDL_UnlockSurface(s);
          }
          SDL_FreeSurface(s);
        }
        SDL_FreeSurface(read);
      }
    return it->second ? it->second : colour;
  }
  // Its own pixels, unless they have gone since the picture was made of them.
  const int w = texture->width(), h = texture->height();
  if (!picture.grey && w > 0 && h > 0 && texture->GetPixels32().size() == static_cast<std::size_t>(w) * h) {
    std::vector<uint8_t> rows = TopDownRows(*texture);
    picture.grey = MakePicture(rows.data(), w, h, w * 4, true);
  }
  return picture.grey ? picture.grey : colour;
}

void SdlPainter::PaintPicture(const DrawList& list, const DrawItem& item, int height, PaintStats& stats) {
  SDL_Texture* texture = !item.texture ? nullptr : item.grey ? GreyPictureOf(*item.texture) : PictureOf(*item.texture);
  if (item.texture && !texture) {
    ++stats.placeholders;
    PaintPlaceholder(list, item, height);
    return;
  }
  ++(texture ? stats.pictures : stats.plain);
  // A grey picture tinted by its colour's grey: the tint's hue would colour it again.
  const SDL_Color color = ToSdl(Shade(item.color, item.grey));
  int tw = 1, th = 1;
  if (texture) {
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
  } else {
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  }
  for (uint32_t i = item.firstQuad; i < item.firstQuad + item.quadCount; ++i) {
    const DrawQuad& q = list.quads[i];
    const SDL_FRect dest = ToSdl(q.dest, height);
    if (!texture) {
      SDL_RenderFillRectF(renderer_, &dest);
      continue;
    }
    const int flip = (q.u0 > q.u1 ? SDL_FLIP_HORIZONTAL : 0) | (q.v0 > q.v1 ? SDL_FLIP_VERTICAL : 0);
    if (PaintInFrame(texture, q, dest, tw, th, flip)) continue;
    const float u0 = std::min(q.u0, q.u1), u1 = std::max(q.u0, q.u1);
    const float v0 = std::min(q.v0, q.v1), v1 = std::max(q.v0, q.v1);
    const int sx = static_cast<int>(std::lround(u0 * static_cast<float>(tw)));
    const int sy = static_cast<int>(std::lround(v0 * static_cast<float>(th)));
    const SDL_Rect source{sx, sy, std::max(1, static_cast<int>(std::lround(u1 * static_cast<float>(tw))) - sx),
                          std::max(1, static_cast<int>(std::lround(v1 * static_cast<float>(th))) - sy)};
    SDL_RenderCopyExF(renderer_, texture, &source, &dest, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  }
  if (item.vertexCount > 0) {
    if (texture) {
      SDL_SetTextureColorMod(texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(texture, 255);
    }
    std::vector<SDL_Vertex> corners;
    corners.reserve(item.vertexCount);
    for (uint32_t i = item.firstVertex; i < item.firstVertex + item.vertexCount; ++i) {
      const DrawVertex& v = list.vertices[i];
      corners.push_back(SDL_Vertex{SDL_FPoint{v.position.x, static_cast<float>(height) - v.position.y},
                                   ToSdl(Shade(v.color, item.grey)), SDL_FPoint{v.uv.x, v.uv.y}});
    }
    SDL_RenderGeometry(renderer_, texture, corners.data(), static_cast<int>(corners.size()), nullptr, 0);
  }
}

namespace {

// One axis of a picture's part within the frame: source texels [first, first + count) drawn from
// `at` over `extent` pixels.
struct Span {
  int first = 0, count = 0;
  float at = 0, extent = 0;
};

// The texels of one axis that show between 0 and `frame`, whole, with where they land. A run of
// them reaching far beyond the frame is cut into single texels, each clipped to the frame: a
// single texel looks alike however much of it shows, and a run that long has few of them.
std::vector<Span> SpansInFrame(float destAt, float destExtent, float t0, float t1, int texels, float frame) {
  std::vector<Span> spans;
  const float x0 = std::max(destAt, 0.0f), x1 = std::min(destAt + destExtent, frame);
  if (!(x0 < x1) || !(t0 != t1) || texels <= 0) return spans;
  // Texel coordinates run from t0 at the quad's first edge to t1 at its last, mirrored or not.
  const auto texelAt = [&](float x) {
    return (t0 + (x - destAt) / destExtent * (t1 - t0)) * static_cast<float>(texels);
  };
  const auto pixelAt = [&](float t) { return destAt + (t / static_cast<float>(texels) - t0) / (t1 - t0) * destExtent; };
  const int least = static_cast<int>(std::lround(std::min(t0, t1) * static_cast<float>(texels)));
  const int most = static_cast<int>(std::lround(std::max(t0, t1) * static_cast<float>(texels)));
  const float a = texelAt(x0), b = texelAt(x1);
  const int lo = std::max(least, static_cast<int>(std::floor(std::min(a, b))));
  const int hi = std::min(most, static_cast<int>(std::ceil(std::max(a, b))));
  if (lo >= hi) return spans;
  const auto span = [&](int first, int count) {
    const float p = pixelAt(static_cast<float>(first)), q = pixelAt(static_cast<float>(first + count));
    return Span{first, count, std::min(p, q), std::fabs(q - p)};
  };
  const Span whole = span(lo, hi - lo);
  if (whole.extent <= 2 * frame) return {whole};
  for (int t = lo; t < hi; ++t) {
    Span one = span(t, 1);
    const float from = std::max(one.at, 0.0f), to = std::min(one.at + one.extent, frame);
    if (!(from < to)) continue;
    one.at = from;
    one.extent = to - from;
    spans.push_back(one);
  }
  return spans;
}

}  // namespace

bool SdlPainter::PaintInFrame(SDL_Texture* texture, const DrawQuad& q, const SDL_FRect& dest, int tw, int th,
                              int flip) {
  if (outputWidth_ <= 0 || outputHeight_ <= 0) return false;
  const float width = static_cast<float>(outputWidth_), height = static_cast<float>(outputHeight_);
  if (dest.w <= 2 * width && dest.h <= 2 * height) return false;
  if (!(dest.w > 0) || !(dest.h > 0)) return true;
  const std::vector<Span> columns = SpansInFrame(dest.x, dest.w, q.u0, q.u1, tw, width);
  const std::vector<Span> rows = SpansInFrame(dest.y, dest.h, q.v0, q.v1, th, height);
  for (const Span& row : rows)
    for (const Span& column : columns) {
      const SDL_Rect source{column.first, row.first, column.count, row.count};
      const SDL_FRect part{column.at, row.at, column.extent, row.extent};
      SDL_RenderCopyExF(renderer_, texture, &source, &part, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
  return true;
}

void SdlPainter::PaintPlaceholder(const DrawList& list, const DrawItem& item, int height) {
  const std::string_view name = item.name && !item.name->empty() ? std::string_view(*item.name) : "?";
  const Color fill = Shade(Multiply(NameColor(name, 0.85f), item.color), item.grey);
  const Color edge = Shade(Multiply(NameColor(name, 0.35f), item.color), item.grey);
  const SDL_Color f = ToSdl(fill);
  SDL_SetRenderDrawColor(renderer_, f.r, f.g, f.b, f.a);
  for (uint32_t i = item.firstQuad; i < item.firstQuad + item.quadCount; ++i) {
    const SDL_FRect dest = ToSdl(list.quads[i].dest, height);
    SDL_RenderFillRectF(renderer_, &dest);
  }
  if (item.vertexCount > 0) {
    std::vector<SDL_Vertex> corners;
    corners.reserve(item.vertexCount);
    for (uint32_t i = item.firstVertex; i < item.firstVertex + item.vertexCount; ++i) {
      const DrawVertex& v = list.vertices[i];
      corners.push_back(SDL_Vertex{SDL_FPoint{v.position.x, static_cast<float>(height) - v.position.y},
                                   ToSdl(Shade(Multiply(NameColor(name, 0.85f), v.color), item.grey)),
                                   SDL_FPoint{0, 0}});
    }
    SDL_RenderGeometry(renderer_, nullptr, corners.data(), static_cast<int>(corners.size()), nullptr, 0);
  }
  const SDL_FRect bounds = ToSdl(item.bounds, height);
  if (bounds.w < 3 || bounds.h < 3) return;
  const SDL_Color e = ToSdl(edge);
  SDL_SetRenderDrawColor(renderer_, e.r, e.g, e.b, e.a);
  const float line = std::clamp(std::min(bounds.w, bounds.h) / 24.0f, 1.0f, 3.0f);
  const SDL_FRect sides[4] = {{bounds.x, bounds.y, bounds.w, line},
                              {bounds.x, bounds.y + bounds.h - line, bounds.w, line},
                              {bounds.x, bounds.y, line, bounds.h},
                              {bounds.x + bounds.w - line, bounds.y, line, bounds.h}};
  SDL_RenderFillRectsF(renderer_, sides, 4);
  // The name, small, inside the outline.
  const float pixels = std::min(14.0f, bounds.h * 0.4f);
  if (pixels < 7 || bounds.w < 16) return;
  Rect inner = item.bounds;
  inner.x += line + 1;
  inner.width -= 2 * (line + 1);
  DrawText(name, inner, pixels, Shade(Multiply(NameColor(name, 0.15f), Color(1, 1, 1, item.color.a)), item.grey),
           height);
}

void SdlPainter::PaintLine(const DrawList& list, const DrawItem& item, int height, PaintStats& stats) {
  struct Placed {
    const SetText* text;
    const TextRun* run;
  };
  Placed placed[64];
  int count = 0;
  float natural = 0;
  int ascent = 0, descent = 0;
  for (uint32_t i = item.firstRun; i < item.firstRun + item.runCount && count < 64; ++i) {
    const TextRun& run = list.runs[i];
    const SetSize size = SetSizeOf(run.pixelSize);
    const SetText* text = TextFor(list.RunText(run), size.steps, run.bold, run.italic);
    if (!text) continue;
    placed[count++] = Placed{text, &run};
    const float k = size.scale;
    natural += static_cast<float>(text->width) * k;
    ascent = std::max(ascent, static_cast<int>(static_cast<float>(text->ascent) * k));
    descent = std::max(descent, static_cast<int>(static_cast<float>(text->descent) * k));
  }
  if (count == 0) return;
  ++stats.textLines;
  stats.textRuns += count;
  const SDL_FRect box = ToSdl(item.bounds, height);
  // The model measures what is set, but set text is whole pixels wide and a letter's ink may reach
  // past its advance (a J, an f): a line wider than the one the widgets laid out by more than that
  // (a size tag, a face that is not the packaged one) is narrowed to it, so it stays where they put it.
  const float slack = std::max(1.0f, 0.1f * box.h);
  const float squeeze = natural > box.w + slack && box.w > 0 ? box.w / natural : 1.0f;
  stats.lines.push_back(DrawnTextLine{static_cast<uint32_t>(&item - list.items.data()), natural, natural * squeeze});
  const float left = box.x + (box.w - natural * squeeze) * item.align;
  const float baseline = box.y + (box.h - static_cast<float>(ascent + descent)) / 2 + static_cast<float>(ascent);
  // The line's runs moved by (dx, dy), each in its own colour or all in `rim`.
  const auto draw = [&](float dx, float dy, const SDL_Color* rim) {
    float x = left + dx;
    for (int i = 0; i < count; ++i) {
      const SetText& text = *placed[i].text;
      const TextRun& run = *placed[i].run;
      const float k = SetSizeOf(run.pixelSize).scale;
      const SDL_Color c = rim ? *rim : ToSdl(Shade(run.color, item.grey));
      SDL_SetTextureColorMod(text.texture, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(text.texture, c.a);
      const float w = static_cast<float>(text.width) * k * squeeze;
      const SDL_FRect dest{x, baseline - static_cast<float>(text.ascent) * k + dy, w,
                           static_cast<float>(text.height) * k};
      SDL_RenderCopyF(renderer_, text.texture, nullptr, &dest);
      x += w;
    }
  };
  // The rim: the letters in its colour round their place, under them.
  if (item.outlinePixels > 0 && item.outline.a > 0) {
    const SDL_Color rim = ToSdl(Shade(item.outline, item.grey));
    const float d = item.outlinePixels;
    for (const auto& [dx, dy] : {std::pair{-d, 0.0f}, std::pair{d, 0.0f}, std::pair{0.0f, -d}, std::pair{0.0f, d},
                                 std::pair{-d, -d}, std::pair{d, -d}, std::pair{-d, d}, std::pair{d, d}})
      draw(dx, dy, &rim);
  }
  draw(0, 0, nullptr);
}

float SdlPainter::NaturalWidth(std::string_view text, float pixelSize, bool bold, bool italic) {
  const SetSize size = SetSizeOf(pixelSize);
  const SetText* set = TextFor(text, size.steps, bold, italic);
  return set ? static_cast<float>(set->width) * size.scale : -1.0f;
}

void SdlPainter::DrawText(std::string_view text, Rect box, float pixels, Color color, int height) {
  const SetText* set = TextFor(text, SetSizeOf(pixels).steps, false, false);
  if (!set) return;
  const SDL_FRect area = ToSdl(box, height);
  const float squeeze =
      static_cast<float>(set->width) > area.w && area.w > 0 ? area.w / static_cast<float>(set->width) : 1.0f;
  const float w = static_cast<float>(set->width) * squeeze;
  const SDL_FRect dest{area.x + (area.w - w) / 2, area.y + (area.h - static_cast<float>(set->height)) / 2, w,
                       static_cast<float>(set->height)};
  const SDL_Color c = ToSdl(color);
  SDL_SetTextureColorMod(set->texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(set->texture, c.a);
  SDL_RenderCopyF(renderer_, set->texture, nullptr, &dest);
}

TTF_Font* SdlPainter::FontFor(int steps, bool bold, bool italic) {
  if (!fontOpens_) return nullptr;
  const auto key = std::make_tuple(steps, bold, italic);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFontDPI((bold ? boldFont_ : regularFont_).c_str(), steps, kStepDpi, kStepDpi);
  // Full hinting rounds each letter's advance to a whole pixel: a word then runs up to a tenth
  // wider or narrower than the model measures it.
  if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  if (font && italic) TTF_SetFontStyle(font, TTF_STYLE_ITALIC);
  if (!font && fontError_.empty()) fontError_ = std::string("the font does not open: ") + TTF_GetError();
  fonts_.emplace(key, font);
  return font;
}

const SdlPainter::SetText* SdlPainter::TextFor(std::string_view text, int steps, bool bold, bool italic) {
  textKey_.assign(text);
  textKey_ += '\0';
  textKey_ += std::to_string(steps);
  textKey_ += bold ? 'b' : '-';
  textKey_ += italic ? 'i' : '-';
  if (auto it = texts_.find(textKey_); it != texts_.end()) {
    it->second.usedAt = frame_;
    return it->second.texture ? &it->second : nullptr;
  }
  SetText& set = texts_[textKey_];
  set.usedAt = frame_;
  TTF_Font* font = FontFor(steps, bold, italic);
  if (!font) return nullptr;
  const std::string owned(text);
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, owned.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) return nullptr;
  set.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  set.width = surface->w;
  set.height = surface->h;
  SDL_FreeSurface(surface);
  set.ascent = TTF_FontAscent(font);
  set.descent = -TTF_FontDescent(font);
  if (!set.texture) return nullptr;
  SDL_SetTextureBlendMode(set.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(set.texture, SDL_ScaleModeLinear);
  return &set;
}

void SdlPainter::TrimTexts() {
  if (texts_.size() <= kKeptTexts) return;
  for (auto it = texts_.begin(); it != texts_.end();)
    if (it->second.usedAt != frame_) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
}

}  // namespace platform
