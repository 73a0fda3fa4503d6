#include "uiscene/ClanEventWindows.h"

#include <string>
#include <string_view>

#include "arenas/ui/ArenaUI.h"
#include "arenas/ui/EndSeasonView.h"
#include "arenas/ui/EventView.h"
#include "arenas/ui/FactionWarView.h"
#include "hud/widgets/TimeCountDown.h"
#include "hud/windows/SurvivalBattleHUDView.h"
#include "hud/windows/SurvivalBattleUI.h"
#include "hud/windows/SurvivalBattleView.h"
#include "items/ui/ItemUI.h"
#include "items/ui/PriceLine.h"
#include "items/ui/ShownWhile.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UIBuilder.h"
#include "quests/ui/Achievement.h"
#include "quests/ui/DailyQuestUI.h"
#include "ui/BaseView.h"
#include "ui/UIElementHost.h"
#include "ui/UIElementType.h"
#include "ui/widgets/RegisterPanel.h"
#include "ui/widgets/RewardProgressUI.h"
#include "uiscene/Captions.h"
#include "uiscene/ClientUISceneWindows.h"
#include "uiscene/WindowLayout.h"
#include "uiscene/WindowParts.h"

// The item cell of the bag's grids, a tap its click.
namespace client_ui_scene_items {
ItemUI* Cell(platform::GameObject& parent, const std::string& name);
}  // namespace client_ui_scene_items

namespace clan_event_windows {

namespace {

using window_layout::Flow;
using window_layout::Role;
using window_layout::Spot;
using window_layout::Table;

constexpr int32_t kCancelDialog = 89;            // Cancel
constexpr int32_t kColosseumDialog = 333;        // Colosseum
constexpr int32_t kLeaveFactionWarDialog = 366;  // Leave the faction war
constexpr int32_t kClanWarDialog = 691;
constexpr int32_t kOkDialog = 90;  // Clan War

// The sign-up: how many signed up and what it costs, and the register and cancel buttons.
constexpr Spot kSignUpSpots[] = {
    {.path = "NumberOfRegister", .role = Role::Label},
    {.path = "CostLabel", .role = Role::Value, .caption = caption::kEntryCost, .flow = Flow::Beside},
    {.path = "Cost", .role = Role::Value, .width = 140, .flow = Flow::Beside},
    {.path = "Register", .role = Role::Button, .caption = caption::kRegister},
    {.path = "Cancel", .role = Role::Button, .caption = kCancelDialog, .flow = Flow::Beside},
};
constexpr Table kSignUp{.spots = kSignUpSpots, .padding = 0};
constexpr float kSignUpHeight = 56 + 14 + 104;

// The teams of the match side by side, and the watch button under them.
constexpr Spot kTeamsSpots[] = {
    {.path = "Team0", .role = Role::List, .cell = {0, 64}},
    {.path = "Team1", .role = Role::List, .flow = Flow::Beside, .cell = {0, 64}},
    {.path = "WatchMatch", .role = Role::Button, .caption = caption::kWatchMatch},
};
constexpr Table kTeams{.spots = kTeamsSpots, .padding = 0};
constexpr Spot kSurvivalTeamsSpots[] = {
    {.path = "Team0", .role = Role::List, .cell = {0, 64}},
    {.path = "Team1", .role = Role::List, .flow = Flow::Beside, .cell = {0, 64}},
};
constexpr Table kSurvivalTeams{.spots = kSurvivalTeamsSpots, .padding = 0};
constexpr Spot kLeaveSpots[] = {
    {.path = "NumberOfRegister", .role = Role::Label},
    {.path = "Cost", .role = Role::Value, .width = 140, .flow = Flow::Beside},
    {.path = "Cancel", .role = Role::Button, .caption = kCancelDialog},
};
constexpr Table kLeave{.spots = kLeaveSpots, .padding = 0};

template <int32_t Title>
struct Arena {
  static constexpr Spot kSpots[] = {
      {.path = "Title", .role = Role::Title, .caption = Title, .width = -3},
      {.path = "Close", .role = Role::Button, .caption = caption::kClose, .width = 200, .flow = Flow::Beside},
      {.path = "Mode", .role = Role::Caption},
      {.path = "Time", .role = Role::Caption},
      {.path = "RegisterPanel", .role = Role::Group, .height = kSignUpHeight, .inner = &kSignUp},
      {.path = "ArenaUI", .role = Role::Group, .height = -1, .inner = &kTeams},
  };
  static constexpr Table kTable{.spots = kSpots, .panel = {1000, 1400}, .landscape = {1400, 1000}};
};

constexpr Spot kSurvivalSpots[] = {
    {.path = "Title", .role = Role::Title, .caption = caption::kSurvivalLand, .width = -3},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose, .width = 200, .flow = Flow::Beside},
    {.path = "RegisterPanel", .role = Role::Group, .height = kSignUpHeight, .inner = &kSignUp},
    {.path = "ArenaUI", .role = Role::Group, .height = -1, .inner = &kSurvivalTeams},
};
constexpr Table kSurvival{.spots = kSurvivalSpots, .panel = {1000, 1400}, .landscape = {1400, 1000}};

constexpr Spot kUnregisterSpots[] = {
    {.path = "Title", .role = Role::Title, .caption = kLeaveFactionWarDialog, .width = -3},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose, .width = 200, .flow = Flow::Beside},
    {.path = "RegisterPanel", .role = Role::Group, .height = kSignUpHeight, .inner = &kLeave},
};
constexpr Table kUnregister{.spots = kUnregisterSpots, .panel = {1000, 0}};

