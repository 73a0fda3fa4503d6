#pragma once
// The button bar under the item information panel: which of use, sell and upgrade are shown and
// usable for the item, and what they say and cost. The owning window runs the actions.
#include <memory>

#include "data/ports/RecordsForward.h"
#include "platform/engine/Component.h"
#include "platform/widgets/Selectable.h"
#include "ui/TabButtonUI.h"
#include "ui/UIElementHost.h"

class ItemInfoButtonUI : public platform::Component {
 public:
  using Equipment = KDR::DataModels::BaseModels::Equipment;
  static constexpr int32_t kNoSellItem = 31;

  platform::Ref<UIElementHost> uIElementHost;
  platform::Ref<TabButtonUI> buttonUse, buttonSell, buttonUpgrade;
  platform::Ref<platform::Button> buttonLock;
  bool initOnAwake = false;
  bool isInit = false;

  void Init();
  // An item without a card (or none) hides the three buttons, so none keeps the last item's state.
  void SetButton(const Equipment* e);
  void SetSellButton(const Equipment* e);
  void SetUpgradeButton(const Equipment* e);
  // `bagHasFreeCell`: the bag window has a free cell (the items that go back to the bag need one).
  void SetUseButton(const Equipment* e, bool bagHasFreeCell);
  void SetUseButton(const Equipment* e);
  void Clear();
  static bool IsShown(const TabButtonUI* button);

 protected:
  void Awake() override;

 private:
  static void Show(TabButtonUI* button, bool on);
  static void Block(TabButtonUI* button, bool blocked);
  static bool IsHiddenLook(const Equipment& e);
};
