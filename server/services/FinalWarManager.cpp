/*
 * Runs a scheduled clan war over one village. On the server a tick about once a second adopts the
 * stored war state or builds a new one, heals the defender's buildings, notes participants, pays
 * rewards and sends characters back to their servers, then copies the phase to the game logic
 * object for clients. The phase itself is not stored: it is worked out on demand from the clock,
 * four configured timestamps and the moment the defender lost. The static rule queries near the
 * end serve both sides, with the server asking the manager and a client reading the replicated
 * values. State changes go through Save, and the transfer callbacks look the manager up again
 * because they may answer much later.
 */
#include "server/services/FinalWarManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "characters/CharacterBehavior.h"
#include "characters/CharacterPorts.h"
#include "characters/ports/ICharacterEffects.h"
#include "core/ports/ICharacterHealth.h"
#include "core/scene/VectorExtensions.h"
#include "core/utils/Numeric.h"
#include "data/model/CurrencyData.h"
#include "data/model/GameConst.h"
#include "data/records/AccountInfo.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "data/records/MapRecords.h"
#include "data/records/ServerConfig.h"
#include "net/ports/ICharacterBehavior.h"
#include "net/ports/IEventManager.h"
#include "net/ports/IPlayerBehavior.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/records/Json.h"
#include "server/datahub/BattleManager.h"
#include "server/services/GameLogicBehavior.h"
#include "world/generation/RuntimeAreaController.h"
#include "world/generation/RuntimeLandData.h"
#include "world/manager/WorldManager.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::CharacterType;
using BM::GameLogType;
using platform::Vector2;

namespace {

constexpr std::string_view kScheduleMessage =
    "Configure ordered Preparation, Siege, Peace and Force Return timestamps with explicit UTC/offset.";
constexpr std::string_view kDefenderMessage = "Configure Defender GroupName and Final War GameEvent.";

// An empty text counts as blank. Parse also calls this on one-character pieces to trim both ends.
bool IsBlank(std::string_view text) {
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  return true;
}

// Plain ASCII comparison, so neither the locale nor a negative char value can affect the result.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The hub, when this side runs a final-war server.
BattleManager* FinalWarHub() {
  // Having no hub and having a hub of another kind both come back as null, so callers need a
  // single test.
  BattleManager* hub = BattleManager::Instance();
  return hub && BattleManager::IsFinalWar() ? hub : nullptr;
}

// The manager whose own state counts: the server's.
FinalWarManager* ServerManager(const BattleManager& hub) {
  // Null on a client even if a manager instance exists there, which steers callers to the
  // replicated values.
  return hub.isClient ? nullptr : FinalWarManager::Instance();
}

// The scene is searched when the hub holds no such object or one of another type.
GameLogicBehavior* Logic(BattleManager& hub) {
  if (auto* logic = dynamic_cast<GameLogicBehavior*>(hub.gameLogicBehavior())) return logic;
  return platform::FindObjectOfType<GameLogicBehavior>();
}

// Reverses the cast to int32 made in Replicate. There is no range check, so both sides must number
// the phases alike.
FinalWarPhase ReplicatedPhase(const GameLogicBehavior& logic) {
  return static_cast<FinalWarPhase>(logic.finalWarPhase.Value());
}

std::string ReplicatedDefender(const GameLogicBehavior& logic) { return logic.finalWarDefender.Value().str(); }

// The server works the phase out from the clock at the moment of the call. A client sees the value
// last replicated, which can trail by about a tick.
FinalWarPhase PhaseOf(BattleManager& hub, const GameLogicBehavior& logic) {
  if (FinalWarManager* manager = ServerManager(hub)) return manager->Phase();
  return ReplicatedPhase(logic);
}

// The scene object's component behind a character, whichever way it answers as one.
platform::Component* ComponentOf(ICharacterBehavior* character) {
  // A CharacterPorts is not treated as the component itself but leads to its owner. A null
  // character fails both casts and gives null.
  if (auto* ports = dynamic_cast<CharacterPorts*>(character)) return &ports->Owner();
  return dynamic_cast<platform::Component*>(character);
}

// A loss time of 0 means that the village has not been lost yet.
bool DefenderLost(BattleManager& hub, const GameLogicBehavior& logic) {
  if (const FinalWarManager* manager = ServerManager(hub)) return manager->state && manager->state->defenderLost > 0;
  return logic.finalWarDefenderLost.Value();
}

// On the server the siege's combat waits for the defender's buildings to be healed.
bool SiegeWaits(BattleManager& hub) {
  const FinalWarManager* manager = ServerManager(hub);
  // The state can be read without its own null test because Phase() answers Closed when there is
  // no state, so the order of these conditions matters.
  return manager && manager->Phase() == FinalWarPhase::Siege && !manager->state->siegeBuildingsHealed;
}

// A side of that team may not fight the target: they are one team.
bool OnTeamOf(const std::string& team, ICharacterBehavior& target) {
  // An empty team matches nobody. The target's own team id is the fallback for kinds that the war
  // gives no team.
  return !team.empty() && team == FinalWarManager::TeamFor(&target, target.GetTeamId());
}

// The clan a summoned mob fights for.
std::string SummonerClan(const ICharacterBehavior& mob, BattleManager& hub) {
  // Tries the sources from nearest to farthest: the live summoner, then a player found by the
  // summoner's name, then, on the server, the stored character record. An empty result means that
  // no clan could be found.
  if (ICharacterBehavior* summoner = mob.summoner()) return summoner->clanId();
  const std::string name = mob.summonerName();
  if (name.empty()) return {};
  if (ICharacterBehavior* player = CharacterPorts::BehaviorOf(hub.GetPlayerBehavior(name))) return player->clanId();
  if (hub.isClient) return {};
  auto record = hub.GetCharacterData(name);
  return record ? record->clanId.str() : std::string();
}

// The edges belong to the rectangle, so a point exactly on the border counts as inside.
struct Rect {
  float minX, maxX, minY, maxY;
  bool Contains(Vector2 p) const { return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY; }
};

// The straight path from a to b touches the rectangle (both ends included).
bool PathTouches(const Rect& r, Vector2 a, Vector2 b) {
  // Clips the path, seen as a parameter from 0 to 1, against each axis in turn. For a square from
  // 0 to 2 and a path from (-2,1) to (2,1), x gives 0.5 to 1 and y does not move but lies within
  // range, so enter 0.5 stays below exit 1 and the path touches.
  float enter = 0, exit = 1;
  const float from[2] = {a.x, a.y}, to[2] = {b.x, b.y}, lo[2] = {r.minX, r.minY}, hi[2] = {r.maxX, r.maxY};
  for (int axis = 0; axis < 2; ++axis) {
    const float d = to[axis] - from[axis];
    // A path parallel to this axis would divide by zero. It either lies within the range all the
    // way or misses the rectangle.
    if (d == 0) {
      if (from[axis] < lo[axis] || from[axis] > hi[axis]) return false;
      continue;
    }
    float t1 = (lo[axis] - from[axis]) / d, t2 = (hi[axis] - from[axis]) / d;
    // Moving in the negative direction meets the high edge first, so the two crossings are put in
    // order.
    if (t1 > t2) std::swap(t1, t2);
    enter = std::max(enter, t1);
    exit = std::min(exit, t2);
    if (enter > exit) return false;
  }
  return true;
}

bool IsWhole(Vector2 p) { return std::floor(p.x) == p.x && std::floor(p.y) == p.y; }

}  // namespace

