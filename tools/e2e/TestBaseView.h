#pragma once
// Initialises one window by itself, without the UI manager, so a window can be tried in a scene of
// its own.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/routines/Routine.h"
#include "ui/BaseView.h"

namespace Corvane::Testing {

class TestBaseView : public platform::Component {
 public:
  platform::Ref<BaseView> baseView;

  // The window's own initialisation with no UI manager; ends when it ends.
  platform::Routine Init();

 protected:
  void Start() override;
};

}  // namespace Corvane::Testing
