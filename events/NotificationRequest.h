#pragma once
// A notice request: where it shows (the modal dialog or the toast line), its text, up to three button
// actions, and the deduplication key that lets a caller drop a repeat of what is already showing.
// Fixed at construction. Priority and lifetime are carried for the caller; the notice manager does
// not read them.
#include <cstdint>
#include <functional>
#include <string>

#include "core/utils/EnumNames.h"
#include "platform/records/Nullable.h"

GAME_ENUM(NotificationChannel, int32_t, Modal = 0, Toast = 1)
// Only DropDuplicate changes the outcome: the others both show the request at once in place of what
// the view shows.
GAME_ENUM(NotificationQueuePolicy, int32_t, ReplaceCurrent = 0, Enqueue = 1, DropDuplicate = 2)

class NotificationRequest {
 public:
  using Action = std::function<void()>;

  // A null message is kept as the empty text; the key may be null or empty.
  NotificationRequest(NotificationChannel channel, const platform::Str& message, Action okAction = nullptr,
                      Action cancelAction = nullptr, Action thirdAction = nullptr,
                      platform::Str deduplicationKey = platform::Str(nullptr), int32_t priority = 0,
                      float lifetimeSeconds = 0,
                      NotificationQueuePolicy queuePolicy = NotificationQueuePolicy::ReplaceCurrent)
      : channel_(channel),
        message_(static_cast<const std::string&>(message)),
        deduplicationKey_(std::move(deduplicationKey)),
        priority_(priority),
        lifetimeSeconds_(lifetimeSeconds),
        queuePolicy_(queuePolicy),
        okAction_(std::move(okAction)),
        cancelAction_(std::move(cancelAction)),
        thirdAction_(std::move(thirdAction)) {}

  NotificationChannel Channel() const { return channel_; }
  const std::string& Message() const { return message_; }
  const platform::Str& DeduplicationKey() const { return deduplicationKey_; }
  int32_t Priority() const { return priority_; }
  float LifetimeSeconds() const { return lifetimeSeconds_; }
  NotificationQueuePolicy QueuePolicy() const { return queuePolicy_; }
  const Action& OkAction() const { return okAction_; }
  const Action& CancelAction() const { return cancelAction_; }
  const Action& ThirdAction() const { return thirdAction_; }

 private:
  NotificationChannel channel_;
  std::string message_;
  platform::Str deduplicationKey_;
  int32_t priority_;
  float lifetimeSeconds_;
  NotificationQueuePolicy queuePolicy_;
  Action okAction_;
  Action cancelAction_;
  Action thirdAction_;
};
