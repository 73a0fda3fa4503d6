#pragma once
// The client's configured arenas (`NewArenaManager_Client`, arenas/): their client copies. Reached
// through platform::Service<INewArenaManagerClient>::Get(); null while none runs.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/records/ArenaReplies.h"

namespace KDR::DataModels::BaseModels {
struct NewArenaConfig;
}

// The client copy of a configured arena (`NewArenaProxy`) as the score panels read it.
class IArenaProxy {
 public:
  virtual ~IArenaProxy() = default;
  // Closing 0, Init 1, Matchmaking 2, Battle 3, End 4.
  virtual int32_t phase() const = 0;
  virtual float remainingPhaseTime() const = 0;
  virtual int32_t memberCount(int team) const = 0;
  virtual int32_t score(int team) const = 0;
  virtual int32_t GetAliveMobCount(int team) const = 0;

  // The registered members' user names, in the proxy's order.
  virtual std::vector<std::string> memberUsernames() const = 0;
  // The in-battle state of every member.
  virtual std::vector<KDR::DataModels::BaseModels::MemberInBattleState> GetInBattleStates() const = 0;
  // The member's recorded score; none when the member has none.
  virtual std::optional<int32_t> GetMemberScore(const std::string& username) const = 0;
  // The team the member registered in; none when the member is not registered.
  virtual std::optional<std::string> TryGetMemberTeam(const std::string& username) const = 0;
  // The state of the member's team; none when the member is in no team.
  virtual std::optional<KDR::DataModels::BaseModels::TeamState> GetMemberTeamState(
      const std::string& username) const = 0;
};

class INewArenaManagerClient {
 public:
  virtual ~INewArenaManagerClient() = default;
  // The first proxy registered for the arena; null when none.
  virtual const IArenaProxy* TryGetProxy(int32_t arenaId) const = 0;
  // The arena's definition; null when none is known.
  virtual const KDR::DataModels::BaseModels::NewArenaConfig* GetArenaConfig(int32_t arenaId) const = 0;
  // The ids of the arenas the client knows, and one of them with its configuration's land name
  // (false when the id is not known).
  virtual std::vector<int32_t> GetArenaIds() const = 0;
  virtual bool TryGetArena(int32_t arenaId, std::string& landName) const = 0;
};
