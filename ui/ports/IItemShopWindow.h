#pragma once
// The item shops (`ShopV2View`, objects "ShopView" and "HealerShopView"). The UI manager finds and opens it by this interface.
class IItemShopWindow {
 public:
  virtual ~IItemShopWindow() = default;
};
