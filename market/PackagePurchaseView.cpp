/*
 * Takes one package offer from display to purchase request, with boxSuggest as the state its steps
 * share. OpenOffer sets it before Load, since OnLoadDataUI resolves the item, box and price from
 * it; OnUpdate then keeps the countdown going. A click runs through the confirmation and, where
 * needed, the PIN, and both routes end in RequestPurchasePackageByQM. The waiting callbacks hold a
 * Ref and look the view up again, because it may be gone by the time the player answers.
 */
#include "market/PackagePurchaseView.h"

#include <cmath>

#include "data/ports/IDataHub.h"
#include "data/records/ErrorCode.h"
#include "data/records/Item.h"
#include "data/static/DataHolder.h"
#include "events/ClientCurrencyManager.h"
#include "events/IngameNotifyManager.h"
#include "events/ports/ISession.h"
#include "market/MarketPlaceView.h"
#include "market/ShopCommands.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "ui/UIElementHost.h"
#include "ui/UIExtension.h"
#include "ui/UIManager.h"
#include "ui/ports/IRewardPopUpWindow.h"

namespace BM = KDR::DataModels::BaseModels;

namespace {

platform::DateTime PackageServerNow() {
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  return hub ? hub->ServerNow() : platform::DateTime::Now();
}

// Reads the first cost entry of the offer's item and ignores further ones. Null means no offer, an
// unknown item or an empty cost list, so callers test the result before using it.
std::shared_ptr<BM::CurrencyData> PackagePrice(const BM::BoxSuggestion* offer) {
  if (!offer) return nullptr;
  const auto item = BM::DataHolder::Instance().GetData<BM::Item>(offer->itemId);
  return item && !item->cost.empty() ? item->cost.front() : nullptr;
}

}  // namespace

PackagePurchaseView::PackagePurchaseView() { updatePerSecond = 0; }

void PackagePurchaseView::CachingUIElementType() {
  UIElementHost* host = uiElementHost.get();
  if (!host) return;
  if (!qmCoin) qmCoin = host->FindFadeGroup(UIElementType::QMCoin);
  if (!timePack) timePack = host->FindText(UIElementType::Time);
  if (!pricePackQMCoin) pricePackQMCoin = host->FindText(UIElementType::Price);
  if (!purchaseButton) purchaseButton = host->FindButton(UIElementType::Package);
}

platform::Routine PackagePurchaseView::OnInitialize() {
  if (auto* contents = dynamic_cast<IRewardPopUp*>(rewardPopUpUI.get())) contents->Init();
  if (platform::Button* button = purchaseButton.get()) {
    // Dropping the earlier listener first keeps one click from starting two purchases when the
    // view is initialized again.
    button->onClick.RemoveListener(purchaseListener_);
    purchaseListener_ = button->onClick.AddListener([this] { OnClickPurchasePackage(); });
  }
  co_yield BaseView::OnInitialize();
}

void PackagePurchaseView::OpenOffer(std::shared_ptr<BoxSuggestion> offer) {
  SetSelectedBox(std::move(offer));
  Load();
}

void PackagePurchaseView::OnLoadDataUI(BaseViewParamRef param) {
  BaseView::OnLoadDataUI(std::move(param));
  const auto& data = BM::DataHolder::Instance();
  const auto item = boxSuggest ? data.GetData<BM::Item>(boxSuggest->itemId) : nullptr;
  const auto box = item ? data.GetData<BM::Box>(item->boxId) : nullptr;
  if (!box) return Close();
  if (auto* contents = dynamic_cast<IRewardPopUp*>(rewardPopUpUI.get())) contents->ShowBoxPacks(*box);
  // A price in another currency leaves the price text and the coin group as they were; the click
  // handler does not go on with such an offer either.
  if (const auto price = PackagePrice(boxSuggest.get()); price && price->GetCurrencyType() == BM::CurrencyID::QMCoin) {
    if (platform::Text* text = pricePackQMCoin.get()) text->SetText(std::to_string(price->value));
    if (platform::CanvasGroup* group = qmCoin.get()) UIExtension::EnableCanvas(group);
  }
  // Activation comes before the first countdown update, because that update closes an expired
  // offer and a later SetActive would show it again.
  gameObject().SetActive(true);
  UpdatePackDuration();
}

