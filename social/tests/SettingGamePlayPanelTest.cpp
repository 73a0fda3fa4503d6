// The gameplay tab: the switches show the account's stored flags, each switch stores its flag under
// the account's own key at once, and nothing is stored before an account has logged in.
#include <gtest/gtest.h>

#include "core/storage/EncryptedStoreHelper.h"
#include "core/storage/PlayerLocalSetting.h"
#include "platform/engine/GameObject.h"
#include "platform/savefile/SaveCodecJson.h"
#include "platform/savefile/SaveFile.h"
#include "platform/widgets/Toggle.h"
#include "social/settings/Setting_GamePlayPanel.h"
#include "ui/tests/UISceneTest.h"

namespace setting_game_play_panel_test {

// Keeps the steps shared by the tests: build the panel with a toggle object for each switch, and
// read the flags back from the settings file. The tests judge by what Stored reads and not by the
// manager's live setting, so a flag changed only in memory does not count as stored.
class SettingGamePlayPanelTest : public uitest::UISceneTest {
 protected:
  platform::Toggle* MakeToggle(const char* name) {
    return platform::GameObject::Create(name)->AddComponent<platform::Toggle>();
  }
  // The six toggles are assigned before Initialize runs, so the panel finds them in place when it
  // sets itself up. Initialize also gets the manager, through which the panel reaches the
  // account's setting.
  Setting_GamePlayPanel* MakePanel() {
    auto* panel = platform::GameObject::Create("GamePlay")->AddComponent<Setting_GamePlayPanel>();
    panel->hiddenNameButton = MakeToggle("HiddenName");
    panel->clickItemButton = MakeToggle("Item");
    panel->clickPlayerButton = MakeToggle("Player");
    panel->clickBuildingButton = MakeToggle("Building");
    panel->hideDamageButton = MakeToggle("Damage");
    panel->enableDragToSell = MakeToggle("Drag");
    panel->Initialize(manager);
    return panel;
  }
  // The flags as a fresh read of the settings file has them.
  PlayerLocalSetting Stored() {
    // The cache has to go first; otherwise the load could be answered from memory and a flag that
    // never reached the file would pass.
    platform::SaveFile::ClearCache();
    return EncryptedStoreHelper::LoadEncrypted<PlayerLocalSetting>("bob|S1|LocalSetting", PlayerLocalSetting{});
  }
};

TEST_F(SettingGamePlayPanelTest, EachSwitchStoresItsFlagUnderTheAccountsKey) {
  ASSERT_TRUE(Boot());
  // This call loads bob's setting and has to come before the switches are used. The last test
  // leaves it out and expects nothing to be stored.
  manager->LoadPlayerLocalSetting();
  Setting_GamePlayPanel* panel = MakePanel();
  struct Case {
    platform::Toggle* toggle;
    void (Setting_GamePlayPanel::*handler)();
    bool PlayerLocalSetting::*flag;
  };
  for (const Case& c : {Case{panel->hiddenNameButton.get(), &Setting_GamePlayPanel::OnClickHiddenNameChangeValue,
                             &PlayerLocalSetting::isHiddenName},
                        Case{panel->clickItemButton.get(), &Setting_GamePlayPanel::OnClickItemChangeValue,
                             &PlayerLocalSetting::isBlockClickItem},
                        Case{panel->clickPlayerButton.get(), &Setting_GamePlayPanel::OnClickPlayerChangeValue,
                             &PlayerLocalSetting::isBlockOtherPlayerClick},
                        Case{panel->clickBuildingButton.get(), &Setting_GamePlayPanel::OnClickBuildingChangeValue,
                             &PlayerLocalSetting::isBlockBuldingClick},
                        Case{panel->hideDamageButton.get(), &Setting_GamePlayPanel::OnDisplayOtherDamageChangeValue,
                             &PlayerLocalSetting::isTurnOffOtherDamage}}) {
    // The toggle is set silently and its handler is then called by hand, so a stored change comes
    // from that handler alone. On is tried before off, because a flag that starts as false would
    // pass the off check without anything having been stored.
    c.toggle->SetIsOnWithoutNotify(true);
    (panel->*c.handler)();
    EXPECT_TRUE(Stored().*c.flag) << c.toggle->gameObject().name();
    c.toggle->SetIsOnWithoutNotify(false);
    (panel->*c.handler)();
    EXPECT_FALSE(Stored().*c.flag) << c.toggle->gameObject().name();
  }
  // The drag switch reports through its own listener.
  panel->enableDragToSell->SetIsOn(true);
  // SetIsOn notifies, unlike the silent sets above, and no handler is called by hand here.
  EXPECT_TRUE(Stored().isEnableDragDrop);
  // The separators keep the parts of the key apart: without them, "bob" with "S1" and "bobS" with
  // "1" would both give "bobS1LocalSetting".
  EXPECT_FALSE(EncryptedStoreHelper::KeyExists("bobS1LocalSetting")) << "never the run-together key";
}

TEST_F(SettingGamePlayPanelTest, LoadingShowsTheStoredFlags) {
  ASSERT_TRUE(Boot());
  manager->LoadPlayerLocalSetting();
  // Both flags are set on the manager's setting before the panel exists, so the toggles can show
  // them only by reading that setting.
  manager->playerSetting()->SetIsBlockOtherPlayerClick(true);
  manager->playerSetting()->SetIsEnableDragDrop(true);
  Setting_GamePlayPanel* panel = MakePanel();
  panel->OnLoadDataUI();
  EXPECT_TRUE(panel->clickPlayerButton->isOn());
  EXPECT_TRUE(panel->enableDragToSell->isOn());
  // The other four must stay off, which catches a flag shown on the wrong toggle.
  EXPECT_FALSE(panel->hiddenNameButton->isOn() || panel->clickItemButton->isOn() ||
               panel->clickBuildingButton->isOn() || panel->hideDamageButton->isOn());
}

TEST_F(SettingGamePlayPanelTest, NothingIsStoredBeforeAnAccountLogsIn) {
  ASSERT_TRUE(Boot());
  Setting_GamePlayPanel* panel = MakePanel();
  panel->hiddenNameButton->SetIsOnWithoutNotify(true);
  // With no setting loaded, both the handler and the later OnLoadDataUI have to run through
  // without one, and neither may create the key.
  panel->OnClickHiddenNameChangeValue();
  panel->OnLoadDataUI();
  EXPECT_FALSE(EncryptedStoreHelper::KeyExists("bob|S1|LocalSetting"));
}

}  // namespace setting_game_play_panel_test
