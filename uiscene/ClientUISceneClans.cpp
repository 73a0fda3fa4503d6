#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "clans/ui/ClanManagerView.h"
#include "clans/ui/ClanMemberPanel.h"
#include "clans/ui/ClanQuestPanel.h"
#include "clans/ui/ClanRecruitElementUI.h"
#include "clans/ui/ClanRecruitRequestPanel.h"
#include "clans/ui/ClanRecruitSettingPanel.h"
#include "clans/ui/ClanRecruitmentPanel.h"
#include "clans/ui/ClanSearchCellView.h"
#include "clans/ui/ClanSearchPanel.h"
#include "clans/ui/ClanView.h"
#include "clans/ui/ClanWindowLayout.h"
#include "clans/ui/MemberUI.h"
#include "items/ui/ItemUI.h"
#include "items/ui/RewardPopUpUI.h"
#include "market/ShopUI.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/Mask.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/RecyclingListView.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Toggle.h"
#include "platform/widgets/UIBuilder.h"
#include "quests/ui/DailyQuestPanel.h"
#include "quests/ui/DailyQuestUI.h"
#include "quests/ui/PlayerQuestPanel.h"
#include "social/help/LanguageUI.h"
#include "ui/TabButtonUI.h"
#include "ui/UIElementHost.h"
#include "ui/UIManager.h"
#include "ui/widgets/SwitchToggle.h"
#include "ui/widgets/TabsUI.h"
#include "uiscene/Captions.h"
#include "uiscene/ClanEventWindows.h"
#include "uiscene/ClanManagerControls.h"
#include "uiscene/ClientUIScene.h"
#include "uiscene/ClientUISceneWindows.h"
#include "uiscene/WindowLayout.h"
#include "uiscene/WindowLook.h"

