/*
 * Runs an arena between two clans: queue entries and charges are keyed by clan name, while the
 * teams list the members standing in the register zone when the match is formed. Registering takes
 * the clan's diamonds and notes the amount in charged_. That note ends in a refund, on cancelling
 * or when the window closes, or is dropped when the clan is paired. LogicFindMatch fills teams 1
 * and 2 and the trophy gaps, from which the preparation phase spawns totems and orcs. Those mobs
 * carry the arena's id, which the despawn steps check.
 */
#include "arenas/arena/ClanWarArenaBehavior.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "characters/PlayerBehavior.h"
#include "core/log/BattleManagerLog.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "mobs/MobBehavior.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkServer.h"
#include "world/manager/WorldManager.h"
#include "world/ports/IMobManager.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::ArenaResponseType;
using BM::ErrorCode;
using BM::GameLogType;

namespace {
BM::IDataHub* ClanHub() { return platform::Service<BM::IDataHub>::Get(); }

// Null covers a null player, a missing hub and a player without a clan, so callers need a single
// check.
std::shared_ptr<BM::ClanData> ClanOf(const PlayerBehavior* player) {
  BM::IDataHub* hub = ClanHub();
  if (!player || !hub || player->clanId.Value().str().empty()) return nullptr;
  return hub->GetClanData(player->clanId.Value().str());
}
}  // namespace

ArenaBehavior::CurrencyData ClanWarArenaBehavior::GetRegisterCost() const {
  const GameDataConfig* config = Config();
  // Without a config the cost is 0, which ChargeClan accepts without taking anything.
  return CurrencyData(config ? config->clanArenaCost : 0, BM::CurrencyID::ClanDiamond);
}

// The starting width of the trophy window, kept between 0 and the maximum. At 0, only clans with
// equal trophies can be paired at first.
int32_t ClanWarArenaBehavior::GetBaseClanTrophyMatchMakingDifference() const {
  const GameDataConfig* config = Config();
  return config ? std::clamp(config->clanTrophyMatchMaking, 0, MaxClanTrophyMatchMakingDifference) : 0;
}

void ClanWarArenaBehavior::ResetData() {
  ArenaBehavior::ResetData();
  // Undoes the widening that failed matchmaking passes have added.
  currentClanTrophyMatchMaking_ = GetBaseClanTrophyMatchMakingDifference();
}

// Only checks: neither the queue nor the clan's diamonds change here. The order decides which
// refusal a player sees: closed window, no clan, too few diamonds, then no permission. The window
// is tested only where a server is active, so a client runs just the clan checks. With a match
// duration of 300 seconds, more than 360 must be left.
ArenaBehavior::ArenaResponse ClanWarArenaBehavior::TryRegister(PlayerBehavior* player) {
  ArenaResponse r;
  r.ArenaID = arenaId.Value();
  r.ResponseType = ArenaResponseType::Register;
  if (platform::NetworkServer::active() &&
      (!arenaConfig ||
       !RegistrationOpen(isActive.Value(), WindowSecondsLeft(NowOnEventClock()), arenaConfig->matchDuration))) {
    r.ErrorCode = ErrorCode::EndArena;
    return r;
  }
  // Clan refusals pass their text to NotifyClanRequirement and answer with type None. The closed
  // window above keeps type Register and raises no notice.
  const auto refuse = [&](std::string notice, ErrorCode code) {
    NotifyClanRequirement(player, notice);
    r.ResponseType = ArenaResponseType::None;
    r.ErrorCode = code;
    return r;
  };
  const auto clan = ClanOf(player);
  if (!clan) return refuse("You need to join a clan to participate.", ErrorCode::ClanNotJoin);
  const CurrencyData cost = GetRegisterCost();
  if (!clan->HaveEnoughMoney(cost)) {
    std::string text = "You need ";
    text += std::to_string(cost.value);
    text += " Clan Diamonds to join.";
    return refuse(text, ErrorCode::InsufficientClanMoney);
  }
  if (!clan->CanRegisterArena(player->GetUserName()))
    return refuse("You do not have permission to join.", ErrorCode::DontHavePermissionToRegister);
  return r;
}

// Takes all or nothing: a clan with 500 diamonds charged 200 is saved with 300, while one with 150
// is left untouched and gives false. An amount of zero or less succeeds without a save.
bool ClanWarArenaBehavior::ChargeClan(BM::ClanData& clan, int32_t amount) const {
  if (amount <= 0) return true;
  if (clan.diamond < amount) return false;
  clan.diamond -= amount;
  if (BM::IDataHub* hub = ClanHub()) hub->SaveClanData(clan);
  return true;
}

