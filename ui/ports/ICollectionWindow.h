#pragma once
// The collection (`CollectionView`). The UI manager finds and opens it by this interface.
class ICollectionWindow {
 public:
  virtual ~ICollectionWindow() = default;
};
