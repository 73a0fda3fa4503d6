#pragma once
// A provider of INotifyDotManager that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "events/ports/INotifyDotManager.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullNotifyDotManager : public INotifyDotManager {
 public:
  void SetState(const std::string& key, bool active) override {}
  void RefreshQuestNotifications() override {}
  void RefreshMailNotifications() override {}
  void RefreshAllNotifications() override {}
  bool IsActive(const std::string& key) const override {
    (void)key;
    return false;
  }
};

#pragma GCC diagnostic pop
