#pragma once
// How an account logs in. Kept this low because the locally remembered logins carry it; the account
// records and the authentication messages use this one.
#include <cstdint>

#include "core/utils/EnumNames.h"

namespace KDR::DataModels::BaseModels {

// Corvane: the game's own account with user name and password.
GAME_ENUM(AuthenticateMethod, int32_t, Corvane = 0, QuickLogin = 1, Google = 2, Phone = 3, Facebook = 4, Apple = 5)

}  // namespace KDR::DataModels::BaseModels
