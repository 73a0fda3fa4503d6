/*
 * Turns the entered PIN into a digest, stores it in the ClientManager, runs the pending action and
 * closes. An incomplete PIN or an empty digest shows the wrong-PIN dialog instead and leaves the
 * window open with its action kept for another try.
 */
#include "session/PinView.h"

#include "data/ports/IDataHub.h"
#include "events/IngameNotifyManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "session/ClientManager.h"

namespace BM = KDR::DataModels::BaseModels;

namespace {

constexpr int32_t kWrongPinDialog = 472;

void NotifyWrongPin() {
  if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->Notify(kWrongPinDialog);
}

}  // namespace

void PinView::OnLoadDataUI(BaseViewParamRef) {
  Clear();
  gameObject().SetActive(true);
}

void PinView::OnClosed() {
  OnVerifyPinSuccess = nullptr;
  gameObject().SetActive(false);
}

void PinView::OnClickSubmitButton() {
  if (Invalid()) {
    NotifyWrongPin();
    Clear();
    return;
  }
  // Copied out before Clear overwrites the boxes.
  const std::string pin = DigitCodeBoxes::TrimOtpCode(otpCode());
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const std::string digest = hub ? hub->GenWalletPassCode(pin) : std::string();
  Clear();
  if (digest.empty()) {
    platform::Debug::LogError("[PinView] no wallet pass code can be made: the PIN salt setting is missing");
    NotifyWrongPin();
    return;
  }
  // Stored before the action runs, so the action can already use it.
  if (ClientManager* session = ClientManager::Instance()) session->walletPassCode = digest;
  // Moved out first: the action may open the window again for another caller.
  std::function<void()> action = std::move(OnVerifyPinSuccess);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly.
  OnVerifyPinSuccess = nullptr;
  if (action) action();
  Close();
}
