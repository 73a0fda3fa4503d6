/*
 * Checks the settings facade and the named keys built on it, from single values up to records that
 * save themselves. Calls to LocalPrefs land in the encrypted file, where the tests find them again
 * through SaveFile under the suffixed key. The device and player records build on this: they take
 * over values from older keys when loaded, and their setters write the record back. A table then
 * pins the exact key names, defaults and storage routes, since a changed name would cut users off
 * from saved values. The null handler and the PlayerPrefs handler are tested directly, and the
 * JSON vector test touches no file.
 */
#include <gtest/gtest.h>

#include "core/storage/EncryptedStoreHelper.h"
#include "core/storage/HistoryReward.h"
#include "core/storage/JsonConverters.h"
#include "core/storage/LocalPrefKeys.h"
#include "core/storage/LocalPrefs.h"
#include "core/storage/PlayerLocalSetting.h"
#include "platform/engine/Debug.h"
#include "platform/savefile/PlayerPrefs.h"
#include "platform/savefile/SaveCodecJson.h"
#include "platform/testing/DataFolderTest.h"

namespace storage_local_prefs_test {

using platform::List;
using platform::SaveFile;
using platform::SaveValue;
using platform::SaveValueKind;
using platform::Str;

struct Layout {
  List<int32_t> entries;
  GAME_RECORD(Layout, void, GAME_FIELD(entries))
};

class LocalPrefsTest : public platform::testing::DataFolderTest {
 protected:
  // The facade stores through the encrypted helper, so it needs the password as well.
  LocalPrefsTest() { env().SetVariable("ENCRYPTION_PASSWORD", "0123456789abcdefghijABCDEFGHIJ"); }
  std::vector<std::string> StoredKeys() { return SaveFile::Keys(EncryptedStoreHelper::EncryptedSettings()); }
  bool PlainHas(const std::string& key) { return SaveFile::KeyExists(key, SaveFile::DefaultSettings()); }
};

TEST_F(LocalPrefsTest, BannerOnAFreshInstallThenSaved) {
  EXPECT_EQ(LocalPrefs::Load<int32_t>("Banner", 0), 0);
  // Loading with a default must not store that default.
  EXPECT_FALSE(LocalPrefs::KeyExists("Banner"));
  LocalPrefs::Save<int32_t>("Banner", 3);
  EXPECT_EQ(LocalPrefs::Load<int32_t>("Banner", 0), 3);
  EXPECT_EQ(StoredKeys(), (std::vector<std::string>{"Banner_v2"}));
  // Reads the encrypted file past the facade, which shows both where the value went and under what
  // name.
  EXPECT_EQ(SaveFile::Load<int32_t>("Banner_v2", EncryptedStoreHelper::EncryptedSettings()), 3);
  LocalPrefs::DeleteKey("Banner");
  EXPECT_FALSE(LocalPrefs::KeyExists("Banner"));
}

TEST_F(LocalPrefsTest, TheFacadeFormsOverTheEncryptedFile) {
  // 0.5 has an exact binary form, so the later comparison as a float needs no tolerance.
  LocalPrefs::Save("raw", SaveValue::Float(0.5));
  LocalPrefs::Save("text", Str("hi"));
  Layout layout;
  layout.entries = {1, 2};
  LocalPrefs::Save("hud_layout_config", layout);

  EXPECT_EQ(LocalPrefs::Load("raw"), SaveValue::Float(0.5));
  // The untyped form answers an empty optional, so a missing key can be told from a stored zero.
  // The typed form below answers a null text instead.
  EXPECT_FALSE(LocalPrefs::Load("none").has_value());
  EXPECT_EQ(LocalPrefs::Load("none", SaveValue::Int(4)), SaveValue::Int(4));
  EXPECT_EQ(LocalPrefs::Load("text", SaveValue::Int(4)), SaveValue::Text("hi"));  // the stored object as it is
  EXPECT_EQ(LocalPrefs::Load("text", "x"), "hi");
  EXPECT_EQ(LocalPrefs::Load("none", "x"), "x");
  EXPECT_TRUE(LocalPrefs::Load<Str>("none").IsNull());
  EXPECT_EQ(LocalPrefs::Load<float>("raw"), 0.5f);
  // Another type answers the default.
  EXPECT_EQ(LocalPrefs::Load<int32_t>("text", 8), 8);
  auto back = LocalPrefs::Load<std::shared_ptr<Layout>>("hud_layout_config");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->entries, layout.entries);
}

