/*
 * Tests the settings kept on the device: the record for the whole device, the options of each
 * account and server, the help pages already opened and the joystick in use. Values are changed
 * through the manager or its setting objects, which save at once. A simulated restart then drops
 * what is held in memory, so a later read proves what reached the disk. Sticks and other manager
 * fields are assigned between StartManager and Boot, because booting applies the stored settings
 * to them.
 */
#include <gtest/gtest.h>

#include "UISceneTest.h"
#include "core/storage/LocalPrefKeys.h"
#include "platform/savefile/PlayerPrefs.h"
#include "platform/savefile/SaveFile.h"
#include "ui/testing/NullInventoryWindow.h"
#include "ui/testing/NullJoystick.h"

namespace local_settings_test {

using namespace uitest;
using platform::SaveFile;

// The starting values are not zero, so a reading taken from a stick can be told from the 0 that
// the manager answers while the joystick is off.
class Stick : public platform::Component, public NullJoystick {
 public:
  float v = 0.5f, h = -0.25f;
  float Vertical() const override { return v; }
  float Horizontal() const override { return h; }
  void SetInput(float horizontal, float vertical) override { h = horizontal, v = vertical; }
};

// Records the calls the manager makes on the inventory window, so that a test can look for them
// with Logged.
class Inventory : public RecordingView, public NullInventoryWindow {
 public:
  void OnCharacterSet() override { Write("inventory.OnCharacterSet"); }
  void SetDragDropEnabled(bool on) override { Write(std::string("inventory.DragDrop ") + (on ? "on" : "off")); }
};

class LocalSettingsTest : public UISceneTest {
 protected:
  Stick* AddStick(const char* name) { return platform::GameObject::Create(name)->AddComponent<Stick>(); }
  // A restart: the settings file and the plain store are read again from disk.
  void Restart() {
    SaveFile::ClearCache();
    platform::PlayerPrefs::Reload();
  }
};

TEST_F(LocalSettingsTest, AFreshInstallGetsTheDefaultsWrittenDuringBoot) {
  // Set to a value other than the default first, so that the 60 found later must have been applied
  // by Boot.
  platform::Application::SetTargetFrameRate(-1);
  ASSERT_TRUE(Boot());
  DeviceLocalSetting* device = manager->deviceSetting();
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->MusicVolume(), 1);
  EXPECT_EQ(device->SoundVolume(), 1);
  EXPECT_EQ(device->FpsSetting(), FpsMode::Fps60);
  EXPECT_EQ(device->LanguageId(), 0);
  EXPECT_EQ(device->Joystick(), JoystickType::Floating);
  EXPECT_EQ(platform::Application::targetFrameRate(), 60);
  // No setter has run yet, so the record was written by the boot itself.
  EXPECT_TRUE(EncryptedStoreHelper::KeyExists("DeviceLocalSetting"));

  // Every change is saved at once.
  device->SetMusicVolume(0.3f);
  manager->LoadFps(FpsMode::Fps30);
  EXPECT_EQ(platform::Application::targetFrameRate(), 30);
  Restart();
  auto again = LocalPrefKeys::LoadDeviceLocalSetting(0);
  EXPECT_FLOAT_EQ(again->musicVolume, 0.3f);
  EXPECT_EQ(again->fpsMode, FpsMode::Fps30);
}

