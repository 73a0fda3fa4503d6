#pragma once
// The events of a configuration-driven arena: its phase, team scores, team members, member scores,
// members' in-battle state and each team's remaining buildings, for the arena widgets, the battle
// HUD views and the UI manager. They never cross the wire.
//
// The change handlers that raise them belong to the client's arena registry, which comes later in
// the build order; it calls NewArenaEvents::OnChange_* with a view of the arena proxy that reported
// the change (INewArenaProxyView).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/records/ArenaReplies.h"
#include "data/records/CharacterRecords.h"
#include "data/records/NewArenaConfig.h"
#include "data/records/NewArenaRecords.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

// Records of the arena proxy (NewArenaProxy::MemberBrief once the proxy exists: it aliases these).
struct NewArenaProxyRecords {
  // One member of an arena with its score, as the arena widgets show it.
  struct MemberBrief {
    platform::Str username = nullptr;
    std::shared_ptr<KDR::DataModels::BaseModels::CharacterBrief> characterBrief;
    platform::Str teamId = nullptr;
    int32_t score = 0;
    int32_t revives = 0;

    GAME_RECORD(MemberBrief, void, GAME_FIELD(username), GAME_FIELD(characterBrief), GAME_FIELD(teamId),
                GAME_FIELD(score), GAME_FIELD(revives))

    // By value, the character brief included.
    friend bool operator==(const MemberBrief& a, const MemberBrief& b) { return platform::RecordEquals(a, b); }
  };
};

struct NewArenaData_ArenaMember {
  int32_t ArenaID = 0;
  int32_t MemberCount = 0;  // members in the whole arena

  GAME_RECORD(NewArenaData_ArenaMember, void, GAME_FIELD(ArenaID), GAME_FIELD(MemberCount))
};

struct NewArenaData_ChangeBattleState {
  int32_t ArenaID = 0;
  platform::Str TargetUsername = nullptr;
  int32_t MemberAliveCount = 0;
  KDR::DataModels::BaseModels::MemberInBattleState OldState = KDR::DataModels::BaseModels::MemberInBattleState::Active;
  KDR::DataModels::BaseModels::MemberInBattleState NewState = KDR::DataModels::BaseModels::MemberInBattleState::Active;

  GAME_RECORD(NewArenaData_ChangeBattleState, void, GAME_FIELD(ArenaID), GAME_FIELD(TargetUsername),
              GAME_FIELD(MemberAliveCount), GAME_FIELD(OldState), GAME_FIELD(NewState))
};

struct NewArenaData_ChangePhase {
  int32_t ArenaID = 0;
  KDR::DataModels::BaseModels::ArenaPhase OldPhase = KDR::DataModels::BaseModels::ArenaPhase::Closing;
  KDR::DataModels::BaseModels::ArenaPhase NewPhase = KDR::DataModels::BaseModels::ArenaPhase::Closing;
  double NewPhaseTime = 0;  // the arena's phase duration at the change

  GAME_RECORD(NewArenaData_ChangePhase, void, GAME_FIELD(ArenaID), GAME_FIELD(OldPhase), GAME_FIELD(NewPhase),
              GAME_FIELD(NewPhaseTime))
};

struct NewArenaData_MemberKDAChange {
  int32_t ArenaID = 0;
  KDR::DataModels::BaseModels::ArenaPhase ArenaPhase = KDR::DataModels::BaseModels::ArenaPhase::Closing;
  NewArenaProxyRecords::MemberBrief Player;

  GAME_RECORD(NewArenaData_MemberKDAChange, void, GAME_FIELD(ArenaID), GAME_FIELD(ArenaPhase), GAME_FIELD(Player))
};

struct NewArenaData_MemberScoreChange {
  int32_t ArenaID = 0;
  KDR::DataModels::BaseModels::ArenaPhase ArenaPhase = KDR::DataModels::BaseModels::ArenaPhase::Closing;
  // Team index to that team's members, highest score first.
  std::shared_ptr<std::map<int32_t, platform::List<NewArenaProxyRecords::MemberBrief>>> Members;

  GAME_RECORD(NewArenaData_MemberScoreChange, void, GAME_FIELD(ArenaID), GAME_FIELD(ArenaPhase), GAME_FIELD(Members))
};

