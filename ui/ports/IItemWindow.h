#pragma once
// The item window (`ItemView`). The UI manager finds and opens it by this interface.
class IItemWindow {
 public:
  virtual ~IItemWindow() = default;
};
