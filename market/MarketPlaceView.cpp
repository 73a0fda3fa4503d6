#include "market/MarketPlaceView.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>

#include "characters/PlayerBehavior.h"
#include "core/log/BattleManagerLog.h"
#include "core/storage/LocalPrefs.h"
#include "core/utils/Numeric.h"
#include "data/ports/IDataHub.h"
#include "data/ports/INoticeManager.h"
#include "data/records/Item.h"
#include "data/records/WalletData.h"
#include "events/IngameNotifyManager.h"
#include "events/NotificationRequest.h"
#include "events/ports/ISession.h"
#include "market/MarketCommands.h"
#include "market/MarketFilterPanel.h"
#include "market/MarketPlaceItemUi.h"
#include "market/MarketRefreshState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/Selectable.h"
#include "session/ClientManager.h"
#include "ui/TabButtonUI.h"
#include "ui/UIExtension.h"
#include "ui/UIManager.h"
#include "ui/assets/UIRes.h"
#include "ui/widgets/TabsUI.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::GameLogType;
using BM::MarketQueryStatus;

namespace {

ISession* MarketSession() { return platform::Service<ISession>::Get(); }

std::string MarketViewDialog(int32_t id) { return MarketFilterPanel::DialogText(id); }

void ShowMarketNotification(const std::shared_ptr<const NotificationRequest>& request) {
  if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) return notices->Notify(request);
  // Without the notice manager the plain notice port shows what it can.
  INoticeManager* notices = platform::Service<INoticeManager>::Get();
  if (!notices) return;
  if (request->Channel() == NotificationChannel::Toast)
    notices->Toast(request->Message());
  else
    notices->Notify(request->Message(), request->OkAction(), request->CancelAction());
}

void MarketToast(const std::string& text) {
  if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) return notices->OnToastView(text);
  if (INoticeManager* notices = platform::Service<INoticeManager>::Get()) notices->Toast(text);
}

void MarketNotice(int32_t dialogId) {
  if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) return notices->Notify(dialogId);
  if (INoticeManager* notices = platform::Service<INoticeManager>::Get())
    notices->Notify(MarketViewDialog(dialogId), {}, {});
}

float MarketUnscaledNow() { return platform::Time::unscaledTime(); }

// The tab strip's guard this window installs; told apart from any other by its type.
struct MarketTabGuard {
  MarketPlaceView* view;
  bool operator()(int index) const { return view->CanChangeMarketTab(index); }
};

bool IsMarketOwnTabGuard(const std::function<bool(int)>& guard, const MarketPlaceView* view) {
  const MarketTabGuard* installed = guard.target<MarketTabGuard>();
  return installed && installed->view == view;
}
double MarketRealNow() { return platform::Time::realtimeSinceStartupAsDouble(); }

}  // namespace

MarketPlaceView::MarketPlaceView() {
  // The time-out, the cooldown and the send spacing are watched every frame.
  updatePerSecond = 0;
}

// ---- lifecycle

platform::Routine MarketPlaceView::OnInitialize() {
  localOrderDatas[ItemTab] = OrderList();
  localOrderDatas[IngredientTab] = OrderList();
  for (std::size_t i = 0; i < itemUIs.size(); ++i) {
    MarketPlaceItemUi* cell = itemUIs[i].get();
    if (!cell) continue;
    cell->index = static_cast<int32_t>(i);
    cell->OnClick = [this](std::shared_ptr<Equipment> equipment) { OnClickItem(std::move(equipment)); };
    cell->OnClickIndex = [this](int32_t index) { OnClickIndex(index); };
    cell->ClearAndDeActive();
  }
  getAllOrders = true;
  if (platform::CanvasGroup* overlay = loading.get()) {
    overlay->gameObject().SetActive(true);
    UIExtension::DisableCanvas(overlay);
  }
  CloseDetailPanels();
  if (TabsUI* tabs = tabsUI.get()) {
    tabs->Initialize();
    tabs->OnTabChange.RemoveListener(tabListener_);
    tabListener_ = tabs->OnTabChange.AddListener([this](int index) { OnTabsChange(index); });
  }
  if (platform::InputField* field = currentPageText.get()) {
    field->onEndEdit.RemoveListener(pageListener_);
    pageListener_ = field->onEndEdit.AddListener([this](const std::string& text) { OnPageEndEdit(text); });
  }
  InitializeMarketFilters();
  const auto qm = UIRes::FindUIElement<BM::CurrencyID, platform::SpriteRef>(BM::CurrencyID::QMCoin);
  for (const auto& icon : iconQM)
    if (platform::Image* image = icon.get()) image->SetSprite(qm);
  co_return;
}

