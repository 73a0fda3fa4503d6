/*
 * Judges friend list entries one at a time and gathers the orphans of a whole list. Evaluate holds
 * the ordered rules, and the list search feeds it one peer state per distinct name, sorting the
 * verdicts into names and skip counts. Nothing is changed in the list itself; the caller acts on
 * the returned names.
 */
#include "events/FriendConsistencyRules.h"

#include <unordered_set>

#include "core/utils/Culture.h"

namespace {

// Names are compared and deduplicated in this upper-case form, so both uses must go through it to
// agree on what counts as the same player.
std::string Folded(std::string_view s) { return KDR::Culture::ToUpper(s); }

bool IsOwner(std::string_view ownerUserId, std::string_view username) {
  return Folded(ownerUserId) == Folded(username);
}

}  // namespace

FriendEntryVerdict FriendConsistencyRules::Evaluate(std::string_view ownerUserId, const FriendEntry& entry,
                                                    double nowUnixSeconds, const FriendPeerState& peer) {
  if (entry.username.empty() || IsOwner(ownerUserId, entry.username)) return FriendEntryVerdict::Consistent;
  // This must come before the other peer checks: a default FriendPeerState has every flag false
  // and would otherwise be reported as inactive.
  if (!peer.HasData) return FriendEntryVerdict::SkippedNoData;
  if (peer.ListsOwner) return FriendEntryVerdict::Consistent;
  if (!peer.IsActive) return FriendEntryVerdict::SkippedInactive;
  if (peer.PendingWithOwner) return FriendEntryVerdict::SkippedPending;
  // sortingId serves as the time of adding, in Unix seconds. With now = 10000 the limit is 9400:
  // an entry at 9500 is skipped as recent, while one at exactly 9400 goes on to Orphan. An id in
  // the future is also skipped.
  if (nowUnixSeconds - RecentEntryGraceSeconds < static_cast<double>(entry.sortingId)) {
    return FriendEntryVerdict::SkippedRecent;
  }
  return FriendEntryVerdict::Orphan;
}

bool FriendConsistencyRules::IsOrphan(std::string_view ownerUserId, const FriendEntry& entry, double nowUnixSeconds,
                                      const FriendPeerState& peer) {
  return Evaluate(ownerUserId, entry, nowUnixSeconds, peer) == FriendEntryVerdict::Orphan;
}

std::vector<std::string> FriendConsistencyRules::FindOrphansWithSkips(std::string_view ownerUserId,
                                                                      const std::vector<FriendEntry>* friends,
                                                                      double nowUnixSeconds,
                                                                      const PeerLookup& lookupPeer,
                                                                      FriendSkipCounts& skipped) {
  std::vector<std::string> orphans;
  if (!friends || friends->empty() || !lookupPeer) return orphans;
  std::unordered_set<std::string> seen;
  for (const FriendEntry& entry : *friends) {
    // Evaluate would call these Consistent too; testing first spares the peer lookup.
    if (entry.username.empty() || IsOwner(ownerUserId, entry.username)) continue;
    // A repeated name is dropped before the lookup, so its first entry alone decides the verdict
    // and a skip is counted once per name.
    if (!seen.insert(Folded(entry.username)).second) continue;
    switch (Evaluate(ownerUserId, entry, nowUnixSeconds, lookupPeer(entry))) {
      // The name goes out as the entry spells it, not in its folded form.
      case FriendEntryVerdict::Orphan: orphans.push_back(entry.username); break;
      case FriendEntryVerdict::SkippedNoData: ++skipped.NoData; break;
      case FriendEntryVerdict::SkippedInactive: ++skipped.Inactive; break;
      case FriendEntryVerdict::SkippedPending: ++skipped.Pending; break;
      case FriendEntryVerdict::SkippedRecent: ++skipped.Recent; break;
      case FriendEntryVerdict::Consistent: break;
    }
  }
  return orphans;
}

std::vector<std::string> FriendConsistencyRules::FindOrphans(std::string_view ownerUserId,
                                                             const std::vector<FriendEntry>* friends,
                                                             double nowUnixSeconds, const PeerLookup& lookupPeer) {
  FriendSkipCounts dropped;
  return FindOrphansWithSkips(ownerUserId, friends, nowUnixSeconds, lookupPeer, dropped);
}
