#pragma once
// Every HUD element by id and by kind, and every panel by anchor. A component beside the HUD system.
// Elements are engine objects: an entry whose element was destroyed reads as missing.
#include <map>
#include <unordered_set>
#include <vector>

#include "hud/framework/HUDElement.h"
#include "hud/framework/HUDPanel.h"
#include "platform/engine/Component.h"

class HUDElementRegistry : public platform::Component {
 public:
  int ElementCount() const { return static_cast<int>(elements_.size()); }
  int PanelCount() const { return static_cast<int>(panels_.size()); }

  // Empties every map.
  void Initialize();
  // Stores the panel under its anchor (replacing an earlier one) and registers its elements.
  void RegisterPanel(HUDPanel* panel);
  // A group registers its children after itself. A second element under an id replaces the first.
  void RegisterElement(HUDElement* element);
  void UnregisterElement(HUDElementId elementId);

  HUDPanel* GetPanel(HUDPanelPosition position) const;
  bool HasPanel(HUDPanelPosition position) const { return GetPanel(position) != nullptr; }
  // Null for None and for ids nobody registered.
  HUDElement* GetElement(HUDElementId elementId) const;
  template <class T>
  T* GetElement(HUDElementId elementId) const {
    return dynamic_cast<T*>(GetElement(elementId));
  }
  // The live elements of that kind in registration order; a kind nobody registered gives an empty
  // list and leaves the registry as it was.
  std::vector<HUDElement*> GetElementsByType(HUDElementType type) const;
  bool HasElement(HUDElementId elementId) const { return GetElement(elementId) != nullptr; }

  // An unknown id logs an error.
  void SetElementState(HUDElementId elementId, HUDElementState state);
  // Answers whether the element was found.
  bool TrySetElementState(HUDElementId elementId, HUDElementState state);
  void SetAllElementsState(HUDElementState state);
  void SetTypeState(HUDElementType type, HUDElementState state);
  // Refreshes every live, initialised, unlocked element.
  void RefreshAll();
  void RefreshByType(HUDElementType type);
  void LogStatus() const;

 private:
  void RegisterTree(HUDElement* element, std::unordered_set<const HUDElement*>& chain);
  bool StoreElement(HUDElement* element);
  void RemoveFromTypeLists(const HUDElement* element);
  std::vector<platform::Ref<HUDElement>> Snapshot() const;

  std::map<HUDElementId, platform::Ref<HUDElement>> elements_;
  std::map<HUDPanelPosition, platform::Ref<HUDPanel>> panels_;
  std::map<HUDElementType, std::vector<platform::Ref<HUDElement>>> elementsByType_;
};
