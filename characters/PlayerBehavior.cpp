/*
 * Adds to the shared character code what a player object needs: replicated state, the frame tick,
 * the figure, request tokens and placement after a teleport. Update drives the server's steps in a
 * fixed order and ends with the client's. The server issues and rotates a token, tells the client,
 * and accepts the current and the previous one. A teleport is a handshake: the server moves and
 * locks the player, the client follows and reports back, and the server confirms once the lock
 * time has run out.
 */
#include "characters/PlayerBehavior.h"

#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <tuple>

#include "characters/AuthorativePlayerMovement.h"
#include "characters/BuildingBaseCells.h"
#include "characters/CharacterBody.h"
#include "characters/CharacterResourceNames.h"
#include "characters/PlayerCallRegistry.h"
#include "characters/SyncParts.h"
#include "characters/ports/IBuildingSyncBehavior.h"
#include "core/log/BattleManagerLog.h"
#include "core/ports/ISoundManager.h"
#include "core/utils/Numeric.h"
#include "data/ports/ICharacterVisual.h"
#include "data/ports/IDataHub.h"
#include "data/records/Card.h"
#include "data/records/CharacterData.h"
#include "data/records/DataHubQueries.h"
#include "data/records/GameDataConfig.h"
#include "events/CharacterEvents.h"
#include "events/EventDispatcher.h"
#include "events/ports/IPlayerAuto.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/SideGuards.h"
#include "session/ports/IAdManager.h"
#include "ui/ports/IOtherCharacterInfoWindow.h"
#include "world/generation/RuntimeLandData.h"
#include "world/manager/WorldManager.h"
#include "world/view/BuildingBaseBehavior.h"
#include "world/view/MapManager.h"
#include "world/view/MapObject.h"

using KDR::DataModels::BaseModels::IDataHub;

namespace {

// The call is sent with this text and its hash, so changing a single character changes the id it
// travels under.
constexpr std::string_view kTargetSyncApiToken =
    "System.Void PlayerBehavior::TargetSyncApiToken(RemoteClient,System.Int32,System.Int32)";
constexpr uint32_t kTargetSyncApiTokenHash = platform::Fnv1a32(kTargetSyncApiToken);

// A fresh token from the cryptographic generator: a peer must not guess the next one. 0 means "no
// token", so it is never issued.
int32_t NewRequestToken() {
  for (;;) {
    uint32_t bits = 0;
    // A failure of the generator throws instead of falling back on a weaker source, so no
    // predictable token is ever handed out.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(&bits), sizeof bits) != 1)
      throw std::runtime_error("[PlayerBehavior] no random bytes for a request token");
    if (bits != 0) return static_cast<int32_t>(bits);
  }
}

}  // namespace

// Runs in every constructor, so both registrations have to tolerate being repeated.
void PlayerBehavior::RegisterCalls() {
  PlayerCallRegistry::RegisterCharacterBehaviorCalls();
  PlayerCallRegistry::RegisterPlayerBehaviorCalls();
}

PlayerBehavior::PlayerBehavior() {
  RegisterCalls();
  using KDR::DataModels::BaseModels::QuestCategory;
  // AddMobSpecific ignores a category that has no entry, so only the categories seeded here can
  // ever collect mob ids.
  for (QuestCategory category :
       {QuestCategory::Beginner, QuestCategory::DailyQuest, QuestCategory::Achivement,
        QuestCategory::AchievementTeamBattle, QuestCategory::Tutorial, QuestCategory::ClanDailyQuest})
    killMobSpesificMobIds[category];
  automationState.SetHook([this](AutomationState o, AutomationState n) { HookLocalAutomationState(o, n); });
  shieldCooldownSeconds.SetHook([this](int32_t o, int32_t n) { OnShieldCooldownSynced(o, n); });
}

PlayerBehavior::~PlayerBehavior() = default;

void PlayerBehavior::AddMobSpecific(KDR::DataModels::BaseModels::QuestCategory category, int32_t mobId) {
  if (auto it = killMobSpesificMobIds.find(category); it != killMobSpesificMobIds.end()) it->second.push_back(mobId);
}

// Removes one entry, not every equal one. Adding does not check for duplicates, so mob 7 added
// twice and removed once is still listed once.
void PlayerBehavior::RemoveMobSpecific(KDR::DataModels::BaseModels::QuestCategory category, int32_t mobId) {
  auto it = killMobSpesificMobIds.find(category);
  if (it == killMobSpesificMobIds.end()) return;
  if (auto at = std::find(it->second.begin(), it->second.end(), mobId); at != it->second.end()) it->second.erase(at);
}

// On a host, server and client share this object, so no replicated update arrives to fire the hook
// set in the constructor. The setter therefore passes the same hook along together with IsHost().
// Both places must name the same handler.
void PlayerBehavior::NetworkautomationState(AutomationState v) {
  characters::SetWithHostHook(automationState, v, IsHost(),
                              [this](AutomationState o, AutomationState n) { HookLocalAutomationState(o, n); });
}

