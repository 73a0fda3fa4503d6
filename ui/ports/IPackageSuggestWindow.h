#pragma once
// The package suggestion (`PackageSuggestView`). The UI manager finds and opens it by this interface.
class IPackageSuggestWindow {
 public:
  virtual ~IPackageSuggestWindow() = default;
};
