#pragma once
// The map's chests and keys: networked objects the server spawns in a land. A key follows its owner;
// the owner standing by the chest opens it over `maxOpenTime` seconds of uninterrupted opening, and
// the chest is then shown opened for 3 seconds and removed. Items nobody uses go when their lifetime
// runs out. Each registers itself with the ChestKeyManager of its side while it lives.
//
// The key's owner is looked up by `ownerId` through the data hub every time it is needed, so a
// player who left is simply no owner.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/records/PlayerActionRecords.h"
#include "platform/replication/NetworkBehaviour.h"
#include "platform/replication/SyncVar.h"
#include "platform/routines/Routine.h"
#include "world/manager/MapItemTypes.h"

class IPlayerBehavior;
class KeyBehavior;
class SortingObject;

namespace platform {
class Animator;
}

class MapItemBehavior : public platform::NetworkBehaviour {
 public:
  using ChestType = KDR::DataModels::BaseModels::ChestType;
  using MapItemType = KDR::DataModels::BaseModels::MapItemType;
  using MapItemState = KDR::DataModels::BaseModels::MapItemState;

  double existDuration = 360;
  ChestType chestType = ChestType::None;
  MapItemType mapItemType = MapItemType::Chest;
  platform::SyncVar<MapItemState> mapItemState{this, MapItemState::None};
  platform::SyncVar<std::string> landId{this};
  platform::SyncVar<std::string> id{this, std::string()};
  platform::SyncVar<double> spawnedNetworkTime{this, 0.0};
  int32_t itemId = 0;

  platform::Ref<platform::Animator> animator;
  platform::Ref<SortingObject> sortingObject;

  // Client: takes the first animator among the children and its own sorting object.
  void Awake() override;
  // Client: loads the sorting object.
  void OnStartClient() override;
  // Server only: removes the object from the network, which destroys it on every side.
  virtual void DestroyItem();
  // Client only: plays the animation state named after `mapItemState` ("None", "Opening", "Opened").
  virtual void PlayAnim();
  void Reset() { mapItemState = MapItemState::None; }

  // Seconds left of the lifetime on the network clock.
  double RemainingDuration() const;

  const std::string& LandId() const { return landId.Value(); }
  void SetLandId(std::string_view v) { landId = std::string(v); }
  const std::string& Id() const { return id.Value(); }
  void SetId(std::string_view v) { id = std::string(v); }
  MapItemState GetMapItemState() const { return mapItemState.Value(); }
  void SetMapItemState(MapItemState v) { mapItemState = v; }
  double SpawnedNetworkTime() const { return spawnedNetworkTime.Value(); }
  void SetSpawnedNetworkTime(double v) { spawnedNetworkTime = v; }

 protected:
  bool DestroyOnServer(std::string_view signature);
};

class ChestBehavior final : public MapItemBehavior {
 public:
  // Squared distance between chest and key within which an opening holds (1.7 units).
  static constexpr float kOpenReachSquared = 2.89f;

  float maxOpenTime = 10;
  platform::SyncVar<float> syncedOpenTime{this, 0.0f};

  void OnStartServer() override;
  void OnStopServer() override;
  void OnStartClient() override;
  void OnStopClient() override;
  void Update() override;

  // Starts an opening with a key made for this chest's card; any other key changes nothing.
  void OpenChest(KeyBehavior* key);
  // Server: an opening asked for by a player. Only the owner of this land's key is heard, and only
  // while the opening would hold (alive, not watching an ad, within reach). False when refused.
  bool RequestOpen(std::string_view requesterUserName);
  void ResetTime() { openTime_ = 0; }

  float OpenTime() const { return openTime_; }
  float SyncedOpenTime() const { return syncedOpenTime.Value(); }
  KeyBehavior* Key() const;
  void SetKey(KeyBehavior* key);

 private:
  bool OpeningHolds(const KeyBehavior& key) const;
  platform::Routine Publish();
  platform::Routine OpenThenDestroy();

  float openTime_ = 0;
  platform::Ref<KeyBehavior> key_;
  platform::RoutineHandle publisher_;
};

class KeyBehavior final : public MapItemBehavior {
 public:
  platform::SyncVar<std::string> ownerId{this, std::string()};

  KeyBehavior() { mapItemType = MapItemType::Key; }

  void OnStartServer() override;
  void OnStopServer() override;
  void OnStartClient() override;
  void OnStopClient() override;
  void Update() override;
  void DestroyItem() override;

  // The live player whose user name is `ownerId`; null when offline or unset.
  IPlayerBehavior* Owner() const;
};
