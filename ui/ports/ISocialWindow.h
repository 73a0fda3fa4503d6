#pragma once
// The community links window (`SocialView`): the claim reply tells it that the claimed rewards
// changed. Found among the views by this interface.
class ISocialWindow {
 public:
  virtual ~ISocialWindow() = default;
  virtual void RefreshRewardState() = 0;
};
