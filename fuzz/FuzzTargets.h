#pragma once
// The fuzz targets: each takes one input and runs it through a reader of outside data, aborting the
// process when that reader breaks a rule no input may break. libFuzzer calls them (FuzzEntry.cpp,
// built with GAME_FUZZ) and the corpus replay test calls them on every saved input.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace fuzz {

// Bytes as the transport hands them to the server, through the message dispatch to every handler
// and remote call the server has.
int ServerInbound(const uint8_t* data, std::size_t size);
// Record JSON, as the store and the data tables read it.
int RecordJson(const uint8_t* data, std::size_t size);
// The settings file, plain and encrypted, and the deployment settings file.
int SettingsFile(const uint8_t* data, std::size_t size);
// The version manifest of the data files, as downloaded.
int VersionManifest(const uint8_t* data, std::size_t size);
// The market filters' hand-written wire readers.
int MarketFilter(const uint8_t* data, std::size_t size);
// A downloaded news picture: its address check, header size and decode.
int NewsPicture(const uint8_t* data, std::size_t size);

struct Target {
  std::string_view name;  // also the folder of its corpus: fuzz/corpus/<name>
  int (*run)(const uint8_t* data, std::size_t size);
};
std::span<const Target> Targets();

// Ends the process with `what` when `holds` is false: the fuzzer saves the input that did it.
void Require(bool holds, std::string_view what);

// Takes an input apart: bytes and numbers from the front, the rest as it is.
class Input {
 public:
  Input(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  std::size_t left() const { return size_ - at_; }
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  uint16_t U16() {
    const uint16_t low = Byte();
    return static_cast<uint16_t>(low | (Byte() << 8));
  }
  // Up to `count` bytes.
  std::span<const uint8_t> Take(std::size_t count) {
    const std::size_t n = count < left() ? count : left();
    std::span<const uint8_t> out(data_ + at_, n);
    at_ += n;
    return out;
  }
  std::span<const uint8_t> Rest() { return Take(left()); }

 private:
  const uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace fuzz
