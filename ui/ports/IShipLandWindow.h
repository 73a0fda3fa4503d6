#pragma once
// The ship NPC window (`ShipLandView`). The UI manager finds and opens it by this interface.
class IShipLandWindow {
 public:
  virtual ~IShipLandWindow() = default;
};
