/*
 * Builds one mesh per tower showing its reach as a filled circle, leaving out edge points that
 * fall inside another tower's reach. Test creates the objects and empty meshes, then DrawMeshes
 * fills each one from its tower's position and radius. The towers, radii and meshes lists are
 * matched by index, so their order must agree.
 */
#include "tools/design/RadiusRender.h"

#include <cmath>
#include <numbers>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

using platform::Vector3;

namespace {

Vector3 PositionOf(const platform::Ref<platform::GameObject>& tower) {
  return tower ? tower->transform().position() : Vector3{};
}

}  // namespace

void RadiusRender::Test() {
  // Cleared before the length check, so after a mismatch there are no meshes for DrawMeshes to
  // fill.
  meshes.clear();
  meshObjects.clear();
  if (towers.size() != radii.size()) {
    platform::Debug::LogError("Towers and radii arrays must have the same length.");
    return;
  }
  for (std::size_t i = 0; i < towers.size(); ++i) {
    platform::GameObject* go = platform::GameObject::Create("Mesh_" + std::to_string(i));
    go->transform().SetPosition({0, 0, 0});
    // (180, 0, 0, 0) normalised: a half turn about x.
    go->transform().localRotation = platform::Quaternion{1, 0, 0, 0};
    auto* renderer = go->AddComponent<RadiusMeshRenderer>();
    renderer->material = material;
    renderer->sortingLayerName = "Effect";
    // The renderer and the meshes list hold raw pointers, and this list owns what they point to.
    // It is not cleared between runs, so renderers from an earlier run still point to live meshes.
    owned_.push_back(std::make_unique<RadiusMesh>());
    renderer->mesh = owned_.back().get();
    meshes.push_back(owned_.back().get());
    meshObjects.emplace_back(go);
  }
  DrawMeshes();
}

void RadiusRender::DrawMeshes() {
  // Stops at the shortest of the three lists. The meshes are refilled in place, so their renderers
  // need no update.
  for (std::size_t i = 0; i < towers.size() && i < meshes.size() && i < radii.size(); ++i)
    CreateMesh(GenerateCirclePoints(PositionOf(towers[i]), radii[i]), *meshes[i]);
}

bool RadiusRender::IsPointInsideCircle(Vector3 point, int tower) const {
  if (tower < 0 || static_cast<std::size_t>(tower) >= towers.size() || static_cast<std::size_t>(tower) >= radii.size())
    return false;
  const float distance = Vector3::Distance(point, PositionOf(towers[static_cast<std::size_t>(tower)]));
  // The margin keeps points near the edge: with radius 3, a point counts as inside only when
  // closer than 2.76.
  return distance < radii[static_cast<std::size_t>(tower)] - 0.24f;
}

std::vector<Vector3> RadiusRender::GenerateCirclePoints(Vector3 center, float radius) const {
  std::vector<Vector3> points;
  // The bound is inclusive so that the last point closes the circle: 100 segments give 101 points
  // before any are dropped.
  for (int k = 0; k <= segments; ++k) {
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(k) / static_cast<float>(segments);
    const Vector3 point{center.x + radius * std::cos(angle), center.y + radius * std::sin(angle), 0};
    bool dropped = false;
    for (int j = 0; j < static_cast<int>(towers.size()); ++j) {
      // A circle's own points lie on its edge, never inside it.
      if (!IsPointInsideCircle(point, j)) continue;
      platform::Debug::Log("DeBugDistance " +
                           std::to_string(Vector3::Distance(point, PositionOf(towers[static_cast<std::size_t>(j)]))));
      dropped = true;
      break;
    }
    if (!dropped) points.push_back(point);
  }
  return points;
}

void RadiusRender::CreateMesh(const std::vector<Vector3>& points, RadiusMesh& mesh) {
  if (points.size() <= 2) return;
  // Starts from an empty mesh, since the triangles below are appended.
  mesh = RadiusMesh{};
  mesh.vertices = points;
  // Gives two triangles fewer than there are points: four points make (0, 1, 2) and (0, 2, 3).
  for (int k = 0; k + 3 <= static_cast<int>(points.size()); ++k)
    mesh.triangles.insert(mesh.triangles.end(), {0, k + 1, k + 2});
  mesh.uv.assign(points.size(), {0, 0});
  // A flat fan: every vertex takes the first triangle's face normal.
  const Vector3 a = points[1] - points[0], b = points[2] - points[0];
  Vector3 n{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  // If the first three points lie on one line the cross product is zero, and the check avoids
  // dividing by it.
  if (const float length = n.magnitude(); length > 0) n = {n.x / length, n.y / length, n.z / length};
  mesh.normals.assign(points.size(), n);
}
