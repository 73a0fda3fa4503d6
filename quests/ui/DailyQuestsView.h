#pragma once
// The quest window: four tabs (main quests, daily quests, login gifts, season achievements), the
// time left until the daily reset and until the season's end, and a dirty flag per data-driven tab
// so a tab is rebuilt only when its data changed since it was last shown. Quest data reaches it from
// the client quest manager through IDailyQuestsWindow.
#include <cstdint>
#include <string>

#include "core/utils/EnumNames.h"
#include "data/records/QuestWireRecords.h"
#include "events/ClientWindows.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Image.h"
#include "quests/ui/Achievement.h"
#include "quests/ui/DailyQuestPanel.h"
#include "quests/ui/LoginGiftPanel.h"
#include "quests/ui/MainQuestPanel.h"
#include "quests/ui/QuestWindowActions.h"
#include "ui/BaseView.h"
#include "ui/widgets/TabsUI.h"

class DailyQuestsView : public BaseView, public IDailyQuestsWindow {
 public:
  GAME_NESTED_ENUM(DailyQuestTab, int32_t, MainQuest = 0, DailyQuest = 1, Login = 2, Achievement = 3)
  using QuestCategory = KDR::DataModels::BaseModels::QuestCategory;

  static constexpr int kNotReadyDialog = 838;
  static constexpr int32_t kLoginRewardLines = 5;

  platform::Ref<TabsUI> tabsUI;
  platform::Ref<platform::Image> blockInput;
  platform::Ref<MainQuestPanel> mainQuestPanel;
  platform::Ref<DailyQuestPanel> dailyQuest;
  platform::Ref<LoginGiftPanel> loginGift;
  platform::Ref<Achievement> achievement;
  platform::Ref<platform::GameObject> mainQuestTabNotifyDot, dailyQuestTabNotifyDot, loginGiftTabNotifyDot,
      achievementTabNotifyDot;
  bool isDailyTabDirty = true;
  bool isAchievementSeasonTabDirty = true;
  bool isLoginTabDirty = true;
  QuestWindowActions actions = QuestWindowActions::Live();

  int32_t TabIndex() const override;
  void MoveToTab(int32_t id) override;
  void LoadTab(int32_t index);
  bool IsCurrentTabDirty() const;
  bool GetDirtyCurrentTab(int32_t tabIndex) const;
  void OnClaim(const KDR::DataModels::BaseModels::ClaimQuestResponse& response);
  // A claim reply of a category the tabs show: the paid rewards reach the reward history (the reward
  // window does it where one runs), and the tab is marked and reloaded.
  void OnClaimReply(const KDR::DataModels::BaseModels::ClaimQuestResponse& response);
  void ApplyNotificationState(bool mainActive, bool dailyActive, bool achievementActive, bool loginActive);
  // The claim that every quest panel sends.
  static void RequestClaim(int32_t questId, QuestCategory questCategory);
  // The login calendar's records and counts asked of the server, as the player opens its tab: the
  // client's copy may lag the server's count (a day logged, a season begun), and only the server's
  // answer tells which days the claim pays.
  void RequestLoginCalendar();
  // The daily and season countdowns, from the hub's clock each time (so they follow real time).
  void WriteCountdowns();

  // ---- IDailyQuestsWindow
  bool IsOpen() const override { return BaseView::IsOpen(); }
  void OnGetQuestData(QuestCategory category) override;
  void MarkQuestDataDirty(QuestCategory category) override;
  void MarkAllQuestDataDirty() override;
  void ReloadCurrentTab() override;
  void HandleResponse(const RerollQuestResponse& response) override;
  void OnRerollQuestError(const RerollQuestErrorResponse& response) override { (void)response; }
  void ReloadMainQuestPanel() override;
  void ReloadLoginGiftPanel() override;
  bool GetDirtyCurrentTab() const override { return GetDirtyCurrentTab(TabIndex()); }
  void OnUnlockVip() override;
  void OpenFromMenu() override;
  void OnManagerReload() override;

 protected:
  void Awake() override;
  void OnDestroy() override;
  platform::Routine OnInitialize() override;
  void CachingUIElementType() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnUpdate() override;
  void OnClosed() override;

 private:
  platform::Routine LoadRoutine();
  void RefreshDots();
};
