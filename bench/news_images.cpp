// The news pictures: decoding a 4096 x 4096 PNG (time and the peak of heap bytes our code holds)
// beside the library's plain decode into a ready buffer, and the shared byte cache under churn -
// 20 cells asking for pictures of 1 to 3 MiB within the 32 MiB budget - beside an unbounded map.
#include <benchmark/benchmark.h>
#include <png.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "social/news/NewsImageBinding.h"
#include "social/news/NewsImageCache.h"
#include "social/news/NewsPictureDecoder.h"

namespace {

// gLive is the sum of the sizes asked for and not yet freed; gPeak is its highest value since a
// benchmark last reset it. Both are initialized at compile time, so allocations made before main
// are counted correctly.
std::atomic<long long> gLive{0}, gPeak{0};

}  // namespace

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Replaces the global operator for the whole program; memory taken straight from malloc, as libpng
// does by default, is not counted. The header is as large as the strictest basic alignment, so the
// returned address stays aligned. With a 16-byte header a request for 100 takes 116 and returns
// the address 16 bytes in. A request for 0 still gets a distinct block.
void* operator new(std::size_t n) {
  // The size sits in front of the block so the delete can count it back.
  auto* block = static_cast<std::size_t*>(std::malloc((n ? n : 1) + sizeof(std::max_align_t)));
  if (!block) throw std::bad_alloc();
  *block = n;
  // fetch_add returns the value before the addition, so n is added again to get the new total.
  const long long live = gLive.fetch_add(static_cast<long long>(n)) + static_cast<long long>(n);
  long long peak = gPeak.load();
  // A failed exchange reloads peak. If live is 120 and another thread has just raised the peak
  // from 100 to 130, the loop ends and the higher value stays.
  while (live > peak && !gPeak.compare_exchange_weak(peak, live)) {}
  return reinterpret_cast<char*>(block) + sizeof(std::max_align_t);
}
// Steps back over the header to find the size and the address malloc gave, so it may only receive
// pointers from the operator new above, or null.
void operator delete(void* p) noexcept {
  if (!p) return;
  auto* block = reinterpret_cast<std::size_t*>(static_cast<char*>(p) - sizeof(std::max_align_t));
  gLive.fetch_sub(static_cast<long long>(*block));
  std::free(block);
}
// The size in the header is used, not the one passed in, so both forms count alike.
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

std::vector<uint8_t> MakeBenchPng(int side) {
  // The cast makes the product a size_t; a side of 4096 needs 67,108,864 bytes, or 64 MiB.
  std::vector<uint8_t> rgba(static_cast<std::size_t>(side) * side * 4);
  // Fills the picture with a repeatable scatter of bytes: i = 1 gives 158 and i = 2 gives 60.
  for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>((i * 2654435761u) >> 24);
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(side);
  image.height = static_cast<png_uint_32>(side);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With no buffer the call only reports the size needed; the second call writes the bytes and
  // sets size to what it used, which the resize then applies.
  png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
  std::vector<uint8_t> out(size);
  png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr);
  out.resize(size);
  return out;
}

// The picture is encoded on the first call and shared by the three decode benchmarks. They call
// this before resetting the peak, so the encoding does not show in their figures.
const std::vector<uint8_t>& BenchPicture() {
  static const std::vector<uint8_t> bytes = MakeBenchPng(4096);
  return bytes;
}

// Reports growth over the start: a peak of 84 MiB with 20 MiB live before gives 64.
void ReportPeak(benchmark::State& state, long long before) {
  state.counters["peak MiB"] = static_cast<double>(gPeak.load() - before) / (1024.0 * 1024.0);
}

void BM_NewsPictureDecode(benchmark::State& state) {
  const std::vector<uint8_t>& bytes = BenchPicture();
  // The allocator only ever raises gPeak, so without this reset an earlier benchmark's peak would
  // be reported again.
  gPeak.store(gLive.load());
  const long long before = gLive.load();
  for (auto _ : state) {
    auto picture = NewsPictureDecoder::Decode(bytes.data(), bytes.size());
    benchmark::DoNotOptimize(picture);
  }
  ReportPeak(state, before);
}
BENCHMARK(BM_NewsPictureDecode)->Unit(benchmark::kMillisecond);

void BM_NewsPictureDecodeToTexture(benchmark::State& state) {
  const std::vector<uint8_t>& bytes = BenchPicture();
  gPeak.store(gLive.load());
  const long long before = gLive.load();
  for (auto _ : state) {
    auto picture = NewsPictureDecoder::Decode(bytes.data(), bytes.size());
    // The decoded picture is still alive while the texture is made, so the peak can include both.
    // A failed decode gives a null texture.
    auto texture = picture ? NewsImageBinding::MakeTexture(*picture) : nullptr;
    benchmark::DoNotOptimize(texture);
  }
  ReportPeak(state, before);
}
BENCHMARK(BM_NewsPictureDecodeToTexture)->Unit(benchmark::kMillisecond);

