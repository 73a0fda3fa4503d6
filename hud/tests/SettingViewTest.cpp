// The settings window's device tab and its delete-account branches.
#include <gtest/gtest.h>

#include "ViewTestSupport.h"
#include "core/ports/ISoundManager.h"
#include "core/testing/NullSoundManager.h"
#include "data/static/DataHolder.h"
#include "hud/settings/SettingView.h"
#include "platform/media/Sprite.h"
#include "session/ClientManager.h"
#include "session/ports/IAdManager.h"
#include "session/testing/NullAdManager.h"
#include "ui/assets/AssetManager.h"

namespace setting_view_test {

using hudtest::D;

// Keeps the two volumes as plain fields, so a test can set what the window reads and see at once
// what the window writes.
class FakeSound : public NullSoundManager {
 public:
  // The two values differ, so a slider bound to the wrong channel shows up in the opening test.
  float music = 0.4f, sound = 0.6f;
  int clicks = 0;
  float GetSoundValue() override { return sound; }
  float GetMusicValue() override { return music; }
  void SetMusicVolume(float v) override { music = v; }
  void SetSoundVolume(float v) override { sound = v; }
  void DeSpawnSound(KDR::Scene::SoundPool&) override {}
  // Counts the click sound alone; any other UI sound leaves the counter as it is.
  void PlayUISound(const std::string& name, int) override { clicks += name == "Click"; }
};

// A settings window with just its sound and joystick widgets. It has no layout editor, which is
// why closing it never has edits to ask about.
class SettingViewTest : public hudtest::ViewTest {
 protected:
  SettingViewTest() {
    view = platform::GameObject::Create("Setting")->AddComponent<SettingView>();
    view->uiSound.clear();
    auto make = [&](const char* name) { return platform::GameObject::Create(name, &view->gameObject()); };
    view->musicButton = make("Music")->AddComponent<platform::Toggle>();
    view->soundButton = make("Sound")->AddComponent<platform::Toggle>();
    view->musicSlider = make("MusicSlider")->AddComponent<platform::Slider>();
    view->soundSlider = make("SoundSlider")->AddComponent<platform::Slider>();
    view->joystickDropDown = make("Joystick")->AddComponent<platform::Dropdown>();
    view->joystickText = make("JoystickText")->AddComponent<platform::Text>();
    // The widget fields are filled before Start and Load, so the window has them when it binds its
    // handlers and shows the current values. The fake sound service is a member and is therefore
    // bound by now.
    Start(view);
    view->Load();
  }

