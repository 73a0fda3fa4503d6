#pragma once
// The device-wide local settings, stored whole under "DeviceLocalSetting". Every setter stores the
// value and then runs OnDataChanged, which the UI points at a save of the record, so each change is
// written at once; the callback itself is never stored.
#include <cstdint>
#include <functional>

#include "platform/records/Fields.h"

enum class FpsMode : int32_t { Fps30 = 0, Fps60 = 1 };
enum class JoystickType : int32_t { Fixed = 0, Floating = 1, Dynamic = 2 };

class DeviceLocalSetting {
 public:
  float musicVolume = 1;
  float soundVolume = 1;
  FpsMode fpsMode = FpsMode::Fps60;
  int32_t languageId = 0;  // the caller gives the device language's id as the default
  JoystickType joystickType = JoystickType::Floating;
  std::function<void()> OnDataChanged;

  GAME_RECORD(DeviceLocalSetting, void, GAME_FIELD(musicVolume), GAME_FIELD(soundVolume), GAME_FIELD(fpsMode),
              GAME_FIELD(languageId), GAME_FIELD(joystickType))

  float MusicVolume() const { return musicVolume; }
  void SetMusicVolume(float v) { Set(musicVolume, v); }
  float SoundVolume() const { return soundVolume; }
  void SetSoundVolume(float v) { Set(soundVolume, v); }
  FpsMode FpsSetting() const { return fpsMode; }
  void SetFpsSetting(FpsMode v) { Set(fpsMode, v); }
  int32_t LanguageId() const { return languageId; }
  void SetLanguageId(int32_t v) { Set(languageId, v); }
  JoystickType Joystick() const { return joystickType; }
  void SetJoystick(JoystickType v) { Set(joystickType, v); }

 private:
  template <class T>
  void Set(T& field, T v) {
    field = v;
    if (OnDataChanged) OnDataChanged();
  }
};
