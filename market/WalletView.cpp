/*
 * Runs the vault window, which shows the account's stored items in a slot grid beside the player's
 * bag and turns taps into move, slot purchase, listing, gift and lock requests. ReloadUI copies
 * the shown tab's items from the session into `_data`, ReloadRows hands them to that tab's list,
 * and SetCellView fills the recycled rows. A tap keeps just the item's id in currentEquipmentId,
 * and the buttons look the item up again by that id when pressed. OnInitialize has to come first,
 * as it records the open position from which the panel's slides are computed.
 */
#include "market/WalletView.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <functional>
#include <string>

#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterItems.h"
#include "data/ports/ICharacterVisual.h"
#include "data/ports/IDataHub.h"
#include "data/records/Card.h"
#include "data/records/DataHubQueries.h"
#include "data/records/ErrorCode.h"
#include "data/records/FriendRecords.h"
#include "data/records/GameDataConfig.h"
#include "data/records/WalletData.h"
#include "events/ClientCurrencyManager.h"
#include "events/IngameNotifyManager.h"
#include "events/ports/ISession.h"
#include "items/actions/ItemCommands.h"
#include "items/ui/EquipmentConditions.h"
#include "items/ui/ItemInfoUI.h"
#include "items/ui/ItemUI.h"
#include "market/MarketFilterPanel.h"
#include "market/MarketPlaceView.h"
#include "market/VaultCommands.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Service.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Tween.h"
#include "session/ClientManager.h"
#include "ui/TabButtonUI.h"
#include "ui/TweenUI.h"
#include "ui/UIElementHost.h"
#include "ui/UIExtension.h"
#include "ui/UIManager.h"
#include "ui/assets/UIRes.h"
#include "ui/ports/IAvatarWidget.h"
#include "ui/ports/IMarketPlaceWindow.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::ErrorCode;

namespace {

std::string VaultDialog(int32_t id) { return MarketFilterPanel::DialogText(id); }

IngameNotifyManager* VaultNotices() { return IngameNotifyManager::Instance(); }

// Does nothing when there is no notice manager. It returns void so that callers can refuse and
// leave in one statement, `return VaultNotice(...)`.
void VaultNotice(int32_t dialog) {
  if (IngameNotifyManager* notices = VaultNotices()) notices->Notify(dialog);
}

// Null without a session. Callers take that as having no vault and stop, or in the case of a move
// into the vault, as having no room.
std::shared_ptr<BM::WalletData> SessionVault() {
  const ClientManager* session = ClientManager::Instance();
  return session ? session->myWalletData : nullptr;
}

// An empty id gives null, so currentEquipmentId can be passed without a check. A result also tells
// callers which side the item is on: found here means it is in the vault, and the push button then
// takes it out.
std::shared_ptr<BM::Equipment> VaultItem(const std::string& id) {
  const ClientManager* session = ClientManager::Instance();
  return session && !id.empty() ? session->GetWalletItem(id) : nullptr;
}

// The bag counterpart of VaultItem. The lookup also needs the session's current character, which
// is passed as null when no session port is registered.
std::shared_ptr<BM::Equipment> BagItem(const std::string& id) {
  const ClientManager* session = ClientManager::Instance();
  if (!session || id.empty()) return nullptr;
  ISession* port = platform::Service<ISession>::Get();
  return session->GetEquipment(id, port ? port->myCharacter() : nullptr);
}

// Event items count as ingredients throughout this window: they use the ingredient tab, the
// ingredient slots of the vault and those of the bag.
bool IsIngredient(const BM::Equipment& item) {
  return item.equipmentType == BM::EquipmentType::Ingredient || item.equipmentType == BM::EquipmentType::EventItem;
}

// A case-sensitive substring test, so the maker's text may hold more around the phrase: "QM
// Tournament 3" matches, "qm tournament" does not.
bool IsProtectedTournamentItem(const BM::Equipment& item) {
  return !item.madeBy.empty() && item.madeBy.str().find("QM Tournament") != std::string::npos;
}

// True just when the whole text is one int32 number. "12a" stops before the end and "99999999999"
// is out of range, so both fail, as do "" and " 5". On failure `value` may still have been written
// ("12a" leaves 12), so it must not be used then. "-5" and "0" do parse; callers that need a
// positive price test for that themselves.
bool ParsePrice(const std::string& text, int32_t& value) {
  const char* end = text.data() + text.size();
  const auto parsed = std::from_chars(text.data(), end, value);
  return !text.empty() && parsed.ec == std::errc() && parsed.ptr == end;
}

// Without a currency manager the balance reads as 0, so anything with a positive cost is refused.
int32_t VaultQMBalance() {
  const auto* currencies = KDR::Manager::Client::ClientCurrencyManager::Existing();
  return currencies ? currencies->GetCurrencyValue(BM::CurrencyID::QMCoin) : 0;
}

// The fee depends on the price and on the item. With no item it is quoted for type All at Common
// rarity, and with no session it is 1, the same figure ClearPrice shows.
int32_t ListingFeeOf(int32_t value, const BM::Equipment* item) {
  const ClientManager* session = ClientManager::Instance();
  if (!session) return 1;
  return static_cast<int32_t>(item ? session->GetListingPrice(value, *item)
                                   : session->GetListingPrice(value, BM::EquipmentType::All, BM::RareType::Common));
}

// Runs `action` at once, or after the PIN window when the account has a PIN and none was entered.
void AfterVaultPin(std::function<void()> action) {
  const ISession* session = platform::Service<ISession>::Get();
  if (session && session->isHaveDataWalletPassCode() && session->walletPassCode().empty()) {
    // With no UI manager the action is dropped, not run, since the PIN is still missing.
    if (UIManager* ui = UIManager::instance()) ui->CheckPin(std::move(action));
    return;
  }
  action();
}

// Read at the moment a request is sent rather than when the button is pressed, so a PIN entered in
// between is the one that goes out.
std::string VaultPassCode() {
  const ISession* session = platform::Service<ISession>::Get();
  return session ? session->walletPassCode() : std::string();
}

int32_t VaultApiToken() {
  const ISession* session = platform::Service<ISession>::Get();
  return session ? session->GetApiToken() : 0;
}

bool HasGiftTarget(const std::string& username, const std::string& characterName) {
  return !username.empty() || !characterName.empty();
}

// The lists recycle copies of one row template: a copy keeps its cells and their widgets, moved to the
// copied tree. The punch tween is the copy's own or none.
platform::Component* CopyWalletRow(const platform::Component& original, platform::GameObject& target,
                                   platform::CloneMap& map) {
  // The cast holds because this function is registered for typeid(WalletCellView) alone.
  const auto& from = static_cast<const WalletCellView&>(original);
  auto* to = target.AddComponent<WalletCellView>();
  if (!to) return nullptr;
  // At first the copy refers to the original's cells. The callback then swaps each for its
  // counterpart through the clone map; without that step, filling the new row would draw into the
  // original's cells. The weak reference covers a copy destroyed before the callback runs.
  to->rowCellViews = from.rowCellViews;
  map.AfterCopy([copy = platform::Ref<WalletCellView>(to)](const platform::CloneMap& copies) {
    if (WalletCellView* row = copy.get())
      for (auto& cell : row->rowCellViews) cell = copies.CopyOf(cell.get());
  });
  return to;
}

platform::Component* CopyWalletCell(const platform::Component& original, platform::GameObject& target,
                                    platform::CloneMap& map) {
  const auto& from = static_cast<const WalletRowCellView&>(original);
  auto* to = target.AddComponent<WalletRowCellView>();
  if (!to) return nullptr;
  to->itemUI = from.itemUI;
  to->tweenUI = from.tweenUI;
  to->objectLockFull = from.objectLockFull;
  to->objectLockMini = from.objectLockMini;
  // The same second step as for a row. All four references have to be mapped, or a copied cell
  // would switch the lock objects or show the item of the cell it was copied from.
  map.AfterCopy([copy = platform::Ref<WalletRowCellView>(to)](const platform::CloneMap& copies) {
    WalletRowCellView* cell = copy.get();
    if (!cell) return;
    cell->itemUI = copies.CopyOf(cell->itemUI.get());
    cell->tweenUI = copies.CopyOf(cell->tweenUI.get());
    cell->objectLockFull = copies.CopyOf(cell->objectLockFull.get());
    cell->objectLockMini = copies.CopyOf(cell->objectLockMini.get());
  });
  return to;
}

// The variable exists for its initialiser, which registers both copy functions during static
// initialisation, ahead of the first Instantiate in GetCellView. The second registration runs only
// if the first returns true.
const bool kWalletRowCopies = platform::ComponentCopies::Register(typeid(WalletCellView), &CopyWalletRow) &&
                              platform::ComponentCopies::Register(typeid(WalletRowCellView), &CopyWalletCell);

}  // namespace

