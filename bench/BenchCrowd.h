#pragma once
// A crowd of player-like objects for the physics benches: each has a dozen other components and a
// trigger circle, spread evenly over a disc; a step moves each a little, as walking players move.
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Physics2D.h"

namespace bench {

class BenchCrowd {
 public:
  class Filler : public platform::Component {};

  BenchCrowd(int count, float radius, uint32_t seed) : radius_(radius), seed_(seed) {
    for (int i = 0; i < count; ++i) {
      platform::GameObject* go = platform::GameObject::Create("player");
      for (int f = 0; f < 12; ++f) go->AddComponent<Filler>();
      go->AddComponent<platform::CircleCollider2D>()->isTrigger = true;
      const float angle = Next() * 6.2831853f;
      const float at = radius * std::sqrt(Next());
      go->transform().SetPosition({at * std::cos(angle), at * std::sin(angle), 0});
      objects_.push_back(go);
    }
  }

  const std::vector<platform::GameObject*>& objects() const { return objects_; }

  // Every object a step of up to 0.05 along each axis, mirrored back in at the disc's edge.
  void Walk() {
    for (platform::GameObject* go : objects_) {
      const platform::Vector3 p = go->transform().position();
      float x = p.x + (Next() - 0.5f) * 0.1f, y = p.y + (Next() - 0.5f) * 0.1f;
      if (x * x + y * y > radius_ * radius_) x = -x, y = -y;
      go->transform().SetPosition({x, y, 0});
    }
  }

  float Next() {
    seed_ = seed_ * 1664525u + 1013904223u;
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
  }

 private:
  float radius_;
  uint32_t seed_;
  std::vector<platform::GameObject*> objects_;
};

}  // namespace bench
