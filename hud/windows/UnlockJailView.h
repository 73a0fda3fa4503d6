#pragma once
// The jail release window: asks the server for the sentence left, quotes one hour and the whole
// sentence at the tuning price per started hour, confirms the price (and the wallet PIN when the
// account has one) and sends the unlock. Every quote has a version: a confirmation, PIN entry or
// reply made for an older quote, another player or a closed window does nothing.
#include <cstdint>

#include "ui/BaseView.h"
#include "ui/ports/IUnlockJailWindow.h"

class UnlockJailView : public BaseView, public IUnlockJailWindow {
 public:
  using Rejection = KDR::DataModels::BaseModels::JailUnlockRules::Rejection;
  static constexpr int32_t UnlockAllHours = KDR::DataModels::BaseModels::JailUnlockRules::UnlockAllHours;

  platform::Ref<platform::Text> jailTimeText;
  platform::Ref<platform::Button> unlockHourButton;
  platform::Ref<platform::Button> unlockAllButton;

  void Unlock1Hour() { ConfirmUnlock(1); }
  void UnlockFullTime() { ConfirmUnlock(UnlockAllHours); }
  void ConfirmUnlock(int32_t hours);

  // IUnlockJailWindow
  void OnGetJailTime(const ILocalPlayer* player, float remainingSeconds) override;
  void OnUnlockJailRejected(const ILocalPlayer* player, Rejection reason, float remainingSeconds,
                            int32_t costPerHour) override;
  void OnUnlockJailSucceeded(const ILocalPlayer* player) override;
  void OnManagerReload() override;

  int32_t hourlyCost() const { return hourlyCost_; }
  int32_t fullReleaseCost() const { return fullReleaseCost_; }
  int32_t quoteVersion() const { return quoteVersion_; }
  bool isPaying() const { return isPaying_; }
  bool HasQuote() const { return quotePlayer_ != nullptr; }

 protected:
  void CachingUIElementType() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnClosed() override;
  void OnDestroy() override { ResetQuote(); }

 private:
  void ActiveJail();
  void ActiveNotJail();
  void SetQuote(const ILocalPlayer* player, double seconds, int32_t costPerHour);
  void ResetQuote();
  void SetPaymentControls();
  bool IsCurrentQuote(const ILocalPlayer* player, int32_t version) const;
  void VerifyPinAndRequest(const ILocalPlayer* player, int32_t version, int32_t hours, int32_t cost);
  void RequestUnlock(const ILocalPlayer* player, int32_t version, int32_t hours, int32_t confirmedCost);
  void SetPriceText(::UIElementType type, int32_t price);

  const ILocalPlayer* jailTimePlayer_ = nullptr;
  const ILocalPlayer* quotePlayer_ = nullptr;
  int32_t hourlyCost_ = 0;
  int32_t fullReleaseCost_ = 0;
  int32_t quoteVersion_ = 0;
  int32_t pendingHours_ = 0;
  bool isPaying_ = false;
};
