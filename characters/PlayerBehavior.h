#pragma once
// The networked object of one player (also used, with the character type Building, for clan
// buildings and the clan merchandise caravan). It carries the character's state as synchronised
// variables, the request token its client sends with every command, and the player object's whole
// table of remote calls (PlayerCallRegistry).
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "characters/CharacterBehavior.h"
#include "characters/CharacterExtension.h"
#include "characters/LandTeleportRules.h"
#include "core/log/LogTypes.h"
#include "core/utils/Signal.h"
#include "data/records/AccountInfo.h"
#include "data/records/ChatRecords.h"
#include "data/records/Equipment.h"
#include "data/records/NoticeRecords.h"
#include "data/records/PlayerActionRecords.h"
#include "data/records/QuestReciveCondition.h"
#include "data/records/ShopRecords.h"
#include "net/ports/IPlayerBehavior.h"
#include "platform/engine/Vector.h"
#include "platform/replication/NetworkManager.h"
#include "platform/routines/Routine.h"

class AuthorativePlayerMovement;
class IPlayerAuto;
namespace platform {
class Collider2D;
class RemoteClient;
}  // namespace platform
namespace KDR::DataModels::BaseModels {
struct CharacterHistoryContext;
struct EquipmentInSet;
struct GameDataConfig;
struct ServerInfo;
struct StatData;
struct QuestData;
class IDataHub;
struct InitMailDatasResponse;
struct GetQuestEvent;
struct MarketOrderPage;
enum class NpcType : int32_t;
}  // namespace KDR::DataModels::BaseModels
struct GameEventData;  // data/records/SeasonRecords.h
class ILocalPlayer;
class ICharacterItems;
enum class ItemContainerKind : int32_t;

