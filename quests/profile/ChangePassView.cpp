/*
 * Reads the password inputs as text and decides locally whether a request may go out. Both submit
 * paths check for empty fields before differing ones and stop at the first failure with one
 * notice. The change path then locks its button, which ResetParam unlocks on load, success or
 * failure. The recovery path sends nothing itself and only returns its verdict.
 */
#include "quests/profile/ChangePassView.h"

#include <string>

#include "data/records/ErrorCode.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/Selectable.h"
#include "session/ClientManager.h"
#include "session/NetworkAuthenticatorMMO.h"
#include "session/NetworkManagerMMO.h"
#include "session/OTPView.h"

namespace BM = KDR::DataModels::BaseModels;

namespace {

// An unbound input reads as empty text, so it fails the callers' empty check instead of being
// dereferenced.
std::string PassFieldText(const platform::Ref<platform::InputField>& field) {
  const platform::InputField* f = field.get();
  return f ? f->text() : std::string();
}

}  // namespace

void ChangePassView::OnLoadDataUI(BaseViewParamRef param) {
  ResetParam();
  gameObject().SetActive(true);
  BaseView::OnLoadDataUI(param);
}

void ChangePassView::OnClosed() {
  gameObject().SetActive(false);
  BaseView::OnClosed();
}

void ChangePassView::ResetParam() {
  if (platform::Button* button = changePass.get()) button->SetInteractable(true);
  for (auto* field : {&passwordField, &newPasswordField1, &newPasswordField2})
    if (platform::InputField* f = field->get()) f->SetText("");
}

void ChangePassView::OnChangePass() {
  const std::string current = PassFieldText(passwordField);
  const std::string first = PassFieldText(newPasswordField1);
  const std::string second = PassFieldText(newPasswordField2);
  if (current.empty() || first.empty() || second.empty()) return Notify(kDialogEmptyField, false);
  if (first != second) return Notify(kDialogPasswordsDiffer, false);
  NetworkManagerMMO* network = NetworkManagerMMO::Instance();
  // The authenticator is looked up before the button is disabled: returning after that point would
  // leave the button locked with no result to unlock it.
  auto* authenticator = network ? dynamic_cast<NetworkAuthenticatorMMO*>(network->authenticator.get()) : nullptr;
  if (!authenticator) return;
  if (platform::Button* button = changePass.get()) button->SetInteractable(false);
  ClientManager* session = ClientManager::Instance();
  authenticator->OnChangePass(session ? session->myUsername : std::string(), current, first);
}

bool ChangePassView::OnClickSubmitOTPForgotPassword() {
  const std::string first = PassFieldText(newPasswordField1);
  const std::string second = PassFieldText(newPasswordField2);
  if (first.empty() || second.empty()) {
    Notify(kDialogEmptyField, false);
    return false;
  }
  if (first != second) {
    Notify(kDialogPasswordsDiffer, false);
    return false;
  }
  const OTPView* otp = oTPView.get();
  // A missing code view is treated like an invalid code, so recovery cannot start without one.
  if (!otp || otp->IsOTPInvalid()) {
    Notify(BM::ErrorCode::OtpInvalid);
    return false;
  }
  return true;
}
