#pragma once
// The quest list panel of one category (the daily quests, or a clan's daily quests): a fixed set of
// rows sorted by display state, a claim per row and a claim of every claimable row at once, the paid
// reroll, the go buttons, and for the daily list the line of quest-point steps above it.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "data/records/Quest.h"
#include "data/records/QuestData.h"
#include "data/records/QuestWireRecords.h"
#include "platform/engine/Component.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Selectable.h"
#include "quests/ui/DailyQuestUI.h"
#include "quests/ui/QuestWindowActions.h"
#include "ui/UIElementHost.h"
#include "ui/ports/IDailyQuestPanel.h"

class BaseView;

class DailyQuestPanel : public platform::Component, public IDailyQuestPanel {
 public:
  using Quest = KDR::DataModels::BaseModels::Quest;
  using QuestData = KDR::DataModels::BaseModels::QuestData;
  using QuestLevelData = KDR::DataModels::BaseModels::QuestLevelData;
  using QuestCategory = KDR::DataModels::BaseModels::QuestCategory;

  static constexpr int32_t kDailyQuestPointQuestId = 67;
  static constexpr int32_t kPointsPerStep = 20;
  static constexpr int32_t kPointsBarMax = 100;
  static constexpr int kRerollDialog = 699;
  // The list shows seven rows in its height; a row's normalised place is 1 - index / 7.
  static constexpr float kRowsInView = 7.0f;

  platform::Ref<UIElementHost> uiElementHost;
  platform::Ref<platform::ScrollRect> listDailyQuestScroll;  // may be absent
  std::vector<std::shared_ptr<QuestData>> dailyQuestData;
  std::vector<std::shared_ptr<Quest>> dailyQuests;
  std::vector<int32_t> completeds;
  std::vector<platform::Ref<DailyQuestUI>> dailyQuestUIs;
  QuestCategory questCategory = QuestCategory::DailyQuest;
  std::vector<platform::Ref<UIElementHost>> rewardLineUis;
  std::vector<std::shared_ptr<QuestLevelData>> dailyQuestRewardLine;
  platform::Ref<BaseView> parentView;
  platform::Ref<platform::Button> quickClaimButton;
  QuestWindowActions actions = QuestWindowActions::Live();

  void CachingUIElementType() override;
  void Initialize(BaseView* parent) override;
  void OnManagerReload() override;
  void ReloadWithQuestDatas(const std::vector<std::shared_ptr<QuestData>>& questDatas,
                            bool checkProgressByMyData) override;
  void LogicRerollRespone(const KDR::DataModels::BaseModels::RerollQuestResponse& response) override;
  // The reroll price the row of that quest shows now; none when no row shows one.
  std::optional<int32_t> ShownRerollPrice(int32_t questId) const;
  void LoadPanel(bool moveToTop);
  void Reload();
  int32_t GetQuestPoint() const;
  void ReloadRewardLine(int32_t progressValue);
  void ReloadQuestPoint();
  // False (and a log line) when the steps on the template do not match the point quest's levels.
  bool LoadRewardLineUIs();
  void ReloadUIs(bool checkProgressByMyData);
  void SetQuestCompleted();
  void HandleRespone(const KDR::DataModels::BaseModels::RerollQuestResponse& response);
  const std::vector<platform::Ref<DailyQuestUI>>& GetDailyQuestUIs() const { return dailyQuestUIs; }
  // The list's normalised place that brings row `index` into view.
  static float RowScrollPosition(std::size_t index) { return 1.0f - static_cast<float>(index) / kRowsInView; }

  void OnGoGameplay();
  void OnGoMeta();
  void OnClaim(int32_t questId);
  void OnReroll(int32_t questId);
  void OnClickClaims();
  void OnClickRewardLine();

 private:
  // The number of quests bound to rows: no more than there are rows.
  std::size_t BoundCount() const;
};
