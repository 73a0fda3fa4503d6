/*
 * Builds the option rows of the filter panel and keeps their ticks in step with the draft filter.
 * Render takes the shared state, replaces the options and wires each one to GroupChanged or
 * Changed. A tap there reads the row's selection from the draft, alters it, writes it back and
 * calls RefreshSelection, so ticks and counts are drawn from the draft and not from the toggles.
 * Until Render has supplied a state with a draft, taps change nothing. Initialize must run first
 * to bind the buttons, whose apply and close taps go on to the callbacks given there.
 */
#include "market/MarketFilterPanel.h"

#include <algorithm>
#include <set>

#include "core/utils/EnumNames.h"
#include "data/ports/INoticeManager.h"
#include "events/ports/IUIManager.h"
#include "market/MarketFilterClientState.h"
#include "market/MarketFilterOptionUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "ui/UIElementHost.h"
#include "ui/UIManager.h"
#include "ui/assets/UIRes.h"
#include "ui/widgets/TabsUI.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::CurrencyID;
using BM::MarketSellCurrency;
using BM::RareType;
using BM::StatType;

namespace {

constexpr int32_t kItemTab = MarketFilterClientState::ItemTab;

std::string MarketPanelDialog(int32_t id) { return MarketFilterPanel::DialogText(id); }

MarketFilterOptionUI* MakePanelOption(platform::GameObject& grid, const std::string& name) {
  return MarketFilterOptionUI::Create(grid, name);
}

// Accepts a missing object and skips SetActive when the object is already in the wanted state.
void SetPanelObjectShown(platform::GameObject* go, bool shown) {
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}

// True for a value that is defined but must not become an option. The constexpr test keeps the
// currency comparison from being compiled for the rarity and stat enums, where it would not be
// valid.
template <class E>
bool IsLeftOut(E value) {
  if constexpr (std::is_same_v<E, MarketSellCurrency>) return value == MarketSellCurrency::Any;
  return false;
}

}  // namespace

// Prefers the registered UI service and falls back to UIManager's static lookup when none is
// registered, so labels can be built without the service.
std::string MarketFilterPanel::DialogText(int32_t id) {
  IUIManager* ui = platform::Service<IUIManager>::Get();
  return ui ? ui->GetDialog(id) : UIManager::GetDialog(id);
}

// All four templates start out with the same maker. They are public members, so each can be
// replaced before Render to give its rows another look.
MarketFilterPanel::MarketFilterPanel()
    : typeTemplate(&MakePanelOption),
      statTemplate(&MakePanelOption),
      rarityTemplate(&MakePanelOption),
      currencyTemplate(&MakePanelOption) {}

// Fills just the references that are still empty, so widgets assigned beforehand are kept and both
// Initialize and Render can call it. Without a host nothing is looked up, and the other methods
// cope with the empty references.
void MarketFilterPanel::FindWidgets() {
  if (!uiElementHost) uiElementHost = GetComponent<UIElementHost>();
  UIElementHost* host = uiElementHost.get();
  if (!host) return;
  if (!applyButton) applyButton = host->FindButton(UIElementType::Apply);
  // Two elements share the Close type: index 0 is the close button, index 1 the dimmed background.
  if (!closeButton) closeButton = host->FindButton(UIElementType::Close, 0);
  if (!dimButton) dimButton = host->FindButton(UIElementType::Close, 1);
  if (!clearButton) clearButton = host->FindButton(UIElementType::ClearSelect);
  if (!notice) notice = host->FindSceneObject(UIElementType::Warning);
  if (!input) input = host->FindFadeGroup(UIElementType::Panel, 0);
  for (int32_t i = 0; i < RowCount; ++i) {
    if (!groups[i]) groups[i] = host->FindSceneObject(UIElementType::Panel, i);
    if (!grids[i]) grids[i] = host->FindSceneObject(UIElementType::Content, i);
    if (!counts[i]) counts[i] = host->FindText(UIElementType::Progress, i);
  }
}

