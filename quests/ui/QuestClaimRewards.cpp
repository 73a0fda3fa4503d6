/*
 * Turns a claim reply into a reward pop-up and a batch of history lines. A first pass decides
 * whether there is anything to show; the rewards are then appended to the pop-up, processed and
 * loaded, and last written to the session's history. The two outputs are independent, so a missing
 * window does not stop the history.
 */
#include "quests/ui/QuestClaimRewards.h"

#include "data/records/CharacterKinds.h"
#include "data/records/NoticeRecords.h"
#include "events/ports/ISession.h"
#include "platform/engine/Service.h"
#include "social/notices/HistoryRewardView.h"
#include "ui/BaseView.h"
#include "ui/UIManager.h"
#include "ui/ports/IRewardPopUpWindow.h"

namespace QuestClaimRewards {

namespace BM = KDR::DataModels::BaseModels;

bool Show(const BM::ClaimQuestResponse& response) {
  ISession* session = platform::Service<ISession>::Get();
  bool anyShown = false;
  // One visible currency or one piece of equipment is enough. Without a session no currency counts
  // as hidden.
  for (const auto& c : response.CurrenciesReward)
    if (c && !(session && session->IsHiddenCurrency(c->currencyId))) anyShown = true;
  for (const auto& e : response.EquipmentsReward)
    if (e) anyShown = true;
  if (!anyShown) return false;
  UIManager* ui = UIManager::instance();
  if (IRewardPopUpWindow* window = ui ? ui->FindViewWith<IRewardPopUpWindow>() : nullptr)
    if (IRewardPopUp* popUp = window->GetRewardPopUpUI()) {
      for (const auto& c : response.CurrenciesReward)
        if (c) popUp->AppendCurrency(c);
      for (const auto& e : response.EquipmentsReward)
        if (e) popUp->AppendEquipment(e);
      // Process comes after the appends, as it works on what was collected and answers the view to
      // load, if there is one.
      if (BaseView* presenter = popUp->Process()) presenter->Load();
    }
  // The pop-up part has already run, so the answer stays true although no history can be written.
  if (!session) return true;
  std::vector<BM::NotifyData> lines;
  for (const auto& e : response.EquipmentsReward)
    if (e)
      lines.push_back(HistoryRewardView::CreateNotifyData(*e, BM::BoxSourceType::Quest, BM::NotifyType::AddItem,
                                                          BM::HistoryLogActionType::Add));
  // Hidden currencies are kept out of the pop-up, not out of the history.
  for (const auto& c : response.CurrenciesReward)
    if (c)
      lines.push_back(HistoryRewardView::CreateNotifyData(*c, BM::BoxSourceType::Quest, BM::NotifyType::AddCurrency,
                                                          BM::HistoryLogActionType::Add));
  session->AddHistoryRewards(lines, nullptr);
  return true;
}

}  // namespace QuestClaimRewards