// ---- life-cycle and running

void FinalWarManager::Awake() {
  SetInstance(this);
  port_.emplace();
}

void FinalWarManager::OnDestroy() {
  port_.reset();
  ClearInstanceIf(this);
}

void FinalWarManager::Update() {
  BattleManager* hub = BattleManager::Instance();
  if (!hub || hub->isClient) return;
  // Unscaled time keeps the war running at its normal pace when the game's time scale is changed
  // or set to zero.
  nextTick -= platform::Time::unscaledDeltaTime();
  if (nextTick > 0) return;
  // Set to a full second instead of adding to the remainder, so one long frame causes one tick and
  // not a burst of them.
  nextTick = 1;
  Tick();
}

void FinalWarManager::Tick() {
  // The lookup is repeated each tick until the event is found and then kept. The warning is logged
  // once, not every second.
  if (!eventData) {
    IEventManager* events = platform::Service<IEventManager>::Get();
    eventData = events ? events->GetGameEventData(BM::GameEventId::FinalWar) : nullptr;
    if (!eventData && !warnedMissingEvent) {
      warnedMissingEvent = true;
      BattleManager::Log(GameLogType::Warning, "[FinalWarManager] No Final War game event runs; the war stays closed");
    }
  }
  if (eventData && !state) {
    // Validation also fills the four timestamps that Phase compares with, so it has to pass before
    // a state is adopted or made. While it fails it is tried again each tick, with the error
    // logged once.
    const std::string problem = ValidateConfiguration();
    if (!problem.empty()) {
      if (!warnedConfiguration_) {
        warnedConfiguration_ = true;
        BattleManager::Log(GameLogType::Error, "[FinalWarManager] " + problem);
      }
    } else if (!AdoptStoredState()) {
      MakeState();
      Save();
    }
  }
  if (state) Run();
  // Runs without a state too, so clients are told that the war is closed.
  Replicate();
}

bool FinalWarManager::AdoptStoredState() {
  BattleManager* hub = BattleManager::Instance();
  const std::shared_ptr<FinalWarState> stored = eventData ? eventData->finalWarState : nullptr;
  const int32_t season = hub && hub->serverConfig ? hub->serverConfig->seasonId : 0;
  // A stored state from another season or edition is refused, and Tick then makes a fresh one.
  // Raising the edition therefore starts a new war within the same season.
  if (!stored || !stored->initialized || stored->season != season || stored->edition != edition) return false;
  // From here the manager and the event data share one state object.
  state = stored;
  BattleManager::Log(GameLogType::Info,
                     "[FinalWarManager] War state restored. Edition:" + std::to_string(state->edition) +
                         ", Owner:" + state->owner.str() + ", DefenderLost:" + std::to_string(state->defenderLost) +
                         ", Settled:" + (state->settled ? "true" : "false"));
  return true;
}

// Attaches the state to the event data and has the hub store that as a whole. Without a hub, event
// or state nothing happens.
void FinalWarManager::Save() {
  BattleManager* hub = BattleManager::Instance();
  if (!hub || !eventData || !state) return;
  eventData->finalWarState = state;
  hub->SaveGameEventData(eventData);
}

void FinalWarManager::Run() {
  const FinalWarPhase phase = Phase();
  if (phase == FinalWarPhase::Closed) return;
  bool changed = false;
  // Tests for any open phase after Preparation and not just Siege, so a server started late still
  // does this step. The stored flag keeps it from running again after a restart.
  if (phase != FinalWarPhase::Preparation && !state->siegeBuildingsHealed) {
    HealSiegeBuildings();
    changed = true;
  }
  // The call stands left of the || so that it runs even when something has already changed.
  // SendBack below is written the same way for the same reason. Noting participants before Settle
  // lets players first seen in this tick count for the reward.
  changed = NoteParticipants() || changed;
  // Returning is included so that a server that was down through all of Peace still settles. The
  // settled flag keeps the rewards from being paid again on the next tick.
  if ((phase == FinalWarPhase::Peace || phase == FinalWarPhase::Returning) && !state->settled) {
    Settle();
    changed = true;
  }
  if (phase == FinalWarPhase::Returning) changed = SendBack() || changed;
  LiftBlockedEffects();
  // The steps above report their changes through one flag, so a tick in which nothing changed
  // writes nothing here.
  if (changed) Save();
}