void PlayerBehavior::NetworkshieldCooldownSeconds(int32_t v) {
  characters::SetWithHostHook(shieldCooldownSeconds, v, IsHost(),
                              [this](int32_t o, int32_t n) { OnShieldCooldownSynced(o, n); });
}

void PlayerBehavior::HookLocalAutomationState(AutomationState oldState, AutomationState newState) {
  PlayerBehaviorRaise::HookLocalAutomationState(oldState, newState, isLocalPlayer());
}

// Only the new value is passed on, and an object without an auto-play component ignores the
// change.
void PlayerBehavior::OnShieldCooldownSynced(int32_t, int32_t newValue) {
  if (IPlayerAuto* playerAuto = GetComponent<IPlayerAuto>()) playerAuto->OnShieldCooldownSynced(newValue);
}

// ---- state ----

namespace {

// The class's synchronised variables in declaration order: the one list both directions use.
std::array<platform::SyncVarBase*, 12> PlayerVars(PlayerBehavior& self) {
  // The order is part of the wire format: a variable inserted in the middle shifts what the other
  // end reads for all later ones unless both ends change together. The size is written out, so it
  // must grow with the list; a larger size without another pointer would leave a null entry.
  return {&self.protectionTime, &self.preparationSafeTime, &self.trophy,
          &self.jailId,         &self.arenaWinner,         &self.speed,
          &self.isWatchingAd,   &self.lastHitTimeForAd,    &self.memberRole,
          &self.characterRole,  &self.automationState,     &self.shieldCooldownSeconds};
}

}  // namespace

void PlayerBehavior::OnSerialize(platform::NetworkWriter& writer, bool initialState) {
  // The base class's part goes first and is read first in OnDeserialize. The stream is read in
  // sequence, so the two methods must keep the same order.
  CharacterBehavior::OnSerialize(writer, initialState);
  characters::WriteSyncPart(writer, PlayerVars(*this), syncVarDirtyBits(), initialState);
}

void PlayerBehavior::OnDeserialize(platform::NetworkReader& reader, bool initialState) {
  CharacterBehavior::OnDeserialize(reader, initialState);
  characters::ReadSyncPart(reader, PlayerVars(*this), initialState);
}

// ---- lifecycle ----

void PlayerBehavior::OnStartServer() {
  CharacterBehavior::OnStartServer();
  // The server counts as initialised without a figure; otherwise Update would stop at its check
  // and never reach the token, land and combat steps.
  isInitialized = true;
  maxDelayHeal = characterType == CharacterType::Building ? 3600.0f : 0.0f;
}

void PlayerBehavior::OnStartClient() {
  CharacterBehavior::OnStartClient();
  // Only the player type is reset here, so on a host a building keeps the 3600 that OnStartServer
  // gave it.
  if (characterType == CharacterType::Player) maxDelayHeal = 0;
  StartCoroutine(LoadMyCharacterDataCoroutine());
}

void PlayerBehavior::Update() {
  // These steps stand before the initialised check, so a placement that is waiting for its lock
  // time keeps counting down even on an object that is not initialised yet.
  if (isServer()) {
    PrefetchServerFrame();
    ServerPlacementTick(platform::Time::deltaTime());
    ServerTellLookFlags();
  }
  QuitTick(platform::Time::deltaTime());
  if (!isInitialized) return;
  const float dt = platform::Time::deltaTime();
  if (isServer()) {
    ServerApiTokenTick(dt);
    // The land is refreshed before the combat tick, so that combat in this frame works with the
    // place the player stands in now.
    RefreshServerLand();
    ServerCombatTick(dt);
  }
  if (!isServer() && !isLocalPlayer()) {
    // Another player's object counts as having its data from the first frame in which more than
    // three seconds have passed since it first ran initialised.
    if (timePlay > 3) isDataInitialized = true;
    timePlay += dt;
  }
  if (isClient()) ClientUpdate();
}

// Compares both flags with the values last told and calls the visual component only on a change,
// although it is asked every frame.
void PlayerBehavior::ServerTellLookFlags() {
  const bool watchingAd = isWatchingAd.Value();
  if (watchingAd == toldWatchingAd_ && isTired == toldTired_) return;
  // Both values are remembered before the component is looked up, so a change counts as told even
  // when the object has no visual component.
  toldWatchingAd_ = watchingAd;
  toldTired_ = isTired;
  if (auto* look = GetComponent<ICharacterVisual>()) look->ServerLookSourcesChanged();
}

namespace {

// Frames between two look-ups for a player whose cell, land id and position did not change.
constexpr int32_t kServerLandRecheckFrames = 30;

}  // namespace

