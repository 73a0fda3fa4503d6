/*
 * Decides for a character which team it counts for, where a step may end, which land and area it
 * stands in, whom it may attack and what the local client shows. Values that belong to players are
 * reached by casting to PlayerBehavior or finding a PlayerMap, so the accessors need an answer for
 * characters that have neither. UpdateLandData stores the land, area and zone of the present
 * position, and the combat and icon checks read them through getters that refill them when they
 * are gone. On the server a change of area assigns the team by the area's rule; CanAttack weighs
 * the same rule without writing it. The world and the services are looked up at the moment of use
 * and may be absent.
 */
#include "characters/CharacterBehavior.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "characters/CharacterMap.h"
#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "characters/PlayerMap.h"
#include "characters/SyncParts.h"
#include "characters/ports/IAreaClashManager.h"
#include "characters/ports/ICharacterBody.h"
#include "characters/ports/IMerchandiseSkill.h"
#include "core/log/BattleManagerLog.h"
#include "core/ports/ICharacterHealth.h"
#include "core/utils/DataUtilsCommon.h"
#include "core/utils/Numeric.h"
#include "data/ports/IClientQuestManager.h"
#include "data/ports/IDataHub.h"
#include "data/ports/INoticeManager.h"
#include "data/records/Card.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "data/records/DataHubQueries.h"
#include "data/records/Quest.h"
#include "data/records/QuestData.h"
#include "data/records/Stat.h"
#include "events/ports/IUIManager.h"
#include "net/ports/IEventManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/SideGuards.h"
#include "ui/ports/IFinalWarManager.h"
#include "world/manager/WorldManager.h"

using KDR::DataModels::BaseModels::IDataHub;

namespace {
using KDR::Numeric::WrapAdd;
}

// Runs for each character constructed, so the call registration has to bear being repeated. The
// hooks capture this object's address, which ties them to this instance: they must not outlive it
// or be carried to another one.
CharacterBehavior::CharacterBehavior() {
  PlayerCallRegistry::RegisterCharacterBehaviorCalls();
  characterName.SetHook([this](const Str& o, const Str& n) { HookCharacterName(o, n); });
  clanId.SetHook([this](const Str& o, const Str& n) { HookClanId(o, n); });
}

CharacterBehavior::~CharacterBehavior() = default;

// Change the name through this writer rather than by assigning characterName: the helper also gets
// the host flag and the hook, so a host, which receives no update from itself, still reloads the
// shown name.
void CharacterBehavior::NetworkcharacterName(const Str& value) {
  characters::SetWithHostHook(characterName, value, IsHost(),
                              [this](const Str& o, const Str& n) { HookCharacterName(o, n); });
}

// The clan's writer, with the same host handling. Its hook may recompute stats, so a plain
// assignment to clanId could leave a host with stats that belong to the former clan.
void CharacterBehavior::NetworkclanId(const Str& value) {
  characters::SetWithHostHook(clanId, value, IsHost(), [this](const Str& o, const Str& n) { HookClanId(o, n); });
}

void CharacterBehavior::Awake() {
  isInitialized = false;
  characterMap = GetComponent<CharacterMap>();
}

// The map component may be added after this one, so the start hooks look again.
void CharacterBehavior::OnStartServer() {
  if (!characterMap) characterMap = GetComponent<CharacterMap>();
}

void CharacterBehavior::OnStartClient() {
  if (!characterMap) characterMap = GetComponent<CharacterMap>();
  isInitialized = false;
}

namespace {

// The class's synchronised variables in declaration order: the one list both directions use.
std::array<platform::SyncVarBase*, 5> CharacterVars(CharacterBehavior& self) {
  // Both directions walk this order, so server and client must agree on it. A new synchronised
  // variable has to be added here, and the array size raised with it, or it is neither written nor
  // read.
  return {&self.userName, &self.characterName, &self.teamId, &self.clanId, &self.arenaId};
}

}  // namespace

void CharacterBehavior::OnSerialize(platform::NetworkWriter& writer, bool initialState) {
  characters::WriteSyncPart(writer, CharacterVars(*this), syncVarDirtyBits(), initialState);
}

void CharacterBehavior::OnDeserialize(platform::NetworkReader& reader, bool initialState) {
  characters::ReadSyncPart(reader, CharacterVars(*this), initialState);
}

// Null when the object is not a PlayerBehavior. A hit does not prove that characterType is Player:
// the Building cases further down read PlayerBehavior fields too, which is why GetMemberRole,
// IsArenaWinner and IsWatchingAd also test the type.
PlayerBehavior* CharacterBehavior::AsPlayer() { return dynamic_cast<PlayerBehavior*>(this); }
const PlayerBehavior* CharacterBehavior::AsPlayer() const { return dynamic_cast<const PlayerBehavior*>(this); }
// Uses the stored component, or looks it up when the start hooks have not found one yet; being
// const, it does not keep what it finds. The cast gives null for a missing map or a map of another
// kind, and the counters below rest on that null.
PlayerMap* CharacterBehavior::GetPlayerMap() const {
  return dynamic_cast<PlayerMap*>(characterMap ? characterMap : GetComponent<CharacterMap>());
}

// ---- team and clan ----

platform::Str CharacterBehavior::GetTeamId() const { return teamId.Value(); }

// The team wins and the clan stands in for it: team "T" with clan "C" gives "T", an empty team
// with clan "C" gives "C", and both empty give an empty string.
platform::Str CharacterBehavior::GetTeamIdIncludeClanId() const {
  if (!teamId->empty()) return teamId.Value();
  return clanId.Value();
}

// An empty team matches nobody, not even another empty one. Without that test two characters with
// no team would count as allies.
bool CharacterBehavior::IsSameTeam(std::string_view targetTeamId) const {
  const Str own = GetTeamId();
  return !own.empty() && std::string_view(own) == targetTeamId;
}
bool CharacterBehavior::IsSameTeam(const CharacterBehavior& other) const { return IsSameTeam(other.GetTeamId()); }

// Each side falls back to its clan on its own, so a character with no team in clan "C" matches one
// whose team is "C". That pairing is real, since the Clan rule in TeamByType uses the clan id as
// the team.
bool CharacterBehavior::IsSameTeamIncludeClan(std::string_view targetTeamId) const {
  const Str own = GetTeamIdIncludeClanId();
  return !own.empty() && std::string_view(own) == targetTeamId;
}
bool CharacterBehavior::IsSameTeamIncludeClan(const CharacterBehavior& other) const {
  return IsSameTeamIncludeClan(other.GetTeamIdIncludeClanId());
}

// Compares the clans alone and ignores teams, so clan mates set on different teams still count.
// Two characters without a clan are not mates.
bool CharacterBehavior::IsClanMate(const CharacterBehavior& target) const {
  return !clanId->empty() && std::string_view(clanId.Value()) == std::string_view(target.clanId.Value());
}

// The clan is written first because the area's Clan rule reads clanId; the other way round the
// team would be built from the former clan.
void CharacterBehavior::UpdateClanId(const Str& newClanId) {
  NetworkclanId(newClanId);
  // The area's team rule may hang on the clan, so it is applied again.
  ForceInvokeEnterArea();
}

// Exact, case-sensitive comparison against the listed names. An empty name is no user clan either,
// so callers need no separate test for it.
bool CharacterBehavior::IsUserClan(std::string_view clanName) {
  return !(clanName.empty() || clanName == "Assassin" || clanName == "Royal Force" || clanName == "Orc Revenge");
}

// The search for "Orc" takes any position but minds the case: "Orchid" is refused, "orchid"
// passes.
bool CharacterBehavior::IsClanRaidPlayerClan(std::string_view clanName) {
  // ClanData.IsNoClanOrClanNPC: also any id holding "Orc".
  return IsUserClan(clanName) && clanName.find("Orc") == std::string_view::npos && clanName != "Frost Viking";
}

// One point per started band of 50 power, from 1 to 10: 30 gives 1, 120 gives 120 / 50 = 2 and
// then 3, 449 gives 9. The bounds are tested before the cast because converting NaN or a huge
// float to an integer is undefined.
int32_t CharacterBehavior::GetClanRaidPoint(float power) {
  if (std::isnan(power) || power <= 0) return 1;
  if (power >= 450) return 10;
  return static_cast<int32_t>(power / 50) + 1;
}