// The summary of a season reset: its title, the items the season took in a grid of item cells, what
// they became (diamonds and shards) and the button that dismisses it.
template <int32_t Label>
struct Amount {
  static constexpr Spot kSpots[] = {
      {.path = "Label", .role = Role::Label, .caption = Label},
      {.path = "Amount", .role = Role::Value, .flow = Flow::Beside},
  };
  static constexpr Table kTable{.spots = kSpots, .padding = 0};
};
constexpr Spot kCurrencySpots[] = {
    {.path = "Diamond", .role = Role::Group, .height = 56, .inner = &Amount<caption::kDiamonds>::kTable},
    {.path = "Shard",
     .role = Role::Group,
     .height = 56,
     .flow = Flow::Beside,
     .inner = &Amount<caption::kShards>::kTable},
};
constexpr Table kCurrency{.spots = kCurrencySpots, .padding = 0};
constexpr platform::Vector2 kItemCellSize{114, 114};
constexpr Spot kEndSeasonSpots[] = {
    {.path = "Title", .role = Role::Title},
    {.path = "TipEquipment", .role = Role::Heading, .caption = caption::kSeasonItems},
    {.path = "Items", .role = Role::Grid, .height = -1, .cell = kItemCellSize},
    {.path = "TipCurrency", .role = Role::Heading, .caption = caption::kTurnedInto},
    {.path = "Currency", .role = Role::Group, .height = 56, .inner = &kCurrency},
    {.path = "Completed", .role = Role::Button, .caption = kOkDialog},
};
constexpr Table kEndSeason{.spots = kEndSeasonSpots, .panel = {1000, 1200}, .landscape = {1400, 900}};

// The windows in place of the clan window: a heading, what the player's standing is, and the
// buttons that change it.
constexpr int32_t kClanDialog = 187;            // Clan
constexpr int32_t kFindClanMasterDialog = 525;  // Find the clan master in the village.
constexpr int32_t kRoyalGuardDialog = 688;      // Royal Guard
constexpr int32_t kAssassinsDialog = 689;       // Assassins
constexpr Spot kNoClanSpots[] = {
    {.path = "Title", .role = Role::Title, .caption = kClanDialog},
    {.path = "Message", .role = Role::Caption, .caption = kFindClanMasterDialog},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose},
};
constexpr Table kNoClan{.spots = kNoClanSpots, .panel = {900, 0}};
constexpr Spot kNpcClanSpots[] = {
    {.path = "Title", .role = Role::Title, .caption = kClanDialog},
    {.path = "RoyalForce", .role = Role::Caption, .caption = caption::kRoyalForceMember},
    {.path = "Assassin", .role = Role::Caption, .caption = caption::kAssassinMember, .flow = Flow::Over},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose},
};
constexpr Table kNpcClan{.spots = kNpcClanSpots, .panel = {900, 0}};
template <int32_t Title>
struct Recruiting {
  static constexpr Spot kSpots[] = {
      {.path = "Title", .role = Role::Title, .caption = Title, .width = -3},
      {.path = "Close", .role = Role::Button, .caption = caption::kClose, .width = 200, .flow = Flow::Beside},
      {.path = "Join", .role = Role::Button, .caption = caption::kJoin},
      {.path = "Leave", .role = Role::Button, .caption = caption::kLeave, .flow = Flow::Beside},
  };
  static constexpr Table kTable{.spots = kSpots, .panel = {900, 0}};
};

