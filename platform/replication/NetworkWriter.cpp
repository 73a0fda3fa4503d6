#include "platform/replication/NetworkWriter.h"

namespace platform {

bool IsValidUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const uint8_t*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const uint8_t b = p[i];
    if (b < 0x80) {
      ++i;
      continue;
    }
    std::size_t len;
    uint32_t cp;
    if ((b & 0xE0) == 0xC0) {
      len = 2;
      cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      len = 3;
      cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      len = 4;
      cp = b & 0x07;
    } else {
      return false;
    }
    if (i + len > n) return false;
    for (std::size_t k = 1; k < len; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    static constexpr uint32_t kMinForLength[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinForLength[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

void NetworkWriter::WriteString(std::string_view utf8) {
  if (utf8.size() > wire::kMaxStringBytes)
    throw WireWriteError("NetworkWriter: a text of " + std::to_string(utf8.size()) +
                         " UTF-8 bytes is over the limit of " + std::to_string(wire::kMaxStringBytes) + " bytes");
  if (!IsValidUtf8(utf8)) throw WireWriteError("NetworkWriter: the text is not valid UTF-8");
  WriteUShort(static_cast<uint16_t>(utf8.size() + 1));
  WriteRaw(utf8.data(), utf8.size());
}

void NetworkWriter::WriteBytesAndSize(std::span<const uint8_t> bytes) {
  if (bytes.size() > wire::kMaxCollectionCount)
    throw WireWriteError("NetworkWriter: a byte array of " + std::to_string(bytes.size()) +
                         " bytes is over the limit of " + std::to_string(wire::kMaxCollectionCount));
  WriteUInt(static_cast<uint32_t>(bytes.size() + 1));
  WriteRaw(bytes);
}

}  // namespace platform
