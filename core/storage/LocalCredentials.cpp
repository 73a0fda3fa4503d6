/*
 * Splits each remembered login between two places: its password goes to a credential store, the
 * rest to the encrypted settings file. Loading joins the halves again and moves over passwords
 * still found in the settings. The halves are tied only by the derived credential keys, so a
 * change to the key format would cut existing passwords off from their logins.
 */
#include "core/storage/LocalCredentials.h"

#include <set>

#include "core/storage/LocalPrefKeys.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Service.h"
#include "platform/savefile/SaveCodecJson.h"
#include "platform/services/EncryptedFileCredentialStore.h"

namespace {

// The context's own store, made on first use when none is bound.
std::shared_ptr<platform::ICredentialStore>& Slot() {
  static const platform::ContextLocal<std::shared_ptr<platform::ICredentialStore>> slot;
  return slot.Get();
}

std::string PasswordPrefKey(std::string_view server) {
  return std::string(LocalPrefKeys::kPassword) + std::string(server);
}

// Null entries are dropped here, which lets the callers dereference each one unchecked. Passwords
// come back as the file has them, usually empty.
LocalLoginAccount::List LoadStoredAccounts() {
  auto list = EncryptedStoreHelper::LoadEncrypted<LocalLoginAccount::List>(LocalPrefKeys::kLocalLoginAccounts,
                                                                           LocalLoginAccount::List{});
  LocalLoginAccount::List out;
  for (auto& a : list)
    if (a) out.push_back(a);
  return out;
}

// The list as it goes into the settings file: every password empty.
LocalLoginAccount::List WithoutPasswords(const LocalLoginAccount::List& accounts) {
  LocalLoginAccount::List out;
  for (const auto& a : accounts) {
    if (!a) continue;
    // The list holds shared pointers, so clearing the password in place would also clear it in the
    // caller's accounts.
    auto copy = std::make_shared<LocalLoginAccount>(*a);
    copy->password = "";
    out.push_back(std::move(copy));
  }
  return out;
}

void WarnNotKept(std::string_view what) {
  platform::Debug::LogWarning("[LocalCredentials] The credential store did not keep the password of " +
                              std::string(what));
}

}  // namespace

std::string LocalCredentials::StoreFileName() {
  std::string identity = EncryptedStoreHelper::GetHeadlessIdentity();
  return identity.empty() ? "Credentials.es3" : "Credentials_" + identity + ".es3";
}

// A bound store is looked up on each call, so one bound later takes over from then on. The
// fallback is made once per context and shares the settings file's password.
platform::ICredentialStore& LocalCredentials::Store() {
  if (platform::ICredentialStore* bound = platform::Service<platform::ICredentialStore>::Get()) return *bound;
  auto& store = Slot();
  if (!store) {
    platform::SaveFileSettings settings(StoreFileName(), platform::SaveEncryption::Aes,
                                        EncryptedStoreHelper::ENCRYPTION_PASSWORD());
    store = std::make_shared<platform::EncryptedFileCredentialStore>(std::move(settings));
  }
  return *store;
}

std::string LocalCredentials::PasswordCredentialKey(std::string_view server) {
  return "prefs:" + PasswordPrefKey(server);
}

// Built from method, user name and original server, the same three fields LocalLoginAccount::Find
// compares. Plain joining would confuse user "ab" on server "c" with user "a" on server "bc". The
// target server and phone number are not part of it, so they can change without losing the
// password.
std::string LocalCredentials::AccountCredentialKey(const LocalLoginAccount& account) {
  // JSON keeps the three parts apart whatever characters they hold.
  platform::List<platform::Str> parts{platform::Str(std::to_string(static_cast<int32_t>(account.loginMethod))),
                                      account.username, account.originalServer};
  return "login:" + platform::ToJsonText(parts);
}

platform::Str LocalCredentials::LoadRememberedPassword(std::string_view server) {
  const std::string prefKey = PasswordPrefKey(server);
  const std::string credKey = PasswordCredentialKey(server);
  auto& store = Store();
  if (LocalPrefs::KeyExists(prefKey)) {
    platform::Str old = LocalPrefs::Load<platform::Str>(prefKey, platform::Str(""));
    // The order matters: an empty old value needs no move, and a password already in the store
    // wins over the one in the settings. Only otherwise is the old one written.
    bool kept = old.empty() || store.Contains(credKey) || store.Set(credKey, old.str());
    if (kept)
      LocalPrefs::DeleteKey(prefKey);
    else
      WarnNotKept("a server; it stays in the settings file");
    // The store does not hold it, so the settings copy is returned; it was not deleted, and the
    // next load tries the move again.
    if (!kept) return old;
  }
  return platform::Str(store.Get(credKey).value_or(std::string()));
}

bool LocalCredentials::SaveRememberedPassword(std::string_view server, const std::string& password) {
  const std::string prefKey = PasswordPrefKey(server);
  auto& store = Store();
  bool ok = password.empty() ? store.Remove(PasswordCredentialKey(server))
                             : store.Set(PasswordCredentialKey(server), password);
  if (!ok) WarnNotKept("a server");
  // A settings copy left behind would be moved into the store by the next load, bringing back a
  // password that was just forgotten.
  if (LocalPrefs::KeyExists(prefKey)) LocalPrefs::DeleteKey(prefKey);
  return ok;
}

LocalLoginAccount::List LocalCredentials::LoadLoginAccounts() {
  auto accounts = LoadStoredAccounts();
  auto& store = Store();
  bool moved = false, allKept = true;
  for (auto& a : accounts) {
    std::string key = AccountCredentialKey(*a);
    if (a->password.empty()) {
      a->password = platform::Str(store.Get(key).value_or(std::string()));
      continue;
    }
    // An earlier installation kept it in the file.
    if (store.Contains(key) || store.Set(key, a->password.str())) {
      moved = true;
      // Read back because the store may already have held a different password for this login, and
      // that one wins.
      a->password = platform::Str(store.Get(key).value_or(a->password.str()));
    } else {
      // One refusal blocks the rewrite of the whole list. With three old passwords and the second
      // refused, the other two are in the store, yet the file keeps all three until a later load
      // succeeds.
      allKept = false;
      WarnNotKept("a remembered login; it stays in the settings file");
    }
  }
  // Rewritten only when every password is safe in the store, so none is lost on the way.
  if (moved && allKept) {
    try {
      EncryptedStoreHelper::SaveEncrypted(LocalPrefKeys::kLocalLoginAccounts, WithoutPasswords(accounts));
    } catch (const platform::SaveFileError&) {
      // Reported by the store; the file keeps the old copies until the next save.
    }
  }
  return accounts;
}

void LocalCredentials::SaveLoginAccounts(const LocalLoginAccount::List& accounts) {
  auto& store = Store();
  std::set<std::string> current;
  for (const auto& a : accounts) {
    if (!a) continue;
    std::string key = AccountCredentialKey(*a);
    current.insert(key);
    bool ok = a->password.empty() ? store.Remove(key) : store.Set(key, a->password.str());
    if (!ok) WarnNotKept("a remembered login");
  }
  // The stored list is the only record here of which credential keys were in use, so it must be
  // read before the save below replaces it.
  for (const auto& old : LoadStoredAccounts()) {
    std::string key = AccountCredentialKey(*old);
    if (!current.count(key)) store.Remove(key);
  }
  EncryptedStoreHelper::SaveEncrypted(LocalPrefKeys::kLocalLoginAccounts, WithoutPasswords(accounts));
}
