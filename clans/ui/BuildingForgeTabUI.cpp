/*
 * Runs the forge's craft tab, which has two pages: a picker of outputs, and a craft page with one
 * blueprint slot and several ingredient slots. Initialize must come before Load, which binds
 * player and forge and fills the picker; choosing an output puts a matching blueprint in its slot,
 * and double taps then move items in and out. After each change RefreshCraftState derives cost,
 * chance and button from the slots. OnClickCraft sends the request and sets craftPending until a
 * verdict arrives: CraftFail shows it at once, CraftSuccess leaves it for OnUpdate. Item callbacks
 * replace stored pointers by id, so the slots follow the player's items.
 */
#include "clans/ui/BuildingForgeTabUI.h"

#include <algorithm>
#include <cmath>

#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterItems.h"
#include "clans/BuildingNotices.h"
#include "clans/rules/ClanPetStableHelper.h"
#include "clans/ui/BuildingInfoUI.h"
#include "clans/ui/BuildingStorageTabUI.h"
#include "clans/ui/SiegeUnitUI.h"
#include "core/utils/Numeric.h"
#include "data/ports/IDataHub.h"
#include "data/records/Card.h"
#include "data/records/GameDataConfig.h"
#include "data/records/Item.h"
#include "data/rules/ForgeCraftRules.h"
#include "events/ports/ISession.h"
#include "items/actions/CraftRules.h"
#include "items/actions/ItemCommands.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "ui/BaseView.h"
#include "ui/UIManager.h"
#include "ui/ports/IBuildingWindow.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;

// Null without a data hub. The picker then stays empty, no cost can be worked out and the craft
// button stays off.
std::shared_ptr<const BM::GameDataConfig> ForgeConfig() {
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  return hub ? hub->GetGameDataConfig() : nullptr;
}

int32_t ForgeToken() {
  const ISession* session = platform::Service<ISession>::Get();
  return session ? session->GetApiToken() : 0;
}

