/*
 * Answers two yes-or-no questions about payment, without any state, so that the early checks and
 * the later execution of a command cannot disagree.
 */
#include "arenas/seasons/SeasonEventMergeRules.h"

#include "data/model/CurrencyData.h"

namespace SeasonEventMergeRules {

bool IsSupportedMergeCurrency(int32_t currencyId) {
  using KDR::DataModels::BaseModels::CurrencyID;
  return currencyId == static_cast<int32_t>(CurrencyID::Gold) ||
         currencyId == static_cast<int32_t>(CurrencyID::Diamond) ||
         currencyId == static_cast<int32_t>(CurrencyID::QMCoin);
}

bool IsChargeableCost(int32_t costValue) { return costValue > 0; }

}  // namespace SeasonEventMergeRules
