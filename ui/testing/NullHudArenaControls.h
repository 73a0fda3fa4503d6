#pragma once
// A provider of IHudArenaControls that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IHUDView.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullHudArenaControls : public IHudArenaControls {
 public:
  void OnWatchModeChange(bool watching) override {}
  void DisableArenaUI() override {}
  void SetIsInMatch(bool inMatch) override {}
  void ShowResultBanner(int kind) override {}
  void SetMiddleNotice(const std::string& text) override {}
};

#pragma GCC diagnostic pop