ArenaBehavior::ArenaResponse ClanWarArenaBehavior::Register(PlayerBehavior* player) {
  ArenaResponse r = TryRegister(player);
  if (r.ErrorCode != ErrorCode::Success) return r;
  const auto clan = ClanOf(player);
  const std::string clanId = clan->clanName.str();
  int32_t index = -1;
  // Must come before the charge: a clan that already waits, or has members in the current match,
  // would otherwise pay a second time.
  if (RegisterContain(clanId, index) || ArenaTeamContain(clanId)) {
    r.ErrorCode = ErrorCode::UnknownError;
    return r;
  }
  // The clan pays first, from its own diamonds; only a paid clan is queued.
  const int32_t amount = std::abs(GetRegisterCost().value);
  if (!ChargeClan(*clan, amount)) {
    r.ResponseType = ArenaResponseType::None;
    r.ErrorCode = ErrorCode::InsufficientClanMoney;
    return r;
  }
  // Notes what was really paid, so a refund stays right even if the configured cost changes while
  // the clan waits.
  charged_[clanId] = amount;
  AddRegisterPlayer(clanId);
  return r;
}

// Cancelling needs the same permission as registering, and a player without a clan gets the same
// refusal as one without the right. Whether the clan is queued at all is not checked here.
ArenaBehavior::ArenaResponse ClanWarArenaBehavior::TryUnRegister(PlayerBehavior* player) {
  ArenaResponse r;
  r.ArenaID = arenaId.Value();
  r.ResponseType = ArenaResponseType::Cancel;
  if (!isActive.Value()) {
    r.ErrorCode = ErrorCode::EndArena;
    return r;
  }
  const auto clan = ClanOf(player);
  r.ErrorCode = clan && clan->CanRegisterArena(player->GetUserName()) ? ErrorCode::Success
                                                                      : ErrorCode::DontHavePermissionToRegister;
  return r;
}

ArenaBehavior::ArenaResponse ClanWarArenaBehavior::UnRegister(PlayerBehavior* player) {
  ArenaResponse r = TryUnRegister(player);
  if (r.ErrorCode != ErrorCode::Success) return r;
  const auto clan = ClanOf(player);
  const std::string clanId = clan->clanName.str();
  RemovePlayerFromRegister(clanId);
  // A clan that cancels before its match gets back what it paid.
  if (auto paid = charged_.find(clanId); paid != charged_.end()) {
    clan->diamond += paid->second;
    // Erasing the note makes the refund happen once: a repeated cancel, or the window's close,
    // finds nothing more to return. A clan already paired has no note either, so it gets nothing
    // back.
    charged_.erase(paid);
    if (BM::IDataHub* hub = ClanHub()) hub->SaveClanData(*clan);
  }
  return r;
}

void ClanWarArenaBehavior::OnInit() {
  ArenaBehavior::OnInit();
  // A clan is queued only once it has paid: one taken up from the store paid the cost in force.
  const int32_t amount = std::abs(GetRegisterCost().value);
  // try_emplace leaves an amount that is already noted as it is. Entries without an id, and all
  // entries when the cost is zero, stay out of the refunds.
  for (const BriefPtr& entry : registerPlayers)
    if (entry && !entry->id.empty() && amount > 0) charged_.try_emplace(entry->id.str(), amount);
}

void ClanWarArenaBehavior::OnDeactive() {
  // The window closed on clans still waiting: their diamonds go back.
  BM::IDataHub* hub = ClanHub();
  for (const auto& [clanId, amount] : charged_) {
    auto clan = hub ? hub->GetClanData(clanId) : nullptr;
    if (!clan) continue;
    clan->diamond += amount;
    hub->SaveClanData(*clan);
  }
  // Emptied so that a second deactivation cannot pay the same clans again.
  charged_.clear();
  DeSpawnTotems();
  DespawnOrc();
}

// ---- the sides' mobs

void ClanWarArenaBehavior::OnPreparationStartMatch() {
  for (const auto& [teamId, team] : arenaTeamDatas)
    if (team) SpawnTotem(teamId);
  // The two gaps are opposites, so at most one side gets orcs: the one whose clan has fewer
  // trophies.
  SpawnOrc(trophyDiffTeam1, 1);
  SpawnOrc(trophyDiffTeam2, 2);
}

