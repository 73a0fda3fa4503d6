// News pictures: the shared byte cache and its budget, the download request and body limits, the
// decoder's header-first size check, and the widget binding with its retries, generations and crop.
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/http/HttpClient.h"
#include "platform/testing/DataFolderTest.h"
#include "platform/widgets/RawImage.h"
#include "platform/widgets/RectTransform.h"
#include "social/news/NewsImageBinding.h"
#include "social/news/NewsImageCache.h"
#include "social/news/NewsImageDownload.h"
#include "social/news/NewsPictureDecoder.h"

namespace news_image_test {

using Bytes = std::vector<uint8_t>;

// A PNG of `width` x `height` whose bottom-left pixel is red and the rest blue.
Bytes MakePng(int width, int height) {
  // The width is cast before multiplying, so the product is computed in size_t and not in int.
  std::vector<uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      // The single red pixel marks the orientation: a decoder that flips rows or columns wrongly
      // puts it at another index.
      const bool bottomLeft = x == 0 && y == height - 1;  // rows top first in the file
      p[0] = bottomLeft ? 255 : 0;
      p[1] = 0;
      p[2] = bottomLeft ? 0 : 255;
      p[3] = 255;
    }
  png_image image;
  // libpng's simplified interface needs the structure zeroed and the version set before use.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With a null buffer this call only reports the size needed; the second call writes. The stride
  // of 0 tells libpng that the rows are tightly packed.
  EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr));
  Bytes out(size);
  EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr));
  // The second call stores the number of bytes really written, so the buffer is cut to that.
  out.resize(size);
  return out;
}

// Each call makes a new shared object, even for equal content. The test of Reject relies on this,
// as the cache tells kept bytes apart by identity.
NewsImageBytes Share(Bytes bytes) { return std::make_shared<const Bytes>(std::move(bytes)); }

// A fetch whose downloads the test finishes by hand.
struct ManualFetch {
  // One address can have several downloads open at once, for example when the cache was cleared in
  // between, so each keeps a list in order of request.
  std::map<std::string, std::vector<platform::TaskCompletionSource<NewsImageBytes>>> pending;
  int calls = 0;
  // The returned function captures `this`, so the ManualFetch must outlive the cache that holds
  // it; the tests declare it first.
  NewsImageCache::Fetch Make() {
    return [this](const std::string& url) {
      ++calls;
      platform::TaskCompletionSource<NewsImageBytes> source;
      pending[url].push_back(source);
      return source.task();
    };
  }
  // Completes every open download of the address with the same bytes; null stands for a failed
  // one. The list is taken out of the map before the first result is set, so that a continuation
  // which fetches the address again starts a new list instead of changing the one being walked.
  void Finish(const std::string& url, NewsImageBytes bytes) {
    auto sources = std::move(pending[url]);
    pending.erase(url);
    for (auto& s : sources) s.SetResult(bytes);
  }
};

// ---- cache

TEST(NewsImageCacheTest, OneDownloadPerAddressKeptWithinTheBudget) {
  ManualFetch fetch;
  // The budget is 100 bytes, small enough to meet its edge with the sizes below.
  NewsImageCache cache(fetch.Make(), 100);
  auto a = cache.Get("https://a.test/1");
  // The first download is still open here, so the second request has to join it rather than start
  // its own.
  auto b = cache.Get("https://a.test/1");
  EXPECT_EQ(fetch.calls, 1);
  fetch.Finish("https://a.test/1", Share(Bytes(60, 1)));
  ASSERT_TRUE(a.IsCompleted() && b.IsCompleted());
  EXPECT_EQ(a.Result()->size(), 60u);
  EXPECT_EQ(cache.RetainedBytes(), 60);
  cache.Get("https://a.test/1");
  EXPECT_EQ(fetch.calls, 1) << "kept bytes are reused";

  // Over the budget: delivered, not kept, downloaded again next time.
  auto big = cache.Get("https://a.test/2");
  // 60 kept bytes plus 41 make 101, one over the budget.
  fetch.Finish("https://a.test/2", Share(Bytes(41, 2)));
  ASSERT_TRUE(big.IsCompleted());
  EXPECT_EQ(big.Result()->size(), 41u);
  EXPECT_EQ(cache.RetainedBytes(), 60);
  cache.Get("https://a.test/2");
  // One download for the first address and two for the second, whose bytes were not kept the first
  // time.
  EXPECT_EQ(fetch.calls, 3);
  // Exactly the rest of the budget still fits.
  fetch.Finish("https://a.test/2", Share(Bytes(40, 2)));
  // 60 + 40 is exactly 100, so the limit itself is allowed.
  EXPECT_EQ(cache.RetainedBytes(), 100);
}

