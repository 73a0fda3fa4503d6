/*
 * Mirrors one arena's phase, teams, members and scores from the server to the clients through
 * synchronised dictionaries keyed by team id or user name. On the server the setters pass a server
 * guard and write mostly through SetChanged, so unchanged values cause no traffic. On a client
 * OnStartClient registers the proxy, attaches callbacks and replays the entries already present;
 * from then on each callback turns a dictionary change into a NewArenaEvents call. Several proxies
 * may exist, so events are raised only by the one the client manager names as primary. The seen
 * maps remember earlier values, because a callback delivers just one item and the events need old
 * and new.
 */
#include "arenas/newarena/NewArenaProxy.h"

#include <algorithm>

#include "arenas/newarena/NewArena.h"
#include "arenas/newarena/NewArenaManager_Client.h"
#include "events/ClientManagerPorts.h"
#include "events/ports/ILocalPlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/NetworkTime.h"
#include "platform/replication/SideGuards.h"
#include "ui/UIManager.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::MemberInBattleState;
using BM::TeamState;
using Op = platform::SyncDictionaryOperation;

namespace {

// Sets the entry unless it already holds the value, so a delta carries changed entries only.
template <class D, class V>
void SetChanged(D& dictionary, const std::string& key, const V& value) {
  // A missing key is always written, even when the value equals the default a getter would return,
  // so a score of 0 still creates an entry that clients can see.
  const auto* held = dictionary.Find(key);
  if (held && *held == value) return;
  dictionary.Set(key, value);
}

}  // namespace

// The template and the object's identity derive their asset id from the same name and must stay
// equal, or the id sent on a spawn would not match the one registered for it.
platform::SpawnTemplate NewArenaProxy::Template() {
  return {"NewArenaProxy", platform::NetworkManager::AssetIdFromName("NewArenaProxy"), [] {
            platform::GameObject* go = platform::GameObject::Create("NewArenaProxy");
            go->AddComponent<platform::NetworkIdentity>()->assetId =
                platform::NetworkManager::AssetIdFromName("NewArenaProxy");
            go->AddComponent<NewArenaProxy>();
            return go;
          }};
}

// Guard shared by the setters: it completes the method's signature with the class name, and on
// false the setter leaves without changing anything.
bool NewArenaProxy::Writable(const char* method) const {
  return platform::GuardServer(std::string("System.Void NewArenaProxy::") + method);
}

// ---- writers

void NewArenaProxy::SetArenaInstance(NewArena* arena) {
  // Null is ignored, so this call cannot drop a known arena; ClearAllProxyData does that.
  if (arena) arenaInstance_ = arena;
}

// The three team dictionaries are separate, and teamIndexes is the one that decides whether a team
// exists: GetAllTeamIds, TryGetTeamBrief and the lookups by index read it. A team given only a
// score or a state stays invisible to them.
void NewArenaProxy::SetTeam(const std::string& teamId, int32_t teamIndex, int32_t score, TeamState state) {
  if (!Writable("SetTeam(System.String,System.Int32,System.Int32,TeamState)") || teamId.empty()) return;
  SetChanged(teamIndexes, teamId, teamIndex);
  SetChanged(teamScore, teamId, score);
  SetChanged(teamStates, teamId, state);
}

void NewArenaProxy::RemoveTeam(const std::string& teamId) {
  if (!Writable("RemoveTeam(System.String)")) return;
  teamIndexes.Remove(teamId);
  teamScore.Remove(teamId);
  teamStates.Remove(teamId);
  // Names are collected first because RemoveMember erases from memberTeamId, the dictionary being
  // walked.
  std::vector<std::string> leaving;
  for (const auto& [user, team] : memberTeamId)
    if (team == teamId) leaving.push_back(user);
  for (const auto& user : leaving) RemoveMember(user);
}

