/*
 * Turns connection addresses and account texts into the keys and length decisions that the login
 * code uses, keeping no state, so each result depends on its arguments alone.
 */
#include "session/LoginGuardRules.h"

#include <cctype>

#include "core/utils/Utf8.h"

namespace {

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

bool StartsWithMappedPrefix(std::string_view text) {
  constexpr std::string_view prefix = "::ffff:";
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

std::string LoginGuardRules::NormalizeRemoteAddress(std::string_view address) {
  while (!address.empty() && IsSpace(address.front())) address.remove_prefix(1);
  while (!address.empty() && IsSpace(address.back())) address.remove_suffix(1);
  if (address.empty()) return std::string(UnknownAddress);
  // Only the dotted form loses the 7-character prefix; a mapped address written in hex keeps it.
  if (StartsWithMappedPrefix(address) && address.find('.', 1) != std::string_view::npos) address.remove_prefix(7);
  if (KDR::Utf8::Utf16Length(address) <= MaxAddressLength) return std::string(address);
  // Cut at a whole character: the first 45 UTF-16 units.
  std::size_t pos = 0, units = 0;
  while (pos < address.size()) {
    std::size_t next = pos;
    const char32_t cp = KDR::Utf8::Next(address, next);
    const std::size_t width = cp > 0xFFFF ? 2 : 1;
    // With 44 units taken, a character that needs two would make 46, so the key ends at 44 instead
    // of splitting it.
    if (units + width > MaxAddressLength) break;
    units += width;
    pos = next;
  }
  return std::string(address.substr(0, pos));
}

std::string LoginGuardRules::LockKey(std::string_view account, std::string_view remoteAddress) {
  return std::string(account) + "_" + std::string(remoteAddress);
}

// The length counts UTF-16 units: 64 emoji of two units each make 128 and pass, 65 make 130 and
// fail.
bool LoginGuardRules::IsAcceptableAccountField(std::string_view value) {
  return !value.empty() && KDR::Utf8::Utf16Length(value) <= MaxCredentialLength;
}

bool LoginGuardRules::IsAcceptablePassword(std::string_view value) { return IsAcceptableAccountField(value); }