namespace client_ui_scene_clans {

// A clan quest row's reward preview with its three item cells.
platform::Component* ClanQuestRewardPopUp(platform::GameObject& row) {
  platform::GameObject* go = platform::GameObject::Create("RewardPopUpUI", &row);
  auto* popUp = go->AddComponent<RewardPopUpUI>();
  popUp->uIElementHost = go->AddComponent<UIElementHost>();
  popUp->rewardCanvas = go->AddComponent<platform::CanvasGroup>();
  for (auto [cell, name] :
       {std::pair{&popUp->itemUICurrency, "ItemUICurrency"}, std::pair{&popUp->itemUISpecific, "ItemUISpecific"},
        std::pair{&popUp->itemUIRandom, "ItemUIRandom"}})
    *cell = platform::UIBuilder::CreateRect(name, go)->gameObject().AddComponent<ItemUI>();
  platform::GameObject& currency = popUp->itemUICurrency->gameObject();
  currency.AddComponent<CurrencyRewardUi>()->value = platform::UIBuilder::CreateText("Value", &currency, "");
  return popUp;
}

// A list of clan quests with `rows` rows, each awake once its parts are set.
DailyQuestPanel* ClanQuestList(platform::GameObject& parent, const std::string& name, int rows) {
  platform::GameObject& go = platform::UIBuilder::CreateRect(name, &parent)->gameObject();
  auto* list = go.AddComponent<DailyQuestPanel>();
  list->uiElementHost = go.AddComponent<UIElementHost>();
  for (int i = 0; i < rows; ++i) {
    platform::GameObject& row = platform::UIBuilder::CreateRect("DailyQuestUI" + std::to_string(i), &go)->gameObject();
    row.SetActive(false);
    auto* cell = row.AddComponent<DailyQuestUI>();
    cell->uiElementHost = row.AddComponent<UIElementHost>();
    cell->rewardPopUpUI = ClanQuestRewardPopUp(row);
    client_ui_scene_windows::BuildParts(*cell);
    clan_event_windows::BindQuestGoTo(*cell);
    row.SetActive(true);
    list->dailyQuestUIs.emplace_back(cell);
  }
  client_ui_scene_windows::LayOutQuestRows(list->dailyQuestUIs);
  return list;
}

// Dialogs of the game's own the clan windows show.
constexpr int32_t kCancelDialog = 89;           // Cancel
constexpr int32_t kTrophiesDialog = 1164;       // Trophies
constexpr int32_t kNotInClanDialog = 1616;      // You are not in a clan.
constexpr int32_t kClanDialog = 187;            // Clan
constexpr int32_t kFindClanMasterDialog = 525;  // Find the clan master in the village.
constexpr int32_t kArenasDialog = caption::kArenas;

using window_layout::Flow;
using window_layout::Role;
using window_layout::Spot;
using window_layout::Table;

constexpr const char* kClanTabs[] = {"TabMembers", "TabBuildings", "TabQuests", "TabShop", "TabRecruit"};
constexpr float kMemberRowHeight = 96;

// A member's row: its online dot, its name (where it stands small under it), its role and its
// score, on a plate that marks the player's own row.
constexpr Spot kMemberNameSpots[] = {
    {.path = "Username", .role = Role::Label, .height = -2},
    {.path = "Position", .role = Role::Label, .height = -1},
};
constexpr Table kMemberName{.spots = kMemberNameSpots, .padding = 0};
constexpr Spot kMemberRowSpots[] = {
    {.path = "Background", .role = Role::Fill},
    {.path = "FadeBackground", .role = Role::Fill},
    {.path = "OnlineDot", .role = Role::Icon, .height = 28, .width = 28},
    {.path = "Name", .role = Role::Group, .height = -1, .width = -3, .flow = Flow::Beside, .inner = &kMemberName},
    {.path = "RoleHolder/Role", .role = Role::Caption, .width = -2, .flow = Flow::Beside},
    {.path = "ScoreHolder/Score", .role = Role::Value, .width = -1, .flow = Flow::Beside},
    // The storage right's switch says what it grants: a bare plate read as a stray square; its
    // state stands beside it.
    {.path = "PermissionStorage",
     .role = Role::Button,
     .caption = caption::kStorage,
     .width = 170,
     .flow = Flow::Beside},
    {.path = "PermissionStorage/PermissionStorageBackground", .role = Role::Icon, .width = 64, .flow = Flow::Beside},
    {.path = "PermissionStorage/PermissionStorageIcon", .role = Role::Icon, .flow = Flow::Over},
    {.path = "ActionPanel/ActionDropdown", .role = Role::Button, .width = 250, .flow = Flow::Beside},
    {.path = "ActionPanel/ActionChoices", .role = Role::Fill},
};
// The actions of the open drop-down over the row, the shown ones sharing it.
constexpr Spot kActionChoiceSpots[] = {
    {.path = "Choice0", .role = Role::Button},
    {.path = "Choice1", .role = Role::Button},
    {.path = "Choice2", .role = Role::Button},
    {.path = "Choice3", .role = Role::Button},
};
constexpr Table kMemberRow{.spots = kMemberRowSpots, .padding = 8};

constexpr Spot kMemberPanelSpots[] = {
    {.path = "Scroller", .role = Role::List, .cell = {0, kMemberRowHeight}},
    {.path = "NoMembers", .role = Role::Caption, .caption = caption::kNoMembers, .flow = Flow::Over},
};
constexpr Table kMemberPanel{.spots = kMemberPanelSpots, .padding = 0};

constexpr int32_t kNoBuildingsDialog = 2960;  // The clan has no buildings yet.

// A building of the clan: its picture, and its name over where it stands.
constexpr Spot kBuildingRowSpots[] = {
    {.path = "Background", .role = Role::Fill},
    {.path = "BuildingIcon", .role = Role::Icon, .height = 72, .width = 72},
    {.path = "Name", .role = Role::Group, .height = -1, .width = -1, .flow = Flow::Beside, .inner = &kMemberName},
};
constexpr Table kBuildingRow{.spots = kBuildingRowSpots, .padding = 8};
constexpr Spot kBuildingPanelSpots[] = {
    {.path = "BuildingList", .role = Role::List, .inner = &kBuildingRow, .cell = {0, kMemberRowHeight}},
    {.path = "NoBuildings", .role = Role::Caption, .caption = kNoBuildingsDialog, .flow = Flow::Over},
    {.path = "BuildingLoading", .role = Role::Caption, .caption = caption::kLoading, .flow = Flow::Over},
};
constexpr Table kBuildingPanel{.spots = kBuildingPanelSpots, .padding = 0};

// The clan shop: its boxes in a grid, as the shop keepers' shops show theirs.
const Spot kShopPanelSpots[] = {
    {.path = "ShopUI/Content/Scroll",
     .role = Role::Grid,
     .height = -1,
     .inner = &client_ui_scene_windows::ShopBoxTable(),
     .cell = client_ui_scene_windows::ShopBoxSize()},
};
const Table kShopPanel{.spots = kShopPanelSpots, .padding = 0};

// A recruitment condition: its icon and name, the least value, the slider, the most value, the
// value set, and whether it applies.
constexpr Spot kConditionRowSpots[] = {
    {.path = "Mask", .role = Role::Fill},
    {.path = "Icon", .role = Role::Icon, .width = 64},
    {.path = "Title", .role = Role::Label, .width = -3, .flow = Flow::Beside},
    {.path = "MinValue", .role = Role::Value, .width = -1, .flow = Flow::Beside},
    {.path = "Slider", .role = Role::Slider, .width = -3, .flow = Flow::Beside},
    {.path = "MaxValue", .role = Role::Label, .width = -1, .flow = Flow::Beside},
    {.path = "CurrentValue", .role = Role::Value, .width = -1, .flow = Flow::Beside},
    {.path = "IsEnable", .role = Role::Toggle, .width = 72, .flow = Flow::Beside},
};
constexpr Table kConditionRow{.spots = kConditionRowSpots, .padding = 8};
constexpr float kConditionRowHeight = 96;

// The recruitment form of the clan's own settings, and the search filter: the conditions, whether
// the clan recruits and how, and the save button.
constexpr Spot kSettingPanelSpots[] = {
    {.path = "Content", .role = Role::List, .inner = &kConditionRow, .cell = {0, kConditionRowHeight}},
    {.path = "IsRecruiting", .role = Role::Toggle, .width = 80},
    {.path = "RecruitingLabel", .role = Role::Label, .caption = caption::kRecruiting, .flow = Flow::Beside},
    {.path = "RecruitType", .role = Role::Value, .flow = Flow::Beside},
    {.path = "PrevRecruitType", .role = Role::Button, .caption = caption::kPrevious},
    {.path = "NextRecruitType", .role = Role::Button, .caption = caption::kNext, .flow = Flow::Beside},
    {.path = "SaveSetting", .role = Role::Button, .caption = caption::kSave},
    {.path = "CloseFilterPanel", .role = Role::Button, .caption = caption::kClose, .flow = Flow::Beside},
};
constexpr Table kSettingPanel{.spots = kSettingPanelSpots, .padding = 0};

// The founding form: the clan's name and logo, its recruitment conditions, and the found button.
constexpr Spot kFoundingPanelSpots[] = {
    {.path = "ClanName", .role = Role::Field, .caption = caption::kClanName},
    {.path = "ChangeLogo", .role = Role::Button, .caption = caption::kChangeLogo, .width = 300, .flow = Flow::Beside},
    {.path = "Content", .role = Role::List, .inner = &kConditionRow, .cell = {0, kConditionRowHeight}},
    {.path = "IsRecruiting", .role = Role::Toggle, .width = 80},
    {.path = "RecruitingLabel", .role = Role::Label, .caption = caption::kRecruiting, .flow = Flow::Beside},
    {.path = "RecruitType", .role = Role::Value, .flow = Flow::Beside},
    {.path = "PrevRecruitType", .role = Role::Button, .caption = caption::kPrevious},
    {.path = "NextRecruitType", .role = Role::Button, .caption = caption::kNext, .flow = Flow::Beside},
    {.path = "CreateClan", .role = Role::Button, .caption = caption::kFound},
};
constexpr Table kFoundingPanel{.spots = kFoundingPanelSpots, .padding = 0};

// The clan quests: a bar of the three lists (the player's own quests, the clan's points and the
// other members' quests), the current one under it and the lock's note over it.
constexpr Spot kQuestTabSpots[] = {
    {.path = "TabMine", .role = Role::Button, .caption = caption::kMyQuests},
    {.path = "TabPoints", .role = Role::Button, .caption = caption::kClanPoints},
    {.path = "TabOthers", .role = Role::Button, .caption = caption::kMembersQuests},
};
constexpr Table kQuestTabs{.spots = kQuestTabSpots, .padding = 0};
constexpr Spot kQuestPanelSpots[] = {
    {.path = "Tabs", .role = Role::Tabs, .inner = &kQuestTabs},
    {.path = "Scroller", .role = Role::List, .cell = {0, 150}},
    {.path = "MyClanQuestPanel", .role = Role::Group, .flow = Flow::Over},
    {.path = "OurClanQuestPanel", .role = Role::Group, .flow = Flow::Over},
    {.path = "PlayerQuestPanel", .role = Role::Group, .flow = Flow::Over},
    {.path = "UILock", .role = Role::Caption, .caption = caption::kNoClanQuests, .flow = Flow::Over},
    {.path = "MyClanQuestTabNotifyDot", .role = Role::Mark},
    {.path = "OurClanQuestTabNotifyDot", .role = Role::Mark},
    {.path = "OtherClanQuestTabNotifyDot", .role = Role::Mark},
};
constexpr Table kQuestPanel{.spots = kQuestPanelSpots, .padding = 0};

// A join request: who asks, their figures, and the accept and reject buttons.
constexpr Spot kRequestRowSpots[] = {
    {.path = "Username", .role = Role::Label, .width = -3},
    {.path = "Trophy", .role = Role::Value, .width = -1, .flow = Flow::Beside},
    {.path = "VipLevel", .role = Role::Value, .width = -1, .flow = Flow::Beside},
    {.path = "MobNumber", .role = Role::Value, .width = -1, .flow = Flow::Beside},
    {.path = "BossNumber", .role = Role::Value, .width = -1, .flow = Flow::Beside},
    {.path = "Accept", .role = Role::Button, .caption = caption::kAccept, .width = 170, .flow = Flow::Beside},
    {.path = "Reject", .role = Role::Button, .caption = caption::kReject, .width = 170, .flow = Flow::Beside},
};
constexpr Table kRequestRow{.spots = kRequestRowSpots, .padding = 8};
constexpr Spot kRequestPanelSpots[] = {
    {.path = "Total", .role = Role::Label},
    {.path = "Scroller", .role = Role::List, .cell = {0, ClanRecruitRequestPanel::kCellHeight}},
    {.path = "NoRequests", .role = Role::Caption, .caption = caption::kNoJoinRequests, .flow = Flow::Over},
};
constexpr Table kRequestPanel{.spots = kRequestPanelSpots, .padding = 0};
constexpr Spot kRecruitTabSpots[] = {
    {.path = "TabRequests", .role = Role::Button, .caption = caption::kJoinRequests},
    {.path = "TabSettings", .role = Role::Button, .caption = caption::kSettings},
};
constexpr Table kRecruitTabs{.spots = kRecruitTabSpots, .padding = 0};
constexpr Spot kRecruitPanelSpots[] = {
    {.path = "Tabs", .role = Role::Tabs, .inner = &kRecruitTabs},
    {.path = "ClanRecruitRequestPanel", .role = Role::Group, .height = -1, .inner = &kRequestPanel},
    {.path = "ClanRecruitSettingPanel", .role = Role::Group, .flow = Flow::Over, .inner = &kSettingPanel},
};
constexpr Table kRecruitPanel{.spots = kRecruitPanelSpots, .padding = 0};

// The clan's figures, two a row.
constexpr Spot kFigureSpots[] = {
    {.path = "Level", .role = Role::Label},    {.path = "Members", .role = Role::Value, .flow = Flow::Beside},
    {.path = "Score", .role = Role::Label},    {.path = "Trophies", .role = Role::Value, .flow = Flow::Beside},
    {.path = "Diamonds", .role = Role::Label}, {.path = "Buildings", .role = Role::Value, .flow = Flow::Beside},
};
constexpr Table kFigures{.spots = kFigureSpots, .padding = 0};
constexpr Spot kClanTabSpots[] = {
    {.path = "TabMembers", .role = Role::Button, .caption = caption::kMembers},
    {.path = "TabBuildings", .role = Role::Button, .caption = caption::kBuildings},
    {.path = "TabQuests", .role = Role::Button, .caption = caption::kQuests},
    {.path = "TabShop", .role = Role::Button, .caption = caption::kShop},
    {.path = "TabRecruit", .role = Role::Button, .caption = caption::kRecruitment},
};
constexpr Table kClanTabBar{.spots = kClanTabSpots, .padding = 0};

// The clan window: the clan's name and figures at the top, the bar of its five tabs, the current
// tab's panel, and the leave and close buttons at the bottom.
constexpr Spot kClanSpots[] = {
    {.path = "ClanName", .role = Role::Title},
    {.path = "Figures", .role = Role::Group, .height = 196, .inner = &kFigures},
    {.path = "Tabs", .role = Role::Tabs, .inner = &kClanTabBar},
    {.path = "ClanMemberPanel", .role = Role::Group, .height = -1, .inner = &kMemberPanel},
    {.path = "ClanQuestPanel", .role = Role::Group, .flow = Flow::Over, .inner = &kQuestPanel},
    {.path = "ClanRecruitmentPanel", .role = Role::Group, .flow = Flow::Over, .inner = &kRecruitPanel},
    {.path = "ClanBuildingPanel", .role = Role::Group, .flow = Flow::Over, .inner = &kBuildingPanel},
    {.path = "ClanShopPanel", .role = Role::Group, .flow = Flow::Over, .inner = &kShopPanel},
    {.path = "NoTab", .role = Role::Caption, .caption = caption::kNotOpenYet, .flow = Flow::Over},
    {.path = "Leave", .role = Role::Button, .caption = caption::kLeaveClan},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose, .flow = Flow::Beside},
};
constexpr Table kClan{.spots = kClanSpots, .panel = {1000, 1700}, .landscape = {1500, 1000}};

