/*
 * Turns a running engine's scenes into pixels on a RenderTarget and reads those pixels back. Draw
 * has the collector fill a draw list at the target's size, clears the target, lets the painter
 * draw the list, and then presents. The list and the counts stay in the renderer until the next
 * Draw replaces them. PixelAt and WritePng read the target's surface directly, so they show what
 * the last Draw left there.
 */
#include "platform/render/FrameRenderer.h"

#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/render/FrameCollector.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/SdlPainter.h"

namespace platform {

// Members are destroyed in reverse order, so the painter, made from the target's renderer, goes
// before the target that renderer belongs to.
struct FrameRenderer::Impl {
  std::unique_ptr<RenderTarget> target;
  std::unique_ptr<SdlPainter> painter;
  FrameCollector collector;
};

// On failure returns null with the reason in `error` and frees whatever was already made; on
// success the new object owns both surface and renderer.
std::unique_ptr<OffscreenTarget> OffscreenTarget::Create(int width, int height, std::string& error) {
  if (width < 1 || height < 1 || width > 16384 || height > 16384) {
    error = "the frame must be 1 to 16384 pixels each way";
    return nullptr;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    error = std::string("no picture of that size: ") + SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    error = std::string("no software renderer: ") + SDL_GetError();
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<OffscreenTarget>(new OffscreenTarget(surface, renderer));
}

OffscreenTarget::~OffscreenTarget() {
  // The renderer draws into the surface, so it must go first.
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
}

FrameRenderer::FrameRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
FrameRenderer::~FrameRenderer() = default;

std::unique_ptr<FrameRenderer> FrameRenderer::CreateOffscreen(int width, int height, std::string* error) {
  std::string why;
  auto impl = std::make_unique<Impl>();
  impl->target = OffscreenTarget::Create(width, height, why);
  if (!impl->target) {
    if (error) *error = why;
    return nullptr;
  }
  impl->painter = std::make_unique<SdlPainter>(impl->target->renderer());
  return std::unique_ptr<FrameRenderer>(new FrameRenderer(std::move(impl)));
}

std::unique_ptr<FrameRenderer> FrameRenderer::CreateFor(std::unique_ptr<RenderTarget> target) {
  if (!target) return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->target = std::move(target);
  impl->painter = std::make_unique<SdlPainter>(impl->target->renderer());
  return std::unique_ptr<FrameRenderer>(new FrameRenderer(std::move(impl)));
}

int FrameRenderer::width() const { return impl_->target->width(); }
int FrameRenderer::height() const { return impl_->target->height(); }
const std::string& FrameRenderer::textError() const { return impl_->painter->fontError(); }

void FrameRenderer::Draw(Engine& engine) {
  RenderTarget& target = *impl_->target;
  impl_->collector.Collect(engine, target.width(), target.height(), list_);
  SDL_Renderer* r = target.renderer();
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  const Color32 back = Texture2D::ToColor32(background);
  SDL_SetRenderDrawColor(r, back.r, back.g, back.b, back.a);
  SDL_RenderClear(r);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  PaintStats painted;
  {
    EngineScope scope(engine);  // the picture files of this context's folders
    impl_->painter->Paint(list_, target.height(), painted);
  }
  // SDL may queue drawing commands; the flush puts them into the surface before Present or a later
  // read looks at it.
  SDL_RenderFlush(r);
  target.Present();
  stats_ = FrameDrawStats{list_.cameras, list_.canvases,    painted.pictures, painted.placeholders,
                          painted.plain, painted.textLines, painted.textRuns, std::move(painted.lines)};
}

Color32 FrameRenderer::PixelAt(int x, int y) const {
  SDL_Surface* s = impl_->target->Pixels();
  if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return Color32{0, 0, 0, 0};
  // Surface rows run from the top while y counts from the bottom: in a frame 1920 high, y = 0
  // reads row 1919.
  const int row = s->h - 1 - y;
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  // Steps rows by pitch, which may exceed width times 4, and columns by the four bytes of a 32-bit
  // pixel.
  const auto* p = static_cast<const uint8_t*>(s->pixels) + static_cast<std::size_t>(row) * s->pitch + x * 4;
  uint32_t value;
  std::memcpy(&value, p, sizeof value);
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  Color32 c;
  SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

bool FrameRenderer::WritePng(const std::string& path, std::string* error) const {
  SDL_Surface* s = impl_->target->Pixels();
  if (!s) {
    if (error) *error = "the frame's pixels cannot be read back";
    return false;
  }
  const std::string partial = path + ".partial";
  if (IMG_SavePNG(s, partial.c_str()) != 0) {
    if (error) *error = std::string("the picture was not written: ") + IMG_GetError();
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(partial, path, ec);
  if (ec) {
    // The message is taken before the removal below reuses `ec`.
    if (error) *error = "the picture was not put in place: " + ec.message();
    std::filesystem::remove(partial, ec);
    return false;
  }
  return true;
}

}  // namespace platform
