#pragma once
// Fills one picture widget of the news window with a downloaded picture. Each Bind or Clear starts
// a new generation; work of an older one ends quietly and releases what it made, so a picture that
// arrives after its cell moved on to another item is never shown. A failed picture is tried three
// times in all, with pauses of 1 s and 2 s; then the fallback picture stays.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"
#include "platform/media/Texture2D.h"
#include "platform/widgets/RawImage.h"
#include "social/news/NewsImageCache.h"
#include "social/news/NewsPictureDecoder.h"

class NewsImageBinding {
 public:
  using TextureCallback = std::function<void(std::shared_ptr<platform::Texture2D>)>;
  using ErrorCallback = std::function<void()>;
  using DownloadOperation = std::function<void(const std::string& url, TextureCallback, ErrorCallback)>;
  using WaitOperation = std::function<void(int milliseconds, std::function<void()> then)>;

  static constexpr int MaximumAttempts = 3;

  // A missing operation takes the default: the shared cache and decoder, a real-time pause.
  NewsImageBinding(platform::RawImage* image, bool centerCrop, DownloadOperation download = {},
                   WaitOperation waitBeforeRetry = {});
  NewsImageBinding(platform::RawImage* image, DownloadOperation download);
  ~NewsImageBinding();
  NewsImageBinding(const NewsImageBinding&) = delete;
  NewsImageBinding& operator=(const NewsImageBinding&) = delete;

  // Shows the picture of `url` once it arrives; an address that fails the news address rule keeps
  // the fallback.
  void Bind(const std::string& url);
  // Back to the fallback picture, colour and UV rectangle.
  void Clear();
  void Dispose() { Clear(); }
  // With centre cropping: the centred part of the picture with the widget's aspect ratio.
  void RefreshCrop();
  const std::shared_ptr<platform::Texture2D>& Downloaded() const;

  // Empties the shared cache; every news load starts with it.
  static void BeginFeed();
  // The cache of the running engine context.
  static NewsImageCache& SharedCache();
  // Bytes from the shared cache, decoded off the frame into a texture the receiver owns.
  static void Download(const std::string& url, TextureCallback onTexture, ErrorCallback onError);
  static void Download(NewsImageCache& cache, const std::string& url, TextureCallback onTexture, ErrorCallback onError);
  // Decodes off the frame when the news client's worker is there, else at once; `done` runs on the
  // main thread with the picture or nothing.
  static void DecodeOffFrame(NewsImageBytes bytes, std::function<void(std::shared_ptr<NewsPicture>)> done);
  static std::shared_ptr<platform::Texture2D> MakeTexture(const NewsPicture& picture);
  static bool Usable(const platform::Texture2D* texture);
  // The UV rectangle that shows the centred part of a `textureWidth` x `textureHeight` picture in a
  // `rectWidth` x `rectHeight` widget.
  static platform::Rect CenterCropUv(float rectWidth, float rectHeight, float textureWidth, float textureHeight);

 private:
  struct Core;
  static void Attempt(const std::shared_ptr<Core>& core, const std::string& url, int32_t generation, int attempt);
  static void Retry(const std::weak_ptr<Core>& weak, const std::string& url, int32_t generation, int attempt);
  static void Show(const std::shared_ptr<Core>& core, std::shared_ptr<platform::Texture2D> texture);
  static void ClearCore(Core& core);
  static void RefreshCore(Core& core);

  std::shared_ptr<Core> core_;
};
