#pragma once
// The clan manager NPC window (`ClanManagerView`). The UI manager finds and opens it by this interface.
class IClanManagerWindow {
 public:
  virtual ~IClanManagerWindow() = default;
};
