/*
 * Keeps a building's total level in a synchronised variable and brings its look in line with it.
 * On the server, OnStartServer and later stat updates sum the part levels into it. On a client,
 * OnStartClient loads the body, OnClientInitBody sets the sprite and then calls the stat
 * behaviours, and HookLevel repeats that when the level changes.
 */
#include "clans/BuildingSyncBehavior.h"

#include <algorithm>

#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterBody.h"
#include "clans/BuildingSprites.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/Equipment.h"
#include "mobs/StatSyncBehavior.h"
#include "platform/engine/Component.h"
#include "platform/engine/Service.h"

namespace BM = KDR::DataModels::BaseModels;

BuildingSyncBehavior::BuildingSyncBehavior() {
  level.SetHook([this](const uint8_t& o, const uint8_t& n) { HookLevel(o, n); });
}

void BuildingSyncBehavior::HookLevel(uint8_t, uint8_t) {
  PlayerBehavior* owner = building.get();
  // A level that arrives before the body is not lost: OnClientInitBody reads the current value
  // once the body is ready.
  if (owner && owner->Body()) OnClientInitBody();
}

void BuildingSyncBehavior::OnClientInitBody() {
  UpdateBuildingByLevel();
  for (const auto& sync : statSyncBehaviors)
    if (StatSyncBehavior* s = sync.get()) s->OnClientInitBody();
}

void BuildingSyncBehavior::UpdateBuildingByLevel() {
  PlayerBehavior* owner = building.get();
  ICharacterBody* body = owner ? owner->Body() : nullptr;
  // The sprites are looked up through the Component side of the body. A null body casts to null,
  // and a body that is no component is skipped.
  auto* component = dynamic_cast<platform::Component*>(body);
  BuildingSprites* sprites = component ? component->GetComponent<BuildingSprites>() : nullptr;
  if (sprites) sprites->SetSpriteByLevel(level.Value(), owner->mobId);
}

uint8_t BuildingSyncBehavior::TotalLevel(const EquipmentRefList& parts) {
  int64_t sum = 0;
  for (const auto& part : parts)
    if (part) sum += std::max(0, part->level);
  // The sum is capped before it is narrowed: 200 + 100 gives 255, where a bare cast would wrap to
  // 44.
  return static_cast<uint8_t>(std::min<int64_t>(sum, 255));
}

void BuildingSyncBehavior::OnUpdateStats(PlayerBehavior* playerBehavior) {
  if (!playerBehavior) return;
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const auto record = hub ? hub->GetCharacterData(playerBehavior->GetUserName()) : nullptr;
  // Without a record the level keeps its last value, but the stat behaviours below are still
  // updated.
  if (record) level = TotalLevel(record->equipments);
  for (const auto& sync : statSyncBehaviors)
    if (StatSyncBehavior* s = sync.get()) s->OnUpdateStats(*playerBehavior);
}

void BuildingSyncBehavior::OnStartClient() {
  // The synchronised names are in by now: the body binds to them, and this follows the body.
  if (PlayerBehavior* owner = building.get()) owner->LoadCharacterBody();
}

void BuildingSyncBehavior::OnStartServer() { OnUpdateStats(building.get()); }
