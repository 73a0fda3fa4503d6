/*
 * Moves each village site through its lifecycle and keeps the site's record, the camp list and the
 * gate's id list in step. TransitionState is the one place that changes a recorded state, and it
 * passes each change on to the gate. A request marks the site Spawning at once; SpawnRoutine
 * raises the camp after the delay if that mark still stands. From then on Update drives two passes
 * that detect defeat and put the camp in defeatedVillage, which the one-second pass empties by
 * dropping the camps and returning their sites to None. Forced clean-up and scene loading go
 * through the same transitions.
 */
#include "mobs/VikingVillageManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <set>

#include "core/log/BattleManagerLog.h"
#include "core/utils/Numeric.h"
#include "data/ports/IVikingVillageGate.h"
#include "mobs/VikingVillageBehavior.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/replication/NetworkServer.h"

namespace BM = KDR::DataModels::BaseModels;
using Lifecycle = VikingVillageManager::VillageLifecycleState;

namespace {

void ManagerLog(BM::GameLogType type, const std::string& text) { BattleManagerLog::Log(type, text); }

// Defeated and Cleanup block as well, so a site takes no new camp until the old one is dropped and
// the state is back at None.
bool Blocks(Lifecycle state) {
  return state == Lifecycle::Spawning || state == Lifecycle::Active || state == Lifecycle::Defeated ||
         state == Lifecycle::Cleanup;
}

}  // namespace

void VikingVillageManager::Awake() {
  // The first manager to wake becomes the instance and binds the service; a second one stays
  // unbound, and its OnDestroy leaves the first one's instance alone.
  if (!Instance()) SetInstance(this);
  if (Instance() == this) binding_.emplace(this);
}

void VikingVillageManager::OnDestroy() {
  binding_.reset();
  ClearInstanceIf(this);
}

// Looked up at each use and may be null: the callers then go on without the gate's list and
// counters.
IVikingVillageGate* VikingVillageManager::Gate() { return platform::Service<IVikingVillageGate>::Get(); }

// A null site gives an empty id, which TrySpawnVikingVillage refuses and TransitionState ignores.
std::string VikingVillageManager::GetVillageId(const VillageData* site) {
  return site ? site->id.str() : std::string();
}

float VikingVillageManager::GetSpawnSeed() { return platform::Random::Range(0.0f, 2 * std::numbers::pi_v<float>); }

// With center (10, 20), radius 5, thickness 0, total 4, index 1 and seed 0, the step is a quarter
// turn and the point is (10, 25). With thickness 2 the distance would fall between 3 and 5. A
// total of 0 gives step 0 instead of a division by zero.
platform::Vector2 VikingVillageManager::CalculateSpawnPosition(platform::Vector2 center, float radius, float thickness,
                                                               int32_t total, int32_t index, float seed) {
  const float r = platform::Random::Range(radius - thickness, radius);
  const float step = total > 0 ? 2 * std::numbers::pi_v<float> / static_cast<float>(total) : 0;
  const float angle = static_cast<float>(index) * step + seed;
  return {center.x + r * std::cos(angle), center.y + r * std::sin(angle)};
}

const VikingVillageManager::VillageRuntimeInfo* VikingVillageManager::FindRuntimeInfo(
    std::string_view villageId) const {
  auto it = villageRuntimeStates.find(villageId);
  return it == villageRuntimeStates.end() ? nullptr : &it->second;
}

// A runtime record outranks the gate list. Records stay in the map after a return to None, so the
// list decides only for ids that have had no transition here.
bool VikingVillageManager::IsBlockedForSummon(std::string_view villageId) const {
  if (const VillageRuntimeInfo* info = FindRuntimeInfo(villageId)) return Blocks(info->State);
  const IVikingVillageGate* gate = Gate();
  if (!gate) return false;
  for (const std::string& id : gate->VillageVikingIds())
    if (id == villageId) return true;
  return false;
}

