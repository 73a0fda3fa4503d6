#pragma once
// The row of property icons in the item information panel: whether the item drops on death, goes
// to the wallet, the market or the clan storage, is taken away at the season's end, or crafts. The
// row shows only while one of its icons does.
#include <memory>

#include "data/ports/RecordsForward.h"
#include "platform/engine/Component.h"

class PropertiesHolder : public platform::Component {
 public:
  platform::Ref<platform::GameObject> canDropOnDead;
  platform::Ref<platform::GameObject> canPutToWallet;
  platform::Ref<platform::GameObject> canPutToMarket;
  platform::Ref<platform::GameObject> canPutToStorage;
  platform::Ref<platform::GameObject> resetOnEndSeason;
  platform::Ref<platform::GameObject> canCraft;

  // Without an item or a card every icon is hidden.
  void LoadData(const KDR::DataModels::BaseModels::Equipment* item, const KDR::DataModels::BaseModels::Card* card);
  // Sets an existing icon's visibility; answers `visible`, false without the icon.
  static bool SetProperty(platform::GameObject* icon, bool visible);
  void Clear() { LoadData(nullptr, nullptr); }
};
