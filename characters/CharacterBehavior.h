#pragma once
// The networked base of every character: players (and clan buildings, which are player objects of
// type Building), mobs, NPCs and traps. It holds the identity every client sees as synchronised
// variables, the character's kind and state, its combat statistics and the rules that answer who a
// character is: team, clan, arena, temporary invincibility, trophies and the per-player counters
// (kept on the player's PlayerMap).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "characters/CharacterKinds.h"
#include "characters/CharacterPorts.h"
#include "data/model/CurrencyData.h"
#include "data/model/GameConst.h"
#include "data/records/CharacterKinds.h"
#include "data/records/MemberRole.h"
#include "data/records/WorldConfigRecords.h"
#include "data/records/WorldTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"
#include "platform/physics2d/TriggerContacts.h"
#include "platform/records/Nullable.h"
#include "platform/replication/NetworkBehaviour.h"
#include "platform/replication/SyncVar.h"
#include "platform/routines/Routine.h"
#include "ui/AnimationHelper.h"

class CharacterMap;
class ICharacterBody;
class ICharacterHealth;
class PlayerMap;
class PlayerBehavior;
class RuntimeLandData;
class RuntimeAreaController;
namespace KDR::DataModels::BaseModels {
struct Card;
struct Equipment;
struct NotifyData;
struct Quest;
struct QuestData;
struct StatData;
enum class NpcType : int32_t;
}  // namespace KDR::DataModels::BaseModels

class CharacterBehavior : public platform::NetworkBehaviour, public platform::ITriggerListener2D {
 public:
  using Str = platform::Str;
  using CharacterType = KDR::DataModels::BaseModels::CharacterType;
  using MemberRole = KDR::DataModels::BaseModels::MemberRole;
  using RuntimeZoneType = KDR::DataModels::BaseModels::RuntimeZoneType;
  using RuntimeAreaType = KDR::DataModels::BaseModels::RuntimeAreaType;
  using CombatZoneType = KDR::DataModels::BaseModels::CombatZoneType;
  using AssignTeamType = KDR::DataModels::BaseModels::AssignTeamType;
  using LandType = KDR::DataModels::BaseModels::LandType;
  using Card = KDR::DataModels::BaseModels::Card;

  CharacterBehavior();
  ~CharacterBehavior() override;

  // ---- synchronised identity (dirty bits 0x1 to 0x10) ----
  platform::SyncVar<Str> userName{this, Str("")};
  platform::SyncVar<Str> characterName{this, Str::Null()};
  platform::SyncVar<Str> teamId{this, Str("")};
  platform::SyncVar<Str> clanId{this, Str("")};
  platform::SyncVar<int32_t> arenaId{this, -1};

  const Str& NetworkuserName() const { return userName; }
  void NetworkuserName(const Str& value) { userName = value; }
  const Str& NetworkcharacterName() const { return characterName; }
  void NetworkcharacterName(const Str& value);
  const Str& NetworkteamId() const { return teamId; }
  void NetworkteamId(const Str& value) { teamId = value; }
  const Str& NetworkclanId() const { return clanId; }
  void NetworkclanId(const Str& value);
  int32_t NetworkarenaId() const { return arenaId; }
  void NetworkarenaId(int32_t value) { arenaId = value; }

