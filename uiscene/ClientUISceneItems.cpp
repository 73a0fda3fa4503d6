// The item windows of the client's scene that carry panels of their own: the character window with
// its skin-set and equipment-set panels, the collection book, the cosmetic shop with its detail, glow, mannequin and
// toggles, and the shop windows under the names their openers ask for.
#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>

#include "appearance/PreviewCharacterUi.h"
#include "appearance/ui/CosmeticShopView.h"
#include "appearance/ui/EquipmentSetUI.h"
#include "appearance/ui/SkinSetUI.h"
#include "core/utils/StatType.h"
#include "data/model/CurrencyData.h"
#include "data/records/GameDataConfig.h"
#include "data/records/ShopRecords.h"
#include "events/ShopManager.h"
#include "events/ports/ILocalPlayer.h"
#include "events/ports/ISession.h"
#include "hud/windows/CharacterView.h"
#include "hud/windows/MyCharacterInfoView.h"
#include "hud/windows/ProtectionTimeUI.h"
#include "hud/windows/VipInfo.h"
#include "items/ui/CraftView.h"
#include "items/ui/IngredientUI.h"
#include "items/ui/IngredientView.h"
#include "items/ui/InventorySlotUI.h"
#include "items/ui/InventoryView.h"
#include "items/ui/ItemCellInput.h"
#include "items/ui/ItemCraftOutputUI.h"
#include "items/ui/ItemInfoButtonUI.h"
#include "items/ui/ItemInfoUI.h"
#include "items/ui/ItemUI.h"
#include "items/ui/ItemView.h"
#include "items/ui/MergeIngredientView.h"
#include "items/ui/PriceLine.h"
#include "items/ui/ShownWhile.h"
#include "items/ui/StatUI.h"
#include "items/ui/StatUiHolder.h"
#include "market/MarketFilterPanel.h"
#include "market/MarketPlaceItemUi.h"
#include "market/MarketPlaceView.h"
#include "market/ShopUI.h"
#include "market/ShopV2View.h"
#include "market/ShopView.h"
#include "market/WalletView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/media/Resources.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Dropdown.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/LayoutGroup.h"
#include "platform/widgets/Mask.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/RecyclingListView.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Toggle.h"
#include "platform/widgets/UIBuilder.h"
#include "quests/profile/CharacterInfoView.h"
#include "quests/profile/CollectionTabContent.h"
#include "quests/profile/CollectionView.h"
#include "quests/profile/TitleTabContent.h"
#include "social/chat/SocialListView.h"
#include "ui/TabButtonUI.h"
#include "ui/TooltipFAQ.h"
#include "ui/UIElementHost.h"
#include "ui/UIElementType.h"
#include "ui/UIManager.h"
#include "ui/manager/DialogTexts.h"
#include "ui/ports/IUIResourceDatabase.h"
#include "ui/widgets/ArtifactView.h"
#include "ui/widgets/BagUI.h"
#include "ui/widgets/BoxUI.h"
#include "ui/widgets/DialogMappers.h"
#include "ui/widgets/HoldButton.h"
#include "ui/widgets/TabsUI.h"
#include "uiscene/Captions.h"
#include "uiscene/ClientUIScene.h"
#include "uiscene/ClientUISceneWindows.h"
#include "uiscene/HudParts.h"
#include "uiscene/WindowLayout.h"
#include "uiscene/WindowLook.h"
#include "uiscene/WindowParts.h"

namespace client_ui_scene_items {

namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentType;
using platform::GameObject;
using platform::UIBuilder;

// Cells of a bag grid, the inventory's largest; the cells of a currency shop's table.
constexpr int32_t kBagCells = 40;
constexpr int kCurrencyShopCells = 12;
// Stat rows of an item detail.
constexpr int kDetailStatRows = 8;
// Ingredient cells of the craft window: the most a craft level opens.
constexpr int kCraftCells = 12;

GameObject& Rect(const std::string& name, GameObject& parent) {
  return UIBuilder::CreateRect(name, &parent)->gameObject();
}

constexpr platform::Color kSlotColor{0.2f, 0.23f, 0.3f, 1};
constexpr platform::Color kDotColor{0.9f, 0.2f, 0.2f, 1};

using window_layout::Flow;
using window_layout::Role;
using window_layout::Spot;
using window_layout::Table;

// An item cell: its slot, and over it the item's rarity, picture, level and lock mark (shown while
// it holds an item), the slot's lock (while the character cannot use it yet) and its dot.
constexpr Spot kItemCellSpots[] = {
    {.path = "Info", .role = Role::Fill},
    {.path = "Info/Background", .role = Role::Fill},
    {.path = "Info/Icon", .role = Role::Picture},
    {.path = "SlotLock", .role = Role::Picture, .flow = Flow::Over},
    {.path = "Info/LevelShade", .role = Role::Badge},
    {.path = "Info/Level", .role = Role::Badge},
    {.path = "Info/Lock", .role = Role::Mark, .height = 40},
    {.path = "Notify", .role = Role::Mark},
};
constexpr Table kItemCell{.spots = kItemCellSpots, .padding = 10};
constexpr platform::Vector2 kCellSize{114, 114};
constexpr platform::Color kLevelShade{0.05f, 0.06f, 0.09f, 0.6f};

platform::SpriteRef LockSprite() { return platform::Resources::LoadSprite("Sprites/UI/Icons[LockOn]"); }

// An item cell whose tap is its click and a second tap its double click (ItemCellInput).
ItemUI* Cell(GameObject& parent, const std::string& name) {
  GameObject& go = Rect(name, parent);
  auto* slot = go.AddComponent<platform::Image>();
  slot->SetColor(kSlotColor);
  auto* button = go.AddComponent<platform::Button>();
  button->SetTargetGraphic(slot);
  auto* cell = go.AddComponent<ItemUI>();
  GameObject& info = Rect("Info", go);
  cell->canvasItemInfo = info.AddComponent<platform::CanvasGroup>();
  cell->bg = UIBuilder::CreateImage("Background", &info);
  cell->icon = UIBuilder::CreateImage("Icon", &info);
  // The level stands on a dark shade: the white figure stays readable on a light rarity.
  platform::Image* shade = UIBuilder::CreateImage("LevelShade", &info);
  shade->SetColor(kLevelShade);
  cell->level = UIBuilder::CreateText("Level", &info, "");
  platform::Image* lock = UIBuilder::CreateImage("Lock", &info, {}, LockSprite());
  cell->isLockSceneObject = platform::Ref<GameObject>(&lock->gameObject());
  lock->gameObject().SetActive(false);
  platform::Image* slotLock = UIBuilder::CreateImage("SlotLock", &go, {}, LockSprite());
  cell->iconLockSlot = platform::Ref<GameObject>(&slotLock->gameObject());
  slotLock->gameObject().SetActive(false);
  platform::Image* dot = UIBuilder::CreateImage("Notify", &go);
  dot->SetColor(kDotColor);
  cell->notifySceneObject = platform::Ref<GameObject>(&dot->gameObject());
  dot->gameObject().SetActive(false);
  for (platform::Image* part : {cell->bg.get(), cell->icon.get(), shade, lock, slotLock, dot})
    part->SetRaycastTarget(false);
  go.AddComponent<ItemCellInput>()->Bind();
  window_layout::PlaceNow(go, kItemCell, kCellSize);
  return cell;
}

// A grid of `slots` cells cloned from one template cell when it initialises, in a scroll view
// ("<name>/Scroll", a Grid spot of its window's table).
IngredientUI* Grid(GameObject& parent, const std::string& name, int32_t slots) {
  GameObject& go = Rect(name, parent);
  auto* grid = go.AddComponent<IngredientUI>();
  grid->numberSlotConfig = slots;
  grid->fadeGroup = go.AddComponent<platform::CanvasGroup>();
  const platform::ScrollView scroll = UIBuilder::CreateScrollView("Scroll", &go, platform::RectPlacement::Stretch(), 0);
  grid->itemUIs.emplace_back(Cell(scroll.content->gameObject(), "ItemUI"));
  return grid;
}

// A tab button with its own button widget; its label is its caption, from its window's table.
TabButtonUI* TabButton(GameObject& parent, const std::string& name) {
  platform::Button* button = WindowParts::MakeButton(name, parent);
  auto* tab = button->gameObject().AddComponent<TabButtonUI>();
  tab->AutoSet();
  return tab;
}

// An item's card: its picture on its rarity's colour and its name, its rarity and level, its maker,
// its description and its stats in two columns.
constexpr Spot kStatRowSpots[] = {
    {.path = "Icon", .role = Role::Icon, .height = 44, .width = 44},
    {.path = "Value", .role = Role::Label, .flow = Flow::Beside},
};
constexpr Table kStatRow{.spots = kStatRowSpots, .padding = 4};
// A character's stat row: the same with its help mark.
constexpr Spot kStatHelpRowSpots[] = {
    {.path = "Icon", .role = Role::Icon, .height = 44, .width = 44},
    {.path = "Value", .role = Role::Label, .flow = Flow::Beside},
    {.path = "Help", .role = Role::Caption, .width = 36, .flow = Flow::Beside},
};
constexpr Table kStatHelpRow{.spots = kStatHelpRowSpots, .padding = 4};
constexpr Spot kPortraitSpots[] = {{.path = "Icon", .role = Role::Picture}};
constexpr Table kPortrait{.spots = kPortraitSpots, .padding = 12};
constexpr Spot kCardSpots[] = {
    {.path = "Portrait", .role = Role::Group, .height = 170, .width = 170, .inner = &kPortrait},
    {.path = "Name", .role = Role::Heading, .height = 170, .flow = Flow::Beside},
    {.path = "Rarity", .role = Role::Label},
    {.path = "LevelNumber", .role = Role::Value, .flow = Flow::Beside},
    {.path = "Level", .role = Role::Label},
    {.path = "MadeBy", .role = Role::Value, .flow = Flow::Beside},
    // Three lines of description, then the stats straight under it, from the top of what is left.
    {.path = "Description", .role = Role::Text, .height = 112},
    {.path = "Stats", .role = Role::Grid, .height = -1, .inner = &kStatRow, .cell = {420, 56}},
};
constexpr Table kCard{.spots = kCardSpots, .padding = 0};
// A detail of a panel's own: the card, and its close button.
constexpr Spot kItemDetailSpots[] = {
    {.path = "ItemInfoUI", .role = Role::Group, .inner = &kCard},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose},
};
constexpr Table kItemDetail{.spots = kItemDetailSpots};

// The item's card under `go`; each part listed where the card looks it up.
ItemInfoUI* BuildCard(GameObject& go) {
  GameObject& card = Rect("ItemInfoUI", go);
  auto* info = card.AddComponent<ItemInfoUI>();
  WindowParts parts(*card.AddComponent<UIElementHost>(), card);
  info->uiElementHost = &parts.host;
  GameObject& portrait = Rect("Portrait", card);
  info->iconBg = portrait.AddComponent<platform::Image>();
  parts.host.AddImage(info->iconBg.get(), UIElementType::Background);
  info->icon = parts.Image(UIElementType::Icon, "Icon", &portrait);
  info->equipmentName = UIBuilder::CreateText("Name", &card, "");
  info->rarity = parts.Text(UIElementType::Rarity, "Rarity");
  info->levelNumber = parts.Text(UIElementType::LevelNumber, "LevelNumber");
  info->level = parts.Text(UIElementType::LevelText, "Level");
  info->madeBy = parts.Text(UIElementType::MadeBy, "MadeBy");
  info->description = parts.Text(UIElementType::Description, "Description");
  // The stat rows the card fills in order.
  GameObject& stats = Rect("Stats", card);
  for (int i = 0; i < kDetailStatRows; ++i) {
    GameObject& row = Rect("StatUI" + std::to_string(i), stats);
    auto* stat = row.AddComponent<StatUI>();
    stat->icon = UIBuilder::CreateImage("Icon", &row);
    stat->value = UIBuilder::CreateText("Value", &row, "");
  }
  return info;
}

// The card with its lock mark, on the detail window's own object.
void BuildItemCard(ItemView& view) {
  view.itemInfoUi = BuildCard(view.gameObject());
  GameObject& go = view.gameObject();
  view.lockEquipmentIcon = UIBuilder::CreateImage("Lock", &go);
  view.uiElementHost->AddImage(view.lockEquipmentIcon.get(), UIElementType::LockIcon);
}

// An item detail of a panel's own, beside the bag's: the item's card and stats, without the bag's
// action buttons (the panel brings its own), and a button back to the panel.
ItemView* Detail(GameObject& parent, const std::string& name) {
  GameObject& go = UIBuilder::CreateRect(name, &parent, platform::RectPlacement::Stretch())->gameObject();
  auto* host = go.AddComponent<UIElementHost>();
  auto* view = go.AddComponent<ItemView>();
  view->uiElementHost = host;
  view->FadeGroup = go.AddComponent<platform::CanvasGroup>();
  BuildItemCard(*view);
  BindToWindow(WindowParts::MakeButton("Close", go)->onClick, *view, &ItemView::Close);
  return view;
}

// A mannequin: the preview body with its name labels, and the picture of its lab filling its
// rectangle.
PreviewCharacterUi* Mannequin(GameObject& parent, const std::string& name) {
  GameObject& go = Rect(name, parent);
  auto* preview = go.AddComponent<PreviewCharacterUi>();
  client_ui_scene_windows::PreviewPicture(*preview, go);
  GameObject& title = Rect("Title", go);
  preview->titleAnchor = platform::Ref<GameObject>(&title);
  preview->playerNameText = UIBuilder::CreateText("PlayerName", &title, "");
  preview->clanNameText = UIBuilder::CreateText("ClanName", &title, "");
  preview->titleText = UIBuilder::CreateText("TitleText", &title, "");
  return preview;
}

// A character's stat rows. A tap on a row (its help mark at its right end) opens the stat's
// tooltip beside it: the tooltip looks at the topmost part under the finger, so the row's faint
// backing is what a tap hits and its icon, value and mark let it through.
StatUiHolder* Stats(GameObject& parent) {
  GameObject& go = Rect("StatUiHolder", parent);
  auto* holder = go.AddComponent<StatUiHolder>();
  const auto row = [&](BM::StatType type) {
    return client_ui_scene_windows::BuildStatRow(go, type,
                                                 std::string("Stat") + std::to_string(static_cast<int>(type)));
  };
  // The health row comes first: the holder sums it apart from the others.
  for (BM::StatType type :
       {BM::StatType::Health, BM::StatType::Damage, BM::StatType::Speed, BM::StatType::Defense, BM::StatType::Critical})
    holder->statUIs.emplace_back(row(type));
  holder->hitSpeed = row(BM::StatType::HitSpeed);
  return holder;
}

ItemCraftOutputUI* CraftOutput(GameObject& parent) {
  GameObject& go = Rect("ItemCraftOutputUI", parent);
  auto* output = go.AddComponent<ItemCraftOutputUI>();
  auto* host = go.AddComponent<UIElementHost>();
  output->uIElementHost = host;
  GameObject& icon = Rect("Icon", go);
  host->AddSceneObject(&icon, UIElementType::Icon);
  // The picture shows once the output's item gives it one, the backing once it gives its colour.
  auto* picture = icon.AddComponent<platform::Image>();
  picture->SetDrawnEmpty(false);
  host->AddImage(picture, UIElementType::Icon);
  platform::Image* background = UIBuilder::CreateImage("Background", &go);
  background->SetColor({0, 0, 0, 0});
  host->AddImage(background, UIElementType::Background);
  return output;
}

// A tab bar "<name>" under `parent`: its buttons ("<name>/Buttons/<button>") over its pages
// ("<name>/Pages/<button>"), page i shown while button i is picked; `shown` runs once a tab shows.
TabsUI* PanelTabs(GameObject& parent, const std::string& name, std::initializer_list<const char*> buttons,
                  std::function<void(int)> shown) {
  GameObject& go = *GameObject::Create(name, &parent);
  go.SetActive(false);
  auto* tabs = go.AddComponent<TabsUI>();
  // Bound at once: a bar on a page not shown yet would wake only with its page.
  tabs->initOnAwake = false;
  tabs->parentButton = UIBuilder::CreateRect("Buttons", &go);
  tabs->parentContent = UIBuilder::CreateRect("Pages", &go);
  for (const char* button : buttons) {
    tabs->buttons.emplace_back(TabButton(tabs->parentButton->gameObject(), button));
    Rect(button, tabs->parentContent->gameObject());
  }
  tabs->OnTabChangeCompleted.AddListener(std::move(shown));
  go.SetActive(true);
  tabs->Initialize();
  return tabs;
}

// The three saved sets as tabs over one set view of typed slots, the save buttons, the preview with
// its stats and animation buttons, the detail with its put-in and take-out buttons, and the bag side.
EquipmentSetUI* EquipmentSetPanel(GameObject& parent) {
  GameObject& go = Rect("EquipmentSetUI", parent);
  auto* panel = go.AddComponent<EquipmentSetUI>();
  GameObject& tabsObject = *GameObject::Create("SetTabs", &go);
  tabsObject.SetActive(false);
  auto* tabs = tabsObject.AddComponent<TabsUI>();
  tabs->initOnAwake = false;
  // One set view serves the three tabs.
  tabs->isMultitab = false;
  tabs->parentButton = UIBuilder::CreateRect("Buttons", &tabsObject);
  tabs->parentContent = UIBuilder::CreateRect("Contents", &tabsObject);
  for (int i = 0; i < EquipmentSetUI::kSets; ++i)
    tabs->buttons.emplace_back(TabButton(tabs->parentButton->gameObject(), "Set" + std::to_string(i + 1)));
  GameObject& setView = Rect("SetView", tabs->parentContent->gameObject());
  tabsObject.SetActive(true);
  panel->equipmentSetTabs = tabs;
  static constexpr EquipmentType kSlotTypes[] = {
      EquipmentType::Helmet,      EquipmentType::Cloth,    EquipmentType::Boot,     EquipmentType::Back,
      EquipmentType::Weapons,     EquipmentType::Horse,    EquipmentType::Pet,      EquipmentType::Artifact,
      EquipmentType::SkinAttack,  EquipmentType::SkinRun,  EquipmentType::SkinIdle, EquipmentType::SkinRunPet,
      EquipmentType::SkinIdlePet, EquipmentType::SkinHorse};
  for (EquipmentType type : kSlotTypes)
    panel->setSlots.push_back({Cell(setView, "Slot" + std::to_string(static_cast<int>(type))), type});
  for (int i = 0; i < EquipmentSetUI::kSets; ++i)
    panel->saveButtons[static_cast<std::size_t>(i)] = TabButton(go, "Save" + std::to_string(i + 1));

  GameObject& preview = Rect("Preview", go);
  panel->equipmentSetPreview = Mannequin(preview, "EquipmentSetPreview");
  panel->statUiHolder = Stats(preview);
  panel->itemCraftOutputUI = CraftOutput(preview);
  panel->previewSkinHorseAttack = UIBuilder::CreateButton("HorseAttack", &preview);
  panel->previewSkinHorseRun = UIBuilder::CreateButton("HorseRun", &preview);
  panel->previewSkinHorseIdle = UIBuilder::CreateButton("HorseIdle", &preview);
  panel->previewSkinPetRun = UIBuilder::CreateButton("PetRun", &preview);
  panel->previewSkinPetIdle = UIBuilder::CreateButton("PetIdle", &preview);

  ItemView* detail = Detail(go, "ItemView");
  panel->itemView = detail;
  panel->useButton = UIBuilder::CreateButton("PutIn", &detail->gameObject());
  panel->useButtonText = UIBuilder::CreateText("Text", &panel->useButton->gameObject(), "");
  panel->sellButton = UIBuilder::CreateButton("TakeOut", &detail->gameObject());
  panel->textCollection = UIBuilder::CreateText("Collection", &detail->gameObject(), "");

  // The bag side's two tabs: the worn base equipment over the bag at its largest, and the six
  // collection kinds, each tab of kinds over its grid; a shown tab loads its items.
  GameObject& bag = Rect("Bag", go);
  const platform::Ref<EquipmentSetUI> self(panel);
  TabsUI* bagTabs = PanelTabs(bag, "Tabs", {"Equipment", "Collection"}, [self](int index) {
    if (EquipmentSetUI* p = self.get()) p->OnBagTabChangeCompleted(index);
  });
  GameObject& equipment = bagTabs->parentContent->transform().GetChild(0)->gameObject();
  panel->equippedUI = Grid(equipment, "Equipped", 8);
  panel->inventoryUI = Grid(equipment, "Inventory", kBagCells);
  GameObject& collection = bagTabs->parentContent->transform().GetChild(1)->gameObject();
  TabsUI* kinds =
      PanelTabs(collection, "Kinds", {"Kind0", "Kind1", "Kind2", "Kind3", "Kind4", "Kind5"}, [self](int index) {
        if (EquipmentSetUI* p = self.get()) p->OnCollectionTabChangeCompleted(index);
      });
  for (std::size_t i = 0; i < panel->collectionGrids.size(); ++i)
    panel->collectionGrids[i] = Grid(kinds->parentContent->transform().GetChild(static_cast<int>(i))->gameObject(),
                                     "Collection" + std::to_string(i), 40);
  return panel;
}