TEST_F(LocalPrefsTest, ResettingOneHudModeDeletesOnlyItsKey) {
  // The three modes map to three separate keys, and each record carries its own mode number.
  for (int32_t mode : {0, 1, 2}) {
    Layout l;
    l.entries = {mode};
    LocalPrefs::Save(LocalPrefKeys::HudLayoutKey(mode), l);
  }
  LocalPrefs::DeleteKey(LocalPrefKeys::HudLayoutKey(1));
  EXPECT_TRUE(LocalPrefs::KeyExists("hud_layout_config"));
  EXPECT_FALSE(LocalPrefs::KeyExists("hud_layout_config_minimize"));
  EXPECT_TRUE(LocalPrefs::KeyExists("hud_layout_config_placement"));
  EXPECT_EQ(LocalPrefs::Load<std::shared_ptr<Layout>>("hud_layout_config_minimize"), nullptr);
}

TEST_F(LocalPrefsTest, OlderPlainVolumeKeysMoveIntoTheDeviceRecord) {
  const auto& plain = SaveFile::DefaultSettings();
  // Only two of the older keys are planted, so the other fields have to show the record's own
  // defaults.
  SaveFile::Save("MusicValue", 0.25f, plain);
  SaveFile::Save("JoyStickType", 2, plain);

  // The argument is the language to use when none is stored. 4 is taken here and saved, so the
  // later load with 9 still answers 4.
  auto device = LocalPrefKeys::LoadDeviceLocalSetting(4);
  EXPECT_EQ(device->musicVolume, 0.25f);
  // The key table gives SoundValue a default of 0, yet the record must show 1 here. The move
  // therefore has to tell an absent key from a stored 0, or a fresh install would start without
  // sound.
  EXPECT_EQ(device->soundVolume, 1.0f);
  EXPECT_EQ(device->fpsMode, FpsMode::Fps60);
  EXPECT_EQ(device->languageId, 4);
  // The older key held the plain number 2, which has to arrive as this enum value.
  EXPECT_EQ(device->joystickType, JoystickType::Dynamic);
  for (const char* key : {"MusicValue", "JoyStickType"}) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(LocalPrefs::KeyExists(key));
    EXPECT_FALSE(PlainHas(key));
    // Asks for the suffixed key itself: the value must end up in the record, with no copy of the
    // single key left behind in the encrypted file.
    EXPECT_FALSE(SaveFile::KeyExists(std::string(key) + "_v2", EncryptedStoreHelper::EncryptedSettings()));
  }
  // The moved values were saved with the record, and every later change is saved at once.
  device->SetSoundVolume(0.5f);
  auto again = LocalPrefKeys::LoadDeviceLocalSetting(9);
  EXPECT_EQ(again->musicVolume, 0.25f);
  EXPECT_EQ(again->soundVolume, 0.5f);
  EXPECT_EQ(again->languageId, 4);
  EXPECT_EQ(again->joystickType, JoystickType::Dynamic);
  // With the first object gone, the value found below can only come from a save made by the second
  // one.
  device.reset();
  again->SetFpsSetting(FpsMode::Fps30);
  EXPECT_EQ(LocalPrefKeys::LoadDeviceLocalSetting(0)->fpsMode, FpsMode::Fps30);
}