void PackagePurchaseView::OnUpdate() {
  if (boxSuggest) UpdatePackDuration();
}

std::string PackagePurchaseView::TimeLeftText(const BoxSuggestion& offer, platform::DateTime serverNow, bool& expired) {
  expired = offer.IsExpired(serverNow);
  if (expired) return "00:00:00";
  const double seconds = std::max(0.0, offer.GetRemainingTime(serverNow));
  // Fractions are dropped: 3725.9 seconds become 3725, which gives 3725 / 3600 = 1 hour, 62 % 60 =
  // 2 minutes and 3725 % 60 = 5 seconds, so 01h02m05s. The clamp above keeps a negative remainder
  // from printing minus signs.
  const auto whole = static_cast<int64_t>(std::floor(seconds));
  char text[32];
  std::snprintf(text, sizeof text, "%02lldh%02lldm%02llds", static_cast<long long>(whole / 3600 % 24),
                static_cast<long long>(whole / 60 % 60), static_cast<long long>(whole % 60));
  return text;
}

void PackagePurchaseView::UpdatePackDuration() {
  if (!boxSuggest) return;
  bool expired = false;
  const std::string text = TimeLeftText(*boxSuggest, PackageServerNow(), expired);
  if (platform::Text* label = timePack.get()) label->SetText(text);
  if (expired && IsOpen()) Close();
}

void PackagePurchaseView::OnClickPurchasePackage() {
  const auto price = PackagePrice(boxSuggest.get());
  if (!boxSuggest || !BM::DataHolder::Instance().GetData<BM::Item>(boxSuggest->itemId)) return Close();
  if (!price || price->GetCurrencyType() != BM::CurrencyID::QMCoin) return;
  const auto* currencies = KDR::Manager::Client::ClientCurrencyManager::Existing();
  // A missing currency manager counts as a balance of 0. A balance equal to the price is enough:
  // with a price of 100, 100 goes on and 99 gets the notice.
  const int32_t balance = currencies ? currencies->GetCurrencyValue(BM::CurrencyID::QMCoin) : 0;
  IngameNotifyManager* notices = IngameNotifyManager::Instance();
  if (balance < price->value) {
    if (notices) notices->Notify(BM::ErrorCode::InsufficientMoney);
    return;
  }
  platform::Ref<PackagePurchaseView> self(this);
  // The confirmation comes before the PIN here.
  const auto confirmed = [self] {
    PackagePurchaseView* view = self.get();
    if (!view) return;
    const ISession* session = platform::Service<ISession>::Get();
    if (session && session->isHaveDataWalletPassCode() && session->walletPassCode().empty())
      return view->CheckPinPurchasePackage();
    view->RequestPurchasePackageByQM();
  };
  if (notices) notices->Notify(ConfirmDialog, confirmed, [] {});
}

void PackagePurchaseView::CheckPinPurchasePackage() {
  UIManager* ui = UIManager::instance();
  if (!ui) return;
  platform::Ref<PackagePurchaseView> self(this);
  ui->CheckPin([self] {
    // The callback receives no PIN; the request reads it from the session.
    if (PackagePurchaseView* view = self.get()) view->RequestPurchasePackageByQM();
  });
}

void PackagePurchaseView::RequestPurchasePackageByQM() {
  PlayerBehavior* player = MarketPlaceView::LocalPlayerBehavior();
  const ISession* session = platform::Service<ISession>::Get();
  // The player, session or offer can be gone after the dialogs, so they are checked again here.
  // The request carries the offer's id and no price.
  if (!player || !session || !boxSuggest) return;
  ShopCommands::RequestBuyBoxSuggestion(*player, session->GetApiToken(), session->walletPassCode(),
                                        boxSuggest->guId.str());
}
