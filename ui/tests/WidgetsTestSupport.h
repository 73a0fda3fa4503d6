#pragma once
// Small builders shared by the widget tests: tab buttons and tab bars as a window's design has them.
#include <string>

#include "platform/widgets/UIBuilder.h"
#include "ui/BaseView.h"
#include "ui/widgets/TabsUI.h"

namespace widgetstest {

// A labelled button with its TabButtonUI and, when asked, a BlockInteractable over it.
inline TabButtonUI* MakeTabButton(const std::string& name, platform::GameObject* parent, bool withBlock = true,
                                  const platform::RectPlacement& place = {}) {
  platform::Button* b = platform::UIBuilder::CreateButton(name, parent, place, name);
  if (withBlock) {
    auto* block = b->gameObject().AddComponent<BlockInteractable>();
    block->selectable = b;
    block->SetUp();
  }
  auto* tab = b->gameObject().AddComponent<TabButtonUI>();
  tab->AutoSet();
  return tab;
}

struct TabBar {
  TabsUI* tabs = nullptr;
  platform::RectTransform* buttons = nullptr;
  platform::RectTransform* panels = nullptr;
};

// `count` tab buttons (button i at x = 100 i, 80 + 10 i wide) over `count` panels below `parent`;
// the bar is awake but not initialised.
inline TabBar MakeTabBar(platform::GameObject* parent, int count) {
  TabBar bar;
  bar.buttons = platform::UIBuilder::CreateRect("Buttons", parent);
  bar.panels = platform::UIBuilder::CreateRect("Panels", parent);
  platform::GameObject* host = platform::GameObject::Create("Tabs", parent);
  host->SetActive(false);
  bar.tabs = host->AddComponent<TabsUI>();
  bar.tabs->initOnAwake = false;
  for (int i = 0; i < count; ++i) {
    bar.tabs->buttons.push_back(MakeTabButton("Tab" + std::to_string(i), &bar.buttons->gameObject(), false,
                                              platform::RectPlacement::At({i * 100.0f, 0}, {80 + i * 10.0f, 40})));
    platform::UIBuilder::CreateRect("Panel" + std::to_string(i), &bar.panels->gameObject());
  }
  bar.tabs->parentButton = bar.buttons;
  bar.tabs->parentContent = bar.panels;
  host->SetActive(true);
  return bar;
}

}  // namespace widgetstest