void CharacterBehavior::ClearArenaId(bool) {
  // The exit teleport of a forced clear belongs to the land teleports, not built here.
  arenaId = -1;
}

// ---- temporary invincibility ----

void CharacterBehavior::SetTemporaryInvincible(float duration) {
  // Written as a negated comparison so that NaN is turned away together with zero and negative
  // durations.
  if (!(duration > 0)) return;
  // The later end wins, so a short grant cannot cut a longer one: at time 10, with protection
  // until 15, a grant of 2 seconds would end at 12 and 15 stays.
  temporaryInvincibleTime = std::max(temporaryInvincibleTime, platform::Time::time() + duration);
}

bool CharacterBehavior::IsTemporaryInvincible() const { return temporaryInvincibleTime > platform::Time::time(); }

// An invincible target is shielded from any attacker. An invincible attacker is held back only
// when both sides are players, so an invincible player can still damage an ordinary mob.
bool CharacterBehavior::ShouldBlockDamageByTemporaryInvincible(const CharacterBehavior* target) const {
  if (!target) return false;
  if (target->IsTemporaryInvincible()) return true;
  return IsTemporaryInvincible() && AsPlayer() && target->AsPlayer();
}

// ---- state and trophies ----

void CharacterBehavior::SetCharacterState(CharacterState value) {
  // Leaving Dead clears the mark so that the next death can be settled anew; setting Dead again on
  // a dead character leaves it alone. The test needs the former state, so it must come before the
  // assignment.
  if (value != CharacterState::Dead && characterState == CharacterState::Dead) trophyDeathSettled = false;
  characterState = value;
}

float CharacterBehavior::GetPower() const {
  return statData ? KDR::DataModel::Utils::DataUtils::GetPowerStats(*statData) : 0.0f;
}

int32_t CharacterBehavior::GetTrophy() const {
  const PlayerBehavior* p = AsPlayer();
  return p ? p->trophy.Value() : 0;
}

// Trophies stop at zero: 5 lowered by 8 is stored as 0, not -3. On a character that is not a
// PlayerBehavior the call changes nothing.
void CharacterBehavior::SetTrophy(int32_t value) {
  if (PlayerBehavior* p = AsPlayer()) p->trophy = std::max(0, value);
}

CharacterBehavior::MemberRole CharacterBehavior::GetMemberRole() const {
  const PlayerBehavior* p = AsPlayer();
  return p && characterType == CharacterType::Player ? p->memberRole.Value() : MemberRole::Member;
}

bool CharacterBehavior::IsArenaWinner() const {
  const PlayerBehavior* p = AsPlayer();
  return p && characterType == CharacterType::Player && p->arenaWinner.Value();
}

bool CharacterBehavior::IsWatchingAd() const {
  const PlayerBehavior* p = AsPlayer();
  return p && characterType == CharacterType::Player && p->isWatchingAd.Value();
}

// ---- counters ----

#define GAME_PLAYER_MAP_COUNTER(Get, Set, field, fallback) \
  int32_t CharacterBehavior::Get() const {                 \
    const PlayerMap* m = GetPlayerMap();                   \
    return m ? m->field.Value() : (fallback);              \
  }                                                        \
  void CharacterBehavior::Set(int32_t value) {             \
    if (PlayerMap* m = GetPlayerMap()) m->field = value;   \
  }
// Reads and writes through the accessor pair, so without a PlayerMap the getter yields the
// fallback, the setter does nothing and the add has no effect. Both steps look up the map again.
#define GAME_PLAYER_MAP_ADDER(Add, Get, Set) \
  void CharacterBehavior::Add(int32_t value) { Set(WrapAdd(Get(), value)); }

// The accessor and the field behind it may differ in name: the center land chests are kept in
// centerChestNumber and the team battle score in syncTeamBattleArenaScore. AddChestNumber is
// generated too, but over the handwritten pair below, so it also works for buildings.
GAME_PLAYER_MAP_COUNTER(GetCraftNumber, SetCraftNumber, craftNumber, 0)
GAME_PLAYER_MAP_ADDER(AddCraftNumber, GetCraftNumber, SetCraftNumber)
GAME_PLAYER_MAP_COUNTER(GetUndeadChestNumber, SetUndeadChestNumber, undeadChestNumber, 0)
GAME_PLAYER_MAP_ADDER(AddUndeadChestNumber, GetUndeadChestNumber, SetUndeadChestNumber)
GAME_PLAYER_MAP_COUNTER(GetCenterLandChestNumber, SetCenterLandChestNumber, centerChestNumber, 0)
GAME_PLAYER_MAP_ADDER(AddCenterLandChestNumber, GetCenterLandChestNumber, SetCenterLandChestNumber)
GAME_PLAYER_MAP_COUNTER(GetTeamBattleScore, SetTeamBattleScore, syncTeamBattleArenaScore, 0)
GAME_PLAYER_MAP_ADDER(AddTeamBattleScore, GetTeamBattleScore, SetTeamBattleScore)
GAME_PLAYER_MAP_COUNTER(GetKillPlayerNumber, SetKillPlayerNumber, killPlayerNumber, 0)
GAME_PLAYER_MAP_COUNTER(GetKillMobNumber, SetKillMobNumber, killMobNumber, 0)
GAME_PLAYER_MAP_ADDER(AddKillMobNumber, GetKillMobNumber, SetKillMobNumber)
GAME_PLAYER_MAP_COUNTER(GetKillMobFireCraftNumber, SetKillMobFireCraftNumber, killMobFireCraftNumber, 0)
GAME_PLAYER_MAP_ADDER(AddKillMobFireCraftNumber, GetKillMobFireCraftNumber, SetKillMobFireCraftNumber)
GAME_PLAYER_MAP_ADDER(AddChestNumber, GetChestNumber, SetChestNumber)

#undef GAME_PLAYER_MAP_COUNTER
#undef GAME_PLAYER_MAP_ADDER

// A building counts its chests in its stored record (a caravan's interceptions), not in a map: no
// record, no count, and nothing to change.
int32_t CharacterBehavior::GetChestNumber() const {
  if (characterType == CharacterType::Building) {
    IDataHub* hub = platform::Service<IDataHub>::Get();
    const auto record = hub ? hub->GetCharacterData(userName.Value().str()) : nullptr;
    return record ? record->chestNumber : 0;
  }
  const PlayerMap* m = GetPlayerMap();
  return m ? m->chestNumber.Value() : 0;
}
// For a building the record is looked up afresh and saved on each change, so one AddChestNumber
// costs two lookups and a save.
void CharacterBehavior::SetChestNumber(int32_t value) {
  if (characterType == CharacterType::Building) {
    IDataHub* hub = platform::Service<IDataHub>::Get();
    if (const auto record = hub ? hub->GetCharacterData(userName.Value().str()) : nullptr) {
      record->chestNumber = value;
      hub->SaveCharacterData(*record);
    }
    // Returns even when no record was found, so a building's count cannot slip into a map
    // component.
    return;
  }
  if (PlayerMap* m = GetPlayerMap()) m->chestNumber = value;
}

// The hooked counters go through their writers, so a host runs the hook as well.
int32_t CharacterBehavior::GetProgress() const {
  const PlayerMap* m = GetPlayerMap();
  return m ? m->progress.Value() : 0;
}
void CharacterBehavior::SetProgress(int32_t value) {
  if (PlayerMap* m = GetPlayerMap()) m->Networkprogress(value);
}
void CharacterBehavior::AddProgress(int32_t value) { SetProgress(WrapAdd(GetProgress(), value)); }

int32_t CharacterBehavior::GetClanScore() const {
  const PlayerMap* m = GetPlayerMap();
  return m ? m->clanScore.Value() : 0;
}
void CharacterBehavior::SetClanScore(int32_t value) {
  if (PlayerMap* m = GetPlayerMap()) m->NetworkclanScore(value);
}
void CharacterBehavior::AddClanScore(int32_t score) {
  if (GetPlayerMap()) SetClanScore(WrapAdd(GetClanScore(), score));
}

// Without a PlayerMap the answer is the character's own killBossNumber field, not the zero that
// the other counters give.
int32_t CharacterBehavior::GetKillBossNumber() const {
  const PlayerMap* m = GetPlayerMap();
  return m ? m->killBossNumber.Value() : killBossNumber;
}

