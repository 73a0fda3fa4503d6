#pragma once
// The achievement panel: the season achievements of the quest window (or, in team-battle mode, the
// team-battle achievements) as quest rows sorted by claimability and progress, and the achievement
// quest-point quest as a line of progress slots and reward slots. It sends the claims and the paid
// reroll and shows a claim reply with the reward pop-up and the reward history.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/records/Quest.h"
#include "data/records/QuestData.h"
#include "data/records/QuestWireRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/ScrollRect.h"
#include "quests/rules/QuestOrdering.h"
#include "quests/ui/DailyQuestUI.h"
#include "quests/ui/QuestWindowActions.h"
#include "ui/UIElementHost.h"
#include "ui/widgets/RewardProgressUI.h"

class BaseView;

class Achievement : public platform::Component {
 public:
  using Quest = KDR::DataModels::BaseModels::Quest;
  using QuestData = KDR::DataModels::BaseModels::QuestData;
  using QuestLevelData = KDR::DataModels::BaseModels::QuestLevelData;
  using QuestCategory = KDR::DataModels::BaseModels::QuestCategory;

  static constexpr int kRerollDialog = 699;

  platform::Ref<UIElementHost> uIElementHost;
  platform::Ref<BaseView> parentView;
  platform::Ref<platform::GameObject> loadingPanel;
  // The slots of the point line and the rows, as the panel's template holds them.
  std::vector<platform::Ref<RewardProgressUI>> achievementProgressUIs;
  std::vector<platform::Ref<RewardProgressUI>> achievementRewardUIs;
  platform::Ref<platform::ScrollRect> listAchievementScroll;
  std::vector<platform::Ref<DailyQuestUI>> achievementUis;
  std::vector<QuestDataComparable> sortedAchievements;
  bool isInitTeamBattle = false;
  bool isRequestedTeamBattleData = false;
  QuestWindowActions actions = QuestWindowActions::Live();
  // The team-battle achievements' request, sent once a session (by default the quest request of
  // that category).
  std::function<void()> requestTeamBattleQuests;

  void Initialize(BaseView* parent, bool teamBattle);
  void LoadAchievementPanel(bool moveToTop, bool isLoadTeamBattle);
  void HandleResponse(const KDR::DataModels::BaseModels::RerollQuestResponse& response);
  void DisplayClaim(const KDR::DataModels::BaseModels::ClaimQuestResponse& response);
  void OnManagerReload();
  void OnClaimAchivement(int32_t questId);
  void OnClaimTeamBattleAchievement(int32_t questId);
  void OnRerollAchievement(int32_t questId);
  void OnClickAchievementQuestPoint(int32_t index);
  void WaitData(bool isActive);
  void ReloadAchievement(bool isLoadTeamBattle);
  void ReloadAchievementQuestPoint();

  // One slot of the point line: its progress and state from the point quest's level and the points.
  // `claimable` and `claimableRequire` carry the claimable step and its requirement to later steps.
  static void UpdateAchievementQuestPointUI(RewardProgressUI& slot, int32_t index, const QuestData& pointQuest,
                                            const QuestLevelData& level, int32_t points, int32_t& claimable,
                                            int32_t& claimableRequire);

 private:
  // The level a multi-level row shows: the record's, or the last once the record is past it.
  static std::shared_ptr<QuestLevelData> ShownLevel(const Quest& quest, const QuestData& questData);
};
