#pragma once
// One help page in a simple view. Opened on top of another window (`isNavigation`), closing it
// goes back to the window the UI manager remembered; otherwise the HUD is minimised while it shows.
#include "platform/widgets/Image.h"
#include "ui/BaseView.h"

class WikiView : public BaseView {
 public:
  FAQDataSORef data;
  bool isNavigation = false;

  bool CanLoadBeforePlayer() const override { return true; }
  bool RequiresPlayerForInput() const override { return false; }
  WikiView* SetView(const FAQDataSORef& page, bool navigation) {
    data = page;
    isNavigation = navigation;
    return this;
  }

 protected:
  void CachingUIElementType() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnClosed() override;

 private:
  platform::Routine CloseCO();
  platform::Ref<platform::Image> icon_;
  platform::Ref<platform::Text> title_, description_;
};
