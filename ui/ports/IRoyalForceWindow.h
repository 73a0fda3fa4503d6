#pragma once
// The royal guard window (`RoyalForceView`). The UI manager finds and opens it by this interface.
class IRoyalForceWindow {
 public:
  virtual ~IRoyalForceWindow() = default;
};
