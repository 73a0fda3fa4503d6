#pragma once
// One reward milestone of a quest window's progress track: the score it needs, a progress bar, the
// claim buttons and the completed mark, all following the milestone's quest state. A click on the
// claim button reports the milestone's id.
#include <cstdint>
#include <functional>

#include "platform/media/Sprite.h"
#include "platform/widgets/Slider.h"
#include "ui/TabButtonUI.h"
#include "ui/UIElementHost.h"

// The daily quest window's milestone states. A value that names no member (from a reply) shows no
// claim button and no completed mark.
enum class DailyQuestState : int32_t { Completed = 0, InProgress = 1, CanBeReward = 2, Rewarded = 3 };

class RewardProgressUI : public UIElementHost {
 public:
  platform::SpriteRef iconInprogress;
  platform::SpriteRef iconRewarded;
  platform::Ref<platform::Slider> slider;        // may be absent
  platform::Ref<TabButtonUI> buttonClaimReward;  // may be absent
  std::function<void(int32_t)> onClick;
  int32_t id = -1;
  DailyQuestState state = DailyQuestState::Completed;

  void Init(int32_t id);
  void SetProgress(int32_t current, int32_t min, int32_t max);
  void SetRequire(int32_t maxValue);
  void SetState(DailyQuestState state);
  // The dimmed look of the milestone for the stored state.
  void SetIcon(platform::CanvasGroup* mode);
  void OnClickButton();

 private:
  platform::UIListenerId claimListener_;
  platform::Ref<platform::Button> claimListenedOn_;
};
