/*
 * Ties one area in a land to this component's life: enabling makes the first attempt, each later
 * update either retries or moves the area, and disabling removes it. The isLandNull flag chooses
 * between retrying and following, so each attempt must set it on both outcomes. The area is held
 * through area_ together with the land's name.
 */
#include "world/manager/RuntimeAreaCreator.h"

#include "core/log/BattleManagerLog.h"
#include "core/scene/VectorExtensions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkServer.h"
#include "world/manager/LogText.h"
#include "world/manager/WorldManager.h"

using KDR::DataModels::BaseModels::GameLogType;
using platform::Vector2;

using WorldLogText::Join;
using WorldLogText::Position;

bool RuntimeAreaCreator::CreateAreaOnStart() {
  const platform::Vector3 at = transform().position();
  const Vector2 position(at.x, at.y);
  RuntimeLandData* land = WorldManager::Instance()->GetLandData(KDR::Scene::VectorExtensions::ToVector2Int(position));
  if (!land) {
    isLandNull = true;
    BattleManagerLog::Log(GameLogType::Debug, Join({"[ZoneBehavior - CreateArea]: Can't create area for ", name(),
                                                    " -  because cant find land in ", Position(position)}));
    return false;
  }
  isLandNull = false;
  auto area = land->CreateAreaController(!platform::NetworkServer::active(), "", type, priority, passable, active, 0,
                                         position, radius, 0, combatZoneType, false, isCircle, ignoreAuto);
  area_.Set(land->LandName().str(), area);
  BattleManagerLog::Log(GameLogType::Debug,
                        Join({"[ZoneBehavior - CreateArea]: Created area for ", name(), " - at position ",
                              Position(position), " (", land->LandName().str(), ")"}));
  return true;
}

void RuntimeAreaCreator::OnEnable() { CreateAreaOnStart(); }

void RuntimeAreaCreator::Update() {
  if (isLandNull) {
    // The test uses the engine's global frame count, not the time since the failure: a component
    // that fails at frame 130 tries again at frame 180, while one that fails at frame 179 waits a
    // single frame.
    if (platform::Time::frameCount() % 60 != 0) return;
    BattleManagerLog::Log(GameLogType::Debug, Join({"[ZoneBehavior - CreateArea]:Attemp creating area of object ",
                                                    name(), " - again since last time land is null"}));
    CreateAreaOnStart();
    return;
  }
  const platform::Vector3 at = transform().position();
  area_.Follow({at.x, at.y});
}

void RuntimeAreaCreator::OnDisable() {
  area_.Remove();
  isLandNull = false;
}
