#pragma once
// The player market's window. It shows one page of orders of the item market (tab 0) or the
// ingredient market (tab 1), all players' orders or only the player's own, and lets the player turn
// pages, refresh, switch tab and edit the filters in the filter panel.
//
// Every list comes from the server as a MarketOrderPage: the market-opening request when the window
// opens, the filtered-page request otherwise. The window runs one request at a time under a new
// request id and draws only the answer that echoes it (MarketFilterClientState), gives up after
// 15 seconds, spaces its sends at least 0.3 seconds apart and keeps to the refresh cooldown
// (MarketRefreshClientClock), which the server's figure in each answer sets. Page changes and the
// opening wait only for the request in flight, never for the cooldown. Without the filter perk
// every request goes out unfiltered and the filter buttons offer the perk instead.
//
// Cached pages survive closing the window and are dropped when another account or server opens it.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "data/records/GameDataConfig.h"
#include "data/records/OrderData.h"
#include "market/MarketFilterClientState.h"
#include "platform/routines/Routine.h"
#include "platform/widgets/UIEvent.h"
#include "ui/BaseView.h"
#include "ui/ports/IMarketPlaceWindow.h"

class MarketFilterPanel;
class MarketPlaceItemUi;
class PlayerBehavior;
class TabButtonUI;
class TabsUI;
namespace platform {
class Button;
class Image;
class InputField;
}  // namespace platform

class MarketPlaceView : public BaseView, public IMarketPlaceWindow {
 public:
  using Equipment = KDR::DataModels::BaseModels::Equipment;
  using GameDataConfig = KDR::DataModels::BaseModels::GameDataConfig;
  using MarketOrderPage = KDR::DataModels::BaseModels::MarketOrderPage;
  using MarketQueryStatus = KDR::DataModels::BaseModels::MarketQueryStatus;
  using OrderData = KDR::DataModels::BaseModels::OrderData;
  using OrderList = platform::List<std::shared_ptr<OrderData>>;
  using OrderPtr = std::shared_ptr<OrderData>;

  static constexpr float RequestTimeoutSeconds = 15;
  static constexpr float SendSpacingSeconds = 0.3f;
  static constexpr int32_t ItemTab = 0, IngredientTab = 1;
  // Dialog numbers.
  static constexpr int32_t MyOrdersDialog = 1111, AllOrdersDialog = 1112, MarketClosedDialog = 1213,
                           RegionClosedDialog = 1387, SaveDraftDialog = 1571, FilterErrorDialog = 1572,
                           InvalidFilterDialog = 1573, UnlockFilterDialog = 1577, CooldownDialog = 1578;

  // ---- widgets and state, in the order of the window's definition
  platform::Ref<platform::Text> getOrderMode;  // 1112 all orders, 1111 own orders
  bool getAllOrders = true;
  platform::Ref<TabsUI> tabsUI;
  std::vector<platform::Ref<MarketPlaceItemUi>> itemUIs;
  platform::Ref<platform::GameObject> itemInfoUiOther;  // another player's order
  platform::Ref<platform::Text> maxPageText;            // "of " + page count
  platform::Ref<platform::InputField> currentPageText;
  platform::Ref<platform::GameObject> itemViewMyOrder;  // an own order
  platform::Ref<platform::InputField> newPrice;
  platform::Ref<platform::Text> listPrice;
  platform::Ref<platform::CanvasGroup> loading;  // the blocking overlay while a request runs
  std::vector<platform::Ref<platform::Image>> iconQM;
  platform::Str currentEquipmentId = nullptr;
  int32_t currentPage = 1;
  std::map<int32_t, OrderList> localOrderDatas;  // the last page of each tab
  std::array<int32_t, 2> maxPages{};
  int32_t currentIndexItemUi = 0;
  int32_t tabIndex = ItemTab;
  std::shared_ptr<MarketFilterClientState> filterState = std::make_shared<MarketFilterClientState>();
  platform::Ref<MarketFilterPanel> filterPanel;
  platform::Ref<platform::Button> filterButton, contentFilterButton;
  platform::Ref<TabButtonUI> refreshButton;
  platform::Ref<platform::Text> refreshCooldownText;
  platform::Color refreshCooldownTextColor{0.5f, 0.5f, 0.5f, 1};
  bool pendingMarketOpening = false, pendingMarketPaging = false;
  int32_t visibleMarketRequestId = 0;  // the page on display; automatic pages must carry it
  int32_t cachedMarketRequestId = 0;
  std::string displayedMarketStorageKey;  // the account whose orders are cached
  std::function<bool(int)> previousMarketTabGuard;
  platform::Ref<platform::CanvasGroup> marketInput;  // the list area
  platform::Ref<PlayerBehavior> filterPlayer;
  std::string filterStorageKey;
  std::string storedMarketFilters;
  bool restoreFiltersAfterConfig = false;
  bool changingMarketTab = false;
  bool awaitingFilterConfig = false;
  float filterDeadline = 0;  // unscaled time
  float lastFilterSendTime = -1;
  platform::RoutineHandle filterSend;
  int32_t filterPanelGeneration = 0;
  // The two order panels' texts: another player's order, and an own one.
  platform::Ref<platform::Text> sellBy, buyPrice, orderId, orderLastUpdate;
  platform::Ref<platform::Text> myBuyPrice, myOrderId, myOrderLastUpdate;
  // Dialog numbers of the order actions.
  static constexpr int32_t NotActiveYetDialog = 931, NotEnoughCoinDialog = 224, ConfirmBuyDialog = 253,
                           ConfirmWithPinDialog = 257, BuyingClosedDialog = 1212, BoughtDialog = 254,
                           MaxPriceDialog = 339, MinPriceDialog = 359, VaultInArenaDialog = 831;

