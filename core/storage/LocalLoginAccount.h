#pragma once
// One remembered login; the whole list is stored under "LocalLoginAccounts" (LocalCredentials).
// An entry is identified by login method, user name and original server together.
#include <cstdint>
#include <memory>

#include "core/storage/AuthenticateMethod.h"
#include "platform/records/Fields.h"

class LocalLoginAccount {
 public:
  using AuthenticateMethod = KDR::DataModels::BaseModels::AuthenticateMethod;
  using List = platform::List<std::shared_ptr<LocalLoginAccount>>;

  platform::Str originalServer = nullptr;  // the server the player chose
  platform::Str targetServer = nullptr;    // the server the account was last routed to
  AuthenticateMethod loginMethod = AuthenticateMethod::Corvane;
  platform::Str username = nullptr;
  // Filled from the credential store on load; always empty in the settings file.
  platform::Str password = nullptr;
  platform::Str phoneNumber = nullptr;
  int64_t lastLoginTime = 0;  // Unix seconds (UTC) of the entry's last save

  GAME_RECORD(LocalLoginAccount, void, GAME_FIELD(originalServer), GAME_FIELD(targetServer), GAME_FIELD(loginMethod),
              GAME_FIELD(username), GAME_FIELD(password), GAME_FIELD(phoneNumber), GAME_FIELD(lastLoginTime))

  // The first entry with these three values, in list order.
  static std::shared_ptr<LocalLoginAccount> Find(const List& accounts, AuthenticateMethod method,
                                                 const platform::Str& username, const platform::Str& originalServer);
  // The matching entry saved last; among equal times the one earlier in the list.
  static std::shared_ptr<LocalLoginAccount> FindLatest(const List& accounts, const platform::Str& username,
                                                       const platform::Str& originalServer);
  static std::shared_ptr<LocalLoginAccount> FindLatest(const List& accounts, const platform::Str& originalServer);
  // After a successful login: the entry of (method, username, originalServer), appended when new,
  // with its servers, password, phone number and time set. Returns it.
  static std::shared_ptr<LocalLoginAccount> Remember(List& accounts, AuthenticateMethod method,
                                                     const platform::Str& username, const platform::Str& originalServer,
                                                     const platform::Str& targetServer, const platform::Str& password,
                                                     const platform::Str& phoneNumber, int64_t nowUnixSeconds);
};
