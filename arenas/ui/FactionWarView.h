#pragma once
// The faction war's registration window (the match header, the two teams' boards, the
// registration panel with the entry fee and the tab of team battle achievements) and its unregister
// window (the cancel button only).
#include <cstdint>
#include <string>
#include <vector>

#include "arenas/ui/ArenaUI.h"
#include "events/ClientWindows.h"
#include "quests/ui/Achievement.h"
#include "ui/BaseView.h"
#include "ui/ports/IFactionWarUnregisterWindow.h"
#include "ui/widgets/RegisterPanel.h"
#include "ui/widgets/TabsUI.h"

class FactionWarView : public BaseView, public IFactionWarWindow {
 public:
  static constexpr int32_t TAB_BATTLE = 0;
  static constexpr int32_t TAB_ACHIEVEMENT = 1;
  platform::Ref<TabsUI> tabsUI;
  platform::Ref<RegisterPanel> registerPanel;
  platform::Ref<ArenaUI> arenaUI;
  platform::Ref<platform::Component> teamBattleUI;  // an ITeamBattleUI
  platform::Ref<Achievement> tabAchievement;        // the team battle achievements
  int32_t maxScore = 0, maxMember = 0, maxBuilding = 0;

  void Register();
  void UnRegister();
  bool IsOpen() const override { return BaseView::IsOpen(); }
  // The achievement tab loads the team battle achievements (requested once until the UI reloads),
  // left where the list was scrolled; the battle tab shows nothing more.
  void OnTabChange(int32_t tab) override;
  int32_t CurrentTab() const;
  // A claim of a team battle achievement: the achievement tab shows what it gave.
  void OnClaimTeamBattleAchievementCallBack(const ClaimQuestResponse& response) override;
  // A UI reload forgets the achievements asked for and closes the window.
  void OnManagerReload() override;
  // The registered players as the panel shows them: the proxy's members (none without one).
  static void ShowRegistered(RegisterPanel& panel);

 protected:
  platform::Routine OnInitialize() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnUpdate() override;
  void OnClosed() override;

 private:
  int32_t currentTab_ = TAB_BATTLE;
};

class FactionWarUnregisterView : public BaseView, public IFactionWarUnregisterWindow {
 public:
  platform::Ref<RegisterPanel> registerPanel;

 protected:
  platform::Routine OnInitialize() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
};
