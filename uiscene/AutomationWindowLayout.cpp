/*
 * Arranges the automation window in two steps. Helpers first complete the built objects: they add
 * the texts, headers and scrolling lists and move rows and icons under the parents that the tables
 * expect. The constexpr tables are then placed over the result, and they find objects by path, so
 * a name given in a helper and the path in its table must change together. Two components go on
 * working after that: RowName keeps the row names current and TabMirror follows the window's
 * current tab.
 */
#include "uiscene/AutomationWindowLayout.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "automation/AutomationV2View.h"
#include "automation/BuyAutoPanel.h"
#include "automation/MergeIngredientAutoPanel.h"
#include "automation/SettingAutoPanel.h"
#include "automation/SettingAutoSellElement.h"
#include "automation/SettingAutoSellEquipmentPanel.h"
#include "automation/SettingAutoSellIngredientPanel.h"
#include "data/records/DataHubQueries.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UIBuilder.h"
#include "ui/UIManager.h"
#include "uiscene/Captions.h"
#include "uiscene/WindowLayout.h"
#include "uiscene/WindowLook.h"

namespace automation_window {

namespace {

using platform::GameObject;
using window_layout::Flow;
using window_layout::Role;
using window_layout::Spot;
using window_layout::Table;

// The rarity columns of the list tabs' rows, as the builder names their switches and drop-downs.
constexpr const char* kRarities[] = {"Common", "Rare", "Epic", "Legendary"};

// One width for the switches and for the captions above them, so the columns line up. Four of them
// take 600 of the panel's 1000, which leaves at most 400 for the name, padding and spacing.
constexpr float kSellColumn = 150;
// Used for the fixed rows and for the cells of the scrolling list, so both stand equally high. The
// event icon of 64 leaves 24 of it free.
constexpr float kSellRowHeight = 88;
// A switch and its level button take 72 + 130 = 202, so the four pairs need 808 of the panel's
// 1000. Widening either one counts four times.
constexpr float kMergeToggle = 72;
constexpr float kMergeLevel = 130;
// Holds two lines. In the event row the icon of 56 and the controls of 80 make 136, which leaves
// 40 for padding and spacing.
constexpr float kMergeRowHeight = 176;

// The rarities over the switch columns of the sell tabs.
constexpr Spot kSellHeaderSpots[] = {
    {.role = Role::Gap, .width = -1},
    {.path = "Common", .role = Role::Label, .caption = caption::kCommon, .width = kSellColumn, .flow = Flow::Beside},
    {.path = "Rare", .role = Role::Label, .caption = caption::kRare, .width = kSellColumn, .flow = Flow::Beside},
    {.path = "Epic", .role = Role::Label, .caption = caption::kEpic, .width = kSellColumn, .flow = Flow::Beside},
    {.path = "Legendary",
     .role = Role::Label,
     .caption = caption::kLegendary,
     .width = kSellColumn,
     .flow = Flow::Beside},
};
// The padding equals that of kSellRow, or the captions would shift against the switches below.
// Tables point to their inner tables, so each is defined before the one that names it, from the
// rows up to the window.
constexpr Table kSellHeader{.spots = kSellHeaderSpots, .padding = 8};
// Captions the name column as well, where kSellHeader leaves a gap. That is why this tab's Header
// call asks for a Name text.
constexpr Spot kIngredientHeaderSpots[] = {
    {.path = "Name", .role = Role::Label, .caption = caption::kIngredient, .width = -1},
    {.path = "Common", .role = Role::Label, .caption = caption::kCommon, .width = kSellColumn, .flow = Flow::Beside},
    {.path = "Rare", .role = Role::Label, .caption = caption::kRare, .width = kSellColumn, .flow = Flow::Beside},
    {.path = "Epic", .role = Role::Label, .caption = caption::kEpic, .width = kSellColumn, .flow = Flow::Beside},
    {.path = "Legendary",
     .role = Role::Label,
     .caption = caption::kLegendary,
     .width = kSellColumn,
     .flow = Flow::Beside},
};
constexpr Table kIngredientHeader{.spots = kIngredientHeaderSpots, .padding = 8};

// A sell row: what it sells, then a switch per rarity.
constexpr Spot kSellRowSpots[] = {
    {.path = "Name", .role = Role::Label, .width = -1},
    {.path = "ToggleCommon", .role = Role::Toggle, .width = kSellColumn, .flow = Flow::Beside},
    {.path = "ToggleRare", .role = Role::Toggle, .width = kSellColumn, .flow = Flow::Beside},
    {.path = "ToggleEpic", .role = Role::Toggle, .width = kSellColumn, .flow = Flow::Beside},
    {.path = "ToggleLegendary", .role = Role::Toggle, .width = kSellColumn, .flow = Flow::Beside},
};
// Serves the plain rows of tab 0 and every cell of the list in tab 1, so a change here shows in
// both.
constexpr Table kSellRow{.spots = kSellRowSpots, .padding = 8};

// The event row of a sell tab: the season event's icon before its name.
constexpr Spot kSellEventRowSpots[] = {
    {.path = "Icon", .role = Role::Icon, .height = 64, .width = 64},
    {.path = "Name", .role = Role::Label, .width = -1, .flow = Flow::Beside},
    {.path = "ToggleCommon", .role = Role::Toggle, .width = kSellColumn, .flow = Flow::Beside},
    {.path = "ToggleRare", .role = Role::Toggle, .width = kSellColumn, .flow = Flow::Beside},
    {.path = "ToggleEpic", .role = Role::Toggle, .width = kSellColumn, .flow = Flow::Beside},
    {.path = "ToggleLegendary", .role = Role::Toggle, .width = kSellColumn, .flow = Flow::Beside},
};
// Expects the icon below the row itself. LayOutSellEquipment and LayOutSellIngredient move it
// there before the tables are placed.
constexpr Table kSellEventRow{.spots = kSellEventRowSpots, .padding = 8};

// A merge row: what it merges on one line, each rarity's switch and the level it merges up to under
// it.
constexpr Spot kMergeRowSpots[] = {
    {.path = "Name", .role = Role::Label},
    {.path = "ToggleCommon", .role = Role::Toggle, .height = 80, .width = kMergeToggle},
    {.path = "LevelCommon", .role = Role::Button, .height = 80, .width = kMergeLevel, .flow = Flow::Beside},
    {.path = "ToggleRare", .role = Role::Toggle, .height = 80, .width = kMergeToggle, .flow = Flow::Beside},
    {.path = "LevelRare", .role = Role::Button, .height = 80, .width = kMergeLevel, .flow = Flow::Beside},
    {.path = "ToggleEpic", .role = Role::Toggle, .height = 80, .width = kMergeToggle, .flow = Flow::Beside},
    {.path = "LevelEpic", .role = Role::Button, .height = 80, .width = kMergeLevel, .flow = Flow::Beside},
    {.path = "ToggleLegendary", .role = Role::Toggle, .height = 80, .width = kMergeToggle, .flow = Flow::Beside},
    {.path = "LevelLegendary", .role = Role::Button, .height = 80, .width = kMergeLevel, .flow = Flow::Beside},
};
constexpr Table kMergeRow{.spots = kMergeRowSpots, .padding = 8};
// Icon and name share the first line, so the switches start on the second one as they do in
// kMergeRow. LayOutMerge moves the icon into the row.
constexpr Spot kMergeEventRowSpots[] = {
    {.path = "Icon", .role = Role::Icon, .height = 56, .width = 56},
    {.path = "Name", .role = Role::Label, .width = -1, .flow = Flow::Beside},
    {.path = "ToggleCommon", .role = Role::Toggle, .height = 80, .width = kMergeToggle},
    {.path = "LevelCommon", .role = Role::Button, .height = 80, .width = kMergeLevel, .flow = Flow::Beside},
    {.path = "ToggleRare", .role = Role::Toggle, .height = 80, .width = kMergeToggle, .flow = Flow::Beside},
    {.path = "LevelRare", .role = Role::Button, .height = 80, .width = kMergeLevel, .flow = Flow::Beside},
    {.path = "ToggleEpic", .role = Role::Toggle, .height = 80, .width = kMergeToggle, .flow = Flow::Beside},
    {.path = "LevelEpic", .role = Role::Button, .height = 80, .width = kMergeLevel, .flow = Flow::Beside},
    {.path = "ToggleLegendary", .role = Role::Toggle, .height = 80, .width = kMergeToggle, .flow = Flow::Beside},
    {.path = "LevelLegendary", .role = Role::Button, .height = 80, .width = kMergeLevel, .flow = Flow::Beside},
};
constexpr Table kMergeEventRow{.spots = kMergeEventRowSpots, .padding = 8};

// The four actions of a list tab.
constexpr Spot kActionBarSpots[] = {
    {.path = "EnableAll", .role = Role::Button, .caption = caption::kEnableAll},
    {.path = "DisableAll", .role = Role::Button, .caption = caption::kDisableAll, .flow = Flow::Beside},
    {.path = "Save", .role = Role::Button, .caption = caption::kSave, .flow = Flow::Beside},
    {.path = "Discard", .role = Role::Button, .caption = caption::kDiscard, .flow = Flow::Beside},
};
// Shared by the two sell tabs and the merge tab; the settings and package tabs have no such bar.
constexpr Table kActionBar{.spots = kActionBarSpots, .padding = 0};

// Tab 0: the five kinds of things sold, the event equipment's row with its icon.
constexpr Spot kSellEquipmentSpots[] = {
    {.path = "Header", .role = Role::Group, .height = 56, .inner = &kSellHeader},
    {.path = "Row_Potion", .role = Role::Group, .height = kSellRowHeight, .inner = &kSellRow},
    {.path = "Row_Equipment", .role = Role::Group, .height = kSellRowHeight, .inner = &kSellRow},
    {.path = "Row_EventEquipment", .role = Role::Group, .height = kSellRowHeight, .inner = &kSellEventRow},
    {.path = "Row_Horse", .role = Role::Group, .height = kSellRowHeight, .inner = &kSellRow},
    {.path = "Row_Pet", .role = Role::Group, .height = kSellRowHeight, .inner = &kSellRow},
    {.role = Role::Gap, .height = -1},
    {.path = "ActionButtons", .role = Role::Group, .height = 104, .inner = &kActionBar},
};
// The fixed heights add up to 600: 56 for the header, 5 x 88 = 440 for the rows and 104 for the
// actions. The gap stands between the last row and the actions.
constexpr Table kSellEquipment{.spots = kSellEquipmentSpots, .padding = 0};

// Tab 1: a row per ingredient in a scrolling list, the event item's row, the actions.
constexpr Spot kSellIngredientSpots[] = {
    {.path = "Header", .role = Role::Group, .height = 56, .inner = &kIngredientHeader},
    {.path = "Rows", .role = Role::List, .height = -1, .inner = &kSellRow, .cell = {0, kSellRowHeight}},
    {.path = "Row_EventItem", .role = Role::Group, .height = kSellRowHeight, .inner = &kSellEventRow},
    {.path = "ActionButtons", .role = Role::Group, .height = 104, .inner = &kActionBar},
};
// The event item's row is a spot of its own outside the list, so it stays in place while the
// ingredients scroll.
constexpr Table kSellIngredient{.spots = kSellIngredientSpots, .padding = 0};

// Tab 2: the auto-play switches, the farm distance and the potion threshold, the farm target with
// its map over the tab when it is being picked.
constexpr Spot kMapSpots[] = {
    {.path = "Map", .role = Role::Group, .height = -1},
};
constexpr Table kMap{.spots = kMapSpots, .padding = 0};
constexpr Spot kShieldSpots[] = {
    {.path = "Time", .role = Role::Value},
};
constexpr Table kShield{.spots = kShieldSpots, .padding = 0};
// A switch and its caption are two objects, the caption's path being the switch's with "Label"
// added. LabelToggles makes those captions by the same rule, so a new captioned switch needs an
// entry here and a name in LayOutSettings.
constexpr Spot kSettingAutoSpots[] = {
    {.path = "AutoFarm", .role = Role::Toggle, .width = 80},
    {.path = "AutoFarmLabel", .role = Role::Label, .caption = caption::kAutoFarm, .flow = Flow::Beside},
    {.path = "AttackMob", .role = Role::Toggle, .width = 80},
    {.path = "AttackMobLabel", .role = Role::Label, .caption = caption::kAttackMonsters, .flow = Flow::Beside},
    {.path = "WatchAd", .role = Role::Toggle, .width = 80},
    {.path = "WatchAdLabel", .role = Role::Label, .caption = caption::kWatchAds, .flow = Flow::Beside},
    {.path = "Shield", .role = Role::Toggle, .width = 80},
    {.path = "ShieldLabel", .role = Role::Label, .caption = caption::kShield, .flow = Flow::Beside},
    {.path = "ActiveShield", .role = Role::Group, .height = 56, .width = 200, .flow = Flow::Beside, .inner = &kShield},
    {.path = "BackToVillage", .role = Role::Toggle, .width = 80},
    {.path = "BackToVillageLabel", .role = Role::Label, .caption = caption::kBackToVillage, .flow = Flow::Beside},
    {.path = "DistanceLabel", .role = Role::Label, .caption = caption::kFarmDistance, .width = -2},
    {.path = "DistanceFarm", .role = Role::Slider, .width = -2, .flow = Flow::Beside},
    {.path = "Distance", .role = Role::Value, .width = -1, .flow = Flow::Beside},
    {.path = "UseHp", .role = Role::Toggle, .width = 80},
    {.path = "UseHpLabel", .role = Role::Label, .caption = caption::kUsePotions, .flow = Flow::Beside},
    {.path = "UsePoitionAtHpPercent", .role = Role::Label, .width = -2},
    {.path = "Hp", .role = Role::Slider, .width = -3, .flow = Flow::Beside},
    {.path = "SelectIngredient", .role = Role::Button, .width = -2},
    {.path = "ClearSelect", .role = Role::Button, .caption = caption::kClear, .width = -1, .flow = Flow::Beside},
    {.path = "BuyAutomationTile", .role = Role::Button, .caption = caption::kBuyAutomationTiles},
    {.role = Role::Gap, .height = -1},
    {.path = "MapIngredientPanel", .role = Role::Sheet, .inner = &kMap},
};
constexpr Table kSettingAuto{.spots = kSettingAutoSpots, .padding = 0};

// Tab 3: the merge switches, a row per ingredient with its levels, the event item's row.
constexpr Spot kMergeHeaderSpots[] = {
    {.path = "Common", .role = Role::Label, .caption = caption::kCommon},
    {.path = "Rare", .role = Role::Label, .caption = caption::kRare, .flow = Flow::Beside},
    {.path = "Epic", .role = Role::Label, .caption = caption::kEpic, .flow = Flow::Beside},
    {.path = "Legendary", .role = Role::Label, .caption = caption::kLegendary, .flow = Flow::Beside},
};
constexpr Table kMergeHeader{.spots = kMergeHeaderSpots, .padding = 8};
// MixIngredient starts a new line and MixRarity follows beside it, so the two mix switches share
// one line below AutoMerge. As on tab 1, the event item's row stays outside the scrolling list.
constexpr Spot kMergeSpots[] = {
    {.path = "AutoMerge", .role = Role::Toggle, .width = 80},
    {.path = "AutoMergeLabel", .role = Role::Label, .caption = caption::kAutoMerge, .flow = Flow::Beside},
    {.path = "MixIngredient", .role = Role::Toggle, .width = 80},
    {.path = "MixIngredientLabel", .role = Role::Label, .caption = caption::kMixIngredients, .flow = Flow::Beside},
    {.path = "MixRarity", .role = Role::Toggle, .width = 80, .flow = Flow::Beside},
    {.path = "MixRarityLabel", .role = Role::Label, .caption = caption::kMixRarities, .flow = Flow::Beside},
    {.path = "Header", .role = Role::Group, .height = 56, .inner = &kMergeHeader},
    {.path = "Rows", .role = Role::List, .height = -1, .inner = &kMergeRow, .cell = {0, kMergeRowHeight}},
    {.path = "Row_EventItem", .role = Role::Group, .height = kMergeRowHeight, .inner = &kMergeEventRow},
    {.path = "ActionButtons", .role = Role::Group, .height = 104, .inner = &kActionBar},
};
constexpr Table kMerge{.spots = kMergeSpots, .padding = 0};

// Tab 4: the automation packages.
constexpr Spot kBuyAutoSpots[] = {
    {.path = "Packages", .role = Role::Group, .height = -1},
};
constexpr Table kBuyAuto{.spots = kBuyAutoSpots, .padding = 0};

// The number in each path is the tab's index, in the same order as the five panels in
// kWindowSpots.
constexpr Spot kTabSpots[] = {
    {.path = "Tab0", .role = Role::Button, .caption = caption::kEquipment},
    {.path = "Tab1", .role = Role::Button, .caption = caption::kIngredientBag},
    {.path = "Tab2", .role = Role::Button, .caption = caption::kAutoPlay},
    {.path = "Tab3", .role = Role::Button, .caption = caption::kAutoMerge},
    {.path = "Tab4", .role = Role::Button, .caption = caption::kPackages},
};
constexpr Table kTabBar{.spots = kTabSpots, .padding = 0};

// The window: heading, the auto-sell package's badge and close; the tab bar; the current tab's panel.
// The heading's two share its row only while the badge shows: the title stands centred over the
// window as every window's does.
constexpr Spot kHeadingSpots[] = {
    {.path = "Title", .role = Role::Title, .caption = caption::kAutomation, .width = -3},
    {.path = "Duration", .role = Role::Value, .caption = caption::kAutoSellPackage, .width = -3},
};
// SellEquipment takes the space below the tabs and the other four panels and the loading text lie
// over it. Switching tabs therefore moves nothing, but a panel that is not current has to be
// hidden or it would cover the others.
constexpr Spot kWindowSpots[] = {
    {.path = "Heading", .role = Role::Group, .height = 90, .width = -1},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose, .width = 200, .flow = Flow::Beside},
    {.path = "Tabs", .role = Role::Tabs, .inner = &kTabBar},
    {.path = "SellEquipment", .role = Role::Group, .height = -1, .inner = &kSellEquipment},
    {.path = "SellIngredient", .role = Role::Group, .flow = Flow::Over, .inner = &kSellIngredient},
    {.path = "SettingAuto", .role = Role::Group, .flow = Flow::Over, .inner = &kSettingAuto},
    {.path = "MergeIngredientAuto", .role = Role::Group, .flow = Flow::Over, .inner = &kMerge},
    {.path = "BuyAuto", .role = Role::Group, .flow = Flow::Over, .inner = &kBuyAuto},
    {.path = "Loading", .role = Role::Caption, .caption = caption::kLoading, .flow = Flow::Over},
};
// Heading has no inner table here, because its two texts are placed by a separate call at the end
// of LayOut.
constexpr Table kWindow{.spots = kWindowSpots, .panel = {1000, 1700}, .landscape = {1500, 1000}};

constexpr platform::Color kTabPlate{0.25f, 0.45f, 0.75f, 1};
constexpr platform::Color kCurrentTabPlate{0.55f, 0.47f, 0.3f, 1};

// What a list row stands for, in the player's language: an ingredient's card name, or a dialog for
// the rows of fixed kinds.
class RowName : public platform::Component {
 public:
  platform::Ref<platform::Text> text;
  // Zero or less means the row stands for no card, and `dialog` is used instead.
  int32_t cardId = 0;
  // Looked at only without a card id; if it is kNoCaption too, the name is empty.
  int32_t dialog = window_layout::kNoCaption;

