#pragma once
// A shop window's panel: the shop manager fills it; the UI manager finds it by shop and refreshes its
// box panels.
#include <memory>

namespace KDR::DataModels::BaseModels {
struct ShopData;
}

class IShopPanel {
 public:
  virtual ~IShopPanel() = default;
  virtual void LoadData(std::shared_ptr<KDR::DataModels::BaseModels::ShopData> shopData) = 0;
  virtual int shopId() const = 0;
  virtual void ReloadBoxPanels() = 0;
};