// Under the shown skin set while none of its slots holds a skin: what the empty squares are for.
class EmptySkinSetHint : public platform::Component {
 public:
  platform::Ref<SkinSetUI> panel;
  platform::Ref<GameObject> hint;

 protected:
  void LateUpdate() override {
    const SkinSetUI* shown = panel.get();
    GameObject* line = hint.get();
    if (!shown || !line) return;
    const std::size_t set = shown->currentActiveSetIndex == 1 ? 1 : 0;
    const auto& slots = shown->skinSetSlots[set];
    const bool empty = std::none_of(slots.begin(), slots.end(), [](const SkinSetUI::Slot& slot) {
      const ItemUI* cell = slot.cell.get();
      return cell && cell->Cache;
    });
    if (line->activeSelf() != empty) line->SetActive(empty);
  }
};

// The two skin sets, one view each with a slot per skin kind, the set buttons, the apply button,
// the detail with its lock and use buttons, and the picker of the bag's skins.
SkinSetUI* SkinSetPanel(GameObject& parent) {
  GameObject& go = Rect("SkinSetUI", parent);
  auto* panel = go.AddComponent<SkinSetUI>();
  panel->btnSet1 = UIBuilder::CreateButton("Set1", &go);
  panel->btnSet2 = UIBuilder::CreateButton("Set2", &go);
  panel->btnApply = UIBuilder::CreateButton("Apply", &go);
  panel->activeIndicator1 = platform::Ref<GameObject>(GameObject::Create("Active", &panel->btnSet1->gameObject()));
  panel->activeIndicator2 = platform::Ref<GameObject>(GameObject::Create("Active", &panel->btnSet2->gameObject()));
  panel->border = platform::Ref<GameObject>(GameObject::Create("Border", &go));
  for (std::size_t set = 0; set < panel->skinSetSlots.size(); ++set) {
    GameObject& view = Rect("SkinSet" + std::to_string(set + 1), go);
    panel->skinSetViews[set] = platform::Ref<GameObject>(&view);
    for (EquipmentType type : {EquipmentType::Hair, EquipmentType::FaceHair, EquipmentType::Eye, EquipmentType::Body})
      panel->skinSetSlots[set].push_back({Cell(view, "Skin" + std::to_string(static_cast<int>(type))), type});
  }
  platform::Text* emptyHint = UIBuilder::CreateText("EmptyHint", &go, "");
  emptyHint->SetRaycastTarget(false);
  auto* watch = go.AddComponent<EmptySkinSetHint>();
  watch->panel = panel;
  watch->hint = platform::Ref<GameObject>(&emptyHint->gameObject());
  ItemView* detail = Detail(go, "SkinItemView");
  panel->itemView = detail;
  panel->btnItemViewUseItem = UIBuilder::CreateButton("UseItem", &detail->gameObject());
  GameObject& picker = Rect("SkinInventory", go);
  panel->objSkinInventoryPanel = platform::Ref<GameObject>(&picker);
  panel->btnClosePanel = UIBuilder::CreateButton("Close", &picker);
  panel->txtSetNumber = UIBuilder::CreateText("SetNumber", &picker, "");
  panel->inventoryUI = Grid(picker, "Inventory", kBagCells);
  return panel;
}

// One candidate of a roll: its pictures, name, season help and its exchange and preview buttons.
SkinRollResultUI* RollResult(GameObject& parent, const std::string& name) {
  GameObject& go = Rect(name, parent);
  auto* cell = go.AddComponent<SkinRollResultUI>();
  cell->iconSkin = UIBuilder::CreateImage("Icon", &go);
  cell->iconSeasonType = UIBuilder::CreateImage("Season", &go);
  // A tap on the season icon shows the season's help page.
  cell->tooltipFAQ = cell->iconSeasonType->gameObject().AddComponent<TooltipFAQ>();
  cell->raritySkin = UIBuilder::CreateImage("Rarity", &go);
  cell->nameSkin = UIBuilder::CreateText("Name", &go, "");
  cell->exchangeButton = UIBuilder::CreateButton("Exchange", &go);
  cell->watchButton = UIBuilder::CreateButton("Watch", &go);
  return cell;
}

// A box cell: its rarity band, its title over its picture, its description, its price and its buy
// button.
constexpr Spot kBoxSpots[] = {
    // The rarity's colour as a band over the box's dark plate, under which its texts read.
    {.path = "Background", .role = Role::Group, .height = 12},
    // A box's name may take two lines.
    {.path = "Title", .role = Role::Caption, .height = 80},
    {.path = "Icon", .role = Role::Picture},
    {.path = "Description", .role = Role::Text, .height = 72},
    {.path = "IconCost", .role = Role::Icon, .height = 48, .width = 48},
    {.path = "Price", .role = Role::Label, .height = 48, .flow = Flow::Beside},
    {.path = "Buy", .role = Role::Button, .caption = caption::kBuy},
};
constexpr Table kBox{.spots = kBoxSpots, .padding = 10};
// High enough that the picture of what the box sells reads at a glance beside its texts.
constexpr platform::Vector2 kBoxSize{310, 560};

// A box cell with its price, title, picture and buy button.
BoxUI* Box(GameObject& parent, const std::string& name, bool buysWithQMCoin = false) {
  GameObject& go = Rect(name, parent);
  go.AddComponent<platform::Image>()->SetColor(kSlotColor);
  auto* box = go.AddComponent<BoxUI>();
  box->background = UIBuilder::CreateImage("Background", &go);
  box->icon = UIBuilder::CreateImage("Icon", &go);
  box->iconCost = UIBuilder::CreateImage("IconCost", &go);
  box->price = UIBuilder::CreateText("Price", &go, "");
  box->title = UIBuilder::CreateText("Title", &go, "");
  box->description = UIBuilder::CreateText("Description", &go, "");
  box->buttonBuy = UIBuilder::CreateButton("Buy", &go);
  box->buysWithQMCoin = buysWithQMCoin;
  box->BindBuyButton();
  UIBuilder::CreateText("Text", &box->buttonBuy->gameObject(), "", platform::RectPlacement::Stretch());
  window_layout::PlaceNow(go, kBox, kBoxSize);
  return box;
}

// A shop list of one shop: its loading cover, its content and the template its cells are copied from.
ShopUI* ShopList(GameObject& parent, BM::ShopId shopId) {
  GameObject& go = Rect("ShopUI", parent);
  go.SetActive(false);
  auto* list = go.AddComponent<ShopUI>();
  list->shopId_ = shopId;
  auto* host = go.AddComponent<UIElementHost>();
  list->uiMono = host;
  GameObject& loading = Rect("Loading", go);
  host->AddCanvasGroup(loading.AddComponent<platform::CanvasGroup>(), UIElementType::Loading);
  GameObject& content = Rect("Content", go);
  host->AddCanvasGroup(content.AddComponent<platform::CanvasGroup>(), UIElementType::Label);
  const platform::ScrollView cells =
      UIBuilder::CreateScrollView("Scroll", &content, platform::RectPlacement::Stretch(), 0);
  list->boxUIShopContainer = platform::Ref<GameObject>(&cells.content->gameObject());
  BoxUI* templateCell = Box(content, "Template");
  templateCell->gameObject().SetActive(false);
  list->templateCell = templateCell;
  go.SetActive(true);
  return list;
}

// The two-tab bag beside a window's own content: the inventory and the ingredients, one list each,
// shown in turn by the tab bar.
BagUI* Bag(GameObject& parent) {
  GameObject& go = Rect("BagUI", parent);
  auto* bag = go.AddComponent<BagUI>();
  GameObject& tabsObject = *GameObject::Create("Tabs", &go);
  tabsObject.SetActive(false);
  auto* tabs = tabsObject.AddComponent<TabsUI>();
  tabs->initOnAwake = false;
  // The bag switches its two lists itself: one content serves both tabs.
  tabs->isMultitab = false;
  tabs->parentButton = UIBuilder::CreateRect("Buttons", &tabsObject);
  tabs->parentContent = UIBuilder::CreateRect("Contents", &tabsObject);
  for (const char* tab : {"Bag.Inventory", "Bag.Ingredient"})
    tabs->buttons.emplace_back(TabButton(tabs->parentButton->gameObject(), tab));
  GameObject& lists = Rect("Lists", tabs->parentContent->gameObject());
  tabsObject.SetActive(true);
  bag->tabsUI = tabs;
  bag->inventoryUI = Grid(lists, "Inventory", kBagCells);
  bag->ingredientUI = Grid(lists, "Ingredient", kBagCells);
  return bag;
}

}  // namespace client_ui_scene_items

namespace client_ui_scene_windows {

namespace {

using platform::GameObject;
using window_layout::Flow;
using window_layout::Role;
using window_layout::Spot;
using window_layout::Table;

// The item detail window: the card, the head piece's hide button and the lock mark, the actions,
// and the way back.
constexpr Spot kItemButtonsSpots[] = {
    {.path = "UseItem", .role = Role::Button},
    {.path = "Sell", .role = Role::Button, .flow = Flow::Beside},
    {.path = "Upgrade", .role = Role::Button, .flow = Flow::Beside},
    {.path = "LockItem", .role = Role::Button, .caption = caption::kLock, .flow = Flow::Beside},
};
constexpr Table kItemButtons{.spots = kItemButtonsSpots, .padding = 0};
constexpr Spot kPriceIconSpots[] = {{.path = "Icon", .role = Role::Icon, .height = 56, .width = 56}};
constexpr Table kPriceIcon{.spots = kPriceIconSpots, .padding = 12};
constexpr platform::Vector2 kPricedButtonSize{230, 104};
constexpr Spot kItemWindowSpots[] = {
    {.path = "ItemInfoUI", .role = Role::Group, .inner = &client_ui_scene_items::kCard},
    {.path = "HidenVisual", .role = Role::Button, .width = -1, .flow = Flow::Column},
    {.path = "Lock", .role = Role::Icon, .width = 90, .flow = Flow::Beside},
    {.path = "ItemInfoButtonUI", .role = Role::Group, .height = 104, .inner = &kItemButtons},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose},
};
// In landscape the panel stands between the HUD's side columns (the stats on the left, the
// server and time on the right), which stay readable beside it.
constexpr Table kItemWindow{.spots = kItemWindowSpots, .panel = {1000, 1450}, .landscape = {1280, 980}};

// The bag strip at the bottom of the screen, over the HUD's function row: a row of cells for each
// eight the character may carry, growing upwards, each row's arrivals flown into a look-alike layer.
constexpr Spot kBagRowSpots[] = {
    {.path = "Main", .role = Role::Grid, .cell = client_ui_scene_items::kCellSize},
    {.path = "Tween", .role = Role::Grid, .flow = Flow::Over, .cell = client_ui_scene_items::kCellSize},
};
constexpr Table kBagRow{.spots = kBagRowSpots, .padding = 6};
// Landscape: the cells a little smaller, so that a row of eight stands between the HUD's columns.
constexpr platform::Vector2 kBagCellTurned{104, 104};
constexpr Spot kBagRowTurnedSpots[] = {
    {.path = "Main", .role = Role::Grid, .cell = kBagCellTurned},
    {.path = "Tween", .role = Role::Grid, .flow = Flow::Over, .cell = kBagCellTurned},
};
constexpr Table kBagRowTurned{.spots = kBagRowTurnedSpots, .padding = 6};
constexpr float kBagRowHeight = 128;
constexpr int kBagRows = 5;
constexpr float kBagHeight = kBagRows * (kBagRowHeight + 12);
constexpr float kOuterPadding = 28;  // the placer's padding round a table without a panel
constexpr float kPlacerGap = 14;     // between the placer's rows, and between the parts of a row
constexpr float kListInset = 16;     // a list's rows from its left and bottom edges
// In landscape the bottom rows of the HUD run across the whole screen: the strip stands above them
// between the HUD's side columns, under the character, as wide as a row of eight cells.
constexpr float kBagWidthTurned = 8 * (kBagCellTurned.x + 12) + 2;
constexpr Spot kInventoryTurnedSpots[] = {
    {.role = Role::Gap, .height = -1},
    // Past the event widgets, which stand in the HUD's column as a list's rows do in theirs.
    {.role = Role::Gap, .height = kBagHeight, .width = hud_parts::kLeftColumnWidthTurned - 4},
    {.path = "Bag",
     .role = Role::List,
     .height = kBagHeight,
     .width = kBagWidthTurned,
     .flow = Flow::Beside,
     .inner = &kBagRowTurned,
     .cell = {0, kBagRowHeight}},
    {.role = Role::Gap, .flow = Flow::Beside},
    {.role = Role::Gap, .height = 2 * hud_parts::kBottomRowHeight - 10 + kListInset},
};
constexpr Table kInventoryTurned{.spots = kInventoryTurnedSpots, .padding = 0};
constexpr Spot kInventorySpots[] = {
    {.role = Role::Gap, .height = -1},
    {.path = "Bag", .role = Role::List, .height = kBagHeight, .inner = &kBagRow, .cell = {0, kBagRowHeight}},
    {.role = Role::Gap, .height = 176},  // over the HUD's function row and its captions
};
constexpr Table kInventory{.spots = kInventorySpots, .turned = &kInventoryTurned};

// The ingredient bag: a panel in the upper part of the screen with its grid, the button that makes
// it taller or shorter, and the detail of the ingredient tapped over it.
constexpr Spot kIngredientGridSpots[] = {
    {.path = "Ingredients/Scroll", .role = Role::Grid, .cell = client_ui_scene_items::kCellSize},
};
constexpr Table kIngredientGrid{.spots = kIngredientGridSpots, .padding = 0};
constexpr Spot kIngredientPanelSpots[] = {
    {.path = "Title", .role = Role::Title, .caption = caption::kIngredientBag},
    {.path = "Extend", .role = Role::Button, .caption = caption::kResize, .width = 220, .flow = Flow::Beside},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose, .width = 200, .flow = Flow::Beside},
    {.path = "Bag", .role = Role::Group, .inner = &kIngredientGrid},
    {.path = "ItemView", .role = Role::Sheet, .inner = &client_ui_scene_items::kItemDetail},
};
constexpr Table kIngredientPanel{.spots = kIngredientPanelSpots};
constexpr Spot kIngredientSpots[] = {
    {.path = "Panel", .role = Role::Panel, .height = -3, .inner = &kIngredientPanel},
    {.role = Role::Gap, .height = -1},
};
constexpr Table kIngredientWindow{.spots = kIngredientSpots};

// The worn items beside the character: the armour in a column on its left, the weapon, mounts and
// artifact in one on its right, both between the HUD's side columns (over neither the event widgets
// nor the buttons), under its walk banners and over its chat line. In landscape the screen is too
// low beside the bag strip for the cells of portrait: smaller ones stand in two columns right of the
// character, between the HUD's top bar and the strip.
constexpr float kWornHeight = 4 * 114 + 3 * 12;
constexpr platform::Vector2 kWornCellTurned{104, 104};
constexpr float kWornHeightTurned = 4 * kWornCellTurned.y + 3 * 12;
constexpr Spot kWornTurnedSpots[] = {
    {.role = Role::Gap, .height = hud_parts::kTopBarHeightTurned + 12 - kPlacerGap},
    {.role = Role::Gap, .height = kWornHeightTurned},
    {.path = "Left",
     .role = Role::Grid,
     .height = kWornHeightTurned,
     .width = kWornCellTurned.x + 6,
     .flow = Flow::Beside,
     .cell = kWornCellTurned},
    {.path = "Right",
     .role = Role::Grid,
     .height = kWornHeightTurned,
     .width = kWornCellTurned.x + 6,
     .flow = Flow::Beside,
     .cell = kWornCellTurned},
    {.role = Role::Gap, .height = kWornHeightTurned, .width = hud_parts::kRightColumnWidth + 20, .flow = Flow::Beside},
    {.role = Role::Gap, .height = -1},
};
constexpr Table kWornTurned{.spots = kWornTurnedSpots, .padding = 0};
constexpr Spot kWornSpots[] = {
    {.role = Role::Gap, .height = -1},
    {.role = Role::Gap, .height = kWornHeight, .width = hud_parts::kLeftColumnWidth - kOuterPadding + 20},
    {.path = "Left",
     .role = Role::Grid,
     .height = kWornHeight,
     .width = 120,
     .flow = Flow::Beside,
     .cell = client_ui_scene_items::kCellSize},
    {.role = Role::Gap, .flow = Flow::Beside},
    {.path = "Right",
     .role = Role::Grid,
     .height = kWornHeight,
     .width = 120,
     .flow = Flow::Beside,
     .cell = client_ui_scene_items::kCellSize},
    {.role = Role::Gap,
     .height = kWornHeight,
     .width = hud_parts::kRightColumnWidth - kOuterPadding + 20,
     .flow = Flow::Beside},
    {.role = Role::Gap, .height = -1.3f},
};
constexpr Table kWorn{.spots = kWornSpots, .turned = &kWornTurned};

}  // namespace

// The worn items' slot table: the armour in the left column, the weapon, mounts and artifact in the
// right one.
void BuildWornCells(CharacterView& view) {
  using client_ui_scene_items::Cell;
  using client_ui_scene_items::Rect;
  using platform::GameObject;
  using E = KDR::DataModels::BaseModels::EquipmentType;
  GameObject& left = Rect("Left", view.gameObject());
  GameObject& right = Rect("Right", view.gameObject());
  view.left = left.GetComponent<platform::RectTransform>();
  view.right = right.GetComponent<platform::RectTransform>();
  static constexpr std::pair<E, const char*> kLeft[] = {
      {E::Helmet, "Helmet"}, {E::Cloth, "Cloth"}, {E::Boot, "Boot"}, {E::Back, "Back"}};
  static constexpr std::pair<E, const char*> kRight[] = {
      {E::Weapons, "Weapons"}, {E::Horse, "Horse"}, {E::Pet, "Pet"}, {E::Artifact, "Artifact"}};
  for (const auto& [slots, side] : {std::pair{std::span(kLeft), &left}, std::pair{std::span(kRight), &right}})
    for (const auto& [type, name] : slots)
      view.itemUiTypes.push_back({name, platform::Ref<platform::Component>(Cell(*side, name)), type});
}

void BuildParts(CharacterView& view) {
  BuildWornCells(view);
  window_layout::Place(view.gameObject(), kWorn);
}

