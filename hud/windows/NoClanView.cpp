/*
 * Wires the cached Close button to Close and trades places with the default view: loading data
 * closes that view, and closing this window loads it again.
 */
#include "hud/windows/NoClanView.h"

void NoClanView::CachingUIElementType() {
  if (UIElementHost* host = uiElementHost.get()) closeButton = host->FindButton(UIElementType::Close);
}

platform::Routine NoClanView::OnInitialize() {
  if (platform::Button* close = closeButton.get()) close->onClick.AddListener([this] { Close(); });
  co_yield BaseView::OnInitialize();
}

void NoClanView::OnLoadDataUI(BaseViewParamRef param) {
  BaseView::OnLoadDataUI(std::move(param));
  CloseDefaultView();
}

void NoClanView::OnClosed() {
  LoadDefaultView();
  BaseView::OnClosed();
}
