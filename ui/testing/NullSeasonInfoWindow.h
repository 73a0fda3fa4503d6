#pragma once
// A provider of ISeasonInfoWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/ISeasonWindows.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullSeasonInfoWindow : public ISeasonInfoWindow {
 public:
  void OnSetSeasonId(int32_t seasonId) override {}
};

#pragma GCC diagnostic pop
