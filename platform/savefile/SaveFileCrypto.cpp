/*
 * Encrypts and authenticates bytes with AES-256-GCM in two forms that share the same cipher
 * helpers. Encrypt and Decrypt handle a whole save file, deriving the key from the password and
 * the salt in the header. Seal and Unseal handle single entries under a key the caller already
 * holds, such as one from DeriveSealKey. Every derivation goes through DeriveKey, which looks in a
 * small process-wide cache under keyMutex before it runs PBKDF2.
 */
#include "platform/savefile/SaveFileCrypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>

#include "platform/savefile/SaveValue.h"

namespace platform::savefile_detail {

namespace {

constexpr char kMagic[4] = {'G', 'S', 'V', 'E'};
constexpr uint8_t kVersion = 1;
constexpr uint8_t kCipherAesGcm = 1;
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kKeySize = 32;
// The public constant spells out the nonce size as 12; this ties it to the value used here, 12 +
// 16 = 28.
static_assert(kSealOverhead == kNonceSize + kTagSize);

using Key = SealKey;

// Frees the context on every return, including when a cipher call fails halfway.
struct CtxDeleter {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter>;

// Reading a file again after writing it must not pay the key derivation twice: the keys of the
// last few (password, salt, rounds) are kept for the process's life.
struct DerivedKey {
  // Stands in for the password, so the cache does not hold the password itself.
  std::string fingerprint;
  std::array<unsigned char, kSaltSize> salt;
  uint32_t iterations;
  Key key;
};
std::mutex keyMutex;
std::deque<DerivedKey> keyCache;
constexpr std::size_t kKeyCacheSize = 8;

bool DeriveKey(const std::string& password, const unsigned char* salt, uint32_t iterations, Key& out) {
  std::string fp = PasswordFingerprint(password);
  {
    // The lock covers the scan but not the derivation, so a slow PBKDF2 run does not stall other
    // threads. Two threads that miss together both derive, and get the same key.
    std::lock_guard lock(keyMutex);
    for (const auto& k : keyCache)
      if (k.iterations == iterations && k.fingerprint == fp && std::memcmp(k.salt.data(), salt, kSaltSize) == 0) {
        out = k.key;
        return true;
      }
  }
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt, static_cast<int>(kSaltSize),
                        static_cast<int>(iterations), EVP_sha256(), static_cast<int>(kKeySize), out.data()) != 1)
    return false;
  DerivedKey entry;
  entry.fingerprint = std::move(fp);
  std::memcpy(entry.salt.data(), salt, kSaltSize);
  entry.iterations = iterations;
  entry.key = out;
  std::lock_guard lock(keyMutex);
  // Newest first; a hit does not move its entry, so the ninth key pushes out the one derived
  // earliest, not the one least used.
  keyCache.push_front(entry);
  if (keyCache.size() > kKeyCacheSize) {
    // Wipes the key before its memory is released; a plain memset there could be optimized away.
    OPENSSL_cleanse(keyCache.back().key.data(), kKeySize);
    keyCache.pop_back();
  }
  return true;
}

// AES-256-GCM over `n` bytes with `aadLen` bytes of additional data; `tag` is written on encrypt
// and checked on decrypt.
bool GcmEncrypt(const Key& key, const unsigned char* nonce, const unsigned char* aad, std::size_t aadLen,
                const unsigned char* in, std::size_t n, unsigned char* out, unsigned char* tag) {
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  // The additional-data call sets len too: with a 40-byte header and no payload it holds 40, so
  // the final call must use offset 0 when n is 0, not out + len.
  int len = 0, finalLen = 0;
  // The order matters: the nonce length is set before the nonce is given, additional data goes in
  // before the payload, and the tag can be fetched only after the final call. The first failure
  // ends the chain.
  return ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
         EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
         EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), nonce) == 1 &&
         (aadLen == 0 || EVP_EncryptUpdate(ctx.get(), nullptr, &len, aad, static_cast<int>(aadLen)) == 1) &&
         (n == 0 || EVP_EncryptUpdate(ctx.get(), out, &len, in, static_cast<int>(n)) == 1) &&
         EVP_EncryptFinal_ex(ctx.get(), out + (n == 0 ? 0 : len), &finalLen) == 1 &&
         EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag) == 1;
}

