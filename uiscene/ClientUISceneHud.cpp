// The HUD with its buttons, stat rows and power number, the battle headers and team tables of the
// arena windows, the settings window's panels, the pet hatching preview and the loading overlay.
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "appearance/PreviewCharacterUi.h"
#include "arenas/ui/ArenaUI.h"
#include "arenas/ui/ColosseumView.h"
#include "arenas/ui/FactionWarHUDView.h"
#include "arenas/ui/FactionWarView.h"
#include "clans/ui/HatchPetView.h"
#include "core/utils/StatType.h"
#include "hud/main/HUDView.h"
#include "hud/main/TeamBattleUI.h"
#include "hud/settings/SettingHudElementSlot.h"
#include "hud/settings/SettingHudLayoutPanel.h"
#include "hud/settings/SettingHudPanelSlot.h"
#include "hud/settings/SettingView.h"
#include "hud/widgets/NavigationPanel.h"
#include "hud/windows/SurvivalBattleView.h"
#include "items/ui/PowerAnimationUI.h"
#include "items/ui/StatUI.h"
#include "items/ui/StatUiHolder.h"
#include "platform/engine/GameObject.h"
#include "platform/media/Animator.h"
#include "platform/media/Resources.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Dropdown.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/LayoutGroup.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UIBuilder.h"
#include "quests/profile/ChangePassView.h"
#include "quests/profile/Setting_ProfilePanel.h"
#include "session/LinkAccountView.h"
#include "session/LoadingView.h"
#include "social/settings/ProfileSecurityPanels.h"
#include "social/settings/Setting_GamePlayPanel.h"
#include "social/settings/Setting_HudLayoutPanel.h"
#include "ui/TabButtonUI.h"
#include "ui/UIElementHost.h"
#include "ui/UIManager.h"
#include "ui/widgets/RegisterPanel.h"
#include "ui/widgets/TabsUI.h"
#include "uiscene/Captions.h"
#include "uiscene/ClientUIScene.h"
#include "uiscene/ClientUISceneWindows.h"
#include "uiscene/HudParts.h"
#include "uiscene/WindowLayout.h"
#include "uiscene/WindowLook.h"
#include "uiscene/WindowParts.h"

