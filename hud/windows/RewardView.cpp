/*
 * Drives three pop-ups through one interface and logs received rewards. Show drops hidden
 * currencies, fills the received-rewards pop-up, loads the presenter it returns and then writes
 * matching notices to the session's history. Take binds and clears a pop-up before handing it out,
 * so whoever asks for one starts without earlier content.
 */
#include "hud/windows/RewardView.h"

#include "data/records/NoticeRecords.h"
#include "events/ports/ISession.h"

namespace BM = KDR::DataModels::BaseModels;

namespace {

BM::NotifyData ItemNotice(const BM::Equipment& item, BM::BoxSourceType source) {
  BM::NotifyData notice;
  notice.Source = source;
  notice.RareType = item.rareType;
  notice.NotifyType = BM::NotifyType::AddItem;
  notice.IntParam = item.itemId;
  notice.ActionType = BM::HistoryLogActionType::Add;
  return notice;
}

// IntParam carries the amount here, with the currency in its own field; in ItemNotice it carries
// the item id.
BM::NotifyData CurrencyNotice(const BM::CurrencyData& currency, BM::BoxSourceType source) {
  BM::NotifyData notice;
  notice.Source = source;
  notice.CurrencyID = static_cast<BM::CurrencyID>(currency.currencyId);
  notice.NotifyType = BM::NotifyType::AddCurrency;
  notice.IntParam = currency.value;
  notice.ActionType = BM::HistoryLogActionType::Add;
  return notice;
}

}  // namespace

// An unset reference or a component without the interface gives null, so callers have to test the
// result.
IRewardPopUp* RewardView::PopUp(const platform::Ref<platform::Component>& component) {
  return dynamic_cast<IRewardPopUp*>(component.get());
}

IRewardPopUp* RewardView::Take(const platform::Ref<platform::Component>& component) {
  IRewardPopUp* popUp = PopUp(component);
  if (!popUp) return nullptr;
  popUp->Run(this);
  popUp->Clear();
  return popUp;
}

platform::Routine RewardView::OnInitialize() {
  for (const auto* c : {&rewardPopUpUI, &randomRewardPopUpUI, &randomRewardTopPopupUI})
    if (IRewardPopUp* p = PopUp(*c)) p->Init();
  co_return;
}

void RewardView::OnClosed() {
  for (const auto* c : {&rewardPopUpUI, &randomRewardPopUpUI, &randomRewardTopPopupUI})
    if (IRewardPopUp* p = PopUp(*c)) p->ClosePopUp();
  BaseView::OnClosed();
}

void RewardView::OnManagerReload() {
  for (const auto* c : {&rewardPopUpUI, &randomRewardPopUpUI, &randomRewardTopPopupUI})
    if (IRewardPopUp* p = PopUp(*c)) {
      // Unlike OnClosed, a reload also clears the pop-ups after closing them.
      p->ClosePopUp();
      p->Clear();
    }
  BaseView::OnManagerReload();
}

void RewardView::Show(const std::vector<std::shared_ptr<CurrencyData>>* currencies,
                      const std::vector<std::shared_ptr<Equipment>>* items, BoxSourceType source) {
  // May be null: then no currency is filtered out, the pop-up is still filled and the history is
  // skipped.
  ISession* session = platform::Service<ISession>::Get();
  std::vector<std::shared_ptr<CurrencyData>> visible;
  if (currencies)
    for (const auto& c : *currencies)
      if (c && !(session && session->IsHiddenCurrency(c->currencyId))) visible.push_back(c);

  // Fetched once, because another call to the getter would clear what has been appended.
  if (IRewardPopUp* popUp = GetRewardPopUpUI()) {
    for (const auto& c : visible) popUp->AppendCurrency(c);
    if (items)
      for (const auto& item : *items)
        if (item) popUp->AppendEquipment(item);
    if (BaseView* presenter = popUp->Process()) presenter->Load();
  }
  if (!session) return;
  std::vector<BM::NotifyData> notices;
  if (items)
    for (const auto& item : *items)
      if (item) notices.push_back(ItemNotice(*item, source));
  for (const auto& c : visible) notices.push_back(CurrencyNotice(*c, source));
  if (!notices.empty()) session->AddHistoryRewards(notices, nullptr);
}
