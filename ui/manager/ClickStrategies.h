#pragma once
// The registry of item-click strategies: of those registered, the one with the highest priority
// (at least 0) handles a click; on equal priority the one registered last.
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"

// Implemented by an item-click strategy component (`OnClickEquipment`).
class IPrioritisedClick {
 public:
  virtual ~IPrioritisedClick() = default;
  virtual int32_t clickPriority() const = 0;
};

class ClickStrategies {
 public:
  // Registered again, it becomes the latest.
  void Add(platform::Component* strategy);
  void Remove(platform::Component* strategy);
  // Null when none is registered or every priority is negative; remembered as current.
  platform::Component* GetCurrent();
  platform::Component* Current() const { return current.get(); }
  // The strategies whose components are enabled now (`clickEquipmentSub`), installed or not.
  void Enable(platform::Component* strategy);
  void Disable(platform::Component* strategy);
  bool IsEnabled(const platform::Component* strategy) const;
  std::size_t EnabledCount() const { return enabled.size(); }
  // Empties both lists (the UI state's reset at logout).
  void Clear();

 private:
  std::vector<platform::Ref<platform::Component>> list;
  std::vector<platform::Ref<platform::Component>> enabled;
  platform::Ref<platform::Component> current;
};