namespace client_ui_scene_hud {

using platform::GameObject;
using platform::UIBuilder;
using window_look::Place;

// The character's stats down the HUD's left edge, health first (its row shows the current health
// over the whole); a row whose stat the character lacks stays hidden.
using KDR::DataModels::BaseModels::StatType;
constexpr StatType kHudStats[] = {StatType::Health,    StatType::Damage,        StatType::Defense, StatType::Speed,
                                  StatType::Critical,  StatType::CriticalBonus, StatType::Dodge,   StatType::Accuracy,
                                  StatType::LifeSteal, StatType::Counterattack, StatType::Luck,    StatType::GoldRate};
constexpr int kStatRows = static_cast<int>(std::size(kHudStats));

GameObject& Rect(const std::string& name, GameObject& parent) {
  return UIBuilder::CreateRect(name, &parent)->gameObject();
}

TabButtonUI* TabButton(GameObject& parent, const std::string& name) {
  platform::Button* button = UIBuilder::CreateButton(name, &parent, {}, name);
  auto* tab = button->gameObject().AddComponent<TabButtonUI>();
  tab->AutoSet();
  return tab;
}

// The header of a two-team battle: phase, time and one row per team.
TeamBattleUI* TeamBattleHeader(GameObject& parent) {
  GameObject& go = Rect("TeamBattleUI", parent);
  auto* header = go.AddComponent<TeamBattleUI>();
  header->timeMatch = UIBuilder::CreateRichText("TimeMatch", &go, "");
  header->stateMatch = UIBuilder::CreateText("StateMatch", &go, "");
  for (int team = 0; team < 2; ++team) {
    GameObject& row = Rect("TeamInfoUI" + std::to_string(team), go);
    auto* info = row.AddComponent<TeamInfoUI>();
    info->scoreProgress = UIBuilder::CreateImage("ScoreProgress", &row);
    info->score = UIBuilder::CreateText("Score", &row, "");
    info->member = UIBuilder::CreateText("Member", &row, "");
    info->building = UIBuilder::CreateText("Building", &row, "");
    header->teams.emplace_back(info);
  }
  return header;
}

// A team table: the match button and, per team, the content its member rows go under.
ArenaUI* TeamTable(GameObject& parent) {
  GameObject& go = Rect("ArenaUI", parent);
  auto* table = go.AddComponent<ArenaUI>();
  table->watchMatch = UIBuilder::CreateButton("WatchMatch", &go);
  for (int team = 0; team < 2; ++team) {
    table->contentTeamDatas.emplace_back(&Rect("Team" + std::to_string(team), go));
    GameObject& member = Rect("MemberTemplate" + std::to_string(team), go);
    member.SetActive(false);
    table->playerMemberTemplates.emplace_back(&member);
  }
  return table;
}

// The register and cancel buttons of an event's sign-up, its cost and the count signed up.
RegisterPanel* SignUp(GameObject& parent) {
  GameObject& go = Rect("RegisterPanel", parent);
  auto* panel = go.AddComponent<RegisterPanel>();
  panel->buttonRegister = TabButton(go, "Register");
  panel->buttonCancel = TabButton(go, "Cancel");
  panel->cost = UIBuilder::CreateText("Cost", &go, "");
  panel->numberOfRegister = UIBuilder::CreateText("NumberOfRegister", &go, "");
  return panel;
}

platform::ScrollRect* Scroll(GameObject& parent, const std::string& name) {
  return UIBuilder::CreateScrollView(name, &parent, {}, 0).scroll;
}

// The HUD round the screen's edges, by the placer's tables: the avatar, the counters and the clock
// along the top; under them the character's power, stats, map place and event widgets down the left
// edge, the HUD's buttons in two columns down the right edge and the walk banners and notices
// between; the chat line, the skill row and the function group's buttons along the bottom. In
// landscape the left edge holds the stats and the event widgets side by side, and the function
// group's buttons stand in one row.
using window_layout::Flow;
using window_layout::Role;
using window_layout::Spot;
using window_layout::Table;

constexpr float kHudCell = 140;    // a HUD button's picture
constexpr float kHudCaption = 40;  // the room under it for its caption
constexpr float kHudGap = 10;
constexpr float kHudColumn = hud_parts::kRightColumnWidth;
static_assert(kHudColumn == 2 * kHudCell + kHudGap, "the right edge holds two button columns");
constexpr float kHudRow = kHudCell + kHudCaption;
static_assert(kHudRow == hud_parts::kBottomRowHeight, "the bottom rows hold the HUD's buttons");
constexpr float kSkillRow = hud_parts::kSkillRowWidth;
static_assert(kSkillRow == 6 * kHudCell + 5 * kHudGap, "the skill row holds six buttons");
constexpr float kStatRowHeight = 44;
constexpr float kStatRowLeast = 30;  // a stat row's height where the screen is short (landscape)
constexpr float kHelpMarkWidth = 32;

constexpr Spot kInfoSpots[] = {
    {.path = "Ping", .role = Role::Group, .height = 44},
    {.path = "RegionTime", .role = Role::Group, .height = 56},
};
constexpr Table kInfo{.spots = kInfoSpots, .padding = 0};

// The power number, and beside it for a moment how much it changed.
constexpr Spot kPowerSpots[] = {
    {.path = "CurrentPower", .role = Role::Label, .height = -1, .width = 160},
    {.path = "PowerDistance", .role = Role::Label, .height = -1, .flow = Flow::Beside},
};
constexpr Table kPower{.spots = kPowerSpots, .padding = 0};

constexpr Spot kLeftSpots[] = {
    {.path = "PowerStat", .role = Role::Group, .height = 70, .inner = &kPower},
    {.path = "StatUiHolder", .role = Role::Group, .height = kStatRowHeight * kStatRows},
    {.path = "MapPosition", .role = Role::Group, .height = 80},
    {.path = "EventGroup", .role = Role::Group, .height = -1, .flow = Flow::Column},
};
constexpr Table kLeft{.spots = kLeftSpots, .padding = 0};
constexpr Spot kLeftTurnedSpots[] = {
    {.path = "PowerStat", .role = Role::Group, .height = 60, .inner = &kPower},
    {.path = "StatUiHolder", .role = Role::Group, .height = -1},
    {.path = "MapPosition", .role = Role::Group, .height = 70},
    {.path = "EventGroup", .role = Role::Group, .height = -1, .flow = Flow::Column},
};
constexpr Table kLeftTurned{.spots = kLeftTurnedSpots, .padding = 0};

// The walk banners: what the walk is about over how far it is and its stop button.
constexpr Spot kAutoBannerSpots[] = {
    {.path = "Title", .role = Role::Label, .height = 44},
    {.path = "Distance", .role = Role::Label, .height = 70},
    {.path = "Stop",
     .role = Role::Button,
     .caption = caption::kHudStop,
     .height = 70,
     .width = 150,
     .flow = Flow::Beside},
};
constexpr Table kAutoBanner{.spots = kAutoBannerSpots, .padding = 10};
constexpr Spot kQuestBannerSpots[] = {
    {.path = "Title", .role = Role::Label, .height = 70},
    {.path = "Stop",
     .role = Role::Button,
     .caption = caption::kHudStop,
     .height = 70,
     .width = 150,
     .flow = Flow::Beside},
};
constexpr Table kQuestBanner{.spots = kQuestBannerSpots, .padding = 10};

// Between the edges: the protection's time, the notice line, the walk banners and the quit
// countdown; the menu, while open, over all of it.
constexpr Spot kMiddleSpots[] = {
    {.path = "Protection", .role = Role::Group, .height = 50},
    {.path = "Notify", .role = Role::Group, .height = 50},
    {.path = "NavigationPanel/Parent", .role = Role::Panel, .height = 148, .inner = &kAutoBanner},
    {.path = "QuestNavigation", .role = Role::Panel, .height = 90, .inner = &kQuestBanner},
    {.role = Role::Gap, .height = -1},
    {.path = "QuitCountdown", .role = Role::Group, .height = 70},
    {.path = "HUDMenu", .role = Role::Fill},
};
constexpr Table kMiddle{.spots = kMiddleSpots, .padding = 0};

constexpr Spot kHudTurnedSpots[] = {
    {.path = "Avatar", .role = Role::Group, .height = hud_parts::kTopBarHeightTurned, .width = 100},
    {.path = "CurrencyGroup", .role = Role::Group, .height = 60, .flow = Flow::Beside},
    {.path = "Info", .role = Role::Group, .height = 100, .width = 300, .flow = Flow::Beside, .inner = &kInfo},
    {.path = "LeftAnchor",
     .role = Role::Group,
     .height = -1,
     .width = hud_parts::kLeftColumnWidthTurned,
     .inner = &kLeftTurned},
    {.path = "Middle", .role = Role::Group, .height = -1, .flow = Flow::Beside, .inner = &kMiddle},
    {.path = "RightAnchor", .role = Role::Group, .height = -1, .width = kHudColumn, .flow = Flow::Beside},
    {.path = "NormalChat", .role = Role::Group, .height = 90, .width = hud_parts::kChatLineWidth},
    {.role = Role::Gap, .flow = Flow::Beside},
    {.path = "SkillAnchor", .role = Role::Group, .height = kHudRow, .width = kSkillRow, .flow = Flow::Beside},
    {.path = "FunctionAnchor", .role = Role::Group, .height = kHudRow},
};
constexpr Table kHudTurned{.spots = kHudTurnedSpots, .padding = 0};
constexpr Spot kHudSpots[] = {
    {.path = "Avatar", .role = Role::Group, .height = hud_parts::kTopBarHeight, .width = 120},
    {.path = "CurrencyGroup", .role = Role::Group, .height = 60, .flow = Flow::Beside},
    {.path = "Info", .role = Role::Group, .height = 110, .width = 300, .flow = Flow::Beside, .inner = &kInfo},
    {.path = "LeftAnchor", .role = Role::Group, .height = -1, .width = hud_parts::kLeftColumnWidth, .inner = &kLeft},
    {.path = "Middle", .role = Role::Group, .height = -1, .flow = Flow::Beside, .inner = &kMiddle},
    {.path = "RightAnchor", .role = Role::Group, .height = -1, .width = kHudColumn, .flow = Flow::Beside},
    {.path = "NormalChat", .role = Role::Group, .height = 90, .width = hud_parts::kChatLineWidth},
    {.role = Role::Gap, .flow = Flow::Beside},
    {.role = Role::Gap},
    {.path = "SkillAnchor", .role = Role::Group, .height = kHudRow, .width = kSkillRow, .flow = Flow::Beside},
    {.path = "FunctionAnchor", .role = Role::Group, .height = 2 * kHudRow},
};
constexpr Table kHud{.spots = kHudSpots, .padding = 0, .turned = &kHudTurned};

// A grid of HUD buttons, as many to a row as its width holds, from `corner`; under each row the
// room for its captions.
void ButtonGrid(GameObject& go, platform::GridLayoutGroup::Corner corner, platform::TextAnchor alignment) {
  auto* grid = go.AddComponent<platform::GridLayoutGroup>();
  grid->SetCellSize({kHudCell, kHudCell});
  grid->SetSpacing({kHudGap, kHudCaption});
  grid->SetPadding({0, 0, 0, static_cast<int>(kHudCaption)});
  grid->SetStartCorner(corner);
  grid->SetChildAlignment(alignment);
  grid->SetConstraint(platform::GridLayoutGroup::Constraint::Flexible);
}

void LayOutHud(HUDView& hud) {
  ButtonGrid(hud.rightAnchor->gameObject(), platform::GridLayoutGroup::Corner::UpperRight,
             platform::TextAnchor::UpperRight);
  // The map position's button over the whole of it.
  if (platform::Transform* map = hud.leftAnchor->transform().Find("MapPosition"))
    if (platform::Transform* button = map->Find("Position")) {
      window_look::Fill(*platform::RectTransform::Of(&button->gameObject()));
      if (auto* plate = button->gameObject().GetComponent<platform::Image>()) window_look::Plate(*plate);
      for (platform::Text* label : button->gameObject().GetComponentsInChildren<platform::Text>(true)) {
        window_look::Fill(*label->rectTransform(), 4);
        window_look::Label(*label, window_layout::kLegibleTextSize, platform::TextAnchor::MiddleCenter);
      }
    }
  if (platform::Transform* functions = hud.functionAnchor->transform().Find("FunctionGroup")) {
    window_look::Fill(*platform::RectTransform::Of(&functions->gameObject()));
    ButtonGrid(functions->gameObject(), platform::GridLayoutGroup::Corner::LowerLeft,
               platform::TextAnchor::LowerCenter);
  }
  window_layout::Place(hud.gameObject(), kHud);
}

// The stat rows under each other, each an icon and its value beside it; the rows give up some
// height where the screen is short.
void LayOutStats(GameObject& stats) {
  auto* column = stats.AddComponent<platform::VerticalLayoutGroup>();
  column->SetChildControlHeight(true);
  column->SetChildControlWidth(true);
  column->SetChildForceExpandHeight(false);
  for (auto& child : stats.children()) {
    GameObject& row = *child;
    auto* element = row.AddComponent<platform::LayoutElement>();
    element->SetPreferredHeight(kStatRowHeight);
    element->SetMinHeight(kStatRowLeast);
    if (auto* icon = row.transform().Find("Icon"))
      Place(*platform::RectTransform::Of(&icon->gameObject()), {0, 0.5f}, {0, 0}, {32, 32});
    // The value between the icon and the help mark at the row's right end.
    if (auto* value = row.transform().Find("Value")) {
      platform::RectTransform* rect = platform::RectTransform::Of(&value->gameObject());
      rect->SetAnchors({0, 0}, {1, 1});
      rect->SetPivot({0, 0.5f});
      rect->SetSizeDelta({-40 - kHelpMarkWidth, 0});
      rect->SetAnchoredPosition({40, 0});
      if (auto* text = value->gameObject().GetComponent<platform::Text>()) {
        text->SetFontSize(window_layout::kLegibleTextSize);
        text->SetAlignment(platform::TextAnchor::MiddleLeft);
      }
    }
    if (auto* mark = row.transform().Find("Help")) {
      platform::RectTransform* rect = platform::RectTransform::Of(&mark->gameObject());
      rect->SetAnchors({1, 0}, {1, 1});
      rect->SetPivot({1, 0.5f});
      rect->SetSizeDelta({kHelpMarkWidth, 0});
      rect->SetAnchoredPosition({0, 0});
      if (auto* text = mark->gameObject().GetComponent<platform::Text>()) {
        text->SetFontSize(window_layout::kLegibleTextSize);
        text->SetAlignment(platform::TextAnchor::MiddleCenter);
      }
    }
  }
}

// The arenas' match overlay across the screen's middle: the countdowns, the match's progress bar
// and the result banners, each hidden until a match shows it.
void AddMatchOverlay(HUDView& hud) {
  GameObject& overlay = Rect("MatchOverlay", hud.gameObject());
  Place(*platform::RectTransform::Of(overlay), {0.5f, 0.5f}, {0, 300}, {800, 400});
  HUDMatchOverlay& match = hud.matchOverlay;
  match.countdownTopText = UIBuilder::CreateText("CountdownTop", &overlay, "");
  match.countdownMiddleText = UIBuilder::CreateText("CountdownMiddle", &overlay, "");
  GameObject& bar = Rect("MatchDuration", overlay);
  match.matchDurationProgressParent = &bar;
  match.matchDurationProgress = UIBuilder::CreateImage("Progress", &bar);
  const std::pair<platform::Ref<GameObject> HUDMatchOverlay::*, const char*> banners[] = {
      {&HUDMatchOverlay::arenaWin, "Victory"},
      {&HUDMatchOverlay::arenaLose, "Defeat"},
      {&HUDMatchOverlay::arenaDraw, "Draw"}};
  for (const auto& [field, caption] : banners) {
    GameObject& banner = Rect(std::string("Arena") + caption, overlay);
    UIBuilder::CreateText("Caption", &banner, caption);
    match.*field = &banner;
  }
  for (platform::GameObject* hidden : {&match.countdownTopText->gameObject(), &match.countdownMiddleText->gameObject(),
                                       &bar, match.arenaWin.get(), match.arenaLose.get(), match.arenaDraw.get()})
    hidden->SetActive(false);
}

}  // namespace client_ui_scene_hud