// ---- the cells

void WalletRowCellView::Awake() {
  // Passes the item widget's clicks on as the cell's own events, with the cell as argument. The
  // equipment the widget reports is ignored, because the view finds the slot through dataIndex.
  // The weak reference makes a click that arrives after the cell is gone do nothing.
  ItemUI* item = itemUI.get();
  if (!item) return;
  platform::Ref<WalletRowCellView> self(this);
  item->SetOnClick([self](const BagEquipmentRef&) {
    if (WalletRowCellView* cell = self.get()) cell->OnClick.Invoke(cell);
  });
  item->SetOnDoubleClick([self](const BagEquipmentRef&, int) {
    if (WalletRowCellView* cell = self.get()) cell->OnDoubleClick.Invoke(cell);
  });
}

// Called again whenever a recycled row takes other slots, so each branch has to undo what the last
// slot left behind. A null `slot` means a place past the end of the grid, as in a last row that is
// not full.
void WalletRowCellView::SetData(const WalletSlotGrid::WalletSlot* slot, WalletCellView* row, int32_t index) {
  // The slot is copied, not pointed at: the grid's vector can reallocate when it grows, which
  // would leave a pointer dangling.
  walletSlotData = slot ? std::optional<WalletSlotGrid::WalletSlot>(*slot) : std::nullopt;
  parent = row;
  dataIndex = index;
  // An item whose itemId is -1 is drawn as an empty slot.
  const bool holdsItem = slot && slot->Equipment && slot->Equipment->itemId != -1;
  ItemUI* item = itemUI.get();
  if (item) item->Active();
  if (holdsItem) {
    if (item) {
      item->Condition = std::make_shared<WalletNFTCondition>();
      item->LoadDataWithCondition(slot->Equipment);
    }
  } else if (item) {
    item->ClearAndDeActiveInfo();
  }
  // Exactly one of the two lock objects is active: the full one on an empty slot, the mini one
  // over an item. SetLockSlot comes last, after the item was loaded or cleared and the new slot
  // data stored.
  if (platform::GameObject* full = objectLockFull.get()) full->SetActive(!holdsItem);
  if (platform::GameObject* mini = objectLockMini.get()) mini->SetActive(holdsItem);
  if (item) item->SetLockSlot(ShowsLockedSlot());
}

// `startingIndex` is a slot index, not a row index. A row of three cells starting at 6 takes slots
// 6, 7 and 8; with just 8 slots in the grid the third cell gets null and is drawn empty.
void WalletCellView::SetData(const std::vector<WalletSlotGrid::WalletSlot>& slots, int32_t startingIndex) {
  for (std::size_t i = 0; i < rowCellViews.size(); ++i) {
    WalletRowCellView* cell = rowCellViews[i].get();
    if (!cell) continue;
    const std::size_t at = static_cast<std::size_t>(startingIndex) + i;
    cell->SetData(at < slots.size() ? &slots[at] : nullptr, this, static_cast<int32_t>(at));
  }
}

// ---- lifecycle

platform::Routine WalletView::OnInitialize() {
  isFirstLoadProtectedItems = true;
  // Has to be read before ClosePanelMarket moves the panel. Read afterwards, the closed position
  // would be taken for the open one, and closing would push the panel a further step away.
  if (platform::RectTransform* panel = panelMarket.get()) panelMarketOriginal = panel->anchoredPosition();
  if (ItemInfoUI* detail = itemInfoUi.get()) detail->gameObject().SetActive(true);
  // The detail panel is activated before the coroutine suspends and gets its Init after it
  // resumes, so Init meets a panel that is already active.
  co_yield nullptr;
  if (ItemInfoUI* detail = itemInfoUi.get()) detail->Init();
  ClosePanelMarket(0);
  if (BagUI* bag = bagUI.get()) {
    platform::Ref<WalletView> self(this);
    // The bag's inventory and ingredient lists share one filter, one click handler and one
    // double-click handler. A click selects the item; a double click sends it to the vault without
    // going through the selection.
    const auto sendCondition = [](const BM::Equipment& item) { return SendWalletCondition().IsValid(&item); };
    const auto toVault = [self](BagEquipmentRef item, int32_t) {
      if (WalletView* view = self.get()) view->OnClickSendItemToWallet(item);
    };
    const auto select = [self](BagEquipmentRef item) {
      if (WalletView* view = self.get()) view->OnClickItemOnInventory(item);
    };
    BagUIParams params;
    params.Manager = UIManager::instance();
    params.GetBagEquipment = this;
    params.InventoryCondition = params.IngredientCondition = sendCondition;
    params.DoubleClickInventory = params.DoubleClickIngredient = toVault;
    params.ClickInventory = params.ClickIngredient = select;
    bag->InitializeInternal(params);
  }
  if (TabsUI* tabs = tabsUI.get()) {
    tabs->Initialize();
    tabs->OnTabChange.AddListener([this](int index) { OnTabChange(index); });
  }
  walletTabsIndex = TAB_EQUIPMENT;
  const struct {
    platform::RecyclingListView* list;
    int32_t tab;
  } lists[] = {{inventoryScroller.get(), TAB_EQUIPMENT},
               {ingredientScroller.get(), TAB_INGREDIENT},
               {protectedItemsScroller.get(), TAB_PROTECTED_ITEMS}};
  platform::Ref<WalletView> self(this);
  for (const auto& entry : lists) {
    platform::RecyclingListView* list = entry.list;
    if (!list) continue;
    list->source = nullptr;  // no rows until its tab shows
    // Both the view and the list are held weakly, since the list keeps this callback. If either is
    // gone, the list gets no row.
    list->makeCell = [self, owner = platform::Ref<platform::RecyclingListView>(list)]() -> platform::Component* {
      WalletView* view = self.get();
      platform::RecyclingListView* live = owner.get();
      return view && live ? view->GetCellView(*live) : nullptr;
    };
    // The tab number belongs to the list and is fixed here, so a scroll is recorded for the list
    // that moved, whichever tab is selected at that time.
    list->onValueChanged.AddListener([self, tab = entry.tab](float position) {
      if (WalletView* view = self.get()) view->OnScroll(tab, position);
    });
  }
  _data.Clear();
}

