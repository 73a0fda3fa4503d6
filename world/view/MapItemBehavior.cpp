/*
 * Runs the chests and keys of a land on both sides of the network, and holds the ChestKeyManager
 * code that creates, places, saves and restores them. Objects announce themselves to the manager
 * when they start and withdraw when they stop, and a request to open a chest finds its chest and
 * key through that registry. The server's Update drives the synced state from None to Opening to
 * Opened, while clients play the animation named after it. Creation has two stages: Create builds
 * and fills an object, then a network spawn publishes it, so fields are set in between.
 */
#include "world/view/MapItemBehavior.h"

#include "core/utils/DataUtilsCommon.h"
#include "core/utils/Numeric.h"
#include "data/ports/IDataHub.h"
#include "data/records/Card.h"
#include "data/records/DataHubQueries.h"
#include "data/records/WorldRecords.h"
#include "net/ports/IPlayerBehavior.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/media/Animator.h"
#include "platform/replication/NetworkManager.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/NetworkTime.h"
#include "platform/replication/SideGuards.h"
#include "world/manager/ChestKeyManager.h"
#include "world/ports/IChestOpening.h"
#include "world/view/SortingObject.h"

using KDR::DataModels::BaseModels::IDataHub;

using KDR::DataModels::BaseModels::MapItemState;

// ---- MapItemBehavior

bool MapItemBehavior::DestroyOnServer(std::string_view signature) {
  // On a side that is not the server nothing is destroyed and the guard's own result is returned.
  // The signature serves only that guard.
  if (!isServer()) return platform::GuardServer(signature);
  platform::NetworkServer::Destroy(&gameObject());
  return true;
}

void MapItemBehavior::Awake() {
  // References that are already set are kept; only empty ones are searched for.
  if (!animator) animator = GetComponentInChildren<platform::Animator>(true);
  if (!sortingObject) sortingObject = gameObject().GetComponent<SortingObject>();
}

void MapItemBehavior::OnStartClient() {
  if (SortingObject* sorting = sortingObject.get()) sorting->Load();
}

void MapItemBehavior::PlayAnim() {
  if (!isClient()) {
    platform::GuardClient("System.Void MapItemBehavior::PlayAnim()");
    return;
  }
  // The animator's state names must match the enumerator names, because the text passed to Play is
  // made from the enum value.
  if (platform::Animator* a = animator.get()) a->Play(KDR::EnumName(GetMapItemState()));
}

void MapItemBehavior::DestroyItem() { DestroyOnServer("System.Void MapItemBehavior::DestroyItem()"); }

// Spawned at 100 with a lifetime of 360, an item has 60 seconds left when the network clock reads
// 400. The result goes negative after that, so callers test for zero or less.
double MapItemBehavior::RemainingDuration() const {
  return spawnedNetworkTime.Value() + existDuration - platform::NetworkTime::time();
}

// ---- ChestBehavior

void ChestBehavior::OnStartServer() {
  ChestKeyManager::Instance().OnFoundChest(LandId(), this);
  publisher_ = StartCoroutine(Publish());
}

// Stops the endless Publish loop and clears the published time, so neither outlives the chest's
// time on the server.
void ChestBehavior::OnStopServer() {
  ChestKeyManager::Instance().OnDestroyChest(LandId(), this);
  if (publisher_) StopCoroutine(publisher_);
  syncedOpenTime = 0.0f;
}

void ChestBehavior::OnStartClient() {
  MapItemBehavior::OnStartClient();
  ChestKeyManager::Instance().OnFoundChest(LandId(), this);
}

void ChestBehavior::OnStopClient() { ChestKeyManager::Instance().OnDestroyChest(LandId(), this); }

KeyBehavior* ChestBehavior::Key() const { return key_.get(); }

void ChestBehavior::SetKey(KeyBehavior* key) { key_ = key; }

