#pragma once
// The forms of account names shared by the client and the server: the account key (user name,
// "_", original server), the name rule, the guest name of a quick login and the name of a phone
// account.
#include <cstdint>
#include <string>
#include <string_view>

class AccountNames {
 public:
  static constexpr int32_t kDefaultAccountMaxLength = 16;

  // user name + "_" + server.
  static std::string AccountKey(std::string_view userName, std::string_view server);
  // `account` without a trailing "_" + server; unchanged when either is empty or the suffix is absent.
  static std::string StripRegionSuffix(std::string_view account, std::string_view server);
  // The name part (before the first "_", when that is not the first character; else the whole text)
  // at most `maxLength` long, and the whole text of letters, digits and "_" only.
  static bool IsAllowedAccountName(std::string_view account, int32_t maxLength = kDefaultAccountMaxLength);
  // The name part that rule measures, in lower case: names that fold alike ("Boss_", "BOSS",
  // "boss") pass for one another wherever a name is shown.
  static std::string FoldedName(std::string_view userName);
  // "Guest_" + the last five digits of the lower-case MD5 of the device id.
  static std::string GuestUserName(std::string_view deviceId);
  // A guest name as GuestUserName makes them, with or without a number after it ("Guest_1a2b3",
  // "Guest_1a2b37").
  static bool IsGuestUserName(std::string_view userName);
  // "Phone_" + the lower-case MD5 of the sanitised phone number.
  static std::string BuildPhoneUsername(std::string_view sanitizedPhone);
};