// The defender's buildings stand whole when the siege opens; combat waits until then.
void FinalWarManager::HealSiegeBuildings() {
  BattleManager* hub = BattleManager::Instance();
  int32_t healed = 0;
  if (auto clan = hub ? hub->GetClanData(defenderClan) : nullptr)
    for (const auto& id : clan->clanBuildings) {
      // Buildings are found by id among the player behaviours. One that is not present, or has no
      // health component, is passed over and not counted.
      auto* building = dynamic_cast<platform::Component*>(hub->GetPlayerBehavior(id.str()));
      if (ICharacterHealth* health = building ? building->GetComponent<ICharacterHealth>() : nullptr) {
        health->SetFull();
        ++healed;
      }
    }
  // Set even when no clan or building was found. SiegeWaits blocks all combat while this is false,
  // so leaving it unset would keep the siege from starting.
  state->siegeBuildingsHealed = true;
  BattleManager::Log(GameLogType::Info, "[FinalWarManager] The siege opens: " + std::to_string(healed) +
                                            " building(s) of " + defenderClan + " healed");
}

// Every player of a clan seen on this server while the war runs takes part in it.
bool FinalWarManager::NoteParticipants() {
  BattleManager* hub = BattleManager::Instance();
  if (!hub) return false;
  bool added = false;
  for (const auto& [name, component] : hub->playerBehaviors) {
    const ICharacterBehavior* character = CharacterPorts::BehaviorOf(component.get());
    // The same map also holds buildings and other characters, and players without a clan take no
    // part.
    if (!character || character->characterType() != CharacterType::Player || character->clanId().empty()) continue;
    // The user name is the key, so clan, role and origin are those seen first. A player who
    // changes clan later keeps the first entry.
    const bool known = std::any_of(state->participants.begin(), state->participants.end(),
                                   [&](const auto& p) { return p && p->userName.str() == name; });
    if (known) continue;
    auto participant = std::make_shared<FinalWarParticipant>();
    participant->userName = name;
    participant->clan = character->clanId();
    // The server noted for the return trip takes precedence over the record's original server.
    if (auto record = hub->GetCharacterData(name)) {
      participant->role = record->memberRole;
      participant->origin = record->finalWarReturn && !record->finalWarReturn->originServer.empty()
                                ? record->finalWarReturn->originServer
                                : record->originalServer;
    }
    // An online player's account is held since its login.
    if (participant->origin.empty())
      if (auto it = hub->accountInfos.find(name); it != hub->accountInfos.end() && it->second)
        participant->origin = it->second->originalServer;
    state->participants.push_back(std::move(participant));
    added = true;
  }
  return added;
}

// The clan that holds the village at peace wins: it receives the defender's diamonds, and every
// other clan that took part with the entry score the attackers' diamonds.
void FinalWarManager::Settle() {
  BattleManager* hub = BattleManager::Instance();
  // The owner is the defender from the start and changes with each capture that counts, so its
  // value at this moment decides the war.
  state->winner = state->owner;
  state->settled = true;
  const std::string winner = state->winner.str();
  std::set<std::string, std::less<>> clans;
  for (const auto& p : state->participants)
    if (p && !p->clan.empty()) clans.insert(p->clan.str());
  // Added separately because the winning clan may have had no player online to be noted. The set
  // also ensures that a clan is paid once, however many of its players took part.
  clans.insert(winner);
  std::set<std::string, std::less<>> rewarded;
  for (const std::string& name : clans) {
    auto clan = hub && !name.empty() ? hub->GetClanData(name) : nullptr;
    if (!clan) continue;
    const bool won = name == winner;
    // The entry score is asked of the other clans. The winner is paid whatever its score.
    if (!won && !FinalWarRules::EligibleForReward(clan->score)) continue;
    const int32_t diamonds = won ? FinalWarRules::DefenderDiamonds : FinalWarRules::AttackerDiamonds;
    // A clan whose credit is refused stays out of the rewarded set, so its participants are marked
    // as not eligible below.
    if (!hub->AddClanCurrencyData(*clan, BM::CurrencyData(diamonds, BM::CurrencyID::ClanDiamond))) continue;
    rewarded.insert(name);
    BattleManager::Log(GameLogType::Info, "[FinalWarManager] Reward " + std::to_string(diamonds) +
                                              " clan diamonds to " + name + (won ? " (winner)" : ""));
  }
  for (const auto& p : state->participants)
    if (p) p->eligible = rewarded.count(p->clan.str()) > 0;
  BattleManager::Log(GameLogType::Info, "[FinalWarManager] War settled. Winner:" + winner +
                                            ", Participants:" + std::to_string(state->participants.size()));
}