// Fills only the references that are still unset, so widgets assigned beforehand take precedence
// over those found by element type.
void WalletView::CachingUIElementType() {
  UIElementHost* host = uiElementHost.get();
  if (!host) return;
  if (!marketPrice) marketPrice = host->FindInputField(UIElementType::Market);
  if (!price) price = host->FindText(UIElementType::Price);
  if (!address) address = host->FindText(UIElementType::Address);
  if (!title) title = host->FindText(UIElementType::Title);
  if (!warning) warning = host->FindText(UIElementType::Warning);
  if (!tips) tips = host->FindText(UIElementType::Tips);
  if (TabButtonUI* push = host->FindButtonUI(UIElementType::Push)) {
    if (!pushToWallet) pushToWallet = &push->gameObject();
    if (!pushToWalletText) pushToWalletText = push->text;
    if (platform::Button* button = push->uiButton.get()) {
      // The earlier listener is removed before a new one is added, so the button ends up with a
      // single handler when this runs again. With two, one press would ask for the move twice.
      button->onClick.RemoveListener(pushListener_);
      pushListener_ = button->onClick.AddListener([this] { OnClickPutToWallet(); });
    }
  }
  if (platform::InputField* field = marketPrice.get())
    field->onValueChanged.AddListener([this](const std::string& text) { OnPriceChangeValue(text); });
}

void WalletView::OnLoadDataUI(BaseViewParamRef param) {
  BaseView::OnLoadDataUI(std::move(param));
  // In the arena with id 5 the window shows a notice and closes again, before it has loaded
  // anything.
  if (PlayerBehavior* player = LocalPlayer(); player && player->arenaId.Value() == 5) {
    VaultNotice(InArenaDialog);
    Close();
    return;
  }
  // LoadDefaultView in OnClosed is the counterpart of this call.
  CloseDefaultView();
  // Set without notification, so OnPriceChangeValue does not run for it. Both confirm buttons stay
  // hidden until OpenGiftOrMarketPanel picks one.
  if (platform::InputField* field = marketPrice.get()) field->SetTextWithoutNotify("0");
  for (platform::GameObject* button : {buttonConfirmMarket.get(), buttonConfirmFriend.get()})
    if (button) button->SetActive(false);
  if (PlayerBehavior* player = LocalPlayer()) {
    UIElementHost* host = uiElementHost.get();
    if (platform::Text* name = host ? host->FindText(UIElementType::Name) : nullptr)
      name->SetText(player->characterName.Value().str());
    if (auto* avatar = dynamic_cast<IAvatarWidget*>(avatarUI.get())) {
      const ICharacterVisual* look = player->gameObject().GetComponentInChildren<ICharacterVisual>(true);
      avatar->LoadData(look ? BM::CharacterHistoryContext::CopyEquipments(look->EquipmentVisuals())
                            : BM::CharacterHistoryContext::Visuals{});
    }
    if (BagUI* bag = bagUI.get()) bag->OnLoadDataUI(player->LocalPlayer(), walletTabsIndex);
  }
  // This is the tab already held in walletTabsIndex, and OnTabChange returns early for an equal
  // index. The grid is therefore filled by the ReloadUI at the end, not by this call.
  if (TabsUI* tabs = tabsUI.get()) tabs->SetTab(walletTabsIndex);
  if (platform::Text* text = price.get()) text->SetText(std::to_string(ListingFeeOf(1, nullptr)));
  gameObject().SetActive(true);
  // Without a vault address the window stays open, but the protected items are not requested and
  // the grid is left as it was.
  if (!WalletHaveData()) return;
  if (isFirstLoadProtectedItems)
    if (PlayerBehavior* player = LocalPlayer()) ItemCommands::RequestGetProtectedItems(*player, VaultApiToken());
  ReloadUI();
}

// The gift target lasts for one opening: it is cleared here, so SetTargetSendGift has to be called
// again for the next one. CloseItemView drops the selection and snaps the panel shut, so the
// window does not reopen with either.
void WalletView::OnClosed() {
  targetUsername.clear();
  targetCharacterName.clear();
  CloseItemView();
  LoadDefaultView();
  gameObject().SetActive(false);
}

// Clear is what lets the grid shrink; ScrollerReloadData by itself keeps the largest size reached.
// The rows are reloaded straight after, so that none of them goes on showing a slot that has been
// dropped.
void WalletView::OnManagerReload() {
  walletTabsIndex = TAB_EQUIPMENT;
  _data.Clear();
  ReloadRows();  // the rows forget the slots they showed
  isFirstLoadProtectedItems = true;
  BaseView::OnManagerReload();
}

// All three are needed: a data hub, vault data and a vault address that is not empty.
bool WalletView::WalletHaveData() {
  const auto vault = SessionVault();
  return platform::Service<BM::IDataHub>::Get() && vault && !vault->address.empty();
}

PlayerBehavior* WalletView::LocalPlayer() { return MarketPlaceView::LocalPlayerBehavior(); }

// ---- the grid

void WalletView::ReloadUI() {
  // Rebuilds the grid from the session's vault for the selected tab. Starting from an empty grid,
  // 4 items and 12 owned slots give 12 open slots plus a row of 3 locked ones, 15 in all or five
  // rows. With 14 items and 12 owned slots there are 14 slots, the last two locked but holding
  // items. With no vault, what is on screen stays.
  const auto vault = SessionVault();
  if (!vault) return;
  if (platform::Text* text = address.get()) text->SetText(vault->address.str());
  std::vector<EquipmentPtr> items;
  switch (walletTabsIndex) {
    case TAB_EQUIPMENT:
      items.assign(vault->nfts.begin(), vault->nfts.end());
      _data.ScrollerReloadData(items, vault->SlotInventory());
      if (platform::Text* text = tips.get()) text->SetText(VaultDialog(VaultTipDialog));
      break;
    case TAB_INGREDIENT:
      items.assign(vault->ingredients.begin(), vault->ingredients.end());
      _data.ScrollerReloadData(items, vault->SlotIngredient());
      if (platform::Text* text = tips.get()) text->SetText(VaultDialog(VaultTipDialog));
      break;
    case TAB_PROTECTED_ITEMS:
      items.assign(vault->protectedWalletItems.begin(), vault->protectedWalletItems.end());
      // Items from the vault come first and the character's protected items follow, so both groups
      // share one run of slots.
      items.insert(items.end(), vault->protectedCharacterItems.begin(), vault->protectedCharacterItems.end());
      _data.ScrollerReloadData(items, vault->SlotProtectedItems());
      if (platform::Text* text = tips.get()) text->SetText(VaultDialog(ProtectedTipDialog));
      break;
    default: break;
  }
  ReloadRows();
  // The selected item may have entered or left the vault since the last reload, which changes what
  // the push button should say.
  UpdatePushToWalletText();
}

