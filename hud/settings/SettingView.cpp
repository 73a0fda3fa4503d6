/*
 * Runs the settings window: sound, joystick, frame rate and language controls, the tabs, the
 * consent buttons and account deletion. OnInitialize wires the controls once, and OnLoadDataUI
 * fills them at each load without raising their change events. User changes go straight to the
 * sound or UI manager. Tabs that implement ISettingPanel are driven through that interface, and
 * the HUD layout editor is called directly when its tab has no such panel. Callbacks that may
 * outlive the window hold a reference and test it before use.
 */
#include "hud/settings/SettingView.h"

#include "core/log/BattleManagerLog.h"
#include "core/ports/ISoundManager.h"
#include "data/static/DataHolder.h"
#include "events/ports/ISession.h"
#include "hud/widgets/AssetSprite.h"
#include "hud/widgets/HUDFeatureSupport.h"
#include "hud/windows/DialogText.h"
#include "hud/windows/WalletPinPrompt.h"
#include "platform/engine/Service.h"
#include "session/ClientManager.h"
#include "session/ports/IAdManager.h"
#include "ui/UIManager.h"

namespace {

using hudfeature::Session;

ISoundManager* Sound() { return platform::Service<ISoundManager>::Get(); }

// Quiet on purpose: a notifying change would run OnMusic or OnSound and overwrite the volume.
void SetToggle(platform::Toggle* toggle, bool on) {
  if (toggle) toggle->SetIsOnWithoutNotify(on);
}

}  // namespace

// The cases follow the order of the dropdown options filled in OnLoadDataUI. Any index other than
// 0 or 1 gives Dynamic.
JoystickType SettingView::JoystickFor(int value) {
  switch (value) {
    case 0: return JoystickType::Fixed;
    case 1: return JoystickType::Floating;
    default: return JoystickType::Dynamic;
  }
}

platform::Routine SettingView::OnInitialize() {
  BindConsentButtons();
  RebuildLanguageOptions();
  if (platform::Slider* music = musicSlider.get())
    music->onValueChanged.AddListener([this](float v) { OnMusicValueChange(v); });
  if (platform::Slider* sound = soundSlider.get())
    sound->onValueChanged.AddListener([this](float v) { OnSoundValueChange(v); });
  if (platform::Toggle* music = musicButton.get()) music->onValueChanged.AddListener([this](bool) { OnMusic(); });
  if (platform::Toggle* sound = soundButton.get()) sound->onValueChanged.AddListener([this](bool) { OnSound(); });
  if (platform::Dropdown* joystick = joystickDropDown.get())
    joystick->onValueChanged.AddListener([this](int v) { OnJoystickChangeValue(v); });
  if (platform::Dropdown* fps = fpsDropdown.get()) fps->onValueChanged.AddListener([this](int v) { OnFPSChanged(v); });
  if (platform::Dropdown* language = languageDropdown.get())
    language->onValueChanged.AddListener([this](int v) { OnLanguageValueChange(v); });
  const platform::Ref<SettingView> self(this);
  // Each panel gets a way to close the window. Entries that are empty or do not implement
  // ISettingPanel are skipped.
  for (const auto& ref : tabPanels)
    if (auto* panel = dynamic_cast<ISettingPanel*>(ref.get()))
      panel->InitializePanel([self] {
        if (SettingView* view = self.get()) view->ExecuteClose();
      });
  co_yield BaseView::OnInitialize();
}

// Null stands for an index out of range, an empty entry or a panel of another kind, so callers
// test the result instead of the index.
ISettingPanel* SettingView::PanelOf(int tabIndex) const {
  if (tabIndex < 0 || static_cast<std::size_t>(tabIndex) >= tabPanels.size()) return nullptr;
  return dynamic_cast<ISettingPanel*>(tabPanels[static_cast<std::size_t>(tabIndex)].get());
}

void SettingView::NavigationToLinkEmail() {
  // The profile tab is loaded before its panel is asked to go to the email page.
  OnTabChange(TAB_PROFILE);
  if (ISettingPanel* profile = PanelOf(TAB_PROFILE)) profile->OnNavigateToLinkEmail();
}

// The profile tab's pages hear the answer; the window closes after a success.
void SettingView::OnChangePassSuccess() {
  if (ISettingPanel* profile = PanelOf(TAB_PROFILE)) profile->OnChangePassResult(true);
  Close();
}
void SettingView::OnChangePassFail() {
  if (ISettingPanel* profile = PanelOf(TAB_PROFILE)) profile->OnChangePassResult(false);
}
void SettingView::OnLinkAccountViewSuccess() {
  if (ISettingPanel* profile = PanelOf(TAB_PROFILE)) profile->OnLinkAccountResult(true);
  Close();
}
void SettingView::OnLinkAccounFail() {
  if (ISettingPanel* profile = PanelOf(TAB_PROFILE)) profile->OnLinkAccountResult(false);
}

