#pragma once
// Open arguments of windows that the UI manager opens.
#include <cstdint>

#include "ui/BaseView.h"

// The clan windows: the tab to show first.
struct ClanViewParam : BaseViewParam {
  int32_t IndexTabTarget = 0;
};

// The identity window.
struct AccountIdentityViewParam : BaseViewParam {
  bool ForcePhoneRequired = false;
};
