#pragma once
// The wire reader over a byte slice it does not own. Every read is checked against the bytes that
// remain; any failure throws WireReadError, which the replication layer turns into "drop the message
// and close that connection".
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/records/Nullable.h"
#include "platform/replication/NetworkWriter.h"

namespace platform {

class WireReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class NetworkReader {
 public:
  // Nested records deeper than this fail the read: a peer cannot exhaust the stack.
  static constexpr int kMaxDepth = 64;

  NetworkReader() = default;
  explicit NetworkReader(std::span<const uint8_t> data) : data_(data) {}
  // The reader does not own its bytes: a temporary buffer would be gone before the first read.
  explicit NetworkReader(std::vector<uint8_t>&&) = delete;

  void SetBuffer(std::span<const uint8_t> data) {
    data_ = data;
    position_ = 0;
  }
  std::size_t Position() const { return position_; }
  void SetPosition(std::size_t position) {
    if (position > data_.size()) throw WireReadError("NetworkReader: position past the end of the data");
    position_ = position;
  }
  std::size_t Capacity() const { return data_.size(); }
  std::size_t Remaining() const { return data_.size() - position_; }

  uint8_t ReadByte() { return ReadBlittable<uint8_t>(); }
  int8_t ReadSByte() { return ReadBlittable<int8_t>(); }
  // Any non-zero byte is true.
  bool ReadBool() { return ReadBlittable<uint8_t>() != 0; }
  uint16_t ReadUShort() { return ReadBlittable<uint16_t>(); }
  int16_t ReadShort() { return ReadBlittable<int16_t>(); }
  uint32_t ReadUInt() { return ReadBlittable<uint32_t>(); }
  int32_t ReadInt() { return ReadBlittable<int32_t>(); }
  uint64_t ReadULong() { return ReadBlittable<uint64_t>(); }
  int64_t ReadLong() { return ReadBlittable<int64_t>(); }
  float ReadFloat() { return ReadBlittable<float>(); }
  double ReadDouble() { return ReadBlittable<double>(); }
  uint64_t ReadVarUInt();

  template <class T>
  T ReadBlittable() {
    static_assert(std::is_arithmetic_v<T>);
    Require(sizeof(T));
    T v;
    if constexpr (std::endian::native == std::endian::big && sizeof(T) > 1) {
      uint8_t raw[sizeof(T)];
      for (std::size_t i = 0; i < sizeof(T); ++i) raw[i] = data_[position_ + sizeof(T) - 1 - i];
      std::memcpy(&v, raw, sizeof(T));
    } else {
      std::memcpy(&v, data_.data() + position_, sizeof(T));
    }
    position_ += sizeof(T);
    return v;
  }

  // The next `count` bytes as a view into the buffer (no copy).
  std::span<const uint8_t> ReadSpan(std::size_t count) {
    Require(count);
    auto s = data_.subspan(position_, count);
    position_ += count;
    return s;
  }

  // Texts: null for the prefix 0; strict UTF-8.
  Str ReadString();
  // Byte arrays: null for the prefix 0. The segment form is a view into the buffer.
  ByteArray ReadBytesAndSize();
  // False for a null array; `out` is then empty.
  bool ReadBytesSegment(std::span<const uint8_t>& out);

  // Any value with a wire form (WireCodec.h).
  template <class T>
  T Read();
  template <class T>
  void ReadInto(T& out);

  // Fails with an end-of-data error unless `count` bytes remain.
  void Require(std::size_t count) const {
    if (count > Remaining())
      throw WireReadError("NetworkReader: end of data: " + std::to_string(count) + " bytes needed, " +
                          std::to_string(Remaining()) + " left");
  }

  // Nesting guard for composite readers.
  class DepthScope {
   public:
    explicit DepthScope(NetworkReader& r) : r_(r) {
      if (++r_.depth_ > kMaxDepth) {
        --r_.depth_;
        throw WireReadError("NetworkReader: values nested too deeply");
      }
    }
    ~DepthScope() { --r_.depth_; }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;

   private:
    NetworkReader& r_;
  };

 private:
  std::span<const uint8_t> data_;
  std::size_t position_ = 0;
  int depth_ = 0;
};

}  // namespace platform