void MarketPlaceView::CachingUIElementType() {
  UIElementHost* host = uiElementHost.get();
  if (!host) return;
  if (!filterButton) filterButton = host->FindButton(UIElementType::Mode, 0);
  if (!contentFilterButton) contentFilterButton = host->FindButton(UIElementType::Mode, 1);
  if (!refreshButton) refreshButton = host->FindButtonUI(UIElementType::Refresh);
  if (!refreshCooldownText) refreshCooldownText = host->FindText(UIElementType::Time);
  if (!marketInput) marketInput = host->FindFadeGroup(UIElementType::View);
  if (!filterPanel)
    if (platform::GameObject* panel = host->FindSceneObject(UIElementType::Panel))
      filterPanel = panel->GetComponent<MarketFilterPanel>();
}

void MarketPlaceView::InitializeMarketFilters() {
  MarketFilterPanel* panel = filterPanel.get();
  if (!panel || !filterButton) {
    BattleManagerLog::Log(GameLogType::Error, "[MarketPlaceView] Missing registered MarketFilterPanel/filter button.");
    return;
  }
  for (auto& [button, id] : buttonListeners_)
    if (platform::Button* b = button.get()) b->onClick.RemoveListener(id);
  buttonListeners_.clear();
  const auto bind = [this](platform::Button* button, std::function<void()> action) {
    if (button) buttonListeners_.emplace_back(button, button->onClick.AddListener(std::move(action)));
  };
  bind(filterButton.get(), [this] { OnOpenMarketFilter(); });
  bind(contentFilterButton.get(), [this] { OnOpenMarketFilter(); });
  panel->Initialize([this] { ApplyMarketFilter(); }, [this] { CloseMarketFilter(); });
  if (TabButtonUI* refresh = refreshButton.get()) bind(refresh->uiButton.get(), [this] { OnRefreshMarket(); });
  if (TabsUI* tabs = tabsUI.get(); tabs && !IsMarketOwnTabGuard(tabs->CanChangeTab, this)) {
    previousMarketTabGuard = tabs->CanChangeTab;
    tabs->CanChangeTab = MarketTabGuard{this};
  }
}

void MarketPlaceView::OnDestroy() {
  CloseMarketFiltersSession();
  for (auto& [button, id] : buttonListeners_)
    if (platform::Button* b = button.get()) b->onClick.RemoveListener(id);
  buttonListeners_.clear();
  if (TabsUI* tabs = tabsUI.get()) {
    tabs->OnTabChange.RemoveListener(tabListener_);
    // Only our own guard is taken out; one installed after it stays.
    if (IsMarketOwnTabGuard(tabs->CanChangeTab, this)) tabs->CanChangeTab = previousMarketTabGuard;
  }
  if (platform::InputField* field = currentPageText.get()) field->onEndEdit.RemoveListener(pageListener_);
}

void MarketPlaceView::OnLoadDataUI(BaseViewParamRef param) {
  BaseView::OnLoadDataUI(std::move(param));
  CloseDefaultView();
  ShowOverlay(true);
  currentIndexItemUi = 0;
  if (platform::Text* text = listPrice.get()) {
    float fee = 1;
    if (ClientManager* session = ClientManager::Instance())
      fee = session->GetListingPrice(1, BM::EquipmentType::All, BM::RareType::Common);
    text->SetText(std::to_string(static_cast<int32_t>(fee)));
  }
  CloseDetailPanels();
  gameObject().SetActive(true);

  OpenMarketFiltersSession();
  if (MarketRefreshRemaining() <= 0) {
    getAllOrders = true;
    currentPage = 1;
  }
  currentPage = std::max(1, currentPage);
  ShowModeAndPage();
  RefreshMarketCooldownPresentation();
  QueueFilteredOrders(tabIndex, 1, !getAllOrders, false, true, false);
}

