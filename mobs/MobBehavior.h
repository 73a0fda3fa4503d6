#pragma once
// The mob component of every monster: a networked character of type Mob, its brain and its body
// clock. The same class runs on both sides. On the server it is authoritative: it picks and drops
// targets, walks (chase, patrol, roam, follow a summoner), attacks at its cadence, regenerates,
// counts its life time, dies, revives and goes back to the pool, and runs its abilities. On a
// client it only simulates the display from the replicated position and health: walk, idle or
// attack, the facing, the heal numbers and the animation. The character state is never sent.
//
// State: the character base's part, then `level` (bit 0x20): in a full state as a 32-bit integer; in
// a delta the 64-bit dirty mask, then `level` when its bit is set. A negative level is refused on
// reading.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "characters/CharacterBehavior.h"
#include "data/records/Stat.h"
#include "mobs/AbilitySet.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"
#include "platform/replication/SyncVar.h"
#include "platform/routines/Routine.h"

class CharacterBody;
class ICharacterBuffs;
class ICharacterEffects;
class MobProtectionSync;
class MobSyncBehavior;
class VisualRange;

class MobBehavior : public CharacterBehavior {
 public:
  using StatValue = KDR::DataModels::BaseModels::StatValue;
  using StatData = KDR::DataModels::BaseModels::StatData;

  static constexpr float AREA_REFRESH_INTERVAL = 1.0f;
  static constexpr float CHASE_TARGET_REFRESH_INTERVAL = 0.1f;
  // Summons that stay only while their summoner's summon stat is above a bar.
  static constexpr int32_t kWeakSummonMobId = 1920;
  static constexpr int32_t kStrongSummonMobId = 1921;
  static constexpr float kWeakSummonStatBar = 600;
  static constexpr float kStrongSummonStatBar = 1200;
  // The body that stands in for a mob whose card is missing, and the name it gets then.
  static constexpr int32_t kFallbackBodyCardId = GameConst::DEFAULT_MOB_ID;
  static constexpr int32_t kUnknownMobNameDialog = 1193;

  MobBehavior();
  ~MobBehavior() override;

  // ---- fields, in the order of the mob's record
  float serverTickDeltaTime = 0;
  float areaRefreshTimer = 0;
  float chaseTargetRefreshTimer = 0;
  platform::Vector2Int lastAreaCheckPosition{};
  bool hasAreaCheckPosition = false;
  bool isRespawn = false;
  float minDistanceMovement = 0.5f;
  bool isLiveTime = true;
  float maxLivetime = 0;
  float maxLiveTimeConfig = 0;
  float liveTime = 0;
  bool isStaticLifeTime = false;
  bool canMove = false;
  float attackRange = 1.75f;
  bool canAttack = true;
  bool onlyTargetByTeamId = false;
  bool canChase = false;
  float chaseRadius = 5;
  bool canRevive = false;
  float reviveTime = 180;
  float deadTime = 0;
  float maxTimeWait = 10;
  float maxTimeReturn = 5;
  float timeReturnPool = 1;
  float averageTimeWait = 10;
  platform::Vector3 targetMovement{};
  float timeMove = 0;
  float timeWait = 0;
  float timeBack = 0;
  float radius = 5;
  int32_t maxIdleAnimation = 1;
  float maxIdleTime = 20;
  float idleTime = 0;
  int32_t idleAnimationId = 0;
  bool isDelayAttack = false;
  std::vector<Str> participates;
  bool isSummonMob = false;
  Str summonerName = Str("");
  platform::Ref<CharacterBehavior> summoner;
  platform::Vector3 offsetToSummonner{};
  std::vector<StatValue> summonStatOverrides;
  bool canAttackOtherMob = false;
  platform::Vector3 startPosition{};
  bool isStaticPos = false;
  platform::Ref<VisualRange> visualRange;
  platform::Vector3 originalPos{};
  platform::Ref<platform::GameObject> TargetToChase;
  float idleTime1 = 0;
  float speed = 0;
  platform::Ref<MobSyncBehavior> mobSync;
  platform::SyncVar<int32_t> level{this, 0};
  platform::Ref<MobProtectionSync> protectionSync;

  // ---- the character base's fields of every fighter that this build keeps on the mob
  // Movement abilities, not the mob itself, choose the movement target.
  bool movementByAbility = false;
  KDR::Ability::AbilitySet abilitySet;
  std::vector<std::string> deadSounds;
  // The card's stats at level 0.
  std::shared_ptr<StatData> rawStatData;