namespace {

// Seconds between two tries for the same player. A try at 1000 allows the next one at 1060.
constexpr int64_t kReturnRetrySeconds = 60;

// What a participant's record held of the war's clan, so that a move the store refuses leaves it
// as it was.
struct ClanStanding {
  // Holds the values that TakeHomeStanding overwrites or removes. The member pointer keeps the
  // clan's entry alive after its removal, so the same entry can be put back.
  std::string clanId, leaveClanTime, questTime, questPointTime;
  int32_t clanScore = 0;
  BM::MemberRole role = BM::MemberRole::Member;
  platform::List<std::shared_ptr<BM::QuestData>> quests, questPoints;
  std::shared_ptr<BM::ClanMember> member;
  std::string returnKey;
};

// Must run before TakeHomeStanding, or it would copy the home values. With a null clan the member
// stays null and RestoreStanding has nothing to add back.
ClanStanding StandingOf(const BM::CharacterData& record, const BM::ClanData* clan) {
  ClanStanding s;
  s.clanId = record.clanId.str();
  s.leaveClanTime = record.leaveClanTime.str();
  s.questTime = record.clanDailyQuestCreateTime.str();
  s.questPointTime = record.clanDailyQuestPointCreateTime.str();
  s.clanScore = record.clanScore;
  s.role = record.memberRole;
  s.quests = record.clanDailyQuestData;
  s.questPoints = record.clanDailyQuestDataQuestPoint;
  if (clan) s.member = clan->GetClanMember(record.id.str());
  if (record.finalWarReturn) s.returnKey = record.finalWarReturn->returnKey.str();
  return s;
}

// The record takes the clan state it left at home (none when it came without one); the war's clan
// here no longer lists it.
void TakeHomeStanding(BattleManager& hub, BM::CharacterData& record, BM::ClanData* warClan, std::string_view key) {
  // The clan is saved only when a member was really taken out.
  if (warClan && warClan->GetClanMember(record.id.str())) {
    warClan->RemoveClanMember(record.id.str());
    hub.SaveClanData(*warClan);
  }
  if (const auto& home = record.finalWarReturn) {
    record.clanId = home->originClan;
    record.memberRole = home->memberRole;
    record.clanScore = home->clanScore;
    record.leaveClanTime = home->leaveClanTime;
    record.clanDailyQuestData = home->clanDailyQuestData;
    record.clanDailyQuestDataQuestPoint = home->clanDailyQuestDataQuestPoint;
    record.clanDailyQuestCreateTime = home->clanDailyQuestCreateTime;
    record.clanDailyQuestPointCreateTime = home->clanDailyQuestPointCreateTime;
    // Marks the return data with the season and edition it belongs to, for example "FinalWar:3:1"
    // for season 3, edition 1.
    home->returnKey = std::string(key);
  } else {
    // Without stored home state the character becomes a plain member of no clan with score 0. Its
    // quest lists and times stay as they are.
    record.clanId = "";
    record.memberRole = BM::MemberRole::Member;
    record.clanScore = 0;
  }
}

// Undoes TakeHomeStanding field by field, so a field added there needs its counterpart here and in
// StandingOf.
void RestoreStanding(BattleManager& hub, BM::CharacterData& record, BM::ClanData* warClan, const ClanStanding& s) {
  record.clanId = s.clanId;
  record.leaveClanTime = s.leaveClanTime;
  record.clanDailyQuestCreateTime = s.questTime;
  record.clanDailyQuestPointCreateTime = s.questPointTime;
  record.clanScore = s.clanScore;
  record.memberRole = s.role;
  record.clanDailyQuestData = s.quests;
  record.clanDailyQuestDataQuestPoint = s.questPoints;
  if (record.finalWarReturn) record.finalWarReturn->returnKey = s.returnKey;
  // Checking the list first avoids a second entry when the member is already back in the clan.
  if (warClan && s.member && !warClan->GetClanMember(record.id.str())) {
    warClan->AddClanMember(s.member);
    hub.SaveClanData(*warClan);
  }
  hub.SaveCharacterData(record);
}

}  // namespace

// Each participant goes back to the server it came from. Where the store can hand its character to
// that server, the character moves there in one step with the clan state it left at home, the
// war's damage effects lifted; the account names that server once the store moved it, and a
// player still here is told. Where it cannot (a store of this server's own, or that server not
// running on it), the character stays here, playable, and its account keeps naming this server:
// routing the next login elsewhere would meet no such character there. Both are tried again a
// minute later.
bool FinalWarManager::SendBack() {
  BattleManager* hub = BattleManager::Instance();
  if (!hub) return false;
  const std::string here = hub->serverConfig ? hub->serverConfig->serverIndex.str() : std::string();
  const int64_t now = Now();
  bool changed = false;
  for (const auto& p : state->participants) {
    // Participants already marked are finished. The mark is saved with the state, so it also holds
    // after a restart.
    if (!p || p->returning || p->rejected) continue;
    const std::string user = p->userName.str();
    // A question or transfer for this player is still running. A second one would work on the same
    // record at the same time.
    if (transfersPending.count(user)) continue;
    const std::string origin = p->origin.str();
    auto record = hub->GetCharacterData(user);
    // With no record, no known origin, or an origin that is this server, there is nothing to move.
    // Marking the participant as returned stops later ticks from looking again.
    if (!record || origin.empty() || origin == here) {
      p->returning = true;
      changed = true;
      continue;
    }
    // The next allowed time is set before asking, so a failed try and a refused one wait equally
    // long.
    if (auto next = nextReturnTry_.find(user); next != nextReturnTry_.end() && now < next->second) continue;
    nextReturnTry_[user] = now + kReturnRetrySeconds;
    // The account, then whether its server takes the character, are asked of the store off the
    // frame thread; a question the store could not answer is asked again at the next try.
    transfersPending.insert(user);
    // The answers may arrive after this manager is gone. The callbacks therefore hold a Ref, test
    // what it yields and fetch the hub again instead of keeping raw pointers.
    platform::Ref<FinalWarManager> self(this);
    hub->GetAccountInfoLater(user, [self, user, origin](std::shared_ptr<BM::AccountInfo> account, bool failed) {
      FinalWarManager* manager = self.get();
      BattleManager* hub = BattleManager::Instance();
      if (!manager) return;
      if (!hub || !manager->state || failed || !account) {
        // Every way out of the callbacks must release the pending mark while the manager exists. A
        // mark left behind would make SendBack skip this player for good.
        manager->transfersPending.erase(user);
        // A failed question leaves the participant unmarked, so a later tick asks again once the
        // waiting time is over.
        if (failed || !manager->state) return;
        // No account: nothing to send back.
        for (const auto& each : manager->state->participants)
          if (each && each->userName.str() == user) each->returning = true;
        manager->Save();
        return;
      }
      // The pending mark stays in place until this second answer, so ticks in between do not start
      // over.
      hub->CanTransferToLater(origin, [self, user, origin](bool can, bool failed) {
        FinalWarManager* manager = self.get();
        if (!manager) return;
        // Released before SendHome, which sets its own mark for the transfer.
        manager->transfersPending.erase(user);
        if (can) return manager->SendHome(user, origin);
        // insert reports true just the first time a name goes in, so the warning appears once per
        // player and not every minute.
        if (manager->warnedStays_.insert(user).second)
          BattleManager::Log(GameLogType::Warning,
                             "[FinalWarManager] " + user + " stays here for now: " +
                                 (failed ? "the store could not be asked whether its server " + origin + " runs"
                                         : "its server " + origin + " cannot take characters from this one"));
      });
    });
  }
  // Covers the marks made directly in the loop. Those made in the callbacks come after this return
  // and are saved there.
  return changed;
}

