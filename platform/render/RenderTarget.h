#pragma once
// Where the renderer draws: an SDL renderer over the frame's pixels. The off-screen target is a
// picture in memory drawn by SDL's software renderer, which needs no display; a window target
// presents the same frames on screen. Internal to the renderer: it names SDL types.
#include <SDL.h>

#include <memory>
#include <string>

namespace platform {

class RenderTarget {
 public:
  virtual ~RenderTarget() = default;
  virtual SDL_Renderer* renderer() const = 0;
  virtual int width() const = 0;
  virtual int height() const = 0;
  // The frame is drawn: shows it where it is shown.
  virtual void Present() = 0;
  // The last frame's pixels; null when they cannot be read back.
  virtual SDL_Surface* Pixels() = 0;
};

class OffscreenTarget : public RenderTarget {
 public:
  // Null with the reason in `error` when SDL cannot make the picture or its renderer.
  static std::unique_ptr<OffscreenTarget> Create(int width, int height, std::string& error);
  ~OffscreenTarget() override;

  SDL_Renderer* renderer() const override { return renderer_; }
  int width() const override { return surface_->w; }
  int height() const override { return surface_->h; }
  void Present() override {}
  SDL_Surface* Pixels() override { return surface_; }

 private:
  OffscreenTarget(SDL_Surface* surface, SDL_Renderer* renderer) : surface_(surface), renderer_(renderer) {}
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
};

}  // namespace platform