TEST(NewsImageCacheTest, FailedDownloadsAreNotKept) {
  ManualFetch fetch;
  NewsImageCache cache(fetch.Make(), 100);
  auto none = cache.Get("https://a.test/1");
  // A null result is a failed download. The next request for the address must download again,
  // which the count of 2 below confirms.
  fetch.Finish("https://a.test/1", nullptr);
  ASSERT_TRUE(none.IsCompleted());
  EXPECT_EQ(none.Result(), nullptr);
  auto empty = cache.Get("https://a.test/1");
  // An empty body is treated like a failure: it leaves no entry, so a later request is free to try
  // again.
  fetch.Finish("https://a.test/1", Share(Bytes()));
  EXPECT_EQ(cache.EntryCount(), 0u);
  EXPECT_EQ(fetch.calls, 2);
  // A fetch that throws counts as nothing.
  NewsImageCache throwing([](const std::string&) -> platform::Task<NewsImageBytes> { throw std::runtime_error("x"); },
                          100);
  auto thrown = throwing.Get("https://a.test/1");
  // The exception does not leave Get. The caller receives a completed task with a null result, the
  // same as for other failures.
  ASSERT_TRUE(thrown.IsCompleted());
  EXPECT_EQ(thrown.Result(), nullptr);
  EXPECT_EQ(throwing.EntryCount(), 0u);
}

TEST(NewsImageCacheTest, ADownloadThatEndsAfterAClearIsDeliveredButNotKept) {
  ManualFetch fetch;
  NewsImageCache cache(fetch.Make(), 100);
  auto early = cache.Get("https://a.test/1");
  cache.Clear();
  auto late = cache.Get("https://a.test/1");
  EXPECT_EQ(fetch.calls, 2) << "a clear forgets running downloads too";
  // The sources are taken out directly, not through Finish, so the older download can end while
  // the newer one is still running.
  auto sources = std::move(fetch.pending["https://a.test/1"]);
  sources[0].SetResult(Share(Bytes(10, 1)));
  ASSERT_TRUE(early.IsCompleted());
  EXPECT_EQ(early.Result()->size(), 10u);
  // The old download finds that its entry has been replaced. Were its bytes stored anyway, they
  // would fill the entry of the request made after the clear.
  EXPECT_EQ(cache.RetainedBytes(), 0);
  // An entry exists from the moment a download starts, which is why the count is 1 while no bytes
  // are retained.
  EXPECT_EQ(cache.EntryCount(), 1u) << "the newer download's entry stays";
  sources[1].SetResult(Share(Bytes(20, 1)));
  EXPECT_EQ(cache.RetainedBytes(), 20);
}

TEST(NewsImageCacheTest, RejectForgetsOnlyTheKeptBytes) {
  ManualFetch fetch;
  NewsImageCache cache(fetch.Make(), 100);
  cache.Get("https://a.test/1");
  // The test holds on to this pointer, since only the very object the cache keeps can be used to
  // reject it.
  NewsImageBytes kept = Share(Bytes(30, 1));
  fetch.Finish("https://a.test/1", kept);
  // Comparing by identity means that a caller with older bytes cannot throw away what a newer
  // download has put in their place.
  cache.Reject("https://a.test/1", Share(Bytes(30, 1)));
  EXPECT_EQ(cache.RetainedBytes(), 30) << "other bytes of equal content are not the kept ones";
  cache.Reject("https://a.test/1", kept);
  EXPECT_EQ(cache.RetainedBytes(), 0);
  EXPECT_EQ(cache.EntryCount(), 0u);
}

