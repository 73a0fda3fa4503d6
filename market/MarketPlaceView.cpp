/*
 * Runs the market window: it asks the server for a page of orders, shows the answer in the cells,
 * and sends buy, cancel and price requests for the selected order. A query is recorded as pending
 * in filterState by QueueFilteredOrders, sent by the SendFilteredOrders coroutine, and ended by
 * ReceiveFilteredOrders or by the time-out in OnUpdate. The session opened by
 * OpenMarketFiltersSession must exist before a query is taken. While the window is open, the tab,
 * page and mode follow the rendered answer rather than the tap. Paid actions look their order up
 * again after the player confirms.
 */
#include "market/MarketPlaceView.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>

#include "characters/PlayerBehavior.h"
#include "core/log/BattleManagerLog.h"
#include "core/storage/LocalPrefs.h"
#include "core/time/DataUtilsDuration.h"
#include "core/time/DataUtilsTime.h"
#include "core/utils/Numeric.h"
#include "data/ports/IDataHub.h"
#include "data/ports/INoticeManager.h"
#include "data/records/Item.h"
#include "data/records/WalletData.h"
#include "events/ClientCurrencyManager.h"
#include "events/IngameNotifyManager.h"
#include "events/NotificationRequest.h"
#include "events/ports/ISession.h"
#include "items/actions/LootReplies.h"
#include "market/MarketCommands.h"
#include "market/MarketFilterPanel.h"
#include "market/MarketPlaceItemUi.h"
#include "market/MarketRefreshState.h"
#include "market/VaultCommands.h"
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
#include "ui/ports/IWalletWindow.h"
#include "ui/widgets/TabsUI.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::GameLogType;
using BM::MarketQueryStatus;

namespace {

ISession* MarketSession() { return platform::Service<ISession>::Get(); }

std::string MarketViewDialog(int32_t id) { return MarketFilterPanel::DialogText(id); }

// The request must not be null, because the fallback reads its channel and message. The plain port
// receives the text and the two actions but not the request's key or its duplicate policy.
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

// Clock of the request deadline and of the spacing between sends. The cooldown runs on
// MarketRealNow instead, so values of the two must not be mixed.
float MarketUnscaledNow() { return platform::Time::unscaledTime(); }

// The tab strip's guard this window installs; told apart from any other by its type.
struct MarketTabGuard {
  MarketPlaceView* view;
  bool operator()(int index) const { return view->CanChangeMarketTab(index); }
};

// target() gives null when the function is empty or holds another type. The view is compared too,
// so the guard of a different market window does not count as ours.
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
    // The cell hands this number back on a tap, and OnClickNextView uses it to step to a
    // neighbour, so it has to equal the cell's position in itemUIs.
    cell->index = static_cast<int32_t>(i);
    cell->OnClick = [this](std::shared_ptr<Equipment> equipment) { OnClickItem(std::move(equipment)); };
    cell->OnClickIndex = [this](int32_t index) { OnClickIndex(index); };
    cell->ClearAndDeActive();
  }
  getAllOrders = true;
  // The overlay's object stays active from here on; ShowOverlay switches just its canvas, which
  // would show nothing on an inactive object.
  if (platform::CanvasGroup* overlay = loading.get()) {
    overlay->gameObject().SetActive(true);
    UIExtension::DisableCanvas(overlay);
  }
  CloseDetailPanels();
  if (TabsUI* tabs = tabsUI.get()) {
    tabs->Initialize();
    // The earlier listener id is removed first, so a second initialization does not leave two
    // listeners that would handle one tab change twice.
    tabs->OnTabChange.RemoveListener(tabListener_);
    tabListener_ = tabs->OnTabChange.AddListener([this](int index) { OnTabsChange(index); });
  }
  if (platform::InputField* field = currentPageText.get()) {
    field->onEndEdit.RemoveListener(pageListener_);
    pageListener_ = field->onEndEdit.AddListener([this](const std::string& text) { OnPageEndEdit(text); });
  }
  InitializeMarketFilters();
  SubscribeOrderReplies();
  // The coin sprite is looked up once and shared by the icons in iconQM.
  const auto qm = UIRes::FindUIElement<BM::CurrencyID, platform::SpriteRef>(BM::CurrencyID::QMCoin);
  for (const auto& icon : iconQM)
    if (platform::Image* image = icon.get()) image->SetSprite(qm);
  co_return;
}

// Fills in the references that are still empty from the element host; one that is already set
// wins. The two filter buttons share the type Mode and differ by their index, 0 and 1.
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
  BindOrderPanels();
}

// Binds the filter and refresh buttons and installs the tab guard. Without the panel or the filter
// button it stops before anything is bound, so the refresh button gets no listener either.
void MarketPlaceView::InitializeMarketFilters() {
  MarketFilterPanel* panel = filterPanel.get();
  if (!panel || !filterButton) {
    BattleManagerLog::Log(GameLogType::Error, "[MarketPlaceView] Missing registered MarketFilterPanel/filter button.");
    return;
  }
  // Listeners of an earlier call go first; otherwise one press would run its action twice.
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
  // Our own guard must not be saved as the previous one: CanChangeMarketTab asks the previous
  // guard, so it would then call itself without end.
  if (TabsUI* tabs = tabsUI.get(); tabs && !IsMarketOwnTabGuard(tabs->CanChangeTab, this)) {
    previousMarketTabGuard = tabs->CanChangeTab;
    tabs->CanChangeTab = MarketTabGuard{this};
  }
}

