/*
 * Holds the option state of one UIManager, reached through the reference it is built with. Both
 * records start as empty shared pointers, so their accessors return null until a record has been
 * set. The joystick state and the list of help dialog ids belong to the instance, while the
 * font-size and body-hiding switches are reached through static members.
 */
#pragma once
// The UI manager's local options: the device record, the account record, the help pages opened
// once, the on-screen joystick, and the name-hiding and body-hiding switches.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/storage/DeviceLocalSetting.h"
#include "core/storage/PlayerLocalSetting.h"
#include "core/utils/Signal.h"
#include "platform/engine/Component.h"
#include "ui/ports/UIForward.h"

class LocalOptions {
 public:
  explicit LocalOptions(UIManager& m) : m_(m) {}

  void LoadDeviceLocalSetting();
  void GetDeviceLocalSetting();
  void LoadPlayerLocalSetting();
  void GetPlayerLocalSetting();
  void ClearPlayerLocalSetting();
  static void SaveSetting(const std::string& key, const DeviceLocalSetting* setting);
  static void SaveSetting(const std::string& key, const PlayerLocalSetting* setting);
  bool CanOpenFirstHelp(int dialogId);
  void LoadFps(FpsMode mode);
  void LoadJoyStick(JoystickType joystickType);
  void EnableJoystick(bool active);
  float GetJoysticVertical() const;
  float GetJoysticHorizontal() const;
  void SetJoystickValues(float x, float y);
  // The switches are per context, so that these need no instance.
  static void OnClickFontSizeZero(bool isHiddenName);
  static bool isFontSizeZero();
  static KDR::Signal<bool>& OnFontSizeZero();
  static bool IsHidenBody();
  static void SetIsHidenBody(bool hidden);
  void OnEnableDragDrop(bool isOn);

  // Both accessors lend a plain pointer without sharing ownership. Check it for null, and do not
  // keep it across a call that may replace or clear the record.
  DeviceLocalSetting* deviceSetting() const { return deviceLocalSetting.get(); }
  PlayerLocalSetting* playerSetting() const { return playerLocalSetting.get(); }
  JoystickType joystick() const { return joystickType; }
  bool joystickEnabled() const { return enableJoystick; }

 private:
  platform::Component* ActiveJoystick() const;

  UIManager& m_;
  std::shared_ptr<DeviceLocalSetting> deviceLocalSetting;
  std::shared_ptr<PlayerLocalSetting> playerLocalSetting;
  bool firstOpenHelpLoaded = false;
  std::vector<int32_t> firstOpenHelpDialogIds;
  // Until something changes them, the joystick is floating and enabled.
  JoystickType joystickType = JoystickType::Floating;
  bool enableJoystick = true;
};
