/*
 * Splits a permission request in two: the request only stores its callback, and the test delivers
 * the answer later through AnswerPermission. Scheduled entries stay in call order until CancelAll
 * empties the list, while the counters keep growing.
 */
#pragma once
// Tests only: local notifications kept in a list, with a permission answer the test gives; bound
// while it lives.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Service.h"
#include "platform/services/LocalNotifications.h"

namespace platform::testing {

class RecordingLocalNotifications final : public ILocalNotifications {
 public:
  struct Scheduled {
    std::string title;
    std::string text;
    TimeSpan delay;
  };

  void Initialize() override { ++initializations; }
  bool IsPermissionGranted() const override { return permissionGranted; }
  void RequestPermission(std::function<void(bool, const std::string&)> onAnswer) override {
    ++permissionRequests;
    // A second request before an answer replaces the first callback, which is then never called.
    onPermission_ = std::move(onAnswer);
  }
  void Schedule(const std::string& title, const std::string& text, TimeSpan delay) override {
    scheduled.push_back({title, text, delay});
  }
  void CancelAll() override {
    ++cancels;
    scheduled.clear();
  }

  // Leaves `permissionGranted` as it is; a test that wants IsPermissionGranted to agree sets the
  // field itself.
  void AnswerPermission(bool granted, const std::string& message) {
    // Emptied before the call, so a callback that requests permission again keeps its new
    // callback, and a second answer does nothing.
    auto c = std::move(onPermission_);
    onPermission_ = nullptr;
    if (c) c(granted, message);
  }

  bool permissionGranted = false;
  int initializations = 0;
  int permissionRequests = 0;
  int cancels = 0;
  std::vector<Scheduled> scheduled;

 private:
  std::function<void(bool, const std::string&)> onPermission_;
  ServiceBinding<ILocalNotifications> binding_{this};
};

}  // namespace platform::testing
