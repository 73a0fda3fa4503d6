#pragma once
// The royal force's recruiting window, opened from the royal guard's button: a clan-less player may
// join the royal force, a member may leave it.
#include "ui/ports/IRoyalForceWindow.h"
#include "ui/widgets/FactionClanView.h"

class RoyalForceView : public FactionClanView, public IRoyalForceWindow {
 public:
  static constexpr const char* kClanId = "Royal Force";
  RoyalForceView() : FactionClanView(kClanId, "RoyalForceView.OnClickJoin") {}
};