// The season event's merge gacha: its heading, the five merge slots, the count of event items in
// the bag, a merge button a currency, and the free and the paid roll.
constexpr int32_t kEventsDialog = 1118;  // Events
// The paid roll is a button with two texts, its plate dressed here as the placer dresses a button's.
constexpr platform::Color kButtonPlate{0.25f, 0.45f, 0.75f, 1};
// Each slot an item cell showing the event item put in it.
constexpr Spot kSlotCellSpots[] = {{.path = "ItemUI", .role = Role::Fill}};
constexpr Table kSlotCell{.spots = kSlotCellSpots, .padding = 0};
constexpr Spot kSlotSpots[] = {
    {.path = "Slot0", .role = Role::Panel, .height = 150, .width = 150, .inner = &kSlotCell},
    {.path = "Slot1", .role = Role::Panel, .height = 150, .width = 150, .flow = Flow::Beside, .inner = &kSlotCell},
    {.path = "Slot2", .role = Role::Panel, .height = 150, .width = 150, .flow = Flow::Beside, .inner = &kSlotCell},
    {.path = "Slot3", .role = Role::Panel, .height = 150, .width = 150, .flow = Flow::Beside, .inner = &kSlotCell},
    {.path = "Slot4", .role = Role::Panel, .height = 150, .width = 150, .flow = Flow::Beside, .inner = &kSlotCell},
};
constexpr Table kSlots{.spots = kSlotSpots, .padding = 0};
// "Roll for" up to the button's middle, its price and the price's coin straight after it.
constexpr Spot kPaidRollSpots[] = {
    {.path = "PaidRollLabel", .role = Role::Value, .caption = caption::kRollFor, .height = -1},
    {.path = "PricePair", .role = Role::Group, .height = -1, .flow = Flow::Beside},
    {.path = "PricePair/Price", .role = Role::Label, .flow = Flow::Over},
    {.path = "PricePair/PriceIcon", .role = Role::Icon, .flow = Flow::Over},
};
constexpr Table kPaidRoll{.spots = kPaidRollSpots, .padding = 8};
// Only one of the two rolls shows at a time: the free one while free rolls are left.
constexpr Spot kRollSpots[] = {
    {.path = "FreeRoll", .role = Role::Button},
    {.path = "PaidRoll", .role = Role::Group, .flow = Flow::Over, .inner = &kPaidRoll},
};
constexpr Table kRoll{.spots = kRollSpots, .padding = 0};
// What a roll or a merge can give, under the heading: each reward's picture on its rarity's colour.
constexpr Spot kRewardCellSpots[] = {
    {.path = "Background", .role = Role::Fill},
    {.path = "Icon", .role = Role::Fill},
};
constexpr Table kRewardCell{.spots = kRewardCellSpots, .padding = 0};
constexpr platform::Vector2 kRewardCellSize{96, 96};
constexpr Spot kMergeGachaSpots[] = {
    {.path = "Slots", .role = Role::Group, .height = 150, .inner = &kSlots},
    {.path = "BagLabel", .role = Role::Label, .caption = caption::kEventItems},
    {.path = "Bag", .role = Role::Value, .width = 120, .flow = Flow::Beside},
    {.path = "MergeGold", .role = Role::Button, .caption = caption::kMergeGold},
    {.path = "MergeDiamond", .role = Role::Button, .caption = caption::kMergeDiamond},
    {.path = "MergeQM", .role = Role::Button, .caption = caption::kMergeCoin},
    // One row beside its heading, so that the roll still fits a turned screen's panel.
    {.path = "RewardsLabel", .role = Role::Heading, .caption = caption::kRewards, .height = 100, .width = 220},
    {.path = "Rewards",
     .role = Role::Grid,
     .height = 100,
     .width = -1,
     .flow = Flow::Beside,
     .inner = &kRewardCell,
     .cell = kRewardCellSize},
    {.role = Role::Gap, .height = -1},
    {.path = "Roll", .role = Role::Group, .height = 104, .inner = &kRoll},
};
constexpr Table kMergeGacha{.spots = kMergeGachaSpots, .padding = 0};
constexpr Spot kEventSpots[] = {
    {.path = "Title", .role = Role::Title, .caption = kEventsDialog, .width = -3},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose, .width = 200, .flow = Flow::Beside},
    {.path = "MergeGacha", .role = Role::Group, .height = -1, .inner = &kMergeGacha},
};
constexpr Table kEvent{.spots = kEventSpots, .panel = {1000, 1400}, .landscape = {1400, 1000}};

