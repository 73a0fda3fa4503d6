/*
 * Drives a tutorial overlay that blocks input, shows a description and points at a screen
 * position. Opening turns the overlays on, and either closing or the start of the automatic close
 * turns them off. Closing and focus movement run as routines, with delays between their steps.
 */
#include "hud/windows/TutorialView.h"

#include "events/ports/IUIManager.h"
#include "ui/ports/IHUDView.h"

void TutorialView::CachingUIElementType() {
  UIElementHost* host = uiElementHost.get();
  if (!host) return;
  reviveButton_ = host->FindButton(UIElementType::Revive);
  focusButton_ = host->FindButton(UIElementType::Focus);
  description_ = host->FindText(UIElementType::Description);
}

platform::Routine TutorialView::OnInitialize() {
  ShowFocus(false);
  if (platform::Button* revive = reviveButton_.get()) revive->gameObject().SetActive(false);
  if (platform::Button* f = focusButton_.get()) f->onClick.RemoveAllListeners();
  ActiveOverlay(true);
  co_yield BaseView::OnInitialize();
}

void TutorialView::OnClosed() {
  ActiveOverlay(false);
  BaseView::OnClosed();
}

void TutorialView::ActiveOverlay(bool active) {
  for (const auto& ref : overlays)
    if (platform::Graphic* g = ref.get()) g->SetRaycastTarget(active);
}

void TutorialView::SetDescription(const std::string& text) {
  if (platform::Text* t = description_.get()) t->SetText(text);
}

void TutorialView::Revive() {
  IUIManager* ui = platform::Service<IUIManager>::Get();
  if (IHudWindow* hud = ui ? ui->FindViewWith<IHudWindow>() : nullptr) hud->OnRevie(false);
}

// Stopping the earlier routine restarts the delay on a repeated call, so only one close is
// pending.
void TutorialView::AutoClose() {
  StopCoroutine(closeRoutine_);
  closeRoutine_ = StartCoroutine(AutoCloseCO());
}

platform::Routine TutorialView::AutoCloseCO() {
  // Input is released at once, before the delay and the fade. Without a tween the second wait is
  // zero and the view closes directly.
  ActiveOverlay(false);
  co_yield platform::WaitForSeconds{kAutoCloseDelay};
  TweenUI* tween = tweenUI.get();
  if (tween) tween->Fade(0);
  co_yield platform::WaitForSeconds{tween ? tween->fadeDuration : 0.0f};
  Close();
}

void TutorialView::ShowFocus(bool on) {
  if (platform::RectTransform* f = focus.get()) f->gameObject().SetActive(on);
}

// The routine is stopped first, or a pending MoveFocusCO could show the marker again.
void TutorialView::HidenFocus() {
  StopCoroutine(focusRoutine);
  focusRoutine = {};
  ShowFocus(false);
}

platform::Routine TutorialView::MoveFocusCO(float x, float y, bool loop) {
  // The marker is moved before it is shown. Without loop it appears after 0.3 seconds and hides at
  // about 1.3; with loop it stays until something else hides it.
  if (platform::RectTransform* f = focus.get()) f->transform().SetPosition({x, y, 0});
  co_yield platform::WaitForSeconds{0.3f};
  ShowFocus(true);
  if (loop) co_return;
  co_yield platform::WaitForSeconds{1.0f};
  ShowFocus(false);
}
