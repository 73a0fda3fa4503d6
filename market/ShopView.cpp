/*
 * Fills a shop window's cells from the item table and turns taps on them into purchase requests.
 * Opening the window starts a load routine that gives the items of one currency to the fixed
 * cells, or lays the QM-coin offers over placed and cloned cells. Taps return through listeners
 * that look the view up again, pass the client-side checks and, after a confirmation or PIN, leave
 * through ShopCommands. The currencyType field decides which items load, which balance is compared
 * and which request goes out; its zero value selects the QM-coin layout.
 */
#include "market/ShopView.h"

#include <cmath>

#include "characters/PlayerBehavior.h"
#include "core/utils/EnumNames.h"
#include "data/ports/IDataHub.h"
#include "data/records/GameDataConfig.h"
#include "data/static/DataHolder.h"
#include "events/ClientCurrencyManager.h"
#include "events/ports/ILocalPlayer.h"
#include "events/ports/ISession.h"
#include "market/MarketPlaceView.h"
#include "market/ShopCommands.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Service.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Text.h"
#include "ui/UIManager.h"
#include "ui/widgets/BoxUI.h"
#include "ui/widgets/TabsUI.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::CurrencyID;

namespace {

// Only the front entry of the cost list counts as the price. An absent or empty list gives null,
// which the callers take as "not offered here".
std::shared_ptr<BM::CurrencyData> FirstCost(const BM::Item& item) {
  return item.cost.IsNull() || item.cost.empty() ? nullptr : item.cost.front();
}

int32_t CurrentToken() {
  const ISession* session = platform::Service<ISession>::Get();
  return session ? session->GetApiToken() : 0;
}

// Without a local player this answers false, so the tap goes on and ends at the player check in
// RequestBuyBoxNormal instead of showing a bag notice.
bool HasNoBagRoom() {
  const PlayerBehavior* player = MarketPlaceView::LocalPlayerBehavior();
  return player && player->HasNoInventorySlot();
}

}  // namespace

// A missing session, character or currency manager reads as a balance of 0, so the buyer gets the
// "not enough" notice. Only a currency outside the switch gives nullopt.
std::optional<BM::CurrencyData> ShopView::GetCurrencyData(CurrencyID currencyID) {
  switch (currencyID) {
    case CurrencyID::Diamond:
    case CurrencyID::Shard:
    case CurrencyID::ArenaCoin:
    case CurrencyID::ClanCoin: {
      ISession* session = platform::Service<ISession>::Get();
      const ILocalPlayer* me = session ? session->myCharacter() : nullptr;
      return BM::CurrencyData(me ? me->GetCurrency(currencyID) : 0, currencyID);
    }
    case CurrencyID::QMCoin: {
      const auto* currencies = KDR::Manager::Client::ClientCurrencyManager::Existing();
      return BM::CurrencyData(currencies ? currencies->GetCurrencyValue(CurrencyID::QMCoin) : 0, currencyID);
    }
    default:
      platform::Debug::LogError("[GetCurrencyData] Currency not registered! " + KDR::EnumName(currencyID));
      return std::nullopt;
  }
}

// Each returned item has a non-null first cost, and CreateBoxQMCoin relies on that when it
// dereferences the price. RequestBuyBoxQMCoin repeats the same conditions for a tap, so the two
// must change together.
std::vector<ShopView::ItemPtr> ShopView::QMCoinOffers() {
  std::vector<ItemPtr> offers;
  const auto table = BM::DataHolder::Instance().GetDatas<BM::Item>();
  if (!table) return offers;
  for (const auto& item : *table) {
    if (!item || item->itemType != BM::ItemType::QMShop || !item->isAvailable) continue;
    const auto cost = FirstCost(*item);
    if (cost && cost->GetCurrencyType() == CurrencyID::QMCoin && cost->value > 0) offers.push_back(item);
  }
  return offers;
}

// The integer division drops a started row: 23 slots with 5 basic ones give 4 rows, so 620. A
// basic count below 1 returns 0 before it can divide.
float ShopView::InventoryOffset(int32_t finalSlots, int32_t basicInventorySlot) {
  if (basicInventorySlot < 1) return 0;
  return kInventoryRowHeight * static_cast<float>(finalSlots / basicInventorySlot);
}

platform::Routine ShopView::OnInitialize() {
  platform::Ref<ShopView> self(this);
  // Unlike HookQM, this adds its listener without clearing earlier ones, so a second run would
  // have each tap handled twice.
  for (const auto& ref : uIs)
    if (BoxUI* cell = ref.get())
      cell->OnClickBuyBoxNormal.AddListener([self](BoxUI* box, int32_t id) {
        if (ShopView* view = self.get()) view->RequestBuyBoxNormal(box, id);
      });
  for (const auto& ref : coinUis)
    if (BoxUI* cell = ref.get()) HookQM(*cell);
  co_return;
}