// The faction war window: its heading and close button, the battle and achievement tabs; the battle
// tab holds the match header (its state, time and each team's score, members and buildings), the
// sign-up and the two teams; the achievement tab its points and rows.
constexpr int32_t kFactionWarDialog = 1006;  // Faction War
constexpr Spot kTeamInfoSpots[] = {
    {.path = "Score", .role = Role::Label},
    {.path = "ScoreProgress", .role = Role::Slider},
    {.path = "Member", .role = Role::Label},
    {.path = "Building", .role = Role::Label},
};
constexpr Table kTeamInfo{.spots = kTeamInfoSpots, .padding = 0};
constexpr Spot kMatchHeaderSpots[] = {
    {.path = "StateMatch", .role = Role::Caption},
    {.path = "TimeMatch", .role = Role::Caption, .flow = Flow::Beside},
    {.path = "TeamInfoUI0", .role = Role::Group, .height = -1, .inner = &kTeamInfo},
    {.path = "TeamInfoUI1", .role = Role::Group, .height = -1, .flow = Flow::Beside, .inner = &kTeamInfo},
};
constexpr Table kMatchHeader{.spots = kMatchHeaderSpots, .padding = 0};
constexpr Spot kWarBattleSpots[] = {
    {.path = "TeamBattleUI", .role = Role::Group, .height = 340, .inner = &kMatchHeader},
    {.path = "RegisterPanel", .role = Role::Group, .height = kSignUpHeight, .inner = &kSignUp},
    {.path = "ArenaUI", .role = Role::Group, .height = -1, .inner = &kSurvivalTeams},
};
constexpr Table kWarBattle{.spots = kWarBattleSpots, .padding = 0};
constexpr Spot kWarAchievementSpots[] = {
    {.path = "Points", .role = Role::Label},
    {.path = "List", .role = Role::Group, .height = -1},
};
constexpr Table kWarAchievement{.spots = kWarAchievementSpots, .padding = 0};
constexpr Spot kWarContentsSpots[] = {
    {.path = "FactionWar.Battle", .role = Role::Group, .height = -1, .inner = &kWarBattle},
    {.path = "FactionWar.Achievement", .role = Role::Group, .flow = Flow::Over, .inner = &kWarAchievement},
};
constexpr Table kWarContents{.spots = kWarContentsSpots, .padding = 0};
constexpr Spot kWarTabsSpots[] = {
    {.path = "FactionWar.Battle", .role = Role::Button, .caption = caption::kBattle},
    {.path = "FactionWar.Achievement", .role = Role::Button, .caption = caption::kAchievements},
};
constexpr Table kWarTabs{.spots = kWarTabsSpots, .padding = 0};
constexpr Spot kFactionWarSpots[] = {
    {.path = "Title", .role = Role::Title, .caption = kFactionWarDialog, .width = -3},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose, .width = 200, .flow = Flow::Beside},
    {.path = "Tabs/Buttons", .role = Role::Tabs, .inner = &kWarTabs},
    {.path = "Contents", .role = Role::Group, .height = -1, .inner = &kWarContents},
};
constexpr Table kFactionWar{.spots = kFactionWarSpots, .panel = {1000, 1700}, .landscape = {1500, 1000}};

platform::Text* Note(platform::GameObject& parent, const char* name) {
  platform::Text* text = platform::UIBuilder::CreateText(name, &parent, "");
  text->SetRaycastTarget(false);
  return text;
}

BaseView* WindowNamed(platform::GameObject& gate, std::string_view name) {
  for (const auto& child : gate.children())
    if (child->name() == name)
      if (auto* view = child->GetComponent<BaseView>()) return view;
  return nullptr;
}

// A heading and a close button, then the table over the window.
void LayOut(BaseView* view, const Table& table) {
  if (!view) return;
  platform::GameObject& go = view->gameObject();
  Note(go, "Title");
  if (platform::Transform* signUp = go.transform().Find("RegisterPanel"))
    platform::UIBuilder::CreateText("CostLabel", &signUp->gameObject(), "")->SetRaycastTarget(false);
  platform::UIBuilder::CreateButton("Close", &go, {}, "")->onClick.AddListener([self = platform::Ref<BaseView>(view)] {
    if (BaseView* v = self.get()) v->Close();
  });
  window_layout::Place(go, table);
}

