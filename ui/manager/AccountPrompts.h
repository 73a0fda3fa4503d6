#pragma once
#include "data/ports/RecordsForward.h"
#include "ui/ports/UIForward.h"
// The UI manager's account identity prompts, the handling of the account-information replies and
// the premium-currency payment gate. All of it is the client's courtesy: the server checks the
// identity, the PIN and the balance again before anything is spent.
#include <cstdint>
#include <functional>

namespace KDR::DataModels::BaseModels {
struct AccountInfoResponse;
}  // namespace KDR::DataModels::BaseModels

class AccountPrompts {
 public:
  using AccountInfo = KDR::DataModels::BaseModels::AccountInfo;

  explicit AccountPrompts(UIManager& m) : m_(m) {}

  bool IsPublisherVn() const;
  bool IsServerPublisherVietnam() const;
  bool IsRemoteCountryVietnam() const;
  bool IsVietnamWalletIdentityRequired(const AccountInfo* accountInfo) const;
  bool IsMarketVietnamBlocked() const;
  bool HasRequiredWalletIdentity(const AccountInfo* accountInfo) const;
  bool EnsureWalletIdentityOrPrompt(BaseView* viewToClose);
  void PromptMissingWalletIdentity(const AccountInfo* accountInfo);
  bool EnsureMarketplaceEmailOrPrompt(BaseView* viewToClose);
  void PromptMissingMarketplaceEmail();
  void TryPromptRequiredPhoneIdentity(const AccountInfo* accountInfo);
  BaseView* OpenRequiredPhoneIdentityView();
  void CheckAccountInfoState();
  void HandleAccountInfoResponse(const KDR::DataModels::BaseModels::AccountInfoResponse& response);
  void TryDoActionPayQM(BaseView* sender, int32_t cost, std::function<void()> actionPassCode,
                        std::function<void()> actionWithOutPassCode, int dialogId);
  void CheckPin(std::function<void()> onSuccess);
  void NavigationToBuyQM(BaseView* sender);
  void NavigationToSpendQM(BaseView* sender);
  void NavigationToShopQMSkipAd(BaseView* sender);
  void NavigationToBuyAuto(BaseView* sender, int32_t vipBonusType);

 private:
  UIManager& m_;
};
