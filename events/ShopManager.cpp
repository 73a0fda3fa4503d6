/*
 * Sends shop requests through the local character and handles the stock that comes back as an
 * OnGetShop event. Start subscribes ReceiveShopData, which sorts the items, caches the shop by id
 * and then passes it to that shop's panel. GetCachedShop reads the same cache, so it can answer
 * after the panel step was skipped.
 */
#include "events/ShopManager.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/utils/EnumNames.h"
#include "data/records/Item.h"
#include "data/static/DataHolder.h"
#include "events/ClientManagerPorts.h"
#include "events/EventDispatcher.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

using KDR::DataModels::BaseModels::DataHolder;
using KDR::DataModels::BaseModels::Item;

void ShopManager::Awake() {
  ShopManager* current = Instance();
  if (current && current != this) {
    platform::Destroy(this);
    return;
  }
  SetInstance(this);
}

void ShopManager::Start() {
  // The instance check keeps a duplicate from subscribing, and registered_ prevents a second
  // subscription.
  if (Instance() != this || registered_) return;
  registered_ = true;
  EventDispatcher::Register(GAME_EVENT_HANDLER(this, &ShopManager::ReceiveShopData));
}

// The handler stays for the whole run; it goes only with the object, so the bus never calls a
// destroyed manager.
void ShopManager::OnDestroy() {
  if (registered_) EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &ShopManager::ReceiveShopData));
  registered_ = false;
  ClearInstanceIf(this);
}

void ShopManager::RequestGetShopData(ShopId shopId) {
  if (ILocalPlayer* c = ClientManagerPorts::LocalCharacter())
    c->RequestGetShopData(ClientManagerPorts::ApiToken(), shopId);
}

void ShopManager::RequestBuyBox(int32_t itemId, ShopId shopId) {
  ISession* session = ClientManagerPorts::Session();
  ILocalPlayer* c = ClientManagerPorts::LocalCharacter();
  if (!c) return;
  c->RequestBuyBox(shopId, itemId, session->GetApiToken(), session->walletPassCode());
}

std::shared_ptr<ShopData> ShopManager::GetCachedShop(ShopId id) const {
  auto it = cache_.find(id);
  return it == cache_.end() ? nullptr : it->second;
}

void ShopManager::ReceiveShopData(const OnGetShop& event) {
  const std::shared_ptr<ShopData>& shopData = event.shopData;
  if (!shopData) {
    platform::Debug::LogWarning("[ShopManager] Shop data is null - nothing to show");
    return;
  }
  if (!shopData->items.empty()) {
    const DataHolder& data = DataHolder::Instance();
    std::vector<std::pair<int32_t, std::shared_ptr<ShopItemData>>> keyed;
    keyed.reserve(shopData->items.size());
    for (const auto& item : shopData->items) {
      auto definition = item ? data.GetData<Item>(item->itemId) : nullptr;
      // A null item or one without a definition gets key 0 and stays in the list.
      keyed.emplace_back(definition ? definition->sortingOrder : 0, item);
    }
    // Keys 5, 0, 5, 9 come out as 9, 5, 5, 0, with the two fives in received order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    platform::List<std::shared_ptr<ShopItemData>> sorted;
    sorted.reserve(keyed.size());
    for (auto& k : keyed) sorted.push_back(std::move(k.second));
    // Replaces the list inside the shared record, so every holder of this shop data sees the new
    // order.
    shopData->items = std::move(sorted);
  }
  // Stored before the UI is looked up, so the stock is kept even without a UI or panel. An empty
  // stock also replaces the previous one.
  cache_[shopData->shopId] = shopData;

  IUIManager* views = ClientManagerPorts::Ui();
  if (!views) {
    platform::Debug::LogWarning("[ShopManager] UIManager.instance is null - cannot display shop UI in headless mode");
    return;
  }
  if (IShopPanel* panel = views->GetShopUI(shopData->shopId)) {
    panel->LoadData(shopData);
  } else {
    platform::Debug::LogError("Shop Ui not found " + KDR::EnumName(shopData->shopId));
  }
}