// A clan of the search results and of the player's applications: its name and members on a plate
// that opens its detail, the icons of its conditions, and the cancel of an application.
constexpr Spot kClanCellNameSpots[] = {
    {.path = "ClanName", .role = Role::Label, .width = -2},
    {.path = "ClanMember", .role = Role::Value, .width = -1, .flow = Flow::Beside},
};
constexpr Table kClanCellName{.spots = kClanCellNameSpots, .padding = 12};
constexpr Spot kClanCellSpots[] = {
    {.path = "OpenDetail", .role = Role::Group, .height = -1, .width = -3, .inner = &kClanCellName},
    {.path = "Conditions", .role = Role::Grid, .height = -1, .width = -1, .flow = Flow::Beside, .cell = {48, 48}},
    {.path = "Cancel", .role = Role::Button, .caption = kCancelDialog, .width = 200, .flow = Flow::Beside},
};
constexpr Table kClanCell{.spots = kClanCellSpots, .padding = 6};
constexpr float kClanCellHeight = 110;

constexpr Spot kSearchSpots[] = {
    {.path = "ClanName", .role = Role::Field, .caption = caption::kClanName},
    {.path = "Search", .role = Role::Button, .caption = caption::kSearch, .width = 220, .flow = Flow::Beside},
    {.path = "Filter", .role = Role::Button, .caption = caption::kFilter, .width = 200, .flow = Flow::Beside},
    {.path = "Note", .role = Role::Caption},
    {.path = "Results", .role = Role::List, .inner = &kClanCell, .cell = {0, kClanCellHeight}},
    {.path = "MaskNoResult", .role = Role::Caption, .caption = caption::kNoClanFound, .flow = Flow::Over},
    {.role = Role::Gap, .width = -1},
    {.path = "PrevPage", .role = Role::Button, .caption = caption::kPrevious, .width = 200, .flow = Flow::Beside},
    {.path = "PageLabel", .role = Role::Value, .caption = caption::kPage, .width = 140, .flow = Flow::Beside},
    {.path = "CurrentPage", .role = Role::Field, .width = 120, .flow = Flow::Beside},
    {.path = "MaxPage", .role = Role::Label, .width = 140, .flow = Flow::Beside},
    {.path = "NextPage", .role = Role::Button, .caption = caption::kNext, .width = 200, .flow = Flow::Beside},
    {.role = Role::Gap, .width = -1, .flow = Flow::Beside},
    {.path = "FilterPanel", .role = Role::Sheet, .inner = &kSettingPanel},
};
constexpr Table kSearch{.spots = kSearchSpots, .padding = 0};

