#pragma once
// Small checks of the server's login handlers: the address key of a connection, the key of a
// login lock and the accepted lengths of account texts and passwords.
#include <string>
#include <string_view>

class LoginGuardRules {
 public:
  static constexpr std::string_view UnknownAddress = "unknown";
  static constexpr std::size_t MaxAddressLength = 45;
  static constexpr std::size_t MaxCredentialLength = 128;

  // The connection's address as a key: trimmed, an IPv4 address in IPv6 form reduced to its IPv4
  // part, at most 45 characters; "unknown" for a blank address.
  static std::string NormalizeRemoteAddress(std::string_view connectionAddress);
  static std::string LockKey(std::string_view account, std::string_view remoteAddress);
  // Non-empty and at most 128 characters.
  static bool IsAcceptableAccountField(std::string_view value);
  static bool IsAcceptablePassword(std::string_view value);
};
