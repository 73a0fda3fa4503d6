#pragma once
// A window's scene object as the UI manager expects it: a rect stretched over its canvas holding
// the element host, the fade group and the view, the view pointed at both. The client's scene and
// the UI tests place their windows with it.
#include <string>

#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/UIBuilder.h"
#include "ui/BaseView.h"
#include "ui/UIElementHost.h"

template <class V>
V* AddWindowShell(platform::Canvas& canvas, const std::string& name) {
  auto* rect = platform::UIBuilder::CreateRect(name, &canvas.gameObject(), platform::RectPlacement::Stretch());
  platform::GameObject& go = rect->gameObject();
  auto* host = go.AddComponent<UIElementHost>();
  auto* view = go.AddComponent<V>();
  view->uiElementHost = host;
  view->FadeGroup = go.AddComponent<platform::CanvasGroup>();
  return view;
}
