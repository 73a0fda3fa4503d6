#include "platform/replication/ConnectionGrid.h"

#include <algorithm>
#include <numeric>

#include "platform/replication/NetworkServer.h"
#include "platform/replication/PeerConnection.h"

namespace platform {
namespace {

// A box of cells up to this size (or a few cells per entry) gets a table of run starts.
constexpr uint64_t kDenseCells = uint64_t{1} << 15;
constexpr uint64_t kDenseCellsPerEntry = 32;

bool CellBefore(Vector2Int a, Vector2Int b) { return a.x != b.x ? a.x < b.x : a.y < b.y; }

}  // namespace

void ConnectionGrid::Clear() {
  staged_.clear();
  stagedEntries_.clear();
  cells_.clear();
  entries_.clear();
  starts_.clear();
  blockStarts_.clear();
  blocks_.clear();
  minX_ = minY_ = 0;
  maxX_ = maxY_ = -1;
  height_ = 0;
}

void ConnectionGrid::Add(Vector2Int cell, RemoteClient* connection) {
  if (!connection) return;
  staged_.push_back(cell);
  stagedEntries_.push_back({connection->connectionId(), connection});
}

void ConnectionGrid::Build() {
  cells_.clear();
  entries_.clear();
  starts_.clear();
  blockStarts_.clear();
  blocks_.clear();
  resolved_ = false;
  const std::size_t n = staged_.size();
  if (n == 0) {
    maxX_ = maxY_ = -1;
    return;
  }
  minX_ = maxX_ = staged_[0].x;
  minY_ = maxY_ = staged_[0].y;
  for (Vector2Int c : staged_) {
    minX_ = std::min<int64_t>(minX_, c.x);
    maxX_ = std::max<int64_t>(maxX_, c.x);
    minY_ = std::min<int64_t>(minY_, c.y);
    maxY_ = std::max<int64_t>(maxY_, c.y);
  }
  const uint64_t width = static_cast<uint64_t>(maxX_ - minX_ + 1);
  const uint64_t height = static_cast<uint64_t>(maxY_ - minY_ + 1);
  const uint64_t limit = std::max(kDenseCells, kDenseCellsPerEntry * n);
  height_ = static_cast<int64_t>(height);
  cells_.resize(n);
  entries_.resize(n);
  if (width <= limit && height <= limit && width * height <= limit) {
    // Counting sort: stable, and linear in the entries and the box.
    starts_.assign(width * height + 1, 0);
    auto index = [&](Vector2Int c) { return static_cast<std::size_t>((c.x - minX_) * height_ + (c.y - minY_)); };
    for (Vector2Int c : staged_) ++starts_[index(c) + 1];
    std::partial_sum(starts_.begin(), starts_.end(), starts_.begin());
    std::vector<uint32_t>& next = order_;
    next.assign(starts_.begin(), starts_.end() - 1);
    byId_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      const uint32_t at = next[index(staged_[i])]++;
      cells_[at] = staged_[i];
      entries_[at] = stagedEntries_[i];
      byId_[i] = at;
    }
    BuildBlocks();
  } else {
    order_.resize(n);
    std::iota(order_.begin(), order_.end(), 0u);
    // Ties by the order added: stable without the temporary buffer of a stable sort.
    std::sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) {
      return CellBefore(staged_[a], staged_[b]) || (staged_[a] == staged_[b] && a < b);
    });
    for (std::size_t i = 0; i < n; ++i) {
      cells_[i] = staged_[order_[i]];
      entries_[i] = stagedEntries_[order_[i]];
    }
  }
  staged_.clear();
  stagedEntries_.clear();
}

void ConnectionGrid::BuildBlocks() {
  blockWidth_ = maxX_ - minX_ + 3;
  blockHeight_ = maxY_ - minY_ + 3;
  blockStarts_.assign(static_cast<std::size_t>(blockWidth_ * blockHeight_) + 1, 0);
  auto each = [&](Vector2Int c, auto&& f) {
    const int64_t bx = c.x - (minX_ - 1), by = c.y - (minY_ - 1);
    for (int64_t x = bx - 1; x <= bx + 1; ++x)
      for (int64_t y = by - 1; y <= by + 1; ++y) f(static_cast<std::size_t>(x * blockHeight_ + y));
  };
  for (Vector2Int c : cells_) each(c, [&](std::size_t at) { ++blockStarts_[at + 1]; });
  std::partial_sum(blockStarts_.begin(), blockStarts_.end(), blockStarts_.begin());
  blocks_.resize(blockStarts_.back());
  order_.assign(blockStarts_.begin(), blockStarts_.end() - 1);
  // Entries by connection id, so every block receives them in id order: the set of observers read
  // around a cell comes out sorted, and a crowd's thousands of sets a rebuild need no sort each.
  // byId_ holds the entries' places in the order added, which is by id already when they were added
  // from the server's list; ties keep that order.
  const auto byId = [&](uint32_t a, uint32_t b) { return entries_[a].connectionId < entries_[b].connectionId; };
  if (!std::is_sorted(byId_.begin(), byId_.end(), byId)) std::stable_sort(byId_.begin(), byId_.end(), byId);
  for (const uint32_t i : byId_) each(cells_[i], [&](std::size_t at) { blocks_[order_[at]++] = entries_[i]; });
}

ConnectionGrid::Run ConnectionGrid::Column(int64_t x, int64_t yLo, int64_t yHi) const {
  if (x < minX_ || x > maxX_) return {};
  yLo = std::max(yLo, minY_);
  yHi = std::min(yHi, maxY_);
  if (yLo > yHi) return {};
  if (!starts_.empty()) {
    const int64_t base = (x - minX_) * height_;
    return {starts_[static_cast<std::size_t>(base + yLo - minY_)],
            starts_[static_cast<std::size_t>(base + yHi - minY_ + 1)]};
  }
  // Cells lie inside the 32-bit range here, since the box does.
  const Vector2Int lo{static_cast<int32_t>(x), static_cast<int32_t>(yLo)};
  const Vector2Int hi{static_cast<int32_t>(x), static_cast<int32_t>(yHi)};
  const auto first = std::lower_bound(cells_.begin(), cells_.end(), lo, CellBefore);
  const auto last = std::upper_bound(first, cells_.end(), hi, CellBefore);
  return {static_cast<uint32_t>(first - cells_.begin()), static_cast<uint32_t>(last - cells_.begin())};
}

void ConnectionGrid::DropGoneConnections() {
  const uint64_t changes = NetworkServer::connectionChanges();
  if (resolved_ && changes == checkedChanges_) return;
  resolved_ = true;
  checkedChanges_ = changes;
  // A search per entry in the server's own list of connections by id: cheaper than a look-up in
  // its map for each, and nothing is copied.
  const std::vector<ObserverEntry>& live = NetworkServer::ConnectionsById();
  const auto byId = [](const ObserverEntry& l, int id) { return l.connectionId < id; };
  const auto gone = [&](const Entry& e) {
    const auto it = std::lower_bound(live.begin(), live.end(), e.connectionId, byId);
    return it == live.end() || it->connectionId != e.connectionId || it->connection != e.connection;
  };
  for (Entry& e : entries_)
    if (e.connection && gone(e)) e.connection = nullptr;
  for (Entry& e : blocks_)
    if (e.connection && gone(e)) e.connection = nullptr;
}

}  // namespace platform
