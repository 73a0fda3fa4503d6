/*
 * Blanks an account's secrets on its way to a client, counts wrong logins, and writes and reads
 * accounts on the wire. ForClient and the wire writer both run ClearSecrets on a copy, so the
 * stored record keeps its texts. A login lock is just a stored time compared with the clock.
 */
#include "data/records/AccountInfo.h"

#include "core/utils/Numeric.h"
#include "data/model/BaseModelImpl.h"

namespace KDR::DataModels::BaseModels {

GAME_MODEL_DEFINE(IdentityInfo)
GAME_MODEL_DEFINE(AccountInfo)
GAME_MODEL_DEFINE(LoginData)
GAME_MODEL_DEFINE(IpData)

namespace {

// Changes the record in place, so callers pass a copy; a further server-only text has to be
// cleared here to stay off both paths.
void ClearSecrets(AccountInfo& account) {
  account.password = "";
  account.emailOTP = "";
  account.phoneOTP = "";
}

}  // namespace

std::shared_ptr<AccountInfo> AccountInfo::Clone() const {
  platform::Json json;
  WriteJson(json);
  auto copy = std::make_shared<AccountInfo>();
  copy->ReadJson(json);
  return copy;
}

std::shared_ptr<AccountInfo> AccountInfo::ForClient() const {
  auto copy = Clone();
  ClearSecrets(*copy);
  return copy;
}

std::shared_ptr<AccountInfo> AccountInfoForClient(const AccountInfo& account) { return account.ForClient(); }

std::shared_ptr<AccountInfo> AccountInfoForClient(const std::shared_ptr<AccountInfo>& account) {
  return account ? AccountInfoForClient(*account) : nullptr;
}

std::string AccountInfoResponse::ToString() const {
  return "ResponseType " + EnumName(ResponseType) + " - " + EnumName(ErrorCode);
}

void LoginData::Lock(platform::DateTime now) {
  wrongLogin = Numeric::WrapAdd(wrongLogin, 1);
  // The count outlives the lock: a tenth failure at 12:00:00 locks until 12:03:00, and another at
  // 12:05:00 locks at once until 12:08:00 unless Reset came between.
  if (wrongLogin >= kWrongLoginsBeforeLock) lockTime = now.AddSeconds(kLockSeconds);
}

void LoginData::Reset(platform::DateTime now) {
  wrongLogin = 0;
  lockTime = now;
}

}  // namespace KDR::DataModels::BaseModels

void platform::WireCodec<std::shared_ptr<KDR::DataModels::BaseModels::AccountInfo>>::Write(
    NetworkWriter& writer, const std::shared_ptr<KDR::DataModels::BaseModels::AccountInfo>& value) {
  // The flag lets Read tell null from a record; after false nothing follows.
  writer.WriteBool(value != nullptr);
  if (!value) return;
  // A shallow copy is enough: only the three texts differ from the record written.
  KDR::DataModels::BaseModels::AccountInfo sent(*value);
  KDR::DataModels::BaseModels::ClearSecrets(sent);
  wire::WriteFields(writer, sent);
}

std::shared_ptr<KDR::DataModels::BaseModels::AccountInfo>
platform::WireCodec<std::shared_ptr<KDR::DataModels::BaseModels::AccountInfo>>::Read(NetworkReader& reader) {
  if (!reader.ReadBool()) return nullptr;
  auto account = std::make_shared<KDR::DataModels::BaseModels::AccountInfo>();
  wire::ReadFields(reader, *account);
  return account;
}