void MarketPlaceView::OnClosed() {
  CloseMarketFiltersSession();
  LoadDefaultView();
  BaseView::OnClosed();
  gameObject().SetActive(false);
}

// ---- the filter session

PlayerBehavior* MarketPlaceView::LocalPlayerBehavior() {
  platform::NetworkIdentity* local = platform::NetworkClient::localPlayer();
  return local ? local->GetComponent<PlayerBehavior>() : nullptr;
}

bool MarketPlaceView::IsSessionPlayer() const {
  PlayerBehavior* player = filterPlayer.get();
  return player && player == LocalPlayerBehavior();
}

std::shared_ptr<const BM::GameDataConfig> MarketPlaceView::Config() const {
  const BM::IDataHub* hub = battleManager();
  return hub && hub->HasGameDataConfig() ? hub->GetGameDataConfig() : nullptr;
}

void MarketPlaceView::OpenMarketFiltersSession() {
  CloseMarketFiltersSession();
  PlayerBehavior* player = LocalPlayerBehavior();
  if (!player) return;
  filterPlayer = player;
  hasFilterSession_ = true;
  ordersReceived_ = player->MarketOrdersReceived.Subscribe(
      [this](const std::shared_ptr<MarketOrderPage>& page) { ReceiveFilteredOrders(page); });
  automaticReceived_ = player->MarketAutomaticOrdersReceived.Subscribe(
      [this](const std::shared_ptr<MarketOrderPage>& page) { ReceiveAutomaticMarketOrders(page); });
  configReceived_ = player->MarketFilterConfigReceived.Subscribe(
      [this](const std::shared_ptr<GameDataConfig>& config) { ReceiveMarketFilterConfig(config); });

  const ISession* session = MarketSession();
  filterStorageKey =
      MarketFilterClientState::StorageKey(player->GetUserName(), session ? session->originalServer() : std::string());
  if (filterStorageKey != displayedMarketStorageKey) {
    cachedMarketRequestId = 0;
    displayedMarketStorageKey = filterStorageKey;
    localOrderDatas[ItemTab] = OrderList();
    localOrderDatas[IngredientTab] = OrderList();
    currentPage = 1;
    getAllOrders = true;
  }
  // Within the cooldown the server may still push pages of the cached query.
  if (MarketRefreshRemaining() > 0) visibleMarketRequestId = cachedMarketRequestId;
  const auto config = Config();
  storedMarketFilters = LocalPrefs::Load<platform::Str>(filterStorageKey, platform::Str("")).str();
  restoreFiltersAfterConfig = !config;
  filterState->Restore(storedMarketFilters, config ? config->marketFilters.get() : nullptr);
}

void MarketPlaceView::CloseMarketFiltersSession() {
  if (PlayerBehavior* player = filterPlayer.get()) {
    player->MarketOrdersReceived.Unsubscribe(ordersReceived_);
    player->MarketAutomaticOrdersReceived.Unsubscribe(automaticReceived_);
    player->MarketFilterConfigReceived.Unsubscribe(configReceived_);
  }
  ordersReceived_ = automaticReceived_ = configReceived_ = 0;
  filterPlayer = nullptr;
  hasFilterSession_ = false;
  visibleMarketRequestId = 0;
  filterStorageKey.clear();
  storedMarketFilters.clear();
  restoreFiltersAfterConfig = false;
  awaitingFilterConfig = false;
  pendingMarketOpening = false;
  pendingMarketPaging = false;
  filterState->CancelPending();
  StopSend();
  HideFilterPanel();
  SetListInteractable(true);
}

// ---- requests

