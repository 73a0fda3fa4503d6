#pragma once
// Passwords, one-time codes and PINs as the server stores them: a salted slow hash in one text,
//   "pbkdf2$<iterations>$<salt, Base64>$<hash, Base64>"   (PBKDF2-HMAC-SHA256, 16-byte salt, 32-byte hash)
// compared in constant time. A stored text that is not in that form is a value written before
// secrets were hashed; it still verifies (in constant time) until the next save hashes it.
#include <cstdint>
#include <string>
#include <string_view>

namespace KDR::Persistence {

inline constexpr uint32_t kDefaultSecretIterations = 210'000;
// A stored text asking for more work than this is refused rather than obeyed.
inline constexpr uint32_t kMaxSecretIterations = 10'000'000;

// A new salt each call; the empty secret stays the empty text (nothing is set). std::runtime_error
// when the system's random source or the hash fails.
std::string HashSecret(std::string_view secret, uint32_t iterations = kDefaultSecretIterations);
// The text is in the hashed form (it may still be damaged; VerifySecret then answers false).
bool IsHashedSecret(std::string_view stored);
// `candidate` is the secret `stored` holds. An empty stored text holds no secret: false.
bool VerifySecret(std::string_view stored, std::string_view candidate);
// A stored text that no secret matches and that costs as much to check as one hashed with
// `iterations` (random salt and hash): what a credential is checked against when there is no record,
// so the answer takes as long as for a wrong one. std::runtime_error without random bytes.
std::string UnmatchableSecret(uint32_t iterations = kDefaultSecretIterations);
// The stored text of a secret: already hashed texts and the empty text as they are, any other
// text hashed.
std::string ProtectSecret(std::string_view value, uint32_t iterations = kDefaultSecretIterations);

}  // namespace KDR::Persistence
