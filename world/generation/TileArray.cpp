/*
 * Obtains raw storage for tile records, has worker threads construct them in fixed blocks, and
 * hands the finished storage to a TileArray that owns it. Until the end of Build no object owns
 * the storage, so its catch clauses do the cleanup; after that Release, reached from the
 * destructor and from move assignment, destroys and frees it.
 */
#include "world/generation/TileArray.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "platform/engine/ParallelFor.h"

namespace {

// Serves both as the block size given to ParallelFor and as the number of records behind each flag
// in Build: 10,000 records need 3 flags, the last for records 8192 to 9999.
constexpr std::size_t kBlock = 4096;

TileArray::MapData* Allocate(std::size_t count) { return std::allocator<TileArray::MapData>().allocate(count); }

void Free(TileArray::MapData* p, std::size_t count) { std::allocator<TileArray::MapData>().deallocate(p, count); }

void Destroy(TileArray::MapData* p, std::size_t begin, std::size_t end) {
  for (std::size_t i = begin; i < end; ++i) p[i].~MapData();
}

}  // namespace

TileArray::TileArray(TileArray&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

TileArray& TileArray::operator=(TileArray&& other) noexcept {
  if (this != &other) {
    Release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

TileArray::~TileArray() { Release(); }

void TileArray::Release() noexcept {
  if (!data_) return;
  Destroy(data_, 0, size_);
  Free(data_, size_);
  data_ = nullptr;
  size_ = 0;
}

TileArray TileArray::Build(std::size_t count, unsigned threads, const Make& make) {
  TileArray out;
  if (count == 0) return out;
  MapData* data = Allocate(count);
  // A block is marked once all its records exist, so a failure knows what to destroy.
  std::vector<char> made((count + kBlock - 1) / kBlock, 0);
  try {
    ParallelLoop::ParallelFor(
        count, threads,
        [&](std::size_t begin, std::size_t end) {
          std::size_t i = begin;
          try {
            for (; i < end; ++i) make(i, data + i);
          } catch (...) {
            // Record i threw, so only those before it exist. The flag of this block stays 0, which
            // keeps the outer cleanup from destroying them twice.
            Destroy(data, begin, i);
            throw;
          }
          // Each block writes its own char, so the threads need no lock; the packed bits of a
          // vector<bool> would share bytes.
          made[begin / kBlock] = 1;
        },
        kBlock);
  } catch (...) {
    for (std::size_t b = 0; b < made.size(); ++b)
      if (made[b]) Destroy(data, b * kBlock, std::min(count, (b + 1) * kBlock));
    Free(data, count);
    throw;
  }
  out.data_ = data;
  out.size_ = count;
  return out;
}
