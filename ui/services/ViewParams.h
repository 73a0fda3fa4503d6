#pragma once
// Open arguments of windows that the UI manager's services open.
#include <cstdint>

#include "ui/BaseView.h"

// The clan windows: the tab to show first.
struct ClanViewParam : BaseViewParam {
  int32_t IndexTabTarget = 0;
};
