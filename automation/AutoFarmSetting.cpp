/*
 * Provides the out-of-class definitions for the model that MergeSetting declares.
 */
#include "automation/AutoFarmSetting.h"

#include "data/model/BaseModelImpl.h"

GAME_MODEL_DEFINE(MergeSetting)