bool VikingVillageManager::CanSummonVillage(std::string_view villageId) const {
  // The empty id needs its own check, because IsBlockedForSummon finds no record for it and could
  // call it free.
  return !villageId.empty() && !IsBlockedForSummon(villageId);
}

bool VikingVillageManager::IsCurrentState(std::string_view villageId, VillageLifecycleState state) const {
  const VillageRuntimeInfo* info = FindRuntimeInfo(villageId);
  // A site without a record counts as None.
  return (info ? info->State : Lifecycle::None) == state;
}

// Runs on each transition, so one camp's life can send the same id to the gate up to four times,
// from Spawning to Cleanup, before None takes it off.
void VikingVillageManager::SyncLegacyGateList(std::string_view villageId, VillageLifecycleState state) {
  IVikingVillageGate* gate = Gate();
  if (!gate) return;
  if (Blocks(state))
    gate->AddVillageVikingId(villageId);
  else if (state == Lifecycle::None)
    gate->RemoveVillageVikingId(villageId);
}

void VikingVillageManager::TransitionState(std::string_view villageId, VillageLifecycleState state,
                                           std::string_view reason) {
  if (villageId.empty()) return;
  auto it = villageRuntimeStates.find(villageId);
  // A new record starts at None, so a first move to Spawning is logged as None -> Spawning, while
  // a first move to None ends at the equality check below with just the gate brought in step.
  if (it == villageRuntimeStates.end())
    it = villageRuntimeStates
             .emplace(std::string(villageId),
                      VillageRuntimeInfo{std::string(villageId), Lifecycle::None, platform::Time::time(), {}})
             .first;
  VillageRuntimeInfo& info = it->second;
  // Repeating the current state leaves StateSince alone, so it cannot extend a time-out.
  if (info.State == state) return SyncLegacyGateList(villageId, state);
  const VillageLifecycleState previous = info.State;
  info.State = state;
  info.StateSince = platform::Time::time();
  // None means the site has no camp, so the link is cut here. A caller that wants to keep a camp
  // on the record must set Behavior after this call.
  if (state == Lifecycle::None) info.Behavior = nullptr;
  SyncLegacyGateList(villageId, state);
  ManagerLog(BM::GameLogType::Debug, KDR::Numeric::FormatText("[VikingVillageManager] {0} {1} -> {2}. Reason: {3}",
                                                              {villageId, previous, state, reason}));
}

// Removes gate ids whose record stands at None. An id without a record is kept, since
// IsBlockedForSummon then reads the gate list itself and finds the id there; LoadScene frees that
// kind.
void VikingVillageManager::CleanupOrphanLegacyGateIds() {
  IVikingVillageGate* gate = Gate();
  if (!gate) return;
  for (const std::string& id : gate->VillageVikingIds())
    if (!IsBlockedForSummon(id)) gate->RemoveVillageVikingId(id);
}

// True means the request was accepted, not that a camp stands. A refusal is recorded with the gate
// here, whereas an accepted request gets its result from SpawnRoutine.
bool VikingVillageManager::TrySpawnVikingVillage(std::shared_ptr<VillageData> site, std::string_view clanId,
                                                 RareType rareType) {
  IVikingVillageGate* gate = Gate();
  if (gate) gate->RecordVikingAttempt();
  const std::string id = GetVillageId(site.get());
  if (site && !id.empty() && !IsBlockedForSummon(id)) {
    // Must come before the coroutine starts: it turns away a second request during the delay, and
    // SpawnRoutine goes on only if it finds this state.
    TransitionState(id, Lifecycle::Spawning, "TrySpawnVikingVillage");
    StartCoroutine(SpawnRoutine(std::move(site), std::string(clanId), rareType));
    return true;
  }
  if (gate) gate->RecordVikingResult(false);
  return false;
}

VikingVillageBehavior* VikingVillageManager::CreateCamp(platform::Vector2 at) {
  platform::GameObject* object = platform::GameObject::Create("VikingVillage");
  object->transform().SetPosition({at.x, at.y, 0});
  return object->AddComponent<VikingVillageBehavior>();
}

