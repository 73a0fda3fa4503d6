/*
 * Ties an area in the land to this object's enabled lifetime. OnEnable makes the first attempt,
 * and a failed land lookup raises isLandNull, which switches Update from moving the area to
 * retrying the attempt. A successful lookup lowers the flag, so the next Update goes back to
 * following. OnDisable undoes both, and createAreaInLand gates all three callbacks.
 */
#include "world/manager/ZoneBehavior.h"

#include <string>

#include "core/log/BattleManagerLog.h"
#include "core/scene/VectorExtensions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics2D.h"
#include "world/manager/LogText.h"
#include "world/manager/WorldManager.h"

using KDR::DataModels::BaseModels::CombatZoneType;
using KDR::DataModels::BaseModels::GameLogType;
using KDR::DataModels::BaseModels::RuntimeAreaType;
using platform::Vector2;

using WorldLogText::Join;
using WorldLogText::Position;

bool ZoneBehavior::CreateAreaOnStart() {
  const platform::Vector3 at = transform().position();
  const Vector2 position(at.x, at.y);
  const std::string zone = KDR::EnumName(mapZoneType);
  // The lookup takes whole-number coordinates, while the area below is still placed at the exact
  // position.
  RuntimeLandData* land = WorldManager::Instance()->GetLandData(KDR::Scene::VectorExtensions::ToVector2Int(position));
  if (!land) {
    isLandNull = true;
    BattleManagerLog::Log(GameLogType::Debug,
                          Join({"[ZoneBehavior - CreateArea]: Can't create area for ", name(), " - type ", zone,
                                " because cant find land in ", Position(position)}));
    return false;
  }
  // Cleared as soon as a land is found, because Update keeps retrying for as long as this is set.
  isLandNull = false;
  Vector2 size;
  bool isCircle = false;
  if (const auto* circle = GetComponent<platform::CircleCollider2D>()) {
    isCircle = true;
    size = {circle->radius(), circle->radius()};
  } else if (const auto* box = GetComponent<platform::BoxCollider2D>()) {
    // A box reports its full size, so it is halved to match the circle's radius: a 4 by 2 box
    // gives (2, 1).
    size = box->size() * 0.5f;
  } else {
    BattleManagerLog::Log(GameLogType::Debug, Join({"[ZoneBehavior - CreateArea]: Can't create area for ", name(),
                                                    " - type ", zone, " because no collider found"}));
  }
  auto area = land->CreateAreaController(false, "", RuntimeAreaType::TRex, 2, true, true, 0, position, size, 0.1f,
                                         CombatZoneType::PVE, false, isCircle, false);
  area_.Set(land->LandName().str(), area);
  BattleManagerLog::Log(GameLogType::Debug,
                        Join({"[ZoneBehavior - CreateArea]: Created area for ", name(), " - type ", zone, " at land ",
                              land->LandName().str(), " at position ", Position(position)}));
  return true;
}

void ZoneBehavior::OnEnable() {
  if (createAreaInLand) CreateAreaOnStart();
}

void ZoneBehavior::Update() {
  if (!createAreaInLand) return;
  if (isLandNull) {
    // Tests the global frame count, so the first retry comes at the next multiple of 10, not 10
    // frames after the failure.
    if (platform::Time::frameCount() % 10 != 0) return;
    BattleManagerLog::Log(GameLogType::Debug,
                          Join({"[ZoneBehavior - CreateArea]:Attemp creating area of object ", name(), " - type ",
                                KDR::EnumName(mapZoneType), " again since last time land is null"}));
    CreateAreaOnStart();
    return;
  }
  const platform::Vector3 at = transform().position();
  area_.Follow({at.x, at.y});
}

void ZoneBehavior::OnDisable() {
  if (!createAreaInLand) return;
  area_.Remove();
  // Without this reset, the object would report a missing land while disabled.
  isLandNull = false;
}
