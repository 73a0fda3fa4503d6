/*
 * Indexes panels by position and elements by id and by kind, and sends state changes and refreshes
 * to them. Registering a panel walks its elements and the groups nested in them, storing each
 * accepted one in both element indexes. The entries are Refs that can outlive their objects, so
 * lookups and loops check them for null. Bulk calls work on copies, because an element's hooks may
 * change the registry meanwhile.
 */
#include "hud/framework/HUDElementRegistry.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "core/utils/Numeric.h"
#include "hud/framework/HUDGroupElement.h"
#include "hud/framework/HUDLogger.h"
#include "platform/engine/GameObject.h"

using KDR::Numeric::FormatText;

namespace {

constexpr std::string_view kCategory = "Registry";

}  // namespace

// Forgets the entries without touching the elements, which keep their state; panels must be
// registered again afterwards.
void HUDElementRegistry::Initialize() {
  elements_.clear();
  panels_.clear();
  elementsByType_.clear();
  HUDLogger::Log(kCategory, "Registry initialized");
}

void HUDElementRegistry::RegisterPanel(HUDPanel* panel) {
  if (!panel) {
    HUDLogger::LogError(kCategory, "Cannot register null panel");
    return;
  }
  // A second panel on the same position replaces the first here, but the first one's elements stay
  // registered.
  panels_[panel->panelPosition] = panel;
  const std::vector<platform::Ref<HUDElement>> list = panel->elements;
  for (const auto& ref : list)
    if (HUDElement* element = ref.get()) RegisterElement(element);
}

void HUDElementRegistry::RegisterElement(HUDElement* element) {
  std::unordered_set<const HUDElement*> chain;
  RegisterTree(element, chain);
}

// Stores the element, then goes down into its children if it is a group. An element that
// StoreElement refuses ends the walk there, so the children of a group with the None id are not
// registered through it.
void HUDElementRegistry::RegisterTree(HUDElement* element, std::unordered_set<const HUDElement*>& chain) {
  if (!StoreElement(element)) return;
  auto* group = dynamic_cast<HUDGroupElement*>(element);
  // A group that lists itself or one of its ancestors would recurse for ever.
  if (!group || !chain.insert(group).second) return;
  for (const auto& child : group->Children())
    if (HUDElement* c = child.get(); c && !chain.contains(c)) RegisterTree(c, chain);
  // The chain holds just the groups above the current element, not all those visited. If A lists B
  // and B lists A, the second A is skipped, yet a group that sits under two separate parents is
  // walked under both.
  chain.erase(group);
}

// Answers whether the element was stored. The last one registered under an id wins.
bool HUDElementRegistry::StoreElement(HUDElement* element) {
  if (!element) {
    HUDLogger::LogError(kCategory, "Cannot register null element");
    return false;
  }
  if (element->elementId == HUDElementId::None) {
    HUDLogger::LogError(kCategory, "Element on '" + element->gameObject().name() + "' has None ID, skipping");
    return false;
  }
  auto it = elements_.find(element->elementId);
  // An entry whose element is gone is replaced silently. A live one first leaves the kind lists,
  // or SetTypeState and RefreshByType would still reach it after it lost its id. Registering the
  // same element again takes this path too.
  if (it != elements_.end() && it->second) {
    RemoveFromTypeLists(it->second.get());
    HUDLogger::LogError(kCategory, FormatText("Duplicate element ID: '{0}', overwriting", element->elementId));
  }
  elements_[element->elementId] = element;
  // Filed under the kind it has now; a later change of elementType does not move it to another
  // list.
  auto& list = elementsByType_[element->elementType];
  // An element whose id changed since it was listed is not found by the lookup above but is still
  // in the list; this test keeps it from being listed twice.
  if (std::none_of(list.begin(), list.end(),
                   [element](const platform::Ref<HUDElement>& r) { return r.get() == element; }))
    list.emplace_back(element);
  return true;
}

// Unknown ids and None are ignored. The element itself is neither destroyed nor hidden.
void HUDElementRegistry::UnregisterElement(HUDElementId elementId) {
  if (elementId == HUDElementId::None) return;
  auto it = elements_.find(elementId);
  if (it == elements_.end()) return;
  if (HUDElement* element = it->second.get()) RemoveFromTypeLists(element);
  elements_.erase(it);
  HUDLogger::Log(kCategory, FormatText("Unregistered element: '{0}'", elementId));
}

HUDPanel* HUDElementRegistry::GetPanel(HUDPanelPosition position) const {
  auto it = panels_.find(position);
  return it == panels_.end() ? nullptr : it->second.get();
}

