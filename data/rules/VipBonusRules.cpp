/*
 * Maps a VIP bonus to a currency by two direct cases and a group of automation tiles.
 */
#include "data/rules/VipBonusRules.h"

namespace BM = KDR::DataModels::BaseModels;

BM::CurrencyID VipBonusRules::CurrencyOf(BM::VipBonusType vipBonusType) {
  using BM::CurrencyID;
  using BM::VipBonusType;
  const auto value = static_cast<int32_t>(vipBonusType);
  if (vipBonusType == VipBonusType::FreeEventRoll) return CurrencyID::FreeEventRoll;
  if (vipBonusType == VipBonusType::FreeAnnouncement) return CurrencyID::Announcement;
  // The tiles are one single value and two inclusive numeric ranges, so the enum's numbering
  // matters: a value placed inside a range becomes a tile, and one outside needs its own condition
  // here.
  const bool tile = vipBonusType == VipBonusType::AutomationTile ||
                    (value >= static_cast<int32_t>(VipBonusType::AutomationTile2) &&
                     value <= static_cast<int32_t>(VipBonusType::AutomationTileMidSeasonReward)) ||
                    (value >= static_cast<int32_t>(VipBonusType::AutomationTile31) &&
                     value <= static_cast<int32_t>(VipBonusType::AutomationTile34));
  return tile ? CurrencyID::AutomationTile : static_cast<CurrencyID>(0);
}