// Removes the listeners by their stored ids, which leaves alone any that other code added to the
// same buttons. A button that no longer exists is skipped.
void MarketFilterPanel::UnbindButtons() {
  for (auto& [button, id] : buttonListeners_)
    if (platform::Button* b = button.get()) b->onClick.RemoveListener(id);
  buttonListeners_.clear();
}

void MarketFilterPanel::Initialize(Action onApply, Action onClose) {
  FindWidgets();
  apply = std::move(onApply);
  close = std::move(onClose);
  // Must come before the binding below: a second Initialize would otherwise leave two listeners on
  // a button, and one tap would run its handler twice.
  UnbindButtons();
  // The listener captures this panel, so its id is stored with the button for OnDestroy to remove
  // it before the panel is gone.
  const auto bind = [this](platform::Button* button, void (MarketFilterPanel::*handler)()) {
    if (button)
      buttonListeners_.emplace_back(button, button->onClick.AddListener([this, handler] { (this->*handler)(); }));
  };
  bind(applyButton.get(), &MarketFilterPanel::Apply);
  bind(closeButton.get(), &MarketFilterPanel::Close);
  bind(dimButton.get(), &MarketFilterPanel::Close);
  bind(clearButton.get(), &MarketFilterPanel::Clear);
  if (TabsUI* tabs = tabsUI.get()) tabs->Initialize();
  Hide();
}

void MarketFilterPanel::OnDestroy() { UnbindButtons(); }

// A tab index the strip does not accept leaves the current tab as it is. The notice is hidden
// because it belongs to a tap made during an earlier opening.
void MarketFilterPanel::Open(int32_t tab) {
  gameObject().SetActive(true);
  if (TabsUI* tabs = tabsUI.get(); tabs && tabs->IsValidTabIndex(tab)) tabs->SetTabDefault(tab);
  ShowNotice(false);
}

void MarketFilterPanel::Hide() { gameObject().SetActive(false); }

bool MarketFilterPanel::IsOpen() const { return gameObject().activeSelf(); }

int32_t MarketFilterPanel::CurrentTab() const {
  const TabsUI* tabs = tabsUI.get();
  return tabs ? tabs->Current() : kItemTab;
}

// The apply button is switched separately, so it is blocked during a request even when no input
// group was found.
void MarketFilterPanel::SetBusy(bool busy) {
  if (platform::CanvasGroup* group = input.get()) group->SetInteractable(!busy);
  if (platform::Button* button = applyButton.get()) button->SetInteractable(!busy);
}

void MarketFilterPanel::Apply() {
  if (apply) apply();
}

void MarketFilterPanel::Close() {
  if (close) close();
}

// Resets the draft of the current tab alone; the other tab's draft stays. The toggles do not
// follow the draft by themselves, hence the refresh at the end.
void MarketFilterPanel::Clear() {
  if (!state) return;
  state->ResetDraft(CurrentTab());
  ShowNotice(false);
  RefreshSelection();
}

void MarketFilterPanel::ShowNotice(bool shown) { SetPanelObjectShown(notice.get(), shown); }

// Takes the state after the tap. Ticking the all-values option also empties the row, but with
// selected true, so it hides the notice and raises no toast. Unticking one of several options
// hides the notice as well, because the row still restricts something.
void MarketFilterPanel::NoteEmptied(bool selected, bool empty) {
  // An emptied row restricts nothing, which the player may not expect.
  ShowNotice(!selected && empty);
  if (selected || !empty) return;
  if (INoticeManager* notices = platform::Service<INoticeManager>::Get())
    notices->Toast(MarketPanelDialog(EmptiedRowDialog));
}

// Destroys the options' game objects and empties the lists. Without the clear, the next Render
// would append its options behind references to the destroyed ones.
void MarketFilterPanel::ClearRows() {
  for (auto& row : rows) {
    for (auto& option : row)
      if (MarketFilterOptionUI* o = option.get()) platform::Destroy(&o->gameObject());
    row.clear();
  }
}

