#pragma once
#include "data/ports/RecordsForward.h"
// The global loading overlay's view (`LoadingView`) and its part in the game configuration.
#include <memory>
#include <string>

class ILoadingView {
 public:
  virtual ~ILoadingView() = default;
  virtual void SetLoadingRootActive(bool active) = 0;
  // A blocking step: the label shown, the summary and percent emptied, the progress panel hidden.
  virtual void ShowBlockingStep(const std::string& label) = 0;
  virtual void ShowProgress(const std::string& step, const std::string& summary, float progress01) = 0;
};

class IGameConfigReader {
 public:
  virtual ~IGameConfigReader() = default;
  virtual void OnGetGameDataConfig(std::shared_ptr<const KDR::DataModels::BaseModels::GameDataConfig> config) = 0;
};
