/*
 * Keeps the tree of scene objects: world positions derived from parents, reparenting, activation,
 * name searches and teardown. An object is owned by its parent's child list or its scene's root
 * list, and DetachSelf takes it out of that list for reparenting, a change of scene or
 * destruction. Active state is cached in each object and pushed down by PropagateActive, which can
 * run component hooks. Hooks may change or destroy the tree in mid-walk, hence the indexed loops,
 * Ref handles and destroying_ checks. Moved transforms gather in a per-engine list until TakeInto
 * drains it.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/ColliderList.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/Scene.h"

namespace platform {

// ---- Transform

Transform* Transform::parent() const { return owner_->parent_ ? &owner_->parent_->transform_ : nullptr; }

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (GameObject* p = owner_->parent_; p; p = p->parent_) s = Vector3::Scale(s, p->transform_.localScale_);
  return s;
}

// Recurses up to the root, with nothing cached. A child at local x 3 under a root at x 10 with
// scale 2 lies at 10 + 3 * 2 = 16.
Vector3 Transform::position() const {
  if (!owner_->parent_) return localPosition_;
  const Transform& pt = owner_->parent_->transform_;
  return pt.position() + Vector3::Scale(localPosition_, pt.lossyScale());
}

// The inverse of position(): under a root at x 10 with scale 2, world x 16 gives local x (16 - 10)
// / 2 = 3. An axis whose parent scale is 0 has no inverse and gets local 0.
void Transform::SetPosition(Vector3 world) {
  if (!owner_->parent_) {
    SetLocalPosition(world);
    return;
  }
  const Transform& pt = owner_->parent_->transform_;
  Vector3 s = pt.lossyScale();
  Vector3 d = world - pt.position();
  SetLocalPosition({s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0});
}

void Transform::ListMoved() {
  MovedTransforms& moved = MovedTransforms::Of(*owner_->engine_);
  // While nothing tracks moves, movedSlot_ stays -1, so the first move after tracking starts is
  // still listed.
  if (!moved.tracking_) return;
  movedSlot_ = static_cast<int32_t>(moved.list_.size());
  moved.list_.push_back(this);
}

// ---- ColliderList

ColliderList& ColliderList::Of(Engine& engine) {
  static const ContextLocal<ColliderList> perContext;
  return perContext.Get(engine);
}

void ColliderList::Add(Collider2D* collider) { list_.emplace_back(collider); }

void ColliderList::SweepIfGrown() {
  // A small list is cheap to keep; sweeping it often would only make its holders start afresh.
  constexpr std::size_t kSmall = 64;
  // Sweeping waits until the list has doubled since the last sweep, which keeps the cost per added
  // collider small: if 100 were left, the next sweep comes at 200 or more.
  if (list_.size() < 2 * sweptSize_ || list_.size() < kSmall) return;
  const auto dead = std::remove_if(list_.begin(), list_.end(), [](const Ref<Collider2D>& c) { return !c; });
  if (dead != list_.end()) {
    list_.erase(dead, list_.end());
    // Changes only when entries were removed, since removal shifts the positions of those behind
    // them.
    ++generation_;
  }
  sweptSize_ = list_.size();
}

// ---- MovedTransforms

MovedTransforms& MovedTransforms::Of(Engine& engine) {
  static const ContextLocal<MovedTransforms> perContext;
  return perContext.Get(engine);
}

// Null entries are transforms whose objects were destroyed while listed. Resetting movedSlot_ is
// what lets NoteMoved list a transform again; without it, later moves would go unnoticed.
void MovedTransforms::TakeInto(std::vector<Transform*>& into) {
  for (Transform* t : list_)
    if (t) {
      t->movedSlot_ = -1;
      into.push_back(t);
    }
  list_.clear();
}

Vector3 Transform::TransformPoint(Vector3 local) const { return position() + Vector3::Scale(local, lossyScale()); }

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 s = lossyScale();
  Vector3 d = world - position();
  return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0};
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
  owner_->SetParent(p ? &p->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return static_cast<int>(owner_->children_.size()); }

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return &owner_->children_[static_cast<std::size_t>(index)]->transform_;
}

// Takes the first child matching each part and does not backtrack: for "a/b" with two children
// named "a", only the first is searched for "b". An empty path gives null, not this transform.
Transform* Transform::Find(std::string_view path) const {
  const GameObject* cur = owner_;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto& ch : cur->children_)
      if (ch->name_ == part) {
        next = ch.get();
        break;
      }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return cur == owner_ ? nullptr : const_cast<Transform*>(&cur->transform_);
}

int Transform::GetSiblingIndex() const {
  auto* p = owner_->parent_;
  const auto& list = p ? p->children_ : owner_->scene_->roots_;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == owner_) return static_cast<int>(i);
  return -1;
}

// The index is the final position, counted after the object has been taken out: moving A to 2 in
// A, B, C, D first leaves B, C, D and then gives B, C, A, D. Values out of range are clamped.
void Transform::SetSiblingIndex(int index) {
  auto* p = owner_->parent_;
  auto& list = p ? p->children_ : owner_->scene_->roots_;
  int cur = GetSiblingIndex();
  if (cur < 0) return;
  int last = static_cast<int>(list.size()) - 1;
  index = std::clamp(index, 0, last);
  if (index == cur) return;
  auto self = std::move(list[static_cast<std::size_t>(cur)]);
  list.erase(list.begin() + cur);
  list.insert(list.begin() + index, std::move(self));
}

// Any index past the end will do here, as SetSiblingIndex clamps it to the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// ---- GameObject

GameObject::GameObject(Engine* engine, std::string name) : engine_(engine), name_(std::move(name)), transform_(this) {
  ++engine_->objectCount_;
}

GameObject::~GameObject() {
  // The slot is set to null, not erased, because erasing would shift the entries behind it and
  // make their movedSlot_ values wrong.
  if (transform_.movedSlot_ >= 0) {
    MovedTransforms& moved = MovedTransforms::Of(*engine_);
    if (static_cast<std::size_t>(transform_.movedSlot_) < moved.list_.size())
      moved.list_[static_cast<std::size_t>(transform_.movedSlot_)] = nullptr;
  }
  // Children go before this object's own components. Left to the members' reverse order of
  // declaration, the components would go first.
  children_.clear();
  components_.clear();
  --engine_->objectCount_;
}

GameObject* GameObject::Create(std::string name) { return Create(std::move(name), nullptr); }

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  Engine& e = Engine::Current();
  // The constructor is private, so make_unique cannot reach it.
  std::unique_ptr<GameObject> go(new GameObject(&e, std::move(name)));
  GameObject* raw = go.get();
  // A parent already being destroyed is treated as no parent: the object becomes an active root of
  // the active scene.
  if (parent && !parent->destroying_) {
    raw->parent_ = parent;
    raw->scene_ = parent->scene_;
    raw->activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(std::move(go));
    parent->NotifyChildrenChanged();
  } else {
    Scene* s = e.scenes().GetActiveScene();
    raw->scene_ = s;
    raw->activeInHierarchy_ = true;
    s->roots_.push_back(std::move(go));
  }
  return raw;
}

// The component is given its owner, stored and registered before Activate, so hooks run by it find
// it in place. Activate comes last because a hook may destroy the component, after which raw must
// not be used.
void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  ++componentsVersion_;
  engine_->Register(raw);
  if (auto* collider = dynamic_cast<Collider2D*>(raw)) ColliderList::Of(*engine_).Add(collider);
  if (activeInHierarchy_ && !destroying_) engine_->Activate(raw);
}

// active_ is the object's own switch and is recorded even under an inactive parent. In that case
// activeInHierarchy_ does not change, and the walk waits until the parent is activated.
void GameObject::SetActive(bool on) {
  if (active_ == on || destroying_) return;
  active_ = on;
  bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
  bool now = on && parentActive;
  if (now == activeInHierarchy_) return;
  // The subtree's shapes start or stop taking part in the spatial queries: they look at it again.
  transform_.NoteMoved();
  PropagateActive(now);
}

void GameObject::PropagateActive(bool nowActive) {
  // Set before the walk, so hooks that ask already see the new state.
  activeInHierarchy_ = nowActive;
  // A hook may destroy this object (or an ancestor) at once: then the walk ends here.
  Ref<GameObject> self(this);
  // Indexed loops: hooks may add components or children while we walk.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroying_) continue;
    if (nowActive) {
      engine_->Activate(c);
    } else {
      c->SyncEnableState();
      engine_->routines().StopAllOf(c);
    }
    if (!self || destroying_) return;
    if (activeInHierarchy_ != nowActive) return;  // a hook flipped us again; that call finished the walk
  }
  for (std::size_t i = 0; i < children_.size(); ++i) {
    GameObject* ch = children_[i].get();
    // A child switched off by its own flag is passed over with its subtree, which stays inactive
    // whatever happens above it.
    if (ch->active_ && !ch->destroying_ && ch->activeInHierarchy_ != nowActive) ch->PropagateActive(nowActive);
    if (!self || destroying_) return;
  }
}

// Hands ownership to the caller, who must store the pointer in another list or let it free the
// object. The list is found through parent_ and scene_, so both must still hold their old values
// when this is called. Returns null, changing nothing, if the object is not in that list.
std::unique_ptr<GameObject> GameObject::DetachSelf() {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == this) {
      auto self = std::move(*it);
      list.erase(it);
      parent_ = nullptr;
      return self;
    }
  return nullptr;
}

// Keeps the world position if asked, but not the world scale: localScale_ is untouched, so a new
// parent's scale applies. With a null parent the object becomes a root of the scene it is already
// in.
void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (destroying_ || newParent == parent_) return;
  // Walks up from the new parent; meeting this object on the way means the move would close a
  // loop, and the upward walks would never end.
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == this) {
      Debug::LogError("SetParent: an object cannot become a child of itself or of its descendants");
      return;
    }
  // Must be read before detaching, while the old parent still determines it.
  Vector3 world = transform_.position();
  GameObject* oldParent = parent_;
  auto self = DetachSelf();
  if (!self) return;
  if (newParent) {
    parent_ = newParent;
    newParent->children_.push_back(std::move(self));
    if (scene_ != newParent->scene_) SetSceneTree(newParent->scene_);
  } else {
    scene_->roots_.push_back(std::move(self));
  }
  if (worldPositionStays) transform_.SetPosition(world);
  transform_.NoteMoved();  // the parent's place and scale now carry this subtree
  bool now = active_ && (parent_ ? parent_->activeInHierarchy_ : true);
  if (now != activeInHierarchy_) {
    // PropagateActive can run hooks that destroy this object or its former parent, so both are
    // watched across the call. This self is a new Ref; the owning pointer of the same name has
    // already been moved into a list.
    Ref<GameObject> self(this), previous(oldParent);
    PropagateActive(now);
    if (!self) return;  // an Awake woken by the move destroyed this object
    if (!previous) oldParent = nullptr;
  }
  if (oldParent && !oldParent->destroying_) oldParent->NotifyChildrenChanged();
  if (parent_) parent_->NotifyChildrenChanged();
  NotifyParentChanged();
}

// Tells this object's components first, then those of its descendants, since a move changes the
// ancestors of the whole subtree.
void GameObject::NotifyParentChanged() {
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i].get(); !c->destroying_)
      engine_->CallHook(c, &Component::OnTransformParentChanged);
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->NotifyParentChanged();
}

void GameObject::NotifyChildrenChanged() {
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i].get(); !c->destroying_)
      engine_->CallHook(c, &Component::OnTransformChildrenChanged);
}

void GameObject::SetSceneTree(Scene* s) {
  scene_ = s;
  for (auto& ch : children_) ch->SetSceneTree(s);
}

// Depth first: a child's whole subtree is searched before its next sibling.
GameObject* GameObject::FindInChildren(std::string_view name) const {
  for (auto& ch : children_) {
    if (ch->name_ == name && !ch->destroying_) return ch.get();
    if (auto* f = ch->FindInChildren(name)) return f;
  }
  return nullptr;
}

// "A" matches a root or a descendant at any depth, "/A" matches roots only, and "A/B" starts at a
// root named A and follows the path from there, with or without a leading slash.
GameObject* GameObject::Find(std::string_view path) {
  bool rooted = !path.empty() && path.front() == '/';
  if (rooted) path.remove_prefix(1);
  auto slash = path.find('/');
  for (Scene* s : Engine::Current().scenes().LoadedScenes()) {
    for (auto& root : s->roots_) {
      if (root->destroying_) continue;
      if (slash == std::string_view::npos) {
        if (root->name_ == path && root->activeInHierarchy_) return root.get();
        if (!rooted)
          if (auto* f = root->FindInChildren(path); f && f->activeInHierarchy_) return f;
      } else if (root->name_ == path.substr(0, slash)) {
        if (auto* t = root->transform_.Find(path.substr(slash + 1)); t && t->gameObject().activeInHierarchy_)
          return &t->gameObject();
      }
    }
  }
  return nullptr;
}

GameObject* GameObject::FindIncludingInactive(std::string_view name) {
  for (Scene* s : Engine::Current().scenes().LoadedScenes())
    for (auto& root : s->roots_) {
      if (root->destroying_) continue;
      if (root->name_ == name) return root.get();
      if (auto* f = root->FindInChildren(name)) return f;
    }
  return nullptr;
}

// ---- ObjectOps

const std::vector<Component*>& ObjectOps::CurrentComponents() { return Engine::Current().components(); }

void ObjectOps::Destroy(GameObject* go, float delay) {
  if (!go || go->destroying_) return;
  go->engine_->QueueDestroy(go, go, nullptr, delay);
}

void ObjectOps::Destroy(Component* c, float delay) {
  if (!c || c->destroying_) return;
  c->engine().QueueDestroy(c, nullptr, c, delay);
}

// Marks the whole subtree, runs the teardown hooks, and frees memory last, so hooks can still
// reach the other objects of the tree while it comes down.
void ObjectOps::DestroyImmediate(GameObject* go) {
  if (!go || go->destroying_) return;
  Engine& e = *go->engine_;
  // Deactivate the tree first (OnDisable, routines stop), then OnDestroy, then free.
  if (go->activeInHierarchy_) go->PropagateActive(false);
  std::vector<GameObject*> order;
  std::vector<GameObject*> stack{go};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    // The whole tree is marked before the first OnDestroy runs, so a hook that calls Destroy,
    // SetActive or SetParent on one of these objects returns at once.
    g->destroying_ = true;
    order.push_back(g);
    // Pushed in reverse so that they pop in sibling order: for A with children B and C, the order
    // is A, B, C, with B's descendants before C.
    for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(it->get());
  }
  for (GameObject* g : order) {
    for (std::size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      c->destroying_ = true;
      // Makes GetComponent drop its kept answers, which might still name this component.
      ++g->componentsVersion_;
      c->SyncEnableState();
      // A component that never awoke gets no OnDestroy.
      if (c->awakened_) e.CallHook(c, &Component::OnDestroy);
      e.routines().StopAllOf(c);
      e.Unregister(c);
    }
  }
  // Read now because DetachSelf clears parent_. The parent is told only after the subtree is
  // freed, when its child list no longer holds it.
  GameObject* parent = go->parent_;
  auto self = go->DetachSelf();
  self.reset();
  if (parent && !parent->destroying_) parent->NotifyChildrenChanged();
}

void ObjectOps::DestroyImmediate(Component* c) {
  if (!c || c->destroying_) return;
  Engine& e = c->engine();
  GameObject* go = c->gameObject_;
  c->destroying_ = true;
  ++go->componentsVersion_;
  c->SyncEnableState();
  if (c->awakened_) e.CallHook(c, &Component::OnDestroy);
  e.routines().StopAllOf(c);
  e.Unregister(c);
  auto& list = go->components_;
  // Searched for only now, as the hooks above may have added or removed components and shifted
  // positions.
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == c) {
      // Moved out first, so the component's destructor runs after the list and its version are up
      // to date, not in the middle of the erase.
      auto dead = std::move(*it);
      list.erase(it);
      ++go->componentsVersion_;
      break;
    }
}

// Works on the topmost ancestor, since a scene's list holds roots only; the whole tree around the
// given object is kept with it.
void ObjectOps::DontDestroyOnLoad(GameObject* go) {
  if (!go || go->destroying_) return;
  GameObject* root = go;
  while (root->parent_) root = root->parent_;
  Scene* keep = root->engine_->scenes().dontDestroyOnLoadScene();
  if (root->scene_ == keep) return;
  auto self = root->DetachSelf();
  if (!self) return;
  // Comes after DetachSelf, which looks for the root in the list of the scene that scene_ names.
  root->SetSceneTree(keep);
  keep->roots_.push_back(std::move(self));
}

}  // namespace platform