// Without a PlayerMap the answer is -1, which callers can tell apart from a stored 0.
int32_t CharacterBehavior::GetClanPurchasePet() const {
  const PlayerMap* m = GetPlayerMap();
  return m ? m->syncClanPurchasePet.Value() : -1;
}

platform::Str CharacterBehavior::GetLeaveClanTime() const {
  const PlayerMap* m = GetPlayerMap();
  return m ? m->leaveClanTime.Value() : Str("");
}
void CharacterBehavior::SetLeaveClanTime(const Str& value) {
  if (PlayerMap* m = GetPlayerMap()) m->leaveClanTime = value;
}

// ---- hooks ----

void CharacterBehavior::HookCharacterName(const Str&, const Str&) {
  // The old and new names are not needed because the body reloads the name itself. A character
  // without a body, as in a headless process, has nothing to refresh.
  if (ICharacterBody* body = Body()) body->ReloadCharacterName();
}

void CharacterBehavior::HookClanId(const Str&, const Str&) {
  // Stats are recomputed for buildings and for the local player's own character. A clan change on
  // a remote player or a mob stops here.
  if (characterType == CharacterType::Building || (characterType == CharacterType::Player && isLocalPlayer()))
    OnUpdateStats();
}

// ---- movement ----

namespace {

using platform::Vector2;

// Cells are centred on whole numbers: x = 2.7 falls in cell 3, x = 2.3 in cell 2. Truncating
// instead would shift each lookup by up to a whole cell.
platform::Vector2Int CellOf(Vector2 position) {
  return {KDR::Numeric::RoundToInt(position.x), KDR::Numeric::RoundToInt(position.y)};
}

// The land a step belongs to: the named one (with a non-zero radius), else the land of the wished
// cell, else the land of the current cell.
RuntimeLandData* LandOfStep(const WorldManager& world, const platform::Str& landId, Vector2 oldPos, Vector2 newPos) {
  // The wished cell is asked before the current one so that a character without a named land can
  // cross into a neighbouring land. Null comes back when none of the three finds a land, and
  // ValidateMovement then refuses the step.
  RuntimeLandData* land = nullptr;
  if (world.TryGetLandData(landId, land, true) && land) return land;
  if (RuntimeLandData* wished = world.GetLandData(CellOf(newPos))) return wished;
  return world.GetLandData(CellOf(oldPos));
}

// The final-war rule of a step; with no war running nothing is protected and the target stands.
std::optional<Vector2> ResolveVillage(const IFinalWarManager* war, const RuntimeAreaController* village,
                                      const RuntimeLandData& land, Vector2 oldPos, Vector2 target) {
  // An empty result from the war manager means that it offers no position; the callers turn it
  // into staying where the character is.
  if (!war) return target;
  return war->ResolveVillagePosition(village, &land, oldPos, target, true, false);
}

// The one place the character base reaches the UI's notice.
void ShowMiddleNotice(std::string_view text) {
  if (auto* notice = platform::Service<INoticeManager>::Get()) notice->ShowMiddleNotice(std::string(text));
}

}  // namespace

// Tries one ring of eight points around the stuck position and takes the first free one in the
// listed order, straight directions before diagonals; it does not compare distances. The land's
// border is not tested here, so the caller has to clamp the result. With all eight blocked the
// fallback is returned unchecked.
Vector2 CharacterBehavior::FindNearestValidPosition(const RuntimeLandData& land, Vector2 stuckPos, Vector2 fallback) {
  // One over the square root of two, which gives the diagonals length 1 like the straight
  // directions, so all eight candidates lie equally far out.
  constexpr float kDiagonal = 0.70710678f;
  static constexpr Vector2 kDirections[] = {{0, 1},
                                            {0, -1},
                                            {-1, 0},
                                            {1, 0},
                                            {kDiagonal, kDiagonal},
                                            {kDiagonal, -kDiagonal},
                                            {-kDiagonal, kDiagonal},
                                            {-kDiagonal, -kDiagonal}};
  const float distance = Vector2::Distance(stuckPos, fallback);
  // The ring reaches half a unit past the fallback. Stuck at (5, 5) with fallback (5, 4), the
  // distance is 1 and the step 1.5, so (5, 6.5) is tried first and (5, 3.5) second. When the two
  // points coincide a fixed 0.7 is used.
  const float step = distance < 0.01f ? 0.7f : distance + 0.5f;
  for (Vector2 direction : kDirections) {
    const Vector2 candidate = stuckPos + direction * step;
    if (!land.IsInsideImpassableArea(candidate)) return candidate;
  }
  return fallback;
}

// Returns the place the character may really take for a wished step. The wish is clamped to the
// land, slid along obstacles, pushed out of impassable ground, clamped again and then put to the
// final-war rule; each stage works on the result of the one before. Without a land the character
// stays at oldPos.
Vector2 CharacterBehavior::ValidateMovement(Vector2 oldPos, Vector2 newPos) {
  WorldManager* world = WorldManager::Existing();
  RuntimeLandData* land = world ? LandOfStep(*world, landId, oldPos, newPos) : nullptr;
  if (!land) return oldPos;

  const IFinalWarManager* war = platform::Service<IFinalWarManager>::Get();
  const Vector2 wish = land->GetClampLandPosition(newPos);

  // A locked area outranks the rest: the wish is held inside it, and the path and impassable tests
  // are skipped. A lock naming an area this land does not have is passed over, and the ordinary
  // rules below apply.
  if (!lockAreaId.IsNullOrEmpty()) {
    if (const RuntimeAreaController* area = land->GetAreaController(std::string_view(lockAreaId))) {
      const Vector2 inside = area->ClampInside(wish);
      const RuntimeAreaController* village = war ? war->GetProtectedVillage(*this, land->LandName()) : nullptr;
      return ResolveVillage(war, village, *land, oldPos, inside).value_or(oldPos);
    }
  }

  Vector2 step = wish;
  const bool collision = land->UsingCollisiion();
  // A blocked step slides along one axis, x before y. From (0, 0) towards (1, 1): if (1, 0) can be
  // reached, the y part is added when the way on from there is free, else the step ends at (1, 0).
  // If (1, 0) is blocked, (0, 1) is tried, and failing that the character stays. Merchandise
  // buildings pass by this test.
  if (collision && !IsMerchandiseBuilding() && land->IsPathBlocked(oldPos, wish)) {
    const Vector2 alongX{wish.x, oldPos.y};
    if (!land->IsPathBlocked(oldPos, alongX)) {
      step = {wish.x, land->IsPathBlocked(alongX, wish) ? oldPos.y : wish.y};
    } else {
      const Vector2 alongY{oldPos.x, wish.y};
      step = {oldPos.x, land->IsPathBlocked(oldPos, alongY) ? oldPos.y : wish.y};
    }
  }
  // A clear path does not prove that the end point is free, so the end is tested by itself. This
  // one applies to merchandise buildings as well.
  if (collision && land->IsInsideImpassableArea(step)) step = FindNearestValidPosition(*land, step, oldPos);

  // Clamped a second time because the push out of impassable ground may have carried the step over
  // the land's border.
  Vector2 target;
  if (IsMerchandiseBuilding()) {
    // Merchandise buildings use a clamp of their own that is handed the jail areas as a filter;
    // other characters take the plain land clamp.
    AreaIgnore jails;
    jails.types = {KDR::DataModels::BaseModels::RuntimeAreaType::Jail};
    target = land->GetClampMapPositionWithFilter(step, jails);
  } else {
    target = land->ClampLandPosition(step);
  }

  // The village may be null here. The war manager is still asked, so it must accept a step that
  // has no protected village.
  const RuntimeAreaController* village = war ? war->GetProtectedVillage(*this, land->LandName()) : nullptr;
  const Vector2 result = ResolveVillage(war, village, *land, oldPos, target).value_or(oldPos);

  NoteVillageBlocked(village != nullptr, result, target);
  return result;
}

