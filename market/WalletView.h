#pragma once
// The item vault's window: the vault as a grid of slots in three tabs (equipment, ingredients,
// protected items), the selected item's detail with one action that moves it into the vault or back
// to the bag, slot purchases for QM coins, and a sliding panel that lists the selected vault item
// on the market. It reads the vault from the session's record (ClientManager::myWalletData), which
// the replicated vault rebuilds after every change, and sends its requests through the player
// object; it never edits what it shows, but redraws when the record or a reply arrives. Every check
// here is a courtesy: the server judges each request again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "market/WalletSlotGrid.h"
#include "platform/engine/Component.h"
#include "platform/widgets/RecyclingListView.h"
#include "platform/widgets/Toggle.h"
#include "platform/widgets/UIEvent.h"
#include "ui/BaseView.h"
#include "ui/ports/IWalletWindow.h"
#include "ui/widgets/BagUI.h"

class ItemInfoUI;
class ItemUI;
class PlayerBehavior;
class TweenUI;
namespace platform {
class GameObject;
class Image;
class InputField;
class RectTransform;
class Text;
}  // namespace platform

class WalletCellView;

// One slot cell of a row.
class WalletRowCellView : public platform::Component {
 public:
  platform::Ref<ItemUI> itemUI;
  platform::Ref<TweenUI> tweenUI;  // the punch scale of a tap
  platform::Ref<platform::GameObject> objectLockFull, objectLockMini;
  // A copy of the slot shown (the grid may grow and move its slots since), or none.
  std::optional<WalletSlotGrid::WalletSlot> walletSlotData;
  platform::Ref<WalletCellView> parent;
  int32_t dataIndex = -1;
  // A slot holding an item shows it with the small lock marker; any other slot shows the full one.
  void SetData(const WalletSlotGrid::WalletSlot* slot, WalletCellView* row, int32_t index);
  bool ShowsLockedSlot() const { return !walletSlotData || !walletSlotData->Unlock; }
  // The cell's tap and double tap (its item widget's), with the cell.
  platform::UIEvent<WalletRowCellView*> OnClick, OnDoubleClick;

 protected:
  void Awake() override;
};

// One row of the grid: a cell per column.
class WalletCellView : public platform::Component {
 public:
  std::vector<platform::Ref<WalletRowCellView>> rowCellViews;
  // Column i shows the slot startingIndex + i (none past the end).
  void SetData(const std::vector<WalletSlotGrid::WalletSlot>& slots, int32_t startingIndex);
};

