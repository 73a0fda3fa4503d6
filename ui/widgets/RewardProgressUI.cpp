/*
 * Shows a milestone through elements looked up by type and index, and reports clicks through
 * onClick. Init stores the id, attaches the claim listener and hides the claim parts; SetProgress
 * fills the score and the bar; SetState decides which elements are visible. A click reports the id
 * held at that moment, so a new Init changes it without a new listener.
 */
#include "ui/widgets/RewardProgressUI.h"

#include "core/scene/SceneUtilsWidgets.h"
#include "platform/widgets/Selectable.h"

namespace SceneUtils = KDR::Scene::SceneUtils;
using platform::Ref;

void RewardProgressUI::Init(int32_t newId) {
  id = newId;
  // Listened to once: a window that initialises its milestones again must not report a click twice.
  if (buttonClaimReward && buttonClaimReward->uiButton) {
    platform::Button* button = buttonClaimReward->uiButton.get();
    // Compared by button, so that a replaced one loses its listener before the new button gets
    // one.
    if (claimListenedOn_.get() != button) {
      if (claimListenedOn_) claimListenedOn_->onClick.RemoveListener(claimListener_);
      claimListener_ = button->onClick.AddListener([this] { OnClickButton(); });
      claimListenedOn_ = button;
    }
  }
  SceneUtils::SetActive(Ref<platform::GameObject>(FindSceneObject(UIElementType::Claim, 0)), false);
  SceneUtils::SetActive(Ref<platform::GameObject>(FindSceneObject(UIElementType::Claim, 1)), false);
  SceneUtils::SetActive(Ref<platform::GameObject>(FindSceneObject(UIElementType::Completed, 1)), false);
}

// The score shows the upper bound, not the current value, and is written even without a slider.
void RewardProgressUI::SetProgress(int32_t current, int32_t min, int32_t max) {
  SetTexMeshUI(UIElementType::Score, max);
  if (!slider) return;
  slider->SetMinValue(static_cast<float>(min));
  slider->SetMaxValue(static_cast<float>(max));
  slider->SetValue(static_cast<float>(current));
}

void RewardProgressUI::SetRequire(int32_t maxValue) { SetTexMeshUI(UIElementType::Score, maxValue); }

void RewardProgressUI::SetState(DailyQuestState newState) {
  state = newState;
  // The mark belongs to Rewarded; in the Completed state the claim elements are shown instead.
  SceneUtils::SetActive(Ref<platform::GameObject>(FindSceneObject(UIElementType::Completed, 0)),
                        state == DailyQuestState::Rewarded);
  if (platform::CanvasGroup* mode = FindFadeGroup(UIElementType::Mode, 0)) SetIcon(mode);
  const bool claimable = state == DailyQuestState::Completed;
  SceneUtils::SetActive(Ref<platform::GameObject>(FindSceneObject(UIElementType::Claim, 0)), claimable);
  SceneUtils::SetActive(Ref<platform::GameObject>(FindSceneObject(UIElementType::Claim, 1)), claimable);
}

// Reads the stored state, so SetState assigns it first. CanBeReward and unknown values leave the
// alpha as it was.
void RewardProgressUI::SetIcon(platform::CanvasGroup* mode) {
  if (!mode) return;
  switch (state) {
    case DailyQuestState::Completed: mode->SetAlpha(1); break;
    case DailyQuestState::InProgress:
    case DailyQuestState::Rewarded: mode->SetAlpha(0.5f); break;
    default: break;
  }
}

void RewardProgressUI::OnClickButton() {
  if (onClick) onClick(id);
}
