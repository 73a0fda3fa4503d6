/*
 * Fills one window from the land the character stands on each time it loads, and carries the
 * server list from request to move. LoadServerListPage chooses between the cached list, a request
 * to the game server and a locally built list, and each of these ends in RenderServerList, which
 * fills pooled buttons. A tap on a button opens the details, whose move button passes the request
 * to Notify as a callback. The request object, the subscription id and the timeout routine belong
 * to one attempt, and CancelServerListRequest ends them together. An answer counts only while
 * window, character and region are those the attempt began with.
 */
#include "hud/map/ShipLandView.h"

#include "hud/map/MapDialog.h"

#include <exception>
#include <typeinfo>

#include "core/scene/SceneUtilsWidgets.h"
#include "core/utils/Numeric.h"
#include "data/model/CurrencyData.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/Equipment.h"
#include "data/records/GameDataConfig.h"
#include "data/records/WalletData.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "hud/widgets/HUDFeatureSupport.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "session/ClientManager.h"
#include "ui/TabButtonUI.h"
#include "ui/UIElementHost.h"
#include "ui/UIExtension.h"
#include "ui/UIManager.h"
#include "ui/assets/UIRes.h"
#include "ui/ports/IItemUI.h"

namespace BM = KDR::DataModels::BaseModels;
namespace SceneUtils = KDR::Scene::SceneUtils;
using BM::CurrencyID;
using BM::ServerType;