// Called after a position has been resolved, to tell a player that the protected village altered
// it. The difference is measured as a squared length, so 1e-10 stands for 0.00001 units and
// rounding noise does not count as being blocked.
void CharacterBehavior::NoteVillageBlocked(bool protectedVillage, Vector2 result, Vector2 target) {
  if (!protectedVillage || (result - target).sqrMagnitude() < 1e-10f || !AsPlayer()) return;
  const float now = platform::Time::realtimeSinceStartup();
  if (now < finalWarBlockedNotifyAt) return;
  // Keeps two seconds between notices: after one at 30.0 the next can come at 32.0. Without it a
  // player pushing against the village would raise a notice on each step. Real time is used, so a
  // changed game speed does not stretch the pause.
  finalWarBlockedNotifyAt = now + 2.0f;
  if (!isServer() && isLocalPlayer()) ShowMiddleNotice(FinalWarVillageBlockedNotice);
}

// Puts a given position within bounds without asking how the character gets there: no path,
// sliding or impassable test. Unlike ValidateMovement it hands the position back unchanged when
// there is no world or land. With autoCorrect a missing named land is replaced by the land under
// the character's current cell.
Vector2 CharacterBehavior::ClampPosition(Vector2 pos, bool autoCorrect) {
  WorldManager* world = WorldManager::Existing();
  if (!world) return pos;
  // The war rule needs a starting point, and here that is where the character stands now, not the
  // position passed in.
  const Vector2 current = Position2D();
  RuntimeLandData* land = world->GetLandData(std::string_view(landId));
  if (!land && autoCorrect) land = world->GetLandData(CellOf(current));
  if (!land) return pos;

  Vector2 target;
  const RuntimeAreaController* locked =
      lockAreaId.IsNullOrEmpty() ? nullptr : land->GetAreaController(std::string_view(lockAreaId));
  if (locked) {
    target = locked->ClampInside(pos);
  } else if (IsMerchandiseBuilding()) {
    AreaIgnore jails;
    jails.types = {RuntimeAreaType::Jail};
    target = land->GetClampMapPositionWithFilter(pos, jails);
  } else {
    target = land->ClampLandPosition(pos);
  }
  const IFinalWarManager* war = platform::Service<IFinalWarManager>::Get();
  const RuntimeAreaController* village = war ? war->GetProtectedVillage(*this, land->LandName()) : nullptr;
  const Vector2 result =
      war ? war->ResolveVillagePosition(village, land, current, target, false, false).value_or(current) : target;
  NoteVillageBlocked(village != nullptr, result, target);
  return result;
}

// ---- land, zone and area ----

Vector2 CharacterBehavior::Position2D() const {
  const platform::Vector3 p = transform().position();
  return {p.x, p.y};
}

// Rebuilds what is known about the character's place from its present position. All of it is
// cleared first, so with no world or no land the character ends up with no land, no area and zone
// None instead of stale values.
void CharacterBehavior::UpdateLandData(bool forceUpdate) {
  const Vector2 position = Position2D();
  const platform::Vector2Int cell = CellOf(position);
  // Holds the former area alive through the whole update. The member is a weak reference, and the
  // area is still needed below for the comparison and for its exit rule.
  std::shared_ptr<RuntimeAreaController> oldArea = runtimeAreaController_.lock();
  runtimeLandData_.reset();
  runtimeAreaController_.reset();
  heldLand_ = nullptr;
  heldArea_ = nullptr;
  landZoneType = RuntimeZoneType::None;

  std::shared_ptr<RuntimeAreaController> newArea;
  if (WorldManager* world = WorldManager::Existing()) {
    // A named land is taken by its name even when the character's cell lies elsewhere; the cell
    // decides only when no name is set.
    RuntimeLandData* found =
        landId.IsNullOrEmpty() ? world->GetLandData(cell) : world->GetLandData(std::string_view(landId));
    const std::shared_ptr<RuntimeLandData> shared = world->SharedLand(found);
    runtimeLandData_ = shared;
    // The raw pointers mirror the weak references and own nothing, so the two must be set and
    // cleared together.
    heldLand_ = shared.get();
    if (found) {
      // The lookup yields a bare pointer, while a weak reference can only be made from the owning
      // one, so the owner is searched for in the land's list by address.
      if (RuntimeAreaController* area = found->GetAreaController(position))
        for (const auto& candidate : found->RuntimeAreas())
          if (candidate.get() == area) newArea = candidate;
      runtimeAreaController_ = newArea;
      heldArea_ = newArea.get();
      // The zone is read from the cell rather than from the area, so a character outside any area
      // can still have one.
      landZoneType = world->GetLandZone(cell).value_or(RuntimeZoneType::None);
    }
  }
  // If the former area has been destroyed, oldArea is null and the change counts as an entry
  // without an exit. A forced update with the same area on both sides runs its exit rule and then
  // its enter rule.
  if (newArea != oldArea || forceUpdate) OnChangeAreaController(oldArea.get(), newArea.get());
}

// Refreshes only when the stored land is gone. Moving does not by itself make it stale, so
// UpdateLandData has to be called as the character moves. On the server such a refresh can also
// assign a team, through the change of area.
RuntimeLandData* CharacterBehavior::GetRuntimeLandData() {
  if (runtimeLandData_.expired()) UpdateLandData(false);
  return HeldLand();
}

// A character standing in no area has nothing stored, so each call repeats the whole lookup and
// may still return null.
RuntimeAreaController* CharacterBehavior::GetRuntimeAreaController() {
  if (runtimeAreaController_.expired()) UpdateLandData(false);
  return HeldArea();
}

// None doubles as the mark for "not known yet", so a character on a cell without a zone looks it
// up again on each call.
CharacterBehavior::RuntimeZoneType CharacterBehavior::GetRuntimeZoneType() {
  if (landZoneType == RuntimeZoneType::None) UpdateLandData(false);
  return landZoneType;
}

std::optional<CharacterBehavior::CombatZoneType> CharacterBehavior::GetCombatZone() {
  if (const RuntimeAreaController* area = GetRuntimeAreaController()) return area->GetCombatZoneType();
  return std::nullopt;
}

std::optional<CharacterBehavior::RuntimeAreaType> CharacterBehavior::GetRuntimeAreaType() {
  if (const RuntimeAreaController* area = GetRuntimeAreaController()) return area->Type();
  return std::nullopt;
}

bool CharacterBehavior::IsInLand(std::string_view landName) {
  const RuntimeLandData* land = GetRuntimeLandData();
  return land && std::string_view(land->LandName()) == landName;
}

// Without a map component the character counts as being in CenterLand.
CharacterBehavior::LandType CharacterBehavior::GetLandType() const {
  return characterMap ? characterMap->landType.Value() : LandType::CenterLand;
}

bool CharacterBehavior::IsStandingOnPVP() {
  // Outside any area the optional is empty and equals none of the three zones, so the answer is
  // false without a separate test.
  const std::optional<CombatZoneType> zone = GetCombatZone();
  return zone == CombatZoneType::PVP || zone == CombatZoneType::PVPArena || zone == CombatZoneType::PVPWithProtection;
}

// Sets the collider only on a real change, so the call can be repeated freely.
void CharacterBehavior::EnableCollider(bool enable) {
  platform::CircleCollider2D* collider = gameObject().GetComponent<platform::CircleCollider2D>();
  if (collider && collider->enabled() != enable) collider->SetEnabled(enable);
}

// True where automation is to be ignored. The one case that gives false is a character in
// CenterLand asking about a cell with a known zone other than Village that lies outside the ignore
// areas.
bool CharacterBehavior::IsInZoneIgnoreAutomation(platform::Vector2Int cell) {
  WorldManager* world = WorldManager::Existing();
  const Vector2 at{static_cast<float>(cell.x), static_cast<float>(cell.y)};
  const bool ignoreAuto = world && world->IsInIgnoreAutoArea(at);
  // Starts as true so that a cell without a zone is treated like a village; the warning below then
  // records it.
  bool villageCell = true;
  if (const std::optional<RuntimeZoneType> zone = world ? world->GetLandZone(cell) : std::nullopt) {
    villageCell = *zone == RuntimeZoneType::Village;
  } else {
    BattleManagerLog::Log(
        KDR::DataModels::BaseModels::GameLogType::Warning,
        userName.Value().str() + " landZone null (" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")");
  }
  return !IsInLand("CenterLand") || villageCell || ignoreAuto;
}

void CharacterBehavior::SetLandType(LandType value) {
  if (!platform::GuardServer("System.Void CharacterBehavior::SetLandType(KDR.DataModels.BaseModels.LandType)")) return;
  if (characterMap) characterMap->SetLandType(value);
}

