/*
 * Runs the crafting window: a slot for one item, cells for ingredients, a bag to pick from and a
 * panel with details. Double clicks move items between these, and after a move the cost, chance,
 * points and button are worked out again. The craft button passes a chain of gates and one or two
 * questions before the request is sent, and the window then holds still until the reply. The reply
 * starts a delayed routine that shows success or failure. SetState drives these phases, while
 * isClick separately blocks a second request until a result has been shown or the window is closed
 * or reopened.
 */
#include "items/ui/CraftView.h"

#include <algorithm>
#include <cmath>

#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterItems.h"
#include "core/utils/Numeric.h"
#include "data/records/Card.h"
#include "data/records/ItemPrices.h"
#include "data/records/Stat.h"
#include "events/ports/ISession.h"
#include "items/actions/CraftRules.h"
#include "items/actions/ItemCommands.h"
#include "items/ui/EquipmentConditions.h"
#include "items/ui/ItemActions.h"
#include "items/ui/ItemWidgetServices.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "ui/UIExtension.h"
#include "ui/UIManager.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentType;
using BM::RareType;

namespace {

// Items of the Equipment container with this id are not offered for crafting; items from the
// inventory are not compared with it.
constexpr int32_t kCraftHiddenItemId = 31;
// At this level a finished progress animation with zero progress shows the maximum-level text and
// a full bar.
constexpr int32_t kMaxCraftLevel = 1000000;

void SetCraftText(platform::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

// The first stat type of an item's rolled stats at `index`, when it has one.
std::optional<BM::StatType> CraftStatTypeAt(const BM::Equipment& e, size_t index) {
  // A missing or null entry gives no type at all, so callers can tell that apart from a real stat
  // type.
  const auto stats = e.GetStats(0);
  if (index >= stats.size() || !stats[index]) return std::nullopt;
  return stats[index]->statType;
}

// A missing player or container counts as an empty list. The list is returned by value, so callers
// can erase from it without changing the container.
std::vector<std::shared_ptr<BM::Equipment>> CraftHeldItems(const PlayerBehavior* player, ItemContainerKind kind) {
  const ICharacterItems* items = player ? player->GetItemContainer(kind) : nullptr;
  return items ? items->GetEquipments() : std::vector<std::shared_ptr<BM::Equipment>>();
}

// A fade can leave the label transparent; this restores its alpha and keeps its colour.
void CraftLabelOpaque(platform::Text* label) {
  if (!label) return;
  platform::Color c = label->color();
  c.a = 1;
  label->SetColor(c);
}

}  // namespace

// Type and id must match together: id 0 marks a default item for Hair but not for other types.
bool EquipmentHelpers::IsDefault(const BM::Equipment& e) {
  return (e.equipmentType == EquipmentType::Hair && e.itemId == 0) ||
         (e.equipmentType == EquipmentType::FaceHair && e.itemId == 10) ||
         (e.equipmentType == EquipmentType::Eye && e.itemId == 88);
}

// ---- the numbers

CraftView::CurrencyData CraftView::DiscountedCost(CurrencyData cost, float vip) {
  // The discount is a fraction: 0.25 on a price of 200 leaves 150. The cost is a copy, so the
  // caller's price stays as it was, and the currency is kept.
  const double value = (1.0 - static_cast<double>(vip)) * static_cast<double>(cost.value);
  cost.value = KDR::Numeric::ToInt32(value);
  return cost;
}

CraftView::CurrencyData CraftView::DiscountedCraftCost(const Equipment& e, float vip) {
  return DiscountedCost(BM::ItemPrices::GetCraftCost(e), vip);
}

// Level n begins at 5 * n * n crafts and lasts 5 * (2n + 1) more. At level 2 with 27 crafts, 20
// are already used up and the step is 25 long, giving "7 / 25". The 64-bit arithmetic keeps the
// squares from overflowing, and the clamp keeps the first figure within the step.
std::string CraftView::CraftStepText(int32_t craftNumber) {
  const int64_t level = PlayerBehavior::CraftLevelFor(craftNumber);
  const int64_t step = 5 * (2 * level + 1);
  const int64_t done = std::clamp<int64_t>(static_cast<int64_t>(craftNumber) - 5 * level * level, 0, step);
  std::string text = std::to_string(done);
  text += " / ";
  text += std::to_string(step);
  return text;
}

std::string CraftView::LevelText(int32_t displayLevel) const {
  // A blank between the word and the figure, unless the word's text brings its own: "Level1" reads
  // as one word.
  std::string text = UIManager::GetDialog(kLevelDialog);
  // The check for empty text must come first, because back() on an empty string is undefined.
  if (!text.empty() && text.back() != ' ') text += ' ';
  return text + std::to_string(displayLevel);
}

// Adds up the bonus points: one as a base below display level 5, two for a Legendary ingredient
// and one for an Epic. At level 3, one Legendary and two Epics give 1 + 2 + 1 + 1 = 5. Without an
// item in the slot the base alone counts.
int32_t CraftView::CountCraftPoints(const std::vector<ItemUI*>& itemUis, const Equipment* slotItem, bool tradeable,
                                    int32_t displayLevel, int32_t untradeableSlots) {
  int32_t points = displayLevel < 5 ? 1 : 0;
  if (!slotItem) return points;
  size_t count = itemUis.size();
  // For an untradeable item just the first few cells count. A negative number is raised to 0
  // before the cast, since it would otherwise turn into a huge unsigned count.
  if (!tradeable) count = std::min(count, static_cast<size_t>(std::max(untradeableSlots, 0)));
  // For a tradeable artifact an ingredient counts only if its first stat type equals the
  // artifact's third. If the artifact has no third stat, no ingredient counts.
  const bool byStat = slotItem->equipmentType == EquipmentType::Artifact && tradeable;
  const std::optional<BM::StatType> wanted = byStat ? CraftStatTypeAt(*slotItem, 2) : std::nullopt;
  for (size_t i = 0; i < count; ++i) {
    const ItemUI* cell = itemUis[i];
    if (!cell || cell->Empty()) continue;
    const Equipment& e = *cell->Cache;
    if (byStat && (!wanted || CraftStatTypeAt(e, 0) != wanted)) continue;
    if (e.rareType == RareType::Legendary) points += 2;
    if (e.rareType == RareType::Epic) points += 1;
  }
  return points;
}

// Uses the display level stored in the window, which is one above the player's level. Without a
// player the untradeable cell count is 0.
int32_t CraftView::GetCraftPoint(const std::vector<ItemUI*>& itemUis, bool tradeable) const {
  const EquipmentPtr slot = SlotItem();
  const PlayerBehavior* player = Player();
  return CountCraftPoints(itemUis, slot.get(), tradeable, currentLevel, player ? player->GetCraftSlot(false) : 0);
}

// The first gate that applies decides, so the order sets which message the player sees: with a
// full inventory and a locked item, the full inventory is reported.
CraftView::CraftGate CraftView::CheckCraftGates(const CraftFacts& f) {
  if (f.slotCount != 1) return CraftGate::Nothing;
  if (f.inventoryCount >= f.finalInventorySlot) return CraftGate::InventoryFull;
  // An item that carries a maker's name is refused without a message, unless that name is the
  // limited edition mark.
  if (!f.item || !(f.item->madeBy.empty() || f.item->madeBy.str() == kLimitedEdition)) return CraftGate::Nothing;
  // The lock does not hold back skins.
  if (f.item->isLock && !f.item->IsSkin()) return CraftGate::Locked;
  if (!f.enoughMoney) return CraftGate::NoMoney;
  if (f.inFlight) return CraftGate::Nothing;
  // Below display level 5 the base point already makes the sum at least 1, so this question
  // concerns higher levels.
  if (f.displayLevel >= 5 && f.craftPoints == 0) return CraftGate::AskNoPoints;
  return CraftGate::Confirm;
}

// ---- lookups

PlayerBehavior* CraftView::Player() const { return ItemWidgetServices::LocalPlayer(); }

// The slot stores ids, and the item is looked up at the player on every call. Null can therefore
// mean an empty slot or an id the player no longer holds; callers that need the difference also
// check the slot's count.
CraftView::EquipmentPtr CraftView::SlotItem() const {
  IngredientUI* slot = equipmentCraftView.get();
  if (!slot || slot->GetEquipmentCount() < 1) return nullptr;
  const auto& ids = slot->GetEquipmentIds();
  if (ids.empty()) return nullptr;
  const PlayerBehavior* player = Player();
  return player ? player->GetEquipment(ids.front()) : nullptr;
}

IngredientUI* CraftView::BagList(int tab) const {
  BagUI* bag = bagUI.get();
  if (!bag) return nullptr;
  // Any tab other than the inventory selects the ingredient list. The result is null if the bag
  // has no such list or it is of another type.
  return dynamic_cast<IngredientUI*>(tab == BagUI::TAB_INVENTORY ? bag->inventoryUI.get() : bag->ingredientUI.get());
}

// Offers the inventory plus the items of the Equipment container. The exclusions apply to that
// second group.
std::vector<CraftView::EquipmentPtr> CraftView::LoadCraftEquipment() const {
  const PlayerBehavior* player = Player();
  std::vector<EquipmentPtr> list = CraftHeldItems(player, ItemContainerKind::Inventory);
  for (const EquipmentPtr& e : CraftHeldItems(player, ItemContainerKind::Equipment)) {
    if (!e || EquipmentHelpers::IsDefault(*e) || e->itemId == kCraftHiddenItemId || e->IsCollection() ||
        e->equipmentType == EquipmentType::SkinTitle)
      continue;
    list.push_back(e);
  }
  return list;
}

BagEquipmentList CraftView::GetInventory() {
  std::vector<EquipmentPtr> list = LoadCraftEquipment();
  IngredientUI* slot = equipmentCraftView.get();
  // The item lying in the slot is left out, otherwise the bag would show it a second time.
  if (slot) std::erase_if(list, [&](const EquipmentPtr& e) { return e && slot->HaveEquipment(e->id.str()); });
  return BagEquipmentList(std::move(list));
}

BagEquipmentList CraftView::GetIngredient() {
  std::vector<EquipmentPtr> list = CraftHeldItems(Player(), ItemContainerKind::Ingredient);
  IngredientUI* cells = ingredientCraftView.get();
  // Ingredients already placed in the cells are left out in the same way.
  if (cells) std::erase_if(list, [&](const EquipmentPtr& e) { return e && cells->HaveEquipment(e->id.str()); });
  return BagEquipmentList(std::move(list));
}

// ---- lifecycle

void CraftView::CachingUIElementType() {
  // Widgets are found by element type and kind together, so one type can name two of them:
  // Progress is both a text and a slider, Cost both a text and an image. Without a host the
  // references stay as they were.
  UIElementHost* host = uiElementHost.get();
  if (!host) return;
  notifyText = host->FindText(UIElementType::Notify);
  levelNumText = host->FindText(UIElementType::LevelNumber);
  costText = host->FindText(UIElementType::Cost);
  chanceText = host->FindText(UIElementType::Chance);
  craftStep = host->FindText(UIElementType::Progress);
  costImage = host->FindImage(UIElementType::Cost);
  buttonCraft = host->FindButton(UIElementType::Craft);
  outlineEquipmentCraftView = host->FindImage(UIElementType::Outline);
  failColor = host->FindColor(UIElementType::FailColor);
  successColor = host->FindColor(UIElementType::SuccessColor);
  craftLevelProgress = host->FindSlider(UIElementType::Progress);
  glowFill = host->FindImage(UIElementType::Glow);
  blockRaycastPanel = host->FindSceneObject(UIElementType::Panel);
  pushToCraft = host->FindButton(UIElementType::Push);
  craftPointGO = host->FindSceneObject(UIElementType::CraftPoint);
  craftPoint = host->FindText(UIElementType::CraftPoint);
  craftPointIncreaseGO = host->FindSceneObject(UIElementType::Increase);
  craftPointIncrease = host->FindText(UIElementType::Increase);
  craftPointDecreaseGO = host->FindSceneObject(UIElementType::Decrease);
  craftPointDecrease = host->FindText(UIElementType::Decrease);
}

// Prepares the parts once: the detail panel first, then slot, cells and bag with shared callbacks,
// then the buttons. It ends by disabling the component.
platform::Routine CraftView::OnInitialize() {
  if (ItemView* view = itemView.get()) co_yield InitItemView(view, false);
  ItemUI::SetObject(outlineEquipmentCraftView ? &outlineEquipmentCraftView->gameObject() : nullptr, false);
  ItemUI::SetObject(blockRaycastPanel.get(), true);
  ItemUI::SetObject(craftPointGO.get(), false);
  // Slot, cells and bag all get the same two handlers, so an item reacts alike wherever it lies;
  // EnterPreCraft finds out where that is.
  const auto doubleClick = [this](const EquipmentPtr& e, int32_t index) { DoubleClick(e, index); };
  const auto click = [this](const EquipmentPtr& e) { OnClickCraftItem(e); };
  // One condition object serves both the cells and the bag's ingredient list, so both judge by the
  // same slot.
  auto ingredientCondition = std::make_shared<IngredientArtifactCondition>();
  ingredientCondition->equipmentCraftView = equipmentCraftView.get();
  if (IngredientUI* slot = equipmentCraftView.get()) {
    slot->OnInitialize(nullptr, doubleClick, click);
    slot->SetNumberSlot(1);
  }
  if (IngredientUI* cells = ingredientCraftView.get()) {
    cells->OnInitialize(ingredientCondition, doubleClick, click);
    cells->PopEquipment = [this](const std::string& id) { PopEquipment(id); };
  }
  if (BagUI* bag = bagUI.get()) {
    BagUIParams params;
    params.Manager = uiManager.get();
    params.GetBagEquipment = this;
    auto craftCondition = std::make_shared<CraftCondition>();
    // The callback holds a shared pointer to the condition, which keeps it alive after this
    // routine has ended.
    params.InventoryCondition = [craftCondition](const Equipment& e) { return craftCondition->IsValid(&e); };
    params.IngredientCondition = [ingredientCondition](const Equipment& e) { return ingredientCondition->IsValid(&e); };
    params.DoubleClickInventory = doubleClick;
    params.DoubleClickIngredient = doubleClick;
    params.ClickInventory = click;
    params.ClickIngredient = click;
    bag->InitializeInternal(params);
  }
  if (platform::Button* push = pushToCraft.get()) push->onClick.AddListener([this] { OnClickHandleActionEquip(); });
  if (platform::Button* craft = buttonCraft.get()) craft->onClick.AddListener([this] { OnCraft(); });
  craftState = CraftState::None;
  craftTradeable = false;
  co_yield DisableComponent();
}

void CraftView::OnLoadDataUI(BaseViewParamRef param) {
  // A craft in flight keeps the window as it is until the reply.
  if (craftState == CraftState::Crafting) return BaseView::OnLoadDataUI(std::move(param));
  BaseView::OnLoadDataUI(std::move(param));
  // Opening in any other state starts again from an empty window.
  SetState(CraftState::EnterView);
}

void CraftView::OnClosed() {
  // The routine is stopped so that a delayed result cannot be shown in a closed window. A reply
  // that arrives later is dropped by the IsOpen checks.
  if (resultRoutine_) StopCoroutine(resultRoutine_);
  resultRoutine_ = {};
  for (auto& t : labelTweens_) t.Kill();
  pulseTween_.Kill();
  expTween.Kill();
  glowTween.Kill();
  // The next opening starts afresh, also after a reply that never came; the detail a craft's
  // result opened goes with the window, so that no part of it is left open while it is hidden.
  craftState = CraftState::None;
  isClick = false;
  if (ItemView* view = itemView.get()) view->Close();
  BaseView::OnClosed();
}

// Stores the state first and then runs its entry step. Transitions are not checked here, so
// callers must refuse the ones they do not want, as DoubleClick does while a craft is running.
void CraftView::SetState(CraftState state) {
  craftState = state;
  switch (state) {
    case CraftState::EnterView: EnterView(); break;
    case CraftState::PreCraft: EnterPreCraft(); break;
    case CraftState::PostCraft:
      // The stored id decides the outcome: filled means success, empty means failure. It must be
      // set or cleared before this state is entered.
      if (!equipmentIDSuccess.empty())
        resultRoutine_ = StartCoroutine(SuccessRoutine());
      else
        resultRoutine_ = StartCoroutine(FailRoutine());
      break;
    case CraftState::None:
    case CraftState::Crafting: break;
  }
}

void CraftView::ResetCellImages() {
  // The result colours are made fully transparent; the images themselves stay active.
  for (auto& image : ingredientCraftViewImage)
    if (platform::Image* i = image.get()) i->SetColor(platform::Color{0, 0, 0, 0});
}

void CraftView::ClearWindow() {
  if (IngredientUI* slot = equipmentCraftView.get()) slot->ClearAndDeactiveInfo();
  if (IngredientUI* cells = ingredientCraftView.get()) cells->ClearAndDeactiveInfo();
  if (ItemView* view = itemView.get()) view->ClearUI();
  ItemUI::SetObject(outlineEquipmentCraftView ? &outlineEquipmentCraftView->gameObject() : nullptr, false);
  ResetCellImages();
  SetCraftText(costText.get(), "---");
  if (platform::Button* craft = buttonCraft.get()) craft->SetInteractable(false);
  SetCraftText(chanceText.get(), "");
  SetCraftText(notifyText.get(), "");
  SetPushLabel(nullptr);
  // An id left from an earlier craft would make the next result look like a success.
  equipmentIDSuccess.clear();
}

void CraftView::EnterView() {
  isClick = false;
  isLevelUp = false;
  cacheEquipmentId.clear();
  ingredientCraftSuccess.clear();
  ingredientCraftFail.clear();
  ClearWindow();
  if (IngredientUI* slot = equipmentCraftView.get()) slot->SetNumberSlot(1);
  // The cells follow the last known craftTradeable, since the slot is empty now and cannot decide
  // it.
  LayOutCells(craftTradeable, true);
  const PlayerBehavior* player = Player();
  if (!player) return;
  // Progress and level are remembered as a baseline. ShowSuccess compares against them to see
  // whether to animate the bar and whether a level was gained.
  currentExp = player->GetCraftProgress(false);
  // The player's level counts from 0 and the window's from 1, hence the added one here and
  // wherever a level is shown.
  currentLevel = player->GetCraftLevel(false) + 1;
  ShowLevelAndProgress();
  if (BagUI* bag = bagUI.get())
    bag->OnLoadDataUI(player->GetFinalInventorySlot() + 12, player->GetFinalIngredientSlot(), BagUI::TAB_INVENTORY);
  LoadBagInventory(true);
}

// The number of cells depends on whether the item is tradeable. EnterView passes true for
// setEmpty; the callers that run while ingredients may lie in the cells pass false.
void CraftView::LayOutCells(bool tradeable, bool setEmpty) {
  IngredientUI* cells = ingredientCraftView.get();
  const PlayerBehavior* player = Player();
  if (cells) {
    cells->SetNumberSlotEmpty(player ? player->GetCraftSlot(tradeable) : 0, setEmpty);
    cells->HidenSlot(tradeable);
  }
  // The blocking panel covers the window part for untradeable items and is lifted for tradeable
  // ones.
  ItemUI::SetObject(blockRaycastPanel.get(), !tradeable);
}

void CraftView::ShowLevelAndProgress() {
  const PlayerBehavior* player = Player();
  if (!player) return;
  const int32_t level = player->GetCraftLevel(false);
  SetCraftText(craftStep.get(), CraftStepText(player->GetCraftNumber()));
  SetCraftText(levelNumText.get(), LevelText(level + 1));
  // The bar is set without raising its change event.
  if (platform::Slider* bar = craftLevelProgress.get()) bar->SetValueWithoutNotify(player->GetCraftProgress(false));
}

void CraftView::LoadBagInventory(bool open) {
  if (BagUI* bag = bagUI.get()) bag->LoadInventory(GetInventory(), open);
}

void CraftView::LoadBagIngredient(bool open) {
  if (BagUI* bag = bagUI.get()) bag->LoadIngredient(GetIngredient(), open);
}

// ---- moving items

void CraftView::DoubleClick(const EquipmentPtr& equipment, int32_t) {
  // While a craft is running, items must stay where they are, because the request already names
  // them.
  if (!equipment || craftState == CraftState::Crafting) return;
  if (equipment->equipmentType == EquipmentType::EventItem) {
    Notify(kEventItemDialog, false);
    return;
  }
  // The first move after opening or after a result clears what is still on display, including the
  // crafted item and the coloured cells. Further moves in the same preparation keep the placed
  // items.
  if (craftState != CraftState::PreCraft) {
    ItemUI::SetObject(outlineEquipmentCraftView ? &outlineEquipmentCraftView->gameObject() : nullptr, false);
    ResetCellImages();
    if (IngredientUI* cells = ingredientCraftView.get()) cells->ClearAndDeactiveInfo();
    if (IngredientUI* slot = equipmentCraftView.get()) slot->ClearAndDeactiveInfo();
    SetCraftText(notifyText.get(), "");
  }
  // EnterPreCraft reads this id, so it is stored before the state changes.
  cacheEquipmentId = equipment->id.str();
  SetState(CraftState::PreCraft);
  SetPushLabel(equipment);
}

// The push button does the same as a double click on the item in the detail panel.
void CraftView::OnClickHandleActionEquip() {
  ItemView* view = itemView.get();
  const EquipmentPtr shown = view ? view->EquipmentCache() : nullptr;
  if (!shown) return SetPushLabel(nullptr);
  DoubleClick(shown, 0);
}

void CraftView::MoveBack(IngredientUI* from, IngredientUI* to, const std::string& id, int tab) {
  const PlayerBehavior* player = Player();
  // The item is looked up before the id leaves its old place. If the player no longer holds it, it
  // is removed there and added nowhere.
  const EquipmentPtr e = player ? player->GetEquipment(id) : nullptr;
  if (from) from->RemoveIngredient(id);
  if (to && e) {
    to->AddIngredient(e);
    // The bag switches to the matching tab before the item is brought into view.
    if (BagUI* bag = bagUI.get()) bag->OnTabChange(tab);
    to->FocusToEquipment(id);
  }
}

// Decides by where the item lies. In the slot or a cell it goes back to the bag; a loose
// ingredient goes into a cell; other items go into the slot and push out the one there. With A in
// the slot, a double click on B returns A to the inventory list and puts B in its place.
void CraftView::EnterPreCraft() {
  IngredientUI* slot = equipmentCraftView.get();
  IngredientUI* cells = ingredientCraftView.get();
  IngredientUI* bagInventory = BagList(BagUI::TAB_INVENTORY);
  IngredientUI* bagIngredient = BagList(BagUI::TAB_INGREDIENT);
  const PlayerBehavior* player = Player();
  const EquipmentPtr e = player ? player->GetEquipment(cacheEquipmentId) : nullptr;
  const std::string& id = cacheEquipmentId;
  if (slot && slot->HaveEquipment(id)) {
    MoveBack(slot, bagInventory, id, BagUI::TAB_INVENTORY);
  } else if (cells && cells->HaveEquipment(id)) {
    MoveBack(cells, bagIngredient, id, BagUI::TAB_INGREDIENT);
  } else if (e && e->equipmentType == EquipmentType::Ingredient) {
    // The ingredient leaves the bag only after the cells have accepted it, so a refused one does
    // not vanish from both.
    if (cells && (!cells->condition || cells->condition->IsValid(e)) && cells->AddIngredient(e)) {
      if (bagIngredient) bagIngredient->RemoveIngredient(id);
      cells->FocusToEquipment(id);
    }
  } else if (e && slot) {
    if (slot->GetEquipmentCount() > 0) {
      // A copy, not a reference: MoveBack removes this id from the slot's own list while still
      // using it.
      const std::string held = slot->GetEquipmentIds().front();
      MoveBack(slot, bagInventory, held, BagUI::TAB_INVENTORY);
    }
    if (slot->AddIngredient(e)) {
      if (bagInventory) bagInventory->RemoveIngredient(id);
      slot->FocusToEquipment(id);
    }
  }
  // Runs even if nothing was moved, so cost, chance, points and button match the window again.
  CheckCraftRequirement();
  SetPushLabelForPanel();
}

void CraftView::SetPushLabel(const EquipmentPtr& e) {
  IngredientUI* slot = equipmentCraftView.get();
  IngredientUI* cells = ingredientCraftView.get();
  // The label offers to take the item out if it lies in the slot or a cell, and to put it in
  // otherwise, also when there is no item.
  const bool placed = e && ((slot && slot->HaveEquipment(e->id.str())) || (cells && cells->HaveEquipment(e->id.str())));
  if (platform::Button* push = pushToCraft.get())
    if (auto* label = push->GetComponentInChildren<platform::Text>(true))
      label->SetText(UIManager::GetDialog(placed ? kPushTakeDialog : kPushPutDialog));
}

void CraftView::SetPushLabelForPanel() {
  ItemView* view = itemView.get();
  SetPushLabel(view ? view->EquipmentCache() : nullptr);
}

void CraftView::OnClickCraftItem(const EquipmentPtr& equipment) {
  ItemView* view = itemView.get();
  if (!equipment) {
    if (view) view->ClearUI();
    return SetPushLabel(nullptr);
  }
  if (view) {
    // A closed detail panel is opened before it receives its item.
    if (!view->IsOpen()) view->Load();
    view->LoadData(equipment);
  }
  SetPushLabel(equipment);
}

// Called by the cells when they give up an ingredient. It returns to the bag list only if the item
// still exists.
void CraftView::PopEquipment(const std::string& equipmentId) {
  if (IngredientUI* cells = ingredientCraftView.get()) cells->RemoveIngredient(equipmentId);
  if (IngredientUI* bagIngredient = BagList(BagUI::TAB_INGREDIENT))
    if (EquipmentPtr e = ItemWidgetServices::LiveEquipment(equipmentId)) bagIngredient->AddIngredient(e);
  SetPushLabelForPanel();
}

// ---- requirements

void CraftView::CheckCraftRequirement() {
  IngredientUI* cells = ingredientCraftView.get();
  const EquipmentPtr item = SlotItem();
  // The slot's count and the looked-up item are tested separately. If an id is present but its
  // item cannot be found, cost and tradeable flag keep their previous values.
  const bool slotFilled = equipmentCraftView && equipmentCraftView->GetEquipmentCount() > 0;
  if (!slotFilled) {
    SetCraftText(costText.get(), "---");
    if (platform::Button* craft = buttonCraft.get()) craft->SetInteractable(false);
    CheckIngredientCraftView();
  } else {
    if (item) {
      UIExtension::DisplayCraftCost(*item, costText.get(), costImage.get(), nullptr, false);
      UIManager* m = ItemWidgetServices::Manager();
      const auto card = m ? m->GetCard(item->itemId) : item->GetCard();
      // Without a card the item counts as untradeable.
      craftTradeable = card && card->isTradable;
      if (item->equipmentType == EquipmentType::Artifact && cells) {
        // Artifacts count as tradeable whatever their card says. The ingredients may have been
        // placed for another item, so those that no longer fit are pushed out.
        craftTradeable = true;
        for (ItemUI* cell : cells->ItemUIs())
          if (cell && !cell->Empty() && cells->condition && !cells->condition->IsValid(cell->Cache))
            cell->PopEquiment();
      }
    }
    // Must follow the choice of craftTradeable above, which decides which cells count towards the
    // points.
    CheckIngredientCraftView();
    // Crafting needs an item and at least one ingredient. Money, locks and space are checked when
    // the button is pressed.
    if (platform::Button* craft = buttonCraft.get()) craft->SetInteractable(cells && cells->GetEquipmentCount() > 0);
    LayOutCells(craftTradeable, false);
  }
  ShowChance();
}

void CraftView::ShowChance() {
  const EquipmentPtr item = SlotItem();
  // An item with a maker's name shows no chance, and that includes limited editions, which the
  // gates do let through.
  if (!item || !item->madeBy.empty()) return SetCraftText(chanceText.get(), "");
  const PlayerBehavior* player = Player();
  IngredientUI* cells = ingredientCraftView.get();
  std::vector<std::string> ids = cells ? cells->GetEquipmentIds() : std::vector<std::string>();
  const float chance = CraftRules::GetCraftChance(
      ids, *item, player ? player->GetItemContainer(ItemContainerKind::Ingredient) : nullptr);
  // The chance is written with one decimal, so 12.5 appears as "12.5% " followed by the dialog's
  // word.
  std::string text = KDR::Numeric::FormatF(chance, 1);
  text += "% ";
  text += UIManager::GetDialog(kChanceDialog);
  SetCraftText(chanceText.get(), text);
}

void CraftView::CheckIngredientCraftView() {
  IngredientUI* cells = ingredientCraftView.get();
  const bool filled =
      equipmentCraftView && equipmentCraftView->GetEquipmentCount() > 0 && cells && cells->GetEquipmentCount() > 0;
  const int32_t points = cells ? GetCraftPoint(cells->ItemUIs(), craftTradeable) : 0;
  if (!filled || points <= 0) {
    // Forgetting the old total makes the next one appear as a full increase from 0.
    craftPointBonus = 0;
    ItemUI::SetObject(craftPointGO.get(), false);
    return;
  }
  ItemUI::SetObject(craftPointGO.get(), true);
  // The change is taken against the last total before that is overwritten: going from 3 to 5
  // points floats a 2 and shows "+5". An unchanged total ends here without any animation.
  const int32_t difference = points - craftPointBonus;
  craftPointBonus = points;
  if (difference == 0) return;
  if (difference > 0) {
    ItemUI::SetObject(craftPointDecreaseGO.get(), false);
    AnimateLabel(craftPointIncreaseGO.get(), craftPointIncrease.get(), difference);
  } else {
    ItemUI::SetObject(craftPointIncreaseGO.get(), false);
    // The value is passed as a positive number; the choice of label tells that it is a loss.
    AnimateLabel(craftPointDecreaseGO.get(), craftPointDecrease.get(), -difference);
  }
  if (platform::Text* total = craftPoint.get()) {
    std::string text = "+";
    text += std::to_string(points);
    total->SetText(text);
    platform::Transform* t = &total->transform();
    // An earlier pulse is stopped first. The new one grows the total to 1.2 times its size in 0.2
    // seconds and shrinks it back in another 0.2.
    pulseTween_.Kill();
    platform::Ref<CraftView> self(this);
    pulseTween_ = platform::Tweens::Scale(t, 1.2f, 0.2f).SetLink(total).OnComplete([self, t] {
      if (CraftView* v = self.get()) v->pulseTween_ = platform::Tweens::Scale(t, 1.0f, 0.2f).SetLink(v);
    });
  }
}

void CraftView::AnimateLabel(platform::GameObject* go, platform::Text* label, int32_t value) {
  if (!go || !label) return;
  // Stops the animations of both labels. They may have been cut off halfway, so position and alpha
  // are reset before the new run.
  for (auto& t : labelTweens_) t.Kill();
  labelTweens_.clear();
  platform::RectTransform* rect = platform::RectTransform::Of(go);
  if (rect) rect->SetAnchoredPosition(originalBonusPos);
  CraftLabelOpaque(label);
  ItemUI::SetObject(go, true);
  label->SetText(std::to_string(value));
  if (!rect) return;
  const platform::Vector2 back = originalBonusPos;
  platform::Ref<platform::GameObject> object(go);
  platform::Ref<platform::Text> text(label);
  // The label moves for 0.8 seconds. The fade starts after 1 second and takes 0.5, so the label is
  // hidden after 1.5 seconds and then put back for its next use.
  labelTweens_.push_back(platform::Tweens::AnchorPos(rect, targetBonusPos, 0.8f).SetLink(label));
  labelTweens_.push_back(
      platform::Tweens::Fade(label, 0, 0.5f).SetDelay(1.0f).SetLink(label).OnComplete([object, text, back] {
        platform::GameObject* o = object.get();
        if (!o) return;
        ItemUI::SetObject(o, false);
        if (platform::RectTransform* r = platform::RectTransform::Of(o)) r->SetAnchoredPosition(back);
        CraftLabelOpaque(text.get());
      }));
}

// ---- crafting

void CraftView::OnCraft() {
  // Collects the facts from the live window and player and leaves the decision to CheckCraftGates,
  // which touches neither.
  IngredientUI* slot = equipmentCraftView.get();
  PlayerBehavior* player = Player();
  if (!slot || !player) return;
  CraftFacts facts;
  facts.slotCount = slot->GetEquipmentCount();
  facts.inventoryCount = player->InventoryCount();
  facts.finalInventorySlot = player->GetFinalInventorySlot();
  const EquipmentPtr item = SlotItem();
  // A plain pointer is enough, as the shared pointer above keeps the item alive until this method
  // returns.
  facts.item = item.get();
  if (item) {
    const ISession* session = platform::Service<ISession>::Get();
    const float vip = session ? session->GetVipStatValue(BM::VipBonusType::CraftCost) : 0.0f;
    const CurrencyData cost = DiscountedCraftCost(*item, vip);
    // The client holds no data hub: its balance is the inventory's replicated counter.
    const std::optional<int64_t> balance = player->GetPaymentBalance(cost.GetCurrencyType());
    // A balance equal to the price suffices. If no balance is known for this currency, the
    // player's own check decides.
    facts.enoughMoney = balance ? *balance >= cost.value : player->HaveEnoughMoney(&cost);
  }
  facts.inFlight = isClick;
  facts.displayLevel = player->GetCraftLevel(false) + 1;
  IngredientUI* cells = ingredientCraftView.get();
  facts.craftPoints = cells ? GetCraftPoint(cells->ItemUIs(), craftTradeable) : 0;
  // The same question serves two gates: without points the player first answers the warning and
  // then still has to confirm.
  const auto confirm = [this] { Notify(kConfirmDialog, false, [this] { SendCraft(); }); };
  switch (CheckCraftGates(facts)) {
    case CraftGate::Nothing: return;
    case CraftGate::InventoryFull: return Notify(kInventoryFullDialog, false);
    case CraftGate::Locked: return Notify(kLockedDialog, false);
    case CraftGate::NoMoney: return Notify(kNoMoneyDialog, false);
    case CraftGate::AskNoPoints: return Notify(kNoPointsDialog, false, confirm);
    case CraftGate::Confirm: return confirm();
  }
}

void CraftView::SendCraft() {
  IngredientUI* slot = equipmentCraftView.get();
  PlayerBehavior* player = Player();
  // The questions leave time for changes, so slot and flag are tested again. A second confirmation
  // finds isClick set and sends nothing.
  if (!slot || !player || slot->GetEquipmentCount() != 1 || isClick) return;
  const std::string itemId = slot->GetEquipmentIds().front();
  IngredientUI* cells = ingredientCraftView.get();
  const std::vector<std::string> ids = cells ? cells->GetEquipmentIds() : std::vector<std::string>();
  // Flag and state are set before the request goes out, so no further click or move can slip in
  // while it is under way.
  isClick = true;
  SetState(CraftState::Crafting);
  ItemCommands::RequestCraftItem(*player, itemId, ids, ItemActions::ApiToken());
}

void CraftView::CraftSuccess(const std::string& equipmentID, const std::vector<std::string>& success,
                             const std::vector<std::string>& fail) {
  // A reply for a window that has been closed meanwhile is ignored.
  if (!IsOpen()) return;
  // The ids are stored before the state changes, because SetState and the routine it starts read
  // them.
  equipmentIDSuccess = equipmentID;
  ingredientCraftSuccess = success;
  ingredientCraftFail = fail;
  SetState(CraftState::PostCraft);
}

void CraftView::CraftFail() {
  if (!IsOpen()) return;
  // The empty id is what makes SetState choose the failure routine.
  equipmentIDSuccess.clear();
  SetState(CraftState::PostCraft);
}

// The text and the slot's outline get the same colour, so both tell the outcome.
void CraftView::ShowNotice(int dialog, platform::Color color) {
  if (platform::Text* text = notifyText.get()) {
    text->SetText(UIManager::GetDialog(dialog));
    text->SetColor(color);
  }
  if (platform::Image* outline = outlineEquipmentCraftView.get()) {
    outline->SetColor(color);
    ItemUI::SetObject(&outline->gameObject(), true);
  }
}

platform::Routine CraftView::SuccessRoutine() {
  co_yield platform::WaitForSeconds{delayResult};
  timeReload = 0;
  // A copy, because ClearWindow can empty the member while this routine is still waiting.
  const std::string id = equipmentIDSuccess;
  EquipmentPtr crafted;
  for (;;) {
    // The reply can come before the item itself, so the player is asked again every frame until
    // the item appears or the time limit passes.
    const PlayerBehavior* player = Player();
    crafted = player ? player->GetEquipment(id) : nullptr;
    if (crafted) break;
    timeReload += platform::Time::deltaTime();
    if (timeReload > kResultWaitSeconds) {
      // The item never arrived: the button works again instead of staying dead until reopening.
      std::string line = "[CraftView] The crafted item ";
      line += id;
      line += " did not arrive; the craft button is free again.";
      platform::Debug::LogWarning(line);
      isClick = false;
      // The state is assigned directly. SetState would run EnterPreCraft, which moves the last
      // clicked item again.
      craftState = CraftState::PreCraft;
      CheckCraftRequirement();
      co_return;
    }
    co_yield platform::NextFrame{};
  }
  ShowSuccess(crafted);
}

void CraftView::ShowSuccess(const EquipmentPtr& crafted) {
  ShowNotice(kSuccessDialog, successColor);
  isClick = false;
  PlayerBehavior* player = Player();
  IngredientUI* slot = equipmentCraftView.get();
  IngredientUI* cells = ingredientCraftView.get();
  // The slot is emptied for the new item, but the ingredient cells keep their contents so that the
  // loop below can colour them by outcome.
  if (slot) slot->ClearAndDeactiveInfo();
  if (BagUI* bag = bagUI.get(); bag && player)
    bag->OnLoadDataUI(player->GetFinalInventorySlot() + 12, player->GetFinalIngredientSlot(),
                      bag->IsInventoryTab() ? BagUI::TAB_INVENTORY : BagUI::TAB_INGREDIENT);
  if (cells) {
    const std::vector<ItemUI*> cellUis = cells->ItemUIs();
    // Images are matched to cells by index, and the shorter list sets the end.
    for (size_t i = 0; i < cellUis.size() && i < ingredientCraftViewImage.size(); ++i) {
      const ItemUI* cell = cellUis[i];
      platform::Image* image = ingredientCraftViewImage[i].get();
      if (!cell || !image || cell->Empty() || cell->IsLockSlot()) continue;
      const std::string cellId = cell->Cache->id.str();
      if (std::find(ingredientCraftSuccess.begin(), ingredientCraftSuccess.end(), cellId) !=
          ingredientCraftSuccess.end())
        image->SetColor(successColor);
      else if (std::find(ingredientCraftFail.begin(), ingredientCraftFail.end(), cellId) != ingredientCraftFail.end())
        image->SetColor(failColor);
    }
  }
  if (slot) {
    // The new item is placed before the bag is loaded, because GetInventory leaves out what the
    // slot holds.
    slot->AddIngredient(crafted);
    if (ItemView* view = itemView.get()) view->LoadData(crafted);
  }
  if (IngredientUI* bagInventory = BagList(BagUI::TAB_INVENTORY)) bagInventory->RemoveIngredient(crafted->id.str());
  LoadBagInventory(false);
  LoadBagIngredient(false);
  SetPushLabel(crafted);
  if (!player) return;
  const float exp = player->GetCraftProgress(false);
  const int32_t level = player->GetCraftLevel(false) + 1;
  if (exp != currentExp) {
    currentExp = exp;
    // The animation takes its start from the bar's present value, so it must begin before
    // ShowLevelAndProgress sets the bar to the new progress.
    AnimateCraftLevelProgress(level, exp);
  }
  ShowLevelAndProgress();
  isLevelUp = level > currentLevel;
  if (isLevelUp) currentLevel = level;
  // The cells are laid out again for a gain up to display level 5; going from 5 to 6 leaves them
  // alone.
  if (isLevelUp && currentLevel <= 5) LayOutCells(craftTradeable, false);
}

platform::Routine CraftView::FailRoutine() {
  co_yield platform::WaitForSeconds{delayResult};
  ShowNotice(kFailDialog, failColor);
  isClick = false;
  if (ItemView* view = itemView.get()) view->ClearUI();
  SetPushLabel(nullptr);
  LoadBagInventory(false);
  // The state stays PostCraft, so the notice remains until the next double click clears the
  // window. The check here brings cost and button up to date.
  CheckCraftRequirement();
}

void CraftView::DisplayCraftLevelProgress(int32_t level, float exp) {
  // Progress equal to the stored value starts no animation.
  if (exp == currentExp) return;
  AnimateCraftLevelProgress(level, exp);
}

void CraftView::AnimateCraftLevelProgress(int32_t level, float exp) {
  expTween.Kill();
  glowTween.Kill();
  platform::Slider* bar = craftLevelProgress.get();
  platform::Ref<CraftView> self(this);
  if (bar) {
    // Zero progress above level 1 means that a level has just been completed. The bar then runs to
    // resetThreshold first and drops to its minimum at the end, when the new level is written.
    // With progress 0.4 it simply runs to 0.4.
    const bool fill = exp != 0 || level == 1;
    const float target = fill ? exp : resetThreshold;
    expTween = platform::Tweens::Value(bar->value(), target, fillDuration,
                                       [slider = platform::Ref<platform::Slider>(bar)](float v) {
                                         if (platform::Slider* b = slider.get()) b->SetValueWithoutNotify(v);
                                       })
                   .SetLink(this)
                   .OnComplete([self, level, exp, fill] {
                     CraftView* v = self.get();
                     platform::Slider* b = v ? v->craftLevelProgress.get() : nullptr;
                     if (!v || !b) return;
                     if (fill) {
                       SetCraftText(v->levelNumText.get(), v->LevelText(level));
                       b->SetValueWithoutNotify(exp);
                     } else if (level == kMaxCraftLevel) {
                       SetCraftText(v->levelNumText.get(), UIManager::GetDialog(kMaxLevelDialog));
                       b->SetValueWithoutNotify(b->maxValue());
                     } else {
                       SetCraftText(v->levelNumText.get(), v->LevelText(level));
                       b->SetValueWithoutNotify(b->minValue());
                     }
                   });
  }
  // The glow fades in over the same time as the bar moves.
  if (platform::Image* glow = glowFill.get())
    glowTween = platform::Tweens::Fade(glow, 1, fillDuration).SetEase(animationCurve).SetLink(this);
}

// ---- container callbacks

void CraftView::UpdateItem(const EquipmentPtr& e) {
  // Refreshes what is shown of a changed item and its chance. It moves nothing and leaves cost and
  // button alone, so it also runs during a craft.
  if (!IsOpen() || !e) return;
  if (IngredientUI* slot = equipmentCraftView.get()) slot->ReloadEquipment(e);
  if (IngredientUI* bagInventory = BagList(BagUI::TAB_INVENTORY)) bagInventory->ReloadEquipment(e);
  ShowChance();
  SetPushLabelForPanel();
}

void CraftView::OnSetEquipment(const EquipmentPtr& e) {
  // During a craft the window stays as it was sent; the result brings it up to date.
  if (!IsOpen() || craftState == CraftState::Crafting || !e) return;
  if (IngredientUI* bagInventory = BagList(BagUI::TAB_INVENTORY)) bagInventory->ReloadEquipment(e);
  if (IngredientUI* slot = equipmentCraftView.get()) slot->ReloadEquipment(e);
  if (ItemView* view = itemView.get()) view->ReloadIfViewing(e);
  CheckCraftRequirement();
  SetPushLabelForPanel();
}

void CraftView::OnSetIngredient(const EquipmentPtr& e) {
  if (craftState == CraftState::Crafting || !e) return;
  if (IngredientUI* bagIngredient = BagList(BagUI::TAB_INGREDIENT)) bagIngredient->ReloadEquipment(e);
  if (IngredientUI* cells = ingredientCraftView.get()) cells->ReloadEquipment(e);
  if (ItemView* view = itemView.get()) view->ReloadIfViewing(e);
  // A changed ingredient can alter the points and the chance, so both are worked out again.
  CheckCraftRequirement();
}

void CraftView::OnAddEquipment(const EquipmentPtr&) {
  // Ignored after a reply too, since the result routines reload the bag themselves and a reload
  // here would disturb the result on display.
  if (!IsOpen() || craftState == CraftState::Crafting || craftState == CraftState::PostCraft) return;
  if (IngredientUI* slot = equipmentCraftView.get()) slot->Reload();
  if (IngredientUI* cells = ingredientCraftView.get()) cells->Reload();
  if (BagUI* bag = bagUI.get()) bag->Reload();
  CheckCraftRequirement();
  SetPushLabelForPanel();
}

void CraftView::OnRemoveEquipment(const EquipmentPtr& e) {
  // The guard is repeated although OnAddEquipment has it, because the detail panel below must also
  // be left alone in those states.
  if (!IsOpen() || craftState == CraftState::Crafting || craftState == CraftState::PostCraft) return;
  OnAddEquipment(e);
  if (ItemView* view = itemView.get()) view->OnRemoveEquipment(e);
}