bool ForgeListHas(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

// The rarity bonus is added before the limits: a Common blueprint at 90 becomes 105 and is cut to
// 100, a Rare one at 40 gives 50, and other rarities get nothing extra. A value that is not finite
// becomes 0 first, since clamp would hand NaN straight through.
float BuildingForgeTabUI::SuccessChance(float craftChance, BM::RareType rarity) {
  float chance = craftChance;
  if (rarity == BM::RareType::Common) {
    chance += 15;
  } else if (rarity == BM::RareType::Rare) {
    chance += 10;
  }
  if (!std::isfinite(chance)) return 0;
  return std::clamp(chance, 0.0f, 100.0f);
}

std::string BuildingForgeTabUI::SuccessChanceText(float chance, const std::string& chanceDialog) {
  std::string text = KDR::Numeric::FormatF(chance, 1);
  text += "% ";
  text += chanceDialog;
  return text;
}

// Keeps the number of the dialog besides showing it, so the last refusal can be read from the tab.
void BuildingForgeTabUI::NoticeDialog(int32_t dialog) {
  lastNoticeDialog = dialog;
  BuildingNotices::Notice(BuildingNotices::Dialog(dialog));
}

void BuildingForgeTabUI::Initialize() {
  successChanceText.clear();
  resultText.clear();
  outputEntries.clear();
  previewOpen = false;
  previewItem = nullptr;
  blueprintSlot = nullptr;
  ingredientSlots.clear();
  // The entry cache is built once and reused when Initialize runs again. Without a template it
  // stays null, and Load then fills only the list of ids.
  if (!siegeUnitUIs && siegeUnitUI) siegeUnitUIs = std::make_unique<UIElementCache<SiegeUnitUI>>(siegeUnitUI.get(), 3);
  if (siegeUnitUIs) siegeUnitUIs->HideAll(0);
  ResetCraftResult();
  initialized = true;
}

void BuildingForgeTabUI::Load(PlayerBehavior* player, PlayerBehavior* forge, BuildingInfoUI* host) {
  // Before Initialize this does nothing, and the tab is not marked as shown either.
  if (!initialized) return;
  targetBuilding = forge;
  myCharacter = player;
  buildingInfoUI = host;
  craftPending = false;
  // Drops a verdict still waiting from an earlier visit, which would otherwise be applied to the
  // new forge.
  pending_ = PendingResult{};
  selectedOutputId = -1;
  pickerShown = true;
  craftPageShown = false;
  shown = true;
  outputEntries.clear();
  if (const auto config = ForgeConfig())
    for (int32_t id : config->forgeCraftOutputIds) outputEntries.push_back(id);
  if (!siegeUnitUIs) return;
  int shownEntries = 0;
  for (int32_t id : outputEntries) {
    SiegeUnitUI* entry = siegeUnitUIs->GetElement(shownEntries);
    // The count covers only entries really filled, so the HideAll below starts at the first unused
    // one: two outputs after an earlier five leave entries 0 and 1 visible.
    if (!entry) break;
    ++shownEntries;
    entry->OnLoadDataUI(
        id, FindHelpData(id), [this](int32_t outputId) { OnSelectOutput(outputId); },
        [this](const FAQDataSORef& help) { OnOpenHelp(help); });
  }
  siegeUnitUIs->HideAll(shownEntries);
}

// The first binding for an id wins. An output without one gets null, which OnOpenHelp ignores.
FAQDataSORef BuildingForgeTabUI::FindHelpData(int32_t outputId) const {
  for (const auto& binding : outputHelpBindings)
    if (binding.outputId == outputId) return binding.helpData;
  return nullptr;
}

void BuildingForgeTabUI::OnOpenHelp(const FAQDataSORef& helpData) {
  if (!helpData) return;
  shownHelp = helpData;
  UIManager* ui = UIManager::instance();
  if (!ui) return;
  // The search is by interface, so the cast goes across to the view that implements it. With no
  // building window open the result is null and is passed on as such.
  auto* window = dynamic_cast<BaseView*>(ui->FindViewWith<IBuildingWindow>());
  ui->DisplayWiki(helpData, false, window);
}

// The page turns only once a matching blueprint is found in the inventory; otherwise the picker
// stays up with a notice.
void BuildingForgeTabUI::OnSelectOutput(int32_t outputId) {
  PlayerBehavior* me = myCharacter.get();
  if (!me || !targetBuilding.get()) return;
  const auto inventory = BuildingStorageTabUI::ItemsOf(me, ItemContainerKind::Inventory);
  std::shared_ptr<BM::Equipment> blueprint;
  if (!ForgeCraftRules::TryFindMatchingBlueprint(inventory, outputId, blueprint) || !blueprint)
    return NoticeDialog(kNoBlueprintDialog);
  // Must be set before the blueprint is placed, because TryPlaceForgeBlueprint checks the
  // blueprint against it.
  selectedOutputId = outputId;
  pickerShown = false;
  craftPageShown = true;
  ReloadInventory();
  ClearCraftSlots();
  TryPlaceForgeBlueprint(blueprint);
}

void BuildingForgeTabUI::TryPlaceForgeBlueprint(const EquipmentPtr& blueprint) {
  if (!blueprint) return;
  const auto card = blueprint->GetCard();
  // Checked before anything changes, so a refused blueprint leaves the slots and the preview as
  // they were.
  if (!ForgeCraftRules::BlueprintMatchesOutput(card.get(), selectedOutputId)) return NoticeDialog(kMismatchDialog);
  ResetCraftResult();
  // The ingredients were accepted for the previous blueprint, and the new one may not allow them.
  ingredientSlots.clear();
  blueprintSlot = blueprint;
  previewOpen = true;
  previewItem = blueprint;
  // Comes after the slot is filled, since the label depends on whether the item is in a slot: here
  // it becomes "take out".
  UpdateCraftPreviewButtons(blueprint);
  ReloadInventory();
  RefreshIngredientBag();
  RefreshCraftState();
}

void BuildingForgeTabUI::TryPlaceIngredient(const EquipmentPtr& item) {
  if (!item) return;
  const EquipmentPtr blueprint = GetSelectedBlueprint();
  const auto card = blueprint ? blueprint->GetCard() : nullptr;
  // The blueprint is looked up again among the player's items, so an ingredient is judged against
  // its present state.
  if (!ForgeCraftRules::IsValidIngredient(blueprint.get(), card.get(), item.get()))
    return NoticeDialog(kMismatchDialog);
  ResetCraftResult();
  // An item goes in only once: placing the same id again just refreshes the state.
  if (InIngredientSlots(item->id.str())) return RefreshCraftState();
  // A full grid changes nothing and shows a toast, unlike the other refusals, which use a notice.
  if (static_cast<int32_t>(ingredientSlots.size()) >= MaxForgeIngredients) {
    lastNoticeDialog = kSlotsFullDialog;
    BuildingNotices::Toast(BuildingNotices::Dialog(kSlotsFullDialog));
  } else {
    ingredientSlots.push_back(item);
    RefreshIngredientBag();
  }
  RefreshCraftState();
}

void BuildingForgeTabUI::PopIngredient(const std::string& id) {
  if (craftPending || !InIngredientSlots(id)) return;
  // While a result is on show the slots are only a display, so taking one item out clears the
  // whole result.
  if (isShowingCraftResult) return DismissCraftResult();
  ingredientSlots.erase(std::remove_if(ingredientSlots.begin(), ingredientSlots.end(),
                                       [&](const EquipmentPtr& e) { return e && e->id.str() == id; }),
                        ingredientSlots.end());
  RefreshIngredientBag();
  RefreshCraftState();
}

// The slot only supplies the id; the item returned is the one the player holds now. The result is
// null when there is no player, when the slot is empty or holds something other than a blueprint,
// or when the player no longer has the item.
BuildingForgeTabUI::EquipmentPtr BuildingForgeTabUI::GetSelectedBlueprint() const {
  const PlayerBehavior* me = myCharacter.get();
  if (!me || !blueprintSlot || blueprintSlot->equipmentType != BM::EquipmentType::Blueprint) return nullptr;
  return me->GetEquipment(blueprintSlot->id.str());
}

bool BuildingForgeTabUI::InBlueprintSlot(const std::string& id) const {
  return blueprintSlot && blueprintSlot->id.str() == id;
}

bool BuildingForgeTabUI::InIngredientSlots(const std::string& id) const {
  return std::any_of(ingredientSlots.begin(), ingredientSlots.end(),
                     [&](const EquipmentPtr& e) { return e && e->id.str() == id; });
}

// ---- taps

void BuildingForgeTabUI::OnClickItem(const EquipmentPtr& item) {
  if (!item) {
    previewOpen = false;
    previewItem = nullptr;
    return;
  }
  previewOpen = true;
  previewItem = item;
  UpdateCraftPreviewButtons(item);
}

void BuildingForgeTabUI::OnDoubleClickItem(const EquipmentPtr& item, int32_t) {
  if (!item || craftPending) return;
  const std::string id = item->id.str();
  // Worked out before anything moves. The slot checks also come before the type checks below,
  // because a placed item keeps its type and would otherwise be placed again instead of taken out.
  const bool inCraftGrid = InBlueprintSlot(id) || InIngredientSlots(id);
  if (isShowingCraftResult && inCraftGrid) return DismissCraftResult();
  if (InBlueprintSlot(id)) {
    blueprintSlot = nullptr;
    ReloadInventory();
  } else if (InIngredientSlots(id)) {
    PopIngredient(id);
  } else if (item->equipmentType == BM::EquipmentType::Ingredient) {
    TryPlaceIngredient(item);
  } else if (item->equipmentType == BM::EquipmentType::Blueprint) {
    TryPlaceForgeBlueprint(item);
  }
  // Runs after the move, so the label matches the item's new place.
  UpdateCraftPreviewButtons(item);
  RefreshCraftState();
}

void BuildingForgeTabUI::UpdateCraftPreviewButtons(const EquipmentPtr& item) {
  const std::string id = item ? item->id.str() : std::string();
  previewUseDialog = item && (InBlueprintSlot(id) || InIngredientSlots(id)) ? kTakeOutDialog : kUseDialog;
}

// ---- grids and state

BagEquipmentList BuildingForgeTabUI::GetInventory() {
  // Leaves out the blueprint in the slot, so it never appears in the bag and in the slot at once.
  BagEquipmentList out;
  for (const auto& item : BuildingStorageTabUI::ItemsOf(myCharacter.get(), ItemContainerKind::Inventory))
    if (!InBlueprintSlot(item->id.str())) out.push_back(item);
  return out;
}

BagEquipmentList BuildingForgeTabUI::GetIngredient() {
  BagEquipmentList out;
  for (const auto& item : BuildingStorageTabUI::ItemsOf(myCharacter.get(), ItemContainerKind::Ingredient))
    if (!InIngredientSlots(item->id.str())) out.push_back(item);
  return out;
}

void BuildingForgeTabUI::ReloadInventory() {
  playerInventory.clear();
  // Only blueprints that nobody made and the owner has not locked are offered; never an egg.
  for (const auto& item : GetInventory())
    if (item->equipmentType == BM::EquipmentType::Blueprint && !item->IsCollection() && !item->isLock &&
        item->madeBy.str().empty() && !ClanPetStableHelper::IsEgg(item.get()))
      playerInventory.push_back(item);
}

void BuildingForgeTabUI::RefreshIngredientBag() {
  playerIngredient.clear();
  const EquipmentPtr blueprint = GetSelectedBlueprint();
  const auto card = blueprint ? blueprint->GetCard() : nullptr;
  // With an empty blueprint slot every ingredient is offered; with a blueprint in it, only those
  // it accepts.
  for (const auto& item : GetIngredient())
    if (!blueprintSlot || ForgeCraftRules::IsValidIngredient(blueprint.get(), card.get(), item.get()))
      playerIngredient.push_back(item);
}

// Empties the slots but does not rebuild the bags. A caller that goes on showing the page has to
// do that itself, as DismissCraftResult does.
void BuildingForgeTabUI::ClearCraftSlots() {
  ResetCraftResult();
  blueprintSlot = nullptr;
  ingredientSlots.clear();
  previewOpen = false;
  previewItem = nullptr;
  RefreshCraftState();
}

void BuildingForgeTabUI::DismissCraftResult() {
  // The slots are emptied first: the bags leave out whatever is in a slot, so the other order
  // would keep the released items missing.
  ClearCraftSlots();
  ReloadInventory();
  RefreshIngredientBag();
}

// Also lets the success chance appear again, since LoadSuccessChance leaves it blank while a
// result is shown.
void BuildingForgeTabUI::ResetCraftResult() {
  resultText.clear();
  isShowingCraftResult = false;
  blueprintOutline.shown = false;
  for (Outline& outline : ingredientOutlines) {
    outline.shown = false;
    outline.color.a = 0;
  }
}

// Worked out anew on each call, so a changed VIP bonus counts at once. Without a session the bonus
// is 0; without game data there is no cost at all.
std::optional<BuildingForgeTabUI::CurrencyData> BuildingForgeTabUI::CurrentCost(const Equipment& blueprint) const {
  const auto config = ForgeConfig();
  if (!config) return std::nullopt;
  const ISession* session = platform::Service<ISession>::Get();
  const float bonus = session ? session->GetVipStatValue(BM::VipBonusType::CraftCost) : 0.0f;
  return ForgeCraftRules::GetCraftCost(&blueprint, config.get(), bonus);
}

void BuildingForgeTabUI::RefreshCraftState() {
  // Comes first so that the chance is brought up to date, or cleared, on the early return below as
  // well.
  LoadSuccessChance();
  const EquipmentPtr blueprint = GetSelectedBlueprint();
  const PlayerBehavior* me = myCharacter.get();
  if (!blueprint || !ForgeConfig()) {
    cost.reset();
    costText = "---";
    craftButtonEnabled = false;
    return;
  }
  cost = CurrentCost(*blueprint);
  costText = cost ? std::to_string(cost->value) : std::string("---");
  // The button needs four things at once: no craft under way, at least one ingredient, a known
  // cost and enough money for it.
  craftButtonEnabled = !craftPending && !ingredientSlots.empty() && cost && me && me->HaveEnoughMoney(&*cost);
}

void BuildingForgeTabUI::LoadSuccessChance() {
  const EquipmentPtr blueprint = GetSelectedBlueprint();
  const PlayerBehavior* me = myCharacter.get();
  // No chance is shown while a result is on display, nor for a blueprint that already carries a
  // maker.
  if (!blueprint || !me || isShowingCraftResult || !blueprint->madeBy.str().empty()) {
    successChanceText.clear();
    return;
  }
  std::vector<std::string> ids;
  for (const auto& item : ingredientSlots)
    if (item) ids.push_back(item->id.str());
  const float chance = CraftRules::GetCraftChance(ids, *blueprint, me->GetItemContainer(ItemContainerKind::Ingredient));
  successChanceText =
      SuccessChanceText(SuccessChance(chance, blueprint->rareType), BuildingNotices::Dialog(kChanceDialog));
}

void BuildingForgeTabUI::SetCraftNotification(int32_t dialog, platform::Color color) {
  resultText = BuildingNotices::Dialog(dialog);
  resultColor = color;
}

// Outline i belongs to slot i, so the slots must still hold the items that were sent. With a, b
// and c in the slots, took {a} and failed {b}, the first gets the success colour, the second the
// fail colour and the third none. An id in both lists counts as taken.
void BuildingForgeTabUI::ApplyIngredientResultOutlines(const std::vector<std::string>& took,
                                                       const std::vector<std::string>& failed) {
  for (std::size_t i = 0; i < ingredientOutlines.size(); ++i) {
    Outline& outline = ingredientOutlines[i];
    const EquipmentPtr item = i < ingredientSlots.size() ? ingredientSlots[i] : nullptr;
    const std::string id = item ? item->id.str() : std::string();
    const bool inTook = item && ForgeListHas(took, id);
    const bool inFailed = item && ForgeListHas(failed, id);
    outline.shown = inTook || inFailed;
    if (inTook) {
      outline.color = successColor;
    } else if (inFailed) {
      outline.color = failColor;
    }
  }
}

// ---- craft and verdicts

void BuildingForgeTabUI::OnClickCraft() {
  PlayerBehavior* forge = targetBuilding.get();
  PlayerBehavior* me = myCharacter.get();
  if (craftPending || !forge || !me) return;
  // Everything is checked again here rather than relying on the button, because the player's items
  // and money may have changed since the slots were filled.
  const EquipmentPtr blueprint = GetSelectedBlueprint();
  const auto card = blueprint ? blueprint->GetCard() : nullptr;
  if (!blueprint || !ForgeCraftRules::BlueprintMatchesOutput(card.get(), selectedOutputId))
    return NoticeDialog(kMismatchDialog);
  std::vector<std::string> ids;
  for (const auto& item : ingredientSlots)
    if (item) ids.push_back(item->id.str());
  if (ids.empty()) return;
  // Each id is looked up among the player's current items; a single one the blueprint does not
  // accept stops the whole request.
  for (const std::string& id : ids)
    if (!ForgeCraftRules::IsValidIngredient(blueprint.get(), card.get(), me->GetEquipment(id).get()))
      return NoticeDialog(kMismatchDialog);
  if (!ForgeConfig()) return;
  // A fresh price, not the stored cost the button was based on.
  const auto price = CurrentCost(*blueprint);
  if (!price || !me->HaveEnoughMoney(&*price)) return NoticeDialog(kCannotPayDialog);
  // Set before the request goes out, so a second tap is dropped until a verdict or a reload clears
  // it.
  craftPending = true;
  resultText.clear();
  craftButtonEnabled = false;
  ItemCommands::RequestCraftBlueprint(*me, forge->GetUserName(), blueprint->id.str(), ids, ForgeToken());
}

// Only stores the verdict, with the waiting time at zero. OnUpdate shows it later, because the
// crafted item may not be among the player's items yet.
void BuildingForgeTabUI::CraftSuccess(const std::string& itemId, const std::vector<std::string>& took,
                                      const std::vector<std::string>& failed) {
  if (!shown) return;
  pending_ = PendingResult{true, itemId, took, failed, 0};
}

void BuildingForgeTabUI::OnUpdate(float period) {
  if (!pending_.active) return;
  // A negative period counts as zero, so the wait never runs backwards.
  pending_.waited += std::max(period, 0.0f);
  if (pending_.waited < kResultDelaySeconds) return;
  PlayerBehavior* me = myCharacter.get();
  const EquipmentPtr crafted = me ? me->GetEquipment(pending_.itemId) : nullptr;
  if (!crafted) {
    // Given up on: the slots stay as they were.
    if (pending_.waited >= kResultDelaySeconds + kResultLookSeconds || !me) {
      pending_.active = false;
      craftPending = false;
      RefreshCraftState();
    }
    return;
  }
  // Copied before the reset, as the two id lists are still needed for the outlines.
  const PendingResult result = pending_;
  pending_ = PendingResult{};
  blueprintOutline = Outline{true, successColor};
  SetCraftNotification(kSuccessDialog, successColor);
  isShowingCraftResult = true;
  ApplyIngredientResultOutlines(result.took, result.failed);
  // The crafted item takes the blueprint's place. This comes before the reload, which then leaves
  // it out of the bag.
  blueprintSlot = crafted;
  ReloadInventory();
  RefreshIngredientBag();
  // Cleared only after the outlines are set: while it is true, OnPlayerEquipmentRemoved keeps used
  // ingredients in their slots.
  craftPending = false;
  RefreshCraftState();
}

// Shown without a delay, as there is no new item to wait for. The blueprint slot is emptied, but
// its outline stays in the fail colour.
void BuildingForgeTabUI::CraftFail() {
  pending_ = PendingResult{};
  craftPending = false;
  isShowingCraftResult = true;
  SetCraftNotification(kFailDialog, failColor);
  blueprintOutline = Outline{true, failColor};
  // Two empty lists match no slot, so this hides all ingredient outlines.
  ApplyIngredientResultOutlines({}, {});
  blueprintSlot = nullptr;
  ReloadInventory();
  RefreshCraftState();
}

// ---- item changes

void BuildingForgeTabUI::OnPlayerInventoryUpdated(const EquipmentPtr& item) {
  if (!item) return;
  // The new object replaces the old one under the same id, so the slot does not go on showing
  // outdated values.
  if (InBlueprintSlot(item->id.str())) blueprintSlot = item;
  if (previewItem && previewItem->id.str() == item->id.str()) {
    previewItem = item;
    UpdateCraftPreviewButtons(item);
  }
  ReloadInventory();
  RefreshCraftState();
}

void BuildingForgeTabUI::OnPlayerIngredientUpdated(const EquipmentPtr& item) {
  if (!item || item->equipmentType != BM::EquipmentType::Ingredient) return;
  for (auto& slot : ingredientSlots)
    if (slot && slot->id.str() == item->id.str()) slot = item;
  if (previewItem && previewItem->id.str() == item->id.str()) {
    previewItem = item;
    UpdateCraftPreviewButtons(item);
  }
  RefreshIngredientBag();
  RefreshCraftState();
}

void BuildingForgeTabUI::OnPlayerEquipmentRemoved(const EquipmentPtr& item) {
  // Removals are ignored during a craft. Dropping a used ingredient would shift the ones behind
  // it, and the outlines, matched by slot, would have nothing to mark.
  if (!item || item->equipmentType != BM::EquipmentType::Ingredient || craftPending) return;
  const std::string id = item->id.str();
  ingredientSlots.erase(std::remove_if(ingredientSlots.begin(), ingredientSlots.end(),
                                       [&](const EquipmentPtr& e) { return e && e->id.str() == id; }),
                        ingredientSlots.end());
  if (previewItem && previewItem->id.str() == id) {
    previewOpen = false;
    previewItem = nullptr;
  }
  RefreshIngredientBag();
  RefreshCraftState();
}

// The pending flags are reset before the slots are cleared, because clearing refreshes the craft
// state, which reads craftPending.
void BuildingForgeTabUI::CloseCraftPanel() {
  craftPending = false;
  pending_ = PendingResult{};
  selectedOutputId = -1;
  ClearCraftSlots();
  craftPageShown = false;
  pickerShown = true;
}

void BuildingForgeTabUI::Close() {
  // From the picker there is no craft to undo. Once shown is false, a success that arrives later
  // is ignored.
  if (craftPageShown) CloseCraftPanel();
  shown = false;
}