// The exit rule runs before the enter rule so that the new area has the last word: leaving with
// Reset empties the team, then entering with Clan fills it. Only the server assigns, since teamId
// is synchronised from there.
void CharacterBehavior::OnChangeAreaController(RuntimeAreaController* oldArea, RuntimeAreaController* newArea) {
  if (!isServer()) return;
  if (oldArea) AssignTeamByType(oldArea->OnExitAssignTeamType());
  if (newArea) AssignTeamByType(newArea->OnEnterAssignTeamType());
}

// Applies the present area's enter rule again without an exit. It makes no server test of its own,
// unlike OnChangeAreaController, so it must be called on the side that may write teamId.
void CharacterBehavior::ForceInvokeEnterArea() {
  if (const RuntimeAreaController* area = GetRuntimeAreaController()) AssignTeamByType(area->OnEnterAssignTeamType());
}

// Works out the team a rule would give and writes nothing, which lets CanAttack use it as well. An
// empty optional is not "no team", which is the empty string, but means that a new random team has
// to be made.
std::optional<platform::Str> CharacterBehavior::TeamByType(AssignTeamType type) const {
  switch (type) {
    case AssignTeamType::Reset: return Str("");
    case AssignTeamType::Clan: {
      // A summon takes its summoner's side: the summoner's team, else what the Clan rule gives the
      // summoner, and so on up a chain of summons. For a player "p7" with no team or clan both end
      // at "player_p7", so the two are allies.
      if (IsSummonMob()) {
        if (const CharacterBehavior* summoner = GetSummoner()) {
          Str team = summoner->GetTeamId();
          if (team.empty()) team = summoner->TeamByType(AssignTeamType::Clan).value_or(Str(""));
          if (!team.empty()) return team;
          if (!summoner->clanId->empty()) return summoner->clanId.Value();
          return Str("player_" + summoner->userName.Value());
        }
      }
      if (!clanId->empty()) return clanId.Value();
      // A mob that is not a summon but has a summoner comes here after its own clan, so the clan
      // wins for it, whereas a summon looks to its summoner first.
      if (IsMobBehavior())
        if (const CharacterBehavior* summoner = GetSummoner()) return Str("player_" + summoner->userName.Value());
      if (AsPlayer()) return Str("player_" + userName.Value());
      return teamId.Value();
    }
    case AssignTeamType::Random:
      // A random team already given is kept, so applying the rule again does not change sides in
      // the middle of a stay.
      if (teamId->find("Manual_") != std::string::npos) return teamId.Value();
      return std::nullopt;
    default: return teamId.Value();
  }
}

void CharacterBehavior::AssignTeamByType(AssignTeamType type) {
  if (std::optional<Str> team = TeamByType(type)) {
    // An unchanged team is not written again, which spares the synchronised variable a needless
    // update.
    if (std::string_view(*team) != std::string_view(teamId.Value())) teamId = *team;
  } else {
    // Each character gets an identifier of its own, so those entering an area with the Random rule
    // have no allies there.
    teamId = Str("Manual_" + KDR::DataModel::Utils::DataUtils::GenerateGuid());
  }
}

float CharacterBehavior::GetProtectionTime() const {
  switch (characterType) {
    case CharacterType::Player:
      if (const PlayerBehavior* p = AsPlayer()) return p->protectionTime.Value();
      return 0;
    case CharacterType::Building: {
      const PlayerBehavior* p = AsPlayer();
      // The longer protection holds; the two are not added. With 30 seconds of its own and 120
      // left of the event a building has 120.
      return std::max(p ? p->protectionTime.Value() : 0.0f, GetVillageProtectionEventTime());
    }
    case CharacterType::Mob: return GetMobProtectionTime();
    default: return 0;
  }
}

// Buildings of real clans alone profit from the event; the rest get 0. The remaining time is
// measured by the hub's server clock, and the machine's own UTC clock stands in when there is no
// hub.
float CharacterBehavior::GetVillageProtectionEventTime() const {
  if (characterType != CharacterType::Building ||
      KDR::DataModels::BaseModels::ClanData::IsNoClanOrClanNPC(clanId.Value()))
    return 0;
  const IEventManager* events = platform::Service<IEventManager>::Get();
  if (!events) return 0;
  const KDR::DataModels::BaseModels::IDataHub* hub = platform::Service<KDR::DataModels::BaseModels::IDataHub>::Get();
  const platform::DateTime now = hub ? hub->ServerNow() : platform::DateTime::UtcNow();
  return events->GetRemainingEventSeconds(KDR::DataModels::BaseModels::GameEventId::VillageProtection, now);
}

float CharacterBehavior::GetPreparationTime() const {
  const PlayerBehavior* p = AsPlayer();
  return characterType == CharacterType::Building && p ? p->preparationSafeTime.Value() : 0.0f;
}

// ---- combat eligibility ----

namespace {

bool IsOrcRevengeMob(int32_t mobId) {
  // Relies on the ids lying in one unbroken range with both ends included; any mob id placed
  // between the two constants joins the group.
  return mobId >= GameConst::OGRE_SHAMAN_ID && mobId <= GameConst::WOODEN_STICK_ORC_ID;
}

bool IsPlainMob(const CharacterBehavior* c) { return c && c->IsMobBehavior() && !c->IsSiegeUnit(); }

// Protection time counts only in a PVPWithProtection zone. The same character with time left is
// not held protected by this test in a plain PVP zone.
bool StandsProtected(const CharacterBehavior& c, KDR::DataModels::BaseModels::CombatZoneType zone) {
  return zone == KDR::DataModels::BaseModels::CombatZoneType::PVPWithProtection && c.GetProtectionTime() > 0;
}

}  // namespace

// Null for players, traps and NPCs, and possibly for an unknown mobId. The callers read null as
// "no siege permission" and as "ground".
std::shared_ptr<const CharacterBehavior::Card> CharacterBehavior::GetCombatCard() const {
  if (characterType != CharacterType::Mob && characterType != CharacterType::Building) return nullptr;
  return KDR::DataModels::BaseModels::FindCard(mobId);
}

bool CharacterBehavior::HasMobSiegePermission(const Card* card, bool attack) {
  if (!card || card->equipmentType != KDR::DataModels::BaseModels::EquipmentType::Mob) return false;
  return attack ? card->canAttackSiege : card->canTakeDamageSiege;
}

bool CharacterBehavior::CanAttackSiegeAsMob() const {
  return IsPlainMob(this) && characterType == CharacterType::Mob && HasMobSiegePermission(GetCombatCard().get(), true);
}

bool CharacterBehavior::CanTakeDamageSiegeAsMob() const {
  return IsPlainMob(this) && characterType == CharacterType::Mob && HasMobSiegePermission(GetCombatCard().get(), false);
}

// True means that the pair must not fight. Plain mobs and traps leave each other alone both ways;
// between plain mobs and siege units the mob's card decides, with separate permissions for dealing
// and for taking damage. A missing side gives false, so CanAttack still has to test for null
// itself.
bool CharacterBehavior::IsMobTrapOrSiegeInteraction(const CharacterBehavior* attacker,
                                                    const CharacterBehavior* target) {
  if (!attacker || !target) return false;
  const bool attackerTrap = attacker->characterType == CharacterType::Trap;
  const bool targetTrap = target->characterType == CharacterType::Trap;
  if (IsPlainMob(attacker) && targetTrap) return true;
  if (IsPlainMob(attacker) && target->IsSiegeUnit() && !attacker->CanAttackSiegeAsMob()) return true;
  if (attackerTrap && IsPlainMob(target)) return true;
  if (attacker->IsSiegeUnit() && IsPlainMob(target) && !target->CanTakeDamageSiegeAsMob()) return true;
  return false;
}

// Turns the target's plane into one bit and tests it against the attacker's mask. A target without
// a card stands on the ground and an attacker without one reaches the ground only, so two players
// pass while a player cannot hit an air mob. A plane other than Ground or Air cannot be attacked.
bool CharacterBehavior::CanAttackCombatPlane(const CharacterBehavior& target) const {
  using KDR::DataModels::BaseModels::AttackPlaneMask;
  using KDR::DataModels::BaseModels::CombatPlane;
  const std::shared_ptr<const Card> targetCard = target.GetCombatCard();
  int32_t planeBit = 0;
  if (!targetCard || targetCard->combatPlane == CombatPlane::Ground) {
    planeBit = static_cast<int32_t>(AttackPlaneMask::Ground);
  } else if (targetCard->combatPlane == CombatPlane::Air) {
    planeBit = static_cast<int32_t>(AttackPlaneMask::Air);
  } else {
    return false;
  }
  const std::shared_ptr<const Card> own = GetCombatCard();
  const int32_t mask = static_cast<int32_t>(own ? own->attackPlaneMask : AttackPlaneMask::Ground);
  return (mask & planeBit) != 0;
}