void WalletView::ReloadRows() {
  // The scroll positions are copied into this array before any list reloads. If a reload raises a
  // scroll event, OnScroll overwrites the stored field, but the value restored below is still the
  // earlier one.
  const struct {
    platform::RecyclingListView* list;
    int32_t tab;
    float position;
  } lists[] = {{inventoryScroller.get(), TAB_EQUIPMENT, nftNormalizedScrollPosition},
               {ingredientScroller.get(), TAB_INGREDIENT, ingredientNormalizedScrollPosition},
               {protectedItemsScroller.get(), TAB_PROTECTED_ITEMS, protectedItemsNormalizedScrollPosition}};
  for (const auto& entry : lists) {
    platform::RecyclingListView* list = entry.list;
    if (!list) continue;
    const bool shown = entry.tab == walletTabsIndex;
    // Just the selected tab's list has a source. The others reload with none and so give up their
    // rows, which matters because all three lists would read the same `_data`. The position is set
    // after the reload, when the list has its new content.
    list->source = shown ? this : nullptr;
    list->ReloadData();
    if (shown) list->SetNormalizedPosition(entry.position);
  }
}

void WalletView::OnTabChange(int32_t index) {
  // Choosing the tab already shown does no work and keeps its scroll position.
  if (index == walletTabsIndex) return;
  walletTabsIndex = index;
  ReloadUI();
}

// False for any item while the protected tab is shown, as the test knows only the ingredient and
// equipment tabs. Single-item events therefore leave that tab alone unless they come without an
// item.
bool WalletView::BelongsToCurrentTab(const Equipment* equipment) const {
  if (!equipment) return false;
  return IsIngredient(*equipment) ? walletTabsIndex == TAB_INGREDIENT : walletTabsIndex == TAB_EQUIPMENT;
}

// A null item means that something changed without saying what, so the tab is reloaded in full.
void WalletView::OnWalletItemAdded(const EquipmentPtr& equipment) {
  if (!equipment || BelongsToCurrentTab(equipment.get())) ReloadUI();
}

// An updated item is first swapped in place. The full reload is left for a null item and for an id
// that no slot holds.
void WalletView::OnWalletItemUpdated(const EquipmentPtr& equipment) {
  if (equipment && !BelongsToCurrentTab(equipment.get())) return;
  if (!TryRefreshWalletItem(equipment)) ReloadUI();
}

void WalletView::OnWalletItemRemoved(const EquipmentPtr& equipment) {
  // The collection notice depends on the window being open, not on the tab: it also appears while
  // another tab is shown.
  if (equipment && equipment->IsCollection() && IsOpen()) VaultNotice(CollectionRemovedDialog);
  if (!equipment || BelongsToCurrentTab(equipment.get())) ReloadUI();
}

// Replaces the item in the grid data and redraws the rows on screen, without ReloadRows and its
// reset of the scroll position. False tells the caller to reload instead.
bool WalletView::TryRefreshWalletItem(const EquipmentPtr& equipment) {
  if (!equipment || equipment->id.empty() || _data.slots().empty()) return false;
  if (!_data.Replace(equipment)) return false;
  RedrawVisibleCells();
  return true;
}

// ---- selection

void WalletView::SetPushText(bool takeOut) {
  if (platform::Text* text = pushToWalletText.get()) text->SetText(VaultDialog(takeOut ? TakeOutDialog : PutInDialog));
}

// An item found in the vault gives the take-out text. A bag item gives the put-in text, and so
// does having nothing selected, because an empty id finds nothing.
void WalletView::UpdatePushToWalletText() { SetPushText(VaultItem(currentEquipmentId) != nullptr); }

void WalletView::OnClickItemOnWallet(const EquipmentPtr& equipment) {
  // Tapping an empty slot clears the selection. An id the vault no longer knows does not: it
  // returns below and the earlier selection stays.
  if (!equipment || equipment->id.empty()) return CloseItemView();
  const auto item = VaultItem(equipment->id.str());
  if (!item) return;
  currentEquipmentId = item->id.str();
  UIElementHost* host = uiElementHost.get();
  // The lock control is for bag items, so it is hidden here; OnClickItemOnInventory brings it back
  // for items that are not ingredients.
  if (host) UIExtension::DisableCanvas(host->FindFadeGroup(UIElementType::Lock));
  if (ItemInfoUI* detail = itemInfoUi.get()) detail->LoadData(item);
  if (platform::CanvasGroup* notice = host ? host->FindFadeGroup(UIElementType::Warning) : nullptr)
    notice->SetAlpha(IsIngredient(*item) ? 0.0f : 1.0f);
  // Calls SetActive just on a real change, so tapping through similar items does not toggle
  // objects that are already right.
  const auto show = [](const platform::Ref<platform::GameObject>& object, bool on) {
    if (platform::GameObject* o = object.get(); o && o->activeSelf() != on) o->SetActive(on);
  };
  const bool hasTarget = HasGiftTarget(targetUsername, targetCharacterName);
  // Protected tournament items can be neither listed nor taken out with the button, so both
  // buttons go. The lock notice goes as well, because a lock is not the reason.
  if (IsProtectedTournamentItem(*item)) {
    show(notifyLocked, false);
    show(buttonMarket, false);
    show(pushToWallet, false);
  } else {
    // An item that is up for trade cannot be taken out until that ends, so the push button is
    // hidden.
    show(pushToWallet, item->state != BM::EquipmentState::Trading);
    const ErrorCode listable = item->CanCreateMarketOrder();
    // A listable item returns before the panel is closed below. Someone with the panel open can
    // move from item to item and keep it open, with the price cleared for each.
    if (listable == ErrorCode::Success) {
      show(notifyLocked, false);
      ClearPrice();
      show(buttonMarket, true);
      show(buttonFriend, hasTarget);
      SetPushText(true);
      return;
    }
    // The locked notice appears for that one reason. Other refusals hide the market button without
    // explaining.
    show(notifyLocked, listable == ErrorCode::ItemIsLocked);
    show(buttonMarket, false);
  }
  if (panelMarketIsOpen) ClosePanelMarket(0);
  show(buttonFriend, hasTarget);
  SetPushText(true);
}

// Selects an item of the bag. Locking is offered for equipment but not for ingredients, and the
// market and gift buttons are hidden, as those actions look the item up in the vault.
void WalletView::OnClickItemOnInventory(const EquipmentPtr& equipment) {
  if (!equipment || equipment->id.empty()) return CloseItemView();
  currentEquipmentId = equipment->id.str();
  if (UIElementHost* host = uiElementHost.get()) {
    platform::CanvasGroup* lock = host->FindFadeGroup(UIElementType::Lock);
    if (IsIngredient(*equipment))
      UIExtension::DisableCanvas(lock);
    else
      UIExtension::EnableCanvas(lock);
  }
  // The session's copy is preferred for the details and the lock state; the item passed by the
  // list stands in when the session finds none.
  const auto held = BagItem(currentEquipmentId);
  if (ItemInfoUI* detail = itemInfoUi.get()) detail->LoadData(held ? held : equipment);
  SetLockIcon(held ? held->isLock : equipment->isLock);
  for (platform::GameObject* o : {notifyLocked.get(), buttonMarket.get(), buttonFriend.get()})
    if (o) o->SetActive(false);
  if (platform::GameObject* push = pushToWallet.get()) push->SetActive(true);
  if (panelMarketIsOpen) ClosePanelMarket(0);
  SetPushText(false);
}