// Clearing first makes this safe to repeat: CreateBoxQMCoin hooks the same cells again on every
// load. It also drops any other listener set on that event.
void ShopView::HookQM(BoxUI& cell) {
  platform::Ref<ShopView> self(this);
  cell.OnClickBuyBoxQM.RemoveAllListeners();
  cell.OnClickBuyBoxQM.AddListener([self](int32_t id) {
    if (ShopView* view = self.get()) view->RequestBuyBoxQMCoin(id);
  });
}

void ShopView::OnLoadDataUI(BaseViewParamRef param) {
  BaseView::OnLoadDataUI(std::move(param));
  gameObject().SetActive(true);
  CloseDefaultView();
  // Reopening replaces the earlier load, so two routines never fill the same cells.
  if (load_) StopCoroutine(load_);
  load_ = StartCoroutine(LoadRoutine());
}

void ShopView::OnClosed() {
  if (load_) StopCoroutine(load_);
  load_ = {};
  LoadDefaultView();
  BaseView::OnClosed();
}

void ShopView::OnManagerReload() {
  if (TabsUI* tabs = tabsUI.get()) tabs->SetTab(0);
}

platform::Routine ShopView::LoadRoutine() {
  if (changeSizeYBySlotInventory)
    if (platform::RectTransform* rect = targetChangeSize.get()) {
      const BM::IDataHub* hub = battleManager();
      const auto config = hub ? hub->GetGameDataConfig() : nullptr;
      const PlayerBehavior* player = MarketPlaceView::LocalPlayerBehavior();
      // Without a configuration or player the offset is 0, which still overwrites what an earlier
      // opening set. Only y changes; x is written back as read.
      const float offset =
          config && player ? InventoryOffset(player->GetFinalInventorySlot(), config->basicInventorySlot) : 0;
      platform::Vector2 min = rect->offsetMin();
      min.y = offset;
      rect->SetOffsetMin(min);
    }
  if (currencyType == static_cast<CurrencyID>(0))
    CreateBoxQMCoin();
  else
    LoadBox();
  co_return;
}

// The cell index moves on for each matching item even when its cell is gone, so that item is
// skipped and not shifted along. With 6 cells, 8 matching items show the first 6, while 4 leave
// the last two cells hidden. Without a table the cells stay as they were.
void ShopView::LoadBox() {
  const auto table = BM::DataHolder::Instance().GetDatas<BM::Item>();
  if (!table) return;
  std::size_t next = 0;
  for (const auto& item : *table) {
    if (next >= uIs.size()) break;
    // An item off sale is not offered; the server would refuse it anyway.
    const auto cost = item && item->isAvailable ? FirstCost(*item) : nullptr;
    if (!cost || cost->GetCurrencyType() != currencyType) continue;
    if (BoxUI* cell = uIs[next].get()) {
      cell->gameObject().SetActive(true);
      cell->Load(item);
    }
    ++next;
  }
  // The cells left over have nothing to sell: an empty box with a buy button would mislead.
  for (; next < uIs.size(); ++next)
    if (BoxUI* cell = uIs[next].get()) cell->gameObject().SetActive(false);
}

// Placed cells come first, then clones from earlier loads, so clones are reused before new ones
// are made. Every slot is hidden up front, which leaves the tab empty when there are no offers.
void ShopView::CreateBoxQMCoin() {
  const std::vector<ItemPtr> offers = QMCoinOffers();
  coinUiSlots.clear();
  for (const auto* list : {&coinUis, &runtimeCoinUis})
    for (const auto& ref : *list)
      if (ref) coinUiSlots.push_back(ref);
  for (const auto& ref : coinUiSlots) {
    HookQM(*ref);
    ref->gameObject().SetActive(false);
  }
  if (offers.empty() || coinUiSlots.empty()) return;
  // With 2 placed cells and 5 offers this adds 3 clones. A later load with 4 offers finds 5 slots
  // and leaves the last hidden.
  while (coinUiSlots.size() < offers.size()) {
    BoxUI* first = coinUiSlots.front().get();
    platform::GameObject* parent = first ? first->gameObject().parent() : nullptr;
    BoxUI* clone = parent ? platform::Instantiate(first, parent) : nullptr;
    // If a clone cannot be made, no offers are shown at all instead of a shortened list. Clones
    // already made stay in runtimeCoinUis for the next load.
    if (!clone) {
      for (const auto& ref : coinUiSlots)
        if (ref) ref->gameObject().SetActive(false);
      return;
    }
    HookQM(*clone);
    clone->gameObject().SetActive(false);
    runtimeCoinUis.emplace_back(clone);
    coinUiSlots.emplace_back(clone);
  }
  for (std::size_t i = 0; i < offers.size(); ++i) {
    BoxUI* cell = coinUiSlots[i].get();
    if (!cell) continue;
    cell->Load(offers[i]);
    // Written after Load, so this text is the one that stands.
    if (platform::Text* price = cell->price.get()) price->SetText(std::to_string(FirstCost(*offers[i])->value));
    cell->gameObject().SetActive(true);
  }
}

