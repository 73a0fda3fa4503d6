/*
 * Runs a trap from creation to removal. The server fills it from a summon or a stored record, and
 * its frame then arms and expires it by network time. A contact while Armed detonates it, after
 * which it either waits for a repair or is removed. The synchronised state gates these steps, and
 * the trigger collider is switched along with it. Arming and expiry are absolute network times
 * that shift after maintenance, while the repair deadline is in Unix seconds and does not. Clients
 * receive the state and show it through a pooled body.
 */
#include "mobs/TrapBehavior.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "appearance/FigureLook.h"
#include "characters/CharacterBody.h"
#include "characters/PlayerBehavior.h"
#include "characters/SyncParts.h"
#include "core/log/BattleManagerLog.h"
#include "core/utils/DataUtilsCommon.h"
#include "core/utils/EnumNames.h"
#include "core/utils/Numeric.h"
#include "data/ports/IDataHub.h"
#include "data/records/Card.h"
#include "data/records/DataHubQueries.h"
#include "data/records/GameDataConfig.h"
#include "events/ports/IUIManager.h"
#include "mobs/TrapClientVisibility.h"
#include "mobs/TrapCombatService.h"
#include "mobs/TrapRuntimeRegistry.h"
#include "mobs/TrapService.h"
#include "net/NetworkPoolManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "platform/media/Animator.h"
#include "platform/records/DateTime.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/NetworkTime.h"
#include "platform/replication/SideGuards.h"
#include "ui/ports/IFinalWarManager.h"
#include "world/generation/RuntimeLandData.h"
#include "world/manager/WorldManager.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::StatType;
using GameLogType = BattleManagerLog::GameLogType;
using TrapState = TrapBehavior::TrapState;

namespace {

constexpr std::string_view kTrapTag = "[TrapBehavior] ";

std::string NewTrapId(const std::string& ownerId, const std::string& cardName) {
  // The GUID keeps two traps of one owner and card apart; its dashes are dropped, so the id reads
  // trap_owner_card_ followed by one unbroken run.
  std::string guid = KDR::DataModel::Utils::DataUtils::GenerateGuid();
  std::erase(guid, '-');
  return "trap_" + ownerId + "_" + cardName + "_" + guid;
}

// Texts are appended to a string that starts the text: GCC 12 at -O3 misreads `"(" + text`.
std::string FormatPosition(platform::Vector3 p) {
  std::string text = "(";
  text += KDR::Numeric::ToText(p.x);
  text += ", ";
  text += KDR::Numeric::ToText(p.y);
  text += ", ";
  text += KDR::Numeric::ToText(p.z);
  text += ')';
  return text;
}

// Takes the states to be numbered from 0 up to AwaitingRepair. A state added after that one would
// be refused by OnDeserialize until this bound is moved.
bool ValidTrapState(TrapState s) {
  const auto v = static_cast<int32_t>(s);
  return v >= 0 && v <= static_cast<int32_t>(TrapState::AwaitingRepair);
}

}  // namespace

TrapBehavior::TrapBehavior() { characterType = CharacterType::Trap; }
TrapBehavior::~TrapBehavior() = default;

// ---- derived answers

std::shared_ptr<const TrapBehavior::Card> TrapBehavior::TrapCard() const { return BM::FindCard(mobId); }

bool TrapBehavior::IsRepairable() const {
  const auto card = TrapCard();
  return card && card->trapRepairable;
}

// A negative configured limit counts as 0, which makes every trap unrepairable in practice,
// because the tests ask for repairCount below this value. The default applies only when the hub or
// its config is absent.
int32_t TrapBehavior::MaxRepair() const {
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const auto config = hub ? hub->GetGameDataConfig() : nullptr;
  return config ? std::max(0, config->MaxTrapRepair) : DefaultMaxRepair;
}

// Also decides what can be stored: CreatePersistenceData gives nothing for a state outside these
// three.
bool TrapBehavior::OccupiesGrid(TrapState s) {
  return s == TrapState::Deploying || s == TrapState::Armed || s == TrapState::AwaitingRepair;
}
bool TrapBehavior::OccupiesGrid() const { return OccupiesGrid(state.Value()); }

double TrapBehavior::NetworkNow() { return platform::NetworkTime::time(); }

// Whole seconds, cut rather than rounded: 1999 ms gives 1. Repair deadlines are set and compared
// through this one clock, so they stay comparable after a restore.
int64_t TrapBehavior::UnixNow() {
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const platform::DateTime now = hub ? hub->CurrentTime() : platform::DateTime::UtcNow();
  return now.ToUnixTimeMilliseconds() / 1000;
}

