#pragma once
// A trap a player placed: a networked character of type Trap. It deploys, arms after its delay,
// explodes once when an eligible player of another clan enters its trigger area, then waits for its
// owner's repair until the deadline (or is removed); an unexploded trap is removed when its lifetime
// runs out. Every change happens on the server; clients receive the state below and draw the body.
//
// Times: arming and expiry are network-time seconds (the server's clock restarts with the server),
// kept in the stored record as remaining seconds; the repair deadline is UTC Unix seconds (the data
// hub's clock). A maintenance pause freezes arming and expiry, not the deadline.
//
// State: the character base's part, then state 0x20, ownerCharacterId 0x40, armedAtNetworkTime
// 0x80, expiresAtNetworkTime 0x100, repairCount 0x200, repairDeadlineUnixSeconds 0x400 and
// repairInteractionRadius 0x800: all seven in a full state, the 64-bit dirty mask and the dirty ones
// in a delta.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "characters/CharacterBehavior.h"
#include "data/records/Stat.h"
#include "data/records/WorldRecords.h"
#include "mobs/AbilitySet.h"
#include "net/InterestRules.h"
#include "platform/engine/Object.h"
#include "platform/replication/SyncVar.h"
#include "ui/ports/ITrap.h"

class CharacterBody;
class PlayerBehavior;
namespace platform {
class Animator;
class Collider2D;
}  // namespace platform

class TrapBehavior : public CharacterBehavior, public ITrap, public ITrapObserverRule {
 public:
  using TrapState = KDR::DataModels::BaseModels::TrapState;
  using TrapData = KDR::DataModels::BaseModels::TrapData;
  using StatValue = KDR::DataModels::BaseModels::StatValue;
  using StatValueList = KDR::DataModels::BaseModels::StatValueList;

  static constexpr const char* ClientBodyPoolName = "Traps";
  static constexpr int32_t RepairDiamondCost = 10;
  static constexpr int32_t RepairWindowSeconds = 21600;
  static constexpr float DefaultExplosionRadius = 1.0f;
  // The repairs allowed when no game configuration is loaded.
  static constexpr int32_t DefaultMaxRepair = 3;

  TrapBehavior();
  ~TrapBehavior() override;

  // ---- per template
  float armingDelay = 1;
  // The area whose contact sets the trap off; the object's own collider when not set.
  platform::Ref<platform::Collider2D> triggerArea;
  Str explosionVfxTemplateName = Str("");

  // ---- replicated
  platform::SyncVar<TrapState> state{this, TrapState::Deploying};
  platform::SyncVar<Str> ownerCharacterId{this, Str("")};
  platform::SyncVar<double> armedAtNetworkTime{this, 0.0};
  platform::SyncVar<double> expiresAtNetworkTime{this, 0.0};
  platform::SyncVar<int32_t> repairCount{this, 0};
  platform::SyncVar<int64_t> repairDeadlineUnixSeconds{this, 0};
  platform::SyncVar<float> repairInteractionRadius{this, 0.0f};

  // ---- server only
  platform::Ref<PlayerBehavior> owner;
  bool maintenanceSuspended = false;
  double maintenanceStartedAt = 0;
  std::vector<platform::RemoteClient*> explosionVfxRecipients;
  KDR::Ability::AbilitySet abilitySet;

  TrapState State() const { return state.Value(); }
  const Str& OwnerCharacterId() const { return ownerCharacterId.Value(); }
  int32_t RepairCount() const { return repairCount.Value(); }
  int64_t RepairDeadlineUnixSeconds() const { return repairDeadlineUnixSeconds.Value(); }
  bool IsRepairable() const;
  int32_t MaxRepair() const;
  float ExplosionRadius() const { return DefaultExplosionRadius; }
  // Deploying, Armed or AwaitingRepair.
  bool OccupiesGrid() const;
  static bool OccupiesGrid(TrapState state);
  // The card of `mobId` in the static data; null without one.
  std::shared_ptr<const Card> TrapCard() const;

  // ---- clocks: network seconds and the data hub's UTC Unix seconds
  static double NetworkNow();
  static int64_t UnixNow();

