/*
 * Searches and updates an in-memory list of remembered logins. Method, user name and original
 * server together identify an entry; the looser searches can match several and take the most
 * recent login. Null entries are skipped. Nothing is saved here, so the caller has to store the
 * list after a change.
 */
#include "core/storage/LocalLoginAccount.h"

namespace {

// Null when nothing matches. The comparison is strict, so the earlier entry wins a tie: with login
// times 10, 30 and 30 the second is returned.
template <class Match>
std::shared_ptr<LocalLoginAccount> Latest(const LocalLoginAccount::List& accounts, Match match) {
  std::shared_ptr<LocalLoginAccount> best;
  for (const auto& a : accounts)
    if (a && match(*a) && (!best || a->lastLoginTime > best->lastLoginTime)) best = a;
  return best;
}

}  // namespace

std::shared_ptr<LocalLoginAccount> LocalLoginAccount::Find(const List& accounts, AuthenticateMethod method,
                                                           const platform::Str& username,
                                                           const platform::Str& originalServer) {
  for (const auto& a : accounts)
    if (a && a->loginMethod == method && a->username == username && a->originalServer == originalServer) return a;
  return nullptr;
}

std::shared_ptr<LocalLoginAccount> LocalLoginAccount::FindLatest(const List& accounts, const platform::Str& username,
                                                                 const platform::Str& originalServer) {
  return Latest(accounts, [&](const LocalLoginAccount& a) {
    return a.username == username && a.originalServer == originalServer;
  });
}

std::shared_ptr<LocalLoginAccount> LocalLoginAccount::FindLatest(const List& accounts,
                                                                 const platform::Str& originalServer) {
  return Latest(accounts, [&](const LocalLoginAccount& a) { return a.originalServer == originalServer; });
}

std::shared_ptr<LocalLoginAccount> LocalLoginAccount::Remember(
    List& accounts, AuthenticateMethod method, const platform::Str& username, const platform::Str& originalServer,
    const platform::Str& targetServer, const platform::Str& password, const platform::Str& phoneNumber,
    int64_t nowUnixSeconds) {
  // A known login is updated in place and keeps its position, so others holding the pointer see
  // the new values. An empty password replaces the remembered one too.
  auto entry = Find(accounts, method, username, originalServer);
  if (!entry) {
    entry = std::make_shared<LocalLoginAccount>();
    entry->loginMethod = method;
    entry->username = username;
    accounts.push_back(entry);
  }
  entry->originalServer = originalServer;
  entry->targetServer = targetServer;
  entry->password = password;
  entry->phoneNumber = phoneNumber;
  entry->lastLoginTime = nowUnixSeconds;
  return entry;
}
