#pragma once
// The item tooltip (`TooltipView`). The UI manager finds and opens it by this interface.
class ITooltipWindow {
 public:
  virtual ~ITooltipWindow() = default;
};
