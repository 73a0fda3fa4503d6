#pragma once
// The help menu with its topic tabs (one of them the season's help) and the way to the FAQ list.
#include "ui/BaseView.h"
#include "ui/widgets/TabsUI.h"

class HelpView : public BaseView {
 public:
  static constexpr int TAB_SEASON = 13;
  platform::Ref<TabsUI> tabsUI;

  bool CanLoadBeforePlayer() const override { return true; }
  bool RequiresPlayerForInput() const override { return false; }
  // Opens the help on the season's tab, as if its button were pressed (the season windows' link).
  void OnClickHelpSeason();
  // Leaves the help for the FAQ list window.
  void OnClickFAQ();

 protected:
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnClosed() override;
};
