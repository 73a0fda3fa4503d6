#pragma once
// Remembered passwords. They are kept only in the device's credential store, never in the settings
// file: the login view's "Password" + server (and the older "Password"), and the password of each
// remembered login of "LocalLoginAccounts", whose stored entries carry an empty password. A password
// still found in the settings file (written by an earlier installation) moves into the credential
// store on its first read and is removed from the file.
//
// The store is the engine context's platform::Service<platform::ICredentialStore> (the device's
// store, bound by the program), else an encrypted file of the context's own ("Credentials.es3", or
// "Credentials_<user>.es3" in a headless end-to-end run).
#include <memory>
#include <string>
#include <string_view>

#include "core/storage/LocalLoginAccount.h"
#include "platform/services/CredentialStore.h"

class LocalCredentials {
 public:
  static platform::ICredentialStore& Store();
  static std::string StoreFileName();

  // The password remembered for a server (empty server: the older key without one); empty when none.
  static platform::Str LoadRememberedPassword(std::string_view server);
  // An empty password forgets the server's. False when the store could not keep it.
  static bool SaveRememberedPassword(std::string_view server, const std::string& password);

  // The remembered logins with their passwords filled in from the store.
  static LocalLoginAccount::List LoadLoginAccounts();
  // Stores the list with empty passwords and each password in the store; the store forgets the
  // passwords of entries no longer in the list. Throws as EncryptedStoreHelper::SaveEncrypted.
  static void SaveLoginAccounts(const LocalLoginAccount::List& accounts);

  // The store's keys.
  static std::string PasswordCredentialKey(std::string_view server);
  static std::string AccountCredentialKey(const LocalLoginAccount& account);
};
