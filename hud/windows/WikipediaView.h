#pragma once
// One help page drawn from the mob cards (mob pages) or the dialogs (any other page). Opened on its
// own, the main HUD and the character window step aside while it shows.
#include "hud/windows/WikiPageView.h"

class WikipediaView : public WikiPageView {
 public:
  static constexpr const char* kPlaceholder = "--:--";

 protected:
  void OnLoadDataUI(BaseViewParamRef param) override;
  void RestoreAfterClose() override;
};