HUDView* ClientUIScene::AddHudWindow() {
  using namespace client_ui_scene_hud;
  auto* hud = Add<HUDView>("HUDView");
  GameObject& go = hud->gameObject();
  // The auto-play banner, under the HUD that opens and closes it.
  hud->SetNavigationPanel(GameObject::Create("NavigationPanel", &go)->AddComponent<NavigationPanel>());
  hud->functionAnchor = UIBuilder::CreateRect("FunctionAnchor", &go);
  hud->skillAnchor = UIBuilder::CreateRect("SkillAnchor", &go);
  hud->leftAnchor = UIBuilder::CreateRect("LeftAnchor", &go);
  hud->rightAnchor = UIBuilder::CreateRect("RightAnchor", &go);
  GameObject& buttons = hud->rightAnchor->gameObject();
  // The function group's buttons in a row of their own at the bottom, which the layouts show and
  // hide together; the other buttons down the right edge.
  GameObject& functions = Rect("FunctionGroup", hud->functionAnchor->gameObject());
  // Each button under its role in the HUD's registry, which the HUD reads its buttons and their
  // actions from.
  UIElementHost* host = hud->uiElementHost.get();
  const struct {
    platform::Ref<TabButtonUI> HUDView::*field;
    UIElementType type;
    const char* name;
    bool function;
    int32_t caption;
  } tabs[] = {
      {&HUDView::minimizeButtonUI, UIElementType::Minimize, "Minimize", false, caption::kHudMinimise},
      {&HUDView::historyRewardButtonUI, UIElementType::HistoryReward, "HistoryReward", true, caption::kHudRewards},
      {&HUDView::bagButtonUI, UIElementType::Bag, "Bag", true, caption::kBag},
      {&HUDView::craftButton, UIElementType::Craft, "Craft", false, caption::kCraft},
      {&HUDView::questButtonUI, UIElementType::Quest, "Quest", true, caption::kQuests},
      {&HUDView::announcementButtonUI, UIElementType::Announcement, "Announcement", true, caption::kHudAnnounce},
      {&HUDView::automationButtonUI, UIElementType::Automation, "Automation", true, caption::kHudAutoPlay},
      {&HUDView::cameraZoomNormalButtonUI, UIElementType::Normal, "CameraZoomNormal", true, caption::kHudWideView},
      {&HUDView::clanButtonUI, UIElementType::Clan, "Clan", true, caption::kClan},
      {&HUDView::buildButtonUI, UIElementType::Build, "Build", true, caption::kHudBuild},
      {&HUDView::cameraZoomArenaButtonUI, UIElementType::Zoom, "CameraZoomArena", true, caption::kZoom},
      {&HUDView::watchButtonUI, UIElementType::Watch, "Watch", true, caption::kHudWatch},
      {&HUDView::hidenBodyButtonUI, UIElementType::HiddenBody, "HidenBody", true, caption::kHudNoBodies},
      {&HUDView::hidenNameButtonUI, UIElementType::HidenName, "HidenName", true, caption::kHudNoNames},
      // The context buttons of an NPC and a building the player stands by: hidden until one is near.
      {&HUDView::buttonNPC, UIElementType::NPC, "NPC", false, caption::kHudTalk},
      {&HUDView::buttonBuilding, UIElementType::ClanBuilding, "Building", false, caption::kHudBuilding},
  };
  for (const auto& tab : tabs) {
    TabButtonUI* button = TabButton(tab.function ? functions : buttons, tab.name);
    hud_parts::DressHudButton(*button, tab.name, tab.caption);
    hud->*tab.field = button;
    if (host) host->AddButtonUI(button, tab.type);
  }
  // The buttons whose clicks the scene binds (the HUD binds the others as it starts, and the
  // context buttons as a place offers them).
  using Shortcut = void (HUDShortcuts::*)();
  const std::pair<platform::Ref<TabButtonUI> HUDView::*, Shortcut> clicks[] = {
      {&HUDView::bagButtonUI, &HUDShortcuts::OnClickBag},
      {&HUDView::historyRewardButtonUI, &HUDShortcuts::OnClickHistoryReward},
      {&HUDView::announcementButtonUI, &HUDShortcuts::OnClickAnnouncement},
      {&HUDView::watchButtonUI, &HUDShortcuts::OnClickWatch},
      {&HUDView::hidenBodyButtonUI, &HUDShortcuts::OnClickHidenBody},
      {&HUDView::hidenNameButtonUI, &HUDShortcuts::OnClickHidenName},
      {&HUDView::cameraZoomArenaButtonUI, &HUDShortcuts::OnClickZoomCameraArena}};
  const platform::Ref<HUDView> self(hud);
  for (const auto& [field, shortcut] : clicks)
    if (TabButtonUI* button = (hud->*field).get(); button && button->uiButton)
      button->uiButton->onClick.AddListener([self, shortcut = shortcut] {
        if (HUDView* view = self.get()) (view->shortcuts.*shortcut)();
      });
  if (TabButtonUI* minimize = hud->minimizeButtonUI.get(); minimize && minimize->uiButton)
    minimize->uiButton->onClick.AddListener([self] {
      if (HUDView* view = self.get()) view->OnClickMinimizeButton();
    });
  // The context buttons raise the panel's events, which the place offering the button answers.
  BindToWindow(hud->buttonNPC->uiButton->onClick, *hud, [](HUDView& view) { view.shortcuts.OnClickNpcPanel(); });
  BindToWindow(hud->buttonBuilding->uiButton->onClick, *hud,
               [](HUDView& view) { view.shortcuts.OnClickBuildingPanel(); });
  for (TabButtonUI* context : {hud->buttonNPC.get(), hud->buttonBuilding.get()}) context->gameObject().SetActive(false);
  if (host) {
    WindowParts parts(*host, go);
    TabButtonUI* repair = parts.ButtonUI(UIElementType::TrapRepair, "TrapRepair", &buttons);
    hud_parts::DressHudButton(*repair, "TrapRepair", caption::kHudRepair);
    repair->gameObject().SetActive(false);
    BindToWindow(repair->uiButton->onClick, *hud, [](HUDView& view) { view.shortcuts.OnClickTrapRepairPanel(); });
    parts.Text(UIElementType::RepairTimeLeft, "TimeLeft", &repair->gameObject());
    // The blessing a clan building offers: its stat and its price, on the building's button.
    GameObject& building = hud->buttonBuilding->gameObject();
    parts.Image(UIElementType::BlessingBuff, "BlessingBuff", &building);
    parts.Text(UIElementType::BlessingBuff, "BlessingCost", &building);
    // The player's place on the map; a press opens the world map.
    GameObject& map = parts.Object(UIElementType::Map, "MapPosition", &hud->leftAnchor->gameObject());
    TabButtonUI* position = parts.ButtonUI(UIElementType::Position, "Position", &map);
    parts.Text(UIElementType::Position, "Coordinates", &position->gameObject());
    // The revive buttons: hidden until the local player dies.
    const std::tuple<UIElementType, const char*, int32_t> revives[] = {
        {UIElementType::Revive, "Revive", caption::kHudRevive},
        {UIElementType::ReviveFar, "ReviveFar", caption::kHudRespawn},
        {UIElementType::ReviveFarQM, "ReviveFarQM", caption::kHudQmRevive},
        {UIElementType::UnlockReviveFar, "UnlockReviveFar", caption::kUnlock}};
    for (const auto& [type, name, dialog] : revives) {
      TabButtonUI* revive = parts.ButtonUI(type, name, &buttons);
      hud_parts::DressHudButton(*revive, name, dialog);
      revive->gameObject().SetActive(false);
    }
  }
  hud_parts::AddMenu(*hud, buttons);
  if (TabButtonUI* menu = host ? host->FindButtonUI(UIElementType::HUDMenu) : nullptr) {
    hud_parts::DressHudButton(*menu, "Menu", caption::kHudMenu);
    // The menu keeps its place beside Minimise: the buttons a place offers (craft, talk, repair,
    // revive) come and go after the two, never pushing the menu down the column.
    if (TabButtonUI* minimize = hud->minimizeButtonUI.get())
      menu->transform().SetSiblingIndex(minimize->transform().GetSiblingIndex() + 1);
  }
  AddMatchOverlay(*hud);
  // The character panel: its stat rows and its power number.
  GameObject& stats = Rect("StatUiHolder", hud->leftAnchor->gameObject());
  auto* holder = stats.AddComponent<StatUiHolder>();
  // The rows take a tap as the character window's do, so that a press on one opens its tooltip.
  for (int i = 0; i < kStatRows; ++i)
    holder->statUIs.emplace_back(
        client_ui_scene_windows::BuildStatRow(stats, kHudStats[i], "StatUI" + std::to_string(i)));
  holder->displayStatHealth = true;
  hud->statUiHolder = platform::Ref<platform::Component>(holder);
  GameObject& power = Rect("PowerStat", hud->leftAnchor->gameObject());
  auto* powerUi = power.AddComponent<PowerAnimationUI>();
  powerUi->uiElementHost = power.AddComponent<UIElementHost>();
  powerUi->currentPowerText = UIBuilder::CreateRichText("CurrentPower", &power, "");
  powerUi->powerDistance = UIBuilder::CreateRichText("PowerDistance", &power, "");
  powerUi->increaseCanvas = Rect("Increase", power).AddComponent<platform::CanvasGroup>();
  powerUi->decreaseCanvas = Rect("Decrease", power).AddComponent<platform::CanvasGroup>();
  hud->powerStat = platform::Ref<platform::Component>(powerUi);
  hud_parts::AddReadouts(*hud);
  hud_parts::AddSkillRow(*hud);
  hud_parts::AddEventWidgets(*hud);
  hud_parts::AddWalkBanners(*hud);
  // The parts between the edges in a column of their own, the ping over the clock at the top right,
  // and the event widgets down the left edge under the stats.
  GameObject& middle = Rect("Middle", go);
  for (const char* name : {"Protection", "Notify", "NavigationPanel", "QuestNavigation", "QuitCountdown", "HUDMenu"})
    if (platform::Transform* part = go.transform().Find(name)) part->SetParent(&middle.transform(), false);
  GameObject& info = Rect("Info", go);
  for (const char* name : {"Ping", "RegionTime"})
    if (platform::Transform* part = go.transform().Find(name)) part->SetParent(&info.transform(), false);
  if (platform::Transform* events = go.transform().Find("EventGroup"))
    events->SetParent(&hud->leftAnchor->transform(), false);
  LayOutStats(stats);
  LayOutHud(*hud);
  hud_parts::AddLayoutPanels(*hud);
  return hud;
}

