/*
 * Draws the achievement panel from the records that ClientQuestManager holds, and turns clicks
 * into claims and paid rerolls through the actions callbacks. LoadAchievementPanel is the common
 * entry: it refreshes the point line, asks for the team-battle data when needed, then rebuilds the
 * sorted rows. Initialize has to come first, because it wires the slots and rows and hides them
 * until a reload has something to show. The sorted list built by a reload is kept, and the reroll
 * code later reads it for prices and row matching.
 */
#include "quests/ui/Achievement.h"

#include <algorithm>
#include <string>

#include "data/records/DataHubQueries.h"
#include "data/records/GameDataConfig.h"
#include "events/ClientQuestManager.h"
#include "platform/engine/Service.h"
#include "quests/rules/QuestManager.h"
#include "quests/ui/QuestClaimRewards.h"
#include "ui/BaseView.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;

// The four season ranking types, individual and clan. ReloadAchievement drops achievements whose
// current level has one of them.
bool IsRankingAchievement(BM::QuestType type) {
  return type == BM::QuestType::MidSeasonTopPlayer || type == BM::QuestType::MidSeasonTopClan ||
         type == BM::QuestType::EndSeasonTopPlayer || type == BM::QuestType::EndSeasonTopClan;
}

// Without a QuestManager the result is a default-constructed one, so callers can read its fields
// without a null test.
BM::QuestCheckResult AchievementCheck(const BM::QuestData& record) {
  QuestManager* manager = QuestManager::ClientGetInstance();
  return manager ? manager->CheckQuest(record, nullptr, "") : BM::QuestCheckResult{};
}

}  // namespace

// Wires the callbacks by capturing a Ref and testing it on each call, so a click that arrives
// after the panel is gone does nothing. In team-battle mode the progress slots get no index and no
// click handler here; the reward slots get both in either mode.
void Achievement::Initialize(BaseView* parent, bool teamBattle) {
  parentView = parent;
  isInitTeamBattle = teamBattle;
  const platform::Ref<Achievement> self(this);
  auto initSlots = [&](std::vector<platform::Ref<RewardProgressUI>>& slots) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
      RewardProgressUI* slot = slots[i].get();
      if (!slot) continue;
      // The index given here is what the slot's click handler hands back, and it matches the level
      // index used when the point line is drawn.
      slot->Init(static_cast<int32_t>(i));
      slot->onClick = [self](int32_t index) {
        if (Achievement* a = self.get()) a->OnClickAchievementQuestPoint(index);
      };
      slot->gameObject().SetActive(false);
    }
  };
  if (!teamBattle) initSlots(achievementProgressUIs);
  initSlots(achievementRewardUIs);
  for (const auto& ref : achievementUis) {
    DailyQuestUI* row = ref.get();
    if (!row) continue;
    row->OnClaim = [self, teamBattle](int32_t id) {
      Achievement* a = self.get();
      if (!a) return;
      if (teamBattle)
        a->OnClaimTeamBattleAchievement(id);
      else
        a->OnClaimAchivement(id);
    };
    row->OnReroll = [self](int32_t id) {
      if (Achievement* a = self.get()) a->OnRerollAchievement(id);
    };
    row->gameObject().SetActive(false);
  }
}

// Can be called repeatedly, and is called again after reroll and claim replies. Those calls pass
// false for moveToTop, so the list keeps its scroll position.
void Achievement::LoadAchievementPanel(bool moveToTop, bool isLoadTeamBattle) {
  gameObject().SetActive(true);
  ReloadAchievementQuestPoint();
  if (isLoadTeamBattle && !isRequestedTeamBattleData) {
    // Set before sending, so later loads do not repeat the request; OnManagerReload clears it. The
    // rows below are drawn from whatever the manager already holds.
    isRequestedTeamBattleData = true;
    if (requestTeamBattleQuests)
      requestTeamBattleQuests();
    else if (actions.requestQuests)
      actions.requestQuests({QuestCategory::AchievementTeamBattle});
  }
  ReloadAchievement(isLoadTeamBattle);
  if (moveToTop)
    if (platform::ScrollRect* scroll = listAchievementScroll.get()) scroll->SetNormalizedPosition({0, 1});
}

// Clamps the record's level into the list. With three levels, a questLevel of 3 gives index 2 and
// -1 gives index 0. The result is null for an empty list and may also be a null entry, so the
// caller tests it before dereferencing.
std::shared_ptr<Achievement::QuestLevelData> Achievement::ShownLevel(const Quest& quest, const QuestData& questData) {
  if (quest.levels.empty()) return nullptr;
  const int32_t last = static_cast<int32_t>(quest.levels.size()) - 1;
  const int32_t index = std::clamp(questData.questLevel, 0, last);
  return quest.levels[static_cast<std::size_t>(index)];
}

