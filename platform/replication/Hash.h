#pragma once
// The stable hashes of the wire: remote calls and message types are known to both peers by the
// 32-bit FNV-1a hash of a text, of which the low 16 bits travel.
#include <cstdint>
#include <string_view>

namespace platform {

// FNV-1a over the low 8 bits of each UTF-16 unit of the text (given as UTF-8), the peers' rule for
// texts with characters above 255. Usable at build time, so senders carry constants.
constexpr uint32_t Fnv1a32(std::string_view utf8) {
  uint32_t hash = 0x811C9DC5u;
  auto mix = [&hash](uint32_t unit) {
    hash ^= unit & 0xFFu;
    hash *= 0x01000193u;
  };
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto b0 = static_cast<uint8_t>(utf8[i]);
    std::size_t len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
    bool ok = len != 0 && i + len <= utf8.size();
    for (std::size_t k = 1; ok && k < len; ++k) ok = (static_cast<uint8_t>(utf8[i + k]) & 0xC0) == 0x80;
    if (!ok || len == 1) {
      mix(b0);  // ASCII, or a stray byte taken as it is
      ++i;
      continue;
    }
    uint32_t cp = b0 & (0x7Fu >> len);
    for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<uint8_t>(utf8[i + k]) & 0x3Fu);
    if (cp >= 0x10000) {
      cp -= 0x10000;
      mix(0xD800u + (cp >> 10));
      mix(0xDC00u + (cp & 0x3FFu));
    } else {
      mix(cp);
    }
    i += len;
  }
  return hash;
}

constexpr uint16_t LowBits16(uint32_t hash) { return static_cast<uint16_t>(hash & 0xFFFFu); }

// The function id of a remote call: the low 16 bits of the hash of its signature text.
constexpr uint16_t FunctionId(std::string_view signature) { return LowBits16(Fnv1a32(signature)); }

}  // namespace platform