// The chest's card names the item id of the one kind of key that fits: a card with keyId 7 accepts
// a key whose itemId is 7. Progress restarts at zero. The current state is not checked here;
// RequestOpen does that before it calls.
void ChestBehavior::OpenChest(KeyBehavior* key) {
  if (!key) return;
  const auto card = KDR::DataModels::BaseModels::FindCard(itemId);
  if (!card || card->keyId != key->itemId) return;
  key_ = key;
  SetMapItemState(MapItemState::Opening);
  openTime_ = 0;
}

// The key follows its owner, so its position stands in for the player's. Offsets of 1 and 1 give
// 2, which is within 2.89; offsets of 1.5 and 1 give 3.25, which is not. A difference in z counts
// as well.
bool ChestBehavior::OpeningHolds(const KeyBehavior& key) const {
  const IPlayerBehavior* owner = key.Owner();
  if (!owner || owner->IsWatchingAd() || !owner->IsAlive()) return false;
  return (transform().position() - key.transform().position()).sqrMagnitude() <= kOpenReachSquared;
}

bool ChestBehavior::RequestOpen(std::string_view requesterUserName) {
  // Requiring the None state keeps a repeated request from restarting an opening that is under
  // way.
  if (!isServer() || GetMapItemState() != MapItemState::None || requesterUserName.empty()) return false;
  KeyBehavior* key = ChestKeyManager::Instance().GetKey(LandId());
  if (!key || key->ownerId.Value() != requesterUserName || !OpeningHolds(*key)) return false;
  OpenChest(key);
  // OpenChest reports nothing when the key does not fit, so the state is read back to learn
  // whether it began.
  return GetMapItemState() == MapItemState::Opening;
}

// A host runs both halves: the animation as a client, then the state machine as the server.
void ChestBehavior::Update() {
  if (isClient()) PlayAnim();
  if (!isServer()) return;
  switch (GetMapItemState()) {
    case MapItemState::Opening: {
      openTime_ += platform::Time::deltaTime();
      KeyBehavior* key = Key();
      // Checked every frame, since the key may be gone or its owner may have left, died, started
      // an ad or walked away. A broken opening loses all its progress, and the chest is open to
      // requests again.
      if (!key || !OpeningHolds(*key)) {
        SetMapItemState(MapItemState::None);
        openTime_ = 0;
        return;
      }
      if (openTime_ > maxOpenTime) {
        // A registered opening service takes the place of the player's own LogicOpenChest; exactly
        // one of the two runs.
        if (IPlayerBehavior* owner = key->Owner()) {
          if (IChestOpening* opening = platform::Service<IChestOpening>::Get())
            opening->OpenChest(*owner, *this, *key);
          else
            owner->LogicOpenChest(*this, *key);
        }
        // Opened at once, so the next frame cannot open it again.
        openTime_ = 0;
        // Cleared directly, because Publish could leave clients with the old progress for up to a
        // second.
        syncedOpenTime = 0.0f;
        SetMapItemState(MapItemState::Opened);
        // Update does nothing in the Opened state, so this routine is what removes the chest.
        StartCoroutine(OpenThenDestroy());
      }
      return;
    }
    // The lifetime is tested only while nobody is opening the chest, so an opening begun in time
    // may finish after it has run out.
    case MapItemState::None:
      if (RemainingDuration() <= 0) DestroyItem();
      return;
    default: return;
  }
}

// openTime_ changes every frame of an opening, but the synced copy is written at most once a
// second and only when it differs. A ten-second opening therefore costs about ten updates.
platform::Routine ChestBehavior::Publish() {
  for (;;) {
    co_yield platform::WaitForSeconds{1};
    if (syncedOpenTime.Value() != openTime_) syncedOpenTime = openTime_;
  }
}

platform::Routine ChestBehavior::OpenThenDestroy() {
  co_yield platform::WaitForSeconds{3};
  DestroyItem();
}

// ---- KeyBehavior

void KeyBehavior::OnStartServer() { ChestKeyManager::Instance().OnFoundKey(LandId(), this); }

void KeyBehavior::OnStopServer() { ChestKeyManager::Instance().OnDestroyKey(LandId(), this); }