bool NewArenaProxy::SetTeamIndex(const std::string& teamId, int32_t index) {
  // Unlike the score and state setters, this one refuses an unknown team, so it cannot bring a
  // team into existence.
  if (!Writable("SetTeamIndex(System.String,System.Int32)") || !teamIndexes.ContainsKey(teamId)) return false;
  SetChanged(teamIndexes, teamId, index);
  return true;
}

void NewArenaProxy::SetTeamScore(const std::string& teamId, int32_t score) {
  if (!Writable("SetTeamScore(System.String,System.Int32)") || teamId.empty()) return;
  SetChanged(teamScore, teamId, score);
}

// A team without an entry counts from 0, so adding 5 gives 5. The new total is returned, but a
// refused call also returns 0, so 0 alone does not prove that the write happened.
int32_t NewArenaProxy::AddTeamScore(const std::string& teamId, int32_t delta) {
  if (!Writable("AddTeamScore(System.String,System.Int32)") || teamId.empty()) return 0;
  const int32_t value = GetTeamScore(teamId) + delta;
  SetChanged(teamScore, teamId, value);
  return value;
}

void NewArenaProxy::SetTeamState(const std::string& teamId, TeamState state) {
  if (!Writable("SetTeamState(System.String,TeamState)") || teamId.empty()) return;
  SetChanged(teamStates, teamId, state);
}

// The map is the complete new picture: teams in it are set, and teams absent from it lose their
// entry. With A:2 and B:1 held, passing A:3 leaves just A:3.
void NewArenaProxy::SetAliveMobCounts(const std::map<std::string, int32_t>& counts) {
  if (!Writable("SetAliveMobCounts(System.Collections.Generic.Dictionary`2<System.String,System.Int32>)")) return;
  for (const auto& [team, count] : counts) SetChanged(teamAliveMobCount, team, count);
  // Removal waits until the walk is over, since erasing during it would disturb the iteration.
  std::vector<std::string> gone;
  for (const auto& [team, count] : teamAliveMobCount)
    if (!counts.count(team)) gone.push_back(team);
  for (const auto& team : gone) teamAliveMobCount.Remove(team);
}

void NewArenaProxy::SetMember(const std::string& username, const std::shared_ptr<CharacterBrief>& brief,
                              const std::string& teamId) {
  if (!Writable("SetMember(System.String,CharacterBrief,System.String)") || username.empty() || !brief) return;
  const auto* held = members.Find(username);
  // Briefs are held by pointer, so SetChanged would compare addresses and resend an equal brief in
  // a new object. RecordEquals compares the contents instead.
  if (!held || !*held || !platform::RecordEquals(**held, *brief)) members.Set(username, brief);
  SetChanged(memberTeamId, username, teamId);
}

void NewArenaProxy::SetMemberTeam(const std::string& username, const std::string& teamId) {
  // Moves known members only; a member must first be added by SetMember, which needs a brief.
  if (!Writable("SetMemberTeam(System.String,System.String)") || !members.ContainsKey(username)) return;
  SetChanged(memberTeamId, username, teamId);
}

void NewArenaProxy::RemoveMember(const std::string& username) {
  if (!Writable("RemoveMember(System.String)")) return;
  members.Remove(username);
  memberTeamId.Remove(username);
  memberScore.Remove(username);
  memberRevives.Remove(username);
}

void NewArenaProxy::SetMemberScore(const std::string& username, int32_t value) {
  if (!Writable("SetMemberScore(System.String,System.Int32)") || username.empty()) return;
  SetChanged(memberScore, username, value);
}

void NewArenaProxy::SetMemberRevives(const std::string& username, int32_t value) {
  if (!Writable("SetMemberRevives(System.String,System.Int32)") || username.empty()) return;
  SetChanged(memberRevives, username, value);
}

// Same scheme as AddTeamScore: a missing entry counts as 0, and 0 is also the answer to a refused
// call.
int32_t NewArenaProxy::AddMemberScore(const std::string& username, int32_t delta) {
  if (!Writable("AddMemberScore(System.String,System.Int32)") || username.empty()) return 0;
  const int32_t value = GetMemberScoreOf(username) + delta;
  SetChanged(memberScore, username, value);
  return value;
}