float TrapBehavior::StatValueOf(StatType type) const { return statData ? statData->GetStat(type)->value : 0.0f; }

// ---- stats

void TrapBehavior::ApplyStatSnapshot(const Card& trapCard, std::span<const StatValue> stats) {
  // The sheet is built afresh from the card, then the summon's entries replace the card's type by
  // type. With a card Health of 100 and a summon Health of 150, the 100 is erased before the 150
  // is added, so the two do not sum to 250.
  statData = std::make_shared<BM::StatData>();
  statData->AddStats(trapCard.stats, 0, BM::EquipmentType::All);
  // A trap's range is fixed (1); a Range stat of the card or the summon never applies.
  const auto dropType = [this](StatType type) {
    if (statData->stats.IsNull()) return;
    // Null entries are erased along with the matching ones, which lets the predicate read statType
    // without a further test.
    std::erase_if(statData->stats, [type](const std::shared_ptr<StatValue>& s) { return !s || s->statType == type; });
  };
  dropType(StatType::Range);
  StatValueList collected;
  for (const StatValue& entry : stats) {
    if (entry.statType == StatType::Range) continue;
    dropType(entry.statType);
    // The entry is copied because its value type is rewritten to Add; the caller's array stays as
    // it was.
    auto copy = std::make_shared<StatValue>(entry);
    copy->statValueType = BM::StatValueType::Add;
    collected.push_back(copy);
  }
  // Earlier entries of a type the summon carries twice are dropped by its later entry's pass, so
  // collect first and add all at once.
  statData->AddStats(collected, BM::EquipmentType::All);
  statData->UpdateStats(0, BM::EquipmentType::All);
}

// Makes new entries instead of sharing pointers, so a stored record does not change when the live
// trap's sheet does. Nulls and Range are left out, in line with ApplyStatSnapshot.
TrapBehavior::StatValueList TrapBehavior::CopyStats(const StatValueList& source) {
  StatValueList copies;
  for (const auto& s : source)
    if (s && s->statType != StatType::Range) copies.push_back(std::make_shared<StatValue>(*s));
  return copies;
}

TrapBehavior::StatValueList TrapBehavior::CopyStats(std::span<const StatValue> source) {
  StatValueList copies;
  for (const StatValue& s : source)
    if (s.statType != StatType::Range) copies.push_back(std::make_shared<StatValue>(s));
  return copies;
}

void TrapBehavior::OnUpdateStats() {
  accuracy = StatValueOf(StatType::Accuracy);
  poisonStat = StatValueOf(StatType::PoisonStat);
  freezeStat = StatValueOf(StatType::FreezeStat);
  freezeDoT = StatValueOf(StatType::FreezeDoT);
  fireStat = StatValueOf(StatType::FireStat);
  fireDot = StatValueOf(StatType::FireDot);
  windStat = StatValueOf(StatType::Wind);
  range = 1;
  // The radius is in local units, so the object's scale still stretches the circle in the world.
  if (auto* circle = dynamic_cast<platform::CircleCollider2D*>(TriggerCollider())) circle->SetRadius(1);
  if (isServer() || platform::NetworkServer::active()) {
    const platform::Vector3 scale = transform().lossyScale();
    // The larger axis wins and mirroring is ignored: a scale of (2, -3) gives 3.
    repairInteractionRadius = std::max(std::fabs(scale.x), std::fabs(scale.y));
  }
  if (statData) {
    // The maximum is refreshed before the health is filled, or the trap would be filled to the old
    // maximum. Since each pass with a sheet refills the health, a caller that wants another value
    // must set it afterwards, as InitializeFromPersistence does.
    RefreshMaxHealth();
    SetFullHealth();
  }
}

// ---- creation

