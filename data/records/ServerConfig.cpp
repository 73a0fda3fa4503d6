/*
 * Expands GAME_MODEL_DEFINE once for each of the four models declared in ServerConfig.h.
 */
#include "data/records/ServerConfig.h"

#include "data/model/BaseModelImpl.h"

namespace KDR::DataModels::BaseModels {

GAME_MODEL_DEFINE(ServerConfig)
GAME_MODEL_DEFINE(EconomyBreakdownData)
GAME_MODEL_DEFINE(EconomyStatusData)
GAME_MODEL_DEFINE(ServerData)

}  // namespace KDR::DataModels::BaseModels
