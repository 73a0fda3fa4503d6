#pragma once
// The trips between lands offered by the teleport NPCs: from the beginner land to the centre land,
// from the centre land to the undead, war and survival lands, and back. Each window sends one
// request and closes; the server decides and its reply moves the character.
#include <cstdint>

#include "platform/engine/Object.h"
#include "ui/BaseView.h"
#include "ui/ports/ITeleportWindow.h"

class TeleportView : public BaseView, public ITeleportWindow {
 public:
  void OnClickTeleToCenterLand();

 protected:
  void OnLoadDataUI(BaseViewParamRef param) override;
};