  // ---- simulation
  // The step time: the running server tick's, else the frame's.
  float MobDeltaTime() const;
  // Server: one tick of this mob (the final war's village rule, buffs and effects, then Simulate).
  void ServerTick(float step);
  // One simulation step, on either side.
  void Simulate(float step);
  // The first candidate, in list order, that may be taken: not a pairing that never fights, not out
  // of the final war, for mob 780 not shielded, and (with the team filter asked for and set, and a
  // team of its own) of another, non-empty team.
  virtual CharacterBehavior* SelectTarget(std::span<const platform::Ref<CharacterBehavior>> candidates,
                                          bool applyTeamFilter);
  virtual bool IsCurrentTargetValid(const CharacterBehavior* target);
  void SetEnermy(CharacterBehavior* target);
  void ClearIgnoredCombatTargets();
  void ChaseTarget();
  void PatrolMovement();
  virtual void Roam();
  void FollowSummoner();
  // Server: one walking step towards the point.
  void MoveTo(platform::Vector3 point);
  void RefreshAreaDataIfNeeded(float step);
  virtual float GetMovementStopDistance() const { return minDistanceMovement; }
  float GetMaxLiveTime() const { return maxLivetime; }
  // Called once per server step, for subclasses.
  virtual void OnServerSimulate(float step) { (void)step; }
  // The visual range saw a new target.
  virtual void SkipTimeback() {}
  // A siege unit's attack range follows its synchronised range.
  virtual void RefreshAttackRange() {}

  // ---- death and revival
  virtual void ServerCheckDead();
  virtual void ClientCheckDead();
  virtual platform::Routine OnDeadRoutine();
  void Revive();
  // Server: the mob leaves every client and goes back to its card's pool.
  void ReturnToNetworkPool();
  // Server: the summon ends and its mob goes back to the pool.
  void DismissSummon();
  // A dead mob is given back to the pool rather than revived where it fell.
  bool ShouldReturnToPoolOnDeath() const;

  // ---- stats and summons
  void OnInitStats();
  void OnUpdateStats() override;
  std::shared_ptr<StatData> UpdateRawStat();
  int64_t GetGold() const override;
  // Server: a copy of the overrides, each an Add entry.
  void SetSummonStatOverrides(std::span<const StatValue> overrides);
  void ApplySummonStatOverrides();
  bool IsSummonerValidForCurrentFrame();
  bool IsSummonStillAvailableAtCurrentStat() const;
  void SyncTeamFromSummoner();
  void SyncClanFromSummoner();
  // The x3-diamond event's and the were-wolf's start-up multipliers, applied to the raw entries.
  void ApplyZoneStatMultipliers(StatData& sheet);

  // ---- presentation (client)
  void Initialize() override;
  void LoadCharacterBody();
  void DoAnimation(CharacterState state) override;
  // The animation state the animator plays for a character state (the idle variant appended).
  std::string AnimationStateName(CharacterState state) const;

  // ---- answers of the character base
  bool CanAttack(CharacterBehavior* target) override;
  bool CanAttackBuildingAsMob() const override;
  bool IsMobBehavior() const override { return true; }
  bool GetMobCounters(float& lifeTime, int32_t& mobLevel) const override {
    lifeTime = liveTime;
    mobLevel = level.Value();
    return true;
  }
  bool IsSummonMob() const override { return isSummonMob; }
  CharacterBehavior* GetSummoner() const override { return summoner.get(); }
  Str GetSummonerName() const override { return summonerName; }
  bool CanAttackOtherMob() const override { return canAttackOtherMob; }
  bool HasMobAutoShield() const override;
  float GetMobProtectionTime() const override;
  std::vector<Str> GetParticipates() const override { return participates; }
  void ClearParticipates() override { participates.clear(); }
  void AddParticipate(const Str& playerUserName) override;
  template <class T>
  T* FindAbility() const {
    return abilitySet.Find<T>();
  }

  // ---- engine and replication hooks
  void Awake() override;
  void OnStartServer() override;
  void OnStopServer() override;
  void OnStartClient() override;
  void OnSerialize(platform::NetworkWriter& writer, bool initialState) override;
  void OnDeserialize(platform::NetworkReader& reader, bool initialState) override;
  void OnTriggerEnter2D(platform::Collider2D& other) override;

  // The card of `mobId` as the last start found it; null without one.
  const std::shared_ptr<const Card>& MobCard() const { return card_; }
  // The pool and the template of this mob: its card's name in language 0.
  std::string PoolName() const;
  // The body this client drew for the mob; null without one.
  CharacterBody* MobBody() const;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  bool OnServer() const;
  bool OnClient() const;
  void ResetMovementTarget();
  void DrawLifeTime();
  void ReturnToStart();
  // Patrol or roam around `centre` (algorithm of both).
  void WanderAround(platform::Vector3 centre);
  void PickFromVisualRange();
  void DropTarget();
  void ClientDisplayState();
  void ServerStateAndRegeneration(float step);
  void Attack(float step);
  void AddCandidate(CharacterBehavior* target);
  bool InProtectedVillage();
  platform::Vector3 Clamped(platform::Vector3 point);
  void ApplyCombatValues(const StatData& sheet);
  void RefreshCard();
  void ResetBuffsAndEffects();
  // The buff and effect containers, looked up again only when the object's components change.
  struct Containers {
    ICharacterBuffs* buffs = nullptr;
    ICharacterEffects* effects = nullptr;
    uint64_t version = ~uint64_t{0};
  };
  const Containers& ItemContainers();

  std::shared_ptr<const Card> card_;
  platform::Ref<CharacterBody> body_;
  platform::RoutineHandle deadRoutine_;
  Containers containers_;
};