bool TrapBehavior::InitializeFromSummon(PlayerBehavior* summoner, const Card* trapCard,
                                        std::span<const StatValue> stats) {
  if (!platform::GuardServer("System.Void TrapBehavior::InitializeFromSummon(PlayerBehavior,Card,StatValue[])"))
    return false;
  // Both arguments are checked before the first field is written, so a failed call leaves the trap
  // untouched.
  if (!summoner || !trapCard) {
    platform::Debug::LogError(std::string(kTrapTag) + "InitializeFromSummon: argument '" +
                              (summoner ? "trapCard" : "summoner") + "' is missing");
    return false;
  }
  owner = summoner;
  ownerCharacterId = summoner->userName.Value();
  mobId = trapCard->id;
  characterName = trapCard->GetName(0);
  userName = Str(NewTrapId(summoner->GetUserName(), trapCard->GetName(0).str()));
  UpdateClanId(summoner->clanId.Value());
  SetTeamId(summoner->GetTeamIdIncludeClanId());
  ApplyStatSnapshot(*trapCard, stats);
  // Must follow ApplyStatSnapshot, as it reads the new sheet for the combat fields and the health.
  OnUpdateStats();
  repairCount = 0;
  repairDeadlineUnixSeconds = 0;
  maintenanceSuspended = false;
  maintenanceStartedAt = 0;
  const double now = NetworkNow();
  armedAtNetworkTime = now + armingDelay;
  // The lifetime counts from arming, not from placement. With now at 100, an armingDelay of 2 and
  // a Duration of 30, the trap arms at 102 and expires at 132. A negative Duration counts as 0, so
  // expiry never comes before arming.
  expiresAtNetworkTime = armedAtNetworkTime.Value() + std::max(0.0f, StatValueOf(StatType::Duration));
  state = TrapState::Deploying;
  isActive = true;
  return true;
}

// Gives the reason a record cannot be restored, or nullopt when it can. It changes nothing, so the
// caller can ask before touching the trap.
std::optional<std::string> TrapBehavior::RestoreRefusal(const TrapData& record, const Card& trapCard, int32_t maxRepair,
                                                        int64_t unixNow) {
  if (record.repairCount < 0) return "a negative repair count";
  // NaN and infinity are turned away here because the restore clamps these values and adds them to
  // the network clock, where they would spoil both times.
  if (!std::isfinite(record.remainingArmTime) || !std::isfinite(record.remainingLifetime))
    return "a time that is not a finite number";
  if (record.trapCardId != trapCard.id) return "another card";
  switch (record.state) {
    case TrapState::Deploying:
    case TrapState::Armed:
      // Health and lifetime are asked only of a trap that is still deploying or armed; one
      // awaiting repair is stored with health 0 and may have outlived its time.
      if (record.health < 1) return "no health left";
      if (!(record.remainingLifetime > 0)) return "no lifetime left";
      return std::nullopt;
    case TrapState::AwaitingRepair:
      if (!trapCard.trapRepairable) return "an unrepairable card";
      if (record.repairCount >= maxRepair) return "no repairs left";
      // The deadline second itself is already too late, the same bound that ServerFrame uses to
      // remove a waiting trap.
      if (unixNow >= record.repairDeadlineUnixSeconds) return "a repair deadline that has passed";
      return std::nullopt;
    // Triggered, Expired and Removed are passing or final states, with nothing left to resume.
    default: return "the state " + std::to_string(static_cast<int32_t>(record.state));
  }
}

bool TrapBehavior::InitializeFromPersistence(const TrapData* record, const Card* trapCard) {
  if (!platform::GuardServer("System.Boolean TrapBehavior::InitializeFromPersistence(TrapData,Card)")) return false;
  if (!record || !trapCard) return false;
  if (const auto refusal = RestoreRefusal(*record, *trapCard, MaxRepair(), UnixNow())) {
    platform::Debug::LogWarning(std::string(kTrapTag) + "the stored Trap " + record->id.str() +
                                " is refused: " + *refusal);
    return false;
  }
  // No live owner is attached on a restore; the owner's character id from the record is what
  // remains.
  owner = nullptr;
  ownerCharacterId = record->ownerCharacterId.IsNull() ? Str("") : record->ownerCharacterId;
  mobId = trapCard->id;
  characterName = trapCard->GetName(0);
  // A record without an id gets a new one; otherwise the trap keeps its identity across the
  // restore.
  userName =
      record->id.empty() ? Str(NewTrapId(ownerCharacterId.Value().str(), trapCard->GetName(0).str())) : record->id;
  UpdateClanId(record->clanId.IsNull() ? Str("") : record->clanId);
  SetTeamId(record->teamId.IsNull() ? Str("") : record->teamId);
  std::vector<StatValue> stored;
  for (const auto& s : record->stats)
    if (s) stored.push_back(*s);
  ApplyStatSnapshot(*trapCard, stored);
  OnUpdateStats();
  // Has to come after OnUpdateStats, which filled the health. A stored 80 against a maximum that
  // is now 60 becomes 60.
  SetHealth(std::clamp(record->health, 0, GetMaxHealth()));
  const double now = NetworkNow();
  // Arming is held within the remaining lifetime, so it cannot fall after expiry: 5 seconds to arm
  // with 3 left to live gives 3. The upper bound falls back to 0 for a lifetime that is not
  // positive, since clamp needs its bounds in order.
  const float armIn =
      std::clamp(record->remainingArmTime, 0.0f, record->remainingLifetime > 0 ? record->remainingLifetime : 0.0f);
  armedAtNetworkTime = now + armIn;
  expiresAtNetworkTime = now + std::max(0.0f, record->remainingLifetime);
  // The time left decides here, not the stored state: a Deploying record with 0 seconds to arm
  // comes back Armed.
  state = armIn > 0 ? TrapState::Deploying : TrapState::Armed;
  repairCount = record->repairCount;
  // Overrides the state chosen above. The deadline is taken unchanged, being in Unix seconds, so
  // time spent in storage counts against the repair window.
  if (record->state == TrapState::AwaitingRepair) {
    repairDeadlineUnixSeconds = record->repairDeadlineUnixSeconds;
    state = TrapState::AwaitingRepair;
    SetHealth(0);
  } else {
    repairDeadlineUnixSeconds = 0;
  }
  maintenanceSuspended = false;
  maintenanceStartedAt = 0;
  isActive = true;
  return true;
}

