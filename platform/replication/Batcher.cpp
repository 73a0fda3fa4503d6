#include "platform/replication/Batcher.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <mutex>

#include "platform/replication/NetworkReader.h"

namespace platform {
namespace {

std::size_t VarUIntSize(uint64_t v) {
  std::size_t n = 1;
  while (v >= 0x80) {
    v >>= 7;
    ++n;
  }
  return n;
}

void AppendVarUInt(std::vector<uint8_t>& out, uint64_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<uint8_t>(v | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<uint8_t>(v));
}

// Batch buffers of a frame's size, handed from batcher to batcher. A crowd gives every connection
// tens of KiB a frame, filled and sent one connection after another; kept by each connection, those
// buffers held the crowd's whole frame from one frame to the next (55 MiB at 2,000 players). A
// batcher's own buffers stay small; one that outgrows them takes a spare (or makes one) and hands
// it back here once sent, so the spares number about what is filled at once.
class SpareBuffers {
 public:
  static SpareBuffers& Get() {
    static SpareBuffers* spares = new SpareBuffers();  // never destroyed: batchers of statics outlive it
    return *spares;
  }

  // A spare with room for at least `capacity` bytes (emptied), or a new buffer of that room.
  std::vector<uint8_t> Take(std::size_t capacity) {
    std::vector<uint8_t> b;
    {
      std::lock_guard lock(mutex_);
      if (!spares_.empty()) {
        b.swap(spares_.back());
        spares_.pop_back();
        held_ -= b.capacity();
      }
    }
    b.reserve(capacity);
    return b;
  }

  // Kept while the spares are few; a buffer too large to be an everyday frame is freed.
  void Give(std::vector<uint8_t>&& b) {
    std::vector<uint8_t> dropped;
    b.clear();
    if (b.capacity() > kLargest) {
      dropped.swap(b);
      return;
    }
    std::lock_guard lock(mutex_);
    if (spares_.size() >= kMost) {
      dropped.swap(b);
      return;
    }
    held_ += b.capacity();
    spares_.emplace_back().swap(b);
  }

  std::size_t HeldBytes() {
    std::lock_guard lock(mutex_);
    return held_;
  }

