#pragma once
// The rewarded-ads SDK: initialisation, loading one rewarded ad for a placement, showing it, and
// the ad's events. Its initialisation answers on any thread; ad events and load answers arrive on
// the main thread once SetRaiseAdEventsOnMainThread(true) is set.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct AdError {
  std::string message;
};

enum class AdValuePrecision : int32_t { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };

constexpr std::string_view AdValuePrecisionName(AdValuePrecision precision) {
  switch (precision) {
    case AdValuePrecision::Unknown: return "Unknown";
    case AdValuePrecision::Estimated: return "Estimated";
    case AdValuePrecision::PublisherProvided: return "PublisherProvided";
    case AdValuePrecision::Precise: return "Precise";
  }
  return "Unknown";
}

// What a shown ad earned.
struct AdValue {
  int64_t valueMicros = 0;
  std::string currencyCode;
  AdValuePrecision precision = AdValuePrecision::Unknown;
};

struct AdReward {
  std::string type;
  double amount = 0;
};

struct RewardedAdEvents {
  std::function<void()> impressionRecorded;
  std::function<void()> clicked;
  std::function<void()> fullScreenContentOpened;
  std::function<void()> fullScreenContentClosed;
  std::function<void(const AdError&)> fullScreenContentFailed;
  // None when the network gave no value.
  std::function<void(const std::optional<AdValue>&)> paid;
};

class IRewardedAd {
 public:
  virtual ~IRewardedAd() = default;
  virtual bool CanShowAd() const = 0;
  virtual void SetServerSideVerificationOptions(const std::string& customData) = 0;
  virtual void Show(std::function<void(const AdReward&)> onReward) = 0;
  virtual void Destroy() = 0;
  virtual std::string ResponseInfo() const = 0;
  virtual void SetEvents(RewardedAdEvents events) = 0;
};

class IRewardedAdsSdk {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<IRewardedAd> ad, const std::optional<AdError>& error)>;

  virtual ~IRewardedAdsSdk() = default;
  virtual void Initialize(std::function<void()> onComplete) = 0;
  virtual void SetRaiseAdEventsOnMainThread(bool onMainThread) = 0;
  virtual void LoadRewardedAd(const std::string& adUnitId, LoadCallback onLoaded) = 0;
};

}  // namespace platform
