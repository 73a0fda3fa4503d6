#pragma once
// The survival arena's battle HUD: a waiting notice while the match is being formed, and the match
// information while the local player's team fights. It follows the arena's phases and closes itself
// when the arena closes.
#include "hud/windows/SurvivalBattleUI.h"
#include "platform/routines/Routine.h"
#include "platform/widgets/CanvasGroup.h"
#include "ui/BaseView.h"
#include "ui/ports/ISurvivalBattleHudWindow.h"

class SurvivalBattleHUDView : public BaseView, public ISurvivalBattleHudWindow {
 public:
  platform::Ref<SurvivalBattleUI> survivalBattleUI;
  platform::Ref<platform::GameObject> hud;
  platform::Ref<platform::CanvasGroup> mainCanvas;
  platform::Ref<platform::GameObject> notify;
  platform::Ref<platform::Text> contentNotify;

  void ShowPendingNotify() override;
  void ClosePendingNotify();
  void StopPendingNotify();
  void ShowHUD();
  void CloseHUD();
  void CloseAll();
  void OnNewArenaPhaseChange(const NewArenaData_ChangePhase& data);
  bool IsWaiting() const { return notifyPendingRoutine_.IsRunning(); }

 protected:
  void CachingUIElementType() override;
  platform::Routine OnInitialize() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnUpdate() override;
  void OnClosed() override;

 private:
  platform::Routine NotifyPending(int minTeams);

  platform::RoutineHandle notifyPendingRoutine_;
};