namespace {

// The vault: its three tabs over their lists of slot rows, the tapped item's card and what can be
// done with it, the bag to put in from, and the listing panel that slides down over the card.
constexpr Spot kVaultTabsSpots[] = {
    {.path = "Equipment", .role = Role::Button, .caption = caption::kEquipment},
    {.path = "Ingredient", .role = Role::Button, .caption = caption::kIngredientBag},
    {.path = "Protected", .role = Role::Button, .caption = caption::kProtectedItems},
};
constexpr Table kVaultTabs{.spots = kVaultTabsSpots, .padding = 0};
constexpr Spot kVaultListsSpots[] = {
    {.path = "Equipment", .role = Role::Group, .height = -1},
    {.path = "Ingredient", .role = Role::Group, .flow = Flow::Over},
    {.path = "Protected", .role = Role::Group, .flow = Flow::Over},
};
constexpr Table kVaultLists{.spots = kVaultListsSpots, .padding = 0};
// A compact card: its stats three to a row.
constexpr Spot kVaultCardSpots[] = {
    {.path = "Portrait", .role = Role::Group, .height = 140, .width = 140, .inner = &client_ui_scene_items::kPortrait},
    {.path = "Name", .role = Role::Heading, .height = 140, .flow = Flow::Beside},
    {.path = "Rarity", .role = Role::Label},
    {.path = "LevelNumber", .role = Role::Value, .flow = Flow::Beside},
    {.path = "Level", .role = Role::Label},
    {.path = "MadeBy", .role = Role::Value, .flow = Flow::Beside},
    {.path = "Description", .role = Role::Text},
    {.path = "Stats",
     .role = Role::Grid,
     .height = 3 * 56 + 2 * 12,
     .inner = &client_ui_scene_items::kStatRow,
     .cell = {290, 56}},
};
constexpr Table kVaultCard{.spots = kVaultCardSpots, .padding = 0};
constexpr float kVaultCardHeight = 560;
constexpr Spot kBagTabsSpots[] = {
    {.path = "Bag.Inventory", .role = Role::Button, .caption = caption::kBag},
    {.path = "Bag.Ingredient", .role = Role::Button, .caption = caption::kIngredientBag},
};
constexpr Table kBagTabs{.spots = kBagTabsSpots, .padding = 0};
constexpr Spot kBagSideSpots[] = {
    {.path = "Tabs/Buttons", .role = Role::Tabs, .inner = &kBagTabs},
    {.path = "Tabs/Contents/Lists/Inventory/Scroll",
     .role = Role::Grid,
     .height = -1,
     .cell = client_ui_scene_items::kCellSize},
    {.path = "Tabs/Contents/Lists/Ingredient/Scroll",
     .role = Role::Grid,
     .flow = Flow::Over,
     .cell = client_ui_scene_items::kCellSize},
};
constexpr Table kBagSide{.spots = kBagSideSpots, .padding = 0};
// The chosen bag item's lock: its caption and the switch that shows whether it is locked, the
// whole row one tap.
constexpr Spot kLockSwitchSpots[] = {
    {.path = "Label", .role = Role::Label, .caption = caption::kLock, .height = -1},
    {.path = "Switch", .role = Role::Toggle, .width = 80, .flow = Flow::Beside},
};
constexpr Table kLockSwitch{.spots = kLockSwitchSpots, .padding = 0};
constexpr Spot kVaultSpots[] = {
    {.path = "Title", .role = Role::Title, .caption = caption::kVault},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose, .width = 200, .flow = Flow::Beside},
    {.path = "Name", .role = Role::Label},
    // The vault's address is long: it may take two lines.
    {.path = "Address", .role = Role::Text, .height = 80},
    {.path = "Tabs/Buttons", .role = Role::Tabs, .inner = &kVaultTabs},
    {.path = "Lists", .role = Role::Group, .height = -1, .inner = &kVaultLists},
    {.path = "Tips", .role = Role::Text, .height = 80},
    {.path = "ItemInfoUI", .role = Role::Group, .height = kVaultCardHeight, .flow = Flow::Column, .inner = &kVaultCard},
    {.path = "MarketSlot", .role = Role::Group, .flow = Flow::Over},
    {.path = "Actions/Push", .role = Role::Button},
    {.path = "Lock", .role = Role::Group, .flow = Flow::Beside, .inner = &kLockSwitch},
    {.path = "Actions/Market", .role = Role::Button, .caption = WalletView::ListingTitleDialog},
    {.path = "Actions/Friend", .role = Role::Button, .caption = WalletView::GiftTitleDialog, .flow = Flow::Beside},
    {.path = "Actions/GoToMarket", .role = Role::Button, .caption = caption::kMarket, .flow = Flow::Beside},
    {.path = "BagUI", .role = Role::Group, .height = -1.6f, .flow = Flow::Column, .inner = &kBagSide},
};
constexpr Table kVault{.spots = kVaultSpots, .panel = {1040, 1900}, .landscape = {1880, 1050}, .padding = 20};
// The listing (or gift) panel: its title, the price typed, the fee, the warning, and its buttons.
constexpr Spot kListingSpots[] = {
    {.path = "Title", .role = Role::Title},
    {.path = "MarketPrice", .role = Role::Field},
    {.path = "Price", .role = Role::Value},
    {.path = "Notice", .role = Role::Text},
    {.path = "ConfirmMarket", .role = Role::Button, .caption = caption::kConfirm},
    {.path = "ConfirmFriend", .role = Role::Button, .caption = caption::kConfirm, .flow = Flow::Over},
    {.path = "Cancel", .role = Role::Button, .caption = caption::kCancel, .flow = Flow::Beside},
};
constexpr Table kListing{.spots = kListingSpots};
// A row of the vault's lists: its slots side by side in its middle, each an item cell with the
// locked slot's marks.
constexpr float kVaultSlot = 92;
constexpr Spot kVaultSlotSpots[] = {
    {.path = "LockFull", .role = Role::Fill},
    {.path = "LockMini", .role = Role::Mark, .height = 36},
};
constexpr Table kVaultSlotMarks{.spots = kVaultSlotSpots, .padding = 0};

// The listing panel, out of sight above the screen until a listing or a gift slides it down.
constexpr float kListingSlide = 2400;

}  // namespace

void BuildParts(WalletView& view) {
  using namespace client_ui_scene_items;
  using T = UIElementType;
  GameObject& root = view.gameObject();
  WindowParts parts(view);
  UIBuilder::CreateText("Title", &root, "");
  BindToWindow(WindowParts::MakeButton("Close", root)->onClick, view, &WalletView::Close);
  parts.Text(T::Name, "Name");
  parts.Text(T::Address, "Address");
  parts.Text(T::Tips, "Tips");
  // The bag item's lock, before the item cells: their lock marks share its name.
  platform::Button* lock = WindowParts::MakeButton("Lock", root);
  BindToWindow(lock->onClick, view, &WalletView::OnClickLockItem);
  parts.FadeGroup(T::Lock, &lock->gameObject());
  view.lockEquipmentIcon = lock->GetComponent<platform::Image>();
  // No plate of its own: the row reads as a switch beside its caption, as the settings' switches do.
  if (platform::Image* plate = view.lockEquipmentIcon.get()) plate->SetColor(platform::Color::clear());
  UIBuilder::CreateText("Label", &lock->gameObject(), "");
  platform::Toggle* lockSwitch = UIBuilder::CreateToggle("Switch", &lock->gameObject());
  // A tap on the switch asks as a tap on its row does; the switch shows only the state the server
  // confirms, so the tap's own flip is undone at once.
  lockSwitch->onValueChanged.AddListener(
      [window = platform::Ref<WalletView>(&view), shown = platform::Ref<platform::Toggle>(lockSwitch)](bool on) {
        if (platform::Toggle* toggle = shown.get()) toggle->SetIsOnWithoutNotify(!on);
        if (WalletView* vault = window.get()) vault->OnClickLockItem();
      });
  view.lockSwitch = lockSwitch;

  // The tabs, each over its list of slot rows.
  GameObject& tabsObject = *GameObject::Create("Tabs", &root);
  tabsObject.SetActive(false);
  auto* tabs = tabsObject.AddComponent<TabsUI>();
  tabs->initOnAwake = false;
  tabs->parentButton = UIBuilder::CreateRect("Buttons", &tabsObject);
  GameObject& lists = Rect("Lists", root);
  tabs->parentContent = lists.GetComponent<platform::RectTransform>();
  platform::Ref<platform::RecyclingListView>* scrollers[] = {&view.inventoryScroller, &view.ingredientScroller,
                                                             &view.protectedItemsScroller};
  const char* names[] = {"Equipment", "Ingredient", "Protected"};
  for (std::size_t i = 0; i < std::size(names); ++i) {
    tabs->buttons.emplace_back(TabButton(tabs->parentButton->gameObject(), names[i]));
    GameObject& listObject = Rect(names[i], lists);
    listObject.AddComponent<platform::RectMask2D>();
    auto* list = listObject.AddComponent<platform::RecyclingListView>();
    list->placeCells = true;
    list->spacing = 8;
    list->viewportSize = 1100;
    *scrollers[i] = list;
  }
  tabsObject.SetActive(true);
  view.tabsUI = tabs;
  // The row the lists copy.
  GameObject& row = Rect("RowTemplate", root);
  row.SetActive(false);
  auto* rowView = row.AddComponent<WalletCellView>();
  for (int32_t i = 0; i < view.numberOfCellsPerRow; ++i) {
    ItemUI* item = Cell(row, "Slot" + std::to_string(i));
    GameObject& slot = item->gameObject();
    auto* cell = slot.AddComponent<WalletRowCellView>();
    cell->itemUI = item;
    for (const char* mark : {"LockFull", "LockMini"}) {
      platform::Image* lock = UIBuilder::CreateImage(mark, &slot, {}, LockSprite());
      lock->SetRaycastTarget(false);
      lock->gameObject().SetActive(false);
      (mark[4] == 'F' ? cell->objectLockFull : cell->objectLockMini) = &lock->gameObject();
    }
    window_layout::PlaceNow(slot, kVaultSlotMarks, kCellSize);
    const float x = (static_cast<float>(i) - static_cast<float>(view.numberOfCellsPerRow - 1) / 2) * (kVaultSlot + 16);
    UIBuilder::Place(slot.GetComponent<platform::RectTransform>(),
                     platform::RectPlacement{{x, 0}, {kVaultSlot, kVaultSlot}});
    rowView->rowCellViews.emplace_back(cell);
  }
  view.cellViewTemplate = rowView;

  view.itemInfoUi = BuildCard(root);
  // The tapped item's actions: the move in or out (its label says which), the listing and the gift
  // that slide the listing panel down, the way to the market, and the bag item's lock.
  GameObject& actions = Rect("Actions", root);
  parts.ButtonUI(T::Push, "Push", &actions);
  platform::Button* market = WindowParts::MakeButton("Market", actions);
  BindToWindow(market->onClick, view, &WalletView::OnClickMarketButton);
  view.buttonMarket = &market->gameObject();
  platform::Button* friendButton = WindowParts::MakeButton("Friend", actions);
  BindToWindow(friendButton->onClick, view, &WalletView::OnClickFriendButton);
  view.buttonFriend = &friendButton->gameObject();
  BindToWindow(WindowParts::MakeButton("GoToMarket", actions)->onClick, view, &WalletView::OnClickGoToMarket);

  // The listing panel in a window of its own over the card: it slides in from above.
  GameObject& slot = Rect("MarketSlot", root);
  slot.AddComponent<platform::RectMask2D>();
  view.panelMarket = UIBuilder::CreateRect("PanelMarket", &slot, platform::RectPlacement::Stretch());
  view.panelMarketPostionY = kListingSlide;
  GameObject& panel = view.panelMarket->gameObject();
  panel.AddComponent<platform::Image>()->SetColor(window_look::kPanel);
  parts.Text(T::Title, "Title", &panel);
  parts.InputField(T::Market, "MarketPrice", &panel);
  parts.Text(T::Price, "Price", &panel);
  GameObject& notice = Rect("Notice", panel);
  parts.FadeGroup(T::Warning, &notice);
  parts.Text(T::Warning, "Warning", &notice);
  platform::Button* confirmMarket = WindowParts::MakeButton("ConfirmMarket", panel);
  BindToWindow(confirmMarket->onClick, view, &WalletView::ConfirmMarket);
  view.buttonConfirmMarket = &confirmMarket->gameObject();
  platform::Button* confirmFriend = WindowParts::MakeButton("ConfirmFriend", panel);
  BindToWindow(confirmFriend->onClick, view, &WalletView::ConfirmSendGift);
  view.buttonConfirmFriend = &confirmFriend->gameObject();
  BindToWindow(WindowParts::MakeButton("Cancel", panel)->onClick, view, &WalletView::CancelPriceUI);
  window_layout::PlaceNow(panel, kListing, {1000, kVaultCardHeight});

  view.bagUI = Bag(root);
  window_layout::Place(root, kVault);
}

namespace {

// A window's button that runs one of its handlers while the window lives.
template <typename View, typename Handler>
platform::Button* HandlerButton(View& view, const char* name, Handler handler, GameObject* parent) {
  platform::Button* made = WindowParts::MakeButton(name, *parent);
  BindToWindow(made->onClick, view, std::move(handler));
  return made;
}

// The market's own controls and its two order panels, which the window holds as its own fields:
// the own/all toggle, the page arrows and field, the steps between the listed orders, and an order's
// buy, cancel and reprice.
void BuildOrderParts(MarketPlaceView& view) {
  using T = UIElementType;
  GameObject& root = view.gameObject();
  view.getOrderMode = platform::UIBuilder::CreateText("OrderMode", &root, {});
  HandlerButton(view, "MyOrders", &MarketPlaceView::OnClickGetMyOrders, &root);
  GameObject& pages = platform::UIBuilder::CreateRect("Pages", &root)->gameObject();
  HandlerButton(
      view, "PreviousPage", [](MarketPlaceView& window) { window.OnClickMovePage(-1); }, &pages);
  view.currentPageText = platform::UIBuilder::CreateInputField("CurrentPage", &pages);
  view.maxPageText = platform::UIBuilder::CreateText("MaxPage", &pages, {});
  HandlerButton(
      view, "NextPage", [](MarketPlaceView& window) { window.OnClickMovePage(1); }, &pages);
  HandlerButton(
      view, "PreviousOrder", [](MarketPlaceView& window) { window.OnClickNextView(-1); }, &root);
  HandlerButton(
      view, "NextOrder", [](MarketPlaceView& window) { window.OnClickNextView(1); }, &root);
  // Another player's order, with its buy button.
  GameObject& other = platform::UIBuilder::CreateRect("OtherOrder", &root)->gameObject();
  view.itemInfoUiOther = &other;
  WindowParts otherParts(*other.AddComponent<UIElementHost>(), other);
  for (const auto& [type, name] : {std::pair{T::SellBy, "SellBy"}, std::pair{T::BuyPrice, "Price"},
                                   std::pair{T::OrderId, "OrderId"}, std::pair{T::OrderLastUpdate, "LastUpdate"}})
    otherParts.Text(type, name);
  HandlerButton(view, "Buy", &MarketPlaceView::OnClickBuy, &other);
  // An own order: its new price with the listing fee, cancelled or repriced.
  GameObject& own = platform::UIBuilder::CreateRect("MyOrder", &root)->gameObject();
  view.itemViewMyOrder = &own;
  WindowParts ownParts(*own.AddComponent<UIElementHost>(), own);
  for (const auto& [type, name] :
       {std::pair{T::BuyPrice, "Price"}, std::pair{T::OrderId, "OrderId"}, std::pair{T::OrderLastUpdate, "LastUpdate"}})
    ownParts.Text(type, name);
  ownParts.InputField(T::Price, "NewPrice");
  view.listPrice = platform::UIBuilder::CreateText("ListPrice", &own, {});
  HandlerButton(view, "Cancel", &MarketPlaceView::OnClickCancel, &own);
  HandlerButton(view, "Change", &MarketPlaceView::OnClickChange, &own);
}

// Shows its note while none of the parts of its list shows: the list's empty-list note.
class EmptyListNote : public platform::Component {
 public:
  platform::Ref<GameObject> note;

 protected:
  void LateUpdate() override {
    GameObject* shown = note.get();
    if (!shown) return;
    bool any = false;
    for (const auto& child : gameObject().children())
      if (child->activeSelf()) any = true;
    if (shown->activeSelf() == any) shown->SetActive(!any);
  }
};

// The market: its mode and tabs, the filter and refresh, a page of orders as item cells with their
// prices, the page arrows, and the tapped order's detail with its buy, or its cancel and reprice.
constexpr Spot kMarketTabsSpots[] = {
    {.path = "Item", .role = Role::Button, .caption = caption::kEquipment},
    {.path = "Ingredient", .role = Role::Button, .caption = caption::kIngredientBag},
};
constexpr Table kMarketTabs{.spots = kMarketTabsSpots, .padding = 0};
constexpr Spot kPagesSpots[] = {
    {.path = "PreviousPage", .role = Role::Button, .caption = caption::kPrevious, .width = 220},
    {.path = "CurrentPage", .role = Role::Field, .width = 140, .flow = Flow::Beside},
    {.path = "MaxPage", .role = Role::Label, .flow = Flow::Beside},
    {.path = "NextPage", .role = Role::Button, .caption = caption::kNext, .width = 220, .flow = Flow::Beside},
};
constexpr Table kPages{.spots = kPagesSpots, .padding = 0};
constexpr Spot kOtherOrderSpots[] = {
    {.path = "SellBy", .role = Role::Label},
    {.path = "Price", .role = Role::Value, .flow = Flow::Beside},
    {.path = "OrderId", .role = Role::Label},
    {.path = "LastUpdate", .role = Role::Value, .flow = Flow::Beside},
    {.path = "Buy", .role = Role::Button, .caption = caption::kBuy},
};
constexpr Table kOtherOrder{.spots = kOtherOrderSpots, .padding = 0};
constexpr Spot kMyOrderSpots[] = {
    {.path = "Price", .role = Role::Label},
    {.path = "OrderId", .role = Role::Value, .flow = Flow::Beside},
    {.path = "LastUpdate", .role = Role::Label},
    {.path = "ListPrice", .role = Role::Value, .flow = Flow::Beside},
    {.path = "NewPrice", .role = Role::Field},
    {.path = "Cancel", .role = Role::Button, .caption = caption::kCancel},
    {.path = "Change", .role = Role::Button, .caption = caption::kChangePrice, .flow = Flow::Beside},
};
constexpr Table kMyOrder{.spots = kMyOrderSpots, .padding = 0};
constexpr platform::Vector2 kOrderCell{220, 250};
constexpr Spot kMarketSpots[] = {
    {.path = "Title", .role = Role::Title, .caption = caption::kMarket},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose, .width = 200, .flow = Flow::Beside},
    {.path = "OrderMode", .role = Role::Label},
    {.path = "MyOrders", .role = Role::Button, .caption = MarketPlaceView::MyOrdersDialog, .flow = Flow::Beside},
    {.path = "Tabs/Buttons", .role = Role::Tabs, .inner = &kMarketTabs},
    {.path = "Filter", .role = Role::Button, .caption = caption::kFilter},
    {.path = "Refresh", .role = Role::Button, .caption = caption::kRefresh, .flow = Flow::Beside},
    {.path = "Orders", .role = Role::Grid, .height = -1, .cell = kOrderCell},
    {.path = "NoOrders", .role = Role::Caption, .caption = caption::kNoOrders, .flow = Flow::Over},
    {.path = "Pages", .role = Role::Group, .height = 96, .inner = &kPages},
    {.path = "PreviousOrder", .role = Role::Button, .caption = caption::kPreviousOrder, .flow = Flow::Column},
    {.path = "NextOrder", .role = Role::Button, .caption = caption::kNextOrder, .flow = Flow::Beside},
    {.path = "OtherOrder", .role = Role::Group, .height = 3 * 56 + 104 + 3 * 14, .inner = &kOtherOrder},
    {.path = "MyOrder", .role = Role::Group, .flow = Flow::Over, .inner = &kMyOrder},
    {.role = Role::Gap, .height = 3 * 56 + 96 + 104 + 4 * 14 - (3 * 56 + 104 + 3 * 14)},
};
constexpr Table kMarket{.spots = kMarketSpots, .panel = {1040, 1900}, .landscape = {1700, 1050}, .padding = 20};
// An order's cell: its item, its price and its state.
constexpr Spot kOrderCellSpots[] = {
    {.role = Role::Gap, .height = 124, .width = -1},
    {.path = "Item", .role = Role::Group, .height = 124, .width = 124, .flow = Flow::Beside},
    {.role = Role::Gap, .height = 124, .width = -1, .flow = Flow::Beside},
    {.path = "Price", .role = Role::Caption, .height = 44},
    {.path = "Status", .role = Role::Caption, .height = 44},
};
constexpr Table kOrderCellTable{.spots = kOrderCellSpots, .padding = 4};
// The refresh button keeps the plate the other buttons have: its ready and cooling pictures are a
// small icon at its left, never the plate itself.
constexpr Spot kCooldownSpots[] = {
    {.path = "Icon", .role = Role::Icon, .height = 72, .width = 72},
    {.path = "Cooldown", .role = Role::Badge, .width = 90},
};
constexpr Table kCooldown{.spots = kCooldownSpots, .padding = 12};
// The filter panel over the market: a row per filter with its options and the count chosen.
constexpr Spot kFilterRowSpots[] = {
    {.path = "Options", .role = Role::Group, .width = -4},
    {.path = "Chosen", .role = Role::Value, .width = -1, .flow = Flow::Beside},
};
constexpr Table kFilterRow{.spots = kFilterRowSpots, .padding = 0};
static_assert(MarketFilterPanel::RowCount == 6, "a spot for each filter row");
constexpr Spot kFilterBodySpots[] = {
    {.path = "Row0", .role = Role::Group, .height = -1, .inner = &kFilterRow},
    {.path = "Row1", .role = Role::Group, .height = -1, .inner = &kFilterRow},
    {.path = "Row2", .role = Role::Group, .height = -1, .inner = &kFilterRow},
    {.path = "Row3", .role = Role::Group, .height = -1, .inner = &kFilterRow},
    {.path = "Row4", .role = Role::Group, .height = -1, .inner = &kFilterRow},
    {.path = "Row5", .role = Role::Group, .height = -1, .inner = &kFilterRow},
    {.path = "Notice", .role = Role::Text, .height = 80},
    {.path = "Clear", .role = Role::Button, .caption = caption::kClear},
    {.path = "Apply", .role = Role::Button, .caption = caption::kApply, .flow = Flow::Beside},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose, .flow = Flow::Beside},
};
constexpr Table kFilterBody{.spots = kFilterBodySpots};
constexpr Spot kFilterSpots[] = {
    {.path = "Dim", .role = Role::Backdrop},
    {.path = "Body", .role = Role::Panel, .height = -1, .inner = &kFilterBody},
};
constexpr Table kFilter{.spots = kFilterSpots, .padding = 0};

}  // namespace

