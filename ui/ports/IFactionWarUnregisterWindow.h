#pragma once
// The faction war unregistration (`FactionWarUnregisterView`). The UI manager finds and opens it by this interface.
class IFactionWarUnregisterWindow {
 public:
  virtual ~IFactionWarUnregisterWindow() = default;
};
