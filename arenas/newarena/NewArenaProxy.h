#pragma once
// The live state of one configuration-driven arena as every client sees it: the phase and its
// timing, the teams with their indexes, scores and states, the members with their summaries,
// teams, scores and revives, who fights for which team, and each team's alive arena mobs. Only the
// server writes it (its arena copies every change in, changed entries only); clients read it, and
// the first proxy a client registers for an arena raises the arena's bus events.
//
// The dictionaries iterate in the order their entries were added, the same on both sides, so "the
// first team of an index" and the order of equal scores are the same on the server and on every
// client: teams and members are listed in the order they came.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/records/ArenaReplies.h"
#include "data/records/CharacterRecords.h"
#include "data/records/NewArenaRecords.h"
#include "events/ArenaEvents.h"
#include "platform/replication/InsertionOrderedSyncDictionary.h"
#include "platform/replication/NetworkBehaviour.h"
#include "platform/replication/NetworkManager.h"
#include "platform/replication/SyncVar.h"
#include "ui/ports/INewArenaManagerClient.h"

class NewArena;

class NewArenaProxy : public platform::NetworkBehaviour, public INewArenaProxyView, public IArenaProxy {
 public:
  using ArenaPhase = KDR::DataModels::BaseModels::ArenaPhase;
  using TeamState = KDR::DataModels::BaseModels::TeamState;
  using MemberInBattleState = KDR::DataModels::BaseModels::MemberInBattleState;
  using CharacterBrief = KDR::DataModels::BaseModels::CharacterBrief;
  using MemberBrief = NewArenaProxyRecords::MemberBrief;
  struct TeamBrief {
    std::string teamId;
    int32_t teamIndex = 0;
    int32_t score = 0;
    TeamState state = TeamState::InQueue;
  };
  template <class V>
  using Dictionary = platform::InsertionOrderedSyncDictionary<std::string, V>;

  // The spawnable object "NewArenaProxy" (server and clients register it).
  static platform::SpawnTemplate Template();

  platform::SyncVar<int32_t> arenaId{this, -1};
  platform::SyncVar<double> startPhaseTime{this, 0.0};
  platform::SyncVar<double> phaseDuration{this, 0.0};
  platform::SyncVar<ArenaPhase> currentPhase{this, ArenaPhase::Closing,
                                             [this](ArenaPhase o, ArenaPhase n) { OnPhaseChanged(o, n); }};
  Dictionary<int32_t> teamIndexes{this};
  Dictionary<int32_t> teamScore{this};
  Dictionary<TeamState> teamStates{this};
  Dictionary<std::shared_ptr<CharacterBrief>> members{this};
  Dictionary<std::string> memberTeamId{this};
  Dictionary<int32_t> memberScore{this};
  Dictionary<int32_t> memberRevives{this};
  Dictionary<MemberInBattleState> memberInBattleState{this};
  Dictionary<std::string> memberInBattleTeamId{this};
  Dictionary<int32_t> teamAliveMobCount{this};

  // ---- writers (server)
  void SetStartPhaseTime(double value) { startPhaseTime.Set(value); }
  void SetPhaseDuration(double value) { phaseDuration.Set(value); }
  void SetArenaInstance(NewArena* arena);
  void SetTeam(const std::string& teamId, int32_t teamIndex, int32_t score, TeamState state);
  void RemoveTeam(const std::string& teamId);
  bool SetTeamIndex(const std::string& teamId, int32_t index);
  void SetTeamScore(const std::string& teamId, int32_t score);
  int32_t AddTeamScore(const std::string& teamId, int32_t delta);
  void SetTeamState(const std::string& teamId, TeamState state);
  void SetAliveMobCounts(const std::map<std::string, int32_t>& counts);
  void SetMember(const std::string& username, const std::shared_ptr<CharacterBrief>& brief, const std::string& teamId);
  void SetMemberTeam(const std::string& username, const std::string& teamId);
  void RemoveMember(const std::string& username);
  void SetMemberScore(const std::string& username, int32_t value);
  void SetMemberRevives(const std::string& username, int32_t value);
  int32_t AddMemberScore(const std::string& username, int32_t delta);
  int32_t AddMemberRevives(const std::string& username, int32_t delta);
  void SetMemberInBattleState(const std::string& username, MemberInBattleState state);
  void SetMemberInBattleTeamId(const std::string& username, const std::string& teamId);
  void SetMemberInBattleInfo(const std::string& username, MemberInBattleState state, const std::string& teamId);
  void ClearAllMemberInBattleStates();
  void ClearMemberInBattleStatesForTeam(const std::string& teamId);
  void ClearAllProxyData();

