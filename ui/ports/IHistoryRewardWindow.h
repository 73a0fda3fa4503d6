#pragma once
// The reward history (`HistoryRewardView`, social/notices/). The UI manager finds and opens it by
// this interface; the session has it show a line it just appended.
class IHistoryRewardWindow {
 public:
  virtual ~IHistoryRewardWindow() = default;
  // Reads the session's list again while the window is open; nothing while it is closed.
  virtual void Reload() = 0;
};
