/*
 * Drives one shop list embedded in a window: it requests the shop, waits behind a loading cover,
 * and turns a click on a cell into a purchase request after local checks. LoadUI and LoadData meet
 * only through isLoadData_, which the waiting coroutine polls, so the data may arrive before or
 * during the wait. Click handlers are detached while the cells are refilled and attached again
 * afterwards. Click and confirmation callbacks hold a platform::Ref and test it before use, since
 * the list may be gone when they run.
 */
#include "market/ShopUI.h"

#include "characters/PlayerBehavior.h"
#include "core/utils/EnumNames.h"
#include "data/records/Item.h"
#include "data/static/DataHolder.h"
#include "events/IngameNotifyManager.h"
#include "events/ShopManager.h"
#include "events/ports/ISession.h"
#include "market/MarketPlaceView.h"
#include "market/ShopView.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "ui/UIElementHost.h"
#include "ui/UIExtension.h"
#include "ui/UIManager.h"
#include "ui/widgets/BoxUI.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::CurrencyID;

namespace {

void ShopNotice(int32_t dialog) {
  if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->Notify(dialog);
}

}  // namespace

void ShopUI::Awake() {
  if (isInitOnCreate) Init();
}

// The flag makes a second call harmless, which matters because both Awake and the owning window
// may call this. Fade groups assigned beforehand are kept; only missing ones are looked up through
// the host. The list ends up covered until a wait finishes.
void ShopUI::Init() {
  if (isInit_) return;
  isInit_ = true;
  if (UIManager* ui = UIManager::instance()) ui->AddShopUIs(this);
  if (UIElementHost* host = uiMono.get()) {
    if (!contentFadeGroup)
      contentFadeGroup = platform::Ref<platform::CanvasGroup>(host->FindFadeGroup(UIElementType::Label));
    if (!loadingFadeGroup)
      loadingFadeGroup = platform::Ref<platform::CanvasGroup>(host->FindFadeGroup(UIElementType::Loading));
  }
  if (!contentFadeGroup) platform::Debug::LogWarning("<color=Red>contentFadeGroup is missing</color>");
  SetLoadingDataCanvas(true);
}

// Held data is only redrawn, with no new request to the server. The wait runs in both cases; with
// held data isLoadData_ is already true, so the cover stays just for the 0.2 s reveal pause.
void ShopUI::LoadUI(std::function<void(platform::GameObject*)> onContainerResized) {
  if (cacheShopData_)
    ReloadBoxUI();
  else if (ShopManager* shops = ShopManager::Instance())
    shops->RequestGetShopData(shopId_);
  WaitData(std::move(onContainerResized));
}

void ShopUI::WaitData(std::function<void(platform::GameObject*)> onContainerResized) {
  // A new wait replaces the running one, so two coroutines never switch the cover against each
  // other. The replaced wait's callback is dropped with it.
  if (waiting_) StopCoroutine(waiting_);
  waiting_ = StartCoroutine(WaitRoutine(std::move(onContainerResized)));
}

platform::Routine ShopUI::WaitRoutine(std::function<void(platform::GameObject*)> onContainerResized) {
  SetLoadingDataCanvas(true);
  float elapsed = 0;
  while (!isLoadData_ && elapsed < kWaitSeconds) {
    elapsed += platform::Time::deltaTime();
    co_yield nullptr;
  }
  co_yield platform::WaitForSeconds{kRevealSeconds};
  SetLoadingDataCanvas(false);
  // The flag is read again after the reveal pause, so data arriving within those last 0.2 s still
  // counts. On a timeout the notice is shown and onContainerResized is not called.
  if (!isLoadData_) {
    ShopNotice(kNoShopDialog);
    co_return;
  }
  if (enableTween)
    for (const auto& ref : boxUIs)
      if (ref && ref->gameObject().activeSelf()) co_yield platform::WaitForSeconds{0.1f};
  if (onContainerResized) onContainerResized(boxUIShopContainer.get());
}

// Old listeners are removed in both modes; without that, hooking twice would make one click send
// two purchase requests. The removal clears the whole event, including listeners added elsewhere.
void ShopUI::HookCells(bool hook) {
  platform::Ref<ShopUI> self(this);
  for (const auto& ref : boxUIs) {
    BoxUI* cell = ref.get();
    if (!cell) continue;
    cell->OnClickBuyBoxNormal.RemoveAllListeners();
    if (hook)
      cell->OnClickBuyBoxNormal.AddListener([self](BoxUI* box, int32_t id) {
        if (ShopUI* list = self.get()) list->RequestBuyBoxNormal(box, id);
      });
  }
}