  // ---- plain fields the rules here read ----
  int32_t killBossNumber = 0;
  int32_t arenaCount = 0;
  int32_t clanArenaCount = 0;
  CharacterMap* characterMap = nullptr;
  float hitSpeed = 0.5f;
  float heal = 0, healStat = 0;
  float range = 0.75f;
  // Combat and loot statistics, then their caps.
  float criticalBonus = 0, lifeSteal = 0, accuracy = 0, luck = 0, dodge = 0, poisonStat = 0, poisonDefense = 0,
        freezeStat = 0, freezeDoT = 0, fireStat = 0, fireDot = 0, multitarget = 0, windStat = 0, summonStat = 0,
        invincibleStat = 0, counterAttack = 0, defense = 0, critical = 0, counterDamage = 0, goldRate = 0,
        diamondRate = 0, ingredientRate = 0;
  float maxCritical = 450, maxDefense = 450, maxDodge = 450, maxPoisonStat = 450;
  float maxFireStat = 600, maxFreezeStat = 600, maxMultitarget = 600, maxWindStat = 600, maxAccuracy = 600;
  float maxCriticalBonus = 450, maxCounterAttack = 450, maxLifeSteal = 450;
  float maxHealLongTime = 600;
  float maxSummonStat = 1800;
  float maxInvincibleStat = 600, maxFury = 600;
  RuntimeZoneType landZoneType = RuntimeZoneType::None;
  Str landId = Str::Null();
  Str lockAreaId = Str::Null();
  int32_t seasonId = 0;
  bool isInitialized = false;
  bool isDataInitialized = false;
  CharacterType characterType = CharacterType::Player;
  CharacterState characterState = CharacterState::Idle;
  bool isNew = true;
  float hitTime = 0, healTime = 0, longHealTime = 0, damageOverTimeTimer = 0, buildingSaveTime = 0, delayHealTime = 0;
  float temporaryInvincibleTime = 0;
  Direction direction = Direction::R;
  Direction lastDirection = Direction::L;
  platform::Vector3 lastPosition{};
  float timeRun = 0, maxTimeRun = 0.2f;
  // Sound names, one picked at random when a hit on this character is shown.
  std::vector<std::string> hitPlayerSounds;
  int32_t mobId = 0;
  int32_t killedNumber = 0;
  bool isActive = true;
  CharacterState lastCharacterState = CharacterState::Idle;
  float timeResetCounterDamage = 0;
  float timeCheckName = 0.5f, maxTimeCheckName = 0.5f;
  float finalWarBlockedNotifyAt = 0;
  bool trophyDeathSettled = false;
  // The current target, and the characters in contact that are eligible targets (each once).
  platform::Ref<CharacterBehavior> enermy;
  std::vector<platform::Ref<CharacterBehavior>> enermies;

  float HealTime() const { return healTime; }
  void HealTime(float v) { healTime = v; }
  float LongHealTime() const { return longHealTime; }
  void LongHealTime(float v) { longHealTime = v; }
  Direction GetDirection() const { return direction; }

  // The clan merchandise caravan: a building that never slides along walls and may cross jails.
  static constexpr int32_t MerchandiseBuildingMobId = GameConst::MACHANDISE_BUILDING;
  static constexpr std::string_view FinalWarVillageBlockedNotice =
      "Only Defender Clan members may enter this village before Siege.";

  // ---- movement ----
  // The position a wished step from `oldPos` to `newPos` may really reach: inside the land and the
  // locked area, sliding along blocked paths one axis at a time, out of impassable areas and out
  // of a village the final war protects. The client's prediction, its replay and the server all
  // step through this, so they agree. A step whose land is unknown stays at `oldPos`.
  platform::Vector2 ValidateMovement(platform::Vector2 oldPos, platform::Vector2 newPos);
  // The first of the eight neighbours of `stuckPos` (up, down, left, right, then the diagonals) at
  // the distance to `fallback` plus 0.5 (0.7 when they coincide) that no impassable area holds;
  // `fallback` when every one is held.
  static platform::Vector2 FindNearestValidPosition(const RuntimeLandData& land, platform::Vector2 stuckPos,
                                                    platform::Vector2 fallback);
  bool IsMerchandiseBuilding() const { return mobId == MerchandiseBuildingMobId; }