// Returns null for a trap that is not worth storing. The limits on health, lifetime, repairs and
// deadline mirror those of RestoreRefusal and should change together with them.
std::shared_ptr<TrapBehavior::TrapData> TrapBehavior::CreatePersistenceData() const {
  if (!platform::NetworkServer::active()) {
    platform::GuardServer("BM.TrapData TrapBehavior::CreatePersistenceData()");
    return nullptr;
  }
  if (!gameObject().activeInHierarchy() || !isActive) return nullptr;
  const TrapState s = state.Value();
  if (!OccupiesGrid(s) || !Healths().port) return nullptr;
  const int64_t unixNow = UnixNow();
  if (s == TrapState::AwaitingRepair &&
      (!IsRepairable() || repairCount.Value() >= MaxRepair() || unixNow >= repairDeadlineUnixSeconds.Value()))
    return nullptr;
  if (s != TrapState::AwaitingRepair && GetHealth() < 1) return nullptr;
  // During maintenance the clock is read as it stood when the pause began. Paused at 100 with
  // expiry at 130, a trap saved at 150 still has 30 seconds left instead of none.
  const double reference = maintenanceSuspended ? maintenanceStartedAt : NetworkNow();
  // Stored as a span, not as a point in time, because the restore adds it to its own network
  // clock.
  const float lifetime = static_cast<float>(std::max(0.0, expiresAtNetworkTime.Value() - reference));
  if (s != TrapState::AwaitingRepair && !(lifetime > 0)) return nullptr;
  auto data = std::make_shared<TrapData>();
  data->state = s;
  data->repairCount = repairCount.Value();
  data->repairDeadlineUnixSeconds = repairDeadlineUnixSeconds.Value();
  data->id = userName.Value();
  data->trapCardId = mobId;
  data->ownerCharacterId = ownerCharacterId.Value();
  data->clanId = clanId.Value();
  data->teamId = GetTeamId();
  const platform::Vector2Int cell = TrapRuntimeRegistry::GetGridPosition(*this);
  data->posX = cell.x;
  data->posY = cell.y;
  data->landType = GetLandType();
  data->health = static_cast<int32_t>(GetHealth());
  data->remainingLifetime = lifetime;
  // Capped by the lifetime, as on restoring; a trap that is not Deploying has nothing left to wait
  // for.
  data->remainingArmTime =
      s == TrapState::Deploying
          ? std::min(lifetime, static_cast<float>(std::max(0.0, armedAtNetworkTime.Value() - reference)))
          : 0.0f;
  data->stats = statData ? CopyStats(statData->stats) : StatValueList();
  return data;
}

// ---- the server's frame

void TrapBehavior::Update() {
  RefreshBodyAnimation(false);
  ServerFrame(platform::Time::deltaTime());
}

// The order of the steps matters: the position is settled first, then the repair wait, then
// maintenance, and only a trap past all three updates its abilities and its timers.
void TrapBehavior::ServerFrame(float step) {
  if (!platform::NetworkServer::active() || state.Value() == TrapState::Removed) return;
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (!hub) return;
  // False means the trap stands in a protected village and no position was found for it. The rest
  // of the frame is skipped, and the move is tried again next frame.
  if (!RelocateOutOfProtectedVillage()) return;
  // Tested ahead of maintenance, so a pause does not extend the repair window.
  if (state.Value() == TrapState::AwaitingRepair) {
    if (UnixNow() < repairDeadlineUnixSeconds.Value() && repairCount.Value() < MaxRepair()) return;
    RemoveTrap();
    return;
  }
  if (hub->IsMaintenance()) {
    SuspendForMaintenance();
    return;
  }
  // Must run before ArmAndExpire; judged by the unshifted times, a trap could expire at once after
  // a long pause.
  ResumeAfterMaintenance();
  abilitySet.UpdateAll(step);
  ArmAndExpire();
}

