/*
 * Checks the memory store and the encrypted file store against the same contract, then what only
 * the file store has to keep: secrets unreadable on disk, values that outlast the store object,
 * and recovery from a file it can't decrypt. Each case gets an empty data folder from its fixture,
 * so the fixed file name never meets another case's file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/engine/Debug.h"
#include "platform/services/CredentialStore.h"
#include "platform/services/EncryptedFileCredentialStore.h"
#include "platform/testing/DataFolderTest.h"

namespace credential_store_test {

using platform::SaveEncryption;
using platform::SaveFileSettings;
using platform::testing::ReadFileBytes;

class CredentialStoreTest : public platform::testing::DataFolderTest {
 protected:
  // Stores made with `file` true share one file name, so a second one opens what the first wrote;
  // `password` matters only to them.
  std::unique_ptr<platform::ICredentialStore> Make(bool file, const std::string& password = "store-pw") {
    if (!file) return std::make_unique<platform::MemoryCredentialStore>();
    return std::make_unique<platform::EncryptedFileCredentialStore>(
        SaveFileSettings("Credentials.es3", SaveEncryption::Aes, password));
  }
};

TEST_F(CredentialStoreTest, BothStoresKeepReplaceAndForgetSecrets) {
  for (bool file : {false, true}) {
    SCOPED_TRACE(file ? "file" : "memory");
    auto store = Make(file);
    EXPECT_FALSE(store->Get("a"));
    EXPECT_FALSE(store->Contains("a"));
    EXPECT_TRUE(store->Set("a", "s3cret"));
    EXPECT_TRUE(store->Set("b", ""));
    EXPECT_EQ(store->Get("a"), "s3cret");
    EXPECT_EQ(store->Get("b"), "");  // an empty secret is still kept
    // Replaces the value with a two-byte UTF-8 character and quotes, which must come back byte for
    // byte.
    EXPECT_TRUE(store->Set("a", "n\xC3\xA9w \"pw\""));
    EXPECT_EQ(store->Get("a"), "n\xC3\xA9w \"pw\"");
    EXPECT_TRUE(store->Remove("a"));
    // Removing a key that is already gone still counts as success.
    EXPECT_TRUE(store->Remove("a"));
    EXPECT_FALSE(store->Contains("a"));
    EXPECT_TRUE(store->Contains("b"));
  }
}

TEST_F(CredentialStoreTest, TheFileIsEncryptedAndSurvivesARestart) {
  Make(true)->Set("login:[\"0\",\"bob\",\"S1\"]", "hunter2-long-secret");
  // Without this the second store could be answered from memory, and the file would go untested.
  platform::SaveFile::ClearCache();
  EXPECT_EQ(Make(true)->Get("login:[\"0\",\"bob\",\"S1\"]"), "hunter2-long-secret");
  std::string bytes = ReadFileBytes(dir_ / "Credentials.es3");
  // Neither the secret nor the user name inside the key may appear in plain text.
  EXPECT_EQ(bytes.find("hunter2"), std::string::npos);
  EXPECT_EQ(bytes.find("bob"), std::string::npos);
  // Settings without encryption are refused at construction.
  EXPECT_THROW(platform::EncryptedFileCredentialStore(SaveFileSettings("Plain.es3")), std::invalid_argument);
}

TEST_F(CredentialStoreTest, AnUndecryptableFileAnswersNothingAndIsSetAsideOnTheNextSet) {
  // Writing with one password and opening with another produces the undecryptable file.
  Make(true, "first")->Set("a", "old-secret");
  auto store = Make(true, "second");
  platform::LogCapture log;
  EXPECT_FALSE(store->Get("a"));
  // False here, unlike for an absent key: the store can't tell whether the secret is in there.
  EXPECT_FALSE(store->Remove("a"));
  EXPECT_FALSE(log.Contains("old-secret"));
  EXPECT_TRUE(store->Set("b", "new-secret"));
  EXPECT_TRUE(log.Contains("[EncryptedFileCredentialStore] Unreadable credential file moved to '"));
  EXPECT_EQ(store->Get("b"), "new-secret");
  EXPECT_FALSE(store->Get("a"));
  // Exactly one backup shows that the old file was moved aside, not deleted, and that the later
  // reads made no more.
  int backups = 0;
  for (auto& e : std::filesystem::directory_iterator(dir_))
    if (e.path().filename().string().rfind("Credentials.es3.backup_", 0) == 0) ++backups;
  EXPECT_EQ(backups, 1);
  for (const auto& line : log.Texts()) EXPECT_EQ(line.find("new-secret"), std::string::npos) << line;
}

}  // namespace credential_store_test
