#pragma once
// Which entries of an owner's friend list are orphans: links to a player who has data, is active,
// does not list the owner back, has nothing pending with the owner and was added more than ten
// minutes ago. A caller that repairs friend lists (at login, on a server transfer or in a sweep)
// looks each peer up and applies the result. Pure functions; safe on any thread.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/utils/EnumNames.h"
#include "data/records/CharacterRecords.h"
#include "platform/records/Fields.h"

// What is known of the peer an entry points at.
struct FriendPeerState {
  bool HasData = false;           // its data was found
  bool IsActive = false;          // an active account
  bool ListsOwner = false;        // its own friend list holds the owner
  bool PendingWithOwner = false;  // a request between the two is pending

  GAME_RECORD(FriendPeerState, void, GAME_FIELD(HasData), GAME_FIELD(IsActive), GAME_FIELD(ListsOwner),
              GAME_FIELD(PendingWithOwner))
};

GAME_ENUM(FriendEntryVerdict, int32_t, Orphan = 0, Consistent = 1, SkippedNoData = 2, SkippedInactive = 3,
          SkippedPending = 4, SkippedRecent = 5)

GAME_ENUM(FriendReconcileSource, int32_t, Login = 0, Transfer = 1, Sweep = 2)

// Entries the search passed over, by reason.
struct FriendSkipCounts {
  int32_t NoData = 0;
  int32_t Inactive = 0;
  int32_t Pending = 0;
  int32_t Recent = 0;

  int32_t Total() const { return NoData + Inactive + Pending + Recent; }

  GAME_RECORD(FriendSkipCounts, void, GAME_FIELD(NoData), GAME_FIELD(Inactive), GAME_FIELD(Pending), GAME_FIELD(Recent))
};

class FriendConsistencyRules {
 public:
  using FriendEntry = KDR::DataModels::BaseModels::FriendEntry;
  using PeerLookup = std::function<FriendPeerState(const FriendEntry&)>;

  // An entry younger than this is left alone: the peer's side of a new link may still be on its way.
  static constexpr double RecentEntryGraceSeconds = 600.0;

  // The first rule that applies: an empty name or the owner itself is Consistent; no peer data,
  // SkippedNoData; the peer lists the owner, Consistent; inactive, pending, then recent are skipped;
  // else Orphan.
  static FriendEntryVerdict Evaluate(std::string_view ownerUserId, const FriendEntry& entry, double nowUnixSeconds,
                                     const FriendPeerState& peer);
  static bool IsOrphan(std::string_view ownerUserId, const FriendEntry& entry, double nowUnixSeconds,
                       const FriendPeerState& peer);

  // The orphans' user names in list order, each name once (case ignored); the skips are added to
  // `skipped`, never reset. A missing list or lookup gives no names and counts nothing.
  static std::vector<std::string> FindOrphansWithSkips(std::string_view ownerUserId,
                                                       const std::vector<FriendEntry>* friends, double nowUnixSeconds,
                                                       const PeerLookup& lookupPeer, FriendSkipCounts& skipped);
  static std::vector<std::string> FindOrphans(std::string_view ownerUserId, const std::vector<FriendEntry>* friends,
                                              double nowUnixSeconds, const PeerLookup& lookupPeer);
};
