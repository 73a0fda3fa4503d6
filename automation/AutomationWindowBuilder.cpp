/*
 * Assembles the automation window as a tree of objects under a given parent and fills in the
 * references its panels work with. Small helpers make the buttons, setting rows and action bars,
 * and Build uses them to put together one panel per tab. The ingredient rows come from a layout,
 * which LayoutFromData reads from the card data, so a caller can also build with a list of its
 * own. Only the tab and close clicks are connected here; the action bars and the shop are left for
 * the panels' own initialisation.
 */
#include "automation/AutomationWindowBuilder.h"

#include <algorithm>
#include <string>

#include "automation/BuyAutoPanel.h"
#include "automation/MergeIngredientAutoPanel.h"
#include "automation/SettingAutoPanel.h"
#include "automation/SettingAutoSellEquipmentPanel.h"
#include "automation/SettingAutoSellIngredientPanel.h"
#include "data/records/Card.h"
#include "data/records/DataHubQueries.h"
#include "data/rules/IngredientTierRules.h"
#include "data/static/DataHolder.h"
#include "hud/map/MapIngredientPanel.h"
#include "hud/map/ObjectSelection.h"
#include "items/ui/AutoPackageScrollController.h"
#include "market/ShopUI.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/UIBuilder.h"

namespace BM = KDR::DataModels::BaseModels;
using platform::GameObject;
using platform::UIBuilder;

namespace {

// The order is fixed: MakeRow fills a row's toggles in this order and then names them by position,
// index 0 as common up to index 3 as legend. Reordering or shortening the list would put the wrong
// toggle behind those names.
constexpr BM::RareType kRowRarities[] = {BM::RareType::Common, BM::RareType::Rare, BM::RareType::Epic,
                                         BM::RareType::Legendary};

// Returns the object rather than its rect, so callers can add a component in the same expression.
GameObject* Child(const std::string& name, GameObject* parent) {
  return &UIBuilder::CreateRect(name, parent)->gameObject();
}

// Build dereferences uiButton of the result straight away for the tab and close buttons, so it has
// to be set by the time this returns; AutoSet therefore runs here and is not left to the caller.
TabButtonUI* MakeButton(const std::string& name, GameObject* parent) {
  platform::Button* button = UIBuilder::CreateButton(name, parent, {}, name);
  auto* tab = button->gameObject().AddComponent<TabButtonUI>();
  tab->AutoSet();
  return tab;
}

// A setting row: one toggle per rarity (each standing for `ingredientId`), with a level drop-down
// per rarity when asked.
SettingAutoSellElement* MakeRow(const std::string& name, GameObject* parent, int32_t intId, int32_t ingredientId,
                                bool levels) {
  GameObject* object = Child(name, parent);
  auto* row = object->AddComponent<SettingAutoSellElement>();
  row->group = object->AddComponent<platform::CanvasGroup>();
  // Zero for the rows that do not stand for one ingredient, such as potions, pets or the event
  // item. Those are told apart by the panel field or the object name, not by this number.
  row->intId = intId;
  for (BM::RareType rarity : kRowRarities) {
    const std::string suffix = KDR::EnumName(rarity);
    platform::Toggle* widget = UIBuilder::CreateToggle(std::string("Toggle").append(suffix), object);
    auto* toggle = widget->gameObject().AddComponent<SettingAutoSellToggle>();
    toggle->rareType = rarity;
    toggle->ingredientId = ingredientId;
    // Runs after the rarity and ingredient are set, so it works with this toggle's values and not
    // with the defaults.
    toggle->OnValidate();
    // Both lists grow in the same pass, so one index means the same rarity in settingToggle and in
    // toggles.
    row->settingToggle.emplace_back(toggle);
    row->toggles.emplace_back(widget);
    if (levels) {
      // The row gets no reference to its drop-down. It can be reached only as a child object,
      // named for example "Level" plus the rarity's name.
      auto* dropdown = UIBuilder::CreateDropdown(std::string("Level").append(suffix), object)
                           ->gameObject()
                           .AddComponent<SettingAutoMergeDropdown>();
      dropdown->rareType = rarity;
      dropdown->OnValidate();
    }
  }
  row->common = row->settingToggle[0];
  row->rare = row->settingToggle[1];
  row->epic = row->settingToggle[2];
  row->legend = row->settingToggle[3];
  return row;
}

// Makes the four buttons without any click listeners; their actions arrive later through the
// panel's Initialize.
AutomationActionButtons* MakeActionBar(GameObject* parent) {
  auto* bar = Child("ActionButtons", parent)->AddComponent<AutomationActionButtons>();
  bar->enableAllButton = MakeButton("EnableAll", &bar->gameObject());
  bar->disableAllButton = MakeButton("DisableAll", &bar->gameObject());
  bar->saveButton = MakeButton("Save", &bar->gameObject());
  bar->discardChangeButton = MakeButton("Discard", &bar->gameObject());
  return bar;
}

// Id 42 gives "Row_42". The sell and merge tabs both use this name, so it identifies a row only
// beneath its own panel.
std::string RowName(int32_t id) { return std::string("Row_").append(std::to_string(id)); }

}  // namespace

