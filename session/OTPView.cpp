/*
 * Runs the window from opening to close. Opening empties the boxes and closes the default view,
 * which OnClosed loads again. A submit checks that the code is complete, shows the waiting
 * indicator and sends one request, picked by `state`, through the local player. After a request
 * has gone out the indicator stays up; in this class only Clear takes it down again, by way of
 * ClearInput or a later opening.
 */
#include "session/OTPView.h"

#include "events/IngameNotifyManager.h"
#include "events/ports/ILocalPlayer.h"
#include "events/ports/ISession.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/widgets/CanvasGroup.h"
#include "ui/UIExtension.h"
#include "ui/UIManager.h"

namespace BM = KDR::DataModels::BaseModels;

void OTPView::OnLoadDataUI(BaseViewParamRef) {
  Clear();
  if (UIManager* ui = UIManager::instance()) ui->CloseDefaultView();
  gameObject().SetActive(true);
}

void OTPView::OnClosed() {
  if (UIManager* ui = UIManager::instance()) ui->LoadDefaultView();
  gameObject().SetActive(false);
}

void OTPView::ShowLoading(bool on) {
  if (platform::CanvasGroup* group = loading.get()) {
    if (on)
      UIExtension::EnableCanvas(group);
    else
      UIExtension::DisableCanvas(group);
  }
}

bool OTPView::IsLoading() const {
  const platform::CanvasGroup* group = loading.get();
  return group && group->alpha() > 0;
}

void OTPView::Clear() {
  ShowLoading(false);
  OnChangeInputOTP(boxes.Empty());
}

void OTPView::OnClickSubmitButton() {
  IngameNotifyManager* notices = IngameNotifyManager::Instance();
  if (IsOTPInvalid()) {
    if (notices) notices->Notify(BM::ErrorCode::OtpInvalid);
    Clear();
    return;
  }
  const std::string code = GetOTP();
  ShowLoading(true);
  ISession* session = platform::Service<ISession>::Get();
  ILocalPlayer* player = session ? session->myCharacter() : nullptr;
  // These four states must match the switch below: its default branch sends the phone removal, so
  // a state added here without its own case would go out as that request.
  const bool verifies =
      state == AccountInfoResponseType::VerifyAddEmail || state == AccountInfoResponseType::VerifyRemoveEmail ||
      state == AccountInfoResponseType::VerifyAddPhone || state == AccountInfoResponseType::VerifyRemovePhone;
  // A non-null player also proves that `session` is non-null, which the switch relies on.
  if (!verifies || !player) {
    // Nothing goes out, so no reply would ever hide the indicator.
    ShowLoading(false);
    platform::Debug::LogWarning(
        std::string("[OTPView] a code was submitted ") +
        (player ? "in the state " + std::to_string(static_cast<int32_t>(state)) + ", which verifies nothing"
                : "without a local player"));
    if (notices) notices->Notify(BM::ErrorCode::InvalidState);
    return;
  }
  switch (state) {
    case AccountInfoResponseType::VerifyAddEmail: {
      // Without account info the request still goes out, with an empty address.
      auto account = session->myAccountInfo();
      player->RequestVerifyAddEmail(account ? account->submitEmail.str() : std::string(), code);
      break;
    }
    case AccountInfoResponseType::VerifyRemoveEmail: player->RequestVerifyRemoveEmail(code); break;
    case AccountInfoResponseType::VerifyAddPhone: player->RequestVerifyAddPhone(code); break;
    default: player->RequestVerifyRemovePhone(code); break;
  }
}

void OTPView::OnClickClose() {
  IngameNotifyManager* notices = IngameNotifyManager::Instance();
  // With no notice manager there is no dialog to confirm in, so the window closes at once.
  if (!notices) {
    CancelOtpAndClose();
    return;
  }
  // The answer can come after this method has returned, so the callback holds a Ref and tests it
  // before use.
  platform::Ref<OTPView> self = this;
  notices->Notify(412, [self] {
    if (self) self->CancelOtpAndClose();
  });
}

void OTPView::CancelOtpAndClose() {
  if (ISession* session = platform::Service<ISession>::Get()) session->SetAccountInfoState(AccountInfoState::None);
  Close();
}