int32_t NewArenaProxy::AddMemberRevives(const std::string& username, int32_t delta) {
  if (!Writable("AddMemberRevives(System.String,System.Int32)") || username.empty()) return 0;
  const int32_t value = GetMemberRevives(username) + delta;
  SetChanged(memberRevives, username, value);
  return value;
}

void NewArenaProxy::SetMemberInBattleState(const std::string& username, MemberInBattleState state) {
  if (!Writable("SetMemberInBattleState(System.String,MemberInBattleState)") || username.empty()) return;
  SetChanged(memberInBattleState, username, state);
}

void NewArenaProxy::SetMemberInBattleTeamId(const std::string& username, const std::string& teamId) {
  if (!Writable("SetMemberInBattleTeamId(System.String,System.String)") || username.empty()) return;
  SetChanged(memberInBattleTeamId, username, teamId);
}

// Needs no guard of its own, as both setters check the server side and the name. They are two
// separate dictionary writes, so a client hears them as two changes.
void NewArenaProxy::SetMemberInBattleInfo(const std::string& username, MemberInBattleState state,
                                          const std::string& teamId) {
  SetMemberInBattleState(username, state);
  SetMemberInBattleTeamId(username, teamId);
}

void NewArenaProxy::ClearAllMemberInBattleStates() {
  if (!Writable("ClearAllMemberInBattleStates()")) return;
  if (!memberInBattleState.empty()) memberInBattleState.Clear();
  if (!memberInBattleTeamId.empty()) memberInBattleTeamId.Clear();
}

// Selects by the team recorded for the battle, not by memberTeamId, so the two may differ for a
// member. The names are gathered before the removal because the loop walks the dictionary that is
// changed.
void NewArenaProxy::ClearMemberInBattleStatesForTeam(const std::string& teamId) {
  if (!Writable("ClearMemberInBattleStatesForTeam(System.String)") || teamId.empty()) return;
  std::vector<std::string> users;
  for (const auto& [user, team] : memberInBattleTeamId)
    if (team == teamId) users.push_back(user);
  for (const auto& user : users) {
    memberInBattleState.Remove(user);
    memberInBattleTeamId.Remove(user);
  }
}

void NewArenaProxy::ClearAllProxyData() {
  if (!Writable("ClearAllProxyData()")) return;
  arenaInstance_ = nullptr;
  // Clear is called only on dictionaries that hold something, so emptying a proxy twice causes no
  // second clear operation.
  for (auto* dictionary : {&teamIndexes, &teamScore, &memberScore, &memberRevives})
    if (!dictionary->empty()) dictionary->Clear();
  if (!members.empty()) members.Clear();
  if (!teamStates.empty()) teamStates.Clear();
  if (!memberTeamId.empty()) memberTeamId.Clear();
  ClearAllMemberInBattleStates();
  // With start and duration both 0, GetPhaseRemain yields 0.
  startPhaseTime.Set(0);
  phaseDuration.Set(0);
}

// ---- queries

NewArena* NewArenaProxy::ArenaInstance() const {
  NewArena* held = arenaInstance_.get();
  // The cached arena is trusted only while its id matches the replicated arenaId; after a change
  // of id it is looked up again. A failed lookup returns null and is repeated on the next call, so
  // an arena that appears later is still found.
  if (held && held->ArenaId() == arenaId.Value()) return held;
  NewArena* known = nullptr;
  if (NewArenaManager_Client::TryGetArena(arenaId.Value(), known)) arenaInstance_ = known;
  return known;
}

double NewArenaProxy::GetPhaseRemain() const {
  // A phase started at 100 for 30 seconds has 18 left at 112, and 0 from 130 on, never a negative
  // time. The network clock is used because the start time comes from the server.
  return std::max(0.0, startPhaseTime.Value() + phaseDuration.Value() - platform::NetworkTime::time());
}

