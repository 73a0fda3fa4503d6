#pragma once
// The faction war's registration window (the match header, the two teams' boards and the
// registration panel with the entry fee) and its unregister window (the cancel button only).
#include <cstdint>
#include <string>
#include <vector>

#include "arenas/ui/ArenaUI.h"
#include "events/ClientWindows.h"
#include "ui/BaseView.h"
#include "ui/ports/IFactionWarUnregisterWindow.h"
#include "ui/widgets/RegisterPanel.h"

class FactionWarView : public BaseView, public IFactionWarWindow {
 public:
  static constexpr int32_t TAB_BATTLE = 0;
  static constexpr int32_t TAB_ACHIEVEMENT = 1;
  platform::Ref<RegisterPanel> registerPanel;
  platform::Ref<ArenaUI> arenaUI;
  platform::Ref<platform::Component> teamBattleUI;  // an ITeamBattleUI
  int32_t maxScore = 0, maxMember = 0, maxBuilding = 0;

  void Register();
  void UnRegister();
  bool IsOpen() const override { return BaseView::IsOpen(); }
  // The battle tab shows nothing more; the achievement tab has no panel to load yet.
  void OnTabChange(int32_t tab) override { currentTab_ = tab; }
  int32_t CurrentTab() const { return currentTab_; }
  // A claim of a team battle achievement: the achievement panel would show it; none exists yet.
  void OnClaimTeamBattleAchievementCallBack(const ClaimQuestResponse& response) override { (void)response; }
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