constexpr Spot kApplicationsSpots[] = {
    {.path = "Total", .role = Role::Label},
    {.path = "Scroller", .role = Role::List, .inner = &kClanCell, .cell = {0, kClanCellHeight}},
    {.path = "NoApplications", .role = Role::Caption, .caption = caption::kNoApplications, .flow = Flow::Over},
};
constexpr Table kApplications{.spots = kApplicationsSpots, .padding = 0};

// The picked clan's detail, over the tabs' panels.
constexpr Spot kClanDetailSpots[] = {
    {.path = "ClanName", .role = Role::Title},
    {.path = "Leader", .role = Role::Label},
    {.path = "RecruitType", .role = Role::Label},
    {.path = "TrophyLabel", .role = Role::Label, .caption = kTrophiesDialog},
    {.path = "Trophy", .role = Role::Value, .flow = Flow::Beside},
    {.path = "MembersLabel", .role = Role::Label, .caption = caption::kMembers},
    {.path = "Members", .role = Role::Value, .flow = Flow::Beside},
    {.path = "BuildingsLabel", .role = Role::Label, .caption = caption::kBuildings},
    {.path = "Buildings", .role = Role::Value, .flow = Flow::Beside},
    {.path = "ArenasLabel", .role = Role::Label, .caption = kArenasDialog},
    {.path = "Arenas", .role = Role::Value, .flow = Flow::Beside},
    {.role = Role::Gap, .height = -1},
    {.path = "Apply", .role = Role::Button, .caption = caption::kApplyToJoin},
    {.path = "CancelApply", .role = Role::Button, .caption = caption::kCancelApplication, .flow = Flow::Over},
    {.path = "CloseDetail", .role = Role::Button, .caption = caption::kBack, .flow = Flow::Beside},
};
constexpr Table kClanDetail{.spots = kClanDetailSpots, .padding = 0};

constexpr Spot kManagerTabSpots[] = {
    {.path = "TabCreate", .role = Role::Button, .caption = caption::kFoundClan},
    {.path = "TabSearch", .role = Role::Button, .caption = caption::kFindClan},
    {.path = "TabApplications", .role = Role::Button, .caption = caption::kApplications},
};
constexpr Table kManagerTabs{.spots = kManagerTabSpots, .padding = 0};

// The clan manager of a player without a clan: the bar of its tabs (found, search, applications),
// the current tab's panel, the picked clan's detail over it, and the close button.
constexpr Spot kManagerSpots[] = {
    {.path = "Title", .role = Role::Title, .caption = kClanDialog, .width = -3},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose, .width = 200, .flow = Flow::Beside},
    {.path = "Controls/TabBar", .role = Role::Tabs, .inner = &kManagerTabs},
    {.path = "CreateClanPanel", .role = Role::Group, .height = -1, .inner = &kFoundingPanel},
    {.path = "ClanSearchPanel", .role = Role::Group, .flow = Flow::Over, .inner = &kSearch},
    {.path = "ClanRequestApplyPanel", .role = Role::Group, .flow = Flow::Over, .inner = &kApplications},
    {.path = "Controls/Detail", .role = Role::Group, .flow = Flow::Over, .inner = &kClanDetail},
};
constexpr Table kManager{.spots = kManagerSpots, .panel = {1000, 1700}, .landscape = {1500, 1000}};

platform::RectTransform& RectOf(platform::GameObject& go) {
  platform::RectTransform* rect = platform::RectTransform::Of(go);
  return rect ? *rect : *go.AddComponent<platform::RectTransform>();
}

void SetText(platform::Text* text, const std::string& value) {
  if (text && text->text() != value) text->SetText(value);
}

void SetShown(platform::Component* part, bool shown) {
  if (part && part->gameObject().activeSelf() != shown) part->gameObject().SetActive(shown);
}

