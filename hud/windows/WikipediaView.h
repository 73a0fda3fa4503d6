#pragma once
// One help page drawn from the mob cards (mob pages) or the dialogs (any other page). Opened on top
// of another window (`isNavigation`), closing it goes back to the window the UI manager remembered;
// otherwise the main HUD and the character window step aside while it shows.
#include "platform/widgets/Image.h"
#include "ui/BaseView.h"

class WikipediaView : public BaseView {
 public:
  static constexpr const char* kPlaceholder = "--:--";

  FAQDataSORef data;
  bool isNavigation = false;

  bool CanLoadBeforePlayer() const override { return true; }
  bool RequiresPlayerForInput() const override { return false; }
  WikipediaView* SetView(const FAQDataSORef& page, bool navigation) {
    data = page;
    isNavigation = navigation;
    return this;
  }

 protected:
  void CachingUIElementType() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnClosed() override;

 private:
  platform::Routine CloseAfterTheWindowBeneath();
  platform::Ref<platform::Image> icon_;
  platform::Ref<platform::Text> title_, description_;
};