void BuildParts(MarketPlaceView& view) {
  using namespace client_ui_scene_items;
  using T = UIElementType;
  GameObject& root = view.gameObject();
  WindowParts parts(view);
  UIBuilder::CreateText("Title", &root, "");
  BindToWindow(WindowParts::MakeButton("Close", root)->onClick, view, &MarketPlaceView::Close);
  // The item and the ingredient market: one page of orders serves both.
  GameObject& tabsObject = *GameObject::Create("Tabs", &root);
  tabsObject.SetActive(false);
  auto* tabs = tabsObject.AddComponent<TabsUI>();
  tabs->initOnAwake = false;
  tabs->isMultitab = false;
  tabs->parentButton = UIBuilder::CreateRect("Buttons", &tabsObject);
  tabs->parentContent = UIBuilder::CreateRect("Contents", &tabsObject);
  for (const char* tab : {"Item", "Ingredient"})
    tabs->buttons.emplace_back(TabButton(tabs->parentButton->gameObject(), tab));
  Rect("Page", tabs->parentContent->gameObject());
  tabsObject.SetActive(true);
  view.tabsUI = tabs;
  parts.FadeGroup(T::View);
  parts.Button(T::Mode, "Filter", nullptr, 0);
  TabButtonUI* refresh = parts.ButtonUI(T::Refresh, "Refresh");
  platform::Image* refreshIcon = UIBuilder::CreateImage("Icon", &refresh->gameObject());
  refreshIcon->SetRaycastTarget(false);
  refresh->uiImage = refreshIcon;
  parts.Text(T::Time, "Cooldown", &refresh->gameObject());
  window_layout::PlaceNow(refresh->gameObject(), kCooldown, {560, 104});
  // A page of orders, each an item cell with its price and state; a note while the page is empty.
  GameObject& orders = Rect("Orders", root);
  for (int32_t i = 0; i < KDR::DataModels::BaseModels::GameDataConfig().orderPageSize; ++i) {
    GameObject& go = Rect("Order" + std::to_string(i), orders);
    auto* order = go.AddComponent<MarketPlaceItemUi>();
    order->canvasItemInfo = go.AddComponent<platform::CanvasGroup>();
    ItemUI* item = Cell(go, "Item");
    order->itemUI = item;
    item->SetOnClick([cell = platform::Ref<MarketPlaceItemUi>(order)](const BagEquipmentRef&) {
      if (MarketPlaceItemUi* shown = cell.get()) shown->OnClickEvent();
    });
    order->price = UIBuilder::CreateText("Price", &go, "");
    GameObject& status = Rect("Status", go);
    order->status = &status;
    order->stateText = UIBuilder::CreateText("State", &status, "");
    order->graphics = {item->icon, item->bg};
    window_layout::PlaceNow(go, kOrderCellTable, kOrderCell);
    view.itemUIs.emplace_back(order);
  }
  auto* note = orders.AddComponent<EmptyListNote>();
  note->note = &UIBuilder::CreateText("NoOrders", &root, "")->gameObject();
  // The filter panel, closed until the filter button opens it.
  GameObject& panel = parts.Object(T::Panel, "FilterPanel");
  panel.SetActive(false);
  auto* filter = panel.AddComponent<MarketFilterPanel>();
  filter->uiElementHost = panel.AddComponent<UIElementHost>();
  WindowParts filterParts(*filter->uiElementHost.get(), panel);
  // The dimmed backdrop closes it as its close button does.
  filterParts.Button(T::Close, "Dim", nullptr, 1);
  GameObject& body = UIBuilder::CreateRect("Body", &panel)->gameObject();
  filterParts.FadeGroup(T::Panel, &body, 0);
  // One row per filter: its options' grid and the count of options chosen.
  for (int32_t row = 0; row < MarketFilterPanel::RowCount; ++row) {
    GameObject& group = filterParts.Object(T::Panel, "Row" + std::to_string(row), &body, row);
    filterParts.Object(T::Content, "Options", &group, row);
    filterParts.Text(T::Progress, "Chosen", &group, row);
  }
  filterParts.Object(T::Warning, "Notice", &body).SetActive(false);
  filterParts.Button(T::ClearSelect, "Clear", &body);
  filterParts.Button(T::Apply, "Apply", &body);
  filterParts.Button(T::Close, "Close", &body, 0);
  BuildOrderParts(view);
  window_layout::Place(root, kMarket);
  window_layout::Place(panel, kFilter);
}

void BuildParts(ItemView& view) {
  client_ui_scene_items::BuildItemCard(view);
  // The button bar under the card; the window runs what its buttons ask for.
  platform::GameObject& bar = client_ui_scene_items::Rect("ItemInfoButtonUI", view.gameObject());
  auto* buttons = bar.AddComponent<ItemInfoButtonUI>();
  buttons->uIElementHost = bar.AddComponent<UIElementHost>();
  view.itemInfoButtonUI = buttons;
  WindowParts barParts(*buttons->uIElementHost.get(), bar);
  BindToWindow(barParts.ButtonUI(UIElementType::UseItem, "UseItem")->uiButton->onClick, view, &ItemView::UseItem);
  TabButtonUI* sell = barParts.ButtonUI(UIElementType::Sell, "Sell");
  BindToWindow(sell->uiButton->onClick, view, &ItemView::SellItem);
  TabButtonUI* upgradeCost = barParts.ButtonUI(UIElementType::Upgrade, "Upgrade");
  // The price's currency is a small icon beside its amount, the two centred on the button: the
  // plate stays the button's.
  for (TabButtonUI* priced : {sell, upgradeCost}) {
    platform::Image* icon = platform::UIBuilder::CreateImage("Icon", &priced->gameObject());
    icon->SetRaycastTarget(false);
    priced->uiImage = icon;
    window_layout::PlaceNow(priced->gameObject(), kPriceIcon, kPricedButtonSize);
    auto* line = priced->gameObject().AddComponent<PriceLine>();
    line->icon = icon;
    line->amount = priced->text.get();
  }
  // A tap upgrades one level, a long press as far as the item goes.
  auto* upgrade = upgradeCost->gameObject().AddComponent<HoldButton>();
  BindToWindow(upgrade->onClick, view, &ItemView::UpgradeItem);
  BindToWindow(upgrade->onLongPress, view, &ItemView::OnHold);
  BindToWindow(barParts.Button(UIElementType::Lock, "LockItem")->onClick, view, &ItemView::OnClickLockItem);
  // Hides or shows the head piece on the character.
  WindowParts parts(view);
  platform::Button* hide = parts.Button(UIElementType::HidenVisual, "HidenVisual");
  parts.host.AddSceneObject(&hide->gameObject(), UIElementType::HidenVisual);
  parts.host.AddText(hide->GetComponentInChildren<platform::Text>(true), UIElementType::HidenVisual);
  BindToWindow(hide->onClick, view, &ItemView::OnClickHidenHelmet);
  BindToWindow(WindowParts::MakeButton("Close", view.gameObject())->onClick, view, &ItemView::Close);
  window_layout::Place(view.gameObject(), kItemWindow);
}

void BuildParts(InventoryView& view) {
  using namespace client_ui_scene_items;
  GameObject& bag = Rect("Bag", view.gameObject());
  for (int r = 0; r < kBagRows; ++r) {
    GameObject& go = Rect("Row" + std::to_string(r), bag);
    // The row wakes once its layers are set: it hides its look-alike layer as it does.
    go.SetActive(false);
    go.AddComponent<platform::Image>()->SetColor({0.1f, 0.12f, 0.16f, 0.85f});
    auto* row = go.AddComponent<InventorySlotUI>();
    GameObject& main = Rect("Main", go);
    GameObject& tween = Rect("Tween", go);
    row->main = platform::Ref<GameObject>(&main);
    row->TweenParent = platform::Ref<GameObject>(&tween);
    row->TweenFadeGroup = tween.AddComponent<platform::CanvasGroup>();
    for (int i = 0; i < view.SlotPerRow(); ++i) {
      // A tap on a carried item opens its detail, where its use, sale and upgrade are.
      ItemUI* cell = Cell(main, "ItemUI" + std::to_string(i));
      cell->SetOnClick([ref = platform::Ref<ItemUI>(cell)](const ItemUI::EquipmentPtr&) {
        if (ItemUI* tapped = ref.get()) tapped->OnUse();
      });
      row->ItemUIs.emplace_back(cell);
      row->ItemUIsTween.emplace_back(Cell(tween, "ItemUI" + std::to_string(i)));
    }
    go.SetActive(true);
    view.slots.emplace_back(row);
  }
  window_layout::Place(view.gameObject(), kInventory);
  // The rows stand from the bottom up, as many as the character's bag holds.
  if (auto* column = bag.GetComponent<platform::VerticalLayoutGroup>()) {
    column->SetChildAlignment(platform::TextAnchor::LowerCenter);
    column->SetReverseArrangement(true);
  }
}

void BuildParts(IngredientView& view) {
  using namespace client_ui_scene_items;
  GameObject& root = view.gameObject();
  WindowParts parts(view);
  parts.FadeGroup(UIElementType::Parent);
  GameObject& panel = Rect("Panel", root);
  view.mainPanel = panel.GetComponent<platform::RectTransform>();
  UIBuilder::CreateText("Title", &panel, "");
  BindToWindow(WindowParts::MakeButton("Extend", panel)->onClick, view, &IngredientView::Extend);
  BindToWindow(WindowParts::MakeButton("Close", panel)->onClick, view, &IngredientView::Close);
  GameObject& bag = Rect("Bag", panel);
  view.bagRectArea = bag.GetComponent<platform::RectTransform>();
  view.ingredientUI = Grid(bag, "Ingredients", kBagCells);
  view.itemView = Detail(panel, "ItemView");
  window_layout::Place(root, kIngredientWindow);
}

ShopUI* BuildShopList(GameObject& parent, KDR::DataModels::BaseModels::ShopId shopId) {
  return client_ui_scene_items::ShopList(parent, shopId);
}
const window_layout::Table& ShopBoxTable() { return client_ui_scene_items::kBox; }
platform::Vector2 ShopBoxSize() { return client_ui_scene_items::kBoxSize; }

}  // namespace client_ui_scene_windows

namespace client_ui_scene_items {

// The own character window: its three tabs (the character, the VIP progress, the equipment sets)
// under its title. The character tab: the worn items in two columns with the character's counts
// between them, the skin sets, and the bag. The sets tab: the three sets' tabs over the set's
// slots, the save buttons, the preview with its stats and animations, and the bag to pick from.
constexpr Spot kInfoTabsSpots[] = {
    {.path = "Tab.Character", .role = Role::Button, .caption = caption::kCharacter},
    {.path = "Tab.Vip", .role = Role::Button, .caption = caption::kVip},
    {.path = "Tab.Sets", .role = Role::Button, .caption = caption::kEquipmentSets},
};
constexpr Table kInfoTabs{.spots = kInfoTabsSpots, .padding = 0};
constexpr float kCountHeight = 56;
template <int32_t kCaption>
struct TimeRow {
  static constexpr Spot kSpots[] = {
      {.path = "Label", .role = Role::Label, .caption = kCaption, .width = -2},
      {.path = "Time", .role = Role::Value, .width = -1, .flow = Flow::Beside},
  };
  static constexpr Table kTable{.spots = kSpots, .padding = 0};
};
constexpr const Table& kJailTime = TimeRow<caption::kJail>::kTable;
constexpr const Table& kProtectionTime = TimeRow<caption::kProtection>::kTable;
constexpr Spot kCountsSpots[] = {
    {.path = "TrophyLabel", .role = Role::Label, .caption = 1164, .height = kCountHeight, .width = -3},
    {.path = "Trophy", .role = Role::Value, .width = -1, .flow = Flow::Beside},
    {.path = "ChestLabel", .role = Role::Label, .caption = caption::kChestsOpened, .height = kCountHeight, .width = -3},
    {.path = "Chest", .role = Role::Value, .width = -1, .flow = Flow::Beside},
    {.path = "MobLabel", .role = Role::Label, .caption = 1298, .height = kCountHeight, .width = -3},
    {.path = "Mob", .role = Role::Value, .width = -1, .flow = Flow::Beside},
    {.path = "BossLabel", .role = Role::Label, .caption = 1299, .height = kCountHeight, .width = -3},
    {.path = "Boss", .role = Role::Value, .width = -1, .flow = Flow::Beside},
    {.path = "PlayerKillLabel",
     .role = Role::Label,
     .caption = caption::kPlayersDefeated,
     .height = kCountHeight,
     .width = -3},
    {.path = "PlayerKill", .role = Role::Value, .width = -1, .flow = Flow::Beside},
    {.path = "CraftLabel", .role = Role::Label, .caption = caption::kItemsCrafted, .height = kCountHeight, .width = -3},
    {.path = "Craft", .role = Role::Value, .width = -1, .flow = Flow::Beside},
    {.path = "PvpArenaLabel",
     .role = Role::Label,
     .caption = caption::kArenaBattles,
     .height = kCountHeight,
     .width = -3},
    {.path = "PvpArena", .role = Role::Value, .width = -1, .flow = Flow::Beside},
    {.path = "ClanArenaLabel",
     .role = Role::Label,
     .caption = caption::kClanArenaBattles,
     .height = kCountHeight,
     .width = -3},
    {.path = "ClanArena", .role = Role::Value, .width = -1, .flow = Flow::Beside},
    {.path = "QuestScoreLabel",
     .role = Role::Label,
     .caption = caption::kQuestScore,
     .height = kCountHeight,
     .width = -3},
    {.path = "QuestScore/Value", .role = Role::Value, .width = -1, .flow = Flow::Beside},
    {.path = "RoleLabel", .role = Role::Label, .caption = caption::kRole, .height = kCountHeight, .width = -2},
    {.path = "Role", .role = Role::Value, .width = -1, .flow = Flow::Beside},
    // The time left in jail, or else the beginner's protection left: each shows only while it lasts.
    {.path = "Jail", .role = Role::Group, .height = kCountHeight, .inner = &kJailTime},
    // The own character's only.
    {.path = "Protection", .role = Role::Group, .flow = Flow::Over, .inner = &kProtectionTime},
};
constexpr Table kCounts{.spots = kCountsSpots, .padding = 0};
constexpr Table kOtherCounts{.spots = std::span(kCountsSpots).first(std::size(kCountsSpots) - 1), .padding = 0};
constexpr float kCountsHeight = 11 * kCountHeight + 10 * 12;
constexpr float kWornColumn = 4 * 114 + 3 * 12;
// At the top of their place, level with the counts beside them.
constexpr Spot kWornColumnsSpots[] = {
    {.path = "Left", .role = Role::Grid, .height = kWornColumn, .width = 120, .cell = kCellSize},
    {.path = "Right", .role = Role::Grid, .flow = Flow::Beside, .cell = kCellSize},
    {.role = Role::Gap, .height = -1},
};
constexpr Table kWornColumns{.spots = kWornColumnsSpots, .padding = 0};
// The own character's: the figure stands between the two columns, as high as they are.
constexpr float kFigureWidth = 180;
constexpr Spot kOwnWornColumnsSpots[] = {
    {.role = Role::Gap, .height = -1},
    {.path = "Left", .role = Role::Grid, .height = kWornColumn, .width = 120, .cell = kCellSize},
    {.path = "PreviewCharacterUi",
     .role = Role::Group,
     .height = kWornColumn,
     .width = kFigureWidth,
     .flow = Flow::Beside},
    {.path = "Right", .role = Role::Grid, .height = kWornColumn, .width = 120, .flow = Flow::Beside, .cell = kCellSize},
    {.role = Role::Gap, .height = -1},
};
constexpr Table kOwnWornColumns{.spots = kOwnWornColumnsSpots, .padding = 0};
constexpr int32_t kEmptySkinSetHint = 2986;
constexpr float kSkinSetHintHeight = 40;
constexpr Spot kSkinSetSpots[] = {
    {.path = "Set1", .role = Role::Button, .caption = caption::kSet1},
    {.path = "Set2", .role = Role::Button, .caption = caption::kSet2, .flow = Flow::Beside},
    {.path = "Apply", .role = Role::Button, .caption = 1224, .flow = Flow::Beside},
    {.path = "SkinSet1", .role = Role::Grid, .height = 130, .cell = kCellSize},
    {.path = "SkinSet2", .role = Role::Grid, .flow = Flow::Over, .cell = kCellSize},
    {.path = "EmptyHint", .role = Role::Caption, .caption = kEmptySkinSetHint, .height = kSkinSetHintHeight},
};
constexpr Table kSkinSet{.spots = kSkinSetSpots, .padding = 0};
constexpr Spot kSkinPickerSpots[] = {
    {.path = "SetNumber", .role = Role::Heading},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose, .width = 200, .flow = Flow::Beside},
    {.path = "Inventory/Scroll", .role = Role::Grid, .height = -1, .cell = kCellSize},
};
constexpr Table kSkinPicker{.spots = kSkinPickerSpots};
constexpr Spot kSkinDetailButtonSpots[] = {
    {.path = "ItemInfoUI", .role = Role::Group, .inner = &kCard},
    {.path = "UseItem", .role = Role::Button},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose, .flow = Flow::Beside},
};
constexpr Table kSkinDetailCard{.spots = kSkinDetailButtonSpots};
constexpr Spot kCharacterTabSpots[] = {
    {.path = "Worn",
     .role = Role::Group,
     .height = kCountsHeight,
     .width = 2 * 120 + kFigureWidth + 2 * 12,
     .inner = &kOwnWornColumns},
    {.path = "Stats", .role = Role::Group, .height = kCountsHeight, .flow = Flow::Beside, .inner = &kCounts},
    {.path = "StatUiHolder",
     .role = Role::Grid,
     .height = 2 * 56 + 12,
     .flow = Flow::Column,
     .inner = &kStatHelpRow,
     .cell = {290, 56}},
    {.path = "SkinSetUI", .role = Role::Group, .height = 104 + 12 + 130 + 12 + kSkinSetHintHeight, .inner = &kSkinSet},
    {.path = "BagUI", .role = Role::Group, .height = -1, .inner = &client_ui_scene_windows::kBagSide},
    {.path = "SkinInventory", .role = Role::Sheet, .inner = &kSkinPicker},
    {.path = "SkinItemView", .role = Role::Sheet, .inner = &kSkinDetailCard},
};
constexpr Table kCharacterTab{.spots = kCharacterTabSpots, .padding = 0};
constexpr Spot kVipTabSpots[] = {
    {.path = "ProgressTitle", .role = Role::Heading},
    {.path = "ProgressText", .role = Role::Value, .flow = Flow::Beside},
    {.path = "Progress", .role = Role::Slider},
    {.path = "ClaimAll", .role = Role::Button, .caption = caption::kClaimAll},
    {.path = "Levels", .role = Role::Group, .height = -1, .flow = Flow::Column},
};
// A VIP level's row: its heading (the level, the taken mark of its one-time reward and the lock
// while the player is below it), the line of the level before's bonuses, its own bonus lines, and
// its reward buttons, which the row moves down below its lines.
constexpr float kVipHeader = 80, kVipLine = 48, kVipLineGap = 8, kVipRewards = 104, kVipRowGap = 16;
constexpr int kVipLines = 6;
constexpr float kVipRowWidth = 1000;
constexpr Spot kVipHeaderSpots[] = {
    {.path = "Vip", .role = Role::Heading, .caption = caption::kVip, .width = 120},
    {.path = "Title", .role = Role::Heading, .flow = Flow::Beside},
    {.path = "Claimed", .role = Role::Value, .caption = caption::kTaken, .width = 200, .flow = Flow::Beside},
    {.path = "Lock", .role = Role::Icon, .height = 64, .width = 64, .flow = Flow::Beside},
    {.path = "Icon", .role = Role::Icon, .height = 64, .width = 64, .flow = Flow::Beside},
};
constexpr Table kVipHeaderRow{.spots = kVipHeaderSpots, .padding = 8};
constexpr Spot kVipRewardSpots[] = {
    {.path = "OneTime", .role = Role::Button, .caption = caption::kOneTimeReward, .height = -1},
    {.path = "Daily", .role = Role::Button, .caption = caption::kDailyReward, .flow = Flow::Beside},
    {.path = "Claim", .role = Role::Button, .caption = caption::kClaim, .flow = Flow::Beside},
};
constexpr Table kVipRewardRow{.spots = kVipRewardSpots, .padding = 0};
constexpr Spot kVipLineSpots[] = {{.path = "Text", .role = Role::Label, .height = -1}};
constexpr Table kVipLineRow{.spots = kVipLineSpots, .padding = 0};
constexpr Spot kVipFixedSpots[] = {
    {.path = "Text", .role = Role::Label, .caption = caption::kBonusesBefore, .height = -1}};
