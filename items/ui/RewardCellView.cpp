/*
 * Fills one row from a history record and answers taps on it. FindWidgets resolves the parts and
 * hooks the button, SetDataToCell has the UI manager turn the notice into texts, pictures and a
 * colour, and OnClickCell passes the bound record to the history window. The row can be filled
 * again, so each fill resets what the last one may have left.
 */
#include "items/ui/RewardCellView.h"

#include <charconv>

#include "items/ui/ItemUI.h"
#include "items/ui/ItemWidgetServices.h"
#include "platform/engine/Debug.h"
#include "ui/BaseView.h"
#include "ui/UIManager.h"
#include "ui/assets/UIRes.h"
#include "ui/ports/IHistoryRewardWindow.h"
#include "ui/ports/IShopWindow.h"

namespace BM = KDR::DataModels::BaseModels;

void RewardCellView::FindWidgets() {
  if (found_) return;
  UIElementHost* host = uiElementHost.get();
  if (!host) return;
  // Set only once a host exists, so a row without one tries again on the next call. It also keeps
  // the click listener from being added twice.
  found_ = true;
  buttonCell = host->FindButton(UIElementType::Resource);
  resourceIcon = host->FindImage(UIElementType::Resource);
  rewardIcon = host->FindImage(UIElementType::Icon);
  rarity = host->FindImage(UIElementType::Rarity);
  maskActionType = host->FindImage(UIElementType::Mask);
  rewardContent = host->FindText(UIElementType::Name);
  receiveTime = host->FindText(UIElementType::Time);
  quantity = host->FindSceneObject(UIElementType::LevelText);
  quantityText = host->FindText(UIElementType::LevelText);
  if (platform::Button* button = buttonCell.get())
    clickListener_ = button->onClick.AddListener([this] { OnClickCell(); });
}

// The listener captures this, so it must not outlive the row.
void RewardCellView::OnDestroy() {
  if (platform::Button* button = buttonCell.get()) button->onClick.RemoveListener(clickListener_);
}

// Accepts leading signs in any number, so "+-7" gives 7. "1,000" gives none because parsing stops
// at the comma, and so do an empty text, signs alone and 2147483648, which does not fit.
std::optional<int32_t> RewardCellView::ParseAmount(const std::string& text) {
  size_t start = 0;
  while (start < text.size() && (text[start] == '+' || text[start] == '-')) ++start;
  int32_t value = 0;
  const char* first = text.data() + start;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last || first == last) return std::nullopt;
  return value;
}

void RewardCellView::SetDataToCell(const std::shared_ptr<HistoryReward>& historyReward) {
  FindWidgets();
  // Bound before the null test, so a null record also clears the one a tap would show.
  boundHistoryReward = historyReward;
  // Hidden first and shown again only for a currency whose amount parses, so a refilled row cannot
  // keep an old amount.
  ItemUI::SetObject(quantity.get(), false);
  if (!historyReward) return;
  const BM::NotifyData& notice = historyReward->notifyData;
  RewardHistoryParam param;
  if (UIManager* m = ItemWidgetServices::Manager()) param = m->BuildHistoryParam(notice, true);
  sourceType = notice.Source;
  if (platform::Image* icon = resourceIcon.get()) icon->SetSprite(param.Sender);
  if (platform::Text* time = receiveTime.get()) time->SetText(historyReward->receiveTime.str());
  // For a currency param.Des carries the signed amount, so the name is looked up from the currency
  // id and Des is parsed below; for other rewards Des is the text itself.
  const bool currency = notice.NotifyType == BM::NotifyType::AddCurrency;
  if (platform::Text* content = rewardContent.get())
    content->SetText(currency ? UIManager::GetDialog(UIRes::FindUIElement<BM::CurrencyID, int32_t>(notice.CurrencyID))
                              : param.Des);
  if (platform::Image* icon = rewardIcon.get()) icon->SetSprite(param.Reward);
  if (platform::Image* tint = rarity.get()) tint->SetColor(param.Color);
  if (currency) {
    if (const std::optional<int32_t> amount = ParseAmount(param.Des)) {
      if (platform::Text* text = quantityText.get()) text->SetText(std::to_string(*amount));
      ItemUI::SetObject(quantity.get(), true);
    } else {
      std::string line = kInvalidNumberLog;
      line += param.Des;
      platform::Debug::LogError(line);
    }
  } else if (platform::Text* text = quantityText.get()) {
    text->SetText("");
  }
  platform::Image* mask = maskActionType.get();
  switch (notice.ActionType) {
    case BM::HistoryLogActionType::Add:
    case BM::HistoryLogActionType::Lost:
      if (mask) {
        mask->SetColor(colorActionsTypes[notice.ActionType == BM::HistoryLogActionType::Add ? 0 : 1]);
        ItemUI::SetObject(&mask->gameObject(), true);
      }
      break;
    // Any other action hides the mask, which an earlier fill may have left on.
    default:
      if (mask) ItemUI::SetObject(&mask->gameObject(), false);
      break;
  }
}

void RewardCellView::HandleSource() {
  UIManager* m = ItemWidgetServices::Manager();
  if (!m) return;
  // The history window closes whatever the source was; only the two shop sources go on to open the
  // shop.
  if (BaseView* history = m->FindBaseViewWith<IHistoryRewardWindow>()) history->Close();
  // Source 1 is a store purchase (reserved in the enumeration).
  if (sourceType == static_cast<BM::BoxSourceType>(1) || sourceType == BM::BoxSourceType::QMShop)
    m->OpenViewWith<IShopWindow>("ShopIAPView");
}

void RewardCellView::OnClickCell() {
  UIManager* m = ItemWidgetServices::Manager();
  if (IHistoryRewardWindow* window = m ? m->FindViewWith<IHistoryRewardWindow>() : nullptr)
    window->ShowCharacterDetails(boundHistoryReward);
}
