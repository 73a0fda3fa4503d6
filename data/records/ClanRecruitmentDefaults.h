#pragma once
// Where a clan recruitment record is edited, and the record each place starts from.
#include <cstdint>
#include <memory>

#include "core/utils/EnumNames.h"
#include "data/records/Clan.h"

namespace KDR::DataModels::BaseModels {

// Founding a clan, the own clan's settings, the clan search's filter.
GAME_ENUM(RecruitPanelType, int32_t, CreateClan = 0, Setting = 1, Filter = 2)

// Not recruiting, type Auto (All for the search filter), one condition per element in
// enumeration order, each off at 0.
std::shared_ptr<ClanRecruitment> CreateClanRecruitmentDefault(RecruitPanelType type);

}  // namespace KDR::DataModels::BaseModels
