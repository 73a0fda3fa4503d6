/*
 * Checks where login passwords end up: in the credential store bound to the context, and not in
 * the settings files. The fixture binds an in-memory store, and a test can swap in one that
 * refuses to keep anything. Two kinds of password pass through LocalCredentials: one remembered
 * per server, and those inside the list of remembered logins, which are taken out on save and
 * filled in again on load. Passwords found in the settings files are moved to the store on first
 * read, provided the store accepts them. The lookup test at the end works on account lists in
 * memory, with neither store nor file.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/storage/LocalCredentials.h"
#include "core/storage/LocalPrefKeys.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"
#include "platform/savefile/SaveCodecJson.h"
#include "platform/services/EncryptedFileCredentialStore.h"
#include "platform/testing/DataFolderTest.h"

namespace storage_local_credentials_test {

using KDR::DataModels::BaseModels::AuthenticateMethod;
using platform::SaveFile;
using platform::Str;

// Reports failure through its return values and throws nothing, so code that ignores the bool from
// Set would lose the password.
class FailingStore final : public platform::ICredentialStore {
 public:
  std::optional<std::string> Get(const std::string&) override { return std::nullopt; }
  bool Set(const std::string&, const std::string&) override { return false; }
  bool Remove(const std::string&) override { return false; }
};

class LocalCredentialsTest : public platform::testing::DataFolderTest {
 protected:
  LocalCredentialsTest() {
    env().SetVariable("ENCRYPTION_PASSWORD", "0123456789abcdefghijABCDEFGHIJ");
    // The members declared below are initialised before this body runs, so store_ already holds an
    // object.
    binding_.emplace(store_.get());
  }
  // Makes `store` the context's credential store.
  void Bind(platform::ICredentialStore* store) { binding_.emplace(store); }

  // Whether the text appears anywhere in the settings files, decrypted.
  bool SettingsHold(const std::string& text) {
    // Both files are searched, because a password could lie in either. Turning each value into
    // JSON text finds it inside lists and records too, but characters that JSON escapes would not
    // match, so test passwords should avoid them. The cast gives both pointers the one type the
    // braced list needs.
    for (const platform::SaveFileSettings* s :
         {&EncryptedStoreHelper::EncryptedSettings(),
          static_cast<const platform::SaveFileSettings*>(&SaveFile::DefaultSettings())})
      for (const auto& [key, value] : SaveFile::LoadAll(*s))
        if (platform::SaveValueToJsonText(value).find(text) != std::string::npos) return true;
    return false;
  }
  // Reads the list past LocalCredentials, which would fill the passwords in again and hide what
  // the file holds.
  LocalLoginAccount::List StoredAccounts() {
    return EncryptedStoreHelper::LoadEncrypted<LocalLoginAccount::List>("LocalLoginAccounts", {});
  }

  // Members are destroyed in reverse order, so the binding, which is given a raw pointer to a
  // store, goes before the stores do.
  std::shared_ptr<platform::MemoryCredentialStore> store_ = std::make_shared<platform::MemoryCredentialStore>();
  std::shared_ptr<FailingStore> failing_ = std::make_shared<FailingStore>();
  // Optional so that a test can change stores: emplace destroys the old binding before it makes
  // the new one.
  std::optional<platform::ServiceBinding<platform::ICredentialStore>> binding_;
};

TEST_F(LocalCredentialsTest, ARememberedPasswordGoesOnlyToTheCredentialStore) {
  EXPECT_TRUE(LocalCredentials::SaveRememberedPassword("S1", "pw-for-s1"));
  EXPECT_TRUE(LocalCredentials::SaveRememberedPassword("", "pw-older-form"));
  // Passwords are kept apart by server name, and a server without one answers an empty text rather
  // than an error.
  EXPECT_EQ(LocalCredentials::LoadRememberedPassword("S1"), "pw-for-s1");
  EXPECT_EQ(LocalCredentials::LoadRememberedPassword(""), "pw-older-form");
  EXPECT_EQ(LocalCredentials::LoadRememberedPassword("S2"), "");
  // Builds the key with the class's own method, so the test does not depend on its format.
  EXPECT_EQ(store_->Get(LocalCredentials::PasswordCredentialKey("S1")), "pw-for-s1");
  EXPECT_FALSE(LocalPrefs::KeyExists("PasswordS1"));
  EXPECT_FALSE(SettingsHold("pw-for-s1"));
  // An empty password forgets it.
  EXPECT_TRUE(LocalCredentials::SaveRememberedPassword("S1", ""));
  EXPECT_FALSE(store_->Contains(LocalCredentials::PasswordCredentialKey("S1")));
}

TEST_F(LocalCredentialsTest, APasswordLeftInTheSettingsFileMovesToTheStoreOnFirstRead) {
  // The two older places are filled: the encrypted settings file here, and the plain file on the
  // next line.
  LocalPrefs::Save<Str>("PasswordS1", "from-old-install");
  SaveFile::Save("Password", Str("older-plain"), SaveFile::DefaultSettings());
  // Shows that the search does find a planted password, which gives the negative checks below
  // their meaning.
  EXPECT_TRUE(SettingsHold("from-old-install"));

  // The read has a side effect: it puts the password into the store and then takes it out of the
  // settings.
  EXPECT_EQ(LocalCredentials::LoadRememberedPassword("S1"), "from-old-install");
  EXPECT_EQ(LocalCredentials::LoadRememberedPassword(""), "older-plain");
  EXPECT_FALSE(LocalPrefs::KeyExists("PasswordS1"));
  EXPECT_FALSE(LocalPrefs::KeyExists("Password"));
  EXPECT_FALSE(SettingsHold("from-old-install"));
  EXPECT_FALSE(SettingsHold("older-plain"));
  // The settings no longer hold it, so this answer has to come from the store.
  EXPECT_EQ(LocalCredentials::LoadRememberedPassword("S1"), "from-old-install");

  // When the store cannot keep it, it stays where it was rather than being lost.
  Bind(failing_.get());
  LocalPrefs::Save<Str>("PasswordS2", "keep-me");
  // The password is still answered although the store refused it. Removal from the settings
  // therefore has to depend on the result of storing.
  EXPECT_EQ(LocalCredentials::LoadRememberedPassword("S2"), "keep-me");
  EXPECT_TRUE(LocalPrefs::KeyExists("PasswordS2"));
}

TEST_F(LocalCredentialsTest, RememberedLoginsKeepTheirPasswordsOutOfTheFile) {
  LocalLoginAccount::List accounts;
  // The original server comes first and the target server second. bob's two logins on S1 differ
  // only in method, and both must be kept.
  LocalLoginAccount::Remember(accounts, AuthenticateMethod::Corvane, "bob", "S1", "S3", "pw-bob", nullptr, 100);
  LocalLoginAccount::Remember(accounts, AuthenticateMethod::Phone, "bob", "S1", "S1", "", "+84900", 200);
  LocalLoginAccount::Remember(accounts, AuthenticateMethod::Corvane, "ann", "S2", "S2", "pw-ann", nullptr, 50);
  LocalCredentials::SaveLoginAccounts(accounts);

  // The file keeps the entries, but with their passwords blanked.
  for (const auto& a : StoredAccounts()) EXPECT_EQ(a->password, "") << a->username;
  EXPECT_FALSE(SettingsHold("pw-bob"));
  EXPECT_FALSE(SettingsHold("pw-ann"));
  // Two for three logins: the phone login has no password and takes up no place in the store.
  EXPECT_EQ(store_->Count(), 2u);

  auto loaded = LocalCredentials::LoadLoginAccounts();
  ASSERT_EQ(loaded.size(), 3u);
  EXPECT_EQ(loaded[0]->password, "pw-bob");
  EXPECT_EQ(loaded[0]->targetServer, "S3");
  EXPECT_EQ(loaded[1]->password, "");
  EXPECT_EQ(loaded[1]->phoneNumber, "+84900");
  EXPECT_EQ(loaded[2]->password, "pw-ann");

  // An entry dropped from the list takes its password with it.
  loaded.erase(loaded.begin() + 2);
  // Saving also cleans up: the password of a login that is no longer in the list is removed from
  // the store. Saving a shortened list therefore forgets passwords for good.
  LocalCredentials::SaveLoginAccounts(loaded);
  EXPECT_EQ(store_->Count(), 1u);
  // The first list still holds ann's entry, so her key can be built after she has left the loaded
  // one.
  EXPECT_FALSE(store_->Contains(LocalCredentials::AccountCredentialKey(*accounts[2])));
}

TEST_F(LocalCredentialsTest, ALoginPasswordFromAnEarlierInstallationMovesOnLoad) {
  auto old = std::make_shared<LocalLoginAccount>();
  old->username = "bob";
  old->originalServer = "S1";
  old->password = "pw-in-file";
  // Saved past LocalCredentials so that the password really lies in the file. The null entry must
  // be dropped on load: two go in and one comes out.
  EncryptedStoreHelper::SaveEncrypted("LocalLoginAccounts", LocalLoginAccount::List{old, nullptr});

  {
    // A store that cannot keep it leaves the file as it is.
    Bind(failing_.get());
    auto loaded = LocalCredentials::LoadLoginAccounts();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]->password, "pw-in-file");
    EXPECT_TRUE(SettingsHold("pw-in-file"));
    Bind(store_.get());
  }
  // The same call that had to leave the file alone now moves the password, because the store
  // accepts it.
  auto loaded = LocalCredentials::LoadLoginAccounts();
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0]->password, "pw-in-file");
  EXPECT_FALSE(SettingsHold("pw-in-file"));
  EXPECT_EQ(store_->Get(LocalCredentials::AccountCredentialKey(*old)), "pw-in-file");
  // The file has no password by now, so this load has to fill it in from the store.
  EXPECT_EQ(LocalCredentials::LoadLoginAccounts()[0]->password, "pw-in-file");
}

TEST_F(LocalCredentialsTest, CredentialKeysKeepTheirPartsApart) {
  LocalLoginAccount a, b;
  // Joining the parts with quotes and commas but no escaping would give a","b","c for both
  // accounts, and one would then read the other's password.
  a.username = "a\",\"b";
  a.originalServer = "c";
  b.username = "a";
  b.originalServer = "b\",\"c";
  EXPECT_NE(LocalCredentials::AccountCredentialKey(a), LocalCredentials::AccountCredentialKey(b));
  // Copies the whole account, so the login method is the only difference left.
  b = a;
  b.loginMethod = AuthenticateMethod::Google;
  EXPECT_NE(LocalCredentials::AccountCredentialKey(a), LocalCredentials::AccountCredentialKey(b));
  EXPECT_NE(LocalCredentials::PasswordCredentialKey("S1"), LocalCredentials::PasswordCredentialKey("S"));
}

TEST_F(LocalCredentialsTest, TheDefaultStoreIsAnEncryptedFileOfItsOwn) {
  // A context of its own, without the fixture's in-memory store, so that the default store is
  // chosen.
  platform::Engine run(platform::EngineOptions{"run", true, -1});
  platform::EngineScope scope(run);
  run.environment().SetPersistentDataPath(dir_.string());
  run.environment().SetVariable("ENCRYPTION_PASSWORD", "0123456789abcdefghijABCDEFGHIJ");
  EXPECT_EQ(LocalCredentials::StoreFileName(), "Credentials.es3");
  // The cast gives null if the store is of another kind, and the ASSERT stops the test before the
  // pointer is used.
  auto* file = dynamic_cast<platform::EncryptedFileCredentialStore*>(&LocalCredentials::Store());
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->settings().encryption, platform::SaveEncryption::Aes);
  EXPECT_TRUE(LocalCredentials::SaveRememberedPassword("S1", "pw-on-disk"));
  EXPECT_TRUE(std::filesystem::exists(dir_ / "Credentials.es3"));
  // The password must not be legible in the raw bytes of the file.
  EXPECT_EQ(platform::testing::ReadFileBytes(dir_ / "Credentials.es3").find("pw-on-disk"), std::string::npos);

  // A second context inside the first, because the switches need an environment of their own. The
  // user name is filtered as for the settings file, so "qa.bot_7" becomes "qabot_7".
  platform::Engine bot(platform::EngineOptions{"bot", true, -1});
  platform::EngineScope botScope(bot);
  bot.environment().SetCommandLineArgs({"game-client", "-e2eAutoLogin", "-username=qa.bot_7"});
  EXPECT_EQ(LocalCredentials::StoreFileName(), "Credentials_qabot_7.es3");
}

TEST(LocalLoginAccountLookups, ByAllThreeByUserAndServerAndByServer) {
  LocalLoginAccount::List list;
  // The times are chosen for the lookups below: the phone login and ann's both have 300 on S1, so
  // only their place in the list can decide between them.
  auto bobPw = LocalLoginAccount::Remember(list, AuthenticateMethod::Corvane, "bob", "S1", "S1", "p", nullptr, 100);
  auto bobPhone = LocalLoginAccount::Remember(list, AuthenticateMethod::Phone, "bob", "S1", "S2", "", "+1", 300);
  auto annTie = LocalLoginAccount::Remember(list, AuthenticateMethod::Corvane, "ann", "S1", "S1", "q", nullptr, 300);
  auto bobS2 = LocalLoginAccount::Remember(list, AuthenticateMethod::Corvane, "bob", "S2", "S2", "r", nullptr, 50);
  list.push_back(nullptr);  // a damaged entry is skipped
  ASSERT_EQ(list.size(), 5u);

  EXPECT_EQ(LocalLoginAccount::Find(list, AuthenticateMethod::Corvane, "bob", "S1"), bobPw);
  EXPECT_EQ(LocalLoginAccount::Find(list, AuthenticateMethod::Phone, "bob", "S1"), bobPhone);
  EXPECT_EQ(LocalLoginAccount::Find(list, AuthenticateMethod::Google, "bob", "S1"), nullptr);
  // Names are compared with regard to case.
  EXPECT_EQ(LocalLoginAccount::Find(list, AuthenticateMethod::Corvane, "Bob", "S1"), nullptr);
  // Two logins of one user on one server: the later one routes.
  EXPECT_EQ(LocalLoginAccount::FindLatest(list, "bob", "S1"), bobPhone);
  // Equal times: the earlier in the list.
  EXPECT_EQ(LocalLoginAccount::FindLatest(list, "S1"), bobPhone);
  EXPECT_EQ(LocalLoginAccount::FindLatest(list, "S2"), bobS2);
  EXPECT_EQ(LocalLoginAccount::FindLatest(list, "S9"), nullptr);

  // Remembering again updates the same entry.
  auto again = LocalLoginAccount::Remember(list, AuthenticateMethod::Corvane, "bob", "S1", "S4", "p2", nullptr, 400);
  // An entry is recognised by method, user name and original server. The target server is not part
  // of that, so "S4" replaces "S1" in the same object, and whoever holds the pointer sees the
  // change.
  EXPECT_EQ(again, bobPw);
  EXPECT_EQ(list.size(), 5u);
  EXPECT_EQ(bobPw->targetServer, "S4");
  EXPECT_EQ(bobPw->password, "p2");
  EXPECT_EQ(bobPw->lastLoginTime, 400);
  // With its time raised to 400, this login now comes before the phone login at 300.
  EXPECT_EQ(LocalLoginAccount::FindLatest(list, "bob", "S1"), bobPw);
  // annTie matters only as the other half of the tie. The cast avoids an unused-variable warning.
  static_cast<void>(annTie);
}

}  // namespace storage_local_credentials_test
