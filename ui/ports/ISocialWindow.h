#pragma once
// The social window (the game's pages with their one-time rewards): told when the server's list of
// claimed rewards arrived, so that each page shows whether its reward is still to be claimed.
// Found through the UI manager.
class ISocialWindow {
 public:
  virtual ~ISocialWindow() = default;
  virtual void RefreshRewardState() {}
};