void ClientUIScene::AddBattleWindows() {
  using namespace client_ui_scene_hud;
  auto* warHud = Add<FactionWarHUDView>("FactionWarHUDView");
  GameObject& warHudGo = warHud->gameObject();
  warHud->hud = &Rect("Hud", warHudGo);
  warHud->teamBattleUI = platform::Ref<platform::Component>(TeamBattleHeader(*warHud->hud));
  warHud->kdaPanel = &Rect("KdaPanel", warHudGo);
  warHud->playerScore = UIBuilder::CreateText("PlayerScore", &warHudGo, "");
  GameObject& notify = Rect("Notify", warHudGo);
  warHud->notify = notify.AddComponent<platform::CanvasGroup>();
  warHud->contentNotify = UIBuilder::CreateText("Content", &notify, "");
  warHud->mainCanvas = warHudGo.GetComponent<platform::CanvasGroup>();

  // The team battle window: its battle tab (sign-up, header and team table) and its achievements.
  auto* war = Add<FactionWarView>("FactionWarView");
  GameObject& warGo = war->gameObject();
  GameObject& tabsObject = *GameObject::Create("Tabs", &warGo);
  tabsObject.SetActive(false);
  auto* tabs = tabsObject.AddComponent<TabsUI>();
  tabs->initOnAwake = false;
  tabs->parentButton = UIBuilder::CreateRect("Buttons", &tabsObject);
  tabs->parentContent = UIBuilder::CreateRect("Contents", &warGo);
  for (const char* tab : {"FactionWar.Battle", "FactionWar.Achievement"}) {
    tabs->buttons.emplace_back(TabButton(tabs->parentButton->gameObject(), tab));
    Rect(tab, tabs->parentContent->gameObject());
  }
  tabsObject.SetActive(true);
  war->tabsUI = tabs;
  GameObject& battle = tabs->parentContent->transform().GetChild(FactionWarView::TAB_BATTLE)->gameObject();
  war->registerPanel = SignUp(battle);
  war->teamBattleUI = platform::Ref<platform::Component>(TeamBattleHeader(battle));
  war->arenaUI = TeamTable(battle);
  war->tabAchievement =
      AddAchievementList(tabs->parentContent->transform().GetChild(FactionWarView::TAB_ACHIEVEMENT)->gameObject());
  auto* unregister = Add<FactionWarUnregisterView>("FactionWarUnregisterView");
  unregister->registerPanel = SignUp(unregister->gameObject());

  // The colosseum's window and the clan war's: the arena's mode and price, its sign-up and the
  // teams of its match.
  for (const char* name : {"ColosseumView", "ClanWarView"}) {
    auto* colosseum = Add<ColosseumView>(name);
    GameObject& colosseumGo = colosseum->gameObject();
    colosseum->modeText = UIBuilder::CreateText("Mode", &colosseumGo, "");
    colosseum->timeText = UIBuilder::CreateText("Time", &colosseumGo, "");
    colosseum->registerPanel = SignUp(colosseumGo);
    colosseum->arenaUI = TeamTable(colosseumGo);
  }

  auto* survival = Add<SurvivalBattleView>("SurvivalBattleView");
  survival->registerPanel = SignUp(survival->gameObject());
  survival->arenaUI = platform::Ref<platform::Component>(TeamTable(survival->gameObject()));
  survival->mainCanvas = survival->gameObject().GetComponent<platform::CanvasGroup>();
}

