/*
 * Loads, applies and saves the options of the device and of the player: frame rate, language,
 * joystick, hidden names, drag and drop, and which first-time help was already shown. The Get
 * methods only fetch settings, while the Load methods fetch them and then push the values into the
 * engine, the manager and the open windows. Name hiding and body hiding live in context-local
 * state outside the object, and name hiding also raises a signal.
 */
#include "ui/manager/LocalOptions.h"

#include <algorithm>

#include "core/scene/SceneUtilsWidgets.h"
#include "core/storage/LocalPrefKeys.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Service.h"
#include "platform/savefile/SaveCodecJson.h"
#include "ui/UIManager.h"
#include "ui/ports/IInventoryWindow.h"
#include "ui/ports/IJoystick.h"

using platform::Ref;

namespace {

struct NameHiding {
  bool isFontSizeZero = false;
  KDR::Signal<bool> onFontSizeZero;
};

NameHiding& Names() {
  static const platform::ContextLocal<NameHiding> state;
  return state.Get();
}

}  // namespace

void LocalOptions::GetDeviceLocalSetting() {
  deviceLocalSetting = LocalPrefKeys::LoadDeviceLocalSetting(UIManager::GetSystemLanguageId());
}

// The settings are fetched first because the later steps read them, and LoadFps and LoadJoyStick
// write the applied value back into them.
void LocalOptions::LoadDeviceLocalSetting() {
  GetDeviceLocalSetting();
  LoadFps(deviceLocalSetting->FpsSetting());
  m_.SetLanguageID(deviceLocalSetting->LanguageId());
  LoadJoyStick(deviceLocalSetting->Joystick());
}

// The settings belong to a user name on an original server, so call this again once the session
// has changed either.
void LocalOptions::GetPlayerLocalSetting() {
  ISession* session = platform::Service<ISession>::Get();
  const std::string user = session ? session->userName() : std::string();
  const std::string server = session ? session->originalServer() : std::string();
  playerLocalSetting = LocalPrefKeys::LoadPlayerLocalSetting(user, server);
}

// The new settings are in place before the inventory window is told, so a handler that reads them
// gets the new player's values.
void LocalOptions::LoadPlayerLocalSetting() {
  GetPlayerLocalSetting();
  if (auto* inventory = m_.FindViewWith<IInventoryWindow>()) inventory->OnCharacterSet();
  OnClickFontSizeZero(playerLocalSetting->IsHiddenName());
}

void LocalOptions::ClearPlayerLocalSetting() {
  // The callback is removed before the settings are let go, so a later change to them cannot call
  // back into the UI.
  if (playerLocalSetting) playerLocalSetting->OnDataChanged = nullptr;
  playerLocalSetting.reset();
}

void LocalOptions::SaveSetting(const std::string& key, const DeviceLocalSetting* setting) {
  if (setting) EncryptedStoreHelper::SaveEncrypted(key, *setting);
}

void LocalOptions::SaveSetting(const std::string& key, const PlayerLocalSetting* setting) {
  if (setting) EncryptedStoreHelper::SaveEncrypted(key, *setting);
}

// Asking also records the answer: the first call for dialog 5 returns true and saves the id, later
// ones return false. Call it just when the help is really about to open. Ids start at 1, so 0 logs
// an error and nothing is stored.
bool LocalOptions::CanOpenFirstHelp(int dialogId) {
  if (dialogId < 1) {
    platform::Debug::LogError("[UIManager] Invalid help dialogId: " + std::to_string(dialogId));
    return false;
  }
  const auto key = LocalPrefKeys::FirstOpenHelpDialogIds();
  // The stored list is read once and kept in memory; after that, each new id is added there and
  // the whole list is saved.
  if (!firstOpenHelpLoaded) {
    platform::List<int32_t> stored = key.Load();
    firstOpenHelpDialogIds.assign(stored.begin(), stored.end());
    firstOpenHelpLoaded = true;
  }
  if (std::find(firstOpenHelpDialogIds.begin(), firstOpenHelpDialogIds.end(), dialogId) != firstOpenHelpDialogIds.end())
    return false;
  firstOpenHelpDialogIds.push_back(dialogId);
  platform::List<int32_t> list;
  list.assign(firstOpenHelpDialogIds.begin(), firstOpenHelpDialogIds.end());
  key.Save(list);
  return true;
}