void ClanWarArenaBehavior::OnResumeMatch() {
  // The sides' trophy gap as the match was formed, from the restored teams' clans.
  const auto trophy = [&](int32_t teamId) {
    auto it = teamTrophy_.find(teamId);
    return it == teamTrophy_.end() ? 0 : it->second;
  };
  // The gaps must be set before OnPreparationStartMatch, which sizes the orc groups from them. A
  // team without a trophy entry counts as 0.
  trophyDiffTeam1 = trophy(2) - trophy(1);
  trophyDiffTeam2 = -trophyDiffTeam1;
  // Clearing first keeps the totems and orcs from being doubled if some are already held.
  DeSpawnTotems();
  DespawnOrc();
  OnPreparationStartMatch();
  BattleManagerLog::Log(GameLogType::Info, "[ClanWar] the match taken up at start has its totems and orcs again");
}

void ClanWarArenaBehavior::OnPreparationEndMatch() {
  DeSpawnTotems();
  DespawnOrc();
  ArenaBehavior::OnPreparationEndMatch();
}

// Spawns one mob on the arena's land and marks it with arena and team. Without a mob manager, the
// land or a spawned mob the result is empty, and callers leave it out of their lists.
platform::Ref<MobBehavior> ClanWarArenaBehavior::SpawnSideMob(int32_t cardId, platform::Vector2 at, int32_t teamId) {
  IMobManager* mobs = platform::Service<IMobManager>::Get();
  WorldManager* world = WorldManager::Existing();
  RuntimeLandData* land = world ? world->GetLandData(std::string_view(landName)) : nullptr;
  if (!mobs || !land) {
    BattleManagerLog::Log(GameLogType::Warning, "[ClanWar] card " + std::to_string(cardId) + " is not spawned: " +
                                                    (mobs ? "no land " + landName : std::string("no mob manager")));
    return {};
  }
  platform::Ref<MobBehavior> mob = mobs->SpawnMonster(cardId, at, false, 0, *land);
  MobBehavior* made = mob.get();
  if (!made) return {};
  // Marked as this arena's side, so the monster rules count it as the arena's and the despawn finds it.
  made->SetArenaId(arenaId.Value());
  made->SetTeamId(platform::Str(std::to_string(teamId)));
  return mob;
}

void ClanWarArenaBehavior::SpawnTotem(int32_t teamId) {
  auto& held = totems_[teamId];
  // A negative setting counts as no totems.
  const int32_t total = std::max(totemNumberPerClan, 0);
  for (int32_t i = 0; i < total; ++i)
    if (auto mob = SpawnSideMob(GameConst::CLAN_WAR_TOTEM_ID, GetTotemPos(teamId, i, total), teamId); mob.get())
      held.push_back(mob);
}

// One orc for each full orcTrophy of gap, up to kMaxOrcsPerSide. With orcTrophy 100, a gap of 250
// asks for 2 and a gap of 99 gives none. A setting of zero or less turns orcs off and keeps the
// division from dividing by zero.
int32_t ClanWarArenaBehavior::OrcCount(int32_t trophyDiff) const {
  if (orcTrophy <= 0 || trophyDiff < orcTrophy) return 0;
  return std::min(trophyDiff / orcTrophy, kMaxOrcsPerSide);
}

void ClanWarArenaBehavior::SpawnOrc(int32_t trophyDiff, int32_t teamId) {
  const int32_t total = OrcCount(trophyDiff);
  for (int32_t i = 0; i < total; ++i)
    if (auto mob = SpawnSideMob(GameConst::CLAN_WAR_ORC_ID, GetOrcPos(teamId, i, total, orcSpacing), teamId); mob.get())
      orcs_.push_back(mob);
}

void ClanWarArenaBehavior::Despawn(std::vector<platform::Ref<MobBehavior>>& mobs) const {
  for (const auto& held : mobs) {
    MobBehavior* mob = held.get();
    // A pooled object may serve another owner by now: only this arena's own go back.
    if (!mob || mob->GetArenaId() != arenaId.Value()) continue;
    // The marks come off before the mob returns to the pool, so its next owner does not inherit
    // this arena or team.
    mob->SetArenaId(-1);
    mob->SetTeamId(platform::Str(""));
    if (platform::NetworkServer::active() && mob->gameObject().activeInHierarchy()) mob->ReturnToNetworkPool();
  }
  mobs.clear();
}

void ClanWarArenaBehavior::DeSpawnTotems() {
  for (auto& [teamId, mobs] : totems_) Despawn(mobs);
  totems_.clear();
}

void ClanWarArenaBehavior::DespawnOrc() { Despawn(orcs_); }

// The entry carries only the clan's name as its id; no character record is read, unlike a player's
// entry.
ArenaBehavior::BriefPtr ClanWarArenaBehavior::MakeQueueEntry(std::string_view clanId) const {
  auto entry = std::make_shared<CharacterBrief>();
  entry->id = platform::Str(std::string(clanId));
  return entry;
}

