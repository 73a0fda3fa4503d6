#pragma once
// The overlay that covers the screen while the client connects, logs in and runs its login
// initialisation. The UI manager drives it in two modes: a blocking state with one label, and a
// progress display with step, summary and percentage. Every widget is optional.
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/records/Nullable.h"
#include "ui/ports/ILoadingView.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

class BannerUI;

class LoadingView : public platform::Component, public ILoadingView, public IGameConfigReader {
 public:
  platform::Ref<platform::GameObject> loadingRoot;
  platform::Ref<platform::Text> loadingStepText;
  platform::Ref<platform::Text> loadingSummaryText;
  platform::Ref<platform::Text> loadingPercentText;
  platform::Ref<platform::GameObject> loadingSummaryContainer;
  platform::Ref<platform::GameObject> loadingPercentContainer;
  platform::Ref<platform::GameObject> panelProgress;
  platform::Ref<BannerUI> bannerUI;

  void SetLoadingActive(bool active);
  // A null text shows as the empty one.
  void SetBlockingState(const platform::Str& stateText);
  void SetProgress(const platform::Str& step, const platform::Str& summary, float progress01);
  // The season's banner of the configuration that has just arrived; null leaves it as it is.
  void OnGetGameDataConfig(std::shared_ptr<const KDR::DataModels::BaseModels::GameDataConfig> config) override;
  // The percentage text: clamp01(value) x 100 rounded half to even, then "%".
  static std::string PercentText(float progress01);

  // What the UI manager calls.
  void SetLoadingRootActive(bool active) override { SetLoadingActive(active); }
  void ShowBlockingStep(const std::string& label) override { SetBlockingState(platform::Str(label)); }
  void ShowProgress(const std::string& step, const std::string& summary, float progress01) override {
    SetProgress(platform::Str(step), platform::Str(summary), progress01);
  }

 protected:
  void Awake() override;
};