struct NewArenaData_TeamBuiding {
  int32_t ArenaID = 0;
  int32_t TeamIndex = 0;
  int32_t BuildingCount = 0;
  int32_t MaxBuilding = 0;

  GAME_RECORD(NewArenaData_TeamBuiding, void, GAME_FIELD(ArenaID), GAME_FIELD(TeamIndex), GAME_FIELD(BuildingCount),
              GAME_FIELD(MaxBuilding))
};

struct NewArenaData_TeamMember {
  int32_t ArenaID = 0;
  int32_t TeamIndex = 0;
  int32_t MemberCount = 0;
  int32_t MaxMember = 0;

  GAME_RECORD(NewArenaData_TeamMember, void, GAME_FIELD(ArenaID), GAME_FIELD(TeamIndex), GAME_FIELD(MemberCount),
              GAME_FIELD(MaxMember))
};

struct NewArenaData_TeamScore {
  int32_t ArenaID = 0;
  KDR::DataModels::BaseModels::ArenaPhase ArenaPhase = KDR::DataModels::BaseModels::ArenaPhase::Closing;
  int32_t TeamIndex = 0;
  int32_t OldScore = 0;
  int32_t NewScore = 0;
  int32_t MaxScore = 0;

  GAME_RECORD(NewArenaData_TeamScore, void, GAME_FIELD(ArenaID), GAME_FIELD(ArenaPhase), GAME_FIELD(TeamIndex),
              GAME_FIELD(OldScore), GAME_FIELD(NewScore), GAME_FIELD(MaxScore))
};

// What the change handlers read of the arena proxy that reported a change, and of the client.
class INewArenaProxyView {
 public:
  virtual ~INewArenaProxyView() = default;
  virtual int32_t GetArenaId() const = 0;
  virtual KDR::DataModels::BaseModels::ArenaPhase GetCurrentPhase() const = 0;
  virtual double GetPhaseDuration() const = 0;
  // The arena's teams, in the proxy's order.
  virtual std::vector<std::string> GetTeamIds() const = 0;
  // The index of a team id; none for an id that names no team of the arena.
  virtual std::optional<int32_t> GetTeamIndex(const std::string& teamId) const = 0;
  virtual int32_t GetTeamMemberCount(const std::string& teamId) const = 0;
  virtual int32_t GetArenaMemberCount() const = 0;
  // The briefs of a team's members, in any order.
  virtual std::vector<NewArenaProxyRecords::MemberBrief> GetTeamMemberBriefs(const std::string& teamId) const = 0;
  virtual std::optional<NewArenaProxyRecords::MemberBrief> FindMemberBrief(const std::string& username) const = 0;
  // The synchronised in-battle state of every member.
  virtual std::vector<KDR::DataModels::BaseModels::MemberInBattleState> GetInBattleStates() const = 0;
  // The configuration of the arena known under the proxy's id; null when none is known.
  virtual const KDR::DataModels::BaseModels::NewArenaConfig* GetConfig() const = 0;
  // Client facts: whether the UI manager exists, and the local player's user name.
  virtual bool HasUIManager() const = 0;
  virtual std::string GetLocalUsername() const = 0;
};

namespace NewArenaEvents {

void OnChange_Phase(const INewArenaProxyView& proxy, KDR::DataModels::BaseModels::ArenaPhase oldPhase,
                    KDR::DataModels::BaseModels::ArenaPhase newPhase);
void OnChange_TeamScore(const INewArenaProxyView& proxy, const std::string& teamId, int32_t oldScore, int32_t newScore);
// Team ids: the empty text is no team.
void OnChange_MemberTeam(const INewArenaProxyView& proxy, const std::string& oldTeamId, const std::string& newTeamId);
void OnChange_MemberScore(const INewArenaProxyView& proxy, const std::string& username);
void OnChange_MemberInBattleState(const INewArenaProxyView& proxy, const std::string& username,
                                  KDR::DataModels::BaseModels::MemberInBattleState oldState,
                                  KDR::DataModels::BaseModels::MemberInBattleState newState);
void OnChange_MobAliveCount(const INewArenaProxyView& proxy, const std::string& teamId, int32_t newCount);

}  // namespace NewArenaEvents
