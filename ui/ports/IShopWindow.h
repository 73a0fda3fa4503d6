#pragma once
// The shop window (`ShopView`, objects "PremiumShopView" and "ArenaShopView").
class IShopWindow {
 public:
  virtual ~IShopWindow() = default;
  virtual void ScrollBottom() = 0;
  virtual void ScrollQMBottom() = 0;
  virtual void ScrollToSkipAd() = 0;
};