constexpr Table kVipFixedRow{.spots = kVipFixedSpots, .padding = 0};
constexpr Table kVipTab{.spots = kVipTabSpots, .padding = 0};
constexpr Spot kSetTabsSpots[] = {
    {.path = "Set1", .role = Role::Button, .caption = caption::kSet1},
    {.path = "Set2", .role = Role::Button, .caption = caption::kSet2},
    {.path = "Set3", .role = Role::Button, .caption = caption::kSet3},
};
constexpr Table kSetTabs{.spots = kSetTabsSpots, .padding = 0};
constexpr Spot kSetPreviewSpots[] = {
    {.path = "EquipmentSetPreview", .role = Role::Group, .height = -1, .width = -1},
    {.path = "StatUiHolder",
     .role = Role::Grid,
     .width = -1,
     .flow = Flow::Beside,
     .inner = &kStatHelpRow,
     .cell = {220, 56}},
    {.path = "HorseAttack", .role = Role::Button, .caption = caption::kHorseAttack},
    {.path = "HorseRun", .role = Role::Button, .caption = caption::kHorseRun, .flow = Flow::Beside},
    {.path = "HorseIdle", .role = Role::Button, .caption = caption::kHorseIdle, .flow = Flow::Beside},
    {.path = "PetRun", .role = Role::Button, .caption = caption::kPetRun},
    {.path = "PetIdle", .role = Role::Button, .caption = caption::kPetIdle, .flow = Flow::Beside},
    {.path = "ItemCraftOutputUI", .role = Role::Icon, .width = 104, .flow = Flow::Beside},
};
constexpr Table kSetPreview{.spots = kSetPreviewSpots, .padding = 0};
constexpr Spot kSetBagTabsSpots[] = {
    {.path = "Equipment", .role = Role::Button, .caption = caption::kBag},
    {.path = "Collection", .role = Role::Button, .caption = caption::kCollection},
};
constexpr Table kSetBagTabs{.spots = kSetBagTabsSpots, .padding = 0};
constexpr Spot kSetBagEquipmentSpots[] = {
    {.path = "Equipped/Scroll", .role = Role::Grid, .height = 130, .cell = kCellSize},
    {.path = "Inventory/Scroll", .role = Role::Grid, .height = -1, .cell = kCellSize},
};
constexpr Table kSetBagEquipment{.spots = kSetBagEquipmentSpots, .padding = 0};
// The six collection kinds, three to a row.
constexpr Spot kSetKindsSpots[] = {
    {.path = "Kind0", .role = Role::Button, .caption = caption::kHorseAttack},
    {.path = "Kind1", .role = Role::Button, .caption = caption::kHorseRun, .flow = Flow::Beside},
    {.path = "Kind2", .role = Role::Button, .caption = caption::kHorseIdle, .flow = Flow::Beside},
    {.path = "Kind3", .role = Role::Button, .caption = caption::kHorses},
    {.path = "Kind4", .role = Role::Button, .caption = caption::kPetRun, .flow = Flow::Beside},
    {.path = "Kind5", .role = Role::Button, .caption = caption::kPetIdle, .flow = Flow::Beside},
};
constexpr Table kSetKinds{.spots = kSetKindsSpots, .padding = 0};
constexpr Spot kSetKindPagesSpots[] = {
    {.path = "Kind0/Collection0/Scroll", .role = Role::Grid, .height = -1, .cell = kCellSize},
    {.path = "Kind1/Collection1/Scroll", .role = Role::Grid, .flow = Flow::Over, .cell = kCellSize},
    {.path = "Kind2/Collection2/Scroll", .role = Role::Grid, .flow = Flow::Over, .cell = kCellSize},
    {.path = "Kind3/Collection3/Scroll", .role = Role::Grid, .flow = Flow::Over, .cell = kCellSize},
    {.path = "Kind4/Collection4/Scroll", .role = Role::Grid, .flow = Flow::Over, .cell = kCellSize},
    {.path = "Kind5/Collection5/Scroll", .role = Role::Grid, .flow = Flow::Over, .cell = kCellSize},
};
constexpr Table kSetKindPages{.spots = kSetKindPagesSpots, .padding = 0};
constexpr Spot kSetCollectionSpots[] = {
    {.path = "Kinds/Buttons", .role = Role::Group, .height = 2 * 104 + 12, .inner = &kSetKinds},
    {.path = "Kinds/Pages", .role = Role::Group, .height = -1, .inner = &kSetKindPages},
};
constexpr Table kSetCollection{.spots = kSetCollectionSpots, .padding = 0};
constexpr Spot kSetBagPagesSpots[] = {
    {.path = "Equipment", .role = Role::Group, .height = -1, .inner = &kSetBagEquipment},
    {.path = "Collection", .role = Role::Group, .flow = Flow::Over, .inner = &kSetCollection},
};
constexpr Table kSetBagPages{.spots = kSetBagPagesSpots, .padding = 0};
constexpr Spot kSetBagSpots[] = {
    {.path = "Tabs/Buttons", .role = Role::Tabs, .inner = &kSetBagTabs},
    {.path = "Tabs/Pages", .role = Role::Group, .height = -1, .inner = &kSetBagPages},
};
constexpr Table kSetBag{.spots = kSetBagSpots, .padding = 0};
constexpr Spot kSetDetailSpots[] = {
    {.path = "ItemInfoUI", .role = Role::Group, .inner = &kCard},
    {.path = "Collection", .role = Role::Caption},
    {.path = "PutIn", .role = Role::Button, .caption = 1339},
    {.path = "TakeOut", .role = Role::Button, .caption = caption::kTakeOff, .flow = Flow::Beside},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose, .flow = Flow::Beside},
};
constexpr Table kSetDetail{.spots = kSetDetailSpots};
constexpr Spot kSetsTabSpots[] = {
    {.path = "EquipmentSetUI/SetTabs/Buttons", .role = Role::Tabs, .inner = &kSetTabs},
    {.path = "EquipmentSetUI/SetTabs/Contents/SetView", .role = Role::Grid, .height = 2 * 114 + 12, .cell = kCellSize},
    {.path = "EquipmentSetUI/Save1", .role = Role::Button, .caption = caption::kSave},
    // Each set's save button under its set's tab.
    {.path = "EquipmentSetUI/Save2", .role = Role::Button, .caption = caption::kSave, .flow = Flow::Beside},
    {.path = "EquipmentSetUI/Save3", .role = Role::Button, .caption = caption::kSave, .flow = Flow::Beside},
    {.path = "EquipmentSetUI/Preview", .role = Role::Group, .height = -1, .inner = &kSetPreview},
    {.path = "EquipmentSetUI/Bag", .role = Role::Group, .height = -1, .flow = Flow::Column, .inner = &kSetBag},
    {.path = "EquipmentSetUI/ItemView", .role = Role::Sheet, .inner = &kSetDetail},
};
constexpr Table kSetsTab{.spots = kSetsTabSpots, .padding = 0};
constexpr Spot kInfoPagesSpots[] = {
    {.path = "Tab.Character", .role = Role::Group, .height = -1, .inner = &kCharacterTab},
    {.path = "Tab.Vip", .role = Role::Group, .flow = Flow::Over, .inner = &kVipTab},
    {.path = "Tab.Sets", .role = Role::Group, .flow = Flow::Over, .inner = &kSetsTab},
};
constexpr Table kInfoPages{.spots = kInfoPagesSpots, .padding = 0};
constexpr Spot kCharacterInfoSpots[] = {
    {.path = "Title", .role = Role::Title, .caption = caption::kCharacter},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose, .width = 200, .flow = Flow::Beside},
    {.path = "Tabs/TabButtons", .role = Role::Tabs, .inner = &kInfoTabs},
    {.path = "TabContents", .role = Role::Group, .height = -1, .inner = &kInfoPages},
};
constexpr Table kCharacterInfo{
    .spots = kCharacterInfoSpots, .panel = {1040, 1880}, .landscape = {1880, 1050}, .padding = 20};

// A part of a VIP row across its width, `top` units under its top and `height` high.
GameObject& VipRowPart(GameObject& row, const std::string& name, float top, float height) {
  GameObject& part = Rect(name, row);
  platform::RectTransform& rect = *platform::RectTransform::Of(part);
  rect.SetAnchors({0, 1}, {1, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta({-2 * kVipRowGap, height});
  rect.SetAnchoredPosition({0, -top});
  return part;
}

// One VIP level's row under `list`, as wide as the list, the bonus lines stacked under the heading
// as many as the level has (the row hides the others).
VipUI* VipRow(GameObject& list, float width) {
  GameObject& row = Rect("VipUI", list);
  row.AddComponent<platform::Image>()->SetColor(kSlotColor);
  auto* cell = row.AddComponent<VipUI>();
  auto* host = row.AddComponent<UIElementHost>();
  cell->uiMono = host;
  const float inner = width - 2 * kVipRowGap;
  GameObject& header = VipRowPart(row, "Header", kVipRowGap / 2, kVipHeader);
  UIBuilder::CreateText("Vip", &header, "");
  host->AddText(UIBuilder::CreateText("Title", &header, ""), UIElementType::Title);
  GameObject& claimed = Rect("Claimed", header);
  UIBuilder::CreateText("Text", &claimed, "", platform::RectPlacement::Stretch());
  cell->claimedObj = platform::Ref<GameObject>(&claimed);
  platform::Image* lock = UIBuilder::CreateImage("Lock", &header, {}, LockSprite());
  host->AddSceneObject(&lock->gameObject(), UIElementType::Lock);
  host->AddImage(UIBuilder::CreateImage("Icon", &header), UIElementType::Icon);
  window_layout::PlaceNow(header, kVipHeaderRow, {inner, kVipHeader});
  // The lines: the fixed one, then the level's bonuses, each in a parent the row shows or hides.
  GameObject& lines =
      VipRowPart(row, "Descriptions", kVipRowGap / 2 + kVipHeader, kVipLines * (kVipLine + kVipLineGap));
  auto* column = lines.AddComponent<platform::VerticalLayoutGroup>();
  column->SetSpacing(kVipLineGap);
  column->SetChildControlWidth(true);
  column->SetChildForceExpandWidth(true);
  column->SetChildControlHeight(true);
  column->SetChildForceExpandHeight(false);
  column->SetChildAlignment(platform::TextAnchor::UpperLeft);
  const auto line = [&](const std::string& name, const Table& table) -> platform::Text* {
    GameObject& at = Rect(name, lines);
    at.AddComponent<platform::LayoutElement>()->SetPreferredHeight(kVipLine);
    platform::Text* text = UIBuilder::CreateText("Text", &at, "");
    window_layout::PlaceNow(at, table, {inner, kVipLine});
    return text;
  };
  cell->fixedDescription = platform::Ref<GameObject>(line("Fixed", kVipFixedRow)->gameObject().parent());
  for (int i = 0; i < kVipLines; ++i)
    cell->descriptionTexts.emplace_back(line("Bonus" + std::to_string(i), kVipLineRow));
  // The reward buttons, anchored to the row's top where the row moves them.
  GameObject& rewards = VipRowPart(row, "Rewards", 0, kVipRewards);
  host->AddSceneObject(&rewards, UIElementType::Rewardted);
  cell->btnViewOneTimeReward = WindowParts::MakeButton("OneTime", rewards);
  cell->btnViewDailyReward = WindowParts::MakeButton("Daily", rewards);
  host->AddButton(WindowParts::MakeButton("Claim", rewards), UIElementType::Claim);
  window_layout::PlaceNow(rewards, kVipRewardRow, {inner, kVipRewards});
  return cell;
}

// The VIP tab's list of the levels, a row each, clipped to its place; the row measures as the list
// sizes its rows by them.
VipInfo* VipLevels(GameObject& page) {
  GameObject& go = Rect("Levels", page);
  go.AddComponent<platform::RectMask2D>();
  auto* list = go.AddComponent<platform::RecyclingListView>();
  list->placeCells = true;
  list->spacing = 12;
  list->viewportSize = 1400;
  auto* vip = go.AddComponent<VipInfo>();
  vip->scroller = list;
  vip->heighPerDescription = kVipLine + kVipLineGap;
  vip->heighReward = kVipRewards;
  // The template's own height: the heading, the fixed line and the rewards; the rewards stand
  // under the fixed line.
  vip->heighPerDefaultCell = kVipRowGap / 2 + kVipHeader + kVipLine + kVipLineGap + kVipRewards + kVipRowGap;
  vip->posDefaultReward = -(kVipRowGap / 2 + kVipHeader + kVipLine + kVipLineGap);
  const platform::Ref<GameObject> at(&go);
  vip->vipUITemplate = [at]() -> VipUI* {
    GameObject* parent = at.get();
    return parent ? VipRow(*parent, kVipRowWidth) : nullptr;
  };
  return vip;
}

// Another player's profile: its name and clan, the switch between its worn items and its skins
// over the two, its counts, and what the player may do (invite, befriend, jail for a time); the
// tapped item's card over it all.
constexpr Spot kOtherCardSpots[] = {
    {.path = "Portrait", .role = Role::Group, .height = 170, .width = 170, .inner = &kPortrait},
    {.path = "Name", .role = Role::Heading, .height = 170, .flow = Flow::Beside},
    {.path = "Rarity", .role = Role::Label},
    {.path = "LevelNumber", .role = Role::Value, .flow = Flow::Beside},
    {.path = "Level", .role = Role::Label},
    {.path = "MadeBy", .role = Role::Value, .flow = Flow::Beside},
    // Three lines of description, then the stats straight under it, from the top of what is left.
    {.path = "Description", .role = Role::Text, .height = 112},
    {.path = "Stats", .role = Role::Grid, .height = -1, .inner = &kStatRow, .cell = {420, 56}},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose},
};
constexpr Table kOtherCard{.spots = kOtherCardSpots};
constexpr Spot kLookSwitchSpots[] = {
    {.path = "Equipment", .role = Role::Toggle, .height = 56, .width = 80},
    {.path = "EquipmentLabel", .role = Role::Label, .caption = caption::kEquipment, .flow = Flow::Beside},
    {.path = "Skins", .role = Role::Toggle, .height = 56, .width = 80, .flow = Flow::Beside},
    {.path = "SkinsLabel", .role = Role::Label, .caption = caption::kSkins, .flow = Flow::Beside},
};
constexpr Table kLookSwitch{.spots = kLookSwitchSpots, .padding = 0};
constexpr Spot kOtherLooksSpots[] = {
    {.path = "Worn", .role = Role::Group, .height = -1, .inner = &kWornColumns},
    {.path = "Skins", .role = Role::Group, .flow = Flow::Over, .inner = &kWornColumns},
};
constexpr Table kOtherLooks{.spots = kOtherLooksSpots, .padding = 0};
constexpr Spot kOtherCharacterSpots[] = {
    {.path = "Title", .role = Role::Title, .caption = caption::kPlayer},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose, .width = 200, .flow = Flow::Beside},
    {.path = "PlayerName", .role = Role::Heading},
    {.path = "ClanName", .role = Role::Label, .flow = Flow::Beside},
    {.path = "TimeLeaveClan", .role = Role::Value, .flow = Flow::Beside},
    {.path = "Switch", .role = Role::Group, .height = 56, .inner = &kLookSwitch},
    {.path = "Looks", .role = Role::Group, .height = kCountsHeight, .width = 260, .inner = &kOtherLooks},
    {.path = "Stats", .role = Role::Group, .height = kCountsHeight, .flow = Flow::Beside, .inner = &kOtherCounts},
    {.path = "InviteClan", .role = Role::Button, .caption = caption::kInviteToClan, .flow = Flow::Column},
    {.path = "AddFriend", .role = Role::Button, .caption = caption::kAddFriend, .flow = Flow::Beside},
    {.path = "BanPlayer", .role = Role::Button, .caption = caption::kJail},
    {.path = "Duration", .role = Role::Field, .flow = Flow::Beside},
    {.path = "ItemInfoUI", .role = Role::Sheet, .inner = &kOtherCard},
};
constexpr Table kOtherCharacter{
    .spots = kOtherCharacterSpots, .panel = {1040, 0}, .landscape = {1700, 1050}, .padding = 20};

}  // namespace client_ui_scene_items

