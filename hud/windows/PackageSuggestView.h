#pragma once
// The package-suggestion window: the time-limited package offers the server made to the player,
// each cell with its remaining time, and the purchase window for the offer tapped. Each cell keeps
// the id of the offer it shows, so a tap always opens that offer.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/records/CharacterRecords.h"
#include "ui/BaseView.h"
#include "ui/UIElementCache.h"
#include "ui/ports/IPackageSuggestWindow.h"

class PackageSuggestView : public BaseView, public IPackageSuggestWindow {
 public:
  using BoxSuggestion = KDR::DataModels::BaseModels::BoxSuggestion;
  using BoxList = std::vector<std::shared_ptr<BoxSuggestion>>;

  platform::Ref<UIElementHost> packTemplate;
  // Builds one offer cell like the template (the engine has no cloning); by default a cell with a
  // button (`Parent`), a time text (`Time`) and a new-offer marker (`Notify`).
  std::function<UIElementHost*()> cellFactory;
  platform::Ref<platform::CanvasGroup> canvasView;
  BoxList boxs;

  bool CanLoadBeforePlayer() const override { return true; }

  // The session's offers, replaced whole or with one offer updated; a null or empty list hides
  // every cell and closes the purchase window.
  void SetBoxSuggesttion(const platform::List<std::shared_ptr<BoxSuggestion>>& offers) override;
  void OnClickPackButton(UIElementHost* cell);
  // The offer id a cell shows; none for a hidden or unknown cell.
  std::optional<std::string> CellOffer(UIElementHost* cell) const;
  UIElementCache<UIElementHost>* packs() { return packs_.get(); }
  // The cells' fill, as the periodic update runs it.
  void RefreshCells();

  static UIElementHost* MakeDefaultCell();

 protected:
  void CachingUIElementType() override;
  platform::Routine OnInitialize() override;
  void OnUpdate() override { RefreshCells(); }
  void OnManagerReload() override {}

 private:
  std::unique_ptr<UIElementCache<UIElementHost>> packs_;
  std::vector<UIElementHost*> cells_;    // in creation order
  std::vector<std::string> cellOffers_;  // the offer each cell shows, by creation order
};