// The server moves the player itself, and nothing else there refreshes where it stands: its land,
// area and zone follow its position, so that the combat checks and the area rules see the place it
// walked to, not the one it logged in at. The look-ups run only when something they depend on
// changed, as every player does this every frame.
void PlayerBehavior::RefreshServerLand() {
  const WorldManager* world = WorldManager::Existing();
  if (!world) return;
  ServerLandSeen& seen = serverLandSeen_;
  const platform::Vector2 at = Position2D();
  const platform::Vector2Int cell{KDR::Numeric::RoundToInt(at.x), KDR::Numeric::RoundToInt(at.y)};
  const std::string_view id = landId.IsNullOrEmpty() ? std::string_view{} : std::string_view(landId);
  // What the player holds, read without the getters' own refresh (a teleport may have changed it).
  const auto held = [&] {
    return std::tuple<const RuntimeLandData*, const RuntimeAreaController*, RuntimeZoneType>{HeldLand(), HeldArea(),
                                                                                             landZoneType};
  };
  // The comparison with the held values notices a change made elsewhere, such as a teleport's own
  // UpdateLandData. It then counts as a new cell, and everything is looked up again.
  const bool unchanged = seen.valid && std::tuple(seen.land, seen.area, seen.zone) == held();
  const bool sameCell = unchanged && cell == seen.cell && id == seen.landId;
  // The counter drops every frame, before the early return, so a player standing still is looked
  // up again after 30 frames. This catches a world that changed around a player who did not move.
  const bool recheck = --seen.recheckIn <= 0;
  if (sameCell && at == seen.position && !recheck) return;

  // Within one cell the last land and zone still hold, and only the area, which depends on the
  // exact position, is asked again below.
  const RuntimeLandData* land = seen.land;
  RuntimeZoneType zone = seen.zone;
  if (!sameCell || recheck) {
    // A land id wins over the cell: the cell finds the land only while the id is empty. The zone
    // is always asked by cell, and it is None without a land.
    land = id.empty() ? world->GetLandData(cell) : world->GetLandData(id);
    zone = land ? world->GetLandZone(cell).value_or(RuntimeZoneType::None) : RuntimeZoneType::None;
    seen.recheckIn = kServerLandRecheckFrames;
  }
  const RuntimeAreaController* area = land ? land->GetAreaController(at) : nullptr;
  // The full update runs only when the look-up disagrees with what the player holds.
  if (std::tuple(land, area, zone) != held()) UpdateLandData(false);

  // What the player holds after the update is stored, not what was looked up. If the two ever
  // differed, storing the look-up would make the next comparison fail and repeat the whole work
  // every frame.
  std::tie(seen.land, seen.area, seen.zone) = held();
  seen.valid = true;
  seen.position = at;
  seen.cell = cell;
  seen.landId.assign(id);
}

// Loads the figure and then the stats, once. Without a figure isInitialized stays false, so a
// later call tries again and Update goes no further than its check until one succeeds.
void PlayerBehavior::Initialize() {
  if (isInitialized) return;
  LoadCharacterBody();
  if (!HasBody()) {
    platform::Debug::LogWarning(
        "[PlayerBehavior] characterBody is null after LoadCharacterBody() - running in headless mode?");
    return;
  }
  OnUpdateStats();
  isInitialized = true;
}

namespace {

constexpr const char* kCharacterBodyPools = "Characters";

}  // namespace

void PlayerBehavior::LoadCharacterBody() {
  if (characterType != CharacterType::Player && characterType != CharacterType::Building) return;
  const bool building = characterType == CharacterType::Building;
  // The argument includes inactive children, so a figure that is present but switched off is found
  // and no second one is spawned.
  CharacterBody* body = gameObject().GetComponentInChildren<CharacterBody>(true);
  // Only a building may fetch its figure from the pool; a player's has to be among its children
  // already.
  if (!body && building) {
    // A building's figure is pooled per card: "<card name> Body" of the pool family "Characters".
    const auto card = KDR::DataModels::BaseModels::FindCard(mobId);
    const std::string name = (card ? card->GetName(0).str() : std::string()) + " Body";
    platform::ObjectPools& pools = platform::ObjectPools::Current();
    // The pool is asked for first, as Spawn would log its own warning for a missing one. The card
    // test also keeps the bare name " Body", left when no card is found, from being used.
    if (card && pools.HasPool(std::string(kCharacterBodyPools) + "/" + name))
      if (platform::GameObject* spawned = CharacterResourceNames::Spawn(kCharacterBodyPools, name)) {
        // The parent is set without keeping the world position, and the local position is then
        // cleared, so the pooled figure stands exactly on the building wherever it was used
        // before.
        spawned->transform().SetParent(&transform(), false);
        spawned->transform().SetLocalPosition({});
        body = spawned->GetComponent<CharacterBody>();
        // A template without a CharacterBody goes back to its pool instead of staying attached as
        // a child nobody uses. The return needs the same family and name as the spawn.
        if (body)
          spawned->SetActive(true);
        else
          CharacterResourceNames::Return(kCharacterBodyPools, name, spawned);
      }
  }
  if (!body) {
    platform::Debug::LogWarning(
        "[PlayerBehavior] the object pool \"Characters\" was not found; the client may be running in headless mode");
    return;
  }
  body->LoadData(this);
  if (!building) return;
  // The sync component is told only after LoadData, when the figure has its character.
  if (IBuildingSyncBehavior* sync = GetComponent<IBuildingSyncBehavior>()) sync->OnClientInitBody();
  BuildingBaseCells::HideUnder(transform().position());
  if (!IsMerchandiseBuilding()) return;
  // The caravan's figure is drawn facing right: the forced turn shows it leaving to the left.
  direction = Direction::L;
  // The last direction is set to the opposite side, so that the two differ when SetDirection runs.
  lastDirection = Direction::R;
  SetDirection();
  lastPosition = body->Position();
}

