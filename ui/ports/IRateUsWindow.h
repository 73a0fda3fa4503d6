#pragma once
// The rate prompt (`RateUsView`). The UI manager finds and opens it by this interface.
class IRateUsWindow {
 public:
  virtual ~IRateUsWindow() = default;
};
