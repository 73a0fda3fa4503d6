#pragma once
// A template of scene objects as the scene authors it: a name to find it by, and how to make one
// instance. An empty template makes nothing.
#include <functional>
#include <string>

#include "platform/engine/GameObject.h"

struct ObjectTemplate {
  std::string name;
  std::function<platform::GameObject*()> make;

  explicit operator bool() const { return static_cast<bool>(make); }

  // A new instance under `parent` (a root without one) at the world position, not rotated; null when
  // the template is empty or made nothing.
  platform::GameObject* Instantiate(platform::Vector3 position, platform::Transform* parent = nullptr) const {
    if (!make) return nullptr;
    platform::GameObject* go = make();
    if (!go) return nullptr;
    if (parent) go->transform().SetParent(parent, false);
    go->transform().SetPosition(position);
    go->transform().localRotation = platform::Quaternion::identity();
    return go;
  }
};
