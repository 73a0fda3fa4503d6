/*
 * Shows one clan member's quest progress and keeps only the user name and the panel, so that a
 * click or a refresh fetches the current quest record from the panel.
 */
#include "clans/ui/OtherClanQuestCellView.h"

#include "clans/ui/ClanQuestPanel.h"
#include "ui/UIManager.h"
#include "ui/ports/IAvatarWidget.h"

void OtherClanQuestCellView::Awake() {
  if (platform::Button* b = btnDetail.get())
    b->onClick.AddListener([self = platform::Ref<OtherClanQuestCellView>(this)] {
      if (OtherClanQuestCellView* cell = self.get()) cell->OnClickDetail();
    });
}

void OtherClanQuestCellView::SetData(const std::shared_ptr<ClanQuestData>& clanQuestData, ClanQuestPanel* panel) {
  // The panel is stored even when there is no data; the rest of the row then keeps its old
  // contents.
  clanQuestPanel = panel;
  if (!clanQuestData) return;
  userName = clanQuestData->userName.str();
  if (platform::Text* name = txtPlayerName.get()) name->SetText(clanQuestData->playerName.str());
  if (!clanQuestData->playerAvatars.IsNull())
    if (auto* widget = dynamic_cast<IAvatarWidget*>(avatar.get())) widget->LoadData(clanQuestData->playerAvatars);
  SetProgress(*clanQuestData);
}

std::string OtherClanQuestCellView::ProgressText(const std::string& rewardedLabel, const ClanQuestData& clanQuestData) {
  // Null entries are never counted as rewarded but do count in the total: two rewarded and one
  // null among five quests give "2/5".
  int32_t rewarded = 0;
  for (const auto& q : clanQuestData.questDatas)
    if (q && q->questState == KDR::DataModels::BaseModels::QuestState::Rewarded) ++rewarded;
  return rewardedLabel + ":\n " + std::to_string(rewarded) + "/" + std::to_string(clanQuestData.questDatas.size());
}

void OtherClanQuestCellView::SetProgress(const ClanQuestData& clanQuestData) {
  if (platform::Text* text = txtProgress.get())
    text->SetText(ProgressText(UIManager::GetDialog(kRewardedDialog), clanQuestData));
}

void OtherClanQuestCellView::OnClickDetail() {
  ClanQuestPanel* panel = clanQuestPanel.get();
  if (!panel || userName.empty()) return;
  panel->CheckClanQuestMember(panel->GetClanQuestData(userName));
}

void OtherClanQuestCellView::RefreshCellView() {
  ClanQuestPanel* panel = clanQuestPanel.get();
  if (!panel) return;
  // A member the panel no longer knows leaves the row unchanged.
  if (auto entry = panel->GetClanQuestData(userName)) SetData(entry, panel);
}