 private:
  // Above the allocator's threshold for mapping from the system: given back whole anyway.
  static constexpr std::size_t kLargest = 128 * 1024;
  // Some for each of the threads that fill batches at once, with room to spare.
  static constexpr std::size_t kMost = 64;
  std::mutex mutex_;
  std::vector<std::vector<uint8_t>> spares_;
  std::size_t held_ = 0;
};

// Room for `more` bytes in `b`: past a batcher's own room, in a spare buffer that `b`'s bytes move to.
void MakeRoom(std::vector<uint8_t>& b, std::size_t more) {
  const std::size_t needed = b.size() + more;
  if (needed <= b.capacity() || needed <= Batcher::kKeptCapacity) return;
  std::vector<uint8_t> spare = SpareBuffers::Get().Take(std::max(needed, 2 * b.capacity()));
  spare.insert(spare.end(), b.begin(), b.end());
  b.swap(spare);
  if (spare.capacity() > Batcher::kKeptCapacity) SpareBuffers::Get().Give(std::move(spare));
}

}  // namespace

std::size_t Batcher::MaxMessageSize(std::size_t maxBatchSize) {
  if (maxBatchSize <= kHeaderSize + 1) return 0;
  std::size_t room = maxBatchSize - kHeaderSize;
  // The largest n with n + VarUIntSize(n) <= room.
  std::size_t n = room - 1;
  while (n > 0 && n + VarUIntSize(n) > room) --n;
  return n;
}

bool Batcher::AddMessage(std::span<const uint8_t> message, double timestamp, std::size_t maxBatchSize) {
  return Add(message, timestamp, nullptr, maxBatchSize);
}

bool Batcher::AddMessage(std::span<const uint8_t> message, double (*clock)(), std::size_t maxBatchSize) {
  return Add(message, 0, clock, maxBatchSize);
}

std::vector<uint8_t>& Batcher::Open(double timestamp, double (*clock)(), std::size_t maxBatchSize) {
  // A batch opened because the last one is full is likely to fill too: it is given its room at
  // once instead of growing by doubling, a dozen times in a crowd's frame.
  const bool overflow = used_ > 0;
  if (used_ > more_.size()) more_.emplace_back();
  auto& b = At(used_++);
  b.clear();
  if (overflow) {
    // A channel's small batches (an unreliable channel's are a packet's size) fit the batcher's
    // own room, where MakeRoom would leave them to grow.
    const std::size_t room = std::min(maxBatchSize, 4 * kKeptCapacity);
    if (room <= kKeptCapacity)
      b.reserve(room);
    else
      MakeRoom(b, room);
  } else if (b.capacity() == 0)
    b.reserve(kKeptCapacity / 4);  // one handed on as a spare; grown from a little, not from nothing
  if (clock) timestamp = clock();
  // The clock, little-endian, as NetworkWriter::WriteDouble lays it out.
  static_assert(sizeof(double) == kHeaderSize);
  const auto bits = std::bit_cast<uint64_t>(timestamp);
  std::array<uint8_t, kHeaderSize> header{};
  for (std::size_t i = 0; i < kHeaderSize; ++i) header[i] = static_cast<uint8_t>(bits >> (8 * i));
  b.insert(b.end(), header.begin(), header.end());
  return b;
}

bool Batcher::Add(std::span<const uint8_t> message, double timestamp, double (*clock)(), std::size_t maxBatchSize) {
  const std::size_t frame = VarUIntSize(message.size()) + message.size();
  if (kHeaderSize + frame > maxBatchSize) return false;
  if (used_ == 0 || At(used_ - 1).size() + frame > maxBatchSize) Open(timestamp, clock, maxBatchSize);
  auto& b = At(used_ - 1);
  MakeRoom(b, frame);
  AppendVarUInt(b, message.size());
  b.insert(b.end(), message.begin(), message.end());
  return true;
}

std::size_t Batcher::AddFramed(const FramedMessages& framed, std::size_t first, std::size_t last, double timestamp,
                               std::size_t maxBatchSize) {
  last = std::min(last, framed.ends.size());
  std::size_t left = 0;
  bool opened = false;  // the current batch holds no record yet
  while (first < last) {
    const std::size_t from = framed.Start(first);
    std::size_t room = 0;
    if (used_ > 0 && At(used_ - 1).size() < maxBatchSize) room = maxBatchSize - At(used_ - 1).size();
    // The records from `first` on that fit the room left.
    const auto begin = framed.ends.begin() + static_cast<std::ptrdiff_t>(first);
    const auto end = framed.ends.begin() + static_cast<std::ptrdiff_t>(last);
    const std::size_t fit = static_cast<std::size_t>(std::upper_bound(begin, end, from + room) - begin);
    if (fit == 0) {
      if (opened || kHeaderSize + framed.RecordSize(first) > maxBatchSize) {
        ++left;
        ++first;
        continue;
      }
      Open(timestamp, nullptr, maxBatchSize);
      opened = true;
      continue;
    }
    auto& b = At(used_ - 1);
    const std::size_t to = framed.ends[first + fit - 1];
    MakeRoom(b, to - from);
    b.insert(b.end(), framed.bytes.begin() + static_cast<std::ptrdiff_t>(from),
             framed.bytes.begin() + static_cast<std::ptrdiff_t>(to));
    first += fit;
    opened = false;
  }
  return left;
}

std::size_t Batcher::AddFramedRuns(const FramedMessages& framed, std::span<const FramedRun> runs, double timestamp,
                                   std::size_t maxBatchSize) {
  std::size_t left = 0;
  for (const FramedRun& run : runs) {
    const std::size_t last = std::min(run.last, framed.ends.size());
    if (run.first >= last) continue;
    // Most runs of a broadcast are a record or two that fit the open batch: copied at once.
    if (used_ > 0) {
      auto& b = At(used_ - 1);
      const std::size_t from = framed.Start(run.first), to = framed.ends[last - 1];
      if (b.size() + (to - from) <= maxBatchSize) {
        MakeRoom(b, to - from);
        b.insert(b.end(), framed.bytes.begin() + static_cast<std::ptrdiff_t>(from),
                 framed.bytes.begin() + static_cast<std::ptrdiff_t>(to));
        continue;
      }
    }
    left += AddFramed(framed, run.first, last, timestamp, maxBatchSize);
  }
  return left;
}

std::span<const uint8_t> FramedMessages::Message(std::size_t i) const {
  std::size_t at = Start(i);
  while (at < ends[i] && (bytes[at] & 0x80)) ++at;  // the length, written by Add
  return std::span<const uint8_t>(bytes).subspan(at + 1, ends[i] - at - 1);
}

void FramedMessages::Add(std::span<const uint8_t> message) {
  AppendVarUInt(bytes, message.size());
  bytes.insert(bytes.end(), message.begin(), message.end());
  ends.push_back(bytes.size());
}

void Batcher::Flush(const std::function<void(std::span<const uint8_t>)>& send) {
  FlushTogether([&](std::span<const std::span<const uint8_t>> batches) {
    for (std::span<const uint8_t> batch : batches) send(batch);
  });
}

void Batcher::FlushTogether(const std::function<void(std::span<const std::span<const uint8_t>>)>& send) {
  const std::size_t count = used_;
  used_ = 0;
  if (count > 0) {
    views_.clear();
    for (std::size_t i = 0; i < count; ++i) views_.emplace_back(At(i));
    send(views_);
    views_.clear();
  }
  // A few buffers of a small frame's size stay for the next frame; larger ones become spares.
  if (first_.capacity() > kKeptCapacity) SpareBuffers::Get().Give(std::move(first_));
  for (auto& b : more_)
    if (b.capacity() > kKeptCapacity) SpareBuffers::Get().Give(std::move(b));
  if (more_.size() + 1 > kKeptBatches) more_.resize(kKeptBatches - 1);
}

std::size_t Batcher::HeldBytes() const {
  std::size_t held = first_.capacity();
  for (const auto& b : more_) held += b.capacity();
  return held;
}

std::size_t Batcher::SpareBytes() { return SpareBuffers::Get().HeldBytes(); }

double ForEachBatchedMessage(std::span<const uint8_t> batch,
                             const std::function<bool(double, std::span<const uint8_t>)>& onMessage) {
  NetworkReader reader(batch);
  const double timestamp = reader.ReadDouble();
  if (!std::isfinite(timestamp)) throw WireReadError("batch: the timestamp is not a finite number");
  while (reader.Remaining() > 0) {
    const uint64_t length = reader.ReadVarUInt();
    if (length > reader.Remaining())
      throw WireReadError("batch: a message of " + std::to_string(length) + " bytes with " +
                          std::to_string(reader.Remaining()) + " left");
    if (length < 2) throw WireReadError("batch: a message too short for its id");
    if (!onMessage(timestamp, reader.ReadSpan(static_cast<std::size_t>(length)))) break;
  }
  return timestamp;
}

}  // namespace platform
