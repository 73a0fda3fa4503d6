/*
 * Defines the JSON, record-map and attribute overrides of the item records.
 */
#include "data/model/BaseItem.h"

#include "data/model/BaseModelImpl.h"

namespace KDR::DataModels::BaseModels {

GAME_MODEL_DEFINE(BaseItem)
GAME_MODEL_DEFINE(Box)
GAME_MODEL_DEFINE(Bundle)

}  // namespace KDR::DataModels::BaseModels
