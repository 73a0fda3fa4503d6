#pragma once
// A provider of IHudWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IHUDView.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullHudWindow : public IHudWindow {
 public:
  bool IsMinimizeMode() const override { return {}; }
  void ApplyLayoutMode(int mode) override {}
  bool IsMenuPanelOpen() const override { return {}; }
  void ReloadHUDGroups(bool isMinimizeModeCall) override { (void)isMinimizeModeCall; }
  bool IsInMatch() const override { return false; }
  void SpawnAds() override {}
  void OnLimitReviveClanChange() override {}
  void OnRevie(bool far) override { (void)far; }
  void DisplayTimeRegenReviveClan(float seconds, const std::string& lastTimeAddRevive) override {}
  void TweenGold() override {}
  void TweenShard() override {}
  void ActiveAd() override {}
  void SetSwitchSetPendingTime(float seconds) override { (void)seconds; }
  void LoadSettingIsFirstAnyZone() override {}
};

#pragma GCC diagnostic pop