// Goes by the clan the team members' player objects carry now, not by the stringId stored in the
// team.
bool ClanWarArenaBehavior::ArenaTeamContain(std::string_view clanId) const {
  bool found = false;
  DoActionForAllMember([&](PlayerBehavior& p) { found = found || p.clanId.Value().str() == clanId; });
  return found;
}

int32_t ClanWarArenaBehavior::GetClanMemberRegister(std::string_view clanId) const {
  int32_t count = 0;
  for (PlayerBehavior* p : GetPlayersInRegisterZone())
    if (p->clanId.Value().str() == clanId) ++count;
  return count;
}

ArenaBehavior::TeamPtr ClanWarArenaBehavior::CreateTeam(const BM::ClanData& clanData, int32_t teamId) const {
  auto team = std::make_shared<ArenaTeamData>();
  team->id = teamId;
  team->stringId = clanData.clanName;
  team->members = decltype(team->members){};
  std::vector<std::string> names;
  for (PlayerBehavior* p : GetPlayersInRegisterZone())
    if (p->clanId.Value().str() == clanData.clanName.str()) names.push_back(p->GetUserName());
  // The zone's players come from a set ordered by pointer, so their order means nothing. Sorting
  // by name gives the member list a repeatable order.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) team->members.push_back(platform::Str(name));
  return team;
}

// Finds the nearest clan within the current window that has enough members in the zone, or -1. For
// a target of 1000 and a window of 50, 1060 is passed over; 1040 and 960 are equally near, and the
// one earlier in the queue wins because the comparison is strict.
int32_t ClanWarArenaBehavior::GetOpponentByClanTrophy(int32_t index, int32_t trophyTarget) const {
  BM::IDataHub* hub = ClanHub();
  int32_t best = -1, bestDistance = std::numeric_limits<int32_t>::max();
  for (int32_t j = 0; j < registerPlayers.Count() && hub; ++j) {
    const BriefPtr& entry = registerPlayers[static_cast<std::size_t>(j)];
    if (j == index || !entry || GetClanMemberRegister(entry->id.str()) < minMember) continue;
    auto clan = hub->GetClanData(entry->id.str());
    if (!clan) continue;
    const int32_t distance = std::abs(clan->trophy - trophyTarget);
    if (distance <= currentClanTrophyMatchMaking_ && distance < bestDistance) best = j, bestDistance = distance;
  }
  return best;
}

bool ClanWarArenaBehavior::LogicFindMatch() {
  BM::IDataHub* hub = ClanHub();
  if (!hub || !HasEnoughPlayers()) return false;
  for (int32_t i = 0; i < registerPlayers.Count(); ++i) {
    // Held by its own pointer, because the removals below shift the queue and the indices i and j
    // no longer fit after the first of them.
    const BriefPtr first = registerPlayers[static_cast<std::size_t>(i)];
    auto firstClan = first ? hub->GetClanData(first->id.str()) : nullptr;
    // A clan waits until enough of its members stand in the register zone.
    if (!firstClan || GetClanMemberRegister(first->id.str()) < minMember) continue;
    const int32_t j = GetOpponentByClanTrophy(i, firstClan->trophy);
    if (j < 0) continue;
    const BriefPtr second = registerPlayers[static_cast<std::size_t>(j)];
    auto secondClan = hub->GetClanData(second->id.str());
    if (!secondClan) continue;
    AddTeamToArena(CreateTeam(*firstClan, 1));
    AddTeamToArena(CreateTeam(*secondClan, 2));
    // The gap is the opponent's trophies minus the team's own: 1200 against 1500 gives team 1 a
    // gap of 300 and team 2 one of -300, so only team 1 can get orcs.
    trophyDiffTeam1 = secondClan->trophy - firstClan->trophy;
    trophyDiffTeam2 = -trophyDiffTeam1;
    for (const BriefPtr& entry : {first, second}) {
      // From here the payment is final: with the note gone, neither cancelling nor the window's
      // close returns it.
      charged_.erase(entry->id.str());
      RemovePlayerFromRegister(entry->id.str());
    }
    // GetTrophyTeam finds each clan through arenaTeamDatas, so both teams must have been added by
    // now.
    SetTrophyTeam();
    currentClanTrophyMatchMaking_ = GetBaseClanTrophyMatchMakingDifference();
    return true;
  }
  // Each pass without a pair widens the window by one trophy: from 20, five such passes reach 25.
  // A pass with fewer than two clans queued returns earlier and widens nothing.
  currentClanTrophyMatchMaking_ = std::min(currentClanTrophyMatchMaking_ + 1, MaxClanTrophyMatchMakingDifference);
  return false;
}