void KeyBehavior::OnStartClient() {
  MapItemBehavior::OnStartClient();
  ChestKeyManager::Instance().OnFoundKey(LandId(), this);
}

void KeyBehavior::OnStopClient() { ChestKeyManager::Instance().OnDestroyKey(LandId(), this); }

// Differs from the base only in the signature given to the guard.
void KeyBehavior::DestroyItem() { DestroyOnServer("System.Void KeyBehavior::DestroyItem()"); }

// An empty id, a missing hub and a player the hub does not find all give null, so callers treat
// them alike.
IPlayerBehavior* KeyBehavior::Owner() const {
  if (ownerId.Value().empty()) return nullptr;
  const IDataHub* hub = platform::Service<IDataHub>::Get();
  return hub ? hub->FindPlayerBehavior(ownerId.Value()) : nullptr;
}

// The key's own state stays None while its chest is being opened, so it keeps following the player
// and can still expire. If it does, the chest loses its key and the opening ends.
void KeyBehavior::Update() {
  if (!isServer()) return;
  switch (GetMapItemState()) {
    case MapItemState::Opened: DestroyItem(); return;
    case MapItemState::None: {
      IPlayerBehavior* owner = Owner();
      if (RemainingDuration() <= 0) {
        // PlaceKey uses the equipment id as the key's id, so the same id finds the item in the
        // owner's inventory. Without a live owner only the map object goes.
        if (owner) owner->RemoveInventoryItem(Id());
        DestroyItem();
        return;
      }
      if (owner) {
        const platform::Vector2 p = owner->Position();
        // The key keeps its own z; only x and y come from the player.
        transform().SetPosition({p.x, p.y, transform().position().z});
      }
      return;
    }
    default: return;
  }
}

// ---- spawning (ChestKeyManager's, here where the behaviours are complete)

namespace {

// Returns an object that is filled but not yet spawned on the network. The first template with the
// name decides the result: if it lacks the component, the new object is destroyed and null comes
// back.
template <class T>
T* Create(std::string_view templateName, std::string_view landName, KDR::DataModels::BaseModels::ChestType type,
          float x, float y) {
  if (!platform::NetworkServer::active()) {
    platform::GuardServer("System.Void ChestKeyManager::Spawn()");
    return nullptr;
  }
  platform::NetworkManager* manager = platform::NetworkManager::Instance();
  if (!manager) return nullptr;
  for (const platform::SpawnTemplate& t : manager->spawnPrefabs) {
    if (t.name != templateName) continue;
    platform::GameObject* go = platform::NetworkManager::Instantiate(t);
    T* item = go ? go->GetComponent<T>() : nullptr;
    if (!item) {
      if (go) platform::ObjectOps::Destroy(go);
      return nullptr;
    }
    go->transform().SetPosition({x, y, 0});
    item->Reset();
    item->SetLandId(landName);
    item->chestType = type;
    // The lifetime starts now; LoadScene moves this time back for a restored item.
    item->SetSpawnedNetworkTime(platform::NetworkTime::time());
    return item;
  }
  return nullptr;
}

}  // namespace

ChestBehavior* ChestKeyManager::SpawnChest(std::string_view landName, KDR::DataModels::BaseModels::ChestType chestType,
                                           float x, float y, bool networkSpawn) {
  using KDR::DataModels::BaseModels::ChestType;
  // Every type other than DiamondChest gets the undead template.
  ChestBehavior* chest = Create<ChestBehavior>(
      chestType == ChestType::DiamondChest ? DIAMOND_CHEST_TEMPLATE_NAME : UNDEAD_CHEST_TEMPLATE_NAME, landName,
      chestType, x, y);
  if (!chest) return nullptr;
  chest->SetId(KDR::DataModel::Utils::DataUtils::GenerateGuid());
  if (networkSpawn) platform::NetworkServer::Spawn(&chest->gameObject());
  return chest;
}

