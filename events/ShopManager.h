#pragma once
// The client side of the shops that sell for in-game currencies: asks for a shop's stock, orders
// the items for display (highest sortingOrder of the item definition first, ties in received
// order), keeps the last stock of every shop and hands it to that shop's panel. Also sends box
// purchases with the wallet PIN the player entered. The cache lives for the whole run.
//
// One per engine context: a later one removes itself (the component only). Main thread only.
#include <cstdint>
#include <map>
#include <memory>

#include "events/ClientManagerRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/ContextLocal.h"

class ShopManager : public platform::Component, public platform::SingleInstance<ShopManager> {
 public:
  // Nothing without a local character.
  void RequestGetShopData(ShopId shopId);
  void RequestBuyBox(int32_t itemId, ShopId shopId);
  // The last stock of that shop; null when none arrived.
  std::shared_ptr<ShopData> GetCachedShop(ShopId id) const;

  void ReceiveShopData(const OnGetShop& event);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::map<ShopId, std::shared_ptr<ShopData>> cache_;
  bool registered_ = false;
};
