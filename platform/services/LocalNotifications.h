#pragma once
// The device's local notifications: the permission to post them, scheduling one with a title, a
// text and a delay from now (no icons, no custom data), and cancelling every scheduled one.
#include <functional>
#include <string>

#include "platform/records/DateTime.h"

namespace platform {

class ILocalNotifications {
 public:
  virtual ~ILocalNotifications() = default;
  virtual void Initialize() = 0;
  virtual bool IsPermissionGranted() const = 0;
  virtual void RequestPermission(std::function<void(bool granted, const std::string& message)> onAnswer) = 0;
  virtual void Schedule(const std::string& title, const std::string& text, TimeSpan delay) = 0;
  virtual void CancelAll() = 0;
};

}  // namespace platform
