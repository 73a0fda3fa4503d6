#pragma once
// A provider of IMmoApiManager that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "data/ports/IMmoApiManager.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullMmoApiManager : public IMmoApiManager {
 public:
  bool CanRequest() const override { return {}; }
  void GetRemoteConfig(std::function<void(const std::shared_ptr<RemoteConfigResponse>&)> onComplete,
                       std::function<void(int, const std::string&)> onError, std::function<void()> onTimeout) override {
  }
  void SendAnalyticsEvent(const std::string& eventName, const std::string& detail, double value) override {}
  bool GetGameNews(std::function<void(const std::shared_ptr<const GameNewsList>&)> onComplete,
                   std::function<void(int, const std::string&)> onError, std::function<void()> onTimeout) override {
    (void)onComplete;
    (void)onError;
    (void)onTimeout;
    return false;
  }
  std::string GameName() const override { return {}; }
};

#pragma GCC diagnostic pop
