/*
 * Takes a gift code from the input field and sends it through the local player with the session's
 * API token. A cooldown, counted down in OnUpdate, gates the requests; the reply comes back
 * through OnSuccess or OnFail. The default view is closed while this window is open and loaded
 * again when it closes.
 */
#include "session/GiftcodeView.h"

#include <string>

#include "core/utils/Culture.h"
#include "events/IngameNotifyManager.h"
#include "events/ports/ILocalPlayer.h"
#include "events/ports/ISession.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/widgets/InputField.h"
#include "ui/UIManager.h"

void GiftcodeView::OnLoadDataUI(BaseViewParamRef) {
  Reload();
  if (UIManager* ui = UIManager::instance()) ui->CloseDefaultView();
  gameObject().SetActive(true);
}

void GiftcodeView::OnClosed() {
  gameObject().SetActive(false);
  if (UIManager* ui = UIManager::instance()) ui->LoadDefaultView();
}

void GiftcodeView::Reload() {
  if (platform::InputField* field = inputField.get()) field->SetText("");
}

void GiftcodeView::OnUpdate() {
  if (cooldown > 0) cooldown -= updatePerSecond;
}

void GiftcodeView::OnManagerReload() {
  cooldown = 0;
  BaseView::OnManagerReload();
}

void GiftcodeView::OnClickRequestGiftcode() {
  IngameNotifyManager* notices = IngameNotifyManager::Instance();
  if (cooldown > 0) {
    if (notices)
      notices->OnToastView(notices->GetDialogContent(446) + " " + std::to_string(static_cast<int32_t>(cooldown)) + "s");
    return;
  }
  const std::string code = inputField ? inputField->text() : std::string();
  // Returns before the cooldown is set, so an empty field costs the player no waiting time.
  if (code.empty()) {
    if (notices) notices->Notify(385);
    return;
  }
  if (ISession* session = platform::Service<ISession>::Get())
    if (ILocalPlayer* player = session->myCharacter())
      player->RequestInputCode(KDR::Culture::ToUpper(code), session->GetApiToken());
  cooldown = kCooldownSeconds;
}

void GiftcodeView::OnSuccess() {
  cooldown = 0;
  Close();
}

void GiftcodeView::OnFail() {
  // A refusal that arrives after the window was closed shows nothing. Unlike OnSuccess, a refusal
  // leaves the cooldown running.
  if (!IsOpen()) return;
  if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->Notify(447);
}