// Unlike SpawnChest this gives the key no id; PlaceKey and LoadScene set one before they spawn it.
KeyBehavior* ChestKeyManager::SpawnKey(std::string_view landName, KDR::DataModels::BaseModels::ChestType keyType,
                                       float x, float y, bool networkSpawn) {
  using KDR::DataModels::BaseModels::ChestType;
  KeyBehavior* key =
      Create<KeyBehavior>(keyType == ChestType::DiamondChest ? DIAMOND_KEY_TEMPLATE_NAME : UNDEAD_KEY_TEMPLATE_NAME,
                          landName, keyType, x, y);
  if (key && networkSpawn) platform::NetworkServer::Spawn(&key->gameObject());
  return key;
}

ChestBehavior* ChestKeyManager::PlaceChest(std::string_view landName, KDR::DataModels::BaseModels::ChestType chestType,
                                           int32_t itemId, float x, float y) {
  // The network spawn is held back until the item id is set, so the chest never starts without its
  // card.
  ChestBehavior* chest = SpawnChest(landName, chestType, x, y, false);
  if (!chest) return nullptr;
  chest->itemId = itemId;
  platform::NetworkServer::Spawn(&chest->gameObject());
  return chest;
}

KeyBehavior* ChestKeyManager::PlaceKey(std::string_view landName, KDR::DataModels::BaseModels::ChestType keyType,
                                       int32_t itemId, float x, float y, std::string_view equipmentId,
                                       std::string_view ownerId) {
  KeyBehavior* key = SpawnKey(landName, keyType, x, y, false);
  if (!key) return nullptr;
  key->itemId = itemId;
  key->SetId(equipmentId);
  // Set before the spawn, so the key has its owner from its first update.
  key->ownerId = std::string(ownerId);
  platform::NetworkServer::Spawn(&key->gameObject());
  return key;
}

bool ChestKeyManager::RequestOpenChest(std::string_view landName, std::string_view userName) {
  ChestBehavior* chest = GetChest(landName);
  return chest && chest->RequestOpen(userName);
}

// ---- the scene snapshot

namespace {

namespace BM = KDR::DataModels::BaseModels;

constexpr std::string_view kCenterLand = "CenterLand";
constexpr std::string_view kUndeadLand = "UndeadLand";

// Saved positions are whole cells: a key at x 4.6 is saved, and later restored, at 5.
int32_t TileOf(float v) { return KDR::Numeric::RoundToInt(v); }

BM::ChestData SaveChest(const ChestBehavior& chest) {
  BM::ChestData data;
  data.id = chest.Id();
  data.itemId = chest.itemId;
  const platform::Vector3 p = chest.transform().position();
  data.posX = TileOf(p.x);
  data.posY = TileOf(p.y);
  data.timeRemain = chest.RemainingDuration();
  data.isOpening = chest.GetMapItemState() == MapItemState::Opening;
  data.openTime = chest.OpenTime();
  // A chest has a key reference only after OpenChest or SetKey, so the saved key id may stay unset
  // even when the land has a key.
  if (const KeyBehavior* key = chest.Key()) data.keyId = key->Id();
  return data;
}

BM::KeyData SaveKey(const KeyBehavior& key, const ChestBehavior* chest) {
  BM::KeyData data;
  data.id = key.Id();
  data.itemId = key.itemId;
  const platform::Vector3 p = key.transform().position();
  data.posX = TileOf(p.x);
  data.posY = TileOf(p.y);
  data.ownerId = key.ownerId.Value();
  data.timeRemain = key.RemainingDuration();
  if (chest) data.chestId = chest->Id();
  return data;
}

// Spawned `existDuration` - `timeRemain` seconds ago, so the lifetime goes on where it stopped.
void RestoreTime(MapItemBehavior& item, double timeRemain) {
  // With the clock at 1000, a lifetime of 360 and 60 seconds remaining, the spawn time becomes
  // 700, and RemainingDuration gives 700 + 360 - 1000 = 60. After a restart with the clock at 5 it
  // becomes -295, and the result is still 60.
  item.SetSpawnedNetworkTime(platform::NetworkTime::time() - (item.existDuration - timeRemain));
}

// A record with no id or no time left counts as no item, which also covers a null pointer.
bool Restorable(const BM::ChestData* data) { return data && !data->id.empty() && data->timeRemain > 0; }
bool Restorable(const BM::KeyData* data) { return data && !data->id.empty() && data->timeRemain > 0; }

template <class T>
const T* First(const platform::List<std::shared_ptr<T>>& list) {
  return list.empty() ? nullptr : list.front().get();
}

}  // namespace

