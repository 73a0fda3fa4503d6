/*
 * Binds the shared page widgets and chooses between two ways of closing, by `isNavigation`.
 */
#include "hud/windows/WikiPageView.h"

#include "ui/UIElementHost.h"
#include "ui/UIManager.h"

void WikiPageView::CachingUIElementType() {
  if (UIElementHost* host = uiElementHost.get()) {
    icon_ = host->FindImage(UIElementType::Icon);
    title_ = host->FindText(UIElementType::Name);
    description_ = host->FindText(UIElementType::Description);
  }
}

void WikiPageView::OnClosed() {
  // The page is dropped on every close, so SetView must supply it again before the next opening.
  data = nullptr;
  if (!isNavigation) {
    RestoreAfterClose();
    BaseView::OnClosed();
    return;
  }
  isNavigation = false;
  if (UIManager* m = uiManager.get()) m->BackView();
  // BaseView::OnClosed is deferred to this coroutine, not skipped.
  StartCoroutine(HideAfterTheWindowBeneath());
}

platform::Routine WikiPageView::HideAfterTheWindowBeneath() {
  // The window underneath comes back first, so the screen never shows neither.
  co_yield platform::NextFrame{};
  BaseView::OnClosed();
}