// The panels are told before the base class does its own closing work.
void SettingView::OnClosed() {
  for (const auto& ref : tabPanels)
    if (auto* panel = dynamic_cast<ISettingPanel*>(ref.get())) panel->OnClosePanel();
  BaseView::OnClosed();
}

void SettingView::SetUpTabBar() {
  TabsUI* tabs = tabSettings.get();
  // Runs at every load but takes effect once, so the tab listener is not added twice. While there
  // is no tab bar the flag stays unset and the next load tries again.
  if (tabBarSetUp_ || !tabs) return;
  tabBarSetUp_ = true;
  tabs->Initialize();
  // Listening starts before the default tab is set, so a change raised by that call is not missed.
  tabListener_ = tabs->OnTabChange.AddListener([this](int tab) { OnTabChange(tab); });
  tabs->SetTabDefault(currentTab_);
}

void SettingView::OnLoadDataUI(BaseViewParamRef param) {
  SetUpTabBar();
  UIManager* manager = uiManager.get();
  // Without a UI manager the controls fall back to Floating and 60 FPS, and without a sound
  // manager to full volume.
  const JoystickType joystick = manager ? manager->joystick() : JoystickType::Floating;
  if (platform::Dropdown* d = joystickDropDown.get()) {
    d->ClearOptions();
    d->AddOptions(std::vector<std::string>{DialogText::Get(1103), DialogText::Get(1104), DialogText::Get(1105)});
    d->SetValueWithoutNotify(static_cast<int>(joystick));
  }
  RefreshJoystickText(static_cast<int>(joystick));
  const DeviceLocalSetting* device = manager ? manager->deviceSetting() : nullptr;
  if (platform::Dropdown* d = fpsDropdown.get())
    d->SetValueWithoutNotify(static_cast<int>(device ? device->FpsSetting() : FpsMode::Fps60));
  ISoundManager* sound = Sound();
  const float music = sound ? sound->GetMusicValue() : 1.0f;
  const float effects = sound ? sound->GetSoundValue() : 1.0f;
  if (platform::Slider* s = musicSlider.get()) s->SetValueWithoutNotify(music);
  if (platform::Slider* s = soundSlider.get()) s->SetValueWithoutNotify(effects);
  // The toggles follow the volume: 0.3 shows as on, 0 as off.
  SetToggle(musicButton.get(), music > 0);
  SetToggle(soundButton.get(), effects > 0);
  if (platform::Dropdown* d = languageDropdown.get()) d->SetValueWithoutNotify(UIManager::GetLanguageID());
  for (const auto& ref : tabPanels)
    if (auto* panel = dynamic_cast<ISettingPanel*>(ref.get())) panel->OnWindowOpened();
  // The gameplay panel loads at each opening, whichever tab is current. The test below keeps it
  // from loading twice when it is the current one.
  if (ISettingPanel* gameplay = PanelOf(TAB_GAMEPLAY)) gameplay->OnLoadPanel();
  if (currentTab_ != TAB_GAMEPLAY)
    if (ISettingPanel* current = PanelOf(currentTab_)) current->OnLoadPanel();
  BaseView::OnLoadDataUI(std::move(param));
}

// The buttons are looked up by path in the window's hierarchy. Without the row nothing is bound,
// and a missing button leaves only its own feature out.
void SettingView::BindConsentButtons() {
  platform::Transform* row = transform().Find(kConsentButtonsPath);
  if (!row) return;
  if (platform::Transform* consent = row->Find("ConsentSetting"))
    if ((consentSettingsButton = consent->gameObject().GetComponent<platform::Button>()))
      consentListener_ = consentSettingsButton->onClick.AddListener([this] { OnConsentSetting(); });
  if (platform::Transform* privacy = row->Find("Privacy"))
    if ((privacyPolicyButton = privacy->gameObject().GetComponent<platform::Button>()))
      privacyListener_ = privacyPolicyButton->onClick.AddListener([this] { OnPrivacySetting(); });
  RefreshConsentSettings();
}