// Null for None, for an unknown id and for an element that no longer exists, so callers need a
// single check.
HUDElement* HUDElementRegistry::GetElement(HUDElementId elementId) const {
  if (elementId == HUDElementId::None) return nullptr;
  auto it = elements_.find(elementId);
  return it == elements_.end() ? nullptr : it->second.get();
}

// Answers plain pointers to the elements alive now; use them at once rather than keeping them, as
// they do not follow an element's destruction.
std::vector<HUDElement*> HUDElementRegistry::GetElementsByType(HUDElementType type) const {
  std::vector<HUDElement*> out;
  auto it = elementsByType_.find(type);
  if (it == elementsByType_.end()) return out;
  out.reserve(it->second.size());
  for (const auto& ref : it->second)
    if (HUDElement* element = ref.get()) out.push_back(element);
  return out;
}

// For ids that are expected to exist: a missing one is logged as an error. TrySetElementState
// reports it by its result instead.
void HUDElementRegistry::SetElementState(HUDElementId elementId, HUDElementState state) {
  if (HUDElement* element = GetElement(elementId))
    element->SetState(state);
  else
    HUDLogger::LogError(kCategory, FormatText("Cannot set state: element '{0}' not found", elementId));
}

bool HUDElementRegistry::TrySetElementState(HUDElementId elementId, HUDElementState state) {
  HUDElement* element = GetElement(elementId);
  if (!element) return false;
  // True means that the element was found, not that it changed: a locked one still refuses the new
  // state.
  element->SetState(state);
  return true;
}

// Reaches uninitialised elements too, unlike RefreshAll. Locked ones stay locked.
void HUDElementRegistry::SetAllElementsState(HUDElementState state) {
  for (const auto& ref : Snapshot())
    if (HUDElement* element = ref.get()) element->SetState(state);
}

void HUDElementRegistry::SetTypeState(HUDElementType type, HUDElementState state) {
  auto it = elementsByType_.find(type);
  if (it == elementsByType_.end()) return;
  // Copied because a hook may register or remove elements of this kind, which would invalidate the
  // iteration.
  const std::vector<platform::Ref<HUDElement>> list = it->second;
  for (const auto& ref : list)
    if (HUDElement* element = ref.get()) element->SetState(state);
  HUDLogger::Log(kCategory, FormatText("Set all {0} elements to {1} (count={2})", type, state, list.size()));
}

void HUDElementRegistry::RefreshAll() {
  // Elements not yet initialised are skipped, so OnRefresh does not run before OnInitialize has
  // finished. Locked ones are turned away in Refresh itself.
  for (const auto& ref : Snapshot())
    if (HUDElement* element = ref.get(); element && element->IsInitialized()) element->Refresh();
}

void HUDElementRegistry::RefreshByType(HUDElementType type) {
  auto it = elementsByType_.find(type);
  if (it == elementsByType_.end()) return;
  const std::vector<platform::Ref<HUDElement>> list = it->second;
  for (const auto& ref : list)
    if (HUDElement* element = ref.get(); element && element->IsInitialized()) element->Refresh();
}

void HUDElementRegistry::LogStatus() const {
  HUDLogger::Log(kCategory, "=== Registry Status ===");
  HUDLogger::Log(kCategory, FormatText("Total elements: {0}", elements_.size()));
  HUDLogger::Log(kCategory, FormatText("Total panels: {0}", panels_.size()));
  for (const auto& [type, list] : elementsByType_)
    HUDLogger::Log(kCategory, FormatText("  Type {0}: {1} elements", type, list.size()));
  // Entries whose element is gone count in the totals above but get no line here.
  for (const auto& [id, ref] : elements_)
    if (const HUDElement* element = ref.get())
      HUDLogger::Log(kCategory,
                     FormatText("  [{0}] type={1} state={2}", id, element->ElementType(), element->CurrentState()));
}

// Also clears out Refs whose elements are gone, from the lists of all kinds. Between such calls
// dead entries may remain, which is why readers of the lists test each Ref.
void HUDElementRegistry::RemoveFromTypeLists(const HUDElement* element) {
  // Its kind may have changed since it was listed: look in every list.
  for (auto& [type, list] : elementsByType_)
    std::erase_if(list, [element](const platform::Ref<HUDElement>& r) { return r.get() == element || !r; });
}

// The copy holds Refs rather than plain pointers, so an element destroyed halfway through a loop
// reads as null and is passed over.
std::vector<platform::Ref<HUDElement>> HUDElementRegistry::Snapshot() const {
  // State changes run other code (groups, listeners) that may register or drop elements: a copy.
  std::vector<platform::Ref<HUDElement>> out;
  out.reserve(elements_.size());
  for (const auto& [id, ref] : elements_) out.push_back(ref);
  return out;
}