// Both steps can happen in one call. With a Duration of 0 the arming and expiry times are equal,
// so the trap is armed and then removed in the same frame.
void TrapBehavior::ArmAndExpire() {
  const double now = NetworkNow();
  if (state.Value() == TrapState::Deploying && now >= armedAtNetworkTime.Value()) {
    // The state changes before the collider is enabled, because ContactOnServer ignores a contact
    // unless the trap is already Armed.
    state = TrapState::Armed;
    SetTriggerEnabled(true);
  }
  const TrapState s = state.Value();
  if ((s == TrapState::Deploying || s == TrapState::Armed) && now >= expiresAtNetworkTime.Value()) {
    state = TrapState::Expired;
    RemoveTrap();
  }
}

// Returns true when the frame may go on, which includes the cases with no war manager, no world,
// no land at the cell or no protected village there.
bool TrapBehavior::RelocateOutOfProtectedVillage() {
  const IFinalWarManager* war = platform::Service<IFinalWarManager>::Get();
  WorldManager* world = WorldManager::Instance();
  if (!war || !world) return true;
  const platform::Vector2 at = Position2D();
  const platform::Vector2Int cell = TrapRuntimeRegistry::CellOf(at);
  RuntimeLandData* land = world->GetLandData(cell);
  if (!land) return true;
  const RuntimeAreaController* village = war->GetProtectedVillage(*this, land->LandName());
  if (!village) return true;
  const auto resolved = war->ResolveVillagePosition(village, land, at, at, false, true);
  if (!resolved) return false;
  const float dx = resolved->x - at.x, dy = resolved->y - at.y;
  // Compares squared distances: 1e-10 stands for a move of 0.00001 units. Smaller differences are
  // treated as rounding, which spares the trap a new registration each frame.
  if (dx * dx + dy * dy >= 1e-10f) {
    TrapRuntimeRegistry* registry = TrapService::Registry();
    // Taken out before the move and put back after it, so the registry handles the trap at its old
    // position first and its new one second.
    if (registry) registry->Unregister(this);
    transform().SetPosition({resolved->x, resolved->y, 0});
    if (registry) registry->Register(this);
  }
  return true;
}

void TrapBehavior::SuspendForMaintenance() {
  SetTriggerEnabled(false);
  // Runs on each maintenance frame, but the start is noted only once. Overwriting it would shrink
  // the measured pause to the last frame.
  if (maintenanceSuspended) return;
  maintenanceStartedAt = NetworkNow();
  maintenanceSuspended = true;
}

void TrapBehavior::ResumeAfterMaintenance() {
  if (!maintenanceSuspended) return;
  // Both times move by the length of the pause: from 100 to 150, an arming at 102 becomes 152 and
  // an expiry at 132 becomes 182. A clock that stepped back counts as no pause.
  const double paused = std::max(0.0, NetworkNow() - maintenanceStartedAt);
  armedAtNetworkTime = armedAtNetworkTime.Value() + paused;
  expiresAtNetworkTime = expiresAtNetworkTime.Value() + paused;
  maintenanceSuspended = false;
  // A trap still Deploying keeps its collider off here; ArmAndExpire enables it when the time
  // comes.
  SetTriggerEnabled(state.Value() == TrapState::Armed);
}

platform::Collider2D* TrapBehavior::TriggerCollider() const {
  if (platform::Collider2D* c = triggerArea.get()) return c;
  return GetComponent<platform::Collider2D>();
}

void TrapBehavior::SetTriggerEnabled(bool on) {
  if (platform::Collider2D* c = TriggerCollider()) c->SetEnabled(on);
}

// ---- the trigger

void TrapBehavior::OnTriggerEnter2D(platform::Collider2D& other) { ContactOnServer(other); }
// Repeats the test while the contact lasts, so a character who becomes eligible while already
// inside the area still sets the trap off.
void TrapBehavior::OnTriggerStay2D(platform::Collider2D& other) { ContactOnServer(other); }

void TrapBehavior::ContactOnServer(platform::Collider2D& other) {
  // The collider is also enabled during AwaitingRepair, so it is this state test that keeps a
  // waiting trap from exploding again.
  if (!platform::NetworkServer::active() || state.Value() != TrapState::Armed) return;
  // The collider touched may sit on a child object, so the character is looked for up the
  // hierarchy.
  CharacterBehavior* candidate = other.GetComponentInParent<CharacterBehavior>();
  if (candidate && candidate != this && CanTrigger(candidate)) TryTrigger(candidate);
}

