/*
 * Expands GAME_MODEL_DEFINE for SeasonEventReward, the counterpart of GAME_MODEL in its header.
 */
#include "data/records/SeasonEventReward.h"

#include "data/model/BaseModelImpl.h"

namespace KDR::DataModels::BaseModels {

GAME_MODEL_DEFINE(SeasonEventReward)

}  // namespace KDR::DataModels::BaseModels