// The button, tab and input listeners capture a plain pointer to this window, so they have to be
// taken off before it goes. The session is closed first, while filterPlayer can still be reached
// for unsubscribing.
void MarketPlaceView::OnDestroy() {
  CloseMarketFiltersSession();
  UnsubscribeOrderReplies();
  if (platform::InputField* field = newPrice.get()) field->onValueChanged.RemoveListener(priceListener_);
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

// Prepares the window before the opening query: old detail panels are closed, the session is
// opened, then the mode, page and cooldown are shown.
void MarketPlaceView::OnLoadDataUI(BaseViewParamRef param) {
  BaseView::OnLoadDataUI(std::move(param));
  CloseDefaultView();
  ShowOverlay(true);
  currentIndexItemUi = 0;
  // Shows the fee for a price of 1 with the general type and rarity, since no order is selected
  // yet. The cast drops the fraction, so 1.8 shows as 1.
  if (platform::Text* text = listPrice.get()) {
    float fee = 1;
    if (ClientManager* session = ClientManager::Instance())
      fee = session->GetListingPrice(1, BM::EquipmentType::All, BM::RareType::Common);
    text->SetText(std::to_string(static_cast<int32_t>(fee)));
  }
  CloseDetailPanels();
  gameObject().SetActive(true);

  // The session comes before the cooldown is read, because the cooldown is looked up under the
  // storage key that the session sets.
  OpenMarketFiltersSession();
  // Once the cooldown has run out the window starts over with everyone's orders on page 1. Within
  // it, the mode and page of the last visit are kept.
  if (MarketRefreshRemaining() <= 0) {
    getAllOrders = true;
    currentPage = 1;
  }
  currentPage = std::max(1, currentPage);
  ShowModeAndPage();
  RefreshMarketCooldownPresentation();
  // The opening flag lets this query through during a cooldown. The myOrders argument is the
  // reverse of getAllOrders.
  QueueFilteredOrders(tabIndex, 1, !getAllOrders, false, true, false);
}

// The session ends before the base class closes the view, so a page that arrives late finds no
// subscriber. displayedMarketStorageKey is kept, which lets the next opening recognise the same
// account.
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

// Turns false when the local player object is destroyed or replaced, even though hasFilterSession_
// is still set. OnUpdate then closes the session, and until that happens requests and answers are
// dropped here.
bool MarketPlaceView::IsSessionPlayer() const {
  PlayerBehavior* player = filterPlayer.get();
  return player && player == LocalPlayerBehavior();
}

// Null means that no configuration has arrived. Callers go on without it: the market counts as
// open, buying is not held back here, and the default cooldown length is used.
std::shared_ptr<const BM::GameDataConfig> MarketPlaceView::Config() const {
  const BM::IDataHub* hub = battleManager();
  return hub && hub->HasGameDataConfig() ? hub->GetGameDataConfig() : nullptr;
}

// Ties the window to the current local player: subscribes to its answers, then restores the
// filters saved for this user and server. Without a local player no session is opened, and
// QueueFilteredOrders then drops its calls.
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
  // Another user or server has taken over, so the cached lists, the page and the request id of the
  // former one must not show. With the same key they survive closing and reopening the window.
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
  // Without settings the saved filters cannot be checked against the options yet. Their text stays
  // in storedMarketFilters, and ReceiveMarketFilterConfig restores them again once the settings
  // arrive.
  restoreFiltersAfterConfig = !config;
  filterState->Restore(storedMarketFilters, config ? config->marketFilters.get() : nullptr);
}

// Undoes OpenMarketFiltersSession and drops whatever was still awaited. It may run with no session
// open, as it does at the start of each opening: filterPlayer is null then, so nothing is
// unsubscribed.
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
  // With the pending query cancelled, StopSend also ends a coroutine that is still waiting for its
  // send time, so the dropped query does not go out later.
  filterState->CancelPending();
  StopSend();
  HideFilterPanel();
  // The list was locked when the query was queued. Its answer will not be handled any more, so the
  // lock has to be lifted here.
  SetListInteractable(true);
}

// ---- requests

void MarketPlaceView::QueueFilteredOrders(int32_t tab, int32_t page, bool myOrders, bool apply, bool opening,
                                          bool paging) {
  // Entry point of the market queries. Nothing has changed up to BeginQuery, so a call refused by
  // one of these checks leaves the earlier state as it was.
  if (!IsOpen() || !hasFilterSession_ || !IsSessionPlayer()) return;
  // Opening and paging are free of the cooldown and wait just for a pending query to end. Other
  // queries go through CanRequestMarketRefresh, which also tells the player how long is left.
  if (opening || paging) {
    if (filterState->PendingId != 0) return;
  } else if (!CanRequestMarketRefresh()) {
    return;
  }
  if (UIManager* ui = UIManager::instance(); ui && ui->IsMarketVietnamBlocked())
    return MarketNotice(RegionClosedDialog);
  // The id ties the send coroutine and the answer to this query; both compare it before they act.
  const int32_t id = filterState->BeginQuery(tab, page, myOrders, apply);
  pendingMarketOpening = opening;
  pendingMarketPaging = paging;
  // Filters belong to the FilterMarket bonus. A player without it still gets a page, but the
  // stored filters must not shape the query.
  if (!HasMarketFilterAccess()) filterState->SuppressPendingFilters();
  StopSend();
  ShowOverlay(true);
  SetListInteractable(false);
  CloseDetailPanels();
  if (MarketFilterPanel* panel = filterPanel.get(); panel && panel->IsOpen()) panel->SetBusy(true);
  // The time-out counts from queueing, not from sending, so the spacing wait uses up part of it.
  filterDeadline = MarketUnscaledNow() + RequestTimeoutSeconds;
  filterSend = StartCoroutine(SendFilteredOrders(id));
}

// Holds the query until the spacing since the last send has passed, then sends it. With a spacing
// of 1 second, a last send at 10.0 and a call at 10.4, the wait is 0.6 seconds; a negative result
// sends at once.
platform::Routine MarketPlaceView::SendFilteredOrders(int32_t id) {
  const float wait = lastFilterSendTime + SendSpacingSeconds - MarketUnscaledNow();
  if (wait > 0) co_yield platform::WaitForSecondsRealtime{wait};
  // During the wait the window may have closed, the player may have changed, or the query may have
  // been cancelled or replaced. The id comparison catches the last two.
  if (!IsOpen() || !IsSessionPlayer() || id != filterState->PendingId) {
    filterSend = {};
    co_return;
  }
  lastFilterSendTime = MarketUnscaledNow();
  // Asked again because the bonus may have ended during the wait. The open panel is hidden as
  // well, since its choices no longer apply.
  if (!HasMarketFilterAccess()) {
    filterState->SuppressPendingFilters();
    if (MarketFilterPanel* panel = filterPanel.get(); panel && panel->IsOpen()) HideFilterPanel();
  }
  // A refresh, tab, mode or filter query starts the local cooldown as soon as it is sent, which
  // blocks a second press before the answer. The remaining time in the answer is handed to the
  // same clock afterwards.
  if (!pendingMarketOpening && !pendingMarketPaging) {
    const auto config = Config();
    const float seconds = config ? config->MarketRefreshCooldownSeconds : MarketRefreshState::DefaultCooldownSeconds;
    MarketRefreshClientClock::Observe(filterStorageKey, MarketRefreshState::Duration(seconds), MarketRealNow());
  }
  RefreshMarketCooldownPresentation();
  PlayerBehavior* player = filterPlayer.get();
  const MarketFilterPreferences* filters = filterState->PendingFilters.get();
  // The tab comes from the pending query and not from tabIndex, which still names the tab whose
  // orders are on screen.
  const bool isItem = filterState->PendingTab == ItemTab;
  const ISession* session = MarketSession();
  const int32_t token = session ? session->GetApiToken() : player->GetApiToken();
  // The opening request has its own command, which takes no page number; the other queries name
  // the page they want.
  if (pendingMarketOpening)
    MarketCommands::RequestOpenMarketOrders(*player, id, isItem, filterState->PendingMyOrders,
                                            filters ? filters->item.get() : nullptr,
                                            filters ? filters->ingredient.get() : nullptr, token);
  else
    MarketCommands::RequestGetFilteredOrders(*player, id, filterState->PendingPage, isItem,
                                             filterState->PendingMyOrders, filters ? filters->item.get() : nullptr,
                                             filters ? filters->ingredient.get() : nullptr, token);
  // The handle is emptied because the coroutine is ending, so a later StopSend does not try to
  // stop it.
  filterSend = {};
}