namespace BuildingBaseCells {

namespace {

// A position past the 32-bit grid, or not a number, names no cell: the cast stays defined and
// finds no base there.
int32_t ToCell(float rounded) {
  constexpr float kHigh = 2147483520.0f;  // the largest float below 2^31
  if (!std::isfinite(rounded) || rounded <= -kHigh || rounded >= kHigh) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(rounded);
}

}  // namespace

platform::Vector2Int UnderBuilding(platform::Vector3 position) {
  return {ToCell(KDR::Numeric::RoundHalfEven(position.x)), ToCell(KDR::Numeric::RoundHalfEven(position.y))};
}

void HideUnder(platform::Vector3 position) {
  const MapManager* map = MapManager::Instance();
  if (!map) return;
  const platform::Vector2Int cell = UnderBuilding(position);
  // A cell without a base is normal and changes nothing.
  if (BuildingBaseBehavior* base = map->GetBuildingBase(cell.x, cell.y)) base->SetDisplay(false);
}

}  // namespace BuildingBaseCells

// Sets the dead state and clears both timers, so that neither the heal delay nor the time out of
// combat carries over from before the death. It changes nothing when called off the server.
void PlayerBehavior::Dead() {
  if (!platform::GuardServer("System.Void PlayerBehavior::Dead()")) return;
  SetCharacterState(CharacterState::Dead);
  delayHealTime = 0;
  outOfCombatTime = 0;
  // Telling the player's arena waits for the arena subsystem.
}

void PlayerBehavior::Log(KDR::DataModels::BaseModels::LogAction logAction, std::string_view description,
                         std::string_view actionObject, std::string_view value) const {
  BattleManagerLog::LogAudit(LogScope::Player, userName.Value(), characterName.Value(), logAction, description,
                             actionObject, value);
}

// ---- request token ----

bool PlayerBehavior::RequestMaySend(std::string_view requestSignature) {
  // The guard gets the signature so that it can name a call made on the wrong side; a client that
  // is merely not connected is turned down without a message from here.
  if (!platform::GuardClient(requestSignature)) return false;
  return platform::NetworkClient::isConnected();
}

void PlayerBehavior::EnsureApiTokenInitialized() {
  if (!platform::GuardServer("System.Void PlayerBehavior::EnsureApiTokenInitialized()")) return;
  // A token that exists is kept, which makes repeated calls harmless: only the first after
  // construction or a reset issues one.
  if (!isServer() || apiTokenCurrent != 0) return;
  apiTokenPrevious = 0;
  apiTokenCurrent = NewRequestToken();
  apiTokenAge_ = 0;
  TargetSyncApiToken(nullptr, apiTokenCurrent, apiTokenPrevious);
}

void PlayerBehavior::ServerApiTokenTick(float deltaTime) {
  if (!platform::GuardServer("System.Void PlayerBehavior::ServerApiTokenTick()")) return;
  // The age does not advance without a connection, so the rotation time counts only while there is
  // a client to hold the token.
  if (!connectionToClient()) return;  // no owner to hold a token
  if (apiTokenCurrent == 0) {
    EnsureApiTokenInitialized();
    return;
  }
  apiTokenAge_ += deltaTime;
  if (apiTokenAge_ < ApiTokenRotationSeconds) return;
  // The old token stays valid for one more period, so a request sent just before the change is
  // still accepted. With A, B and C issued in turn, A passes while B is current and is refused
  // once C is.
  apiTokenPrevious = apiTokenCurrent;
  // A draw equal to the old token would make the rotation change nothing, so it is repeated.
  do {
    apiTokenCurrent = NewRequestToken();
  } while (apiTokenCurrent == apiTokenPrevious);
  apiTokenAge_ = 0;
  TargetSyncApiToken(nullptr, apiTokenCurrent, apiTokenPrevious);
}

// Zeroing the current token is what lets EnsureApiTokenInitialized issue a new one; it does
// nothing while one is set.
void PlayerBehavior::ResetApiTokenInternal() {
  apiTokenCurrent = 0;
  apiTokenPrevious = 0;
  apiTokenAge_ = 0;
}

// Unlike a rotation, a reset drops both tokens at once, so a request still under way with an old
// one is refused.
void PlayerBehavior::ResetApiToken() {
  if (!platform::GuardServer("System.Void PlayerBehavior::ResetApiToken()")) return;
  ResetApiTokenInternal();
  EnsureApiTokenInitialized();
}

