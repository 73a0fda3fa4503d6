/*
 * Gives the header's two records their out-of-line model definitions.
 */
#include "data/records/Item.h"

#include "data/model/BaseModelImpl.h"

namespace KDR::DataModels::BaseModels {

GAME_MODEL_DEFINE(Item)
GAME_MODEL_DEFINE(VipStat)

}  // namespace KDR::DataModels::BaseModels
