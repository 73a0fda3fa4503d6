#pragma once
// An item's icon that can switch to the icon of what the item crafts into.
#include "data/ports/RecordsForward.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Image.h"
#include "ui/TabButtonUI.h"
#include "ui/UIElementHost.h"

class ItemCraftOutputUI : public platform::Component {
 public:
  using Equipment = KDR::DataModels::BaseModels::Equipment;
  static constexpr int kShowOutputDialog = 103, kShowBaseDialog = 222;

  bool initOnAwake = false;
  platform::Ref<UIElementHost> uIElementHost;
  bool isDisplayCraftOutput = false;
  platform::Ref<platform::Image> imgIcon, imgBackground;
  platform::Ref<platform::GameObject> objIcon;
  platform::Ref<TabButtonUI> btnUISwap;

  void Init();
  void OnLoadDataUI(const Equipment& e);
  void DisplayBaseIcon(const Equipment& e);
  // False (nothing changed) when the item's card names no output with a card of its own.
  bool DisplayCraftOutputIcon(const Equipment& e);
  void SetActiveIcon(bool on);
  void OnClickSwapDisplay(const Equipment& current);

 protected:
  void Awake() override;
};
