#pragma once
// Draws a draw list with an SDL renderer: pictures from the textures' pixels or their PNG files
// (PictureFiles), placeholders for pictures that have neither, and text set with SDL_ttf in the
// packaged DejaVu Sans face at the size the text model measures (GlyphAdvances.h), with light
// hinting, which keeps each letter's own advance. Textures, fonts and set text are kept between frames. An item listed
// grey is drawn desaturated: its picture from a grey copy made once, its colours as their
// luminance. Internal to the renderer: it names SDL types.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/PictureFiles.h"

namespace platform {

// What one frame drew.
struct PaintStats {
  int pictures = 0;      // items shown from a texture's pixels or its PNG
  int placeholders = 0;  // items whose picture has no pixels here
  int plain = 0;         // plain colours: images without a sprite, trails
  int textLines = 0;
  int textRuns = 0;
  std::vector<DrawnTextLine> lines;  // each text line drawn, in the list's order
};

class SdlPainter {
 public:
  // Fonts that cannot be opened leave text undrawn; `fontError` then says why (once).
  explicit SdlPainter(SDL_Renderer* renderer);
  ~SdlPainter();
  SdlPainter(const SdlPainter&) = delete;
  SdlPainter& operator=(const SdlPainter&) = delete;

  void Paint(const DrawList& list, int height, PaintStats& stats);
  const std::string& fontError() const { return fontError_; }
  // How wide `text` is set at a line height of `pixelSize` pixels, as a line's run is drawn; -1
  // without the font.
  float NaturalWidth(std::string_view text, float pixelSize, bool bold, bool italic = false);

 private:
  struct Picture {
    std::weak_ptr<Texture2D> source;
    SDL_Texture* texture = nullptr;  // null: no pixels, a placeholder is drawn
    SDL_Texture* grey = nullptr;     // its grey copy, made when first drawn grey (own pixels only)
    int applied = -1;
    std::string file;  // the texture is the file's, in files_, shared by every texture of that name
  };
  struct SetText {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0, ascent = 0, descent = 0;
    uint64_t usedAt = 0;
  };

  // The picture of a texture, made or found again; null for none.
  SDL_Texture* PictureOf(const std::shared_ptr<Texture2D>& texture);
  // Its grey copy; the picture itself where no copy can be made, null for none.
  SDL_Texture* GreyPictureOf(const std::shared_ptr<Texture2D>& texture);
  // A picture of RGBA bytes, rows top down `pitch` bytes apart, desaturated in place when `grey`.
  SDL_Texture* MakePicture(uint8_t* rows, int w, int h, int pitch, bool grey);
  // The SDL textures the picture owns.
  static void Release(Picture& picture);
  // A font of an em of `steps` eighths of a pixel.
  TTF_Font* FontFor(int steps, bool bold, bool italic);
  const SetText* TextFor(std::string_view text, int steps, bool bold, bool italic);
  void SetClip(int32_t clip, const DrawList& list, int height);
  void PaintPicture(const DrawList& list, const DrawItem& item, int height, PaintStats& stats);
  // SDL's software renderer scales a picture whole before it clips it to the frame: one far
  // larger than the frame (a ground across a land, seen from within it) would take gigabytes.
  // Such a quad is drawn as the whole texels of it that show in the frame; false leaves a quad
  // of a common size to the caller. `tw` x `th` is the texture's size, `flip` the quad's mirroring.
  bool PaintInFrame(SDL_Texture* texture, const DrawQuad& q, const SDL_FRect& dest, int tw, int th, int flip);
  void PaintPlaceholder(const DrawList& list, const DrawItem& item, int height);
  void PaintLine(const DrawList& list, const DrawItem& item, int height, PaintStats& stats);
  void DrawText(std::string_view text, Rect box, float pixels, Color color, int height);
  void TrimTexts();

  SDL_Renderer* renderer_;
  bool ttf_ = false;
  std::string fontError_;
  std::string regularFont_, boldFont_;
  bool fontOpens_ = false;
  std::map<std::tuple<int, bool, bool>, TTF_Font*> fonts_;
  std::unordered_map<const Texture2D*, Picture> pictures_;
  std::unordered_map<std::string, SetText> texts_;
  std::string textKey_;
  PictureFiles files_;
  // The pictures read from files, by path (null: it did not read); sheets that name one texture
  // share its picture.
  std::unordered_map<std::string, SDL_Texture*> fileTextures_;
  // Their grey copies, by path, made when first drawn grey (null: it did not read).
  std::unordered_map<std::string, SDL_Texture*> greyFileTextures_;
  uint64_t frame_ = 0;
  int outputWidth_ = 0, outputHeight_ = 0;  // the frame's pixels, read once a paint
  int32_t clip_ = -1;
};

}  // namespace platform