// ---- download request and body

TEST(NewsImageDownloadTest, RequestAsksForAFreshCopyWithinTheLimits) {
  const platform::HttpRequest r = NewsImageDownload::BuildRequest("https://a.test/p.png");
  EXPECT_EQ(r.method, platform::HttpMethod::Get);
  EXPECT_EQ(r.url, "https://a.test/p.png");
  EXPECT_EQ(r.headers,
            (std::vector<std::pair<std::string, std::string>>{{"Cache-Control", "no-cache"}, {"Pragma", "no-cache"}}));
  EXPECT_DOUBLE_EQ(r.timeoutSeconds, 10.0);
  // 8 x 1024 x 1024 bytes, the same limit AcceptedBody applies in the next test.
  EXPECT_EQ(r.maxResponseBytes, 8388608u);
  // A redirect could lead to an address that never went through the address rule, so it is not
  // followed; the 302 row in the next test shows that its body is refused as well.
  EXPECT_FALSE(r.followRedirects);
  EXPECT_TRUE(r.httpsOnly);
  EXPECT_TRUE(r.caBundlePath.empty()) << "the system's trust store";
}

TEST(NewsImageDownloadTest, OnlyASuccessWithinEightMebibytesIsPictureBytes) {
  struct Case {
    long status;
    std::size_t size;
    platform::HttpError error;
    bool accepted;
  };
  // The first two rows sit on either side of the size limit. The 302 row has no transport error,
  // so the status must be checked on its own, and the empty 200 row shows that a success without a
  // body is no picture either.
  for (const Case& c :
       {Case{200, 8388608, platform::HttpError::None, true}, Case{200, 8388609, platform::HttpError::None, false},
        Case{200, 1, platform::HttpError::None, true}, Case{200, 0, platform::HttpError::None, false},
        Case{302, 10, platform::HttpError::None, false}, Case{404, 10, platform::HttpError::HttpStatus, false},
        Case{0, 10, platform::HttpError::TooLarge, false}}) {
    platform::HttpResponse response;
    response.statusCode = c.status;
    response.error = c.error;
    response.body.assign(c.size, 'x');
    EXPECT_EQ(NewsImageDownload::AcceptedBody(response) != nullptr, c.accepted) << c.status << " " << c.size;
  }
}

TEST(NewsImageDownloadTest, AnAddressThatFailsTheRuleIsNeverFetched) {
  platform::Engine engine(platform::EngineOptions{"test", true, -1});
  platform::EngineScope scope(engine);
  // Each address breaks the rule in one way: a scheme other than https, an explicit port, and a
  // local host name.
  for (const char* url : {"http://a.test/p.png", "https://a.test:8443/p.png", "https://localhost/p.png"}) {
    auto task = NewsImageDownload::DownloadBytes(url);
    // No engine tick runs before this check, so a refused address has to give its null result at
    // once.
    ASSERT_TRUE(task.IsCompleted()) << url;
    EXPECT_EQ(task.Result(), nullptr) << url;
  }
  EXPECT_EQ(platform::HttpClient::Instance().ActiveRequests(), 0u);
  engine.Shutdown();
}

// ---- decoder

TEST(NewsPictureDecoderTest, DecodesPngBottomRowFirst) {
  // The sides differ, so a mix-up of width and height would show in the size.
  const Bytes png = MakePng(3, 2);
  int w = 0, h = 0;
  ASSERT_TRUE(NewsPictureDecoder::TryReadSize(png.data(), png.size(), w, h));
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  auto picture = NewsPictureDecoder::Decode(png.data(), png.size());
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->pixels.size(), 6u);
  // Index 0 is the bottom-left pixel, although the file stores the top row first. With 3 x 2
  // pixels, index 5 is the top right one.
  EXPECT_EQ(picture->pixels[0], (platform::Color32{255, 0, 0, 255}));
  EXPECT_EQ(picture->pixels[5], (platform::Color32{0, 0, 255, 255}));
}

