#pragma once
// The settings window (`SettingView`).
class ISettingWindow {
 public:
  virtual ~ISettingWindow() = default;
  virtual void NavigationToLinkEmail() = 0;
};
