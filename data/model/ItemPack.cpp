/*
 * Expands the model definitions for the three records declared in the header.
 */
#include "data/model/ItemPack.h"

#include "data/model/BaseModelImpl.h"

namespace KDR::DataModels::BaseModels {

GAME_MODEL_DEFINE(ItemPack)
GAME_MODEL_DEFINE(RequireData)
GAME_MODEL_DEFINE(RandomPack)

}  // namespace KDR::DataModels::BaseModels
