/*
 * Shows one clan member's daily quests and routes rerolls of them through the pay dialog. SetData
 * must come before Load, since LoadUi returns early without data. LoadUi fills the shared quest
 * list first and then points its rows' reroll at OnRerollOther, which pays and sends the request
 * in the name of the selected user. Close drops both the data and that user name.
 */
#include "quests/ui/PlayerQuestPanel.h"

#include <utility>
#include <vector>

#include "data/records/DataHubQueries.h"
#include "data/records/GameDataConfig.h"
#include "events/ports/ILocalPlayer.h"
#include "ui/BaseView.h"
#include "ui/UIManager.h"
#include "ui/ports/IAvatarWidget.h"

namespace BM = KDR::DataModels::BaseModels;

void PlayerQuestPanel::Awake() {
  if (initOnAwake) Init();
}

void PlayerQuestPanel::Init() {
  if (UIElementHost* host = uIElementHost.get()) {
    txtPlayerName = host->FindText(UIElementType::Player);
    txtNotify = host->FindText(UIElementType::Notify);
  }
  usernameSelected.clear();
  if (DailyQuestPanel* list = dailyQuestPanel.get()) list->Initialize(parentView.get());
}

PlayerQuestPanel& PlayerQuestPanel::SetData(std::shared_ptr<ClanQuestData> data) {
  clanQuestData = std::move(data);
  return *this;
}

void PlayerQuestPanel::Load() {
  LoadUi();
  gameObject().SetActive(true);
  isOpen = true;
}

void PlayerQuestPanel::Close() {
  usernameSelected.clear();
  clanQuestData = nullptr;
  isOpen = false;
  gameObject().SetActive(false);
}

void PlayerQuestPanel::LoadUi() {
  if (!clanQuestData) return;
  const ILocalPlayer* me = UIManager::LocalPlayer();
  // True when the member shown is the local player, judged by name; the list uses it to decide
  // whose progress it checks.
  const bool checkProgressByMyData = me && clanQuestData->playerName.str() == me->characterName();
  if (platform::Text* name = txtPlayerName.get()) name->SetText(clanQuestData->playerName.str());
  usernameSelected = clanQuestData->userName.str();
  DailyQuestPanel* list = dailyQuestPanel.get();
  if (list) {
    list->ReloadWithQuestDatas(
        std::vector<std::shared_ptr<BM::QuestData>>(clanQuestData->questDatas.begin(), clanQuestData->questDatas.end()),
        checkProgressByMyData);
  }
  if (auto* avatar = dynamic_cast<IAvatarWidget*>(avatarUI.get())) avatar->LoadData(clanQuestData->playerAvatars);
  if (!list) return;
  const platform::Ref<PlayerQuestPanel> self(this);
  // Set after the reload, so the rows that now exist get this panel's handler, which rerolls for
  // the selected member.
  for (const auto& ref : list->dailyQuestUIs)
    if (DailyQuestUI* row = ref.get())
      row->OnReroll = [self](int32_t questId) {
        if (PlayerQuestPanel* p = self.get()) p->OnRerollOther(questId);
      };
}

void PlayerQuestPanel::OnRerollOther(int32_t questId) {
  const auto config = BM::TryGetGameDataConfig("PlayerQuestPanel.OnRerollOther", true);
  if (!config) return;
  // The guard gets the price the member's row shows: the base price times that quest's skips + 1.
  std::optional<int32_t> price;
  if (const DailyQuestPanel* list = dailyQuestPanel.get()) price = list->ShownRerollPrice(questId);
  // The price falls back in order: the shown row, then the quest's own skip cost, then the
  // configured base cost.
  if (!price && clanQuestData)
    for (const auto& q : clanQuestData->questDatas)
      if (q && q->questId == questId) price = q->GetRerollSkipCost().value;
  if (!price) price = config->RerollClanDailyQuestCostQM;
  auto rerollOther = actions.rerollOther;
  // The callback gets its own copies of the name and the action, because Close clears
  // usernameSelected and the dialog may be confirmed later.
  const std::string target = usernameSelected;
  actions.Pay(parentView.get(), *price, kRerollDialog, [rerollOther, questId, target](const std::string& pin) {
    if (rerollOther) rerollOther(questId, BM::QuestCategory::ClanDailyQuest, target, pin);
  });
}

void PlayerQuestPanel::HandleReroll(const BM::RerollQuestResponse& response) {
  if (DailyQuestPanel* list = dailyQuestPanel.get()) list->LogicRerollRespone(response);
}
