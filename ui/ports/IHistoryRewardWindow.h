#pragma once
// The reward history (`HistoryRewardView`, social/notices/). The UI manager finds and opens it by
// this interface; the session has it show a line it just appended.
#include <memory>

namespace KDR::DataModels::BaseModels {
struct HistoryReward;
}

class IHistoryRewardWindow {
 public:
  virtual ~IHistoryRewardWindow() = default;
  // A row was tapped: the character snapshot stored with that line.
  virtual void ShowCharacterDetails(
      const std::shared_ptr<KDR::DataModels::BaseModels::HistoryReward>& historyReward) = 0;
  // Reads the session's list again while the window is open; nothing while it is closed.
  virtual void Reload() = 0;
};
