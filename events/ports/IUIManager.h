#pragma once
// The UI manager (`UIManager`, ui/) as the client managers and the notice manager reach it: windows
// by the interface they implement (and their object name), the shop panels, the dialog texts and
// the player's language.
// Reached through platform::Service<IUIManager>::Get(); null on a client without UI (the batch
// client, the server, tests): the callers then show nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <typeindex>

#include "data/records/ShopRecords.h"

class IShopPanel;

namespace platform {
class Component;
}

class IUIManager {
 public:
  virtual ~IUIManager() = default;

  // The first view that implements I, with that scene-object name when one is given; null when
  // there is none.
  template <class I>
  I* FindViewWith(std::string_view name = {}) {
    return static_cast<I*>(FindViewAs(typeid(I), &As<I>, name));
  }
  // The first registered panel of that shop; null when there is none.
  virtual IShopPanel* GetShopUI(KDR::DataModels::BaseModels::ShopId shopId) = 0;
  // The name of dialog `dialogId` in the current language; "" when there is none.
  virtual std::string GetDialog(int32_t dialogId) = 0;
  // The player's current language position (`UIManager.languageId`).
  virtual int32_t languageId() const { return 0; }

 protected:
  // A view is `as(view)` when that is not null. `type` names the interface asked for (fakes that
  // hold no views answer by it); the answer is what `as` gave, or an object of that type.
  using Cast = void* (*)(platform::Component& view);
  virtual void* FindViewAs(std::type_index type, Cast as, std::string_view name) = 0;

 private:
  template <class I>
  static void* As(platform::Component& view) {
    return dynamic_cast<I*>(&view);
  }
};