void SettingView::RefreshConsentSettings() {
  platform::Button* button = consentSettingsButton.get();
  if (!button) return;
  const IAdManager* ads = platform::Service<IAdManager>::Get();
  const bool required = ads && ads->IsPrivacyOptionsRequired();
  // The button's parent object is switched, so the whole entry disappears when no privacy options
  // are required.
  if (platform::GameObject* row = button->gameObject().parent(); row && row->activeSelf() != required)
    row->SetActive(required);
  // `required` is true only with an ad manager present, so the call after it never goes through a
  // null pointer.
  button->SetInteractable(required && ads->CanShowPrivacyOptions());
}

void SettingView::OnConsentSetting() {
  if (IAdManager* ads = platform::Service<IAdManager>::Get()) ads->ShowPrivacyOptions();
  // Read again after the request, so the button matches what the ad manager reports now.
  RefreshConsentSettings();
}

void SettingView::OnPrivacySetting() {
  const ClientManager* session = ClientManager::Instance();
  // Needs a session, a URL handler and an address; if one is absent the tap does nothing.
  if (session && session->openUrl && !session->privacyPolicyUrl.empty()) session->openUrl(session->privacyPolicyUrl);
}

void SettingView::OnDestroy() {
  // The tab bar and the two buttons are separate objects, and their listeners capture this window,
  // so they are removed before it goes.
  if (TabsUI* tabs = tabSettings.get()) tabs->OnTabChange.RemoveListener(tabListener_);
  if (platform::Button* b = consentSettingsButton.get()) b->onClick.RemoveListener(consentListener_);
  if (platform::Button* b = privacyPolicyButton.get()) b->onClick.RemoveListener(privacyListener_);
}

void SettingView::RebuildLanguageOptions() {
  platform::Dropdown* dropdown = languageDropdown.get();
  if (!dropdown) return;
  const auto& data = KDR::DataModels::BaseModels::DataHolder::Instance();
  std::vector<platform::Dropdown::OptionData> options;
  // Option i stands for languageIDs[i]. The name is looked up by position but the flag by id: if
  // the first id is 5, option 0 takes name 0 and the flag of CountryName[5].
  for (std::size_t i = 0; i < data.languageIDs.size(); ++i) {
    const int32_t id = data.languageIDs[i];
    platform::SpriteRef flag;
    // An id outside the country table (a Language file may hold any number) has no flag.
    if (id >= 0 && static_cast<std::size_t>(id) < data.CountryName.size())
      flag = hudfeature::AssetSprite(std::string(data.CountryName[static_cast<std::size_t>(id)]));
    options.emplace_back(data.GetLanguageName(static_cast<int>(i)), std::move(flag));
  }
  dropdown->ClearOptions();
  dropdown->AddOptions(options);
}

void SettingView::OnManagerReload() {
  // Kept even when the tab bar is not set up yet, because SetUpTabBar later takes its default tab
  // from here.
  currentTab_ = TAB_DEVICE;
  if (TabsUI* tabs = tabSettings.get(); tabs && tabBarSetUp_) tabs->SetTabDefault(TAB_DEVICE);
  for (const auto& ref : tabPanels)
    if (auto* panel = dynamic_cast<ISettingPanel*>(ref.get())) panel->OnPanelManagerReload();
  BaseView::OnManagerReload();
}

void SettingView::PlayClick() {
  if (ISoundManager* sound = Sound()) sound->PlayUISound("Click", 0);
}

void SettingView::OnMusic() {
  // The toggle knows only full and silent: with the slider at 0.4, switching off and on again
  // gives 1. A missing toggle counts as off.
  const float volume = musicButton && musicButton->isOn() ? 1.0f : 0.0f;
  if (ISoundManager* sound = Sound()) sound->SetMusicVolume(volume);
  // The slider follows without its event, so the volume is not set a second time through
  // OnMusicValueChange.
  if (platform::Slider* s = musicSlider.get()) s->SetValueWithoutNotify(volume);
  PlayClick();
}

// Same course as OnMusic, for the effects volume; the click comes after the change and so is
// requested with the new volume in force.
void SettingView::OnSound() {
  const float volume = soundButton && soundButton->isOn() ? 1.0f : 0.0f;
  if (ISoundManager* sound = Sound()) sound->SetSoundVolume(volume);
  if (platform::Slider* s = soundSlider.get()) s->SetValueWithoutNotify(volume);
  PlayClick();
}

void SettingView::OnMusicValueChange(float value) {
  if (ISoundManager* sound = Sound()) sound->SetMusicVolume(value);
  // The toggle must change silently here: dragging from 0 to 0.3 switches it on, and its event
  // would make OnMusic raise the volume to 1.
  SetToggle(musicButton.get(), value != 0);
}