TEST_F(LocalPrefsTest, ThePlayerRecordDefaultsToAllFlagsOffAndSavesOnChange) {
  auto flags = LocalPrefKeys::LoadPlayerLocalSetting("bob", "S1");
  EXPECT_FALSE(flags->isHiddenName || flags->isBlockClickItem || flags->isBlockOtherPlayerClick ||
               flags->isBlockBuldingClick || flags->isTurnOffOtherDamage || flags->isEnableDragDrop);
  flags->SetIsEnableDragDrop(true);
  flags->SetIsBlockBuildingClick(true);
  // Two setters were called but one key is stored, since all flags live in a single record. The
  // bars keep user and server apart in its name.
  EXPECT_EQ(StoredKeys(), (std::vector<std::string>{"bob|S1|LocalSetting_v2"}));
  auto back = LocalPrefKeys::LoadPlayerLocalSetting("bob", "S1");
  EXPECT_TRUE(back->isEnableDragDrop);
  EXPECT_TRUE(back->isBlockBuldingClick);
  // The same user on another server has a record of their own.
  EXPECT_FALSE(LocalPrefKeys::LoadPlayerLocalSetting("bob", "S2")->isEnableDragDrop);
}

TEST_F(LocalPrefsTest, ALegacyPlayerRecordMovesOnceAndTwoAccountsNeverMeet) {
  // "ab" of "cS1" and "abc" of "S1" shared "abcS1LocalSetting" before.
  PlayerLocalSetting old;
  old.isHiddenName = true;
  // Stored under the older name, in which user and server simply follow one another.
  EncryptedStoreHelper::SaveEncrypted("abcS1LocalSetting", old);
  // The first account to load takes the record over, and the old key goes with it. Were the key
  // left in place, the second account would inherit the hidden-name flag as well.
  auto moved = LocalPrefKeys::LoadPlayerLocalSetting("abc", "S1");
  EXPECT_TRUE(moved->isHiddenName);
  EXPECT_EQ(StoredKeys(), (std::vector<std::string>{"abc|S1|LocalSetting_v2"}));
  EXPECT_FALSE(LocalPrefKeys::LoadPlayerLocalSetting("ab", "cS1")->isHiddenName) << "the old key is gone";
  // After the move, a change made by one account must stay out of the other's record.
  moved->SetIsBlockClickItem(true);
  EXPECT_FALSE(LocalPrefKeys::LoadPlayerLocalSetting("ab", "cS1")->isBlockClickItem);
  EXPECT_TRUE(LocalPrefKeys::LoadPlayerLocalSetting("abc", "S1")->isBlockClickItem);
}

// Expects a key with nothing stored under it, because only then does Load show the default. In a
// test that also saves, the saves have to come after these calls.
template <class T>
void ExpectKey(const PrefKey<T>& k, const std::string& key, const T& whenAbsent, PrefVia via) {
  SCOPED_TRACE(key);
  EXPECT_EQ(k.key, key);
  EXPECT_EQ(k.whenAbsent, whenAbsent);
  EXPECT_EQ(k.via, via);
  EXPECT_FALSE(k.Exists());
  EXPECT_EQ(k.Load(), whenAbsent);
}