void MarketPlaceView::StopSend() {
  if (filterSend) StopCoroutine(filterSend);
  filterSend = {};
}

// ---- answers

void MarketPlaceView::ReceiveFilteredOrders(const std::shared_ptr<MarketOrderPage>& result) {
  // An answer that does not match the pending query is dropped, for example one that arrives after
  // the time-out cancelled its query.
  if (!IsOpen() || !IsSessionPlayer() || !result || !filterState->IsCurrent(result.get())) return;
  // The clock is fed before the status is looked at, because a RateLimited answer also carries a
  // remaining time, and the notice for it reads this clock.
  MarketRefreshClientClock::Observe(filterStorageKey, result->refreshCooldownRemaining, MarketRealNow());
  // Both are copied before Accept settles the query, since they are needed after it.
  const bool applied = filterState->PendingApply;
  const bool myOrders = filterState->PendingMyOrders;
  filterState->Accept(result.get());
  pendingMarketOpening = false;
  pendingMarketPaging = false;
  ShowOverlay(false);
  SetListInteractable(true);
  if (MarketFilterPanel* panel = filterPanel.get()) panel->SetBusy(false);
  RefreshMarketCooldownPresentation();
  // On a refusal the list, page and mode stay as they were. The tab strip may already stand on the
  // tapped tab, so it is moved back to the tab whose orders are shown. A filter panel that was
  // being applied stays open with its draft.
  if (result->status != MarketQueryStatus::Success) {
    SetTabStrip(tabIndex);
    ShowMarketFilterError(result->status);
    return;
  }
  // visibleMarketRequestId lets pushed pages of this query in and goes back to 0 when the session
  // closes. cachedMarketRequestId outlives the session, so a reopening within the cooldown can
  // pick the query up again.
  visibleMarketRequestId = cachedMarketRequestId = result->requestId;
  // Filters are saved after the server has accepted them, so a refused filter is not stored. If
  // saving fails the page is still shown; the choice is then missing from the preferences next
  // time.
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
  // While a query is pending its own answer is about to replace the list, so a pushed page is
  // ignored.
  if (!IsOpen() || !IsSessionPlayer() || filterState->PendingId != 0 || !result) return;
  // Id 0 means that there is no query whose pages may be updated. A push for an older query would
  // bring orders of another filter or mode.
  if (visibleMarketRequestId == 0 || result->requestId != visibleMarketRequestId) return;
  if (result->isItem != (tabIndex == ItemTab) || result->status != MarketQueryStatus::Success) return;
  MarketRefreshClientClock::Observe(filterStorageKey, result->refreshCooldownRemaining, MarketRealNow());
  // No query is pending here, so the mode is taken from the page itself.
  RenderMarketOrderPage(*result, result->isMyOrder);
  RefreshMarketCooldownPresentation();
}

void MarketPlaceView::RenderMarketOrderPage(const MarketOrderPage& result, bool myOrders) {
  // This has to come first: it sets tabIndex, which picks the page count and the order list that
  // are written below.
  SetTabStrip(result.isItem ? ItemTab : IngredientTab);
  getAllOrders = !myOrders;
  currentPage = result.page;
  maxPages[static_cast<std::size_t>(tabIndex)] = result.totalPages;
  ShowModeAndPage();
  // A null list is stored as an empty one, so later lookups can walk it without a check.
  localOrderDatas[tabIndex] = result.orders.IsNull() ? OrderList() : result.orders;
  currentIndexItemUi = 0;
  // The selection belonged to the former page. Until a cell is tapped again, buy, cancel and price
  // change return without sending, even when a confirmation is still open.
  currentEquipmentId = nullptr;
  ReloadUI(&localOrderDatas[tabIndex]);
}

// Fills the cells from the front without gaps, leaving out null orders and those that are neither
// Active nor Ready. With Active, another state and Ready in that order, cells 0 and 1 are filled
// and the clearing starts at 2. A null list empties the cells.
void MarketPlaceView::ReloadUI(const OrderList* orderDatas) {
  std::size_t next = 0;
  if (orderDatas) {
    for (std::size_t i = 0; i < itemUIs.size() && i < orderDatas->size(); ++i) {
      const auto& order = (*orderDatas)[i];
      if (!order || (order->orderState != BM::OrderState::Active && order->orderState != BM::OrderState::Ready))
        continue;
      // The place counts as used even when its cell no longer exists, so a later order moves on to
      // the next cell.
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
  // This is the path for a window without a filter session. With a session, pages come through the
  // two subscribed handlers, and this list would overwrite theirs.
  if (hasFilterSession_ || !IsOpen()) return;
  const int32_t tab = isItem ? ItemTab : IngredientTab;
  maxPages[static_cast<std::size_t>(tab)] = totalPage;
  ShowPageCount(totalPage);
  StartCoroutine(ShowOrdersOnceWalletArrives(std::move(orderDatas), tab));
}

// Both parameters are taken by value, because the coroutine goes on after its caller has returned
// and a reference could dangle by then. The list is stored after the wait, so the cells stay
// unchanged until the wallet address is known.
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
  // Without a configuration the market counts as open.
  const auto config = Config();
  return config && !config->canCheckMarket;
}

// Asks for the shown tab, page and mode again. The cooldown is checked before the notices, so a
// press during a cooldown shows the remaining time and not a closed-market message.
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
  // SetTabStrip moves the strip from code, and the strip reports that move here as well. Without
  // the flag, rendering a page could start another query.
  if (index >= 2 || index < 0 || changingMarketTab) return;
  // A closed window just remembers the tab; the opening query uses it later.
  if (!IsOpen()) {
    tabIndex = index;
    return;
  }
  // tabIndex is left alone here. It changes when the answer is rendered, so a refused query does
  // not leave the old orders under the new tab. The mode is kept and the page starts at 1.
  if (CanRequestMarketRefresh()) QueueFilteredOrders(index, 1, !getAllOrders, false, false, false);
}

