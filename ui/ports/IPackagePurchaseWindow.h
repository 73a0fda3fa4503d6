#pragma once
// The package purchase window (`PackageView`, market/): buys one time-limited package offer. Found
// through IUIManager::FindViewWith.
#include <memory>

namespace KDR::DataModels::BaseModels {
struct BoxSuggestion;
}

class IPackagePurchaseWindow {
 public:
  virtual ~IPackagePurchaseWindow() = default;
  // Sets the offer (`boxSuggest`) and opens the window.
  virtual void OpenOffer(std::shared_ptr<KDR::DataModels::BaseModels::BoxSuggestion> boxSuggest) = 0;
  virtual void CloseWindow() = 0;
};
