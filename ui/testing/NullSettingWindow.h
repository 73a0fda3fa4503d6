#pragma once
// A provider of ISettingWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/ISettingWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullSettingWindow : public ISettingWindow {
 public:
  void NavigationToLinkEmail() override {}
  void OnChangePassSuccess() override {}
  void OnChangePassFail() override {}
  void OnLinkAccountViewSuccess() override {}
  void OnLinkAccounFail() override {}
};

#pragma GCC diagnostic pop
