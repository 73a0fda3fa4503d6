#pragma once
// A provider of ILoadingView that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/ILoadingView.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullLoadingView : public ILoadingView {
 public:
  void SetLoadingRootActive(bool active) override {}
  void ShowBlockingStep(const std::string& label) override {}
  void ShowProgress(const std::string& step, const std::string& summary, float progress01) override {}
};

#pragma GCC diagnostic pop