std::vector<std::string> NewArenaProxy::GetAllTeamIds() const {
  std::vector<std::string> ids;
  ids.reserve(teamIndexes.size());
  for (const auto& [team, index] : teamIndexes) ids.push_back(team);
  return ids;
}

bool NewArenaProxy::TryGetTeamIndex(const std::string& teamId, int32_t& index) const {
  return teamIndexes.TryGetValue(teamId, index);
}

std::optional<int32_t> NewArenaProxy::GetTeamIndex(const std::string& teamId) const {
  int32_t index = 0;
  if (!TryGetTeamIndex(teamId, index)) return std::nullopt;
  return index;
}

// Several teams can share an index, which is why this fills a list. The buffer is emptied first,
// so a failed call leaves no old ids in it.
bool NewArenaProxy::TryGetTeamsIdByIndex(int32_t index, std::vector<std::string>& teamIds) const {
  teamIds.clear();
  for (const auto& [team, held] : teamIndexes)
    if (held == index) teamIds.push_back(team);
  return !teamIds.empty();
}

// Returns the first match in dictionary order. The score and member count by index build on this,
// so where teams share an index they describe one team, while GetAliveMobCountByIndex sums them
// all.
bool NewArenaProxy::TryGetTeamIdByIndex(int32_t index, std::string& teamId) const {
  for (const auto& [team, held] : teamIndexes)
    if (held == index) {
      teamId = team;
      return true;
    }
  teamId.clear();
  return false;
}

int32_t NewArenaProxy::GetTeamScore(const std::string& teamId) const {
  const int32_t* score = teamScore.Find(teamId);
  return score ? *score : 0;
}

int32_t NewArenaProxy::GetTeamScoreByIndex(int32_t index) const {
  std::string team;
  return TryGetTeamIdByIndex(index, team) ? GetTeamScore(team) : 0;
}

NewArenaProxy::TeamState NewArenaProxy::GetTeamState(const std::string& teamId) const {
  const TeamState* state = teamStates.Find(teamId);
  // A team without a state reads as InQueue, so an unknown team cannot be told apart from a
  // waiting one here.
  return state ? *state : TeamState::InQueue;
}

bool NewArenaProxy::TryGetTeamBrief(const std::string& teamId, TeamBrief& brief) const {
  const int32_t* index = teamId.empty() ? nullptr : teamIndexes.Find(teamId);
  if (!index) return false;
  brief = TeamBrief{teamId, *index, GetTeamScore(teamId), GetTeamState(teamId)};
  return true;
}

// The value -1 means no count is known for the team, as distinct from 0, where all its mobs are
// dead.
int32_t NewArenaProxy::GetAliveMobCount(const std::string& teamId) const {
  const int32_t* count = teamAliveMobCount.Find(teamId);
  return count ? *count : -1;
}

int32_t NewArenaProxy::GetAliveMobCountByIndex(int32_t index) const {
  std::vector<std::string> teams;
  if (!TryGetTeamsIdByIndex(index, teams)) return -1;
  int32_t sum = 0;
  // The -1 for an unknown count must not enter the sum: teams with 3 and no entry give 3, not 2.
  // If no team has a count the result is 0, and -1 is left for an index without teams.
  for (const auto& team : teams) sum += std::max(0, GetAliveMobCount(team));
  return sum;
}

bool NewArenaProxy::TryGetMemberTeam(const std::string& username, std::string& teamId) const {
  return memberTeamId.TryGetValue(username, teamId);
}

std::vector<std::string> NewArenaProxy::GetMembers() const {
  std::vector<std::string> names;
  names.reserve(members.size());
  for (const auto& [user, brief] : members) names.push_back(user);
  return names;
}

NewArenaProxy::MemberInBattleState NewArenaProxy::GetMemberInBattleState(const std::string& username) const {
  const MemberInBattleState* state = memberInBattleState.Find(username);
  return state ? *state : MemberInBattleState::Active;
}

