#pragma once
// A clan member's role.
#include <cstdint>

#include "core/utils/EnumNames.h"

namespace KDR::DataModels::BaseModels {

GAME_ENUM(MemberRole, int32_t, Leader = 0, Coleader = 1, Member = 2)

}  // namespace KDR::DataModels::BaseModels
