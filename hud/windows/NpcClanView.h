#pragma once
// Stands in for the clan window while the player belongs to one of the two NPC clans: the panel of
// that clan is shown.
#include "ui/BaseView.h"
#include "ui/ports/INpcClanWindow.h"

class NpcClanView : public BaseView, public INpcClanWindow {
 public:
  static constexpr const char* kRoyalForce = "Royal Force";
  static constexpr const char* kAssassin = "Assassin";
  platform::Ref<platform::Button> closeButton;
  platform::Ref<platform::GameObject> royalForcePanel;
  platform::Ref<platform::GameObject> assassinPanel;

 protected:
  void CachingUIElementType() override;
  platform::Routine OnInitialize() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnClosed() override;
};