// The site pointer and the clan id are taken by value because the routine outlives the call that
// started it.
platform::Routine VikingVillageManager::SpawnRoutine(std::shared_ptr<VillageData> site, std::string clanId,
                                                     RareType rareType) {
  const std::string id = GetVillageId(site.get());
  if (id.empty()) co_return;
  co_yield platform::WaitForSeconds{kSpawnDelaySeconds};
  // A forced clean-up during the delay puts the site back to None, and then no camp is raised.
  if (!IsCurrentState(id, Lifecycle::Spawning)) co_return;
  IVikingVillageGate* gate = Gate();
  try {
    VikingVillageBehavior* camp =
        CreateCamp({static_cast<float>(site->centerPosX), static_cast<float>(site->centerPosY)});
    // Init only starts the camp's own spawning, one unit a frame, so the site can turn Active
    // below while units are still being placed.
    camp->Init(site, clanId, rareType);
    vikingVillageBehaviors.emplace_back(camp);
    villageRuntimeStates[id].Behavior = camp;
    TransitionState(id, Lifecycle::Active, "Spawn success");
    if ((gate = Gate())) gate->RecordVikingResult(true);
  } catch (const std::exception& error) {
    ManagerLog(BM::GameLogType::Error,
               std::string("[VikingVillageManager] Spawn failed for village ") + id + ". " + std::string(error.what()));
    // Back to None, which also takes the id off the gate list, so the site can be requested again.
    TransitionState(id, Lifecycle::None, "Spawn failed rollback");
    if ((gate = Gate())) gate->RecordVikingResult(false);
  }
}

void VikingVillageManager::Update() {
  if (!platform::NetworkServer::active()) return;
  const float dt = platform::Time::deltaTime();
  time += dt;
  reconcileTime += dt;
  // Runs before the one-second pass, so a camp found defeated here can be dropped in the same
  // frame if that pass is due too.
  if (reconcileTime >= ReconcileIntervalSeconds) {
    reconcileTime = 0;
    FullReconcile();
  }
  if (time < 1) return;
  // The overshoot is dropped, not carried over: with frames of 0.3 s the pass runs at 1.2 s and
  // then 1.2 s later, so passes are at least a second apart.
  time = 0;
  OneSecondTick();
}

// Takes the camp off the list before destroying its object and sweeps out dead references on the
// way. A null camp only triggers the sweep.
void VikingVillageManager::DropCamp(VikingVillageBehavior* camp) {
  std::erase_if(vikingVillageBehaviors,
                [camp](const platform::Ref<VikingVillageBehavior>& ref) { return !ref.get() || ref.get() == camp; });
  if (camp) platform::Destroy(&camp->gameObject());
}