void FinalWarManager::SendHome(const std::string& user, const std::string& origin) {
  BattleManager* hub = BattleManager::Instance();
  // Fetched anew because time has passed since SendBack looked at it, and the record may be gone.
  auto record = hub ? hub->GetCharacterData(user) : nullptr;
  if (!record || !state) return;
  LiftWarEffects(user, *record);
  // The clan has to be looked up and the standing copied before TakeHomeStanding replaces the
  // record's clan id.
  auto warClan = hub->GetClanData(record->clanId);
  const ClanStanding before = StandingOf(*record, warClan.get());
  TakeHomeStanding(*hub, *record, warClan.get(),
                   "FinalWar:" + std::to_string(state->season) + ":" + std::to_string(state->edition));
  transfersPending.insert(user);
  platform::Ref<FinalWarManager> self(this);
  hub->TransferCharacter(user, origin, {}, [self, user, origin, before](std::optional<std::string> failure) {
    FinalWarManager* manager = self.get();
    BattleManager* hub = BattleManager::Instance();
    // Cleared first, whatever the outcome, so that a refused move can be tried again.
    if (manager) manager->transfersPending.erase(user);
    if (!manager || !hub || !manager->state) return;
    // On refusal the record and the clan list go back to what they were and the participant stays
    // unmarked, so SendBack tries again later. The war clan is found through the saved id, because
    // the record now names the home clan.
    if (failure) {
      if (auto record = hub->GetCharacterData(user))
        RestoreStanding(*hub, *record, hub->GetClanData(before.clanId).get(), before);
      BattleManager::Log(GameLogType::Warning,
                         "[FinalWarManager] " + user + " not sent back to " + origin + " yet: " + *failure);
      return;
    }
    // Marked only after the store reports success, so a refused move is not mistaken for a
    // finished one.
    for (const auto& each : manager->state->participants)
      if (each && each->userName.str() == user) each->returning = true;
    manager->Save();
    BattleManager::Log(GameLogType::Info, "[FinalWarManager] " + user + " sent back to " + origin);
    // An offline player needs no notice. The stored state is already up to date when an online one
    // is told.
    if (IPlayerBehavior* online = hub->GetOnlinePlayer(user)) online->OnNotifyTransferCompleted();
  });
}

// The war's damage effects end before the character leaves it.
void FinalWarManager::LiftWarEffects(const std::string& user, BM::CharacterData& record) {
  // Effects can sit in two places, on the live character and in its record, and both are cleared.
  // An offline player has just the record.
  BattleManager* hub = BattleManager::Instance();
  auto* live = hub ? dynamic_cast<platform::Component*>(hub->GetOnlinePlayer(user)) : nullptr;
  if (ICharacterEffects* effects = live ? live->GetComponent<ICharacterEffects>() : nullptr)
    for (const auto& effect : effects->GetEffects())
      if (effect && !effect->finalWarSourceClan.empty()) effects->RemoveEffect(effect->effectId);
  // Effects without a source clan were not given by the war's damage and stay.
  std::erase_if(record.effects, [](const auto& e) { return e && !e->finalWarSourceClan.empty(); });
}

// Once a second every character here loses the damage effects the block now refuses.
void FinalWarManager::LiftBlockedEffects() {
  BattleManager* hub = BattleManager::Instance();
  if (!hub) return;
  // The characters are gathered first so that removals run outside the walk over the map, where a
  // change to it could break the iteration.
  std::vector<ICharacterBehavior*> characters;
  for (const auto& [name, component] : hub->playerBehaviors)
    if (ICharacterBehavior* c = CharacterPorts::BehaviorOf(component.get())) characters.push_back(c);
  for (ICharacterBehavior* c : characters) RemoveBlockedDamageEffects(c);
}

void FinalWarManager::MakeState() {
  BattleManager* hub = BattleManager::Instance();
  if (!hub) return;
  auto made = std::make_shared<FinalWarState>();
  made->season = hub->serverConfig ? hub->serverConfig->seasonId : 0;
  made->edition = edition;
  // The defender starts as owner and wins if no capture counts before the war is settled.
  made->owner = defenderClan;
  // If the clan or its village is unknown, the ids stay empty. RecordCapture then matches no
  // village, so no capture can count.
  if (auto clan = hub->GetClanData(defenderClan)) {
    made->village = clan->villageId;
    if (auto village = hub->GetVillageData(clan->villageId)) {
      // The main building is listed under the village's own id.
      auto main = village->villageBuildings.find(village->id.str());
      if (main != village->villageBuildings.end() && main->second)
        made->mainBuilding = hub->GetMainBuildingId(*main->second);
    }
  }
  // Both Ready and AdoptStoredState refuse a state without this flag.
  made->initialized = true;
  state = std::move(made);
  BattleManager::Log(GameLogType::Info, "[FinalWarManager] War state made. Edition:" + std::to_string(state->edition) +
                                            ", Defender:" + defenderClan + ", Village:" + state->village.str());
}

void FinalWarManager::Replicate() {
  BattleManager* hub = BattleManager::Instance();
  GameLogicBehavior* logic = hub ? Logic(*hub) : nullptr;
  // The values are written where the logic object acts as the server. Clients just read them.
  if (!logic || !logic->isServer()) return;
  const FinalWarPhase phase = Phase();
  // The moment the current phase ends. It stays 0 for Returning, which has no phase after it.
  int64_t ends = 0;
  switch (phase) {
    case FinalWarPhase::Closed: ends = preparation; break;
    case FinalWarPhase::Preparation: ends = siege; break;
    case FinalWarPhase::Transition:
      // The state exists here, since Transition cannot come out of Phase() without one. A state
      // that holds no stored end gets it from the loss time.
      ends = state->reviveAt > 0 ? state->reviveAt : state->defenderLost + FinalWarRules::RespawnSeconds;
      break;
    case FinalWarPhase::Siege:
    case FinalWarPhase::Melee: ends = peace; break;
    case FinalWarPhase::Peace: ends = returning; break;
    case FinalWarPhase::Returning: break;
  }
  logic->NetworkfinalWarPhase(static_cast<int32_t>(phase));
  logic->NetworkfinalWarDefender(platform::Str(defenderClan));
  // The null test is needed because Tick also calls this before a state has been made.
  logic->NetworkfinalWarDefenderLost(state && state->defenderLost > 0);
  logic->NetworkfinalWarPhaseEnds(ends);
  // Sent along with the end time. Both come from the server's clock, so their difference gives the
  // time left whatever the client's own clock says.
  logic->NetworkfinalWarServerNow(Now());
}