void MarketPlaceView::QueueFilteredOrders(int32_t tab, int32_t page, bool myOrders, bool apply, bool opening,
                                          bool paging) {
  if (!IsOpen() || !hasFilterSession_ || !IsSessionPlayer()) return;
  if (opening || paging) {
    if (filterState->PendingId != 0) return;
  } else if (!CanRequestMarketRefresh()) {
    return;
  }
  if (UIManager* ui = UIManager::instance(); ui && ui->IsMarketVietnamBlocked())
    return MarketNotice(RegionClosedDialog);
  const int32_t id = filterState->BeginQuery(tab, page, myOrders, apply);
  pendingMarketOpening = opening;
  pendingMarketPaging = paging;
  if (!HasMarketFilterAccess()) filterState->SuppressPendingFilters();
  StopSend();
  ShowOverlay(true);
  SetListInteractable(false);
  CloseDetailPanels();
  if (MarketFilterPanel* panel = filterPanel.get(); panel && panel->IsOpen()) panel->SetBusy(true);
  filterDeadline = MarketUnscaledNow() + RequestTimeoutSeconds;
  filterSend = StartCoroutine(SendFilteredOrders(id));
}

platform::Routine MarketPlaceView::SendFilteredOrders(int32_t id) {
  const float wait = lastFilterSendTime + SendSpacingSeconds - MarketUnscaledNow();
  if (wait > 0) co_yield platform::WaitForSecondsRealtime{wait};
  if (!IsOpen() || !IsSessionPlayer() || id != filterState->PendingId) {
    filterSend = {};
    co_return;
  }
  lastFilterSendTime = MarketUnscaledNow();
  if (!HasMarketFilterAccess()) {
    filterState->SuppressPendingFilters();
    if (MarketFilterPanel* panel = filterPanel.get(); panel && panel->IsOpen()) HideFilterPanel();
  }
  if (!pendingMarketOpening && !pendingMarketPaging) {
    const auto config = Config();
    const float seconds = config ? config->MarketRefreshCooldownSeconds : MarketRefreshState::DefaultCooldownSeconds;
    MarketRefreshClientClock::Observe(filterStorageKey, MarketRefreshState::Duration(seconds), MarketRealNow());
  }
  RefreshMarketCooldownPresentation();
  PlayerBehavior* player = filterPlayer.get();
  const MarketFilterPreferences* filters = filterState->PendingFilters.get();
  const bool isItem = filterState->PendingTab == ItemTab;
  const ISession* session = MarketSession();
  const int32_t token = session ? session->GetApiToken() : player->GetApiToken();
  if (pendingMarketOpening)
    MarketCommands::RequestOpenMarketOrders(*player, id, isItem, filterState->PendingMyOrders,
                                            filters ? filters->item.get() : nullptr,
                                            filters ? filters->ingredient.get() : nullptr, token);
  else
    MarketCommands::RequestGetFilteredOrders(*player, id, filterState->PendingPage, isItem,
                                             filterState->PendingMyOrders, filters ? filters->item.get() : nullptr,
                                             filters ? filters->ingredient.get() : nullptr, token);
  filterSend = {};
}

void MarketPlaceView::StopSend() {
  if (filterSend) StopCoroutine(filterSend);
  filterSend = {};
}

// ---- answers

void MarketPlaceView::ReceiveFilteredOrders(const std::shared_ptr<MarketOrderPage>& result) {
  if (!IsOpen() || !IsSessionPlayer() || !result || !filterState->IsCurrent(result.get())) return;
  MarketRefreshClientClock::Observe(filterStorageKey, result->refreshCooldownRemaining, MarketRealNow());
  const bool applied = filterState->PendingApply;
  const bool myOrders = filterState->PendingMyOrders;
  filterState->Accept(result.get());
  pendingMarketOpening = false;
  pendingMarketPaging = false;
  ShowOverlay(false);
  SetListInteractable(true);
  if (MarketFilterPanel* panel = filterPanel.get()) panel->SetBusy(false);
  RefreshMarketCooldownPresentation();
  if (result->status != MarketQueryStatus::Success) {
    SetTabStrip(tabIndex);
    ShowMarketFilterError(result->status);
    return;
  }
  visibleMarketRequestId = cachedMarketRequestId = result->requestId;
  if (applied) {
    try {
      LocalPrefs::Save<platform::Str>(filterStorageKey, platform::Str(filterState->Applied->ToJson()));
    } catch (const std::exception&) {
      BattleManagerLog::Log(GameLogType::Warning, "[MarketPlaceView] Could not save local filter preferences.");
    }
    HideFilterPanel();
  }
  RenderMarketOrderPage(*result, myOrders);
}

