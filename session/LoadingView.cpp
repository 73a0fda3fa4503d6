/*
 * Switches the loading screen between two looks: a lone status text, or a step with summary and
 * percentage. SetBlockingState and SetProgress each set all the parts they share, so they can
 * follow one another in either order. Widgets that are not assigned are skipped.
 */
#include "session/LoadingView.h"

#include "core/utils/Numeric.h"
#include "data/records/GameDataConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Text.h"
#include "ui/widgets/BannerUI.h"

namespace {

void SetText(platform::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

void SetActive(platform::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void LoadingView::Awake() {
  // A root that was already assigned is kept; otherwise the view's own object is shown and hidden.
  if (!loadingRoot) loadingRoot = &gameObject();
}

void LoadingView::SetLoadingActive(bool active) { SetActive(loadingRoot.get(), active); }

void LoadingView::SetBlockingState(const platform::Str& stateText) {
  SetText(loadingStepText.get(), stateText);
  SetText(loadingSummaryText.get(), "");
  SetText(loadingPercentText.get(), "");
  SetActive(loadingSummaryContainer.get(), false);
  SetActive(loadingPercentContainer.get(), false);
  SetActive(panelProgress.get(), false);
}

void LoadingView::SetProgress(const platform::Str& step, const platform::Str& summary, float progress01) {
  // The containers are switched back on here because SetBlockingState may have hidden them.
  SetActive(loadingSummaryContainer.get(), true);
  SetActive(loadingPercentContainer.get(), true);
  SetActive(panelProgress.get(), true);
  SetText(loadingStepText.get(), step);
  SetText(loadingSummaryText.get(), summary);
  SetText(loadingPercentText.get(), PercentText(progress01));
}

std::string LoadingView::PercentText(float progress01) {
  // Out-of-range input is pinned first: -0.2 shows "0%" and 1.7 shows "100%". Halves round to
  // even, so 0.125 shows "12%".
  const double clamped = progress01 < 0 ? 0.0 : (progress01 > 1 ? 1.0 : static_cast<double>(progress01));
  const double rounded = KDR::Numeric::RoundHalfEven(clamped * 100.0);
  const int percent = rounded < 0 ? 0 : (rounded > 100 ? 100 : static_cast<int>(rounded));
  return std::to_string(percent) + "%";
}

void LoadingView::OnGetGameDataConfig(std::shared_ptr<const KDR::DataModels::BaseModels::GameDataConfig> config) {
  // A null config leaves the banner as it was.
  if (!config) return;
  if (BannerUI* banner = bannerUI.get()) banner->LoadBanner(config->seasonEventType, true);
}
