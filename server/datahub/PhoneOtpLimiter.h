#pragma once
// The send limit of phone one-time codes: at most so many codes for requests from one address in
// a sliding window, and a pause between two codes to one phone number. Main thread only.
//
// Both tables are bounded: the least recently used address or phone number goes first once a
// table is full, and a prune at most once a minute drops what no longer limits anything, so keys
// that are never seen again do not stay for the life of the server.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "data/records/LoginValidationResult.h"
#include "platform/records/DateTime.h"

class PhoneOtpLimiter {
 public:
  using Result = KDR::DataModels::BaseModels::PhoneOtpRateLimitResult;

  static constexpr std::size_t DefaultCapacity = 100'000;
  static constexpr double PruneIntervalSeconds = 60;

  struct Limits {
    int32_t maxMessagesPerIp = 5;
    int32_t ipWindowSeconds = 60;
    int32_t phoneCooldownSeconds = 60;
  };

  explicit PhoneOtpLimiter(std::size_t capacity = DefaultCapacity) : capacity_(capacity < 1 ? 1 : capacity) {}

  // "UNKNOWN" for a missing or blank address, else the address trimmed.
  static std::string NormalizePhoneOtpIpKey(std::string_view ipAddress);
  // The empty text for a missing or blank number, else the number trimmed.
  static std::string NormalizePhoneOtpPhoneKey(std::string_view phoneNumber);

  Result Check(std::string_view ipAddress, std::string_view phoneNumber, const Limits& limits, platform::DateTime now);
  void Record(std::string_view ipAddress, std::string_view phoneNumber, const Limits& limits, platform::DateTime now);
  // Drops the send moments of that address that are at least a window old.
  void CleanPhoneOtpIpSendTimes(const std::string& ipKey, const Limits& limits, platform::DateTime now);

  std::size_t IpKeyCount() const { return phoneOtpIpSendTimes.size(); }
  std::size_t PhoneKeyCount() const { return phoneOtpPhoneLastSentTimes.size(); }

 private:
  struct IpEntry {
    std::deque<platform::DateTime> times;
    std::list<std::string>::iterator order;
  };
  struct PhoneEntry {
    platform::DateTime lastSent;
    std::list<std::string>::iterator order;
  };

  void PruneIfDue(const Limits& limits, platform::DateTime now);
  IpEntry& IpSlot(const std::string& key);
  PhoneEntry& PhoneSlot(const std::string& key);

  std::size_t capacity_;
  std::unordered_map<std::string, IpEntry> phoneOtpIpSendTimes;
  std::unordered_map<std::string, PhoneEntry> phoneOtpPhoneLastSentTimes;
  std::list<std::string> ipOrder_, phoneOrder_;  // least recently used first
  platform::DateTime lastPrune_;
  bool pruned_ = false;
};