void SettingView::OnSoundValueChange(float value) {
  if (ISoundManager* sound = Sound()) sound->SetSoundVolume(value);
  SetToggle(soundButton.get(), value != 0);
}

void SettingView::OnJoystickChangeValue(int value) {
  PlayClick();
  // The label is refreshed from the mapped kind, not the raw index, so it names the type that was
  // handed to the manager.
  const JoystickType kind = JoystickFor(value);
  if (UIManager* manager = uiManager.get()) manager->LoadJoyStick(kind);
  RefreshJoystickText(static_cast<int>(kind));
}

void SettingView::RefreshJoystickText(int kind) {
  // Only 0 to 2 have a label: the kind is an offset from text 1103, so 2 reads text 1105. Other
  // values are logged and the old label stays.
  if (kind < 0 || kind > 2) {
    BattleManagerLog::Log(KDR::DataModels::BaseModels::GameLogType::Error, "Joystick not exist!");
    return;
  }
  if (platform::Text* t = joystickText.get()) t->SetText(DialogText::Get(1103 + kind));
}

void SettingView::OnFPSChanged(int index) {
  PlayClick();
  if (UIManager* manager = uiManager.get()) manager->LoadFps(FpsModeFor(index));
}

void SettingView::OnLanguageValueChange(int value) {
  // Hands over the position in the dropdown, not the entry of languageIDs.
  if (UIManager* manager = uiManager.get()) manager->SetLanguageID(value);
}

void SettingView::OnTabChange(int tabIndex) {
  // Stored even if the tab has no panel, since OnLoadDataUI reloads the panel of this index at the
  // next load.
  currentTab_ = tabIndex;
  if (ISettingPanel* panel = PanelOf(tabIndex)) {
    panel->OnLoadPanel();
    return;
  }
  // Reached only when this tab has no ISettingPanel. OnOpen discards unapplied layout edits, so
  // coming back to the tab starts from the stored layout.
  if (tabIndex == TAB_HUD_LAYOUT)
    if (SettingHudLayoutPanel* panel = hudLayoutPanel.get()) panel->OnOpen();
}

void SettingView::CheckSaveBeforeClose() {
  const platform::Ref<SettingView> self(this);
  // The close is handed on as a callback because the player may be asked first; it may run at once
  // or after an answer.
  const auto close = [self] {
    if (SettingView* view = self.get()) view->ExecuteClose();
  };
  // The HUD layout tab's frame asks when there is one; else the editor itself.
  if (ISettingPanel* frame = PanelOf(TAB_HUD_LAYOUT))
    frame->OnSaveBeforeClose(close);
  else if (SettingHudLayoutPanel* panel = hudLayoutPanel.get())
    panel->CheckSaveBeforeClose(close);
  else
    close();
}

void SettingView::OnDeleteAccount() {
  ISession* session = Session();
  if (!session) return;
  // Without a wallet pass code, the confirmation alone is enough and the request carries just the
  // token.
  if (!session->isHaveDataWalletPassCode()) {
    ConfirmDelete(false);
    return;
  }
  // A pass code the session already holds is not asked for again.
  if (!session->walletPassCode().empty()) {
    ConfirmDelete(true);
    return;
  }
  // Deleting the account is never one tap away: the PIN, then the same confirmation as without.
  const platform::Ref<SettingView> self(this);
  WalletPinPrompt::Open(*this, [self] {
    if (SettingView* view = self.get()) view->ConfirmDelete(true);
  });
}

void SettingView::ConfirmDelete(bool withPassCode) {
  const platform::Ref<SettingView> self(this);
  Notify(DialogText::Get(174), [self, withPassCode] {
    SettingView* view = self.get();
    // Session and player are fetched when the player confirms, not when the dialog opens, as
    // either may have gone by then; in that case nothing is sent.
    ISession* session = Session();
    ILocalPlayer* player = view ? view->myCharacter() : nullptr;
    if (!player || !session) return;
    if (withPassCode)
      view->RequestDeletePlayerData();
    else
      player->RequestDeletePlayerData(session->GetApiToken());
  });
}

void SettingView::RequestDeletePlayerData() {
  ISession* session = Session();
  ILocalPlayer* player = myCharacter();
  if (!player || !session) return;
  // Read at the moment of sending, so a code entered in the PIN prompt is picked up from the
  // session. An empty one selects the request with the token alone.
  const std::string passCode = session->walletPassCode();
  if (passCode.empty())
    player->RequestDeletePlayerData(session->GetApiToken());
  else
    player->RequestDeletePlayerData(session->GetApiToken(), passCode);
}
