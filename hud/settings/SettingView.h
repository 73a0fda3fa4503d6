#pragma once
// The settings window: the device tab (music and sound with their volumes, joystick kind, frame
// rate, language, delete account) and the HUD layout tab with its editor. Device settings take
// effect and are stored at once through the sound manager and the UI manager; closing asks about
// unapplied layout edits first.
#include <vector>

#include "core/storage/DeviceLocalSetting.h"
#include "hud/settings/SettingHudLayoutPanel.h"
#include "platform/widgets/Dropdown.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Slider.h"
#include "ui/BaseView.h"
#include "ui/ports/ISettingPanel.h"
#include "ui/ports/ISettingWindow.h"
#include "ui/widgets/TabsUI.h"

class SettingView : public BaseView, public ISettingWindow {
 public:
  static constexpr int TAB_DEVICE = 0;
  static constexpr int TAB_GAMEPLAY = 1;
  static constexpr int TAB_PROFILE = 2;
  static constexpr int TAB_HUD_LAYOUT = 3;

  platform::Ref<platform::Toggle> musicButton;
  platform::Ref<platform::Toggle> soundButton;
  platform::Ref<platform::Slider> musicSlider;
  platform::Ref<platform::Slider> soundSlider;
  platform::Ref<platform::Dropdown> joystickDropDown;
  platform::Ref<platform::Text> joystickText;
  platform::Ref<platform::Dropdown> fpsDropdown;
  platform::Ref<platform::Dropdown> languageDropdown;
  platform::Ref<SettingHudLayoutPanel> hudLayoutPanel;
  // The four tabs' bar. It is set up when the window first opens, once every window inside it (the
  // profile tab's pages) has initialised while shown; its tab changes reach OnTabChange.
  platform::Ref<TabsUI> tabSettings;
  // The panels of the other tabs (ISettingPanel components), by tab index; any may be unset. The
  // gameplay panel also loads whenever the window opens.
  std::vector<platform::Ref<platform::Component>> tabPanels;
  // Found under kConsentButtonsPath when the window sets itself up.
  platform::Ref<platform::Button> consentSettingsButton;
  platform::Ref<platform::Button> privacyPolicyButton;
  static constexpr const char* kConsentButtonsPath = "Panel/TabUI/Tab Content/Device Tab/BottomButtons";

  // The consent button's row is shown while the ads service asks for privacy options, and the
  // button takes taps while its form may open now.
  void RefreshConsentSettings();
  void OnConsentSetting();
  void OnPrivacySetting();
  // The language choice: each offered language's name with its flag when the assets hold one.
  void RebuildLanguageOptions();

  void OnMusic();
  void OnSound();
  void OnMusicValueChange(float value);
  void OnSoundValueChange(float value);
  void OnJoystickChangeValue(int value);
  void OnFPSChanged(int index);
  void OnLanguageValueChange(int value);
  void OnTabChange(int tabIndex);
  void OnDeleteAccount();
  void RequestDeletePlayerData();
  // The close control: asks about unapplied layout edits, then closes.
  void CheckSaveBeforeClose();
  void ExecuteClose() { Close(); }
  int currentTab() const { return currentTab_; }

  // ISettingWindow: the profile tab's account pages answer here.
  void NavigationToLinkEmail() override;
  void OnChangePassSuccess() override;
  void OnChangePassFail() override;
  void OnLinkAccountViewSuccess() override;
  void OnLinkAccounFail() override;

  // The frame rate an option stands for: option 0 is 30 frames per second, any other 60.
  static FpsMode FpsModeFor(int index) { return index != 0 ? FpsMode::Fps60 : FpsMode::Fps30; }
  // The joystick an option stands for: 0 fixed, 1 floating, any other dynamic.
  static JoystickType JoystickFor(int value);

 protected:
  platform::Routine OnInitialize() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnManagerReload() override;
  void OnClosed() override;
  void OnUpdate() override { RefreshConsentSettings(); }
  void OnEnable() override { RefreshConsentSettings(); }
  void OnDestroy() override;

 private:
  void BindConsentButtons();
  platform::UIListenerId consentListener_, privacyListener_;
  void RefreshJoystickText(int kind);
  void PlayClick();
  ISettingPanel* PanelOf(int tabIndex) const;
  void ConfirmDelete(bool withPassCode);
  void SetUpTabBar();
  int currentTab_ = TAB_DEVICE;
  bool tabBarSetUp_ = false;
  platform::UIListenerId tabListener_;
};
