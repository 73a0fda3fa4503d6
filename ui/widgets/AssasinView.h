#pragma once
// The window of the assassin faction NPC: join the fixed faction clan or leave it. It shows and
// hides its own object rather than a fade group.
#include "ui/ports/IAssasinWindow.h"
#include "ui/widgets/FactionClanView.h"

class AssasinView : public FactionClanView, public IAssasinWindow {
 public:
  static constexpr const char* kClanId = "Assassin";
  AssasinView() : FactionClanView(kClanId, "OnClickJoin") {}

 protected:
  void ShowWindow(BaseViewParamRef) override { gameObject().SetActive(true); }
  void HideWindow() override { gameObject().SetActive(false); }
};
