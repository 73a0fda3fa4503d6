#pragma once
// The push-messaging SDK: the device's registration token and incoming messages, as events. Its
// dependency check belongs to its SDK family (PlatformDependencies.h).
#include <functional>
#include <string>

#include "platform/records/Nullable.h"

namespace platform {

struct PushMessage {
  Str from;  // the sender
  Str messageId;
};

class IPushMessagingSdk {
 public:
  // A missing token arrives as a null text.
  using TokenHandler = std::function<void(const Str& token)>;
  using MessageHandler = std::function<void(const PushMessage& message)>;

  virtual ~IPushMessagingSdk() = default;
  // Each answers an id for Unsubscribe.
  virtual int SubscribeTokenReceived(TokenHandler handler) = 0;
  virtual int SubscribeMessageReceived(MessageHandler handler) = 0;
  virtual void Unsubscribe(int subscription) = 0;
};

}  // namespace platform
