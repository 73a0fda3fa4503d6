#pragma once
// The captcha maze's walls: a maze of one-cell corridors around the maze land's centre with a single
// way out onto the free ring inside the land's rim, where the escape is judged. The layout depends
// only on the land's size, so the server and every client that holds the land lay the same walls.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/ContextLocal.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector.h"
#include "world/generation/RuntimeLandData.h"
#include "world/manager/MazeObstacle.h"

struct MazeWallPiece {
  platform::Vector2 centre;
  platform::Vector2 radius;  // half size
};

namespace maze_walls_detail {

// Fixed, so every side carves the same maze; not the shared generator, whose state differs per side.
inline constexpr uint32_t kMazeSeed = 0x4D415A45u;
// Nodes from the centre to the outer wall, at most: bounds the objects a large land would get.
inline constexpr int32_t kMaxNodesPerSide = 8;

// A small generator of our own, the same on every platform.
class MazeRandom {
 public:
  explicit MazeRandom(uint32_t seed) : state_(seed ? seed : 1u) {}
  uint32_t Below(uint32_t n) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return n ? state_ % n : 0;
  }

 private:
  uint32_t state_;
};

// The square grid of the maze: nodes at even offsets from the centre, walls between them.
class MazeGrid {
 public:
  explicit MazeGrid(int32_t nodesPerSide) : half_(nodesPerSide), size_(4 * nodesPerSide + 3) {
    wall_.assign(static_cast<std::size_t>(size_) * static_cast<std::size_t>(size_), true);
  }
  int32_t Size() const { return size_; }
  // Offset of a grid index from the maze's centre.
  int32_t Offset(int32_t index) const { return index - (2 * half_ + 1); }
  bool IsWall(int32_t x, int32_t y) const { return wall_[At(x, y)]; }
  void Open(int32_t x, int32_t y) { wall_[At(x, y)] = false; }

  void Carve(MazeRandom& random) {
    const int32_t nodes = 2 * half_ + 1;
    std::vector<bool> seen(static_cast<std::size_t>(nodes) * static_cast<std::size_t>(nodes), false);
    const auto index = [nodes](int32_t nx, int32_t ny) {
      return static_cast<std::size_t>(ny) * static_cast<std::size_t>(nodes) + static_cast<std::size_t>(nx);
    };
    // Depth first from the centre node; an explicit stack, so a large maze cannot overflow the call stack.
    std::vector<std::pair<int32_t, int32_t>> stack{{half_, half_}};
    seen[index(half_, half_)] = true;
    Open(Cell(half_), Cell(half_));
    constexpr int32_t kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    while (!stack.empty()) {
      const auto [nx, ny] = stack.back();
      int32_t choices[4] = {};
      int32_t count = 0;
      for (int32_t d = 0; d < 4; ++d) {
        const int32_t tx = nx + kSteps[d][0], ty = ny + kSteps[d][1];
        if (tx >= 0 && ty >= 0 && tx < nodes && ty < nodes && !seen[index(tx, ty)]) choices[count++] = d;
      }
      if (count == 0) {
        stack.pop_back();
        continue;
      }
      const int32_t d = choices[random.Below(static_cast<uint32_t>(count))];
      const int32_t tx = nx + kSteps[d][0], ty = ny + kSteps[d][1];
      seen[index(tx, ty)] = true;
      Open(Cell(nx) + kSteps[d][0], Cell(ny) + kSteps[d][1]);
      Open(Cell(tx), Cell(ty));
      stack.emplace_back(tx, ty);
    }
    // The one way out: through the outer wall beside a node of the outermost ring.
    const auto along = static_cast<int32_t>(random.Below(static_cast<uint32_t>(nodes)));
    switch (random.Below(4)) {
      case 0: Open(size_ - 1, Cell(along)); break;
      case 1: Open(0, Cell(along)); break;
      case 2: Open(Cell(along), size_ - 1); break;
      default: Open(Cell(along), 0); break;
    }
  }

 private:
  static int32_t Cell(int32_t node) { return 2 * node + 1; }
  std::size_t At(int32_t x, int32_t y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(size_) + static_cast<std::size_t>(x);
  }

  int32_t half_;
  int32_t size_;
  std::vector<bool> wall_;
};

struct LaidWalls {
  platform::Ref<platform::GameObject> parent;
  std::vector<platform::Ref<MazeObstacle>> pieces;
};

