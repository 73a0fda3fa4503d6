#pragma once
// The networked object of one player (also used, with the character type Building, for clan
// buildings and the clan merchandise caravan). It carries the character's state as synchronised
// variables, the request token its client sends with every command, and the player object's whole
// table of remote calls (PlayerCallRegistry).
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "characters/CharacterBehavior.h"
#include "core/log/LogTypes.h"
#include "data/records/PlayerActionRecords.h"
#include "net/ports/IPlayerBehavior.h"
#include "platform/engine/Vector.h"

namespace platform {
class RemoteClient;
}

class PlayerBehavior : public CharacterBehavior, public IPlayerBehavior {
 public:
  using AutomationState = KDR::DataModels::BaseModels::AutomationState;
  using CharacterRole = KDR::DataModels::BaseModels::CharacterRole;

  static constexpr float WATCH_AD_HIT_COOLDOWN = 30.0f;
  static constexpr float FarmNavigationArrivalDistance = 0.35f;
  static constexpr float captchaTimeThreshold = 30800.0f;
  static constexpr int32_t ClanBuildingFootprintHalfSize = 1;
  static constexpr float MergeRarePoint = 6.0f;
  static constexpr float MergeEpicPoint = 18.0f;
  static constexpr float MergeLegendaryPoint = 35.0f;
  static constexpr float InventorySlotReloadThrottleSeconds = 0.075f;
  static constexpr float IngredientSlotReloadThrottleSeconds = 0.075f;
  // Game seconds a request token stays current before the server rotates it; the one before stays
  // valid for one more period, so a command already on its way is not refused.
  static constexpr float ApiTokenRotationSeconds = 300.0f;

  PlayerBehavior();
  ~PlayerBehavior() override;
  std::string GetUserName() const override { return userName.Value().str(); }

  // ---- request token (plain fields, not synchronised) ----
  bool apiTokenInitialized = false;
  int32_t apiTokenCurrent = 0;
  int32_t apiTokenPrevious = 0;

  // ---- synchronised state (dirty bits 0x20 to 0x10000, after the character base's) ----
  platform::SyncVar<float> protectionTime{this, 0.0f};
  platform::SyncVar<float> preparationSafeTime{this, 0.0f};
  platform::SyncVar<int32_t> trophy{this, 0};
  platform::SyncVar<int32_t> jailId{this, -1};
  platform::SyncVar<bool> arenaWinner{this, false};
  platform::SyncVar<float> speed{this, 0.0f};
  platform::SyncVar<bool> isWatchingAd{this, false};
  platform::SyncVar<double> lastHitTimeForAd{this, -999.0};
  platform::SyncVar<MemberRole> memberRole{this, MemberRole::Member};
  platform::SyncVar<CharacterRole> characterRole{this, CharacterRole::Player};
  platform::SyncVar<AutomationState> automationState{this, AutomationState::None};
  platform::SyncVar<int32_t> shieldCooldownSeconds{this, -1};

  void NetworkprotectionTime(float v) { protectionTime = v; }
  void NetworkpreparationSafeTime(float v) { preparationSafeTime = v; }
  void Networktrophy(int32_t v) { trophy = v; }
  void NetworkjailId(int32_t v) { jailId = v; }
  void NetworkarenaWinner(bool v) { arenaWinner = v; }
  void Networkspeed(float v) { speed = v; }
  void NetworkisWatchingAd(bool v) { isWatchingAd = v; }
  void NetworklastHitTimeForAd(double v) { lastHitTimeForAd = v; }
  void NetworkmemberRole(MemberRole v) { memberRole = v; }
  void NetworkcharacterRole(CharacterRole v) { characterRole = v; }
  void NetworkautomationState(AutomationState v);
  void NetworkshieldCooldownSeconds(int32_t v);

