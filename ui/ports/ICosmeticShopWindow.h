#pragma once
// The cosmetic shop (`CosmeticShopView`). The UI manager finds and opens it by this interface.
class ICosmeticShopWindow {
 public:
  virtual ~ICosmeticShopWindow() = default;
};
