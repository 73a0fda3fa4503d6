#pragma once
// A uniform grid of items by position on the plane, emptied and refilled every frame without
// allocating: emptying keeps every cell and its list, so only cells never seen before cost a list.
//
//   MMOSpatialQueryIndex<RemoteClient*> index(15);
//   index.Add({3, 4}, connection);
//   index.Query({0, 0}, 20, results);  // the items of every cell the square (-20, -20)..(20, 20) touches
//
// A position lies in the cell (floor(x / cellSize), floor(y / cellSize)). A query has no distance
// test: the caller filters.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/Vector.h"

// The cell of a coordinate: floor(v / cellSize), kept inside the 32-bit range with one cell to spare
// on each side, so a neighbour of any cell is still a cell. A value that is not a number counts as 0.
inline int32_t SpatialCellCoordinate(float v, float cellSize) {
  constexpr double kLimit = 2147483646.0;
  const double c = std::floor(static_cast<double>(v) / static_cast<double>(cellSize));
  if (std::isnan(c)) return 0;
  return static_cast<int32_t>(std::clamp(c, -kLimit, kLimit));
}

inline platform::Vector2Int SpatialCell(platform::Vector2 position, float cellSize) {
  return {SpatialCellCoordinate(position.x, cellSize), SpatialCellCoordinate(position.y, cellSize)};
}

// SpatialCellCoordinate for one cell size, without a division for the coordinates a world has (below
// 2^24 in size, with cells of at least 1): there the product with the inverse is off by at most one
// next to a cell edge, and a comparison with the edge itself (a product that is exact in that range)
// mends it. The double quotient never rounds onto an edge there, so both give the same cell.
class SpatialCellProjector {
 public:
  explicit SpatialCellProjector(float cellSize) : cell_(cellSize), inverse_(1.0 / static_cast<double>(cellSize)) {}

  int32_t operator()(float v) const {
    const double x = v;
    if (!(cell_ >= 1.0 && cell_ < kFastLimit && x > -kFastLimit && x < kFastLimit))
      return SpatialCellCoordinate(v, static_cast<float>(cell_));
    const double q = x * inverse_;
    auto c = static_cast<int64_t>(q);  // truncates toward zero
    if (static_cast<double>(c) > q) --c;
    if (static_cast<double>(c) * cell_ > x)
      --c;
    else if (static_cast<double>(c + 1) * cell_ <= x)
      ++c;
    return static_cast<int32_t>(c);
  }
  platform::Vector2Int operator()(platform::Vector2 position) const {
    return {(*this)(position.x), (*this)(position.y)};
  }
  float cellSize() const { return static_cast<float>(cell_); }

 private:
  static constexpr double kFastLimit = 16777216.0;  // 2^24
  double cell_;
  double inverse_;
};

// Well mixed in its high bits (Fibonacci hashing).
inline uint64_t SpatialCellMix(platform::Vector2Int c) {
  const uint64_t k = (static_cast<uint64_t>(static_cast<uint32_t>(c.x)) << 32) | static_cast<uint32_t>(c.y);
  return k * 0x9E3779B97F4A7C15ull;
}

struct SpatialCellHash {
  std::size_t operator()(const platform::Vector2Int& c) const noexcept {
    return static_cast<std::size_t>(SpatialCellMix(c) >> 32);
  }
};

template <class T>
class MMOSpatialQueryIndex {
 public:
  // A cell size below 1 (or not a number) becomes 1.
  explicit MMOSpatialQueryIndex(float cellSize) : cellSize(cellSize >= 1 ? cellSize : 1) {}

  float CellSize() const { return cellSize; }
  platform::Vector2Int CellOf(platform::Vector2 position) const { return SpatialCell(position, cellSize); }

  void Add(platform::Vector2 position, T item) { AddToCell(CellOf(position), std::move(item)); }
  void AddToCell(platform::Vector2Int cell, T item) {
    cells[cell].push_back(std::move(item));
    const uint64_t bit = OccupancyBit(cell);
    occupied_[bit >> 6] |= uint64_t{1} << (bit & 63);
  }

  void Clear() {
    for (auto& [cell, items] : cells) items.clear();
    std::fill(occupied_.begin(), occupied_.end(), 0);
  }

  // Empties `results`, then appends the items of every cell that the square from (x - r, y - r) to
  // (x + r, y + r) touches, cell by cell, x-major, each cell's items in the order they were added.
  // A negative radius counts as 0.
  void Query(platform::Vector2 position, float radius, std::vector<T>& results) const {
    results.clear();
    const float r = radius > 0 ? radius : 0;  // also for a radius that is not a number
    QueryCells({SpatialCellCoordinate(position.x - r, cellSize), SpatialCellCoordinate(position.y - r, cellSize)},
               {SpatialCellCoordinate(position.x + r, cellSize), SpatialCellCoordinate(position.y + r, cellSize)},
               results);
  }

  // Appends the items of the cells from `lo` to `hi` (both inclusive), x-major.
  void QueryCells(platform::Vector2Int lo, platform::Vector2Int hi, std::vector<T>& results) const {
    if (lo.x > hi.x || lo.y > hi.y) return;
    const uint64_t width = static_cast<uint64_t>(static_cast<int64_t>(hi.x) - lo.x + 1);
    const uint64_t height = static_cast<uint64_t>(static_cast<int64_t>(hi.y) - lo.y + 1);
    // A square wider than the occupied cells is answered from the cells themselves, in the same order.
    if (width > cells.size() || height > cells.size() || width * height > cells.size()) {
      scratch_.clear();
      for (const auto& entry : cells)
        if (!entry.second.empty() && entry.first.x >= lo.x && entry.first.x <= hi.x && entry.first.y >= lo.y &&
            entry.first.y <= hi.y)
          scratch_.push_back(&entry);
      std::sort(scratch_.begin(), scratch_.end(),
                [](const CellEntry* a, const CellEntry* b) { return a->first < b->first; });
      for (const CellEntry* entry : scratch_) results.insert(results.end(), entry->second.begin(), entry->second.end());
      return;
    }
    for (int64_t cx = lo.x; cx <= hi.x; ++cx)
      for (int64_t cy = lo.y; cy <= hi.y; ++cy) {
        const platform::Vector2Int cell{static_cast<int32_t>(cx), static_cast<int32_t>(cy)};
        if (!MayBeOccupied(cell)) continue;
        auto it = cells.find(cell);
        if (it != cells.end()) results.insert(results.end(), it->second.begin(), it->second.end());
      }
  }

  // Cells ever used (emptied ones included).
  std::size_t CellCount() const { return cells.size(); }

 private:
  using CellMap = std::unordered_map<platform::Vector2Int, std::vector<T>, SpatialCellHash>;
  using CellEntry = typename CellMap::value_type;

  // A filter over the cells that hold items now: most cells around a point are empty, and a clear
  // bit answers that without a look-up.
  static constexpr int kOccupancyBits = 16;
  static uint64_t OccupancyBit(platform::Vector2Int cell) { return SpatialCellMix(cell) >> (64 - kOccupancyBits); }
  bool MayBeOccupied(platform::Vector2Int cell) const {
    const uint64_t bit = OccupancyBit(cell);
    return (occupied_[bit >> 6] >> (bit & 63)) & 1;
  }

  float cellSize;
  CellMap cells;
  std::vector<uint64_t> occupied_ = std::vector<uint64_t>((std::size_t{1} << kOccupancyBits) / 64);
  mutable std::vector<const CellEntry*> scratch_;
};
