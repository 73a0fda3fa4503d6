/*
 * Fills the wire table with the log-in handshake's types, so that they can be looked up by name.
 * The single function runs through the messages first, then the one nested record and the
 * enumerations they use.
 */
#include "data/records/AuthMessages.h"

#include "data/records/WireRegistration.h"

namespace KDR::DataModels::BaseModels {

void RegisterAuthMessageWireTypes() {
  RegisterWireType<Login1Msg>("Login1Msg");
  RegisterWireType<PhoneVerifyOtpMsg>("PhoneVerifyOtpMsg");
  RegisterWireType<ForgetPasswordMsg>("ForgetPasswordMsg");
  RegisterWireType<VerifyForgetPasswordMsg>("VerifyForgetPasswordMsg");
  RegisterWireType<ChangePassMsg1>("ChangePassMsg1");
  RegisterWireType<LinkAccountMsg1>("LinkAccountMsg1");
  RegisterWireType<UpdateInfoMsg>("UpdateInfoMsg");
  RegisterWireType<LoginSuccessMsg>("LoginSuccessMsg");
  RegisterWireType<PhoneOtpRequiredMsg>("PhoneOtpRequiredMsg");
  RegisterWireType<PhoneLoginSuccessMsg>("PhoneLoginSuccessMsg");
  RegisterWireType<LoginRedirectMsg>("LoginRedirectMsg");
  RegisterWireType<ErrorMsg>("ErrorMsg");
  RegisterWireType<ChangePassSuccessMsg>("ChangePassSuccessMsg");
  RegisterWireType<LinkAccountSuccessMsg>("LinkAccountSuccessMsg");
  RegisterWireType<ForgetPasswordSuccessMsg>("ForgetPasswordSuccessMsg");
  RegisterWireType<VerifyForgetPasswordSuccessMsg>("VerifyForgetPasswordSuccessMsg");
  // Registered as a shared pointer because LoginSuccessMsg and PhoneLoginSuccessMsg hold it that
  // way; the messages themselves go in by value.
  RegisterWireType<std::shared_ptr<ServerConfig>>("KDR.DataModels.BaseModels.ServerConfig");
  RegisterWireType<LoginType>("LoginType");
  // The names are string literals, so renaming a C++ type does not change the name it is
  // registered under.
  RegisterWireType<AuthenticateMethod>("KDR.DataModels.BaseModels.AuthenticateMethod");
  RegisterWireType<ErrorType>("ErrorType");
}

}  // namespace KDR::DataModels::BaseModels
