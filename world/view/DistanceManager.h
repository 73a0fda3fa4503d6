#pragma once
// The distance culling of decoration (DistanceChecker): checkers grouped by 32-unit zones, so a check
// visits only the zones the largest checker distance can reach, plus one ring. Each engine context
// keeps its own checkers. Main thread only.
#include <cstddef>

#include "platform/engine/Vector.h"

class DistanceChecker;

class DistanceManager {
 public:
  static constexpr float ZoneSize = 32.0f;

  // A null or already registered checker is ignored.
  static void AddChecker(DistanceChecker* checker);
  // A null or unregistered checker is ignored; a zone goes when its last checker leaves.
  static void RemoveChecker(DistanceChecker* checker);
  // (floor(x / 32), floor(y / 32)).
  static platform::Vector2Int GetZone(platform::Vector2 position);
  // Switches each checker of the zones around the camera's to whether the camera is strictly
  // within its distance; checkers further away are left as they are.
  static void CheckDisable(platform::Vector2 cameraPosition);
  // The same at the main camera, when there is one.
  static void CheckDisable();

  // The largest distance of any checker ever added (never lowered).
  static float maxDistance();
  static std::size_t ZoneCount();
  // Zones the last check visited (with or without checkers).
  static std::size_t LastVisitedZoneCount();
};
