/*
 * Invitations live in one map under one lock, keyed by clan and invited user. Issue writes an
 * entry, TryValidate and TryGetLive read it through FindLive, and it stays usable until Consume,
 * Clear or its expiry. No timer runs: expired entries go when they are looked up, or in bulk when
 * Issue finds the map full. The callers supply the current time.
 */
#include "clans/rules/ClanInviteRegistry.h"

#include <openssl/rand.h>

#include <array>
#include <stdexcept>
#include <vector>

#include "platform/engine/ContextLocal.h"

ClanInviteRegistry& ClanInviteRegistry::Instance() {
  static const platform::ContextLocal<ClanInviteRegistry> registry;
  return registry.Get();
}

// The newline keeps pairs apart that would otherwise join to the same text: "ab" with "c" and "a"
// with "bc" give different keys. This holds as long as the names contain no newline, which
// CheckNewClanName refuses in new clan names.
std::string ClanInviteRegistry::Key(std::string_view clanName, std::string_view invitedUser) {
  std::string key;
  key.reserve(clanName.size() + 1 + invitedUser.size());
  key.append(clanName);
  key.push_back('\n');
  key.append(invitedUser);
  return key;
}

bool ClanInviteRegistry::ConstantTimeEquals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Differences are gathered over the whole length instead of leaving at the first one, so the
  // time taken does not tell how many leading characters matched.
  unsigned diff = 0;
  for (std::size_t i = 0; i < a.size(); ++i)
    diff |= static_cast<unsigned>(static_cast<unsigned char>(a[i]) ^ static_cast<unsigned char>(b[i]));
  return diff == 0;
}

void ClanInviteRegistry::PurgeExpired(platform::DateTime nowUtc) {
  // Keys are collected first because erasing inside the range loop would invalidate its iterator.
  std::vector<std::string> expired;
  for (const auto& [key, invite] : invites_)
    if (invite.ExpiresUtc < nowUtc) expired.push_back(key);
  for (const auto& key : expired) invites_.erase(key);
}

std::string ClanInviteRegistry::Issue(std::string_view clanName, std::string_view invitedUser, std::string_view inviter,
                                      platform::DateTime nowUtc) {
  if (clanName.empty() || invitedUser.empty() || inviter.empty()) return {};
  std::lock_guard lock(gate_);
  if (invites_.size() >= MaxPendingInvites) PurgeExpired(nowUtc);
  std::string key = Key(clanName, invitedUser);
  // A full map still accepts a pair it already holds, since that replaces an entry and does not
  // grow the map.
  if (invites_.size() >= MaxPendingInvites && !invites_.contains(key)) return {};
  std::array<unsigned char, 16> bytes{};
  // A failed draw throws before the entry is written, so an earlier invitation of the same pair
  // keeps its token.
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
    throw std::runtime_error("no secure random bytes for a clan invitation");
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string token;
  token.reserve(32);
  // Each byte gives two digits, high half first: 0xAF becomes "AF", and 16 bytes fill the 32
  // characters.
  for (unsigned char b : bytes) {
    token.push_back(kHex[b >> 4]);
    token.push_back(kHex[b & 0xF]);
  }
  invites_[std::move(key)] = Invite{token, std::string(inviter), nowUtc.AddSeconds(InviteLifetimeSeconds)};
  return token;
}

// The pointer leads into the map, so it may be used only while the lock is held; callers copy out
// what they need.
const ClanInviteRegistry::Invite* ClanInviteRegistry::FindLive(const std::string& key, platform::DateTime nowUtc) {
  auto it = invites_.find(key);
  if (it == invites_.end()) return nullptr;
  // The expiry moment itself still counts as live: an invitation issued at 12:00:00 works through
  // 12:05:00. PurgeExpired keeps the same boundary.
  if (nowUtc > it->second.ExpiresUtc) {
    invites_.erase(it);
    return nullptr;
  }
  return &it->second;
}

bool ClanInviteRegistry::TryValidate(std::string_view clanName, std::string_view invitedUser, std::string_view token,
                                     platform::DateTime nowUtc, std::string& inviter) {
  inviter.clear();
  if (clanName.empty() || invitedUser.empty() || token.empty()) return false;
  std::lock_guard lock(gate_);
  const Invite* invite = FindLive(Key(clanName, invitedUser), nowUtc);
  if (!invite || !ConstantTimeEquals(invite->Token, token)) return false;
  inviter = invite->Inviter;
  return true;
}

bool ClanInviteRegistry::TryGetLive(std::string_view clanName, std::string_view invitedUser, platform::DateTime nowUtc,
                                    Invite& invite) {
  if (clanName.empty() || invitedUser.empty()) return false;
  std::lock_guard lock(gate_);
  const Invite* found = FindLive(Key(clanName, invitedUser), nowUtc);
  if (!found) return false;
  invite = *found;
  return true;
}

void ClanInviteRegistry::Consume(std::string_view clanName, std::string_view invitedUser) {
  std::lock_guard lock(gate_);
  // Erasing a pair that has no entry does nothing, so a repeated call is harmless.
  invites_.erase(Key(clanName, invitedUser));
}

void ClanInviteRegistry::Clear() {
  std::lock_guard lock(gate_);
  invites_.clear();
}

std::size_t ClanInviteRegistry::PendingCount() const {
  std::lock_guard lock(gate_);
  return invites_.size();
}
