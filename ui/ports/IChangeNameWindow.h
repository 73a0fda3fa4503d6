#pragma once
// The name change window (`ChangeNameView`, objects "ChangeNameView" and "ForceChangeNameView"). The UI manager finds and opens it by this interface.
class IChangeNameWindow {
 public:
  virtual ~IChangeNameWindow() = default;
};