TEST_F(LocalPrefsTest, TheKeyTableNamesAndDefaults) {
  using namespace LocalPrefKeys;
  // The two routes a key can take. The table pins the route too, since a key switched to the other
  // one could miss what was saved before.
  const auto P = PrefVia::Prefs, E = PrefVia::Encrypted;
  ExpectKey(ServerRegion(), "ServerRegion", 0, P);
  ExpectKey(CacheMoveServerRegion(), "CACHE_MOVE_SERVER_REGION", Str(""), P);
  ExpectKey(CurrentServer("bob", "S1"), "CURRENT_SERVER_bob_S1", Str(""), E);
  ExpectKey(UserName("S1"), "UserNameS1", Str(""), P);
  // Without a server name the key is just the prefix, with no separator left over.
  ExpectKey(UserName(""), "UserName", Str(""), P);
  // The "e" after "Zoom" is part of the stored name. A tidier spelling would no longer find values
  // saved under this one.
  ExpectKey(SettingCameraZoom("bob", "S1"), "SettingCameraZoomebobS1", false, E);
  ExpectKey(IsFirstOnGreyZone("bob", "S1"), "bobS1IsFirstOnGreyZone", true, E);
  ExpectKey(IsFirstOnWhiteZone("bob", "S1"), "bobS1IsFirstOnWhiteZone", true, E);
  ExpectKey(IsAdWatched(), "isAdWatched", false, E);
  ExpectKey(PushToken(), "PushToken", Str(""), E);
  ExpectKey(MusicValue(), "MusicValue", 0.0f, P);
  ExpectKey(SoundValue(), "SoundValue", 0.0f, P);
  ExpectKey(JoyStickType(), "JoyStickType", 0, P);
  ExpectKey(LanguageID(), "LanguageID", 0, P);
  ExpectKey(FirstOpenHelpDialogIds(), "FirstOpenHelpDialogIds", List<int32_t>{}, E);
  ExpectKey(RateUs(), "RateUs", 0, P);
  ExpectKey(Banner(), "Banner", 0, P);
  // Here the server comes before the user, unlike in the other keys that hold both, so the
  // arguments are easy to swap by mistake.
  ExpectKey(LocalCooldown("S1", "bob"), "LocalCooldownS1bob", 0.0f, E);
  ExpectKey(PolicyAccepted("bob"), "POLICYbob", 0, P);
  ExpectKey(LicenseAccepted("bob"), "LICENSEbob", 0, P);
  // The parts are written as a JSON array. A quote inside a name is escaped, as in the next line,
  // so it cannot be taken for the end of that part.
  ExpectKey(MarketFilters("bob", "S1"), R"(MarketFilters:v2:["bob","S1"])", Str(""), P);
  ExpectKey(MarketFilters("a\"b", "s"), R"(MarketFilters:v2:["a\"b","s"])", Str(""), P);
  ExpectKey(DataHolderBenchmark(), "DATA_HOLDER_BENCHMARK", Str(""), P);
  ExpectKey(CountryCode(), "Country-Code", Str(""), P);
  ExpectKey(CountryName(), "Country-Name", Str(""), P);
  ExpectKey(DeviceOs(), "DEVICE_OS", Str(""), P);
  ExpectKey(DeviceId(), "DEVICE_ID", Str(""), P);

  // Checked field by field and not through ExpectKey: with nothing stored, Load must still answer
  // an object, with state None and null texts.
  auto info = AccountInfoLocalKey();
  EXPECT_EQ(info.key, "AccountInfoLocal");
  auto loaded = info.Load();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->state, KDR::DataModels::BaseModels::AccountInfoState::None);
  EXPECT_TRUE(loaded->username.IsNull() && loaded->email.IsNull() && loaded->phoneNumber.IsNull());

  EXPECT_EQ(HistoryRewardKey("bob", "S1"), "bobS1HistoryReward");
  EXPECT_EQ(MyClanRecruitmentKey("bob", "S1"), "bobS1MyClanRecruitment");
  EXPECT_EQ(PlayerLocalSettingKey("bob", "S1"), "bob|S1|LocalSetting");
  EXPECT_EQ(LegacyPlayerLocalSettingKey("bob", "S1"), "bobS1LocalSetting");
  EXPECT_EQ(HudLayoutKey(0), "hud_layout_config");
  EXPECT_EQ(HudLayoutKey(1), "hud_layout_config_minimize");
  EXPECT_EQ(HudLayoutKey(2), "hud_layout_config_placement");
  // A mode outside the table shares the key of mode 0, so saving a layout for mode 7 would
  // overwrite that of mode 0.
  EXPECT_EQ(HudLayoutKey(7), "hud_layout_config");
  EXPECT_EQ(EquipmentHidden("bob", 0)->key, "bobHair");
  EXPECT_EQ(EquipmentHidden("bob", 1)->key, "bobFaceHair");
  EXPECT_EQ(EquipmentHidden("bob", 2)->key, "bobHelmet");
  // Unlike HudLayoutKey, a slot outside 0 to 2 gives no key at all, so callers have to check the
  // result before they use it.
  EXPECT_FALSE(EquipmentHidden("bob", 3));
  EXPECT_FALSE(EquipmentHidden("bob", -1));
  EXPECT_STREQ(kLocalVersionManifest, "LOCAL_VERSION_MANIFEST_KEY");
  EXPECT_STREQ(kKdrRemoteConfig, "KdrRemoteConfig_Key");
  EXPECT_STREQ(kKdrRemoteConfigResponse, "KdrRemoteConfigResponse_Key");

  // A grey-zone flag saved false reads false; absent it reads true.
  IsFirstOnGreyZone("bob", "S1").Save(false);
  EXPECT_FALSE(IsFirstOnGreyZone("bob", "S1").Load());
  EXPECT_TRUE(IsFirstOnGreyZone("ann", "S1").Load());
  // The routed server is never written for an empty user.
  CurrentServer("", "S1").Save("S2");
  // The save above is dropped without an error, so a caller learns of it only by asking.
  EXPECT_FALSE(CurrentServer("", "S1").Exists());
  CurrentServer("bob", "S1").Save("S2");
  EXPECT_EQ(CurrentServer("bob", "S1").Load(), "S2");
}