// Moves made by code and moves in a closed window are let through without asking. For a tap the
// earlier guard decides first, so its refusal does not bring up the cooldown message that the last
// check may show.
bool MarketPlaceView::CanChangeMarketTab(int index) {
  if (changingMarketTab || !IsOpen()) return true;
  if (previousMarketTabGuard && !previousMarketTabGuard(index)) return false;
  return CanRequestMarketRefresh();
}

void MarketPlaceView::OnClickGetMyOrders() {
  if (!CanRequestMarketRefresh()) return;
  if (UIManager* ui = UIManager::instance(); ui && ui->IsMarketVietnamBlocked())
    return MarketNotice(RegionClosedDialog);
  // Own orders are on screen, so the press goes back to everyone's. getAllOrders itself flips when
  // the answer is rendered.
  if (!getAllOrders) return QueueFilteredOrders(tabIndex, 1, false, false, false, false);
  if (IsMarketClosedByConfig()) return MarketNotice(MarketClosedDialog);
  QueueFilteredOrders(tabIndex, 1, true, false, false, false);
}

void MarketPlaceView::OnClickMovePage(int32_t value) {
  // At least 1, because an empty market reports 0 pages and clamp needs its lower bound not to
  // exceed the upper one.
  const int32_t last = std::max(1, maxPages[static_cast<std::size_t>(tabIndex)]);
  // The sum is made in 64 bits so that a large step cannot overflow. From page 3 of 4 a step of 10
  // gives 13, which is clamped to 4; from page 4 the target equals the current page and nothing is
  // sent.
  const int64_t wanted = static_cast<int64_t>(currentPage) + value;
  const auto target = static_cast<int32_t>(std::clamp<int64_t>(wanted, 1, last));
  if (target != currentPage) QueueFilteredOrders(tabIndex, target, !getAllOrders, false, false, true);
}

void MarketPlaceView::OnPageEndEdit(const std::string& value) {
  int64_t number = 0;
  const char* end = value.data() + value.size();
  // The whole text has to be a number: "12a" stops before the end and " 3" fails at the blank. A
  // number too large for 64 bits is refused as well.
  const auto parsed = std::from_chars(value.data(), end, number);
  if (!value.empty() && parsed.ec == std::errc() && parsed.ptr == end) {
    const int32_t last = std::max(1, maxPages[static_cast<std::size_t>(tabIndex)]);
    // With 4 pages, 99 becomes 4, while 0 and -3 become 1.
    const auto target = static_cast<int32_t>(std::clamp<int64_t>(number, 1, last));
    if (target != currentPage) QueueFilteredOrders(tabIndex, target, !getAllOrders, false, false, true);
  }
  // The new page shows once its answer arrives.
  if (platform::InputField* field = currentPageText.get()) field->SetTextWithoutNotify(std::to_string(currentPage));
}

// ---- the order detail

namespace {

// True when the whole text is one number that fits. A minus sign and 0 pass, so a lower limit is
// up to the caller. Look at the result before the price: "12a" sets it to 12 and still returns
// false.
bool ParseWholePrice(const std::string& text, int32_t& price) {
  const char* end = text.data() + text.size();
  const auto parsed = std::from_chars(text.data(), end, price);
  return !text.empty() && parsed.ec == std::errc() && parsed.ptr == end;
}

void SetOrderText(const platform::Ref<platform::Text>& label, const std::string& text) {
  if (platform::Text* t = label.get()) t->SetText(text);
}

// Calls SetActive just when the state differs, so a panel that is already right is not switched
// again.
void ShowPanel(const platform::Ref<platform::GameObject>& panel, bool shown) {
  if (platform::GameObject* p = panel.get(); p && p->activeSelf() != shown) p->SetActive(shown);
}

std::string SessionUserName() {
  const ISession* session = MarketSession();
  return session ? session->userName() : std::string();
}

}  // namespace

// Searches the list of the current tab alone and returns the first order with that equipment id,
// or null. The shared pointer keeps the order alive if a new page replaces the list meanwhile.
std::shared_ptr<BM::OrderData> MarketPlaceView::GetLocalOrderData(std::string_view equipmentId) const {
  const auto tab = localOrderDatas.find(tabIndex);
  if (tab == localOrderDatas.end()) return nullptr;
  for (const auto& order : tab->second)
    if (order && order->equipment && std::string_view(order->equipment->id) == equipmentId) return order;
  return nullptr;
}

void MarketPlaceView::OnClickItem(std::shared_ptr<Equipment> equipment) {
  if (!equipment || equipment->id.empty()) return;
  // The selection is kept as an equipment id and not as an order, so the later actions look up
  // whatever the list holds at that time.
  currentEquipmentId = equipment->id;
  const auto order = GetLocalOrderData(equipment->id.str());
  if (!order) return;
  // An own order opens the panel for cancelling and repricing, with the listing fee for its
  // present price.
  if (order->seller.str() == SessionUserName()) {
    if (platform::Text* text = listPrice.get()) text->SetText(std::to_string(ListingFee(order->price, *order)));
    SetOrderText(myOrderId, order->id.str());
    SetOrderText(myBuyPrice, std::to_string(order->price));
    SetOrderText(myOrderLastUpdate, order->lastUpdate.str());
    // Set without notifying, because the change listener would work out the fee again that was
    // just shown.
    if (platform::InputField* field = newPrice.get()) field->SetTextWithoutNotify(std::to_string(order->price));
    ShowPanel(itemViewMyOrder, true);
    ShowPanel(itemInfoUiOther, false);
    return;
  }
  SetOrderText(sellBy, order->sellerCharacterName.str());
  SetOrderText(buyPrice, std::to_string(order->price));
  SetOrderText(orderId, order->id.str());
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  // The hub's time is preferred; the device clock stands in when there is no hub. A last update at
  // 12:00:00 seen at 12:01:30 gives an age of 90 seconds, which is then turned into text.
  const platform::DateTime now = hub ? hub->CurrentTime() : platform::DateTime::Now();
  const double age = (now - KDR::DataModel::Utils::DataUtils::StringToTime(order->lastUpdate.str())).TotalSeconds();
  SetOrderText(orderLastUpdate, KDR::DataModel::Utils::DataUtils::GetMaxTimeFormatFromTotalSeconds(age));
  ShowPanel(itemInfoUiOther, true);
  ClearListPrice();
  ShowPanel(itemViewMyOrder, false);
}