  // Works the name out anew on each update, so a change of the player's language, or a card that
  // is found only later, shows without any event.
  void Update() override {
    platform::Text* label = text.get();
    if (!label) return;
    std::string name;
    // A card id wins over the dialog even when the lookup fails: with cardId 12 and no such card
    // the name is empty and the dialog is not tried.
    if (cardId > 0) {
      if (auto card = KDR::DataModels::BaseModels::FindCard(cardId))
        name = card->GetName(UIManager::GetLanguageID()).str();
    } else if (dialog != window_layout::kNoCaption) {
      name = UIManager::GetDialog(dialog);
    }
    // Writes only a changed name, so an update normally costs a comparison and leaves the text
    // untouched.
    if (label->text() != name) label->SetText(name);
  }
};

// Shows the current tab's panel alone (the two sell panels by their groups, so that their drafts
// keep running; the window switches the others itself) and marks the current tab's button.
class TabMirror : public platform::Component {
 public:
  platform::Ref<AutomationV2View> view;

  // Reads the tab from the window each time instead of keeping its own copy, so it follows a
  // change however it was made. Groups and plates are written only where they differ.
  void Update() override {
    AutomationV2View* v = view.get();
    if (!v) return;
    const int tab = v->CurrentTab();
    // The cast gets from the panel's own type to its component. It gives null for a null panel,
    // which ShowByGroup skips.
    ShowByGroup(dynamic_cast<platform::Component*>(v->autoSellEquipmentPanel),
                tab == AutomationV2View::TAB_SELL_EQUIPMENT);
    ShowByGroup(dynamic_cast<platform::Component*>(v->autoSellIngredientPanel),
                tab == AutomationV2View::TAB_SELL_INGREDIENT);
    for (std::size_t i = 0; i < v->tabButtons.size(); ++i) {
      GameObject* button = v->tabButtons[i].get();
      auto* plate = button ? button->GetComponent<platform::Image>() : nullptr;
      // With tab 2 current, button 2 gets kCurrentTabPlate and the others kTabPlate. A tab number
      // outside the buttons marks none of them.
      const platform::Color color = static_cast<int>(i) == tab ? kCurrentTabPlate : kTabPlate;
      if (plate && !(plate->color() == color)) plate->SetColor(color);
    }
  }