// Makes one option and records it in the row, which is how RefreshSelection and ClearRows reach it
// later. Returns null when the row has no grid, the maker is empty or the maker yields nothing, so
// callers test the result before binding.
MarketFilterOptionUI* MarketFilterPanel::Spawn(int32_t row, const OptionTemplate& make, const std::string& name) {
  platform::GameObject* grid = grids[row].get();
  if (!grid || !make) return nullptr;
  MarketFilterOptionUI* option = make(*grid, name);
  if (option) rows[row].emplace_back(option);
  return option;
}

template <class E>
std::vector<int32_t> MarketFilterPanel::Values(const platform::List<E>* values) {
  std::vector<int32_t> out;
  if (!values) return out;
  for (E value : *values) {
    // The limit counts accepted values, so duplicates and undefined values use up no place. A
    // configured list of 3, 3, 5, all defined, gives 3, 5.
    if (out.size() >= BM::MarketEquipmentGroupOption::MaximumSelections) break;
    if (!KDR::EnumIsDefined(value) || IsLeftOut(value)) continue;
    const auto n = static_cast<int32_t>(value);
    if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
  }
  return out;
}
// The template's body is in this source file, so other sources can link just the instantiations
// named here. A row with a new enum type needs its own line.
template std::vector<int32_t> MarketFilterPanel::Values(const platform::List<RareType>*);
template std::vector<int32_t> MarketFilterPanel::Values(const platform::List<StatType>*);
template std::vector<int32_t> MarketFilterPanel::Values(const platform::List<MarketSellCurrency>*);

// Text made up of blanks counts as missing at each step. If the dialog text is blank and the group
// has no types either, that blank text is returned.
std::string MarketFilterPanel::GroupLabel(const BM::MarketEquipmentGroupOption& group) {
  std::string text = group.dialogId >= 0 ? MarketPanelDialog(group.dialogId) : std::string();
  if (!text.empty() && text.find_first_not_of(" \t\r\n") != std::string::npos) return text;
  if (group.equipmentTypes.empty()) return text;
  const BM::EquipmentType first = group.equipmentTypes.front();
  const auto dialog = UIRes::FindUIElement<BM::EquipmentType, int32_t>(first);
  text = dialog > 0 ? MarketPanelDialog(dialog) : std::string();
  if (text.empty() || text.find_first_not_of(" \t\r\n") == std::string::npos) text = KDR::EnumName(first);
  // The set keeps a repeated type from inflating the suffix: types A, A, B give two distinct ones,
  // so the label ends in \" +1\".
  const std::set<BM::EquipmentType> distinct(group.equipmentTypes.begin(), group.equipmentTypes.end());
  if (distinct.size() > 1) text += " +" + std::to_string(distinct.size() - 1);
  return text;
}

// Leaves the sprite unset, which makes the option keep the icon it already has; the rarity shows
// through the colour instead.
MarketFilterPanel::Label MarketFilterPanel::RarityLabel(int32_t id) {
  const auto rarity = static_cast<RareType>(id);
  Label label;
  if (const UIManager* ui = UIManager::instance()) label.text = ui->GetRareText(rarity);
  if (label.text.empty()) label.text = KDR::EnumName(rarity);
  label.color = UIRes::GetColor(rarity);
  return label;
}

// Takes the text from the stat's page and falls back to the enum name when there is no UIManager,
// no page or no text.
MarketFilterPanel::Label MarketFilterPanel::StatLabel(int32_t id) {
  const auto stat = static_cast<StatType>(id);
  Label label;
  if (const UIManager* ui = UIManager::instance())
    if (const FAQDataSORef page = ui->fAQDataHolder.GetStat(stat)) label.text = MarketPanelDialog(page->dialogId);
  if (label.text.empty()) label.text = KDR::EnumName(stat);
  label.sprite = UIRes::FindUIElement<StatType, platform::SpriteRef>(stat);
  return label;
}