void MarketPlaceView::OnClickIndex(int32_t index) { currentIndexItemUi = index; }

// Steps through the cells of the current page and does not turn pages. The index is clamped, so
// with a page size of 10 a step of 1 from index 9 stays at 9 and returns without a tap.
void MarketPlaceView::OnClickNextView(int32_t value) {
  const int32_t before = currentIndexItemUi;
  int32_t index = currentIndexItemUi + value;
  const auto config = Config();
  if (config && config->orderPageSize > 0) {
    index = std::clamp(index, 0, config->orderPageSize - 1);
  } else {
    index = std::clamp(index, 0, std::max(0, static_cast<int32_t>(itemUIs.size()) - 1));
  }
  currentIndexItemUi = index;
  // The configured page size may be larger than the number of cells, so the index is checked
  // against the cells before it is used.
  if (index == before || index >= static_cast<int32_t>(itemUIs.size())) return;
  // Going through the cell's own tap selects the order and switches the panels just as a real tap
  // does. A cell without an order ignores it.
  if (MarketPlaceItemUi* cell = itemUIs[static_cast<std::size_t>(index)].get()) cell->OnClickEvent();
}

// Updates the fee while the player types. Text that is not a whole number leaves the last fee
// standing.
void MarketPlaceView::OnPriceChangeValue(const std::string& value) {
  int32_t price = 0;
  if (!ParseWholePrice(value, price) || currentEquipmentId.IsNull()) return;
  const auto order = GetLocalOrderData(currentEquipmentId.str());
  if (!order) return;
  if (platform::Text* text = listPrice.get()) text->SetText(std::to_string(ListingFee(price, *order)));
}

void MarketPlaceView::ClearListPrice() {
  if (platform::Text* text = listPrice.get()) text->SetText("1");
}

// Without a currency manager the balance is 0, so an order priced above 0 is refused as too
// expensive.
int32_t MarketPlaceView::QMBalance() const {
  const auto* currencies = KDR::Manager::Client::ClientCurrencyManager::Existing();
  return currencies ? currencies->GetCurrencyValue(BM::CurrencyID::QMCoin) : 0;
}

// The fee for listing this order at the given price, by its equipment when it has some, otherwise
// by the general type and rarity. The fraction is cut off, so 12.9 becomes 12. Without a session
// the fee is 1, the same figure ClearListPrice shows.
int32_t MarketPlaceView::ListingFee(int32_t price, const OrderData& order) const {
  const ClientManager* session = ClientManager::Instance();
  if (!session) return 1;
  const float fee = order.equipment ? session->GetListingPrice(price, *order.equipment)
                                    : session->GetListingPrice(price, BM::EquipmentType::All, BM::RareType::Common);
  return static_cast<int32_t>(fee);
}

// Puts a check before an action that costs or changes something. A PIN that exists but is not
// entered yet hands the action to CheckPin; a PIN already entered asks with the first dialog; no
// PIN asks with the second. Without a notice manager the last two cases do nothing, so the action
// does not run unasked.
void MarketPlaceView::ConfirmPaidAction(int32_t dialog, int32_t noPinDialog, std::function<void()> action) {
  const ISession* session = MarketSession();
  const bool hasPin = session && session->isHaveDataWalletPassCode();
  // hasPin is true just when a session exists, so the pointer can be used here.
  if (hasPin && session->walletPassCode().empty()) {
    if (UIManager* ui = UIManager::instance()) ui->CheckPin(std::move(action));
    return;
  }
  IngameNotifyManager* notices = IngameNotifyManager::Instance();
  if (notices) notices->Notify(hasPin ? dialog : noPinDialog, std::move(action), [] {});
}

void MarketPlaceView::OnClickBuy() {
  const ClientManager* vault = ClientManager::Instance();
  if (currentEquipmentId.IsNull() || !vault || !vault->myWalletData) return;
  const auto order = GetLocalOrderData(currentEquipmentId.str());
  if (!order) return;
  // Orders are listed shortly before they go on sale; such an order can be looked at but not
  // bought yet.
  if (order->orderState == BM::OrderState::Ready) return MarketNotice(NotActiveYetDialog);
  if (QMBalance() < order->price) return MarketNotice(NotEnoughCoinDialog);
  // The confirmation may be answered after the window is gone, so the action holds a Ref and
  // checks it instead of capturing this.
  platform::Ref<MarketPlaceView> self(this);
  ConfirmPaidAction(ConfirmWithPinDialog, ConfirmBuyDialog, [self] {
    if (MarketPlaceView* view = self.get()) view->DoBuy();
  });
}

// Runs after the confirmation. The region and the configuration are asked here, so a change made
// while the dialog was open still counts.
void MarketPlaceView::DoBuy() {
  if (UIManager* ui = UIManager::instance(); ui && ui->IsMarketVietnamBlocked())
    return MarketNotice(RegionClosedDialog);
  if (const auto config = Config(); config && !config->canCompleteOrder) return MarketNotice(BuyingClosedDialog);
  // The order is looked up again because a page rendered meanwhile has cleared the selection; then
  // nothing is sent.
  const auto order = currentEquipmentId.IsNull() ? nullptr : GetLocalOrderData(currentEquipmentId.str());
  PlayerBehavior* player = LocalPlayerBehavior();
  const ISession* session = MarketSession();
  if (!order || !player || !session) return;
  // The price sent along is the one in the listed order, the same one the balance was compared
  // with.
  VaultCommands::RequestCompleteOrder(*player, order->id.str(), order->price, session->GetApiToken(),
                                      session->walletPassCode());
  ShowPanel(itemInfoUiOther, false);
  ShowOverlay(true);
}

void MarketPlaceView::OnClickCancel() {
  UIManager* ui = UIManager::instance();
  if (ui && !ui->EnsureMarketplaceEmailOrPrompt(this)) return;
  if (currentEquipmentId.IsNull()) return;
  platform::Ref<MarketPlaceView> self(this);
  // A cancel asks even an account without a PIN.
  ConfirmPaidAction(ConfirmWithPinDialog, ConfirmWithPinDialog, [self] {
    if (MarketPlaceView* view = self.get()) view->DoUpdateState();
  });
}