// The walls laid in this context, by land name.
inline std::map<std::string, LaidWalls>& LaidMazeWalls() {
  static const platform::ContextLocal<std::map<std::string, LaidWalls>> laid;
  return laid.Get();
}

// Still standing in the land: the objects live and their areas registered (a world rebuild drops both).
inline bool MazeWallsStanding(const LaidWalls& walls) {
  if (!walls.parent.get() || walls.pieces.empty()) return false;
  return std::all_of(walls.pieces.begin(), walls.pieces.end(),
                     [](const platform::Ref<MazeObstacle>& piece) { return piece.get() && piece->Area() != nullptr; });
}

}  // namespace maze_walls_detail

class MazeWalls {
 public:
  // The free ring inside the maze land's rim where the escape is judged; a client lays the walls
  // with it when the maze land is made, the server when a capture first needs them.
  static constexpr float kRimWidth = 1.5f;
  // The walls for a land of that centre and radius (its land without the sea ring), leaving the
  // outermost `rimWidth` cells free. Empty when the land is too small to hold a maze.
  static std::vector<MazeWallPiece> Layout(platform::Vector2Int centre, platform::Vector2Int radius, float rimWidth);
  // Lays the walls in the land once, as maze obstacles; the number laid now (0 when the land is
  // walled already or holds no maze).
  static std::size_t EnsureIn(RuntimeLandData& land, float rimWidth);
};

inline std::vector<MazeWallPiece> MazeWalls::Layout(platform::Vector2Int centre, platform::Vector2Int radius,
                                                    float rimWidth) {
  using namespace maze_walls_detail;
  // The outer wall stays a cell short of the ring where the escape is judged, so no cell inside the
  // maze counts as out.
  const float room = static_cast<float>(std::min(radius.x, radius.y)) - (std::isfinite(rimWidth) ? rimWidth : 0) - 2;
  // A large land gets a maze of the largest size around its centre, and open ground up to its rim.
  const auto nodesPerSide = static_cast<int32_t>(std::min(std::floor(room / 2), static_cast<float>(kMaxNodesPerSide)));
  if (nodesPerSide < 1) return {};
  MazeGrid grid(nodesPerSide);
  MazeRandom random(kMazeSeed ^ static_cast<uint32_t>(nodesPerSide));
  grid.Carve(random);
  // One piece per run of wall cells in a row.
  std::vector<MazeWallPiece> pieces;
  for (int32_t y = 0; y < grid.Size(); ++y) {
    int32_t x = 0;
    while (x < grid.Size()) {
      if (!grid.IsWall(x, y)) {
        ++x;
        continue;
      }
      const int32_t start = x;
      while (x < grid.Size() && grid.IsWall(x, y)) ++x;
      const float first = static_cast<float>(centre.x + grid.Offset(start));
      const float last = static_cast<float>(centre.x + grid.Offset(x - 1));
      pieces.push_back(
          {{(first + last) / 2, static_cast<float>(centre.y + grid.Offset(y))}, {(last - first + 1) / 2, 0.5f}});
    }
  }
  return pieces;
}

inline std::size_t MazeWalls::EnsureIn(RuntimeLandData& land, float rimWidth) {
  using namespace maze_walls_detail;
  const std::string name = land.LandName().str();
  auto& laid = LaidMazeWalls();
  const auto found = laid.find(name);
  if (found != laid.end()) {
    if (MazeWallsStanding(found->second)) return 0;
    if (platform::GameObject* old = found->second.parent.get()) platform::Destroy(old);
    laid.erase(found);
  }
  const std::vector<MazeWallPiece> layout = Layout(land.LandCenter(), land.LandRadiusWithoutSea(), rimWidth);
  if (layout.empty()) return 0;
  LaidWalls walls;
  platform::GameObject* parent = platform::GameObject::Create(std::string("MazeWalls ") + name);
  walls.parent = platform::Ref<platform::GameObject>(parent);
  for (std::size_t i = 0; i < layout.size(); ++i) {
    platform::GameObject* go = platform::GameObject::Create(std::string("MazeWall ") + std::to_string(i), parent);
    // Placed and sized before it is first enabled, so it registers its area where it stands.
    go->SetActive(false);
    go->transform().SetPosition({layout[i].centre.x, layout[i].centre.y, 0});
    auto* piece = go->AddComponent<MazeObstacle>();
    piece->radius = layout[i].radius;
    go->SetActive(true);
    walls.pieces.emplace_back(piece);
  }
  laid[name] = std::move(walls);
  return layout.size();
}
