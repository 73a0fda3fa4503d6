/*
 * Copies the page into the widgets; without a page it logs an error and returns before the HUD or
 * BaseView's load step is touched.
 */
#include "hud/windows/WikiView.h"

#include "platform/engine/Debug.h"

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