 private:
  // Hides a panel without deactivating its object. Alpha alone would not do: the panels lie over
  // each other, so an invisible one that still caught raycasts could take the clicks meant for the
  // one shown.
  static void ShowByGroup(platform::Component* part, bool shown) {
    if (!part) return;
    platform::CanvasGroup* group = part->GetComponent<platform::CanvasGroup>();
    // Added when the panel has none yet; later updates find the same group again.
    if (!group) group = part->gameObject().AddComponent<platform::CanvasGroup>();
    // Comparing floats exactly works here because this method writes only 1 and 0. Interactable is
    // left out of the test, as it is set together with the other two.
    if (group->alpha() == (shown ? 1.0f : 0.0f) && group->blocksRaycasts() == shown) return;
    group->SetAlpha(shown ? 1.0f : 0.0f);
    group->SetInteractable(shown);
    group->SetBlocksRaycasts(shown);
  }
};

// Makes an empty text, to be filled by a table's caption or by RowName. It takes no raycasts, so
// it does not catch a press meant for a control behind it.
platform::Text* Note(GameObject& parent, const char* name) {
  platform::Text* text = platform::UIBuilder::CreateText(name, &parent, "");
  text->SetRaycastTarget(false);
  return text;
}

// A text on an object the builder made bare.
void TextOn(GameObject* go) {
  // Null is skipped, and an object that already has a text keeps it with its raycast setting
  // unchanged.
  if (go && !go->GetComponent<platform::Text>()) go->AddComponent<platform::Text>()->SetRaycastTarget(false);
}

// Accepts a null part, so callers can pass an icon that may be unset straight from its reference.
void Reparent(platform::Component* part, GameObject& to) {
  if (part) part->transform().SetParent(&to.transform(), false);
}

// Names a row by its card, or by `dialog` when it stands for a kind.
void NameRow(SettingAutoSellElement& row, int32_t dialog) {
  auto* name = row.gameObject().AddComponent<RowName>();
  name->text = Note(row.gameObject(), "Name");
  // Copied once, so the row must have its intId before the layout runs. For a row of a fixed kind
  // it has to be 0 or less, or RowName would look for a card and never show the dialog.
  name->cardId = row.intId;
  name->dialog = dialog;
  // Run once by hand, so the row has its name before the tables are placed and not only after its
  // first regular update.
  name->Update();
}

// The texts get the rarity names that the header tables use as paths. Name is wanted only for
// kIngredientHeader, since the sell equipment and merge headers have no spot for it.
void Header(GameObject& panel, bool withName) {
  GameObject& header = platform::UIBuilder::CreateRect("Header", &panel)->gameObject();
  if (withName) Note(header, "Name");
  for (const char* rarity : kRarities) Note(header, rarity);
}

// The ingredient rows of a panel moved into a scrolling list.
GameObject& RowList(GameObject& panel) {
  // The list is named for the "Rows" spot of tabs 1 and 3. What is returned is its content object,
  // because rows have to be put under that, not under the list itself, to scroll.
  const platform::ScrollView list = platform::UIBuilder::CreateScrollView("Rows", &panel, {}, 0);
  return list.content->gameObject();
}

void LabelToggles(GameObject& panel, std::initializer_list<const char*> toggles) {
  // Turns AutoFarm into AutoFarmLabel, for example.
  for (const char* toggle : toggles) Note(panel, (std::string(toggle) + "Label").c_str());
}

// The rows of this tab are few and fixed, so they stay under the panel and are only named; there
// is no list to move them into.
void LayOutSellEquipment(SettingAutoSellEquipmentPanel& panel) {
  GameObject& go = panel.gameObject();
  Header(go, false);
  // Any of these rows may be null, and the loop below passes over those.
  const struct {
    SettingAutoSellElement* row;
    int32_t dialog;
  } rows[] = {{panel.togglePoiton.get(), caption::kPotions},
              {panel.toggleEquipment.get(), caption::kEquipment},
              {panel.toggleEventEquipment.get(), caption::kEventEquipment},
              {panel.toggleHorse.get(), caption::kHorses},
              {panel.togglePet.get(), caption::kPet}};
  for (const auto& r : rows)
    if (r.row) NameRow(*r.row, r.dialog);
  // The icon belongs to the panel, so without the event row it stays where it was.
  if (SettingAutoSellElement* event = panel.toggleEventEquipment.get())
    Reparent(panel.iconEventEquipemt.get(), event->gameObject());
}

void LayOutSellIngredient(SettingAutoSellIngredientPanel& panel) {
  GameObject& go = panel.gameObject();
  Header(go, true);
  GameObject& rows = RowList(go);
  // Walks the panel's own references rather than its children, so moving a row to the list does
  // not disturb the loop.
  for (const auto& ref : panel.settings)
    if (SettingAutoSellElement* row = ref.get()) {
      Reparent(row, rows);
      // No dialog is given: an ingredient row is named by its card alone and stays blank if that
      // card is not found.
      NameRow(*row, window_layout::kNoCaption);
    }
  // Not moved into the list, since kSellIngredient looks for this row directly under the panel.
  if (SettingAutoSellElement* event = panel.toggleEventItem.get()) {
    NameRow(*event, caption::kEventItem);
    Reparent(panel.iconEventItem.get(), event->gameObject());
  }
}

void LayOutMerge(MergeIngredientAutoPanel& panel) {
  GameObject& go = panel.gameObject();
  LabelToggles(go, {"AutoMerge", "MixIngredient", "MixRarity"});
  Header(go, false);
  GameObject& rows = RowList(go);
  // The builder hands the merge panel its rows as children: the ingredients' rows, then the event
  // item's.
  std::vector<SettingAutoSellElement*> found;
  // The rows are collected before any is moved, because Reparent takes them out of the very
  // children walked here. The labels, header and list added above are children too, but only
  // objects with a SettingAutoSellElement are taken.
  for (const auto& child : go.children())
    if (auto* row = child->GetComponent<SettingAutoSellElement>()) found.push_back(row);
  for (SettingAutoSellElement* row : found) {
    // The object's name is what tells the event row from the ingredient rows. It stays under the
    // panel, where kMerge has its spot, and takes the icon in.
    if (row->gameObject().name() == "Row_EventItem") {
      NameRow(*row, caption::kEventItem);
      Reparent(panel.iconEventItem.get(), row->gameObject());
      continue;
    }
    // Moved in the order found, so the list shows the ingredients in the order in which the
    // builder made them.
    Reparent(row, rows);
    NameRow(*row, window_layout::kNoCaption);
  }
}

void LayOutSettings(SettingAutoPanel& panel) {
  GameObject& go = panel.gameObject();
  LabelToggles(go, {"AutoFarm", "AttackMob", "WatchAd", "Shield", "BackToVillage", "UseHp"});
  // Captions the distance slider, which is no switch, so its path is written out in full instead
  // of being derived.
  Note(go, "DistanceLabel");
}

}  // namespace

