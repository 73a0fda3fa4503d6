#pragma once
// The windows the account prompts and the payment gate lead to, as the UI manager drives them.
#include <cstdint>
#include <functional>

#include "data/records/AccountInfo.h"
#include "ui/BaseView.h"

class IPinWindow {
 public:
  virtual ~IPinWindow() = default;
  virtual void SetPendingSuccess(std::function<void()> onSuccess) = 0;
};

class IOtpWindow {
 public:
  virtual ~IOtpWindow() = default;
  virtual void SetVerifyState(KDR::DataModels::BaseModels::AccountInfoResponseType state) = 0;
  virtual void ClearInput() = 0;
};

class IAccountIdentityWindow {
 public:
  virtual ~IAccountIdentityWindow() = default;
  // Marks the e-mail verified, or empties it and marks it not verified.
  virtual void SetEmailVerified(bool verified) = 0;
  virtual void SetPhoneVerified(bool verified) = 0;
};

class ISettingWindow {
 public:
  virtual ~ISettingWindow() = default;
  virtual void NavigationToLinkEmail() = 0;
};

class IShopWindow {
 public:
  virtual ~IShopWindow() = default;
  virtual void ScrollBottom() = 0;
  virtual void ScrollQMBottom() = 0;
  virtual void ScrollToSkipAd() = 0;
};

class IAutomationWindow {
 public:
  virtual ~IAutomationWindow() = default;
  virtual void SwitchToBuyTab(int32_t vipBonusType) = 0;
};

// The open argument of the identity window.
struct AccountIdentityViewParam : BaseViewParam {
  bool ForcePhoneRequired = false;
};