bool GcmDecrypt(const Key& key, const unsigned char* nonce, const unsigned char* aad, std::size_t aadLen,
                const unsigned char* in, std::size_t n, unsigned char* out, const unsigned char* tag) {
  // The control call takes a non-const pointer, so it gets a copy of the caller's const tag.
  unsigned char tagCopy[kTagSize];
  std::memcpy(tagCopy, tag, kTagSize);
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  int len = 0, finalLen = 0;
  // Plaintext is written to out before the final call checks the tag, so on false the caller must
  // discard out.
  return ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
         EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
         EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), nonce) == 1 &&
         (aadLen == 0 || EVP_DecryptUpdate(ctx.get(), nullptr, &len, aad, static_cast<int>(aadLen)) == 1) &&
         (n == 0 || EVP_DecryptUpdate(ctx.get(), out, &len, in, static_cast<int>(n)) == 1) &&
         EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tagCopy) == 1 &&
         EVP_DecryptFinal_ex(ctx.get(), out + (n == 0 ? 0 : len), &finalLen) == 1;
}

void PutU32(unsigned char* p, uint32_t v) {
  // Lowest byte first on any host: 10000 is 0x2710 and becomes 10 27 00 00 in hex.
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
uint32_t GetU32(const unsigned char* p) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(p[i]) << (8 * i);
  return v;
}

const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

}  // namespace

bool HasEncryptedMagic(std::string_view bytes) {
  // The size test comes first so that memcmp does not read past a shorter input.
  return bytes.size() >= sizeof kMagic && std::memcmp(bytes.data(), kMagic, sizeof kMagic) == 0;
}

std::string PasswordFingerprint(const std::string& password) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (EVP_Digest(password.data(), password.size(), md, &len, EVP_sha256(), nullptr) != 1)
    throw SaveFileError("SHA-256 is not available");
  // Raw digest bytes, 32 of them, not hex text; meant for comparing, not for printing.
  return std::string(reinterpret_cast<const char*>(md), len);
}

std::string Encrypt(std::string_view plaintext, const std::string& password, uint32_t iterations) {
  // OpenSSL takes lengths as int; this keeps the whole output, header and tag included, within
  // that range.
  if (plaintext.size() > static_cast<std::size_t>(INT32_MAX) - kHeaderSize - kTagSize)
    throw SaveFileWriteError("save data is too large to encrypt");
  // Zero-filled, which is what leaves header bytes 6 and 7 at zero; no line below sets them.
  std::string out(kHeaderSize + plaintext.size() + kTagSize, '\0');
  auto* p = reinterpret_cast<unsigned char*>(out.data());
  std::memcpy(p, kMagic, sizeof kMagic);
  p[4] = kVersion;
  p[5] = kCipherAesGcm;
  PutU32(p + 8, iterations);
  unsigned char* salt = p + 12;
  unsigned char* nonce = p + 28;
  // Salt and nonce must be in place before GcmEncrypt runs, because it authenticates all 40 header
  // bytes.
  if (RAND_bytes(salt, kSaltSize) != 1 || RAND_bytes(nonce, kNonceSize) != 1)
    throw SaveFileWriteError("the secure random source failed");
  Key key;
  if (!DeriveKey(password, salt, iterations, key)) throw SaveFileWriteError("key derivation failed");
  bool ok = GcmEncrypt(key, nonce, p, kHeaderSize, Bytes(plaintext), plaintext.size(), p + kHeaderSize,
                       p + kHeaderSize + plaintext.size());
  // Done before ok is tested, so the key is wiped on failure too.
  OPENSSL_cleanse(key.data(), key.size());
  if (!ok) throw SaveFileWriteError("encryption failed");
  return out;
}