// The common way out of a selection, also used after a request is sent. The id is emptied here, so
// callers that still need it must read it first. The panel jumps shut without a slide.
void WalletView::CloseItemView() {
  currentEquipmentId.clear();
  if (ItemInfoUI* detail = itemInfoUi.get()) detail->Close();
  ClosePanelMarket(0);
  SetPushText(false);
  // Selecting a protected or trading item may have hidden the button, so it is shown again for the
  // next selection.
  if (platform::GameObject* push = pushToWallet.get()) push->SetActive(true);
}

// ---- moves

void WalletView::OnClickPutToWallet() {
  // One button serves both directions. The vault is searched first and the bag only if the id is
  // not there, so the place where the item lies decides the direction, not the text on the button.
  if (currentEquipmentId.empty()) return SetPushText(false);
  if (const auto item = VaultItem(currentEquipmentId)) {
    if (IsProtectedTournamentItem(*item)) {
      if (platform::GameObject* push = pushToWallet.get()) push->SetActive(false);
      return;
    }
    OnClickMoveItemFromWallet(item);
  } else if (const auto held = BagItem(currentEquipmentId)) {
    OnClickSendItemToWallet(held);
  }
  // After a sent request the selection is empty and the text returns to put-in. After a refusal
  // the item is still selected and keeps the text for its side.
  UpdatePushToWalletText();
}

void WalletView::OnClickSendItemToWallet(const EquipmentPtr& equipment) {
  PlayerBehavior* player = LocalPlayer();
  // Reached from the button and from a double click in the bag, hence the fresh check that the bag
  // still holds the item.
  if (!equipment || !player || player->DeathReported() || !BagItem(equipment->id.str())) return;
  const auto card = equipment->GetCard();
  if (!card) return;
  if (const ErrorCode eligible = equipment->CanSendToWallet(card.get()); eligible != ErrorCode::Success) {
    if (IngameNotifyManager* notices = VaultNotices()) notices->Notify(eligible);
    return;
  }
  // Ingredients and other items have separate slot counts, so one kind can be full while the other
  // has room.
  const auto vault = SessionVault();
  const bool room = vault && (IsIngredient(*equipment) ? vault->IsHaveIngredientSlot() : vault->IsHaveInventorySlot());
  if (!room) return VaultNotice(VaultFullDialog);
  VaultCommands::RequestSendItemToWallet(*player, equipment->id.str(), VaultApiToken());
  // Nothing is moved locally. The grid changes when the vault data does and one of the
  // OnWalletItem handlers or ReloadUI runs.
  CloseItemView();
}

void WalletView::OnClickMoveItemFromWallet(const EquipmentPtr& equipment) {
  PlayerBehavior* player = LocalPlayer();
  if (!equipment || !player || player->DeathReported()) return;
  // Collections skip the space test. Ingredients are tested against the ingredient slots, the rest
  // against the inventory slots.
  const bool full = IsIngredient(*equipment) ? player->HasNoIngredientSlot()
                                             : !equipment->IsCollection() && player->HasNoInventorySlot();
  if (full) return VaultNotice(BagFullDialog);
  VaultCommands::RequestMoveItemFromWallet(*player, equipment->id.str(), VaultApiToken());
  CloseItemView();
}

// What a double click does depends on the slot. With 12 owned slots, index 3 holding an item takes
// it out, index 5 without one does nothing, and the empty locked index 13 offers to buy a slot.
// The protected tab ignores double clicks.
void WalletView::OnDoubleClickSlot(int32_t index) {
  if (walletTabsIndex == TAB_PROTECTED_ITEMS) return;
  const auto& slots = _data.slots();
  const WalletSlotGrid::WalletSlot* slot =
      index >= 0 && static_cast<std::size_t>(index) < slots.size() ? &slots[static_cast<std::size_t>(index)] : nullptr;
  const bool ingredientTab = walletTabsIndex == TAB_INGREDIENT;
  const auto unlock = [this, ingredientTab] { ingredientTab ? TryUnlockSlotIngredient() : TryUnlockSlotInventory(); };
  if (slot && slot->Unlock) {
    if (slot->Equipment) OnClickMoveItemFromWallet(slot->Equipment);
    return;
  }
  if (!slot || !slot->Equipment) return unlock();
  // A locked slot holding an item: take it out, or buy the slot.
  const EquipmentPtr item = slot->Equipment;
  // The answer may come much later. The item is kept alive by its shared pointer, and the view is
  // looked up again through the weak reference, so an answer after the window is gone has no
  // effect.
  platform::Ref<WalletView> self(this);
  if (IngameNotifyManager* notices = VaultNotices())
    notices->Notify(
        TakeOrBuyDialog,
        [self, item] {
          if (WalletView* view = self.get()) view->OnClickMoveItemFromWallet(item);
        },
        [self, ingredientTab] {
          if (WalletView* view = self.get())
            ingredientTab ? view->TryUnlockSlotIngredient() : view->TryUnlockSlotInventory();
        });
}

void WalletView::TryUnlockSlotInventory() { BuySlot(false); }
void WalletView::TryUnlockSlotIngredient() { BuySlot(true); }

void WalletView::BuySlot(bool ingredient) {
  const auto vault = SessionVault();
  if (!vault) return;
  // The cost is fixed when the question is asked, so the amount shown is the one compared later.
  // The balance is read at the time of purchase, since it may change while the notice or the PIN
  // window is open.
  const int32_t cost = ingredient ? vault->GetCostUnlockSlotIngredient() : vault->GetCostUnlockSlotInventory();
  const auto purchase = [cost, ingredient] {
    if (VaultQMBalance() < cost) return VaultNotice(NotEnoughCoinDialog);
    PlayerBehavior* player = LocalPlayer();
    if (!player) return;
    if (ingredient)
      VaultCommands::RequestUnLockWalletIngredientSlot(*player, VaultApiToken(), VaultPassCode());
    else
      VaultCommands::RequestUnLockWalletInventorySlot(*player, VaultApiToken(), VaultPassCode());
  };
  // The order is question, then PIN if one is due, then purchase. The purchase captures two plain
  // values and no view, so it does not depend on the window still being there. Without a notice
  // manager nothing is bought.
  if (IngameNotifyManager* notices = VaultNotices())
    notices->Notify(
        VaultDialog(SlotPriceDialog) + " " + std::to_string(cost) + " QM ?", [purchase] { AfterVaultPin(purchase); },
        [] {}, nullptr);
}

// ---- the market panel

std::string WalletView::FeeWarningText() {
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const ISession* session = platform::Service<ISession>::Get();
  // Without a hub, or with a cut of 0 or less, 0.95 is used; without a session the VIP market tax
  // value is 0.
  const float cut = hub && hub->MarketCut() > 0 ? hub->MarketCut() : 0.95f;
  const float tax = session ? session->GetVipStatValue(BM::VipBonusType::MarketTax) : 0.0f;
  return VaultDialog(FeeBeforeDialog) + VaultCommands::MarketFeeText(cut, tax) + VaultDialog(FeeAfterDialog);
}

void WalletView::SlidePanel(bool open) {
  // The flag changes when the slide starts, not when it ends, so a tap during the slide already
  // turns it round.
  panelMarketIsOpen = open;
  if (platform::RectTransform* panel = panelMarket.get()) {
    const platform::Vector2 to =
        open ? panelMarketOriginal
             : platform::Vector2{panelMarketOriginal.x, panelMarketOriginal.y + panelMarketPostionY};
    // The running slide is stopped first, or two tweens would move the panel to different targets.
    // The new one is linked to the panel it moves.
    platform::Tweens::Kill(panel);
    platform::Tweens::AnchorPos(panel, to, PanelSlideSeconds).SetLink(panel);
  }
}