TEST(NewsPictureDecoderTest, OversizedOrBrokenPicturesAreNeverDecoded) {
  // One row is enough: a single side over the limit makes the picture too large, however few
  // pixels it has.
  const Bytes wide = MakePng(4097, 1);
  int w = 0, h = 0;
  // The size of a refused picture can still be read, so the refusal below is about the limit and
  // not about an unreadable header.
  ASSERT_TRUE(NewsPictureDecoder::TryReadSize(wide.data(), wide.size(), w, h));
  EXPECT_EQ(w, 4097);
  EXPECT_FALSE(NewsPictureDecoder::Decode(wide.data(), wide.size()));
  EXPECT_TRUE(NewsPictureDecoder::Decode(wide.data(), wide.size(), 4097)) << "the limit is the only reason";

  const Bytes good = MakePng(4, 4);
  // The first half of a valid file, so the start is intact and the data ends too early.
  Bytes truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
  Bytes notPicture = {'G', 'I', 'F', '8', '9', 'a', 0, 0};
  Bytes jpegHeadOnly = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10};
  for (const Bytes* b : {&truncated, &notPicture, &jpegHeadOnly}) {
    EXPECT_FALSE(NewsPictureDecoder::Decode(b->data(), b->size())) << b->size();
  }
  EXPECT_FALSE(NewsPictureDecoder::Decode(nullptr, 0));
}

// ---- binding

class NewsImageBindingTest : public platform::testing::DataFolderTest {
 protected:
  // The listener captures this fixture, so it is removed before the fixture goes away.
  void TearDown() override {
    platform::Debug::RemoveListener(listener_);
    engine_.Shutdown();
  }
  // Texture, colour and UV are set to recognisable values. Tests can then tell whether the binding
  // left them alone, replaced them or restored them, which plain defaults would not show.
  platform::RawImage* MakeImage(float width = 100, float height = 100) {
    auto* image = platform::GameObject::Create("Picture")->AddComponent<platform::RawImage>();
    image->rectTransform()->SetSizeDelta({width, height});
    image->SetTexture(fallback);
    image->SetColor(platform::Color{0.5f, 0.5f, 0.5f, 1});
    image->SetUvRect(platform::Rect{0.1f, 0.1f, 0.8f, 0.8f});
    return image;
  }
  // Counts only warnings with the news image text, so other log output cannot change the number.
  void CountWarnings() {
    listener_ = platform::Debug::AddListener([this](platform::LogLevel level, std::string_view text) {
      if (level == platform::LogLevel::Warning && text.find("[News] Image unavailable") != std::string_view::npos)
        warnings.emplace_back(text);
    });
  }
  // Notes the pause and runs the continuation at once. A whole chain of retries therefore finishes
  // inside the call that caused the first failure, without any engine tick.
  NewsImageBinding::WaitOperation RecordingWait() {
    return [this](int ms, std::function<void()> then) {
      pauses.push_back(ms);
      then();
    };
  }
  // Shared by all the widgets of a test, and 2 x 2 so that its size differs from the pictures the
  // tests deliver.
  std::shared_ptr<platform::Texture2D> fallback = platform::Texture2D::Create(2, 2);
  std::vector<int> pauses;
  std::vector<std::string> warnings;
  int listener_ = 0;
};

TEST_F(NewsImageBindingTest, AnOversizedPictureIsTriedThreeTimesThenWarnsOnce) {
  CountWarnings();
  int downloads = 0;
  NewsImageCache cache(
      [&](const std::string&) {
        ++downloads;
        // The download itself succeeds each time; it is the decoding that fails, because 4097 is
        // over the decoder's default limit.
        return platform::Task<NewsImageBytes>::FromResult(Share(MakePng(4097, 1)));
      },
      NewsImageCache::kSharedMaximumBytes);
  platform::RawImage* image = MakeImage();
  NewsImageBinding binding(
      image, false,
      [&](const std::string& url, NewsImageBinding::TextureCallback ok, NewsImageBinding::ErrorCallback fail) {
        NewsImageBinding::Download(cache, url, std::move(ok), std::move(fail));
      },
      RecordingWait());
  // Returns only after all three attempts, as both the download and the recorded wait complete
  // immediately.
  binding.Bind("https://pictures.example.org/wide.png");
  EXPECT_EQ(downloads, 3) << "undecodable bytes are not kept, so each attempt downloads";
  // One second after the first failure and two after the second. The third failure is the last, so
  // it is followed by the warning and not by another pause.
  EXPECT_EQ(pauses, (std::vector<int>{1000, 2000}));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("source host: pictures.example.org"), std::string::npos) << warnings[0];
  EXPECT_EQ(image->texture(), fallback);
  // Bytes that cannot be decoded are dropped from the cache, otherwise the retries would get the
  // same ones back.
  EXPECT_EQ(cache.RetainedBytes(), 0);
}