TEST(LocalPrefsHandlers, TheNullHandlerKeepsNothingAndAnswersZero) {
  LocalPrefs::LocalPrefsHandler_Null h;
  h.Save<int32_t>("k", 1);
  h.Save("k", SaveValue::Int(1));
  EXPECT_FALSE(h.KeyExists("k"));
  // The caller's default is ignored: 5 is offered and 0 comes back.
  EXPECT_EQ(h.Load<int32_t>("k", 5), 0);
  EXPECT_TRUE(h.Load<Str>("k", Str("d")).IsNull());
  EXPECT_EQ(h.Load<std::shared_ptr<Layout>>("k", std::make_shared<Layout>()), nullptr);
  EXPECT_FALSE(h.Load("k").has_value());
  // The untyped form takes only the kind from the default and answers that kind's zero value:
  // Int(5) gives Int(0), and a text gives a null text.
  EXPECT_EQ(h.Load("k", SaveValue::Int(5)), SaveValue::Int(0));
  EXPECT_EQ(h.Load("k", SaveValue::Text("d")), SaveValue::Text(Str::Null()));
}

// Sets no password, since the handler under test keeps its values in PlayerPrefs.
class PlainPrefHandlerTest : public platform::testing::DataFolderTest {};

TEST_F(PlainPrefHandlerTest, KeepsIntsFloatsAndTextsAsThemselvesAndTheRestAsJson) {
  LocalPrefs::LocalPrefsHandler_PlainPref h;
  h.Save<int32_t>("i", 5);
  h.Save<float>("f", 0.5f);
  h.Save<Str>("t", "x");
  h.Save<bool>("b", true);
  Layout layout;
  layout.entries = {1};
  h.Save("r", layout);
  h.Save("null", SaveValue::Json("null"));
  // Reads PlayerPrefs directly to see the stored form. The int and the float keep their own kind,
  // while the bool and the record become JSON text, so true is stored as "true".
  EXPECT_EQ(platform::PlayerPrefs::GetInt("i"), 5);
  EXPECT_EQ(platform::PlayerPrefs::GetFloat("f"), 0.5f);
  EXPECT_EQ(platform::PlayerPrefs::GetString("b"), "true");
  EXPECT_EQ(platform::PlayerPrefs::GetString("r"), R"({"entries":[1]})");
  EXPECT_EQ(platform::PlayerPrefs::GetString("null"), "null");

  EXPECT_EQ(h.Load<int32_t>("i", 0), 5);
  EXPECT_EQ(h.Load<float>("f"), 0.5f);
  EXPECT_EQ(h.Load<Str>("t"), "x");
  EXPECT_EQ(h.Load<bool>("b"), true);
  EXPECT_EQ(h.Load<std::shared_ptr<Layout>>("r")->entries, layout.entries);
  // A stored JSON null counts as a value, so the answer is a null pointer and not the default
  // passed in.
  EXPECT_EQ(h.Load<std::shared_ptr<Layout>>("null", std::make_shared<Layout>()), nullptr);
  EXPECT_EQ(h.Load<int32_t>("none", 7), 7);
  EXPECT_EQ(h.Load("t"), SaveValue::Text("x"));
  EXPECT_FALSE(h.Load("none").has_value());
  EXPECT_EQ(h.Load("none", SaveValue::Int(3)), SaveValue::Int(3));
  EXPECT_EQ(h.Load("i", SaveValue::Int(3)), SaveValue::Int(5));

  // Every save is flushed; a delete is not.
  h.DeleteKey("i");
  EXPECT_FALSE(h.KeyExists("i"));
  // Reload goes back to what was last flushed. The delete was not, so "i" returns, while "r" shows
  // that the saves were.
  platform::PlayerPrefs::Reload();
  EXPECT_TRUE(h.KeyExists("i"));
  EXPECT_TRUE(h.KeyExists("r"));
}

