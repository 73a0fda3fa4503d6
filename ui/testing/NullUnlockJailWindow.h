#pragma once
// A provider of IUnlockJailWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IUnlockJailWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullUnlockJailWindow : public IUnlockJailWindow {
 public:
  void OnGetJailTime(const ILocalPlayer* player, float remainingSeconds) override {
    (void)player, (void)remainingSeconds;
  }
  void OnUnlockJailRejected(const ILocalPlayer* player, KDR::DataModels::BaseModels::JailUnlockRules::Rejection reason,
                            float remainingSeconds, int32_t costPerHour) override {
    (void)player, (void)reason, (void)remainingSeconds, (void)costPerHour;
  }
  void OnUnlockJailSucceeded(const ILocalPlayer* player) override { (void)player; }
};

#pragma GCC diagnostic pop