// A part the window has no use for: it goes, so that no control stands bound to nothing.
void Drop(platform::Component* part) {
  if (part) platform::ObjectOps::DestroyImmediate(&part->gameObject());
}

// The end-of-season window's item cells in a grid, one ready and more as the items need them; the
// captions of its two rows and of its amounts.
void LayOutEndSeason(EndSeasonView* view) {
  if (!view) return;
  platform::GameObject& go = view->gameObject();
  platform::GameObject& items = platform::UIBuilder::CreateRect("Items", &go)->gameObject();
  view->makeItemCell = [grid = platform::Ref<platform::GameObject>(&items)]() -> platform::Component* {
    platform::GameObject* at = grid.get();
    return at ? client_ui_scene_items::Cell(*at, "ItemUI") : nullptr;
  };
  view->itemUIs.emplace_back(view->makeItemCell());
  view->itemUIs.back()->gameObject().SetActive(false);
  for (const char* tip : {"TipEquipment", "TipCurrency"})
    if (platform::Transform* at = go.transform().Find(tip))
      platform::UIBuilder::CreateText("Text", &at->gameObject(), "")->SetRaycastTarget(false);
  for (const char* path : {"Currency/Diamond", "Currency/Shard"})
    if (platform::Transform* at = go.transform().Find(path))
      platform::UIBuilder::CreateText("Label", &at->gameObject(), "")->SetRaycastTarget(false);
  window_layout::Place(go, kEndSeason);
}

// The no-clan window's heading, message and close button (which it binds itself); the NPC clan
// window's panels say which clan the player is in.
void LayOutClanStandIns(platform::GameObject& gate) {
  if (BaseView* none = WindowNamed(gate, "NoClanView")) {
    WindowParts parts(*none);
    Note(none->gameObject(), "Title");
    Note(none->gameObject(), "Message");
    parts.Button(UIElementType::Close, "Close");
    window_layout::Place(none->gameObject(), kNoClan);
  }
  if (BaseView* npc = WindowNamed(gate, "NpcClanView")) {
    Note(npc->gameObject(), "Title");
    for (const char* panel : {"RoyalForce", "Assassin"})
      if (platform::Transform* at = npc->gameObject().transform().Find(panel)) {
        if (!platform::RectTransform::Of(at->gameObject())) at->gameObject().AddComponent<platform::RectTransform>();
        Note(at->gameObject(), "Text");
        at->gameObject().SetActive(false);
      }
    window_layout::Place(npc->gameObject(), kNpcClan);
  }
  LayOut(WindowNamed(gate, "RoyalForceView"), Recruiting<kRoyalGuardDialog>::kTable);
  LayOut(WindowNamed(gate, "AssasinView"), Recruiting<kAssassinsDialog>::kTable);
}