// Rebuilds the list from the manager's records, sorts it and binds entry i to row i. With no
// records the list ends up empty and all rows are hidden. Achievements beyond the number of rows
// stay in sortedAchievements but are not drawn.
void Achievement::ReloadAchievement(bool isLoadTeamBattle) {
  WaitData(false);
  const ClientQuestManager* quests = ClientQuestManager::Instance();
  const auto& records = !quests            ? nullptr
                        : isLoadTeamBattle ? quests->GetTeamBattleAchievement()
                                           : quests->GetAchievements();
  sortedAchievements.clear();
  if (records)
    for (const auto& record : *records) {
      if (!record) continue;
      auto quest = QuestWindowActions::Definition(record->questId);
      if (!quest) continue;
      // The type tested is that of the level the record is on, not that of the quest. A record
      // whose level cannot be found is kept.
      if (const auto level = quest->GetLevel(record->questLevel); level && IsRankingAchievement(level->questType))
        continue;
      // The check result is stored with the entry before sorting, so the sort can use it without
      // asking the manager again.
      sortedAchievements.emplace_back(quest, record, AchievementCheck(*record));
    }
  SortQuestRows(sortedAchievements);
  const std::size_t n = std::min(sortedAchievements.size(), achievementUis.size());
  for (std::size_t i = 0; i < n; ++i) {
    DailyQuestUI* row = achievementUis[i].get();
    if (!row) continue;
    row->gameObject().SetActive(true);
    const auto& entry = sortedAchievements[i];
    // The rows draw into the shared record (a claimed requirement of 0 reads 1/1).
    auto& record = const_cast<QuestData&>(*entry.questData);
    const Quest& quest = *entry.quest;
    // The order of these tests matters: a default achievement type takes the plain layout even if
    // it is multi-level, and a multi-level quest without a usable level falls through to the
    // random-reward layout.
    if (Quest::IsDefaultAchievement(quest.questType))
      row->LoadQuest(quest, record);
    else if (quest.isMultiLevel && ShownLevel(quest, record))
      row->LoadQuestLevel(quest, record, *ShownLevel(quest, record));
    else
      row->LoadQuestRandomReward(quest, record, true);
  }
  for (std::size_t i = n; i < achievementUis.size(); ++i)
    if (DailyQuestUI* row = achievementUis[i].get()) row->gameObject().SetActive(false);
}

// Chooses between four cases by comparing the slot's index with the point quest's current level,
// then the points with the slot's own goal. Slots must be passed in rising index order, because
// the current step writes claimable and claimableRequire and the next step reads them.
void Achievement::UpdateAchievementQuestPointUI(RewardProgressUI& slot, int32_t index, const QuestData& pointQuest,
                                                const QuestLevelData& level, int32_t points, int32_t& claimable,
                                                int32_t& claimableRequire) {
  const int32_t max = level.maxNumber;
  slot.gameObject().SetActive(true);
  // A Rewarded point quest marks each slot as claimed, whatever its index. The bar is drawn full,
  // and the lower bound of 1 keeps a goal of 0 from giving an empty range.
  if (index < pointQuest.questLevel || pointQuest.questState == BM::QuestState::Rewarded) {
    slot.SetProgress(std::max(max, 1), 0, std::max(max, 1));
    slot.SetState(DailyQuestState::Rewarded);
  } else if (index == pointQuest.questLevel) {
    const BM::QuestCheckResult check = AchievementCheck(pointQuest);
    slot.SetProgress(check.current, 0, std::max(check.require, pointQuest.initialValue));
    // Both conditions are needed: the quest must still be in progress and the rule check must
    // succeed. Otherwise the step shows its progress but is not offered for claiming.
    const bool claimNow =
        pointQuest.questState == BM::QuestState::Inprogress && check.errorCode == BM::ErrorCode::Success;
    slot.SetState(claimNow ? DailyQuestState::Completed : DailyQuestState::InProgress);
    if (claimNow) {
      claimable = index;
      claimableRequire = check.require;
    }
  } else if (points < max) {
    // The step right after a claimable one counts from that step's requirement. With a claimable
    // requirement of 20, a goal of 30 and 25 points, the bar shows 5 of 10, while SetRequire still
    // gives the full goal of 30.
    if (claimable >= 0 && index == claimable + 1) {
      slot.SetProgress(std::max(points - claimableRequire, 0), 0, max - claimableRequire);
      slot.SetRequire(max);
    } else {
      slot.SetProgress(0, 0, max);
    }
    slot.SetState(DailyQuestState::InProgress);
  } else {
    // The points already cover a step beyond the current one. It shows as completed, yet a click
    // on it still claims the current step.
    slot.SetProgress(points, 0, std::max(max, pointQuest.initialValue));
    slot.SetState(DailyQuestState::Completed);
  }
}

