#pragma once
// The base of the single-page help views: the page, its icon, title and description widgets, and
// the way back. Opened on top of another window (`isNavigation`), closing goes back to the window
// the UI manager remembered, which comes back a frame before this one hides; otherwise the view
// puts back what it moved aside when it opened.
#include "platform/widgets/Image.h"
#include "ui/BaseView.h"

class WikiPageView : public BaseView {
 public:
  FAQDataSORef data;
  bool isNavigation = false;

  bool CanLoadBeforePlayer() const override { return true; }
  bool RequiresPlayerForInput() const override { return false; }
  // Sets the page before opening.
  WikiPageView* SetView(const FAQDataSORef& page, bool navigation) {
    data = page;
    isNavigation = navigation;
    return this;
  }

 protected:
  void CachingUIElementType() override;
  void OnClosed() override;
  // What a view opened on its own puts back when it closes.
  virtual void RestoreAfterClose() = 0;

  platform::Ref<platform::Image> icon_;
  platform::Ref<platform::Text> title_, description_;

 private:
  platform::Routine HideAfterTheWindowBeneath();
};
