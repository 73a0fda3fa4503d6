#include "world/view/MapBehavior.h"

#include <algorithm>

#include "core/scene/VectorExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkIdentity.h"
#include "world/manager/WorldManager.h"

using platform::Vector2Int;

platform::GameObject* MapBehavior::CreateObject() {
  platform::GameObject* go = platform::GameObject::Create("MapBehavior");
  go->AddComponent<platform::NetworkIdentity>();
  go->AddComponent<MapBehavior>();
  return go;
}

void MapBehavior::OnStartClient() {
  changedMapDatas.Callback = [this](Operation op, const Vector2Int& cell, const int16_t& value) {
    OnMapDataChange(op, cell, value);
  };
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
  if (WorldManager* world = WorldManager::Existing()) world->UpdateMapData(cell, health);
}

void MapBehavior::RemoveMapData(Vector2Int cell) {
  if (WorldManager* world = WorldManager::Existing()) world->RemoveMapData(cell);
}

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
  const int64_t x0 = origin.x, y0 = origin.y, x1 = x0 + n - 1, y1 = y0 + n - 1;
  // The chunk's side comes from the server's configuration: visit only the cells some land has.
  for (const auto& land : world->Lands()) {
    const Vector2Int lo = land->MinCell(), hi = land->MaxCell();
    for (int64_t x = std::max<int64_t>(x0, lo.x); x <= std::min<int64_t>(x1, hi.x); ++x)
      for (int64_t y = std::max<int64_t>(y0, lo.y); y <= std::min<int64_t>(y1, hi.y); ++y) {
        const Vector2Int cell(static_cast<int32_t>(x), static_cast<int32_t>(y));
        if (changedMapDatas.ContainsKey(cell)) continue;
        // An earlier land holding the cell too is the one lookups answer with.
        const auto* tile = land->GetMapData(cell);
        if (tile && world->GetMapData(cell) == tile) world->RemoveMapData(cell);
      }
  }
}