class ChestBehavior;
class MapItemBehavior;
class MapObject;
class ZoneBehavior;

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
  bool IsDataInitialized() const override { return isDataInitialized; }
  // What the map's chests and the server's services read of the live player.
  bool IsWatchingAd() const override { return CharacterBehavior::IsWatchingAd(); }
  bool IsAlive() const override { return CharacterExtension::IsAlive(this); }
  platform::Vector2 Position() const override { return Position2D(); }
  // What tile loot reads of the live player: its names, the rates of its last stat refresh (1 and
  // above; the VIP bonuses of its record included), the first session of a new character, the
  // protection left.
  std::string GetCharacterName() const override { return characterName.Value().str(); }
  std::string GetClanId() const override { return clanId.Value().str(); }
  float GoldRate() const override { return goldRate; }
  float DiamondRate() const override { return diamondRate; }
  float IngredientRate() const override { return ingredientRate; }
  int32_t GetDiamondRate() override { return CharacterBehavior::GetDiamondRate(); }
  bool IsNew() const override { return isNew; }
  float ProtectionTime() const override { return protectionTime.Value(); }
  // Server: the key's owner opened the chest; what it holds is given by the rewards' chest
  // opening where the server binds one, else nothing is given.
  void LogicOpenChest(ChestBehavior& chest, KeyBehavior& key) override;
  // Server: the life of the connection as the session services keep it.
  PlayerSessionState playerSessionState() const override { return sessionState_; }
  DisconnectReason lastDisconnectReason() const override { return disconnectReason_; }
  void SetSessionState(PlayerSessionState state, DisconnectReason reason) override {
    sessionState_ = state;
    disconnectReason_ = reason;
  }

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

  // ---- quest kill tracking (server): per category, the mob ids its kill-specific quests count;
  // made with empty lists for Beginner, DailyQuest, Achivement, AchievementTeamBattle, Tutorial
  // and ClanDailyQuest.
  std::map<KDR::DataModels::BaseModels::QuestCategory, std::vector<int32_t>> killMobSpesificMobIds;
  // Appends the id to the category's list when the map has the category (duplicates kept).
  void AddMobSpecific(KDR::DataModels::BaseModels::QuestCategory category, int32_t mobId);
  // Removes the first occurrence of the id, when present.
  void RemoveMobSpecific(KDR::DataModels::BaseModels::QuestCategory category, int32_t mobId);

  // ---- stat refresh and bag-window reloads (PlayerBehaviorStats.cpp, PlayerBehaviorSlotReload.cpp)
  // Rebuilds the stats from the worn items, collections, buffs and effects, then the caps, the
  // combat values (compressed), the rates and the tile damage.
  void OnUpdateStats() override;
  // The effects component's largest effect on the stat; 0 without one.
  float GetEffectMax(KDR::DataModels::BaseModels::StatType statType) const;
  // Client, local player: many requests in one frame make one window reload at its end, at most
  // one every 0.075 s of unscaled time unless forced.
  void RequestInventorySlotReload(bool force);
  void RequestIngredientSlotReload(bool force);
  platform::Routine CoFlushInventorySlotReload();
  platform::Routine CoFlushIngredientSlotReload();
  // The auto-play component's answers; false without one.
  bool IsAutoShieldActived() const;
  bool IsAutoMode() const;
  int32_t IdleFrames() const { return idleFrame; }
  float ProtectionSendTime() const { return protectionSendTime; }
  float MaxDelayHeal() const { return maxDelayHeal; }
  float OutOfCombatTime() const { return outOfCombatTime; }

  // ---- lifecycle ----
  void OnStartServer() override;
  void OnStartClient() override;
  void Update() override;
  void Initialize() override;
  // Binds the body (a building's from the pool family "Characters"); its synchroniser follows.
  void LoadCharacterBody();
  // Server: the kill handling marks the player dead.
  void Dead();
  bool HasBody() const { return Body() != nullptr; }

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

  // ---- placement at a new position (server decides, client snaps and reports, server confirms) ----
  using TeleportData = KDR::DataModels::BaseModels::TeleportData;
  using TeleportMode = TeleportData::TeleportMode;
  // Server: moves the player to `worldPos` in that land and area, locks its movement and asks the
  // owner to follow; the owner's report is awaited before anything else is accepted.
  void TeleportToPosition_Internal(const Str& landId, const Str& areaId, platform::Vector2 worldPos, TeleportMode mode,
                                   float lockTimeAfterTele, bool keepAutoMode);
  // Server: into a land (its centre when `useWorldCoords` is false), an area of the current land
  // (relative to the area), or the current land and area. False when the land or area is unknown
  // or the position is not a number.
  bool TeleportToLand(const Str& landId, const Str& areaId, platform::Vector2 pos, bool useWorldCoords,
                      TeleportMode mode, float lockTimeAfterTele, bool keepAutoMode);
  bool TeleportToLand(const Str& landId, platform::Vector2 pos, bool useWorldCoords, TeleportMode mode,
                      float lockTimeAfterTele, bool keepAutoMode);
  bool TeleportToArea(const Str& areaId, platform::Vector2 pos, bool useWorldCoords, TeleportMode mode,
                      float lockTimeAfterTele, bool keepAutoMode);
  bool TeleportInCurrent(platform::Vector2 pos, bool useWorldCoords, TeleportMode mode, float lockTimeAfterTele,
                         bool keepAutoMode) override;
  // The same as the server's services ask for them (an empty area: none).
  bool TeleportToLand(std::string_view landId, std::string_view areaId, platform::Vector2 pos, bool useWorldCoords,
                      TeleportMode mode, float lockTimeAfterTele, bool keepAutoMode) override {
    return TeleportToLand(Str(std::string(landId)), Str(std::string(areaId)), pos, useWorldCoords, mode,
                          lockTimeAfterTele, keepAutoMode);
  }
  bool TeleportToArea(std::string_view areaId, platform::Vector2 pos, bool useWorldCoords, TeleportMode mode,
                      float lockTimeAfterTele, bool keepAutoMode) override {
    return TeleportToArea(Str(std::string(areaId)), pos, useWorldCoords, mode, lockTimeAfterTele, keepAutoMode);
  }
  // Server: out of the locked area to `pos` (relative to the land's centre unless `useWorldCoords`)
  // or, without one, to the position the stored record holds; clamped into the current land, the
  // lock cleared. False without a land or with a position that is not a number.
  bool TeleportExitCurrentArea(std::optional<platform::Vector2> pos, bool useWorldCoords, TeleportMode mode,
                               float lockTimeAfterTele, bool keepAutoMode) override;
  void TargetSetPosition_Internal(const TeleportData& teleportData);
  void CmdCompleteSetPosition_New(int32_t apiToken, TeleportMode mode, float lockTimeAfterTele);
  void TargetCompleteSetPosition_Internal(TeleportMode mode, bool exitArenaWatchMode);
  void UserCode_TargetSetPosition_Internal(TeleportData teleportData);
  // Server: a report is taken only for the placement the server is waiting for, and its mode and
  // lock time are the server's own, never the ones the client echoes.
  void UserCode_CmdCompleteSetPosition_New(int32_t apiToken, TeleportMode mode, float lockTimeAfterTele);
  void UserCode_TargetCompleteSetPosition_Internal(TeleportMode mode, bool exitArenaWatchMode);
  bool IsAwaitingPlacementReport() const { return pendingPlacement_.has_value(); }

  // ---- replies around death, movement and tile hits (client bodies) ----
  // The server releases the movement lock (after an arena placement, for one).
  void UserCode_RpcUnlockMovement(platform::RemoteClient* target);
  // The server revived this player: the dead state ends and the health is the final Health stat.
  void UserCode_RpcRevive(platform::RemoteClient* target);
  // Another player's equipment for the information window; it says nothing about this player's own
  // life, so the death state is left alone.
  void UserCode_RpcGetOtherEquipments(
      platform::RemoteClient* target,
      platform::List<std::shared_ptr<KDR::DataModels::BaseModels::Equipment>> otherEquipments);
  // A tile hit: the tile the map view shows takes the server's health and is redrawn.
  void UserCode_RpcHitMap(platform::RemoteClient* target, platform::Vector2Int mapPos, int16_t health);
  bool HavePvpArenaId() const { return arenaId.Value() == 0 || arenaId.Value() == 2; }
  // Handed the last equipment list received, for the information window once it exists.
  const platform::List<std::shared_ptr<KDR::DataModels::BaseModels::Equipment>>& LastOtherEquipments() const {
    return lastOtherEquipments_;
  }

  // ---- land teleports: the client asks at a teleport window, the server weighs every rule itself
  void RequestTeleportToCenterLand(int32_t apiToken);
  void RequestTeleportToUndeadLand(int32_t apiToken, int32_t posIndex);
  void RequestBackToCenterLand(int32_t apiToken);
  void RequestTeleportToWarLand(int32_t apiToken, int32_t posIndex);
  void RequestWarLandToCenterLand(int32_t apiToken);
  void RequestTeleportToSurvivalLand(int32_t apiToken, int32_t posIndex);
  void RequestSurvivalLandToCenterLand(int32_t apiToken);
  void RequestTeleportShipLand(int32_t apiToken, int32_t posIndex);
  void RequestShipLandToCenterLand(int32_t apiToken);
  void UserCode_CmdTeleportToCenterLand(int32_t apiToken);
  void UserCode_CmdTeleportToUndeadLand(int32_t apiToken, int32_t posIndex);
  void UserCode_CmdBackToCenterLand(int32_t apiToken);
  void UserCode_CmdTeleportToWarLand(int32_t apiToken, int32_t posIndex);
  void UserCode_CmdWarLandToCenterLand(int32_t apiToken);
  void UserCode_CmdTeleportToSurvivalLand(int32_t apiToken, int32_t posIndex);
  void UserCode_CmdSurvivalLandToCenterLand(int32_t apiToken);
  void UserCode_CmdTeleportToShipLand(int32_t apiToken, int32_t posIndex);
  void UserCode_CmdShipLandToCenterLand(int32_t apiToken);
  // Server: the refusal of an undead-land entry; `nextTime` < 0 for one without a waiting time.
  void RpcOnTeleportToUndeadLandFail(float nextTime);
  void UserCode_RpctTeleportToCenterLand(platform::RemoteClient* target);
  void UserCode_RpctTeleportToUndeadLand(platform::RemoteClient* target);
  void UserCode_RpcOnTeleportToUndeadLandFail(platform::RemoteClient* target, float nextTime);
  void UserCode_RpcTeleportToWarLand(platform::RemoteClient* target);
  void UserCode_RpcTeleportToSurvivalLand(platform::RemoteClient* target);
  void UserCode_RpcTeleportToShipLand(platform::RemoteClient* target);
  // Seconds the movement stays locked after a land teleport has been reported.
  static constexpr float LandTeleportLockSeconds = 0.5f;

  // ---- contacts: chests and the Viking village
  static constexpr float ChestReach = 1.7f;
  void OnTriggerEnter2D(platform::Collider2D& other) override;
  void OnTriggerExit2D(platform::Collider2D& other) override;
  // Client: the figure plays the state the worn skins choose (a fitting skin's numbered variant)
  // through the animation helper, else the state's own name; without the helper, as any character.
  void DoAnimation(CharacterState state) override;
  void OnClientTriggerEnter2D(platform::Collider2D& other);
  void OnLocalPlayerEnterZoneBehavior(const ZoneBehavior* zoneBehavior);
  void OnLocalPlayerEnterChest(const ChestBehavior* chestBehavior);
  // Server: the player touched a chest; the chest decides whether this player may open it.
  void ServerTryOpenChest(MapItemBehavior* mapItemBehavior);

  // ---- item use: the item subsystem serves the request at start-up (it places a trap rather than
  // sending, and refuses a trap's summon away from the centre land); without it the command goes as
  // it is.
  using ItemUseRequest = void (*)(PlayerBehavior& player, const std::string& equipmentId, int32_t apiToken,
                                  const std::string& passCode);
  static void ServeItemUseRequest(ItemUseRequest request);
  void RequestUseItem(const std::string& equipmentId, int32_t apiToken, const std::string& passCode);

  // ---- revive, protection, skills, other players' equipment and heals
  void RequestEndProtection(int32_t apiToken);
  void RequestRevive(bool far, int32_t apiToken);
  void RequestReviveFarWithQM(int32_t apiToken, const Str& passcode);
  void RequestGetTimeReviveClan(int32_t apiToken);
  void RequestAddLimitReviveClan(int32_t apiToken, const Str& passcode);
  // Shops (PlayerBehaviorShop.cpp): the shop cache asks for a shop's offer and buys from it.
  void RequestGetShopData(int32_t apiToken, KDR::DataModels::BaseModels::ShopId shopId);
  void RequestBuyBox(KDR::DataModels::BaseModels::ShopId shopId, int32_t itemId, int32_t apiToken,
                     const std::string& passcode);
  // VIP levels: level L begins at 50 × L² points (the record's level rule). The progress within the
  // level (1 at or past the next level's start) and the pair (points into the level, points the
  // level spans).
  static int32_t GetVipLevel(int32_t vipPoint);
  static float GetVipProgress(int32_t vipPoint);
  static std::pair<float, float> GetVipExpData(int32_t vipPoint);
  // Server: the player map's purchase counter of the Mirra trader follows the record.
  void SetMirraPurchase(const KDR::DataModels::BaseModels::CharacterData& characterData);
  void RequestGetOtherEquipments(const Str& user);
  void RequestUseSkill(int32_t apiToken);
  void UserCode_RpcGetTimeReviveClan(platform::RemoteClient* target, float time, Str lastTimeAddRevive);
  void UserCode_RpcReviveClanVillageWithQM(platform::RemoteClient* target, int32_t qmCost);
  void UserCode_RpcAddLimitReviveClanWithQM(platform::RemoteClient* target, int32_t qmCost);
  void UserCode_RpcUseSkill(platform::Vector2 skillAppearPostion,
                            std::shared_ptr<KDR::DataModels::BaseModels::Equipment> artifact);
  void UserCode_RpcAddHeal(int32_t value);
  // Server: the revive replies of this player's client.
  void RpcRevive();
  void RpcUnlockMovement();
  // The clan revive counter's maximum: the account's LimitReviveClan bonus, plus 5.
  int32_t ClientGetMaxReviveClan() const;
  // The same maximum for a LimitReviveClan bonus (one that is not a number, or absurd, counts as
  // none).
  static int32_t MaxReviveClan(float limitBonus);
  // Server: the free clan-village revives come back, one every ReviveClanRegenerationSeconds after
  // the last one granted, up to the limit of the stored record's bonus; a character that never had
  // any starts with StartingReviveClan. The live counter follows the record; `save` queues the
  // record when it changed.
  static constexpr int32_t ReviveClanRegenerationSeconds = 180;
  static constexpr int32_t StartingReviveClan = 5;
  void CheckReviveClan(bool save);
  // Server: seconds until the next free clan-village revive, as of the last CheckReviveClan (0 at
  // the limit).
  float ReviveClanSecondsLeft() const;
  // Server: where a clan-village revive places the player: in its clan's village, below the main
  // building, within the village's land; none without a clan, its village or that land.
  struct VillagePlace {
    std::string landId;
    platform::Vector2 position;
  };
  std::optional<VillagePlace> ClanVillageRevivePlace() const;
  // Health becomes the final Health stat times `value`, never below 10.
  void RegenHP(float value);
  // The final Health stat; the character's current health where the stats are not loaded.
  float FinalMaxHealth() const;
  // Server: ends the dead state with full health and tells the client; `toClanVillage` first takes
  // the player to its clan village (where it stays when there is none).
  void LogicRevive(bool toClanVillage);
  void UnlockMovement();

  // ---- client routines and small replies (PlayerBehaviorClientRoutines.cpp)
  static constexpr float ReconnectTimeout = 3, ReconnectStep = 0.1f, ReconnectOpenDelay = 0.5f;
  static constexpr float RewardToastWait = 5;
  static constexpr int32_t ClanDailyQuestPointQuestId = 566;
  static constexpr int32_t ClanJoinClosedDialog = 1214;
  // The local preference that keeps the hide choice of hair, face hair or helmet.
  static std::string HideEquipmentPrefKey(std::string_view userName,
                                          KDR::DataModels::BaseModels::EquipmentType equipmentType);
  platform::Routine ApplyLocalVisualPrefsAfterLoad();
  platform::Routine HandleReconnectCO(int32_t arenaId);
  platform::Routine ShowAd(std::string customData);
  platform::Routine DisplayRewardCO(KDR::DataModels::BaseModels::NotifyData notifyData);
  platform::Routine CmdInputCodeCouroutine(std::string code);
  void RequestHideEquipment(bool hide, KDR::DataModels::BaseModels::EquipmentType equipmentType, int32_t apiToken);
  // Whether this character's look hides that worn type now; false without a look.
  bool IsEquipmentHidden(KDR::DataModels::BaseModels::EquipmentType equipmentType) const;
  // The accept button of a clan invitation.
  void AcceptClanInvitation(const std::string& clanName, const std::string& senderUsername);
  static bool IsClanDailyQuestPointQuest(const KDR::DataModels::BaseModels::QuestData& quest);
  static bool HasEquipmentTypeInSet(
      const platform::List<std::shared_ptr<KDR::DataModels::BaseModels::EquipmentInSet>>& equipments,
      KDR::DataModels::BaseModels::EquipmentType equipmentType);
  void UserCode_RpcTrapExplosionVfx(platform::RemoteClient* target, int32_t trapCardId, platform::Vector3 position,
                                    float radius, Str explosionVfxTemplateName);
  static void RegisterClientRoutineCalls();

  // ---- rewarded ads and the hit cooldown (PlayerBehaviorAds.cpp) ----
  // A hit by a player or by a player's summon holds rewarded ads back for WATCH_AD_HIT_COOLDOWN
  // seconds of network time; the server writes the hit time and the owner's client reads it.
  void MarkHitForAdCooldown(const CharacterBehavior* attacker);
  static bool IsAdCooldownAttacker(const CharacterBehavior* attacker);
  bool IsInWatchAdHitCooldown() const;
  float GetWatchAdHitCooldownRemaining() const;
  bool IsInAdRestrictedZone();
  // False with the reason in `errorMessage`; the zone is asked before the cooldown.
  bool CanWatchRealAd(std::string& errorMessage);
  float TimeWatchAd() const { return timeWatchAd; }
  void TimeWatchAd(float value) { timeWatchAd = value; }
  void RequestStartWatchAd(int32_t apiToken);
  // Server: the owner's client is told of the reward its verified ad view brought.
  void RpcEndWatchAd(const NotifyData& notice) override;
  // Client bodies of the two ad replies.
  void UserCode_CmdStartWatchAd(int32_t apiToken);
  void UserCode_RpcStartWatchAd(platform::RemoteClient* target, Str customData);
  void UserCode_RpcEndWatchAd(platform::RemoteClient* target, NotifyData notifyData);
  static void RegisterAdCalls();

  // ---- client update (every frame, on a client, for an initialised object)
  static constexpr float TargetRangeSquared = 2.25f;
  static constexpr float RunToIdleGrace = 0.3f;
  static constexpr int32_t RedNameTrophies = 10;
  void ClientUpdate();
  void ClientCheckName();
  // The local player's fall, noted once: the HUD offers the revive.
  void ClientNoteOwnFall();
  void ClientOnUpdatePlayerAlive();
  void ClientHandleCharacterState(platform::Vector2 dir);
  void ClientExitAttackState(platform::Vector2 dir);
  void UpdateMerchandiseDirection(platform::Vector2 delta, Direction previousDirection);
  void EnableMapObjectOutline(MapObject* mapObject);
  void DisableMapObjectOutline(MapObject* mapObject);
  void RequestCancelQuit(int32_t apiToken);
  // On the server these follow the synchronised `automationState`, which the server sets from the
  // stored switches (tile loot reads them); on a client they are the auto-play component's answers.
  // IsAutoMode stays the component's on both sides (the server's movement reads it).
  bool IsAutoMove() const;
  bool IsAutoFarm() const override;
  bool IsAnyAutoMode() const override;
  platform::Vector2 GetAuthoritativeLocalDirection(platform::Vector2 bodyPosition) const;
  platform::Vector2 GetAutoLocalDirection(platform::Vector2 bodyPosition) const;
  bool TryGetAutoFacingDirection(platform::Vector2 bodyPosition, platform::Vector2& autoDir) const;
  // The map object the player works on, and the one before.
  platform::Ref<MapObject> mapObject;
  platform::Ref<MapObject> lastMapObject;
  // Sound names: one is picked for a death of the local player, one for a tile hit.
  std::vector<std::string> deadSounds;
  std::vector<std::string> hitBlockSounds;
  // Whether the death of the local player has been reported (once per death).
  bool DeathReported() const { return isDead; }

  // ---- prices ----
  // Rename price: `costChangeName` × n², n the character's rename count. Worked in 64 bits and
  // held to [0, INT32_MAX]: a large count or factor must not wrap into a small or negative price.
  static int64_t GetChangeNameCost(int32_t costChangeName, int32_t changeNameNumber);

  // ---- gold, costs and payments (PlayerBehaviorPayments.cpp) ----
  using CurrencyData = KDR::DataModels::BaseModels::CurrencyData;
  int64_t GetGold() const override;
  // The balance a payment in that currency is checked against; none for a currency nothing pays.
  std::optional<int64_t> GetPaymentBalance(KDR::DataModels::BaseModels::CurrencyID currencyId) const;
  bool HaveEnoughMoney(const CurrencyData* cost) const;
  bool HaveEnoughMoneys(const std::vector<CurrencyData>& costs) const;
  // Server: deducts the cost through the data hub. False, with nothing paid, when the balance does
  // not cover it, the currency is not payable or the cost is negative (it would credit).
  bool PayCost(const CurrencyData& cost);
  // Server: all or nothing. Every entry is checked first (entries of one currency together), so a
  // cost is never paid in part; false when any entry cannot be paid.
  bool PayCosts(const std::vector<CurrencyData>& costs);
  // Server: the inventory's gold counter changed by, or set to, `value`.
  void AddGold(int32_t value);
  void SetGold(int32_t value);
  // Server: credits the amounts to the player through the data hub (a negative amount never takes
  // a balance below zero); the balances reach the client with the records.
  void AddCost(const CurrencyData& cost);
  void AddCosts(const std::vector<CurrencyData>& costs);
  // Server: tells the owning client it received `value` arena coins, with its new balance.
  void AddArenaCoin(int32_t value);
  // Server: the hub changed a stored balance; the inventory's counter of it follows.
  void OnCurrencyChanged(const CurrencyData& change, int32_t balance) override;
  // Server: the hub changed the stored vault; the replicated vault follows.
  void OnWalletChanged(const WalletData& wallet) override;

  // ---- item loss and gain on death and kill (PlayerBehaviorKillLoot.cpp) ----
  // Server: limited items carried or equipped are taken out and handed back.
  EquipmentList GetLimitedEquipmentOnDead() override;
  // Server: limited items go into the inventory while it has room.
  void AddLimitedEquipmentsOnKill(const EquipmentList& equipments) override;
  void AddEquipmentsOnKill(const EquipmentList& equipments, const CurrencyList& currencyDatas) override;
  void LostEquipments(const EquipmentList& equipments, int32_t gold) override;
  // A tenth of the gold (truncated) and the limited items carried that may be traded away (not
  // locked, not in a trade).
  DeathDrops GetDeathDrops() override;
  // Server: the loot messages to this player's client; the kill flow calls them.
  using HistoryLogActionType = KDR::DataModels::BaseModels::HistoryLogActionType;
  // `characterContext`: the other player of the fight (CharacterHistoryCapture), null for none.
  virtual void RpcCombatLoot(
      platform::RemoteClient* connection, const CurrencyList& currencyDatas, const EquipmentList& equipments,
      const std::shared_ptr<KDR::DataModels::BaseModels::CharacterHistoryContext>& characterContext,
      HistoryLogActionType actionType);
  virtual void RpcLooted(platform::RemoteClient* connection, const CurrencyList& currencyDatas,
                         const EquipmentList& equipments);
  // Server: what tile loot gave this player, to its owner.
  void RpcLoot(const CurrencyList& currencyDatas, const EquipmentList& equipments) override;
  // Server: the auto-play component's auto-sell of an item about to enter the bag; false without one.
  bool TryAutoSellIncomingEquipment(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) override;

  // ---- bag capacity, crafting, speed and tile damage (PlayerBehaviorSlots.cpp) ----
  using GameDataConfig = KDR::DataModels::BaseModels::GameDataConfig;
  using MapType = KDR::DataModels::BaseModels::MapType;
  // The bag's capacities: a base from the configuration plus the slot stats, clamped, then
  // rounded down unless the fraction is above 0.9 (single precision, as the client counts).
  static int32_t GetFinalSlot(float slot);
  // The same rules for a character of that kind under `config` (null: none installed).
  static float InventorySlotStatFor(const GameDataConfig* config, bool isPlayer, float slotStat);
  static float InventorySlotFor(const GameDataConfig* config, bool isPlayer, float stat);
  static float IngredientSlotStatFor(const GameDataConfig* config, bool isPlayer, float slotStat);
  static float IngredientSlotFor(bool hasHub, const GameDataConfig* config, bool isPlayer, float stat);
  float GetInventorySlotStat() const;
  float GetIngredientSlotStat() const;
  float GetInventorySlot(float stat) const;
  float GetInventorySlot() const { return GetInventorySlot(GetInventorySlotStat()); }
  float GetIngredientSlot(float stat) const;
  float GetIngredientSlot() const { return GetIngredientSlot(GetIngredientSlotStat()); }
  int32_t GetFinalInventorySlot() const { return GetFinalSlot(GetInventorySlot()); }
  int32_t GetFinalIngredientSlot() const { return GetFinalSlot(GetIngredientSlot()); }
  int32_t GetFinalInventorySlotAfterStatChange(float delta) const;
  int32_t GetFinalIngredientSlotAfterStatChange(float delta) const;
  // Crafting level, progress to the next level (0..1) and crafting-window slots for a count of
  // crafted items; the instance forms read the player's map counters.
  static int32_t CraftLevelFor(int32_t craftNumber);
  static float CraftProgressFor(int32_t craftNumber);
  static int32_t CraftSlotFor(int32_t craftNumber, bool slotTradeable);
  int32_t GetCraftLevel(bool slotTradeable) const;
  float GetCraftProgress(bool slotTradeable) const;
  int32_t GetCraftSlot(bool slotTradeable) const;
  // The replicated speed: up to 3 unchanged, above it 3 + sqrt(excess) with a spread of 0.3 drawn
  // from the engine's generator; never below 0.
  static float SpeedCaculater(float speed);
  // Hits for one tile from the player's farm damage, as damage per hit (general form and the
  // three zone groups; any other map type takes the farm damage itself).
  static float GetTileDamage(float dam, float tileHealth, float targetDamage, float targetHits, float minHits,
                             float maxHits, float lowDamageExponent, float highDamageExponent);
  static float TileDamageFor(MapType mapType, float tileHealth, float farmDamage);
  float GetTileDamage(MapType mapType, float tileHealth) const {
    return TileDamageFor(mapType, tileHealth, GetTileFarmDamage());
  }
  // The Damage stat / 10 plus the equipped weapon's damage (none while no equipment container is
  // reachable from here).
  float GetTileFarmDamage() const;
  float GetEquipedWeaponDamage() const { return 0; }

  // ---- bag questions, item look-ups and removal (PlayerBehaviorItems.cpp) ----
  using EquipmentPtr = std::shared_ptr<KDR::DataModels::BaseModels::Equipment>;
  using StatData = KDR::DataModels::BaseModels::StatData;
  // The item container of that kind beside the player object; null when it has none.
  ICharacterItems* GetItemContainer(ItemContainerKind kind) const;
  // The bag holds as many items as it may (counted as HeldCount does).
  bool HasNoInventorySlot() const;
  bool HasNoIngredientSlot() const;
  // Whether the bag can take the item back when it is taken off: the item needs a free slot once
  // its own slot stats are gone, and the ingredients held must still fit. Collection items and
  // titles go back to their own containers and always may.
  bool CanUnEquipEquipment(const KDR::DataModels::BaseModels::Equipment* equipment, bool& inventorySlotIsFull,
                           bool& ingredientSlotIsFull) const;
  // The stats that worn items and complete collections give, before buffs and effects.
  std::shared_ptr<StatData> rawStatData;
  float GetRawStatData(KDR::DataModels::BaseModels::StatType statType, bool fetch);
  // Rebuilds `rawStatData` from the equipment container (left empty without one).
  const StatData& UpdateRawStat();
  // The item with that id: inventory, then equipment, ingredients, collection, titles.
  EquipmentPtr GetEquipment(std::string_view id) const;
  // The inventory's first item of that type; null for none.
  EquipmentPtr GetInventoryEquipment(KDR::DataModels::BaseModels::EquipmentType equipmentType) const;
  // The local player's craftable worn items, then its craftable inventory items.
  static std::vector<EquipmentPtr> GetCraftEquipments();
  // The local player's inventory items a clan store takes: tradable summons, and untradable items
  // that are not keys (by their cards; an item without a card is left out).
  static std::vector<EquipmentPtr> GetClanStoreInventoryEquipments();
  // Replaces the stored copy of the item in the first container that holds its id.
  void ResetEquipment(const EquipmentPtr& equipment);
  // Server: takes the item out of the container its state names, else out of whichever holds it
  // (logged as an error). Items in a trade or locked are never removed; false when nothing was.
  bool SafeRemoveEquipment(const EquipmentPtr& equipment);
  // What the server's tile loot reads of the bag: the containers, else (server) the stored
  // character's lists.
  int32_t HeldCount(ItemContainerKind kind) const;
  int32_t InventoryCount() const override;
  int32_t FinalInventorySlotCount() const override { return GetFinalInventorySlot(); }
  int32_t IngredientCount() const override;
  int32_t FinalIngredientSlotCount() const override { return GetFinalIngredientSlot(); }
  int32_t EquippedCount() const override;
  bool RemoveInventoryItem(std::string_view equipmentId) override;

  // ---- change hooks ----
  void HookLocalAutomationState(AutomationState oldState, AutomationState newState);
  void OnShieldCooldownSynced(int32_t oldValue, int32_t newValue);

  // ---- account security (PlayerBehaviorAccount.cpp) ----
  using AccountInfo = KDR::DataModels::BaseModels::AccountInfo;
  using AccountInfoResponse = KDR::DataModels::BaseModels::AccountInfoResponse;
  using AccountInfoResponseType = KDR::DataModels::BaseModels::AccountInfoResponseType;
  using IdentityInfo = KDR::DataModels::BaseModels::IdentityInfo;
  static constexpr const char* PhoneOtpTemplateId = "152568";

  // The copy of an account a client may see: its name, e-mail and phone (with the pending ones),
  // country, publisher, login method and identity; nothing else. Null for null.
  static std::shared_ptr<AccountInfo> CreateClientAccountInfo(const AccountInfo* source);
  // Whether a submitted identity is acceptable on `today` (the holder at least 18 years old).
  static bool IsValidClientIdentity(const IdentityInfo* identity, platform::DateTime today);
  // Server: a one-time code to a phone through the admin web API; `onError` runs when none is
  // configured.
  void SendPhoneOtpByZns(const std::string& otp, const std::string& formattedPhone, std::function<void()> onComplete,
                         std::function<void(int32_t, const std::string&)> onError, std::function<void()> onTimeout);

  void RequestUpdateCountry(int32_t apiToken, const std::string& countryName, const std::string& countryCode);
  void RequestUpdatePublisher(int32_t apiToken, const std::string& publisher);
  void RequestCreateWalletPassCode(int32_t apiToken, const std::string& walletPassCode);
  void RequestForgotWalletPassCode(int32_t apiToken);
  void RequestUpdateWalletPassCode(int32_t apiToken, const std::string& currentWalletPassCode,
                                   const std::string& walletPassCode);
  void RequestRemovePin(int32_t apiToken, const std::string& walletPassCode);
  void RequestAddEmail(int32_t apiToken, const std::string& email);
  void RequestVerifyAddEmail(const std::string& email, const std::string& otp);
  void RequestRemoveEmail();
  void RequestVerifyRemoveEmail(const std::string& otp);
  void RequestAddPhone(int32_t apiToken, const std::string& phoneNumber);
  void RequestVerifyAddPhone(const std::string& otp);
  void RequestRemovePhone(int32_t apiToken);
  void RequestVerifyRemovePhone(const std::string& otp);
  void RequestIdentity(int32_t apiToken, const IdentityInfo& identityInfo);

  // Server bodies. The account is always the one the owning connection logged in as; a PIN is
  // checked under the server's lockout, and every one-time code through the attempt limiter.
  void UserCode_CmdGetAccountInfo(int32_t apiToken);
  void UserCode_CmdUpdateCountry(int32_t apiToken, Str countryName, Str countryCode);
  void UserCode_CmdUpdatePublisher(int32_t apiToken, Str publisher);
  void UserCode_CmdCreatePassCode(int32_t apiToken, Str walletPassCode);
  void UserCode_CmdForgotWalletPassCode(int32_t apiToken);
  void UserCode_CmdUpdatePassCode(int32_t apiToken, Str currentWalletPassCode, Str walletPassCode);
  void UserCode_CmdRemovePin(int32_t apiToken, Str walletPassCode);
  void UserCode_CmdAddEmail(int32_t apiToken, Str email);
  void UserCode_CmdVerifyAddEmail(Str email, Str otp);
  void UserCode_CmdRemoveEmail();
  void UserCode_CmdVerifyRemoveEmail(Str otp);
  void UserCode_CmdAddPhone(int32_t apiToken, Str phoneNumber);
  void UserCode_CmdVerifyAddPhone(Str otp);
  void UserCode_CmdRemovePhone(int32_t apiToken);
  void UserCode_CmdVerifyRemovePhone(Str otp);
  void UserCode_CmdIdentity(int32_t apiToken, Str json);

  // Server: the replies to the owner.
  void RpcGetAccountInfo(const std::shared_ptr<AccountInfo>& accountInfo, bool isHavePassCode);
  void RpcUpdatePassCode();
  void RpcWrongPassCode();
  void RpcForgotPassCode(bool isSuccess);
  void RpcRemovePassCode();
  void RpcAccountInfo(const AccountInfoResponse& response);
  void RpcIdentity(bool success, const std::shared_ptr<AccountInfo>& accountInfo);

  // Client bodies.
  void UserCode_RpcGetAccountInfo(platform::RemoteClient* target, std::shared_ptr<AccountInfo> accountInfo,
                                  bool isHavePassCode);
  void UserCode_RpcUpdatePassCode(platform::RemoteClient* target);
  void UserCode_RpcWrongPassCode(platform::RemoteClient* target);
  void UserCode_RpcForgotPassCode(platform::RemoteClient* target, bool isSuccess);
  void UserCode_RpcRemovePassCode(platform::RemoteClient* target);
  void UserCode_RpcAccountInfo(platform::RemoteClient* target, AccountInfoResponse response);
  void UserCode_RpcIdentity(platform::RemoteClient* target, bool success, std::shared_ptr<AccountInfo> accountInfo);

  static void RegisterAccountCalls();

  // ---- safe quit, disconnect and data deletion (PlayerBehaviorQuit.cpp) ----
  // The safe quit's length when the game tuning values hold none.
  static constexpr float DefaultMaxTimeQuit = 10.0f;

  void RequestStartQuit(int32_t apiToken);
  void RequestSendIpAddress(const std::string& ip);
  void RequestDeletePlayerData(int32_t apiToken);
  void RequestDeletePlayerData(int32_t apiToken, const std::string& passCode);
  // Client: ends the session at once and returns to a login that waits for the player.
  static void EndQuitClient();
  // Server: the safe quit's start, its end (the session closes), and throwing the player out.
  void LogicStartQuit();
  void EndQuitServer();
  void ForceQuit();

  void UserCode_CmdStartQuit(int32_t apiToken);
  void UserCode_CmdCancelQuit(int32_t apiToken);
  void UserCode_CmdSendIpAddress(Str ip);
  // Refused while the account holds a wallet PIN: deleting then needs the PIN (the call below).
  void UserCode_CmdDeletePlayerData(int32_t apiToken);
  void UserCode_CmdDeletePlayerDataWithPassCode(int32_t apiToken, Str passCode);

  void TargetApplyServerSafeQuitState(bool quit, float quitTime);
  void RpcDisconnect();
  void RpcDeletePlayerData();
  void UserCode_TargetApplyServerSafeQuitState(platform::RemoteClient* target, bool quit, float quitTime);
  void UserCode_RpcDisconnect(platform::RemoteClient* target);
  void UserCode_RpcDeletePlayerData(platform::RemoteClient* target);

  // Server, one frame of the safe quit: it counts and ends it (the owning client counts its display
  // in the client update).
  void QuitTick(float deltaTime);
  static void RegisterQuitCalls();

  // ---- server transfer (PlayerBehaviorTransfer.cpp) ----
  using TransferServerListSnapshot = KDR::DataModels::BaseModels::TransferServerListSnapshot;
  using ErrorCode = KDR::DataModels::BaseModels::ErrorCode;
  // Seconds between the charge and the end of the player's presence on this server.
  static constexpr float TransferDisconnectDelaySeconds = 3.0f;

  // The price of moving this character to `server`: nothing to or from a final-war server, a fang
  // to a tournament (none from one), a ticket plus its fee when one is used and held, else a base
  // fee and a fee per item held, at most 2000. Counts the items of the player's containers.
  std::vector<CurrencyData> GetCostTransferServer(const KDR::DataModels::BaseModels::ServerInfo& server,
                                                  bool useTransferTicket) const;
  // Client: a quick-login account is told it cannot transfer and nothing is sent.
  void RequestMoveServer(const std::string& targetServer, bool useTicket);
  // Client: false (nothing sent) unless connected, the local player and with a session.
  bool RequestTransferServerList(int32_t requestId);
  // The buildings of the area clash of that event key; nothing is sent off a connected local
  // player or for an empty key.
  void RequestGetAreaClashMapData(const std::string& eventKey);
  // Client: every destination list that arrives, with the id of the request it answers.
  KDR::Signal<int32_t, std::shared_ptr<TransferServerListSnapshot>> TransferServerListReceived;

  // Server: a destination from this server's own transfer list only, that can take characters from
  // here, never for a quick-login account; the hub's store moves the character with the price taken
  // in one step, and nothing changes when it refuses.
  void UserCode_CmdMoveServer(Str targetServer, bool useTicket, int32_t apiToken);
  void UserCode_CmdGetTransferServerList(int32_t requestId, int32_t apiToken);
  void TargetOnTransferServerCompleted();
  void TargetOnTransferServerFailed(const std::string& errorMessage);
  void TargetOnTransferServerFailed(ErrorCode errorCode);
  void RpcTransferServer(int32_t qmCost);
  void TargetReceiveTransferServerList(int32_t requestId, const std::shared_ptr<TransferServerListSnapshot>& snapshot);
  // Server: the transfer did not happen: the last server and the account's state are as before,
  // nothing was charged, and the player is told why.
  void TaskCreatedFail(const std::string& cacheLastServer, const std::string& errorMessage);
  // Server: the character moved, the price taken: the player is told the charge and leaves after
  // the delay.
  void OnTaskCreatedCompleted(const std::string& targetServerId, const std::string& sourceServerId);
  platform::Routine DisconnectAfterDelay(float delay);
  // Server: the account now lives on another server (its record here is inactive), so this
  // session ends: the client is routed away and, should it stay, dropped after the delay.
  void OnNotifyTransferCompleted() override;
  platform::Routine EndSessionAfterTransfer(float delay);

  void UserCode_TargetOnTransferServerCompleted(platform::RemoteClient* target);
  void UserCode_TargetOnTransferServerFailedText(platform::RemoteClient* target, Str errorMessage);
  void UserCode_TargetOnTransferServerFailedCode(platform::RemoteClient* target, ErrorCode errorCode);
  void UserCode_RpcTransferServer(platform::RemoteClient* target, int32_t qmCost);
  void UserCode_TargetReceiveTransferServerList(platform::RemoteClient* target, int32_t requestId,
                                                std::shared_ptr<TransferServerListSnapshot> snapshot);
  static void RegisterTransferCalls();

  // The request wrapper of a command, as windows and managers call it: with no active client a
  // warning that names the wrapper's own signature; with a client that is not connected nothing;
  // else the command goes out on the reliable channel, requiring authority.
  template <class... A>
  void SendRequest(std::string_view requestSignature, std::string_view commandSignature, const A&... args) {
    if (!RequestMaySend(requestSignature)) return;
    SendCommand(commandSignature, platform::Fnv1a32(commandSignature), kCallChannel, true, args...);
  }

  // ---- jail release (PlayerBehaviorJail.cpp) ----
  using JailRejection = KDR::DataModels::BaseModels::JailUnlockRules::Rejection;
  void RequestUnLockJail(int32_t apiToken, const std::string& passcode, int32_t hours, int32_t expectedCost);
  void RequestGetPlayerInfo(const std::string& user, int32_t apiToken);
  // Server: buys off the sender's own sentence; answered by one of the two replies below.
  void UserCode_CmdUnlockJail(int32_t apiToken, Str passcode, int32_t hours, int32_t expectedCost);
  void ServerUnlockJail(const std::string& name, bool pinRight, int32_t hours, int32_t expectedCost);
  void RpcUnlockJail(int32_t cost);
  void RpcUnlockJailRejected(JailRejection reason, float remainingSeconds, int32_t costPerHour);
  void UserCode_RpcUnlockJail(platform::RemoteClient* target, int32_t cost);
  void UserCode_RpcUnlockJailRejected(platform::RemoteClient* target, JailRejection reason, float remainingSeconds,
                                      int32_t costPerHour);
  static void RegisterJailCalls();

  // ---- captcha maze (PlayerBehaviorCaptcha.cpp) ----
  // Server: the replies to the captured player's own client.
  void TargetOnCaptchaCaptured(float duration);
  void TargetOnCaptchaReconnect(float maxDuration, float currentDuration);
  void TargetOnCaptchaUpdate(float currentDuration);
  void TargetOnCaptchaResetMaze(float newDuration);
  void TargetOnCaptchaRelease(bool escapeSuccess, int32_t errorAmount, int32_t errorLeftToJail);
  // Client bodies: each hands the reply to the captcha window.
  void UserCode_TargetOnCaptchaCaptured(float duration);
  void UserCode_TargetOnCaptchaReconnect(float maxDuration, float currentDuration);
  void UserCode_TargetOnCaptchaUpdate(float currentDuration);
  void UserCode_TargetOnCaptchaResetMaze(float newDuration);
  void UserCode_TargetOnCaptchaRelease(bool escapeSuccess, int32_t errorAmount, int32_t errorLeftToJail);
  // Exempt from the captcha: outside the center land, in one of its villages, or in an arena,
  // free-for-all, jail or registration area.
  bool InZoneIgnoreCaptcha();
  // Server only; when to capture is the game logic's.
  void CheckCaptcha();
  void SetTimeCaptcha();
  // Server: the end of a capture. A failure counts towards the jail: the client is told how many
  // are left, and the last one jails the player for kCaptchaJailHours and starts the count again.
  void ServerEndCaptcha(bool escapeSuccess);
  static constexpr int32_t kCaptchaFailuresToJail = 3;
  static constexpr int32_t kCaptchaJailHours = 1;
  static void RegisterCaptchaCalls();

  // ---- the NPC clans (PlayerBehaviorNpcClans.cpp) ----
  // Client: with tuning values that forbid joining clans, shows dialog 1214 instead of sending.
  void RequestJoinClan(const std::string& clan, const std::string& sender, int32_t apiToken);
  void RequestLeaveClan(int32_t apiToken);
  // Server: `sender` is ignored; the player is the connection's own.
  void UserCode_CmdJoinClan(Str clan, Str sender, int32_t apiToken);
  void UserCode_CmdLeaveClan(int32_t apiToken);
  static void RegisterNpcClanCalls();

  // ---- character load and configuration (PlayerLoadReplies.cpp) ----
  using LandType = KDR::DataModels::BaseModels::LandType;
  using WorldConfig = KDR::DataModels::BaseModels::WorldConfig;
  using QuestCategory = KDR::DataModels::BaseModels::QuestCategory;
  // Server: the connection's account; the object answers for no other.
  void SetAuthenticatedAccount(std::string_view account) override;
  const std::string& authenticatedAccount() const { return authenticatedAccount_; }
  // Raised after every game data configuration reply (null when its text held none).
  KDR::Signal<const std::shared_ptr<GameDataConfig>&> MarketFilterConfigReceived;
  // Client: the pages of the market list (the market window subscribes while it is open): the
  // answers to its requests, and the fresh copies the server pushes of the page on display.
  KDR::Signal<const std::shared_ptr<KDR::DataModels::BaseModels::MarketOrderPage>&> MarketOrdersReceived;
  KDR::Signal<const std::shared_ptr<KDR::DataModels::BaseModels::MarketOrderPage>&> MarketAutomaticOrdersReceived;
  // Client request wrappers.
  void RequestLoadCharacterData(const std::string& userName, const std::string& passwordHash,
                                const std::string& version, const std::string& platformName, const std::string& ip,
                                const std::string& deviceId, int32_t buildID);
  void RequestGetGameDataConfig(int32_t apiToken);
  void RequestWorldConfig();
  void RequestGetServerTime();
  void RequestGetServerOffsetTime();
  void RequestGetQuest(int32_t apiToken, const std::vector<QuestCategory>& categories, bool isInit);
  void RequestGetGameEventDatas();
  void RequestGetMyPlayerInfoInit(const std::string& user);
  void RequestGetAccountInfo(int32_t apiToken);
  void RequestGetEquipmentSets(int32_t apiToken);
  void RequestInitGetMailDatas(const std::string& user, int32_t apiToken);
  // IPlayerBehavior's world configuration calls: the command and (server) its reply.
  void CmdRequestWorldConfig() override;
  void TargetReceiveWorldConfig(std::shared_ptr<const WorldConfig> config) override;
  // Client: registers with the session and, for the local player, asks for the character.
  platform::Routine LoadMyCharacterDataCoroutine();
  // The local player as the session and the windows use it.
  ILocalPlayer& LocalPlayer();
  // Server bodies.
  void UserCode_CmdLoadCharacterData(Str userName, Str passwordHash, Str version, Str platformName, Str ip,
                                     Str deviceId, int32_t buildID);
  // The character load once the hub answered with the vault and the character (null: none could be
  // had, and the connection is closed).
  void FinishLoadCharacterData(const std::shared_ptr<KDR::DataModels::BaseModels::CharacterData>& record, bool isNew,
                               const std::shared_ptr<KDR::DataModels::BaseModels::WalletData>& wallet, Str versionText,
                               Str platformName);
  void UserCode_CmdGetGameDataConfig(int32_t apiToken);
  // The commands without arguments answer the connection they came from.
  void UserCode_CmdRequestWorldConfig(platform::RemoteClient* sender);
  void UserCode_CmdGetServerTime(platform::RemoteClient* sender);
  void UserCode_CmdGetServerOffsetTime(platform::RemoteClient* sender);
  // Client bodies.
  void UserCode_RpcLoadCharacterData(platform::RemoteClient* target, Str created, LandType landType,
                                     platform::Vector2 initialPosition, platform::List<Str> socialRewards);
  void UserCode_RpcGetGameDataConfig(platform::RemoteClient* target, Str gameDataConfig);
  void UserCode_TargetReceiveWorldConfig(std::shared_ptr<WorldConfig> config);
  void UserCode_RpcGetServerTimeCallback(platform::RemoteClient* target, Str serverTime);
  void UserCode_RpcGetServerOffsetTime(platform::RemoteClient* target, int32_t serverOffsetTime);
  // Map counters (server); each does nothing, and a getter answers 0, without a PlayerMap.
  void SetTodayHitMapNumber(const KDR::DataModels::BaseModels::CharacterData& characterData, bool isInit);
  void SetMergeNumber(const KDR::DataModels::BaseModels::CharacterData& characterData);
  void SetTeamBattleArenaCount(int32_t number);
  void AddTeamBattleArenaCount(int32_t number);
  int32_t GetTeamBattleArenaCount() const;
  void SetKillPlayerInTeamBattle(int32_t number);
  void AddKillPlayerInTeamBattle(int32_t number);
  int32_t GetKillPlayerInTeamBattle() const;
  // Server: the live state is taken again from the record (the hub changed it, or the character is
  // being loaded): the item containers with the bag's counters, the buffs and the effects, then the
  // stats. Each container writes its later changes back to that record.
  void LogicLoadCharacterData(const std::shared_ptr<KDR::DataModels::BaseModels::CharacterData>& record,
                              bool isNew) override;
  // Registers the calls of this file (from RegisterCalls).
  static void RegisterLoadCalls();

  // ---- the login's event and mail replies (PlayerLoginReplies.cpp) ----
  // Server: the events as a client is sent them; the mails of the connection's account, whatever
  // name the command carries.
  void UserCode_CmdGetGameEventDatas(platform::RemoteClient* sender);
  void UserCode_CmdInitGetMailDatas(Str username, int32_t apiToken);
  // Client.
  void UserCode_RpcGetGameEventDatasCallback(platform::RemoteClient* target,
                                             platform::List<std::shared_ptr<GameEventData>> gameEventDatas);
  void UserCode_RpcInitGetMailDatas(platform::RemoteClient* target,
                                    KDR::DataModels::BaseModels::InitMailDatasResponse response);
  // Quests: the requests the login, the session's port, the character base and the clan window
  // send (the quest subsystem serves the commands and the other requests).
  void RequestGetOrAddQuestCyclic(int32_t apiToken, bool isInit);
  void RequestRefreshCyclicQuestPoint(int32_t apiToken);
  void RequestGetBeginnerQuest(int32_t apiToken);
  void RequestGetPlayerInfoSimple(int32_t apiToken);
  void RequestGetClanDailyQuests(int32_t apiToken);
  void RequestUpdateMeetNPCQuestProgress(KDR::DataModels::BaseModels::NpcType npcType, int32_t apiToken);
  void UserCode_RpcGetQuest(platform::RemoteClient* target, KDR::DataModels::BaseModels::GetQuestEvent event);
  void UserCode_CmdGetMyPlayerInfoInit(Str targetUsername, int32_t apiToken);
  void UserCode_CmdGetEquipmentSets(int32_t apiToken);
  void UserCode_RpcGetMyPlayerInfoInit(platform::RemoteClient* target, Str response, int32_t vipLevel,
                                       platform::Vector3 vip);
  // Server: the own profile (RpcGetMyPlayerInfo) for the sender's own name, another player's
  // public counters (RpcGetPlayerInfo) for any other.
  void UserCode_CmdGetPlayerInfo(Str targetUsername, int32_t apiToken);
  void UserCode_RpcGetMyPlayerInfo(platform::RemoteClient* target, Str response, int32_t vipLevel,
                                   platform::Vector3 vip);
  void UserCode_RpcGetPlayerInfo(platform::RemoteClient* target, Str targetUsername, Str response);
  void UserCode_TargetRpcGetEquipmentSets(platform::RemoteClient* target, Str responseJson, Str currentActiveSetId);
  static void RegisterLoginCalls();

  // ---- chat (PlayerBehaviorChat.cpp; the server bodies and the brief reply are social/'s) ----
  void RequestGetGlobalChatCharacterBrief(int32_t apiToken, int32_t startIndex, int32_t count);
  // Sent once the client is connected, like every other request.
  void RequestSendAnnouncement(std::shared_ptr<KDR::DataModels::BaseModels::ChatData> chatData, int32_t apiToken);

  // ---- the character's name (PlayerBehaviorRename.cpp) ----
  void RequestChangeName(const std::string& newName, const std::string& regionId, int32_t apiToken);
  // The price of this character's next rename in diamonds, from the hub's tuning values and the
  // rename count of the hub's record (0 where the hub holds no record of it).
  int32_t GetChangeNameCost() const;
  // Server: a character of that name exists.
  bool IsPlayernameExist(const std::string& characterName) const;
  // Server: the name must follow the account-name rule and be free, and the price is taken from
  // the record with the rename, all or nothing; `regionId` is not trusted for anything.
  void UserCode_CmdChangeName(Str newName, Str regionId, int32_t apiToken);
  void UserCode_RpcChangePlayernameCallback(platform::RemoteClient* target, bool success, Str targetPlayername);
  static void RegisterRenameCalls();
  // The player object with its map counters and movement; the items subsystem adds its containers,
  // health, buffs and effects (PlayerItemParts::PlayerTemplate, the object every logged-in
  // connection is given).
  static platform::SpawnTemplate Template();

  // Registers the class's remote calls once per process (PlayerCallRegistry).
  static void RegisterCalls();

  // ---- what the commands served by later subsystems check and answer with ----
  // Server: the token is valid and the connection has an account; that account, else empty.
  std::string ServerAccountFor(int32_t apiToken, std::string_view commandName) const;
  // Server: the wallet PIN check of a command, its slow hash worked out off the frame.
  // `then(player, true)` when the account holds no wallet PIN (at once), or `passCode` is its PIN
  // (four digits as typed, or their digest) and the PIN is not locked; `then(player, false)` when
  // it is not (a wrong one counts towards the lockout). The caller answers a refusal as the client
  // expects (RpcWrongPassCode). A PIN the server was too busy to check is no refusal: `then` does
  // not run, the player is told to try again in a moment and it is logged. `then` never runs once
  // this object is gone, so it receives the player rather than holding it.
  using PinChecked = std::function<void(PlayerBehavior& player, bool right)>;
  void ServerCheckWalletPin(KDR::DataModels::BaseModels::IDataHub& hub, const std::string& name,
                            std::string_view passCode, std::string_view commandName, PinChecked then);
  // Server: a targeted call to this object's own client on the reliable channel; nothing when the
  // object has no owning connection.
  template <class... A>
  void SendToOwner(std::string_view signature, const A&... args) {
    if (platform::RemoteClient* owner = connectionToClient())
      SendTargetRpc(owner, signature, platform::Fnv1a32(signature), kCallChannel, args...);
  }
  // Server: a broadcast call to every observer of this object, its owner included.
  template <class... A>
  void SendToObservers(std::string_view signature, const A&... args) {
    SendRpc(signature, platform::Fnv1a32(signature), kCallChannel, true, args...);
  }

 private:
  // Every remote call of the player object travels on the reliable channel.
  static constexpr int kCallChannel = 0;
  static bool RequestMaySend(std::string_view requestSignature);
  // Server: the account the owning connection logged in as; empty (logged) when it has none.
  std::string ServerAccountName(std::string_view commandName) const;

  float apiTokenAge_ = 0;
  platform::DateTime lastForgotPasscodeAt_ = platform::DateTime::MinValue();
  // Server: the price of the transfer the store is carrying out.
  std::vector<KDR::DataModels::BaseModels::CurrencyData> pendingTransferCost_;
  // Server: the connection's account, else the object's user name.
  std::string ServerUserName() const;
  // Server: weighs a land teleport's rules, moves the player when they allow it and answers.
  void ServerLandTeleport(LandTeleport teleport, int32_t apiToken, int32_t posIndex);
  std::string authenticatedAccount_;
  // The character load waits for the hub's answer: a second one asked meanwhile is dropped.
  bool characterLoadUnderWay_ = false;
  // The character-data reply ran Initialize: without a body (no appearance subsystem) the object
  // still counts as set up for the session.
  bool setUpForSession_ = false;
  LandType loadedLandType_ = LandType::CenterLand;
  struct LocalPlayerPort;
  std::shared_ptr<LocalPlayerPort> localPlayerPort_;  // shared: its type is complete in one file only
  // Server: the placement sent to the owner and not reported yet; then the time left until it is
  // confirmed and the movement released.
  platform::List<std::shared_ptr<KDR::DataModels::BaseModels::Equipment>> lastOtherEquipments_ = nullptr;
  std::optional<TeleportData> pendingPlacement_;
  std::optional<TeleportData> confirmingPlacement_;
  float confirmIn_ = 0;
  void ServerPlacementTick(float dt);
  // The look (ICharacterVisual) mirrors the advertisement and tiredness flags: it is told when
  // they differ from what it was last told, rather than reading them each frame.
  void ServerTellLookFlags();
  bool toldWatchingAd_ = false;
  bool toldTired_ = false;

 public:
  // ---- server combat: what a client shows as the attack state, decided and applied here. A
  // character within reach is hit every `hitSpeed` seconds; without one, a player standing still
  // on a breakable tile hits that tile.
  void ServerCombatTick(float dt);
  // One hit of the tile in `pos`: only the cell the player stands in, with health left. The hitter
  // hears the new health at once; loot follows once stored.
  void LogicHitMap(platform::Vector2Int pos);
  // The character this player hits on the server; none when out of reach.
  CharacterBehavior* ServerCombatTarget() const { return serverTarget_.get(); }

 private:
  // The state the figure was last asked to play (DoAnimation).
  int32_t lastChosenAnimation_ = 0;
  // The kept target while in reach, else what a search found; without either a new search is
  // asked for at most every tenth of a second, and found at the start of the next frame.
  CharacterBehavior* FindServerCombatTarget();
  // Every search asked for in the last frame, at once: run by the frame's first combat tick.
  static void RunAskedServerScans();
  CharacterBehavior* NearestServerTarget(std::span<platform::Collider2D* const> found, CombatZoneType zone);
  bool MayServerTarget(CharacterBehavior* c, CombatZoneType zone, platform::Vector2 at);
  CombatZoneType ServerCombatZone();
  bool ServerSteering() const;
  // Whether the tile under the player can be hit, kept for the cell and the land's tile stamp it
  // was read at: reading every player's tile each frame is a wait on memory each.
  bool ServerTileHittable(const RuntimeLandData& land, platform::Vector2Int cell);
  // Asks for the memory the server's frame of this player reads, all at once, so that the waits
  // overlap instead of coming one after another.
  void PrefetchServerFrame() const;
  platform::Ref<CharacterBehavior> serverTarget_;
  float serverHitTime_ = 0;
  struct ServerTileSeen {
    const RuntimeLandData* land = nullptr;
    uint64_t stamp = 0;
    platform::Vector2Int cell;
    bool hittable = false;
  };
  ServerTileSeen serverTileSeen_;
  // Seconds until the next search for a new target: the overlap query is the costly part of a
  // frame with many players, and a target found a tenth of a second late changes no fight.
  float serverScanWait_ = 0;
  bool serverScanAsked_ = false;
  // What the search found, for the frame it was done in only.
  platform::Ref<CharacterBehavior> serverFound_;
  int serverFoundFrame_ = -1;

  // ---- the server's refresh of land, area and zone as the player moves ----
  void RefreshServerLand();
  // What the last refresh saw, so that a frame in which nothing moved does no look-up: the land
  // and the zone follow the cell and the land id, the area the position. What UpdateLandData left
  // on the player is part of it, so a teleport or a land change elsewhere is noticed.
  struct ServerLandSeen {
    bool valid = false;
    platform::Vector2 position;
    platform::Vector2Int cell;
    std::string landId;
    const RuntimeLandData* land = nullptr;
    const RuntimeAreaController* area = nullptr;
    RuntimeZoneType zone = RuntimeZoneType::None;
    // Frames until the look-ups run anyway: an area added, moved or switched on under a player who
    // stands still is seen within this many frames.
    int32_t recheckIn = 0;
  };
  ServerLandSeen serverLandSeen_;

  // The automation component, looked up again only when the object's components changed: the
  // combat checks ask for it for every character they weigh.
  IPlayerAuto* AutoPart() const;
  mutable IPlayerAuto* autoPart_ = nullptr;
  mutable uint64_t autoPartVersion_ = ~uint64_t{0};
  // The movement component, kept the same way.
  const AuthorativePlayerMovement* MovementPart() const;
  mutable const AuthorativePlayerMovement* movementPart_ = nullptr;
  mutable uint64_t movementPartVersion_ = ~uint64_t{0};

  PlayerSessionState sessionState_ = PlayerSessionState::None;
  DisconnectReason disconnectReason_ = DisconnectReason::Unknown;
};
