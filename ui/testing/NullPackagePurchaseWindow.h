#pragma once
// A provider of IPackagePurchaseWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IPackagePurchaseWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullPackagePurchaseWindow : public IPackagePurchaseWindow {
 public:
  void OpenOffer(std::shared_ptr<KDR::DataModels::BaseModels::BoxSuggestion> boxSuggest) override {}
  void CloseWindow() override {}
};

#pragma GCC diagnostic pop
