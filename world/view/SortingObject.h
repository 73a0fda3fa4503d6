#pragma once
// Gives every renderer of a piece of map decoration the sorting order its place on the map calls
// for, by the same rule as the tiles: rows further down draw in front, neighbouring columns
// alternate by one.
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"
#include "platform/media/Renderer.h"

class MapObject;

class SortingObject : public platform::Component {
 public:
  // (trunc(x) mod 2, keeping the sign of x) - round(y * 10), halves to even.
  static int32_t OrderAt(platform::Vector2 position);

  platform::Ref<MapObject> mapObject;  // gets the order as its resting order, when set
  int32_t offset = 0;
  bool isAutoLoad = false;
  bool isDrawGizmos = false;  // an editor aid

  // Sets the order at the object's own position, minus `offset`.
  void Load();
  // The renderers of the object and its active children, as collected when it was created
  // (sprite renderers and the renderers of particle systems alike).
  const std::vector<platform::Ref<platform::Renderer>>& renderers() const { return renderers_; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  std::vector<platform::Ref<platform::Renderer>> renderers_;
};
