#include "data/persistence/SecretHash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <charconv>
#include <stdexcept>
#include <vector>

#include "core/utils/Base64.h"

namespace KDR::Persistence {

namespace {

constexpr std::string_view kPrefix = "pbkdf2$";
constexpr std::size_t kSaltSize = 16;
constexpr std::size_t kHashSize = 32;

struct Parsed {
  uint32_t iterations = 0;
  std::string salt;
  std::string hash;
};

bool Parse(std::string_view stored, Parsed& out) {
  if (stored.substr(0, kPrefix.size()) != kPrefix) return false;
  std::string_view rest = stored.substr(kPrefix.size());
  const auto first = rest.find('$');
  if (first == std::string_view::npos) return false;
  const auto second = rest.find('$', first + 1);
  if (second == std::string_view::npos || rest.find('$', second + 1) != std::string_view::npos) return false;
  const std::string_view count = rest.substr(0, first);
  auto [ptr, ec] = std::from_chars(count.data(), count.data() + count.size(), out.iterations);
  if (ec != std::errc() || ptr != count.data() + count.size()) return false;
  if (out.iterations == 0 || out.iterations > kMaxSecretIterations) return false;
  if (!Base64::TryDecode(rest.substr(first + 1, second - first - 1), out.salt) || out.salt.empty()) return false;
  if (!Base64::TryDecode(rest.substr(second + 1), out.hash) || out.hash.size() != kHashSize) return false;
  return true;
}

std::string Derive(std::string_view secret, std::string_view salt, uint32_t iterations) {
  std::array<unsigned char, kHashSize> out{};
  if (PKCS5_PBKDF2_HMAC(secret.data(), static_cast<int>(secret.size()),
                        reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                        static_cast<int>(iterations), EVP_sha256(), static_cast<int>(out.size()), out.data()) != 1)
    throw std::runtime_error("PBKDF2 failed");
  return std::string(reinterpret_cast<const char*>(out.data()), out.size());
}

std::array<unsigned char, SHA256_DIGEST_LENGTH> Digest(std::string_view text) {
  std::array<unsigned char, SHA256_DIGEST_LENGTH> out{};
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), out.data());
  return out;
}

}  // namespace

std::string HashSecret(std::string_view secret, uint32_t iterations) {
  if (secret.empty()) return {};
  if (iterations == 0 || iterations > kMaxSecretIterations) throw std::invalid_argument("HashSecret: iterations");
  std::array<unsigned char, kSaltSize> salt{};
  if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1)
    throw std::runtime_error("HashSecret: no random bytes for a salt");
  const std::string saltBytes(reinterpret_cast<const char*>(salt.data()), salt.size());
  return std::string(kPrefix) + std::to_string(iterations) + "$" + Base64::Encode(saltBytes) + "$" +
         Base64::Encode(Derive(secret, saltBytes, iterations));
}

std::string UnmatchableSecret(uint32_t iterations) {
  if (iterations == 0 || iterations > kMaxSecretIterations)
    throw std::invalid_argument("UnmatchableSecret: iterations");
  std::array<unsigned char, kSaltSize + kHashSize> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
    throw std::runtime_error("UnmatchableSecret: no random bytes");
  const std::string salt(reinterpret_cast<const char*>(bytes.data()), kSaltSize);
  const std::string hash(reinterpret_cast<const char*>(bytes.data()) + kSaltSize, kHashSize);
  return std::string(kPrefix) + std::to_string(iterations) + "$" + Base64::Encode(salt) + "$" + Base64::Encode(hash);
}

bool IsHashedSecret(std::string_view stored) { return stored.substr(0, kPrefix.size()) == kPrefix; }

bool VerifySecret(std::string_view stored, std::string_view candidate) {
  if (stored.empty()) return false;
  if (IsHashedSecret(stored)) {
    Parsed parsed;
    if (!Parse(stored, parsed)) return false;
    const std::string derived = Derive(candidate, parsed.salt, parsed.iterations);
    return CRYPTO_memcmp(derived.data(), parsed.hash.data(), kHashSize) == 0;
  }
  // An old clear value: digests of equal length, so the comparison takes the same time.
  const auto a = Digest(stored);
  const auto b = Digest(candidate);
  return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string ProtectSecret(std::string_view value, uint32_t iterations) {
  if (value.empty() || IsHashedSecret(value)) return std::string(value);
  return HashSecret(value, iterations);
}

}  // namespace KDR::Persistence
