#pragma once
// The sealed message layer of the UDP transport.
//
// Handshake, on the reliable channel, before anything else:
//   client -> server  "GSC1", the client's ephemeral X25519 key (32)
//   server -> client  "GSS1", the server's ephemeral X25519 key (32), its long-term Ed25519 key (32),
//                     the Ed25519 signature (64) of the context label and the three keys above
//   client -> server  an empty sealed message: proof that the client holds the session keys
// The client checks the long-term key against its pins and the signature, so only the holder of the
// pinned key can have answered this client's own ephemeral key; both sides then derive one key per
// direction with crypto_kx. Ephemeral keys on both sides give forward secrecy.
//
// Each message afterwards: the sender's counter for that channel (u64, little-endian), then the
// message sealed with XChaCha20-Poly1305 IETF under the direction's key, with a nonce made of the
// counter and the channel. A receiver takes a reliable message only with a counter above the last
// one taken, and an unreliable one only once, within a sliding window; a message that fails either
// test or its tag is dropped and the rest of the traffic goes on.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/transport/TransportSecurity.h"

namespace platform {

inline constexpr std::size_t kSealOverhead = 8 + 16;
inline constexpr std::size_t kClientHelloSize = 4 + 32;
inline constexpr std::size_t kServerHelloSize = 4 + 32 + 32 + 64;

// Counters of the reliable channel: each must be above the last one taken.
class IncreasingCounter {
 public:
  bool Fresh(uint64_t counter) const { return !any_ || counter > last_; }
  void Take(uint64_t counter) {
    last_ = counter;
    any_ = true;
  }

 private:
  uint64_t last_ = 0;
  bool any_ = false;
};

// Counters of the unreliable channel: each taken once, and none older than the window.
class ReplayWindow {
 public:
  static constexpr uint64_t kSize = 64;
  bool Fresh(uint64_t counter) const;
  void Take(uint64_t counter);

 private:
  uint64_t highest_ = 0;
  uint64_t seen_ = 0;  // bit i: highest_ - i was taken
  bool any_ = false;
};

// A server's long-term signing key; wiped when it goes.
class DatagramServerKey {
 public:
  // From the 32-byte seed of an Ed25519 private key.
  static std::shared_ptr<const DatagramServerKey> FromSeed(std::span<const uint8_t, 32> seed);
  // From an Ed25519 private key in a PEM file; null with `error` set when it cannot be used.
  static std::shared_ptr<const DatagramServerKey> FromPemFile(const std::string& path, std::string& error);
  ~DatagramServerKey();
  DatagramServerKey(const DatagramServerKey&) = delete;
  DatagramServerKey& operator=(const DatagramServerKey&) = delete;

  const std::array<uint8_t, 32>& publicKey() const { return public_; }
  KeyPin pin() const;

 private:
  DatagramServerKey() = default;
  friend class DatagramSession;
  std::array<uint8_t, 32> public_{};
  std::array<uint8_t, 64> secret_{};
};

// One end of a sealed session. Keys are wiped when it goes.
class DatagramSession {
 public:
  DatagramSession();
  ~DatagramSession();
  DatagramSession(const DatagramSession&) = delete;
  DatagramSession& operator=(const DatagramSession&) = delete;

  // Client: the first message, with a new ephemeral key.
  std::vector<uint8_t> ClientHello();
  // Client: the server's answer. Answers an empty string once the keys are ready, else why the
  // server is refused. The caller then sends Finished().
  std::string AcceptServerHello(std::span<const uint8_t> hello, const std::vector<KeyPin>& trusted);
  // Client: the key confirmation, sealed on the reliable channel.
  std::vector<uint8_t> Finished();

  // Server: the client's first message; fills `answer` and readies the keys. Answers an empty string
  // or why the peer is refused.
  std::string AcceptClientHello(std::span<const uint8_t> hello, const DatagramServerKey& key,
                                std::vector<uint8_t>& answer);
  // Server: whether `sealed` is the client's key confirmation.
  bool AcceptFinished(std::span<const uint8_t> sealed);

  bool ready() const { return ready_; }

  // Seals `plain` on `channel` into `out`, which holds plain.size() + kSealOverhead bytes. False
  // without keys, on an unknown channel, or once the channel's counter is spent.
  bool Seal(int channel, std::span<const uint8_t> plain, uint8_t* out);

  enum class OpenResult { Ok, Forged, Replayed };
  // Opens a sealed message into `plain` (resized to fit). Forged: too short, an unknown channel or a
  // bad tag; Replayed: a counter already taken or too old. Neither moves the replay state.
  OpenResult Open(int channel, std::span<const uint8_t> sealed, std::vector<uint8_t>& plain);

 private:
  std::array<uint8_t, 32> ephemeralPublic_{};
  std::array<uint8_t, 32> ephemeralSecret_{};
  std::array<uint8_t, 32> rxKey_{};
  std::array<uint8_t, 32> txKey_{};
  uint64_t txCounter_[2] = {0, 0};
  IncreasingCounter reliable_;
  ReplayWindow unreliable_;
  bool helloSent_ = false;
  bool ready_ = false;
};

}  // namespace platform