// Sends the cancel. The flag true marks it, and the order's own price goes along unchanged;
// DoUpdatePrice uses the same request with false and a new price.
void MarketPlaceView::DoUpdateState() {
  const auto order = currentEquipmentId.IsNull() ? nullptr : GetLocalOrderData(currentEquipmentId.str());
  PlayerBehavior* player = LocalPlayerBehavior();
  const ISession* session = MarketSession();
  if (!order || !player || !session) return;
  VaultCommands::RequestUpdateOrder(*player, order->id.str(), true, order->price, session->GetApiToken(),
                                    session->walletPassCode());
  ShowPanel(itemViewMyOrder, false);
  ShowOverlay(true);
}

void MarketPlaceView::OnClickChange() {
  UIManager* ui = UIManager::instance();
  if (ui && !ui->EnsureMarketplaceEmailOrPrompt(this)) return;
  if (currentEquipmentId.IsNull()) return;
  int32_t price = 0;
  const platform::InputField* field = newPrice.get();
  // ParseWholePrice lets 0 and negative numbers through, so the lower limit of 1 is set here.
  if (!field || !ParseWholePrice(field->text(), price) || price < 1) return;
  const auto order = GetLocalOrderData(currentEquipmentId.str());
  // The new listing fee has to be covered by the balance, not the price itself. With a fee of 12
  // and a balance of 10 the change stops here.
  if (order && ListingFee(price, *order) > QMBalance()) return MarketNotice(NotEnoughCoinDialog);
  platform::Ref<MarketPlaceView> self(this);
  ConfirmPaidAction(ConfirmWithPinDialog, ConfirmWithPinDialog, [self] {
    if (MarketPlaceView* view = self.get()) view->DoUpdatePrice();
  });
}

// Reads the input field again after the confirmation, so the price that goes out is the one
// standing in the field at that moment.
void MarketPlaceView::DoUpdatePrice() {
  int32_t price = 0;
  const platform::InputField* field = newPrice.get();
  if (!field || !ParseWholePrice(field->text(), price)) return;
  const auto order = currentEquipmentId.IsNull() ? nullptr : GetLocalOrderData(currentEquipmentId.str());
  PlayerBehavior* player = LocalPlayerBehavior();
  const ISession* session = MarketSession();
  if (!order || !player || !session) return;
  // Hands over the price still on screen before the request goes out. order->price is the old
  // value here, and price is the new one.
  VaultCommands::NoteShownOrderPrice(order->id.str(), order->price);
  VaultCommands::RequestUpdateOrder(*player, order->id.str(), false, price, session->GetApiToken(),
                                    session->walletPassCode());
  ShowPanel(itemViewMyOrder, false);
  ShowOverlay(true);
}

// Tells the buyer that the purchase went through; accepting the notice opens the wallet and
// declining it does nothing.
void MarketPlaceView::CompleteOrderCallback() {
  platform::Ref<MarketPlaceView> self(this);
  if (IngameNotifyManager* notices = IngameNotifyManager::Instance())
    notices->Notify(
        BoughtDialog,
        [self] {
          if (MarketPlaceView* view = self.get()) view->OpenWallet();
        },
        [] {});
}

// Records a purchase as two history entries, the item gained and the coins spent, and shows both
// as toasts. An order without equipment is skipped, since the first entry is built from it.
void MarketPlaceView::CreateOrderCompleteHistory(const std::shared_ptr<OrderData>& orderData) {
  if (!orderData || !orderData->equipment) return;
  BM::CurrencyData paid;
  paid.currencyId = static_cast<int32_t>(BM::CurrencyID::QMCoin);
  // The amount is stored as a positive number, and the Lost action in the entry says that it was
  // paid: a price of 250 gives the value 250.
  paid.value = orderData->price;
  const std::vector<BM::NotifyData> entries = {
      LootReplies::ItemHistory(*orderData->equipment, BM::BoxSourceType::Market, BM::NotifyType::SoldItem,
                               BM::HistoryLogActionType::Add),
      LootReplies::CurrencyHistory(paid, BM::BoxSourceType::Market, BM::NotifyType::AddCurrency,
                                   BM::HistoryLogActionType::Lost)};
  if (ISession* session = MarketSession()) session->AddHistoryRewards(entries, nullptr);
  if (IngameNotifyManager* notices = IngameNotifyManager::Instance())
    for (const auto& entry : entries) notices->OnToastView(entry);
}

void MarketPlaceView::OnCompleteOrderError() { ShowOverlay(false); }

void MarketPlaceView::UpdateOrderCallback(const std::shared_ptr<OrderData>& orderData, int32_t maxPrice,
                                          int32_t minPrice) {
  // An order in the reply means that the update went through. The overlay stays up if a page query
  // is pending, because that query's answer will take it down.
  if (orderData) return ShowOverlay(filterState->PendingId != 0);
  // No order and no limits is a plain refusal: the overlay goes and the window stays open.
  if (maxPrice == 0 && minPrice == 0) return ShowOverlay(false);
  // The new price was outside the limits. With 500 and 10 the toast reads as the first text, 500,
  // the second text, 10; then the window closes.
  MarketToast(MarketViewDialog(MaxPriceDialog) + " " + std::to_string(maxPrice) + MarketViewDialog(MinPriceDialog) +
              " " + std::to_string(minPrice));
  Close();
}

void MarketPlaceView::OnSellSuccess() { RefreshMarketCooldownPresentation(); }

void MarketPlaceView::OpenWallet() {
  // The market closes before the arena is looked at, so it is gone in both outcomes. A player in
  // the arena with id 5 gets a notice in place of the wallet.
  Close();
  if (const ILocalPlayer* player = UIManager::LocalPlayer(); player && player->arenaId() == 5)
    return MarketNotice(VaultInArenaDialog);
  if (UIManager* ui = UIManager::instance()) ui->OpenViewWith<IWalletWindow>();
}

void MarketPlaceView::GotoBuyQM() {
  Close();
  if (UIManager* ui = UIManager::instance()) {
    ui->LoadDefaultView();
    ui->NavigationToBuyQM(this);
  }
}

