// The player object's own contact rules on top of the character base's: chests and the Viking
// village.
#include <string>

#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterInventory.h"
#include "core/log/BattleManagerLog.h"
#include "core/ports/ISoundManager.h"
#include "data/ports/INoticeManager.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/SideGuards.h"
#include "world/manager/ChestKeyManager.h"
#include "world/manager/ZoneBehavior.h"
#include "world/ports/IChestOpening.h"
#include "world/view/MapItemBehavior.h"

namespace {

using KDR::DataModels::BaseModels::MapItemType;

MapItemBehavior* ChestOf(platform::Collider2D& collider) {
  MapItemBehavior* item = collider.gameObject().GetComponent<MapItemBehavior>();
  return item && item->mapItemType == MapItemType::Chest ? item : nullptr;
}

}  // namespace

// The client branch returns first, so a process that is both client and server takes that one, and
// ServerTryOpenChest is reached only on a server without a client.
void PlayerBehavior::OnTriggerEnter2D(platform::Collider2D& other) {
  CharacterBehavior::OnTriggerEnter2D(other);
  if (isClient()) {
    OnClientTriggerEnter2D(other);
    return;
  }
  if (!isServer()) return;
  if (MapItemBehavior* chest = ChestOf(other)) ServerTryOpenChest(chest);
}

void PlayerBehavior::OnTriggerExit2D(platform::Collider2D& other) {
  CharacterBehavior::OnTriggerExit2D(other);
  if (isServer() || !isClient()) return;
  // ClientHandleCharacterState never leaves OpenChest by itself, so without this the player would
  // stay in the opening pose after walking away from the chest.
  if (ChestOf(other) && isLocalPlayer() && characterState == CharacterState::OpenChest)
    ClientSetCharacterState(CharacterState::Idle);
  if (!isLocalPlayer()) return;
  const ZoneBehavior* zone = other.gameObject().GetComponent<ZoneBehavior>();
  if (zone && zone->mapZoneType == MapZoneType::Viking)
    if (IUIManager* ui = platform::Service<IUIManager>::Get()) ui->DisableNpcButton();
}

// The zone is looked at only for the local player, while a chest is passed on for any player and
// filtered in OnLocalPlayerEnterChest. An item that is no ChestBehavior arrives there as null and
// is ignored.
void PlayerBehavior::OnClientTriggerEnter2D(platform::Collider2D& other) {
  if (!platform::GuardClient("System.Void PlayerBehavior::OnClientTriggerEnter2D(Collider2D)")) return;
  if (isLocalPlayer()) OnLocalPlayerEnterZoneBehavior(other.gameObject().GetComponent<ZoneBehavior>());
  if (MapItemBehavior* chest = ChestOf(other)) OnLocalPlayerEnterChest(dynamic_cast<ChestBehavior*>(chest));
}

void PlayerBehavior::OnLocalPlayerEnterZoneBehavior(const ZoneBehavior* zoneBehavior) {
  if (!platform::GuardClient("System.Void PlayerBehavior::OnLocalPlayerEnterZoneBehavior(ZoneBehavior)")) return;
  if (!zoneBehavior || zoneBehavior->mapZoneType != MapZoneType::Viking) return;
  const ICharacterInventory* inventory = GetComponent<ICharacterInventory>();
  // The village's window opens only for a player who has something to summon there; others walk in
  // without any notice.
  if (!inventory || inventory->GetSummonViking().empty()) return;
  if (IUIManager* ui = platform::Service<IUIManager>::Get()) ui->OnEnterVikingVillage();
}

void PlayerBehavior::OnLocalPlayerEnterChest(const ChestBehavior* chestBehavior) {
  if (!platform::GuardClient("System.Void PlayerBehavior::OnLocalPlayerEnterChest(ChestBehavior)")) return;
  if (!isLocalPlayer() || !chestBehavior) return;
  const ICharacterInventory* inventory = GetComponent<ICharacterInventory>();
  if (!inventory || !inventory->HasKey()) {
    INoticeManager* notice = platform::Service<INoticeManager>::Get();
    IUIManager* ui = platform::Service<IUIManager>::Get();
    // Without a UI manager there is no dialog text to look up, and the toast is shown empty.
    if (notice) notice->Toast(ui ? ui->GetDialog(25) : std::string());
    return;
  }
  const platform::Vector3 chestAt = chestBehavior->transform().position();
  const platform::Vector2 offset = Position2D() - platform::Vector2(chestAt.x, chestAt.y);
  // Compares squares to spare the root: with a reach of 2, an offset of (1, 1) gives 2 against 4
  // and passes. The trigger alone is not enough, since colliders can touch while the centres are
  // farther apart.
  if (offset.sqrMagnitude() > ChestReach * ChestReach) return;
  // Only the pose and the sound happen on the client; the opening itself is started by the server
  // in ServerTryOpenChest.
  ClientSetCharacterState(CharacterState::OpenChest);
  if (ISoundManager* sound = platform::Service<ISoundManager>::Get()) sound->PlayUISound("OpenChest", 0);
}

void PlayerBehavior::ServerTryOpenChest(MapItemBehavior* mapItemBehavior) {
  if (!platform::GuardServer("System.Void PlayerBehavior::ServerTryOpenChest(MapItemBehavior)")) return;
  auto* chest = dynamic_cast<ChestBehavior*>(mapItemBehavior);
  // Items that are no chest and dead players end here, before any key is looked up.
  if (!chest || !IsAlive()) return;
  // The opening starts only while the land's key item is still in this player's bag; the chest
  // then hears only the key's owner, within reach and able to open it.
  IChestOpening* opening = platform::Service<IChestOpening>::Get();
  const KeyBehavior* key = ChestKeyManager::Instance().GetKey(chest->LandId());
  if (opening) {
    // With an opening service but no key for the chest's land nothing happens at all: the call
    // returns without falling back to RequestOpen below.
    if (key) opening->StartOpenChest(*this, *chest, key->Id());
    return;
  }
  // Without the service the chest is asked directly, and it knows the player only by the user
  // name.
  chest->RequestOpen(userName.Value().str());
}

void PlayerBehavior::LogicOpenChest(ChestBehavior& chest, KeyBehavior& key) {
  if (!platform::GuardServer("System.Void PlayerBehavior::LogicOpenChest(ChestBehavior,KeyBehavior)")) return;
  // With a service bound, the whole outcome is left to it; the warning below is written only when
  // there is none, so that an opening without contents can be traced to its player and chest.
  if (IChestOpening* opening = platform::Service<IChestOpening>::Get()) return opening->OpenChest(*this, chest, key);
  // The chest still turns opened and the key is spent; only the contents need the rewards.
  BattleManagerLog::Log(KDR::DataModels::BaseModels::GameLogType::Warning,
                        "[PlayerBehavior] " + userName.Value().str() + " opened chest " + chest.Id() +
                            ": no chest opening is bound, so nothing was given");
}