// Closes with or without a slide: a duration of 0 or less places the panel at once, as
// OnInitialize and CloseItemView do. The flag is cleared even when there is no panel to move.
void WalletView::ClosePanelMarket(float duration) {
  panelMarketIsOpen = false;
  platform::RectTransform* panel = panelMarket.get();
  if (!panel) return;
  const platform::Vector2 closed{panelMarketOriginal.x, panelMarketOriginal.y + panelMarketPostionY};
  platform::Tweens::Kill(panel);
  if (duration <= 0)
    panel->SetAnchoredPosition(closed);
  else
    platform::Tweens::AnchorPos(panel, closed, duration).SetLink(panel);
}

void WalletView::OnClickMarketButton() { OpenGiftOrMarketPanel(false); }

// The market and the gift panels are one panel with two faces; the button of the face shown toggles it.
void WalletView::OpenGiftOrMarketPanel(bool gift) {
  // An open panel closes whichever face was asked for, so changing from market to gift takes a
  // second tap.
  if (panelMarketIsOpen) return SlidePanel(false);
  if (platform::GameObject* b = buttonConfirmMarket.get()) b->SetActive(!gift);
  if (platform::GameObject* b = buttonConfirmFriend.get()) b->SetActive(gift);
  // The gift price is fixed, so the field is read-only on the gift face. The market face makes it
  // writable again.
  if (platform::InputField* field = marketPrice.get()) field->SetReadOnly(gift);
  if (gift) {
    const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
    const auto config = hub ? hub->GetGameDataConfig() : nullptr;
    // Without a loaded config, the price comes from the default value in a fresh GameDataConfig.
    const int32_t giftPrice = config ? config->CostSendGiftToFriend : BM::GameDataConfig().CostSendGiftToFriend;
    if (platform::InputField* field = marketPrice.get()) field->SetTextWithoutNotify(std::to_string(giftPrice));
    if (platform::Text* text = title.get()) text->SetText(VaultDialog(GiftTitleDialog));
    std::string notice = VaultDialog(GiftWarningDialog);
    notice += " <color=#FFE325>";
    notice += targetCharacterName;
    notice += "</color>";
    if (platform::Text* text = warning.get()) text->SetText(notice);
  } else {
    ClearPrice();
    if (platform::Text* text = title.get()) text->SetText(VaultDialog(ListingTitleDialog));
    if (platform::Text* text = warning.get()) text->SetText(FeeWarningText());
  }
  SlidePanel(true);
}

// Updates the fee while the price is being typed. Text that is no whole number, such as "12x" or
// an emptied field, leaves the last fee standing, and so does having no vault item selected.
void WalletView::OnPriceChangeValue(const std::string& value) {
  int32_t number = 0;
  const auto item = VaultItem(currentEquipmentId);
  if (!ParsePrice(value, number) || !item) return;
  if (platform::Text* text = price.get()) text->SetText(std::to_string(ListingFeeOf(number, item.get())));
}

void WalletView::ClearPrice() {
  // Cleared without notification, so OnPriceChangeValue does not run; the fee text is set by hand
  // on the next line.
  if (platform::InputField* field = marketPrice.get()) field->SetTextWithoutNotify("");
  if (platform::Text* text = price.get()) text->SetText("1");
}

void WalletView::CancelPriceUI() {
  panelMarketIsOpen = false;
  for (platform::GameObject* b : {buttonConfirmMarket.get(), buttonConfirmFriend.get()})
    if (b) b->SetActive(false);
  // This closing slides 400 units, not the 450 of the others.
  if (platform::RectTransform* panel = panelMarket.get()) {
    platform::Tweens::Kill(panel);
    platform::Tweens::AnchorPos(panel, {panelMarketOriginal.x, panelMarketOriginal.y + 400}, PanelSlideSeconds)
        .SetLink(panel);
  }
  ClearPrice();
}

// The checks run from general to particular: region, email, config, selection, price, item,
// balance. The first that fails ends the attempt, so at most one notice appears.
void WalletView::ConfirmMarket() {
  UIManager* ui = UIManager::instance();
  if (ui && ui->IsMarketVietnamBlocked()) return VaultNotice(RegionClosedDialog);
  if (ui && !ui->EnsureMarketplaceEmailOrPrompt(this)) return;
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  // A config that is not loaded does not block the listing; it takes one that says orders are
  // closed. ConfirmSendGift tests the same switch.
  if (const auto config = hub ? hub->GetGameDataConfig() : nullptr; config && !config->canCreateOrder)
    return VaultNotice(ListingClosedDialog);
  if (currentEquipmentId.empty()) return;
  const platform::InputField* field = marketPrice.get();
  const std::string text = field ? field->text() : std::string();
  if (text.empty()) return VaultNotice(EmptyPriceDialog);
  const auto item = VaultItem(currentEquipmentId);
  if (!item) return;
  const ErrorCode listable = item->CanCreateMarketOrder();
  if (listable == ErrorCode::ItemNotCrafted) return VaultNotice(NotCraftedDialog);
  if (listable == ErrorCode::ItemIsLocked) return VaultNotice(LockedDialog);
  int32_t value = 0;
  // An empty field was reported above, while malformed text and prices such as "0" or "-5" end
  // here without a notice.
  if (!ParsePrice(text, value) || value < 1) return;
  // The balance has to cover the listing fee, not the price asked. A fee equal to the balance
  // passes.
  if (ListingFeeOf(value, item.get()) > VaultQMBalance()) return VaultNotice(NotEnoughCoinDialog);
  platform::Ref<WalletView> self(this);
  const auto list = [self] {
    if (WalletView* view = self.get()) view->RequestCreateOrder();
  };
  const ISession* session = platform::Service<ISession>::Get();
  // When a PIN is due, its window takes the place of the confirm notice; otherwise the notice
  // asks. Either way RequestCreateOrder runs later and through a weak reference.
  if (session && session->isHaveDataWalletPassCode() && session->walletPassCode().empty()) return AfterVaultPin(list);
  if (IngameNotifyManager* notices = VaultNotices()) notices->Notify(ConfirmListingDialog, list, [] {});
}

// Reads the price field again, as time has passed since ConfirmMarket. The order matters: the
// price is read before ClearPrice empties the field, and the id is used before CloseItemView
// clears it.
void WalletView::RequestCreateOrder() {
  int32_t value = 0;
  const platform::InputField* field = marketPrice.get();
  if (!field || !ParsePrice(field->text(), value)) return;
  ClearPrice();
  if (PlayerBehavior* player = LocalPlayer())
    VaultCommands::RequestCreateOrder(*player, currentEquipmentId, value, VaultApiToken(), VaultPassCode());
  CloseItemView();
}