// The merge gacha's slots gathered in one row, and the label of the paid roll's price.
void LayOutEvent(BaseView* view) {
  if (!view) return;
  platform::GameObject& go = view->gameObject();
  if (platform::Transform* gacha = go.transform().Find("MergeGacha")) {
    auto* handle = gacha->gameObject().GetComponent<MergeGachaEventUIHandle>();
    platform::GameObject& slots = platform::UIBuilder::CreateRect("Slots", &gacha->gameObject())->gameObject();
    for (std::size_t i = 0; i < MergeGachaEventUIHandle::kSlots; ++i)
      if (platform::Transform* slot = gacha->Find("Slot" + std::to_string(i))) {
        slot->SetParent(&slots.transform(), false);
        // The slot's item in a cell of its own; a tap on it puts an event item in or takes it out.
        ItemUI* cell = client_ui_scene_items::Cell(slot->gameObject(), "ItemUI");
        if (!handle) continue;
        handle->slotCells[i] = cell;
        // An empty slot shows a plus: a tap puts an item in.
        platform::Text* plus =
            platform::UIBuilder::CreateText("Add", &cell->gameObject(), "+", platform::RectPlacement::Stretch());
        plus->SetRaycastTarget(false);
        plus->SetFontSize(56);
        plus->SetAlignment(platform::TextAnchor::MiddleCenter);
        plus->SetColor(platform::Color::white());
        auto* shown = slot->gameObject().AddComponent<ShownWhile>();
        shown->part = platform::Ref<platform::GameObject>(&plus->gameObject());
        shown->condition = [owner = platform::Ref<MergeGachaEventUIHandle>(handle), i] {
          const MergeGachaEventUIHandle* h = owner.get();
          return h && !h->mergeSlots[i];
        };
        if (auto* tap = cell->gameObject().GetComponent<platform::Button>())
          tap->onClick.AddListener([owner = platform::Ref<MergeGachaEventUIHandle>(handle), i] {
            if (MergeGachaEventUIHandle* h = owner.get()) h->OnTapSlot(i);
          });
      }
    Note(gacha->gameObject(), "BagLabel");
    // The reward preview's cell template in the row the table gives it (the window copies it beside
    // itself, a cell a reward), under a heading shown while the running event has rewards to show.
    if (auto* event = dynamic_cast<EventView*>(view); event && !event->itemUITemplate) {
      EventRewardCell* cell = EventView::MakeRewardCellTemplate(gacha->gameObject());
      if (platform::Image* icon = cell->icon.get()) {
        icon->SetPreserveAspect(true);
        icon->SetRaycastTarget(false);
      }
      event->itemUITemplate = cell;
      platform::Text* heading = Note(gacha->gameObject(), "RewardsLabel");
      auto* shown = gacha->gameObject().AddComponent<ShownWhile>();
      shown->part = platform::Ref<platform::GameObject>(&heading->gameObject());
      shown->condition = [window = platform::Ref<EventView>(event)] {
        const EventView* v = window.get();
        return v && !v->rewardPreview.empty();
      };
    }
    if (platform::Transform* paid = gacha->Find("Roll/PaidRoll")) {
      Note(paid->gameObject(), "PaidRollLabel");
      if (auto* plate = paid->gameObject().GetComponent<platform::Image>()) plate->SetColor(kButtonPlate);
      // The price and its coin as one line, from the left of their half of the button.
      platform::GameObject& pair = platform::UIBuilder::CreateRect("PricePair", &paid->gameObject())->gameObject();
      auto* line = pair.AddComponent<PriceLine>();
      line->centred = false;
      for (const char* part : {"Price", "PriceIcon"})
        if (platform::Transform* found = paid->Find(part)) found->SetParent(&pair.transform(), false);
      if (handle) {
        line->icon = handle->paidRollPriceIcon.get();
        line->amount = handle->paidRollPriceText.get();
      }
    }
  }
  LayOut(view, kEvent);
}

// The faction war window, its watch button dropped (the war has no match to watch from here) and
// its achievement rows laid out as the quest windows' are.
void LayOutFactionWar(FactionWarView* war) {
  if (!war) return;
  if (auto* teams = dynamic_cast<ArenaUI*>(war->arenaUI.get())) {
    Drop(teams->watchMatch.get());
    teams->watchMatch = nullptr;
  }
  if (RegisterPanel* signUp = war->registerPanel.get()) Note(signUp->gameObject(), "CostLabel");
  if (Achievement* achievements = war->tabAchievement.get()) {
    client_ui_scene_windows::LayOutQuestRows(achievements->achievementUis);
    for (const auto& row : achievements->achievementUis)
      if (DailyQuestUI* quest = row.get()) BindQuestGoTo(*quest);
    // A team battle's progress line has nothing to claim (its window initialises only the reward
    // line): its claim buttons go.
    for (const auto& ref : achievements->achievementProgressUIs)
      if (RewardProgressUI* slot = ref.get(); slot && slot->buttonClaimReward) {
        Drop(slot->buttonClaimReward.get());
        slot->buttonClaimReward = nullptr;
      }
  }
  LayOut(war, kFactionWar);
}

}  // namespace

void BindQuestGoTo(DailyQuestUI& row) {
  UIElementHost* host = row.uiElementHost.get();
  platform::Button* go = host ? host->FindButton(UIElementType::GoTo) : nullptr;
  if (!go || go->onClick.HasListeners()) return;
  go->onClick.AddListener([self = platform::Ref<DailyQuestUI>(&row)] {
    if (DailyQuestUI* quest = self.get(); quest && quest->OnGoGameplay) quest->OnGoGameplay();
  });
}

