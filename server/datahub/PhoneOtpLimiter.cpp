/*
 * Decides whether a one-time code may be sent and remembers the ones that were. Check expires old
 * moments and answers from the two tables; it counts nothing itself, so a send limits later
 * requests only once Record has been called for it. Each table is a hash map paired with a list of
 * its keys in order of use, and each map entry holds the iterator of its own list node. Map and
 * list therefore have to gain and lose a key together. Both calls take the time from the caller
 * and run the shared prune first.
 */
#include "server/datahub/PhoneOtpLimiter.h"

#include <cctype>

namespace {

// The result is a view into the caller's text, so it must not outlive it. The casts matter because
// std::isspace is undefined for negative char values.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

double SecondsSince(platform::DateTime moment, platform::DateTime now) { return (now - moment).TotalSeconds(); }

}  // namespace

// Requests with a blank address share one key, and with it one allowance.
std::string PhoneOtpLimiter::NormalizePhoneOtpIpKey(std::string_view ipAddress) {
  const std::string_view trimmed = Trim(ipAddress);
  return trimmed.empty() ? std::string("UNKNOWN") : std::string(trimmed);
}

std::string PhoneOtpLimiter::NormalizePhoneOtpPhoneKey(std::string_view phoneNumber) {
  return std::string(Trim(phoneNumber));
}

// An entry whose moments have all expired stays in the table, still linked in ipOrder_; PruneIfDue
// takes it out of both. With a window of 60, a moment exactly 60 seconds old is already dropped.
void PhoneOtpLimiter::CleanPhoneOtpIpSendTimes(const std::string& ipKey, const Limits& limits, platform::DateTime now) {
  auto it = phoneOtpIpSendTimes.find(ipKey);
  if (it == phoneOtpIpSendTimes.end()) return;
  std::erase_if(it->second.times,
                [&](platform::DateTime moment) { return SecondsSince(moment, now) >= limits.ipWindowSeconds; });
}

// The address limit is tested first, so a request that breaks both limits gets IpLimited. With a
// limit of 5, five moments still in the window refuse the sixth code. Asking does not renew a
// key's place in the use order.
PhoneOtpLimiter::Result PhoneOtpLimiter::Check(std::string_view ipAddress, std::string_view phoneNumber,
                                               const Limits& limits, platform::DateTime now) {
  PruneIfDue(limits, now);
  const std::string ipKey = NormalizePhoneOtpIpKey(ipAddress);
  const std::string phoneKey = NormalizePhoneOtpPhoneKey(phoneNumber);
  CleanPhoneOtpIpSendTimes(ipKey, limits, now);
  if (auto it = phoneOtpIpSendTimes.find(ipKey);
      it != phoneOtpIpSendTimes.end() && static_cast<int64_t>(it->second.times.size()) >= limits.maxMessagesPerIp)
    return Result::IpLimited;
  // Without a number there is no cooldown to test; the address limit above has still applied.
  if (phoneKey.empty()) return Result::Success;
  auto phone = phoneOtpPhoneLastSentTimes.find(phoneKey);
  if (phone == phoneOtpPhoneLastSentTimes.end()) return Result::Success;
  return SecondsSince(phone->second.lastSent, now) < limits.phoneCooldownSeconds ? Result::PhoneCooldown
                                                                                 : Result::Success;
}

// Stores the send without testing the limits again; the caller is expected to have asked Check.
void PhoneOtpLimiter::Record(std::string_view ipAddress, std::string_view phoneNumber, const Limits& limits,
                             platform::DateTime now) {
  PruneIfDue(limits, now);
  const std::string ipKey = NormalizePhoneOtpIpKey(ipAddress);
  const std::string phoneKey = NormalizePhoneOtpPhoneKey(phoneNumber);
  CleanPhoneOtpIpSendTimes(ipKey, limits, now);
  IpSlot(ipKey).times.push_back(now);
  if (!phoneKey.empty()) PhoneSlot(phoneKey).lastSent = now;
}

// Returns the entry of the key, made if needed, as the most recently used one. splice moves the
// list node without invalidating iterators, so the stored order stays correct.
PhoneOtpLimiter::IpEntry& PhoneOtpLimiter::IpSlot(const std::string& key) {
  auto it = phoneOtpIpSendTimes.find(key);
  if (it != phoneOtpIpSendTimes.end()) {
    ipOrder_.splice(ipOrder_.end(), ipOrder_, it->second.order);
    return it->second;
  }
  if (phoneOtpIpSendTimes.size() >= capacity_ && !ipOrder_.empty()) {
    // The map entry goes first, because the key to erase is read from the list node that pop_front
    // destroys. With capacity 2 and the order A, B, a new C pushes out A.
    phoneOtpIpSendTimes.erase(ipOrder_.front());
    ipOrder_.pop_front();
  }
  ipOrder_.push_back(key);
  IpEntry& entry = phoneOtpIpSendTimes[key];
  entry.order = std::prev(ipOrder_.end());
  return entry;
}

// Works as IpSlot does. A new entry has no meaningful lastSent until Record sets it.
PhoneOtpLimiter::PhoneEntry& PhoneOtpLimiter::PhoneSlot(const std::string& key) {
  auto it = phoneOtpPhoneLastSentTimes.find(key);
  if (it != phoneOtpPhoneLastSentTimes.end()) {
    phoneOrder_.splice(phoneOrder_.end(), phoneOrder_, it->second.order);
    return it->second;
  }
  if (phoneOtpPhoneLastSentTimes.size() >= capacity_ && !phoneOrder_.empty()) {
    phoneOtpPhoneLastSentTimes.erase(phoneOrder_.front());
    phoneOrder_.pop_front();
  }
  phoneOrder_.push_back(key);
  PhoneEntry& entry = phoneOtpPhoneLastSentTimes[key];
  entry.order = std::prev(phoneOrder_.end());
  return entry;
}

void PhoneOtpLimiter::PruneIfDue(const Limits& limits, platform::DateTime now) {
  // The first call prunes because lastPrune_ holds no real time yet. A clock that was set back
  // also prunes at once, instead of waiting until it has caught up.
  if (pruned_ && now >= lastPrune_ && SecondsSince(lastPrune_, now) < PruneIntervalSeconds) return;
  pruned_ = true;
  lastPrune_ = now;
  for (auto it = phoneOtpIpSendTimes.begin(); it != phoneOtpIpSendTimes.end();) {
    std::erase_if(it->second.times,
                  [&](platform::DateTime moment) { return SecondsSince(moment, now) >= limits.ipWindowSeconds; });
    if (!it->second.times.empty()) {
      ++it;
      continue;
    }
    // The list node goes while the map entry that holds its iterator still exists.
    ipOrder_.erase(it->second.order);
    it = phoneOtpIpSendTimes.erase(it);
  }
  for (auto it = phoneOtpPhoneLastSentTimes.begin(); it != phoneOtpPhoneLastSentTimes.end();) {
    if (SecondsSince(it->second.lastSent, now) < limits.phoneCooldownSeconds) {
      ++it;
      continue;
    }
    phoneOrder_.erase(it->second.order);
    it = phoneOtpPhoneLastSentTimes.erase(it);
  }
}