  // ---- land, zone and area (cached; refreshed on demand) ----
  // Finds the land (by `landId`, else by the cell), the area at the position and the zone of the
  // cell again; on the server a change of area (or `forceUpdate`) applies the team rules.
  void UpdateLandData(bool forceUpdate);
  RuntimeLandData* GetRuntimeLandData();
  RuntimeAreaController* GetRuntimeAreaController();
  RuntimeZoneType GetRuntimeZoneType();
  std::optional<CombatZoneType> GetCombatZone();
  std::optional<RuntimeAreaType> GetRuntimeAreaType();
  bool IsInLand(std::string_view landName);
  // The land type of the character's map counters (CenterLand without them).
  LandType GetLandType() const;
  bool IsStandingOn(RuntimeAreaType type) { return GetRuntimeAreaType() == type; }
  bool IsStandingOn(CombatZoneType type) { return GetCombatZone() == type; }
  bool IsStandingOn(RuntimeZoneType type) { return GetRuntimeZoneType() == type; }
  bool IsStandingOnPVP();
  // Where auto-play must not farm: outside the central land, in a village cell (or a cell the world
  // gives no zone) or in an area that ignores automation.
  bool IsInZoneIgnoreAutomation(platform::Vector2Int cell);
  // Server: the land type of the character's map counters.
  void SetLandType(LandType value);
  // Server: the old area's exit rule, then the new area's enter rule, so a team the new area
  // gives is not taken away by leaving the old one.
  void OnChangeAreaController(RuntimeAreaController* oldArea, RuntimeAreaController* newArea);
  void ForceInvokeEnterArea();
  void AssignTeamByType(AssignTeamType type);
  // The team `AssignTeamByType(type)` would give, without writing it; none for a fresh "Manual_"
  // team, which nobody else shares.
  std::optional<Str> TeamByType(AssignTeamType type) const;
  // Where the server may place the character: into its locked area, else the land (jails ignored
  // by the merchandise building), then out of a protected village. Unchanged without a land.
  platform::Vector2 ClampPosition(platform::Vector2 pos, bool autoCorrect);
  float GetProtectionTime() const;
  float GetPreparationTime() const;
  // Seconds of the village-protection event left for a player clan's building: to the end of the
  // current window of the nearest playable record of the event; 0 otherwise.
  float GetVillageProtectionEventTime() const;
  platform::Vector2 Position2D() const;

  // ---- combat eligibility ----
  static constexpr int32_t ShieldIgnoringMobId = GameConst::WERE_WOLF_ID;
  // Whether this character may attack `target` now. Pure: it writes no state (the area team
  // rules are weighed, not applied).
  virtual bool CanAttack(CharacterBehavior* target);
  // What the zone one of the two stands in settles alone: a safe zone keeps everyone apart, a PVE
  // zone players and buildings. This class's CanAttack refuses a pair either zone keeps apart, save
  // a target that is one of the area clash's pools.
  static bool ZoneKeepsApart(CombatZoneType zone, const CharacterBehavior& attacker, const CharacterBehavior& target);
  // False only where this class's CanAttack would refuse `target` whatever else holds, read from
  // `ownZone` (Safe for a character in no area) and what the target is: a crowd's targets are
  // mostly settled so, without reading the rest of each.
  bool ZoneMayAllow(CombatZoneType ownZone, const CharacterBehavior& target) const;
  virtual bool CanAttackBuildingAsMob() const { return false; }
  bool CanAttackCombatPlane(const CharacterBehavior& target) const;
  std::shared_ptr<const Card> GetCombatCard() const;
  bool CanAttackSiegeAsMob() const;
  bool CanTakeDamageSiegeAsMob() const;
  static bool HasMobSiegePermission(const Card* card, bool attack);
  static bool IsMobTrapOrSiegeInteraction(const CharacterBehavior* attacker, const CharacterBehavior* target);
  bool IsBuildingAttackBlockedByVillageProtection(const CharacterBehavior* target) const;
  bool HasAutoShield() const;
  virtual bool IsWatchingAd() const;
  bool CanAttackPlayer();
  bool CanAttackMob();
  bool IsType(CharacterType type) const { return characterType == type; }

  // ---- health: the object's health port when it has one, else its CharacterHealth ----
  float GetHealth() const;
  int32_t GetMaxHealth() const;
  // value / max clamped to 0..1; 0 without a maximum.
  float GetHealthRatio() const;
  bool IsFullHealth() const;
  // Server writes: the value, and an amount added within 0..max. Nothing without a health.
  void SetHealth(int32_t value);
  void AddHealth(int32_t amount);
  void SetFullHealth();
  // The maximum follows the final Health stat (at least 10).
  void RefreshMaxHealth();