  // ---- queries (either side)
  NewArena* ArenaInstance() const;
  double GetPhaseRemain() const;
  int32_t GetTeamCount() const { return teamIndexes.Count(); }
  std::vector<std::string> GetAllTeamIds() const;
  bool TryGetTeamIndex(const std::string& teamId, int32_t& index) const;
  bool TryGetTeamsIdByIndex(int32_t index, std::vector<std::string>& teamIds) const;
  bool TryGetTeamIdByIndex(int32_t index, std::string& teamId) const;
  int32_t GetTeamScore(const std::string& teamId) const;
  int32_t GetTeamScoreByIndex(int32_t index) const;
  TeamState GetTeamState(const std::string& teamId) const;
  bool TryGetTeamBrief(const std::string& teamId, TeamBrief& brief) const;
  int32_t GetAliveMobCount(const std::string& teamId) const;
  int32_t GetAliveMobCountByIndex(int32_t index) const;
  bool TryGetMemberTeam(const std::string& username, std::string& teamId) const;
  std::vector<std::string> GetMembers() const;
  MemberInBattleState GetMemberInBattleState(const std::string& username) const;
  int32_t GetMemberScoreOf(const std::string& username) const;
  int32_t GetMemberRevives(const std::string& username) const;
  bool TryGetMemberBrief(const std::string& username, MemberBrief& brief) const;
  void GetMembersBriefs(const std::string& teamId, std::vector<MemberBrief>& buffer) const;
  int32_t GetMemberCount(const std::string& teamId) const;
  int32_t GetMemberCountByIndex(int32_t index) const;

  // ---- INewArenaProxyView (the bus events' reads)
  int32_t GetArenaId() const override { return arenaId.Value(); }
  ArenaPhase GetCurrentPhase() const override { return currentPhase.Value(); }
  double GetPhaseDuration() const override { return phaseDuration.Value(); }
  std::vector<std::string> GetTeamIds() const override { return GetAllTeamIds(); }
  std::optional<int32_t> GetTeamIndex(const std::string& teamId) const override;
  int32_t GetTeamMemberCount(const std::string& teamId) const override { return GetMemberCount(teamId); }
  int32_t GetArenaMemberCount() const override { return members.Count(); }
  std::vector<MemberBrief> GetTeamMemberBriefs(const std::string& teamId) const override;
  std::optional<MemberBrief> FindMemberBrief(const std::string& username) const override;
  std::vector<MemberInBattleState> GetInBattleStates() const override;
  const KDR::DataModels::BaseModels::NewArenaConfig* GetConfig() const override;
  bool HasUIManager() const override;
  std::string GetLocalUsername() const override;

  // ---- IArenaProxy (the score panels' reads; a team is its index)
  int32_t phase() const override { return static_cast<int32_t>(currentPhase.Value()); }
  float remainingPhaseTime() const override { return static_cast<float>(GetPhaseRemain()); }
  int32_t memberCount(int team) const override { return GetMemberCountByIndex(team); }
  int32_t score(int team) const override { return GetTeamScoreByIndex(team); }
  int32_t GetAliveMobCount(int team) const override { return GetAliveMobCountByIndex(team); }
  std::vector<std::string> memberUsernames() const override { return GetMembers(); }
  std::optional<int32_t> GetMemberScore(const std::string& username) const override;
  std::optional<std::string> TryGetMemberTeam(const std::string& username) const override;
  std::optional<TeamState> GetMemberTeamState(const std::string& username) const override;

  // ---- client events
  // A member's score changed: the score boards hear of it only when the member may stand among its
  // team's first three (or is the local player), so a change further down rebuilds nothing.
  void OnMemberScoreChanged(const std::string& username);
  bool MayBeInTeamTopThree(const std::string& username) const;
  // The phase event of an update is raised once the whole update is read: the views it wakes read
  // the teams and members the same update brought (a team sent into battle with the battle's phase).
  void OnDeserialize(platform::NetworkReader& reader, bool initialState) override;

 protected:
  void OnStartClient() override;
  void OnStopClient() override;

 private:
  bool Writable(const char* method) const;
  void OnPhaseChanged(ArenaPhase oldPhase, ArenaPhase newPhase);
  void AttachCallbacks();
  void DetachCallbacks();
  bool Primary() const;

  mutable platform::Ref<NewArena> arenaInstance_;
  // Client: an update is being read, and the phase change it brought (the phase before it, then the
  // new one).
  bool reading_ = false;
  std::optional<std::pair<ArenaPhase, ArenaPhase>> heardPhase_;
  // Client: the values last seen, for the "previous" side of a change.
  std::map<std::string, int32_t> seenTeamScore_;
  std::map<std::string, std::string> seenMemberTeam_;
  std::map<std::string, MemberInBattleState> seenInBattleState_;
  std::map<std::string, std::string> seenInBattleTeam_;
};
