#pragma once
// One help page in a simple view: its question and answer. Opened on its own, the HUD is
// minimised while it shows.
#include "hud/windows/WikiPageView.h"

class WikiView : public WikiPageView {
 protected:
  void OnLoadDataUI(BaseViewParamRef param) override;
  void RestoreAfterClose() override { LoadDefaultView(); }
};
