/*
 * Expands GAME_MODEL_DEFINE for ServerInfo, the counterpart of GAME_MODEL in its header.
 */
#include "data/records/ServerInfo.h"

#include "data/model/BaseModelImpl.h"

namespace KDR::DataModels::BaseModels {

GAME_MODEL_DEFINE(ServerInfo)

}  // namespace KDR::DataModels::BaseModels
