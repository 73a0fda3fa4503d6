#pragma once
// A provider of IPackageSuggestWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IPackageSuggestWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullPackageSuggestWindow : public IPackageSuggestWindow {
 public:
  void SetBoxSuggesttion(
      const platform::List<std::shared_ptr<KDR::DataModels::BaseModels::BoxSuggestion>>& offers) override {
    (void)offers;
  }
};

#pragma GCC diagnostic pop
