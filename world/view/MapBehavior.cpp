/*
 * Carries tile damage from the server to clients in square chunks, and creates and removes those
 * chunks for each land. On a client, dictionary changes pass through OnMapDataChange to the world
 * manager, which holds the tiles. Entries present at start are replayed by hand, and then one pass
 * at the end of the frame restores tiles that have no entry. The chunk's position is its origin
 * cell, so it must be set before the object is spawned.
 */
#include "world/view/MapBehavior.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/scene/VectorExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkServer.h"
#include "world/generation/RuntimeLandData.h"
#include "world/manager/WorldManager.h"

using platform::Vector2Int;

platform::GameObject* MapBehavior::CreateObject() {
  platform::GameObject* go = platform::GameObject::Create("MapBehavior");
  // The same name yields the asset id here and in Template, so the id on a spawned chunk matches
  // the one its template is registered under.
  go->AddComponent<platform::NetworkIdentity>()->assetId = platform::NetworkManager::AssetIdFromName("MapBehavior");
  go->AddComponent<MapBehavior>();
  return go;
}

platform::SpawnTemplate MapBehavior::Template() {
  return {"MapBehavior", platform::NetworkManager::AssetIdFromName("MapBehavior"), &MapBehavior::CreateObject};
}

void MapBehavior::OnStartClient() {
  // The callback captures this object, so OnStopClient clears it.
  changedMapDatas.Callback = [this](Operation op, const Vector2Int& cell, const int16_t& value) {
    OnMapDataChange(op, cell, value);
  };
  // Entries that are already in the dictionary are applied here directly, without waiting for a
  // change to report them.
  for (const auto& [cell, health] : changedMapDatas) UpdateMapData(cell, health);
  StartCoroutine(ResetMapRoutine());
}

void MapBehavior::OnStopClient() { changedMapDatas.Callback = nullptr; }

void MapBehavior::OnMapDataChange(Operation operation, Vector2Int cell, int16_t value) {
  switch (operation) {
    case Operation::Add:
    case Operation::Set: UpdateMapData(cell, value); break;
    case Operation::Remove: RemoveMapData(cell); break;
    // A clear reports no cell: every tile it emptied is back to full health.
    case Operation::Clear: RestoreCellsWithoutEntries(); break;
    default: break;
  }
}

void MapBehavior::UpdateMapData(Vector2Int cell, int16_t health) {
  // Without a world manager the value is dropped here; it stays in the dictionary.
  if (WorldManager* world = WorldManager::Existing()) world->UpdateMapData(cell, health);
}

void MapBehavior::RemoveMapData(Vector2Int cell) {
  if (WorldManager* world = WorldManager::Existing()) world->RemoveMapData(cell);
}

// Needed because an absent entry triggers no callback: a tile this client still holds as damaged
// would otherwise stay so.
platform::Routine MapBehavior::ResetMapRoutine() {
  // The chunk's whole first state has arrived by the end of the frame.
  co_yield platform::WaitForEndOfFrame{};
  RestoreCellsWithoutEntries();
}

void MapBehavior::RestoreCellsWithoutEntries() {
  WorldManager* world = WorldManager::Existing();
  if (!world) return;
  const Vector2Int origin = KDR::Scene::VectorExtensions::ToVector2Int(transform().position());
  const int64_t n = world->MapBehaviorSize();
  // Bounds are inclusive: an origin of (32, 0) and a side of 16 cover x 32 to 47 and y 0 to 15.
  // The sums are 64-bit so that a large side cannot overflow them.
  const int64_t x0 = origin.x, y0 = origin.y, x1 = x0 + n - 1, y1 = y0 + n - 1;
  // The chunk's side comes from the server's configuration: visit only the cells some land has.
  for (const auto& land : world->Lands()) {
    const Vector2Int lo = land->MinCell(), hi = land->MaxCell();
    // The loops cover the overlap of chunk and land: a land starting at x = 40 narrows 32 to 47
    // down to 40 to 47.
    for (int64_t x = std::max<int64_t>(x0, lo.x); x <= std::min<int64_t>(x1, hi.x); ++x)
      for (int64_t y = std::max<int64_t>(y0, lo.y); y <= std::min<int64_t>(y1, hi.y); ++y) {
        const Vector2Int cell(static_cast<int32_t>(x), static_cast<int32_t>(y));
        if (changedMapDatas.ContainsKey(cell)) continue;
        // An earlier land holding the cell too is the one lookups answer with.
        const auto* tile = land->GetMapData(cell);
        // Pointers are compared, not values, so the tile is reset only when the world's lookup by
        // cell would give this very tile.
        if (tile && world->GetMapData(cell) == tile) world->RemoveMapData(cell);
      }
  }
}

// ---- the server's chunks of each land

void RuntimeLandData::GenerateMapBehavior(int32_t size) {
  // The size is also the loop step, so it has to be positive. A land that already has chunks is
  // left alone, which makes repeated calls harmless.
  if (size <= 0 || !networkMapBehaviors.empty() || width_ <= 0 || height_ <= 0) return;
  if (mapBehaviorSize != size) mapBehaviorSize = size;
  const Vector2Int lo = MinCell(), hi = MaxCell();
  const Vector2Int first = MapBehaviorOrigin(lo);
  platform::GameObject* parent = platform::GameObject::Create("MapBehaviors " + landName.str());
  // 64-bit counters let the last step go past the 32-bit range without wrapping round and looping
  // on.
  for (int64_t x = first.x; x <= hi.x; x += size)
    for (int64_t y = first.y; y <= hi.y; y += size) {
      const Vector2Int origin(static_cast<int32_t>(x), static_cast<int32_t>(y));
      platform::GameObject* go = MapBehavior::CreateObject();
      auto* chunk = go ? go->GetComponent<MapBehavior>() : nullptr;
      if (!chunk) continue;
      go->SetParent(parent);
      // Position and id are in place before Spawn, since the receiving side works out the chunk's
      // cells from its position.
      go->transform().SetPosition({static_cast<float>(origin.x), static_cast<float>(origin.y), 0});
      chunk->id = std::to_string(origin.x) + "_" + std::to_string(origin.y);
      networkMapBehaviors[origin] = platform::Ref<MapBehavior>(chunk);
      if (platform::NetworkServer::active()) platform::NetworkServer::Spawn(go);
    }
}

void RuntimeLandData::DestroyServerChunks(const std::vector<MapBehavior*>& chunks) {
  platform::GameObject* parent = nullptr;
  for (MapBehavior* chunk : chunks) {
    if (!chunk) continue;
    platform::GameObject* go = &chunk->gameObject();
    // The shared parent is read from the first chunk present, before that chunk is destroyed.
    if (!parent) parent = go->parent();
    if (platform::NetworkServer::active())
      platform::NetworkServer::Destroy(go);
    else
      platform::Destroy(go);
  }
  // The parent was made as a plain object and not spawned over the network, so it gets an ordinary
  // destroy, after its chunks.
  if (parent) platform::Destroy(parent);
}

void WorldManager::GenerateNetworkObjects(bool isClient) {
  // Clients build no chunks of their own; theirs come from the server's spawns.
  if (isClient) return;
  for (const auto& land : Lands())
    if (land) land->GenerateMapBehavior(MapBehaviorSize());
}
