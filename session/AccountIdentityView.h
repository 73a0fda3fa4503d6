#pragma once
// The account owner's identity form: full name, date of birth, gender and address, the verified
// phone number, and the licence and privacy agreements. In forced mode (an account on the
// publisher's servers that still lacks a phone number or an identity) it can neither be cancelled
// nor closed; the way out besides completing it is the quit to the login screen.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/records/AccountInfo.h"
#include "platform/engine/Object.h"
#include "platform/records/DateTime.h"
#include "platform/routines/Routine.h"
#include "ui/BaseView.h"
#include "ui/ViewParams.h"
#include "ui/ports/IAccountIdentityWindow.h"

namespace platform {
class Animator;
class Button;
class CanvasGroup;
class Dropdown;
class GameObject;
class InputField;
class RichText;
class Toggle;
}  // namespace platform
class TabButtonUI;

class AccountIdentityView : public BaseView, public IAccountIdentityWindow {
 public:
  using IdentityInfo = KDR::DataModels::BaseModels::IdentityInfo;
  struct Date {
    int32_t day = 0, month = 0, year = 0;
    bool operator==(const Date&) const = default;
  };

  // The accepted patterns, in the order they are tried.
  static constexpr const char* FLEX_DMY_FORMATS[] = {"d/M/yyyy", "dd/M/yyyy", "d/MM/yyyy", "dd/MM/yyyy"};
  static constexpr int32_t kAdultAge = 18;
  static constexpr const char* kPolicyKey = "POLICY";
  static constexpr const char* kLicenseKey = "LICENSE";
  static constexpr const char* kNoConfigurationText = "Không thể lấy giá config";

  platform::Ref<platform::InputField> fullName, email, dayOfBirth, monthOfBirth, yearOfBirth, phoneNumber,
      identityNumber, issuedDay, issuedMonth, issuedYear, issuedPlace, address;
  platform::Ref<platform::Dropdown> gender;
  bool isIdentityChanged = false;
  std::shared_ptr<IdentityInfo> cacheIdentityInfo;
  platform::Ref<platform::CanvasGroup> canvasgroup;
  platform::Ref<platform::Toggle> tgAgreeLicense, policy;
  platform::Ref<platform::RichText> policyText;
  platform::Ref<TabButtonUI> buttonVerifyEmail, buttonRemoveEmail, tabVerifyPhoneNumber, tabRemovePhone, tabConfirm,
      tabCancel;
  platform::Ref<platform::GameObject> background;
  platform::Ref<platform::Button> close, quit;
  bool hasVerifiedPhoneNumber = false, hasVerifiedEmail = false;
  bool forcePhoneRequired = false;
  bool isIdentityCompleted = false;
  platform::Ref<platform::GameObject> fullNameHighlight, dateOfBirthHighlight, phoneNumberHighlight, addressHighlight;
  platform::Ref<platform::Animator> fullNameHighlightAnimator, dateOfBirthHighlightAnimator,
      phoneNumberHighlightAnimator, addressHighlightAnimator;

  bool RequiresPlayerForInput() const override { return false; }
  void OnManagerReload() override;

  // The loading step once the session holds the account data: the controls and the form follow
  // the account record (none: dialog 948 and the form closes).
  void ApplyAccountRecord();
  void OnClickConfirm();
  bool IsValidUserForm();
  bool IsUserInfoChanged(const IdentityInfo* record) const;
  // Day, month and year parts joined with "/" against FLEX_DMY_FORMATS (invariant, no styles).
  static std::optional<Date> TryParseFlexibleDMY(std::string_view d, std::string_view m, std::string_view y);
  // Writes "dd", "MM" and "yyyy" of the date into the three fields.
  static void ApplyNormalizedToFields(const Date& date, platform::InputField* dayField,
                                      platform::InputField* monthField, platform::InputField* yearField);
  // Exactly "dd/MM/yyyy".
  static bool IsValidDate(std::string_view text);
  // Whole years from the birth date to `today`.
  static int32_t AgeOn(const Date& birth, const Date& today);
  void SetData(const IdentityInfo* record);
  void ResetData();
  void SetEmail(const std::string& value);
  void SetPhone(const std::string& value);
  void UpdatePhoneControls(bool isVerified);
  void UpdateEmailControls(bool isVerified);
  bool CanRemovePhone() const;
  static void SetFieldHighlight(platform::GameObject* highlight, platform::Animator* animator, bool isActive);
  void HideRequiredFieldHighlights();
  void OnClickVerifyPhoneNumber();
  void OnClickRemovePhone();
  void RequestRemovePhone();
  void OnClickVerifyEmail();
  void OnClickRemoveEmail();
  void OnClickCancel();
  void OnClickQuitIdentity();
  void RequestQuitToLogin();
  void SavePolicyAgreement();
  void LoadPolicyAgreement();
  static std::string GetPolityDialog();
  void OnPrivacy();
  void OnTermService();

  // IAccountIdentityWindow
  void SetEmailVerified(bool verified) override;
  void SetPhoneVerified(bool verified) override;
  void SetIdentityChanged(bool changed) override;

 protected:
  void CachingUIElementType() override;
  platform::Routine OnInitialize() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnClosed() override;

 private:
  platform::Routine LoadingRoutine();
  std::string DateOfBirthText() const;
};
