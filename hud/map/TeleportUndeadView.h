#pragma once
// The centre land's teleport to the undead, war and survival lands; also shown as the undead
// land's prize view from another window, to which it returns on closing.
#include "platform/engine/Object.h"
#include "ui/BaseView.h"
#include "ui/ports/IUndeadTeleportWindow.h"

class TabButtonUI;
namespace platform {
class ScrollRect;
}

class TeleportUndeadView : public BaseView, public IUndeadTeleportWindow {
 public:
  platform::Ref<TabButtonUI> buttonTeleUndeadLand, buttonTeleWarLand, buttonTeleSurvival, buttonClose;
  bool isBackView = false;
  platform::Ref<platform::ScrollRect> teleScrollRect;

  void ViewUndeadLandPrize() override;
  void OnClickTeleUndeadLand();
  void OnClickTeleWarLand();
  void OnClickTeleSurvival();

 protected:
  void CachingUIElementType() override;
  platform::Routine OnInitialize() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnClosed() override;

 private:
  void AfterTrip();
};