// The row's numbers come from MarketSellCurrency but are read here as CurrencyID, so both enums
// must give a currency the same number. Unlike the other labels this one has no name to fall back
// on: without a dialog the text stays empty.
MarketFilterPanel::Label MarketFilterPanel::CurrencyLabel(int32_t id) {
  const auto currency = static_cast<CurrencyID>(id);
  Label label;
  if (const auto dialog = UIRes::FindUIElement<CurrencyID, int32_t>(currency); dialog > 0)
    label.text = MarketPanelDialog(dialog);
  label.sprite = UIRes::FindUIElement<CurrencyID, platform::SpriteRef>(currency);
  return label;
}

// Shows or hides the row's container and fills it, the all-values option first. An empty list
// hides the row and makes no options at all. Options are bound unticked; RefreshSelection sets the
// ticks once every row exists.
void MarketFilterPanel::Build(int32_t row, const std::vector<int32_t>& values, const OptionTemplate& make,
                              Label (*label)(int32_t)) {
  SetPanelObjectShown(groups[row].get(), !values.empty());
  if (values.empty()) return;
  if (MarketFilterOptionUI* all = Spawn(row, make, "All"))
    all->Bind(MarketFilterOptionUI::AllValue, MarketPanelDialog(AllDialog), nullptr, platform::Color::white(), false,
              true, [this, row](bool on) { Changed(row, MarketFilterOptionUI::AllValue, on); });
  for (int32_t value : values) {
    const Label l = label(value);
    if (MarketFilterOptionUI* option = Spawn(row, make, "Option_" + std::to_string(value)))
      option->Bind(value, l.text, l.sprite, l.color, false, false,
                   [this, row, value](bool on) { Changed(row, value, on); });
  }
}

// The order matters: old options go before new ones are spawned, and the selection is drawn last.
// Null settings leave the item rows and the ingredient stats without options.
void MarketFilterPanel::Render(const MarketFilterSettings* settings,
                               std::shared_ptr<MarketFilterClientState> clientState) {
  state = std::move(clientState);
  FindWidgets();
  ClearRows();
  const BM::MarketItemFilterOptions* item = settings ? settings->item.get() : nullptr;
  const BM::MarketIngredientFilterOptions* ingredient = settings ? settings->ingredient.get() : nullptr;

  // Row 0: which configured ids a filter may select is the normalisation's to say.
  std::vector<const BM::MarketEquipmentGroupOption*> offered;
  if (item) {
    // The probe selects every configured group at once, and the ids that survive Normalize are the
    // ones offered. If A, B and C are configured and A and C survive, the row gets options for A
    // and C.
    MarketFilterPreferences probe;
    for (const auto& group : item->groups)
      if (group) probe.item->equipmentGroups.push_back(group->id);
    const auto allowed = MarketFilterClientState::Normalize(&probe, settings)->item->equipmentGroups;
    // Walks the configured groups rather than the allowed ids, so the options keep the configured
    // order whatever order Normalize returns. The pointers collected here are used during this
    // call only.
    for (const auto& group : item->groups)
      if (group && std::find(allowed.begin(), allowed.end(), group->id) != allowed.end())
        offered.push_back(group.get());
  }
  SetPanelObjectShown(groups[GroupRow].get(), !offered.empty());
  if (!offered.empty()) {
    if (MarketFilterOptionUI* all = Spawn(GroupRow, typeTemplate, "All"))
      all->BindGroup("", MarketPanelDialog(AllDialog), false, true,
                     [this](bool on) { GroupChanged(std::nullopt, on); });
    for (const BM::MarketEquipmentGroupOption* group : offered) {
      // The handler outlives this call, so it captures its own copy of the id and not the pointer
      // into the settings.
      const std::string id = group->id.str();
      if (MarketFilterOptionUI* option = Spawn(GroupRow, typeTemplate, "Option_" + id))
        option->BindGroup(id, GroupLabel(*group), false, false, [this, id](bool on) { GroupChanged(id, on); });
    }
  }

  // Both flags include the null check, so the option lists further down are read only when their
  // parent exists.
  const bool itemOn = item && item->enabled;
  const bool ingredientStats = ingredient && ingredient->enabled && ingredient->statsEnabled;
  Build(RarityRow, itemOn && item->rarityEnabled ? Values(&item->rarities) : std::vector<int32_t>(), rarityTemplate,
        &RarityLabel);
  Build(ItemCurrencyRow, {}, currencyTemplate, &CurrencyLabel);
  Build(ItemStatRow, itemOn && item->statsEnabled ? Values(&item->stats) : std::vector<int32_t>(), statTemplate,
        &StatLabel);
  Build(IngredientStatRow, ingredientStats ? Values(&ingredient->stats) : std::vector<int32_t>(), statTemplate,
        &StatLabel);
  // ValidateIngredient in the order query checks a currency against this same list, so the row
  // offers what a query can accept.
  const platform::List<MarketSellCurrency> currencies = BM::MarketFilterSettings::IngredientCurrencies(ingredient);
  Build(IngredientCurrencyRow, Values(&currencies), currencyTemplate, &CurrencyLabel);
  RefreshSelection();

  if (TabsUI* tabs = tabsUI.get())
    for (platform::ScrollRect* scroll : tabs->GetComponentsInChildren<platform::ScrollRect>(true))
      scroll->SetVerticalNormalizedPosition(1);
}

