// Season windows' widgets in the client's scene. The season progress window: its countdown, season
// label, busy indicator and help button, the Daily and Season tab bar, and a recycling list per tab. A Daily cell
// shows the event's name, icon and picture, a widget group per state, and the present box that opens
// a reward pop-up of its own with the event's reward boxes; a Season cell shows the event's day,
// name, description, colour, icon, picture, both progress bars, its countdown, the glow and the
// leaderboard button, and hides its body while scrolled out of the list's viewport.
#include <string>

#include "arenas/ui/SeasonViews.h"
#include "items/ui/ItemUI.h"
#include "items/ui/RewardPopUpUI.h"
#include "platform/engine/GameObject.h"
#include "platform/media/Animator.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/RecyclingListView.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UIBuilder.h"
#include "quests/events/SeasonEventCountdown.h"
#include "quests/events/SeasonUI.h"
#include "quests/events/TabSeasonEvent.h"
#include "ui/TabButtonUI.h"
#include "ui/UIElementHost.h"
#include "ui/UIElementType.h"
#include "ui/widgets/TabsUI.h"
#include "uiscene/ClientUIScene.h"

namespace {

using platform::UIBuilder;

// The shown height of a season list; the rows beyond it are made as the list scrolls.
constexpr float kSeasonListViewport = 1200;

// A reward pop-up with its item cells, under `parent`.
RewardPopUpUI* AddSeasonRewardPopUp(platform::GameObject& parent) {
  platform::GameObject* go = platform::GameObject::Create("RewardPopUpUI", &parent);
  auto* popUp = go->AddComponent<RewardPopUpUI>();
  popUp->uIElementHost = go->AddComponent<UIElementHost>();
  popUp->rewardCanvas = go->AddComponent<platform::CanvasGroup>();
  const auto cell = [go](const char* name, bool currency) {
    platform::GameObject& c = UIBuilder::CreateRect(name, go)->gameObject();
    auto* item = c.AddComponent<ItemUI>();
    if (currency) c.AddComponent<CurrencyRewardUi>()->value = UIBuilder::CreateText("Value", &c, "");
    return item;
  };
  popUp->itemUICurrency = cell("ItemUICurrency", true);
  popUp->itemUISpecific = cell("ItemUISpecific", false);
  popUp->itemUIRandom = cell("ItemUIRandom", false);
  return popUp;
}

// A state group of a Daily cell: its label, and the time left in the state when `timed`.
UIElementHost* AddSeasonStateGroup(platform::GameObject& cell, const char* name, bool timed) {
  platform::GameObject& node = UIBuilder::CreateRect(name, &cell)->gameObject();
  auto* host = node.AddComponent<UIElementHost>();
  host->AddText(UIBuilder::CreateText("Label", &node, ""), UIElementType::Label);
  if (timed) host->AddText(UIBuilder::CreateText("Time", &node, ""), UIElementType::Time);
  node.SetActive(false);
  return host;
}

SeasonUI* AddDailySeasonCell(platform::GameObject& parent) {
  platform::GameObject& go = UIBuilder::CreateRect("DailyCell", &parent)->gameObject();
  auto* host = go.AddComponent<UIElementHost>();
  host->AddImage(UIBuilder::CreateImage("Panel", &go), UIElementType::Panel);
  host->AddImage(UIBuilder::CreateImage("Icon", &go), UIElementType::Icon);
  host->AddText(UIBuilder::CreateText("Name", &go, ""), UIElementType::Name);
  platform::Button* present = UIBuilder::CreateButton("Present", &go);
  host->AddButton(present, UIElementType::Rewardted);
  // The pop-up shows while its animator's object does: hidden until the box is opened.
  platform::GameObject& popUpRoot = UIBuilder::CreateRect("RewardPopUp", &go)->gameObject();
  auto* cell = go.AddComponent<SeasonUI>();
  cell->uiElementHost = host;
  cell->beforeHost = AddSeasonStateGroup(go, "Before", true);
  cell->runningHost = AddSeasonStateGroup(go, "Running", true);
  cell->overHost = AddSeasonStateGroup(go, "Over", false);
  cell->presentBox = present->gameObject().AddComponent<platform::Animator>();
  cell->popupAnimator = popUpRoot.AddComponent<platform::Animator>();
  cell->rewardPopUpUI = AddSeasonRewardPopUp(popUpRoot);
  cell->Prepare();
  popUpRoot.SetActive(false);
  return cell;
}

SeasonUI* AddSeasonCalendarCell(platform::GameObject& parent, platform::RectTransform* viewport) {
  platform::GameObject& go = UIBuilder::CreateRect("SeasonCell", &parent)->gameObject();
  auto* host = go.AddComponent<UIElementHost>();
  platform::GameObject& body = UIBuilder::CreateRect("Body", &go)->gameObject();
  host->AddImage(UIBuilder::CreateImage("Background", &body), UIElementType::Background);
  host->AddImage(UIBuilder::CreateImage("Icon", &body), UIElementType::Icon);
  host->AddImage(UIBuilder::CreateImage("Panel", &body), UIElementType::Panel);
  host->AddImage(UIBuilder::CreateImage("ToNext", &body), UIElementType::Progress);
  host->AddText(UIBuilder::CreateText("Day", &body, ""), UIElementType::Day);
  host->AddText(UIBuilder::CreateText("Name", &body, ""), UIElementType::Name);
  host->AddText(UIBuilder::CreateText("Description", &body, ""), UIElementType::Description);
  platform::Text* countdown = UIBuilder::CreateText("Countdown", &body, "");
  countdown->gameObject().AddComponent<SeasonEventCountdown>();
  host->AddText(countdown, UIElementType::Progress);
  host->AddSlider(UIBuilder::CreateSlider("Through", &body).slider, UIElementType::Progress);
  host->AddButton(UIBuilder::CreateButton("Leaderboard", &body), UIElementType::Leaderboard);
  host->AddSceneObject(platform::GameObject::Create("Glow", &body), UIElementType::VFX);
  auto* cell = go.AddComponent<SeasonUI>();
  cell->uiElementHost = host;
  cell->targetObject = platform::Ref<platform::GameObject>(&body);
  cell->viewport = viewport;
  cell->Prepare();
  return cell;
}

// A tab's recycling list: its viewport, and its cells made by `make` in the list's content.
template <class MakeCell>
void AddSeasonList(TabSeasonEvent& tab, MakeCell make) {
  platform::RectTransform* viewport = UIBuilder::CreateRect("Viewport", &tab.gameObject());
  platform::GameObject* content = &UIBuilder::CreateRect("Content", viewport)->gameObject();
  auto* list = tab.gameObject().AddComponent<platform::RecyclingListView>();
  list->viewportSize = kSeasonListViewport;
  list->makeCell = [make, content, viewport] { return make(*content, viewport); };
  tab.scroller = list;
  tab.viewport = viewport;
}

}  // namespace