// The four old keys are planted before Boot, each with a value other than the default, so a value
// found later was really moved and not filled in.
TEST_F(LocalSettingsTest, OldPlainKeysMoveIntoTheDeviceRecordOnce) {
  const auto& plain = SaveFile::DefaultSettings();
  SaveFile::Save("MusicValue", 0.25f, plain);
  SaveFile::Save("SoundValue", 0.75f, plain);
  // Stored as a number; 0 stands for the fixed stick, as the check on Joystick below shows.
  SaveFile::Save("JoyStickType", 0, plain);
  SaveFile::Save("LanguageID", 2, plain);
  auto* fixed = AddStick("Fixed");
  auto* floating = AddStick("Floating");
  StartManager();
  manager->fixedJoystick = fixed;
  manager->floatingJoystick = floating;
  ASSERT_TRUE(Boot());
  DeviceLocalSetting* device = manager->deviceSetting();
  EXPECT_FLOAT_EQ(device->MusicVolume(), 0.25f);
  EXPECT_FLOAT_EQ(device->SoundVolume(), 0.75f);
  EXPECT_EQ(device->Joystick(), JoystickType::Fixed);
  EXPECT_EQ(device->LanguageId(), 2);
  EXPECT_EQ(UIManager::GetLanguageID(), 2);
  EXPECT_TRUE(fixed->gameObject().activeSelf());
  EXPECT_FALSE(floating->gameObject().activeSelf());
  // The old keys must be gone from the plain file and from LocalPrefs. If they stayed, they could
  // replace newer settings at a later start.
  for (const char* key : {"MusicValue", "SoundValue", "JoyStickType", "LanguageID"}) {
    EXPECT_FALSE(SaveFile::KeyExists(key, plain)) << key;
    EXPECT_FALSE(LocalPrefs::KeyExists(key)) << key;
  }
  // After the restart the values must come from the new record, since the old keys no longer
  // exist.
  Restart();
  auto stored = LocalPrefKeys::LoadDeviceLocalSetting(0);
  EXPECT_FLOAT_EQ(stored->musicVolume, 0.25f);
  EXPECT_EQ(stored->joystickType, JoystickType::Fixed);
  EXPECT_EQ(stored->languageId, 2);
}

// Switches from bob on S1 to bob on S2, then to ann on S1 and back to bob. Changing only one part
// at a time shows that both user and server belong to the key.
TEST_F(LocalSettingsTest, EachAccountAndServerKeepsItsOwnOptions) {
  AddView<Inventory>("Inventory");
  ASSERT_TRUE(Boot());
  EXPECT_EQ(manager->playerSetting(), nullptr);
  manager->LoadPlayerLocalSetting();
  EXPECT_TRUE(Logged("inventory.OnCharacterSet"));
  manager->OnEnableDragDrop(true);
  EXPECT_TRUE(Logged("inventory.DragDrop on"));
  manager->playerSetting()->SetIsHiddenName(true);
  // The separators keep the parts apart: without them, "bob" with "S1" and "bobS" with "1" would
  // share one key.
  EXPECT_TRUE(EncryptedStoreHelper::KeyExists("bob|S1|LocalSetting"));
  EXPECT_FALSE(EncryptedStoreHelper::KeyExists("bobS1LocalSetting"));

  fakes.session.server = "S2";
  manager->LoadPlayerLocalSetting();
  EXPECT_FALSE(manager->playerSetting()->IsEnableDragDrop());
  // The shared flag follows the record just loaded: bob's hidden names on S1 do not carry over to
  // S2, and the flag returns when his S1 options are loaded again.
  EXPECT_FALSE(UIManager::isFontSizeZero());
  fakes.session.user = "ann";
  fakes.session.server = "S1";
  manager->LoadPlayerLocalSetting();
  EXPECT_FALSE(manager->playerSetting()->IsHiddenName());
  fakes.session.user = "bob";
  manager->LoadPlayerLocalSetting();
  EXPECT_TRUE(manager->playerSetting()->IsEnableDragDrop());
  EXPECT_TRUE(UIManager::isFontSizeZero());

  manager->ClearPlayerLocalSetting();
  EXPECT_EQ(manager->playerSetting(), nullptr);
}

