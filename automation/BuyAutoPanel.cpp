/*
 * Feeds the shop's packages into a carousel and carries out scroll and highlight requests, which
 * may arrive before the data does. Initialize hooks the shop's DataLoaded, and OnShopDataLoaded
 * then fills the carousel and replays what was waiting. While dataReady is false the navigation
 * methods only record their request. OnLoadDataUI, disabling and a manager reload drop recorded
 * requests, so navigation has to be asked for after the opening call.
 */
#include "automation/BuyAutoPanel.h"

#include <algorithm>
#include <vector>

#include "data/rules/VipBonusRules.h"
#include "items/ui/AutoPackageScrollController.h"
#include "market/ShopUI.h"
#include "platform/engine/Debug.h"

namespace BM = KDR::DataModels::BaseModels;

void BuyAutoPanel::Awake() {
  if (initOnAwake) Initialize();
}

void BuyAutoPanel::Initialize() {
  if (initialized) return;
  // Set before the shop check, so later calls return at once even if no shop was found. shopUI has
  // to be assigned before the first call.
  initialized = true;
  ShopUI* shop = shopUI.get();
  if (!shop) {
    platform::Debug::LogWarning("[BuyAutoPanel] no shop list: the packages tab shows nothing");
    return;
  }
  platform::Ref<BuyAutoPanel> self(this);
  // Hooked up before Init, so data delivered during that call is not missed.
  shop->DataLoaded = [self](const std::shared_ptr<ShopData>& data) {
    if (BuyAutoPanel* panel = self.get()) panel->OnShopDataLoaded(data);
  };
  shop->Init();
}

void BuyAutoPanel::ClearNavigation() {
  pendingScrollTo.reset();
  pendingScrollToCurrency.reset();
  pendingHighlightDelay.reset();
  if (AutoPackageScrollController* carousel = scroll.get()) carousel->CancelNavigation();
}

void BuyAutoPanel::OnLoadDataUI() {
  ClearNavigation();
  // Requests made during this opening wait for the coming load, even if the carousel still holds
  // packages from the last one.
  dataReady = false;
}

void BuyAutoPanel::OnLoadUIComplete() {
  ShopUI* shop = shopUI.get();
  if (!shop) {
    platform::Debug::LogWarning("[BuyAutoPanel] no shop list: the packages tab shows nothing");
    return;
  }
  shop->LoadUI(nullptr);
  // Data the shop already holds is used now, without waiting for another DataLoaded.
  if (shop->CurrentData()) OnShopDataLoaded(shop->CurrentData());
}

void BuyAutoPanel::OnShopDataLoaded(const std::shared_ptr<ShopData>& data) {
  dataReady = data != nullptr;
  // Null data counts as not ready and drops the waiting requests too.
  if (!data) return ClearNavigation();
  if (AutoPackageScrollController* carousel = scroll.get()) {
    platform::Ref<ShopUI> shop = shopUI;
    carousel->LoadData(*data, [shop](BoxUI* box, int32_t itemId) {
      if (ShopUI* list = shop.get()) list->RequestBuyBoxNormal(box, itemId);
    });
  }
  // An inactive panel still gets its carousel filled, but the requests stay recorded for a later
  // run of this method.
  if (!isActiveAndEnabled()) return;
  if (pendingScrollTo)
    ScrollTo(*pendingScrollTo);
  else if (pendingScrollToCurrency)
    ScrollToFirstAvailableByCurrency(*pendingScrollToCurrency);
  // Comes after the scroll, which picks the package to highlight. The delay is cleared so that the
  // next data load does not repeat the highlight.
  if (pendingHighlightDelay) {
    const float delay = *pendingHighlightDelay;
    pendingHighlightDelay.reset();
    HightLightTargetBox(delay);
  }
}

void BuyAutoPanel::ScrollTo(VipBonusType vipBonusType) {
  pendingScrollToCurrency.reset();
  if (!dataReady) {
    pendingScrollTo = vipBonusType;
    return;
  }
  pendingScrollTo.reset();
  if (AutoPackageScrollController* carousel = scroll.get()) carousel->ScrollToId(vipBonusType);
}

// Collects the distinct bonuses of the currency from the carousel, judging a package by its first
// VIP stat, and sorts them by enum value. The lowest one not owned wins, or the highest when all
// are owned: with 3, 5 and 8, owning 3 gives 5, and owning all three gives 8.
std::optional<BM::VipBonusType> BuyAutoPanel::FirstAvailableByCurrency(CurrencyID currencyId) const {
  const AutoPackageScrollController* carousel = scroll.get();
  if (!carousel) return std::nullopt;
  std::vector<VipBonusType> bonuses;
  for (const auto& item : carousel->items) {
    if (!item || item->vipStats.IsNull() || item->vipStats.empty() || !item->vipStats[0]) continue;
    const VipBonusType bonus = item->vipStats[0]->vipBonusType;
    if (bonus == VipBonusType::None || VipBonusRules::CurrencyOf(bonus) != currencyId) continue;
    if (std::find(bonuses.begin(), bonuses.end(), bonus) == bonuses.end()) bonuses.push_back(bonus);
  }
  if (bonuses.empty()) return std::nullopt;
  std::sort(bonuses.begin(), bonuses.end());
  for (VipBonusType bonus : bonuses)
    if (!source->HasBonus(bonus)) return bonus;
  return bonuses.back();
}

void BuyAutoPanel::ScrollToFirstAvailableByCurrency(CurrencyID currencyId) {
  pendingScrollTo.reset();
  if (!dataReady) {
    pendingScrollToCurrency = currencyId;
    return;
  }
  // The request is used up even when no package matches; the carousel then stays where it is.
  pendingScrollToCurrency.reset();
  const std::optional<VipBonusType> bonus = FirstAvailableByCurrency(currencyId);
  if (bonus)
    if (AutoPackageScrollController* carousel = scroll.get()) carousel->ScrollToId(*bonus);
}

void BuyAutoPanel::HightLightTargetBox(float delay) {
  if (!dataReady) {
    pendingHighlightDelay = delay;
    return;
  }
  if (AutoPackageScrollController* carousel = scroll.get()) carousel->HighlightTarget(delay);
}

void BuyAutoPanel::Reload() {
  if (ShopUI* shop = shopUI.get()) shop->ReloadBoxUI();
  if (AutoPackageScrollController* carousel = scroll.get()) carousel->RefreshVisibleCells();
}

void BuyAutoPanel::OnManagerReload() {
  ClearNavigation();
  // Reset before the shop reloads, so data that arrives during Reload can set it to true again.
  dataReady = false;
  if (ShopUI* shop = shopUI.get()) shop->Reload();
}

void BuyAutoPanel::OnDisable() { ClearNavigation(); }

void BuyAutoPanel::OnDestroy() {
  if (ShopUI* shop = shopUI.get()) shop->DataLoaded = nullptr;
}