  MarketPlaceView();

  // ---- the player object's events
  void ReceiveFilteredOrders(const std::shared_ptr<MarketOrderPage>& result);
  void ReceiveAutomaticMarketOrders(const std::shared_ptr<MarketOrderPage>& result);
  void ReceiveMarketFilterConfig(const std::shared_ptr<GameDataConfig>& config);
  // The plain order-list answer, drawn only without a filter session.
  void GetOrdersCallback(OrderList orderDatas, int32_t totalPage, bool isItem);

  // ---- buttons and fields
  void OnRefreshMarket();
  void OnTabsChange(int index);
  bool CanChangeMarketTab(int index);
  void OnClickGetMyOrders();
  void OnClickMovePage(int32_t value);
  void OnPageEndEdit(const std::string& value);
  void OnOpenMarketFilter();
  void ApplyMarketFilter();
  void CloseMarketFilter();
  void OnClickItem(std::shared_ptr<Equipment> equipment);
  void OnClickIndex(int32_t index);

  // ---- the order detail: selection, buying, cancelling and repricing
  // The first order of the tab on display showing that item; null for none.
  std::shared_ptr<OrderData> GetLocalOrderData(std::string_view equipmentId) const;
  void OnClickNextView(int32_t value);
  void OnPriceChangeValue(const std::string& value);
  void ClearListPrice();
  void OnClickBuy();
  void DoBuy();
  void OnClickCancel();
  void DoUpdateState();
  void OnClickChange();
  void DoUpdatePrice();
  // What the order replies tell the window.
  void CompleteOrderCallback();
  void CreateOrderCompleteHistory(const std::shared_ptr<OrderData>& orderData);
  void OnCompleteOrderError();
  void UpdateOrderCallback(const std::shared_ptr<OrderData>& orderData, int32_t maxPrice, int32_t minPrice);
  void OnSellSuccess();
  void OpenWallet();
  void GotoWallet() { OpenWallet(); }
  void GotoBuyQM();
  void Tracking(const std::shared_ptr<OrderData>&) {}

  // ---- the cooldown and the filter perk
  float MarketRefreshRemaining() const;
  bool CanRequestMarketRefresh();
  bool HasMarketFilterAccess() const;
  bool EnsureMarketFilterAccess();
  void RefreshMarketCooldownPresentation();
  void ShowMarketRefreshCooldown();
  void ShowMarketFilterError(MarketQueryStatus status);

  // The local player object of this engine context; null before one exists.
  static PlayerBehavior* LocalPlayerBehavior();
  bool HasFilterSession() const { return hasFilterSession_; }

 protected:
  platform::Routine OnInitialize() override;
  void CachingUIElementType() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnUpdate() override;
  void OnClosed() override;
  void OnDestroy() override;

 private:
  void InitializeMarketFilters();
  void OpenMarketFiltersSession();
  void CloseMarketFiltersSession();
  bool IsSessionPlayer() const;
  void QueueFilteredOrders(int32_t tab, int32_t page, bool myOrders, bool apply, bool opening, bool paging);
  platform::Routine SendFilteredOrders(int32_t id);
  void RenderMarketOrderPage(const MarketOrderPage& result, bool myOrders);
  void ReloadUI(const OrderList* orderDatas);
  platform::Routine ShowOrdersOnceWalletArrives(OrderList orderDatas, int32_t tab);
  void ShowOverlay(bool shown);
  void SetListInteractable(bool on);
  void CloseDetailPanels();
  void ShowModeAndPage();
  // "of " and the page count, never below the page shown.
  void ShowPageCount(int32_t pageCount);
  void SetTabStrip(int32_t tab);
  void HideFilterPanel();
  void StopSend();
  bool IsMarketClosedByConfig() const;
  std::shared_ptr<const GameDataConfig> Config() const;

  // Runs `action` once the wallet PIN is known: at once with a PIN entered or none set (after the
  // confirmation `dialog`, or `noPinDialog` for an account without a PIN), else after the PIN window.
  void ConfirmPaidAction(int32_t dialog, int32_t noPinDialog, std::function<void()> action);
  int32_t QMBalance() const;
  int32_t ListingFee(int32_t price, const OrderData& order) const;
  void BindOrderPanels();
  void SubscribeOrderReplies();
  void UnsubscribeOrderReplies();

  int orderCompleted_ = 0, orderUpdated_ = 0, orderSold_ = 0;  // subscription ids
  bool hasFilterSession_ = false;
  int ordersReceived_ = 0, automaticReceived_ = 0, configReceived_ = 0;  // subscription ids
  std::vector<std::pair<platform::Ref<platform::Button>, platform::UIListenerId>> buttonListeners_;
  platform::UIListenerId tabListener_, pageListener_, priceListener_;
};
