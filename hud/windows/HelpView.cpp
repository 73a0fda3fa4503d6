/*
 * The help and the default view take turns: loading the help closes that view first, and closing
 * the help loads it again last.
 */
#include "hud/windows/HelpView.h"

#include "ui/UIManager.h"

void HelpView::OnLoadDataUI(BaseViewParamRef param) {
  CloseDefaultView();
  BaseView::OnLoadDataUI(std::move(param));
}

void HelpView::OnClosed() {
  BaseView::OnClosed();
  LoadDefaultView();
}

void HelpView::OnClickHelpSeason() {
  Load();
  if (TabsUI* tabs = tabsUI.get()) tabs->OnTabButtonClicked(TAB_SEASON);
}

void HelpView::OnClickFAQ() {
  Close();
  if (UIManager* m = uiManager.get()) m->OpenFAQView();
}
