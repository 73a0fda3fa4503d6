#pragma once
// Tests only: a rewarded-ads SDK whose initialisation and loads the test answers, with ads that
// record what is done to them and raise their events when the test says; bound while it lives.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Service.h"
#include "platform/services/RewardedAdsSdk.h"

namespace platform::testing {

class RecordingRewardedAd final : public IRewardedAd {
 public:
  bool CanShowAd() const override { return canShow && !destroyed; }
  void SetServerSideVerificationOptions(const std::string& customData) override { verificationData = customData; }
  void Show(std::function<void(const AdReward&)> onReward) override {
    ++shows;
    onReward_ = std::move(onReward);
  }
  void Destroy() override { destroyed = true; }
  std::string ResponseInfo() const override { return "response-" + std::to_string(id); }
  void SetEvents(RewardedAdEvents e) override { events = std::move(e); }

  void GrantReward() {
    if (onReward_) onReward_(AdReward{"coins", 1});
  }

  int id = 0;
  bool canShow = true;
  bool destroyed = false;
  int shows = 0;
  std::optional<std::string> verificationData;
  RewardedAdEvents events;

 private:
  std::function<void(const AdReward&)> onReward_;
};

class RecordingRewardedAdsSdk final : public IRewardedAdsSdk {
 public:
  struct Load {
    std::string adUnitId;
    LoadCallback answer;
  };

  void Initialize(std::function<void()> onComplete) override {
    ++initializations;
    onInitialized_ = std::move(onComplete);
  }
  void SetRaiseAdEventsOnMainThread(bool on) override { eventsOnMainThread = on; }
  void LoadRewardedAd(const std::string& adUnitId, LoadCallback onLoaded) override {
    loads.push_back({adUnitId, std::move(onLoaded)});
  }

  // Ends the initialisation (on the calling thread).
  void CompleteInitialization() {
    auto c = std::move(onInitialized_);
    onInitialized_ = nullptr;
    if (c) c();
  }
  bool InitializationPending() const { return static_cast<bool>(onInitialized_); }
  // Answers load `index` with a new ad (kept in `ads`), or with an error.
  std::shared_ptr<RecordingRewardedAd> AnswerLoad(std::size_t index) {
    auto ad = std::make_shared<RecordingRewardedAd>();
    ad->id = static_cast<int>(ads.size()) + 1;
    ads.push_back(ad);
    loads.at(index).answer(ad, std::nullopt);
    return ad;
  }
  void FailLoad(std::size_t index, const std::string& message) { loads.at(index).answer(nullptr, AdError{message}); }
  void AnswerLoadWithNothing(std::size_t index) { loads.at(index).answer(nullptr, std::nullopt); }

  int initializations = 0;
  bool eventsOnMainThread = false;
  std::vector<Load> loads;
  std::vector<std::shared_ptr<RecordingRewardedAd>> ads;

 private:
  std::function<void()> onInitialized_;
  ServiceBinding<IRewardedAdsSdk> binding_{this};
};

}  // namespace platform::testing