// Baseline: the library's own decode into a buffer sized in advance, no size check, no flip.
void BM_PlainPngDecode(benchmark::State& state) {
  const std::vector<uint8_t>& bytes = BenchPicture();
  gPeak.store(gLive.load());
  const long long before = gLive.load();
  for (auto _ : state) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    png_image_begin_read_from_memory(&image, bytes.data(), bytes.size());
    // The format is set after the begin call, which fills in the file's own, and before
    // PNG_IMAGE_SIZE, which derives the 64 MiB buffer size from it.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
    benchmark::DoNotOptimize(pixels.data());
  }
  ReportPeak(state, before);
}
BENCHMARK(BM_PlainPngDecode)->Unit(benchmark::kMillisecond);

constexpr int kCells = 20;
constexpr int kPictures = 60;

// Sizes cycle through 1, 2 and 3 MiB, so the 60 pictures hold 120 MiB together, far over the
// cache's budget.
std::vector<NewsImageBytes> ChurnPictures() {
  std::vector<NewsImageBytes> pictures;
  for (int i = 0; i < kPictures; ++i)
    pictures.push_back(
        std::make_shared<const std::vector<uint8_t>>(static_cast<std::size_t>(1 + i % 3) * 1024 * 1024, 7));
  return pictures;
}

// Each step every cell asks for the next picture of its own walk through the feed.
void BM_NewsImageCacheChurn(benchmark::State& state) {
  platform::Engine engine(platform::EngineOptions{"bench", true, -1});
  platform::EngineScope scope(engine);
  const std::vector<NewsImageBytes> pictures = ChurnPictures();
  long long downloads = 0;
  // The loader counts its calls and returns a finished task sharing an existing picture, so no
  // waiting or copying of bytes is timed.
  NewsImageCache cache(
      [&](const std::string& url) {
        ++downloads;
        return platform::Task<NewsImageBytes>::FromResult(pictures[static_cast<std::size_t>(std::stoi(url))]);
      },
      NewsImageCache::kSharedMaximumBytes);
  std::vector<std::string> urls;
  for (int i = 0; i < kPictures; ++i) urls.push_back(std::to_string(i));
  int step = 0;
  gPeak.store(gLive.load());
  // The pictures exist before this reading, so the peak shows what the cache allocates round them
  // and not their bytes.
  const long long before = gLive.load();
  for (auto _ : state) {
    for (int cell = 0; cell < kCells; ++cell) {
      // At step 5 cell 3 asks for picture 26 and cell 9 for 68 % 60 = 8. As 7 and 60 share no
      // factor, the 20 cells ask for 20 different pictures; in step 0 these total 39 MiB.
      auto task = cache.Get(urls[static_cast<std::size_t>((cell * 7 + step) % kPictures)]);
      benchmark::DoNotOptimize(task);
    }
    ++step;
  }
  state.counters["downloads/step"] =
      benchmark::Counter(static_cast<double>(downloads), benchmark::Counter::kAvgIterations);
  state.counters["kept MiB"] = static_cast<double>(cache.RetainedBytes()) / (1024.0 * 1024.0);
  ReportPeak(state, before);
}
BENCHMARK(BM_NewsImageCacheChurn);

// Baseline: a plain map that keeps every picture it has seen.
void BM_UnboundedMapChurn(benchmark::State& state) {
  const std::vector<NewsImageBytes> pictures = ChurnPictures();
  long long downloads = 0;
  std::map<std::string, NewsImageBytes> kept;
  std::vector<std::string> urls;
  for (int i = 0; i < kPictures; ++i) urls.push_back(std::to_string(i));
  int step = 0;
  for (auto _ : state) {
    for (int cell = 0; cell < kCells; ++cell) {
      const std::string& url = urls[static_cast<std::size_t>((cell * 7 + step) % kPictures)];
      auto it = kept.find(url);
      // A picture is loaded only on its first request. The walk reaches all 60 within 7 steps, so
      // later steps only look up, and downloads/step shrinks as the run gets longer.
      if (it == kept.end()) {
        ++downloads;
        it = kept.emplace(url, pictures[static_cast<std::size_t>(std::stoi(url))]).first;
      }
      benchmark::DoNotOptimize(it->second);
    }
    ++step;
  }
  long long keptBytes = 0;
  for (const auto& [url, bytes] : kept) keptBytes += static_cast<long long>(bytes->size());
  state.counters["downloads/step"] =
      benchmark::Counter(static_cast<double>(downloads), benchmark::Counter::kAvgIterations);
  state.counters["kept MiB"] = static_cast<double>(keptBytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_UnboundedMapChurn);

}  // namespace
BENCHMARK_MAIN();
