#include "world/view/MapItemBehavior.h"

#include "data/ports/IPlayerBehavior.h"
#include "data/records/Card.h"
#include "data/records/RecordServices.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/NetworkTime.h"
#include "platform/replication/SideGuards.h"
#include "world/manager/ChestKeyManager.h"
#include "world/ports/IDataHub.h"

using KDR::DataModels::BaseModels::MapItemState;

// ---- MapItemBehavior

bool MapItemBehavior::DestroyOnServer(std::string_view signature) {
  if (!isServer()) return platform::GuardServer(signature);
  platform::NetworkServer::Destroy(&gameObject());
  return true;
}

void MapItemBehavior::DestroyItem() { DestroyOnServer("System.Void MapItemBehavior::DestroyItem()"); }

double MapItemBehavior::RemainingDuration() const {
  return spawnedNetworkTime.Value() + existDuration - platform::NetworkTime::time();
}

// ---- ChestBehavior

void ChestBehavior::OnStartServer() {
  ChestKeyManager::Instance().OnFoundChest(LandId(), this);
  publisher_ = StartCoroutine(Publish());
}

void ChestBehavior::OnStopServer() {
  ChestKeyManager::Instance().OnDestroyChest(LandId(), this);
  if (publisher_) StopCoroutine(publisher_);
  syncedOpenTime = 0.0f;
}

void ChestBehavior::OnStartClient() { ChestKeyManager::Instance().OnFoundChest(LandId(), this); }

void ChestBehavior::OnStopClient() { ChestKeyManager::Instance().OnDestroyChest(LandId(), this); }

KeyBehavior* ChestBehavior::Key() const { return key_.get(); }

void ChestBehavior::SetKey(KeyBehavior* key) { key_ = key; }

void ChestBehavior::OpenChest(KeyBehavior* key) {
  if (!key) return;
  const auto card = KDR::DataModels::BaseModels::FindCard(itemId);
  if (!card || card->keyId != key->itemId) return;
  key_ = key;
  SetMapItemState(MapItemState::Opening);
  openTime_ = 0;
}

bool ChestBehavior::OpeningHolds(const KeyBehavior& key) const {
  const IPlayerBehavior* owner = key.Owner();
  if (!owner || owner->IsWatchingAd() || !owner->IsAlive()) return false;
  return (transform().position() - key.transform().position()).sqrMagnitude() <= kOpenReachSquared;
}

bool ChestBehavior::RequestOpen(std::string_view requesterUserName) {
  if (!isServer() || GetMapItemState() != MapItemState::None || requesterUserName.empty()) return false;
  KeyBehavior* key = ChestKeyManager::Instance().GetKey(LandId());
  if (!key || key->ownerId.Value() != requesterUserName || !OpeningHolds(*key)) return false;
  OpenChest(key);
  return GetMapItemState() == MapItemState::Opening;
}

void ChestBehavior::Update() {
  if (!isServer()) return;
  switch (GetMapItemState()) {
    case MapItemState::Opening: {
      openTime_ += platform::Time::deltaTime();
      KeyBehavior* key = Key();
      if (!key || !OpeningHolds(*key)) {
        SetMapItemState(MapItemState::None);
        openTime_ = 0;
        return;
      }
      if (openTime_ > maxOpenTime) {
        if (IPlayerBehavior* owner = key->Owner()) owner->LogicOpenChest(*this, *key);
        // Opened at once, so the next frame cannot open it again.
        openTime_ = 0;
        syncedOpenTime = 0.0f;
        SetMapItemState(MapItemState::Opened);
        StartCoroutine(OpenThenDestroy());
      }
      return;
    }
    case MapItemState::None:
      if (RemainingDuration() <= 0) DestroyItem();
      return;
    default: return;
  }
}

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

void KeyBehavior::OnStartClient() { ChestKeyManager::Instance().OnFoundKey(LandId(), this); }

void KeyBehavior::OnStopClient() { ChestKeyManager::Instance().OnDestroyKey(LandId(), this); }

void KeyBehavior::DestroyItem() { DestroyOnServer("System.Void KeyBehavior::DestroyItem()"); }

IPlayerBehavior* KeyBehavior::Owner() const {
  if (ownerId.Value().empty()) return nullptr;
  const IDataHub* hub = platform::Service<IDataHub>::Get();
  return hub ? hub->FindPlayerBehavior(ownerId.Value()) : nullptr;
}

void KeyBehavior::Update() {
  if (!isServer()) return;
  switch (GetMapItemState()) {
    case MapItemState::Opened: DestroyItem(); return;
    case MapItemState::None: {
      IPlayerBehavior* owner = Owner();
      if (RemainingDuration() <= 0) {
        if (owner) owner->RemoveInventoryItem(Id());
        DestroyItem();
        return;
      }
      if (owner) {
        const platform::Vector2 p = owner->Position();
        transform().SetPosition({p.x, p.y, transform().position().z});
      }
      return;
    }
    default: return;
  }
}
