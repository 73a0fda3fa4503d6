#pragma once
// The clan list for a player without a clan (`NoClanView`). The UI manager finds and opens it by this interface.
class INoClanWindow {
 public:
  virtual ~INoClanWindow() = default;
};