// Meant to run once per window, after the builder has set its panels and rows. A second run would
// add another heading, more texts and a second TabMirror.
void LayOut(AutomationV2View& window) {
  GameObject& go = window.gameObject();
  // The builder makes the window a small rectangle; like every window it stands over the canvas.
  if (platform::RectTransform* rect = platform::RectTransform::Of(go)) window_look::Fill(*rect);
  GameObject& heading = platform::UIBuilder::CreateRect("Heading", &go)->gameObject();
  Note(heading, "Title");
  // Title and badge must have the same parent to share a row, so the badge leaves its place for
  // the heading. If there is no badge, the title is alone there.
  if (GameObject* badge = window.packageDuration.get()) badge->transform().SetParent(&heading.transform(), false);
  TextOn(window.packageDuration.get());
  TextOn(window.loading.get());
  // The window holds this panel by a more general type, so the cast finds the concrete one. A null
  // panel or one of another class is skipped and gets no header, names or list from here.
  if (auto* equipment = dynamic_cast<SettingAutoSellEquipmentPanel*>(window.autoSellEquipmentPanel))
    LayOutSellEquipment(*equipment);
  if (auto* ingredient = dynamic_cast<SettingAutoSellIngredientPanel*>(window.autoSellIngredientPanel))
    LayOutSellIngredient(*ingredient);
  if (auto* merge = dynamic_cast<MergeIngredientAutoPanel*>(window.mergeIngredientAutoPanel)) LayOutMerge(*merge);
  if (SettingAutoPanel* settings = window.settingAutoPanel.get()) LayOutSettings(*settings);
  // Sits on the window's own object, so the mirror goes away together with the view it points to.
  go.AddComponent<TabMirror>()->view = &window;
  // Has to follow all the steps above, since only now do the added texts and lists exist and the
  // moved rows and icons have the parents that the tables name.
  window_layout::Place(go, kWindow);
  // Comes after Place, which has just given the heading its height of 90 and its share of the row
  // beside Close; the two texts are laid out within that.
  window_layout::PlaceShownInRow(heading, kHeadingSpots);
}

}  // namespace automation_window
