#pragma once
// The encrypted form of a save file (used by SaveFile.cpp; OpenSSL stays in the .cpp).
//
//   offset  size  content
//   0       4     magic "GSVE"
//   4       1     format version (1)
//   5       1     cipher (1: AES-256-GCM with a PBKDF2-HMAC-SHA256 key)
//   6       2     zero
//   8       4     PBKDF2 iterations, little-endian
//   12      16    salt
//   28      12    nonce
//   40      n     ciphertext
//   40+n    16    GCM tag
// The 40 header bytes are the additional authenticated data.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::savefile_detail {

constexpr std::size_t kHeaderSize = 40;
constexpr std::size_t kTagSize = 16;
// The rounds a header may ask for: a tenth to ten times what this build writes (SaveFile's
// kPbkdf2Iterations, 10,000). A header outside is damaged or tampered with, and refused unread: a
// changed count must not make every load pay for millions of rounds.
constexpr uint32_t kMinIterations = 1'000;
constexpr uint32_t kMaxIterations = 100'000;

// True when the bytes start like an encrypted save file.
bool HasEncryptedMagic(std::string_view bytes);

// New salt and nonce each call. Throws SaveFileWriteError when the random source or cipher fails.
std::string Encrypt(std::string_view plaintext, const std::string& password, uint32_t iterations);
// Throws SaveFileUnreadableError (message names `path`) unless the bytes are ours, unchanged and
// written with this password.
std::string Decrypt(std::string_view bytes, const std::string& password, const std::string& path);

// Entries sealed one by one under a key derived once (the journal of platform/savefile/SealedJournal.h):
// each is nonce (12) | ciphertext | GCM tag (16), with the caller's additional authenticated data.
constexpr std::size_t kSaltSize = 16;
constexpr std::size_t kSealOverhead = 12 + kTagSize;
using SealKey = std::array<unsigned char, 32>;
// Throws SaveFileWriteError when the secure random source fails.
void RandomBytes(unsigned char* out, std::size_t n);
// `salt` holds kSaltSize bytes. False when the derivation fails.
bool DeriveSealKey(const std::string& password, const unsigned char* salt, uint32_t iterations, SealKey& out);
// Throws SaveFileWriteError when the cipher fails.
std::string Seal(const SealKey& key, std::string_view aad, std::string_view plaintext);
// None unless the entry was sealed with this key and these data, unchanged.
std::optional<std::string> Unseal(const SealKey& key, std::string_view aad, std::string_view sealed);

// SHA-256 of the password: tells cached contents of one password from another's.
std::string PasswordFingerprint(const std::string& password);

}  // namespace platform::savefile_detail