namespace client_ui_scene_hud {

// A tab bar: its buttons in a row and one content panel a tab, child i of the contents; the window
// or panel that owns it sets it up.
TabsUI* TabBar(GameObject& parent, const std::vector<const char*>& names) {
  GameObject& tabsObject = *GameObject::Create("Tabs", &parent);
  tabsObject.SetActive(false);
  auto* tabs = tabsObject.AddComponent<TabsUI>();
  tabs->initOnAwake = false;
  tabs->parentButton = UIBuilder::CreateRect("TabButtons", &tabsObject);
  tabs->parentContent = UIBuilder::CreateRect("TabContents", &parent);
  for (const char* name : names) {
    tabs->buttons.emplace_back(TabButton(tabs->parentButton->gameObject(), name));
    Rect(name, tabs->parentContent->gameObject());
  }
  tabsObject.SetActive(true);
  return tabs;
}

GameObject& TabContent(TabsUI& tabs, int index) {
  return tabs.parentContent->transform().GetChild(index)->gameObject();
}

// The profile tab's pages: the password change, the account deletion, the e-mail, the quick
// account's link, the wallet PIN and the forgotten PIN, each opened by its button.
void AddProfilePages(ClientUIScene& scene, SettingView& settings, Setting_ProfilePanel& profile) {
  GameObject& go = profile.gameObject();
  TabsUI* pages = TabBar(go, {"Profile.ChangePass", "Profile.DeleteAccount", "Profile.LinkEmail", "Profile.LinkAccount",
                              "Profile.Pin", "Profile.ForgotPin"});
  profile.tabProfile = pages;
  // The tab buttons the panel shows and hides by the kind of account.
  UIElementHost* host = profile.uiElementHost.get();
  const std::pair<int, UIElementType> roles[] = {{Setting_ProfilePanel::TAB_CHANGE_PASS, UIElementType::Password},
                                                 {Setting_ProfilePanel::TAB_LINK_EMAIL, UIElementType::Email},
                                                 {Setting_ProfilePanel::TAB_LINK_ACCOUNT, UIElementType::Account},
                                                 {Setting_ProfilePanel::TAB_FORGOT_PIN, UIElementType::PIN}};
  for (const auto& [tab, role] : roles)
    if (TabButtonUI* button = pages->buttons[static_cast<std::size_t>(tab)].get())
      host->AddButton(button->uiButton.get(), role);
  host->AddButton(WindowParts::MakeButton("Identity", go), UIElementType::Identity);

  // The password change and the quick account's link: windows of their own inside their pages.
  auto* changePass = AddWindowShell<ChangePassView>(*scene.gate, "ChangePassView");
  changePass->transform().SetParent(&TabContent(*pages, Setting_ProfilePanel::TAB_CHANGE_PASS).transform(), false);
  client_ui_scene_windows::BuildParts(*changePass);
  profile.changePassView = changePass;
  auto* link = AddWindowShell<LinkAccountView>(*scene.gate, "LinkAccountView");
  link->transform().SetParent(&TabContent(*pages, Setting_ProfilePanel::TAB_LINK_ACCOUNT).transform(), false);
  GameObject& linkGo = link->gameObject();
  link->newUsernameField = UIBuilder::CreateInputField("UserName", &linkGo);
  link->newPasswordField = UIBuilder::CreateInputField("Password", &linkGo);
  link->newPasswordField->SetContentType(platform::InputField::ContentType::Password);
  link->linkAccount = WindowParts::MakeButton("Link", linkGo);
  BindToWindow(link->linkAccount->onClick, *link, &LinkAccountView::OnLinkAccount);
  profile.linkAccountView = link;

  // Deleting the account, behind its PIN or a confirmation.
  BindToWindow(
      WindowParts::MakeButton("DeleteAccount", TabContent(*pages, Setting_ProfilePanel::TAB_DELETE_ACCOUNT))->onClick,
      settings, &SettingView::OnDeleteAccount);

  // The account's e-mail: linked with its address, or shown and removed.
  GameObject& emailPage = TabContent(*pages, Setting_ProfilePanel::TAB_LINK_EMAIL);
  auto* email = emailPage.AddComponent<LinkEmailUI>();
  GameObject& linkGroup = Rect("Link", emailPage);
  email->link = linkGroup.AddComponent<platform::CanvasGroup>();
  email->inputField = UIBuilder::CreateInputField("Email", &linkGroup);
  email->inputField->SetContentType(platform::InputField::ContentType::EmailAddress);
  BindToWindow(WindowParts::MakeButton("LinkEmail", linkGroup)->onClick, *email, &LinkEmailUI::OnClickButtonLink);
  GameObject& removeGroup = Rect("Remove", emailPage);
  email->remove = removeGroup.AddComponent<platform::CanvasGroup>();
  email->currentEmail = UIBuilder::CreateText("CurrentEmail", &removeGroup, "");
  BindToWindow(WindowParts::MakeButton("RemoveEmail", removeGroup)->onClick, *email, &LinkEmailUI::OnClickButtonRemove);
  profile.linkEmailUI = email;

  // The wallet PIN: made with the account's password, changed with the current PIN, removed with
  // the PIN typed twice; the forgotten PIN asks the server to reset it.
  GameObject& pinPage = TabContent(*pages, Setting_ProfilePanel::TAB_PIN);
  auto* pin = pinPage.AddComponent<PinUi>();
  using Field = platform::InputField;
  const auto field = [&](const char* name) {
    Field* f = UIBuilder::CreateInputField(name, &pinPage);
    f->SetContentType(Field::ContentType::Password);
    return f;
  };
  pin->passwordField = field("Password");
  pin->currentPinField = field("CurrentPin");
  pin->pinField1 = field("NewPin");
  pin->pinField2 = field("RepeatPin");
  pin->status = UIBuilder::CreateText("Status", &pinPage, "");
  platform::Button* update = WindowParts::MakeButton("Update", pinPage);
  pin->textButton = update->GetComponentInChildren<platform::Text>(true);
  BindToWindow(update->onClick, *pin, &PinUi::OnClickButtonUpdate);
  pin->removeField1 = field("RemovePin");
  pin->removeField2 = field("RepeatRemovePin");
  pin->removeStatus = UIBuilder::CreateText("RemoveStatus", &pinPage, "");
  BindToWindow(WindowParts::MakeButton("Remove", pinPage)->onClick, *pin, &PinUi::OnClickButtonRemove);
  BindToWindow(WindowParts::MakeButton("ResetPin", TabContent(*pages, Setting_ProfilePanel::TAB_FORGOT_PIN))->onClick,
               *pin, &PinUi::ResetPIN);
  profile.pinUi = pin;
}

// A drop-down with a step back and a step on beside it: a tap on either picks the option before or
// after the shown one, as the window's choice handlers expect.
platform::Dropdown* Choice(GameObject& parent, const std::string& name, const std::vector<std::string>& options) {
  platform::Button* back = WindowParts::MakeButton(name + "Back", parent);
  platform::Dropdown* choice = UIBuilder::CreateDropdown(name, &parent, {}, options);
  platform::Button* on = WindowParts::MakeButton(name + "On", parent);
  const platform::Ref<platform::Dropdown> ref(choice);
  for (const auto& [button, step] : {std::pair{back, -1}, std::pair{on, 1}}) {
    if (platform::Text* label = button->GetComponentInChildren<platform::Text>(true))
      label->SetText(step < 0 ? "<" : ">");
    button->onClick.AddListener([ref, step = step] {
      platform::Dropdown* d = ref.get();
      if (!d || d->options().empty()) return;
      const int count = static_cast<int>(d->options().size());
      d->SetValue((d->value() + step + count) % count);
    });
  }
  return choice;
}

// A volume's bar, its filled part the volume.
platform::Slider* Volume(GameObject& parent, const std::string& name) {
  const platform::SliderParts parts = UIBuilder::CreateSlider(name, &parent);
  if (auto* fill = parts.fill ? parts.fill->gameObject().GetComponent<platform::Image>() : nullptr)
    fill->SetColor(window_look::kButton);
  return parts.slider;
}

// The settings window: its title and close, the tab bar, and the shown tab's page under them.
using window_layout::Flow;
using window_layout::Role;
using window_layout::Spot;
using window_layout::Table;

constexpr Spot kSettingTabSpots[] = {
    {.path = "Setting.Device", .role = Role::Button, .caption = caption::kDevice},
    {.path = "Setting.GamePlay", .role = Role::Button, .caption = caption::kGameplay},
    {.path = "Setting.Profile", .role = Role::Button, .caption = caption::kProfile},
    {.path = "Setting.HudLayout", .role = Role::Button, .caption = caption::kHudLayout},
};
constexpr Table kSettingTabs{.spots = kSettingTabSpots, .padding = 0};

// The device: music and sound with their volumes, and each choice's row: its label, the step
// back, the shown option and the step on.
constexpr Spot kDeviceSpots[] = {
    {.path = "MusicLabel", .role = Role::Label, .caption = caption::kMusic, .width = -1},
    {.path = "Music", .role = Role::Toggle, .width = 80, .flow = Flow::Beside},
    {.path = "MusicVolume", .role = Role::Slider},
    {.path = "SoundLabel", .role = Role::Label, .caption = caption::kSound, .width = -1},
    {.path = "Sound", .role = Role::Toggle, .width = 80, .flow = Flow::Beside},
    {.path = "SoundVolume", .role = Role::Slider},
    {.role = Role::Gap},
    {.path = "JoystickLabel", .role = Role::Label, .caption = caption::kJoystick, .width = -2},
    {.path = "JoystickBack", .role = Role::Button, .width = 96, .flow = Flow::Beside},
    {.path = "Joystick", .role = Role::Button, .width = -3, .flow = Flow::Beside},
    {.path = "JoystickOn", .role = Role::Button, .width = 96, .flow = Flow::Beside},
    {.path = "FpsLabel", .role = Role::Label, .caption = caption::kFrameRate, .width = -2},
    {.path = "FpsBack", .role = Role::Button, .width = 96, .flow = Flow::Beside},
    {.path = "Fps", .role = Role::Button, .width = -3, .flow = Flow::Beside},
    {.path = "FpsOn", .role = Role::Button, .width = 96, .flow = Flow::Beside},
    {.path = "LanguageLabel", .role = Role::Label, .caption = caption::kLanguage, .width = -2},
    {.path = "LanguageBack", .role = Role::Button, .width = 96, .flow = Flow::Beside},
    {.path = "Language", .role = Role::Button, .width = -3, .flow = Flow::Beside},
    {.path = "LanguageOn", .role = Role::Button, .width = 96, .flow = Flow::Beside},
    {.role = Role::Gap, .height = -1},
};
constexpr Table kDevice{.spots = kDeviceSpots, .padding = 0};

// The gameplay switches, each with its name.
constexpr Spot kSwitchSpots[] = {
    {.path = "Viewport/Content/HiddenNameLabel", .role = Role::Label, .caption = caption::kHideNames, .width = -1},
    {.path = "Viewport/Content/HiddenName", .role = Role::Toggle, .width = 80, .flow = Flow::Beside},
    {.path = "Viewport/Content/ClickItemLabel", .role = Role::Label, .caption = caption::kIgnoreItemTaps, .width = -1},
    {.path = "Viewport/Content/ClickItem", .role = Role::Toggle, .width = 80, .flow = Flow::Beside},
    {.path = "Viewport/Content/ClickPlayerLabel",
     .role = Role::Label,
     .caption = caption::kIgnorePlayerTaps,
     .width = -1},
    {.path = "Viewport/Content/ClickPlayer", .role = Role::Toggle, .width = 80, .flow = Flow::Beside},
    {.path = "Viewport/Content/ClickBuildingLabel",
     .role = Role::Label,
     .caption = caption::kIgnoreBuildingTaps,
     .width = -1},
    {.path = "Viewport/Content/ClickBuilding", .role = Role::Toggle, .width = 80, .flow = Flow::Beside},
    {.path = "Viewport/Content/HideDamageLabel", .role = Role::Label, .caption = caption::kHideDamage, .width = -1},
    {.path = "Viewport/Content/HideDamage", .role = Role::Toggle, .width = 80, .flow = Flow::Beside},
    {.path = "Viewport/Content/DragToSellLabel", .role = Role::Label, .caption = caption::kDragToSell, .width = -1},
    {.path = "Viewport/Content/DragToSell", .role = Role::Toggle, .width = 80, .flow = Flow::Beside},
    {.role = Role::Gap, .height = -1},
};
constexpr Table kSwitches{.spots = kSwitchSpots, .padding = 0};
constexpr Spot kGamePlaySpots[] = {{.path = "Scroll", .role = Role::Group, .height = -1, .inner = &kSwitches}};
constexpr Table kGamePlay{.spots = kGamePlaySpots, .padding = 0};

// The profile's pages: a grid of page buttons, the identity button and the shown page.
constexpr Spot kProfileTabSpots[] = {
    {.path = "Profile.ChangePass", .role = Role::Button, .caption = caption::kPassword},
    {.path = "Profile.DeleteAccount", .role = Role::Button, .caption = caption::kDeleteAccount, .flow = Flow::Beside},
    {.path = "Profile.LinkEmail", .role = Role::Button, .caption = caption::kEmail, .flow = Flow::Beside},
    {.path = "Profile.LinkAccount", .role = Role::Button, .caption = caption::kLinkAccount},
    {.path = "Profile.Pin", .role = Role::Button, .caption = caption::kWalletPin, .flow = Flow::Beside},
    {.path = "Profile.ForgotPin", .role = Role::Button, .caption = caption::kForgotPin, .flow = Flow::Beside},
};
constexpr Spot kChangePassSpots[] = {
    {.path = "Password", .role = Role::Field, .caption = caption::kPassword},
    {.path = "NewPassword", .role = Role::Field, .caption = caption::kNewPassword},
    {.path = "RepeatPassword", .role = Role::Field, .caption = caption::kNewPasswordAgain},
    {.role = Role::Gap, .height = -1},
    // Beside the fields in landscape, where the page is too low for all four rows.
    {.path = "Change", .role = Role::Button, .caption = caption::kSetPassword, .flow = Flow::Column},
    {.role = Role::Gap, .height = -1},
};
constexpr Table kChangePass{.spots = kChangePassSpots, .padding = 0};
constexpr Spot kLinkAccountSpots[] = {
    {.path = "UserName", .role = Role::Field, .caption = caption::kAccount},
    {.path = "Password", .role = Role::Field, .caption = caption::kPassword},
    {.role = Role::Gap, .height = -1},
    {.path = "Link", .role = Role::Button, .caption = caption::kLink, .flow = Flow::Column},
    {.role = Role::Gap, .height = -1},
};
constexpr Table kLinkAccount{.spots = kLinkAccountSpots, .padding = 0};
constexpr Spot kEmailLinkSpots[] = {
    {.path = "Email", .role = Role::Field, .caption = caption::kEmail},
    {.path = "LinkEmail", .role = Role::Button, .caption = caption::kLink},
    {.role = Role::Gap, .height = -1},
};
constexpr Table kEmailLink{.spots = kEmailLinkSpots, .padding = 0};
constexpr Spot kEmailRemoveSpots[] = {
    {.path = "CurrentEmail", .role = Role::Label},
    {.path = "RemoveEmail", .role = Role::Button, .caption = caption::kRemove},
    {.role = Role::Gap, .height = -1},
};
constexpr Table kEmailRemove{.spots = kEmailRemoveSpots, .padding = 0};
constexpr Spot kEmailSpots[] = {
    {.path = "Link", .role = Role::Group, .height = -1, .inner = &kEmailLink},
    {.path = "Remove", .role = Role::Group, .height = -1, .flow = Flow::Over, .inner = &kEmailRemove},
};
constexpr Table kEmail{.spots = kEmailSpots, .padding = 0};
constexpr Spot kPinSpots[] = {
    {.path = "Password", .role = Role::Field, .caption = caption::kPassword},
    {.path = "CurrentPin", .role = Role::Field, .caption = caption::kCurrentPin},
    {.path = "NewPin", .role = Role::Field, .caption = caption::kNewPin},
    {.path = "RepeatPin", .role = Role::Field, .caption = caption::kNewPinAgain},
    {.path = "Status", .role = Role::Caption},
    {.path = "Update", .role = Role::Button, .caption = caption::kConfirm},
    {.path = "RemovePin", .role = Role::Field, .caption = caption::kWalletPin, .flow = Flow::Column},
    {.path = "RepeatRemovePin", .role = Role::Field, .caption = caption::kPinAgain},
    {.path = "RemoveStatus", .role = Role::Caption},
    {.path = "Remove", .role = Role::Button, .caption = caption::kRemovePin},
    {.role = Role::Gap, .height = -1},
};
constexpr Table kPin{.spots = kPinSpots, .padding = 0};
constexpr Spot kPageSpots[] = {
    {.path = "Profile.ChangePass/ChangePassView", .role = Role::Group, .height = -1, .inner = &kChangePass},
    {.path = "Profile.DeleteAccount/DeleteAccount",
     .role = Role::Button,
     .caption = caption::kDeleteAccount,
     .flow = Flow::Over},
    {.path = "Profile.LinkEmail", .role = Role::Group, .height = -1, .flow = Flow::Over, .inner = &kEmail},
    {.path = "Profile.LinkAccount/LinkAccountView",
     .role = Role::Group,
     .height = -1,
     .flow = Flow::Over,
     .inner = &kLinkAccount},
    {.path = "Profile.Pin", .role = Role::Group, .height = -1, .flow = Flow::Over, .inner = &kPin},
    {.path = "Profile.ForgotPin/ResetPin", .role = Role::Button, .caption = caption::kResetPin, .flow = Flow::Over},
};
constexpr Table kPages{.spots = kPageSpots, .padding = 0};
constexpr Spot kProfileSpots[] = {
    // Its buttons fill the rows from the left, whichever of them the account shows.
    {.path = "Tabs/TabButtons", .role = Role::Group, .height = 2 * 96 + 14},
    {.path = "Identity", .role = Role::Button, .caption = caption::kIdentity},
    {.path = "TabContents", .role = Role::Group, .height = -1, .inner = &kPages},
};
constexpr Table kProfile{.spots = kProfileSpots, .padding = 0};

// The HUD layout: a tab a layout mode, the editor's list of elements and its two actions.
constexpr Spot kLayoutModeSpots[] = {
    {.path = "HudLayout.Normal", .role = Role::Button, .caption = caption::kNormal},
    {.path = "HudLayout.Minimize", .role = Role::Button, .caption = caption::kMinimised},
};
constexpr Table kLayoutModes{.spots = kLayoutModeSpots, .padding = 0};
constexpr Spot kEditorSpots[] = {
    {.path = "Elements", .role = Role::List, .height = -1},
    {.path = "Apply", .role = Role::Button, .caption = caption::kApply},
    {.path = "Reset", .role = Role::Button, .caption = caption::kReset, .flow = Flow::Beside},
};
constexpr Table kEditor{.spots = kEditorSpots, .padding = 0};
constexpr Spot kHudLayoutSpots[] = {
    {.path = "Tabs/TabButtons", .role = Role::Tabs, .inner = &kLayoutModes},
    {.path = "SettingHudLayoutPanel", .role = Role::Group, .height = -1, .inner = &kEditor},
};
constexpr Table kHudLayout{.spots = kHudLayoutSpots, .padding = 0};

constexpr Spot kSettingPageSpots[] = {
    {.path = "Setting.Device", .role = Role::Group, .height = -1, .inner = &kDevice},
    {.path = "Setting.GamePlay", .role = Role::Group, .height = -1, .flow = Flow::Over, .inner = &kGamePlay},
    {.path = "Setting.Profile", .role = Role::Group, .height = -1, .flow = Flow::Over, .inner = &kProfile},
    {.path = "Setting.HudLayout", .role = Role::Group, .height = -1, .flow = Flow::Over, .inner = &kHudLayout},
};
constexpr Table kSettingPages{.spots = kSettingPageSpots, .padding = 0};
constexpr Spot kSettingSpots[] = {
    {.path = "Title", .role = Role::Title, .caption = caption::kSettings, .width = -3},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose, .width = 200, .flow = Flow::Beside},
    {.path = "Tabs/TabButtons", .role = Role::Tabs, .inner = &kSettingTabs},
    {.path = "TabContents", .role = Role::Group, .height = -1, .inner = &kSettingPages},
};
constexpr Table kSetting{.spots = kSettingSpots, .panel = {1000, 1700}, .landscape = {1500, 1000}};

}  // namespace client_ui_scene_hud

