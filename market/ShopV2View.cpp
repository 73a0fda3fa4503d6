/*
 * Hosts a ShopUI in a window and fits the window's panel to the list once its wait has succeeded.
 * Opening hands the list a callback that leads to OnContentShopChange, and a manager reload resets
 * the list so the next opening requests the shop again.
 */
#include "market/ShopV2View.h"

#include <cmath>

#include "core/scene/SceneUtilsWidgets.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Screen.h"
#include "ui/widgets/TabsUI.h"

// A container of 600 with padding 40 gives 640; off the top of the screen, a safe area starting at
// 50 with height 1000 and margin 30 gives 1020. A relative difference below one millionth returns
// nothing, so rounding noise causes no resize. The zero test prevents 0/0 when both heights are 0.
std::optional<float> ShopV2View::TargetHeight(bool outOfScreenTop, float safeBottom, float safeHeight, float margin,
                                              float containerHeight, float padding, float currentHeight) {
  const float target = outOfScreenTop ? safeBottom + safeHeight - margin : containerHeight + padding;
  const float scale = std::max(std::fabs(target), std::fabs(currentHeight));
  if (scale == 0 || std::fabs(target - currentHeight) / scale < 1e-6f) return std::nullopt;
  return target;
}

platform::Routine ShopV2View::OnInitialize() {
  if (ShopUI* list = shopUI.get()) list->Init();
  if (TabsUI* tabs = tabsUI.get()) tabs->Initialize();
  co_return;
}

void ShopV2View::OnLoadDataUI(BaseViewParamRef param) {
  BaseView::OnLoadDataUI(std::move(param));
  gameObject().SetActive(true);
  CloseDefaultView();
  platform::Ref<ShopV2View> self(this);
  if (ShopUI* list = shopUI.get())
    list->LoadUI([self](platform::GameObject* content) {
      if (ShopV2View* view = self.get()) view->OnContentShopChange(content);
    });
}

// The content argument only has to be non-null; the height is measured on shopUIContainer. The
// panel keeps its width, and keeps its height too when scaling is off.
void ShopV2View::OnContentShopChange(platform::GameObject* content) {
  platform::RectTransform* panel = panelParentContent.get();
  platform::RectTransform* container = shopUIContainer.get();
  if (!isEnableScale || !content || !panel || !container) return;
  const platform::Rect safe = platform::Screen::safeArea();
  const std::optional<float> height =
      TargetHeight(KDR::Scene::SceneUtils::IsUIOutOfScreen(*panel, false), safe.y, safe.height, marginTop,
                   container->rect().height, paddingTop, panel->sizeDelta().y);
  if (!height) return;
  platform::Vector2 size = panel->sizeDelta();
  size.y = *height;
  panel->SetSizeDelta(size);
}

void ShopV2View::OnClosed() {
  LoadDefaultView();
  BaseView::OnClosed();
}

void ShopV2View::OnManagerReload() {
  if (ShopUI* list = shopUI.get()) list->Reload();
  BaseView::OnManagerReload();
}
