#pragma once
// The currency a VIP bonus stands for: the free event roll and announcement bonuses their own, the
// automation-tile bonuses the automation tile; every other bonus none (0). The server's rewards and
// the client's package navigation read the same rule.
#include "data/model/CurrencyData.h"
#include "data/records/Item.h"

class VipBonusRules {
 public:
  static KDR::DataModels::BaseModels::CurrencyID CurrencyOf(KDR::DataModels::BaseModels::VipBonusType vipBonusType);
};
