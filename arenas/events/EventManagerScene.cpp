// The event manager's world snapshot: when it is restored and when it is written.
#include "arenas/events/EventManager.h"
#include "arenas/scene/SceneSnapshot.h"
#include "core/log/BattleManagerLog.h"
#include "data/ports/IDataHub.h"
#include "mobs/MobBehavior.h"
#include "net/MMOSpatialInterestManagement.h"
#include "net/NetworkPoolManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Environment.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkServer.h"
#include "world/manager/WorldManager.h"

namespace {

// Empty both without a hub and when the hub has no season to give.
std::optional<int32_t> SnapshotSeason() {
  const KDR::DataModels::BaseModels::IDataHub* hub = platform::Service<KDR::DataModels::BaseModels::IDataHub>::Get();
  return hub ? hub->GetServerSeason() : std::nullopt;
}

}  // namespace

EventManager::EventManager() = default;
// Defined here because destroying scene_ needs the complete SceneSnapshot, which the header only
// forward-declares.
EventManager::~EventManager() = default;

// Made on first use, so the methods that test scene_ directly can tell that no restore or write
// was ever asked for.
SceneSnapshot& EventManager::Scene() {
  if (!scene_) scene_ = std::make_unique<SceneSnapshot>(engine().environment().persistentDataPath());
  return *scene_;
}

void EventManager::InitializeNPC() {
  if (!platform::NetworkServer::active()) return;
  SpawnAllNPCs();
  // Only arms the restore: RunSceneFrame calls LoadScene each frame until everything it needs is
  // running.
  sceneRestoreArmed_ = true;
}

bool EventManager::LoadScene() {
  if (!platform::NetworkServer::active() || (scene_ && scene_->loadStarted())) return false;
  const WorldManager* world = WorldManager::Existing();
  if (!platform::Service<KDR::DataModels::BaseModels::IDataHub>::Get() || !world || !world->IsMapInitialized() ||
      !NetworkPoolManager::Instance() || !platform::FindObjectOfType<MMOSpatialInterestManagement>())
    return false;
  // The callback may outlive this manager, so it holds a Ref and does nothing once that reads
  // null.
  platform::Ref<EventManager> self(this);
  return Scene().LoadScene(SnapshotSeason(), [self](SceneSnapshot::RestoredMobs restored) {
    EventManager* events = self.get();
    if (!events) return;
    // A boss that was not restored leaves its reference alone, so one spawned meanwhile is not
    // lost.
    if (restored.redTRex) events->redTRex = restored.redTRex;
    if (restored.undeadTRex) events->undeadTRex = restored.undeadTRex;
    if (restored.seasonEventBoss) events->seasonEventBoss = restored.seasonEventBoss;
    if (restored.poisonSlimeKing) events->poisonSlimeKing = restored.poisonSlimeKing;
    for (auto& [name, orc] : restored.orcs) events->orcs.insert_or_assign(name, orc);
    // A village taken from its orc clan while the server was down keeps no orcs.
    events->CheckOrcInVillage();
  });
}

bool EventManager::SaveScene() {
  if (!platform::NetworkServer::active()) return false;
  return Scene().SaveScene(SnapshotSeason(), orcs);
}

bool EventManager::RespawnSceneCompleted() const { return scene_ && scene_->RespawnSceneCompleted(); }

void EventManager::RunSceneFrame(float deltaTime) {
  if (sceneRestoreArmed_ && LoadScene()) sceneRestoreArmed_ = false;
  // Nothing is written until the restore has finished, or a half-filled world could replace the
  // stored one. The timer also waits: at an interval of 300 seconds, the first timed write is due
  // 300 seconds after that.
  if (!scene_ || !scene_->loadFinished()) return;
  sceneSaveTimer_ += deltaTime;
  if (sceneSaveTimer_ < sceneSaveInterval) return;
  // A write still running keeps the timer due, so the next frame tries again.
  if (SaveScene()) sceneSaveTimer_ = 0;
}

void EventManager::OnApplicationQuit() {
  // Only the registered instance writes, and only if a snapshot object already exists; quitting
  // does not create one.
  if (Instance() != this || !scene_ || !platform::NetworkServer::active()) return;
  scene_->SaveSceneNow(SnapshotSeason(), orcs);
}