bool PlayerBehavior::ServerValidateApiToken(int32_t token, std::string_view commandName) const {
  if (!platform::GuardServer("System.Boolean PlayerBehavior::ServerValidateApiToken(System.Int32,System.String)"))
    return false;
  // Zero is ruled out first because the previous token is 0 until the first rotation, and a
  // request carrying 0 would otherwise match it.
  if (token != 0 && (token == apiTokenCurrent || token == apiTokenPrevious)) return true;
  platform::Debug::LogWarning("[PlayerBehavior] " + std::string(commandName) + " from " +
                              std::string(userName.Value()) + " carried a request token that is not valid; refused");
  return false;
}

void PlayerBehavior::TargetSyncApiToken(platform::RemoteClient* target, int32_t current, int32_t previous) {
  SendTargetRpc(target, kTargetSyncApiToken, kTargetSyncApiTokenHash, kCallChannel, current, previous);
}

// Receives the pair on the client. Both values are replaced together, so the client never mixes
// tokens of two rotations.
void PlayerBehavior::UserCode_TargetSyncApiToken(int32_t current, int32_t previous) {
  apiTokenCurrent = current;
  apiTokenPrevious = previous;
  apiTokenInitialized = true;
}

// ---- prices ----

int64_t PlayerBehavior::GetChangeNameCost(int32_t costChangeName, int32_t changeNameNumber) {
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  if (costChangeName <= 0 || changeNameNumber == 0) return 0;
  // The number is widened before its sign is turned, since the negative of the smallest int32 does
  // not fit in 32 bits. A negative number costs the same as its positive counterpart.
  const int64_t n = changeNameNumber < 0 ? -static_cast<int64_t>(changeNameNumber) : changeNameNumber;
  // n ≤ 2^31, so n² fits; the product with the factor is checked before it is made.
  const int64_t square = n * n;
  // Dividing the limit avoids an overflowing product. Cost 100 with number 5 gives 25 * 100 =
  // 2500; with number 5000 the square 25000000 exceeds 2147483647 / 100 = 21474836, so the price
  // is capped at 2147483647.
  if (square > kMax / costChangeName) return kMax;
  return std::min<int64_t>(kMax, square * costChangeName);
}

IPlayerAuto* PlayerBehavior::AutoPart() const {
  // An object being torn down is asked directly: its components go one by one.
  if (gameObject().IsDestroyed()) return GetComponent<IPlayerAuto>();
  const uint64_t version = gameObject().componentsVersion();
  // The cached pointer holds as long as the object's component list keeps its version. A null
  // result is cached too, so an object without auto-play is not searched on every call.
  if (autoPartVersion_ != version) {
    autoPart_ = GetComponent<IPlayerAuto>();
    autoPartVersion_ = version;
  }
  return autoPart_;
}

bool PlayerBehavior::IsAutoShieldActived() const {
  const IPlayerAuto* playerAuto = AutoPart();
  return playerAuto && playerAuto->IsAutoShieldActived();
}

bool PlayerBehavior::IsAutoMode() const {
  const IPlayerAuto* playerAuto = AutoPart();
  return playerAuto && playerAuto->IsAutoMode();
}

bool PlayerBehavior::IsAnyAutoMode() const {
  // The server goes by the replicated state; anywhere else the auto-play component itself is
  // asked.
  return platform::NetworkServer::active() ? automationState.Value() != AutomationState::None : IsAutoMode();
}

// ---- placement at a new position ----