// Listens to replies that are shared beyond this window. Old subscriptions are dropped first so
// that a reply is not handled twice, and the handlers hold a Ref, which turns null once the window
// is gone.
void MarketPlaceView::SubscribeOrderReplies() {
  UnsubscribeOrderReplies();
  auto& replies = VaultCommands::Replies();
  platform::Ref<MarketPlaceView> self(this);
  orderCompleted_ = replies.orderCompleted.Subscribe([self](int32_t code, const OrderPtr& order, int32_t) {
    MarketPlaceView* view = self.get();
    if (!view) return;
    // Code 0 is a completed purchase; codes 1 to 6 end the wait by taking the overlay down.
    if (code == 0) {
      view->CompleteOrderCallback();
      view->CreateOrderCompleteHistory(order);
    } else if (code >= 1 && code <= 6) {
      view->OnCompleteOrderError();
    }
  });
  orderUpdated_ = replies.orderUpdated.Subscribe([self](const OrderPtr& order, int32_t maxPrice, int32_t minPrice) {
    if (MarketPlaceView* view = self.get()) view->UpdateOrderCallback(order, maxPrice, minPrice);
  });
  // A sale matters just while the window is open, because its handler does no more than redraw the
  // cooldown.
  orderSold_ = replies.soldToBuyer.Subscribe([self](const OrderPtr&) {
    if (MarketPlaceView* view = self.get(); view && view->IsOpen()) view->OnSellSuccess();
  });
}

void MarketPlaceView::UnsubscribeOrderReplies() {
  auto& replies = VaultCommands::Replies();
  replies.orderCompleted.Unsubscribe(orderCompleted_);
  replies.orderUpdated.Unsubscribe(orderUpdated_);
  replies.soldToBuyer.Unsubscribe(orderSold_);
  // Back to 0, so that a second call, as from SubscribeOrderReplies, does not use old ids.
  orderCompleted_ = orderUpdated_ = orderSold_ = 0;
}

// The two detail panels use the same element types, such as OrderId, so each is searched through
// its own host. References that are already set are kept.
void MarketPlaceView::BindOrderPanels() {
  if (platform::GameObject* panel = itemInfoUiOther.get())
    if (UIElementHost* host = panel->GetComponent<UIElementHost>()) {
      if (!sellBy) sellBy = host->FindText(UIElementType::SellBy);
      if (!buyPrice) buyPrice = host->FindText(UIElementType::BuyPrice);
      if (!orderId) orderId = host->FindText(UIElementType::OrderId);
      if (!orderLastUpdate) orderLastUpdate = host->FindText(UIElementType::OrderLastUpdate);
    }
  if (platform::GameObject* panel = itemViewMyOrder.get())
    if (UIElementHost* host = panel->GetComponent<UIElementHost>()) {
      if (!myBuyPrice) myBuyPrice = host->FindText(UIElementType::BuyPrice);
      if (!myOrderId) myOrderId = host->FindText(UIElementType::OrderId);
      if (!myOrderLastUpdate) myOrderLastUpdate = host->FindText(UIElementType::OrderLastUpdate);
      if (!newPrice) newPrice = host->FindInputField(UIElementType::Price);
    }
  if (platform::InputField* field = newPrice.get()) {
    // Binding may run again, so the former listener goes before the new one is added; otherwise
    // typing would work out the fee twice.
    field->onValueChanged.RemoveListener(priceListener_);
    priceListener_ = field->onValueChanged.AddListener([this](const std::string& text) { OnPriceChangeValue(text); });
  }
}

// ---- the cooldown

float MarketPlaceView::MarketRefreshRemaining() const {
  // The time left is kept under the storage key, so it belongs to one user on one server and
  // outlasts the window's session.
  return MarketRefreshClientClock::Remaining(filterStorageKey, MarketRealNow());
}

// Runs every frame from OnUpdate and also right after a change, so that the button does not lag
// behind by a frame.
void MarketPlaceView::RefreshMarketCooldownPresentation() {
  const float remaining = MarketRefreshRemaining();
  const bool cooling = remaining > 0;
  if (TabButtonUI* refresh = refreshButton.get()) {
    // A pending query blocks the button too, even without a cooldown; the icon and the text follow
    // the cooldown alone.
    if (platform::Button* button = refresh->uiButton.get())
      button->SetInteractable(!cooling && filterState->PendingId == 0);
    const UIResourceDatabase* db = UIRes::DB();
    // Entry 0 is the ready icon and entry 1 the cooling one. The size check skips the icon when
    // the database holds fewer.
    const std::size_t entry = cooling ? 1 : 0;
    if (platform::Image* image = refresh->uiImage.get(); image && db && entry < db->refreshIcon.size())
      image->SetSprite(db->refreshIcon[entry]);
  }
  if (platform::Text* text = refreshCooldownText.get()) {
    if (text->gameObject().activeSelf() != cooling) text->gameObject().SetActive(cooling);
    if (cooling) {
      // Rounded up, so 2.1 shows as 3s and 0.2 as 1s; the label does not read 0s while the button
      // is still locked.
      text->SetText(std::to_string(static_cast<int64_t>(std::ceil(remaining))) + "s");
      text->SetColor(refreshCooldownTextColor);
    }
  }
}

void MarketPlaceView::ShowMarketRefreshCooldown() {
  // At least 1, because a RateLimited answer can bring the player here when the local clock has
  // already run out.
  const auto seconds = std::max<int64_t>(1, static_cast<int64_t>(std::ceil(MarketRefreshRemaining())));
  MarketToast(KDR::Numeric::FormatText(MarketViewDialog(CooldownDialog), seconds));
}

// Besides answering, this shows the cooldown message when time is left. A pending query gives a
// silent no, since the overlay already shows that something is running.
bool MarketPlaceView::CanRequestMarketRefresh() {
  if (filterState->PendingId != 0) return false;
  if (MarketRefreshRemaining() <= 0) return true;
  ShowMarketRefreshCooldown();
  return false;
}

// RateLimited shows the remaining time and InvalidFilter has its own text; other refusals and the
// time-out share a general one. The common key with DropDuplicate keeps repeated errors from
// piling up.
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
  // The player object was replaced or destroyed, and no answer can reach this session any more. It
  // is closed, which also cancels the pending query, so the time-out below is not needed.
  if (hasFilterSession_ && !IsSessionPlayer()) {
    CloseMarketFiltersSession();
    ShowOverlay(false);
    return;
  }
  // One deadline serves both waits, for the filter settings and for a page of orders. Nothing
  // happens here while neither is awaited or time is left.
  if ((!awaitingFilterConfig && filterState->PendingId == 0) || MarketUnscaledNow() < filterDeadline) return;
  // Remembered because the flag is cleared next, and the panel's fate below depends on it.
  const bool wasAwaitingConfig = awaitingFilterConfig;
  awaitingFilterConfig = false;
  // After this a late answer no longer matches a pending query, so ReceiveFilteredOrders drops it
  // and the error stays the last word.
  filterState->CancelPending();
  pendingMarketOpening = pendingMarketPaging = false;
  StopSend();
  ShowOverlay(false);
  SetListInteractable(true);
  if (MarketFilterPanel* panel = filterPanel.get()) panel->SetBusy(false);
  // A panel that did not get its settings has nothing to offer and is hidden. After a failed apply
  // it stays open, so the player can try again with the same draft.
  if (wasAwaitingConfig) HideFilterPanel();
  ShowMarketFilterError(MarketQueryStatus::Unavailable);
}