void MarketPlaceView::ReceiveAutomaticMarketOrders(const std::shared_ptr<MarketOrderPage>& result) {
  if (!IsOpen() || !IsSessionPlayer() || filterState->PendingId != 0 || !result) return;
  if (visibleMarketRequestId == 0 || result->requestId != visibleMarketRequestId) return;
  if (result->isItem != (tabIndex == ItemTab) || result->status != MarketQueryStatus::Success) return;
  MarketRefreshClientClock::Observe(filterStorageKey, result->refreshCooldownRemaining, MarketRealNow());
  RenderMarketOrderPage(*result, result->isMyOrder);
  RefreshMarketCooldownPresentation();
}

void MarketPlaceView::RenderMarketOrderPage(const MarketOrderPage& result, bool myOrders) {
  SetTabStrip(result.isItem ? ItemTab : IngredientTab);
  getAllOrders = !myOrders;
  currentPage = result.page;
  maxPages[static_cast<std::size_t>(tabIndex)] = result.totalPages;
  ShowModeAndPage();
  localOrderDatas[tabIndex] = result.orders.IsNull() ? OrderList() : result.orders;
  currentIndexItemUi = 0;
  currentEquipmentId = nullptr;
  ReloadUI(&localOrderDatas[tabIndex]);
}

void MarketPlaceView::ReloadUI(const OrderList* orderDatas) {
  std::size_t next = 0;
  if (orderDatas) {
    for (std::size_t i = 0; i < itemUIs.size() && i < orderDatas->size(); ++i) {
      const auto& order = (*orderDatas)[i];
      if (!order || (order->orderState != BM::OrderState::Active && order->orderState != BM::OrderState::Ready))
        continue;
      if (MarketPlaceItemUi* cell = itemUIs[next].get()) {
        const ISession* session = MarketSession();
        cell->LoadData(order, session ? session->userName() : std::string());
      }
      ++next;
    }
  }
  for (std::size_t i = next; i < itemUIs.size(); ++i)
    if (MarketPlaceItemUi* cell = itemUIs[i].get()) cell->ClearAndDeActive();
  ShowOverlay(false);
}

void MarketPlaceView::GetOrdersCallback(OrderList orderDatas, int32_t totalPage, bool isItem) {
  if (hasFilterSession_ || !IsOpen()) return;
  const int32_t tab = isItem ? ItemTab : IngredientTab;
  maxPages[static_cast<std::size_t>(tab)] = totalPage;
  if (platform::Text* text = maxPageText.get()) text->SetText("of " + std::to_string(totalPage));
  StartCoroutine(ShowOrdersOnceWalletArrives(std::move(orderDatas), tab));
}

platform::Routine MarketPlaceView::ShowOrdersOnceWalletArrives(OrderList orderDatas, int32_t tab) {
  platform::WaitUntil wallet{[] {
    const ClientManager* session = ClientManager::Instance();
    return session && session->myWalletData && !session->myWalletData->address.empty();
  }};
  co_yield std::move(wallet);
  localOrderDatas[tab] = std::move(orderDatas);
  ReloadUI(&localOrderDatas[tab]);
}

// ---- refresh, tabs, mode and pages

bool MarketPlaceView::IsMarketClosedByConfig() const {
  const auto config = Config();
  return config && !config->canCheckMarket;
}

void MarketPlaceView::OnRefreshMarket() {
  if (!CanRequestMarketRefresh()) return;
  if (UIManager* ui = UIManager::instance(); ui && ui->IsMarketVietnamBlocked()) {
    ShowOverlay(false);
    return MarketNotice(RegionClosedDialog);
  }
  if (IsMarketClosedByConfig()) {
    ShowOverlay(false);
    return MarketNotice(MarketClosedDialog);
  }
  QueueFilteredOrders(tabIndex, currentPage, !getAllOrders, false, false, false);
}