namespace client_ui_scene_windows {

void BuildParts(CharacterInfoView& view) {
  using namespace client_ui_scene_items;
  using T = UIElementType;
  GameObject& go = view.gameObject();
  UIBuilder::CreateText("Title", &go, "");
  BindToWindow(WindowParts::MakeButton("Close", go)->onClick, view, &CharacterInfoView::Close);
  GameObject& questScore = BuildStatParts(view);
  WindowParts parts(view);
  parts.host.AddSceneObject(&questScore, T::QuestScore);
  parts.Text(T::PlayerName, "PlayerName");
  parts.Text(T::ClanName, "ClanName");
  parts.Text(T::TimeLeaveClan, "TimeLeaveClan");
  // Each action's label comes from its dialog; the window binds the three.
  for (const auto& [type, name] :
       {std::pair{T::Lock, "BanPlayer"}, std::pair{T::InviteClan, "InviteClan"}, std::pair{T::AddFriend, "AddFriend"}})
    parts.host.AddButton(WindowParts::MakeButton(name, go), type);
  view.lockDurationDropdown = UIBuilder::CreateDropdown("Duration", &go);

  // The worn items, or the skins, as the switch shows them.
  GameObject& looks = Rect("Looks", go);
  auto* worn = Rect("Worn", looks).AddComponent<CharacterView>();
  worn->slides = false;
  BuildWornCells(*worn);
  view.characterView = worn;
  auto* skins = Rect("Skins", looks).AddComponent<CharacterView>();
  skins->slides = false;
  GameObject& left = Rect("Left", skins->gameObject());
  GameObject& right = Rect("Right", skins->gameObject());
  skins->left = left.GetComponent<platform::RectTransform>();
  skins->right = right.GetComponent<platform::RectTransform>();
  using E = EquipmentType;
  for (const auto& [type, side] :
       {std::pair{E::Hair, &left}, std::pair{E::FaceHair, &left}, std::pair{E::Eye, &left}, std::pair{E::Body, &left},
        std::pair{E::SkinAttack, &right}, std::pair{E::SkinRun, &right}, std::pair{E::SkinIdle, &right},
        std::pair{E::SkinHorse, &right}}) {
    const std::string name = "Skin" + std::to_string(static_cast<int>(type));
    skins->itemUiTypes.push_back({name, platform::Ref<platform::Component>(Cell(*side, name)), type});
  }
  view.skinView = skins;
  GameObject& lookSwitch = Rect("Switch", go);
  view.equipToggle = UIBuilder::CreateToggle("Equipment", &lookSwitch, {}, true);
  UIBuilder::CreateText("EquipmentLabel", &lookSwitch, "");
  view.skinTogle = UIBuilder::CreateToggle("Skins", &lookSwitch);
  UIBuilder::CreateText("SkinsLabel", &lookSwitch, "");

  // The tapped item's card, closed again by its own button.
  ItemInfoUI* card = BuildCard(go);
  view.itemInfoUI = card;
  const platform::Ref<GameObject> cardObject(&card->gameObject());
  WindowParts::MakeButton("Close", card->gameObject())->onClick.AddListener([cardObject] {
    if (GameObject* shown = cardObject.get()) shown->SetActive(false);
  });
  window_layout::Place(go, kOtherCharacter);
}

}  // namespace client_ui_scene_windows

void ClientUIScene::SetStatHelpPages(UIManager& manager) {
  using S = KDR::DataModels::BaseModels::StatType;
  // The help dialog of each stat a character window shows: its name and what it does.
  static constexpr std::pair<S, int32_t> kPages[] = {{S::Health, 2720},   {S::Damage, 2721},  {S::Speed, 2722},
                                                     {S::HitSpeed, 2723}, {S::Defense, 2724}, {S::Critical, 2725}};
  const IUIResourceDatabase* pictures = platform::Service<IUIResourceDatabase>::Get();
  auto& pages = manager.fAQDataHolder.statWikis;
  pages.clear();
  for (const auto& [type, dialog] : kPages) {
    auto page = std::make_shared<FAQDataSO>();
    page->name = std::string("Stat ") + KDR::EnumName(type);
    page->dialogId = dialog;
    page->question = UIManager::GetFullDialog(dialog).first;
    if (pictures) page->icon = pictures->StatSprite(type);
    pages.push_back({page->name, type, page});
  }
}

void ClientUIScene::SetUseWordings(UIManager& manager) {
  using T = KDR::DataModels::BaseModels::EquipmentType;
  // A look or a piece of gear is put on ("Wear"); taking one off keeps the common wording, and every
  // other kind keeps the common "Use".
  constexpr int32_t kWear = 1339;
  static constexpr T kWorn[] = {T::Hair,  T::FaceHair, T::Body, T::Eye,    T::Helmet,
                                T::Cloth, T::Boot,     T::Back, T::Weapons};
  manager.equipmentTypeUseTitle.clear();
  for (T type : kWorn) manager.equipmentTypeUseTitle.push_back({std::string(), type, kWear});
}

void ClientUIScene::SetVipBonusDialogs(UIManager& manager) {
  using B = KDR::DataModels::BaseModels::VipBonusType;
  constexpr int32_t kAutomationTile = 2529;
  // By bonus kind; a row a value, in the kinds' order.
  static constexpr std::pair<B, int32_t> kNames[] = {
      {B::None, -1},
      {B::IngredientRate, 2515},
      {B::DiamondRate, 2516},
      {B::GoldRate, 2517},
      {B::MarketTax, 2518},
      {B::FreeEventRoll, 2519},
      {B::ListingCost, 2520},
      {B::AutoSellIngredient, 2521},
      {B::AutoMove, 1098},
      {B::IngredientMap, caption::kIngredientMap},
      {B::EvoRate, 2522},
      {B::DailyQuestNumber, 2523},
      {B::AchivementNumber, 2524},
      {B::CraftCost, 2525},
      {B::UpgradeCost, 2526},
      {B::LimitReviveClan, 2527},
      {B::EventItemMap, caption::kEventItemMap},
      {B::FreeAnnouncement, 2528},
      {B::AutomationTile, kAutomationTile},
      {B::ShieldAuto, 2530},
      {B::AutoAttackMob, 1356},
      {B::AutoUseHp, 2531},
      {B::AutoUseSkipAd, 2532},
  };
  auto& rows = manager.Texts().vipBonusToDialog.vipStatMappings;
  rows = platform::List<VipStatMapping>{};
  for (const auto& [type, dialog] : kNames) rows.push_back({std::string(), type, dialog});
  // The automation tiles 2 to 21.
  for (int32_t v = static_cast<int32_t>(B::AutomationTile2); v <= static_cast<int32_t>(B::AutomationTile21); ++v)
    rows.push_back({std::string(), static_cast<B>(v), kAutomationTile});
  static constexpr std::pair<B, int32_t> kLater[] = {
      {B::AutomationTileMidSeasonReward, kAutomationTile},
      {B::AutoReturnToSafeZone, 2533},
      {B::AutoMerge, 2534},
      {B::SendGiftToFriend, 1247},
      {B::BonusV3TransferTicket, 2535},
      {B::EquipmentSet3, 2536},
      {B::ExpandCamera, 2537},
      {B::EquipmentSet, caption::kEquipmentSets},
      {B::AutomationTile31, kAutomationTile},
      {B::AutomationTile32, kAutomationTile},
      {B::AutomationTile33, kAutomationTile},
      {B::AutomationTile34, kAutomationTile},
      {B::FilterMarket, 2538},
  };
  for (const auto& [type, dialog] : kLater) rows.push_back({std::string(), type, dialog});
}

void ClientUIScene::AddCharacterInfoWindow() {
  using namespace client_ui_scene_items;
  auto* window = Add<MyCharacterInfoView>("MyCharacterInfoView");
  GameObject& go = window->gameObject();
  UIBuilder::CreateText("Title", &go, "");
  BindToWindow(WindowParts::MakeButton("Close", go)->onClick, *window, &MyCharacterInfoView::OnClickClose);
  // The three tabs, child i of the contents the page of tab i.
  GameObject& tabsObject = *GameObject::Create("Tabs", &go);
  tabsObject.SetActive(false);
  auto* tabs = tabsObject.AddComponent<TabsUI>();
  tabs->initOnAwake = false;
  tabs->parentButton = UIBuilder::CreateRect("TabButtons", &tabsObject);
  tabs->parentContent = UIBuilder::CreateRect("TabContents", &go);
  for (const char* name : {"Tab.Character", "Tab.Vip", "Tab.Sets"}) {
    tabs->buttons.emplace_back(TabButton(tabs->parentButton->gameObject(), name));
    Rect(name, tabs->parentContent->gameObject());
  }
  tabsObject.SetActive(true);
  window->tabsUI = tabs;
  const auto page = [&](int index) -> GameObject& {
    return tabs->parentContent->transform().GetChild(index)->gameObject();
  };

  GameObject& character = page(MyCharacterInfoView::TAB_CHARACTER);
  auto* worn = Rect("Worn", character).AddComponent<CharacterView>();
  worn->slides = false;
  client_ui_scene_windows::BuildWornCells(*worn);
  window->characterView = worn;
  // The figure stands between the two columns of what it wears.
  window->previewCharacterUi =
      platform::WeakInterface<IPreviewCharacterUi>(Mannequin(worn->gameObject(), "PreviewCharacterUi"));
  client_ui_scene_windows::BuildStatParts(*window, &character);
  StatUiHolder* statRows = Stats(character);
  statRows->displayStatHealth = true;
  window->statUiHolder = platform::Ref<platform::Component>(statRows);
  GameObject& stats = character.transform().Find("Stats")->gameObject();
  // The trophies come with the own player's information, into the count's row.
  window->trophyText = stats.transform().Find("Trophy")->gameObject().GetComponent<platform::Text>();
  // The beginner's protection left, shown only while it lasts.
  GameObject& protection = Rect("Protection", stats);
  UIBuilder::CreateText("Label", &protection, "");
  auto* protectionHost = protection.AddComponent<UIElementHost>();
  protectionHost->AddSceneObject(&protection, UIElementType::Parent);
  protectionHost->AddText(UIBuilder::CreateText("Time", &protection, ""), UIElementType::Time);
  auto* protectionTime = protection.AddComponent<ProtectionTimeUI>();
  protectionTime->protectionUi = protectionHost;
  window->protectionTimeUI = protectionTime;
  window->skinSetUI = SkinSetPanel(character);
  window->bagUI = Bag(character);
  // The skin set's picker and detail cover the whole page, over the bag made after them: under the
  // skin set's strip they were squeezed to its height.
  for (const char* sheet : {"SkinSetUI/SkinInventory", "SkinSetUI/SkinItemView"})
    if (platform::Transform* part = character.transform().Find(sheet)) {
      part->SetParent(&character.transform(), false);
      part->SetAsLastSibling();
    }

  GameObject& vip = page(MyCharacterInfoView::TAB_VIP);
  window->progressTitle = UIBuilder::CreateText("ProgressTitle", &vip, "");
  window->progressSlider = UIBuilder::CreateSlider("Progress", &vip).slider;
  window->progressText = UIBuilder::CreateText("ProgressText", &vip, "");
  window->claimAllButton = WindowParts::MakeButton("ClaimAll", vip);
  window->vipInfo = VipLevels(vip);

  window->equipmentSetUI = EquipmentSetPanel(page(MyCharacterInfoView::TAB_EQUIPMENT_SET));
  window_layout::Place(go, kCharacterInfo);
}

namespace client_ui_scene_items {

// The collection book: its three general tabs, each over its kind's sub-tabs and a grid of item
// slots (the titles a list of names), the worn collection items, the preview's labels and animation
// buttons, the shop links, and the tapped item's detail over it all. In landscape the grids take
// the left half, the worn items and the rest the right one.
constexpr platform::Vector2 kCollectionSlot{100, 100};
constexpr float kCollectionRowWidth = 1000;
constexpr Spot kCollectionRowSpots[] = {
    {.path = "Slots", .role = Role::Grid, .height = -1, .cell = kCollectionSlot},
};
constexpr Table kCollectionRow{.spots = kCollectionRowSpots, .padding = 0};
constexpr Spot kTitleRowSpots[] = {{.path = "Tap", .role = Role::Button, .height = -1}};
constexpr Table kTitleRow{.spots = kTitleRowSpots, .padding = 8};
constexpr Spot kGeneralTabsSpots[] = {
    {.path = "General0", .role = Role::Button, .caption = caption::kCharacter},
    {.path = "General1", .role = Role::Button, .caption = caption::kPets},
    {.path = "General2", .role = Role::Button, .caption = caption::kEmotes},
};
constexpr Table kGeneralTabs{.spots = kGeneralTabsSpots, .padding = 0};
// Seven kinds: two rows of tab buttons.
constexpr Spot kHorseTabsSpots[] = {
    {.path = "Horse0", .role = Role::Button, .caption = caption::kAttack},
    {.path = "Horse1", .role = Role::Button, .caption = caption::kRun, .flow = Flow::Beside},
    {.path = "Horse2", .role = Role::Button, .caption = caption::kAtRest, .flow = Flow::Beside},
    {.path = "Horse3", .role = Role::Button, .caption = caption::kTitles, .flow = Flow::Beside},
    {.path = "Horse4", .role = Role::Button, .caption = caption::kClanIcons},
    {.path = "Horse5", .role = Role::Button, .caption = caption::kFrames, .flow = Flow::Beside},
    {.path = "Horse6", .role = Role::Button, .caption = caption::kHorses, .flow = Flow::Beside},
};
constexpr Table kHorseTabs{.spots = kHorseTabsSpots, .padding = 0};
constexpr Spot kPetTabsSpots[] = {
    {.path = "Pet0", .role = Role::Button, .caption = caption::kRun},
    {.path = "Pet1", .role = Role::Button, .caption = caption::kAtRest},
};
constexpr Table kPetTabs{.spots = kPetTabsSpots, .padding = 0};
constexpr Spot kEmoteTabsSpots[] = {{.path = "Emote0", .role = Role::Button, .caption = caption::kEmotes}};
constexpr Table kEmoteTabs{.spots = kEmoteTabsSpots, .padding = 0};
constexpr Spot kTitleListSpots[] = {{.path = "Empty", .role = Role::Caption, .caption = caption::kNoTitlesYet}};
constexpr Table kTitleList{.spots = kTitleListSpots, .padding = 0};
constexpr Spot kHorsePagesSpots[] = {
    {.path = "HorseContent0", .role = Role::Group, .height = -1},
    {.path = "HorseContent1", .role = Role::Group, .flow = Flow::Over},
    {.path = "HorseContent2", .role = Role::Group, .flow = Flow::Over},
    {.path = "HorseContent3", .role = Role::Group, .flow = Flow::Over, .inner = &kTitleList},
    {.path = "HorseContent4", .role = Role::Group, .flow = Flow::Over},
    {.path = "HorseContent5", .role = Role::Group, .flow = Flow::Over},
    {.path = "HorseContent6", .role = Role::Group, .flow = Flow::Over},
};
constexpr Table kHorsePages{.spots = kHorsePagesSpots, .padding = 0};
constexpr Spot kPetPagesSpots[] = {
    {.path = "PetContent0", .role = Role::Group, .height = -1},
    {.path = "PetContent1", .role = Role::Group, .flow = Flow::Over},
};
constexpr Table kPetPages{.spots = kPetPagesSpots, .padding = 0};
constexpr Spot kEmotePagesSpots[] = {{.path = "EmoteContent0", .role = Role::Group, .height = -1}};
constexpr Table kEmotePages{.spots = kEmotePagesSpots, .padding = 0};
constexpr float kTabRow = 104;
constexpr Spot kHorseGeneralSpots[] = {
    {.path = "Horse/Buttons", .role = Role::Group, .height = 2 * kTabRow + 12, .inner = &kHorseTabs},
    {.path = "HorsePages", .role = Role::Group, .height = -1, .inner = &kHorsePages},
};
constexpr Table kHorseGeneral{.spots = kHorseGeneralSpots, .padding = 0};
constexpr Spot kPetGeneralSpots[] = {
    {.path = "Pet/Buttons", .role = Role::Tabs, .inner = &kPetTabs},
    {.path = "PetPages", .role = Role::Group, .height = -1, .inner = &kPetPages},
};
constexpr Table kPetGeneral{.spots = kPetGeneralSpots, .padding = 0};
constexpr Spot kEmoteGeneralSpots[] = {
    {.path = "Emote/Buttons", .role = Role::Tabs, .inner = &kEmoteTabs},
    {.path = "EmotePages", .role = Role::Group, .height = -1, .inner = &kEmotePages},
};
constexpr Table kEmoteGeneral{.spots = kEmoteGeneralSpots, .padding = 0};
constexpr Spot kGeneralPagesSpots[] = {
    {.path = "GeneralContent0", .role = Role::Group, .height = -1, .inner = &kHorseGeneral},
    {.path = "GeneralContent1", .role = Role::Group, .flow = Flow::Over, .inner = &kPetGeneral},
    {.path = "GeneralContent2", .role = Role::Group, .flow = Flow::Over, .inner = &kEmoteGeneral},
};
constexpr Table kGeneralPages{.spots = kGeneralPagesSpots, .padding = 0};
constexpr Spot kMannequinSpots[] = {
    {.path = "Title/PlayerName", .role = Role::Caption},
    {.path = "Title/ClanName", .role = Role::Caption},
    {.path = "Title/TitleText", .role = Role::Caption},
};
constexpr Table kMannequinLabels{.spots = kMannequinSpots, .padding = 0};
constexpr Spot kCollectionDetailSpots[] = {
    {.path = "ItemInfoUI", .role = Role::Group, .inner = &kCard},
    {.path = "Progress", .role = Role::Caption},
    {.path = "ItemCraftOutputUI", .role = Role::Icon, .width = 104},
    {.path = "SendToWallet", .role = Role::Button, .caption = 1341, .flow = Flow::Beside},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose, .flow = Flow::Beside},
};
constexpr Table kCollectionDetail{.spots = kCollectionDetailSpots};
constexpr Spot kCollectionSpots[] = {
    {.path = "Title", .role = Role::Title, .caption = caption::kCollection},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose, .width = 200, .flow = Flow::Beside},
    {.path = "General/Buttons", .role = Role::Tabs, .inner = &kGeneralTabs},
    {.path = "GeneralPages", .role = Role::Group, .height = -1, .inner = &kGeneralPages},
    // Its slots as big as the grids' above them.
    {.path = "Worn/Slots", .role = Role::Grid, .height = 130, .flow = Flow::Column, .cell = kCollectionSlot},
    // The figure's picture, tall enough to show it and its names legibly.
    {.path = "PreviewCharacterUi", .role = Role::Group, .height = 360, .inner = &kMannequinLabels},
    {.path = "PlayAttack", .role = Role::Button, .caption = caption::kAttack},
    {.path = "PlayRun", .role = Role::Button, .caption = caption::kRun, .flow = Flow::Beside},
    {.path = "PlayIdle", .role = Role::Button, .caption = caption::kAtRest, .flow = Flow::Beside},
    {.path = "DefaultSkin", .role = Role::Caption},
    {.path = "WornTitle", .role = Role::Button, .caption = caption::kWornTitle},
    {.path = "Shop", .role = Role::Button, .caption = caption::kBuyABox},
    {.path = "Wallet", .role = Role::Button, .caption = caption::kVault, .flow = Flow::Beside},
    {.path = "PetShop", .role = Role::Button, .caption = caption::kPetShop, .flow = Flow::Beside},
    {.path = "ItemView", .role = Role::Sheet, .inner = &kCollectionDetail},
};
constexpr Table kCollection{.spots = kCollectionSpots, .panel = {1040, 1900}, .landscape = {1880, 1050}, .padding = 20};

