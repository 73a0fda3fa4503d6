/*
 * Decodes the wire's variable-length values: integers in 7-bit groups, lowest first, and texts and
 * byte arrays whose prefix is the length plus one, so 0 means null and 1 means empty.
 */
#include "platform/replication/NetworkReader.h"

#include <string_view>

namespace platform {

uint64_t NetworkReader::ReadVarUInt() {
  uint64_t value = 0;
  for (int shift = 0; shift < 64; shift += 7) {
    const uint8_t b = ReadByte();
    // Nine bytes fill bits 0 to 62, so the tenth may add only bit 63; above 1 it would overflow or
    // ask for an eleventh.
    if (shift == 63 && b > 1) break;
    value |= static_cast<uint64_t>(b & 0x7F) << shift;
    if (!(b & 0x80)) return value;
  }
  throw WireReadError("NetworkReader: variable-length integer too long");
}

Str NetworkReader::ReadString() {
  const uint16_t prefix = ReadUShort();
  if (prefix == 0) return Str::Null();
  // The 16-bit prefix caps a text at 65534 bytes.
  auto bytes = ReadSpan(prefix - 1u);
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!IsValidUtf8(text)) throw WireReadError("NetworkReader: a text that is not valid UTF-8");
  return Str(text);
}

bool NetworkReader::ReadBytesSegment(std::span<const uint8_t>& out) {
  const uint32_t prefix = ReadUInt();
  out = {};
  if (prefix == 0) return false;
  const std::size_t count = prefix - 1u;
  if (count > wire::kMaxCollectionCount)
    throw WireReadError("NetworkReader: a byte array of " + std::to_string(count) + " bytes is over the limit of " +
                        std::to_string(wire::kMaxCollectionCount));
  out = ReadSpan(count);
  return true;
}

ByteArray NetworkReader::ReadBytesAndSize() {
  std::span<const uint8_t> segment;
  if (!ReadBytesSegment(segment)) return ByteArray(nullptr);
  // Copied, so the array outlives the reader's buffer.
  return ByteArray(List<uint8_t>(std::vector<uint8_t>(segment.begin(), segment.end())));
}

}  // namespace platform
