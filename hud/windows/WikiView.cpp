#include "hud/windows/WikiView.h"

#include "platform/engine/Debug.h"
#include "ui/UIManager.h"

void WikiView::CachingUIElementType() {
  if (UIElementHost* host = uiElementHost.get()) {
    icon_ = host->FindImage(UIElementType::Icon);
    title_ = host->FindText(UIElementType::Name);
    description_ = host->FindText(UIElementType::Description);
  }
}

void WikiView::OnLoadDataUI(BaseViewParamRef param) {
  if (!data) {
    platform::Debug::LogError("WikiView: Data Null!");
    return;
  }
  if (platform::Image* icon = icon_.get()) icon->SetSprite(data->icon);
  if (platform::Text* t = title_.get()) t->SetText(data->question);
  if (platform::Text* t = description_.get()) t->SetText(data->answer);
  if (!isNavigation) CloseDefaultView();
  BaseView::OnLoadDataUI(std::move(param));
}

void WikiView::OnClosed() {
  data = nullptr;
  if (!isNavigation) {
    LoadDefaultView();
    BaseView::OnClosed();
    return;
  }
  isNavigation = false;
  if (UIManager* m = uiManager.get()) m->BackView();
  // The window underneath comes back first, so the screen never shows neither.
  StartCoroutine(CloseCO());
}

platform::Routine WikiView::CloseCO() {
  co_yield platform::NextFrame{};
  BaseView::OnClosed();
}
