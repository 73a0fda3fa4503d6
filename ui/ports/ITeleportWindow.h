#pragma once
// The teleport window (`TeleportView`). The UI manager finds and opens it by this interface.
class ITeleportWindow {
 public:
  virtual ~ITeleportWindow() = default;
};
