/*
 * Copies a scene object tree in two passes. The first walks the original from the top down,
 * creating objects and components and noting each original with its copy in a CloneMap. The second
 * runs the fixups that copy functions queued, when the map covers the whole tree. Both entry
 * points share this path and one map per call.
 */
#include "platform/engine/Instantiate.h"

#include <string>
#include <typeinfo>

#include "platform/engine/Debug.h"

namespace platform {

namespace {

// Stateless copy functions, filled while the program starts.
std::unordered_map<std::type_index, ComponentCopies::CopyFn>& CopyTable() {
  // Built on the first call, so a registration made while another file's statics are initialised
  // finds the table ready, whatever the order.
  static std::unordered_map<std::type_index, ComponentCopies::CopyFn> table;
  return table;
}

void CopyObjectTree(const GameObject& original, GameObject& copy, CloneMap& map) {
  map.Add(&original, &copy);
  copy.SetLayer(original.layer());
  copy.SetTag(original.tag());
  copy.transform().SetLocalPosition(original.transform().localPosition());
  copy.transform().localRotation = original.transform().localRotation;
  copy.transform().SetLocalScale(original.transform().localScale());
  for (Component* c : original.GetComponents<Component>()) {
    // The lookup uses the component's exact runtime type: a class derived from a registered one
    // needs its own registration.
    const ComponentCopies::CopyFn copyFn = ComponentCopies::Find(typeid(*c));
    Component* made = copyFn ? copyFn(*c, copy, map) : nullptr;
    if (!made) {
      Debug::LogWarning("Instantiate: a " + std::string(typeid(*c).name()) + " of '" + original.name() +
                        "' cannot be copied; the copy goes without it");
      continue;
    }
    made->SetEnabled(c->enabled());
    map.Add(c, made);
  }
  for (const auto& child : original.children()) {
    if (child->IsDestroyed()) continue;
    GameObject* childCopy = GameObject::Create(child->name(), &copy);
    childCopy->SetActive(child->activeSelf());
    CopyObjectTree(*child, *childCopy, map);
  }
}

GameObject* InstantiateInto(const GameObject* original, GameObject* parent, CloneMap& map) {
  if (!original || original->IsDestroyed() || (parent && parent->IsDestroyed())) return nullptr;
  // Only the root is renamed: "Row" with a child "Icon" becomes "Row(Clone)" with a child "Icon".
  GameObject* copy = GameObject::Create(original->name() + "(Clone)", parent);
  // Held inactive while it is filled: no component wakes before its references are mended.
  copy->SetActive(false);
  // Activating the copy can run component code that destroys it; the Ref then answers null instead
  // of a dangling pointer.
  Ref<GameObject> alive(copy);
  CopyObjectTree(*original, *copy, map);
  map.RunFixups();
  copy->SetActive(original->activeSelf());
  return alive.get();
}

}  // namespace

void CloneMap::RunFixups() const {
  for (const auto& fixup : fixups_) fixup(*this);
}

bool ComponentCopies::Register(std::type_index type, CopyFn fn) {
  CopyTable()[type] = fn;
  return true;
}

ComponentCopies::CopyFn ComponentCopies::Find(std::type_index type) {
  const auto& table = CopyTable();
  auto it = table.find(type);
  return it == table.end() ? nullptr : it->second;
}

GameObject* Instantiate(const GameObject* original, GameObject* parent) {
  CloneMap map;
  return InstantiateInto(original, parent, map);
}

Component* InstantiateComponent(const Component* original, GameObject* parent) {
  // A type that cannot be copied gives no copy at all, rather than a copy without it.
  if (!original || !ComponentCopies::Find(typeid(*original))) return nullptr;
  CloneMap map;
  Ref<GameObject> copy(InstantiateInto(&original->gameObject(), parent, map));
  return copy ? map.CopyOf<Component>(original) : nullptr;
}

}  // namespace platform
