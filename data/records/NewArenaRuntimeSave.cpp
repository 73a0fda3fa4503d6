/*
 * Supplies the model definitions for the running arena's saved member, team and root records.
 */
#include "data/records/NewArenaRuntimeSave.h"

#include "data/model/BaseModelImpl.h"

namespace KDR::DataModels::BaseModels {

GAME_MODEL_DEFINE(NewArenaMemberSave)
GAME_MODEL_DEFINE(NewArenaTeamSave)
GAME_MODEL_DEFINE(NewArenaRuntimeSave)

}  // namespace KDR::DataModels::BaseModels
