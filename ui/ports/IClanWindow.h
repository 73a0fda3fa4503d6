#pragma once
// The clan window (`ClanView`). The UI manager finds and opens it by this interface.
class IClanWindow {
 public:
  virtual ~IClanWindow() = default;
};
