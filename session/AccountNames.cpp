/*
 * Builds, splits and checks account names byte by byte, without any state. An account key joins a
 * user name and a server with "_", and the name part is what stands before the first "_", so the
 * length rule and the folding measure the same piece. The guest and phone names come from MD5
 * digests, so the same input gives the same name each time.
 */
#include "session/AccountNames.h"

#include "core/utils/DataUtilsCommon.h"
#include "core/utils/Utf8.h"

namespace DataUtils = KDR::DataModel::Utils::DataUtils;

// Texts here are built by appending: GCC 12 misreads a literal added to a string in optimised
// builds (-Wstringop-overflow).
namespace {

bool IsWordCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// Before the first "_", when that is not the first character; else the whole text.
std::string_view AccountNamePart(std::string_view account) {
  // "Boss_S1" gives "Boss", while "_Boss" is kept whole, as its underscore is the first character.
  const std::size_t underscore = account.find('_');
  return underscore != std::string_view::npos && underscore >= 1 ? account.substr(0, underscore) : account;
}

}  // namespace

std::string AccountNames::AccountKey(std::string_view userName, std::string_view server) {
  std::string key(userName);
  key += '_';
  key += server;
  return key;
}

std::string AccountNames::StripRegionSuffix(std::string_view account, std::string_view server) {
  if (account.empty() || server.empty()) return std::string(account);
  std::string suffix(1, '_');
  suffix += server;
  // The suffix is matched at the end, so "my_name_S1" with server "S1" gives "my_name". "_S1"
  // alone gives an empty name, which callers must expect.
  if (account.size() < suffix.size() || account.substr(account.size() - suffix.size()) != suffix)
    return std::string(account);
  return std::string(account.substr(0, account.size() - suffix.size()));
}

bool AccountNames::IsAllowedAccountName(std::string_view account, int32_t maxLength) {
  if (account.empty()) return false;
  // The limit covers the name part alone: with a limit of 16, "Boss_" followed by a long server id
  // still passes.
  if (static_cast<int64_t>(KDR::Utf8::Utf16Length(AccountNamePart(account))) > maxLength) return false;
  for (char c : account)
    if (!IsWordCharacter(c)) return false;
  return true;
}

std::string AccountNames::FoldedName(std::string_view userName) {
  std::string folded(AccountNamePart(userName));
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return folded;
}

std::string AccountNames::GuestUserName(std::string_view deviceId) {
  const std::string digest = DataUtils::Md5Sum(deviceId);
  std::string name("Guest_");
  name += std::string_view(digest).substr(digest.size() - 5);
  return name;
}

bool AccountNames::IsGuestUserName(std::string_view userName) {
  constexpr std::string_view prefix = "Guest_";
  // The size test comes before the loop, which reads five characters past the prefix.
  if (userName.substr(0, prefix.size()) != prefix || userName.size() < prefix.size() + 5) return false;
  for (std::size_t i = prefix.size(); i < prefix.size() + 5; ++i)
    if (!IsLowerHex(userName[i])) return false;
  const std::string_view number = userName.substr(prefix.size() + 5);
  // "Guest_1a2b3" and "Guest_1a2b3999" pass; "Guest_1a2b307" does not, as its number "07" starts
  // with a zero, nor does a number of four digits.
  if (number.size() > 3 || (!number.empty() && number.front() == '0')) return false;
  for (char c : number)
    if (c < '0' || c > '9') return false;
  return true;
}

std::string AccountNames::BuildPhoneUsername(std::string_view sanitizedPhone) {
  std::string name("Phone_");
  name += DataUtils::Md5Sum(sanitizedPhone);
  return name;
}
