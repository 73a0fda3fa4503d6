#pragma once
// A provider of IHatchPetWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IHatchPetWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullHatchPetWindow : public IHatchPetWindow {
 public:
  void HandleHatchPetResponse(const KDR::DataModels::BaseModels::ClanPetStableResponse& response) override {
    (void)response;
  }
};

#pragma GCC diagnostic pop