  // What mobs, siege units and their skills answer (the mob classes override these).
  virtual bool IsMobBehavior() const { return false; }
  // Mobs: the life-time counter and level their health bar shows; false for other characters.
  virtual bool GetMobCounters(float& liveTime, int32_t& level) const {
    (void)liveTime, (void)level;
    return false;
  }
  // Enables or disables the character's circle collider (nothing when it has none or is so already).
  void EnableCollider(bool enable);
  virtual bool IsSiegeUnit() const { return false; }
  virtual bool IsSummonMob() const { return false; }
  virtual CharacterBehavior* GetSummoner() const { return nullptr; }
  // The user name a summoned mob was called by; empty for every other character.
  virtual Str GetSummonerName() const { return Str(""); }
  virtual bool CanAttackOtherMob() const { return false; }
  virtual bool HasMobAutoShield() const { return false; }
  virtual float GetMobProtectionTime() const { return 0; }
  virtual bool IsMerchandiseSkillRunning() const { return false; }
  // The user names of the players who fought this mob, in order; emptied once it paid them.
  virtual std::vector<Str> GetParticipates() const { return {}; }
  virtual void ClearParticipates() {}
  // A player hit this character: a mob remembers the name for its participation reward.
  virtual void AddParticipate(const Str& playerUserName) { (void)playerUserName; }

  // ---- presentation (recorded state; bodies come with the appearance subsystem) ----
  enum class StatusIcon : uint8_t { None, WatchAd, Arena, Protection, Wanted };
  // The one icon above the head, the first that applies: watching an ad, in an arena, protected
  // (beginner land; or, without a village-protection event, protection time left in a
  // protected zone or as a building, or a safe or PVE zone), wanted (PVP zone).
  static StatusIcon ChooseStatusIcon(bool watchingAd, bool inArena, bool inBeginnerLand, bool eventProtection,
                                     float protectionTime, std::optional<CombatZoneType> zone, bool isBuilding);
  // Client: chooses the icon for where the character stands now, records it and shows it (with the
  // tired icon) on the body.
  StatusIcon UpdateIcons();
  // The body on this object or a child; null without one.
  ICharacterBody* Body() const;
  // Client: one presentation update of a body in view: facing, animation, then drawing order.
  void SetupVisual();
  // Client: turns the body's visual root to `direction` when it changed (buildings never turn,
  // except the merchandise caravan).
  void SetDirection();
  void SyncVisualLastPosition(platform::Vector3 position) { lastPosition = position; }
  // Client: plays the state's animation when the state changed.
  virtual void DoAnimation(CharacterState state);
  // Client: the local player's target outline.
  void EnableTargetOutline(CharacterBehavior* target);
  void DisableTargetOutline(CharacterBehavior* target);
  // The tired icon beside the status icon; the character's visual sets it.
  bool isTired = false;
  StatusIcon ShownStatusIcon() const { return statusIcon_; }
  // Lower bodies are drawn in front: the sorting order is -(y * 10) rounded half to even.
  static int32_t DepthSortingOrder(float bodyY);

  // ---- contacts ----
  // Another character's collider starts touching: an eligible one joins `enermies` (once); a
  // building of the local player's own clan and an NPC never do, they open their interaction on the
  // local player's client instead. A mob adds only what it may attack.
  void OnTriggerEnter2D(platform::Collider2D& other) override;
  // A trap keeps telling the local player's UI while it touches; no one else hears stays.
  void OnTriggerStay2D(platform::Collider2D& other) override;
  bool HandlesTriggerStay() const override { return IsLocalPlayerOnClient(); }
  // It stops touching: it leaves `enermies`, and the local player's interaction with it closes.
  void OnTriggerExit2D(platform::Collider2D& other) override;
  void OnClientLocalPlayerEnterNPC(CharacterBehavior* target);
  // One more step on a held record whose current step is to meet an NPC of that kind; false when
  // the record is missing, claimed, at another step or done.
  static bool CountMeetNpcStep(const KDR::DataModels::BaseModels::Quest* quest,
                               KDR::DataModels::BaseModels::QuestData* questData,
                               KDR::DataModels::BaseModels::NpcType npcType);
  void OnClientLocalPlayerEnterBuilding(CharacterBehavior* target);
  void OnClientLocalPlayerExitBuilding(CharacterBehavior* target);
  // The blessing tower: the clan building whose card is 2231.
  static constexpr int32_t BlessingTowerMobId = GameConst::BLESSING_TOWER_ID;
  // What an NPC or a trap answers (their classes override these).
  virtual std::optional<KDR::DataModels::BaseModels::NpcType> GetNpcType() const { return std::nullopt; }
  virtual bool IsTrapBehavior() const { return false; }
  bool HasEnemy(const CharacterBehavior* other) const;

