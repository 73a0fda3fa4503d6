#pragma once
// A provider of IBoxOpening that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "data/ports/IBoxOpening.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace KDR::DataModels::BaseModels {

class NullBoxOpening : public IBoxOpening {
 public:
  std::optional<Given> OpenBox(std::string_view userName, const Box& box, BoxSourceType boxSourceType,
                               bool allStat) override {
    return {};
  }
};

}  // namespace KDR::DataModels::BaseModels

#pragma GCC diagnostic pop