// Data for another shop is ignored, and so is the same object delivered twice. The comparison is
// by pointer, so a new object with equal contents is laid out again.
void ShopUI::LoadData(std::shared_ptr<ShopData> shopData) {
  if (!shopData || shopData->shopId != shopId_ || shopData == cacheShopData_) return;
  platform::Debug::Log("[Shop] Set new shop data " + KDR::EnumName(shopData->shopId));
  cacheShopData_ = shopData;
  HookCells(false);
  const std::size_t count = shopData->items.IsNull() ? 0 : shopData->items.size();
  platform::GameObject* parent = boxUIShopContainer.get();
  // Clones only the shortfall: 6 cells and 10 entries add 4 clones, while 6 cells and 4 entries
  // add none and the loop below hides the last 2. Without a template or a container the surplus
  // entries get no cell.
  while (boxUIs.size() < count && templateCell && parent) {
    BoxUI* clone = platform::Instantiate(templateCell.get(), parent);
    if (!clone) break;
    boxUIs.emplace_back(clone);
  }
  const auto& data = BM::DataHolder::Instance();
  for (std::size_t i = 0; i < boxUIs.size(); ++i) {
    BoxUI* cell = boxUIs[i].get();
    if (!cell) continue;
    if (i >= count) {
      cell->gameObject().SetActive(false);
      continue;
    }
    const auto& entry = shopData->items[i];
    // An entry of an unknown item leaves its cell as it was.
    if (const auto item = entry ? data.GetData<BM::Item>(entry->itemId) : nullptr) {
      cell->Load(item);
      cell->gameObject().SetActive(true);
    }
  }
  HookCells(true);
  // Raised only after the cells are filled, so the waiting coroutine uncovers finished content,
  // and a DataLoaded handler already sees IsLoaded() as true.
  isLoadData_ = true;
  if (DataLoaded) DataLoaded(shopData);
}

// Dropping the cached data makes the next LoadUI ask the server again and lets LoadData accept
// even the same object. The cells keep their look but stop reacting to clicks until then.
void ShopUI::Reload() {
  isLoadData_ = false;
  cacheShopData_ = nullptr;
  HookCells(false);
  if (DataLoaded) DataLoaded(nullptr);
}

void ShopUI::ReloadBoxUI() {
  for (const auto& ref : boxUIs)
    if (BoxUI* cell = ref.get()) cell->Reload();
}

// Checks bag room, then price, then balance. A full bag or a low balance shows a notice; an
// unknown item, a missing cost or an unknown balance ends without one. The bag check is skipped
// when there is no local player, and only the first cost entry is considered.
void ShopUI::RequestBuyBoxNormal(BoxUI*, int32_t itemId) {
  const PlayerBehavior* player = MarketPlaceView::LocalPlayerBehavior();
  if (checkInventoryOnBuy && player && player->HasNoInventorySlot()) return ShopNotice(kInventoryFullDialog);
  const auto item = BM::DataHolder::Instance().GetData<BM::Item>(itemId);
  if (!item || item->cost.IsNull() || item->cost.empty() || !item->cost.front()) return;
  const BM::CurrencyData& cost = *item->cost.front();
  const std::optional<BM::CurrencyData> balance = ShopView::GetCurrencyData(cost.GetCurrencyType());
  if (!balance) return;
  // A balance equal to the price passes: 100 coins are enough for a box that costs 100.
  if (balance->value < cost.value) return ShopNotice(kNotEnoughMoneyDialog);
  platform::Ref<ShopUI> self(this);
  // The PIN check or the dialog may answer much later, so the closure keeps a Ref and the item id
  // instead of a raw pointer to the list.
  const auto buy = [self, itemId] {
    if (ShopUI* list = self.get()) list->BuyBox(itemId);
  };
  switch (cost.GetCurrencyType()) {
    case CurrencyID::ClanCoin:
    case CurrencyID::QMCoin: {
      // A negative value such as -1 selects dialog 319; 0 and above are used as they are.
      const int32_t dialog = PurchaseDialog(item->dialogPurchase);
      const ISession* session = platform::Service<ISession>::Get();
      // The PIN is asked for only when the account has one and the session holds none yet. That
      // path replaces the confirmation dialog; otherwise the dialog receives the purchase as its
      // callback.
      if (session && session->isHaveDataWalletPassCode() && session->walletPassCode().empty()) {
        // After a correct PIN the box is bought at once.
        if (UIManager* ui = UIManager::instance()) ui->CheckPin(buy);
        return;
      }
      if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->Notify(dialog, buy);
      return;
    }
    // Diamonds are spent without a confirmation, and a price in a currency not listed here sends
    // nothing.
    case CurrencyID::Diamond: return buy();
    default: return;
  }
}

void ShopUI::BuyBox(int32_t boxID) {
  if (ShopManager* shops = ShopManager::Instance()) shops->RequestBuyBox(boxID, shopId_);
}

// Cover and content switch in opposite directions. Either group may be missing, and the other
// still switches.
void ShopUI::SetLoadingDataCanvas(bool isShow) {
  if (platform::CanvasGroup* loading = loadingFadeGroup.get())
    isShow ? UIExtension::EnableCanvas(loading) : UIExtension::DisableCanvas(loading);
  if (platform::CanvasGroup* content = contentFadeGroup.get())
    isShow ? UIExtension::DisableCanvas(content) : UIExtension::EnableCanvas(content);
}