void MarketPlaceView::OnTabsChange(int index) {
  if (index >= 2 || index < 0 || changingMarketTab) return;
  if (!IsOpen()) {
    tabIndex = index;
    return;
  }
  if (CanRequestMarketRefresh()) QueueFilteredOrders(index, 1, !getAllOrders, false, false, false);
}

bool MarketPlaceView::CanChangeMarketTab(int index) {
  if (changingMarketTab || !IsOpen()) return true;
  if (previousMarketTabGuard && !previousMarketTabGuard(index)) return false;
  return CanRequestMarketRefresh();
}

void MarketPlaceView::OnClickGetMyOrders() {
  if (!CanRequestMarketRefresh()) return;
  if (UIManager* ui = UIManager::instance(); ui && ui->IsMarketVietnamBlocked())
    return MarketNotice(RegionClosedDialog);
  if (!getAllOrders) return QueueFilteredOrders(tabIndex, 1, false, false, false, false);
  if (IsMarketClosedByConfig()) return MarketNotice(MarketClosedDialog);
  QueueFilteredOrders(tabIndex, 1, true, false, false, false);
}

void MarketPlaceView::OnClickMovePage(int32_t value) {
  const int32_t last = std::max(1, maxPages[static_cast<std::size_t>(tabIndex)]);
  const int64_t wanted = static_cast<int64_t>(currentPage) + value;
  const auto target = static_cast<int32_t>(std::clamp<int64_t>(wanted, 1, last));
  if (target != currentPage) QueueFilteredOrders(tabIndex, target, !getAllOrders, false, false, true);
}

void MarketPlaceView::OnPageEndEdit(const std::string& value) {
  int64_t number = 0;
  const char* end = value.data() + value.size();
  const auto parsed = std::from_chars(value.data(), end, number);
  if (!value.empty() && parsed.ec == std::errc() && parsed.ptr == end) {
    const int32_t last = std::max(1, maxPages[static_cast<std::size_t>(tabIndex)]);
    const auto target = static_cast<int32_t>(std::clamp<int64_t>(number, 1, last));
    if (target != currentPage) QueueFilteredOrders(tabIndex, target, !getAllOrders, false, false, true);
  }
  // The new page shows once its answer arrives.
  if (platform::InputField* field = currentPageText.get()) field->SetTextWithoutNotify(std::to_string(currentPage));
}

void MarketPlaceView::OnClickItem(std::shared_ptr<Equipment> equipment) {
  currentEquipmentId = equipment ? equipment->id : platform::Str(nullptr);
}

void MarketPlaceView::OnClickIndex(int32_t index) { currentIndexItemUi = index; }

// ---- the cooldown

float MarketPlaceView::MarketRefreshRemaining() const {
  return MarketRefreshClientClock::Remaining(filterStorageKey, MarketRealNow());
}

void MarketPlaceView::RefreshMarketCooldownPresentation() {
  const float remaining = MarketRefreshRemaining();
  const bool cooling = remaining > 0;
  if (TabButtonUI* refresh = refreshButton.get()) {
    if (platform::Button* button = refresh->uiButton.get())
      button->SetInteractable(!cooling && filterState->PendingId == 0);
    const UIResourceDatabase* db = UIRes::DB();
    const std::size_t entry = cooling ? 1 : 0;
    if (platform::Image* image = refresh->uiImage.get(); image && db && entry < db->refreshIcon.size())
      image->SetSprite(db->refreshIcon[entry]);
  }
  if (platform::Text* text = refreshCooldownText.get()) {
    if (text->gameObject().activeSelf() != cooling) text->gameObject().SetActive(cooling);
    if (cooling) {
      text->SetText(std::to_string(static_cast<int64_t>(std::ceil(remaining))) + "s");
      text->SetColor(refreshCooldownTextColor);
    }
  }
}

void MarketPlaceView::ShowMarketRefreshCooldown() {
  const auto seconds = std::max<int64_t>(1, static_cast<int64_t>(std::ceil(MarketRefreshRemaining())));
  MarketToast(KDR::Numeric::FormatText(MarketViewDialog(CooldownDialog), seconds));
}

