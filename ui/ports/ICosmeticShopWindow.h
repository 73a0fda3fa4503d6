#pragma once
// The cosmetic shop (`CosmeticShopView`). The UI manager finds and opens it by this interface; the
// cosmetic replies reach it through the rest.
#include <cstdint>
#include <memory>

#include "data/ports/RecordsForward.h"

namespace KDR::DataModels::BaseModels {
enum class SkinCosmeticSource : int32_t;
}

class ICosmeticShopWindow {
 public:
  virtual ~ICosmeticShopWindow() = default;
  // Whether the shop is open now (most replies reach it only then).
  virtual bool IsCosmeticShopOpen() const { return false; }
  // The session's skin-set copy changed.
  virtual void ReloadSkinSets() {}
  // The roll counters of the session are in.
  virtual void OnCosmeticSkinRollInfoSynced() {}
  // The price of the next roll with `numberRoll` rolls left.
  virtual void DisplayRollCost(int32_t numberRoll) { (void)numberRoll; }
  // Reproduces the candidates of the roll with that count (`serverDay` 0: the session's day).
  virtual void OnClientRollCosmeticSkin(int32_t equipmentTypeNumberRoll, int32_t serverDay) {
    (void)equipmentTypeNumberRoll, (void)serverDay;
  }
  // The changed skin, and where it lies.
  virtual void OnChangeSkinCosmeticSuccess(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment,
                                           KDR::DataModels::BaseModels::SkinCosmeticSource skinSource,
                                           int32_t skinSetIndex) {
    (void)equipment, (void)skinSource, (void)skinSetIndex;
  }
  // A roll or change was refused: the shop drops its roll state (open or not).
  virtual void OnActionCosmeticSkinFailure() {}
};