// The order of the checks decides which notice appears: a full bag is reported before a short
// balance. Only ArenaCoin and Shard lead to a request; with another currencyType the tap ends
// without a dialog.
void ShopView::RequestBuyBoxNormal(BoxUI*, int32_t boxID) {
  if (HasNoBagRoom()) return NotifyInventoryFull();
  const auto item = BM::DataHolder::Instance().GetData<BM::Item>(boxID);
  const auto cost = item ? FirstCost(*item) : nullptr;
  if (!cost) return;
  const std::optional<BM::CurrencyData> balance = GetCurrencyData(currencyType);
  if (!balance) return;
  if (balance->value < cost->value) return NotifyNotEnoughtMoney();
  PlayerBehavior* player = MarketPlaceView::LocalPlayerBehavior();
  if (!player) return;
  // The dialog may be answered after the player object is gone, so the callbacks keep a reference
  // and test it again.
  const platform::Ref<PlayerBehavior> buyer(player);
  if (currencyType == CurrencyID::ArenaCoin) {
    // The token of the tap, whatever it is by the confirmation.
    const int32_t token = CurrentToken();
    Notify(
        kConfirmDialog,
        [buyer, boxID, token] {
          if (PlayerBehavior* p = buyer.get()) ShopCommands::RequestBuyBoxArena(*p, boxID, token);
        },
        [] {});
  } else if (currencyType == CurrencyID::Shard) {
    // Here the token is read at the confirmation, not at the tap as for arena coins.
    Notify(
        kConfirmDialog,
        [buyer, boxID] {
          if (PlayerBehavior* p = buyer.get()) ShopCommands::RequestBuyBoxArtifact(*p, boxID, CurrentToken());
        },
        [] {});
  }
}

void ShopView::RequestBuyBoxQMCoin(int32_t itemId) {
  const auto item = BM::DataHolder::Instance().GetData<BM::Item>(itemId);
  if (!item || item->itemType != BM::ItemType::QMShop || !item->isAvailable) return;
  const auto cost = FirstCost(*item);
  if (!cost || cost->GetCurrencyType() != CurrencyID::QMCoin || cost->value <= 0) return;
  const std::optional<BM::CurrencyData> balance = GetCurrencyData(CurrencyID::QMCoin);
  if (!balance || balance->value < cost->value) return NotifyNotEnoughtMoney();
  platform::Ref<ShopView> self(this);
  const auto buy = [self, itemId] {
    if (ShopView* view = self.get()) view->RequestBuyBoxQMC(itemId);
  };
  const ISession* session = platform::Service<ISession>::Get();
  // The PIN is asked for only while the session reports passcode data but holds no code; otherwise
  // the usual dialog confirms the purchase.
  if (session && session->isHaveDataWalletPassCode() && session->walletPassCode().empty()) {
    // After the PIN the box is bought with no confirmation.
    if (UIManager* ui = UIManager::instance()) ui->CheckPin(buy);
    return;
  }
  Notify(kConfirmDialog, buy, [] {});
}

// Player, token and passcode are read at this point, after the dialog or PIN, and not at the tap.
void ShopView::RequestBuyBoxQMC(int32_t itemId) {
  PlayerBehavior* player = MarketPlaceView::LocalPlayerBehavior();
  const ISession* session = platform::Service<ISession>::Get();
  if (player && session)
    ShopCommands::RequestBuyBoxQMC(*player, itemId, session->GetApiToken(), session->walletPassCode());
}

void ShopView::OnBuyBoxSuccess() {
  if (IsOpen()) StartCoroutine(ReloadLater());
}

platform::Routine ShopView::ReloadLater() {
  co_yield platform::WaitForSeconds{1};
  ReLoadBox();
}

// Only the game-currency cells are refreshed; the QM-coin cells are rebuilt by CreateBoxQMCoin on
// the next load.
void ShopView::ReLoadBox() {
  for (const auto& ref : uIs)
    if (BoxUI* cell = ref.get()) cell->Reload();
}

void ShopView::ScrollQMBottom() { StartCoroutine(ScrollQMTo(0)); }
void ShopView::ScrollToSkipAd() { StartCoroutine(ScrollQMTo(0.8f)); }

// The tab is switched before the scroll position is set, so the position applies to the list being
// shown. Position 0 is the bottom, as ScrollQMBottom uses it.
platform::Routine ShopView::ScrollQMTo(float position) {
  co_yield platform::WaitForSeconds{0.1f};
  if (TabsUI* tabs = tabsUI.get()) tabs->SetTab(kQMCoinTab);
  if (platform::ScrollRect* scroll = scrollRectQM.get()) scroll->SetVerticalNormalizedPosition(position);
}
