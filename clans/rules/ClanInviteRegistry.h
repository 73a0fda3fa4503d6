#pragma once
// The server's pending clan invitations: one entry per (clan, invited user) with a random token,
// the inviter and an expiry. A join is accepted only against an entry the server issued, so a
// client cannot join a clan by naming one of its members. Every public operation runs under one
// lock (handlers of several connections may reach it). Never saved: a restart forgets them.
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/records/DateTime.h"

class ClanInviteRegistry {
 public:
  static constexpr int InviteLifetimeSeconds = 300;
  static constexpr std::size_t MaxPendingInvites = 20000;

  struct Invite {
    std::string Token;    // 32 upper-case hexadecimal characters
    std::string Inviter;  // user name of the player who invited
    platform::DateTime ExpiresUtc;
  };

  // The registry of the running engine context (the server's).
  static ClanInviteRegistry& Instance();

  // The new token; empty when a name is empty or the registry is full of live entries. A repeated
  // pair gets a new token and expiry in place of the old.
  std::string Issue(std::string_view clanName, std::string_view invitedUser, std::string_view inviter,
                    platform::DateTime nowUtc);
  // True, with the inviter, for a live entry holding exactly that token; an expired entry is
  // removed. `inviter` is cleared on every false result. A valid entry stays until Consume.
  bool TryValidate(std::string_view clanName, std::string_view invitedUser, std::string_view token,
                   platform::DateTime nowUtc, std::string& inviter);
  // The live entry of the pair (the server's join looks it up by the joining account); false for
  // none or an expired one, which is removed.
  bool TryGetLive(std::string_view clanName, std::string_view invitedUser, platform::DateTime nowUtc, Invite& invite);
  void Consume(std::string_view clanName, std::string_view invitedUser);
  void Clear();
  // Expired entries that no operation removed yet are counted.
  std::size_t PendingCount() const;

  // Same length and every character equal, in time that depends on the length only.
  static bool ConstantTimeEquals(std::string_view a, std::string_view b);

 private:
  static std::string Key(std::string_view clanName, std::string_view invitedUser);
  void PurgeExpired(platform::DateTime nowUtc);  // with the lock held
  // The live entry of the key, or null (an expired one removed); with the lock held.
  const Invite* FindLive(const std::string& key, platform::DateTime nowUtc);

  mutable std::mutex gate_;
  std::unordered_map<std::string, Invite> invites_;
};
