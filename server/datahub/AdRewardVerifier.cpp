/*
 * Keeps ad-reward transactions in memory from issue to payout. Create files a pending entry under
 * a fresh id and counts the view for its user; TryConsume looks that entry up again and marks it
 * rewarded after a chain of checks. Both sweep out overdue pending entries first, so no timer is
 * needed. The caller passes in the current time, and a single clock should feed all calls.
 */
#include "server/datahub/AdRewardVerifier.h"

#include <algorithm>

#include "core/log/BattleManagerLog.h"
#include "core/utils/DataUtilsCommon.h"

using KDR::DataModels::BaseModels::GameLogType;
using platform::DateTime;
using platform::TimeSpan;

std::string AdRewardVerifier::NewTransactionId(DateTime utc) {
  const int64_t seconds = (utc.ticks - DateTime::kUnixEpochTicks) / TimeSpan::kTicksPerSecond;
  std::string guid = KDR::DataModel::Utils::DataUtils::GenerateGuid();
  std::erase(guid, '-');
  return std::to_string(seconds) + "_" + guid.substr(0, 8);
}

AdRewardVerifier::AdRewardCustomData AdRewardVerifier::Create(std::string_view username, std::string_view serverIndex,
                                                              std::string_view gamePrefix, DateTime nowUtc) {
  CleanExpired(nowUtc);
  const DateTime now = nowUtc;
  AdRewardData data;
  data.username = std::string(username);
  data.currentServer = std::string(serverIndex);
  data.gamePrefix = gamePrefix.empty() ? std::string(kDefaultGamePrefix) : std::string(gamePrefix);
  data.txId = NewTransactionId(now);
  data.createdAt = now;
  data.updatedAt = now;
  adRewardDatas_[data.txId] = data;
  DailyViews& views = dailyViews_[data.username];
  const int64_t today = now.ticks / TimeSpan::kTicksPerDay;
  // The count restarts lazily, on the first view of a new day: with day 100 stored and count 7, a
  // view on day 101 sets {101, 0} and then counts 1.
  if (views.day != today) views = {today, 0};
  ++views.count;
  BattleManagerLog::Log(GameLogType::Info, "[AdReward][Server] Created SSV metadata. Username:" + data.username +
                                               "|Server:" + data.currentServer + "|GamePrefix:" + data.gamePrefix +
                                               "|TxId:" + data.txId);
  // The cast slices the record down to its base part, so state and timestamps stay out of what the
  // client receives.
  return static_cast<const AdRewardCustomData&>(data);
}

int32_t AdRewardVerifier::ViewsIssuedOn(std::string_view username, DateTime nowUtc) const {
  auto it = dailyViews_.find(username);
  if (it == dailyViews_.end()) return 0;
  // A count left from another day reads as 0; the stored entry is reset only by Create.
  return it->second.day == nowUtc.ticks / TimeSpan::kTicksPerDay ? it->second.count : 0;
}

void AdRewardVerifier::CleanExpired(DateTime nowUtc) {
  const DateTime now = nowUtc;
  const TimeSpan lifetime = TimeSpan::FromMinutes(kExpiryMinutes);
  for (auto it = adRewardDatas_.begin(); it != adRewardDatas_.end();) {
    AdRewardData& data = it->second;
    // Exactly 15 minutes is still in time. Rewarded entries are kept, so a repeated confirmation
    // is told "already processed" rather than "not found".
    if (data.state != AdRewardState::Created || now - data.createdAt <= lifetime) {
      ++it;
      continue;
    }
    data.state = AdRewardState::Expired;
    data.updatedAt = now;
    it = adRewardDatas_.erase(it);
  }
}

bool AdRewardVerifier::TryConsume(std::string_view username, std::string_view txId, std::string_view adTransactionId,
                                  std::string_view serverIndex, DateTime nowUtc, std::string& error) {
  error.clear();
  CleanExpired(nowUtc);
  if (txId.empty()) {
    error = "txId is empty";
    return false;
  }
  if (adTransactionId.empty()) {
    error = "adTransactionId is empty";
    return false;
  }
  auto it = adRewardDatas_.find(txId);
  if (it == adRewardDatas_.end()) {
    error = "txId not found: " + std::string(txId);
    return false;
  }
  AdRewardData& data = it->second;
  if (data.state != AdRewardState::Created) {
    error = "txId already processed: " + std::string(txId) + ", state: " + KDR::EnumName(data.state);
    return false;
  }
  if (data.username != username) {
    error = "username mismatch. Expected: " + data.username + ", Got: " + std::string(username);
    return false;
  }
  if (data.currentServer != serverIndex) {
    error = "server mismatch. Expected: " + data.currentServer + ", Got: " + std::string(serverIndex);
    return false;
  }
  // Catches one ad view presented with a second, still pending txId.
  if (adRewardTransactionIds_.count(adTransactionId)) {
    error = "duplicate adTransactionId: " + std::string(adTransactionId);
    return false;
  }
  // Nothing is written before this point, which is what leaves a refused transaction untouched.
  data.adTransactionId = std::string(adTransactionId);
  data.state = AdRewardState::Rewarded;
  data.updatedAt = nowUtc;
  adRewardTransactionIds_.emplace(adTransactionId);
  return true;
}