// The question also records the answer: asking for page 5 marks it as opened, so the second call
// says no. Zero and negative numbers are refused even the first time.
TEST_F(LocalSettingsTest, FirstOpenHelpAnswersTrueOncePerPageAlsoAfterARestart) {
  ASSERT_TRUE(Boot());
  platform::LogCapture capture;
  EXPECT_TRUE(manager->CanOpenFirstHelp(5));
  EXPECT_FALSE(manager->CanOpenFirstHelp(5));
  EXPECT_TRUE(manager->CanOpenFirstHelp(6));
  EXPECT_FALSE(manager->CanOpenFirstHelp(0));
  EXPECT_TRUE(capture.Contains("[UIManager] Invalid help dialogId: 0"));
  EXPECT_FALSE(manager->CanOpenFirstHelp(-3));

  Restart();
  // A manager of the next run (kept inactive, so it never boots).
  platform::GameObject* next = platform::GameObject::Create("NextRun");
  next->SetActive(false);
  UIManager* restarted = next->AddComponent<UIManager>();
  // This manager has answered nothing before, so its refusal of 5 and 6 comes from storage; 7 was
  // never asked for.
  EXPECT_FALSE(restarted->CanOpenFirstHelp(5));
  EXPECT_FALSE(restarted->CanOpenFirstHelp(6));
  EXPECT_TRUE(restarted->CanOpenFirstHelp(7));
}

TEST_F(LocalSettingsTest, TheJoystickAndTheNameHidingSwitch) {
  auto* fixed = AddStick("Fixed");
  auto* floating = AddStick("Floating");
  auto* dynamic = AddStick("Dynamic");
  StartManager();
  manager->fixedJoystick = fixed;
  manager->floatingJoystick = floating;
  manager->dynamicJoystick = dynamic;
  ASSERT_TRUE(Boot());
  // The floating stick is the default of a fresh install, and just one of the three is shown.
  EXPECT_TRUE(floating->gameObject().activeSelf());
  EXPECT_FALSE(fixed->gameObject().activeSelf());
  EXPECT_FALSE(dynamic->gameObject().activeSelf());
  floating->v = 0.9f;
  EXPECT_FLOAT_EQ(manager->GetJoysticVertical(), 0.9f);
  EXPECT_FLOAT_EQ(manager->GetJoysticHorizontal(), -0.25f);
  manager->EnableJoystick(false);
  EXPECT_FALSE(floating->gameObject().activeSelf());
  // The stick still holds 0.9, but a disabled joystick reads as 0 on both axes.
  EXPECT_EQ(manager->GetJoysticVertical(), 0);
  EXPECT_EQ(manager->GetJoysticHorizontal(), 0);

  manager->LoadJoyStick(static_cast<JoystickType>(7));  // any other kind shows the dynamic one
  // Loading a stick type also switches the joystick back on after the EnableJoystick(false) above.
  EXPECT_TRUE(manager->joystickEnabled());
  EXPECT_TRUE(dynamic->gameObject().activeSelf());
  EXPECT_FALSE(floating->gameObject().activeSelf());
  dynamic->h = 0.4f;
  EXPECT_FLOAT_EQ(manager->GetJoysticHorizontal(), 0.4f);
  manager->EnableJoystick(false);  // nothing shown or hidden for that value
  EXPECT_TRUE(dynamic->gameObject().activeSelf());
  // Held from code: only the stick in use moves.
  manager->SetJoystickValues(0.6f, -0.8f);
  // The arguments come as horizontal, then vertical; the hidden floating stick keeps its old
  // value.
  EXPECT_FLOAT_EQ(dynamic->h, 0.6f);
  EXPECT_FLOAT_EQ(dynamic->v, -0.8f);
  EXPECT_FLOAT_EQ(floating->h, -0.25f);

  UIManager::OnClickFontSizeZero(true);  // no subscriber: only the flag
  EXPECT_TRUE(UIManager::isFontSizeZero());
  std::vector<bool> heard;
  // Subscribing does not replay the earlier true: exactly one value, the false raised next, is
  // heard.
  UIManager::OnFontSizeZero().Subscribe([&](bool on) { heard.push_back(on); });
  UIManager::OnClickFontSizeZero(false);
  EXPECT_EQ(heard, std::vector<bool>{false});
}

}  // namespace local_settings_test
