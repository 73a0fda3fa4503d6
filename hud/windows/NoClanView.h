#pragma once
// Stands in for the clan window while the player has no clan.
#include "ui/BaseView.h"
#include "ui/ports/INoClanWindow.h"

class NoClanView : public BaseView, public INoClanWindow {
 public:
  platform::Ref<platform::Button> closeButton;

 protected:
  void CachingUIElementType() override;
  platform::Routine OnInitialize() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnClosed() override;
};