// Shown or hidden by its group rather than switched off, so that what it runs keeps running.
void ShowByGroup(platform::Component* part, bool shown) {
  if (!part) return;
  platform::CanvasGroup* group = part->GetComponent<platform::CanvasGroup>();
  if (!group) group = part->gameObject().AddComponent<platform::CanvasGroup>();
  if (group->alpha() == (shown ? 1.0f : 0.0f) && group->blocksRaycasts() == shown) return;
  group->SetAlpha(shown ? 1.0f : 0.0f);
  group->SetInteractable(shown);
  group->SetBlocksRaycasts(shown);
}

constexpr platform::Color kLeavePlate{0.25f, 0.45f, 0.75f, 1};
constexpr platform::Color kGreyedPlate{0.35f, 0.37f, 0.42f, 1};

int32_t CurrentOf(const TabsUI* tabs) { return tabs ? tabs->Current() : 0; }

// What the window holds as plain state, on its labels, and the panel of its current tab shown (a
// tab without a panel of its own says so).
class ClanWindowMirror : public platform::Component {
 public:
  platform::Ref<ClanView> view;
  platform::Ref<platform::Text> name, level, members, score, trophies, diamonds, buildingFigure;
  platform::Ref<platform::Button> leave;
  platform::Ref<platform::GameObject> tabs, noMembers, noRequests, noTab, buildings, noBuildings, buildingLoading;

  void Update() override {
    ClanView* v = view.get();
    if (!v) return;
    // A player without a clan reads that in the header, and finds nothing to leave.
    SetText(name.get(), v->withoutClan ? UIManager::GetDialog(kNotInClanDialog) : v->clanName);
    // A player between clans sees no figures rather than labels without them.
    const bool known = !v->withoutClan && !v->clanName.empty();
    const auto figure = [known](const platform::Ref<platform::Text>& text, std::string line) {
      SetText(text.get(), known ? line : std::string());
    };
    figure(level, v->clanLevel);
    figure(members, UIManager::GetDialog(caption::kMembers) + " " + v->memberCount);
    figure(score, UIManager::GetDialog(caption::kScore) + " " + v->score);
    figure(trophies, UIManager::GetDialog(kTrophiesDialog) + " " + v->trophy);
    figure(diamonds, UIManager::GetDialog(caption::kDiamonds) + " " + v->diamond);
    figure(buildingFigure, UIManager::GetDialog(caption::kBuildings) + " " + v->buildingCount);
    // A leader who cannot leave yet sees the button greyed, not gone.
    if (platform::Button* b = leave.get()) {
      if (b->gameObject().activeSelf() == v->withoutClan) b->gameObject().SetActive(!v->withoutClan);
      if (b->interactable() != v->leaveEnabled) b->SetInteractable(v->leaveEnabled);
      const platform::Color plate = v->leaveEnabled ? kLeavePlate : kGreyedPlate;
      if (platform::Image* image = b->GetComponent<platform::Image>(); image && !(image->color() == plate))
        image->SetColor(plate);
    }
    // Without a clan every tab would lead to an empty panel: the bar goes, and the note says where
    // a clan is found.
    const bool clanless = v->withoutClan;
    if (platform::GameObject* bar = tabs.get(); bar && bar->activeSelf() == clanless) bar->SetActive(!clanless);
    const int32_t tab = clanless ? -1 : v->CurrentTab();
    ClanMemberPanel* memberPanel = v->memberPanel.get();
    ClanQuestPanel* quests = v->clanQuestPanel.get();
    ClanRecruitmentPanel* recruitment = v->clanRecruitmentPanel.get();
    ShowByGroup(memberPanel, tab == ClanView::TAB_MEMBER);
    ShowByGroup(quests, tab == ClanView::TAB_QUEST);
    ShowByGroup(recruitment, tab == ClanView::TAB_RECRUIT);
    ShowByGroup(Rect(buildings), tab == ClanView::TAB_BUIDING);
    ShowByGroup(Rect(v->shopObject), tab == ClanView::TAB_SHOP);
    if (tab == ClanView::TAB_BUIDING) {
      SetShown(Text(buildingLoading), v->buildingLoadingShown);
      SetShown(Text(noBuildings), !v->buildingLoadingShown && v->buildingRows.empty());
    }
    if (platform::Text* note = Text(noTab)) {
      SetShown(note, clanless);
      if (auto* label = note->GetComponent<LanguageUI>(); label && label->dialogId != kFindClanMasterDialog)
        label->ChangeDialog(kFindClanMasterDialog);
    }
    if (memberPanel) SetShown(Text(noMembers), !v->withoutClan && memberPanel->GetNumberOfCells() == 0);
    if (quests) {
      const int32_t sub = CurrentOf(quests->tabUI.get());
      ShowByGroup(quests->scroller.get(), sub == ClanQuestPanel::TAB_OTHER_QUEST);
      ShowByGroup(quests->myClanQuestPanel.get(), sub == ClanQuestPanel::TAB_MY_QUEST);
      ShowByGroup(quests->ourClanQuestPanel.get(), sub == ClanQuestPanel::TAB_MY_QUEST_POINT);
    }
    if (recruitment) {
      const int32_t sub = CurrentOf(recruitment->tabRecruits.get());
      ClanRecruitRequestPanel* requests = recruitment->requestPanel.get();
      ShowByGroup(requests, sub == ClanRecruitmentPanel::TAB_REQUEST_JOIN);
      ShowByGroup(recruitment->settingPanel.get(), sub != ClanRecruitmentPanel::TAB_REQUEST_JOIN);
      if (requests) SetShown(Text(noRequests), requests->GetNumberOfCells() == 0);
    }
  }

 private:
  static platform::Text* Text(const platform::Ref<platform::GameObject>& go) {
    return go.get() ? go->GetComponent<platform::Text>() : nullptr;
  }
  static platform::RectTransform* Rect(const platform::Ref<platform::GameObject>& go) {
    return go.get() ? platform::RectTransform::Of(*go) : nullptr;
  }
};