// An empty result means the row restricts nothing; it is also what a missing draft or filter
// gives. A currency row yields one number at most. The group row lands in the default case,
// because its selection consists of string ids.
std::vector<int32_t> MarketFilterPanel::Selected(int32_t row) const {
  std::vector<int32_t> out;
  if (!state || !state->Draft) return out;
  const auto& draft = *state->Draft;
  const auto add = [&out](const auto& list) {
    for (auto v : list) out.push_back(static_cast<int32_t>(v));
  };
  switch (row) {
    case RarityRow:
      if (draft.item) add(draft.item->rarities);
      break;
    case ItemStatRow:
      if (draft.item) add(draft.item->stats);
      break;
    case IngredientStatRow:
      if (draft.ingredient) add(draft.ingredient->stats);
      break;
    case ItemCurrencyRow:
      if (draft.item && draft.item->currency != MarketSellCurrency::Any)
        out.push_back(static_cast<int32_t>(draft.item->currency));
      break;
    case IngredientCurrencyRow:
      if (draft.ingredient && draft.ingredient->currency != MarketSellCurrency::Any)
        out.push_back(static_cast<int32_t>(draft.ingredient->currency));
      break;
    default: break;
  }
  return out;
}

// Sets every tick and count from the draft. SetSelected on an option does not raise its handler,
// so this cannot loop back into Changed.
void MarketFilterPanel::RefreshSelection() {
  if (!state || !state->Draft) return;
  // Counts ticked options and not draft entries: with 5 and 9 in the draft but an option for 5
  // alone, the row shows 1. Zero shows the all-values text instead of a number.
  const auto count = [this](int32_t row, std::size_t ticked) {
    if (platform::Text* text = counts[row].get())
      text->SetText(ticked == 0 ? MarketPanelDialog(AllDialog) : std::to_string(ticked));
  };
  const auto& draftGroups = state->Draft->item ? state->Draft->item->equipmentGroups : platform::List<platform::Str>();
  std::size_t ticked = 0;
  for (const auto& ref : rows[GroupRow]) {
    MarketFilterOptionUI* option = ref.get();
    if (!option) continue;
    // Value starts as AllValue and BindGroup takes no value, so in this row the empty group id is
    // what tells the all-values option from a group.
    if (option->Value == MarketFilterOptionUI::AllValue && option->GroupId.empty()) {
      option->SetSelected(draftGroups.empty());
      continue;
    }
    const bool on = std::find(draftGroups.begin(), draftGroups.end(), option->GroupId) != draftGroups.end();
    option->SetSelected(on);
    ticked += on;
  }
  count(GroupRow, ticked);
  for (int32_t row = RarityRow; row < RowCount; ++row) {
    const std::vector<int32_t> selected = Selected(row);
    ticked = 0;
    for (const auto& ref : rows[row]) {
      MarketFilterOptionUI* option = ref.get();
      if (!option) continue;
      if (option->Value == MarketFilterOptionUI::AllValue) {
        option->SetSelected(selected.empty());
        continue;
      }
      const bool on = std::find(selected.begin(), selected.end(), option->Value) != selected.end();
      option->SetSelected(on);
      ticked += on;
    }
    count(row, ticked);
  }
}

