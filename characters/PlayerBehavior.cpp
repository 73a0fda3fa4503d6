#include "characters/PlayerBehavior.h"

#include <openssl/rand.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "characters/PlayerCallRegistry.h"
#include "characters/SyncParts.h"
#include "core/log/BattleManagerLog.h"
#include "events/CharacterEvents.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ObjectPool.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/SideGuards.h"

namespace {

constexpr std::string_view kTargetSyncApiToken =
    "System.Void PlayerBehavior::TargetSyncApiToken(RemoteClient,System.Int32,System.Int32)";
constexpr uint32_t kTargetSyncApiTokenHash = platform::Fnv1a32(kTargetSyncApiToken);

// A fresh token from the cryptographic generator: a peer must not guess the next one. 0 means "no
// token", so it is never issued.
int32_t NewRequestToken() {
  for (;;) {
    uint32_t bits = 0;
    if (RAND_bytes(reinterpret_cast<unsigned char*>(&bits), sizeof bits) != 1)
      throw std::runtime_error("[PlayerBehavior] no random bytes for a request token");
    if (bits != 0) return static_cast<int32_t>(bits);
  }
}

}  // namespace

void PlayerBehavior::RegisterCalls() {
  PlayerCallRegistry::RegisterCharacterBehaviorCalls();
  PlayerCallRegistry::RegisterPlayerBehaviorCalls();
}

PlayerBehavior::PlayerBehavior() {
  RegisterCalls();
  automationState.SetHook([this](AutomationState o, AutomationState n) { HookLocalAutomationState(o, n); });
  shieldCooldownSeconds.SetHook([this](int32_t o, int32_t n) { OnShieldCooldownSynced(o, n); });
}

PlayerBehavior::~PlayerBehavior() = default;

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

void PlayerBehavior::OnShieldCooldownSynced(int32_t, int32_t) {
  // The auto-play companion takes the cooldown; it comes with the automation subsystem.
}

// ---- state ----

void PlayerBehavior::OnSerialize(platform::NetworkWriter& writer, bool initialState) {
  CharacterBehavior::OnSerialize(writer, initialState);
  characters::WriteSyncPart(
      writer,
      {&protectionTime, &preparationSafeTime, &trophy, &jailId, &arenaWinner, &speed, &isWatchingAd, &lastHitTimeForAd,
       &memberRole, &characterRole, &automationState, &shieldCooldownSeconds},
      syncVarDirtyBits(), initialState);
}

void PlayerBehavior::OnDeserialize(platform::NetworkReader& reader, bool initialState) {
  CharacterBehavior::OnDeserialize(reader, initialState);
  characters::ReadSyncPart(
      reader,
      {&protectionTime, &preparationSafeTime, &trophy, &jailId, &arenaWinner, &speed, &isWatchingAd, &lastHitTimeForAd,
       &memberRole, &characterRole, &automationState, &shieldCooldownSeconds},
      initialState);
}

// ---- lifecycle ----

void PlayerBehavior::OnStartServer() {
  CharacterBehavior::OnStartServer();
  isInitialized = true;
  maxDelayHeal = characterType == CharacterType::Building ? 3600.0f : 0.0f;
}

void PlayerBehavior::OnStartClient() {
  CharacterBehavior::OnStartClient();
  if (characterType == CharacterType::Player) maxDelayHeal = 0;
  // Registering with the session manager and asking for the character data wait for the session
  // subsystem; until then the client side starts without them.
}

void PlayerBehavior::Update() {
  if (!isInitialized) return;
  const float dt = platform::Time::deltaTime();
  if (isServer()) ServerApiTokenTick(dt);
  if (!isServer() && !isLocalPlayer()) {
    // Another player's object counts as having its data from the first frame in which more than
    // three seconds have passed since it first ran initialised.
    if (timePlay > 3) isDataInitialized = true;
    timePlay += dt;
  }
}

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

void PlayerBehavior::LoadCharacterBody() {
  if (characterType != CharacterType::Player && characterType != CharacterType::Building) return;
  if (!platform::ObjectPools::Current().HasPool("Characters"))
    platform::Debug::LogWarning(
        "[PlayerBehavior] the object pool \"Characters\" was not found; the client may be running in headless mode");
}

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
  if (!platform::GuardClient(requestSignature)) return false;
  return platform::NetworkClient::isConnected();
}

void PlayerBehavior::EnsureApiTokenInitialized() {
  if (!platform::GuardServer("System.Void PlayerBehavior::EnsureApiTokenInitialized()")) return;
  if (!isServer() || apiTokenCurrent != 0) return;
  apiTokenPrevious = 0;
  apiTokenCurrent = NewRequestToken();
  apiTokenAge_ = 0;
  TargetSyncApiToken(nullptr, apiTokenCurrent, apiTokenPrevious);
}

void PlayerBehavior::ServerApiTokenTick(float deltaTime) {
  if (!platform::GuardServer("System.Void PlayerBehavior::ServerApiTokenTick()")) return;
  if (!connectionToClient()) return;  // no owner to hold a token
  if (apiTokenCurrent == 0) {
    EnsureApiTokenInitialized();
    return;
  }
  apiTokenAge_ += deltaTime;
  if (apiTokenAge_ < ApiTokenRotationSeconds) return;
  apiTokenPrevious = apiTokenCurrent;
  do {
    apiTokenCurrent = NewRequestToken();
  } while (apiTokenCurrent == apiTokenPrevious);
  apiTokenAge_ = 0;
  TargetSyncApiToken(nullptr, apiTokenCurrent, apiTokenPrevious);
}

void PlayerBehavior::ResetApiTokenInternal() {
  apiTokenCurrent = 0;
  apiTokenPrevious = 0;
  apiTokenAge_ = 0;
}

void PlayerBehavior::ResetApiToken() {
  if (!platform::GuardServer("System.Void PlayerBehavior::ResetApiToken()")) return;
  ResetApiTokenInternal();
  EnsureApiTokenInitialized();
}

bool PlayerBehavior::ServerValidateApiToken(int32_t token, std::string_view commandName) const {
  if (!platform::GuardServer("System.Boolean PlayerBehavior::ServerValidateApiToken(System.Int32,System.String)"))
    return false;
  if (token != 0 && (token == apiTokenCurrent || token == apiTokenPrevious)) return true;
  platform::Debug::LogWarning("[PlayerBehavior] " + std::string(commandName) + " from " +
                              std::string(userName.Value()) + " carried a request token that is not valid; refused");
  return false;
}

void PlayerBehavior::TargetSyncApiToken(platform::RemoteClient* target, int32_t current, int32_t previous) {
  SendTargetRpc(target, kTargetSyncApiToken, kTargetSyncApiTokenHash, kCallChannel, current, previous);
}

void PlayerBehavior::UserCode_TargetSyncApiToken(int32_t current, int32_t previous) {
  apiTokenCurrent = current;
  apiTokenPrevious = previous;
  apiTokenInitialized = true;
}

// ---- prices ----

int64_t PlayerBehavior::GetChangeNameCost(int32_t costChangeName, int32_t changeNameNumber) {
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  if (costChangeName <= 0 || changeNameNumber == 0) return 0;
  const int64_t n = changeNameNumber < 0 ? -static_cast<int64_t>(changeNameNumber) : changeNameNumber;
  // n ≤ 2^31, so n² fits; the product with the factor is checked before it is made.
  const int64_t square = n * n;
  if (square > kMax / costChangeName) return kMax;
  return std::min<int64_t>(kMax, square * costChangeName);
}
