/*
 * Exercises the encrypted key-value helper against real files in the fixture's data folder,
 * checking both the answers it gives and the bytes it leaves on disk. Values go in through
 * SaveEncrypted and are then seen from two sides: LoadEncrypted for the typed answer, and SaveFile
 * with the same settings for the stored keys. A second, plain file plays the older storage, whose
 * keys are moved or removed as the helper touches them. Further cases spoil the encrypted file,
 * block its path or run in an engine context of their own, to pin when a backup is made, when an
 * exception reaches the caller and which file name is chosen.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/storage/EncryptedStoreHelper.h"
#include "platform/engine/Debug.h"
#include "platform/savefile/SaveCodecJson.h"
#include "platform/testing/DataFolderTest.h"

namespace storage_encrypted_store_helper_test {

using platform::List;
using platform::SaveFile;
using platform::Str;
using platform::testing::ReadFileBytes;
using platform::testing::WriteFileBytes;

// The volume default is 1 and not 0, so a record filled with zeros would not pass for a default
// one.
struct Prefs {
  float volume = 1;
  List<int32_t> ids;
  Str name;
  GAME_RECORD(Prefs, void, GAME_FIELD(volume), GAME_FIELD(ids), GAME_FIELD(name))
};

// The "tampered" case writes its file with this same password, so that the flipped bit is the only
// thing wrong with it.
constexpr const char* kPassword = "0123456789abcdefghijABCDEFGHIJ";

class EncryptedStoreHelperTest : public platform::testing::DataFolderTest {
 protected:
  // Set in the constructor, so the password is in place before a test body makes its first call to
  // the helper.
  EncryptedStoreHelperTest() { env().SetVariable("ENCRYPTION_PASSWORD", kPassword); }

  const platform::SaveFileSettings& Enc() { return EncryptedStoreHelper::EncryptedSettings(); }
  // Returns the raw keys, suffix included. They come in the order of their first save, which is
  // why tests can compare them with a literal vector.
  std::vector<std::string> StoredKeys() { return SaveFile::Keys(Enc()); }
  // A legacy plain key in the plain default file.
  template <class T>
  void PutPlain(const std::string& key, const T& v) {
    // Goes past the helper, so the key lands in the plain file without a suffix.
    SaveFile::Save(key, v, SaveFile::DefaultSettings());
  }
  // Asks the plain file itself. The helper's KeyExists is true for a key in either file, so it
  // cannot show whether a key has moved.
  bool PlainHas(const std::string& key) { return SaveFile::KeyExists(key, SaveFile::DefaultSettings()); }
  // Looks for the marker inside the name because the name ends in a time the test cannot predict.
  // The iteration order is unspecified, so callers rely only on the list being empty or holding
  // exactly one path.
  std::vector<std::filesystem::path> Backups() {
    std::vector<std::filesystem::path> out;
    for (auto& e : std::filesystem::directory_iterator(dir_))
      if (e.path().filename().string().find(".backup_plain_") != std::string::npos) out.push_back(e.path());
    return out;
  }
};

TEST_F(EncryptedStoreHelperTest, TypedValuesRoundTripUnderTheSuffixedKey) {
  EncryptedStoreHelper::SaveEncrypted("flag", true);
  EncryptedStoreHelper::SaveEncrypted("region", 3);
  EncryptedStoreHelper::SaveEncrypted("cooldown", 12.5f);
  EncryptedStoreHelper::SaveEncrypted("token", Str("tok"));
  EncryptedStoreHelper::SaveEncrypted("ids", List<int32_t>{4, 5});
  Prefs p;
  p.volume = 0.25f;
  p.ids = {1};
  // A null text goes through the codec next to a list and a number, and the record must still
  // compare equal after the trip.
  p.name = nullptr;
  EncryptedStoreHelper::SaveEncrypted("prefs", p);
  // The encrypted settings cache the file. Without this line the loads below could be answered
  // from memory and would prove nothing about what was written.
  SaveFile::ClearCache();

  EXPECT_EQ(EncryptedStoreHelper::LoadEncrypted<bool>("flag"), true);
  EXPECT_EQ(EncryptedStoreHelper::LoadEncrypted<int32_t>("region"), 3);
  EXPECT_EQ(EncryptedStoreHelper::LoadEncrypted<float>("cooldown"), 12.5f);
  EXPECT_EQ(EncryptedStoreHelper::LoadEncrypted<Str>("token"), "tok");
  EXPECT_EQ(EncryptedStoreHelper::LoadEncrypted<List<int32_t>>("ids"), (List<int32_t>{4, 5}));
  // A record is saved by value but loaded through a shared_ptr, so that a missing record can be
  // answered with a null pointer.
  auto back = EncryptedStoreHelper::LoadEncrypted<std::shared_ptr<Prefs>>("prefs");
  ASSERT_TRUE(back);
  EXPECT_TRUE(platform::RecordEquals(*back, p));

  EXPECT_EQ(Enc().path, "SaveFile.es3");
  EXPECT_EQ(SaveFile::FullPath(Enc()), (dir_ / "SaveFile.es3").string());
  EXPECT_EQ(StoredKeys(),
            (std::vector<std::string>{"flag_v2", "region_v2", "cooldown_v2", "token_v2", "ids_v2", "prefs_v2"}));
  // Searches the raw bytes. The key "token_v2" contains "tok" as well, so this covers key names
  // and not just values.
  EXPECT_EQ(ReadFileBytes(dir_ / "SaveFile.es3").find("tok"), std::string::npos);
}

TEST_F(EncryptedStoreHelperTest, MissingKeysAnswerTheDefaultOrTheZeroValue) {
  EXPECT_EQ(EncryptedStoreHelper::LoadEncrypted<int32_t>("none", 7), 7);
  EXPECT_EQ(EncryptedStoreHelper::LoadEncrypted<int32_t>("none"), 0);
  EXPECT_EQ(EncryptedStoreHelper::LoadEncrypted<bool>("none"), false);
  EXPECT_TRUE(EncryptedStoreHelper::LoadEncrypted<Str>("none").IsNull());
  EXPECT_TRUE(EncryptedStoreHelper::LoadEncrypted<List<int32_t>>("none").IsNull());
  EXPECT_EQ(EncryptedStoreHelper::LoadEncrypted<std::shared_ptr<Prefs>>("none"), nullptr);
  EXPECT_FALSE(EncryptedStoreHelper::KeyExists("none"));
  // Reading must not create the file as a side effect.
  EXPECT_FALSE(SaveFile::FileExists(Enc()));
}

TEST_F(EncryptedStoreHelperTest, TheSuffixIsAddedOnce) {
  struct Case {
    const char* key;
    const char* stored;
  };
  // Only the ending of the key counts, and it must match exactly. "x_v2_v2" already ends in the
  // suffix and stays as it is, "x_V2" differs in case and gains one, and "v2" lacks the underscore
  // and becomes "v2_v2".
  for (auto c : {Case{"Banner", "Banner_v2"}, Case{"Banner_v2", "Banner_v2"}, Case{"", "_v2"}, Case{"_v2", "_v2"},
                 Case{"x_v2_v2", "x_v2_v2"}, Case{"x_V2", "x_V2_v2"}, Case{"v2", "v2_v2"}})
    EXPECT_EQ(EncryptedStoreHelper::GetEncryptedKey(c.key), c.stored) << c.key;

  // Both spellings name one entry: the save through "Banner_v2" replaces 1 with 2, and a single
  // key is stored. Callers therefore cannot keep different values under the two.
  EncryptedStoreHelper::SaveEncrypted("Banner", 1);
  EXPECT_EQ(EncryptedStoreHelper::LoadEncrypted<int32_t>("Banner_v2"), 1);
  EncryptedStoreHelper::SaveEncrypted("Banner_v2", 2);
  EXPECT_EQ(EncryptedStoreHelper::LoadEncrypted<int32_t>("Banner"), 2);
  EXPECT_EQ(StoredKeys(), (std::vector<std::string>{"Banner_v2"}));
  EncryptedStoreHelper::DeleteKey("Banner_v2");
  EXPECT_FALSE(EncryptedStoreHelper::KeyExists("Banner"));
}

TEST_F(EncryptedStoreHelperTest, ALegacyPlainKeyMovesIntoTheEncryptedFileOnFirstRead) {
  PutPlain("ServerRegion", 4);
  PutPlain("Other", Str("stays"));
  // A key that only the plain file holds already counts as existing, so a caller that checks
  // before loading does not miss an older value.
  EXPECT_TRUE(EncryptedStoreHelper::KeyExists("ServerRegion"));

  // This read also writes: it answers 4, stores ServerRegion_v2 and takes ServerRegion out of the
  // plain file. The neighbouring key stays, so the move works key by key.
  EXPECT_EQ(EncryptedStoreHelper::LoadEncrypted<int32_t>("ServerRegion", 0), 4);
  EXPECT_EQ(StoredKeys(), (std::vector<std::string>{"ServerRegion_v2"}));
  EXPECT_FALSE(PlainHas("ServerRegion"));
  EXPECT_TRUE(PlainHas("Other"));

  // The second read is the encrypted copy's, even with the plain file gone.
  SaveFile::DeleteFile(SaveFile::DefaultSettings());
  EXPECT_EQ(EncryptedStoreHelper::LoadEncrypted<int32_t>("ServerRegion", 0), 4);

  // A save and a delete remove the plain copy as well.
  PutPlain("PushToken", Str("old"));
  // If the plain copy outlived the save, deleting the encrypted entry later would let "old" come
  // back on the next read.
  EncryptedStoreHelper::SaveEncrypted("PushToken", Str("new"));
  EXPECT_FALSE(PlainHas("PushToken"));
  EXPECT_EQ(EncryptedStoreHelper::LoadEncrypted<Str>("PushToken"), "new");
  PutPlain("Gone", 1);
  EncryptedStoreHelper::SaveEncrypted("Gone", 2);
  // The save has just removed the plain copy, so it is put back here for the delete to meet the
  // key in both files.
  PutPlain("Gone", 1);
  EncryptedStoreHelper::DeleteKey("Gone");
  EXPECT_FALSE(PlainHas("Gone"));
  EXPECT_FALSE(EncryptedStoreHelper::KeyExists("Gone"));
}

TEST_F(EncryptedStoreHelperTest, ALegacyValueOfAnotherTypeAnswersTheDefaultAndLosesNothing) {
  PutPlain("Level", Str("not a number"));
  EncryptedStoreHelper::SaveEncrypted("Kept", 1);
  platform::LogCapture log;
  // The move does not depend on the type asked for. This read carries the text over as it is and
  // then answers 9, because the text is not an int.
  EXPECT_EQ(EncryptedStoreHelper::LoadEncrypted<int32_t>("Level", 9), 9);
  EXPECT_TRUE(log.Contains("holds another type"));
  // The value moved as it was; the file and its other keys are untouched.
  EXPECT_EQ(EncryptedStoreHelper::LoadEncrypted<Str>("Level"), "not a number");
  EXPECT_EQ(EncryptedStoreHelper::LoadEncrypted<int32_t>("Kept"), 1);
  // A value of the wrong type is not a damaged file, so it must not set off the backup and reset.
  EXPECT_TRUE(Backups().empty());
}

TEST_F(EncryptedStoreHelperTest, AValueOfAnotherTypeAnswersTheDefaultWithoutTouchingTheFile) {
  EncryptedStoreHelper::SaveEncrypted("name", Str("bob"));
  EncryptedStoreHelper::SaveEncrypted("level", 12);
  // Comparing the whole file later catches a change to any key, not just to the ones read with the
  // wrong type.
  const std::string before = ReadFileBytes(dir_ / "SaveFile.es3");
  platform::LogCapture log;

  EXPECT_EQ(EncryptedStoreHelper::LoadEncrypted<int32_t>("name", 5), 5);
  EXPECT_EQ(EncryptedStoreHelper::LoadEncrypted<bool>("level", true), true);
  auto rec = EncryptedStoreHelper::LoadEncrypted<std::shared_ptr<Prefs>>("level", nullptr);
  EXPECT_EQ(rec, nullptr);
  // The message names the stored key, suffix included, and the one mismatched read of it is logged
  // once.
  EXPECT_EQ(log.Count("[EncryptedStoreHelper] 'name_v2' holds another type"), 1u);

  EXPECT_EQ(ReadFileBytes(dir_ / "SaveFile.es3"), before);
  EXPECT_TRUE(Backups().empty());
  EXPECT_EQ(EncryptedStoreHelper::LoadEncrypted<Str>("name"), "bob");
  EXPECT_EQ(EncryptedStoreHelper::LoadEncrypted<int32_t>("level"), 12);
}

TEST_F(EncryptedStoreHelperTest, AnUndecryptableFileIsBackedUpOnSaveAndTheSaveRetried) {
  // `make` leaves an unreadable file at the given path, and `what` labels the round in a failure
  // message.
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
  };
  const Case cases[] = {
      {"another password",
       [](const std::filesystem::path& p) {
         // A complete encrypted file that is wrong only in its password.
         SaveFile::Save("old", 1, platform::SaveFileSettings(p.string(), platform::SaveEncryption::Aes, "other"));
       }},
      {"tampered",
       [&](const std::filesystem::path& p) {
         SaveFile::Save("old", 1, platform::SaveFileSettings(p.string(), platform::SaveEncryption::Aes, kPassword));
         std::string b = ReadFileBytes(p);
         // Flips a single bit in the middle, so the length stays the same and only the contents
         // are spoiled.
         b[b.size() / 2] ^= 0x20;
         WriteFileBytes(p, b);
       }},
      {"legacy plain file",
       [](const std::filesystem::path& p) { WriteFileBytes(p, R"({"old":{"type":"int","value":1}})"); }},
      {"garbage", [](const std::filesystem::path& p) { WriteFileBytes(p, "\x01\x02garbage"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each round needs an empty folder. A backup left by the round before would be counted too,
    // and the check for exactly one would fail.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    // The files were removed behind SaveFile's back, so contents it still holds in memory have to
    // go as well.
    SaveFile::ClearCache();
    const auto file = dir_ / "SaveFile.es3";
    c.make(file);
    const std::string original = ReadFileBytes(file);

    // Reads answer defaults and leave the file alone.
    EXPECT_FALSE(EncryptedStoreHelper::KeyExists("old"));
    EXPECT_EQ(EncryptedStoreHelper::LoadEncrypted<int32_t>("old", -1), -1);
    EXPECT_EQ(ReadFileBytes(file), original);

    platform::LogCapture log;
    // The first attempt fails on the unreadable file. The helper then copies that file aside,
    // starts a new one and saves again, so "old" survives only in the backup and the live file
    // holds just "fresh_v2".
    EncryptedStoreHelper::SaveEncrypted("fresh", 2);
    auto backups = Backups();
    // ASSERT and not EXPECT, because the lines below index the first backup.
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(ReadFileBytes(backups[0]), original);
    // Only the length is compared, since the time in the name changes from run to run. The sample
    // gives its form: eight digits, an underscore and six digits.
    EXPECT_EQ(backups[0].filename().string().size(), std::string("SaveFile.es3.backup_plain_20240305_160708").size());
    // The reason at the end depends on how the file was spoiled, so the text is matched only up to
    // that point.
    EXPECT_TRUE(log.Contains("[EncryptedStoreHelper] Legacy Cask file detected, backed up to '" + backups[0].string() +
                             "'. Reason: "));
    EXPECT_TRUE(log.Contains("[EncryptedStoreHelper] Retrying save for 'fresh_v2' after resetting file."));
    EXPECT_EQ(StoredKeys(), (std::vector<std::string>{"fresh_v2"}));
    EXPECT_EQ(EncryptedStoreHelper::LoadEncrypted<int32_t>("fresh"), 2);
  }
}

TEST_F(EncryptedStoreHelperTest, AFailedRecoveryOrWriteReachesTheCaller) {
  // A folder in the file's place can be neither decrypted nor copied aside.
  std::filesystem::create_directories(dir_ / "SaveFile.es3");
  {
    // Each half has a capture of its own, so the messages of one cannot satisfy or upset the
    // checks of the other.
    platform::LogCapture log;
    // The backup itself fails here, so there is no retry and the caller gets the unreadable-file
    // error.
    EXPECT_THROW(EncryptedStoreHelper::SaveEncrypted("k", 1), platform::SaveFileUnreadableError);
    EXPECT_TRUE(log.Contains("[EncryptedStoreHelper] Failed to recover Cask file: "));
    EXPECT_TRUE(log.Contains("[EncryptedStoreHelper] SaveEncrypted failed for 'k_v2': "));
    EXPECT_FALSE(log.Contains("Retrying save"));
  }
  // A write that fails without the file being unreadable is no reason to touch the file.
  std::filesystem::remove_all(dir_ / "SaveFile.es3");
  // A good file is needed twice: as the thing that must stay unchanged, and as the obstacle in the
  // data path set below.
  EncryptedStoreHelper::SaveEncrypted("k", 1);
  const std::string before = ReadFileBytes(dir_ / "SaveFile.es3");
  const std::string dataDir = dir_.string();
  env().SetPersistentDataPath((dir_ / "SaveFile.es3" / "inside").string());  // under a file: cannot be made
  {
    platform::LogCapture log;
    // The exception type separates the two failures: an unreadable file starts the recovery, while
    // a write error goes to the caller without it.
    EXPECT_THROW(EncryptedStoreHelper::SaveEncrypted("k", 2), platform::SaveFileWriteError);
    EXPECT_TRUE(log.Contains("[EncryptedStoreHelper] SaveEncrypted failed for 'k_v2': "));
    EXPECT_FALSE(log.Contains("Legacy Cask file detected"));
  }
  env().SetPersistentDataPath(dataDir);
  EXPECT_EQ(ReadFileBytes(dir_ / "SaveFile.es3"), before);
  EXPECT_TRUE(Backups().empty());
}

TEST_F(EncryptedStoreHelperTest, WithoutAPasswordNothingIsStored) {
  // The fixture's constructor has already set a password in its own context, so this test needs
  // another. The engine is declared before the scope and therefore outlives it.
  platform::Engine other(platform::EngineOptions{"nopw", true, -1});
  platform::EngineScope scope(other);
  // Uses the fixture's folder, so the exists check below looks where a file would have been
  // written.
  other.environment().SetPersistentDataPath(dir_.string());
  other.environment().SetVariable("ENCRYPTION_PASSWORD", "");
  platform::LogCapture log;
  EXPECT_EQ(EncryptedStoreHelper::LoadEncrypted<int32_t>("k", 3), 3);
  EXPECT_TRUE(log.Contains("ENCRYPTION_PASSWORD is not configured"));
  // A read can fall back to the default and a log line, but a save has to throw, or the caller
  // would believe the value was kept.
  EXPECT_THROW(EncryptedStoreHelper::SaveEncrypted("k", 1), platform::SaveFileError);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "SaveFile.es3"));
  // A missing password must not be mistaken for a damaged file.
  EXPECT_FALSE(log.Contains("Legacy Cask file detected"));
}

TEST_F(EncryptedStoreHelperTest, TheDefaultFileIsReadFromDiskEveryTime) {
  // Called for its effect and not its answer: the helper has been used once before the cache flags
  // are read.
  EncryptedStoreHelper::KeyExists("any");
  EXPECT_FALSE(SaveFile::DefaultSettings().autoCache);
  EXPECT_TRUE(Enc().autoCache);
}

// `args` leaves out the program name. `headless` is the expected answer of IsHeadlessE2E and also
// decides whether the older plain keys should be ignored.
struct E2ECase {
  std::vector<std::string> args;
  std::string file;
  bool headless;
};

class HeadlessFileNameTest : public platform::testing::DataFolderTest, public ::testing::WithParamInterface<E2ECase> {};

TEST_P(HeadlessFileNameTest, NamesTheFileAndKeepsLegacyKeysAlone) {
  const E2ECase& c = GetParam();
  // A context of its own: the file name is fixed at the first use in a context.
  platform::Engine run(platform::EngineOptions{"e2e", true, -1});
  platform::EngineScope scope(run);
  run.environment().SetPersistentDataPath(dir_.string());
  run.environment().SetVariable("ENCRYPTION_PASSWORD", kPassword);
  std::vector<std::string> args{"game-client"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  // Has to come before the first helper call, which settles the file name for this context.
  run.environment().SetCommandLineArgs(args);

  // Planted in the plain file. An ordinary run finds it and moves it, answering 5, while a
  // headless run must answer -1 as if it were absent.
  SaveFile::Save("Legacy", 5, SaveFile::DefaultSettings());
  EXPECT_EQ(EncryptedStoreHelper::IsHeadlessE2E(), c.headless);
  EXPECT_EQ(EncryptedStoreHelper::EncryptedSettings().path, c.file);
  EXPECT_EQ(EncryptedStoreHelper::KeyExists("Legacy"), !c.headless);
  EXPECT_EQ(EncryptedStoreHelper::LoadEncrypted<int32_t>("Legacy", -1), c.headless ? -1 : 5);
  // Saving and deleting are the two other operations that remove a plain copy, so both run before
  // the check that a headless run leaves it in place.
  EncryptedStoreHelper::SaveEncrypted("Legacy", 6);
  EncryptedStoreHelper::DeleteKey("Legacy");
  // In a headless run the plain key is neither read nor deleted.
  EXPECT_EQ(SaveFile::KeyExists("Legacy", SaveFile::DefaultSettings()), c.headless);
  // The file remains after its only key is deleted, so its name can still be checked here.
  EXPECT_TRUE(std::filesystem::exists(dir_ / c.file));
}

// The user name enters the file name only in a headless run and only if something is left after
// filtering. Dots, slashes, spaces and quotes are dropped, so "qa.bot_7" gives "qabot_7" and
// "../../etc/pass wd" gives "etcpasswd", with no path separators left. Letters and digits outside
// ASCII stay, and bytes that are not valid UTF-8 go. Switches match in either case, "=false" or a
// longer switch name does not count, and the first of two user names wins.
INSTANTIATE_TEST_SUITE_P(
    Args, HeadlessFileNameTest,
    ::testing::Values(E2ECase{{"-e2eAutoLogin", "-username=qa.bot_7"}, "SaveFile_qabot_7.es3", true},
                      E2ECase{{"-e2eAutoLogin", "-username=\"qa.bot_7\""}, "SaveFile_qabot_7.es3", true},
                      E2ECase{{"-USERNAME=qa.bot_7", "-E2EAUTOLOGIN=TRUE"}, "SaveFile_qabot_7.es3", true},
                      E2ECase{{"-e2eAutoLogin"}, "SaveFile.es3", true},
                      E2ECase{{"-e2eAutoLogin", "-username="}, "SaveFile.es3", true},
                      E2ECase{{"-username=qa.bot_7"}, "SaveFile.es3", false},
                      E2ECase{{"-e2eAutoLogin=false", "-username=qa.bot_7"}, "SaveFile.es3", false},
                      E2ECase{{"-e2eAutoLoginX", "-username=qa.bot_7"}, "SaveFile.es3", false},
                      E2ECase{{"-e2eAutoLogin", "-username=../../etc/pass wd"}, "SaveFile_etcpasswd.es3", true},
                      E2ECase{{"-e2eAutoLogin",
                               "-username=Ng\xE1\xBB\x8D"
                               "c-\xC3\xBC\xD9\xA3"},
                              "SaveFile_Ng\xE1\xBB\x8D"
                              "c-\xC3\xBC\xD9\xA3.es3",
                              true},
                      E2ECase{{"-e2eAutoLogin",
                               "-username=a\xFF\xFE"
                               "b\xE2\x80\x8B"},
                              "SaveFile_ab.es3",
                              true},
                      E2ECase{{"-username=first", "-e2eAutoLogin", "-username=second"}, "SaveFile_first.es3", true}));

}  // namespace storage_encrypted_store_helper_test
