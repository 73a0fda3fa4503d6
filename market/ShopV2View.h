#pragma once
// The item shops ("ShopView", "HealerShopView"): a window hosting one shop list with optional tabs,
// its panel sized to the list.
#include "market/ShopUI.h"
#include "ui/BaseView.h"
#include "ui/ports/IItemShopWindow.h"

class TabsUI;
namespace platform {
class RectTransform;
}

class ShopV2View : public BaseView, public IItemShopWindow {
 public:
  platform::Ref<ShopUI> shopUI;
  platform::Ref<TabsUI> tabsUI;
  bool isEnableScale = false;
  platform::Ref<platform::RectTransform> shopUIContainer;
  platform::Ref<platform::RectTransform> panelParentContent;
  float paddingTop = 0;
  float marginTop = 0;

  // The panel's height for a list: above the safe area's top the safe area less the margin, else the
  // list container's height and the padding; nothing when the two are (nearly) equal already.
  static std::optional<float> TargetHeight(bool outOfScreenTop, float safeBottom, float safeHeight, float marginTop,
                                           float containerHeight, float paddingTop, float currentHeight);
  void OnContentShopChange(platform::GameObject* content);
  void OnManagerReload() override;

 protected:
  platform::Routine OnInitialize() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnClosed() override;
};