void VikingVillageManager::OneSecondTick() {
  const float now = platform::Time::time();
  // The ids are copied so that the transitions and clean-ups below don't work on the map while it
  // is being walked.
  std::vector<std::string> ids;
  for (const auto& [id, info] : villageRuntimeStates) ids.push_back(id);
  for (const std::string& id : ids) {
    const VillageRuntimeInfo* info = FindRuntimeInfo(id);
    if (!info) continue;
    const float since = now - info->StateSince;
    // The comparison is strict: a site Spawning since 100 is kept at 130 and rolled back at 131. A
    // routine still waiting then finds the state changed and stops.
    if (info->State == Lifecycle::Spawning && since > SpawnTimeoutSeconds) {
      ManagerLog(BM::GameLogType::Warning,
                 std::string("[VikingVillageManager] Spawn timeout at village ") + id + ". Rolling back to None.");
      TransitionState(id, Lifecycle::None, "Spawn timeout");
    } else if (info->State == Lifecycle::Cleanup && since > CleanupTimeoutSeconds) {
      ManagerLog(BM::GameLogType::Warning,
                 std::string("[VikingVillageManager] Cleanup timeout at village ") + id + ". Force to None.");
      TransitionState(id, Lifecycle::None, "Cleanup timeout");
    } else if (info->State == Lifecycle::Active && since > ActiveLifetimeSeconds) {
      ManagerLog(BM::GameLogType::Warning,
                 std::string("[VikingVillageManager] Active timeout at village ") + id + ". Force cleanup village.");
      ForceCleanupVillageById(id, "Active lifetime timeout");
    }
  }
  // Walked from the back, so erasing entry i doesn't shift the entries still to be visited.
  for (std::size_t i = vikingVillageBehaviors.size(); i-- > 0;) {
    VikingVillageBehavior* camp = vikingVillageBehaviors[i].get();
    if (!camp) {
      vikingVillageBehaviors.erase(vikingVillageBehaviors.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    camp->OnUpdate();
    const std::string id = GetVillageId(camp->villageData.get());
    // Links the record to its live camp again, which FindVillageBehavior looks at first.
    if (auto it = villageRuntimeStates.find(id); it != villageRuntimeStates.end()) it->second.Behavior = camp;
    if (camp->IsDefeated()) {
      TransitionState(id, Lifecycle::Defeated, "Village defeated");
      // Defeated camps are only noted here; dropping them now would erase from the list this loop
      // is walking.
      defeatedVillage.emplace_back(camp);
    }
  }
  std::vector<platform::Ref<VikingVillageBehavior>> defeated;
  defeated.swap(defeatedVillage);
  // A camp can be listed twice when FullReconcile noted it just before this pass; the set makes
  // sure it is destroyed once.
  std::set<VikingVillageBehavior*> seen;
  for (const auto& ref : defeated) {
    VikingVillageBehavior* camp = ref.get();
    if (!camp || !seen.insert(camp).second) continue;
    const std::string id = GetVillageId(camp->villageData.get());
    TransitionState(id, Lifecycle::Cleanup, "Start cleanup defeated village");
    // Runs even for a camp whose id is empty, for which the transitions around it do nothing.
    DropCamp(camp);
    TransitionState(id, Lifecycle::None, "Cleanup completed");
  }
  CleanupOrphanLegacyGateIds();
}

// Lets each camp clean out its unit list, then notes the defeated ones. It destroys nothing
// itself: the next one-second pass does that.
void VikingVillageManager::FullReconcile() {
  for (std::size_t i = vikingVillageBehaviors.size(); i-- > 0;) {
    VikingVillageBehavior* camp = vikingVillageBehaviors[i].get();
    if (!camp) {
      vikingVillageBehaviors.erase(vikingVillageBehaviors.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    camp->ReconcileCharacterList();
    if (!camp->IsDefeated()) continue;
    TransitionState(GetVillageId(camp->villageData.get()), Lifecycle::Defeated,
                    "Minute reconcile detected defeated village");
    const bool listed = std::any_of(defeatedVillage.begin(), defeatedVillage.end(),
                                    [camp](const platform::Ref<VikingVillageBehavior>& r) { return r.get() == camp; });
    if (!listed) defeatedVillage.emplace_back(camp);
  }
  CleanupOrphanLegacyGateIds();
}

// The record's link is tried first; the list is searched when the link is missing or its camp is
// gone.
VikingVillageBehavior* VikingVillageManager::FindVillageBehavior(std::string_view villageId) const {
  if (const VillageRuntimeInfo* info = FindRuntimeInfo(villageId); info && info->Behavior.get())
    return info->Behavior.get();
  for (const auto& ref : vikingVillageBehaviors)
    if (VikingVillageBehavior* camp = ref.get(); camp && GetVillageId(camp->villageData.get()) == villageId)
      return camp;
  return nullptr;
}

void VikingVillageManager::ForceCleanupVillageById(std::string_view villageId, std::string_view reason) {
  if (villageId.empty()) return;
  // An own copy, so the id stays valid even if the caller's view points into data that goes away
  // with the camp.
  const std::string id(villageId);
  TransitionState(id, Lifecycle::Cleanup, reason);
  if (VikingVillageBehavior* camp = FindVillageBehavior(id)) {
    camp->ForceCleanupVillage(reason);
    // Without this, a camp already noted as defeated could be cleaned up a second time by the
    // one-second pass that called this.
    std::erase_if(defeatedVillage,
                  [camp](const platform::Ref<VikingVillageBehavior>& r) { return !r.get() || r.get() == camp; });
    DropCamp(camp);
  }
  TransitionState(id, Lifecycle::None, std::string(reason) + " completed");
}

void VikingVillageManager::ForceCleanupAllVikingVillages(std::string_view reason) {
  // The ids are gathered from records, camps and gate before any clean-up, since each clean-up
  // changes those sources. An id known only to the gate gets a record through TransitionState and
  // leaves the gate on the step to None.
  std::set<std::string, std::less<>> ids;
  for (const auto& [id, info] : villageRuntimeStates) ids.insert(id);
  for (const auto& ref : vikingVillageBehaviors)
    if (const VikingVillageBehavior* camp = ref.get())
      if (std::string id = GetVillageId(camp->villageData.get()); !id.empty()) ids.insert(std::move(id));
  if (const IVikingVillageGate* gate = Gate())
    for (const std::string& id : gate->VillageVikingIds()) ids.insert(id);
  for (const std::string& id : ids) ForceCleanupVillageById(id, reason);
  defeatedVillage.clear();
}

platform::List<std::shared_ptr<IVikingVillageManager::VikingVillageData>> VikingVillageManager::GetSceneData() const {
  platform::List<std::shared_ptr<VikingVillageData>> records;
  for (const auto& ref : vikingVillageBehaviors)
    if (const VikingVillageBehavior* camp = ref.get()) records.push_back(camp->GetVikingVillageData());
  return records;
}

void VikingVillageManager::LoadVikingVillageData(const VikingVillageData& record) {
  VikingVillageBehavior* camp = CreateCamp({static_cast<float>(record.posX), static_cast<float>(record.posY)});
  camp->LoadScene(record);
  if (camp->state == VikingVillageBehavior::State::None) camp->state = VikingVillageBehavior::State::Active;
  vikingVillageBehaviors.emplace_back(camp);
  const std::string id = GetVillageId(record.villageData.get());
  if (id.empty()) return;
  // A record created here starts its StateSince now, so a loaded camp gets the full active
  // lifetime again, whatever its age when saved.
  TransitionState(id, record.state == VikingVillageBehavior::State::DeActive ? Lifecycle::None : Lifecycle::Active,
                  "LoadScene");
  // Set after the transition, because a move to None clears the link.
  villageRuntimeStates[id].Behavior = camp;
}

void VikingVillageManager::LoadScene(const SceneData& scene) {
  for (const auto& record : scene.vikingVillageData) {
    if (!record) continue;
    try {
      LoadVikingVillageData(*record);
    } catch (const std::exception& error) {
      ManagerLog(BM::GameLogType::Error, "[VikingVillageManager] A saved viking village at (" +
                                             std::to_string(record->posX) + "," + std::to_string(record->posY) +
                                             std::string(") was not loaded. ") + std::string(error.what()));
    }
  }
  // A gate id that no restored camp holds blocks its site for nothing: it is freed now.
  if (IVikingVillageGate* gate = Gate()) {
    for (const std::string& id : gate->VillageVikingIds()) {
      // A record at any state, even None, keeps the id out of this sweep;
      // CleanupOrphanLegacyGateIds deals with those at None.
      if (FindRuntimeInfo(id)) continue;
      ManagerLog(BM::GameLogType::Warning,
                 std::string("[VikingVillageManager] Gate id ") + id + " has no viking village after loading: freed");
      gate->RemoveVillageVikingId(id);
    }
  }
}
