#pragma once
// Messages on a byte stream: each frame is a little-endian u32 length, then that many bytes. The body
// of a transport frame is the channel byte, then the message. An encryption layer fits between the
// socket and the reader: it turns received bytes into plain bytes and frames into sealed frames.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace platform {

constexpr std::size_t kFrameHeaderSize = 4;

// Appends one frame holding `channel` then `payload`. The caller keeps the body within u32.
void AppendFrame(std::vector<uint8_t>& out, uint8_t channel, std::span<const uint8_t> payload);

class FrameReader {
 public:
  // Takes each whole body, valid during the call only; answers false to stop reading (the stream is
  // then abandoned).
  using FrameSink = std::function<bool(std::span<const uint8_t> body)>;
  // Asked before the frame in progress takes `bytes` more memory; false refuses them, and the stream
  // is abandoned. Lets the owner keep every stream within one memory budget.
  using Reserve = std::function<bool(std::size_t bytes)>;

  explicit FrameReader(std::size_t maxBodySize) : maxBodySize_(maxBodySize) {}

  // Consumes `bytes`, handing every frame they complete to `sink`. False once a length is above the
  // limit or the sink stopped: the stream cannot be trusted after that, and error() tells why.
  // A frame that arrives whole in `bytes` is handed on from there, without a copy. Memory grows with
  // the bytes actually received, never with the length a peer announces; each growth is asked of
  // `reserve` first, when given.
  bool Feed(std::span<const uint8_t> bytes, const FrameSink& sink, const Reserve& reserve = {});

  const std::string& error() const { return error_; }
  bool failed() const { return failed_; }
  // Bytes held for the frame in progress.
  std::size_t Buffered() const { return headerFill_ + body_.size(); }
  // Memory held for the frame in progress: what `reserve` granted and the reader still keeps.
  std::size_t Held() const { return body_.capacity(); }
  // A frame has begun and is not complete yet.
  bool InFrame() const { return headerFill_ != 0 || inBody_; }

 private:
  std::size_t maxBodySize_;
  uint8_t header_[kFrameHeaderSize] = {};
  std::size_t headerFill_ = 0;
  std::size_t bodySize_ = 0;
  bool inBody_ = false;
  std::vector<uint8_t> body_;
  bool failed_ = false;
  std::string error_;
};

}  // namespace platform
