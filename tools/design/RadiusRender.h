#pragma once
// A drawing aid for designers: the reach of each tower as a filled circle, each circle without the
// part that lies inside another tower's reach. Headless builds keep the meshes as data.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"

// A triangle mesh as the renderer takes it.
struct RadiusMesh {
  std::vector<platform::Vector3> vertices;
  std::vector<int32_t> triangles;
  std::vector<platform::Vector2> uv;
  std::vector<platform::Vector3> normals;
};

// What a renderer draws for one of the meshes: the mesh, its material and sorting layer.
class RadiusMeshRenderer : public platform::Component {
 public:
  RadiusMesh* mesh = nullptr;
  std::string material;
  std::string sortingLayerName;
};

class RadiusRender : public platform::Component {
 public:
  std::vector<platform::Ref<platform::GameObject>> towers;
  std::vector<float> radii;
  int32_t segments = 100;
  std::vector<RadiusMesh*> meshes;
  std::vector<platform::Ref<platform::GameObject>> meshObjects;
  std::string material;

  // The developer command "Test".
  void Test();
  void DrawMeshes();
  // The circle's points, first repeated last, without those deeper than 0.24 inside another tower.
  std::vector<platform::Vector3> GenerateCirclePoints(platform::Vector3 center, float radius) const;
  bool IsPointInsideCircle(platform::Vector3 point, int tower) const;
  // With two points or fewer the mesh is left as it was; else a fan from the first point.
  static void CreateMesh(const std::vector<platform::Vector3>& points, RadiusMesh& mesh);

 private:
  std::vector<std::unique_ptr<RadiusMesh>> owned_;
};