bool MarketPlaceView::CanRequestMarketRefresh() {
  if (filterState->PendingId != 0) return false;
  if (MarketRefreshRemaining() <= 0) return true;
  ShowMarketRefreshCooldown();
  return false;
}

void MarketPlaceView::ShowMarketFilterError(MarketQueryStatus status) {
  if (status == MarketQueryStatus::RateLimited) return ShowMarketRefreshCooldown();
  const int32_t dialog = status == MarketQueryStatus::InvalidFilter ? InvalidFilterDialog : FilterErrorDialog;
  ShowMarketNotification(std::make_shared<NotificationRequest>(
      NotificationChannel::Toast, MarketViewDialog(dialog), nullptr, nullptr, nullptr,
      platform::Str("market-filter-error"), 0, 0.0f, NotificationQueuePolicy::DropDuplicate));
}

// ---- the frame

void MarketPlaceView::OnUpdate() {
  RefreshMarketCooldownPresentation();
  if (hasFilterSession_ && !IsSessionPlayer()) {
    CloseMarketFiltersSession();
    ShowOverlay(false);
    return;
  }
  if ((!awaitingFilterConfig && filterState->PendingId == 0) || MarketUnscaledNow() < filterDeadline) return;
  const bool wasAwaitingConfig = awaitingFilterConfig;
  awaitingFilterConfig = false;
  filterState->CancelPending();
  pendingMarketOpening = pendingMarketPaging = false;
  StopSend();
  ShowOverlay(false);
  SetListInteractable(true);
  if (MarketFilterPanel* panel = filterPanel.get()) panel->SetBusy(false);
  if (wasAwaitingConfig) HideFilterPanel();
  ShowMarketFilterError(MarketQueryStatus::Unavailable);
}

// ---- the filter panel

bool MarketPlaceView::HasMarketFilterAccess() const {
  const ISession* session = MarketSession();
  return session && session->GetVipStatValue(BM::VipBonusType::FilterMarket) > 0;
}

bool MarketPlaceView::EnsureMarketFilterAccess() {
  if (HasMarketFilterAccess()) return true;
  if (!IngameNotifyManager::Instance() && !platform::Service<INoticeManager>::Get()) return false;
  const int32_t generation = filterPanelGeneration;
  PlayerBehavior* player = filterPlayer.get();
  platform::Ref<MarketPlaceView> self(this);
  platform::Ref<PlayerBehavior> noted(player);
  auto offer = [self, generation, noted] {
    MarketPlaceView* view = self.get();
    if (!view || !view->IsOpen() || view->filterPanelGeneration != generation) return;
    if (!noted.get() || noted.get() != view->filterPlayer.get() || !view->IsSessionPlayer()) return;
    if (UIManager* ui = UIManager::instance())
      ui->NavigationToBuyAuto(view, static_cast<int32_t>(BM::VipBonusType::FilterMarket));
  };
  ShowMarketNotification(std::make_shared<NotificationRequest>(
      NotificationChannel::Modal, MarketViewDialog(UnlockFilterDialog), std::move(offer), [] {}, nullptr,
      platform::Str("market-filter-unlock"), 0, 0.0f, NotificationQueuePolicy::DropDuplicate));
  return false;
}

void MarketPlaceView::OnOpenMarketFilter() {
  MarketFilterPanel* panel = filterPanel.get();
  if (!IsOpen() || !hasFilterSession_ || !panel || filterState->PendingId != 0 || awaitingFilterConfig) return;
  if (!EnsureMarketFilterAccess()) return;
  ++filterPanelGeneration;
  panel->Open(tabIndex);
  panel->SetBusy(true);
  awaitingFilterConfig = true;
  filterDeadline = MarketUnscaledNow() + RequestTimeoutSeconds;
  if (PlayerBehavior* player = filterPlayer.get()) {
    const ISession* session = MarketSession();
    player->RequestGetGameDataConfig(session ? session->GetApiToken() : player->GetApiToken());
  }
}