void WalletView::CreateOderFailCallback(int32_t maxPrice, int32_t minPrice, const std::string& equipmentId) {
  if (IngameNotifyManager* notices = VaultNotices())
    notices->Notify(VaultDialog(MaxPriceDialog) + " " + std::to_string(maxPrice) + " QM. " +
                    VaultDialog(MinPriceDialog) + " " + std::to_string(minPrice) + " QM");
  // Brings the player back to the refused listing. The window must be open first, because loading
  // it resets the price field; then the item is selected and the panel opened.
  if (!IsOpen()) Load();
  const auto item = VaultItem(equipmentId);
  OnClickItemOnWallet(item);
  SetPushText(true);
  if (!panelMarketIsOpen) OnClickMarketButton();
  // Filled in after the selection and the panel opening, since both can clear the price.
  if (platform::InputField* field = marketPrice.get()) field->SetText(std::to_string(maxPrice));
  if (platform::Text* text = price.get()) text->SetText(std::to_string(ListingFeeOf(1, item.get())));
}

void WalletView::SetTargetSendGift(const std::string& username, const std::string& characterName) {
  targetUsername = username;
  targetCharacterName = characterName;
}

void WalletView::OnClickGoToMarket() {
  UIManager* ui = UIManager::instance();
  if (ui && ui->IsMarketVietnamBlocked()) return VaultNotice(RegionClosedDialog);
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const auto config = hub ? hub->GetGameDataConfig() : nullptr;
  if (config && !config->canCheckMarket) return VaultNotice(MarketClosedDialog);
  // The vault closes before the market opens. The refusals above return earlier and leave the
  // vault on screen.
  Close();
  if (ui) ui->OpenViewWith<IMarketPlaceWindow>();
}

// ---- the gift panel

void WalletView::OnClickFriendButton() {
  if (!HasGiftTarget(targetUsername, targetCharacterName)) return;
  OpenGiftOrMarketPanel(true);
}

// Follows the order of ConfirmMarket, with further tests for tournaments, trading items and the
// VIP right. The price text is the fixed gift cost that OpenGiftOrMarketPanel put in the field.
void WalletView::ConfirmSendGift() {
  UIManager* ui = UIManager::instance();
  if (ui && !ui->EnsureWalletIdentityOrPrompt(this)) return;
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (const auto config = hub ? hub->GetGameDataConfig() : nullptr; config && !config->canCreateOrder)
    return VaultNotice(ListingClosedDialog);
  if (currentEquipmentId.empty()) return;
  const platform::InputField* field = marketPrice.get();
  const std::string text = field ? field->text() : std::string();
  if (text.empty()) return VaultNotice(GiftEmptyPriceDialog);
  if (BM::IsTournament()) return VaultNotice(GiftOnTournamentDialog);
  const auto item = VaultItem(currentEquipmentId);
  if (!item) return;
  if (item->isLock) return VaultNotice(LockedDialog);
  if (item->state == BM::EquipmentState::Trading) return VaultNotice(GiftTradingDialog);
  int32_t value = 0;
  if (!ParsePrice(text, value) || value < 1) return;
  // Here the whole amount in the field must be covered, where a listing needs just the fee.
  if (VaultQMBalance() < value) return VaultNotice(NotEnoughCoinDialog);
  const ISession* session = platform::Service<ISession>::Get();
  // A missing session counts as lacking the VIP right. Past this test `session` is known to be
  // set, which is why it is used below without another check.
  if (!(session && session->GetVipStatValue(BM::VipBonusType::SendGiftToFriend) > 0))
    return VaultNotice(GiftNeedsVipDialog);
  platform::Ref<WalletView> self(this);
  const auto send = [self] {
    if (WalletView* view = self.get()) view->RequestSendGift();
  };
  if (session->isHaveDataWalletPassCode() && session->walletPassCode().empty()) return AfterVaultPin(send);
  if (IngameNotifyManager* notices = VaultNotices()) notices->Notify(ConfirmListingDialog, send, [] {});
}

void WalletView::RequestSendGift() {
  // The data is gathered before CloseItemView empties the selected id. Without a player the method
  // returns early and leaves the panel as it is.
  BM::FriendSendGiftData gift;
  gift.equipmentId = currentEquipmentId;
  gift.passCode = VaultPassCode();
  gift.reciever = targetUsername;
  PlayerBehavior* player = LocalPlayer();
  if (!player) return;
  VaultCommands::RequestSendGiftToFriend(*player, gift, VaultApiToken());
  // Undoes the read-only state that the gift face set.
  if (platform::InputField* input = marketPrice.get()) input->SetReadOnly(false);
  ClearPrice();
  CloseItemView();
}

// ---- locking a bag item

void WalletView::SetLockIcon(bool locked) {
  // With a toggle present, the toggle alone shows the state, set without notification so that
  // displaying it does not count as a click. Otherwise the sprite is used: entry 0 for locked, 1
  // for unlocked, and none unless both exist.
  if (platform::Toggle* state = lockSwitch.get()) return state->SetIsOnWithoutNotify(locked);
  const UIResourceDatabase* db = UIRes::DB();
  platform::Image* icon = lockEquipmentIcon.get();
  if (icon && db && db->lockIcon.size() >= 2) icon->SetSprite(db->lockIcon[locked ? 0 : 1]);
}

// Works on bag items only, so a selected vault item ends here. CanLock is asked for unlocking too,
// as DoLock handles both directions.
void WalletView::OnClickLockItem() {
  if (currentEquipmentId.empty()) return;
  const auto item = BagItem(currentEquipmentId);
  if (!item) return;
  if (!item->CanLock()) return VaultNotice(CannotLockDialog);
  DoLock();
}

void WalletView::DoLock() {
  PlayerBehavior* player = LocalPlayer();
  const auto item = player ? player->GetEquipment(currentEquipmentId) : nullptr;
  if (!item) return;
  // Locking goes out without asking for a PIN, while unlocking may need one. The icon changes as
  // soon as the request is sent, without waiting for an answer.
  if (!item->isLock) {
    ItemCommands::RequestLockItem(*player, currentEquipmentId, VaultApiToken());
    return SetLockIcon(true);
  }
  const ISession* session = platform::Service<ISession>::Get();
  if (session && session->isHaveDataWalletPassCode() && session->walletPassCode().empty()) {
    platform::Ref<WalletView> self(this);
    if (UIManager* ui = UIManager::instance())
      ui->CheckPin([self] {
        if (WalletView* view = self.get()) view->RequestUnlockItemPassCode();
      });
    Close();
    return;
  }
  ItemCommands::RequestUnLockItem(*player, currentEquipmentId, VaultApiToken(), VaultPassCode());
  SetLockIcon(false);
}

void WalletView::RequestUnlockItemPassCode() {
  ItemInfoUI* detail = itemInfoUi.get();
  // The id in the detail panel comes first, because CloseItemView empties currentEquipmentId and
  // that field alone may hold nothing by the time the PIN has been entered.
  const std::string id = detail && !detail->equipmentId.empty() ? detail->equipmentId : currentEquipmentId;
  PlayerBehavior* player = LocalPlayer();
  if (!player || id.empty()) return;
  ItemCommands::RequestUnLockItem(*player, id, VaultApiToken(), VaultPassCode());
  if (detail) detail->Load();
  SetLockIcon(false);
}

// ---- the lists

std::size_t WalletView::GetNumberOfCells() const {
  // Rounds up, so a partly filled row still counts: 14 slots at 3 per row give (14 + 2) / 3 = 5
  // rows. The lower bound of 1 prevents a division by zero. The setting has to match the number of
  // cells in the row template, or slots would be skipped or shown twice.
  const std::size_t perRow = static_cast<std::size_t>(std::max(1, numberOfCellsPerRow));
  return (_data.slots().size() + perRow - 1) / perRow;
}

