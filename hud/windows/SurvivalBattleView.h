#pragma once
// The survival arena's registration window: register and cancel against the entry cost, the
// registered count and the match information.
#include <cstdint>

#include "hud/windows/SurvivalBattleUI.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Selectable.h"
#include "ui/BaseView.h"
#include "ui/ports/ISurvivalBattleWindow.h"
#include "ui/widgets/RegisterPanel.h"

class SurvivalBattleView : public BaseView, public ISurvivalBattleWindow {
 public:
  platform::Ref<SurvivalBattleUI> survivalBattleUI;
  platform::Ref<platform::CanvasGroup> mainCanvas;
  // The registered count, the price and the register and cancel buttons.
  platform::Ref<RegisterPanel> registerPanel;
  // The team table, an IArenaTeamPanel (none: the window shows no teams).
  platform::Ref<platform::Component> arenaUI;

  void Register();
  void UnRegister();
  // The entry price of the arena; -1 when its definition is missing.
  int32_t price() const { return price_; }

 protected:
  void CachingUIElementType() override;
  platform::Routine OnInitialize() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnUpdate() override;
  void OnClosed() override;

 private:
  void UpdateRegister(const std::vector<std::string>* members, const std::string& localUserName);

  int32_t price_ = -1;
};