void ClientUIScene::AddSettingWindow() {
  using namespace client_ui_scene_hud;
  auto* settings = Add<SettingView>("SettingView");
  GameObject& go = settings->gameObject();
  UIBuilder::CreateText("Title", &go, "");
  // The four tabs: the device's own settings, the gameplay switches, the account pages and the
  // HUD layout; each button shows its tab and tells the window.
  TabsUI* tabs = TabBar(go, {"Setting.Device", "Setting.GamePlay", "Setting.Profile", "Setting.HudLayout"});
  settings->tabSettings = tabs;
  // The close button asks about unapplied layout edits first.
  BindToWindow(WindowParts::MakeButton("Close", go)->onClick, *settings, &SettingView::CheckSaveBeforeClose);

  GameObject& device = TabContent(*tabs, SettingView::TAB_DEVICE);
  const auto label = [](const char* name, GameObject& parent) { UIBuilder::CreateText(name, &parent, ""); };
  label("MusicLabel", device);
  settings->musicButton = UIBuilder::CreateToggle("Music", &device);
  settings->musicSlider = Volume(device, "MusicVolume");
  label("SoundLabel", device);
  settings->soundButton = UIBuilder::CreateToggle("Sound", &device);
  settings->soundSlider = Volume(device, "SoundVolume");
  // The joystick's kinds are written from their dialogs as the window opens; the frame rates are
  // numbers; the languages are listed from the static data as the window sets itself up.
  label("JoystickLabel", device);
  settings->joystickDropDown = Choice(device, "Joystick", {"", "", ""});
  label("FpsLabel", device);
  settings->fpsDropdown = Choice(device, "Fps", {"30", "60"});
  label("LanguageLabel", device);
  settings->languageDropdown = Choice(device, "Language", {});
  // The panels by tab: the device tab is the window's own; gameplay, profile and the HUD layout.
  settings->tabPanels.resize(SettingView::TAB_HUD_LAYOUT + 1);
  GameObject& gameplayGo = TabContent(*tabs, SettingView::TAB_GAMEPLAY);
  auto* gameplay = gameplayGo.AddComponent<Setting_GamePlayPanel>();
  gameplay->scroller = Scroll(gameplayGo, "Scroll");
  // The switches, each named, in the scroll that the panel brings back to its top.
  if (auto* well = gameplay->scroller->GetComponent<platform::Image>()) well->SetColor({0, 0, 0, 0});
  GameObject& switches = gameplay->scroller->content()->gameObject();
  const auto switchRow = [&](const std::string& name) {
    label((name + "Label").c_str(), switches);
    return UIBuilder::CreateToggle(name, &switches);
  };
  gameplay->hiddenNameButton = switchRow("HiddenName");
  gameplay->clickItemButton = switchRow("ClickItem");
  gameplay->clickPlayerButton = switchRow("ClickPlayer");
  gameplay->clickBuildingButton = switchRow("ClickBuilding");
  gameplay->hideDamageButton = switchRow("HideDamage");
  gameplay->enableDragToSell = switchRow("DragToSell");
  // Each switch stores its flag as it changes (the drag-to-sell one binds itself).
  const std::pair<platform::Toggle*, void (Setting_GamePlayPanel::*)()> flags[] = {
      {gameplay->hiddenNameButton.get(), &Setting_GamePlayPanel::OnClickHiddenNameChangeValue},
      {gameplay->clickItemButton.get(), &Setting_GamePlayPanel::OnClickItemChangeValue},
      {gameplay->clickPlayerButton.get(), &Setting_GamePlayPanel::OnClickPlayerChangeValue},
      {gameplay->clickBuildingButton.get(), &Setting_GamePlayPanel::OnClickBuildingChangeValue},
      {gameplay->hideDamageButton.get(), &Setting_GamePlayPanel::OnDisplayOtherDamageChangeValue}};
  for (const auto& [toggle, handler] : flags)
    toggle->onValueChanged.AddListener(
        [self = platform::Ref<Setting_GamePlayPanel>(gameplay), handler = handler](bool) {
          if (Setting_GamePlayPanel* panel = self.get()) (panel->*handler)();
        });
  settings->tabPanels[SettingView::TAB_GAMEPLAY] = platform::Ref<platform::Component>(gameplay);

  GameObject& profileGo = TabContent(*tabs, SettingView::TAB_PROFILE);
  auto* profile = profileGo.AddComponent<Setting_ProfilePanel>();
  profile->uiElementHost = profileGo.AddComponent<UIElementHost>();
  AddProfilePages(*this, *settings, *profile);
  settings->tabPanels[SettingView::TAB_PROFILE] = platform::Ref<platform::Component>(profile);

  // The HUD layout: a tab a layout mode over the editor, which lists every element of the layouts
  // in one scroll.
  GameObject& layoutGo = TabContent(*tabs, SettingView::TAB_HUD_LAYOUT);
  auto* layout = layoutGo.AddComponent<Setting_HudLayoutPanel>();
  layout->tabsUI = TabBar(layoutGo, {"HudLayout.Normal", "HudLayout.Minimize"});
  GameObject& editor = Rect("SettingHudLayoutPanel", layoutGo);
  auto* editorPanel = editor.AddComponent<SettingHudLayoutPanel>();
  editorPanel->applyButton = WindowParts::MakeButton("Apply", editor);
  editorPanel->resetButton = WindowParts::MakeButton("Reset", editor);
  hud_parts::AddLayoutEditorSlots(*editorPanel);
  // The editor binds its actions and its switches as it opens; they are bound to the same handlers
  // from the start. A panel's heading selects nothing, so it is a heading and not a button.
  BindToWindow(editorPanel->applyButton->onClick, *editorPanel, &SettingHudLayoutPanel::OnApplyClicked);
  BindToWindow(editorPanel->resetButton->onClick, *editorPanel, &SettingHudLayoutPanel::OnClickReset);
  for (const auto& panelRef : editorPanel->panelSlots) {
    SettingHudPanelSlot* panel = panelRef.get();
    if (!panel) continue;
    if (platform::Button* select = panel->selectButton.get()) platform::Destroy(&select->gameObject());
    panel->selectButton = nullptr;
    // A panel is as high as its elements, so that the panels stand under each other in the scroll.
    panel->gameObject().AddComponent<platform::ContentSizeFitter>()->SetVerticalFit(
        platform::ContentSizeFitter::FitMode::PreferredSize);
    for (const auto& slotRef : panel->elementSlots)
      if (SettingHudElementSlot* slot = slotRef.get(); slot && slot->labelText) {
        slot->labelText->SetFontSize(window_layout::kLegibleTextSize + 2);
        // The switch's mark shows on its light box.
        if (auto* mark = slot->toggle ? dynamic_cast<platform::Image*>(slot->toggle->graphic()) : nullptr)
          mark->SetColor({0.2f, 0.7f, 0.3f, 1});
      }
    for (const auto& slotRef : panel->elementSlots)
      if (SettingHudElementSlot* slot = slotRef.get(); slot && slot->toggle)
        slot->toggle->onValueChanged.AddListener([ref = platform::Ref<SettingHudElementSlot>(slot)](bool value) {
          if (SettingHudElementSlot* element = ref.get()) element->OnToggleChanged(value);
        });
  }
  platform::ScrollRect* elements = Scroll(editor, "Elements");
  if (platform::Transform* slots = editor.transform().Find("Panels"))
    slots->SetParent(&elements->content()->transform(), false);
  layout->settingHudLayoutPanel = editorPanel;
  settings->hudLayoutPanel = editorPanel;
  layout->currencyScroll = elements;
  settings->tabPanels[SettingView::TAB_HUD_LAYOUT] = platform::Ref<platform::Component>(layout);
  window_layout::Place(go, kSetting);
  if (TabsUI* pages = profile->tabProfile.get(); pages && pages->parentButton)
    window_layout::PlaceShownInRows(pages->parentButton->gameObject(), kProfileTabSpots, 3);
}

