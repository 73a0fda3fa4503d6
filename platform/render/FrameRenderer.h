#pragma once
// Draws frames of a running engine context: each camera's view of the world, then the screen's
// canvases over it (FrameCollector.h says what is drawn and in what order), with SDL2. Off screen
// it draws into a picture in memory with SDL's software renderer, with no display, so a batch
// client or a test can look at what a player would see.
//
//   auto renderer = platform::FrameRenderer::CreateOffscreen(1080, 1920, &error);
//   renderer->Draw(engine);
//   renderer->WritePng("screen.png", &error);
//
// Pictures come from the textures' own pixels, or from a PNG named after the texture (a
// downloaded data file, else a built-in resource); a picture with neither is drawn as a
// placeholder: a colour chosen from its name, its outline and its name in small text. Text is set
// in DejaVu Sans (fonts-dejavu-core). A graphic with the grey UI material (Material::IsGrey) is
// drawn in shades of grey. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/EngineForward.h"
#include "platform/engine/Vector.h"
#include "platform/render/DrawList.h"

namespace platform {

class RenderTarget;

// A text line as the painter drew it: the list's item, the width its runs are set at and the width
// drawn, narrower only where the set text is wider than the line the widgets laid out.
struct DrawnTextLine {
  uint32_t item = 0;
  float natural = 0;
  float drawn = 0;
};

// What the last frame drew.
struct FrameDrawStats {
  int cameras = 0;
  int canvases = 0;
  int pictures = 0;
  int placeholders = 0;
  int plain = 0;
  int textLines = 0;
  int textRuns = 0;
  std::vector<DrawnTextLine> lines;
};

class FrameRenderer {
 public:
  // Null, with the reason in `error` when given, when SDL cannot make the picture.
  static std::unique_ptr<FrameRenderer> CreateOffscreen(int width, int height, std::string* error = nullptr);
  // Draws into `target` (a window's); null without one.
  static std::unique_ptr<FrameRenderer> CreateFor(std::unique_ptr<RenderTarget> target);
  ~FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  // What shows where nothing is drawn.
  Color background{0.08f, 0.09f, 0.11f, 1};

  int width() const;
  int height() const;
  // Draws one frame of `engine`'s loaded scenes.
  void Draw(Engine& engine);
  const FrameDrawStats& stats() const { return stats_; }
  // The last frame's list, as drawn.
  const DrawList& drawList() const { return list_; }
  // The last frame's pixel at a screen point (pixels from the bottom-left corner); transparent
  // black outside the frame.
  Color32 PixelAt(int x, int y) const;
  // The last frame as a PNG file, written whole under another name and then renamed into place.
  bool WritePng(const std::string& path, std::string* error = nullptr) const;
  // Why text cannot be drawn (the font is missing); empty while it can.
  const std::string& textError() const;

 private:
  struct Impl;
  explicit FrameRenderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  DrawList list_;
  FrameDrawStats stats_;
};

}  // namespace platform