// This and Context are the two types BasicHistoryReward is built from, cut down to a few fields.
struct Notice {
  int32_t Sender = 0;
  int32_t IntParam = 0;
  GAME_RECORD(Notice, void, GAME_FIELD(Sender), GAME_FIELD(IntParam))
};
struct Context {
  Str characterName;
  GAME_RECORD(Context, void, GAME_FIELD(characterName))
};
using TestHistoryReward = BasicHistoryReward<Notice, Context>;

TEST_F(LocalPrefsTest, TheRewardHistoryListRoundTrips) {
  auto key = LocalPrefKeys::HistoryRewards<TestHistoryReward>("bob", "S1");
  // With nothing stored, the list is empty.
  EXPECT_TRUE(key.Load().empty());
  Context ctx{"Ann"};
  List<std::shared_ptr<TestHistoryReward>> list{
      std::make_shared<TestHistoryReward>(Notice{2, 30}, "2024-03-05T09:07:08.250Z", &ctx),
      std::make_shared<TestHistoryReward>(Notice{1, 5}, "2024-03-05T09:07:09.000Z", nullptr)};
  // Changed after the entry was made but before it is saved. "Ann" must still come back, so the
  // entry has to hold its own copy and not the pointer it was given.
  ctx.characterName = "changed later";
  key.Save(list);
  auto back = key.Load();
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0]->notifyData.IntParam, 30);
  ASSERT_TRUE(back[0]->characterContext);
  EXPECT_EQ(back[0]->characterContext->characterName, "Ann");
  // A missing context stays null and does not turn into a record with empty fields.
  EXPECT_EQ(back[1]->characterContext, nullptr);
  EXPECT_EQ(back[1]->receiveTime, "2024-03-05T09:07:09.000Z");
}

TEST(JsonConvertersTest, VectorsAsXYObjectsCompactOrIndented) {
  platform::Vector2Int v{3, -4};
  // Only the indent is taken from the settings, and it decides between one line and two-space
  // indentation.
  EXPECT_EQ(platform::ToJsonText(v, JsonConverters::SafeVectorSettings(false).indent), R"({"x":3,"y":-4})");
  EXPECT_EQ(platform::ToJsonText(v, JsonConverters::SafeVectorSettings(true).indent), "{\n  \"x\": 3,\n  \"y\": -4\n}");
  platform::Vector2 f;
  // Members are matched by name, so their order does not matter and the unknown "z" is skipped.
  ASSERT_TRUE(platform::TryReadJsonText(R"({"y":2.5,"z":9,"x":1})", f));
  EXPECT_EQ(f.x, 1.0f);
  EXPECT_EQ(f.y, 2.5f);
}

}  // namespace storage_local_prefs_test
