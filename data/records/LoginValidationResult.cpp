// The login decisions of a hub that holds no accounts (a client's, or a test fake that does not
// decide logins): every login is refused, as on a server that is not taking any.
#include "data/records/LoginValidationResult.h"

#include "data/ports/IDataHub.h"

namespace KDR::DataModels::BaseModels {

LoginValidationResult IDataHub::CheckLoginAllowed(const Login1Msg& msg, std::string_view remoteAddress) {
  (void)msg, (void)remoteAddress;
  return LoginValidationResult::Rejected(ErrorType::ServerMaintenance, "ServerOnly");
}

void IDataHub::ValidateLoginOrRegister(const Login1Msg& msg, std::string_view remoteAddress,
                                       std::function<void(const LoginValidationResult&)> done) {
  (void)msg, (void)remoteAddress;
  if (done) done(LoginValidationResult::Rejected(ErrorType::ServerMaintenance, "ServerOnly"));
}

}  // namespace KDR::DataModels::BaseModels