// Level i feeds progress slot i and reward slot i, and either line may be shorter than the level
// list. If the record or its definition is absent, the slots keep their last look, but the points
// text is still updated.
void Achievement::ReloadAchievementQuestPoint() {
  const ClientQuestManager* quests = ClientQuestManager::Instance();
  const auto point = quests ? quests->GetMyAchievementQuestPointQuestData() : nullptr;
  const int32_t points = quests ? quests->GetAchievementQuestPoint_Statistic() : 0;
  // Each line carries its own claimable step to the step after it.
  int32_t progressClaimable = -1, progressRequire = -1, rewardClaimable = -1, rewardRequire = -1;
  if (point)
    if (const auto quest = QuestWindowActions::Definition(point->questId))
      for (std::size_t i = 0; i < quest->levels.size(); ++i) {
        const auto& level = quest->levels[i];
        if (!level) continue;
        const auto index = static_cast<int32_t>(i);
        if (i < achievementProgressUIs.size())
          if (RewardProgressUI* slot = achievementProgressUIs[i].get())
            UpdateAchievementQuestPointUI(*slot, index, *point, *level, points, progressClaimable, progressRequire);
        if (i < achievementRewardUIs.size())
          if (RewardProgressUI* slot = achievementRewardUIs[i].get())
            UpdateAchievementQuestPointUI(*slot, index, *point, *level, points, rewardClaimable, rewardRequire);
      }
  if (UIElementHost* host = uIElementHost.get()) host->SetTextUI(UIElementType::AchievementQuestPoint, points);
}

// The category is what tells the shared claim callback an ordinary achievement from a team-battle
// one; Initialize picks the handler once per row.
void Achievement::OnClaimAchivement(int32_t questId) {
  if (actions.claim) actions.claim(questId, QuestCategory::Achivement);
}

void Achievement::OnClaimTeamBattleAchievement(int32_t questId) {
  if (actions.claim) actions.claim(questId, QuestCategory::AchievementTeamBattle);
}

void Achievement::OnClickAchievementQuestPoint(int32_t index) {
  (void)index;  // only the current step can be claimed
  const ClientQuestManager* quests = ClientQuestManager::Instance();
  const auto point = quests ? quests->GetMyAchievementQuestPointQuestData() : nullptr;
  // Checked again at click time, since the slot's look dates from the last reload and the record
  // may have changed since.
  if (!point || AchievementCheck(*point).errorCode != BM::ErrorCode::Success) return;
  if (actions.claim) actions.claim(point->questId, QuestCategory::AchievementQuestPoint);
}

// Finds the price in three steps: the price shown on a row with this quest, then one computed from
// the sorted entry and its current level, then the base cost from the config. Without a parent
// view or a config nothing is sent.
void Achievement::OnRerollAchievement(int32_t questId) {
  if (!parentView.get()) return;
  const auto config = BM::TryGetGameDataConfig("Achievement.OnRerollAchievement", true);
  if (!config) return;
  // The guard names the roll cost the row shows, which is what the server charges.
  std::optional<int32_t> price;
  for (const auto& ref : achievementUis)
    if (DailyQuestUI* row = ref.get(); row && row->QuestId() == questId && row->ShownRerollPrice())
      price = row->ShownRerollPrice();
  for (std::size_t i = 0; !price && i < sortedAchievements.size(); ++i)
    if (const auto& entry = sortedAchievements[i]; entry.quest && entry.quest->id == questId)
      price = DailyQuestUI::RerollPriceFor(*entry.quest, *entry.questData, entry.questData->questLevel);
  if (!price) price = config->RerollAchievementCostQM;
  // Copied out of the panel, so the payment callback depends on neither the panel nor its actions
  // still existing when it runs.
  auto reroll = actions.reroll;
  actions.Pay(parentView.get(), *price, kRerollDialog, [reroll, questId](const std::string& pin) {
    if (reroll) reroll(questId, QuestCategory::Achivement, pin);
  });
}

// The reload comes first because it rebinds and re-sorts the rows; only then can the row with the
// new quest be found by id. The search stops at the bound rows, as hidden ones may still carry an
// old quest id.
void Achievement::HandleResponse(const KDR::DataModels::BaseModels::RerollQuestResponse& response) {
  LoadAchievementPanel(false, false);
  if (!response.NewQuest) return;
  const std::size_t n = std::min(sortedAchievements.size(), achievementUis.size());
  for (std::size_t i = 0; i < n; ++i)
    if (DailyQuestUI* row = achievementUis[i].get(); row && row->QuestId() == response.NewQuest->questId) {
      row->Reroll();
      return;
    }
}

void Achievement::DisplayClaim(const KDR::DataModels::BaseModels::ClaimQuestResponse& response) {
  // When Show returns false the panel is left as it is, without a reload.
  if (!QuestClaimRewards::Show(response)) return;
  LoadAchievementPanel(false, isInitTeamBattle);
}

// Drops everything tied to the old records and allows the team-battle request to be sent again on
// the next load.
void Achievement::OnManagerReload() {
  isRequestedTeamBattleData = false;
  sortedAchievements.clear();
  for (const auto& ref : achievementUis)
    if (DailyQuestUI* row = ref.get()) row->Clear();
}

// The loading panel and the list are shown in turn, never together. ReloadAchievement calls this
// with false, which ends a wait.
void Achievement::WaitData(bool isActive) {
  if (platform::GameObject* loading = loadingPanel.get()) loading->SetActive(isActive);
  if (platform::ScrollRect* scroll = listAchievementScroll.get()) scroll->gameObject().SetActive(!isActive);
}
