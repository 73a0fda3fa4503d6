#pragma once
// A trigger zone near clan villages. No warning is defined for it yet, so it shows nothing.
#include "platform/engine/Component.h"

class WarningZone : public platform::Component {
 public:
  void Warning() {}
};
