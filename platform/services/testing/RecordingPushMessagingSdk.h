/*
 * Keeps token and message handlers in two maps that draw their ids from one counter. An id
 * therefore names at most one handler across both, which lets Unsubscribe erase it from both maps
 * without knowing its kind.
 */
#pragma once
// Tests only: a push-messaging SDK whose events the test raises, counting subscriptions; bound
// while it lives.
#include <map>

#include "platform/engine/Service.h"
#include "platform/services/PushMessagingSdk.h"

namespace platform::testing {

class RecordingPushMessagingSdk final : public IPushMessagingSdk {
 public:
  int SubscribeTokenReceived(TokenHandler handler) override {
    // Ids start at 1, so 0 never names a subscription.
    tokenHandlers_[++nextId_] = std::move(handler);
    return nextId_;
  }
  int SubscribeMessageReceived(MessageHandler handler) override {
    messageHandlers_[++nextId_] = std::move(handler);
    return nextId_;
  }
  void Unsubscribe(int subscription) override {
    tokenHandlers_.erase(subscription);
    messageHandlers_.erase(subscription);
  }

  void RaiseToken(const Str& token) {
    // Iterates over a copy, because a handler may subscribe or unsubscribe while it runs; one
    // removed midway is still called this time.
    auto handlers = tokenHandlers_;
    for (auto& [id, h] : handlers) h(token);
  }
  void RaiseMessage(const PushMessage& message) {
    auto handlers = messageHandlers_;
    for (auto& [id, h] : handlers) h(message);
  }
  std::size_t Subscriptions() const { return tokenHandlers_.size() + messageHandlers_.size(); }

 private:
  int nextId_ = 0;
  std::map<int, TokenHandler> tokenHandlers_;
  std::map<int, MessageHandler> messageHandlers_;
  ServiceBinding<IPushMessagingSdk> binding_{this};
};

}  // namespace platform::testing
