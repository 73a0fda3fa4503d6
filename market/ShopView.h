#pragma once
// The windows that sell for one currency from their own cells: the artifact shop (shards), the arena
// shop (arena coins) and the premium shop, whose QM-coin tab lists the boxes sold for the QM coin.
// A tap checks room in the bag, the balance, the confirmation and the wallet PIN for the player's
// comfort before the request goes out; the server judges the purchase again.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "data/model/CurrencyData.h"
#include "data/records/Item.h"
#include "platform/routines/Routine.h"
#include "ui/BaseView.h"
#include "ui/ports/IShopWindow.h"
#include "ui/widgets/ArtifactView.h"

class BoxUI;
class TabsUI;
namespace platform {
class RectTransform;
class ScrollRect;
}  // namespace platform

class ShopView : public BaseView, public IShopWindow, public IArtifactShopPanel {
 public:
  using CurrencyID = KDR::DataModels::BaseModels::CurrencyID;
  using CurrencyData = KDR::DataModels::BaseModels::CurrencyData;
  using ItemPtr = std::shared_ptr<KDR::DataModels::BaseModels::Item>;
  static constexpr int32_t kConfirmDialog = 319;
  static constexpr int32_t kQMCoinTab = 1;
  static constexpr float kInventoryRowHeight = 155;

  std::vector<platform::Ref<BoxUI>> uIs;      // the cells of the game-currency table
  std::vector<platform::Ref<BoxUI>> coinUis;  // the QM-coin cells placed in the scene (may be empty)
  CurrencyID currencyType = static_cast<CurrencyID>(0);
  platform::Ref<platform::RectTransform> mainPanel;
  platform::Ref<TabsUI> tabsUI;
  platform::Ref<platform::ScrollRect> scrollRectQM;
  bool changeSizeYBySlotInventory = false;
  platform::Ref<platform::RectTransform> targetChangeSize;
  std::vector<platform::Ref<BoxUI>> coinUiSlots;     // the QM cells in use
  std::vector<platform::Ref<BoxUI>> runtimeCoinUis;  // QM cells cloned at run time, kept for reuse

  // The player's balance of a currency; none (and an error logged) for a currency without one.
  static std::optional<CurrencyData> GetCurrencyData(CurrencyID currencyID);
  // The QM-coin offers in table order: available QM-shop items whose first cost is a positive QM-coin price.
  static std::vector<ItemPtr> QMCoinOffers();
  // The bottom offset of the inventory-sized panel: 155 a full row of basic slots.
  static float InventoryOffset(int32_t finalSlots, int32_t basicInventorySlot);

  void RequestBuyBoxNormal(BoxUI* boxUI, int32_t boxID);
  void RequestBuyBoxQMCoin(int32_t itemId);
  void RequestBuyBoxQMC(int32_t itemId);
  void LoadBox();
  void CreateBoxQMCoin();
  // ---- IArtifactShopPanel (the artifact window's exchange tab)
  void OnBuyBoxSuccess() override;
  void ReLoadBox() override;
  void ScrollBottom() override { ScrollQMBottom(); }
  void ScrollQMBottom() override;
  void ScrollToSkipAd() override;
  void OnManagerReload() override;

 protected:
  platform::Routine OnInitialize() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnClosed() override;

 private:
  platform::Routine LoadRoutine();
  platform::Routine ScrollQMTo(float position);
  platform::Routine ReloadLater();
  void HookQM(BoxUI& cell);
  platform::RoutineHandle load_;
};
