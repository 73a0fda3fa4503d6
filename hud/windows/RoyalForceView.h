#pragma once
// The royal force's recruiting window, opened from the royal guard's button: a clan-less player may
// join the royal force, a member may leave it. The buttons only offer what the player may try; the
// server decides the join and the leave.
#include "ui/BaseView.h"
#include "ui/ports/IRoyalForceWindow.h"

class RoyalForceView : public BaseView, public IRoyalForceWindow {
 public:
  static constexpr const char* kClanId = "Royal Force";
  platform::Ref<TabButtonUI> join;
  platform::Ref<TabButtonUI> leave;

  void OnClickJoin();
  void OnClickLeave();

 protected:
  void CachingUIElementType() override;
  platform::Routine OnInitialize() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnClosed() override;
};
