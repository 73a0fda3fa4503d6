#pragma once
// The pop-up of the market window in which the player edits the draft filter of either market. Two
// tabs (item market, ingredient market) and six option rows; every row offers an all-values option
// and one toggle per value the server's filter options allow, shows how many values are ticked and
// writes each change straight into the draft:
//
//   row 0 (item)        equipment groups    -> Draft.item.equipmentGroups, sorted ordinally
//   row 1 (item)        rarities            -> Draft.item.rarities, sorted
//   row 2 (item)        currencies: none, the row stays hidden (the item market has no choice)
//   row 3 (item)        stats               -> Draft.item.stats, sorted
//   row 4 (ingredient)  stats               -> Draft.ingredient.stats, sorted
//   row 5 (ingredient)  Gold / Diamond      -> Draft.ingredient.currency (the last ticked one)
//
// Apply and close (the close button and the dimmed background) are the window's; clear empties the
// draft of the current tab.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/records/MarketFilterSettings.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"
#include "platform/media/Sprite.h"
#include "platform/widgets/UIEvent.h"

namespace platform {
class Button;
class CanvasGroup;
class GameObject;
class Text;
}  // namespace platform
class MarketFilterClientState;
class MarketFilterOptionUI;
class TabsUI;
class UIElementHost;

class MarketFilterPanel : public platform::Component {
 public:
  using Action = std::function<void()>;
  // Makes one option under the row's grid (the engine has no object copies, so a template is a maker).
  using OptionTemplate = std::function<MarketFilterOptionUI*(platform::GameObject& grid, const std::string& name)>;
  using MarketFilterSettings = KDR::DataModels::BaseModels::MarketFilterSettings;

  static constexpr int32_t RowCount = 6;
  static constexpr int32_t GroupRow = 0, RarityRow = 1, ItemCurrencyRow = 2, ItemStatRow = 3, IngredientStatRow = 4,
                           IngredientCurrencyRow = 5;
  static constexpr int32_t AllDialog = 1365;
  static constexpr int32_t EmptiedRowDialog = 1570;

  platform::Ref<UIElementHost> uiElementHost;
  platform::Ref<TabsUI> tabsUI;
  OptionTemplate typeTemplate, statTemplate, rarityTemplate, currencyTemplate;
  std::array<std::vector<platform::Ref<MarketFilterOptionUI>>, RowCount> rows;
  std::array<platform::Ref<platform::GameObject>, RowCount> groups;  // row containers
  std::array<platform::Ref<platform::GameObject>, RowCount> grids;   // where a row's options go
  std::array<platform::Ref<platform::Text>, RowCount> counts;
  platform::Ref<platform::Button> applyButton, closeButton, dimButton, clearButton;
  platform::Ref<platform::GameObject> notice;
  platform::Ref<platform::CanvasGroup> input;
  std::shared_ptr<MarketFilterClientState> state;  // set by Render
  Action apply, close;

  MarketFilterPanel();

  // Finds the widgets, binds the buttons (once each) and the tab strip, and hides the panel.
  void Initialize(Action onApply, Action onClose);
  void Open(int32_t tab);
  void Hide();
  bool IsOpen() const;
  int32_t CurrentTab() const;
  // Rebuilds every row from the filter options and shows the draft's selection.
  void Render(const MarketFilterSettings* settings, std::shared_ptr<MarketFilterClientState> clientState);
  void SetBusy(bool busy);
  void Apply();
  void Close();
  void Clear();

  // The distinct defined values, in their configured order, at most 64 (Any left out for currencies).
  template <class E>
  static std::vector<int32_t> Values(const platform::List<E>* values);
  // The draft's selection of a row as numbers (a currency row: its currency, or none for Any).
  std::vector<int32_t> Selected(int32_t row) const;
  // What the player's tap on an option does.
  void GroupChanged(const std::optional<std::string>& id, bool selected);  // no id: the all-values option
  void Changed(int32_t row, int32_t value, bool selected);
  void RefreshSelection();

  // The texts an option shows.
  struct Label {
    std::string text;
    platform::SpriteRef sprite;
    platform::Color color = platform::Color::white();
  };
  // A dialog's text in the current language, as the UI reads it.
  static std::string DialogText(int32_t id);
  static Label RarityLabel(int32_t id);
  static Label StatLabel(int32_t id);
  static Label CurrencyLabel(int32_t id);
  // A group's dialog text; else its first type's, then that type's name, with " +n" for the n
  // further distinct types.
  static std::string GroupLabel(const KDR::DataModels::BaseModels::MarketEquipmentGroupOption& group);

 protected:
  void OnDestroy() override;

 private:
  void FindWidgets();
  void ClearRows();
  void Build(int32_t row, const std::vector<int32_t>& values, const OptionTemplate& make, Label (*label)(int32_t));
  MarketFilterOptionUI* Spawn(int32_t row, const OptionTemplate& make, const std::string& name);
  void SetSelected(int32_t row, std::vector<int32_t> values);
  void ShowNotice(bool shown);
  // After a tap: a tick hides the notice; an untick that empties the row shows it, with a toast.
  void NoteEmptied(bool selected, bool empty);
  void UnbindButtons();

  std::vector<std::pair<platform::Ref<platform::Button>, platform::UIListenerId>> buttonListeners_;
};