// Gives the tab buttons of a tab bar made alike the names its layout table knows them by.
void NameTabs(TabsUI* tabs, std::initializer_list<const char*> names) {
  if (!tabs) return;
  std::size_t i = 0;
  for (const char* name : names) {
    if (i >= tabs->buttons.size()) break;
    if (TabButtonUI* button = tabs->buttons[i++].get()) button->gameObject().SetName(name);
  }
}

platform::GameObject* Note(platform::GameObject& parent, const char* name) {
  platform::Text* text = platform::UIBuilder::CreateText(name, &parent, "");
  text->SetRaycastTarget(false);
  return &text->gameObject();
}

// A switch made bare: a box to tap and its check mark.
platform::Toggle* DressedToggle(platform::GameObject& go) {
  auto* toggle = go.GetComponent<platform::Toggle>();
  if (!toggle) toggle = go.AddComponent<platform::Toggle>();
  RectOf(go);
  if (!toggle->targetGraphic()) {
    platform::Image* box = go.GetComponent<platform::Image>();
    if (!box) box = go.AddComponent<platform::Image>();
    toggle->SetTargetGraphic(box);
  }
  if (!toggle->graphic()) toggle->SetGraphic(platform::UIBuilder::CreateImage("Check", &go));
  return toggle;
}

// Controls the clan panels make bare (a button, a field, a switch or a slider with nothing to
// draw), given the plate, the texts or the box a player sees and taps.
void DressBareControls(platform::GameObject& root) {
  for (platform::Selectable* control : root.GetComponentsInChildren<platform::Selectable>(true))
    if (!control->targetGraphic()) {
      RectOf(control->gameObject());
      platform::Image* plate = control->GetComponent<platform::Image>();
      if (!plate) plate = control->gameObject().AddComponent<platform::Image>();
      control->SetTargetGraphic(plate);
    }
  for (platform::InputField* field : root.GetComponentsInChildren<platform::InputField>(true))
    if (!field->textComponent()) {
      platform::GameObject& go = field->gameObject();
      RectOf(go);
      platform::Image* plate = go.GetComponent<platform::Image>();
      if (!plate) plate = go.AddComponent<platform::Image>();
      field->SetTargetGraphic(plate);
      platform::Text* hint = platform::UIBuilder::CreateText("Placeholder", &go, "");
      hint->SetRaycastTarget(false);
      platform::Text* text = platform::UIBuilder::CreateText("Text", &go, "");
      text->SetRaycastTarget(false);
      field->SetTextComponent(text);
      field->SetPlaceholder(hint);
    }
  for (platform::Toggle* toggle : root.GetComponentsInChildren<platform::Toggle>(true))
    DressedToggle(toggle->gameObject());
}

// A condition row as the form makes it: a track under its slider, a box under its switch, and its
// mask a shade that lets taps through.
void PrepareConditionRow(ClanRecruitElementUI* row) {
  if (!row) return;
  DressBareControls(row->gameObject());
  // The form binds the switch again with the condition it loads.
  if (platform::Toggle* toggle = row->isEnableSetting.get(); toggle && !toggle->onValueChanged.HasListeners())
    toggle->onValueChanged.AddListener([self = platform::Ref<ClanRecruitElementUI>(row)](bool on) {
      if (ClanRecruitElementUI* r = self.get()) r->OnToggleValueChange(on);
    });
  if (platform::Image* mask = row->mask.get()) {
    mask->SetColor({0, 0, 0, 0.45f});
    mask->SetRaycastTarget(false);
  }
  if (platform::Image* icon = row->icon.get()) icon->SetRaycastTarget(false);
}

// The recruitment form's parts the table places: its recruiting switch with its label, and each
// condition row.
void PrepareSettingPanel(ClanRecruitSettingPanel& panel) {
  platform::GameObject& go = panel.gameObject();
  if (SwitchToggle* recruiting = panel.isRecruiting.get()) {
    platform::Toggle* toggle = DressedToggle(recruiting->gameObject());
    if (!recruiting->toggle.get()) recruiting->toggle = toggle;
  }
  Note(go, "RecruitingLabel");
  if (platform::GameObject* content = panel.content.get()) RectOf(*content);
  PrepareConditionRow(panel.rowTemplate.get());
  panel.makeRow = [make = panel.makeRow]() -> ClanRecruitElementUI* {
    ClanRecruitElementUI* row = make ? make() : nullptr;
    PrepareConditionRow(row);
    return row;
  };
}

// A clan cell: its name and members moved onto the plate that opens its detail.
void PrepareClanCell(ClanSearchCellView& cell) {
  platform::Button* open = cell.openDetailInfoButton.get();
  if (!open) return;
  platform::GameObject& plate = open->gameObject();
  RectOf(plate);
  if (!open->targetGraphic()) {
    auto* image = plate.AddComponent<platform::Image>();
    image->SetColor({0.22f, 0.26f, 0.34f, 1});
    open->SetTargetGraphic(image);
  }
  for (platform::Text* text : {cell.clanName.get(), cell.clanMember.get()})
    if (text) {
      text->transform().SetParent(&plate.transform(), false);
      text->SetRaycastTarget(false);
    }
  if (platform::GameObject* conditions = cell.conditionParent.get()) RectOf(*conditions);
}