void LocalOptions::LoadFps(FpsMode mode) {
  // Every mode other than Fps60 runs at 30.
  platform::Application::SetTargetFrameRate(mode == FpsMode::Fps60 ? 60 : 30);
  if (deviceLocalSetting) deviceLocalSetting->SetFpsSetting(mode);
}

platform::Component* LocalOptions::ActiveJoystick() const {
  switch (joystickType) {
    case JoystickType::Floating: return m_.floatingJoystick.get();
    case JoystickType::Fixed: return m_.fixedJoystick.get();
    default: return m_.dynamicJoystick.get();
  }
}

// Leaves exactly one of the three sticks active and turns input on, even if EnableJoystick(false)
// was called before. An unknown type falls back to the dynamic stick, as in ActiveJoystick.
void LocalOptions::LoadJoyStick(JoystickType type) {
  namespace SceneUtils = KDR::Scene::SceneUtils;
  enableJoystick = true;
  joystickType = type;
  SceneUtils::SetActive(m_.fixedJoystick, type == JoystickType::Fixed);
  SceneUtils::SetActive(m_.floatingJoystick, type == JoystickType::Floating);
  SceneUtils::SetActive(m_.dynamicJoystick, type != JoystickType::Fixed && type != JoystickType::Floating);
  if (deviceLocalSetting) deviceLocalSetting->SetJoystick(type);
}

// Switches just the chosen stick, since LoadJoyStick has already turned the other two off. The
// saved type is not touched.
void LocalOptions::EnableJoystick(bool active) {
  enableJoystick = active;
  switch (joystickType) {
    case JoystickType::Fixed: KDR::Scene::SceneUtils::SetActive(m_.fixedJoystick, active); break;
    case JoystickType::Floating: KDR::Scene::SceneUtils::SetActive(m_.floatingJoystick, active); break;
    case JoystickType::Dynamic: KDR::Scene::SceneUtils::SetActive(m_.dynamicJoystick, active); break;
  }
}

float LocalOptions::GetJoysticVertical() const {
  // A disabled stick reads as 0, so a value it still holds cannot keep the character moving.
  if (!enableJoystick) return 0;
  auto* stick = dynamic_cast<IJoystick*>(ActiveJoystick());
  return stick ? stick->Vertical() : 0;
}

// Values are passed on even while input is disabled, but the getters return 0 until it is enabled
// again.
void LocalOptions::SetJoystickValues(float x, float y) {
  if (auto* stick = dynamic_cast<IJoystick*>(ActiveJoystick())) stick->SetInput(x, y);
}

float LocalOptions::GetJoysticHorizontal() const {
  if (!enableJoystick) return 0;
  auto* stick = dynamic_cast<IJoystick*>(ActiveJoystick());
  return stick ? stick->Horizontal() : 0;
}

// The flag is stored before the signal is raised, so a subscriber that calls isFontSizeZero() sees
// the new value. The signal is raised even when the value has not changed.
void LocalOptions::OnClickFontSizeZero(bool isHiddenName) {
  NameHiding& names = Names();
  names.isFontSizeZero = isHiddenName;
  if (names.onFontSizeZero.HasSubscribers()) names.onFontSizeZero.Raise(isHiddenName);
}

bool LocalOptions::isFontSizeZero() { return Names().isFontSizeZero; }
KDR::Signal<bool>& LocalOptions::OnFontSizeZero() { return Names().onFontSizeZero; }

// Without loaded player settings the inventory window still follows the switch, but the choice is
// not kept.
void LocalOptions::OnEnableDragDrop(bool isOn) {
  if (playerLocalSetting) playerLocalSetting->SetIsEnableDragDrop(isOn);
  if (auto* inventory = m_.FindViewWith<IInventoryWindow>()) inventory->SetDragDropEnabled(isOn);
}

namespace {
// Returns a reference, so the getter and setter below work on the same value.
bool& HiddenBodies() {
  static const platform::ContextLocal<bool> hidden;
  return hidden.Get();
}
}  // namespace

bool LocalOptions::IsHidenBody() { return HiddenBodies(); }
void LocalOptions::SetIsHidenBody(bool hidden) { HiddenBodies() = hidden; }