namespace client_ui_scene_hud {

// The hatching window: what to do, the egg (or the hatched pet's preview in its place), a mark for
// each tap left, and the tap button, which the continue button replaces once the pet is out.
constexpr Spot kHatchEggSpots[] = {{.path = "EggSprite", .role = Role::Picture, .height = -1}};
constexpr Table kHatchEgg{.spots = kHatchEggSpots, .padding = 0};
constexpr Spot kHatchPetSpots[] = {
    {.path = "TapTitle", .role = Role::Title, .caption = caption::kTapTheEgg},
    {.path = "HatchPreview", .role = Role::Group, .height = -1},
    {.path = "Egg", .role = Role::Group, .flow = Flow::Over, .inner = &kHatchEgg},
    {.path = "Glow", .role = Role::Group, .flow = Flow::Over},
    {.role = Role::Gap},
    {.path = "Tap0", .role = Role::Icon, .width = 120, .flow = Flow::Beside},
    {.path = "Tap1", .role = Role::Icon, .width = 120, .flow = Flow::Beside},
    {.path = "Tap2", .role = Role::Icon, .width = 120, .flow = Flow::Beside},
    {.role = Role::Gap, .flow = Flow::Beside},
    {.path = "Tap", .role = Role::Button, .caption = caption::kTapEgg},
    {.path = "Continue", .role = Role::Button, .caption = caption::kHatchContinue, .flow = Flow::Over},
};
static_assert(HatchPetView::kDefaultTaps == 3, "a spot for each tap mark");
constexpr Table kHatchPet{.spots = kHatchPetSpots, .panel = {900, 1300}, .landscape = {1300, 1000}};

}  // namespace client_ui_scene_hud

