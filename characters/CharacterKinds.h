#pragma once
// The kinds of the character subsystem that no record carries: facing and the account role. The
// numbers travel on the wire: never renumber a member.
#include <cstdint>

#include "core/utils/EnumNames.h"

GAME_ENUM(Direction, int32_t, R = 0, L = 1)
GAME_ENUM(PlayerRole, int32_t, Admin = 0, Operator = 1, Player = 2)
