#pragma once
// One row of a quest list: the quest's name, its reward preview, its progress and the claim, reroll
// or go button. The owning list binds it to a definition and the player's record and reads the row's
// display state back; the row reports clicks through the owner's callbacks and never sends a
// request itself. The name and the preview are drawn again only when the quest or the language
// changed, since the list is rebound on every reload.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/records/Quest.h"
#include "data/records/QuestData.h"
#include "platform/engine/Component.h"
#include "platform/media/Animator.h"
#include "platform/routines/Routine.h"
#include "platform/widgets/CanvasGroup.h"
#include "ui/UIElementHost.h"
#include "ui/widgets/RewardProgressUI.h"

class DailyQuestUI : public platform::Component {
 public:
  using Quest = KDR::DataModels::BaseModels::Quest;
  using QuestData = KDR::DataModels::BaseModels::QuestData;
  using QuestLevelData = KDR::DataModels::BaseModels::QuestLevelData;

  // The last season with a title in the title table's reach; later seasons log that none is known.
  static constexpr int32_t kLastTitledSeason = 70;

  platform::Ref<UIElementHost> uiElementHost;
  platform::Ref<platform::CanvasGroup> overlay;
  platform::Ref<platform::Animator> animator;  // optional
  std::function<void()> OnReload;
  float delayOnSceneClaim = 0;
  std::function<void()> OnSceneClaim;
  int32_t questId = -1;
  DailyQuestState dailyQuestState = DailyQuestState::InProgress;
  std::function<void()> OnGoGameplay;
  std::function<void()> OnGoMeta;
  std::function<void(int32_t)> OnClaim;
  std::function<void(int32_t)> OnReroll;
  int32_t languageId = -1;

  // The boxes the reward preview shows now (the preview's own drawing belongs to the reward pop-up).
  std::vector<int32_t> previewBoxIds;
  // The reward pop-up widget that draws the preview (an IRewardPopUp).
  platform::Ref<platform::Component> rewardPopUpUI;

  DailyQuestState GetDailyQuestState() const { return dailyQuestState; }
  int32_t QuestId() const { return questId; }
  UIElementHost* GetUIElementHost() const { return uiElementHost.get(); }
  // The price the reroll button shows; none while it shows none.
  std::optional<int32_t> ShownRerollPrice() const { return shownRerollPrice_; }

  DailyQuestState LoadQuestRandomReward(const Quest& quest, QuestData& questData, bool checkProgressByMyData);
  DailyQuestState LoadQuest(const Quest& quest, QuestData& questData);
  DailyQuestState LoadQuestLevel(const Quest& quest, QuestData& questData, const QuestLevelData& questLevelData);
  void Clear();
  void Reroll();
  void OnClickClaim();
  void OnClickReroll();
  void SetClaimButton(bool on);
  void LoadRewardRandom(const std::vector<int32_t>& boxIds);
  // Shows the achievement points that the packs pay for certain; hides the line below one.
  void LoadRewardQuestPoint(const platform::List<std::shared_ptr<KDR::DataModels::BaseModels::RandomPack>>& packs);

  // The reroll price of that record: the clan price by its skips, an achievement level's own roll
  // cost, otherwise the daily base price times (rerolls today + 1). None when it cannot be known
  // (no tuning values, no such level).
  static std::optional<int32_t> RerollPriceFor(const Quest& quest, const QuestData& questData, int32_t level);
  // The title of a season's reward: 2 x season - 2 for a character title, 2 x season - 3 for a clan
  // title; -1 outside the table.
  static int32_t TitleIdForSeason(int32_t seasonId, bool clanTitle);
  // The first piece of the name before "_".
  static std::string DescriptionOf(const std::string& name);

 protected:
  void Awake() override;

 private:
  // True when the quest or the language changed since the last drawing (and takes both).
  bool TakeBinding(const Quest& quest);
  void DrawDescription(const Quest& quest);
  DailyQuestState DrawState(const Quest& quest, QuestData& questData, int32_t level, bool checkProgressByMyData);
  DailyQuestState LoadInprogress(const Quest& quest, QuestData& questData, int32_t level, bool checkProgressByMyData);
  void LoadRewarded(QuestData& questData);
  void SetProgressUI(int32_t value, int32_t maxValue);
  void EnableRerollButton(const Quest& quest, const QuestData& questData, int32_t level);
  void SetButtonGo(const Quest& quest);
  void LoadRewardTitle(const Quest& quest);
  void LoadQuestIcon(const Quest& quest, const QuestData& questData);
  void SetAnimator();
  void SetObject(::UIElementType type, bool on);
  void SetTextColor(::UIElementType text, ::UIElementType color);
  platform::Routine DelayedClaim();

  std::optional<int32_t> shownRerollPrice_;
};