  // ---- engine and replication hooks ----
  void Awake() override;
  void OnStartServer() override;
  void OnStartClient() override;
  void OnSerialize(platform::NetworkWriter& writer, bool initialState) override;
  void OnDeserialize(platform::NetworkReader& reader, bool initialState) override;

  virtual void Initialize() {}
  virtual void OnUpdateStats() {}
  virtual int64_t GetGold() const { return 0; }

  // ---- damage and combat rules (CharacterBehaviorCombat.cpp) ----
  // The final stats; null until the stat refresh has run (such a character deals no damage).
  std::shared_ptr<KDR::DataModels::BaseModels::StatData> statData;
  // The power of the final stats (the stat power formula over them); 0 before the first refresh.
  float GetPower() const;
  // One hit's damage against `target` (may be null): the override, else the Damage stat,
  // truncated toward zero; 0 for pairs that never fight or a target invincible against us.
  int32_t GetDamage(const CharacterBehavior* target, std::optional<float> overrideDamage) const;
  static float GetFuryTriggerChance(float fury);
  static float ScaleNonNegativeCombatStat(float value);

  // ---- the server's hit resolution (CharacterBehaviorCombat.cpp) ----
  // One hit's outcome from the damage and the two sides' combat values, with the rolls given (each
  // 0 to 100): dodged (no damage) when the dodge roll is below the target's dodge less the
  // attacker's accuracy; critical (x1.5 plus the critical bonus in per cent) when the critical roll is
  // below the critical value; then the defence takes its share, damage x 100 / (100 + defence), at
  // least 1 point.
  struct HitOutcome {
    int32_t damage = 0;
    bool dodged = false;
    bool critical = false;
  };
  static HitOutcome ResolveHit(int32_t damage, const CharacterBehavior& attacker, const CharacterBehavior& target,
                               float dodgeRoll, float criticalRoll);
  // Server: one hit on `target` when this character may attack it: the damage is taken from its
  // health, the players on both ends see the number, a player's hit is remembered by a mob for its
  // reward, and a target left below 1 health is killed (HandleKillTarget).
  void LogicHitTarget(CharacterBehavior* target);
  // Server: a hit on the current target and on every character it may attack around it, within the
  // normal attack's area (`range`), which every client is shown.
  void LogicHitAoe();
  virtual float GetNormalAttackAoEChance() const { return 0; }
  // Server, every step: once more than a second has gathered, the poison and fire of this character
  // take their damage (never the last point of health).
  void CheckDameOverTime(float step);
  float GetCounterDamage() const { return counterDamage; }
  float GetCloneScore() const;
  // The whole diamond multiplier (1 to 3) for `diamondRate`, with one roll of the engine's
  // generator; `DiamondRateForRoll` is the same rule for a given roll in 0..99.
  int32_t GetDiamondRate() const;
  static int32_t DiamondRateForRoll(float rate, int32_t roll);

