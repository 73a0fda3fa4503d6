#pragma once
// A provider of IEndSeasonWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IEndSeasonWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullEndSeasonWindow : public IEndSeasonWindow {
 public:
  void ShowSeasonReset(bool haveFang,
                       platform::List<std::shared_ptr<KDR::DataModels::BaseModels::Equipment>> equipments,
                       platform::List<std::shared_ptr<KDR::DataModels::BaseModels::CurrencyData>> currencies) override {
  }
};

#pragma GCC diagnostic pop
