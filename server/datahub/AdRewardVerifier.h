#pragma once
// One-time transactions of rewarded ads: a reward is paid once per ad view, and only when the ad
// service itself confirms the view. Issuing gives the custom data the client attaches to its ad
// request; the ad service confirms the view to the backend, which files an "AD_REWARD" admin task
// with the transaction id and the ad service's own transaction id; consuming checks both ids, the
// user and the server, and marks the transaction rewarded. A transaction never confirmed expires
// 15 minutes after it was issued. Everything lives in memory: a restart forgets it.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "core/utils/EnumNames.h"
#include "platform/records/DateTime.h"

GAME_ENUM(AdRewardState, int32_t, Created = 0, Rewarded = 1, Expired = 2, Failed = 3)

class AdRewardVerifier {
 public:
  static constexpr double kExpiryMinutes = 15;
  static constexpr std::string_view kDefaultGamePrefix = "mmo";
  // Views one account may be issued per UTC day; an ad view is paid once, but each one issued
  // also waits in memory until it is confirmed or expires.
  static constexpr int32_t kDailyViewLimit = 20;

  // What the client receives for its ad request.
  struct AdRewardCustomData {
    std::string username;
    std::string currentServer;
    std::string gamePrefix = std::string(kDefaultGamePrefix);
    std::string txId;
  };
  struct AdRewardData : AdRewardCustomData {
    std::string adTransactionId;
    AdRewardState state = AdRewardState::Created;
    platform::DateTime createdAt;
    platform::DateTime updatedAt;
  };

  // A new pending transaction of that user on that server (an empty prefix becomes "mmo").
  AdRewardCustomData Create(std::string_view username, std::string_view serverIndex, std::string_view gamePrefix,
                            platform::DateTime nowUtc);
  // Views issued to that user on the UTC day of `nowUtc`.
  int32_t ViewsIssuedOn(std::string_view username, platform::DateTime nowUtc) const;
  // Pending transactions issued more than 15 minutes before `nowUtc` expire and are forgotten.
  void CleanExpired(platform::DateTime nowUtc);
  // The confirmation of one view; false with the reason in `error`. A refused confirmation leaves
  // the transaction as it was.
  bool TryConsume(std::string_view username, std::string_view txId, std::string_view adTransactionId,
                  std::string_view serverIndex, platform::DateTime nowUtc, std::string& error);

  const std::map<std::string, AdRewardData, std::less<>>& transactions() const { return adRewardDatas_; }
  bool IsConsumed(std::string_view adTransactionId) const {
    return adRewardTransactionIds_.count(adTransactionId) != 0;
  }

  // Seconds since 1970 (UTC), "_", 8 hexadecimal digits of a new GUID.
  static std::string NewTransactionId(platform::DateTime utc);

 private:
  std::map<std::string, AdRewardData, std::less<>> adRewardDatas_;
  std::set<std::string, std::less<>> adRewardTransactionIds_;
  struct DailyViews {
    int64_t day = 0;
    int32_t count = 0;
  };
  std::map<std::string, DailyViews, std::less<>> dailyViews_;
};
