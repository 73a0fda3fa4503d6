/*
 * Exercises save files from typed values down to single bytes on disk, then the JSON forms of
 * stored values, the player preferences and the lookup of deployment settings. Most tests save
 * through SaveFile, then change the settings, the cache or the raw file and check what the next
 * read answers. The settings passed to a call choose file, encryption, password and caching, so
 * one file can be approached in several ways within a test. Failures are told apart by exception
 * type: an unreadable file, a missing key, a value of the wrong type and a failed write each have
 * their own.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <functional>
#include <map>

#include "platform/engine/Debug.h"
#include "platform/savefile/DeploymentSettings.h"
#include "platform/savefile/PlayerPrefs.h"
#include "platform/savefile/SaveCodecJson.h"
#include "platform/savefile/SaveFile.h"
#include "platform/savefile/SaveFileCrypto.h"
#include "platform/testing/DataFolderTest.h"

namespace save_file_test {

using platform::List;
using platform::SaveEncryption;
using platform::SaveFile;
using platform::SaveFileSettings;
using platform::SaveValue;
using platform::SaveValueKind;
using platform::Str;
using platform::testing::DataFolderTest;
using platform::testing::ReadFileBytes;
using platform::testing::WriteFileBytes;

// The fixed underlying type makes the codec store a member as an integer; 7 leaves a gap after 0
// and 1.
enum class Mode : int32_t { Off = 0, On = 1, Unnamed = 7 };

// The tests build it as Inner{1, "one"}, so the order of the fields matters.
struct Inner {
  int32_t id = -1;
  Str label;
  GAME_RECORD(Inner, void, GAME_FIELD(id), GAME_FIELD(label))
};

// Brings together what a record has to carry through JSON: a float, an enum, a list of numbers, a
// list of shared records, and a pointer and a text that may be null.
struct Outer {
  float volume = 1;
  Mode mode = Mode::Off;
  List<int32_t> ids;
  List<std::shared_ptr<Inner>> inners;
  std::shared_ptr<Inner> owner;
  Str note;
  GAME_RECORD(Outer, void, GAME_FIELD(volume), GAME_FIELD(mode), GAME_FIELD(ids), GAME_FIELD(inners), GAME_FIELD(owner),
              GAME_FIELD(note))
};

// Tests that call crypto::Encrypt themselves and read the result through these settings pass
// "pw-one" too, so the default password has to stay the same in both places.
SaveFileSettings Encrypted(const std::string& name = "Secret.es3", const std::string& password = "pw-one") {
  return SaveFileSettings(name, SaveEncryption::Aes, password);
}

class SaveFileTest : public DataFolderTest {
 protected:
  // Saves, then reads back three ways: from the cache, from disk, and with the cache off.
  template <class T>
  void ExpectRoundTrip(const SaveFileSettings& base, const std::string& key, const T& value,
                       const std::function<bool(const T&, const T&)>& same) {
    // The comparison comes from the caller because == does not suit each type: NaN differs from
    // itself, and shared pointers compare by address.
    SaveFile::Save(key, value, base);
    EXPECT_TRUE(same(SaveFile::Load<T>(key, base), value)) << key;
    // Without this the next load could be answered from memory and would say nothing about the
    // file.
    SaveFile::ClearCache();
    EXPECT_TRUE(same(SaveFile::Load<T>(key, base), value)) << key << " from disk";
    SaveFileSettings uncached = base;
    uncached.autoCache = false;
    EXPECT_TRUE(same(SaveFile::Load<T>(key, uncached), value)) << key << " uncached";
  }

  // Each call uses a key of its own, 22 in all, and the key count at the end must match. A kind
  // added here raises that number.
  void RoundTripEveryKind(const SaveFileSettings& s) {
    auto eq = [](const auto& a, const auto& b) { return a == b; };
    ExpectRoundTrip<bool>(s, "bool", true, eq);
    ExpectRoundTrip<int32_t>(s, "intMin", INT32_MIN, eq);
    ExpectRoundTrip<int32_t>(s, "intMax", INT32_MAX, eq);
    ExpectRoundTrip<int64_t>(s, "long", INT64_MIN + 1, eq);
    // 4294967295 does not fit an int32_t but does fit the 64-bit integer of a stored value, and
    // Decode checks it against the range of uint32_t.
    ExpectRoundTrip<uint32_t>(s, "unsigned", UINT32_MAX, eq);
    // Stored as the double 0.1 by SaveFloatToDouble; a plain cast would give 0.10000000149011612.
    ExpectRoundTrip<float>(s, "float", 0.1f, eq);
    // The lowest finite float: the way through text and double must not turn it into minus
    // infinity.
    ExpectRoundTrip<float>(s, "floatNeg", -3.4028235e38f, eq);
    ExpectRoundTrip<double>(s, "double", 1.0 / 3.0, eq);
    // JSON has no literal for infinity or NaN, so this key and the next one check that both
    // survive in the file all the same.
    ExpectRoundTrip<double>(s, "inf", -INFINITY, eq);
    ExpectRoundTrip<float>(
        s, "nan", NAN,
        std::function<bool(const float&, const float&)>([](const float& a, const float&) { return std::isnan(a); }));
    // The bytes C3 A9 are one accented letter in UTF-8; the quotes and the newline have to be
    // escaped in the JSON text.
    ExpectRoundTrip<Str>(s, "text", Str("h\xC3\xA9llo \"quoted\"\n"), eq);
    ExpectRoundTrip<Str>(s, "emptyText", Str(""), eq);
    ExpectRoundTrip<Str>(s, "nullText", Str::Null(), eq);
    ExpectRoundTrip<std::string>(s, "stdString", std::string("plain"), eq);
    ExpectRoundTrip<Mode>(s, "enum", Mode::On, eq);
    // The enum codec passes the bare number 7 through the codec of the underlying int32_t.
    ExpectRoundTrip<Mode>(s, "enumUnnamed", Mode::Unnamed, eq);
    ExpectRoundTrip<List<int32_t>>(s, "list", List<int32_t>{3, 1, 2}, eq);
    ExpectRoundTrip<List<int32_t>>(s, "nullList", List<int32_t>::Null(), eq);
    ExpectRoundTrip<std::map<std::string, int32_t>>(s, "map", {{"a", 1}, {"b", 2}}, eq);

    Outer outer;
    outer.volume = 0.3f;
    outer.mode = Mode::Unnamed;
    outer.ids = {5, 6};
    // The second record has a null label, so null is also tested inside a list of records.
    outer.inners = {std::make_shared<Inner>(Inner{1, "one"}), std::make_shared<Inner>(Inner{2, nullptr})};
    outer.owner = nullptr;
    outer.note = nullptr;
    auto recEq = [](const Outer& a, const Outer& b) { return platform::RecordEquals(a, b); };
    ExpectRoundTrip<Outer>(s, "record", outer, recEq);
    auto shared = std::make_shared<Outer>(outer);
    // A load from disk builds a new Outer, so the two pointers differ even when the records are
    // equal; comparing with == would fail.
    auto sharedEq = [](const std::shared_ptr<Outer>& a, const std::shared_ptr<Outer>& b) {
      return platform::FieldEquals(a, b);
    };
    ExpectRoundTrip<std::shared_ptr<Outer>>(s, "sharedRecord", shared, sharedEq);
    ExpectRoundTrip<std::shared_ptr<Outer>>(s, "nullRecord", nullptr, sharedEq);

    // Every key is still there after the later writes.
    EXPECT_EQ(SaveFile::Keys(s).size(), 22u);
    // An early key must come through the saves of all the keys after it unharmed.
    EXPECT_EQ(SaveFile::Load<int32_t>("intMin", s), INT32_MIN);
  }
};

// The same values go through both formats, in separate files, so a difference between the two runs
// lies in the encryption.
TEST_F(SaveFileTest, EveryValueKindRoundTripsPlainAndEncrypted) {
  {
    SCOPED_TRACE("plain");
    RoundTripEveryKind(SaveFileSettings("Plain.es3"));
  }
  {
    SCOPED_TRACE("encrypted");
    RoundTripEveryKind(Encrypted());
  }
  // The plain file is readable JSON; the encrypted one shows none of its keys or values.
  std::string plain = ReadFileBytes(dir_ / "Plain.es3");
  // Fixes the layout of an entry: a type name, then the value, without spaces. Files already saved
  // depend on these names.
  EXPECT_NE(plain.find(R"("intMax":{"type":"int","value":2147483647})"), std::string::npos);
  // The shortest text of 0.1f reaches the file, not the longer digits of its exact value.
  EXPECT_NE(plain.find(R"("float":{"type":"float","value":0.1})"), std::string::npos);
  std::string secret = ReadFileBytes(dir_ / "Secret.es3");
  EXPECT_EQ(secret.compare(0, 4, "GSVE"), 0);
  EXPECT_EQ(secret.find("intMax"), std::string::npos);
  // This is the text saved under "stdString", so the check covers a value where the one above
  // covers a key.
  EXPECT_EQ(secret.find("plain"), std::string::npos);
}

// Each way of opening a file with the wrong settings must give its own message, and must give it
// whether or not the cache is used.
TEST_F(SaveFileTest, WrongPasswordAndPlainFilesCannotBeDecrypted) {
  SaveFile::Save("k", 1, Encrypted("A.es3", "right"));
  SaveFile::Save("k", 1, SaveFileSettings("P.es3"));

  struct Case {
    const char* what;
    SaveFileSettings settings;
    const char* message;
  };
  const Case cases[] = {
      {"wrong password", Encrypted("A.es3", "wrong"), "cannot be decrypted: wrong password or damaged file"},
      {"plain file read as encrypted", Encrypted("P.es3", "right"), "cannot be decrypted: it is not an encrypted"},
      {"encrypted file read as plain", SaveFileSettings("A.es3"), "cannot be read: it is encrypted"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (bool cached : {true, false}) {
      SaveFileSettings s = c.settings;
      s.autoCache = cached;
      try {
        SaveFile::KeyExists("k", s);
        ADD_FAILURE() << "read did not fail";
      } catch (const platform::SaveFileUnreadableError& e) {
        // Only part of the message is compared, as the full text may also name the file.
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        EXPECT_EQ(e.path(), SaveFile::FullPath(s));
      }
      // A save into a file that cannot be read is refused too; going on would lose the keys
      // already in it.
      EXPECT_THROW(SaveFile::Save("other", 2, s), platform::SaveFileUnreadableError);
    }
  }
  // Nothing was overwritten by the refused writes.
  EXPECT_EQ(SaveFile::Load<int32_t>("k", Encrypted("A.es3", "right")), 1);
  // The refused saves used the key "other", so its absence shows that none of them reached the
  // file.
  EXPECT_FALSE(SaveFile::KeyExists("other", Encrypted("A.es3", "right")));
}

// Damages one part of an encrypted file at a time. The offsets follow its layout: magic at 0,
// version at 4, rounds at 8 to 11, salt at 12 to 27, nonce at 28 to 39, ciphertext from 40 and a
// tag of 16 bytes at the end.
TEST_F(SaveFileTest, EveryChangedByteOrTruncationIsRefused) {
  SaveFileSettings s = Encrypted();
  // With the cache off, each load has to judge the bytes on disk.
  s.autoCache = false;
  SaveFile::Save("volume", 0.5f, s);
  const std::string good = ReadFileBytes(dir_ / "Secret.es3");
  // 40 bytes up to the ciphertext and 16 of tag make 56, so a larger file has ciphertext, and
  // offset 41 cannot fall behind the end.
  ASSERT_GT(good.size(), 56u);

  struct Case {
    const char* what;
    std::function<std::string(std::string)> change;
  };
  // The cut at 40 bytes keeps everything up to the nonce but neither ciphertext nor tag.
  const Case cases[] = {
      {"magic",
       [](std::string b) {
         b[0] = 'X';
         return b;
       }},
      {"version",
       [](std::string b) {
         b[4] = 2;
         return b;
       }},
      {"reserved header byte",
       [](std::string b) {
         b[6] = 1;
         return b;
       }},
      {"iterations",
       [](std::string b) {
         // Flips the lowest bit of the little-endian count, which changes it by just one round.
         b[8] ^= 1;
         return b;
       }},
      {"iterations beyond the limit",
       [](std::string b) {
         // The highest byte of the count: at least 0x7f000000, over two billion rounds.
         b[11] = '\x7f';
         return b;
       }},
      {"zero iterations",
       [](std::string b) {
         b[8] = b[9] = b[10] = b[11] = 0;
         return b;
       }},
      {"salt",
       [](std::string b) {
         b[12] ^= 1;
         return b;
       }},
      {"nonce",
       [](std::string b) {
         b[30] ^= 1;
         return b;
       }},
      {"ciphertext",
       [](std::string b) {
         b[41] ^= 1;
         return b;
       }},
      {"tag",
       [](std::string b) {
         b.back() ^= 1;
         return b;
       }},
      {"truncated tag",
       [](std::string b) {
         b.pop_back();
         return b;
       }},
      {"header only", [](std::string b) { return b.substr(0, 40); }},
      {"empty file", [](std::string) { return std::string(); }},
      {"appended byte", [](std::string b) { return b + "x"; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each change starts from the good bytes again, so damage from one case never hides that of
    // the next.
    WriteFileBytes(dir_ / "Secret.es3", c.change(good));
    EXPECT_THROW(SaveFile::Load<float>("volume", s), platform::SaveFileUnreadableError);
  }
  // With the good bytes back the same settings read the value, so the refusals came from the
  // changes alone.
  WriteFileBytes(dir_ / "Secret.es3", good);
  EXPECT_EQ(SaveFile::Load<float>("volume", s), 0.5f);
}

// Saves the same value twice and compares the files part by part. Reusing a nonce under one key
// would break AES-GCM, so both must be fresh on each write.
TEST_F(SaveFileTest, EachWriteDrawsANewSaltAndNonce) {
  SaveFileSettings s = Encrypted();
  SaveFile::Save("k", 1, s);
  std::string first = ReadFileBytes(dir_ / "Secret.es3");
  SaveFile::Save("k", 1, s);
  std::string second = ReadFileBytes(dir_ / "Secret.es3");
  // GCM ciphertext is as long as its plaintext, so equal content gives files of equal size.
  ASSERT_EQ(first.size(), second.size());
  EXPECT_NE(first.substr(12, 16), second.substr(12, 16));
  EXPECT_NE(first.substr(28, 12), second.substr(28, 12));
  // From offset 40 on come ciphertext and tag.
  EXPECT_NE(first.substr(40), second.substr(40));
}

TEST_F(SaveFileTest, AValueOfAnotherTypeFailsAloneAndLeavesTheFile) {
  SaveFileSettings s = Encrypted();
  SaveFile::Save("name", Str("bob"), s);
  SaveFile::Save("level", 7, s);
  // 1099511627776, far above the int32_t maximum of 2147483647.
  SaveFile::Save("big", int64_t{1} << 40, s);
  SaveFile::Save("record", Outer{}, s);
  const std::string before = ReadFileBytes(dir_ / "Secret.es3");

  EXPECT_THROW(SaveFile::Load<int32_t>("name", s), platform::SaveValueTypeError);
  EXPECT_THROW(SaveFile::Load<bool>("level", s), platform::SaveValueTypeError);
  EXPECT_THROW(SaveFile::Load<Str>("level", s), platform::SaveValueTypeError);
  // The stored kind is right here; it is the range check in Decode that refuses, rather than
  // cutting the number down to its low 32 bits.
  EXPECT_THROW(SaveFile::Load<int32_t>("big", s), platform::SaveValueTypeError);
  EXPECT_THROW(SaveFile::Load<Outer>("name", s), platform::SaveValueTypeError);
  // Lists and records are both stored as JSON, so the kind alone does not decide this; the object
  // fails when it is read as a list.
  EXPECT_THROW(SaveFile::Load<List<int32_t>>("record", s), platform::SaveValueTypeError);
  EXPECT_THROW(SaveFile::Load<int32_t>("missing", s), platform::SaveKeyNotFoundError);
  // An integer reads as a number.
  EXPECT_EQ(SaveFile::Load<float>("level", s), 7.0f);

  // Each write draws a new salt and nonce, so equal bytes prove that no failed load wrote the file
  // again.
  EXPECT_EQ(ReadFileBytes(dir_ / "Secret.es3"), before);
  EXPECT_EQ(SaveFile::Load<Str>("name", s), "bob");
}

// Draws the line between one bad entry, which costs only itself, and a file whose top level is no
// JSON object, which costs everything.
TEST_F(SaveFileTest, AMalformedEntryFailsAloneAndABadFileAsAWhole) {
  SaveFileSettings s("Hand.es3");
  // "huge" is 2^64 - 1, which is a valid JSON number but does not fit the signed 64-bit integer of
  // a stored value.
  WriteFileBytes(dir_ / "Hand.es3",
                 R"({"good":{"type":"int","value":3},"noType":{"value":1},"badType":{"type":"blob","value":1},)"
                 R"("mismatch":{"type":"bool","value":"yes"},"huge":{"type":"int","value":18446744073709551615},)"
                 R"("notObject":5})");
  EXPECT_EQ(SaveFile::Load<int32_t>("good", s), 3);
  for (const char* key : {"noType", "badType", "mismatch", "huge", "notObject"}) {
    SCOPED_TRACE(key);
    // A key counts as present even when its value does not read, so the caller gets a type error
    // and not a missing key.
    EXPECT_TRUE(SaveFile::KeyExists(key, s));
    EXPECT_THROW(SaveFile::LoadValue(key, s), platform::SaveValueTypeError);
  }
  // The empty text and the cut-off object are not JSON at all; the array, null and the string are,
  // but hold no keys.
  for (const char* text : {"", "[1,2]", "{\"a\":", "null", "\"text\""}) {
    SCOPED_TRACE(text);
    WriteFileBytes(dir_ / "Hand.es3", text);
    EXPECT_THROW(SaveFile::KeyExists("good", s), platform::SaveFileUnreadableError);
  }
}

TEST_F(SaveFileTest, KeyDerivationRoundsAreReadOnlyNearWhatTheWriterUses) {
  namespace crypto = platform::savefile_detail;
  const std::string plain = R"({"k": {"type": "int", "value": 7}})";
  struct Case {
    uint32_t rounds;
    bool read;
  };
  // Written honestly with each count in range (the header is authenticated: only its writer sets it).
  for (uint32_t rounds : {crypto::kMinIterations, SaveFile::kPbkdf2Iterations, crypto::kMaxIterations}) {
    SCOPED_TRACE(rounds);
    // Decrypt is not told the count: it takes it from the header Encrypt wrote.
    EXPECT_EQ(crypto::Decrypt(crypto::Encrypt(plain, "pw-one", rounds), "pw-one", "f"), plain);
  }
  // A count out of range is refused before any round is run, as a damaged header.
  const std::string good = crypto::Encrypt(plain, "pw-one", crypto::kMinIterations);
  // Besides extreme counts, the list holds the nearest one on each side of the allowed range, so a
  // limit moved by one is noticed.
  for (uint32_t rounds : {0u, crypto::kMinIterations - 1, crypto::kMaxIterations + 1, 10'000'000u, 0xffffffffu}) {
    SCOPED_TRACE(rounds);
    std::string bytes = good;
    // Overwrites the count in place, lowest byte first: 10000000 becomes 80 96 98 00.
    for (int i = 0; i < 4; ++i) bytes[8 + i] = static_cast<char>(rounds >> (8 * i));
    try {
      crypto::Decrypt(bytes, "pw-one", "f");
      ADD_FAILURE() << "read";
    } catch (const platform::SaveFileUnreadableError& e) {
      // A changed count would fail authentication in any case. The message naming the count shows
      // that the range check refused it first.
      EXPECT_NE(std::string(e.what()).find("damaged header: " + std::to_string(rounds) + " key derivation rounds"),
                std::string::npos)
          << e.what();
    }
  }
}

// Parser errors tend to quote the text they stopped at, and a save file may hold secrets, so the
// message may tell where reading failed but not what stood there.
TEST_F(SaveFileTest, AFileThatIsNotJsonIsReportedWithoutItsText) {
  namespace crypto = platform::savefile_detail;
  const std::string secret = "hunter2-in-the-file";
  // The broken texts cover a stray word, a number too large for a double, an unclosed array and
  // bare text, each with the secret in it.
  for (const std::string& text :
       {"{\"password\": \"" + secret + "\", oops}", "{\"" + secret + "\": 1e999}", "[\"" + secret + "\"", secret}) {
    SCOPED_TRACE(text);
    for (bool encrypted : {false, true}) {
      SaveFileSettings s = encrypted ? Encrypted("Bad.es3") : SaveFileSettings("Bad.es3");
      WriteFileBytes(dir_ / "Bad.es3", encrypted ? crypto::Encrypt(text, "pw-one", SaveFile::kPbkdf2Iterations) : text);
      // The same file name is used in each round, so nothing remembered from the previous one may
      // answer.
      SaveFile::ClearCache();
      try {
        SaveFile::KeyExists("password", s);
        ADD_FAILURE() << "read";
      } catch (const platform::SaveFileUnreadableError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("it is not valid JSON"), std::string::npos) << what;
        // The folder's random name may hold any digits: only the rest of the message is looked at.
        std::string told = what;
        if (const std::string path = (dir_ / "Bad.es3").string(); told.find(path) != std::string::npos)
          told.erase(told.find(path), path.size());
        // "hunter2", "oops" and "999" are pieces of the broken texts; finding one would mean the
        // message quotes the file.
        EXPECT_EQ(told.find("hunter2"), std::string::npos) << what;
        EXPECT_EQ(told.find("oops"), std::string::npos) << what;
        EXPECT_EQ(told.find("999"), std::string::npos) << what;
      }
    }
  }
  // Where it stopped is kept.
  WriteFileBytes(dir_ / "Bad.es3", "{\n  \"a\": tru}");
  SaveFile::ClearCache();
  try {
    SaveFile::KeyExists("a", SaveFileSettings("Bad.es3"));
    ADD_FAILURE() << "read";
  } catch (const platform::SaveFileUnreadableError& e) {
    // The broken literal stands on the second line; the column number itself is left open.
    EXPECT_NE(std::string(e.what()).find("(line 2, column"), std::string::npos) << e.what();
  }
}

TEST_F(SaveFileTest, WritesReplaceTheFileWholeAndPrivately) {
  // Neither folder exists yet, so the first save has to make both.
  SaveFileSettings s = Encrypted("sub/dir/Secret.es3");
  SaveFile::Save("k", 1, s);
  struct stat st {};
  ASSERT_EQ(::stat((dir_ / "sub/dir/Secret.es3").c_str(), &st), 0);
  // Read and write for the owner, nothing for group and others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  for (int i = 0; i < 5; ++i) SaveFile::Save("k" + std::to_string(i), i, s);
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(dir_ / "sub/dir")) {
    ++files;
    // Any other name in the folder would be a temporary file left by one of the six saves.
    EXPECT_EQ(e.path().filename(), "Secret.es3");
  }
  EXPECT_EQ(files, 1);

  // A write that cannot land fails as a write error, leaves no temporary file and keeps the old file.
  SaveFileSettings blocked("Blocked.es3");
  // A folder under the target's name cannot be replaced by a file, which makes the write fail.
  std::filesystem::create_directories(dir_ / "Blocked.es3");
  EXPECT_THROW(SaveFile::StoreAll({{"a", SaveValue::Int(1)}}, blocked), platform::SaveFileWriteError);
  for (auto& e : std::filesystem::directory_iterator(dir_))
    EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
  // The failed write went to another file, and the last value saved before it is still there.
  EXPECT_EQ(SaveFile::Load<int32_t>("k4", s), 4);
}

TEST_F(SaveFileTest, KeysFilesPathsAndCopies) {
  SaveFileSettings s = Encrypted();
  EXPECT_EQ(SaveFile::FullPath(s), (dir_ / "Secret.es3").string());
  // An absolute path is not put under the data folder, and ".." is resolved although /abs/x does
  // not exist.
  EXPECT_EQ(SaveFile::FullPath(SaveFileSettings("/abs/x/../f.es3")), "/abs/f.es3");
  EXPECT_EQ(SaveFile::DefaultSettings().path, SaveFileSettings::kDefaultPath);
  EXPECT_EQ(SaveFile::DefaultSettings().encryption, SaveEncryption::None);
  EXPECT_THROW(SaveFile::FullPath(SaveFileSettings("")), platform::SaveFileError);

  EXPECT_FALSE(SaveFile::FileExists(s));
  // A missing file reads as an empty one; only asking for a value without a default or copying the
  // file is an error.
  EXPECT_FALSE(SaveFile::KeyExists("a", s));
  EXPECT_TRUE(SaveFile::LoadAll(s).empty());
  SaveFile::DeleteKey("a", s);  // nothing there: no file is made
  EXPECT_FALSE(SaveFile::FileExists(s));

  // The key "b" comes twice: it keeps its first place, before "a", but takes its last value, 3.
  SaveFile::StoreAll({{"b", SaveValue::Int(2)}, {"a", SaveValue::Text("x")}, {"b", SaveValue::Int(3)}}, s);
  EXPECT_EQ(SaveFile::Keys(s), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(SaveFile::Load<int32_t>("b", s), 3);
  SaveFile::DeleteKey("b", s);
  EXPECT_EQ(SaveFile::Keys(s), (std::vector<std::string>{"a"}));

  SaveFile::CopyFile(s, (dir_ / "Copy.es3").string());
  EXPECT_EQ(ReadFileBytes(dir_ / "Copy.es3"), ReadFileBytes(dir_ / "Secret.es3"));
  // The copy opens with the same password because the salt travels inside the file.
  EXPECT_EQ(SaveFile::Load<Str>("a", Encrypted("Copy.es3")), "x");

  SaveFile::DeleteFile(s);
  EXPECT_FALSE(SaveFile::FileExists(s));
  SaveFile::DeleteFile(s);  // twice is fine
  // Unlike deleting, copying a file that is not there is an error.
  EXPECT_THROW(SaveFile::CopyFile(s, (dir_ / "Copy2.es3").string()), platform::SaveFileError);
}

// Covers a file replaced, then removed, without SaveFile taking part; the cached content must not
// outlive either change.
TEST_F(SaveFileTest, TheCacheNoticesAFileChangedBehindIt) {
  SaveFileSettings s = Encrypted();
  SaveFileSettings other = Encrypted("Other.es3");
  SaveFile::Save("k", 1, s);
  SaveFile::Save("k", 2, other);
  EXPECT_EQ(SaveFile::Load<int32_t>("k", s), 1);
  // Both files hold one key with a one-digit value and so have the same size; a cache that
  // compared sizes alone would still answer 1.
  std::filesystem::copy_file(dir_ / "Other.es3", dir_ / "Secret.es3",
                             std::filesystem::copy_options::overwrite_existing);
  EXPECT_EQ(SaveFile::Load<int32_t>("k", s), 2);
  std::filesystem::remove(dir_ / "Secret.es3");
  EXPECT_FALSE(SaveFile::KeyExists("k", s));
  // A cached file read with another password is refused like the file itself.
  SaveFile::Save("k", 3, s);
  EXPECT_THROW(SaveFile::Load<int32_t>("k", Encrypted("Secret.es3", "pw-two")), platform::SaveFileUnreadableError);
}

// Without a password the save fails as a plain SaveFileError, so callers that recover unreadable
// files do not take it for one.
TEST_F(SaveFileTest, AnEncryptedFileNeedsAPassword) {
  SaveFileSettings s = Encrypted("Secret.es3", "");
  try {
    SaveFile::Save("k", 1, s);
    ADD_FAILURE();
  } catch (const platform::SaveFileUnreadableError&) {
    ADD_FAILURE() << "a missing password is not an unreadable file";
  } catch (const platform::SaveFileError& e) {
    EXPECT_NE(std::string(e.what()).find("no password"), std::string::npos);
  }
  // The failure comes before anything is created on disk.
  EXPECT_FALSE(SaveFile::FileExists(s));
}

TEST_F(SaveFileTest, TextThatIsNotUtf8IsStoredWithReplacementCharacters) {
  SaveFileSettings s = Encrypted();
  // The literal is split because a hex escape takes in every hex digit after it: "\xFFb" would be
  // one escape, not a byte and a letter.
  SaveFile::Save("bad",
                 Str("a\xFF"
                     "b"),
                 s);
  // The replacement must be in the file itself, so the text is read back from disk.
  SaveFile::ClearCache();
  // EF BF BD is U+FFFD in UTF-8, standing in for the single byte FF.
  EXPECT_EQ(SaveFile::Load<Str>("bad", s),
            "a\xEF\xBF\xBD"
            "b");
  // C3 opens a two-byte sequence that never ends; it becomes one replacement character as well.
  EXPECT_EQ(platform::SaveValueToJsonText(SaveValue::Text("\xC3")), "\"\xEF\xBF\xBD\"");
}

// Works on values in memory only and so needs no data folder.
TEST(SaveValueJson, TextFormsOfEveryKind) {
  EXPECT_EQ(platform::SaveValueToJsonText(SaveValue::Bool(true)), "true");
  EXPECT_EQ(platform::SaveValueToJsonText(SaveValue::Int(-5)), "-5");
  EXPECT_EQ(platform::SaveValueToJsonText(SaveValue::Float(0.5)), "0.5");
  EXPECT_EQ(platform::SaveValueToJsonText(SaveValue::Text("a\"b")), R"("a\"b")");
  // Null is written as the bare literal, without the quotes that the text "null" would get.
  EXPECT_EQ(platform::SaveValueToJsonText(SaveValue::Text(Str::Null())), "null");
  EXPECT_EQ(platform::SaveValueToJsonText(SaveValue::Json(R"({"x":1})")), R"({"x":1})");

  EXPECT_EQ(platform::SaveValueFromJsonText("true", SaveValueKind::Bool), SaveValue::Bool(true));
  EXPECT_EQ(platform::SaveValueFromJsonText("12", SaveValueKind::Int), SaveValue::Int(12));
  EXPECT_EQ(platform::SaveValueFromJsonText("\"t\"", SaveValueKind::Text), SaveValue::Text("t"));
  // JSON is parsed and written again compactly, so the space after the comma goes and equal values
  // have equal text.
  EXPECT_EQ(platform::SaveValueFromJsonText("[1, 2]", SaveValueKind::Json), SaveValue::Json("[1,2]"));
  EXPECT_FALSE(platform::SaveValueFromJsonText("12", SaveValueKind::Bool));
  // A fraction is not rounded to fit an integer.
  EXPECT_FALSE(platform::SaveValueFromJsonText("1.5", SaveValueKind::Int));
  EXPECT_FALSE(platform::SaveValueFromJsonText("{bad", SaveValueKind::Json));
  EXPECT_EQ(platform::ZeroValue<Str>(), Str::Null());
  EXPECT_TRUE(platform::ZeroValue<List<int32_t>>().IsNull());
  // A shared_ptr has no Null(), so ZeroValue falls back to T{}, which is an empty pointer; List
  // takes the T::Null() branch.
  EXPECT_EQ(platform::ZeroValue<std::shared_ptr<Outer>>(), nullptr);
}

// Adds nothing to the base; the own name groups these tests in a suite of their own.
class PlayerPrefsTest : public DataFolderTest {};

TEST_F(PlayerPrefsTest, ValuesLiveInMemoryUntilSaved) {
  using platform::PlayerPrefs;
  PlayerPrefs::SetInt("i", 5);
  PlayerPrefs::SetFloat("f", 0.25f);
  PlayerPrefs::SetString("s", "txt");
  EXPECT_EQ(PlayerPrefs::GetInt("i"), 5);
  EXPECT_EQ(PlayerPrefs::GetFloat("f"), 0.25f);
  EXPECT_EQ(PlayerPrefs::GetString("s"), "txt");
  // Another kind, or nothing, answers the default.
  EXPECT_EQ(PlayerPrefs::GetInt("s", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("i", "d"), "d");
  EXPECT_EQ(PlayerPrefs::GetFloat("none", 2.5f), 2.5f);
  // Setting and reading values must not have created the file yet.
  EXPECT_FALSE(std::filesystem::exists(dir_ / PlayerPrefs::kFileName));

  PlayerPrefs::Save();
  // This key and the deletion below come after the save, so Reload has to undo both.
  PlayerPrefs::SetInt("unsaved", 1);
  PlayerPrefs::DeleteKey("s");
  PlayerPrefs::Reload();
  EXPECT_TRUE(PlayerPrefs::HasKey("s"));
  EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
  EXPECT_EQ(PlayerPrefs::GetFloat("f"), 0.25f);
  // Clears the values in memory; "i" was still there after the reload.
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("i"));
}

TEST_F(PlayerPrefsTest, AnUnreadableFileStartsEmpty) {
  WriteFileBytes(dir_ / platform::PlayerPrefs::kFileName, "{broken");
  // Set up before the first access to the preferences, since that access reads the broken file and
  // logs the message.
  platform::LogCapture log;
  EXPECT_FALSE(platform::PlayerPrefs::HasKey("x"));
  EXPECT_TRUE(log.Contains("[PlayerPrefs] Starting with empty preferences"));
  platform::PlayerPrefs::SetInt("x", 1);
  // Saving replaces the broken file with a whole one, which the reload then reads.
  platform::PlayerPrefs::Save();
  platform::PlayerPrefs::Reload();
  EXPECT_EQ(platform::PlayerPrefs::GetInt("x"), 1);
}

class DeploymentSettingsTest : public DataFolderTest {};

// Walks through the sources of a setting, adding one at a time and checking that it wins over the
// ones already there.
TEST_F(DeploymentSettingsTest, EnvironmentThenDeploymentFileThenDevelopmentFile) {
  const std::string name = "ENCRYPTION_PASSWORD";
  // Names a file that does not exist yet, so the first lookup passes over it.
  env().SetVariable("GAME_SETTINGS_FILE", (dir_ / "deploy.cfg").string());
  env().UnsetVariable(name);

  // The development file of the source tree serves when nothing else does, with a warning.
  auto dev = platform::DeploymentSetting(name);
  ASSERT_TRUE(dev);
  // Only the length is compared, so a development value of another length fails here.
  EXPECT_EQ(dev->size(), 30u);

  // The parser has to skip comments and empty lines, accept CRLF, trim the spaces around the name
  // and split at the first "=" only, which leaves "from=file" as the value.
  WriteFileBytes(dir_ / "deploy.cfg", "# comment\r\n\r\nOTHER=1\r\n " + name + " =from=file\r\n");
  EXPECT_EQ(platform::DeploymentSetting(name), "from=file");

  env().SetVariable(name, "from-env");
  EXPECT_EQ(platform::DeploymentSetting(name), "from-env");
  // A variable that is set but empty still wins over the file; only an unset one lets the search
  // go on.
  env().SetVariable(name, "");
  EXPECT_EQ(platform::DeploymentSetting(name), "");

  env().UnsetVariable(name);
  env().UnsetVariable("GAME_SETTINGS_FILE");
  // With both variables gone, deployment.cfg in the resources folder is the next source.
  env().SetResourcesPath(dir_.string());
  WriteFileBytes(dir_ / "deployment.cfg", name + "=from-resources\n");
  EXPECT_EQ(platform::DeploymentSetting(name), "from-resources");

  EXPECT_FALSE(platform::DeploymentSetting("NO_SUCH_SETTING_ANYWHERE"));
  EXPECT_FALSE(platform::ReadSettingsFile((dir_ / "missing.cfg").string(), name));
  // "ENCRYPTION" is only the beginning of a name in that file; names must match as a whole.
  EXPECT_FALSE(platform::ReadSettingsFile((dir_ / "deployment.cfg").string(), "ENCRYPTION"));
}

}  // namespace save_file_test