class WalletView : public BaseView,
                   public IWalletWindow,
                   public IGetBagEquipment,
                   public platform::IRecyclingListSource {
 public:
  using Equipment = KDR::DataModels::BaseModels::Equipment;
  static constexpr int32_t TAB_EQUIPMENT = 0, TAB_INGREDIENT = 1, TAB_PROTECTED_ITEMS = 2;
  // Dialog numbers.
  static constexpr int32_t InArenaDialog = 831, VaultTipDialog = 72, ProtectedTipDialog = 1363, PutInDialog = 1341,
                           TakeOutDialog = 1342, VaultFullDialog = 377, BagFullDialog = 28, SlotPriceDialog = 373,
                           NotEnoughCoinDialog = 224, CollectionRemovedDialog = 995, ListingTitleDialog = 261,
                           FeeBeforeDialog = 1248, FeeAfterDialog = 1249, EmptyPriceDialog = 246,
                           NotCraftedDialog = 255, LockedDialog = 272, ConfirmListingDialog = 259,
                           ListingClosedDialog = 1211, RegionClosedDialog = 1387, MaxPriceDialog = 339,
                           MinPriceDialog = 359, MarketClosedDialog = 1052, TakeOrBuyDialog = 448,
                           BuySlotLabelDialog = 449, TakeOutLabelDialog = 450, GiftTitleDialog = 1247,
                           GiftWarningDialog = 1250, GiftEmptyPriceDialog = 1245, GiftOnTournamentDialog = 1252,
                           GiftTradingDialog = 1251, GiftNeedsVipDialog = 1244, CannotLockDialog = 271;
  static constexpr float RowHeight = 100, PanelSlideSeconds = 0.2f, ScrollToRowSeconds = 0.2f;

  float panelMarketPostionY = 450;
  platform::Ref<platform::Component> avatarUI;  // an IAvatarWidget
  platform::Ref<ItemInfoUI> itemInfoUi;
  platform::Ref<BagUI> bagUI;
  platform::Ref<TabsUI> tabsUI;
  // The lists of the three tabs and the row template they recycle: each list keeps cells for the
  // rows in view only. The current tab's list shows the rows of `_data`, the others none.
  platform::Ref<platform::RecyclingListView> inventoryScroller, ingredientScroller, protectedItemsScroller;
  platform::Ref<WalletCellView> cellViewTemplate;
  int32_t numberOfCellsPerRow = WalletSlotGrid::numberOfCellsPerRow;
  float nftNormalizedScrollPosition = 0, ingredientNormalizedScrollPosition = 0,
        protectedItemsNormalizedScrollPosition = 0;
  platform::Ref<platform::Image> lockEquipmentIcon;
  // The lock drawn as the client's switches are: on while the chosen bag item is locked. When set,
  // it shows the state instead of the icon.
  platform::Ref<platform::Toggle> lockSwitch;
  platform::Ref<platform::RectTransform> panelMarket;
  platform::Ref<platform::InputField> marketPrice;
  platform::Ref<platform::Text> price, address, title, warning, tips, pushToWalletText;
  platform::Ref<platform::GameObject> pushToWallet, buttonMarket, buttonConfirmMarket, buttonFriend,
      buttonConfirmFriend, notifyLocked;
  std::string currentEquipmentId;
  WalletSlotGrid _data;  // the slots of the tab on display; only grows while the window lives
  int32_t walletTabsIndex = TAB_EQUIPMENT;
  bool panelMarketIsOpen = false;
  platform::Vector2 panelMarketOriginal{0, 0};
  std::string targetUsername, targetCharacterName;
  bool isFirstLoadProtectedItems = true;

  // ---- the vault's and the bag's notices (IWalletWindow)
  void OnWalletItemAdded(const EquipmentPtr& equipment) override;
  void OnWalletItemUpdated(const EquipmentPtr& equipment) override;
  void OnWalletItemRemoved(const EquipmentPtr& equipment) override;
  void OnWalletDataChanged() override { ReloadUI(); }
  void OnWalletSlotChanged() override { ReloadUI(); }
  void OnPlayerInventoryChange() override { UpdatePushToWalletText(); }
  void OnplayerEquipmentChange(const EquipmentPtr&) override { UpdatePushToWalletText(); }
  void OnPlayerIngredientChange() override { UpdatePushToWalletText(); }
  void OnProtectedItemsReceived() override { isFirstLoadProtectedItems = false; }

  // The vault record is usable: a session record with an address.
  static bool WalletHaveData();
  void ReloadUI();
  void OnTabChange(int32_t index);
  bool TryRefreshWalletItem(const EquipmentPtr& equipment);

  // ---- selection and moves
  void OnClickItemOnWallet(const EquipmentPtr& equipment);
  void OnClickItemOnInventory(const EquipmentPtr& equipment);
  void CloseItemView();
  void UpdatePushToWalletText();
  void OnClickPutToWallet();
  void OnClickSendItemToWallet(const EquipmentPtr& equipment);
  void OnClickMoveItemFromWallet(const EquipmentPtr& equipment);
  // A double-click on slot `index` of the grid.
  void OnDoubleClickSlot(int32_t index);
  void TryUnlockSlotInventory();
  void TryUnlockSlotIngredient();

  // ---- the market panel
  void OnClickMarketButton();
  void OnPriceChangeValue(const std::string& value);
  void ClearPrice();
  void CancelPriceUI();
  void ClosePanelMarket(float duration);
  void ConfirmMarket();
  void RequestCreateOrder();
  void CreateOderFailCallback(int32_t maxPrice, int32_t minPrice, const std::string& equipmentId);
  // The fee text of the market panel: dialog 1248, the percent as "5.0% ", dialog 1249.
  static std::string FeeWarningText();
  void SetTargetSendGift(const std::string& username, const std::string& characterName);
  void OnClickGoToMarket();

  // ---- the gift panel
  void OnClickFriendButton();
  void ConfirmSendGift();
  void RequestSendGift();

  // ---- locking a bag item
  void OnClickLockItem();
  void DoLock();
  void RequestUnlockItemPassCode();

  // ---- the lists' rows (IRecyclingListSource): numberOfCellsPerRow slots a row, RowHeight high
  std::size_t GetNumberOfCells() const override;
  float GetCellViewSize(std::size_t dataIndex) const override;
  // Names the row's cell after its slots and fills it from them.
  void SetCellView(platform::Component& cell, std::size_t dataIndex) override;
  // A new row cell from the template, inside `list`, its slot cells' taps wired to the window.
  WalletCellView* GetCellView(platform::RecyclingListView& list);
  // The list of the tab on display, and its cell showing slot `slotIndex` (none when out of view).
  platform::RecyclingListView* CurrentList() const;
  WalletRowCellView* ShownSlotCell(int32_t slotIndex) const;
  void OnClickWalletCell(WalletRowCellView* cell);
  void OnDoubleClickWalletCell(WalletRowCellView* cell);
  void OnScrollBeginDrag();
  void OnScroll(int32_t tab, float normalizedPosition);

  // ---- the bag's source (IGetBagEquipment): the local character's bag and ingredient bag
  BagEquipmentList GetInventory() override;
  BagEquipmentList GetIngredient() override;

 protected:
  platform::Routine OnInitialize() override;
  void CachingUIElementType() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnClosed() override;
  void OnManagerReload() override;

 private:
  bool BelongsToCurrentTab(const Equipment* equipment) const;
  void SetPushText(bool takeOut);
  void SlidePanel(bool open);
  void BuySlot(bool ingredient);
  void OpenGiftOrMarketPanel(bool gift);
  void RedrawVisibleCells();
  // The tab's list reloaded from the grid at its kept position; the other tabs' lists emptied.
  void ReloadRows();
  void SetLockIcon(bool locked);
  static PlayerBehavior* LocalPlayer();

  platform::UIListenerId pushListener_;
};
