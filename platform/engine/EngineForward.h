#pragma once
// The engine's types as names only, for headers that hold pointers or references to them.

namespace platform {
class Component;
class Engine;
class GameObject;
class Scene;
class Transform;
}  // namespace platform
