/*
 * Instantiates the shared model code for CharacterTitle through GAME_MODEL_DEFINE.
 */
#include "data/records/CharacterTitle.h"

#include "data/model/BaseModelImpl.h"

namespace KDR::DataModels::BaseModels {

GAME_MODEL_DEFINE(CharacterTitle)

}  // namespace KDR::DataModels::BaseModels
