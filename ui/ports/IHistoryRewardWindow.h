#pragma once
// The reward history (`HistoryRewardView`). The UI manager finds and opens it by this interface.
class IHistoryRewardWindow {
 public:
  virtual ~IHistoryRewardWindow() = default;
};