// ---- the filter panel

bool MarketPlaceView::HasMarketFilterAccess() const {
  // Without a session there is no access.
  const ISession* session = MarketSession();
  return session && session->GetVipStatValue(BM::VipBonusType::FilterMarket) > 0;
}

// Returns whether the filter may be used and, if not, offers the purchase of it. The offer is
// answered later, so the result is false even when it was shown, and the caller has to stop.
bool MarketPlaceView::EnsureMarketFilterAccess() {
  if (HasMarketFilterAccess()) return true;
  if (!IngameNotifyManager::Instance() && !platform::Service<INoticeManager>::Get()) return false;
  // Kept for comparison when the offer is accepted: if the panel has been opened or hidden since,
  // the number has moved on and the offer does nothing.
  const int32_t generation = filterPanelGeneration;
  PlayerBehavior* player = filterPlayer.get();
  platform::Ref<MarketPlaceView> self(this);
  // The player is remembered as well, so that an offer made to one player does not act for another
  // who has joined meanwhile.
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

// Shows the panel locked at once and asks the server for the current settings;
// ReceiveMarketFilterConfig fills and unlocks it. It does not start while a page or the settings
// are still awaited.
void MarketPlaceView::OnOpenMarketFilter() {
  MarketFilterPanel* panel = filterPanel.get();
  if (!IsOpen() || !hasFilterSession_ || !panel || filterState->PendingId != 0 || awaitingFilterConfig) return;
  if (!EnsureMarketFilterAccess()) return;
  // A new number for this showing, so notices left from an earlier one no longer act.
  ++filterPanelGeneration;
  panel->Open(tabIndex);
  panel->SetBusy(true);
  awaitingFilterConfig = true;
  // If the settings do not arrive by then, OnUpdate hides the panel and shows an error.
  filterDeadline = MarketUnscaledNow() + RequestTimeoutSeconds;
  if (PlayerBehavior* player = filterPlayer.get()) {
    const ISession* session = MarketSession();
    player->RequestGetGameDataConfig(session ? session->GetApiToken() : player->GetApiToken());
  }
}

void MarketPlaceView::ReceiveMarketFilterConfig(const std::shared_ptr<GameDataConfig>& config) {
  // Settings that come without being awaited, for instance after the time-out, are ignored;
  // otherwise they would fill a panel that is already hidden.
  if (!IsOpen() || !awaitingFilterConfig || !IsSessionPlayer()) return;
  awaitingFilterConfig = false;
  MarketFilterPanel* panel = filterPanel.get();
  if (!EnsureMarketFilterAccess()) return HideFilterPanel();
  if (!config) {
    HideFilterPanel();
    return ShowMarketFilterError(MarketQueryStatus::Unavailable);
  }
  // The session was opened without settings, so the saved filters are restored now that they can
  // be checked. Otherwise they were restored at opening, and a new draft is enough.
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

// Queries with the draft. The panel has its own tab, which may differ from the one on screen, and
// the answer then moves the window there. The apply flag makes a successful answer save the
// filters and hide the panel.
void MarketPlaceView::ApplyMarketFilter() {
  if (!IsOpen() || awaitingFilterConfig || filterState->PendingId != 0) return;
  if (!EnsureMarketFilterAccess()) return HideFilterPanel();
  const MarketFilterPanel* panel = filterPanel.get();
  QueueFilteredOrders(panel ? panel->CurrentTab() : tabIndex, 1, !getAllOrders, true, false, false);
}

// Closing waits for a running request. A draft without changes closes at once; a changed one asks
// first, where accepting applies it and declining hides the panel.
void MarketPlaceView::CloseMarketFilter() {
  if (awaitingFilterConfig || filterState->PendingId != 0) return;
  if (!filterState->IsDirty()) return HideFilterPanel();
  const int32_t generation = filterPanelGeneration;
  platform::Ref<MarketPlaceView> self(this);
  // Gives the window back just when it is still open and shows the same panel as when the question
  // was asked. Otherwise a late reply could apply or hide a panel opened since.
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

// Locks the list while a query is pending, so that its cells cannot be used before the answer
// replaces them.
void MarketPlaceView::SetListInteractable(bool on) {
  if (platform::CanvasGroup* list = marketInput.get()) list->SetInteractable(on);
}

void MarketPlaceView::CloseDetailPanels() {
  for (platform::GameObject* panel : {itemInfoUiOther.get(), itemViewMyOrder.get()})
    if (panel && panel->activeSelf()) panel->SetActive(false);
}

// The page field is set without notifying, so showing a page is not taken for input.
void MarketPlaceView::ShowModeAndPage() {
  if (platform::Text* text = getOrderMode.get())
    text->SetText(MarketViewDialog(getAllOrders ? AllOrdersDialog : MyOrdersDialog));
  if (platform::InputField* field = currentPageText.get()) field->SetTextWithoutNotify(std::to_string(currentPage));
  ShowPageCount(maxPages[static_cast<std::size_t>(tabIndex)]);
}

void MarketPlaceView::ShowPageCount(int32_t pageCount) {
  // No orders make no pages, yet the window still shows page 1 ("1 of 0"); a page past the end
  // likewise counts itself.
  if (platform::Text* text = maxPageText.get()) text->SetText("of " + std::to_string(std::max(currentPage, pageCount)));
}

// Moves the window to a tab without starting a query. The flag is up around SetTab because
// OnTabsChange and CanChangeMarketTab both read it: one ignores the move, the other permits it
// even during a cooldown. tabIndex is set even when there is no strip.
void MarketPlaceView::SetTabStrip(int32_t tab) {
  changingMarketTab = true;
  tabIndex = tab;
  if (TabsUI* tabs = tabsUI.get(); tabs && tabs->IsValidTabIndex(tab) && tabs->Current() != tab) tabs->SetTab(tab);
  changingMarketTab = false;
}
