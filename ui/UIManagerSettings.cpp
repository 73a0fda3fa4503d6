// The UI manager's local options: the device record, the account record, the first-open help pages,
// the on-screen joystick and the name-hiding switch.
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

// Kept outside UIManager so that the static accessors isFontSizeZero and OnFontSizeZero work
// without a manager instance.
struct NameHiding {
  bool isFontSizeZero = false;
  KDR::Signal<bool> onFontSizeZero;
};

// The static object is only the key; the value belongs to the current context, so separate
// contexts do not see each other's switch or subscribers.
NameHiding& Names() {
  static const platform::ContextLocal<NameHiding> state;
  return state.Get();
}

}  // namespace

void UIManager::GetDeviceLocalSetting() {
  deviceLocalSetting = LocalPrefKeys::LoadDeviceLocalSetting(GetSystemLanguageId());
}

// The record must be loaded first, since the three lines after it read it without a check. LoadFps
// and LoadJoyStick also write the applied value back into that record.
void UIManager::LoadDeviceLocalSetting() {
  GetDeviceLocalSetting();
  LoadFps(deviceLocalSetting->FpsSetting());
  SetLanguageID(deviceLocalSetting->LanguageId());
  LoadJoyStick(deviceLocalSetting->Joystick());
}

// Options are stored per user and server, so this should run when the session already knows both.
// Without a session, both parts of the key are empty strings.
void UIManager::GetPlayerLocalSetting() {
  ISession* session = platform::Service<ISession>::Get();
  const std::string user = session ? session->userName() : std::string();
  const std::string server = session ? session->originalServer() : std::string();
  playerLocalSetting = LocalPrefKeys::LoadPlayerLocalSetting(user, server);
}

// The record is loaded before the inventory is told, and the stored name-hiding choice is then
// sent through the same path as a click, so labels that are already on screen follow it.
void UIManager::LoadPlayerLocalSetting() {
  GetPlayerLocalSetting();
  if (auto* inventory = FindViewWith<IInventoryWindow>()) inventory->OnCharacterSet();
  OnClickFontSizeZero(playerLocalSetting->IsHiddenName());
}

void UIManager::ClearPlayerLocalSetting() {
  // The change callback is cut before the record is dropped, so nothing done to the record from
  // here on calls back. The check covers a reload before any login.
  if (playerLocalSetting) playerLocalSetting->OnDataChanged = nullptr;
  playerLocalSetting.reset();
}

void UIManager::SaveSetting(const std::string& key, const DeviceLocalSetting* setting) {
  if (setting) EncryptedStoreHelper::SaveEncrypted(key, *setting);
}

void UIManager::SaveSetting(const std::string& key, const PlayerLocalSetting* setting) {
  if (setting) EncryptedStoreHelper::SaveEncrypted(key, *setting);
}

// Asking also marks the page as seen. The first call with 7 returns true and saves 7; each later
// call with 7 returns false, so call this only when the page is really about to open.
bool UIManager::CanOpenFirstHelp(int dialogId) {
  if (dialogId < 1) {
    platform::Debug::LogError("[UIManager] Invalid help dialogId: " + std::to_string(dialogId));
    return false;
  }
  const auto key = LocalPrefKeys::FirstOpenHelpDialogIds();
  // The stored list is read on the first valid request only; after that the list in memory is the
  // one consulted, and each new id is written to both.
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

void UIManager::LoadFps(FpsMode mode) {
  // Any mode other than Fps60 runs at 30 frames per second.
  platform::Application::SetTargetFrameRate(mode == FpsMode::Fps60 ? 60 : 30);
  if (deviceLocalSetting) deviceLocalSetting->SetFpsSetting(mode);
}

// Unknown types fall back to the dynamic stick, matching LoadJoyStick, which shows that stick for
// any type other than Fixed and Floating.
platform::Component* UIManager::ActiveJoystick() const {
  switch (joystickType) {
    case JoystickType::Floating: return floatingJoystick.get();
    case JoystickType::Fixed: return fixedJoystick.get();
    default: return dynamicJoystick.get();
  }
}

void UIManager::LoadJoyStick(JoystickType type) {
  namespace SceneUtils = KDR::Scene::SceneUtils;
  // Choosing a type also lifts an earlier EnableJoystick(false); otherwise the new stick would be
  // visible while its axes read 0.
  enableJoystick = true;
  joystickType = type;
  SceneUtils::SetActive(fixedJoystick, type == JoystickType::Fixed);
  SceneUtils::SetActive(floatingJoystick, type == JoystickType::Floating);
  SceneUtils::SetActive(dynamicJoystick, type != JoystickType::Fixed && type != JoystickType::Floating);
  if (deviceLocalSetting) deviceLocalSetting->SetJoystick(type);
}

// Touches only the stick of the current type and leaves the saved choice alone, so switching off
// and on again brings back the same stick.
void UIManager::EnableJoystick(bool active) {
  enableJoystick = active;
  switch (joystickType) {
    case JoystickType::Fixed: KDR::Scene::SceneUtils::SetActive(fixedJoystick, active); break;
    case JoystickType::Floating: KDR::Scene::SceneUtils::SetActive(floatingJoystick, active); break;
    case JoystickType::Dynamic: KDR::Scene::SceneUtils::SetActive(dynamicJoystick, active); break;
  }
}

// Gives 0, the value of a stick at rest, when input is disabled or the stick is missing, so
// callers need no check of their own.
float UIManager::GetJoysticVertical() const {
  if (!enableJoystick) return 0;
  auto* stick = dynamic_cast<IJoystick*>(ActiveJoystick());
  return stick ? stick->Vertical() : 0;
}

float UIManager::GetJoysticHorizontal() const {
  if (!enableJoystick) return 0;
  auto* stick = dynamic_cast<IJoystick*>(ActiveJoystick());
  return stick ? stick->Horizontal() : 0;
}

void UIManager::OnClickFontSizeZero(bool isHiddenName) {
  NameHiding& names = Names();
  // Stored before the signal is raised, so a listener that reads isFontSizeZero() already gets the
  // new value.
  names.isFontSizeZero = isHiddenName;
  if (names.onFontSizeZero.HasSubscribers()) names.onFontSizeZero.Raise(isHiddenName);
}

bool UIManager::isFontSizeZero() { return Names().isFontSizeZero; }
KDR::Signal<bool>& UIManager::OnFontSizeZero() { return Names().onFontSizeZero; }

// The record exists only between login and reload; without it the inventory still switches, but
// the choice is not kept.
void UIManager::OnEnableDragDrop(bool isOn) {
  if (playerLocalSetting) playerLocalSetting->SetIsEnableDragDrop(isOn);
  if (auto* inventory = FindViewWith<IInventoryWindow>()) inventory->SetDragDropEnabled(isOn);
}