int32_t NewArenaProxy::GetMemberScoreOf(const std::string& username) const {
  const int32_t* score = memberScore.Find(username);
  return score ? *score : 0;
}

int32_t NewArenaProxy::GetMemberRevives(const std::string& username) const {
  const int32_t* revives = memberRevives.Find(username);
  return revives ? *revives : 0;
}

bool NewArenaProxy::TryGetMemberBrief(const std::string& username, MemberBrief& brief) const {
  const auto* summary = username.empty() ? nullptr : members.Find(username);
  if (!summary) return false;
  // The caller's brief may be reused between calls, as GetMembersBriefs does, so it is reset
  // first; otherwise a member without a team would keep the previous member's team id.
  brief = MemberBrief{};
  brief.username = username;
  brief.characterBrief = *summary;
  if (const std::string* team = memberTeamId.Find(username)) brief.teamId = *team;
  brief.score = GetMemberScoreOf(username);
  brief.revives = GetMemberRevives(username);
  return true;
}

void NewArenaProxy::GetMembersBriefs(const std::string& teamId, std::vector<MemberBrief>& buffer) const {
  buffer.clear();
  if (teamId.empty()) return;
  MemberBrief brief;
  // Walks the team assignments and skips names without an entry in members, so the list can be
  // shorter than GetMemberCount, which counts assignments alone.
  for (const auto& [user, team] : memberTeamId)
    if (team == teamId && TryGetMemberBrief(user, brief)) buffer.push_back(brief);
}

int32_t NewArenaProxy::GetMemberCount(const std::string& teamId) const {
  if (teamId.empty()) return 0;
  int32_t count = 0;
  for (const auto& [user, team] : memberTeamId)
    if (team == teamId) ++count;
  return count;
}

int32_t NewArenaProxy::GetMemberCountByIndex(int32_t index) const {
  std::string team;
  return TryGetTeamIdByIndex(index, team) ? GetMemberCount(team) : 0;
}

std::vector<NewArenaProxy::MemberBrief> NewArenaProxy::GetTeamMemberBriefs(const std::string& teamId) const {
  std::vector<MemberBrief> briefs;
  GetMembersBriefs(teamId, briefs);
  return briefs;
}

std::optional<NewArenaProxy::MemberBrief> NewArenaProxy::FindMemberBrief(const std::string& username) const {
  MemberBrief brief;
  if (!TryGetMemberBrief(username, brief)) return std::nullopt;
  return brief;
}

std::vector<NewArenaProxy::MemberInBattleState> NewArenaProxy::GetInBattleStates() const {
  std::vector<MemberInBattleState> states;
  states.reserve(memberInBattleState.size());
  for (const auto& [user, state] : memberInBattleState) states.push_back(state);
  return states;
}

const BM::NewArenaConfig* NewArenaProxy::GetConfig() const {
  const NewArena* arena = ArenaInstance();
  return arena ? arena->Config() : nullptr;
}

bool NewArenaProxy::HasUIManager() const { return UIManager::instance() != nullptr; }

std::string NewArenaProxy::GetLocalUsername() const {
  const ILocalPlayer* local = ClientManagerPorts::LocalCharacter();
  return local ? local->userName() : std::string();
}

// Separates no score from a score of 0, which GetMemberScoreOf reports alike.
std::optional<int32_t> NewArenaProxy::GetMemberScore(const std::string& username) const {
  const int32_t* score = memberScore.Find(username);
  if (!score) return std::nullopt;
  return *score;
}

std::optional<std::string> NewArenaProxy::TryGetMemberTeam(const std::string& username) const {
  std::string team;
  if (!TryGetMemberTeam(username, team)) return std::nullopt;
  return team;
}

// Empty when the member has no team; a team without a state still gives InQueue through
// GetTeamState.
std::optional<NewArenaProxy::TeamState> NewArenaProxy::GetMemberTeamState(const std::string& username) const {
  std::string team;
  if (!TryGetMemberTeam(username, team)) return std::nullopt;
  return GetTeamState(team);
}