// The team's stringId is the clan's name and serves as the key to its record. A missing team, hub
// or clan counts as 0 trophies.
int32_t ClanWarArenaBehavior::GetTrophyTeam(int32_t teamId) const {
  const TeamPtr* team = arenaTeamDatas.Find(teamId);
  BM::IDataHub* hub = ClanHub();
  auto clan = team && *team && hub ? hub->GetClanData((*team)->stringId.str()) : nullptr;
  return clan ? clan->trophy : 0;
}

int32_t ClanWarArenaBehavior::GetWinArenaCoinReward(int32_t winnerTrophy) const {
  // The clan war pays more than a duel: three coins, one more for every full 50 clan trophies.
  return 3 + std::max(winnerTrophy, 0) / 50;
}

int32_t ClanWarArenaBehavior::GetLoseArenaCoinReward(int32_t winnerTrophy) const {
  (void)winnerTrophy;
  // The losing side's coin does not depend on the winner's trophies.
  return 1;
}

// Fills rows of numberRow places, starting near the team's own wall and moving toward the centre,
// team 1 below and team 2 above. With numberRow 5, yPading 2, sizeY 20 and pading 1, member 7 is
// in row 1, column 2: x is the arena's own, and y lies 7 below the centre for team 1 or 7 above it
// for team 2.
platform::Vector2 ClanWarArenaBehavior::GetTeleportPosition(int32_t teamID, int32_t memberIndex,
                                                            int32_t totalMember) const {
  (void)totalMember;
  const platform::Vector2 at = position();
  // At least 1, since it divides the member index.
  const int32_t rows = std::max(numberRow, 1);
  const int32_t row = memberIndex / rows, column = memberIndex % rows;
  const float half = obstacleData.sizeY * 0.5f - obstacleData.pading;
  const float x = at.x + yPading * static_cast<float>(column) - 4;
  const float step = static_cast<float>(row) * yPading;
  return {x, teamID == 1 ? at.y + (step - half) : at.y + (half - step)};
}

// Totems stand 8 apart, centred on the arena, 1.5 inside the team's edge. Three of them get x
// offsets of -8, 0 and 8; with sizeY 20 they stand 8.5 from the centre.
platform::Vector2 ClanWarArenaBehavior::GetTotemPos(int32_t teamId, int32_t totemIndex, int32_t totalTotems) const {
  const platform::Vector2 at = position();
  const float x = at.x + static_cast<float>(totemIndex) * 8 - static_cast<float>(totalTotems - 1) * 8 * 0.5f;
  const float edge = obstacleData.sizeY * 0.5f - 1.5f;
  return {x, teamId == 1 ? at.y - edge : at.y + edge};
}

// Same centring as the totems, but 3 from the middle on the team's side. Three orcs with spacing 2
// get x offsets of -2, 0 and 2; a single orc stands at 0.
platform::Vector2 ClanWarArenaBehavior::GetOrcPos(int32_t teamId, int32_t index, int32_t total, float spacing) const {
  const platform::Vector2 at = position();
  const float x = at.x + static_cast<float>(index) * spacing - static_cast<float>(total - 1) * spacing * 0.5f;
  return {x, teamId == 1 ? at.y - 3 : at.y + 3};
}

bool ClanWarArenaBehavior::CompleteArenaTeleport(PlayerBehavior* player) {
  if (!player) return false;
  const std::string name = player->GetUserName();
  BattleManagerLog::Log(GameLogType::Debug, "Complete tele " + name);
  auto out = std::find(playersOutOfArena_.begin(), playersOutOfArena_.end(), name);
  // Leaving is tested before the team lookup, so a player on the way out whose team is still
  // listed is not given the team id again. Only this path returns true.
  if (out != playersOutOfArena_.end()) {
    player->SetFullHealth();
    player->ClearArenaId(true);
    player->SetTeamId(platform::Str(""));
    player->UnlockMovement();
    // Removed so that the player's next teleport is not taken for another exit.
    playersOutOfArena_.erase(out);
    return true;
  }
  if (TeamPtr team = GetAreanaTeamData(name)) {
    player->SetTeamId(platform::Str(std::to_string(team->id)));
    BattleManagerLog::Log(GameLogType::Debug, "[ClanWar] Re-assigned teamId=" + std::to_string(team->id) + " for " +
                                                  name + " after teleport complete");
  }
  return false;
}