// Records the first loss of the village, which starts the transition. Later changes of hands go
// through RecordCapture alone and leave these times untouched.
void FinalWarManager::RecordDefenderLoss(int64_t lostAt, std::string_view newOwner) {
  if (!state) return;
  state->defenderLost = lostAt;
  // The transition's end is stored with the loss, so a restart inside it ends it at the same moment.
  state->reviveAt = lostAt + FinalWarRules::RespawnSeconds;
  state->owner = std::string(newOwner);
  BattleManager::Log(GameLogType::Info, "[FinalWarManager] The defender " + defenderClan + " lost the village to " +
                                            std::string(newOwner) + " at " + std::to_string(lostAt));
  // Saved and replicated at once instead of at the next tick, so a crash or a client's check right
  // after the capture meets the new owner.
  Save();
  Replicate();
}

void FinalWarManager::RecordCapture(std::string_view villageId, std::string_view attackerClan) {
  // Captures of other villages, or without a state, are ignored silently. A capture of the war's
  // village that the rules refuse is logged.
  if (!state || villageId.empty() || villageId != state->village.str()) return;
  const FinalWarPhase phase = Phase();
  // Tells the rule that the capturing clan is the defender after its loss.
  const bool eliminated = state->defenderLost > 0 && attackerClan == defenderClan;
  if (!FinalWarRules::CanCapture(phase, attackerClan, state->owner.str(), defenderClan, eliminated)) {
    BattleManager::Log(GameLogType::Warning, "[FinalWarManager] The capture of " + std::string(villageId) + " by " +
                                                 std::string(attackerClan) + " does not count in " +
                                                 KDR::EnumName(phase));
    return;
  }
  // The first capture is the defender's loss, later ones just change the owner. If A defends and B
  // captures, the loss time is set and B owns. If C captures after that, C owns and the loss time
  // stays.
  if (state->defenderLost <= 0) return RecordDefenderLoss(Now(), attackerClan);
  state->owner = std::string(attackerClan);
  BattleManager::Log(GameLogType::Info, "[FinalWarManager] The village passes to " + std::string(attackerClan));
  Save();
  Replicate();
}

// ---- schedule

bool FinalWarManager::Ready() const { return enabled() && eventData && state && state->initialized; }

FinalWarPhase FinalWarManager::Phase() const {
  if (!Ready()) return FinalWarPhase::Closed;
  // Working back from the stored end keeps the transition ending at that moment even if
  // RespawnSeconds has another value after a restart. A state without a stored end uses the loss
  // time itself.
  const int64_t lost = state->reviveAt > 0 ? state->reviveAt - FinalWarRules::RespawnSeconds : state->defenderLost;
  return FinalWarRules::Phase(Now(), preparation, siege, peace, returning, lost);
}

// Unix seconds in UTC. Division cuts toward zero, so times before the epoch are corrected
// downward: 1.5 seconds before it gives -1 and then -2.
int64_t FinalWarManager::Now() {
  const platform::DateTime utc = BattleManager::Now().ToUniversalTime();
  const int64_t ticks = utc.ticks - platform::DateTime::kUnixEpochTicks;
  const int64_t seconds = ticks / platform::TimeSpan::kTicksPerSecond;
  return ticks < 0 && ticks % platform::TimeSpan::kTicksPerSecond != 0 ? seconds - 1 : seconds;
}

// Accepts an ISO time that ends in Z or in an offset such as +02:00, with blanks around it
// ignored. A time without a zone is refused, because it would mean different moments on different
// machines. Every failing path leaves seconds at 0.
bool FinalWarManager::Parse(std::string_view text, int64_t& seconds) {
  seconds = 0;
  while (!text.empty() && IsBlank(text.substr(0, 1))) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.substr(text.size() - 1))) text.remove_suffix(1);
  if (text.empty()) return false;
  int64_t offset = 0;
  std::string_view body;
  const std::size_t n = text.size();
  if (text.back() == 'Z' || text.back() == 'z') {
    body = text.substr(0, n - 1);
  } else if (n >= 6 && (text[n - 6] == '+' || text[n - 6] == '-') && IsDigit(text[n - 5]) && IsDigit(text[n - 4]) &&
             text[n - 3] == ':' && IsDigit(text[n - 2]) && IsDigit(text[n - 1])) {
    // Reads the two digits on each side of the colon, so "-05:30" gives 5 and 30, an offset of 330
    // minutes that is then negated.
    const int hours = (text[n - 5] - '0') * 10 + (text[n - 4] - '0');
    const int minutes = (text[n - 2] - '0') * 10 + (text[n - 1] - '0');
    if (hours > 14 || minutes > 59) return false;
    offset = (hours * 60LL + minutes) * platform::TimeSpan::kTicksPerMinute;
    if (text[n - 6] == '-') offset = -offset;
    body = text.substr(0, n - 6);
  } else {
    return false;
  }
  platform::DateTime local;
  // The body must carry no zone of its own.
  if (!platform::DateTimeFromIso(body, local) || local.kind != platform::DateTimeKind::Unspecified) return false;
  // Local time minus offset is UTC: 12:00 at +02:00 becomes 10:00.
  const int64_t ticks = local.ticks - offset - platform::DateTime::kUnixEpochTicks;
  seconds = ticks / platform::TimeSpan::kTicksPerSecond;
  // Rounds down exactly as Now does, so the schedule and the clock are compared on the same scale.
  if (ticks < 0 && ticks % platform::TimeSpan::kTicksPerSecond != 0) --seconds;
  return true;
}