void ChestKeyManager::SaveScene(BM::SceneData& scene) const {
  if (!platform::NetworkServer::active()) {
    platform::GuardServer("System.Void ChestKeyManager::SaveScene()");
    return;
  }
  const ChestBehavior* centerChest = GetChest(kCenterLand);
  const KeyBehavior* centerKey = GetKey(kCenterLand);
  // The centre land's records are written even when it has no chest or key; a default record then
  // replaces whatever the scene held before. The undead lists are emptied and get at most one
  // entry each.
  scene.chestData = std::make_shared<BM::ChestData>(centerChest ? SaveChest(*centerChest) : BM::ChestData());
  scene.keyData = std::make_shared<BM::KeyData>(centerKey ? SaveKey(*centerKey, centerChest) : BM::KeyData());
  scene.undeadChestDatas.clear();
  scene.undeadKeyDatas.clear();
  const ChestBehavior* undeadChest = GetChest(kUndeadLand);
  if (undeadChest) scene.undeadChestDatas.push_back(std::make_shared<BM::ChestData>(SaveChest(*undeadChest)));
  if (const KeyBehavior* key = GetKey(kUndeadLand))
    scene.undeadKeyDatas.push_back(std::make_shared<BM::KeyData>(SaveKey(*key, undeadChest)));
}

void ChestKeyManager::LoadScene(const BM::SceneData& scene) {
  if (!platform::NetworkServer::active()) {
    platform::GuardServer("System.Void ChestKeyManager::LoadScene()");
    return;
  }
  struct Saved {
    std::string_view land;
    BM::ChestType type;
    const BM::ChestData* chest;
    const BM::KeyData* key;
  };
  // The land decides the chest type, which is not read from the record. The entries only borrow
  // from the scene and are used within this call.
  const Saved lands[] = {
      {kCenterLand, BM::ChestType::DiamondChest, scene.chestData.get(), scene.keyData.get()},
      {kUndeadLand, BM::ChestType::UndeadChest, First(scene.undeadChestDatas), First(scene.undeadKeyDatas)},
  };
  for (const Saved& saved : lands) {
    // The key goes first because the chest below asks GetKey for it. A land that already has a key
    // or chest keeps it, so loading twice adds no duplicates.
    if (Restorable(saved.key) && !GetKey(saved.land)) {
      if (KeyBehavior* key = SpawnKey(saved.land, saved.type, static_cast<float>(saved.key->posX),
                                      static_cast<float>(saved.key->posY), false)) {
        key->SetId(saved.key->id.str());
        key->itemId = saved.key->itemId;
        key->ownerId = saved.key->ownerId.str();
        RestoreTime(*key, saved.key->timeRemain);
        platform::NetworkServer::Spawn(&key->gameObject());
      }
    }
    if (Restorable(saved.chest) && !GetChest(saved.land)) {
      if (ChestBehavior* chest = SpawnChest(saved.land, saved.type, static_cast<float>(saved.chest->posX),
                                            static_cast<float>(saved.chest->posY), false)) {
        // Replaces the fresh id that SpawnChest generated, so the chest keeps its identity across
        // the restart.
        chest->SetId(saved.chest->id.str());
        chest->itemId = saved.chest->itemId;
        chest->SetKey(GetKey(saved.land));
        RestoreTime(*chest, saved.chest->timeRemain);
        platform::NetworkServer::Spawn(&chest->gameObject());
      }
    }
  }
}
