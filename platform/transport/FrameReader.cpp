#include "platform/transport/FrameReader.h"

#include <algorithm>
#include <iterator>

namespace platform {

namespace {
// First reservation for a body: large frames then grow with what arrives, at most doubling, so
// what is held stays within twice what was received.
constexpr std::size_t kInitialReserve = 64 * 1024;
}  // namespace

void AppendFrame(std::vector<uint8_t>& out, uint8_t channel, std::span<const uint8_t> payload) {
  const auto length = static_cast<uint32_t>(payload.size() + 1);
  const uint8_t header[kFrameHeaderSize + 1] = {static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8),
                                                static_cast<uint8_t>(length >> 16), static_cast<uint8_t>(length >> 24),
                                                channel};
  // Appended, not resized and overwritten: with a crowd the frames add up to megabytes a frame, and
  // zeroing them first doubles what the frame's thread writes.
  out.insert(out.end(), std::begin(header), std::end(header));
  out.insert(out.end(), payload.begin(), payload.end());
}

bool FrameReader::Feed(std::span<const uint8_t> bytes, const FrameSink& sink, const Reserve& reserve) {
  if (failed_) return false;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    if (!inBody_) {
      const std::size_t take = std::min(kFrameHeaderSize - headerFill_, bytes.size() - pos);
      std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(pos), take, header_ + headerFill_);
      headerFill_ += take;
      pos += take;
      if (headerFill_ < kFrameHeaderSize) break;
      const uint32_t length = static_cast<uint32_t>(header_[0]) | static_cast<uint32_t>(header_[1]) << 8 |
                              static_cast<uint32_t>(header_[2]) << 16 | static_cast<uint32_t>(header_[3]) << 24;
      if (length > maxBodySize_) {
        failed_ = true;
        error_ = "frame of " + std::to_string(length) + " bytes exceeds the limit of " + std::to_string(maxBodySize_);
        return false;
      }
      headerFill_ = 0;
      bodySize_ = length;
      inBody_ = true;
      body_.clear();
      if (bytes.size() - pos >= length) {
        inBody_ = false;
        const std::span<const uint8_t> whole = bytes.subspan(pos, length);
        pos += length;
        if (!sink(whole)) {
          failed_ = true;
          if (error_.empty()) error_ = "stream abandoned";
          return false;
        }
        continue;
      }
    }
    const std::size_t take = std::min(bodySize_ - body_.size(), bytes.size() - pos);
    if (body_.size() + take > body_.capacity()) {
      const std::size_t next =
          std::min(bodySize_, std::max({body_.size() + take, body_.capacity() * 2, kInitialReserve}));
      if (reserve && !reserve(next - body_.capacity())) {
        failed_ = true;
        error_ = "no memory is left for a frame of " + std::to_string(bodySize_) + " bytes";
        return false;
      }
      body_.reserve(next);
    }
    body_.insert(body_.end(), bytes.begin() + static_cast<std::ptrdiff_t>(pos),
                 bytes.begin() + static_cast<std::ptrdiff_t>(pos + take));
    pos += take;
    if (body_.size() < bodySize_) break;
    inBody_ = false;
    // The memory goes with the frame, so what the reader holds is only ever a frame in progress.
    std::vector<uint8_t> done;
    done.swap(body_);
    if (!sink(done)) {
      failed_ = true;
      if (error_.empty()) error_ = "stream abandoned";
      return false;
    }
  }
  return true;
}

}  // namespace platform
