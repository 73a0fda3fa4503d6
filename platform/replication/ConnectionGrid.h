#pragma once
// The connections of a server by grid cell, kept flat for reading by blocks of 3 x 3 cells: the
// entries lie sorted by cell (x, then y; a cell's entries in the order added). Over a compact box of
// cells every cell has its block's entries as one run, found by a table look-up; over a sparse box
// each column of a block is a run found by binary search.
//
//   grid.Clear();
//   grid.Add({3, 4}, connection);     // as many as there are
//   grid.Build();
//   grid.ForEachAround({3, 5}, [](int connectionId, RemoteClient* connection) { ... });
//
// Only connections the server has are handed on: the entries are checked against the server on the
// first read after Build and again after each change of its connection set, not on every read.
#include <cstdint>
#include <vector>

#include "platform/engine/Vector.h"
#include "platform/replication/ReplicationForward.h"

namespace platform {

class ConnectionGrid {
 public:
  void Clear();
  // Staged until Build; a null connection is ignored.
  void Add(Vector2Int cell, RemoteClient* connection);
  void Build();
  // Tells the grid that every connection it was given is one the server had when its count of
  // connection changes stood at `changes`: the first read needs no check then.
  void AllLiveAt(uint64_t changes) {
    resolved_ = true;
    checkedChanges_ = changes;
  }

  // Calls visit(connectionId, connection) for every connection still on the server in the cell and
  // the eight around it: by connection id (ties in the order added) where the box of cells is a
  // table, column by column (x, then y) where it is searched.
  template <class Visit>
  void ForEachAround(Vector2Int cell, Visit&& visit) {
    if (entries_.empty()) return;
    DropGoneConnections();
    VisitAround(cell, visit);
  }
  // For a batch of reads while the server's connections stay as they are: CheckConnections once,
  // then ForEachAroundChecked for each cell (as ForEachAround, without checking again).
  void CheckConnections() {
    if (!entries_.empty()) DropGoneConnections();
  }
  template <class Visit>
  void ForEachAroundChecked(Vector2Int cell, Visit&& visit) const {
    if (!entries_.empty()) VisitAround(cell, visit);
  }

  std::size_t size() const { return entries_.size(); }
  // True when the cells' run starts are a table (a compact box), false when they are searched.
  bool dense() const { return !starts_.empty(); }

 private:
  struct Entry {
    int connectionId = 0;
    RemoteClient* connection = nullptr;
  };
  struct Run {
    uint32_t begin = 0, end = 0;
  };

  template <class Visit>
  void VisitAround(Vector2Int cell, Visit&& visit) const {
    if (!blockStarts_.empty()) {
      const int64_t bx = int64_t{cell.x} - (minX_ - 1), by = int64_t{cell.y} - (minY_ - 1);
      if (bx < 0 || by < 0 || bx >= blockWidth_ || by >= blockHeight_) return;
      const auto at = static_cast<std::size_t>(bx * blockHeight_ + by);
      for (uint32_t k = blockStarts_[at]; k < blockStarts_[at + 1]; ++k)
        if (const Entry& e = blocks_[k]; e.connection) visit(e.connectionId, e.connection);
      return;
    }
    for (int64_t x = int64_t{cell.x} - 1; x <= int64_t{cell.x} + 1; ++x) {
      const Run run = Column(x, int64_t{cell.y} - 1, int64_t{cell.y} + 1);
      for (uint32_t i = run.begin; i < run.end; ++i)
        if (entries_[i].connection) visit(entries_[i].connectionId, entries_[i].connection);
    }
  }
  // The entries of the cells (x, yLo) to (x, yHi) inside the grid's box.
  Run Column(int64_t x, int64_t yLo, int64_t yHi) const;
  void DropGoneConnections();
  void BuildBlocks();

  std::vector<Vector2Int> staged_;
  std::vector<Entry> stagedEntries_;
  std::vector<uint32_t> order_;
  // Sorted by cell; cells_[i] is the cell of entries_[i].
  std::vector<Vector2Int> cells_;
  std::vector<Entry> entries_;
  // Dense only: starts_[(x - min.x) * height_ + (y - min.y)] is the first entry of the cell (x, y),
  // with one more at the end.
  std::vector<uint32_t> starts_;
  // Dense only, over the box grown by one cell on each side: for each cell, copies of the entries of
  // its 3 x 3 block by connection id (blocks_[blockStarts_[i]] to blocks_[blockStarts_[i + 1]]), so a
  // read is one run of memory.
  std::vector<uint32_t> blockStarts_;
  std::vector<Entry> blocks_;
  std::vector<uint32_t> byId_;  // dense only, while built: the entries' places, then by connection id
  int64_t blockWidth_ = 0, blockHeight_ = 0;
  int64_t minX_ = 0, minY_ = 0, maxX_ = -1, maxY_ = -1, height_ = 0;
  bool resolved_ = false;
  uint64_t checkedChanges_ = 0;
};

}  // namespace platform
