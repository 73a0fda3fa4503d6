/*
 * Files checkers into a grid of zones and, on a check, walks the block of zones around the camera,
 * switching each object found there by its squared distance. Adding a checker also records its
 * zone by instance id, so removal goes straight to the right list even if the object has moved
 * since. The largest distance added so far decides how wide the walked block is.
 */
#include "world/view/DistanceManager.h"

#include <cmath>
#include <map>
#include <vector>

#include "core/utils/Numeric.h"
#include "platform/engine/Camera.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/GameObject.h"
#include "world/view/DistanceChecker.h"

using platform::Vector2;
using platform::Vector2Int;

namespace {

struct Checkers {
  std::map<Vector2Int, std::vector<platform::Ref<DistanceChecker>>> checkerZones;
  // By instance id: an address may be reused once its checker is gone.
  std::map<int, Vector2Int> checkerZoneLookup;
  float maxDistance = 0;
  // Looked up again when the reference is empty, so a replaced main camera is picked up by the
  // next check.
  platform::Ref<platform::Camera> mainCamera;
  std::size_t lastVisited = 0;
};

Checkers& State() {
  static const platform::ContextLocal<Checkers> slot;
  return slot.Get();
}

}  // namespace

void DistanceManager::AddChecker(DistanceChecker* checker) {
  if (!checker) return;
  Checkers& s = State();
  if (s.checkerZoneLookup.count(checker->GetInstanceID())) return;
  const Vector2Int zone = GetZone(checker->transform().position());
  s.checkerZones[zone].emplace_back(checker);
  s.checkerZoneLookup.emplace(checker->GetInstanceID(), zone);
  if (checker->distance > s.maxDistance) s.maxDistance = checker->distance;
}

void DistanceManager::RemoveChecker(DistanceChecker* checker) {
  if (!checker) return;
  Checkers& s = State();
  const auto found = s.checkerZoneLookup.find(checker->GetInstanceID());
  if (found == s.checkerZoneLookup.end()) return;
  const auto zone = s.checkerZones.find(found->second);
  if (zone != s.checkerZones.end()) {
    auto& list = zone->second;
    // References whose checker is already gone are swept out of the same zone along the way.
    std::erase_if(list, [&](const platform::Ref<DistanceChecker>& c) { return !c || c.get() == checker; });
    if (list.empty()) s.checkerZones.erase(zone);
  }
  s.checkerZoneLookup.erase(found);
}

Vector2Int DistanceManager::GetZone(Vector2 position) {
  // Floor rather than truncation keeps zones equal in size across zero: x = -1 falls in zone -1, x
  // = 31 in zone 0.
  return {KDR::Numeric::FloorToInt(position.x * 0.03125f), KDR::Numeric::FloorToInt(position.y * 0.03125f)};
}

void DistanceManager::CheckDisable(Vector2 camera) {
  Checkers& s = State();
  s.lastVisited = 0;
  if (s.checkerZones.empty()) return;
  // With a largest distance of 40, 40 / 32 = 1.25 rounds up to 2, so the loops run from -3 to 3
  // and visit 49 zones. The extra ring reaches checkers that have just gone out of range and still
  // need switching off.
  const int64_t n = KDR::Numeric::CeilToInt(s.maxDistance * 0.03125f);
  const Vector2Int cz = GetZone(camera);
  for (int64_t i = -(n + 1); i <= n + 1; ++i)
    for (int64_t j = -(n + 1); j <= n + 1; ++j) {
      ++s.lastVisited;
      const Vector2Int zone(KDR::Numeric::Wrap(cz.x + i), KDR::Numeric::Wrap(cz.y + j));
      const auto it = s.checkerZones.find(zone);
      if (it == s.checkerZones.end()) continue;
      for (const auto& ref : it->second) {
        DistanceChecker* checker = ref.get();
        if (!checker) continue;
        platform::GameObject& go = checker->gameObject();
        // The distance uses the object's present position, while its zone stays the one from
        // registration.
        const Vector2 d = Vector2(go.transform().position()) - camera;
        const bool inRange = d.sqrMagnitude() < checker->distance * checker->distance;
        if (go.activeInHierarchy() != inRange) go.SetActive(inRange);
      }
    }
}

void DistanceManager::CheckDisable() {
  Checkers& s = State();
  if (!s.mainCamera) s.mainCamera = platform::Camera::main();
  if (platform::Camera* camera = s.mainCamera.get()) CheckDisable(Vector2(camera->transform().position()));
}

float DistanceManager::maxDistance() { return State().maxDistance; }
std::size_t DistanceManager::ZoneCount() { return State().checkerZones.size(); }
std::size_t DistanceManager::LastVisitedZoneCount() { return State().lastVisited; }
