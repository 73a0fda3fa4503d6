#pragma once
// Batching: the messages a connection sends on one channel during a frame go out together, as few
// transport sends as the channel's packet size allows. A batch is the sender's clock (f64 seconds)
// followed by messages, each a var-uint length and the message bytes (u16 id, then the fields).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace platform {

// Records [first, last) of FramedMessages.
struct FramedRun {
  std::size_t first = 0, last = 0;
};

// Messages framed once as a batch holds them (each a var-uint length and the message), for many
// connections to copy whole runs of: record i ends at ends[i] and starts where record i - 1 ends.
struct FramedMessages {
  std::vector<uint8_t> bytes;
  std::vector<std::size_t> ends;

  void Add(std::span<const uint8_t> message);
  std::size_t Start(std::size_t i) const { return i == 0 ? 0 : ends[i - 1]; }
  std::size_t RecordSize(std::size_t i) const { return ends[i] - Start(i); }
  // Record i's message, without its length.
  std::span<const uint8_t> Message(std::size_t i) const;
  void Clear() {
    bytes.clear();
    ends.clear();
  }
};

class Batcher {
 public:
  static constexpr std::size_t kHeaderSize = 8;
  // What a batcher's own buffers keep between frames. A frame that needs more takes a spare buffer
  // shared by every batcher (see Batcher.cpp) and hands it back once sent.
  static constexpr std::size_t kKeptBatches = 2;
  static constexpr std::size_t kKeptCapacity = 4 * 1024;

  // The largest message that fits a batch of `maxBatchSize` bytes.
  static std::size_t MaxMessageSize(std::size_t maxBatchSize);

  // False (and nothing queued) when the message cannot fit a batch of `maxBatchSize`.
  bool AddMessage(std::span<const uint8_t> message, double timestamp, std::size_t maxBatchSize);
  // The same, reading the clock only when the message opens a batch: a batch carries the time it
  // began, and a crowd's broadcast queues thousands of messages a frame.
  bool AddMessage(std::span<const uint8_t> message, double (*clock)(), std::size_t maxBatchSize);
  // Records [first, last) of `framed`, queued as AddMessage(…, timestamp, …) would queue them one
  // by one, copied in as few pieces as the batches allow. A record too large for an empty batch is
  // left out; answers how many were.
  std::size_t AddFramed(const FramedMessages& framed, std::size_t first, std::size_t last, double timestamp,
                        std::size_t maxBatchSize);
  // As AddFramed for each run in turn.
  std::size_t AddFramedRuns(const FramedMessages& framed, std::span<const FramedRun> runs, double timestamp,
                            std::size_t maxBatchSize);
  // Hands every batch to `send`, in order, and empties the batcher.
  void Flush(const std::function<void(std::span<const uint8_t>)>& send);
  // The same in one call with every batch.
  void FlushTogether(const std::function<void(std::span<const std::span<const uint8_t>>)>& send);
  bool Empty() const { return used_ == 0; }
  // Memory this batcher's buffers hold (kept between frames, or filling now).
  std::size_t HeldBytes() const;
  // Spare buffers waiting for a batcher that needs one, over the process.
  static std::size_t SpareBytes();

 private:
  // Reused buffers; the first used_ hold data. The first is the batcher's own, so that the frame's
  // first message to a connection reaches its buffer without a look-up of its own.
  std::vector<uint8_t> first_;
  std::vector<std::vector<uint8_t>> more_;
  std::size_t used_ = 0;
  std::vector<uint8_t>& At(std::size_t i) { return i == 0 ? first_ : more_[i - 1]; }
  std::vector<std::span<const uint8_t>> views_;  // FlushTogether's

  bool Add(std::span<const uint8_t> message, double timestamp, double (*clock)(), std::size_t maxBatchSize);
  // A new batch, its header written, to append to.
  std::vector<uint8_t>& Open(double timestamp, double (*clock)(), std::size_t maxBatchSize);
};

// Calls onMessage for each message of a received batch, until it answers false, and answers the
// batch's timestamp.
// Bad framing (short header, a length past the end, a message too short for its id, a timestamp
// that is not finite) throws WireReadError before or between messages.
double ForEachBatchedMessage(std::span<const uint8_t> batch,
                             const std::function<bool(double timestamp, std::span<const uint8_t> message)>& onMessage);

}  // namespace platform