std::string FinalWarManager::ValidateConfiguration() {
  // Cleared first because the chain below stops at the first text that fails, and the later fields
  // would otherwise keep values from an earlier call.
  preparation = siege = peace = returning = 0;
  const bool parsed = Parse(preparationStart, preparation) && Parse(siegeStart, siege) && Parse(peaceStart, peace) &&
                      Parse(forceReturnAt, returning);
  if (!parsed || !FinalWarRules::ValidSchedule(preparation, siege, peace, returning))
    return std::string(kScheduleMessage);
  // Checked after the schedule, so when both are wrong the schedule message is the one shown.
  if (IsBlank(defenderClan) || gameEventConfigId < 1) return std::string(kDefenderMessage);
  return {};
}

// ---- rules of every side

ICharacterBehavior* FinalWarManager::Principal(ICharacterBehavior* entity) {
  // Goes up a single step, from a mob to its live summoner. A mob without one stands for itself,
  // and null stays null.
  if (entity && entity->characterType() == CharacterType::Mob)
    if (ICharacterBehavior* summoner = entity->summoner()) return summoner;
  return entity;
}

// Finds the village area that this entity or clan must stay out of, and null means no restriction.
// With an entity its own clan replaces the clan argument, while a given land id takes precedence
// over the entity's land.
RuntimeAreaController* FinalWarManager::GetProtectedVillage(ICharacterBehavior* entity, std::string_view clan,
                                                            std::string_view landId) {
  BattleManager* hub = FinalWarHub();
  if (!hub) return nullptr;
  IEventManager* events = platform::Service<IEventManager>::Get();
  FinalWarManager* manager = Instance();
  std::string owner;
  if (!hub->isClient) {
    if (hub->GetServerType() != BM::ServerType::FinalWar || !events ||
        !events->GetGameEventData(BM::GameEventId::FinalWar) || !manager)
      return nullptr;
    const FinalWarPhase phase = manager->Phase();
    // Before the siege everyone but the defender is kept out. During the transition it is everyone
    // but the new owner, and in the other phases the village is open.
    if (phase == FinalWarPhase::Closed || phase == FinalWarPhase::Preparation)
      owner = manager->defenderClan;
    else if (phase == FinalWarPhase::Transition && manager->state)
      owner = manager->state->owner.str();
    else
      return nullptr;
  } else {
    GameLogicBehavior* logic = Logic(*hub);
    if (!events || !events->GetLocalGameEventData(BM::GameEventId::FinalWar) || !logic) return nullptr;
    const FinalWarPhase phase = ReplicatedPhase(*logic);
    // A client applies the restriction just before the siege. The current owner is not among the
    // replicated values, so the transition is left to the server.
    if (phase != FinalWarPhase::Closed && phase != FinalWarPhase::Preparation) return nullptr;
    owner = ReplicatedDefender(*logic);
  }
  if (owner.empty()) return nullptr;

  std::string clanName(clan);
  std::string land(landId);
  if (entity) {
    const CharacterType type = entity->characterType();
    const bool counts =
        type == CharacterType::Player || type == CharacterType::Trap || entity->IsSiegeUnit() || entity->IsSummonMob();
    if (!counts) return nullptr;
    if (land.empty()) land = entity->landId();
    // A summoned mob is judged by its summoner's clan, but a siege unit by its own, even when it
    // was summoned.
    clanName = entity->IsSummonMob() && !entity->IsSiegeUnit() ? SummonerClan(*entity, *hub) : entity->clanId();
  }
  if (clanName == owner || land != GameConst::CENTER_LAND_NAME) return nullptr;

  WorldManager* world = WorldManager::Existing();
  RuntimeLandData* data = world ? world->GetLandData(std::string_view(land)) : nullptr;
  if (!data) return nullptr;
  // When a manager with a state is at hand the exact village is known by id. Otherwise the first
  // village area of the land is taken.
  const std::string village = manager && manager->state ? manager->state->village.str() : std::string();
  for (const auto& area : data->RuntimeAreas()) {
    if (!area || area->Type() != BM::RuntimeAreaType::OrcVillage) continue;
    if (village.empty()) return area.get();
    auto found = data->GetOrcVillageData(KDR::Scene::VectorExtensions::ToVector2Int(area->Position()));
    if (found && found->id.str() == village) return area.get();
  }
  return nullptr;
}