// ---- client

bool NewArenaProxy::Primary() const { return NewArenaManager_Client::IsPrimaryProxy(this); }

// Order matters: the callbacks ask Primary(), which consults the client manager, so the proxy
// registers before they run. They must also be attached before the replay below, which calls them
// directly and fills the seen maps.
void NewArenaProxy::OnStartClient() {
  ArenaInstance();
  NewArenaManager_Client::RegisterProxy(this);
  AttachCallbacks();
  // A client arriving mid-match hears the entries already present as additions.
  for (const auto& [team, score] : teamScore) teamScore.Callback(Op::Add, team, score);
  for (const auto& [user, team] : memberTeamId) memberTeamId.Callback(Op::Add, user, team);
  for (const auto& [user, score] : memberScore) memberScore.Callback(Op::Add, user, score);
  for (const auto& [user, state] : memberInBattleState) memberInBattleState.Callback(Op::Add, user, state);
  for (const auto& [user, team] : memberInBattleTeamId) memberInBattleTeamId.Callback(Op::Add, user, team);
  for (const auto& [team, count] : teamAliveMobCount) teamAliveMobCount.Callback(Op::Add, team, count);
}

void NewArenaProxy::OnStopClient() {
  // Callbacks go first, so no event is raised for a proxy that is already unregistered.
  DetachCallbacks();
  NewArenaManager_Client::UnregisterProxy(this);
}

void NewArenaProxy::OnPhaseChanged(ArenaPhase oldPhase, ArenaPhase newPhase) {
  if (reading_) {
    // During a read the change is held back and merged: the first old phase stays and the last new
    // one wins, so A to B followed by B to C is announced once as A to C.
    heardPhase_ = std::pair{heardPhase_ ? heardPhase_->first : oldPhase, newPhase};
    return;
  }
  if (Primary()) NewArenaEvents::OnChange_Phase(*this, oldPhase, newPhase);
}

void NewArenaProxy::OnDeserialize(platform::NetworkReader& reader, bool initialState) {
  // Phase changes are held while the flag is set, so listeners are told after the whole update has
  // been read and see the other values of that update too. The reset drops a change left over from
  // a read that broke off.
  reading_ = true;
  heardPhase_.reset();
  // A malformed update ends the read early: the next one is read as usual.
  struct Reading {
    bool& flag;
    // Clears the flag when the read ends by an exception as well; otherwise later phase changes
    // would be held back and not announced.
    ~Reading() { flag = false; }
  } reading{reading_};
  NetworkBehaviour::OnDeserialize(reader, initialState);
  reading_ = false;
  // The flag is already down and the held pair is taken out before the event runs, so a phase
  // change caused by a listener is announced directly.
  if (const auto heard = std::exchange(heardPhase_, std::nullopt); heard && Primary())
    NewArenaEvents::OnChange_Phase(*this, heard->first, heard->second);
}

bool NewArenaProxy::MayBeInTeamTopThree(const std::string& username) const {
  const std::string* team = memberTeamId.Find(username);
  if (!team || !teamIndexes.ContainsKey(*team)) return false;
  // Three team mates strictly ahead keep the member out of the first three whatever the tie order.
  const int32_t mine = GetMemberScoreOf(username);
  // With mates at 9, 7 and 5, a member at 5 has two strictly ahead and may be in the top three,
  // while one at 4 has three ahead and is out. The counter comes last in the condition, so it
  // rises only for a mate who is really ahead.
  int32_t ahead = 0;
  for (const auto& [user, held] : memberTeamId)
    if (held == *team && user != username && GetMemberScoreOf(user) > mine && ++ahead >= 3) return false;
  return true;
}

void NewArenaProxy::OnMemberScoreChanged(const std::string& username) {
  // Limits score events to those that can alter a team's leading three, plus the local player's
  // own score. Without a local player the name is empty.
  if (MayBeInTeamTopThree(username) || username == GetLocalUsername())
    NewArenaEvents::OnChange_MemberScore(*this, username);
}

