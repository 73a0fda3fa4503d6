#pragma once
// Scene objects: a name, an active-self flag, a parent and children, a transform and components.
// A scene owns its root objects; an object owns its children and components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EngineForward.h"
#include "platform/engine/Vector.h"

namespace platform {

class Transform {
 public:
  GameObject& gameObject() const { return *owner_; }

  const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 local) {
    localPosition_ = local;
    NoteMoved();
  }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(Vector3 scale) {
    localScale_ = scale;
    NoteMoved();
  }
  Quaternion localRotation;
  // This transform or one above it changed where its shapes lie: the spatial queries of its context
  // look at its subtree again before they next answer. The setters call it; so must anything else
  // that moves a shape.
  void NoteMoved() {
    if (movedSlot_ < 0) ListMoved();
  }

  // World position: the parent's position plus the local position scaled by the parent's scale.
  Vector3 position() const;
  void SetPosition(Vector3 world);
  Vector3 lossyScale() const;
  // A point in this transform's local space to world space, and back (scale and position; 2D games
  // do not rotate hierarchies).
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

  Transform* parent() const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  // A direct child by name, or a path of names separated by '/'. Inactive children count.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

 private:
  friend class GameObject;
  friend class MovedTransforms;
  explicit Transform(GameObject* owner) : owner_(owner) {}
  void ListMoved();
  GameObject* owner_;
  Vector3 localPosition_;
  Vector3 localScale_ = Vector3::one();
  int32_t movedSlot_ = -1;  // where the context's moved list holds this transform, while it does
};

// The transforms of one context that changed since its spatial queries last looked. Each is listed
// once until taken, and only once something keeps track (a spatial query turns it on, and then
// looks at every shape afresh).
class MovedTransforms {
 public:
  static MovedTransforms& Of(Engine& engine);
  void Track() { tracking_ = true; }
  bool tracking() const { return tracking_; }
  // Moves the listed transforms into `into` (those destroyed since are left out); each can be
  // listed again.
  void TakeInto(std::vector<Transform*>& into);

 private:
  friend class Transform;
  friend class GameObject;
  bool tracking_ = false;
  std::vector<Transform*> list_;
};

class GameObject final : public Object {
 public:
  // A new active root object in the current context's active scene.
  static GameObject* Create(std::string name = "GameObject");
  static GameObject* Create(std::string name, GameObject* parent);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  Scene* scene() const { return scene_; }
  Engine& engine() const { return *engine_; }
  bool IsDestroyed() const { return destroying_; }

  // Null when the new component's Awake destroyed it at once.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Ref<T> alive(raw);
    Attach(std::move(c));
    return alive.get();
  }
  template <class T>
  T* GetComponent() const {
    // Game code asks the same few types of an object every frame, and a failed dynamic_cast walks
    // the whole class tree: each answer is kept until the components change.
    const std::type_info* type = &typeid(T);
    if (foundAt_ == componentsVersion_) {
      for (const Found& f : found_)
        if (f.type == type) return static_cast<T*>(const_cast<void*>(f.component));
    } else {
      found_.clear();
      foundAt_ = componentsVersion_;
    }
    T* found = nullptr;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) {
        found = t;
        break;
      }
    found_.push_back({type, found});
    return found;
  }
  // GetComponent's answer without keeping it: for readers on other threads while the main thread
  // waits for them, as it writes nothing.
  template <class T>
  T* PeekComponent() const {
    const std::type_info* type = &typeid(T);
    if (foundAt_ == componentsVersion_)
      for (const Found& f : found_)
        if (f.type == type) return static_cast<T*>(const_cast<void*>(f.component));
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
      if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Changes whenever a component is added, removed or marked for destruction: a cache of look-ups
  // is still good while it holds.
  uint64_t componentsVersion() const { return componentsVersion_; }

  // Finding by name: active objects only; a name with '/' is a path from a root.
  static GameObject* Find(std::string_view nameOrPath);
  // The first object of that name in the loaded scenes, inactive ones included.
  static GameObject* FindIncludingInactive(std::string_view name);
  // A descendant of this object by name (depth first), inactive ones included.
  GameObject* FindInChildren(std::string_view name) const;

 private:
  friend class Engine;
  friend class Transform;
  friend class SceneManager;
  friend class Scene;
  friend struct ObjectOps;
  GameObject(Engine* engine, std::string name);
  void Attach(std::unique_ptr<Component> c);
  void PropagateActive(bool nowActive);
  void NotifyParentChanged();
  void NotifyChildrenChanged();
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
    for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
  }
  std::unique_ptr<GameObject> DetachSelf();
  void SetSceneTree(Scene* s);

  Engine* engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_ = true;
  bool activeInHierarchy_ = false;
  bool destroying_ = false;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  Transform transform_;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  uint64_t componentsVersion_ = 0;
  // GetComponent's answers (null ones too) as of foundAt_; read and written on the main thread only,
  // as all game code runs.
  struct Found {
    const std::type_info* type;
    const void* component;
  };
  mutable std::vector<Found> found_;
  mutable uint64_t foundAt_ = ~uint64_t{0};
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

// Destruction and lookups, as the engine's static object operations.
struct ObjectOps {
  // Deferred to the end of the frame (or `delay` seconds of game time later).
  static void Destroy(GameObject* go, float delay = 0);
  static void Destroy(Component* c, float delay = 0);
  static void DestroyImmediate(GameObject* go);
  static void DestroyImmediate(Component* c);
  // Keeps a root object (or the root of the given one) across scene loads.
  static void DontDestroyOnLoad(GameObject* go);

  // The running context's live components, as Engine::components() lists them; kept out of line so
  // this header needs no engine header.
  static const std::vector<Component*>& CurrentComponents();

  template <class T>
  static T* FindObjectOfType(bool includeInactive = false) {
    for (Component* c : CurrentComponents())
      if (c && !c->destroying_)
        if (auto* t = dynamic_cast<T*>(c); t && (includeInactive || c->gameObject().activeInHierarchy())) return t;
    return nullptr;
  }
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Component* c : CurrentComponents())
      if (c && !c->destroying_)
        if (auto* t = dynamic_cast<T*>(c); t && (includeInactive || c->gameObject().activeInHierarchy()))
          out.push_back(t);
    return out;
  }
};

// Short spellings used throughout the game code.
inline void Destroy(GameObject* go, float delay = 0) { ObjectOps::Destroy(go, delay); }
inline void Destroy(Component* c, float delay = 0) { ObjectOps::Destroy(c, delay); }
inline void DestroyImmediate(GameObject* go) { ObjectOps::DestroyImmediate(go); }
inline void DestroyImmediate(Component* c) { ObjectOps::DestroyImmediate(c); }
inline void DontDestroyOnLoad(GameObject* go) { ObjectOps::DontDestroyOnLoad(go); }
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return ObjectOps::FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return ObjectOps::FindObjectsOfType<T>(includeInactive);
}

}  // namespace platform