  // ---- effect objects and combat display calls (CharacterBehaviorDisplay.cpp) ----
  // Server: broadcasts to every observer (the owner too); each is refused off the server.
  using NotifyData = KDR::DataModels::BaseModels::NotifyData;
  void SpawnObject(const Str& templateName, const Str& poolName, platform::Vector2 position, bool isVFX);
  void SpawnMovementObject(const Str& templateName, platform::Vector2 start, platform::Vector2 end, float duration,
                           double shotTimestamp);
  void SpawnHommingMovementObject(const Str& templateName, platform::Vector2 start, platform::Vector2 end,
                                  float duration, uint32_t targetNetId, uint32_t projectileId, double shotTimestamp);
  void CancelHommingMovementObject(uint32_t projectileId);
  void SpawnMovementPredict(const Str& templateName, const Str& templateNamePredict, const Str& poolName,
                            platform::Vector2 start, platform::Vector2 end, float duration, float radius,
                            double shotTimestamp);
  void SpawnRadiusObject(const Str& templateName, const Str& poolName, platform::Vector2 start, float duration,
                         float radius);
  // Sent as they are called: two broadcasts and the numbers of a hit to one connection.
  void RpcNormalAttackAoE(platform::Vector2 targetPos, float radius);
  void ClientRpcHeal(platform::Vector2 position, int32_t value);
  void RpcReward(platform::RemoteClient* connection, const NotifyData& notifyData);
  virtual void RpcDodge(platform::RemoteClient* connection, platform::Vector2 position, bool isEnemy);
  virtual void RpcLifeSteal(platform::RemoteClient* connection, platform::Vector2 position, bool isEnemy,
                            int32_t value);
  virtual void RpcCounterAttack(platform::RemoteClient* connection, platform::Vector2 position, bool isEnemy,
                                int32_t value);
  virtual void RpcNormalDamage(platform::RemoteClient* connection, platform::Vector2 position, bool isEnemy,
                               int32_t value);
  virtual void RpcFuryDamage(platform::RemoteClient* connection, platform::Vector2 position, bool isEnemy,
                             int32_t value);
  virtual void RpcCriticalDamage(platform::RemoteClient* connection, platform::Vector2 position, bool isEnemy,
                                 int32_t value);
  virtual void RpcCriticalBonusDamage(platform::RemoteClient* connection, platform::Vector2 position, bool isEnemy,
                                      int32_t value);
  // Client bodies: pooled effects and bus events for the floating numbers and projectiles.
  void UserCode_ClientRpcSpawnObject(Str templateName, Str poolName, platform::Vector2 position, bool isVFX);
  void UserCode_ClientRpcSpawnMovementObject(Str templateName, platform::Vector2 start, platform::Vector2 end,
                                             float duration, double shotTimestamp);
  void UserCode_ClientRpcSpawnHommingMovementObject(Str templateName, platform::Vector2 start, platform::Vector2 end,
                                                    float duration, uint32_t targetNetId, uint32_t projectileId,
                                                    double shotTimestamp);
  void UserCode_ClientRpcCancelHommingMovementObject(uint32_t projectileId);
  void UserCode_ClientRpcSpawnMovementPredict(Str templateName, Str templateNamePredict, Str poolName,
                                              platform::Vector2 start, platform::Vector2 end, float duration,
                                              float radius, double shotTimestamp);
  void UserCode_ClientRpcSpawnRadiusObject(Str templateName, Str poolName, platform::Vector2 start, float duration,
                                           float radius);
  void UserCode_RpcNormalAttackAoE(platform::Vector2 targetPos, float radius);
  void UserCode_ClientRpcHeal(platform::Vector2 position, int32_t value);
  void UserCode_RpcReward(platform::RemoteClient* target, NotifyData notifyData);
  virtual void UserCode_RpcDodge(platform::RemoteClient* target, platform::Vector2 position, bool isEnemy);
  virtual void UserCode_RpcLifeSteal(platform::RemoteClient* target, platform::Vector2 position, bool isEnemy,
                                     int32_t value);
  virtual void UserCode_RpcCounterAttack(platform::RemoteClient* target, platform::Vector2 position, bool isEnemy,
                                         int32_t value);
  virtual void UserCode_RpcNormalDamage(platform::RemoteClient* target, platform::Vector2 position, bool isEnemy,
                                        int32_t value);
  virtual void UserCode_RpcFuryDamage(platform::RemoteClient* target, platform::Vector2 position, bool isEnemy,
                                      int32_t value);
  virtual void UserCode_RpcCriticalDamage(platform::RemoteClient* target, platform::Vector2 position, bool isEnemy,
                                          int32_t value);
  virtual void UserCode_RpcCriticalBonusDamage(platform::RemoteClient* target, platform::Vector2 position, bool isEnemy,
                                               int32_t value);
  // Client: the impact area of a predicted projectile, once its flight is over.
  platform::Routine SpawnMovementPredictVfx(Str templateNamePredict, Str poolName, platform::Vector2 end, float radius,
                                            float delay, float lifetime);
  // Client, every frame: the poison and fire numbers, about once a second (display only).
  void ClientCheckDameOverTime();
  // Client: one of the hit sounds, at most one playing at a time; nothing without a sound manager.
  void PlayHitSound() const;
  // Seconds of a projectile's flight left at `now`; never negative.
  static float RemainingFlightTime(double now, double shotTimestamp, float duration);
  // The particle start size of an impact area, and of a normal attack's area.
  static float ImpactEffectSize(float radius);
  static float NormalAttackEffectSize(float radius);
  // Registers the typed client bodies (before the registry's table).
  static void RegisterDisplayCalls();

