#pragma once
// The account identity window (`AccountIdentityView`): the e-mail and phone of the account.
class IAccountIdentityWindow {
 public:
  virtual ~IAccountIdentityWindow() = default;
  // Marks the e-mail verified, or empties it and marks it not verified.
  virtual void SetEmailVerified(bool verified) = 0;
  virtual void SetPhoneVerified(bool verified) = 0;
  // The server's answer to the identity form: whether the stored identity changed.
  virtual void SetIdentityChanged(bool changed) = 0;
};
