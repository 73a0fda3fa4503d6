#pragma once
// The account step the player has started but not finished, kept across restarts under
// "AccountInfoLocal".
#include <cstdint>

#include "platform/records/Fields.h"

namespace KDR::DataModels::BaseModels {

enum class AccountInfoState : int32_t {
  None = 0,
  AddEmail = 1,
  RemoveEmail = 2,
  ForgetPass = 3,
  AddPhone = 4,
  RemovePhone = 5,
  PhoneLogin = 6,
};

}  // namespace KDR::DataModels::BaseModels

class AccountInfoLocal {
 public:
  KDR::DataModels::BaseModels::AccountInfoState state = KDR::DataModels::BaseModels::AccountInfoState::None;
  platform::Str username = nullptr;
  platform::Str email = nullptr;
  platform::Str phoneNumber = nullptr;

  GAME_RECORD(AccountInfoLocal, void, GAME_FIELD(state), GAME_FIELD(username), GAME_FIELD(email),
              GAME_FIELD(phoneNumber))
};