std::string Decrypt(std::string_view bytes, const std::string& password, const std::string& path) {
  auto fail = [&](const std::string& why) -> SaveFileUnreadableError {
    return SaveFileUnreadableError("Save file '" + path + "' cannot be decrypted: " + why, path);
  };
  if (!HasEncryptedMagic(bytes)) throw fail("it is not an encrypted save file");
  // An empty plaintext gives exactly 56 bytes. Checking this first keeps the header reads in
  // bounds and the subtractions below from wrapping.
  if (bytes.size() < kHeaderSize + kTagSize) throw fail("it is truncated");
  const unsigned char* p = Bytes(bytes);
  if (p[4] != kVersion) throw fail("unknown format version " + std::to_string(p[4]));
  if (p[5] != kCipherAesGcm) throw fail("unknown cipher " + std::to_string(p[5]));
  uint32_t iterations = GetU32(p + 8);
  // The header can be authenticated only with the key, and the key needs this count, so its range
  // is checked on its own first.
  if (iterations < kMinIterations || iterations > kMaxIterations)
    throw fail("damaged header: " + std::to_string(iterations) + " key derivation rounds");
  if (bytes.size() - kHeaderSize - kTagSize > static_cast<std::size_t>(INT32_MAX)) throw fail("it is too large");

  Key key;
  if (!DeriveKey(password, p + 12, iterations, key)) throw fail("key derivation failed");
  // A 100-byte file holds 100 - 40 - 16 = 44 bytes of ciphertext at offset 40, with the tag at 84.
  const std::size_t n = bytes.size() - kHeaderSize - kTagSize;
  std::string plain(n, '\0');
  auto* out = reinterpret_cast<unsigned char*>(plain.data());
  bool ok = GcmDecrypt(key, p + 28, p, kHeaderSize, p + kHeaderSize, n, out, p + kHeaderSize + n);
  OPENSSL_cleanse(key.data(), key.size());
  if (!ok) {
    // These bytes failed authentication, so they are wiped and not returned. GCM cannot tell a
    // wrong password from changed data, hence the double message.
    OPENSSL_cleanse(plain.data(), plain.size());
    throw fail("wrong password or damaged file");
  }
  return plain;
}

void RandomBytes(unsigned char* out, std::size_t n) {
  if (n > 0 && RAND_bytes(out, static_cast<int>(n)) != 1) throw SaveFileWriteError("the secure random source failed");
}

bool DeriveSealKey(const std::string& password, const unsigned char* salt, uint32_t iterations, SealKey& out) {
  return DeriveKey(password, salt, iterations, out);
}

std::string Seal(const SealKey& key, std::string_view aad, std::string_view plaintext) {
  if (plaintext.size() > static_cast<std::size_t>(INT32_MAX) || aad.size() > static_cast<std::size_t>(INT32_MAX))
    throw SaveFileWriteError("entry is too large to encrypt");
  // A 5-byte plaintext gives 33 bytes: nonce at 0, ciphertext at 12, tag at 17.
  std::string out(kSealOverhead + plaintext.size(), '\0');
  auto* p = reinterpret_cast<unsigned char*>(out.data());
  // Drawn anew for each entry, because GCM loses its protection when a nonce repeats under one
  // key.
  RandomBytes(p, kNonceSize);
  if (!GcmEncrypt(key, p, Bytes(aad), aad.size(), Bytes(plaintext), plaintext.size(), p + kNonceSize,
                  p + kNonceSize + plaintext.size()))
    throw SaveFileWriteError("encryption failed");
  return out;
}

std::optional<std::string> Unseal(const SealKey& key, std::string_view aad, std::string_view sealed) {
  // The lower bound is tested first, so the subtraction after it cannot wrap; exactly 28 bytes is
  // a valid length, for an empty plaintext.
  if (sealed.size() < kSealOverhead || sealed.size() - kSealOverhead > static_cast<std::size_t>(INT32_MAX) ||
      aad.size() > static_cast<std::size_t>(INT32_MAX))
    return std::nullopt;
  const std::size_t n = sealed.size() - kSealOverhead;
  const unsigned char* p = Bytes(sealed);
  std::string plain(n, '\0');
  // The additional data must be the same bytes that were given to Seal, or the tag does not match
  // and the result is none.
  if (!GcmDecrypt(key, p, Bytes(aad), aad.size(), p + kNonceSize, n, reinterpret_cast<unsigned char*>(plain.data()),
                  p + kNonceSize + n)) {
    OPENSSL_cleanse(plain.data(), plain.size());
    return std::nullopt;
  }
  return plain;
}

}  // namespace platform::savefile_detail
