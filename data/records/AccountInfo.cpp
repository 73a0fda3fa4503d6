#include "data/records/AccountInfo.h"

#include "core/utils/Numeric.h"
#include "data/model/BaseModelImpl.h"

namespace KDR::DataModels::BaseModels {

GAME_MODEL_DEFINE(IdentityInfo)
GAME_MODEL_DEFINE(AccountInfo)
GAME_MODEL_DEFINE(LoginData)
GAME_MODEL_DEFINE(IpData)

std::shared_ptr<AccountInfo> AccountInfo::Clone() const {
  platform::Json json;
  WriteJson(json);
  auto copy = std::make_shared<AccountInfo>();
  copy->ReadJson(json);
  return copy;
}

std::shared_ptr<AccountInfo> AccountInfo::ForClient() const {
  auto copy = Clone();
  copy->password = "";
  copy->emailOTP = "";
  copy->phoneOTP = "";
  return copy;
}

std::string AccountInfoResponse::ToString() const {
  return "ResponseType " + EnumName(ResponseType) + " - " + EnumName(ErrorCode);
}

void LoginData::Lock(platform::DateTime now) {
  wrongLogin = Numeric::WrapAdd(wrongLogin, 1);
  if (wrongLogin >= kWrongLoginsBeforeLock) lockTime = now.AddSeconds(kLockSeconds);
}

void LoginData::Reset(platform::DateTime now) {
  wrongLogin = 0;
  lockTime = now;
}

}  // namespace KDR::DataModels::BaseModels
