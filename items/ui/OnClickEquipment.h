#pragma once
// Click strategies for the item window's use button: while a screen has one installed, the
// strategy of the highest priority (at least 0; the latest installed among equals) runs instead of
// the window's own use logic.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "data/ports/RecordsForward.h"
#include "items/ui/ItemUI.h"
#include "ui/OnClickStrategy.h"
#include "ui/UIElementHost.h"
#include "ui/manager/ClickStrategies.h"

class OnClickEquipment
    : public OnClickStrategy<const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>&, platform::Component*>,
      public IPrioritisedClick {
 public:
  using EquipmentPtr = std::shared_ptr<KDR::DataModels::BaseModels::Equipment>;
  int32_t clickPriority() const override { return priority; }
  void OnClick(const EquipmentPtr& item, platform::Component* sender) override { (void)item, (void)sender; }
  // Installs the strategy (again: it becomes the latest).
  void Set();
  void Remove();
  // The strategy that acts now; null when none does.
  static OnClickEquipment* Current();

 protected:
  // The UI manager keeps the set of enabled strategies.
  void OnEnable() override;
  void OnDisable() override;
};

// The artifact exchange: the button picks the item to exchange for shards.
class OnClickEquipmentArtifact : public OnClickEquipment {
 public:
  // An IItemWindow component: the exchange window's own item view.
  platform::Ref<platform::Component> itemView;
  platform::Ref<UIElementHost> uiBehavior;
  void OnClick(const EquipmentPtr& item, platform::Component* sender) override;
};

// The quest hand-in: the button puts the item into the quest's cell.
class OnClickEquipmentMainQuest : public OnClickEquipment {
 public:
  platform::Ref<ItemUI> itemUI;
  // The quest type of the current cyclic quest; none when the static data has no such quest. Set
  // by the quest window that installs the strategy.
  std::function<std::optional<int32_t>()> currentQuestType;
  static constexpr int32_t kHaveItemQuest = 6, kCraftItemQuest = 8;
  void OnClick(const EquipmentPtr& item, platform::Component* sender) override;
};

// Take off.
class OnClickEquipmentCharacter : public OnClickEquipment {
 public:
  void OnClick(const EquipmentPtr& item, platform::Component* sender) override;
};

// Use.
class OnClickEquipmentInventory : public OnClickEquipment {
 public:
  void OnClick(const EquipmentPtr& item, platform::Component* sender) override;
  void UseSkin(const std::string& id);
};