bool TrapBehavior::TryTrigger(CharacterBehavior* target) {
  (void)target;  // eligibility was weighed before the call
  if (state.Value() != TrapState::Armed) return false;
  // Set before the explosion, so that a contact arriving while Detonate runs finds the trap no
  // longer Armed and is turned away.
  state = TrapState::Triggered;
  const std::string health =
      Healths().port ? std::to_string(static_cast<int32_t>(GetHealth())) + "/" + std::to_string(GetMaxHealth())
                     : std::string("/");
  const std::string head =
      "TrapId=" + userName.Value().str() + " NetId=" + std::to_string(netId()) + " CardId=" + std::to_string(mobId);
  BattleManagerLog::Log(GameLogType::Info, "[Trap][Triggered] " + head +
                                               " Position=" + FormatPosition(transform().position()) + " HP=" + health);
  SetTriggerEnabled(false);
  // The completion below runs whatever the explosion did, so a trap never stays Triggered.
  try {
    BroadcastExplosionVfx();
    TrapCombatService::Detonate(this);
  } catch (const std::exception& e) {
    BattleManagerLog::Log(GameLogType::Error, "[Trap][Triggered] " + head + " explosion failed: " + e.what());
  }
  // Only finished repairs are counted, in CompleteRepair. With a limit of 2 the trap waits after
  // its first and second explosions, at counts 0 and 1, and is removed after the third.
  if (IsRepairable() && repairCount.Value() < MaxRepair()) {
    state = TrapState::AwaitingRepair;
    repairDeadlineUnixSeconds = UnixNow() + RepairWindowSeconds;
    SetHealth(0);
    // Enabled for the wait, the same rule OnStartServer applies to a trap restored in this state.
    SetTriggerEnabled(true);
    BattleManagerLog::Log(GameLogType::Info,
                          "[Trap][TriggerCompleted] " + head + " State=" + KDR::EnumName(state.Value()) +
                              " HP=" + std::to_string(static_cast<int32_t>(GetHealth())) + "/" +
                              std::to_string(GetMaxHealth()) + " RepairCount=" + std::to_string(repairCount.Value()) +
                              " RepairDeadline=" + std::to_string(repairDeadlineUnixSeconds.Value()));
  } else {
    BattleManagerLog::Log(GameLogType::Info, "[Trap][TriggerCompleted] " + head +
                                                 " Outcome=Remove RepairCount=" + std::to_string(repairCount.Value()));
    RemoveTrap();
  }
  return true;
}

// Takes the repair as already allowed: neither the state nor the repair limit is tested here, so
// the caller must have done so.
void TrapBehavior::CompleteRepair() {
  if (!platform::GuardServer("System.Void TrapBehavior::CompleteRepair()")) return;
  repairCount = repairCount.Value() + 1;
  repairDeadlineUnixSeconds = 0;
  // Drops a pending suspension, so ResumeAfterMaintenance does not shift the fresh times by a
  // pause that began before the repair.
  maintenanceSuspended = false;
  maintenanceStartedAt = 0;
  SetFullHealth();
  const double now = NetworkNow();
  armedAtNetworkTime = now + armingDelay;
  expiresAtNetworkTime = armedAtNetworkTime.Value() + std::max(0.0f, StatValueOf(StatType::Duration));
  // A repaired trap deploys again with a full Duration, and its collider stays off until
  // ArmAndExpire arms it.
  state = TrapState::Deploying;
  SetTriggerEnabled(false);
}

void TrapBehavior::RemoveTrap() {
  if (!platform::GuardServer("System.Void TrapBehavior::RemoveTrap()")) return;
  if (state.Value() == TrapState::Removed) return;
  // Marked first, so a second call, or one made from a hook during UnSpawn, returns above and the
  // object is not handed back twice.
  state = TrapState::Removed;
  isActive = false;
  SetTriggerEnabled(false);
  platform::GameObject* object = &gameObject();
  // The card is looked up before the object is unspawned and given away, since its name is also
  // the name of the pool.
  const auto card = TrapCard();
  platform::NetworkServer::UnSpawn(object);
  NetworkPoolManager* pools = NetworkPoolManager::Instance();
  const std::string poolName = card ? card->GetName(0).str() : std::string();
  // The object goes back to its pool when the card, the manager and the pool are all there;
  // otherwise it is destroyed.
  if (card && pools && pools->HasPool(poolName))
    pools->Return(poolName, object);
  else
    platform::Destroy(object);
}

// ---- lifecycle hooks