// What the manager needs besides its placed parts: a heading, the close button, the labels of the
// detail's figures, the search results gathered into one list, and the notes of empty lists.
void LayOutClanManager(ClanManagerView& manager) {
  platform::GameObject& go = manager.gameObject();
  Note(go, "Title");
  const platform::Ref<ClanManagerView> self(&manager);
  platform::UIBuilder::CreateButton("Close", &go, {}, "")->onClick.AddListener([self] {
    if (ClanManagerView* view = self.get()) view->Close();
  });
  if (platform::Transform* detail = go.transform().Find("Controls/Detail"))
    for (const char* label : {"TrophyLabel", "MembersLabel", "BuildingsLabel", "ArenasLabel"})
      Note(detail->gameObject(), label);
  if (ClanRecruitSettingPanel* founding = manager.createClanPanel.get()) {
    PrepareSettingPanel(*founding);
    // The founding form saves nothing: its clan is stored when it is founded.
    if (platform::Button* save = founding->saveSettingButton.get()) {
      founding->saveSettingButton = nullptr;
      platform::ObjectOps::DestroyImmediate(&save->gameObject());
    }
  }
  if (ClanSearchPanel* search = manager.searchClanPanel.get()) {
    platform::GameObject& at = search->gameObject();
    platform::GameObject& results = platform::UIBuilder::CreateRect("Results", &at)->gameObject();
    for (const auto& ref : search->clanSearchCellViews)
      if (ClanSearchCellView* cell = ref.get()) {
        cell->transform().SetParent(&results.transform(), false);
        // Opens the clan it shows; the search binds it again with each page.
        cell->AddEventToCell(nullptr, [self](const std::shared_ptr<ClanSearchCellView::Brief>& clan) {
          if (ClanManagerView* view = self.get()) view->OnClickClanDetailPanel(clan);
        });
        RectOf(cell->gameObject());
        PrepareClanCell(*cell);
      }
    if (platform::GameObject* none = search->maskNoResult.get()) {
      RectOf(*none);
      none->AddComponent<platform::Text>()->SetRaycastTarget(false);
    }
    Note(at, "PageLabel");
    if (ClanRecruitSettingPanel* filter = search->filterPanel.get()) {
      PrepareSettingPanel(*filter);
      if (platform::Button* close = search->closeFilterPanelButton.get())
        close->transform().SetParent(&filter->transform(), false);
    }
  }
  if (ClanRequestApplyPanel* applied = manager.requestApplyPanel.get()) {
    Note(applied->gameObject(), "NoApplications");
    if (platform::RecyclingListView* list = applied->scroller.get()) {
      RectOf(list->gameObject()).gameObject().AddComponent<platform::RectMask2D>();
      list->viewportSize = kManager.panel.y;
      list->placeCells = true;
      list->makeCell = [make = list->makeCell]() -> platform::Component* {
        platform::Component* cell = make ? make() : nullptr;
        if (auto* clan = dynamic_cast<ClanSearchCellView*>(cell)) {
          DressBareControls(clan->gameObject());
          PrepareClanCell(*clan);
        }
        return cell;
      };
    }
  }
  DressBareControls(go);
  window_layout::Place(go, kManager);
}

// A list of the clan window that stands its shown rows itself, inside its own rectangle: each row
// as the list makes it (after `prepare`) has plates on its controls, which the hit test finds, and
// is laid out once by `row` across the list. Rows made after the scene would otherwise keep bare
// controls in no place, drawn nowhere and taking no tap.
void PlaceRowsOnTheList(platform::RecyclingListView& list, const Table& row, float rowHeight,
                        std::function<void(platform::Component&)> prepare) {
  platform::GameObject& at = list.gameObject();
  RectOf(at);
  at.AddComponent<platform::RectMask2D>();
  list.viewportSize = kClan.panel.y;
  list.spacing = 8;
  list.placeCells = true;
  list.makeCell = [make = list.makeCell, host = platform::Ref<platform::RecyclingListView>(&list), &row, rowHeight,
                   prepare = std::move(prepare)]() -> platform::Component* {
    platform::Component* cell = make ? make() : nullptr;
    if (!cell) return cell;
    if (prepare) prepare(*cell);
    platform::GameObject& go = cell->gameObject();
    DressBareControls(go);
    const platform::RecyclingListView* shown = host.get();
    const platform::RectTransform* rect = shown ? platform::RectTransform::Of(shown->gameObject()) : nullptr;
    const float width = rect && rect->size().x > 0 ? rect->size().x : kClan.panel.x;
    window_layout::PlaceNow(go, row, {width, rowHeight});
    return cell;
  };
}

constexpr platform::Color kRowPlate{0.22f, 0.26f, 0.34f, 1};

// A row of the member or building list: its name and where it stands one over the other, on its
// plate.
void PrepareRow(MemberUI& row, platform::Color plateColour) {
  row.myFadeColor = row.otherFadeColor = platform::Color::clear();
  platform::GameObject& at = row.gameObject();
  platform::GameObject& name = platform::UIBuilder::CreateRect("Name", &at)->gameObject();
  for (platform::Text* text : {row.username.get(), row.position.get()})
    if (text) text->transform().SetParent(&name.transform(), false);
  for (platform::Image* plate : {row.fadeBackground.get(), row.background.get()})
    if (plate) {
      plate->transform().SetSiblingIndex(0);  // under the labels
      plate->SetColor(plateColour);
      plate->SetRaycastTarget(false);
    }
}

// A building row: the layout places its name, which stands in no member's place; a building has
// no online dot.
MemberUI* BuildingRow(platform::GameObject& content) {
  MemberUI* row = ClanWindowLayout::MakeMemberRow(&content);
  row->buildingNameY.reset();
  row->otherBackgroundColor = row->myBackgroundColor = kRowPlate;
  PrepareRow(*row, kRowPlate);
  if (platform::Image* dot = row->onlineDot.get()) dot->gameObject().SetActive(false);
  DressBareControls(row->gameObject());
  return row;
}

// The building tab: the clan's buildings one a row, a note while they load and one when there are
// none.
void AddBuildingTab(ClanView& clan, ClanWindowMirror& mirror) {
  platform::GameObject& panel = platform::UIBuilder::CreateRect("ClanBuildingPanel", &clan.gameObject())->gameObject();
  mirror.buildings = &panel;
  const platform::ScrollView list = platform::UIBuilder::CreateScrollView("BuildingList", &panel, {}, 0);
  platform::GameObject& content = list.content->gameObject();
  clan.buildingContent = &content;
  MemberUI* model = BuildingRow(content);
  model->gameObject().SetActive(false);
  clan.buildingUITemplate = model;
  clan.makeBuildingRow = [at = platform::Ref<platform::GameObject>(&content)]() -> MemberUI* {
    platform::GameObject* parent = at.get();
    return parent ? BuildingRow(*parent) : nullptr;
  };
  mirror.noBuildings = Note(panel, "NoBuildings");
  mirror.buildingLoading = Note(panel, "BuildingLoading");
}

// The clan shop tab: the clan shop's list of boxes.
void AddShopTab(ClanView& clan) {
  platform::GameObject& panel = platform::UIBuilder::CreateRect("ClanShopPanel", &clan.gameObject())->gameObject();
  clan.shopObject = &panel;
  clan.shopUI = client_ui_scene_windows::BuildShopList(panel, KDR::DataModels::BaseModels::ShopId::Clan);
}

