#pragma once
// The tile records of one land in one block of memory, each record constructed by the thread that
// fills it: with 800,000 records, making them all on one thread first would be most of the work.
#include <cstddef>
#include <functional>
#include <span>

#include "data/records/MapRecords.h"

class TileArray {
 public:
  using MapData = KDR::DataModels::BaseModels::MapData;
  // Constructs record i in place at `slot` (placement new); it may throw.
  using Make = std::function<void(std::size_t i, void* slot)>;

  TileArray() = default;
  TileArray(TileArray&& other) noexcept;
  TileArray& operator=(TileArray&& other) noexcept;
  TileArray(const TileArray&) = delete;
  TileArray& operator=(const TileArray&) = delete;
  ~TileArray();

  // `count` records made on `threads` threads (0: all). When a record fails, the ones made are
  // destroyed and the failure is rethrown.
  static TileArray Build(std::size_t count, unsigned threads, const Make& make);

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  MapData& operator[](std::size_t i) { return data_[i]; }
  const MapData& operator[](std::size_t i) const { return data_[i]; }
  std::span<MapData> span() { return {data_, size_}; }
  std::span<const MapData> span() const { return {data_, size_}; }

 private:
  void Release() noexcept;

  MapData* data_ = nullptr;
  std::size_t size_ = 0;
};
