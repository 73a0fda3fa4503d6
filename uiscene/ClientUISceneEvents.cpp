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
#include "platform/widgets/Mask.h"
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
#include "uiscene/Captions.h"
#include "uiscene/ClientUIScene.h"
#include "uiscene/WindowLayout.h"

namespace {

using platform::UIBuilder;

// The shown height of a season list; the rows beyond it are made as the list scrolls.
constexpr float kSeasonListViewport = 1200;

using window_layout::Flow;
using window_layout::Role;
using window_layout::Spot;
using window_layout::Table;

constexpr int32_t kSeasonDialog = 100;  // Season
constexpr int32_t kRewardDialog = 12;   // Reward

// A state of a Daily cell: what it is and the time left in it.
constexpr Spot kStateSpots[] = {
    {.path = "Label", .role = Role::Caption},
    {.path = "Time", .role = Role::Caption},
};
constexpr Table kState{.spots = kStateSpots, .padding = 0};
// A Daily cell: the event's name, its picture and present box, and the state it is in.
constexpr Spot kDailyCellSpots[] = {
    {.path = "Panel", .role = Role::Fill},
    {.path = "Name", .role = Role::Heading},
    {.path = "Icon", .role = Role::Picture, .height = -1},
    {.path = "Present", .role = Role::Button, .caption = kRewardDialog, .width = 260, .flow = Flow::Beside},
    {.path = "Before", .role = Role::Group, .height = 126, .inner = &kState},
    {.path = "Running", .role = Role::Group, .flow = Flow::Over, .inner = &kState},
    {.path = "Over", .role = Role::Group, .flow = Flow::Over, .inner = &kState},
};
constexpr Table kDailyCell{.spots = kDailyCellSpots, .padding = 16};
// A Season cell: its day, name and leaderboard button, its picture and description, its colour,
// its progress and countdown.
constexpr Spot kSeasonBodySpots[] = {
    {.path = "Background", .role = Role::Fill},
    {.path = "Day", .role = Role::Label, .width = 200},
    {.path = "Name", .role = Role::Heading, .width = -1, .flow = Flow::Beside},
    {.path = "Leaderboard", .role = Role::Button, .caption = caption::kLeaderboard, .width = 300, .flow = Flow::Beside},
    {.path = "Icon", .role = Role::Picture, .height = -1, .width = 240},
    {.path = "Description", .role = Role::Text, .width = -1, .flow = Flow::Beside},
    {.path = "Panel", .role = Role::Icon, .height = 48, .width = 48},
    {.path = "Through", .role = Role::Slider, .width = -3, .flow = Flow::Beside},
    {.path = "ToNext", .role = Role::Icon, .flow = Flow::Over},
    {.path = "Countdown", .role = Role::Value, .width = -2, .flow = Flow::Beside},
};
constexpr Table kSeasonBody{.spots = kSeasonBodySpots, .padding = 16};
constexpr Spot kSeasonCellSpots[] = {{.path = "Body", .role = Role::Group, .height = -1, .inner = &kSeasonBody}};
constexpr Table kSeasonCell{.spots = kSeasonCellSpots, .padding = 0};

// A tab's list: its viewport over the tab, the content the list moves its cells in over that.
constexpr Spot kContentSpots[] = {{.path = "Content", .role = Role::Fill}};
constexpr Table kContent{.spots = kContentSpots, .padding = 0};
constexpr Spot kSeasonTabSpots[] = {{.path = "Viewport", .role = Role::Group, .height = -1, .inner = &kContent}};
constexpr Table kSeasonTab{.spots = kSeasonTabSpots, .padding = 0};
constexpr Spot kSeasonContentsSpots[] = {
    {.path = "Daily", .role = Role::Group, .height = -1, .inner = &kSeasonTab},
    {.path = "Season", .role = Role::Group, .flow = Flow::Over, .inner = &kSeasonTab},
};
constexpr Table kSeasonContents{.spots = kSeasonContentsSpots, .padding = 0};
constexpr Spot kSeasonTabsSpots[] = {
    {.path = "TabDaily", .role = Role::Button, .caption = caption::kDaily},
    {.path = "TabSeason", .role = Role::Button, .caption = kSeasonDialog},
};
constexpr Table kSeasonTabs{.spots = kSeasonTabsSpots, .padding = 0};
// The season progress window: the season and its time left, the help and close buttons, the Daily
// and Season tabs and the current tab's list.
constexpr Spot kSeasonProgressSpots[] = {
    {.path = "Season", .role = Role::Title, .width = -3},
    {.path = "Help", .role = Role::Button, .caption = caption::kHelp, .width = 160, .flow = Flow::Beside},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose, .width = 180, .flow = Flow::Beside},
    {.path = "Countdown", .role = Role::Caption},
    {.path = "Tabs/Buttons", .role = Role::Tabs, .inner = &kSeasonTabs},
    {.path = "Contents", .role = Role::Group, .height = -1, .inner = &kSeasonContents},
};
constexpr Table kSeasonProgress{.spots = kSeasonProgressSpots, .panel = {1000, 1700}, .landscape = {1500, 1000}};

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
  viewport->gameObject().AddComponent<platform::RectMask2D>();
  list->placeCells = true;
  // Each cell laid out once across the list, at its row's height.
  list->makeCell = [make, content, viewport,
                    &table = tab.tabType == TabSeasonEventType::Daily ? kDailyCell : kSeasonCell,
                    height = tab.tabType == TabSeasonEventType::Daily ? TabSeasonEvent::kDailyRowHeight
                                                                      : TabSeasonEvent::kSeasonRowHeight] {
    SeasonUI* cell = make(*content, viewport);
    if (!cell) return cell;
    // The cell's own present box replaces this once it shows an event.
    if (UIElementHost* host = cell->uiElementHost.get())
      if (platform::Button* present = host->FindButton(UIElementType::Rewardted);
          present && !present->onClick.HasListeners())
        present->onClick.AddListener([self = platform::Ref<SeasonUI>(cell)] {
          if (SeasonUI* c = self.get()) c->OnClickPresentBox();
        });
    const float width = viewport->size().x;
    window_layout::PlaceNow(cell->gameObject(), table, {width > 0 ? width : 1000, height});
    return cell;
  };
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
  progress->tabDaily->tabType = TabSeasonEventType::Daily;
  progress->tabSeason = addTab("Season");
  progress->tabSeason->tabType = TabSeasonEventType::Season;
  tabsObject.SetActive(true);
  progress->tabsUI = tabs;

  AddSeasonList(*progress->tabDaily,
                [](platform::GameObject& content, platform::RectTransform*) { return AddDailySeasonCell(content); });
  AddSeasonList(*progress->tabSeason, [](platform::GameObject& content, platform::RectTransform* viewport) {
    return AddSeasonCalendarCell(content, viewport);
  });
  UIBuilder::CreateButton("Close", &go, {}, "")
      ->onClick.AddListener([window = platform::Ref<SeasonProgressView>(progress)] {
        if (SeasonProgressView* v = window.get()) v->Close();
      });
  window_layout::Place(go, kSeasonProgress);
}
