/*
 * Runs both ends of a sealed UDP session on libsodium. The hello exchange fills rxKey_ and txKey_
 * and sets ready_, and until then Seal and Open refuse to work. A client calls ClientHello,
 * AcceptServerHello and Finished in that order, while a server calls AcceptClientHello and then
 * AcceptFinished. Both ends build the signed bytes with Transcript and the nonces with Nonce, so a
 * change to either must reach both peers together. Nothing locks a session's counters, so calls on
 * one session must not overlap.
 */
#include "platform/transport/SecureDatagram.h"

#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <mutex>

#include "platform/transport/DevelopmentKeys.h"

namespace platform {

namespace {

constexpr uint8_t kClientMagic[4] = {'G', 'S', 'C', '1'};
constexpr uint8_t kServerMagic[4] = {'G', 'S', 'S', '1'};
constexpr char kSignatureContext[] = "game transport udp handshake v1";

// The code below copies and offsets by plain numbers such as 32, 36 and 68; these checks stop the
// build if the library's sizes differ.
static_assert(crypto_kx_PUBLICKEYBYTES == 32 && crypto_kx_SECRETKEYBYTES == 32 && crypto_kx_SESSIONKEYBYTES == 32);
static_assert(crypto_sign_PUBLICKEYBYTES == 32 && crypto_sign_SECRETKEYBYTES == 64 && crypto_sign_BYTES == 64);
static_assert(crypto_aead_xchacha20poly1305_ietf_KEYBYTES == 32);
static_assert(crypto_aead_xchacha20poly1305_ietf_ABYTES + 8 == kSealOverhead);
static_assert(kServerHelloSize == 4 + 32 + 32 + crypto_sign_BYTES);

void InitSodium() {
  static std::once_flag once;
  std::call_once(once, [] {
    // sodium_init answers 1 when the library is already set up, so only a negative result is a
    // failure.
    if (sodium_init() < 0) std::abort();  // no safe randomness: nothing may be sealed
  });
}

// What the server signs: the context label and the keys that make this session.
std::array<uint8_t, sizeof kSignatureContext + 96> Transcript(const uint8_t* clientEphemeral,
                                                              const uint8_t* serverEphemeral,
                                                              const uint8_t* serverLongTerm) {
  // Every part has a fixed width, so no lengths are needed between them. The label takes 32 bytes
  // with its terminating zero, and the keys start at 32, 64 and 96, 128 bytes in all.
  std::array<uint8_t, sizeof kSignatureContext + 96> t{};
  std::memcpy(t.data(), kSignatureContext, sizeof kSignatureContext);
  std::memcpy(t.data() + sizeof kSignatureContext, clientEphemeral, 32);
  std::memcpy(t.data() + sizeof kSignatureContext + 32, serverEphemeral, 32);
  std::memcpy(t.data() + sizeof kSignatureContext + 64, serverLongTerm, 32);
  return t;
}

// Both channels share one key and count from 0, so the channel byte keeps their nonces apart.
// Counter 258 on channel 1 gives bytes 2, 1, six zeros, then 1; the rest stay zero.
void Nonce(uint64_t counter, int channel, uint8_t (&nonce)[crypto_aead_xchacha20poly1305_ietf_NPUBBYTES]) {
  std::memset(nonce, 0, sizeof nonce);
  for (int i = 0; i < 8; ++i) nonce[i] = static_cast<uint8_t>(counter >> (8 * i));
  nonce[8] = static_cast<uint8_t>(channel);
}

}  // namespace

// ---- replay state ----

bool ReplayWindow::Fresh(uint64_t counter) const {
  if (!any_ || counter > highest_) return true;
  const uint64_t age = highest_ - counter;
  // The age is tested first because shifting a 64-bit value by 64 or more is undefined. With
  // highest_ at 100, counter 37 (age 63) can still pass and 36 (age 64) cannot.
  return age < kSize && !(seen_ >> age & 1);
}

void ReplayWindow::Take(uint64_t counter) {
  if (!any_) {
    any_ = true;
    highest_ = counter;
    seen_ = 1;
    return;
  }
  if (counter > highest_) {
    const uint64_t shift = counter - highest_;
    // Moves the older marks up so bit 0 can stand for the new highest. From 10 alone, taking 13
    // shifts by 3 and leaves binary 1001: 13 and 10 taken.
    seen_ = shift >= kSize ? 0 : seen_ << shift;
    seen_ |= 1;
    highest_ = counter;
    return;
  }
  const uint64_t age = highest_ - counter;
  if (age < kSize) seen_ |= uint64_t{1} << age;
}

// ---- server key ----

std::shared_ptr<const DatagramServerKey> DatagramServerKey::FromSeed(std::span<const uint8_t, 32> seed) {
  // A key may be made before any session exists, so the library is set up here too.
  InitSodium();
  std::shared_ptr<DatagramServerKey> key(new DatagramServerKey);
  crypto_sign_seed_keypair(key->public_.data(), key->secret_.data(), seed.data());
  return key;
}

std::shared_ptr<const DatagramServerKey> DatagramServerKey::FromPemFile(const std::string& path, std::string& error) {
  std::array<uint8_t, 32> seed{};
  error = ReadEd25519Seed(path, seed);
  std::shared_ptr<const DatagramServerKey> key = error.empty() ? FromSeed(seed) : nullptr;
  // Runs whether or not a key came out, so the seed does not linger on the stack.
  sodium_memzero(seed.data(), seed.size());
  return key;
}

DatagramServerKey::~DatagramServerKey() { sodium_memzero(secret_.data(), secret_.size()); }

KeyPin DatagramServerKey::pin() const { return PinOfEd25519(public_); }

// ---- session ----

DatagramSession::DatagramSession() { InitSodium(); }

DatagramSession::~DatagramSession() {
  sodium_memzero(ephemeralSecret_.data(), ephemeralSecret_.size());
  sodium_memzero(rxKey_.data(), rxKey_.size());
  sodium_memzero(txKey_.data(), txKey_.size());
}

std::vector<uint8_t> DatagramSession::ClientHello() {
  // A repeated call replaces the key pair, so an answer to the earlier hello no longer verifies.
  crypto_kx_keypair(ephemeralPublic_.data(), ephemeralSecret_.data());
  helloSent_ = true;
  ready_ = false;
  std::vector<uint8_t> hello(kClientHelloSize);
  std::memcpy(hello.data(), kClientMagic, 4);
  std::memcpy(hello.data() + 4, ephemeralPublic_.data(), 32);
  return hello;
}

std::string DatagramSession::AcceptServerHello(std::span<const uint8_t> hello, const std::vector<KeyPin>& trusted) {
  // A refusal below leaves both flags as they were, so a valid answer arriving later can still be
  // accepted.
  if (!helloSent_ || ready_) return "unexpected handshake message";
  if (hello.size() != kServerHelloSize || std::memcmp(hello.data(), kServerMagic, 4) != 0)
    return "the server did not answer the secure handshake";
  const uint8_t* serverEphemeral = hello.data() + 4;
  const uint8_t* longTerm = hello.data() + 36;
  const uint8_t* signature = hello.data() + 68;
  const KeyPin pin = PinOfEd25519(std::span<const uint8_t, 32>(longTerm, 32));
  // The signature only proves possession of the key sent beside it; the pin ties that key to an
  // expected server. An empty list refuses every server.
  if (std::find(trusted.begin(), trusted.end(), pin) == trusted.end())
    return "the server's key " + PinText(pin) + " is not a pinned key";
  const auto transcript = Transcript(ephemeralPublic_.data(), serverEphemeral, longTerm);
  if (crypto_sign_verify_detached(signature, transcript.data(), transcript.size(), longTerm) != 0)
    return "the server's handshake signature is not valid";
  if (crypto_kx_client_session_keys(rxKey_.data(), txKey_.data(), ephemeralPublic_.data(), ephemeralSecret_.data(),
                                    serverEphemeral) != 0)
    return "the server's ephemeral key is not usable";
  sodium_memzero(ephemeralSecret_.data(), ephemeralSecret_.size());
  ready_ = true;
  return {};
}

std::vector<uint8_t> DatagramSession::Finished() {
  // An empty message seals to 24 bytes, the counter and the tag. It uses up a reliable counter
  // like any other message.
  std::vector<uint8_t> sealed(kSealOverhead);
  if (!Seal(0, {}, sealed.data())) sealed.clear();
  return sealed;
}

std::string DatagramSession::AcceptClientHello(std::span<const uint8_t> hello, const DatagramServerKey& key,
                                               std::vector<uint8_t>& answer) {
  if (helloSent_ || ready_) return "unexpected handshake message";
  if (hello.size() != kClientHelloSize || std::memcmp(hello.data(), kClientMagic, 4) != 0)
    return "the peer did not open a secure session";
  const uint8_t* clientEphemeral = hello.data() + 4;
  crypto_kx_keypair(ephemeralPublic_.data(), ephemeralSecret_.data());
  const bool derived = crypto_kx_server_session_keys(rxKey_.data(), txKey_.data(), ephemeralPublic_.data(),
                                                     ephemeralSecret_.data(), clientEphemeral) == 0;
  // Wiped before the result is looked at, so a refused peer leaves no secret behind either.
  sodium_memzero(ephemeralSecret_.data(), ephemeralSecret_.size());
  if (!derived) return "the peer's ephemeral key is not usable";
  answer.resize(kServerHelloSize);
  std::memcpy(answer.data(), kServerMagic, 4);
  std::memcpy(answer.data() + 4, ephemeralPublic_.data(), 32);
  std::memcpy(answer.data() + 36, key.public_.data(), 32);
  const auto transcript = Transcript(clientEphemeral, ephemeralPublic_.data(), key.public_.data());
  crypto_sign_detached(answer.data() + 68, nullptr, transcript.data(), transcript.size(), key.secret_.data());
  helloSent_ = true;
  // Ready means the keys are derived, not that the client has shown it holds them; that proof
  // comes with AcceptFinished.
  ready_ = true;
  return {};
}

bool DatagramSession::AcceptFinished(std::span<const uint8_t> sealed) {
  std::vector<uint8_t> plain;
  // The size is tested first, so a message of another length does not reach Open or use up a
  // counter.
  return sealed.size() == kSealOverhead && Open(0, sealed, plain) == OpenResult::Ok && plain.empty();
}

bool DatagramSession::Seal(int channel, std::span<const uint8_t> plain, uint8_t* out) {
  if (!ready_ || (channel != 0 && channel != 1)) return false;
  uint64_t& counter = txCounter_[channel];
  // Stops before the counter could wrap to 0 and repeat a nonce under the same key.
  if (counter == std::numeric_limits<uint64_t>::max()) return false;
  const uint64_t n = counter++;
  for (int i = 0; i < 8; ++i) out[i] = static_cast<uint8_t>(n >> (8 * i));
  uint8_t nonce[crypto_aead_xchacha20poly1305_ietf_NPUBBYTES];
  Nonce(n, channel, nonce);
  unsigned long long sealedSize = 0;
  // The counter travels in the clear but feeds the nonce, so altering it makes the tag fail. 100
  // plain bytes fill 124 bytes of `out`.
  crypto_aead_xchacha20poly1305_ietf_encrypt(out + 8, &sealedSize, plain.data(), plain.size(), nullptr, 0, nullptr,
                                             nonce, txKey_.data());
  return true;
}

DatagramSession::OpenResult DatagramSession::Open(int channel, std::span<const uint8_t> sealed,
                                                  std::vector<uint8_t>& plain) {
  plain.clear();
  // The length test also keeps the subtraction that sizes `plain` from wrapping below zero.
  if (!ready_ || (channel != 0 && channel != 1) || sealed.size() < kSealOverhead) return OpenResult::Forged;
  uint64_t counter = 0;
  for (int i = 0; i < 8; ++i) counter |= static_cast<uint64_t>(sealed[i]) << (8 * i);
  const bool fresh = channel == 0 ? reliable_.Fresh(counter) : unreliable_.Fresh(counter);
  // Checked before decrypting, so a stale counter reports Replayed even when the tag is bad too.
  if (!fresh) return OpenResult::Replayed;
  uint8_t nonce[crypto_aead_xchacha20poly1305_ietf_NPUBBYTES];
  Nonce(counter, channel, nonce);
  plain.resize(sealed.size() - kSealOverhead);
  unsigned long long size = 0;
  if (crypto_aead_xchacha20poly1305_ietf_decrypt(plain.data(), &size, nullptr, sealed.data() + 8, sealed.size() - 8,
                                                 nullptr, 0, nonce, rxKey_.data()) != 0) {
    plain.clear();
    return OpenResult::Forged;
  }
  plain.resize(static_cast<std::size_t>(size));
  // Only an authentic message moves the replay state, so a forged counter cannot shut the window.
  if (channel == 0)
    reliable_.Take(counter);
  else
    unreliable_.Take(counter);
  return OpenResult::Ok;
}

}  // namespace platform
