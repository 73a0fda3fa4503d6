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
  virtual bool IsCosmeticShopOpen() const = 0;
  // The session's skin-set copy changed.
  virtual void ReloadSkinSets() = 0;
  // The roll counters of the session are in.
  virtual void OnCosmeticSkinRollInfoSynced() = 0;
  // The price of the next roll with `numberRoll` rolls left.
  virtual void DisplayRollCost(int32_t numberRoll) = 0;
  // Reproduces the candidates of the roll with that count (`serverDay` 0: the session's day).
  virtual void OnClientRollCosmeticSkin(int32_t equipmentTypeNumberRoll, int32_t serverDay) = 0;
  // The changed skin, and where it lies.
  virtual void OnChangeSkinCosmeticSuccess(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment,
                                           KDR::DataModels::BaseModels::SkinCosmeticSource skinSource,
                                           int32_t skinSetIndex) = 0;
  // A roll or change was refused: the shop drops its roll state (open or not).
  virtual void OnActionCosmeticSkinFailure() = 0;
};