// Works on a copy of the draft's ids and moves it back at the end. A draft without an item filter
// gets one on the first tap.
void MarketFilterPanel::GroupChanged(const std::optional<std::string>& id, bool selected) {
  if (!state || !state->Draft) return;
  if (!state->Draft->item) state->Draft->item = std::make_shared<BM::MarketItemFilter>();
  platform::List<platform::Str> ids = state->Draft->item->equipmentGroups;
  if (!id) {
    // Unticking the all-values option is no choice of its own. The refresh puts its tick back
    // while the draft has no groups.
    if (!selected) return RefreshSelection();
    ids.clear();
  } else if (selected) {
    if (std::find(ids.begin(), ids.end(), platform::Str(*id)) == ids.end()) ids.push_back(platform::Str(*id));
  } else {
    ids.erase(std::remove(ids.begin(), ids.end(), platform::Str(*id)), ids.end());
  }
  NoteEmptied(selected, ids.empty());
  // Sorting makes the stored list independent of the order of taps: ticking b and then a stores a,
  // b.
  std::sort(ids.begin(), ids.end(), [](const platform::Str& a, const platform::Str& b) { return a.str() < b.str(); });
  state->Draft->item->equipmentGroups = std::move(ids);
  RefreshSelection();
}

// The counterpart of GroupChanged for the numbered rows, starting from the draft's current
// selection of that row. As there, unticking the all-values option only redraws the ticks.
void MarketFilterPanel::Changed(int32_t row, int32_t value, bool selected) {
  if (!state || !state->Draft) return;
  std::vector<int32_t> values = Selected(row);
  if (value == MarketFilterOptionUI::AllValue) {
    if (!selected) return RefreshSelection();
    values.clear();
  } else if (selected) {
    // The new value has to go to the end, because a currency row keeps the last one. With currency
    // 1 in the draft, tapping 2 gives 1, 2; SetSelected stores 2, and the refresh then unticks 1.
    if (std::find(values.begin(), values.end(), value) == values.end()) values.push_back(value);
  } else {
    values.erase(std::remove(values.begin(), values.end(), value), values.end());
  }
  NoteEmptied(selected, values.empty());
  SetSelected(row, std::move(values));
  RefreshSelection();
}

// The caller must have checked that state and draft exist. Missing filters are created first, so
// each case below can write without a test.
void MarketFilterPanel::SetSelected(int32_t row, std::vector<int32_t> values) {
  auto& draft = *state->Draft;
  if (!draft.item) draft.item = std::make_shared<BM::MarketItemFilter>();
  if (!draft.ingredient) draft.ingredient = std::make_shared<BM::MarketIngredientFilter>();
  // Replaces the whole list: 4, 2 is stored as 2, 4. Only the list rows may sort, since sorting a
  // currency row would lose which value was tapped last.
  const auto sorted = [&values]<class E>(platform::List<E>& into) {
    std::sort(values.begin(), values.end());
    into = platform::List<E>();
    for (int32_t v : values) into.push_back(static_cast<E>(v));
  };
  const auto currency = [&values] {
    return values.empty() ? MarketSellCurrency::Any : static_cast<MarketSellCurrency>(values.back());
  };
  switch (row) {
    case RarityRow: sorted(draft.item->rarities); break;
    case ItemStatRow: sorted(draft.item->stats); break;
    case IngredientStatRow: sorted(draft.ingredient->stats); break;
    case ItemCurrencyRow: draft.item->currency = currency(); break;
    case IngredientCurrencyRow: draft.ingredient->currency = currency(); break;
    default: break;
  }
}