namespace {

constexpr std::string_view kCmdCompleteSetPosition =
    "System.Void PlayerBehavior::CmdCompleteSetPosition_New(System.Int32,TeleportData/TeleportMode,System.Single)";
constexpr std::string_view kTargetSetPosition = "System.Void PlayerBehavior::TargetSetPosition_Internal(TeleportData)";
constexpr std::string_view kTargetCompleteSetPosition =
    "System.Void PlayerBehavior::TargetCompleteSetPosition_Internal(TeleportData/TeleportMode,System.Boolean)";

bool IsFinite(platform::Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

// The common end of all the teleports, which have checked the target by now. It moves the player
// on the server, locks it there and leaves a pending placement that the client has to confirm.
void PlayerBehavior::TeleportToPosition_Internal(const Str& toLandId, const Str& toAreaId, platform::Vector2 worldPos,
                                                 TeleportMode mode, float lockTimeAfterTele, bool keepAutoMode) {
  if (!platform::GuardServer("System.Void PlayerBehavior::TeleportToPosition_Internal(System.String,System.String,"
                             "Vector2,TeleportData/TeleportMode,System.Single,System.Boolean)"))
    return;
  (void)keepAutoMode;  // auto-play keeps or drops its session itself, once it exists
  // Land and area are set before UpdateLandData below, so that it works with the new place and not
  // the old one.
  landId = toLandId;
  lockAreaId = toAreaId;
  if (auto* movement = GetComponent<AuthorativePlayerMovement>()) {
    movement->SetPosition({worldPos.x, worldPos.y, 0}, 0);
    movement->SetLockMovement(true);  // stale inputs must not move the player before the owner follows
  } else {
    // Without the movement component the object is moved directly, and there is no lock to set.
    transform().SetPosition({worldPos.x, worldPos.y, 0});
  }
  if (IPlayerAuto* playerAuto = GetComponent<IPlayerAuto>())
    playerAuto->BeginTeleportGrace(lockTimeAfterTele, worldPos);
  UpdateLandData(false);
  TeleportData data;
  data.teleportMode = mode;
  data.worldPos = worldPos;
  data.landId = toLandId;
  data.areaId = toAreaId;
  // An infinite lock time would never count down and the player would stay locked, so a value that
  // is not finite becomes 0, as does a negative one.
  data.lockTimeAfterTeleport = std::isfinite(lockTimeAfterTele) ? std::max(lockTimeAfterTele, 0.0f) : 0.0f;
  // A newer teleport replaces one the client has not confirmed yet.
  pendingPlacement_ = data;
  // An earlier placement that was confirmed but is still waiting out its lock time is dropped; its
  // end would otherwise unlock the player before the client has followed the new move.
  confirmingPlacement_.reset();
  TargetSetPosition_Internal(data);
}

bool PlayerBehavior::TeleportToLand(const Str& toLandId, const Str& toAreaId, platform::Vector2 pos,
                                    bool useWorldCoords, TeleportMode mode, float lockTimeAfterTele,
                                    bool keepAutoMode) {
  if (!platform::GuardServer("System.Boolean PlayerBehavior::TeleportToLand(System.String,System.String,Vector2,"
                             "System.Boolean,TeleportData/TeleportMode,System.Single,System.Boolean)"))
    return false;
  WorldManager* world = WorldManager::Existing();
  const RuntimeLandData* land = world ? world->GetLandData(std::string_view(toLandId)) : nullptr;
  // Both refusals come before any change, so false means the player was not moved.
  if (!land || !IsFinite(pos)) return false;
  const platform::Vector2Int centre = land->LandCenter();
  // Without world coordinates the position is an offset from the land's centre: centre (100, 200)
  // and offset (3, -2) give (103, 198).
  const platform::Vector2 worldPos =
      useWorldCoords ? pos : platform::Vector2(static_cast<float>(centre.x), static_cast<float>(centre.y)) + pos;
  TeleportToPosition_Internal(Str(land->LandName()), toAreaId, worldPos, mode, lockTimeAfterTele, keepAutoMode);
  return true;
}

bool PlayerBehavior::TeleportToLand(const Str& toLandId, platform::Vector2 pos, bool useWorldCoords, TeleportMode mode,
                                    float lockTimeAfterTele, bool keepAutoMode) {
  if (!platform::GuardServer("System.Boolean PlayerBehavior::TeleportToLand(System.String,Vector2,System.Boolean,"
                             "TeleportData/TeleportMode,System.Single,System.Boolean)"))
    return false;
  // An empty area id means that the player is locked to no area at the target.
  return TeleportToLand(toLandId, Str(""), pos, useWorldCoords, mode, lockTimeAfterTele, keepAutoMode);
}

bool PlayerBehavior::TeleportToArea(const Str& areaId, platform::Vector2 pos, bool useWorldCoords, TeleportMode mode,
                                    float lockTimeAfterTele, bool keepAutoMode) {
  if (!platform::GuardServer("System.Boolean PlayerBehavior::TeleportToArea(System.String,Vector2,System.Boolean,"
                             "TeleportData/TeleportMode,System.Single,System.Boolean)"))
    return false;
  RuntimeLandData* land = GetRuntimeLandData();
  // The area is searched only in the land the player is in now; an area of another land is not
  // found and the call returns false.
  const RuntimeAreaController* area = land ? land->GetAreaController(std::string_view(areaId)) : nullptr;
  if (!area || !IsFinite(pos)) return false;
  // Here the offset counts from the area's position, not from the land's centre.
  const platform::Vector2 worldPos = useWorldCoords ? pos : area->Position() + pos;
  TeleportToPosition_Internal(Str(land->LandName()), areaId, worldPos, mode, lockTimeAfterTele, keepAutoMode);
  return true;
}

bool PlayerBehavior::TeleportInCurrent(platform::Vector2 pos, bool useWorldCoords, TeleportMode mode,
                                       float lockTimeAfterTele, bool keepAutoMode) {
  if (!platform::GuardServer("System.Boolean PlayerBehavior::TeleportInCurrent(Vector2,System.Boolean,"
                             "TeleportData/TeleportMode,System.Single,System.Boolean)"))
    return false;
  RuntimeLandData* land = GetRuntimeLandData();
  if (!land || !IsFinite(pos)) return false;
  const platform::Vector2Int centre = land->LandCenter();
  const platform::Vector2 worldPos =
      useWorldCoords ? pos : platform::Vector2(static_cast<float>(centre.x), static_cast<float>(centre.y)) + pos;
  // The locked area is passed on unchanged: moving within the current place does not free the
  // player from its area.
  TeleportToPosition_Internal(Str(land->LandName()), lockAreaId, worldPos, mode, lockTimeAfterTele, keepAutoMode);
  return true;
}

// Frees the player from its area by passing an empty area id while it stays in the same land. The
// target is the given position or, without one, the position in the stored record.
bool PlayerBehavior::TeleportExitCurrentArea(std::optional<platform::Vector2> pos, bool useWorldCoords,
                                             TeleportMode mode, float lockTimeAfterTele, bool keepAutoMode) {
  if (!platform::GuardServer("System.Boolean PlayerBehavior::TeleportExitCurrentArea(System.Nullable`1<Vector2>,"
                             "System.Boolean,TeleportData/TeleportMode,System.Single,System.Boolean)"))
    return false;
  RuntimeLandData* land = GetRuntimeLandData();
  if (!land) return false;
  platform::Vector2 target;
  if (pos) {
    if (!IsFinite(*pos)) return false;
    const platform::Vector2Int centre = land->LandCenter();
    target =
        useWorldCoords ? *pos : platform::Vector2(static_cast<float>(centre.x), static_cast<float>(centre.y)) + *pos;
  } else {
    // Where the stored record last had the player: before the area took it in.
    IDataHub* hub = platform::Service<IDataHub>::Get();
    const auto record = hub ? hub->GetCharacterData(GetUserName()) : nullptr;
    // Without a data hub, a record or finite coordinates there is no place to go back to, so the
    // player stays in the area.
    if (!record || !IsFinite({record->posX, record->posY})) return false;
    target = {record->posX, record->posY};
  }
  // The target is clamped to the land, as neither a given nor a stored position has to lie inside
  // it.
  TeleportToPosition_Internal(Str(land->LandName()), Str(""), land->ClampLandPosition(target), mode, lockTimeAfterTele,
                              keepAutoMode);
  return true;
}

void PlayerBehavior::TargetSetPosition_Internal(const TeleportData& teleportData) {
  SendTargetRpc(nullptr, kTargetSetPosition, platform::Fnv1a32(kTargetSetPosition), kCallChannel, teleportData);
}

void PlayerBehavior::CmdCompleteSetPosition_New(int32_t apiToken, TeleportMode mode, float lockTimeAfterTele) {
  SendCommand(kCmdCompleteSetPosition, platform::Fnv1a32(kCmdCompleteSetPosition), kCallChannel, true, apiToken, mode,
              lockTimeAfterTele);
}

void PlayerBehavior::TargetCompleteSetPosition_Internal(TeleportMode mode, bool exitArenaWatchMode) {
  SendTargetRpc(nullptr, kTargetCompleteSetPosition, platform::Fnv1a32(kTargetCompleteSetPosition), kCallChannel, mode,
                exitArenaWatchMode);
}

void PlayerBehavior::UserCode_TargetSetPosition_Internal(TeleportData teleportData) {
  // Dropped before anything changes and without a report, so a broken position reaches neither the
  // movement nor the land look-up.
  if (!IsFinite(teleportData.worldPos)) {
    platform::Debug::LogError("[PlayerBehavior] a placement whose position is not a number was dropped");
    return;
  }
  if (auto* movement = GetComponent<AuthorativePlayerMovement>()) {
    // The lock comes before the snap, so that no local input moves the player between the two.
    movement->SetLockMovement(true);
    movement->SnapClientState(teleportData.worldPos);
  }
  // As on the server, land and area are in place before the land data is updated.
  landId = teleportData.landId;
  lockAreaId = teleportData.areaId;
  if (teleportData.teleportMode == TeleportMode::Normal)
    if (MapManager* map = MapManager::Instance()) map->ResetMap();
  // Pets follow their owner once pets exist.
  if (WorldManager::Existing()) UpdateLandData(false);
  if (teleportData.teleportMode == TeleportMode::Normal) {
    // The token is 0 because the server checks it only for an arena placement.
    CmdCompleteSetPosition_New(0, TeleportMode::Normal, teleportData.lockTimeAfterTeleport);
  } else {
    // An arena placement is reported only with a session present, and with the real token.
    if (!platform::Service<ISession>::Get()) return;
    CmdCompleteSetPosition_New(GetApiToken(), TeleportMode::Arena, teleportData.lockTimeAfterTeleport);
  }
}

// Accepts the client's report that it has followed a teleport. The lock time in the command is
// ignored; the server counts with the one it stored itself.
void PlayerBehavior::UserCode_CmdCompleteSetPosition_New(int32_t apiToken, TeleportMode mode, float) {
  // The first accepted report clears the pending placement, so a repeated one ends here, as does
  // one that no teleport asked for.
  if (!pendingPlacement_) {
    platform::Debug::LogWarning("[PlayerBehavior] " + std::string(CharacterBehavior::userName.Value()) +
                                " reported a placement the server did not send; ignored");
    return;
  }
  // Without this check an arena placement could be reported as a normal one, which would skip the
  // token and have the player unlocked.
  if (mode != pendingPlacement_->teleportMode) {
    platform::Debug::LogWarning("[PlayerBehavior] " + std::string(CharacterBehavior::userName.Value()) +
                                " reported a placement of another kind; ignored");
    return;
  }
  if (mode == TeleportMode::Arena && !ServerValidateApiToken(apiToken, "CmdCompleteSetPosition_New")) return;
  // The record moves from pending to confirming, so a placement is in one state at a time.
  confirmingPlacement_ = pendingPlacement_;
  pendingPlacement_.reset();
  confirmIn_ = confirmingPlacement_->lockTimeAfterTeleport;
  // A tick of zero length finishes a placement without lock time within this call. With 2 seconds
  // it changes nothing, and Update counts the rest down.
  ServerPlacementTick(0);
}

void PlayerBehavior::ServerPlacementTick(float dt) {
  if (!confirmingPlacement_) return;
  confirmIn_ -= dt;
  if (confirmIn_ > 0) return;
  // The mode is read first, because the next line destroys the record. Clearing it also makes the
  // end of the lock time happen once.
  const TeleportMode mode = confirmingPlacement_->teleportMode;
  confirmingPlacement_.reset();
  // An arena placement stays locked until the arena releases the player.
  if (mode == TeleportMode::Normal)
    if (auto* movement = GetComponent<AuthorativePlayerMovement>()) movement->SetLockMovement(false);
  // The flag is false here, so for an arena placement the client takes no action on this message.
  TargetCompleteSetPosition_Internal(mode, false);
}

void PlayerBehavior::UserCode_TargetCompleteSetPosition_Internal(TeleportMode mode, bool exitArenaWatchMode) {
  if (mode == TeleportMode::Normal) {
    // The client set a lock of its own when it was placed, so it has to be released here as well
    // as on the server.
    if (auto* movement = GetComponent<AuthorativePlayerMovement>()) movement->SetLockMovement(false);
    return;
  }
  if (!exitArenaWatchMode) return;
  if (IUIManager* ui = platform::Service<IUIManager>::Get()) ui->ExitArenaWatchMode();
}

// ---- replies around death, movement and tile hits ----

void PlayerBehavior::UserCode_RpcGetOtherEquipments(
    platform::RemoteClient*, platform::List<std::shared_ptr<KDR::DataModels::BaseModels::Equipment>> otherEquipments) {
  // The list is kept even when no window is open to show it.
  lastOtherEquipments_ = std::move(otherEquipments);
  IUIManager* ui = platform::Service<IUIManager>::Get();
  IOtherCharacterInfoWindow* window = ui ? ui->FindViewWith<IOtherCharacterInfoWindow>() : nullptr;
  if (!window || !window->IsOtherCharacterInfoOpen()) return;
  std::vector<std::shared_ptr<KDR::DataModels::BaseModels::Equipment>> items;
  // Null entries are left out, so the window gets only items that exist.
  for (const auto& item : lastOtherEquipments_)
    if (item) items.push_back(item);
  window->RequestGetOtherEquipmentsCallback(items);
}

void PlayerBehavior::UserCode_RpcHitMap(platform::RemoteClient*, platform::Vector2Int mapPos, int16_t health) {
  MapManager* map = MapManager::Instance();
  if (!map) return;
  // Tiles are found by a text key made of both coordinates: (12, -3) becomes "12_-3". A hit on a
  // tile that is not on the map is ignored.
  MapObject* tile = map->GetMapObject(std::to_string(mapPos.x) + "_" + std::to_string(mapPos.y));
  if (!tile) return;
  // The new health is stored before the tile reloads, so that the reload can show it.
  map->SetTileHealth(mapPos, health);
  tile->LoadData(true);
  // The sound list must not be empty, as the random index would then point past its end.
  if (ISoundManager* sound = platform::Service<ISoundManager>::Get(); sound && !hitBlockSounds.empty())
    sound->PlayUISound(hitBlockSounds[static_cast<std::size_t>(
                           platform::Random::Range(0, static_cast<int32_t>(hitBlockSounds.size())))],
                       0);
  const platform::Vector3 at = tile->transform().position();
  EventDispatcher::Raise(CharacterBehaviorEvents::OnSendMapPosition{at});
  // The roll is 0 to 99 and must be below adRate: a rate of 25 offers an ad on about a quarter of
  // the hits, 0 on none and 100 on each.
  const int32_t roll = platform::Random::Range(0, 100);
  const KDR::DataModels::BaseModels::IDataHub* hub = platform::Service<KDR::DataModels::BaseModels::IDataHub>::Get();
  const auto config = hub ? hub->GetGameDataConfig() : nullptr;
  if (IAdManager* ads = platform::Service<IAdManager>::Get(); ads && config && roll < config->adRate) ads->OfferAd();
}
