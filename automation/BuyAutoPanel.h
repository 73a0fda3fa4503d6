#pragma once
// The packages tab of the automation window: the automation shop's packages in a carousel, and the
// navigation to one of them (by VIP bonus, or the first of a currency the player does not own yet)
// with its highlight. A request made before the shop's data has arrived waits for it; a scroll by
// currency and a scroll by bonus replace each other.
#include <cstdint>
#include <memory>
#include <optional>

#include "automation/AutomationPanelSource.h"
#include "data/records/ShopRecords.h"
#include "platform/engine/Component.h"

class ShopUI;
class AutoPackageScrollController;

class BuyAutoPanel : public platform::Component {
 public:
  using VipBonusType = KDR::DataModels::BaseModels::VipBonusType;
  using CurrencyID = KDR::DataModels::BaseModels::CurrencyID;
  using ShopData = KDR::DataModels::BaseModels::ShopData;

  platform::Ref<ShopUI> shopUI;
  bool initOnAwake = false;
  platform::Ref<AutoPackageScrollController> scroll;
  bool initialized = false;
  bool dataReady = false;
  std::optional<VipBonusType> pendingScrollTo;
  std::optional<CurrencyID> pendingScrollToCurrency;
  std::optional<float> pendingHighlightDelay;
  AutomationPanelSource* source = &AutomationPanelSource::Game();

  void Initialize();
  void OnLoadDataUI();
  void OnLoadUIComplete();
  void OnShopDataLoaded(const std::shared_ptr<ShopData>& data);
  void ScrollTo(VipBonusType vipBonusType);
  void ScrollToFirstAvailableByCurrency(CurrencyID currencyId);
  void HightLightTargetBox(float delay);
  void Reload();
  void OnManagerReload();
  // The VIP bonus the currency scroll goes to now; none when the carousel holds no package of it.
  std::optional<VipBonusType> FirstAvailableByCurrency(CurrencyID currencyId) const;

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ClearNavigation();
};
