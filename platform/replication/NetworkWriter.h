#pragma once
// The wire writer: values appended to a growable byte buffer, little-endian, nothing aligned or
// padded. The primitive forms are here; records, lists and the other composite forms are the
// generic templates of WireCodec.h, reached through Write<T>.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/records/Nullable.h"

namespace platform {

// A value that cannot be written (a text over the length limit, invalid UTF-8, a list over the count
// limit, a date that has no OLE form). Nothing of the value should be sent.
class WireWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A byte array on the wire (u32 count + 1, 0 for null), as opposed to a list of bytes (i32 count).
class ByteArray : public List<uint8_t> {
 public:
  using List<uint8_t>::List;
  ByteArray() = default;
  ByteArray(List<uint8_t> v) : List<uint8_t>(std::move(v)) {}  // NOLINT
};

namespace wire {
constexpr std::size_t kMaxStringBytes = 65534;         // the prefix N + 1 must fit in a u16
constexpr std::size_t kMaxCollectionCount = 16777216;  // elements of a list, bytes of a byte array
}  // namespace wire

class NetworkWriter {
 public:
  NetworkWriter() : buffer_(1500) {}

  std::size_t Position() const { return size_; }
  void Reset() { size_ = 0; }
  std::span<const uint8_t> ToSpan() const { return {buffer_.data(), size_}; }
  std::vector<uint8_t> ToArray() const {
    return {buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(size_)};
  }

  void WriteByte(uint8_t v) { *Take(1) = v; }
  void WriteSByte(int8_t v) { WriteBlittable(v); }
  void WriteBool(bool v) { *Take(1) = v ? 1 : 0; }
  void WriteUShort(uint16_t v) { WriteBlittable(v); }
  void WriteShort(int16_t v) { WriteBlittable(v); }
  void WriteUInt(uint32_t v) { WriteBlittable(v); }
  void WriteInt(int32_t v) { WriteBlittable(v); }
  void WriteULong(uint64_t v) { WriteBlittable(v); }
  void WriteLong(int64_t v) { WriteBlittable(v); }
  void WriteFloat(float v) { WriteBlittable(v); }
  void WriteDouble(double v) { WriteBlittable(v); }
  // A variable-length unsigned integer (7 bits a byte, low bits first): the framing's lengths.
  void WriteVarUInt(uint64_t v) {
    while (v >= 0x80) {
      WriteByte(static_cast<uint8_t>(v | 0x80));
      v >>= 7;
    }
    WriteByte(static_cast<uint8_t>(v));
  }

  // Any integer or floating-point value as its raw little-endian bytes.
  template <class T>
  void WriteBlittable(T v) {
    static_assert(std::is_arithmetic_v<T>);
    uint8_t* at = Take(sizeof(T));
    if constexpr (std::endian::native == std::endian::big && sizeof(T) > 1) {
      uint8_t raw[sizeof(T)];
      std::memcpy(raw, &v, sizeof(T));
      for (std::size_t i = 0; i < sizeof(T); ++i) at[i] = raw[sizeof(T) - 1 - i];
    } else {
      std::memcpy(at, &v, sizeof(T));
    }
  }

  // Raw bytes with no prefix.
  void WriteRaw(const void* data, std::size_t count) {
    if (count == 0) return;
    std::memcpy(Take(count), data, count);
  }
  void WriteRaw(std::span<const uint8_t> data) { WriteRaw(data.data(), data.size()); }

  // Texts: u16 0 for null, else N + 1 and the N bytes of strict UTF-8. Fails over 65,534 bytes.
  void WriteString(std::string_view utf8);
  void WriteString(const Str& s) {
    if (s.IsNull())
      WriteNullString();
    else
      WriteString(std::string_view(s));
  }
  void WriteString(const char* s) {
    if (!s)
      WriteNullString();
    else
      WriteString(std::string_view(s));
  }
  void WriteNullString() { WriteUShort(0); }

  // Byte arrays: u32 0 for null, else count + 1 and the bytes.
  void WriteBytesAndSize(std::span<const uint8_t> bytes);
  void WriteBytesAndSize(const ByteArray& bytes) {
    if (bytes.IsNull())
      WriteNullBytes();
    else
      WriteBytesAndSize(std::span<const uint8_t>(bytes.data(), bytes.size()));
  }
  void WriteNullBytes() { WriteUInt(0); }

  // Any value with a wire form (WireCodec.h).
  template <class T>
  void Write(const T& value);

 private:
  // The next `count` bytes of the buffer, now written. The buffer is kept at its full size, so a
  // write is a bounds test and a copy; it grows geometrically and never shrinks.
  uint8_t* Take(std::size_t count) {
    if (count > buffer_.size() - size_) Grow(count);
    uint8_t* at = buffer_.data() + size_;
    size_ += count;
    return at;
  }
  void Grow(std::size_t count);

  std::vector<uint8_t> buffer_;
  std::size_t size_ = 0;
};

// True when `text` is well-formed UTF-8: no overlong forms, no surrogate code points, nothing above
// U+10FFFF, no cut sequences.
bool IsValidUtf8(std::string_view text);

}  // namespace platform
