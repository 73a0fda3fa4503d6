/*
 * Turns a local player's contact with the zone's trigger into the arena id held by the UI manager,
 * taking the arena from the zone's parents.
 */
#include "arenas/arena/ArenaRegisterZone.h"

#include "arenas/arena/ArenaBehavior.h"
#include "characters/PlayerBehavior.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkServer.h"
#include "ui/UIManager.h"

void ArenaRegisterZone::Awake() { arenaBehavior = GetComponentInParent<ArenaBehavior>(); }

bool ArenaRegisterZone::SelectArenaFor(const PlayerBehavior& player) {
  if (!player.isLocalPlayer()) return false;
  // Looks again in case the parent was not found when the zone woke.
  if (!arenaBehavior.get()) arenaBehavior = GetComponentInParent<ArenaBehavior>();
  const ArenaBehavior* arena = arenaBehavior.get();
  UIManager* ui = UIManager::instance();
  if (!arena || !ui) return false;
  ui->SetArenaId(arena->arenaId.Value());
  return true;
}

void ArenaRegisterZone::OnTriggerEnter2D(platform::Collider2D& other) {
  // A process with an active server, a host included, selects nothing on contact.
  if (platform::NetworkServer::active()) return;
  if (const PlayerBehavior* player = other.GetComponentInParent<PlayerBehavior>()) SelectArenaFor(*player);
}
