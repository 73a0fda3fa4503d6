/*
 * Turns live records into the copies a store may keep. Each Protected overload takes its secrets
 * from the record handed in and passes them through Protect, which calls MemoDigest to decide
 * whether the slow hash must run again. The memo and its key are changed without a lock, so calls
 * must not overlap.
 */
#include "data/persistence/StoredSecrets.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <stdexcept>

#include "data/records/AccountInfo.h"
#include "data/records/CharacterData.h"
#include "data/records/WalletData.h"
#include "platform/records/Json.h"

namespace KDR::Persistence {

namespace BM = ::KDR::DataModels::BaseModels;

namespace {

// A deep copy through the record's JSON.
template <class T>
std::shared_ptr<T> JsonCopy(const T& record) {
  // A field that the record's JSON leaves out comes back in the copy with its default value.
  platform::Json j;
  platform::JsonWrite(j, record);
  auto copy = std::make_shared<T>();
  platform::JsonRead(j, *copy);
  return copy;
}

}  // namespace

std::string StoredSecrets::MemoDigest(std::string_view value) {
  if (!memoKeyReady_) {
    if (RAND_bytes(memoKey_.data(), static_cast<int>(memoKey_.size())) != 1)
      throw std::runtime_error("StoredSecrets: no random bytes");
    // Set only after the draw succeeded, so a failed one throws and the next call tries again.
    memoKeyReady_ = true;
  }
  std::array<unsigned char, EVP_MAX_MD_SIZE> out{};
  unsigned int size = 0;
  if (!HMAC(EVP_sha256(), memoKey_.data(), static_cast<int>(memoKey_.size()),
            reinterpret_cast<const unsigned char*>(value.data()), value.size(), out.data(), &size))
    throw std::runtime_error("StoredSecrets: HMAC failed");
  return std::string(reinterpret_cast<const char*>(out.data()), size);
}

std::string StoredSecrets::Protect(std::string_view owner, std::string_view field, const platform::Str& value) {
  // An empty secret stays empty, and a stored form passes through unchanged instead of being
  // hashed twice.
  if (value.empty() || IsHashedSecret(value)) return value.str();
  auto& memo = memo_[std::string(owner) + '\n' + std::string(field)];
  std::string digest = MemoDigest(value);
  // A new entry has an empty hash. Changing a PIN from A to B and back to A hashes three times,
  // since only the last value is remembered.
  if (memo.second.empty() || memo.first != digest) memo = {std::move(digest), HashSecret(value, iterations_)};
  return memo.second;
}

std::shared_ptr<BM::AccountInfo> StoredSecrets::Protected(const BM::AccountInfo& account) {
  auto copy = JsonCopy(account);
  copy->password = Protect(account.username, "password", account.password);
  copy->emailOTP = Protect(account.username, "emailOTP", account.emailOTP);
  copy->phoneOTP = Protect(account.username, "phoneOTP", account.phoneOTP);
  return copy;
}

std::shared_ptr<BM::WalletData> StoredSecrets::Protected(const BM::WalletData& wallet) {
  auto copy = JsonCopy(wallet);
  copy->passCode = Protect(wallet.userName, "wallet", wallet.passCode);
  return copy;
}

std::shared_ptr<BM::CharacterData> StoredSecrets::Protected(const std::shared_ptr<BM::CharacterData>& character) {
  // Here the caller gets the live record itself, not a copy; `character` must not be null.
  if (character->walletPassCode.empty() || IsHashedSecret(character->walletPassCode)) return character;
  auto copy = character->Clone();
  copy->walletPassCode = Protect(character->id, "character", character->walletPassCode);
  return copy;
}

}  // namespace KDR::Persistence