float WalletView::GetCellViewSize(std::size_t) const { return RowHeight; }

void WalletView::SetCellView(platform::Component& cell, std::size_t dataIndex) {
  auto* cellView = dynamic_cast<WalletCellView*>(&cell);
  // `dataIndex` counts rows here, not slots. Row 2 at 3 per row starts at slot 6 and is named
  // "Cell 6 to 8". A row past the end is left untouched.
  if (!cellView || dataIndex >= GetNumberOfCells()) return;
  const int32_t perRow = std::max(1, numberOfCellsPerRow);
  const int32_t first = static_cast<int32_t>(dataIndex) * perRow;
  std::string name = "Cell ";
  name += std::to_string(first);
  name += " to ";
  name += std::to_string(first + perRow - 1);
  cellView->gameObject().SetName(name);
  cellView->SetData(_data.slots(), first);
}

// Makes a new row for a list. The listeners are added here and not in SetCellView, which runs at
// every refill and would stack up a handler each time.
WalletCellView* WalletView::GetCellView(platform::RecyclingListView& list) {
  const WalletCellView* model = cellViewTemplate.get();
  if (!model) return nullptr;
  WalletCellView* cellView = platform::Instantiate(model, &list.gameObject());
  if (!cellView) return nullptr;
  cellView->gameObject().SetActive(true);
  platform::Ref<WalletView> self(this);
  for (const auto& ref : cellView->rowCellViews)
    if (WalletRowCellView* cell = ref.get()) {
      cell->OnClick.AddListener([self](WalletRowCellView* tapped) {
        if (WalletView* view = self.get()) view->OnClickWalletCell(tapped);
      });
      cell->OnDoubleClick.AddListener([self](WalletRowCellView* tapped) {
        if (WalletView* view = self.get()) view->OnDoubleClickWalletCell(tapped);
      });
    }
  return cellView;
}

platform::RecyclingListView* WalletView::CurrentList() const {
  switch (walletTabsIndex) {
    case TAB_EQUIPMENT: return inventoryScroller.get();
    case TAB_INGREDIENT: return ingredientScroller.get();
    case TAB_PROTECTED_ITEMS: return protectedItemsScroller.get();
    default: return nullptr;
  }
}

// Searches the rows now on screen by slot index. Null when the slot is scrolled out of view, which
// callers must expect.
WalletRowCellView* WalletView::ShownSlotCell(int32_t slotIndex) const {
  const platform::RecyclingListView* list = CurrentList();
  if (!list || slotIndex < 0) return nullptr;
  for (const auto& active : list->ActiveCells())
    if (auto* row = dynamic_cast<WalletCellView*>(active.cell.get()))
      for (const auto& ref : row->rowCellViews)
        if (WalletRowCellView* cell = ref.get(); cell && cell->dataIndex == slotIndex) return cell;
  return nullptr;
}

void WalletView::RedrawVisibleCells() {
  if (platform::RecyclingListView* list = CurrentList()) list->RefreshActiveCellViews();
}

void WalletView::OnClickWalletCell(WalletRowCellView* cell) {
  if (!cell) return;
  // The slot is read by its index: the grid may have grown since the cell was drawn.
  const auto& slots = _data.slots();
  const bool inGrid = cell->dataIndex >= 0 && static_cast<std::size_t>(cell->dataIndex) < slots.size();
  // An index outside the grid is passed on as null, which clears the selection just as an empty
  // slot does.
  OnClickItemOnWallet(inGrid ? slots[static_cast<std::size_t>(cell->dataIndex)].Equipment : nullptr);
  // The row scrolls to the top of the view where it can; the focus then moves to the cell that
  // shows the slot, which may be another one than the tapped cell once the list has recycled it.
  platform::RecyclingListView* list = CurrentList();
  const platform::Ref<WalletView> self(this);
  // Takes the slot index by value instead of the cell, because the scroll may give that cell
  // another slot before the focus is set.
  const auto focus = [self, slot = cell->dataIndex] {
    WalletView* view = self.get();
    WalletRowCellView* shown = view ? view->ShownSlotCell(slot) : nullptr;
    if (!shown) return;
    if (UIManager* ui = UIManager::instance()) ui->SetIconFocus(shown->itemUI.get());
  };
  const std::size_t row = inGrid ? static_cast<std::size_t>(cell->dataIndex / std::max(1, numberOfCellsPerRow)) : 0;
  if (list && inGrid && list->ScrollableSize() > 0) {
    // The last rows cannot reach the top. If a row's offset is 500 and the list can scroll 320,
    // the target is 320.
    const float target = std::clamp(list->OffsetOf(row), 0.0f, list->ScrollableSize());
    const platform::Ref<platform::RecyclingListView> scroller(list);
    // The focus waits for the end of the movement, because OnScroll clears it. With nothing to
    // scroll, the branch below sets it at once.
    platform::Tweens::Value(list->ScrollPosition(), target, ScrollToRowSeconds,
                            [scroller](float at) {
                              if (platform::RecyclingListView* live = scroller.get()) live->SetScrollPosition(at);
                            })
        .SetLink(list)
        .OnComplete(focus);
  } else {
    focus();
  }
  if (TweenUI* punch = cell->tweenUI.get()) punch->TweenScale();
}

void WalletView::OnDoubleClickWalletCell(WalletRowCellView* cell) {
  if (cell) OnDoubleClickSlot(cell->dataIndex);
}

// Remembers a position per tab, which ReloadRows restores when that tab is shown again. The icon
// focus is cleared because the focused cell moves away or comes to show another slot.
void WalletView::OnScroll(int32_t tab, float normalizedPosition) {
  switch (tab) {
    case TAB_EQUIPMENT: nftNormalizedScrollPosition = normalizedPosition; break;
    case TAB_INGREDIENT: ingredientNormalizedScrollPosition = normalizedPosition; break;
    case TAB_PROTECTED_ITEMS: protectedItemsNormalizedScrollPosition = normalizedPosition; break;
    default: return;
  }
  if (UIManager* ui = UIManager::instance()) ui->SetIconFocus(nullptr);
}

void WalletView::OnScrollBeginDrag() {
  // Dragging the list also drops the selection, unlike a scroll event, which clears only the
  // focus. With the window closed there is nothing to drop.
  if (!IsOpen()) return;
  if (UIManager* ui = UIManager::instance()) ui->SetIconFocus(nullptr);
  CloseItemView();
}

// ---- the bag's source

BagEquipmentList WalletView::GetInventory() {
  // The bag widget asks for this through the GetBagEquipment parameter set in OnInitialize. The
  // list is built anew at each call and is empty when there is no player or no container.
  BagEquipmentList items{};
  const PlayerBehavior* player = LocalPlayer();
  if (const ICharacterItems* bag = player ? player->GetItemContainer(ItemContainerKind::Inventory) : nullptr)
    for (const auto& item : bag->GetEquipments()) items.push_back(item);
  return items;
}

// As GetInventory, but from the ingredient container, so the two bag lists are filled from
// separate sources.
BagEquipmentList WalletView::GetIngredient() {
  BagEquipmentList items{};
  const PlayerBehavior* player = LocalPlayer();
  if (const ICharacterItems* bag = player ? player->GetItemContainer(ItemContainerKind::Ingredient) : nullptr)
    for (const auto& item : bag->GetEquipments()) items.push_back(item);
  return items;
}