bool CharacterBehavior::HasAutoShield() const {
  if (const PlayerBehavior* p = AsPlayer()) return p->IsAutoShieldActived();
  return characterType == CharacterType::Mob && HasMobAutoShield();
}

// True means blocked, also when the target or the hub is missing. The event is asked first, then
// the attacker's own village, then the target's, so a clan whose village is protected cannot
// attack out of it either.
bool CharacterBehavior::IsBuildingAttackBlockedByVillageProtection(const CharacterBehavior* target) const {
  const IDataHub* hub = platform::Service<IDataHub>::Get();
  if (!target || !hub) return true;
  if (target->GetVillageProtectionEventTime() > 0) return true;
  const bool tournament = hub->IsTournamentServer();
  if (!clanId->empty() && IsUserClan(clanId.Value())) {
    const IDataHub::ClanVillageState own = hub->GetClanVillageState(clanId.Value());
    // On a tournament server the attacker's protection holds during preparation too; elsewhere
    // preparation lifts it.
    if (own.exists && own.hasVillage && own.isProtected && (tournament || !own.isPreparation)) return true;
  }
  if (target->clanId->empty() || !IsUserClan(target->clanId.Value())) return false;
  const IDataHub::ClanVillageState theirs = hub->GetClanVillageState(target->clanId.Value());
  const bool merchandise = target->IsMerchandiseSkillRunning() || IMerchandiseSkill::IsRunningOn(target->gameObject());
  if (!theirs.exists || !theirs.hasVillage || !theirs.isProtected) return false;
  // A running merchandise skill opens the target in both modes. With a protected village in
  // preparation and no such skill, the target is blocked on a tournament server and open
  // elsewhere.
  return tournament ? !merchandise : (!theirs.isPreparation && !merchandise);
}

namespace {

constexpr std::string_view kAreaClashPoolPrefix = "area_clash_pool_";

// Membership in a pool is read from the start of the user name, so names given to other characters
// must not begin with this prefix.
bool IsAreaClashPool(const CharacterBehavior& c) { return c.userName->starts_with(kAreaClashPoolPrefix); }

bool PlayerOrBuilding(const CharacterBehavior& c) {
  return c.characterType == CharacterBehavior::CharacterType::Player ||
         c.characterType == CharacterBehavior::CharacterType::Building;
}

}  // namespace

// A Safe zone separates everyone. A PVE zone separates only players and buildings from each other,
// so a mob and a player can still fight there.
bool CharacterBehavior::ZoneKeepsApart(CombatZoneType zone, const CharacterBehavior& attacker,
                                       const CharacterBehavior& target) {
  if (zone == CombatZoneType::Safe) return true;
  return zone == CombatZoneType::PVE && PlayerOrBuilding(attacker) && PlayerOrBuilding(target);
}

// A cheap first look that needs the attacker's zone alone. True does not promise that CanAttack
// agrees. Pool targets pass in any zone because CanAttack hands them to the clash manager before
// it looks at zones.
bool CharacterBehavior::ZoneMayAllow(CombatZoneType ownZone, const CharacterBehavior& target) const {
  return !ZoneKeepsApart(ownZone, *this, target) || IsAreaClashPool(target);
}

// Asks whether this character may attack the target now; the answer can differ in the other
// direction. A pair must get past every refusal to reach the final true. The target is not const
// because reading its area may refresh its stored land data.
bool CharacterBehavior::CanAttack(CharacterBehavior* target) {
  using KDR::DataModels::BaseModels::CombatZoneType;
  if (target && characterType == CharacterType::Building && target->characterType == CharacterType::Trap) return false;
  if (IsMobTrapOrSiegeInteraction(this, target)) return false;
  if (!target) return false;
  if (const IFinalWarManager* war = platform::Service<IFinalWarManager>::Get())
    if (war->BlocksCombat(*this, *target)) return false;
  const IDataHub* hub = platform::Service<IDataHub>::Get();
  if (!hub || hub->IsMaintenance()) return false;
  if (!isActive || !target->isActive) return false;
  if (IsWatchingAd() || target->IsWatchingAd()) return false;
  if (characterType == CharacterType::Npc || target->characterType == CharacterType::Npc) return false;
  if (GetHealth() < 1 || target->GetHealth() < 1) return false;
  if (!CanAttackCombatPlane(*target)) return false;
  // For a pool target the clash manager's answer is final: zones, protection, shields and teams
  // are not looked at, and without the manager the attack is refused.
  if (IsAreaClashPool(*target)) {
    const IAreaClashManager* clash = platform::Service<IAreaClashManager>::Get();
    return clash && clash->CanAttackAreaClash(*this, *target);
  }
  if (characterType == CharacterType::Player && target->characterType == CharacterType::Building) {
    const std::string_view clan(clanId.Value());
    if (clan.empty() || clan == "Assassin" || clan == "Royal Force") return false;
  }
  // Every check from here refuses alone, so the cheap ones come first: where the two stand settles
  // most pairs (a crowd in a peaceful zone), and the teams, which build names, come last.
  const RuntimeAreaController* ownArea = GetRuntimeAreaController();
  const RuntimeAreaController* targetArea = target->GetRuntimeAreaController();
  // With either side outside any area there is no zone to judge by, so the attack is refused.
  if (!ownArea || !targetArea) return false;
  const CombatZoneType ownZone = ownArea->GetCombatZoneType();
  const CombatZoneType targetZone = targetArea->GetCombatZoneType();
  if (ZoneKeepsApart(ownZone, *this, *target) || ZoneKeepsApart(targetZone, *this, *target)) return false;
  if (PlayerOrBuilding(*this) && PlayerOrBuilding(*target)) {
    // Each side is measured in its own zone, and protection binds both ways: a protected character
    // can neither be attacked nor attack here.
    if (StandsProtected(*this, ownZone) || StandsProtected(*target, targetZone)) return false;
  }
  if (characterType == CharacterType::Player && target->characterType == CharacterType::Mob && target->IsSummonMob()) {
    if (StandsProtected(*this, ownZone) || StandsProtected(*target, targetZone)) return false;
  }
  if (characterType == CharacterType::Mob && target->characterType == CharacterType::Mob) {
    // Mobs leave each other alone unless one of them is a siege unit or the attacker is a mob that
    // may attack other mobs.
    if (!target->IsSiegeUnit() && !IsSiegeUnit() && !(IsMobBehavior() && CanAttackOtherMob())) return false;
  }
  if (characterType == CharacterType::Building && target->characterType == CharacterType::Building) return false;

  const PlayerBehavior* ownPlayer = AsPlayer();
  const PlayerBehavior* targetPlayer = target->AsPlayer();
  // An active auto shield on either player stops the fight, so a shielded player cannot strike
  // from behind the shield.
  if (ownPlayer && targetPlayer && (ownPlayer->IsAutoShieldActived() || targetPlayer->IsAutoShieldActived()))
    return false;
  // A shielded summon counts like a shielded player: it neither harms nor is harmed by players and
  // other summons. Fights between it and an ordinary mob are not stopped here.
  const bool ownShieldedSummon = IsSummonMob() && HasMobAutoShield();
  const bool targetShieldedSummon = target->IsSummonMob() && target->HasMobAutoShield();
  if (targetShieldedSummon && (ownPlayer || IsSummonMob())) return false;
  if (ownShieldedSummon && (targetPlayer || target->IsSummonMob())) return false;
  // This mob is the exception among mobs: a character with an auto shield cannot attack it, and by
  // the next test it cannot attack a shielded player.
  if (target->characterType == CharacterType::Mob && target->mobId == ShieldIgnoringMobId && HasAutoShield())
    return false;
  if (characterType == CharacterType::Mob && mobId == ShieldIgnoringMobId && targetPlayer && target->HasAutoShield())
    return false;
  // The teams the areas' enter rules give, weighed without writing them: the rules are applied
  // where characters enter areas, and a check must not change synchronised state.
  const std::optional<Str> ownTeam = TeamByType(ownArea->OnEnterAssignTeamType());
  const std::optional<Str> targetTeam = target->TeamByType(targetArea->OnEnterAssignTeamType());
  // An empty optional stands for a random team not yet made, which can match nobody, so it does
  // not hinder the attack. An empty own team does not make allies either.
  if (ownTeam && targetTeam && !ownTeam->empty() && std::string_view(*ownTeam) == std::string_view(*targetTeam))
    return false;

  if (target->characterType == CharacterType::Building) {
    // Merchandise buildings skip the clan test and are barred only in a free-for-all arena. Other
    // buildings cannot be attacked by members of NPC clans, except by the Orc Revenge mobs.
    if (target->IsMerchandiseBuilding()) {
      if (target->IsStandingOn(RuntimeAreaType::ArenaFreeForAll)) return false;
    } else if (!clanId->empty() && IsNpcClan(clanId.Value()) &&
               !(characterType == CharacterType::Mob && IsOrcRevengeMob(mobId))) {
      return false;
    }
    // Mobs follow their own building rule and are not asked about village protection; other
    // attackers are.
    if (characterType == CharacterType::Mob) {
      if (!CanAttackBuildingAsMob()) return false;
    } else if (IsBuildingAttackBlockedByVillageProtection(target)) {
      return false;
    }
  }

  return true;
}