void MarketPlaceView::ReceiveMarketFilterConfig(const std::shared_ptr<GameDataConfig>& config) {
  if (!IsOpen() || !awaitingFilterConfig || !IsSessionPlayer()) return;
  awaitingFilterConfig = false;
  MarketFilterPanel* panel = filterPanel.get();
  if (!EnsureMarketFilterAccess()) return HideFilterPanel();
  if (!config) {
    HideFilterPanel();
    return ShowMarketFilterError(MarketQueryStatus::Unavailable);
  }
  if (restoreFiltersAfterConfig) {
    filterState->Restore(storedMarketFilters, config->marketFilters.get());
    restoreFiltersAfterConfig = false;
  } else {
    filterState->BeginDraft(config->marketFilters.get());
  }
  if (panel) {
    panel->Render(config->marketFilters.get(), filterState);
    panel->SetBusy(false);
  }
}

void MarketPlaceView::ApplyMarketFilter() {
  if (!IsOpen() || awaitingFilterConfig || filterState->PendingId != 0) return;
  if (!EnsureMarketFilterAccess()) return HideFilterPanel();
  const MarketFilterPanel* panel = filterPanel.get();
  QueueFilteredOrders(panel ? panel->CurrentTab() : tabIndex, 1, !getAllOrders, true, false, false);
}

void MarketPlaceView::CloseMarketFilter() {
  if (awaitingFilterConfig || filterState->PendingId != 0) return;
  if (!filterState->IsDirty()) return HideFilterPanel();
  const int32_t generation = filterPanelGeneration;
  platform::Ref<MarketPlaceView> self(this);
  const auto still = [self, generation]() -> MarketPlaceView* {
    MarketPlaceView* view = self.get();
    return view && view->IsOpen() && view->filterPanelGeneration == generation ? view : nullptr;
  };
  ShowMarketNotification(std::make_shared<NotificationRequest>(
      NotificationChannel::Modal, MarketViewDialog(SaveDraftDialog),
      [still] {
        if (MarketPlaceView* view = still()) view->ApplyMarketFilter();
      },
      [still] {
        if (MarketPlaceView* view = still()) view->HideFilterPanel();
      },
      nullptr, platform::Str("market-filter-save"), 0, 0.0f, NotificationQueuePolicy::DropDuplicate));
}

void MarketPlaceView::HideFilterPanel() {
  // Every hide moves the generation on, so notice actions of the panel that was shown do nothing.
  ++filterPanelGeneration;
  if (MarketFilterPanel* panel = filterPanel.get()) panel->Hide();
}

// ---- small helpers

void MarketPlaceView::ShowOverlay(bool shown) {
  platform::CanvasGroup* overlay = loading.get();
  if (!overlay) return;
  if (shown)
    UIExtension::EnableCanvas(overlay);
  else
    UIExtension::DisableCanvas(overlay);
}

void MarketPlaceView::SetListInteractable(bool on) {
  if (platform::CanvasGroup* list = marketInput.get()) list->SetInteractable(on);
}

void MarketPlaceView::CloseDetailPanels() {
  for (platform::GameObject* panel : {itemInfoUiOther.get(), itemViewMyOrder.get()})
    if (panel && panel->activeSelf()) panel->SetActive(false);
}

void MarketPlaceView::ShowModeAndPage() {
  if (platform::Text* text = getOrderMode.get())
    text->SetText(MarketViewDialog(getAllOrders ? AllOrdersDialog : MyOrdersDialog));
  if (platform::InputField* field = currentPageText.get()) field->SetTextWithoutNotify(std::to_string(currentPage));
  if (platform::Text* text = maxPageText.get())
    text->SetText("of " + std::to_string(maxPages[static_cast<std::size_t>(tabIndex)]));
}

void MarketPlaceView::SetTabStrip(int32_t tab) {
  changingMarketTab = true;
  tabIndex = tab;
  if (TabsUI* tabs = tabsUI.get(); tabs && tabs->IsValidTabIndex(tab) && tabs->Current() != tab) tabs->SetTab(tab);
  changingMarketTab = false;
}
