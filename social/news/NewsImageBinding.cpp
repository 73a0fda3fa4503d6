/*
 * Puts a downloaded picture on a RawImage and restores the widget's earlier look when the binding
 * is cleared. Bind clears, checks the address and starts an attempt; the default download takes
 * bytes from the shared cache, decodes them on the client's pool when there is one, makes a
 * texture and ends in Show or Retry. Each Clear raises the generation, and attempts and retries
 * carry the one they started with, so results for an earlier item are ignored. The state sits in a
 * shared Core that these callbacks hold weakly, so waiting work does not keep it alive.
 */
#include "social/news/NewsImageBinding.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>

#include "core/utils/Numeric.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/WorkerPool.h"
#include "platform/http/HttpUrl.h"
#include "platform/routines/Routine.h"
#include "platform/widgets/RectTransform.h"
#include "social/news/GameNewsClient.h"
#include "social/news/GameNewsPresentation.h"

// The fallback fields hold the widget's look from when the binding was made. generation names the
// current binding, and downloaded is set only once a picture has arrived for it.
struct NewsImageBinding::Core {
  platform::Ref<platform::RawImage> image;
  bool hasImage = false;
  std::shared_ptr<platform::Texture2D> fallback;
  platform::Color fallbackColor;
  platform::Rect fallbackUv;
  bool centerCrop = false;
  std::shared_ptr<platform::Texture2D> downloaded;
  int32_t generation = 0;
  DownloadOperation download;
  WaitOperation waitBeforeRetry;

  platform::RawImage* Widget() const { return image.get(); }
  bool Current(int32_t value) const { return Widget() && generation == value; }
};

namespace {

platform::Routine NewsRetryPause(float seconds, std::function<void()> then) {
  co_yield platform::WaitForSecondsRealtime{seconds};
  then();
}

// A plain pause of the engine's real time; without an engine the retry never comes.
void NewsDefaultWait(int milliseconds, std::function<void()> then, std::weak_ptr<const void> life) {
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  if (!engine) return;
  engine->routines().Start(NewsRetryPause(static_cast<float>(milliseconds) / 1000.0f, std::move(then)), nullptr,
                           std::move(life));
}

std::string NewsSourceHost(const std::string& url) {
  std::optional<platform::HttpUrl> parsed = platform::HttpUrl::Parse(url);
  return parsed ? parsed->host : std::string();
}

}  // namespace

NewsImageBinding::NewsImageBinding(platform::RawImage* image, bool centerCrop, DownloadOperation download,
                                   WaitOperation waitBeforeRetry)
    : core_(std::make_shared<Core>()) {
  core_->image = image;
  core_->hasImage = image != nullptr;
  core_->centerCrop = centerCrop;
  if (image) {
    // Taken once, here: a binding made on a widget that already shows a downloaded picture would
    // treat that picture as the fallback.
    core_->fallback = image->texture();
    core_->fallbackColor = image->color();
    core_->fallbackUv = image->uvRect();
  }
  if (download) {
    core_->download = std::move(download);
  } else {
    core_->download = [](const std::string& url, TextureCallback onTexture, ErrorCallback onError) {
      Download(url, std::move(onTexture), std::move(onError));
    };
  }
  if (waitBeforeRetry) {
    core_->waitBeforeRetry = std::move(waitBeforeRetry);
  } else {
    // The lambda is stored inside the Core, so a strong handle here would make the Core own itself
    // and never be freed.
    std::weak_ptr<const void> life = std::static_pointer_cast<const void>(core_);
    core_->waitBeforeRetry = [life](int milliseconds, std::function<void()> then) {
      NewsDefaultWait(milliseconds, std::move(then), life);
    };
  }
}

NewsImageBinding::NewsImageBinding(platform::RawImage* image, DownloadOperation download)
    : NewsImageBinding(image, false, std::move(download)) {}

NewsImageBinding::~NewsImageBinding() { ClearCore(*core_); }

const std::shared_ptr<platform::Texture2D>& NewsImageBinding::Downloaded() const { return core_->downloaded; }

