#pragma once
// The notification-dot store (`NotifyDotManager`, events/) as the client managers reach it. The
// context's kept manager binds itself when no other store is bound; without one the dot calls do
// nothing.
#include <string>

class INotifyDotManager {
 public:
  virtual ~INotifyDotManager() = default;
  virtual void SetState(const std::string& key, bool active) = 0;
  virtual void RefreshQuestNotifications() = 0;
  virtual void RefreshMailNotifications() = 0;
  virtual void RefreshAllNotifications() = 0;
  // Whether the dot of that key is on; off without a store that keeps them.
  virtual bool IsActive(const std::string& key) const = 0;
};