void ClientUIScene::AddSeasonProgressWindow() {
  auto* progress = Add<SeasonProgressView>("SeasonProgressView");
  platform::GameObject& go = progress->gameObject();
  UIElementHost* host = progress->uiElementHost.get();
  host->AddText(UIBuilder::CreateText("Countdown", &go, ""), UIElementType::Time);
  host->AddText(UIBuilder::CreateText("Season", &go, ""), UIElementType::Title);
  host->AddSceneObject(platform::GameObject::Create("Loading", &go), UIElementType::Loading);
  UIBuilder::CreateButton("Help", &go)->onClick.AddListener([window = platform::Ref<SeasonProgressView>(progress)] {
    if (SeasonProgressView* v = window.get()) v->OpenHelpView();
  });

  // The tab bar, initialised by the window; panel i is the list of tab i.
  platform::GameObject& tabsObject = *platform::GameObject::Create("Tabs", &go);
  tabsObject.SetActive(false);
  auto* tabs = tabsObject.AddComponent<TabsUI>();
  tabs->initOnAwake = false;
  tabs->parentButton = UIBuilder::CreateRect("Buttons", &tabsObject);
  tabs->parentContent = UIBuilder::CreateRect("Contents", &go);
  const auto addTab = [tabs](const char* name) {
    platform::Button* button = UIBuilder::CreateButton(std::string("Tab") + name, &tabs->parentButton->gameObject());
    auto* tab = button->gameObject().AddComponent<TabButtonUI>();
    tab->AutoSet();
    tabs->buttons.emplace_back(tab);
    return UIBuilder::CreateRect(name, &tabs->parentContent->gameObject())->gameObject().AddComponent<TabSeasonEvent>();
  };
  progress->tabDaily = addTab("Daily");
  progress->tabSeason = addTab("Season");
  tabsObject.SetActive(true);
  progress->tabsUI = tabs;

  AddSeasonList(*progress->tabDaily,
                [](platform::GameObject& content, platform::RectTransform*) { return AddDailySeasonCell(content); });
  AddSeasonList(*progress->tabSeason, [](platform::GameObject& content, platform::RectTransform* viewport) {
    return AddSeasonCalendarCell(content, viewport);
  });
}