// Judges by this character's own state and zone, with no target in hand, so it cannot stand in for
// CanAttack. Outside any area the zone is empty and the answer is false.
bool CharacterBehavior::CanAttackPlayer() {
  using KDR::DataModels::BaseModels::CombatZoneType;
  if (GetHealth() < 1) return false;
  if (const PlayerBehavior* p = AsPlayer(); p && p->IsAutoShieldActived()) return false;
  if (IsSummonMob() && HasMobAutoShield()) return false;
  const std::optional<CombatZoneType> zone = GetCombatZone();
  if (zone == CombatZoneType::PVP || zone == CombatZoneType::PVPArena) return true;
  return zone == CombatZoneType::PVPWithProtection && GetProtectionTime() == 0;
}

bool CharacterBehavior::CanAttackMob() {
  (void)GetHealth();
  (void)GetCombatZone();
  return false;
}

// ---- contacts ----

bool CharacterBehavior::HasEnemy(const CharacterBehavior* other) const {
  // Compares by identity, so two characters with the same name remain two entries.
  return std::any_of(enermies.begin(), enermies.end(),
                     [other](const platform::Ref<CharacterBehavior>& e) { return e.get() == other; });
}

// A host is client and server at once and gets false here, so the contact steps that ask this do
// not run on it.
bool CharacterBehavior::IsLocalPlayerOnClient() const { return isClient() && !isServer() && isLocalPlayer(); }

// Lists the characters touched as possible enemies and, for the local player on a client, opens
// the matching interface. Clan buildings and NPCs return early so that they are not listed; a trap
// is reported to the interface and can still be listed.
void CharacterBehavior::OnTriggerEnter2D(platform::Collider2D& other) {
  CharacterBehavior* target = other.gameObject().GetComponent<CharacterBehavior>();
  if (!target || target == this) return;
  const bool localOnClient = IsLocalPlayerOnClient();
  const bool alive = characterState != CharacterState::Dead;
  if (target->IsTrapBehavior() && localOnClient)
    if (IUIManager* ui = platform::Service<IUIManager>::Get()) ui->OnEnterTrap(target);
  if (target->characterType == CharacterType::Building && localOnClient && alive && IsClanMate(*target)) {
    OnClientLocalPlayerEnterBuilding(target);
    return;
  }
  if (target->characterType == CharacterType::Npc) {
    // An NPC never becomes an enemy.
    if (localOnClient && alive) OnClientLocalPlayerEnterNPC(target);
    return;
  }
  // Mobs filter at the moment of contact, and a target refused now is not tried again until it
  // enters anew. Other kinds list the contact unfiltered, so an entry in the list does not prove
  // that CanAttack holds.
  if (characterType == CharacterType::Mob && !CanAttack(target)) return;
  // A character with several colliders can enter more than once; it is listed a single time.
  if (HasEnemy(target)) return;
  enermies.emplace_back(target);
}

void CharacterBehavior::OnTriggerStay2D(platform::Collider2D& other) {
  if (!IsLocalPlayerOnClient()) return;
  CharacterBehavior* target = other.gameObject().GetComponent<CharacterBehavior>();
  if (!target || !target->IsTrapBehavior()) return;
  // Told again for as long as the contact lasts, so OnEnterTrap must bear repeated calls for the
  // same trap.
  if (IUIManager* ui = platform::Service<IUIManager>::Get()) ui->OnEnterTrap(target);
}

void CharacterBehavior::OnTriggerExit2D(platform::Collider2D& other) {
  CharacterBehavior* target = other.gameObject().GetComponent<CharacterBehavior>();
  if (!target) return;
  // Removed before the client test below, since the list is kept on every side while the rest is
  // interface work for the local player.
  std::erase_if(enermies, [target](const platform::Ref<CharacterBehavior>& e) { return e.get() == target; });
  if (!IsLocalPlayerOnClient()) return;
  IUIManager* ui = platform::Service<IUIManager>::Get();
  if (target->IsTrapBehavior() && ui) ui->OnExitTrap(target);
  if (target->characterType == CharacterType::Npc) {
    if (ui) ui->DisableNpcButton();
  } else if (target->characterType == CharacterType::Building && ui) {
    OnClientLocalPlayerExitBuilding(target);
  }
}

// Without an interface this stops before the quests, so no step is counted in that case.
void CharacterBehavior::OnClientLocalPlayerEnterNPC(CharacterBehavior* target) {
  const std::optional<KDR::DataModels::BaseModels::NpcType> npcType = target ? target->GetNpcType() : std::nullopt;
  if (!npcType) return;
  IUIManager* ui = platform::Service<IUIManager>::Get();
  if (!ui) {
    platform::Debug::LogWarning(
        "[CharacterBehavior] UIManager.instance is null - cannot handle NPC interaction in headless mode");
    return;
  }
  ui->OnEnterNpc(*npcType);
  // The beginner quest's and the main line's meet-NPC steps count at once; the server is told and
  // counts them itself.
  IClientQuestManager* quests = platform::Service<IClientQuestManager>::Get();
  if (!quests) return;
  // Both results are stored before they are joined. Put directly into the condition, a counted
  // beginner step would keep the tutorial step from being counted. One meeting can advance both
  // and still sends a single request.
  const bool beginner = CountMeetNpcStep(quests->beginnerQuest().get(), quests->beginnerQuestData().get(), *npcType);
  const bool tutorial = CountMeetNpcStep(quests->tutorialQuest().get(), quests->tutorialQuestData().get(), *npcType);
  PlayerBehavior* self = AsPlayer();
  if ((beginner || tutorial) && self && isLocalPlayer())
    self->RequestUpdateMeetNPCQuestProgress(*npcType, self->GetApiToken());
}

// Counts one meeting when the current step asks for this NPC and returns whether it did. With a
// required value of 1 the first visit raises the count from 0 to 1 and gives true; the second
// finds it full and gives false. The quest's state is left as it is.
bool CharacterBehavior::CountMeetNpcStep(const KDR::DataModels::BaseModels::Quest* quest,
                                         KDR::DataModels::BaseModels::QuestData* questData,
                                         KDR::DataModels::BaseModels::NpcType npcType) {
  using KDR::DataModels::BaseModels::QuestType;
  if (!quest || !questData || questData->questState == KDR::DataModels::BaseModels::QuestState::Rewarded) return false;
  // The step's level; a quest without levels is its own single step (as the progress check has it).
  std::shared_ptr<KDR::DataModels::BaseModels::QuestLevelData> level;
  if (!quest->levels.IsNull() && !quest->levels.empty()) {
    const int32_t index = questData->questLevel;
    // A level index past the end means that no step is left, so nothing is counted. The negative
    // test comes before the cast, which would turn -1 into a huge index.
    if (index < 0 || static_cast<std::size_t>(index) >= quest->levels.size() || !quest->levels[index]) return false;
    level = quest->levels[static_cast<std::size_t>(index)];
  }
  const QuestType type = level ? level->questType : quest->questType;
  const auto npcRequire = level ? level->npcRequire : quest->npcRequire;
  if (type != QuestType::MeetNPC || npcRequire != npcType || questData->completedStep >= questData->requireValue)
    return false;
  ++questData->completedStep;
  return true;
}