// A tab bar of `count` buttons ("<name>/Buttons/<name><i>") over its pages ("<name>Pages/<name>Content<i>"),
// both under `parent`; the window initialises it.
TabsUI* CollectionTabs(GameObject& parent, const std::string& name, int count) {
  GameObject& go = *GameObject::Create(name, &parent);
  go.SetActive(false);
  auto* tabs = go.AddComponent<TabsUI>();
  tabs->initOnAwake = false;
  tabs->parentButton = UIBuilder::CreateRect("Buttons", &go);
  tabs->parentContent = UIBuilder::CreateRect(name + "Pages", &parent);
  for (int i = 0; i < count; ++i) {
    tabs->buttons.emplace_back(TabButton(tabs->parentButton->gameObject(), name + std::to_string(i)));
    Rect(name + "Content" + std::to_string(i), tabs->parentContent->gameObject());
  }
  go.SetActive(true);
  return tabs;
}

// A scrolled list of rows clipped to its page, filled by the page's content.
SocialListView* PageList(GameObject& page) {
  page.AddComponent<platform::RectMask2D>();
  auto* list = page.AddComponent<SocialListView>();
  list->viewportFromRect = true;
  return list;
}

// A page's grid of item slots: rows of slots copied from one template row, as many as the kind's
// collected items fill, and a note in their place while there is none.
CollectionTabContent* CollectionGrid(GameObject& page) {
  auto* grid = page.AddComponent<CollectionTabContent>();
  grid->scroller = PageList(page);
  // The templates stand outside the window, as a pool's rows do: only their copies are the list's.
  GameObject& row = UIBuilder::CreateRect("CollectionRowCellView", static_cast<GameObject*>(nullptr))->gameObject();
  row.SetActive(false);
  auto* cell = row.AddComponent<CollectionRowCellView>();
  GameObject& slots = Rect("Slots", row);
  for (int32_t i = 0; i < grid->numberCellsPerRow; ++i)
    cell->cellViews.emplace_back(Cell(slots, "ItemUI" + std::to_string(i)));
  window_layout::PlaceNow(row, kCollectionRow, {kCollectionRowWidth, CollectionTabContent::kRowHeight});
  grid->cellViewTemplate = cell;
  return grid;
}

// The titles' page: a row a title, its name on the row's button, and a note while there is none.
TitleTabContent* TitleList(GameObject& page) {
  auto* list = page.AddComponent<TitleTabContent>();
  list->scroller = PageList(page);
  GameObject& row = UIBuilder::CreateRect("CollectionTitle_ItemUI", static_cast<GameObject*>(nullptr))->gameObject();
  row.SetActive(false);
  auto* host = row.AddComponent<UIElementHost>();
  // The title's name is the label of the row's button.
  platform::Button* tap = UIBuilder::CreateButton("Tap", &row);
  auto* tab = tap->gameObject().AddComponent<TabButtonUI>();
  tab->AutoSet();
  host->AddButtonUI(tab, UIElementType::Title);
  host->AddRichText(UIBuilder::CreateRichText("Name", &tap->gameObject(), ""), UIElementType::Title);
  auto* cell = row.AddComponent<CollectionTitle_ItemUI>();
  cell->uiElementHost = host;
  window_layout::PlaceNow(row, kTitleRow, {kCollectionRowWidth, TitleTabContent::kRowHeight});
  list->cellViewTemplate = cell;
  list->emptyNote = platform::Ref<GameObject>(&Rect("Empty", page));
  UIBuilder::CreateText("Text", list->emptyNote.get(), "", platform::RectPlacement::Stretch());
  return list;
}

// A warning marker: a dot in the top right corner of the preview button it warns of, hidden by
// its group until the window shows it.
platform::CanvasGroup* WarningDot(GameObject& button, const std::string& name) {
  platform::Image* dot = UIBuilder::CreateImage(name, &button);
  dot->SetColor(kDotColor);
  dot->SetRaycastTarget(false);
  platform::RectTransform& rect = *platform::RectTransform::Of(dot->gameObject());
  rect.SetAnchors({1, 1}, {1, 1});
  rect.SetPivot({1, 1});
  rect.SetSizeDelta({28, 28});
  rect.SetAnchoredPosition({-6, -6});
  return dot->gameObject().AddComponent<platform::CanvasGroup>();
}

// The index of the worn title in the character's titles; -1 without one.
int32_t WornTitleIndex() {
  ISession* session = platform::Service<ISession>::Get();
  ILocalPlayer* me = session ? session->myCharacter() : nullptr;
  if (!me) return -1;
  std::string worn;
  for (const auto& item : me->GetContainerItems(ILocalPlayer::ItemContainer::Equipped))
    if (item && item->equipmentType == EquipmentType::SkinTitle) worn = item->id;
  if (worn.empty()) return -1;
  const auto titles = me->GetContainerItems(ILocalPlayer::ItemContainer::Title);
  for (std::size_t i = 0; i < titles.size(); ++i)
    if (titles[i] && titles[i]->id == worn) return static_cast<int32_t>(i);
  return -1;
}

}  // namespace client_ui_scene_items

void ClientUIScene::AddCollectionWindow() {
  using namespace client_ui_scene_items;
  auto* book = Add<CollectionView>("CollectionView");
  GameObject& go = book->gameObject();
  UIElementHost* host = book->uiElementHost.get();
  UIBuilder::CreateText("Title", &go, "");
  BindToWindow(WindowParts::MakeButton("Close", go)->onClick, *book, &CollectionView::Close);

  // The general tabs, each page holding its kind's sub-tabs over their pages.
  TabsUI* general = CollectionTabs(go, "General", 3);
  book->tabsUIGeneral = general;
  const auto page = [](TabsUI& tabs, int index) -> GameObject& {
    return tabs.parentContent->transform().GetChild(index)->gameObject();
  };
  TabsUI* horse = CollectionTabs(page(*general, CollectionView::TAB_HORSE_COLLECTION), "Horse", 7);
  TabsUI* pet = CollectionTabs(page(*general, CollectionView::TAB_PET_COLLECTION), "Pet", 2);
  TabsUI* emote = CollectionTabs(page(*general, CollectionView::TAB_EMOTE_COLLECTION), "Emote", 1);
  book->tabsUICollectionHorse = horse;
  book->tabsUICollectionPet = pet;
  book->tabsUICollectionEmote = emote;
  book->tabHorseAttack = CollectionGrid(page(*horse, CollectionView::TAB_HORSE_ATTACK));
  book->tabHorseRun = CollectionGrid(page(*horse, CollectionView::TAB_HORSE_RUN));
  book->tabHorseIdle = CollectionGrid(page(*horse, CollectionView::TAB_HORSE_IDLE));
  book->tabTitle = TitleList(page(*horse, CollectionView::TAB_TITLE));
  book->tabIconClan = CollectionGrid(page(*horse, CollectionView::TAB_ICON_CLAN));
  book->tabAvatarFrame = CollectionGrid(page(*horse, CollectionView::TAB_AVATAR_FRAME));
  book->tabSkinHorse = CollectionGrid(page(*horse, CollectionView::TAB_SKIN_HORSE));
  book->tabPetRun = CollectionGrid(page(*pet, CollectionView::TAB_PET_RUN));
  book->tabPetIdle = CollectionGrid(page(*pet, CollectionView::TAB_PET_IDLE));
  book->tabEmote = CollectionGrid(page(*emote, CollectionView::TAB_EMOTE));

  // The worn collection items, a slot a kind; the window shows the kinds of the general tab on show.
  auto* worn = Rect("Worn", go).AddComponent<CharacterView>();
  worn->slides = false;
  GameObject& slots = Rect("Slots", worn->gameObject());
  using E = EquipmentType;
  for (E type : {E::SkinAttack, E::SkinRun, E::SkinIdle, E::SkinClan, E::Avatar, E::SkinTitle, E::SkinHorse,
                 E::SkinRunPet, E::SkinIdlePet, E::Emote}) {
    const std::string name = "Slot" + std::to_string(static_cast<int>(type));
    worn->itemUiTypes.push_back({name, platform::Ref<platform::Component>(Cell(slots, name)), type});
  }
  book->characterView = worn;
  book->previewCharacterUi = Mannequin(go, "PreviewCharacterUi");

  // The preview buttons, attack, run and idle, found by element type, each with the warning markers
  // of its animation (idle and run serve the pet as well).
  const UIElementType previews[] = {UIElementType::AnimationAttack, UIElementType::AnimationRun,
                                    UIElementType::AnimationIdle};
  const char* previewNames[] = {"PlayAttack", "PlayRun", "PlayIdle"};
  for (int i = 0; i < 3; ++i) {
    platform::Button* button = WindowParts::MakeButton(previewNames[i], go);
    book->buttonPlayAnimation.emplace_back(button);
    host->AddSceneObject(&button->gameObject(), previews[i]);
  }
  BindToWindow(book->buttonPlayAnimation[CollectionView::kButtonAttack]->onClick, *book, &CollectionView::PlayAttack);
  BindToWindow(book->buttonPlayAnimation[CollectionView::kButtonRun]->onClick, *book, &CollectionView::PlayRun);
  BindToWindow(book->buttonPlayAnimation[CollectionView::kButtonIdle]->onClick, *book, &CollectionView::PlayIdle);
  GameObject& attack = book->buttonPlayAnimation[CollectionView::kButtonAttack]->gameObject();
  GameObject& run = book->buttonPlayAnimation[CollectionView::kButtonRun]->gameObject();
  GameObject& idle = book->buttonPlayAnimation[CollectionView::kButtonIdle]->gameObject();
  book->warningIcon.resize(5);
  book->warningIcon[CollectionView::kMarkerAttack] = WarningDot(attack, "Warning");
  book->warningIcon[CollectionView::kMarkerIdle] = WarningDot(idle, "Warning");
  book->warningIcon[CollectionView::kMarkerRun] = WarningDot(run, "Warning");
  book->warningIcon[CollectionView::kMarkerPetIdle] = WarningDot(idle, "PetWarning");
  book->warningIcon[CollectionView::kMarkerPetRun] = WarningDot(run, "PetWarning");
  book->textDefaultSkin = UIBuilder::CreateText("DefaultSkin", &go, "");
  BindToWindow(WindowParts::MakeButton("WornTitle", go)->onClick, *book,
               [](CollectionView& view) { view.OnClickInventoryTitle(WornTitleIndex()); });

  // The tapped item's detail with its set progress, its craft output and the move to the vault.
  ItemView* detail = Detail(go, "ItemView");
  book->itemView = detail;
  book->textCollection = UIBuilder::CreateText("Progress", &detail->gameObject(), "");
  book->itemCraftOutputUI = CraftOutput(detail->gameObject());
  platform::Button* toWallet = WindowParts::MakeButton("SendToWallet", detail->gameObject());
  BindToWindow(toWallet->onClick, *book, &CollectionView::OnClickSendToWallet);
  host->AddSceneObject(&toWallet->gameObject(), UIElementType::Wallet);

  const std::pair<const char*, void (CollectionView::*)()> links[] = {{"Shop", &CollectionView::OnClickShop},
                                                                      {"Wallet", &CollectionView::OnClickWallet},
                                                                      {"PetShop", &CollectionView::OnClickPetShop}};
  for (const auto& [name, action] : links) BindToWindow(WindowParts::MakeButton(name, go)->onClick, *book, action);
  window_layout::Place(go, kCollection);
}

namespace client_ui_scene_items {

// The cosmetic shop: the roll and its three candidates, the skin to exchange, the bag's skins and
// the two skin sets, the tapped skin's detail over them, and the mannequin that previews a skin.
constexpr Spot kRollCellSpots[] = {
    {.path = "Rarity", .role = Role::Icon, .height = 40, .width = 40},
    {.path = "Season", .role = Role::Icon, .height = 40, .width = 40, .flow = Flow::Beside},
    {.path = "Icon", .role = Role::Picture},
    {.path = "Name", .role = Role::Caption, .height = 64},
    {.path = "Exchange", .role = Role::Button, .caption = caption::kExchange},
    {.path = "Watch", .role = Role::Button, .caption = caption::kSkinPreview},
};
constexpr Table kRollCell{.spots = kRollCellSpots, .padding = 8};
constexpr Spot kRollResultsSpots[] = {
    // Until a roll shows its candidates, what the player does first, over the place they take.
    {.path = "Hint", .role = Role::Fill},
    {.path = "SkinRollResultUI0", .role = Role::Panel, .height = -1, .inner = &kRollCell},
    {.path = "SkinRollResultUI1", .role = Role::Panel, .flow = Flow::Beside, .inner = &kRollCell},
    {.path = "SkinRollResultUI2", .role = Role::Panel, .flow = Flow::Beside, .inner = &kRollCell},
};
constexpr Table kRollResults{.spots = kRollResultsSpots, .padding = 0};
constexpr Spot kSkinBagSpots[] = {
    {.path = "SkinSet1/Scroll", .role = Role::Grid, .height = 130, .cell = kCellSize},
    {.path = "SkinSet2/Scroll", .role = Role::Grid, .height = 130, .flow = Flow::Beside, .cell = kCellSize},
    {.path = "Inventory/Scroll", .role = Role::Grid, .height = -1, .cell = kCellSize},
};
constexpr Table kSkinBag{.spots = kSkinBagSpots, .padding = 0};
constexpr Spot kSkinDetailSpots[] = {
    {.path = "Glow", .role = Role::Fill},
    {.path = "ItemInfoUI", .role = Role::Group, .inner = &kCard},
    {.path = "Choose", .role = Role::Button},
    {.path = "TakeOut", .role = Role::Button, .caption = caption::kTakeOff, .flow = Flow::Over},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose, .flow = Flow::Beside},
};
constexpr Table kSkinDetail{.spots = kSkinDetailSpots};
constexpr Spot kSkinPreviewSpots[] = {
    {.path = "CosmeticPreview", .role = Role::Group, .height = -1},
    {.path = "Visibility0", .role = Role::Button, .caption = caption::kHair},
    {.path = "Visibility1", .role = Role::Button, .caption = caption::kBeard, .flow = Flow::Beside},
    {.path = "Visibility8", .role = Role::Button, .caption = caption::kEyes, .flow = Flow::Beside},
    {.path = "Visibility7", .role = Role::Button, .caption = caption::kBody, .flow = Flow::Beside},
    {.path = "ClosePreview", .role = Role::Button, .caption = caption::kClose},
};
constexpr Table kSkinPreview{.spots = kSkinPreviewSpots, .padding = 20};
// The skin to exchange and its roll, the candidates under them, the bag's skins and the two skin
// sets; the tapped skin's detail and the mannequin's preview each over the whole, while shown.
constexpr Spot kCosmeticShopSpots[] = {
    {.path = "Title", .role = Role::Title, .caption = caption::kCosmeticShop},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose, .width = 200, .flow = Flow::Beside},
    {.path = "Exchange", .role = Role::Grid, .height = 130, .width = 140, .cell = kCellSize},
    {.path = "Roll", .role = Role::Button, .flow = Flow::Beside},
    {.path = "Results", .role = Role::Group, .height = 520, .inner = &kRollResults},
    {.path = "Bag", .role = Role::Group, .height = -1, .flow = Flow::Column, .inner = &kSkinBag},
    {.path = "ItemView", .role = Role::Sheet, .inner = &kSkinDetail},
    {.path = "Mannequin", .role = Role::Sheet, .inner = &kSkinPreview},
};
constexpr Table kCosmeticShop{
    .spots = kCosmeticShopSpots, .panel = {1040, 1800}, .landscape = {1700, 1050}, .padding = 20};

}  // namespace client_ui_scene_items

void ClientUIScene::AddCosmeticShopWindow() {
  using namespace client_ui_scene_items;
  auto* shop = Add<CosmeticShopView>("CosmeticShopView");
  GameObject& go = shop->gameObject();
  shop->rollButton = UIBuilder::CreateButton("Roll", &go);
  shop->rollCostText = UIBuilder::CreateText("Cost", &shop->rollButton->gameObject(), "");
  GameObject& results = Rect("Results", go);
  platform::Text* hint = UIBuilder::CreateText("Hint", &results, "", platform::RectPlacement::Stretch());
  hint->SetFontSize(32);
  hint->SetAlignment(platform::TextAnchor::MiddleCenter);
  window_layout::Caption(hint->gameObject(), CosmeticShopView::kNoSkinDialog);
  shop->rollHint = platform::Ref<GameObject>(&hint->gameObject());
  for (int32_t i = 0; i < BM::GameDataConfig().ResultRollSkinCosmeticCount; ++i)
    shop->rollResults.emplace_back(RollResult(results, "SkinRollResultUI" + std::to_string(i)));
  GameObject& bag = Rect("Bag", go);
  shop->inventoryUI = Grid(bag, "Inventory", kBagCells);
  shop->skinSet1 = Grid(bag, "SkinSet1", 4);
  shop->skinSet2 = Grid(bag, "SkinSet2", 4);
  shop->skinToExchange = Cell(Rect("Exchange", go), "SkinToExchange");
  ItemView* detail = Detail(go, "ItemView");
  shop->itemView = detail;
  shop->useButton = UIBuilder::CreateButton("Choose", &detail->gameObject());
  shop->useButtonText = UIBuilder::CreateText("Text", &shop->useButton->gameObject(), "");
  shop->sellButton = UIBuilder::CreateButton("TakeOut", &detail->gameObject());
  shop->itemViewGlow = platform::Ref<GameObject>(GameObject::Create("Glow", &detail->gameObject()));
  GameObject& mannequin = Rect("Mannequin", go);
  shop->cosmeticPreview = Mannequin(mannequin, "CosmeticPreview");
  shop->closePreviewButton = UIBuilder::CreateButton("ClosePreview", &mannequin);
  shop->previewPanel = platform::Ref<GameObject>(&mannequin);
  for (std::size_t i = 0; i < shop->previewVisibilityButtons.size(); ++i) {
    platform::Button* toggle = UIBuilder::CreateButton(
        "Visibility" + std::to_string(static_cast<int>(CosmeticShopView::PreviewSkinTypes[i])), &mannequin);
    shop->previewVisibilityButtons[i] = toggle;
    // The shown or hidden picture stands at the toggle's left, on its plate, its caption beside it.
    platform::Image* icon = UIBuilder::CreateImage("State", &toggle->gameObject());
    icon->SetPreserveAspect(true);
    if (platform::RectTransform* rect = icon->rectTransform()) {
      rect->SetAnchors({0, 0.15f}, {0, 0.85f});
      rect->SetPivot({0, 0.5f});
      rect->SetSizeDelta({56, 0});
      rect->SetAnchoredPosition({12, 0});
    }
    shop->previewVisibilityIcons[i] = icon;
  }
  UIBuilder::CreateText("Title", &go, "");
  BindToWindow(WindowParts::MakeButton("Close", go)->onClick, *shop, &CosmeticShopView::Close);
  window_layout::Place(go, kCosmeticShop);
}