// The survival battle's overlay in the top middle of the screen, under the HUD's top row and
// between its side columns, clear of the middle where the battle is: the wait's notice while the
// match forms, or the match's state, time left, players alive and kills while the player's team
// fights.
constexpr Spot kSurvivalNoticeSpots[] = {
    {.path = "Content", .role = Role::Text},
};
constexpr Table kSurvivalNotice{.spots = kSurvivalNoticeSpots};
constexpr Spot kSurvivalMatchSpots[] = {
    {.path = "State", .role = Role::Label, .width = -2},
    {.path = "Time", .role = Role::Value, .width = -1, .flow = Flow::Beside},
    {.path = "AliveText", .role = Role::Label, .width = -2},
    {.path = "Alive", .role = Role::Value, .width = -1, .flow = Flow::Beside},
    {.path = "KillLabel", .role = Role::Label, .caption = caption::kKills, .width = -2},
    {.path = "Kill", .role = Role::Value, .width = -1, .flow = Flow::Beside},
};
constexpr Table kSurvivalMatch{.spots = kSurvivalMatchSpots};
constexpr Spot kSurvivalOverlaySpots[] = {
    {.role = Role::Gap, .height = 340},
    {.role = Role::Gap, .width = -1},
    {.path = "Notify",
     .role = Role::Panel,
     .height = 250,
     .width = 620,
     .flow = Flow::Beside,
     .inner = &kSurvivalNotice},
    {.path = "HUD", .role = Role::Panel, .flow = Flow::Over, .inner = &kSurvivalMatch},
    {.role = Role::Gap, .width = -1, .flow = Flow::Beside},
    {.role = Role::Gap, .height = -1},
};
constexpr Table kSurvivalOverlay{.spots = kSurvivalOverlaySpots};

void LayOutSurvivalOverlay(SurvivalBattleHUDView* view) {
  if (!view) return;
  platform::GameObject* hud = view->gameObject().FindInChildren("HUD");
  if (!hud) return;
  if (!view->survivalBattleUI) {
    auto* match = hud->AddComponent<SurvivalBattleUI>();
    const auto text = [hud](const char* name) {
      platform::Text* t = platform::UIBuilder::CreateText(name, hud, "");
      t->SetRaycastTarget(false);
      return t;
    };
    match->stateMatch = text("State");
    // The countdown writes the time left on its own text.
    platform::Text* time = text("Time");
    auto* countdown = time->gameObject().AddComponent<TimeCountDown>();
    countdown->timeCountdown = time;
    match->timeCountDown = countdown;
    match->aliveText = text("AliveText");
    match->alive = text("Alive");
    text("KillLabel");
    match->kill = text("Kill");
    view->survivalBattleUI = match;
  }
  window_layout::Place(view->gameObject(), kSurvivalOverlay);
}

void LayOut(platform::GameObject& gate) {
  LayOutSurvivalOverlay(dynamic_cast<SurvivalBattleHUDView*>(WindowNamed(gate, "SurvivalBattleHUDView")));
  LayOutFactionWar(dynamic_cast<FactionWarView*>(WindowNamed(gate, "FactionWarView")));
  LayOutEvent(WindowNamed(gate, "EventView"));
  LayOutClanStandIns(gate);
  LayOutEndSeason(dynamic_cast<EndSeasonView*>(WindowNamed(gate, "EndSeasonView")));
  // The survival battle has nothing to watch, and the faction war's leave window only leaves.
  if (auto* survival = dynamic_cast<SurvivalBattleView*>(WindowNamed(gate, "SurvivalBattleView")))
    if (auto* teams = dynamic_cast<ArenaUI*>(survival->arenaUI.get())) {
      Drop(teams->watchMatch.get());
      teams->watchMatch = nullptr;
    }
  if (auto* leave = dynamic_cast<FactionWarUnregisterView*>(WindowNamed(gate, "FactionWarUnregisterView")))
    if (RegisterPanel* panel = leave->registerPanel.get()) {
      Drop(panel->buttonRegister.get());
      panel->buttonRegister = nullptr;
    }
  LayOut(WindowNamed(gate, "ColosseumView"), Arena<kColosseumDialog>::kTable);
  LayOut(WindowNamed(gate, "ClanWarView"), Arena<kClanWarDialog>::kTable);
  LayOut(WindowNamed(gate, "SurvivalBattleView"), kSurvival);
  LayOut(WindowNamed(gate, "FactionWarUnregisterView"), kUnregister);
}

}  // namespace clan_event_windows