void ClientUIScene::AddHatchPetWindow() {
  using namespace client_ui_scene_hud;
  auto* hatch = Add<HatchPetView>("HatchPetView");
  GameObject& go = hatch->gameObject();
  // The egg, its taps and the buttons, which the window finds by role as it initialises.
  WindowParts parts(*hatch);
  GameObject& egg = parts.Object(UIElementType::Egg, "Egg");
  // The egg's picture cracks a step at each tap; its animator plays the hatch (the egg card's
  // pictures and the hatch's frames are drawn by scripts/make-pictures).
  platform::Image* eggSprite = parts.Image(UIElementType::Egg, "EggSprite", &egg);
  auto* eggAnimator = eggSprite->gameObject().AddComponent<platform::Animator>();
  for (const platform::AnimationClipRef& clip : platform::Resources::LoadClips(HatchPetView::kHatchSheet))
    eggAnimator->AddState(clip);
  parts.Text(UIElementType::Tap, "TapTitle");
  for (int i = 0; i < HatchPetView::kDefaultTaps; ++i) {
    platform::Image* mark = UIBuilder::CreateImage("Tap" + std::to_string(i), &go);
    mark->SetSprite(platform::Resources::LoadSprite("Sprites/UI/Icons[HandTap]"));
    hatch->tapCountImgs.emplace_back(mark);
  }
  parts.ButtonUI(UIElementType::Tap, "Tap");
  parts.ButtonUI(UIElementType::Close, "Continue");
  parts.Object(UIElementType::Glow, "Glow");
  // The preview of the hatched pet, through its own camera on the hatch lab.
  GameObject& preview = *GameObject::Create("HatchPreview", &go);
  auto* previewUi = preview.AddComponent<PreviewCharacterUi>();
  client_ui_scene_windows::PreviewPicture(*previewUi, preview);
  previewUi->characterBody = GameObject::Create("Body", &preview);
  previewUi->characterPet = GameObject::Create("Pet", &preview);
  hatch->previewUI = platform::WeakInterface<IPreviewCharacterUi>(previewUi);
  window_layout::Place(go, kHatchPet);
}

void ClientUIScene::AddLoadingOverlay(UIManager& ui) {
  using namespace client_ui_scene_hud;
  // The blocking overlay of the login and its initialisation: its step, summary and percent.
  GameObject& root = UIBuilder::CreateRect("Loading", &mainCanvas->gameObject())->gameObject();
  auto* view = root.AddComponent<LoadingView>();
  view->loadingRoot = GameObject::Create("Root", &root);
  GameObject& panel = UIBuilder::CreateRect("PanelProgress", view->loadingRoot.get())->gameObject();
  view->panelProgress = &panel;
  view->loadingStepText = UIBuilder::CreateText("Step", &panel, "");
  GameObject& summary = UIBuilder::CreateRect("Summary", &panel)->gameObject();
  view->loadingSummaryContainer = &summary;
  view->loadingSummaryText = UIBuilder::CreateText("Text", &summary, "");
  GameObject& percent = UIBuilder::CreateRect("Percent", &panel)->gameObject();
  view->loadingPercentContainer = &percent;
  view->loadingPercentText = UIBuilder::CreateText("Text", &percent, "");
  ui.loading = &root;
}