// Raising the generation is what cancels pending downloads and retries: they may still finish, but
// then fail their Current check. The widget is given its fallback before the Core lets go of the
// downloaded texture.
void NewsImageBinding::ClearCore(Core& core) {
  core.generation = KDR::Numeric::WrapAdd(core.generation, 1);
  if (platform::RawImage* widget = core.Widget()) {
    widget->SetTexture(core.fallback);
    widget->SetColor(core.fallbackColor);
    widget->SetUvRect(core.fallbackUv);
  }
  core.downloaded.reset();
}

void NewsImageBinding::Clear() { ClearCore(*core_); }

void NewsImageBinding::Bind(const std::string& url) {
  // Cleared even if the new address is refused, so the previous item's picture does not stay. The
  // generation passed on below is the one after this clear.
  Clear();
  platform::HttpUrl checked;
  if (!core_->Widget() || !GameNewsPresentation::TryGetHttpsUrl(url, checked)) return;
  Attempt(core_, checked.absolute, core_->generation, 0);
}

void NewsImageBinding::Attempt(const std::shared_ptr<Core>& core, const std::string& url, int32_t generation,
                               int attempt) {
  if (!core->Current(generation)) return;
  std::weak_ptr<Core> weak = core;
  core->download(
      url,
      [weak, url, generation, attempt](std::shared_ptr<platform::Texture2D> texture) {
        std::shared_ptr<Core> live = weak.lock();
        // A late picture of an older generation is dropped with its texture.
        if (!live || !live->Current(generation)) return;
        if (!texture) return Retry(weak, url, generation, attempt);
        Show(live, std::move(texture));
      },
      [weak, url, generation, attempt] { Retry(weak, url, generation, attempt); });
}

void NewsImageBinding::Show(const std::shared_ptr<Core>& core, std::shared_ptr<platform::Texture2D> texture) {
  platform::RawImage* widget = core->Widget();
  if (!widget) return;
  core->downloaded = std::move(texture);
  widget->SetTexture(core->downloaded);
  // The widget's colour tints its texture, so the fallback's colour is replaced by white. The crop
  // comes last because it reads core->downloaded.
  widget->SetColor(platform::Color{1, 1, 1, 1});
  RefreshCore(*core);
}

void NewsImageBinding::Retry(const std::weak_ptr<Core>& weak, const std::string& url, int32_t generation, int attempt) {
  std::shared_ptr<Core> core = weak.lock();
  if (!core || !core->Current(generation)) return;
  // Attempts count from 0: the first failure waits 1000 ms, the second 2000 ms, and the last one
  // allowed logs and leaves the fallback on the widget.
  const int next = attempt + 1;
  if (next >= MaximumAttempts) {
    platform::Debug::LogWarning("[News] Image unavailable after 3 attempts; source host: " + NewsSourceHost(url));
    return;
  }
  core->waitBeforeRetry(next * 1000, [weak, url, generation, next] {
    std::shared_ptr<Core> live = weak.lock();
    // The widget may have been given another item during the pause.
    if (live && live->Current(generation)) Attempt(live, url, generation, next);
  });
}

// Returns the centred part of the texture that has the rectangle's proportions. A 200 by 100
// rectangle and a 100 by 100 texture give r = 2 and t = 1, so w = 1 and h = 0.5: a strip of full
// width starting at y = 0.25. A 400 by 100 texture gives w = 0.5 and h = 1, starting at x = 0.25.
// The caller must rule out zero sizes, as RefreshCore does.
platform::Rect NewsImageBinding::CenterCropUv(float rectWidth, float rectHeight, float textureWidth,
                                              float textureHeight) {
  const float r = rectWidth / rectHeight, t = textureWidth / textureHeight;
  const float w = std::min(1.0f, r / t), h = std::min(1.0f, t / r);
  return platform::Rect{(1 - w) / 2, (1 - h) / 2, w, h};
}

void NewsImageBinding::RefreshCore(Core& core) {
  platform::RawImage* widget = core.Widget();
  if (!core.centerCrop || !widget || !core.downloaded) return;
  const platform::RectTransform* rect = widget->rectTransform();
  if (!rect) return;
  const platform::Rect area = rect->rect();
  // A widget not yet laid out may have no size; its uv then stays as it is until a later
  // RefreshCrop. The negated comparisons also reject NaN.
  if (!(area.width > 0) || !(area.height > 0) || core.downloaded->width() < 1 || core.downloaded->height() < 1) return;
  widget->SetUvRect(CenterCropUv(area.width, area.height, static_cast<float>(core.downloaded->width()),
                                 static_cast<float>(core.downloaded->height())));
}