  // ---- plain fields, in declaration order (those of the companions come with their subsystems) ----
  double lastWatchAdProtectionStartTime = -999.0;
  PlayerRole playerRole = PlayerRole::Player;
  Str createdDate = Str("");
  bool isNetworkRolePending = false;
  float timeQuit = 0;
  bool isQuiting = false;
  bool isHaveLoginSeasonPass = false;
  float timeWatchAd = 0;
  float saveTime = 0;
  float protectionSendTime = 0;
  int32_t numberAdLimited = 0;
  int32_t seasonQMShop = 0;
  platform::Vector2Int lastBlockId{};
  int32_t idleFrame = 0;
  int32_t numberRollSeasonEvent = 0;
  int32_t numberRollSeasonEventFree = 0;
  platform::List<Str> currenOrderIds{};
  float deadTime = 0;
  float seasonTimePlay = 0;
  float totalTimePlay = 0;
  float todayTimePlay = 0;
  bool isDead = false;
  float maxDelayHeal = 60.0f;
  float timePlay = 0.0f;
  Str ipAddress = Str("");
  Str platform = Str("");
  Str version = Str("");
  bool isBanned = false;
  // The password hash the login carried, never a plain password; it never reaches a log line.
  Str password = Str("");
  float timeCheckDailyReset = 0;
  float timeCheckReviveClanVillage = 3600.0f;
  bool isProtected = true;
  int32_t equipmentScore = 0;
  float greenDamage = 0, undeadDamage = 0, whiteDamage = 0;
  bool isPlayerInfoLoaded = false;
  platform::List<Str> activationCodes{};
  platform::List<Str> claimedSocialRewards{};
  int32_t wrongCode = 0;
  float revivedHP = 0.0f;
  Str lastTimeForgotPasscode = Str("");
  Str lastTimeOTP = Str("");
  float outOfCombatTime = 0.0f;
  float jailTime = 0;
  Str lastTimeAddReviveClanVillage = Str("");
  Str currentServer = Str("");
  bool leaveClosedEventLandOnLogin = false;
  bool autoShieldCooldownPaused = false;
  bool haveVipAutoShield = false;
  float newCaptchaTime = 0;
  float maxCaptchaTime = 120;
  int32_t totalCaptcha = 0, totalWrongCaptcha = 0, totalCorrectCaptcha = 0, currentWrongCaptcha = 0;
  platform::List<int32_t> rollSkinCosmeticResult{};
  double lastTrapRepairRequestTime = -std::numeric_limits<double>::infinity();
  platform::Vector3 lastCachePosition{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                                      0};
  bool pendingInventorySlotReload = false, pendingInventorySlotReloadForce = false;
  bool inventorySlotReloadRoutineRunning = false;
  float lastInventorySlotReloadTime = -999;
  bool pendingIngredientSlotReload = false, pendingIngredientSlotReloadForce = false;
  bool ingredientSlotReloadRoutineRunning = false;
  float lastIngredientSlotReloadTime = -999;

  bool IsRevived() const { return revivedHP > 0; }
  int32_t IdleFrames() const { return idleFrame; }
  float ProtectionSendTime() const { return protectionSendTime; }
  float MaxDelayHeal() const { return maxDelayHeal; }
  float OutOfCombatTime() const { return outOfCombatTime; }

  // ---- lifecycle ----
  void OnStartServer() override;
  void OnStartClient() override;
  void Update() override;
  void Initialize() override;
  // Finds or spawns the body; bodies come with the appearance subsystem, so this build has none.
  void LoadCharacterBody();
  // Server: the kill handling marks the player dead.
  void Dead();
  bool HasBody() const { return false; }

  void OnSerialize(platform::NetworkWriter& writer, bool initialState) override;
  void OnDeserialize(platform::NetworkReader& reader, bool initialState) override;

  // Server audit points: one audit record for this player (user and character name) through the
  // log hub's audit sink; the texts go on unchanged.
  void Log(KDR::DataModels::BaseModels::LogAction logAction, std::string_view description,
           std::string_view actionObject, std::string_view value) const;

  // ---- request token ----
  // What the client puts into a command's `apiToken`: the current token, else the previous one.
  int32_t GetApiToken() const { return apiTokenCurrent != 0 ? apiTokenCurrent : apiTokenPrevious; }
  // Server: issues the first token of this object (once) and sends it to the owner.
  void EnsureApiTokenInitialized();
  // Server, every frame: rotates the token when its period has passed.
  void ServerApiTokenTick(float deltaTime);
  // Server: forgets both tokens without telling the client.
  void ResetApiTokenInternal();
  // Server: forgets both tokens and issues a fresh one to the owner.
  void ResetApiToken();
  // Server: whether a command's token is one this object issued and still accepts. 0 never is.
  // A refusal is logged with the command's name, never with the token.
  bool ServerValidateApiToken(int32_t token, std::string_view commandName) const;
  // Server: sends the pair to `target` (null: the owner).
  void TargetSyncApiToken(platform::RemoteClient* target, int32_t current, int32_t previous);
  // Client body of the reply: takes the pair as it comes.
  void UserCode_TargetSyncApiToken(int32_t current, int32_t previous);

  // ---- prices ----
  // Rename price: `costChangeName` × n², n the character's rename count. Worked in 64 bits and
  // held to [0, INT32_MAX]: a large count or factor must not wrap into a small or negative price.
  static int64_t GetChangeNameCost(int32_t costChangeName, int32_t changeNameNumber);

  // ---- change hooks ----
  void HookLocalAutomationState(AutomationState oldState, AutomationState newState);
  void OnShieldCooldownSynced(int32_t oldValue, int32_t newValue);

  // The request wrapper of a command, as windows and managers call it: with no active client a
  // warning that names the wrapper's own signature; with a client that is not connected nothing;
  // else the command goes out on the reliable channel, requiring authority.
  template <class... A>
  void SendRequest(std::string_view requestSignature, std::string_view commandSignature, const A&... args) {
    if (!RequestMaySend(requestSignature)) return;
    SendCommand(commandSignature, platform::Fnv1a32(commandSignature), kCallChannel, true, args...);
  }

  // Registers the class's remote calls once per process (PlayerCallRegistry).
  static void RegisterCalls();

 private:
  // Every remote call of the player object travels on the reliable channel.
  static constexpr int kCallChannel = 0;
  static bool RequestMaySend(std::string_view requestSignature);

  float apiTokenAge_ = 0;
};