namespace client_ui_scene_items {

// The shop keepers' shops: a title, the way back and the shop's boxes in a scrolled grid.
constexpr Spot kItemShopSpots[] = {
    {.path = "Title", .role = Role::Title, .caption = caption::kShopTitle},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose, .width = 200, .flow = Flow::Beside},
    {.path = "Panel/ShopUI/Content/Scroll", .role = Role::Grid, .height = -1, .inner = &kBox, .cell = kBoxSize},
};
constexpr Table kItemShop{.spots = kItemShopSpots, .panel = {1040, 1800}, .landscape = {1700, 1050}, .padding = 20};
// The premium shop: its two tabs over the packages and the QM-coin boxes.
constexpr Spot kPremiumTabsSpots[] = {
    {.path = "Shop.Package", .role = Role::Button, .caption = caption::kPackages},
    {.path = "Shop.QMCoin", .role = Role::Button, .caption = caption::kQMCoin},
};
constexpr Table kPremiumTabs{.spots = kPremiumTabsSpots, .padding = 0};
// No package is sold in this tab yet: it says so.
constexpr Spot kNoPackagesSpots[] = {{.path = "None", .role = Role::Caption, .caption = caption::kNoPackages}};
constexpr Table kNoPackages{.spots = kNoPackagesSpots, .padding = 0};
constexpr Spot kPremiumSpots[] = {
    {.path = "Title", .role = Role::Title, .caption = caption::kShopTitle},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose, .width = 200, .flow = Flow::Beside},
    {.path = "Tabs/Buttons", .role = Role::Tabs, .inner = &kPremiumTabs},
    {.path = "Contents/Shop.Package", .role = Role::Group, .height = -1, .inner = &kNoPackages},
    {.path = "Contents/Shop.QMCoin/QMCoin", .role = Role::Grid, .flow = Flow::Over, .inner = &kBox, .cell = kBoxSize},
};
constexpr Table kPremium{.spots = kPremiumSpots, .panel = {1040, 1800}, .landscape = {1700, 1050}, .padding = 20};
// The arena shop: its boxes for arena coins.
constexpr Spot kArenaShopSpots[] = {
    {.path = "Title", .role = Role::Title, .caption = caption::kShopTitle},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose, .width = 200, .flow = Flow::Beside},
    {.path = "Boxes/Scroll", .role = Role::Grid, .height = -1, .inner = &kBox, .cell = kBoxSize},
};
constexpr Table kArenaShop{.spots = kArenaShopSpots, .panel = {1040, 1800}, .landscape = {1700, 1050}, .padding = 20};

}  // namespace client_ui_scene_items

void ClientUIScene::AddShopWindows() {
  using namespace client_ui_scene_items;
  // The shop cache the lists ask for their shops; without it a list waits for nothing.
  if (!ShopManager::Instance()) GameObject::Create("ShopManager")->AddComponent<ShopManager>();
  // The item shops, named as the shop keepers open them.
  const std::pair<const char*, BM::ShopId> itemShops[] = {{"ShopView", BM::ShopId::Mirra},
                                                          {"HealerShopView", BM::ShopId::Healer}};
  for (const auto& [name, shopId] : itemShops) {
    auto* window = Add<ShopV2View>(name);
    GameObject& go = window->gameObject();
    platform::RectTransform* panel = UIBuilder::CreateRect("Panel", &go);
    window->panelParentContent = panel;
    window->shopUI = ShopList(panel->gameObject(), shopId);
    window->shopUIContainer = window->shopUI->gameObject().GetComponent<platform::RectTransform>();
    UIBuilder::CreateText("Title", &go, "");
    BindToWindow(WindowParts::MakeButton("Close", go)->onClick, *window, &ShopV2View::Close);
    window_layout::Place(go, kItemShop);
  }
  // The currency shops: the premium one with its QM-coin tab (under both names the windows open it
  // by), and the arena one.
  for (const char* name : {"PremiumShopView", "ShopIAPView"}) {
    auto* premium = Add<ShopView>(name);
    premium->currencyType = static_cast<BM::CurrencyID>(0);
    GameObject& premiumGo = premium->gameObject();
    GameObject& tabsObject = *GameObject::Create("Tabs", &premiumGo);
    tabsObject.SetActive(false);
    auto* tabs = tabsObject.AddComponent<TabsUI>();
    tabs->parentButton = UIBuilder::CreateRect("Buttons", &tabsObject);
    tabs->parentContent = UIBuilder::CreateRect("Contents", &premiumGo);
    for (const char* tab : {"Shop.Package", "Shop.QMCoin"}) {
      tabs->buttons.emplace_back(TabButton(tabs->parentButton->gameObject(), tab));
      Rect(tab, tabs->parentContent->gameObject());
    }
    UIBuilder::CreateText("None", &tabs->parentContent->transform().GetChild(0)->gameObject(), "");
    tabsObject.SetActive(true);
    premium->tabsUI = tabs;
    GameObject& coinTab = tabs->parentContent->transform().GetChild(ShopView::kQMCoinTab)->gameObject();
    const platform::ScrollView coins = UIBuilder::CreateScrollView("QMCoin", &coinTab, {}, 0);
    premium->scrollRectQM = coins.scroll;
    premium->coinUis.emplace_back(Box(coins.content->gameObject(), "BoxUI", true));
    premium->mainPanel = premiumGo.GetComponent<platform::RectTransform>();
    UIBuilder::CreateText("Title", &premiumGo, "");
    BindToWindow(WindowParts::MakeButton("Close", premiumGo)->onClick, *premium, &ShopView::Close);
    window_layout::Place(premiumGo, kPremium);
  }

  auto* arena = Add<ShopView>("ArenaShopView");
  arena->currencyType = BM::CurrencyID::ArenaCoin;
  GameObject& boxes = Rect("Boxes", arena->gameObject());
  const platform::ScrollView table =
      UIBuilder::CreateScrollView("Scroll", &boxes, platform::RectPlacement::Stretch(), 0);
  for (int i = 0; i < kCurrencyShopCells; ++i)
    arena->uIs.emplace_back(Box(table.content->gameObject(), "BoxUI" + std::to_string(i)));
  arena->mainPanel = arena->gameObject().GetComponent<platform::RectTransform>();
  UIBuilder::CreateText("Title", &arena->gameObject(), "");
  BindToWindow(WindowParts::MakeButton("Close", arena->gameObject())->onClick, *arena, &ShopView::Close);
  window_layout::Place(arena->gameObject(), kArenaShop);
}

namespace client_ui_scene_items {

// The artifact window: its sell and exchange tabs; the first the artifact's detail, what to do, its
// price in shards and the sell button, the second the shard shop's boxes.
constexpr Spot kArtifactTabsSpots[] = {
    {.path = "Artifact.Sell", .role = Role::Button, .caption = caption::kSell},
    {.path = "Artifact.Exchange", .role = Role::Button, .caption = caption::kExchange},
};
constexpr Table kArtifactTabs{.spots = kArtifactTabsSpots, .padding = 0};
constexpr Spot kArtifactSellSpots[] = {
    {.path = "ArtifactItemView", .role = Role::Group, .height = -1, .inner = &kItemDetail},
    {.path = "Hint", .role = Role::Caption, .caption = caption::kArtifactHint},
    {.path = "Cost", .role = Role::Caption},
    {.path = "Sell", .role = Role::Button, .caption = caption::kSell},
};
constexpr Table kArtifactSell{.spots = kArtifactSellSpots, .padding = 0};
constexpr Spot kArtifactExchangeSpots[] = {
    {.path = "ArtifactShopView/Boxes/Scroll", .role = Role::Grid, .height = -1, .inner = &kBox, .cell = kBoxSize},
};
constexpr Table kArtifactExchange{.spots = kArtifactExchangeSpots, .padding = 0};
constexpr Spot kArtifactSpots[] = {
    {.path = "Title", .role = Role::Title, .caption = caption::kArtifacts},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose, .width = 200, .flow = Flow::Beside},
    {.path = "Tabs/Buttons", .role = Role::Tabs, .inner = &kArtifactTabs},
    {.path = "Contents/Artifact.Sell", .role = Role::Group, .height = -1, .inner = &kArtifactSell},
    {.path = "Contents/Artifact.Exchange", .role = Role::Group, .flow = Flow::Over, .inner = &kArtifactExchange},
};
// Short enough to leave the bag strip below it in sight: the artifact to sell is tapped there.
constexpr Table kArtifact{.spots = kArtifactSpots, .panel = {1040, 1150}, .landscape = {1400, 720}, .padding = 20};

}  // namespace client_ui_scene_items

namespace client_ui_scene_items {

// The ingredient merge: the slots to merge, the chance and cost, the merge and put-in buttons, and
// the ingredient bag to take from; the tapped ingredient's detail over it all. The cost says what it
// is, its amount beside its coin ("--" until two ingredients are placed); the put-in button shows
// only while an ingredient is tapped, and the merge button has the row to itself while it hides.
constexpr int32_t kMergeCost = 2980;  // Merge cost
constexpr Spot kMergeActionsSpots[] = {
    {.path = "Merge", .role = Role::Button, .caption = caption::kMerge},
    // Its label says whether the tapped ingredient goes in or comes out (the window writes it).
    {.path = "Push", .role = Role::Button, .flow = Flow::Beside},
};
constexpr Spot kMergeSpots[] = {
    {.path = "Title", .role = Role::Title, .caption = caption::kMerge},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose, .width = 200, .flow = Flow::Beside},
    {.path = "MergeIngredient/Scroll", .role = Role::Grid, .height = 2 * 114 + 12 + 8, .cell = kCellSize},
    {.path = "Chance", .role = Role::Label},
    // The wording, the coin and the amount together in the middle of their row.
    {.path = "CostLabel", .role = Role::Value, .caption = kMergeCost},
    {.path = "CostIcon", .role = Role::Icon, .height = 56, .width = 56, .flow = Flow::Beside},
    {.path = "Cost", .role = Role::Label, .flow = Flow::Beside},
    {.path = "Notify", .role = Role::Caption},
    {.path = "Actions", .role = Role::Group, .height = 104},
    {.path = "PlayerIngredient/Scroll", .role = Role::Grid, .height = -1, .flow = Flow::Column, .cell = kCellSize},
    {.path = "ItemView", .role = Role::Sheet, .inner = &kItemDetail},
};
constexpr Table kMergeWindow{.spots = kMergeSpots, .panel = {1040, 1800}, .landscape = {1700, 1050}, .padding = 20};

}  // namespace client_ui_scene_items

void ClientUIScene::AddMergeWindow() {
  using namespace client_ui_scene_items;
  auto* window = Add<MergeIngredientView>("MergeIngredientView");
  GameObject& go = window->gameObject();
  UIBuilder::CreateText("Title", &go, "");
  BindToWindow(WindowParts::MakeButton("Close", go)->onClick, *window, &MergeIngredientView::Close);
  window->mergeIngredient = Grid(go, "MergeIngredient", MergeIngredientView::kMaxIngredients);
  window->chanceText = UIBuilder::CreateText("Chance", &go, "");
  UIBuilder::CreateText("CostLabel", &go, "")->SetRaycastTarget(false);
  window->costImage = UIBuilder::CreateImage("CostIcon", &go);
  window->costText = UIBuilder::CreateText("Cost", &go, "");
  window->notifyText = UIBuilder::CreateText("Notify", &go, "");
  GameObject& actions = Rect("Actions", go);
  window->mergeButton = TabButton(actions, "Merge");
  window->pushToMerge = TabButton(actions, "Push");
  window->playerIngredient = Grid(go, "PlayerIngredient", kBagCells);
  window->itemView = Detail(go, "ItemView");
  window_layout::Place(go, kMergeWindow);
  window_layout::PlaceShownInRow(actions, kMergeActionsSpots);
}

void ClientUIScene::AddArtifactWindow() {
  using namespace client_ui_scene_items;
  auto* window = Add<ArtifactView>("ArtifactView");
  GameObject& go = window->gameObject();
  // Tab 0 sells a bag artifact for shards through an item detail of its own; tab 1 exchanges shards
  // at the shard shop.
  GameObject& tabsObject = *GameObject::Create("Tabs", &go);
  tabsObject.SetActive(false);
  auto* tabs = tabsObject.AddComponent<TabsUI>();
  tabs->initOnAwake = false;
  tabs->parentButton = UIBuilder::CreateRect("Buttons", &tabsObject);
  tabs->parentContent = UIBuilder::CreateRect("Contents", &go);
  for (const char* tab : {"Artifact.Sell", "Artifact.Exchange"}) {
    tabs->buttons.emplace_back(TabButton(tabs->parentButton->gameObject(), tab));
    Rect(tab, tabs->parentContent->gameObject());
  }
  tabsObject.SetActive(true);
  window->tabsUI = tabs;
  GameObject& sellTab = tabs->parentContent->transform().GetChild(0)->gameObject();
  window->itemView = Detail(sellTab, "ArtifactItemView");
  // The window finds these by role as it initialises.
  WindowParts parts(*window);
  parts.ButtonUI(UIElementType::Sell, "Sell", &sellTab);
  UIBuilder::CreateText("Hint", &sellTab, "");
  parts.Text(UIElementType::Cost, "Cost", &sellTab, 0, ArtifactView::kNoPrice);
  parts.Object(UIElementType::Help, "Help");
  BindToWindow(parts.ButtonUI(UIElementType::Guide, "Guide")->uiButton->onClick, *window, &ArtifactView::HideHelp);
  GameObject& exchangeTab = tabs->parentContent->transform().GetChild(1)->gameObject();
  GameObject& shopObject = Rect("ArtifactShopView", exchangeTab);
  shopObject.SetActive(false);
  auto* shop = shopObject.AddComponent<ShopView>();
  shop->uiElementHost = shopObject.AddComponent<UIElementHost>();
  shop->FadeGroup = shopObject.AddComponent<platform::CanvasGroup>();
  shop->currencyType = BM::CurrencyID::Shard;
  GameObject& boxes = Rect("Boxes", shopObject);
  const platform::ScrollView table =
      UIBuilder::CreateScrollView("Scroll", &boxes, platform::RectPlacement::Stretch(), 0);
  for (int i = 0; i < kCurrencyShopCells; ++i)
    shop->uIs.emplace_back(Box(table.content->gameObject(), "BoxUI" + std::to_string(i)));
  shop->mainPanel = shopObject.GetComponent<platform::RectTransform>();
  shopObject.SetActive(true);
  window->shopView = shop;
  UIBuilder::CreateText("Title", &go, "");
  BindToWindow(WindowParts::MakeButton("Close", go)->onClick, *window, &ArtifactView::Close);
  window_layout::Place(go, kArtifact);
}

namespace client_ui_scene_items {

// The craft window: its level and progress, the item to craft with its chance and points, the
// ingredient cells under their spent or failed marks, the craft and put-in buttons, and the bag
// with the tapped item's detail beside it.
constexpr Spot kCraftLevelSpots[] = {
    {.path = "Level", .role = Role::Label, .width = 240},
    {.path = "LevelProgress", .role = Role::Slider, .flow = Flow::Beside},
    {.path = "Step", .role = Role::Value, .width = 200, .flow = Flow::Beside},
};
constexpr Table kCraftLevel{.spots = kCraftLevelSpots, .padding = 0};
constexpr int32_t kCraftSlotHint = 2981;    // Put the item to craft here
constexpr int32_t kCraftDetailHint = 2982;  // Tap an item in the bag to see it here.
constexpr Spot kCraftPointSpots[] = {{.path = "Value", .role = Role::Value}};
constexpr Table kCraftPoint{.spots = kCraftPointSpots, .padding = 0};
constexpr Spot kCraftSpots[] = {
    {.path = "Title", .role = Role::Title, .caption = caption::kCraft},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose, .width = 200, .flow = Flow::Beside},
    {.path = "LevelRow", .role = Role::Group, .height = 56, .inner = &kCraftLevel},
    {.path = "EquipmentCraft/Scroll", .role = Role::Grid, .height = 130, .width = 130, .cell = kCellSize},
    {.path = "Glow", .role = Role::Picture, .flow = Flow::Over},
    {.path = "Outline", .role = Role::Picture, .flow = Flow::Over},
    {.path = "Chance", .role = Role::Label, .height = 56, .flow = Flow::Beside},
    // While the slot is empty it says what it is for.
    {.path = "SlotHint", .role = Role::Label, .caption = kCraftSlotHint, .flow = Flow::Over},
    {.path = "CraftPoint",
     .role = Role::Group,
     .height = 56,
     .width = 220,
     .flow = Flow::Beside,
     .inner = &kCraftPoint},
    {.path = "Increase", .role = Role::Group, .flow = Flow::Over, .inner = &kCraftPoint},
    {.path = "Decrease", .role = Role::Group, .flow = Flow::Over, .inner = &kCraftPoint},
    {.path = "IngredientCraft/Scroll", .role = Role::Grid, .height = 2 * 114 + 12 + 8, .cell = kCellSize},
    {.path = "IngredientMarks", .role = Role::Grid, .flow = Flow::Over, .cell = kCellSize},
    // Over the ingredient cells while the item to craft takes none.
    {.path = "BlockRaycast", .role = Role::Group, .flow = Flow::Over},
    {.path = "Notify", .role = Role::Caption},
    {.path = "Craft", .role = Role::Button, .caption = caption::kCraft, .width = -2},
    {.path = "CostIcon", .role = Role::Icon, .height = 56, .width = 56, .flow = Flow::Beside},
    {.path = "Cost", .role = Role::Label, .width = -1, .flow = Flow::Beside},
    // Its label says whether the tapped item goes in or comes out (the window writes it).
    {.path = "Push", .role = Role::Button, .width = -2, .flow = Flow::Beside},
    {.path = "BagUI",
     .role = Role::Group,
     .height = -1,
     .width = -1.4f,
     .flow = Flow::Column,
     .inner = &client_ui_scene_windows::kBagSide},
    // Beside the bag, never over it: a tap on a bag item shows it here, and the second tap of a
    // double tap still finds the item (nor does it cover the window's Close).
    {.path = "ItemView", .role = Role::Panel, .width = -1, .flow = Flow::Beside, .inner = &kItemDetail},
    // In its place while it is closed.
    {.path = "DetailHint", .role = Role::Text, .caption = kCraftDetailHint, .flow = Flow::Over},
};
constexpr Table kCraft{.spots = kCraftSpots, .panel = {1040, 1900}, .landscape = {1700, 1050}, .padding = 20};
}  // namespace client_ui_scene_items

void ClientUIScene::AddCraftWindow() {
  using namespace client_ui_scene_items;
  auto* window = Add<CraftView>("CraftView");
  client_ui_scene_windows::BuildParts(*window);
  GameObject& go = window->gameObject();
  // The item to craft, the ingredient cells (as many as the largest craft level opens) with the
  // marks that colour each one as spent or failed, the bag to take both from and the detail of the
  // item last tapped.
  window->equipmentCraftView = Grid(go, "EquipmentCraft", 1);
  window->ingredientCraftView = Grid(go, "IngredientCraft", kCraftCells);
  GameObject& marks = Rect("IngredientMarks", go);
  for (int i = 0; i < kCraftCells; ++i) {
    platform::Image* mark = UIBuilder::CreateImage("Mark" + std::to_string(i), &marks);
    // A mark only colours its cell: the tap goes to the cell under it.
    mark->SetRaycastTarget(false);
    window->ingredientCraftViewImage.emplace_back(mark);
  }
  window->bagUI = Bag(go);
  window->itemView = Detail(go, "ItemView");
  // The hints of what is not there yet: the item to craft, the tapped item's detail.
  const platform::Ref<CraftView> craft(window);
  const auto hint = [&](const char* name, std::function<bool()> condition) {
    platform::Text* text = UIBuilder::CreateText(name, &go, "");
    text->SetRaycastTarget(false);
    auto* shown = go.AddComponent<ShownWhile>();
    shown->part = platform::Ref<GameObject>(&text->gameObject());
    shown->condition = std::move(condition);
  };
  hint("SlotHint", [craft] {
    IngredientUI* slot = craft.get() ? craft->equipmentCraftView.get() : nullptr;
    if (!slot) return false;
    const auto& held = slot->GetEquipments();
    return std::none_of(held.begin(), held.end(), [](const auto& e) { return e && !e->id.empty(); });
  });
  hint("DetailHint", [craft] {
    ItemView* detail = craft.get() ? craft->itemView.get() : nullptr;
    return detail && !detail->IsOpen();
  });
  UIBuilder::CreateText("Title", &go, "");
  BindToWindow(WindowParts::MakeButton("Close", go)->onClick, *window, &CraftView::Close);
  // The level, its progress and step in one row.
  GameObject& level = Rect("LevelRow", go);
  for (const char* part : {"Level", "LevelProgress", "Step"})
    if (platform::Transform* found = go.transform().Find(part)) found->gameObject().SetParent(&level, false);
  // The craft's price beside its button, which keeps its label to itself.
  for (const char* part : {"Craft/CostIcon", "Craft/Cost"})
    if (platform::Transform* found = go.transform().Find(part)) found->gameObject().SetParent(&go, false);
  window_layout::Place(go, kCraft);
}
