/*
 * Ties a wall's area to the time its object is enabled: enabling finds the land under the object
 * and registers the area, disabling takes it out again. Position and radius are read only at that
 * moment, so both must be set before the object is enabled.
 */
#include "world/manager/MazeObstacle.h"

#include "core/log/BattleManagerLog.h"
#include "core/scene/VectorExtensions.h"
#include "platform/engine/Random.h"
#include "world/manager/LogText.h"
#include "world/manager/WorldManager.h"

using KDR::DataModels::BaseModels::CombatZoneType;
using KDR::DataModels::BaseModels::GameLogType;
using KDR::DataModels::BaseModels::RuntimeAreaType;
using platform::Vector2;

void MazeObstacle::OnStartClient() {
  const auto k = static_cast<int32_t>(obstacleVisual.size());
  // Returning before the draw leaves the shared generator untouched when there are no looks.
  if (k <= 0) return;
  const int32_t chosen = platform::Random::Range(0, k);
  for (int32_t i = 0; i < k; ++i)
    if (platform::GameObject* look = obstacleVisual[static_cast<std::size_t>(i)].get()) look->SetActive(i == chosen);
}

bool MazeObstacle::CreateAreaOnStart() {
  const platform::Vector3 at = transform().position();
  const Vector2 position(at.x, at.y);
  RuntimeLandData* land = WorldManager::Instance()->GetLandData(KDR::Scene::VectorExtensions::ToVector2Int(position));
  if (!land) {
    BattleManagerLog::Log(GameLogType::Debug,
                          WorldLogText::Join({"[Obstacle - CreateArea]: Can't create area for ", name(),
                                              " - because cant find land in ", WorldLogText::Position(at)}));
    return false;
  }
  auto area = land->CreateAreaController(false, "", RuntimeAreaType::General, 2, false, true, 0, position, radius, 0,
                                         CombatZoneType::Safe, false, false, false);
  // The land's name is stored with the area because Remove needs it to find the land again.
  area_.Set(land->LandName().str(), area);
  return true;
}

void MazeObstacle::OnEnable() { CreateAreaOnStart(); }

void MazeObstacle::OnDisable() { area_.Remove(); }