  // ---- kills, death drops and kill loot (CharacterBehaviorKills.cpp) ----
  using EquipmentList = std::vector<std::shared_ptr<KDR::DataModels::BaseModels::Equipment>>;
  using CurrencyList = std::vector<KDR::DataModels::BaseModels::CurrencyData>;
  // What a dying character loses, and what its killer receives.
  struct DeathDrops {
    int32_t gold = 0;
    EquipmentList equipments;
  };
  struct KillLoot {
    EquipmentList equipments;
    CurrencyList currencies;
  };
  // The killer as passed to the last kill of this character (a summoned mob keeps its own name).
  platform::Ref<CharacterBehavior> lastKiller;
  // Server: settles a kill reported on this object (the reporter): credits the killer (a summoned
  // mob's living summoner), runs the handler of the victim's kind and marks a player dead.
  void HandleKillTarget(CharacterBehavior* killer, CharacterBehavior* victim);
  // The hooks the kill flows ask; a plain character drops and receives nothing.
  virtual EquipmentList GetLimitedEquipmentOnDead() { return {}; }
  virtual void AddLimitedEquipmentsOnKill(const EquipmentList& equipments) { (void)equipments; }
  virtual void AddEquipmentsOnKill(const EquipmentList& equipments, const CurrencyList& currencyDatas) {
    (void)equipments, (void)currencyDatas;
  }
  virtual void LostEquipments(const EquipmentList& equipments, int32_t gold) { (void)equipments, (void)gold; }
  virtual DeathDrops GetDeathDrops() { return {}; }
  // The killer receives the drops whole: every dropped item and the dropped gold, so nothing a
  // victim loses vanishes.
  static KillLoot CalculateLoot(const DeathDrops& drops, const CharacterBehavior* from);
  // The mob whose kill box is paid as the undead T-rex's.
  static constexpr int32_t UndeathTRexMobId = GameConst::UNDEATH_T_REX_ID;
  // Server: the character record of a player or building object joins the hub's save queue.
  static void SavePlayerObject(CharacterBehavior* character);

 private:
  void HandleKillMob(CharacterBehavior* killer, CharacterBehavior* mob);
  void HandleKillPlayer(CharacterBehavior* killer, PlayerBehavior* victim);
  // Building destruction and village capture (CharacterBehaviorBuildings.cpp).
  void HandleKillBuiding(CharacterBehavior* killer, PlayerBehavior* victim);
  void CaptureMainBuilding(CharacterBehavior* killer, PlayerBehavior* building);
  void RaidDiamondMiner(PlayerBehavior* building);
  void InterceptMerchandise(PlayerBehavior* caravan);
  void RaidBuffTower(PlayerBehavior* building);
  void LootStorage(CharacterBehavior* killer, PlayerBehavior* building);

 public:
  // The object as a player object, or null.
  PlayerBehavior* AsPlayer();
  const PlayerBehavior* AsPlayer() const;
  // The character's PlayerMap, or null when it has none.
  PlayerMap* GetPlayerMap() const;
  // The character as the data hub, the final war and the marker colours reach it (its
  // ICharacterBehavior and IMarkerCharacter); callers go through CharacterPorts' lookups.
  CharacterPorts& Ports() { return ports_; }
  const CharacterPorts& Ports() const { return ports_; }

  // ---- team and clan ----
  // Outside the final war the team is `teamId`; the final war's team rule is not part of this build.
  Str GetTeamId() const;
  Str GetTeamIdIncludeClanId() const;
  void SetTeamId(const Str& value) { teamId = value; }
  bool IsSameTeam(std::string_view targetTeamId) const;
  bool IsSameTeam(const CharacterBehavior& other) const;
  bool IsSameTeamIncludeClan(std::string_view targetTeamId) const;
  bool IsSameTeamIncludeClan(const CharacterBehavior& other) const;
  bool IsClanMate(const CharacterBehavior& target) const;
  void UpdateClanId(const Str& newClanId);
  static bool IsUserClan(std::string_view clanName);
  static bool IsNpcClan(std::string_view clanName) { return !IsUserClan(clanName); }
  static bool IsClanRaidPlayerClan(std::string_view clanName);
  static int32_t GetClanRaidPoint(float power);
  bool CanTakeBuff(const CharacterBehavior&) const { return IsUserClan(clanId.Value()); }

