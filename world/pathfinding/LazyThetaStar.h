#pragma once
// Any-angle path finding on a square lattice around circular and rectangular obstacles, for an
// agent of a given radius: each reached node links straight to its predecessor's parent when the
// line between them is clear, and the found path is then straightened. Made per request; the
// lattice comes from the grid cache (Grid2D).
//
// A search keeps everything it marks in its own scratch: the baked walkability of a grid is only
// ever written by a bake, never by a search.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Vector.h"
#include "world/generation/SpatialBuckets.h"
#include "world/pathfinding/Grid2D.h"
#include "world/pathfinding/Obstacle.h"

namespace Pathfinding {

class LazyThetaStar {
 public:
  // The lattice spans center - |radius| to center + |radius| (per component); cellSize is at least
  // 0.001.
  LazyThetaStar(platform::Vector2 center, platform::Vector2 radius, float cellSize, float agentRadius,
                bool useBakeFull);

  float cellSize = 0.75f;
  float agentRadius = 0;
  bool enablePostSmoothing = true;
  // Works out every node's walkability once per obstacle set instead of testing each node reached.
  bool useBakeFull = false;
  int32_t maxIterations = 2000000;
  // Look obstacles up in a bucket grid rather than testing every one; the answers are the same.
  bool useObstacleIndex = true;

  // Replaces the obstacles (in order); bakes them when useBakeFull is set.
  void SetObstacles(std::vector<Obstacle> obstacles);
  const std::vector<Obstacle>& Obstacles() const { return obstacles_; }
  const Grid2D& Grid() const { return *grid_; }
  const std::shared_ptr<Grid2D>& SharedGrid() const { return grid_; }

  // Lattice points from the start's node to the goal's node; none when an endpoint lies inside an
  // obstacle that is not to be ignored, when the goal cannot be reached, when the step cap is hit
  // (with the warning "LazyTheta*: reached iteration cap") or when the grid is too large to search.
  // A goal inside an obstacle is reached when ignoreInsideEnd allows it.
  std::optional<std::vector<platform::Vector2>> FindPath(platform::Vector2 start, platform::Vector2 goal,
                                                         bool ignoreInsideStart, bool ignoreInsideEnd);

  // Every obstacle grown by agentRadius.
  bool PointInsideAnyExpanded(platform::Vector2 p) const;
  bool LineOfSight(platform::Vector2 a, platform::Vector2 b) const;
  // From each kept point, straight on to the farthest later point in sight; paths of two points or
  // fewer come back as they are.
  std::vector<platform::Vector2> PostSmooth(const std::vector<platform::Vector2>& path) const;

 private:
  bool Inside(const Obstacle& o, platform::Vector2 p) const;
  bool Hits(const Obstacle& o, platform::Vector2 a, platform::Vector2 b) const;
  void Refresh();
  void Bake();
  std::vector<platform::Vector2> Rebuild(int64_t goal) const;

  std::vector<Obstacle> obstacles_;
  std::shared_ptr<Grid2D> grid_;
  SpatialBuckets index_;
  // The agent radius the index and the bake id were made for.
  float indexedRadius_ = 0;
  bool indexed_ = false;
  uint64_t bakeId_ = 0;
};

}  // namespace Pathfinding
