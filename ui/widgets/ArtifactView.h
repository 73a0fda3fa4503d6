#pragma once
// The window of the artifact NPC: tab 0 sells an artifact from the inventory for shards, tab 1 is an
// exchange shop. The price shows "--" whenever no owned item is selected, and the sell button stays
// greyed out until one is shown on the sell tab. The server prices and checks the sale.
#include <string>

#include "data/records/Equipment.h"
#include "ui/BaseView.h"
#include "ui/TweenUI.h"
#include "ui/ports/IArtifactWindow.h"
#include "ui/widgets/TabsUI.h"

// The item detail panel (`ItemView`) as this window drives it.
class IArtifactItemPanel {
 public:
  virtual ~IArtifactItemPanel() = default;
  virtual void ClearData() = 0;
  virtual void LoadData(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) = 0;
  // The id of the item the panel remembers; empty for none.
  virtual std::string shownItemId() const = 0;
  virtual void SellShardItem() = 0;
};

// The exchange shop panel (`ShopView`).
class IArtifactShopPanel {
 public:
  virtual ~IArtifactShopPanel() = default;
  virtual void ReLoadBox() = 0;
  // Reloads its boxes when open.
  virtual void OnBuyBoxSuccess() = 0;
};

// The HUD element framework's direct state switch (implemented by the HUD system).
class IHudElementSwitch {
 public:
  virtual ~IHudElementSwitch() = default;
  virtual void SetElementStateDirect(const std::string& element, bool on) = 0;
};

class ArtifactView : public BaseView, public IArtifactWindow {
 public:
  static constexpr const char* kNoPrice = "--";

  platform::Ref<BaseView> itemView;  // an IArtifactItemPanel view
  platform::Ref<BaseView> shopView;  // an IArtifactShopPanel view
  platform::Ref<TabsUI> tabsUI;
  platform::Ref<platform::Component> artifactOnClickEquipment;  // this window's item-click strategy
  platform::Ref<TweenUI> tween;
  platform::Ref<TweenUI> shardTween;
  platform::Ref<platform::GameObject> helpObject;
  platform::Ref<TabButtonUI> guideButton;
  platform::Ref<TabButtonUI> sellButton;
  platform::Ref<platform::Text> costText;

  void OnTabChange(int index);
  void Reload() override;
  void ExchangeArtifactCallback(int itemId);
  // Hides the help and its guide button (a tap on the guide button puts the help away).
  void HideHelp();

 protected:
  void CachingUIElementType() override;
  platform::Routine OnInitialize() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnClosed() override;

 private:
  IArtifactItemPanel* ItemPanel() const;
  IArtifactShopPanel* ShopPanel() const;
  void NoPrice();
  void SetClickHandler(bool on);
};