// The NPC button is taken down before the building is looked at, so it goes even when the building
// offers nothing of its own.
void CharacterBehavior::OnClientLocalPlayerEnterBuilding(CharacterBehavior* target) {
  IUIManager* ui = platform::Service<IUIManager>::Get();
  if (ui) ui->DisableNpcButton();
  if (!target || !target->AsPlayer()) return;
  if (!ui) {
    platform::Debug::LogWarning(
        "[CharacterBehavior] UIManager.instance is null - cannot handle Building interaction in headless mode");
    return;
  }
  if (target->mobId == BlessingTowerMobId) ui->OnEnterBlessingTower(target);
}

void CharacterBehavior::OnClientLocalPlayerExitBuilding(CharacterBehavior* target) {
  if (!target || !target->AsPlayer()) return;
  IUIManager* ui = platform::Service<IUIManager>::Get();
  if (!ui) {
    platform::Debug::LogWarning(
        "[CharacterBehavior] UIManager.instance is null - cannot handle Building interaction in headless mode");
    return;
  }
  if (target->mobId == BlessingTowerMobId) ui->OnExitBlessingTower();
}

// ---- presentation ----

int32_t CharacterBehavior::DepthSortingOrder(float bodyY) { return -KDR::Numeric::RoundToInt(bodyY * 10.0f); }

// Shows one icon at most, by rank: ad, arena, protection, wanted. Protection time counts in a
// PVPWithProtection zone or for a building, so a player with 20 seconds left in a PVP zone is
// shown as Wanted.
CharacterBehavior::StatusIcon CharacterBehavior::ChooseStatusIcon(bool watchingAd, bool inArena, bool inBeginnerLand,
                                                                  bool eventProtection, float protectionTime,
                                                                  std::optional<CombatZoneType> zone, bool isBuilding) {
  if (watchingAd) return StatusIcon::WatchAd;
  if (inArena) return StatusIcon::Arena;
  const bool protectedHere = (protectionTime > 0 && (zone == CombatZoneType::PVPWithProtection || isBuilding)) ||
                             zone == CombatZoneType::Safe || zone == CombatZoneType::PVE;
  // The village event takes the protection icon away, except in the beginner land: during it a
  // building in a PVP zone shows Wanted, and one in a PVPWithProtection zone shows nothing.
  if (inBeginnerLand || (!eventProtection && protectedHere)) return StatusIcon::Protection;
  if (zone == CombatZoneType::PVP) return StatusIcon::Wanted;
  return StatusIcon::None;
}

// Searches the children on each call, inactive ones included, and stores nothing, so the callers
// keep the result for the rest of their work. Null when the character has no body.
ICharacterBody* CharacterBehavior::Body() const { return gameObject().GetComponentInChildren<ICharacterBody>(true); }

void CharacterBehavior::SetupVisual() {
  if (!platform::NetworkClient::active()) return;
  ICharacterBody* body = Body();
  // A body out of view is left untouched and its last state is not moved on, so a change made
  // meanwhile is played once it comes into view.
  if (!body || !body->IsInView()) return;
  SetDirection();
  lastPosition = body->Position();
  // The last state is stored after this call because DoAnimation skips a state equal to it; the
  // other way round no change would be played.
  DoAnimation(characterState);
  lastCharacterState = characterState;
  // Characters lower on the screen are drawn in front: y = 2.5 gives -25, y = 1 gives -10, and the
  // higher order lies on top.
  const int32_t order = DepthSortingOrder(body->Position().y);
  if (body->SortingOrder() != order) body->SetSortingOrder(order);
}

void CharacterBehavior::SetDirection() {
  if (!platform::NetworkClient::active()) return;
  // Ordinary buildings do not turn; merchandise buildings move, so they do.
  if (characterType == CharacterType::Building && !IsMerchandiseBuilding()) return;
  if (direction == lastDirection) return;
  ICharacterBody* body = Body();
  platform::Transform* root = body ? body->VisualRoot() : nullptr;
  if (!root) return;
  if (direction == Direction::L) {
    root->localRotation = platform::Quaternion::identity();
    root->SetLocalScale(root->localScale().WithZ(1));
  } else {
    root->localRotation = {0, 1, 0, 0};  // half a turn about the vertical axis
    // Half a turn reverses both x and z. The negative z scale brings the depth back, so the figure
    // is mirrored left to right while its parts keep their order in front of one another.
    root->SetLocalScale(root->localScale().WithZ(-1));
  }
  // Stored only once the turn has been made, so a character whose body was missing is turned on a
  // later call.
  lastDirection = direction;
}

void CharacterBehavior::DoAnimation(CharacterState state) {
  if (!platform::NetworkClient::active()) return;
  ICharacterBody* body = Body();
  // An unchanged state is skipped so that a running animation is not started over.
  if (!body || state == lastCharacterState || !body->IsActive() || !body->HasAnimator() || !body->IsAnimatorActive())
    return;
  switch (state) {
    case CharacterState::Idle: body->PlayAnimation(AnimationHelper::HashIdle); return;
    case CharacterState::Run: body->PlayAnimation(AnimationHelper::HashRun); return;
    case CharacterState::Attack: body->PlayAnimation(AnimationHelper::HashAttack); return;
    case CharacterState::Dead: body->PlayAnimation(AnimationHelper::HashDead); return;
    case CharacterState::OpenChest: body->PlayAnimation(AnimationHelper::HashOpenChest); return;
  }
  // States without a prepared hash are played by their enum name in lower case, so the animator
  // needs a state of that name. The unsigned char parameter keeps tolower within the range it
  // accepts.
  std::string name = KDR::EnumName(state);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  body->PlayAnimation(name);
}

void CharacterBehavior::EnableTargetOutline(CharacterBehavior* target) {
  if (!platform::GuardClient("System.Void CharacterBehavior::EnableTargetOutline(CharacterBehavior)")) return;
  if (!isLocalPlayer() || !target) return;
  if (ICharacterBody* body = target->Body()) body->SetOutline(true);
}

void CharacterBehavior::DisableTargetOutline(CharacterBehavior* target) {
  if (!platform::GuardClient("System.Void CharacterBehavior::DisableTargetOutline(CharacterBehavior)")) return;
  if (!isLocalPlayer() || !target) return;
  if (ICharacterBody* body = target->Body()) body->SetOutline(false);
}

CharacterBehavior::StatusIcon CharacterBehavior::UpdateIcons() {
  // Off the client nothing is worked out and the last chosen icon is returned.
  if (!platform::GuardClient("System.Void CharacterBehavior::UpdateIcons()")) return statusIcon_;
  const bool inArena = IsStandingOn(RuntimeAreaType::Arena) || IsStandingOn(RuntimeAreaType::ArenaFreeForAll);
  const bool inBeginnerLand = IsInLand("BeginnerLand");
  // Called for its effect: it refills the stored land data when the zone is not known yet. The
  // returned value is not needed.
  GetRuntimeZoneType();
  const bool isBuilding = characterType == CharacterType::Building;
  // Handed over separately because GetProtectionTime already includes the event for a building,
  // and the choice could not tell the two kinds apart from the time alone.
  const bool eventProtection = isBuilding && GetVillageProtectionEventTime() > 0;
  statusIcon_ = ChooseStatusIcon(IsWatchingAd(), inArena, inBeginnerLand, eventProtection, GetProtectionTime(),
                                 GetCombatZone(), isBuilding);
  if (ICharacterBody* body = Body()) {
    using Icon = ICharacterBody::Icon;
    // Tired stands beside the chosen icon. The other four are each set on or off in every pass,
    // which takes down the icon shown before.
    body->SetIcon(Icon::Tired, isTired);
    body->SetIcon(Icon::WatchAd, statusIcon_ == StatusIcon::WatchAd);
    body->SetIcon(Icon::Arena, statusIcon_ == StatusIcon::Arena);
    body->SetIcon(Icon::Protection, statusIcon_ == StatusIcon::Protection);
    body->SetIcon(Icon::Wanted, statusIcon_ == StatusIcon::Wanted);
  }
  return statusIcon_;
}
