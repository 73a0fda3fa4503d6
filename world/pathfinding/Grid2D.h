#pragma once
// The square lattice a path search walks: node (x, y) sits at origin + cellSize (x, y), the
// lower-left corner of its cell. Grids are costly to make for a large land, so they are kept per
// engine context and shared by every finder over the same extent and cell size.
//
// Threads: the cache belongs to its engine context and is used from that context's main thread. A
// grid also carries its own lock, held by a search for its whole run, so two finders sharing a grid
// can never interleave even if they run on different threads.
//
// A search keeps its costs, parents and closed marks in the grid's scratch arrays, stamped with the
// search's number, so no search reads another's values and none pays for a reset of every node.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/engine/Vector.h"

namespace Pathfinding {

// One lattice point.
struct Node {
  int32_t x = 0, y = 0;
  platform::Vector2 pos;
  // As last baked; true before any bake.
  bool walkable = true;
};

class Grid2D {
 public:
  struct GridKey {
    platform::Vector2 worldMin, worldMax;
    float cellSize = 0;
    // Corners within a squared distance of 1e-10, cell sizes within 1e-6 of the larger one.
    bool Matches(const GridKey& other) const;
  };

  // Grids the cache keeps at most, and the nodes they may hold together; the least recently used
  // go first, and a grid still held by a finder lives on with it.
  static constexpr std::size_t kMaxCachedGrids = 8;
  static constexpr int64_t kMaxCachedNodes = int64_t{1} << 24;
  // A grid larger than this is never searched: its scratch alone would not fit in memory.
  static constexpr int64_t kMaxNodes = int64_t{1} << 24;

  // The running context's grid for an equal key, else a new one stored under it.
  static std::shared_ptr<Grid2D> GetOrCreate(platform::Vector2 worldMin, platform::Vector2 worldMax, float cellSize);
  static std::size_t CachedGridCount();

  // width = max(1, ceil((max.x - min.x) / cellSize)), likewise height; cellSize at least 0.001.
  Grid2D(platform::Vector2 worldMin, platform::Vector2 worldMax, float cellSize);
  Grid2D(const Grid2D&) = delete;
  Grid2D& operator=(const Grid2D&) = delete;

  platform::Vector2 origin;
  int32_t width = 1, height = 1;
  float cellSize = 1;

  const GridKey& Key() const { return key_; }
  int64_t NodeCount() const { return int64_t{width} * height; }
  // Small enough to search, with finite corners.
  bool Usable() const { return usable_; }

  platform::Vector2 CellCenter(int32_t x, int32_t y) const {
    return {origin.x + cellSize * static_cast<float>(x), origin.y + cellSize * static_cast<float>(y)};
  }
  bool InBounds(int32_t x, int32_t y) const { return x >= 0 && x < width && y >= 0 && y < height; }
  Node operator()(int32_t x, int32_t y) const;
  // floor((p - origin) / cellSize) per axis, clamped into the grid (a coordinate that is not a
  // number goes to 0).
  void WorldToCell(platform::Vector2 position, int32_t& x, int32_t& y) const;
  // The in-bounds nodes among the eight around (x, y), in the order (-1, -1), (0, -1), (1, -1),
  // (-1, 0), (1, 0), (-1, 1), (0, 1), (1, 1).
  template <class Visit>
  void Neighbors(int32_t x, int32_t y, Visit&& visit) const {
    static constexpr int32_t kDx[8] = {-1, 0, 1, -1, 1, -1, 0, 1};
    static constexpr int32_t kDy[8] = {-1, -1, -1, 0, 0, 1, 1, 1};
    for (int k = 0; k < 8; ++k)
      if (InBounds(x + kDx[k], y + kDy[k])) visit(x + kDx[k], y + kDy[k]);
  }

 private:
  friend class LazyThetaStar;

  int64_t Index(int32_t x, int32_t y) const { return int64_t{y} * width + x; }
  // Starts a search: scratch sized, a fresh stamp. Called with the lock held.
  void BeginSearch();

  GridKey key_;
  bool usable_ = true;
  std::mutex lock_;
  // Baked walkability, one byte per node, and the obstacle set it was baked for.
  std::vector<uint8_t> walkable_;
  uint64_t bakedFor_ = 0;
  // Search scratch: a node's cost and parent count only when its stamp is the search's; the stamp
  // is 2s for a node reached by search s and 2s + 1 once it is closed.
  std::vector<float> g_;
  std::vector<int32_t> parent_;
  std::vector<uint32_t> stamp_;
  uint32_t search_ = 0;
};

}  // namespace Pathfinding
