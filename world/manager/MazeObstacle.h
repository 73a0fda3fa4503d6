#pragma once
// A wall piece of a maze: while enabled it registers an impassable rectangle of half size `radius`
// in the land it stands in, so clamps, move checks and path finding treat it as a wall; on clients
// it shows one of its looks, picked with the shared generator.
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/replication/NetworkBehaviour.h"
#include "world/manager/LandAreaHandle.h"

class MazeObstacle : public platform::NetworkBehaviour {
 public:
  // Read by the editor outline only: the wall blocks as a rectangle either way, on every side alike.
  bool isCircle = false;
  platform::Vector2 radius;
  // Alternative looks; entries may be missing.
  std::vector<platform::Ref<platform::GameObject>> obstacleVisual;

  // One attempt; true when an area was registered.
  bool CreateAreaOnStart();
  const std::string& LandName() const { return area_.LandName(); }
  std::shared_ptr<RuntimeAreaController> Area() const { return area_.Area(); }

  void OnStartClient() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  LandAreaHandle area_;
};