TEST_F(NewsImageBindingTest, TwoCellsShareOneDownloadAndGetTheirOwnTextures) {
  ManualFetch fetch;
  NewsImageCache cache(fetch.Make(), NewsImageCache::kSharedMaximumBytes);
  auto download = [&](const std::string& url, NewsImageBinding::TextureCallback ok,
                      NewsImageBinding::ErrorCallback fail) {
    NewsImageBinding::Download(cache, url, std::move(ok), std::move(fail));
  };
  platform::RawImage* first = MakeImage();
  platform::RawImage* second = MakeImage();
  NewsImageBinding a(first, false, download, RecordingWait());
  NewsImageBinding b(second, false, download, RecordingWait());
  a.Bind("https://pictures.example.org/p.png");
  b.Bind("https://pictures.example.org/p.png");
  EXPECT_EQ(fetch.calls, 1);
  // One result serves both bindings, and each decodes the shared bytes for itself.
  fetch.Finish("https://pictures.example.org/p.png", Share(MakePng(8, 4)));
  ASSERT_TRUE(a.Downloaded() && b.Downloaded());
  // With a texture of its own, a cell can be cleared or bound again without touching the picture
  // the other one shows.
  EXPECT_NE(a.Downloaded(), b.Downloaded());
  EXPECT_EQ(first->texture(), a.Downloaded());
  EXPECT_EQ(first->texture()->width(), 8);
  // The tint goes to white for a downloaded picture; the grey of the fallback would darken it.
  EXPECT_EQ(first->color(), (platform::Color{1, 1, 1, 1}));
  EXPECT_EQ(first->uvRect(), (platform::Rect{0.1f, 0.1f, 0.8f, 0.8f})) << "no crop: the fallback UV stays";
}