void NewArenaProxy::AttachCallbacks() {
  teamScore.Callback = [this](Op op, const std::string& team, const int32_t& item) {
    // The old score is read before the seen map is updated. A change from 3 to 5 is announced as
    // (3, 5), an addition as (0, 5) and a removal as (3, 0). A clear empties the map and raises no
    // event.
    const int32_t before = seenTeamScore_.count(team) ? seenTeamScore_[team] : 0;
    if (op == Op::Clear) return seenTeamScore_.clear();
    if (op == Op::Remove)
      seenTeamScore_.erase(team);
    else
      seenTeamScore_[team] = item;
    // The seen map is updated before this check, so a proxy that becomes primary later already
    // knows the correct old values.
    if (!Primary()) return;
    NewArenaEvents::OnChange_TeamScore(*this, team, op == Op::Add ? 0 : before, op == Op::Remove ? 0 : item);
  };
  memberTeamId.Callback = [this](Op op, const std::string& user, const std::string& item) {
    const std::string before = seenMemberTeam_.count(user) ? seenMemberTeam_[user] : std::string();
    if (op == Op::Clear) return seenMemberTeam_.clear();
    if (op == Op::Remove)
      seenMemberTeam_.erase(user);
    else
      seenMemberTeam_[user] = item;
    if (!Primary()) return;
    // Reports the team left and the team joined, with an empty string for none; the user name is
    // not passed on.
    NewArenaEvents::OnChange_MemberTeam(*this, op == Op::Add ? std::string() : before,
                                        op == Op::Remove ? std::string() : item);
  };
  memberScore.Callback = [this](Op op, const std::string& user, const int32_t&) {
    // A clear names no user, so there is nothing to announce. Listeners get the name alone and
    // read the score from the proxy.
    if (op != Op::Clear && Primary()) OnMemberScoreChanged(user);
  };
  memberInBattleState.Callback = [this](Op op, const std::string& user, const MemberInBattleState& item) {
    const MemberInBattleState before =
        seenInBattleState_.count(user) ? seenInBattleState_[user] : MemberInBattleState::Active;
    if (op == Op::Clear) return seenInBattleState_.clear();
    if (op == Op::Remove)
      seenInBattleState_.erase(user);
    else
      seenInBattleState_[user] = item;
    if (!Primary()) return;
    // Active stands in for a missing entry on either side, matching the default of
    // GetMemberInBattleState.
    NewArenaEvents::OnChange_MemberInBattleState(*this, user, op == Op::Add ? MemberInBattleState::Active : before,
                                                 op == Op::Remove ? MemberInBattleState::Active : item);
  };
  // Keeps the seen map current without raising an event.
  memberInBattleTeamId.Callback = [this](Op op, const std::string& user, const std::string& item) {
    if (op == Op::Clear) return seenInBattleTeam_.clear();
    if (op == Op::Remove)
      seenInBattleTeam_.erase(user);
    else
      seenInBattleTeam_[user] = item;
  };
  teamAliveMobCount.Callback = [this](Op op, const std::string& team, const int32_t& item) {
    if (op == Op::Clear || !Primary()) return;
    // A removed entry is announced as 0 mobs, whereas GetAliveMobCount answers -1 for it. No old
    // value is passed, so no seen map is needed.
    NewArenaEvents::OnChange_MobAliveCount(*this, team, op == Op::Remove ? 0 : item);
  };
}

// The lambdas capture this proxy, so they are dropped when the client side stops. A callback added
// to AttachCallbacks needs its counterpart here.
void NewArenaProxy::DetachCallbacks() {
  teamScore.Callback = nullptr;
  memberTeamId.Callback = nullptr;
  memberScore.Callback = nullptr;
  memberInBattleState.Callback = nullptr;
  memberInBattleTeamId.Callback = nullptr;
  teamAliveMobCount.Callback = nullptr;
}
