/*
 * Supplies the out-of-line part of the RequestJoinClanData model.
 */
#include "data/records/ClanRequests.h"

#include "data/model/BaseModelImpl.h"

namespace KDR::DataModels::BaseModels {

GAME_MODEL_DEFINE(RequestJoinClanData)

}  // namespace KDR::DataModels::BaseModels
