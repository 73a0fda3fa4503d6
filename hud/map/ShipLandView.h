#pragma once
// The ship NPC's window: in the centre land the trip to the ship land; in the ship land the
// servers a character may move to, with the price of a move, and the move request. The list of
// destinations is asked from the game server with a request id and a deadline; without a timely,
// matching and valid answer it is built locally from the static server table.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/records/PlayerActionRecords.h"
#include "data/records/ServerInfo.h"
#include "data/rules/TransferServerListRequest.h"
#include "platform/engine/Object.h"
#include "platform/routines/Routine.h"
#include "platform/widgets/UIEvent.h"
#include "ui/BaseView.h"
#include "ui/UIElementCache.h"
#include "ui/ports/IShipLandWindow.h"
#include "ui/widgets/ServerUI.h"

class ILocalPlayer;
class TabButtonUI;
namespace platform {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class ScrollRect;
class Text;
}  // namespace platform

class ShipLandView : public BaseView, public IShipLandWindow {
 public:
  using Snapshot = KDR::DataModels::BaseModels::TransferServerListSnapshot;
  using ServerInfo = KDR::DataModels::BaseModels::ServerInfo;
  using ServerType = KDR::DataModels::BaseModels::ServerType;

  using TransferServerListRequest = ::TransferServerListRequest;

  static constexpr int kInitialServerButtons = 3;
  static constexpr int kInitialItemSlots = 1;

  platform::Ref<platform::CanvasGroup> mainCanvas, transferPanelCanvas, loadingFadeGroup;
  platform::Ref<platform::GameObject> infoPanel, chooseServerPanel, detailServerPanel, iconDiscount;
  platform::Ref<TabButtonUI> teleCenter;
  platform::Ref<platform::Button> closePanelDetail, serverTransferButton;
  platform::Ref<platform::Image> iconCurrency;
  platform::Ref<platform::Text> serverName, costServerTransfer, buttonTransferName, ruleTransfer;
  platform::Ref<platform::ScrollRect> scrollerInfo, scrollerTransfer;
  platform::Ref<ServerUI> serverUI;
  // The template of one item widget: a component that implements IItemUI (and can be copied).
  platform::Ref<platform::Component> itemUI;
  TransferServerListRequest serverListRequest;
  ServerType sourceServerType = ServerType::Normal;
  std::vector<ServerInfo> servers;

  void LoadServerListPage();
  void OnServerListReceived(int32_t requestId, std::shared_ptr<Snapshot> snapshot);
  void OnClickServerClusterButton(const ServerInfo& server);
  void OnClickMoveServer(const std::string& targetServerId, bool useTicket);
  void CloseDetail();
  void OnManagerReload() override;

  // The shown server buttons, and whether the last details use a transfer ticket.
  UIElementCache<ServerUI>* serverButtons() { return serverUIs_.get(); }
  // The item widgets of the details; each row is a component that implements IItemUI.
  UIElementCache<platform::Component>* itemSlots() { return itemUIs_.get(); }
  // What moves with the character: its worn items but its hair, face hair, body and eyes, its
  // inventory, its ingredient bag, its wallet's items and ingredients, and its collection.
  static std::vector<std::shared_ptr<KDR::DataModels::BaseModels::Equipment>> MovingItems();
  bool useTicket() const { return useTicket_; }
  bool HasCachedServerList() const { return cachedServerList_ != nullptr; }

 protected:
  void CachingUIElementType() override;
  platform::Routine OnInitialize() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnClosed() override;
  void OnDestroy() override;

 private:
  // The price's currency: its icon, and its colour on the price text.
  void ShowTransferCurrency(KDR::DataModels::BaseModels::CurrencyID currency);
  void CancelServerListRequest();
  bool IsRequestCurrent() const;
  void LoadLocalServerList();
  void RenderServerList(const Snapshot* snapshot);
  void ClearServerButtons();
  void ShowLoading(bool shown);
  void ScrollToTopSoon(platform::ScrollRect* scroll);
  platform::Routine WaitForServerList();

  void ShowMovingItems();
  std::unique_ptr<UIElementCache<ServerUI>> serverUIs_;
  std::unique_ptr<UIElementCache<platform::Component>> itemUIs_;
  std::map<ServerUI*, platform::UIListenerId> serverButtonListeners_;
  ILocalPlayer* serverListPlayer_ = nullptr;
  int serverListSubscription_ = 0;
  ILocalPlayer* cachedServerListPlayer_ = nullptr;
  std::shared_ptr<Snapshot> cachedServerList_;
  platform::RoutineHandle serverListTimeout_;
  bool useTicket_ = false;
};
