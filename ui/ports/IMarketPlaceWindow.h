#pragma once
// The market place (`MarketPlaceView`). The UI manager finds and opens it by this interface.
class IMarketPlaceWindow {
 public:
  virtual ~IMarketPlaceWindow() = default;
};