  // ---- server: creation and persistence
  // False (with an error naming the argument) without a summoner or card.
  bool InitializeFromSummon(PlayerBehavior* summoner, const Card* trapCard, std::span<const StatValue> stats);
  // False refuses the record (the caller returns the object to its pool).
  bool InitializeFromPersistence(const TrapData* record, const Card* trapCard);
  // The record of a trap worth restoring; none otherwise.
  std::shared_ptr<TrapData> CreatePersistenceData() const;
  // Why a stored record cannot come back; none when it may.
  static std::optional<std::string> RestoreRefusal(const TrapData& record, const Card& trapCard, int32_t maxRepair,
                                                   int64_t unixNow);

  // ---- stats
  void ApplyStatSnapshot(const Card& trapCard, std::span<const StatValue> stats);
  static StatValueList CopyStats(const StatValueList& source);
  static StatValueList CopyStats(std::span<const StatValue> source);
  void OnUpdateStats() override;
  float StatValueOf(KDR::DataModels::BaseModels::StatType type) const;

  // ---- server: lifecycle
  void ServerFrame(float step);
  bool TryTrigger(CharacterBehavior* target);
  void RemoveTrap();
  void SuspendForMaintenance();
  void ResumeAfterMaintenance();
  void CompleteRepair();
  void SetTriggerEnabled(bool on);

  // ---- combat (TrapCombatService.cpp)
  bool CanTrigger(CharacterBehavior* candidate);
  static bool IsSupportedCombatTarget(const CharacterBehavior* player);
  bool HasMatchingElementEffect(const CharacterBehavior* player) const;
  bool CanAttack(CharacterBehavior* target) override;
  bool CanDamage(CharacterBehavior* player);
  float GetElementalPower() const;
  CharacterBehavior* ResolveDamageSource();
  void BroadcastExplosionVfx();

  // ---- repair (TrapRepair.cpp)
  bool CanRepair(const PlayerBehavior* player) const;
  bool IsWithinRepairRange(const CharacterBehavior* player) const;
  platform::Vector2 RepairCentre() const;

  // ---- visibility (TrapClientVisibility.cpp)
  bool CanBeObservedBy(platform::RemoteClient* observer) override;

  // ---- ITrap
  std::string trapId() const override { return userName.Value().str(); }
  std::string ownerId() const override { return ownerCharacterId.Value().str(); }
  int32_t trapState() const override { return static_cast<int32_t>(state.Value()); }
  platform::Vector2 position() const override { return Position2D(); }
  bool IsWithinRepairRange(platform::Vector2 playerPosition) const override;
  int64_t repairDeadline() const override { return repairDeadlineUnixSeconds.Value(); }

  // ---- client body
  void Initialize() override;
  void LoadCharacterBody();
  void ReleaseCharacterBody();
  void RefreshBodyAnimation(bool force);
  static std::string GetBodyAnimationState(TrapState state);
  CharacterBody* TrapBody() const { return body_.get(); }
  const std::string& LastBodyAnimationState() const { return lastBodyAnimationState; }

  bool IsTrapBehavior() const override { return true; }

  // ---- engine and replication hooks
  void Awake() override;
  void OnStartServer() override;
  void OnStopServer() override;
  void OnStartClient() override;
  void OnStopClient() override;
  void OnSerialize(platform::NetworkWriter& writer, bool initialState) override;
  void OnDeserialize(platform::NetworkReader& reader, bool initialState) override;
  void OnTriggerEnter2D(platform::Collider2D& other) override;
  void OnTriggerStay2D(platform::Collider2D& other) override;
  bool HandlesTriggerStay() const override { return true; }
  void OnTriggerExit2D(platform::Collider2D&) override {}

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  // Moves the trap out of a village the final war protects; false when it has nowhere to go.
  bool RelocateOutOfProtectedVillage();
  void ArmAndExpire();
  void RegisterOnServer();
  void UnregisterEverywhere();
  void ContactOnServer(platform::Collider2D& other);
  platform::Collider2D* TriggerCollider() const;

  platform::Ref<CharacterBody> body_;
  platform::Ref<platform::Animator> lastBodyAnimator;
  std::string lastBodyAnimationState;
};
