/*
 * Checks the new name and password, then passes them to the authenticator together with the
 * session's current credentials. The button stays disabled while the request is out; OnSuccess or
 * ResetParam enables it again.
 */
#include "session/LinkAccountView.h"

#include "events/IngameNotifyManager.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/Selectable.h"
#include "session/ClientManager.h"
#include "session/NetworkAuthenticatorMMO.h"

namespace {

void SetInteractable(platform::Button* button, bool on) {
  if (button) button->SetInteractable(on);
}

std::string TextOf(const platform::InputField* field) { return field ? field->text() : std::string(); }

}  // namespace

void LinkAccountView::OnLoadDataUI(BaseViewParamRef) { gameObject().SetActive(true); }

void LinkAccountView::OnClosed() { gameObject().SetActive(false); }

void LinkAccountView::OnLinkAccount() {
  const std::string newName = TextOf(newUsernameField.get());
  const std::string newPassword = TextOf(newPasswordField.get());
  if (newName.empty() || newPassword.empty()) {
    if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->Notify(kEmptyFieldDialog);
    return;
  }
  NetworkAuthenticatorMMO* authenticator = NetworkAuthenticatorMMO::Find();
  ClientManager* session = ClientManager::Instance();
  // Has to come before the button is disabled: with no request sent, no answer would arrive to
  // enable it again.
  if (!authenticator || !session) return;
  // Disabled before the call, so a second click cannot send the request twice.
  SetInteractable(linkAccount.get(), false);
  authenticator->OnLinkAccount(session->myUsername, session->GetPassword(), newName, newPassword);
}

void LinkAccountView::OnSuccess() {
  SetInteractable(linkAccount.get(), true);
  if (ClientManager* session = ClientManager::Instance()) session->myWalletData = nullptr;
  Close();
}

// Also the path for a refused request: the window stays open, and both fields are emptied to be
// typed afresh.
void LinkAccountView::ResetParam() {
  SetInteractable(linkAccount.get(), true);
  if (platform::InputField* field = newUsernameField.get()) field->SetText("");
  if (platform::InputField* field = newPasswordField.get()) field->SetText("");
}
