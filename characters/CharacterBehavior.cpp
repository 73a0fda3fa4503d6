#include "characters/CharacterBehavior.h"

#include <algorithm>
#include <cmath>

#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "characters/PlayerMap.h"
#include "characters/SyncParts.h"
#include "core/utils/Numeric.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {
using KDR::Numeric::WrapAdd;
}

CharacterBehavior::CharacterBehavior() {
  PlayerCallRegistry::RegisterCharacterBehaviorCalls();
  characterName.SetHook([this](const Str& o, const Str& n) { HookCharacterName(o, n); });
  clanId.SetHook([this](const Str& o, const Str& n) { HookClanId(o, n); });
}

CharacterBehavior::~CharacterBehavior() = default;

void CharacterBehavior::NetworkcharacterName(const Str& value) {
  characters::SetWithHostHook(characterName, value, IsHost(),
                              [this](const Str& o, const Str& n) { HookCharacterName(o, n); });
}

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

void CharacterBehavior::OnSerialize(platform::NetworkWriter& writer, bool initialState) {
  characters::WriteSyncPart(writer, {&userName, &characterName, &teamId, &clanId, &arenaId}, syncVarDirtyBits(),
                            initialState);
}

void CharacterBehavior::OnDeserialize(platform::NetworkReader& reader, bool initialState) {
  characters::ReadSyncPart(reader, {&userName, &characterName, &teamId, &clanId, &arenaId}, initialState);
}

PlayerBehavior* CharacterBehavior::AsPlayer() { return dynamic_cast<PlayerBehavior*>(this); }
const PlayerBehavior* CharacterBehavior::AsPlayer() const { return dynamic_cast<const PlayerBehavior*>(this); }
PlayerMap* CharacterBehavior::GetPlayerMap() const {
  return dynamic_cast<PlayerMap*>(characterMap ? characterMap : GetComponent<CharacterMap>());
}

// ---- team and clan ----

platform::Str CharacterBehavior::GetTeamId() const { return teamId.Value(); }

platform::Str CharacterBehavior::GetTeamIdIncludeClanId() const {
  if (!teamId->empty()) return teamId.Value();
  return clanId.Value();
}

bool CharacterBehavior::IsSameTeam(std::string_view targetTeamId) const {
  const Str own = GetTeamId();
  return !own.empty() && std::string_view(own) == targetTeamId;
}
bool CharacterBehavior::IsSameTeam(const CharacterBehavior& other) const { return IsSameTeam(other.GetTeamId()); }

bool CharacterBehavior::IsSameTeamIncludeClan(std::string_view targetTeamId) const {
  const Str own = GetTeamIdIncludeClanId();
  return !own.empty() && std::string_view(own) == targetTeamId;
}
bool CharacterBehavior::IsSameTeamIncludeClan(const CharacterBehavior& other) const {
  return IsSameTeamIncludeClan(other.GetTeamIdIncludeClanId());
}

bool CharacterBehavior::IsClanMate(const CharacterBehavior& target) const {
  return !clanId->empty() && std::string_view(clanId.Value()) == std::string_view(target.clanId.Value());
}

void CharacterBehavior::UpdateClanId(const Str& newClanId) {
  // The area's team rule is applied again once areas exist in this build.
  NetworkclanId(newClanId);
}

bool CharacterBehavior::IsUserClan(std::string_view clanName) {
  return !(clanName.empty() || clanName == "Assassin" || clanName == "Royal Force" || clanName == "Orc Revenge");
}

bool CharacterBehavior::IsClanRaidPlayerClan(std::string_view clanName) {
  // ClanData.IsNoClanOrClanNPC: also any id holding "Orc".
  return IsUserClan(clanName) && clanName.find("Orc") == std::string_view::npos && clanName != "Frost Viking";
}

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
  if (!(duration > 0)) return;
  temporaryInvincibleTime = std::max(temporaryInvincibleTime, platform::Time::time() + duration);
}

bool CharacterBehavior::IsTemporaryInvincible() const { return temporaryInvincibleTime > platform::Time::time(); }

bool CharacterBehavior::ShouldBlockDamageByTemporaryInvincible(const CharacterBehavior* target) const {
  if (!target) return false;
  if (target->IsTemporaryInvincible()) return true;
  return IsTemporaryInvincible() && AsPlayer() && target->AsPlayer();
}

// ---- state and trophies ----

void CharacterBehavior::SetCharacterState(CharacterState value) {
  if (value != CharacterState::Dead && characterState == CharacterState::Dead) trophyDeathSettled = false;
  characterState = value;
}

int32_t CharacterBehavior::GetTrophy() const {
  const PlayerBehavior* p = AsPlayer();
  return p ? p->trophy.Value() : 0;
}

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
#define GAME_PLAYER_MAP_ADDER(Add, Get, Set) \
  void CharacterBehavior::Add(int32_t value) { Set(WrapAdd(Get(), value)); }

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
GAME_PLAYER_MAP_COUNTER(GetChestNumber, SetChestNumber, chestNumber, 0)
GAME_PLAYER_MAP_ADDER(AddChestNumber, GetChestNumber, SetChestNumber)

#undef GAME_PLAYER_MAP_COUNTER
#undef GAME_PLAYER_MAP_ADDER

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

int32_t CharacterBehavior::GetKillBossNumber() const {
  const PlayerMap* m = GetPlayerMap();
  return m ? m->killBossNumber.Value() : killBossNumber;
}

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
  // The body shows the name; bodies come with the appearance subsystem.
}

void CharacterBehavior::HookClanId(const Str&, const Str&) {
  if (characterType == CharacterType::Building || (characterType == CharacterType::Player && isLocalPlayer()))
    OnUpdateStats();
}