TEST_F(NewsImageBindingTest, APictureOfAnOlderBindIsNeverShown) {
  // The success callbacks are held back so that the test can deliver the answers whenever it
  // likes, even for a bind that has been replaced.
  std::vector<NewsImageBinding::TextureCallback> delivered;
  platform::RawImage* image = MakeImage();
  NewsImageBinding binding(
      image, false,
      [&](const std::string&, NewsImageBinding::TextureCallback ok, NewsImageBinding::ErrorCallback) {
        delivered.push_back(std::move(ok));
      },
      RecordingWait());
  binding.Bind("https://pictures.example.org/old.png");
  binding.Bind("https://pictures.example.org/new.png");
  ASSERT_EQ(delivered.size(), 2u);
  auto late = platform::Texture2D::Create(4, 4);
  std::weak_ptr<platform::Texture2D> lateLife = late;
  // The texture is moved in, which leaves the test without a strong reference. The weak pointer
  // then expires only if the binding lets go of it too.
  delivered[0](std::move(late));
  EXPECT_EQ(image->texture(), fallback);
  EXPECT_TRUE(lateLife.expired()) << "the late texture is released";
  delivered[1](platform::Texture2D::Create(5, 5));
  ASSERT_TRUE(binding.Downloaded());
  EXPECT_EQ(image->texture()->width(), 5);
  // Clearing brings back the texture and colour the widget had before the picture, and drops the
  // downloaded texture.
  binding.Clear();
  EXPECT_EQ(image->texture(), fallback);
  EXPECT_EQ(image->color(), (platform::Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_FALSE(binding.Downloaded());
}

TEST_F(NewsImageBindingTest, AddressesOutsideTheRuleNeverStartADownload) {
  int downloads = 0;
  platform::RawImage* image = MakeImage();
  NewsImageBinding binding(
      image, false,
      [&](const std::string&, NewsImageBinding::TextureCallback, NewsImageBinding::ErrorCallback) { ++downloads; });
  for (const char* url :
       {"http://pictures.example.org/p.png", "https://pictures.example.org:8443/p.png", "https://127.0.0.1/p.png", ""})
    binding.Bind(url);
  EXPECT_EQ(downloads, 0);
  // The address is a valid one here, so the missing widget is the only reason for not downloading.
  NewsImageBinding none(
      nullptr, false,
      [&](const std::string&, NewsImageBinding::TextureCallback, NewsImageBinding::ErrorCallback) { ++downloads; });
  none.Bind("https://pictures.example.org/p.png");
  EXPECT_EQ(downloads, 0) << "a binding without a widget does nothing";
}

TEST_F(NewsImageBindingTest, CenterCropShowsTheMiddleWithTheWidgetsAspect) {
  struct Case {
    float rectW, rectH;
    int texW, texH;
    platform::Rect uv;
  };
  // The crop keeps the full length of one side. A 200 x 100 picture in a square widget shows half
  // its width, starting at (1 - 0.5) / 2 = 0.25. A square picture in a 300 x 100 widget shows a
  // third of its height, starting at a third. Equal aspects show everything.
  for (const Case& c : {Case{100, 100, 200, 100, {0.25f, 0, 0.5f, 1}}, Case{100, 100, 100, 200, {0, 0.25f, 1, 0.5f}},
                        Case{200, 100, 200, 100, {0, 0, 1, 1}}, Case{300, 100, 100, 100, {0, 1.0f / 3, 1, 1.0f / 3}}}) {
    // Every case gets a new widget, which starts with the inset fallback UV. The full rectangle
    // expected in the third case must therefore have been set by the binding.
    platform::RawImage* image = MakeImage(c.rectW, c.rectH);
    NewsImageBinding binding(
        image, true,
        [&](const std::string&, NewsImageBinding::TextureCallback ok, NewsImageBinding::ErrorCallback) {
          ok(platform::Texture2D::Create(c.texW, c.texH));
        },
        RecordingWait());
    binding.Bind("https://pictures.example.org/p.png");
    const platform::Rect uv = image->uvRect();
    EXPECT_NEAR(uv.x, c.uv.x, 1e-6f) << c.texW << "x" << c.texH;
    EXPECT_NEAR(uv.y, c.uv.y, 1e-6f) << c.texW << "x" << c.texH;
    EXPECT_NEAR(uv.width, c.uv.width, 1e-6f) << c.texW << "x" << c.texH;
    EXPECT_NEAR(uv.height, c.uv.height, 1e-6f) << c.texW << "x" << c.texH;
  }
}

TEST_F(NewsImageBindingTest, DefaultPauseWaitsOnTheRealTimeClock) {
  int attempts = 0;
  platform::RawImage* image = MakeImage();
  // No wait operation is passed, so this binding uses its built-in pause, which depends on engine
  // ticks.
  NewsImageBinding binding(
      image, false, [&](const std::string&, NewsImageBinding::TextureCallback, NewsImageBinding::ErrorCallback fail) {
        ++attempts;
        fail();
      });
  binding.Bind("https://pictures.example.org/p.png");
  EXPECT_EQ(attempts, 1);
  for (int i = 0; i < 9; ++i) engine_.Tick(0.1f);
  EXPECT_EQ(attempts, 1) << "0.9 s in";
  // Two ticks and not one: 1.1 s lies clearly past the pause, while ten steps of 0.1 could end
  // just short of 1 s through rounding.
  for (int i = 0; i < 2; ++i) engine_.Tick(0.1f);
  EXPECT_EQ(attempts, 2) << "after the 1 s pause";
  binding.Clear();
  // Three seconds is longer than the two-second pause before a third attempt, so a retry that
  // outlived the clear would show up here.
  for (int i = 0; i < 30; ++i) engine_.Tick(0.1f);
  EXPECT_EQ(attempts, 2) << "a cleared binding never retries";
}

}  // namespace news_image_test