  FakeSound sound;
  platform::ServiceBinding<ISoundManager> soundBinding{&sound};
  SettingView* view = nullptr;
};

TEST_F(SettingViewTest, OpeningShowsTheVolumesAndTheJoystick) {
  EXPECT_FLOAT_EQ(view->musicSlider->value(), 0.4f);
  EXPECT_FLOAT_EQ(view->soundSlider->value(), 0.6f);
  // The toggle has no stored value of its own: it is on when the volume is above 0, as with 0.4
  // here.
  EXPECT_TRUE(view->musicButton->isOn());
  ASSERT_EQ(view->joystickDropDown->options().size(), 3u);
  EXPECT_EQ(view->joystickDropDown->options()[2].text, D(1105));
  EXPECT_EQ(view->joystickText->text(), D(1104)) << "floating without a UI manager's choice";

  view->Close();
  // Changed behind the window's back while it is closed; the next Load must read the volume again
  // and turn the toggle off.
  sound.music = 0;
  view->Load();
  EXPECT_FALSE(view->musicButton->isOn());
}

TEST_F(SettingViewTest, SlidersAndTogglesFollowEachOther) {
  // Slider and toggle drive each other. Value 0 switches the toggle off and 0.7 switches it back
  // on; the toggle in turn writes 0 or 1 as the volume and moves the slider with it.
  view->musicSlider->SetValue(0);
  EXPECT_FLOAT_EQ(sound.music, 0);
  EXPECT_FALSE(view->musicButton->isOn());
  view->musicSlider->SetValue(0.7f);
  EXPECT_TRUE(view->musicButton->isOn());
  view->musicButton->SetIsOn(false);
  EXPECT_FLOAT_EQ(sound.music, 0);
  view->musicButton->SetIsOn(true);
  EXPECT_FLOAT_EQ(sound.music, 1) << "the toggle gives full volume, not the earlier one";
  EXPECT_FLOAT_EQ(view->musicSlider->value(), 1);

  view->soundSlider->SetValue(0);
  EXPECT_FALSE(view->soundButton->isOn());
  view->soundButton->SetIsOn(true);
  EXPECT_FLOAT_EQ(sound.sound, 1);
  // The three clicks are the toggles set directly: music off, music on and sound on. The three
  // times a slider moved a toggle make no sound, so the handlers must tell a player's tap from a
  // toggle that follows its slider.
  EXPECT_EQ(sound.clicks, 3);
}

TEST_F(SettingViewTest, OptionsMapToTheirSettings) {
  // An index past the known options falls back to a valid mode: 5 gives Fps60.
  const std::pair<int, FpsMode> fps[] = {{0, FpsMode::Fps30}, {1, FpsMode::Fps60}, {5, FpsMode::Fps60}};
  for (const auto& [index, mode] : fps) EXPECT_EQ(SettingView::FpsModeFor(index), mode) << index;
  // The same holds for the joystick, where 7 is treated like the last option, Dynamic.
  const std::pair<int, JoystickType> sticks[] = {
      {0, JoystickType::Fixed}, {1, JoystickType::Floating}, {2, JoystickType::Dynamic}, {7, JoystickType::Dynamic}};
  for (const auto& [value, kind] : sticks) EXPECT_EQ(SettingView::JoystickFor(value), kind) << value;
  // The window opens on floating, so both 0 and 2 are real changes of the dropdown, and the text
  // has to follow each of them.
  view->joystickDropDown->SetValue(0);
  EXPECT_EQ(view->joystickText->text(), D(1103));
  view->joystickDropDown->SetValue(2);
  EXPECT_EQ(view->joystickText->text(), D(1105));
}

TEST_F(SettingViewTest, DeletingTheAccountAlwaysAsksForConfirmation) {
  // held is the pass code the session has before the button is pressed, and typed is the one the
  // PIN window leaves there. request is the single call expected after the OK.
  struct Case {
    const char* name;
    bool hasPin;
    std::string held, typed;
    bool asksPin;
    std::string request;
  };
  // The PIN window is needed only when the account has a PIN and the session does not hold it yet.
  // The question is asked in all three rows, and the request carries the pass code only for an
  // account with a PIN.
  const Case cases[] = {
      {"no PIN", false, "", "", false, "delete 77"},
      {"PIN held", true, "digest", "", false, "delete 77 'digest'"},
      {"PIN not held yet", true, "", "digest", true, "delete 77 'digest'"},
  };
  for (const Case& c : cases) {
    // The records are shared by all rows. Without clearing them, Last() could return the question
    // of the row before and hide a missing one.
    notices.shown.clear();
    me.requests.clear();
    windowSession.hasPin = c.hasPin;
    windowSession.passCode = c.held;
    // The counter runs on across the rows, so the difference is compared and not the total.
    const int pinsBefore = pin->opened;
    view->OnDeleteAccount();
    EXPECT_EQ(pin->opened - pinsBefore, c.asksPin ? 1 : 0) << c.name;
    if (c.asksPin) {
      EXPECT_TRUE(notices.shown.empty()) << c.name;
      windowSession.passCode = c.typed;
      // Runs the step the view left waiting in the PIN window. Only then may the confirmation
      // question appear.
      pin->Accept();
    }
    ASSERT_EQ(notices.Last(), D(174)) << c.name;
    EXPECT_TRUE(me.requests.empty()) << c.name << ": nothing before the OK";
    ASSERT_TRUE(notices.Answer(true));
    EXPECT_EQ(me.requests, std::vector<std::string>{c.request}) << c.name;
  }
  // The PIN window closed without a valid PIN sends nothing and asks nothing.
  notices.shown.clear();
  me.requests.clear();
  // hasPin is still true from the last row, so with an empty pass code the view has to ask for the
  // PIN again.
  windowSession.passCode.clear();
  view->OnDeleteAccount();
  // Dropping the waiting step is how this test closes the PIN window without a valid PIN.
  pin->pending = nullptr;
  EXPECT_TRUE(notices.shown.empty());
  EXPECT_TRUE(me.requests.empty());
}

TEST_F(SettingViewTest, ClosingWithoutLayoutEditsClosesAtOnce) {
  view->CheckSaveBeforeClose();
  EXPECT_FALSE(view->IsOpen());
  EXPECT_TRUE(notices.shown.empty());
}

// The ads service's consent state as the settings window reads it.
class FakeAds : public NullAdManager {
 public:
  // canShow counts only together with required, so a test may set it alone and still get false
  // from CanShowPrivacyOptions.
  bool required = false, canShow = false;
  int forms = 0;
  void BeginInitialization() override {}
  bool IsPrivacyOptionsRequired() const override { return required; }
  bool CanShowPrivacyOptions() const override { return required && canShow; }
  void ShowPrivacyOptions() override {
    ++forms;
    canShow = false;  // the form is on screen now
  }
};

// A window laid out with the two consent buttons in their row.
class SettingConsentTest : public hudtest::ViewTest {
 protected:
  // The consent fields are left unset on purpose of the test: the window must find both buttons by
  // walking this path of object names, so the names have to match exactly.
  SettingConsentTest() {
    view = platform::GameObject::Create("Setting")->AddComponent<SettingView>();
    view->uiSound.clear();
    platform::GameObject* at = &view->gameObject();
    for (const char* name : {"Panel", "TabUI", "Tab Content", "Device Tab", "BottomButtons"})
      at = platform::GameObject::Create(name, at);
    row = at;
    consent = platform::GameObject::Create("ConsentSetting", row)->AddComponent<platform::Button>();
    privacy = platform::GameObject::Create("Privacy", row)->AddComponent<platform::Button>();
  }
  // Kept out of the constructor so that a test can first bind the ads service or add a widget. The
  // fixture owns the fake but does not bind it.
  void Open() {
    Start(view);
    view->Load();
  }