// Gives the position to use: the target when it is allowed, the old position when a move from
// outside would touch the village, or the nearest free spot when the starting point lies inside.
// An empty result means that no usable position exists.
std::optional<Vector2> FinalWarManager::ResolveVillagePosition(const RuntimeAreaController* village,
                                                               const RuntimeLandData* land, Vector2 oldPos,
                                                               Vector2 target, bool movement, bool grid) {
  if (!village) return target;
  // Comparisons with NaN are false, so such a position would slip past the rectangle tests below.
  if (!land || !std::isfinite(oldPos.x) || !std::isfinite(oldPos.y) || !std::isfinite(target.x) ||
      !std::isfinite(target.y))
    return std::nullopt;
  const Vector2 c = village->Position(), r = village->Radius();
  // Half a tile is added on each side so that border tiles are covered in full. With centre 10 and
  // radius 3 the range is 6.5 to 13.5, which holds tiles 7 to 13.
  const Rect rect{c.x - (r.x + 0.5f), c.x + (r.x + 0.5f), c.y - (r.y + 0.5f), c.y + (r.y + 0.5f)};

  // The whole path is tested and not just its end, so a long step cannot jump across the village.
  // For the range 6.5 to 13.5, moving from 5 to 15 at the same height keeps the old position.
  if (movement && !rect.Contains(oldPos)) return PathTouches(rect, oldPos, target) ? oldPos : target;
  if (!movement && !rect.Contains(target)) return target;

  // A move that starts inside is led out from where it stands, a placement from its target.
  Vector2 origin = movement ? oldPos : target;
  if (grid) origin = {KDR::Numeric::RoundHalfEven(origin.x), KDR::Numeric::RoundHalfEven(origin.y)};
  const platform::Vector2Int radius = land->LandRadius();
  // Twice the larger land radius is the land's full width, so the search ends once it has gone
  // that far out.
  const float limit = 2.0f * static_cast<float>(std::max(radius.x, radius.y));
  // The small first distance puts the candidates just past the border, which itself counts as
  // inside. Each further round goes one tile farther out.
  for (float d = 0.05f; d <= limit; d += 1.0f) {
    Vector2 candidates[4] = {
        {rect.minX - d, origin.y}, {rect.maxX + d, origin.y}, {origin.x, rect.minY - d}, {origin.x, rect.maxY + d}};
    if (grid) {
      // Whole tiles are reached by rounding away from the village: 6.45 becomes 6 and 13.55
      // becomes 14. Ordinary rounding could pull a candidate back inside.
      candidates[0].x = std::floor(candidates[0].x);
      candidates[1].x = std::ceil(candidates[1].x);
      candidates[2].y = std::floor(candidates[2].y);
      candidates[3].y = std::ceil(candidates[3].y);
    }
    std::optional<Vector2> best;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (Vector2 candidate : candidates) {
      // Clamping to the land can push a candidate back into the village or off the grid, so the
      // tests below look at the clamped point.
      const Vector2 clamped = land->ClampLandPosition(candidate);
      if (grid && !IsWhole(clamped)) continue;
      if (rect.Contains(clamped) || land->IsInsideImpassableArea(clamped)) continue;
      const float dx = clamped.x - origin.x, dy = clamped.y - origin.y;
      const float distance = dx * dx + dy * dy;
      // Squared distances are enough for comparing. The strict test keeps the earlier candidate on
      // a tie, in the order low x, high x, low y, high y.
      if (distance < bestDistance) {
        bestDistance = distance;
        best = clamped;
      }
    }
    // The first round that yields a free spot ends the search, so farther rounds are not compared
    // with it.
    if (best) return best;
  }
  return std::nullopt;
}

bool FinalWarManager::IsEliminated(ICharacterBehavior* entity) {
  BattleManager* hub = FinalWarHub();
  if (!hub) return false;
  GameLogicBehavior* logic = Logic(*hub);
  if (!logic) return false;
  // A mob with a live summoner is judged by that summoner's clan, so it drops out of the war
  // together with it.
  ICharacterBehavior* principal = Principal(entity);
  return DefenderLost(*hub, *logic) && principal && principal->clanId() == ReplicatedDefender(*logic);
}

bool FinalWarManager::HoldsMainBuilding(ICharacterBehavior* entity) {
  if (!entity || !FinalWarHub()) return false;
  if (entity->characterType() != CharacterType::Building || entity->mobId() != GameConst::MAIN_BUILDING_ID)
    return false;
  const FinalWarManager* manager = Instance();
  // True as long as the manager has no state, which is the time before the war state is adopted or
  // made.
  return manager && !manager->state;
}

std::string FinalWarManager::TeamFor(ICharacterBehavior* entity, std::string_view fallback) {
  BattleManager* hub = FinalWarHub();
  ICharacterBehavior* principal = Principal(entity);
  if (!hub || !principal) return std::string(fallback);
  const CharacterType type = principal->characterType();
  // Other kinds of characters, such as a mob with no live summoner, keep the team they were given.
  if (type != CharacterType::Player && type != CharacterType::Building && type != CharacterType::Trap &&
      !principal->IsSiegeUnit())
    return std::string(fallback);
  GameLogicBehavior* logic = Logic(*hub);
  // Without the logic object neither phase nor defender can be read. RemoveBlockedDamageEffects
  // uses the same "0" in that case, so both reach the same answer.
  if (!logic) return "0";
  return FinalWarRules::Team(PhaseOf(*hub, *logic), principal->clanId(), ReplicatedDefender(*logic));
}

bool FinalWarManager::BlocksCombat(ICharacterBehavior* attacker, ICharacterBehavior* target) {
  BattleManager* hub = FinalWarHub();
  if (!hub) return false;
  // Comes first because the wait for healing applies to all combat, even when attacker or target
  // is null.
  if (SiegeWaits(*hub)) return true;
  if (IsEliminated(attacker) || IsEliminated(target)) return true;
  if (!attacker || !target) return false;
  // Compares the war's teams and not the clans, so different clans placed on one team in the
  // current phase cannot hurt each other.
  return OnTeamOf(TeamFor(attacker, attacker->GetTeamId()), *target);
}

// A damage effect carries the clan that gave it; once the block refuses that clan's combat with the
// target (the siege waiting for its heal, either side out of the war, or both on one team now), the
// effect ends.
void FinalWarManager::RemoveBlockedDamageEffects(ICharacterBehavior* target) {
  BattleManager* hub = FinalWarHub();
  platform::Component* component = ComponentOf(target);
  ICharacterEffects* effects = component ? component->GetComponent<ICharacterEffects>() : nullptr;
  if (!hub || !effects) return;
  GameLogicBehavior* logic = Logic(*hub);
  for (const auto& effect : effects->GetEffects()) {
    // Effects without a source clan do not come from the war's combat and are left alone.
    if (!effect || effect->finalWarSourceClan.empty()) continue;
    const std::string clan = effect->finalWarSourceClan.str();
    // The giver may be gone by now, so its side is judged by the clan name kept on the effect
    // instead of by a character.
    const bool sourceOut = logic && DefenderLost(*hub, *logic) && clan == ReplicatedDefender(*logic);
    const std::string team =
        logic ? FinalWarRules::Team(PhaseOf(*hub, *logic), clan, ReplicatedDefender(*logic)) : std::string("0");
    // Mirrors the conditions of BlocksCombat with a clan in place of the attacker. A new reason to
    // block there has to be added here too, or running effects would go on hurting a target that
    // can no longer be attacked.
    if (SiegeWaits(*hub) || sourceOut || IsEliminated(target) || OnTeamOf(team, *target))
      effects->RemoveEffect(effect->effectId);
  }
}
