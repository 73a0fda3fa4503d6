/*
 * Holds the writer's checked text and byte array forms, the UTF-8 test and the growth of the
 * buffer. Both forms check their limits before they write, so a refused value leaves the buffer as
 * it was. Their prefixes store the length plus one, which keeps 0 free to mean null.
 */
#include "platform/replication/NetworkWriter.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace platform {

bool IsValidUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const uint8_t*>(text.data());
  const auto* const end = p + text.size();
  constexpr uint64_t kHighBits = 0x8080808080808080ull;
  for (;;) {
    // Texts are mostly ASCII: whole words of it pass with one test.
    while (end - p >= 8) {
      // Copied rather than read through a cast pointer, since `p` may have any alignment.
      uint64_t word;
      std::memcpy(&word, p, 8);
      const uint64_t high = word & kHighBits;
      if (high == 0) {
        p += 8;
        continue;
      }
      // The lowest set bit belongs to the first non-ASCII byte. With three ASCII bytes before it
      // that is bit 31, and 31 / 8 moves `p` on by 3. On a big-endian machine the byte loop below
      // finds the place instead.
      if constexpr (std::endian::native == std::endian::little) p += std::countr_zero(high) / 8;
      break;
    }
    while (p != end && *p < 0x80) ++p;
    // The end can only be reached here, between whole sequences; a cut one fails its `left` test
    // below.
    if (p == end) return true;
    // One multi-byte sequence. The second byte's range rules out overlong forms, surrogates and
    // code points above U+10FFFF; later bytes need only be continuation bytes.
    const uint8_t lead = *p;
    const std::ptrdiff_t left = end - p;
    auto tail = [p](int at) { return (p[at] & 0xC0) == 0x80; };
    if (lead >= 0xC2 && lead <= 0xDF) {
      if (left < 2 || !tail(1)) return false;
      p += 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      const uint8_t low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
      if (left < 3 || p[1] < low || p[1] > high || !tail(2)) return false;
      p += 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      const uint8_t low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
      if (left < 4 || p[1] < low || p[1] > high || !tail(2) || !tail(3)) return false;
      p += 4;
    } else {
      return false;  // a continuation byte without a lead, an overlong lead, or above U+10FFFF
    }
  }
}

void NetworkWriter::WriteString(std::string_view utf8) {
  if (utf8.size() > wire::kMaxStringBytes)
    throw WireWriteError("NetworkWriter: a text of " + std::to_string(utf8.size()) +
                         " UTF-8 bytes is over the limit of " + std::to_string(wire::kMaxStringBytes) + " bytes");
  if (!IsValidUtf8(utf8)) throw WireWriteError("NetworkWriter: the text is not valid UTF-8");
  uint8_t* at = Take(2 + utf8.size());
  // A text of 3 bytes gets the prefix 4 and an empty one gets 1. The limit of 65,534 bytes keeps
  // the sum within 16 bits.
  const auto prefix = static_cast<uint16_t>(utf8.size() + 1);
  at[0] = static_cast<uint8_t>(prefix);
  at[1] = static_cast<uint8_t>(prefix >> 8);
  if (!utf8.empty()) std::memcpy(at + 2, utf8.data(), utf8.size());
}

void NetworkWriter::Grow(std::size_t count) {
  // Written as a subtraction so that the sum `size_ + count` on the next line cannot overflow.
  if (count > std::numeric_limits<std::size_t>::max() / 2 - size_) throw std::length_error("NetworkWriter: too large");
  // At least doubles: 1500 bytes become 3000 for a small write, but 1000 used bytes and a write of
  // 5000 give 6000.
  buffer_.resize(std::max(buffer_.size() * 2, size_ + count));
}

void NetworkWriter::WriteBytesAndSize(std::span<const uint8_t> bytes) {
  if (bytes.size() > wire::kMaxCollectionCount)
    throw WireWriteError("NetworkWriter: a byte array of " + std::to_string(bytes.size()) +
                         " bytes is over the limit of " + std::to_string(wire::kMaxCollectionCount));
  WriteUInt(static_cast<uint32_t>(bytes.size() + 1));
  WriteRaw(bytes);
}

}  // namespace platform