  FakeAds ads;
  SettingView* view = nullptr;
  platform::GameObject* row = nullptr;
  platform::Button* consent = nullptr;
  platform::Button* privacy = nullptr;
};

TEST_F(SettingConsentTest, TheConsentRowFollowsTheAdsServiceAndItsButtonsAreBound) {
  platform::ServiceBinding<IAdManager> adsBinding{&ads};
  Open();
  EXPECT_EQ(view->consentSettingsButton.get(), consent);
  EXPECT_EQ(view->privacyPolicyButton.get(), privacy);
  struct Case {
    bool required, canShow, rowShown, interactable;
  };
  // The row is shown when the options are required, and the button can be pressed when the form
  // can also be shown. The expected visibility flips from row to row, so a refresh that never ran
  // would be noticed.
  for (const Case& c : {Case{false, true, false, false}, Case{true, false, true, false},
                        Case{false, false, false, false}, Case{true, true, true, true}}) {
    ads.required = c.required;
    ads.canShow = c.canShow;
    // The open window's periodic update (the UI manager drives it each frame) refreshes it.
    for (int frame = 0; frame < 90; ++frame) {
      Frame();
      view->UpdateInternal();
    }
    EXPECT_EQ(row->activeSelf(), c.rowShown) << c.required << c.canShow;
    EXPECT_EQ(consent->interactable(), c.interactable) << c.required << c.canShow;
  }
  // The consent button opens the form and refreshes at once: the button waits for the form to go.
  EXPECT_TRUE(consent->Click());
  // The last row left both flags true, so the click gets through. The fake clears canShow as the
  // form opens, and the button is greyed with no frame in between; the row stays because required
  // is still true.
  EXPECT_EQ(ads.forms, 1);
  EXPECT_FALSE(consent->interactable());
  EXPECT_TRUE(row->activeSelf());

  // The privacy button opens the edition's privacy page.
  auto* session = platform::GameObject::Create("Client")->AddComponent<ClientManager>();
  std::vector<std::string> opened;
  // Catches the address instead of opening a browser.
  session->openUrl = [&](const std::string& url) { opened.push_back(url); };
  session->privacyPolicyUrl = "https://example.invalid/privacy";
  EXPECT_TRUE(privacy->Click());
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.invalid/privacy"}));

  // Once the window goes, its handlers leave the buttons.
  platform::DestroyImmediate(view);
  // Only the view component is destroyed, and at once. The buttons live on objects of their own,
  // so their listener counts can still be read.
  EXPECT_EQ(consent->onClick.GetRuntimeListenerCount(), 0);
  EXPECT_EQ(privacy->onClick.GetRuntimeListenerCount(), 0);
}

TEST_F(SettingConsentTest, WithoutAnAdsServiceTheRowIsHiddenAndWithoutThePathNothingIsBound) {
  Open();
  EXPECT_FALSE(row->activeSelf());
  EXPECT_FALSE(consent->interactable());
  EXPECT_EQ(ads.forms, 0);

  auto* bare = platform::GameObject::Create("Bare")->AddComponent<SettingView>();
  bare->uiSound.clear();
  // This button has the right name but hangs directly under the window, not at the end of the
  // expected path, so it must be neither found nor bound.
  platform::GameObject* loose = platform::GameObject::Create("ConsentSetting", &bare->gameObject());
  auto* looseButton = loose->AddComponent<platform::Button>();
  Start(bare);
  EXPECT_EQ(bare->consentSettingsButton.get(), nullptr);
  EXPECT_EQ(looseButton->onClick.GetRuntimeListenerCount(), 0);
  bare->RefreshConsentSettings();  // nothing to refresh
  EXPECT_TRUE(loose->activeSelf());
}

TEST_F(SettingConsentTest, TheLanguageChoiceShowsEachNameWithItsFlag) {
  auto& data = KDR::DataModels::BaseModels::DataHolder::CreateInstance();
  // Each id takes a different way: a flag that exists, a country without a sprite, and no country
  // at all. All three still get an option, so a missing flag costs the image and not the entry.
  data.languageIDs = {12, 5, 999};  // United Kingdom, Spain, and an id past the country table
  auto* assets = platform::GameObject::Create("Assets")->AddComponent<AssetManager>();
  const platform::SpriteRef british = platform::Sprite::CreateEmpty("UnitedKingdom", {4, 4});
  // The sprite is looked up by the country's name without spaces.
  assets->sprites["UnitedKingdom"] = british;
  view->languageDropdown =
      platform::GameObject::Create("Language", &view->gameObject())->AddComponent<platform::Dropdown>();
  Open();
  const auto& options = view->languageDropdown->options();
  ASSERT_EQ(options.size(), 3u);
  // Names are asked for by position in languageIDs, not by the id stored there.
  EXPECT_EQ(options[0].text, data.GetLanguageName(0));
  EXPECT_EQ(options[0].image, british);
  EXPECT_EQ(options[1].text, data.GetLanguageName(1));
  EXPECT_EQ(options[1].image, nullptr);  // no Spain sprite among the assets
  EXPECT_EQ(options[2].image, nullptr);
}

}  // namespace setting_view_test
