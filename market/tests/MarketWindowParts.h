#pragma once
// The market window and its filter panel as the scene holds them, built in the running context:
// the window's registry (filter buttons, refresh button, cooldown text, list area, panel), its tab
// strip, four order cells, the page field and labels, and the panel's six rows. The window is
// initialised as the UI manager does it and closed, ready to open; a driver component calls its
// update every frame.
#include <initializer_list>
#include <map>
#include <memory>
#include <string>

#include "items/ui/ItemUI.h"
#include "market/MarketFilterOptionUI.h"
#include "market/MarketFilterPanel.h"
#include "market/MarketPlaceItemUi.h"
#include "market/MarketPlaceView.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/routines/Routine.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "ui/TabButtonUI.h"
#include "ui/UIElementHost.h"
#include "ui/widgets/TabsUI.h"

namespace market_test {

// The window without the session's player rules, which the fakes of a test world do not all meet.
class MarketWindow : public MarketPlaceView {
 public:
  bool RequiresPlayerForInput() const override { return false; }
  bool CanLoadBeforePlayer() const override { return true; }
};

// Calls the window's update every frame, as the UI manager does for an open view.
class WindowDriver : public platform::Component {
 public:
  platform::Ref<BaseView> view;

 protected:
  void Update() override {
    if (BaseView* v = view.get()) v->UpdateInternal();
  }
};

inline TabButtonUI* MakeTabButton(platform::GameObject* parent, const std::string& name) {
  platform::GameObject* go = platform::GameObject::Create(name, parent);
  auto* button = go->AddComponent<TabButtonUI>();
  button->uiButton = go->AddComponent<platform::Button>();
  button->uiImage = go->AddComponent<platform::Image>();
  button->text = platform::GameObject::Create("Label", go)->AddComponent<platform::Text>();
  return button;
}

inline TabsUI* MakeTabs(platform::GameObject* parent, const std::string& name) {
  auto* tabs = platform::GameObject::Create(name, parent)->AddComponent<TabsUI>();
  tabs->initOnAwake = false;
  for (int i = 0; i < 2; ++i) tabs->buttons.emplace_back(MakeTabButton(&tabs->gameObject(), "Tab" + std::to_string(i)));
  return tabs;
}

inline MarketFilterPanel* MakeFilterPanel(platform::GameObject* parent) {
  platform::GameObject* go = platform::GameObject::Create("FilterPanel", parent);
  auto* host = go->AddComponent<UIElementHost>();
  auto* panel = go->AddComponent<MarketFilterPanel>();
  panel->uiElementHost = host;
  panel->tabsUI = MakeTabs(go, "PanelTabs");
  const auto button = [&](const char* name, UIElementType type, int32_t id) {
    host->AddButton(platform::GameObject::Create(name, go)->AddComponent<platform::Button>(), type, id);
  };
  button("Apply", UIElementType::Apply, 0);
  button("Close", UIElementType::Close, 0);
  button("Dim", UIElementType::Close, 1);
  button("Clear", UIElementType::ClearSelect, 0);
  host->AddSceneObject(platform::GameObject::Create("Warning", go), UIElementType::Warning);
  host->AddCanvasGroup(go->AddComponent<platform::CanvasGroup>(), UIElementType::Panel, 0);
  for (int32_t row = 0; row < MarketFilterPanel::RowCount; ++row) {
    platform::GameObject* container = platform::GameObject::Create("Row" + std::to_string(row), go);
    host->AddSceneObject(container, UIElementType::Panel, row);
    host->AddSceneObject(platform::GameObject::Create("Grid", container), UIElementType::Content, row);
    host->AddText(platform::GameObject::Create("Count", container)->AddComponent<platform::Text>(),
                  UIElementType::Progress, row);
  }
  return panel;
}

// Runs a routine and the routines it waits for to their ends at once, its waits skipped.
inline void RunToEnd(platform::Routine& routine) {
  while (routine.MoveNext())
    if (auto* nested = std::get_if<platform::Routine>(&platform::CurrentOf(routine))) RunToEnd(*nested);
}

struct WindowParts {
  MarketWindow* view = nullptr;
  MarketFilterPanel* panel = nullptr;
  platform::Button* filterButton = nullptr;
  TabButtonUI* refresh = nullptr;
  platform::Text* cooldown = nullptr;
  platform::CanvasGroup* list = nullptr;
  // The order panels' texts, by element type, and the own order's price field.
  std::map<UIElementType, platform::Text*> otherTexts, ownTexts;
  platform::InputField* newPrice = nullptr;
};

// The window, initialised and closed, with a driver.
inline WindowParts MakeMarketWindow() {
  WindowParts parts;
  platform::GameObject* go = platform::GameObject::Create("MarketPlaceView");
  auto* host = go->AddComponent<UIElementHost>();
  parts.view = go->AddComponent<MarketWindow>();
  MarketWindow& view = *parts.view;
  view.uiElementHost = host;
  view.FadeGroup = go->AddComponent<platform::CanvasGroup>();
  parts.filterButton = platform::GameObject::Create("Filter", go)->AddComponent<platform::Button>();
  host->AddButton(parts.filterButton, UIElementType::Mode, 0);
  parts.refresh = MakeTabButton(go, "Refresh");
  host->AddButtonUI(parts.refresh, UIElementType::Refresh);
  parts.cooldown = platform::GameObject::Create("Cooldown", go)->AddComponent<platform::Text>();
  host->AddText(parts.cooldown, UIElementType::Time);
  parts.list = platform::GameObject::Create("List", go)->AddComponent<platform::CanvasGroup>();
  host->AddCanvasGroup(parts.list, UIElementType::View);
  parts.panel = MakeFilterPanel(go);
  host->AddSceneObject(&parts.panel->gameObject(), UIElementType::Panel);

  view.tabsUI = MakeTabs(go, "Tabs");
  for (int i = 0; i < 4; ++i) {
    platform::GameObject* cell = platform::GameObject::Create("Cell" + std::to_string(i), go);
    auto* ui = cell->AddComponent<MarketPlaceItemUi>();
    platform::GameObject* itemObject = platform::GameObject::Create("Item", cell);
    ui->itemUI = itemObject->AddComponent<ItemUI>();
    ui->itemUI->level = platform::GameObject::Create("Level", itemObject)->AddComponent<platform::Text>();
    ui->price = platform::GameObject::Create("Price", cell)->AddComponent<platform::Text>();
    ui->status = platform::GameObject::Create("Status", cell);
    ui->stateText = platform::GameObject::Create("State", ui->status.get())->AddComponent<platform::Text>();
    ui->graphics.emplace_back(cell->AddComponent<platform::Image>());
    view.itemUIs.emplace_back(ui);
  }
  // The two order panels, each with its registry.
  const auto orderPanel = [&](const char* name, std::initializer_list<UIElementType> texts,
                              std::map<UIElementType, platform::Text*>& found) {
    platform::GameObject* panel = platform::GameObject::Create(name, go);
    auto* panelHost = panel->AddComponent<UIElementHost>();
    for (UIElementType type : texts) {
      found[type] = platform::GameObject::Create("Text", panel)->AddComponent<platform::Text>();
      panelHost->AddText(found[type], type);
    }
    return std::pair{panel, panelHost};
  };
  view.itemInfoUiOther = orderPanel("OtherOrder",
                                    {UIElementType::SellBy, UIElementType::BuyPrice, UIElementType::OrderId,
                                     UIElementType::OrderLastUpdate},
                                    parts.otherTexts)
                             .first;
  auto [own, ownHost] = orderPanel(
      "OwnOrder", {UIElementType::BuyPrice, UIElementType::OrderId, UIElementType::OrderLastUpdate}, parts.ownTexts);
  view.itemViewMyOrder = own;
  parts.newPrice = platform::GameObject::Create("NewPrice", own)->AddComponent<platform::InputField>();
  ownHost->AddInputField(parts.newPrice, UIElementType::Price);
  view.listPrice = platform::GameObject::Create("ListPrice", go)->AddComponent<platform::Text>();
  view.getOrderMode = platform::GameObject::Create("Mode", go)->AddComponent<platform::Text>();
  view.maxPageText = platform::GameObject::Create("MaxPage", go)->AddComponent<platform::Text>();
  view.currentPageText = platform::GameObject::Create("Page", go)->AddComponent<platform::InputField>();
  view.loading = platform::GameObject::Create("Loading", go)->AddComponent<platform::CanvasGroup>();

  platform::Routine init = view.InitializeInternal(nullptr);
  RunToEnd(init);
  view.Close();
  // Apart from the window, whose object is switched off while it is closed.
  platform::GameObject::Create("WindowDriver")->AddComponent<WindowDriver>()->view = &view;
  return parts;
}

// The orders the window's cells show, in cell order.
inline std::vector<std::string> Shown(const MarketPlaceView& view) {
  std::vector<std::string> ids;
  for (const auto& cell : view.itemUIs)
    if (cell && cell->order() && cell->gameObject().activeSelf()) ids.push_back(cell->order()->id.str());
  return ids;
}

}  // namespace market_test
