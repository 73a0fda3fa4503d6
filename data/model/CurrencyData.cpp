/*
 * Prints currency amounts as text and defines the overrides of the Currency record.
 */
#include "data/model/CurrencyData.h"

#include "data/model/BaseModelImpl.h"

namespace KDR::DataModels::BaseModels {

std::string CurrencyData::Log() const { return std::to_string(value) + " " + EnumName(GetCurrencyType()); }

GAME_MODEL_DEFINE(Currency)

}  // namespace KDR::DataModels::BaseModels