  // ---- arena ----
  int32_t GetArenaId() const { return arenaId; }
  void SetArenaId(int32_t value) { arenaId = value; }
  void ClearArenaId(bool forceTeleport);

  // ---- temporary invincibility (game time) ----
  void SetTemporaryInvincible(float duration);
  bool IsTemporaryInvincible() const;
  bool ShouldBlockDamageByTemporaryInvincible(const CharacterBehavior* target) const;

  // ---- state and trophies ----
  CharacterState GetCharacterState() const { return characterState; }
  bool IsCharacterState(CharacterState state) const { return characterState == state; }
  void SetCharacterState(CharacterState value);
  void ClientSetCharacterState(CharacterState value) { SetCharacterState(value); }
  int32_t GetTrophy() const;
  void SetTrophy(int32_t value);
  MemberRole GetMemberRole() const;
  bool IsArenaWinner() const;

  // ---- counters: the PlayerMap's, or the fallback without one ----
  int32_t GetCraftNumber() const;
  void SetCraftNumber(int32_t value);
  void AddCraftNumber(int32_t value);
  int32_t GetUndeadChestNumber() const;
  void SetUndeadChestNumber(int32_t value);
  void AddUndeadChestNumber(int32_t value);
  int32_t GetCenterLandChestNumber() const;
  void SetCenterLandChestNumber(int32_t value);
  void AddCenterLandChestNumber(int32_t value);
  int32_t GetTeamBattleScore() const;
  void SetTeamBattleScore(int32_t value);
  void AddTeamBattleScore(int32_t value);
  int32_t GetProgress() const;
  void SetProgress(int32_t value);
  void AddProgress(int32_t value);
  int32_t GetClanScore() const;
  void SetClanScore(int32_t value);
  void AddClanScore(int32_t score);
  int32_t GetKillPlayerNumber() const;
  void SetKillPlayerNumber(int32_t value);
  int32_t GetKillMobNumber() const;
  void SetKillMobNumber(int32_t value);
  void AddKillMobNumber(int32_t value);
  int32_t GetKillMobFireCraftNumber() const;
  void SetKillMobFireCraftNumber(int32_t value);
  void AddKillMobFireCraftNumber(int32_t value);
  // A building's chest count lives in the data hub's character record; the hub is not reachable
  // from here in this build, so a building answers 0 and keeps nothing.
  int32_t GetChestNumber() const;
  void SetChestNumber(int32_t value);
  void AddChestNumber(int32_t value);
  int32_t GetKillBossNumber() const;
  int32_t GetClanPurchasePet() const;
  Str GetLeaveClanTime() const;
  void SetLeaveClanTime(const Str& value);

  // ---- change hooks ----
  virtual void HookCharacterName(const Str& oldValue, const Str& newValue);
  virtual void HookClanId(const Str& oldValue, const Str& newValue);

 protected:
  bool IsHost() const { return isServer() && isClient(); }
  bool IsLocalPlayerOnClient() const;
  // The village notice, at most once every 2 s of real time, on the local player's client only.
  void NoteVillageBlocked(bool protectedVillage, platform::Vector2 result, platform::Vector2 target);

  StatusIcon statusIcon_ = StatusIcon::None;
  // The object's health components, looked up again only when its components change (the health is
  // read several times in every step of every mob).
  struct HealthParts {
    ICharacterHealth* port = nullptr;
    uint64_t version = ~uint64_t{0};
  };
  const HealthParts& Healths() const;
  mutable HealthParts healthParts_;
  // Held weakly: a land or area removed from the world is seen as gone, never dereferenced.
  std::weak_ptr<RuntimeLandData> runtimeLandData_;
  std::weak_ptr<RuntimeAreaController> runtimeAreaController_;
  // What the two point at, read while they live: every player's frame reads them several times,
  // and a lock is two atomic counts each time.
  RuntimeLandData* heldLand_ = nullptr;
  RuntimeAreaController* heldArea_ = nullptr;
  RuntimeLandData* HeldLand() const { return runtimeLandData_.expired() ? nullptr : heldLand_; }
  RuntimeAreaController* HeldArea() const { return runtimeAreaController_.expired() ? nullptr : heldArea_; }
  CharacterPorts ports_{*this};
};