void TrapBehavior::Awake() {
  CharacterBehavior::Awake();
  characterType = CharacterType::Trap;
  abilitySet.Collect(*this);
}

void TrapBehavior::RegisterOnServer() {
  if (TrapRuntimeRegistry* registry = TrapService::Registry()) registry->Register(this);
}

void TrapBehavior::OnStartServer() {
  CharacterBehavior::OnStartServer();
  characterType = CharacterType::Trap;
  const platform::Vector3 scale = transform().lossyScale();
  repairInteractionRadius = std::max(std::fabs(scale.x), std::fabs(scale.y));
  RegisterOnServer();
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  // A trap that starts during maintenance keeps its collider off even when Armed; the first frame
  // after it enables the collider through the suspend and resume pair.
  const bool paused = hub && hub->IsMaintenance();
  const TrapState s = state.Value();
  // Needed for a restored trap that is Armed from the start, because ArmAndExpire enables the
  // collider only on the step from Deploying.
  SetTriggerEnabled(s == TrapState::AwaitingRepair || (s == TrapState::Armed && !paused));
}

void TrapBehavior::UnregisterEverywhere() {
  // Reached from both OnStopServer and OnDisable, so one trap can be unregistered twice and
  // Unregister has to bear that.
  if (TrapRuntimeRegistry* registry = TrapService::Registry()) registry->Unregister(this);
}

void TrapBehavior::OnStopServer() { UnregisterEverywhere(); }

void TrapBehavior::OnStartClient() {
  CharacterBehavior::OnStartClient();
  TrapClientVisibilityRegistry::Register(this);
}

void TrapBehavior::OnStopClient() {
  // The interface lets go of the trap before its body is released.
  if (IUIManager* ui = platform::Service<IUIManager>::Get()) ui->OnExitTrap(this);
  TrapClientVisibilityRegistry::Unregister(this);
  ReleaseCharacterBody();
}

void TrapBehavior::OnDisable() {
  if (isClient())
    if (IUIManager* ui = platform::Service<IUIManager>::Get()) ui->OnExitTrap(this);
  TrapClientVisibilityRegistry::Unregister(this);
  UnregisterEverywhere();
}

// ---- state on the wire

void TrapBehavior::OnSerialize(platform::NetworkWriter& writer, bool initialState) {
  CharacterBehavior::OnSerialize(writer, initialState);
  // OnDeserialize reads the values in this order, after the base class's part. A variable added or
  // moved here must be added or moved there too.
  const std::array<platform::SyncVarBase*, 7> vars{
      &state,       &ownerCharacterId,          &armedAtNetworkTime,     &expiresAtNetworkTime,
      &repairCount, &repairDeadlineUnixSeconds, &repairInteractionRadius};
  characters::WriteSyncPart(writer, vars, syncVarDirtyBits(), initialState);
}

void TrapBehavior::OnDeserialize(platform::NetworkReader& reader, bool initialState) {
  CharacterBehavior::OnDeserialize(reader, initialState);
  const uint64_t mask = initialState ? ~uint64_t{0} : reader.ReadULong();
  // Every value is read whole before any is taken, so a refused one leaves the stream in step.
  const auto has = [mask](const platform::SyncVarBase& v) { return (mask & v.dirtyBit()) != 0; };
  const auto refuse = [this](std::string_view what) {
    platform::Debug::LogWarning(std::string(kTrapTag) + "refused the " + std::string(what) + " of " +
                                userName.Value().str());
  };
  if (has(state)) {
    // Read as a raw number and checked before it is stored; a refused state leaves the current one
    // in place.
    const auto incoming = static_cast<TrapState>(reader.ReadInt());
    if (ValidTrapState(incoming))
      state = incoming;
    else
      refuse("state " + std::to_string(static_cast<int32_t>(incoming)));
  }
  if (has(ownerCharacterId)) ownerCharacterId = reader.Read<Str>();
  // The list keeps the order of writing, arming first and expiry second.
  for (platform::SyncVar<double>* time : {&armedAtNetworkTime, &expiresAtNetworkTime}) {
    if (!has(*time)) continue;
    const double incoming = reader.ReadDouble();
    if (std::isfinite(incoming))
      *time = incoming;
    else
      refuse("time that is not a finite number");
  }
  if (has(repairCount)) {
    const int32_t incoming = reader.ReadInt();
    if (incoming >= 0)
      repairCount = incoming;
    else
      refuse("repair count " + std::to_string(incoming));
  }
  if (has(repairDeadlineUnixSeconds)) repairDeadlineUnixSeconds = reader.ReadLong();
  if (has(repairInteractionRadius)) {
    const float incoming = reader.ReadFloat();
    if (std::isfinite(incoming) && incoming >= 0)
      repairInteractionRadius = incoming;
    else
      refuse("repair radius");
  }
}

