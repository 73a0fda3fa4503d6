#pragma once
// The copies of records that a store keeps in place of the ones handed in: the account's password
// and one-time codes, the wallet's PIN and the character's PIN as salted slow hashes (SecretHash.h).
// The records handed in keep their own values.
//
// For each secret it remembers a keyed digest of the last clear value and that value's hash, so
// that saving an unchanged record does not pay for the slow hash again. The clear value itself is
// not kept; the key is random per object and never leaves memory. One thread at a time.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "data/persistence/SecretHash.h"
#include "data/ports/RecordsForward.h"
#include "platform/records/Nullable.h"

namespace KDR::Persistence {

class StoredSecrets {
 public:
  explicit StoredSecrets(uint32_t iterations = kDefaultSecretIterations) : iterations_(iterations) {}

  // Deep copies with the secrets hashed.
  std::shared_ptr<DataModels::BaseModels::AccountInfo> Protected(const DataModels::BaseModels::AccountInfo& account);
  std::shared_ptr<DataModels::BaseModels::WalletData> Protected(const DataModels::BaseModels::WalletData& wallet);
  // The record itself, or a copy when its PIN is still in the clear.
  std::shared_ptr<DataModels::BaseModels::CharacterData> Protected(
      const std::shared_ptr<DataModels::BaseModels::CharacterData>& character);

 private:
  std::string Protect(std::string_view owner, std::string_view field, const platform::Str& value);
  std::string MemoDigest(std::string_view value);

  uint32_t iterations_;
  std::map<std::string, std::pair<std::string, std::string>, std::less<>> memo_;
  std::array<unsigned char, 32> memoKey_{};
  bool memoKeyReady_ = false;
};

}  // namespace KDR::Persistence