namespace {

using hudfeature::Hub;
using hudfeature::Session;

constexpr int32_t kLandingPlace = 0;
constexpr float kScrollDelaySeconds = 0.1f;

ILocalPlayer* Me() {
  ISession* session = Session();
  return session ? session->myCharacter() : nullptr;
}
std::string ActiveRegionId() {
  ISession* session = Session();
  return session ? session->activeRegionId() : std::string();
}
// Begin, TryTimeout and TryComplete all get their time from here: a deadline can only be compared
// on the clock it was started on.
double Now() { return platform::Time::realtimeSinceStartupAsDouble(); }

void SetShown(platform::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

// ---- the window

void ShipLandView::CachingUIElementType() {
  UIElementHost* host = uiElementHost.get();
  if (host) {
    mainCanvas = host->FindFadeGroup(UIElementType::Parent);
    transferPanelCanvas = host->FindFadeGroup(UIElementType::Panel);
    infoPanel = host->FindSceneObject(UIElementType::Info);
    chooseServerPanel = host->FindSceneObject(UIElementType::Server);
    loadingFadeGroup = host->FindFadeGroup(UIElementType::Loading);
    detailServerPanel = host->FindSceneObject(UIElementType::Detail);
    iconDiscount = host->FindSceneObject(UIElementType::Discount);
    teleCenter = host->FindButtonUI(UIElementType::Center);
    closePanelDetail = host->FindButton(UIElementType::Close);
    serverTransferButton = host->FindButton(UIElementType::Server);
    iconCurrency = host->FindImage(UIElementType::Icon);
    serverName = host->FindText(UIElementType::Name);
    costServerTransfer = host->FindText(UIElementType::Cost);
    buttonTransferName = host->FindText(UIElementType::Server);
    ruleTransfer = host->FindText(UIElementType::Content);
  }
  // When the host has no loading group registered, one is looked for by object name under the
  // server page, so this has to come after chooseServerPanel is set.
  if (!loadingFadeGroup.get())
    if (platform::GameObject* page = chooseServerPanel.get())
      if (platform::Transform* child = page->transform().Find("LoadingFadeGroup"))
        loadingFadeGroup = child->gameObject().GetComponent<platform::CanvasGroup>();
  ShowLoading(false);
}

// Hides the panels and builds the two widget pools that the later methods draw from; both pools
// are tested for null where they are used.
platform::Routine ShipLandView::OnInitialize() {
  ShowLoading(false);
  SetShown(infoPanel.get(), false);
  SetShown(chooseServerPanel.get(), false);
  SetShown(detailServerPanel.get(), false);
  if (platform::Button* b = closePanelDetail.get()) b->onClick.AddListener([this] { CloseDetail(); });
  // The pool's factory keeps this pointer and puts new buttons under the template's own parent, so
  // they sit in the same list as the template.
  ServerUI* buttonTemplate = serverUI.get();
  serverUIs_ = std::make_unique<UIElementCache<ServerUI>>(buttonTemplate, kInitialServerButtons, [buttonTemplate] {
    return ServerUI::Create(buttonTemplate ? buttonTemplate->gameObject().parent() : nullptr);
  });
  // Without an item template there is no item pool, and ShowMovingItems returns at once.
  if (platform::Component* slot = itemUI.get())
    itemUIs_ = std::make_unique<UIElementCache<platform::Component>>(slot, kInitialItemSlots);
  co_return;
}

void ShipLandView::ShowLoading(bool shown) {
  if (platform::CanvasGroup* group = loadingFadeGroup.get()) group->gameObject().SetActive(shown);
}

// Sets the scroll position a short while after the call instead of during it; null is ignored.
void ShipLandView::ScrollToTopSoon(platform::ScrollRect* scroll) {
  if (!scroll) return;
  // The lambda captures nothing and takes its target as a parameter. A parameter is copied into
  // the coroutine's frame, while captures would die with the temporary lambda before the wait is
  // over. The target is a Ref, read again after the wait, because the scroller may be gone by
  // then.
  StartCoroutine([](platform::Ref<platform::ScrollRect> target) -> platform::Routine {
    co_yield platform::WaitForSeconds{kScrollDelaySeconds};
    if (platform::ScrollRect* s = target.get()) s->SetVerticalNormalizedPosition(1);
  }(scroll));
}

// Ends whatever the previous load left behind, then fills the window with its main canvas disabled
// and enables it only as the last step, so a half-filled page is not shown.
void ShipLandView::OnLoadDataUI(BaseViewParamRef param) {
  CancelServerListRequest();
  ShowLoading(false);
  ClearServerButtons();
  BaseView::OnLoadDataUI(std::move(param));
  UIExtension::DisableCanvas(mainCanvas.get());
  CloseDefaultView();
  platform::Button* trip = teleCenter.get() ? teleCenter->uiButton.get() : nullptr;
  // The window is loaded many times with the same button; without this, one tap would run a
  // listener for each earlier load.
  if (trip) trip->onClick.RemoveAllListeners();
  if (ILocalPlayer* me = Me()) {
    // Copied by value into the listeners below, since they run long after this call has returned.
    const auto afterTrip = [this] {
      Close();
      if (IUIManager* ui = platform::Service<IUIManager>::Get()) ui->DisableNpcButton();
    };
    ISession* session = Session();
    if (me->land() == LandKind::Center) {
      SetShown(infoPanel.get(), true);
      SetShown(chooseServerPanel.get(), false);
      if (TabButtonUI* t = teleCenter.get()) SceneUtils::SetText(t->text, MapDialog(1054));
      if (trip)
        trip->onClick.AddListener([session, afterTrip] {
          // The character is fetched again at the tap, as the one seen while loading may have been
          // replaced since.
          if (ILocalPlayer* p = session ? session->myCharacter() : nullptr)
            p->RequestTeleportShipLand(session->GetApiToken(), kLandingPlace);
          afterTrip();
        });
      ScrollToTopSoon(scrollerInfo.get());
    } else if (me->land() == LandKind::Ship) {
      LoadServerListPage();
      if (TabButtonUI* t = teleCenter.get()) SceneUtils::SetText(t->text, MapDialog(990));
      if (trip)
        trip->onClick.AddListener([session, afterTrip] {
          if (ILocalPlayer* p = session ? session->myCharacter() : nullptr)
            p->RequestShipLandToCenterLand(session->GetApiToken());
          afterTrip();
        });
    }
  }
  UIExtension::EnableCanvas(mainCanvas.get());
}

// Shows the server page and gets its list from the cache, the game server or the local table, in
// that order of preference.
void ShipLandView::LoadServerListPage() {
  SetShown(infoPanel.get(), false);
  SetShown(detailServerPanel.get(), false);
  SetShown(chooseServerPanel.get(), true);
  ClearServerButtons();
  // Has to run before serverListPlayer_ is overwritten below: that pointer still names the
  // character that holds the old subscription.
  CancelServerListRequest();
  servers.clear();
  const std::string source = ActiveRegionId();
  ILocalPlayer* me = Me();
  // A cached list is good only for the character and the region it was asked for. The cached
  // player pointer is compared here and never dereferenced, so it may outlive its character.
  if (me && cachedServerList_ && cachedServerListPlayer_ == me && cachedServerList_->sourceServerId.str() == source) {
    RenderServerList(cachedServerList_.get());
    return;
  }
  cachedServerList_ = nullptr;
  cachedServerListPlayer_ = nullptr;
  ShowLoading(true);
  serverListPlayer_ = me;
  // With no character to send through or no region to ask about, the request is skipped and the
  // local list is used directly.
  if (!me || source.empty()) {
    LoadLocalServerList();
    return;
  }
  const int32_t requestId = serverListRequest.Begin(source, Now());
  platform::Ref<ShipLandView> self(this);
  // Subscribing and starting the timeout come before sending, so an answer that arrives during the
  // send call already finds its listener. The callback holds a Ref, so a snapshot that comes after
  // the view is gone is dropped.
  serverListSubscription_ = me->SubscribeTransferServerList([self](int32_t id, std::shared_ptr<Snapshot> snapshot) {
    if (ShipLandView* view = self.get()) view->OnServerListReceived(id, std::move(snapshot));
  });
  serverListTimeout_ = StartCoroutine(WaitForServerList());
  bool sent = false;
  try {
    sent = me->RequestTransferServerList(requestId);
  } catch (const std::exception& e) {
    platform::Debug::LogWarning(std::string("[ShipLand] Discovery request failed: ") + typeid(e).name());
  }
  // Covers both a refused send and a thrown exception. The attempt is cancelled before the local
  // list is built, so a late answer cannot replace that list.
  if (!sent) {
    CancelServerListRequest();
    LoadLocalServerList();
  }
}

// A request begun in region A is no longer current once the active region is B, the session has
// another character or the window is closed.
bool ShipLandView::IsRequestCurrent() const {
  return IsOpen() && serverListPlayer_ && serverListPlayer_ == Me() &&
         ActiveRegionId() == serverListRequest.SourceServerId();
}

// Ends the current attempt and can be called when there is none: id 0 means no subscription, and
// the routine is stopped only if it is running. The player pointer is compared with the live
// character before it is dereferenced.
void ShipLandView::CancelServerListRequest() {
  serverListRequest.Cancel();
  // A character that has gone away took its subscriptions with it.
  if (serverListSubscription_ != 0 && serverListPlayer_ && serverListPlayer_ == Me())
    serverListPlayer_->UnsubscribeTransferServerList(serverListSubscription_);
  serverListSubscription_ = 0;
  if (serverListTimeout_.IsRunning()) StopCoroutine(serverListTimeout_);
  serverListTimeout_ = {};
}

// Checks the pending request once a frame until it is answered, cancelled, out of date or timed
// out. An out-of-date request just hides the loading sign; a timeout falls back to the local list.
platform::Routine ShipLandView::WaitForServerList() {
  while (serverListRequest.Pending()) {
    if (!IsRequestCurrent()) {
      serverListRequest.Cancel();
      // The handle is emptied first because CancelServerListRequest stops a running timeout
      // routine, and that would be the very routine making the call.
      serverListTimeout_ = {};
      CancelServerListRequest();
      ShowLoading(false);
      co_return;
    }
    if (serverListRequest.TryTimeout(Now())) {
      // The player can be dereferenced here because IsRequestCurrent has just matched it with the
      // session's character in this same step.
      const std::string player = serverListPlayer_ ? serverListPlayer_->userName() : std::string();
      platform::Debug::LogWarning(
          "[ShipLand][ServerList] Player:" + player + "|RequestId:" + std::to_string(serverListRequest.RequestId()) +
          "|Source:" + serverListRequest.SourceServerId() + "|Stage:Fallback|Reason:Timeout|TimeoutSeconds:" +
          KDR::Numeric::ToText(TransferServerListRequest::TimeoutSeconds));
      // Emptied before the cancel for the same reason as above; the fallback after it still has to
      // run in this routine.
      serverListTimeout_ = {};
      CancelServerListRequest();
      LoadLocalServerList();
      co_return;
    }
    co_yield platform::NextFrame{};
  }
}

// Takes an answer only if the context is unchanged and TryComplete accepts its id, source and
// arrival time. A refused answer returns without cancelling, which leaves the subscription and the
// timeout in place.
void ShipLandView::OnServerListReceived(int32_t requestId, std::shared_ptr<Snapshot> snapshot) {
  if (!IsRequestCurrent()) return;
  const std::string source = ActiveRegionId();
  if (!serverListRequest.TryComplete(requestId, source, Now())) return;
  ILocalPlayer* player = serverListPlayer_;
  CancelServerListRequest();
  BM::IDataHub* hub = Hub();
  // An accepted answer with no snapshot, or with one the hub finds invalid for this source, is
  // replaced by the local list.
  if (!snapshot || !hub || !hub->IsValidTransferServerList(snapshot.get(), source)) {
    LoadLocalServerList();
    return;
  }
  // Only lists from the game server are cached. A local one is not, so the next load of the page
  // asks the server again.
  cachedServerList_ = std::move(snapshot);
  cachedServerListPlayer_ = player;
  RenderServerList(cachedServerList_.get());
}

// Builds the list from data at hand and renders it. If the hub is missing or the build throws, the
// snapshot stays null and the page shows no servers; a missing game config counts as not showing
// development servers.
void ShipLandView::LoadLocalServerList() {
  ShowLoading(true);
  std::shared_ptr<Snapshot> snapshot;
  try {
    ISession* session = Session();
    BM::IDataHub* hub = Hub();
    const auto config = hub ? hub->GetGameDataConfig() : nullptr;
    if (hub)
      snapshot = hub->BuildLocalTransferServerList(ActiveRegionId(), session ? session->lastServer() : std::string(),
                                                   config && config->isDisplayDevelopmentServer);
  } catch (const std::exception& e) {
    platform::Debug::LogWarning(std::string("[ShipLand] Local discovery failed: ") + typeid(e).name());
    snapshot = nullptr;
  }
  RenderServerList(snapshot.get());
}

// Takes null as an empty list with a Normal source. The old listeners go first: buttons are
// reused, and a second listener on one would overwrite the stored id of the first.
void ShipLandView::RenderServerList(const Snapshot* snapshot) {
  ClearServerButtons();
  servers.clear();
  int shown = 0;
  if (snapshot) {
    sourceServerType = snapshot->sourceServerType;
    for (const auto& option : snapshot->destinations) {
      ServerInfo server;
      server.ServerId = option.serverId;
      server.GroupName = option.displayName;
      server.serverType = option.serverType;
      servers.push_back(server);
    }
    for (std::size_t i = 0; i < servers.size() && serverUIs_; ++i) {
      // `shown` is both the index of the next pooled button and the count in use: two destinations
      // take buttons 0 and 1, and HideAll then gets 2.
      ServerUI* button = serverUIs_->GetElement(shown);
      if (!button) break;
      ++shown;
      SceneUtils::SetText(button->regionName, servers[i].GroupName.str());
      if (platform::Button* b = button->button.get()) {
        // The listener keeps its own copy, because `servers` is cleared and refilled by the next
        // render.
        const ServerInfo server = servers[i];
        serverButtonListeners_[button] = b->onClick.AddListener([this, server] { OnClickServerClusterButton(server); });
      }
    }
  } else {
    sourceServerType = ServerType::Normal;
  }
  if (serverUIs_) serverUIs_->HideAll(shown);
  SetShown(chooseServerPanel.get(), true);
  ShowLoading(false);
}

// Removes just the listeners RenderServerList added, by their stored ids, and then hides the
// buttons.
void ShipLandView::ClearServerButtons() {
  for (const auto& [button, listener] : serverButtonListeners_)
    if (platform::Button* b = button ? button->button.get() : nullptr) b->onClick.RemoveListener(listener);
  serverButtonListeners_.clear();
  if (serverUIs_) serverUIs_->HideAll(0);
}

// Fills the details for one server while their canvas is disabled. The source's type is tested
// before the destination's, so leaving a Final War or Tournament server shows the fixed text
// whatever the target is.
void ShipLandView::OnClickServerClusterButton(const ServerInfo& server) {
  SetShown(detailServerPanel.get(), true);
  UIExtension::DisableCanvas(transferPanelCanvas.get());
  ScrollToTopSoon(scrollerTransfer.get());
  SetShown(iconDiscount.get(), false);
  SceneUtils::SetText(serverName, server.GroupName.str());
  ShowMovingItems();
  useTicket_ = false;
  if (sourceServerType == ServerType::FinalWar || sourceServerType == ServerType::Tournament) {
    SceneUtils::SetText(costServerTransfer, MapDialog(725));
    SceneUtils::SetText(buttonTransferName, MapDialog(1086));
    ShowTransferCurrency(CurrencyID::RexFang);
  } else if (server.serverType == ServerType::FinalWar) {
    SceneUtils::SetText(ruleTransfer,
                        "Final War: Rex, Legend or Mythic Fang required. All Fangs are removed on entry.");
    SceneUtils::SetText(costServerTransfer, "1 Fang");
    SceneUtils::SetText(buttonTransferName, MapDialog(1087));
    ShowTransferCurrency(CurrencyID::RexFang);
  } else {
    ISession* session = Session();
    const auto character = session ? session->myCharacterData() : nullptr;
    // One ticket is enough. The flag goes into the price query, the discount icon and the move
    // request, so the three agree.
    useTicket_ = character && character->bonusV3TransferTicket >= 1;
    ILocalPlayer* me = Me();
    const std::vector<BM::CurrencyData> cost =
        me ? me->GetCostTransferServer(server, useTicket_) : std::vector<BM::CurrencyData>{};
    for (const BM::CurrencyData& entry : cost) {
      const CurrencyID currency = entry.GetCurrencyType();
      // The first positive entry in one of the two currencies sets the texts. With QMCoin 0
      // followed by RexFang 3, the first is skipped and the second shows "3" with dialogs 1220 and
      // 1087.
      if ((currency != CurrencyID::RexFang && currency != CurrencyID::QMCoin) || entry.value <= 0) continue;
      const bool fang = currency == CurrencyID::RexFang;
      SceneUtils::SetText(ruleTransfer, MapDialog(fang ? 1220 : 1084));
      SceneUtils::SetText(buttonTransferName, MapDialog(fang ? 1087 : 1086));
      SceneUtils::SetText(costServerTransfer, std::to_string(entry.value));
      SetShown(iconDiscount.get(), useTicket_);
      ShowTransferCurrency(currency);
      break;
    }
  }
  if (platform::Button* move = serverTransferButton.get()) {
    // Drops the listener of the server picked before; otherwise one tap would ask for both moves.
    // The new one keeps copies of the id and the ticket flag as they were when this price was
    // shown.
    move->onClick.RemoveAllListeners();
    const std::string target = server.ServerId.str();
    const bool ticket = useTicket_;
    move->onClick.AddListener([this, target, ticket] { OnClickMoveServer(target, ticket); });
  }
  UIExtension::EnableCanvas(transferPanelCanvas.get());
}

// The order of the result is the order of the item widgets. Null entries are left out, and without
// a character the list is empty; without wallet data only the wallet's part is missing.
std::vector<std::shared_ptr<BM::Equipment>> ShipLandView::MovingItems() {
  std::vector<std::shared_ptr<BM::Equipment>> out;
  const ILocalPlayer* me = Me();
  if (!me) return out;
  using Container = ILocalPlayer::ItemContainer;
  const auto append = [&out](const auto& items) {
    for (const auto& item : items)
      if (item) out.push_back(item);
  };
  for (const auto& item : me->GetContainerItems(Container::Equipped)) {
    if (!item) continue;
    const BM::EquipmentType type = item->equipmentType;
    if (type == BM::EquipmentType::Hair || type == BM::EquipmentType::FaceHair || type == BM::EquipmentType::Body ||
        type == BM::EquipmentType::Eye)
      continue;
    out.push_back(item);
  }
  append(me->GetContainerItems(Container::Inventory));
  append(me->GetContainerItems(Container::Ingredient));
  if (const ClientManager* session = ClientManager::Instance(); session && session->myWalletData) {
    append(session->myWalletData->nfts);
    append(session->myWalletData->ingredients);
  }
  append(me->GetContainerItems(Container::Collection));
  return out;
}

void ShipLandView::ShowMovingItems() {
  if (!itemUIs_) return;
  const auto items = MovingItems();
  int shown = 0;
  for (const auto& item : items) {
    // The pool holds plain components, so each is cast to the item interface. No element, or one
    // without that interface, ends the loop uncounted, and HideAll gets the number filled so far.
    auto* slot = dynamic_cast<IItemUI*>(itemUIs_->GetElement(shown));
    if (!slot) break;
    slot->LoadData(item);
    ++shown;
  }
  itemUIs_->HideAll(shown);
}

void ShipLandView::ShowTransferCurrency(CurrencyID currency) {
  if (platform::Image* icon = iconCurrency.get())
    icon->SetSprite(UIRes::FindUIElement<CurrencyID, platform::SpriteRef>(currency));
  if (platform::Text* cost = costServerTransfer.get())
    cost->SetColor(UIRes::FindUIElement<CurrencyID, platform::Color>(currency));
}

// The request sits in the callback given to Notify, not in the tap itself. The callback holds
// copies and no view, and looks the character up when it runs.
void ShipLandView::OnClickMoveServer(const std::string& targetServerId, bool useTicket) {
  Notify(MapDialog(1089), [targetServerId, useTicket] {
    if (ILocalPlayer* me = Me()) me->RequestMoveServer(targetServerId, useTicket);
  });
}

void ShipLandView::CloseDetail() {
  SetShown(iconDiscount.get(), false);
  SetShown(detailServerPanel.get(), false);
}

// Forgets the cached list, so the next load of the server page cannot reuse one from before the
// reload.
void ShipLandView::OnManagerReload() {
  ShowLoading(false);
  cachedServerList_ = nullptr;
  cachedServerListPlayer_ = nullptr;
  BaseView::OnManagerReload();
}

// Ends the attempt and removes the listeners, so nothing from this opening acts on the next one.
// LoadDefaultView is the counterpart of CloseDefaultView in OnLoadDataUI.
void ShipLandView::OnClosed() {
  CancelServerListRequest();
  ShowLoading(false);
  ClearServerButtons();
  if (platform::Button* move = serverTransferButton.get()) move->onClick.RemoveAllListeners();
  SetShown(detailServerPanel.get(), false);
  LoadDefaultView();
  BaseView::OnClosed();
}

// Resets the window's own state without calling the session or the player; a snapshot that still
// arrives finds the callback's Ref empty.
void ShipLandView::OnDestroy() {
  serverListRequest.Cancel();
  serverListSubscription_ = 0;
  ShowLoading(false);
  ClearServerButtons();
  BaseView::OnDestroy();
}
