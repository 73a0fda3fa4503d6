#pragma once
// The faction war's registration window (the match header, the two teams' boards and the
// registration panel with the entry fee) and its unregister window (the cancel button only).
#include <cstdint>
#include <string>
#include <vector>

#include "arenas/ui/ArenaUI.h"
#include "arenas/ui/RegisterPanel.h"
#include "ui/BaseView.h"
#include "ui/ports/IFactionWarUnregisterWindow.h"

class FactionWarView : public BaseView {
 public:
  platform::Ref<RegisterPanel> registerPanel;
  platform::Ref<ArenaUI> arenaUI;
  platform::Ref<platform::Component> teamBattleUI;  // an ITeamBattleUI
  int32_t maxScore = 0, maxMember = 0, maxBuilding = 0;

  void Register();
  void UnRegister();
  // The registered players as the panel shows them: the proxy's members (none without one).
  static void ShowRegistered(RegisterPanel& panel);

 protected:
  platform::Routine OnInitialize() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnUpdate() override;
  void OnClosed() override;
};

class FactionWarUnregisterView : public BaseView, public IFactionWarUnregisterWindow {
 public:
  platform::Ref<RegisterPanel> registerPanel;

 protected:
  platform::Routine OnInitialize() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
};
