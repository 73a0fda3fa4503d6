#pragma once
// One shop's list of boxes, embedded in a window: asks the server for the shop, waits for it behind
// a loading cover (10 s at most), lays the entries out as box cells from a pool that only grows, and
// checks a purchase (room in the bag, the balance, the confirmation, the wallet PIN) before it
// sends the request. The server judges the purchase again.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "data/records/ShopRecords.h"
#include "events/IShopPanel.h"
#include "platform/engine/Component.h"
#include "platform/routines/Routine.h"

class BoxUI;
class UIElementHost;
namespace platform {
class CanvasGroup;
class RectTransform;
}  // namespace platform

class ShopUI : public platform::Component, public IShopPanel {
 public:
  using ShopId = KDR::DataModels::BaseModels::ShopId;
  using ShopData = KDR::DataModels::BaseModels::ShopData;
  static constexpr int32_t kInventoryFullDialog = 28;
  static constexpr int32_t kNotEnoughMoneyDialog = 224;
  static constexpr int32_t kDefaultConfirmDialog = 319;
  // The confirmation dialog of a purchase: the item's own, or kDefaultConfirmDialog when it names none.
  static int32_t PurchaseDialog(int32_t dialogPurchase) {
    return dialogPurchase < 0 ? kDefaultConfirmDialog : dialogPurchase;
  }
  static constexpr int32_t kNoShopDialog = 838;
  static constexpr float kWaitSeconds = 10;
  static constexpr float kRevealSeconds = 0.2f;

  ShopId shopId_ = ShopId::None;
  bool isInitOnCreate = false;
  bool enableTween = false;
  bool checkInventoryOnBuy = true;
  platform::Ref<platform::GameObject> boxUIShopContainer;
  std::vector<platform::Ref<BoxUI>> boxUIs;
  platform::Ref<BoxUI> templateCell;
  platform::Ref<UIElementHost> uiMono;
  platform::Ref<platform::CanvasGroup> loadingFadeGroup;
  platform::Ref<platform::CanvasGroup> contentFadeGroup;
  // Raised after a load with the new data, and with none after a reset.
  std::function<void(const std::shared_ptr<ShopData>&)> DataLoaded;

  const std::shared_ptr<ShopData>& CurrentData() const { return cacheShopData_; }
  bool IsLoaded() const { return isLoadData_; }

  void Init();
  void LoadUI(std::function<void(platform::GameObject*)> onContainerResized);
  void WaitData(std::function<void(platform::GameObject*)> onContainerResized);
  void Reload();
  void ReloadBoxUI();
  void RequestBuyBoxNormal(BoxUI* boxUI, int32_t itemId);
  void BuyBox(int32_t boxID);
  void SetLoadingDataCanvas(bool isShow);

  // IShopPanel
  void LoadData(std::shared_ptr<ShopData> shopData) override;
  int shopId() const override { return static_cast<int>(shopId_); }
  void ReloadBoxPanels() override { ReloadBoxUI(); }

 protected:
  void Awake() override;

 private:
  platform::Routine WaitRoutine(std::function<void(platform::GameObject*)> onContainerResized);
  void HookCells(bool hook);

  std::shared_ptr<ShopData> cacheShopData_;
  bool isInit_ = false;
  bool isLoadData_ = false;
  platform::RoutineHandle waiting_;
};
