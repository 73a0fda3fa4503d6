/*
 * Supplies the out-of-line part of the Dialog model.
 */
#include "data/records/Dialog.h"

#include "data/model/BaseModelImpl.h"

namespace KDR::DataModels::BaseModels {

GAME_MODEL_DEFINE(Dialog)

}  // namespace KDR::DataModels::BaseModels