// ---- client body

void TrapBehavior::Initialize() {
  // The flag is set only once a body exists, so a call that failed for want of a card or a pool
  // can be repeated later.
  if (isInitialized) return;
  LoadCharacterBody();
  if (CharacterBody* body = body_.get()) {
    body->ReloadCharacterName();
    body->ReloadClanName();
    SetupVisual();
    RefreshBodyAnimation(true);
  }
  isInitialized = body_.get() != nullptr;
}

void TrapBehavior::LoadCharacterBody() {
  // A body already held is loaded again in place, so no second one is taken from the pool.
  if (CharacterBody* body = body_.get()) {
    body->LoadData(this);
    RefreshBodyAnimation(true);
    return;
  }
  const auto card = TrapCard();
  if (!card) {
    platform::Debug::LogWarning(std::string(kTrapTag) + "Card " + std::to_string(mobId) +
                                " was not found; cannot load the Trap Body.");
    return;
  }
  platform::ObjectPools& pools = platform::ObjectPools::Current();
  if (!pools.HasPool(ClientBodyPoolName)) {
    platform::Debug::LogWarning(std::string(kTrapTag) + "the object pool '" + ClientBodyPoolName +
                                "' was not found; the Trap has no Body.");
    return;
  }
  const std::string name = card->GetName(0).str() + " Body";
  platform::GameObject* go = pools.Get(ClientBodyPoolName, transform().position(), &transform());
  if (!go) {
    platform::Debug::LogWarning(std::string(kTrapTag) + "Traps pool could not spawn '" + name + "'.");
    return;
  }
  go->SetName(name);
  CharacterBody* body = go->GetComponent<CharacterBody>();
  if (!body) {
    platform::Debug::LogError(std::string(kTrapTag) + "Pooled object '" + name +
                              "' requires a CharacterBody component.");
    // An object without the component goes straight back, or the pool would lose it.
    pools.Return(ClientBodyPoolName, go);
    return;
  }
  // Stored before the refresh below, which finds its animator through this field.
  body_ = body;
  // One pool serves every trap card: the body takes this card's figure.
  if (FigureLook* figure = go->GetComponentInChildren<FigureLook>(true))
    figure->Show(FigureLook::SheetPath(FigureLook::kMapItems, card->GetName(0).str()));
  body->LoadData(this);
  // Forced, since a body from the pool may still show the animation of its previous trap.
  RefreshBodyAnimation(true);
}

void TrapBehavior::ReleaseCharacterBody() {
  lastBodyAnimator = nullptr;
  lastBodyAnimationState.clear();
  // Kept in a local while the fields are cleared, so the trap no longer refers to the body by the
  // time it is handed back.
  CharacterBody* body = body_.get();
  body_ = nullptr;
  isInitialized = false;
  if (!body) return;
  // Unties the body from this trap before another one can take it from the pool.
  body->LoadData(nullptr);
  platform::ObjectPools& pools = platform::ObjectPools::Current();
  // Return is tried only when the pool exists; if either test fails, the body is destroyed so that
  // it does not linger.
  if (!pools.HasPool(ClientBodyPoolName) || !pools.Return(ClientBodyPoolName, &body->gameObject()))
    platform::Destroy(&body->gameObject());
}

std::string TrapBehavior::GetBodyAnimationState(TrapState s) {
  // Only the wait for a repair looks dead; Triggered and Expired still show Idle.
  return s == TrapState::AwaitingRepair ? "Death" : "Idle";
}

void TrapBehavior::RefreshBodyAnimation(bool force) {
  CharacterBody* body = body_.get();
  platform::Animator* animator = body ? body->animator.get() : nullptr;
  if (!animator || !animator->isActiveAndEnabled()) {
    // Forgetting the last animation makes the next call play it afresh once an enabled animator is
    // there again.
    lastBodyAnimator = nullptr;
    lastBodyAnimationState.clear();
    return;
  }
  const std::string wanted = GetBodyAnimationState(state.Value());
  // Update calls this each frame, and playing the same state again would restart it from its
  // beginning.
  if (!force && lastBodyAnimator.get() == animator && lastBodyAnimationState == wanted) return;
  // An animator that lacks the state keeps what it shows. The wanted name is remembered all the
  // same, so the lookup is not repeated each frame.
  if (animator->HasState(platform::Animator::StringToHash(wanted))) animator->Play(wanted, 0, 0);
  lastBodyAnimator = animator;
  lastBodyAnimationState = wanted;
}