// Takes the ids as they are at the time of the call. Cards that appear later get no row until a
// window is built again, and with no ingredient cards the tabs keep just their fixed rows.
AutomationWindowLayout AutomationWindowBuilder::LayoutFromData() {
  AutomationWindowLayout layout;
  for (const auto& card : BM::DataHolder::Instance().GetDatas<BM::Card>(""))
    if (card && card->equipmentType == BM::EquipmentType::Ingredient) layout.ingredientIds.push_back(card->id);
  // The rows are created in this order, so ids read as 30, 12, 21 show as 12, 21, 30 whatever
  // order the data holder returns.
  std::sort(layout.ingredientIds.begin(), layout.ingredientIds.end());
  return layout;
}

// The window component comes first because the click listeners capture it, and the list panels are
// handed over last, when their rows exist.
AutomationV2View* AutomationWindowBuilder::Build(GameObject* parent, const AutomationWindowLayout& layout) {
  GameObject* root = Child("AutomationV2View", parent);
  auto* window = root->AddComponent<AutomationV2View>();
  window->loading = Child("Loading", root);
  window->packageDuration = Child("Duration", root);
  // The window's own fade, which opening and closing it show and hide, beside its content's group.
  window->FadeGroup = root->AddComponent<platform::CanvasGroup>();
  window->fadeGroupParent = root->AddComponent<platform::CanvasGroup>();
  // The window's own group too: hidden when it closes, so a closed window neither shows nor
  // takes the taps meant for what lies under it.
  window->FadeGroup = window->fadeGroupParent;
  GameObject* tabs = Child("Tabs", root);
  for (int tab = 0; tab < AutomationV2View::TabCount; ++tab) {
    TabButtonUI* button = MakeButton(std::string("Tab").append(std::to_string(tab)), tabs);
    // The tab number is captured by value, so each button keeps its own; a reference would outlive
    // the loop variable. The click goes to ClickTab and not straight to a tab change, which keeps
    // the draft guard in the path.
    button->uiButton->onClick.AddListener([window, tab] { window->ClickTab(tab); });
    // Added in tab order, so the index in tabButtons equals the TAB_ constant of that tab.
    window->tabButtons.emplace_back(&button->gameObject());
  }
  MakeButton("Close", root)->uiButton->onClick.AddListener([window] { window->OnClickClose(); });

  // Tab 0: the equipment kinds.
  auto* equipment = Child("SellEquipment", root)->AddComponent<SettingAutoSellEquipmentPanel>();
  GameObject* equipmentRoot = &equipment->gameObject();
  equipment->togglePoiton = MakeRow("Row_Potion", equipmentRoot, 0, 0, false);
  equipment->toggleEquipment = MakeRow("Row_Equipment", equipmentRoot, 0, 0, false);
  equipment->toggleEventEquipment = MakeRow("Row_EventEquipment", equipmentRoot, 0, 0, false);
  equipment->toggleHorse = MakeRow("Row_Horse", equipmentRoot, 0, 0, false);
  equipment->togglePet = MakeRow("Row_Pet", equipmentRoot, 0, 0, false);
  equipment->iconEventEquipemt = UIBuilder::CreateImage("Icon", equipmentRoot);
  equipment->actionButtons = MakeActionBar(equipmentRoot);

  // Tab 1: one row per ingredient, tier-one rows free; the event item.
  auto* ingredient = Child("SellIngredient", root)->AddComponent<SettingAutoSellIngredientPanel>();
  GameObject* ingredientRoot = &ingredient->gameObject();
  for (int32_t id : layout.ingredientIds) {
    SettingAutoSellElement* row = MakeRow(RowName(id), ingredientRoot, id, id, false);
    // A tier-one row ends up in both settings and toggleSettingsIngredientT1, as the same object.
    // Code that walks both lists meets it twice.
    ingredient->settings.emplace_back(row);
    if (IngredientTierRules::TierOf(BM::FindCard(id).get()) == 1)
      ingredient->toggleSettingsIngredientT1.emplace_back(row);
  }
  ingredient->toggleEventItem = MakeRow("Row_EventItem", ingredientRoot, 0, 0, false);
  ingredient->iconEventItem = UIBuilder::CreateImage("Icon", ingredientRoot);
  ingredient->actionButtons = MakeActionBar(ingredientRoot);

  // Tab 2: the auto-play settings.
  auto* settings = Child("SettingAuto", root)->AddComponent<SettingAutoPanel>();
  GameObject* settingsRoot = &settings->gameObject();
  settings->sliderUiDistanceFarm = UIBuilder::CreateSlider("DistanceFarm", settingsRoot, {}, 2, 10, 5).slider;
  settings->sliderUiHp = UIBuilder::CreateSlider("Hp", settingsRoot, {}, 0, 100, 0).slider;
  settings->toggleOnOffAuto = UIBuilder::CreateToggle("AutoFarm", settingsRoot);
  settings->toggleUiAttackMob = UIBuilder::CreateToggle("AttackMob", settingsRoot);
  settings->toggleUiWatchAd = UIBuilder::CreateToggle("WatchAd", settingsRoot);
  settings->toggleShield = UIBuilder::CreateToggle("Shield", settingsRoot);
  settings->toggleUseHp = UIBuilder::CreateToggle("UseHp", settingsRoot);
  settings->toggleBackToVillage = UIBuilder::CreateToggle("BackToVillage", settingsRoot);
  settings->buttonSelectIngredident = MakeButton("SelectIngredient", settingsRoot);
  settings->buttonClearSelectIngredident = MakeButton("ClearSelect", settingsRoot);
  settings->buttonBuyAutomationTile = MakeButton("BuyAutomationTile", settingsRoot);
  settings->usePoitionAtHpPercent = UIBuilder::CreateText("UsePoitionAtHpPercent", settingsRoot, "");
  settings->activeShield = Child("ActiveShield", settingsRoot);
  // Parented to activeShield, so the time disappears together with it; activeShield must therefore
  // be created first.
  settings->textTimeActiveShield = UIBuilder::CreateText("Time", settings->activeShield.get(), "");
  settings->distanceFarm = UIBuilder::CreateText("Distance", settingsRoot, "");
  // The ingredient map the farm target is picked on, hidden until the target button opens it.
  GameObject* mapRoot = Child("MapIngredientPanel", settingsRoot);
  auto* map = mapRoot->AddComponent<MapIngredientPanel>();
  map->parent = mapRoot;
  map->map = Child("Map", mapRoot);
  map->ingredients = Child("IngredientMap", map->map.get());
  map->itemIngredient = ObjectSelection::MakeMarker(map->ingredients.get(), "Template");
  // Called once the map, its ingredient layer and the marker template are in place, so that it
  // finds the finished tree.
  map->CachingUIElementType();
  settings->mapIngredientPanel = map;
  window->settingAutoPanel = settings;

  // Tab 3: the merge switches, one row per ingredient with its levels, the event item.
  auto* merge = Child("MergeIngredientAuto", root)->AddComponent<MergeIngredientAutoPanel>();
  GameObject* mergeRoot = &merge->gameObject();
  merge->toggleOnOffAutoMerge = UIBuilder::CreateToggle("AutoMerge", mergeRoot);
  merge->toggleMixIngredient = UIBuilder::CreateToggle("MixIngredient", mergeRoot);
  merge->toggleMixRarity = UIBuilder::CreateToggle("MixRarity", mergeRoot);
  // Unlike on the sell tab, the returned rows are not stored in the panel; they are reachable only
  // as children of mergeRoot. Ten ingredients plus the event item make 11 rows, with 44 toggles
  // and 44 drop-downs.
  for (int32_t id : layout.ingredientIds) MakeRow(RowName(id), mergeRoot, id, id, true);
  MakeRow("Row_EventItem", mergeRoot, 0, 0, true);
  merge->iconEventItem = UIBuilder::CreateImage("Icon", mergeRoot);
  merge->actionButtons = MakeActionBar(mergeRoot);

  // Tab 4: the VIP-package shop in a carousel.
  auto* packages = Child("BuyAuto", root)->AddComponent<BuyAutoPanel>();
  // BuyAutoPanel leaves initOnAwake false, so adding the component does not initialise it before
  // shopUI is assigned below. That matters because its Initialize runs its body only once, even
  // when it finds no shop.
  auto* shop = Child("Shop", &packages->gameObject())->AddComponent<ShopUI>();
  shop->shopId_ = BM::ShopId::VipStat;
  packages->shopUI = shop;
  packages->scroll = Child("Packages", &packages->gameObject())->AddComponent<AutoPackageScrollController>();
  window->buyAutoPanel = packages;

  // All three parameters have the same interface type, so swapped arguments would still compile
  // and would tie drafts to the wrong tabs.
  window->SetListPanels(equipment, ingredient, merge);
  return window;
}
