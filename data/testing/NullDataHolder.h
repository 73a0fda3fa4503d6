#pragma once
// A provider of IDataHolder that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "data/ports/IDataHolder.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace KDR::DataModels::BaseModels {

class NullDataHolder : public IDataHolder {
 public:
  std::shared_ptr<Card> GetCard(int32_t id) const override { return {}; }
  std::vector<std::shared_ptr<Card>> GetCards() const override { return {}; }
  int CountOf(std::type_index type) const override {
    (void)type;
    return 0;
  }
  int LanguageCount() const override { return 0; }
};

}  // namespace KDR::DataModels::BaseModels

#pragma GCC diagnostic pop