void LayOutClanWindow(ClanView& clan) {
  platform::GameObject& go = clan.gameObject();
  auto* mirror = go.AddComponent<ClanWindowMirror>();
  mirror->view = &clan;
  mirror->name = platform::UIBuilder::CreateText("ClanName", &go, "");
  platform::GameObject& figures = platform::UIBuilder::CreateRect("Figures", &go)->gameObject();
  const auto figure = [&](const char* name) { return platform::UIBuilder::CreateText(name, &figures, ""); };
  mirror->level = figure("Level");
  mirror->members = figure("Members");
  mirror->score = figure("Score");
  mirror->trophies = figure("Trophies");
  mirror->diamonds = figure("Diamonds");
  mirror->buildingFigure = figure("Buildings");

  // The tab bar: a tap asks the window, which keeps unsaved recruitment settings from being lost.
  const platform::Ref<ClanView> self(&clan);
  platform::GameObject& bar = platform::UIBuilder::CreateRect("Tabs", &go)->gameObject();
  mirror->tabs = &bar;
  for (std::size_t i = 0; i < std::size(kClanTabs); ++i) {
    const auto tab = static_cast<int32_t>(i);
    platform::Button* button = platform::UIBuilder::CreateButton(kClanTabs[i], &bar, {}, "");
    button->onClick.AddListener([self, tab] {
      ClanView* view = self.get();
      if (!view || !view->CanChangeTab(tab)) return;
      view->OnTabChange(tab);
    });
  }
  mirror->noTab = Note(go, "NoTab");
  AddBuildingTab(clan, *mirror);
  AddShopTab(clan);

  if (ClanMemberPanel* members = clan.memberPanel.get()) {
    mirror->noMembers = Note(members->gameObject(), "NoMembers");
    if (platform::RecyclingListView* list = members->scroller.get())
      PlaceRowsOnTheList(*list, kMemberRow, kMemberRowHeight,
                         [mine = platform::Color{0.25f, 0.36f, 0.55f, 1},
                          other = platform::Color{0.22f, 0.26f, 0.34f, 1}](platform::Component& cell) {
                           auto* row = dynamic_cast<MemberUI*>(&cell);
                           if (!row) return;
                           row->myBackgroundColor = mine;
                           row->otherBackgroundColor = other;
                           PrepareRow(*row, other);
                           const platform::Transform* choices = row->transform().Find("ActionPanel/ActionChoices");
                           if (choices) window_layout::PlaceShownInRow(choices->gameObject(), kActionChoiceSpots);
                         });
  }
  if (ClanQuestPanel* quests = clan.clanQuestPanel.get()) {
    NameTabs(quests->tabUI.get(), {"TabMine", "TabPoints", "TabOthers"});
    // Bound now rather than when the tab first shows, so that the bar answers its first tap.
    if (TabsUI* tabs = quests->tabUI.get()) tabs->Initialize();
    if (UIElementHost* lock = quests->uiLock.get()) {
      platform::Text* note = platform::UIBuilder::CreateText("Text", &lock->gameObject(), "");
      note->SetRaycastTarget(false);
      lock->AddText(note, UIElementType::Clan);
    }
  }
  if (ClanRecruitmentPanel* recruitment = clan.clanRecruitmentPanel.get()) {
    NameTabs(recruitment->tabRecruits.get(), {"TabRequests", "TabSettings"});
    if (ClanRecruitRequestPanel* requests = recruitment->requestPanel.get()) {
      mirror->noRequests = Note(requests->gameObject(), "NoRequests");
      if (platform::RecyclingListView* list = requests->scroller.get())
        PlaceRowsOnTheList(*list, kRequestRow, ClanRecruitRequestPanel::kCellHeight, {});
    }
    if (ClanRecruitSettingPanel* setting = recruitment->settingPanel.get()) PrepareSettingPanel(*setting);
  }

  const struct {
    const char* name;
    void (ClanView::*action)();
  } buttons[] = {{"Leave", &ClanView::OnClickLeave}, {"Close", &ClanView::SaveSettingBeforeClose}};
  for (const auto& b : buttons) {
    platform::Button* button = platform::UIBuilder::CreateButton(b.name, &go, {}, "");
    button->onClick.AddListener([self, action = b.action] {
      if (ClanView* view = self.get()) (view->*action)();
    });
    if (b.action == &ClanView::OnClickLeave) mirror->leave = button;
  }
  DressBareControls(go);
  window_layout::Place(go, kClan);
}

}  // namespace client_ui_scene_clans

void ClientUIScene::AddClanWindows() {
  namespace S = client_ui_scene_clans;
  auto* clan = Add<ClanView>("ClanView");
  ClanWindowLayout::Fill(*clan);
  // The quest tab's lists are the quest windows' own kind: the own quests, the clan's quest
  // points and one other member's quests.
  ClanQuestPanel& quests = *clan->clanQuestPanel.get();
  platform::GameObject& at = quests.gameObject();
  if (!quests.myClanQuestPanel.get())
    quests.myClanQuestPanel = S::ClanQuestList(at, "MyClanQuestPanel", kDailyQuestRows);
  if (!quests.ourClanQuestPanel.get())
    quests.ourClanQuestPanel = S::ClanQuestList(at, "OurClanQuestPanel", kDailyQuestRows);
  if (!quests.playerQuestPanel.get()) {
    platform::GameObject& go = platform::UIBuilder::CreateRect("PlayerQuestPanel", &at)->gameObject();
    auto* member = go.AddComponent<PlayerQuestPanel>();
    member->uIElementHost = go.AddComponent<UIElementHost>();
    member->dailyQuestPanel = S::ClanQuestList(go, "DailyQuestPanel", kDailyQuestRows);
    member->parentView = clan;
    quests.playerQuestPanel = member;
  }
  S::LayOutClanWindow(*clan);
  auto* manager = Add<ClanManagerView>("ClanManagerView");
  ClanWindowLayout::Fill(*manager);
  clan_manager_controls::Add(*manager);
  S::LayOutClanManager(*manager);
}