void NewsImageBinding::RefreshCrop() { RefreshCore(*core_); }

NewsImageCache& NewsImageBinding::SharedCache() {
  static const platform::ContextLocal<NewsImageCache> cache;
  return cache.Get();
}

void NewsImageBinding::BeginFeed() { SharedCache().Clear(); }

bool NewsImageBinding::Usable(const platform::Texture2D* texture) {
  return texture && texture->width() >= 1 && texture->height() >= 1 &&
         texture->width() <= NewsPictureDecoder::kMaximumSide && texture->height() <= NewsPictureDecoder::kMaximumSide;
}

// Returns null for a size out of range, or when the texture refuses the size or the pixels;
// Download then treats the bytes as bad. The 2 by 2 texture is only a start that Reinitialize
// resizes.
std::shared_ptr<platform::Texture2D> NewsImageBinding::MakeTexture(const NewsPicture& picture) {
  if (picture.width < 1 || picture.height < 1 || picture.width > NewsPictureDecoder::kMaximumSide ||
      picture.height > NewsPictureDecoder::kMaximumSide)
    return nullptr;
  auto texture = platform::Texture2D::Create(2, 2, platform::TextureFormat::RGBA32, false);
  if (!texture->Reinitialize(picture.width, picture.height, platform::TextureFormat::RGBA32, false) ||
      !texture->SetPixels32(picture.pixels))
    return nullptr;
  texture->Apply(false);
  return texture;
}

// done may run before this returns: without a pool the decode happens on the spot, and a refused
// submission reports null at once. The decode lambda keeps its own copy of the bytes handle for a
// later run on the pool.
void NewsImageBinding::DecodeOffFrame(NewsImageBytes bytes, std::function<void(std::shared_ptr<NewsPicture>)> done) {
  auto decode = [bytes]() -> std::shared_ptr<NewsPicture> {
    if (!bytes) return nullptr;
    std::optional<NewsPicture> picture = NewsPictureDecoder::Decode(bytes->data(), bytes->size());
    return picture ? std::make_shared<NewsPicture>(std::move(*picture)) : nullptr;
  };
  GameNewsClient* client = GameNewsClient::Instance();
  if (platform::WorkerPool* pool = client ? client->DecodePool() : nullptr) {
    // A full queue is a failed attempt like any other; the retry comes after its pause.
    if (!pool->TrySubmit(decode, done)) done(nullptr);
    return;
  }
  done(decode());
}

void NewsImageBinding::Download(const std::string& url, TextureCallback onTexture, ErrorCallback onError) {
  Download(SharedCache(), url, std::move(onTexture), std::move(onError));
}

void NewsImageBinding::Download(NewsImageCache& cache, const std::string& url, TextureCallback onTexture,
                                ErrorCallback onError) {
  // The cache lives for the whole run (or the caller's test); the weak handle guards a late decode.
  std::weak_ptr<void> cacheLife = cache.Life();
  NewsImageCache* cachePtr = &cache;
  cache.Get(url).ContinueWith(
      [url, cacheLife, cachePtr, onTexture = std::move(onTexture),
       onError = std::move(onError)](const platform::Task<NewsImageBytes>& got) {
        NewsImageBytes bytes;
        // The result is read only from a task that ran to completion; a failed or cancelled one,
        // or one without bytes, ends in onError.
        if (got.status() == platform::TaskStatus::RanToCompletion) bytes = got.Result();
        if (!bytes) {
          if (onError) onError();
          return;
        }
        DecodeOffFrame(bytes,
                       [url, bytes, cacheLife, cachePtr, onTexture, onError](std::shared_ptr<NewsPicture> picture) {
                         std::shared_ptr<platform::Texture2D> texture = picture ? MakeTexture(*picture) : nullptr;
                         if (!texture || !Usable(texture.get())) {
                           // Bad bytes are forgotten, so the next attempt downloads them again.
                           if (!cacheLife.expired()) cachePtr->Reject(url, bytes);
                           if (onError) onError();
                           return;
                         }
                         if (onTexture) onTexture(std::move(texture));
                       });
      },
      nullptr);
}
