/*
 * Runs two settings panels: one creates, changes, removes or resets the wallet PIN, the other
 * links or removes the account's e-mail address. Loading a panel clears its fields and picks its
 * layout from the session's account state. A button then checks the input in a fixed order, stops
 * with a notice at the first failed check, and otherwise sends a request through the local player
 * and closes the settings window. The isClick flag stays set after such a request, which blocks a
 * second one until the panel is loaded again.
 */
#include "social/settings/ProfileSecurityPanels.h"

#include <string>

#include "characters/PlayerBehavior.h"
#include "core/utils/Culture.h"
#include "core/utils/DataUtilsCommon.h"
#include "data/records/ErrorCode.h"
#include "events/IngameNotifyManager.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/Text.h"
#include "session/AccountPasswordCheck.h"
#include "session/ClientManager.h"
#include "ui/BaseView.h"
#include "ui/UIExtension.h"
#include "ui/ports/ISettingWindow.h"

namespace BM = KDR::DataModels::BaseModels;
namespace DataUtils = KDR::DataModel::Utils::DataUtils;

namespace {

// Characters, not bytes: continuation bytes of UTF-8 are not counted.
std::size_t CharacterCount(std::string_view text) {
  // A two-byte letter such as C3 A9 counts once: C3 masks to C0 and is counted, A9 masks to 80 and
  // is skipped.
  std::size_t count = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

// A field missing from the scene reads as empty, so the checks below treat it as not filled in.
std::string FieldText(const platform::Ref<platform::InputField>& field) {
  const platform::InputField* f = field.get();
  return f ? f->text() : std::string();
}
void ClearField(const platform::Ref<platform::InputField>& field) {
  if (platform::InputField* f = field.get()) f->SetText("");
}
void ShowField(const platform::Ref<platform::InputField>& field, bool shown) {
  if (platform::InputField* f = field.get()) f->gameObject().SetActive(shown);
}
void SetLabel(const platform::Ref<platform::TextGraphic>& label, const std::string& text) {
  if (platform::TextGraphic* l = label.get()) l->SetText(text);
}
std::string PanelDialog(int32_t dialogId) {
  IUIManager* ui = platform::Service<IUIManager>::Get();
  return ui ? ui->GetDialog(dialogId) : std::string();
}
void NoticeDialog(int32_t dialogId) {
  if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->Notify(dialogId);
}
void NoticeCode(BM::ErrorCode code) {
  if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->Notify(code);
}
PlayerBehavior* LocalPlayerObject() {
  platform::NetworkIdentity* local = platform::NetworkClient::localPlayer();
  // Null until a local player exists; callers then return without sending a request.
  return local ? local->GetComponent<PlayerBehavior>() : nullptr;
}
int32_t PanelToken() {
  ClientManager* session = ClientManager::Instance();
  // 0 stands for "no session".
  return session ? session->GetApiToken() : 0;
}
void CloseSettingWindow() {
  IUIManager* ui = platform::Service<IUIManager>::Get();
  // The window is found by its interface, but Close belongs to BaseView, hence the cast. It gives
  // null when no such view is found, and nothing is closed.
  if (auto* view = ui ? dynamic_cast<BaseView*>(ui->FindViewWith<ISettingWindow>()) : nullptr) view->Close();
}

}  // namespace

// ---- the wallet PIN

void PinUi::Load() {
  // Comes first because it also releases isClick, which the last request left set.
  ResetParam();
  ClientManager* session = ClientManager::Instance();
  const bool hasPin = session && session->isHaveDataWalletPassCode;
  // Only one of the two is shown: creating a PIN asks for the account password, changing it asks
  // for the current PIN.
  ShowField(passwordField, !hasPin);
  ShowField(currentPinField, hasPin);
  SetLabel(status, PanelDialog(hasPin ? 471 : 468));
  SetLabel(textButton, PanelDialog(hasPin ? 470 : 469));
  // Dialog 485 appears only while there is no PIN to remove; otherwise the label is emptied, which
  // also wipes the text of an earlier load.
  SetLabel(removeStatus, hasPin ? std::string() : PanelDialog(485));
}

void PinUi::ResetParam() {
  isClick = false;
  for (auto* field : {&passwordField, &currentPinField, &pinField1, &pinField2, &removeField1, &removeField2})
    ClearField(*field);
}

void PinUi::OnClickButtonUpdate() {
  if (isClick) return;
  ClientManager* session = ClientManager::Instance();
  // Read again at the tap rather than remembered from Load, so the choice follows the session's
  // present state. No session counts as no PIN.
  if (session && session->isHaveDataWalletPassCode)
    UpdatePin();
  else
    CreateNewPin();
}

// The order of the checks decides which single notice appears: empty fields, then the length, then
// the account password, and last whether both PIN entries match.
void PinUi::CreateNewPin() {
  const std::string pin = FieldText(pinField1);
  if (FieldText(passwordField).empty()) return NoticeDialog(463);
  if (pin.empty() || FieldText(pinField2).empty()) return NoticeDialog(462);
  // Testing the first entry is enough, because the second must equal it further down.
  if (CharacterCount(pin) != kPinLength) return NoticeDialog(465);
  ClientManager* session = ClientManager::Instance();
  if (!session || !MatchesAccountPassword(*session, FieldText(passwordField))) return NoticeDialog(464);
  if (pin != FieldText(pinField2)) return NoticeDialog(466);
  PlayerBehavior* player = LocalPlayerObject();
  if (!player) return;
  // Set only once every check has passed and a player exists, so a rejected entry can be corrected
  // and sent again without reloading the panel.
  isClick = true;
  player->RequestCreateWalletPassCode(PanelToken(), pin);
  CloseSettingWindow();
}

// Follows the order of CreateNewPin, without a password step: a wrong current PIN is not noticed
// here and still leads to a request.
void PinUi::UpdatePin() {
  const std::string pin = FieldText(pinField1);
  if (FieldText(currentPinField).empty()) return NoticeDialog(463);
  if (pin.empty() || FieldText(pinField2).empty()) return NoticeDialog(462);
  if (CharacterCount(pin) != kPinLength) return NoticeDialog(465);
  if (pin != FieldText(pinField2)) return NoticeDialog(466);
  PlayerBehavior* player = LocalPlayerObject();
  if (!player) return;
  isClick = true;
  // The current PIN is checked by the server only.
  player->RequestUpdateWalletPassCode(PanelToken(), FieldText(currentPinField), pin);
  CloseSettingWindow();
}

void PinUi::OnClickButtonRemove() {
  ClientManager* session = ClientManager::Instance();
  // Ignored without a notice when a request is already out or the session has no PIN.
  if (isClick || !session || !session->isHaveDataWalletPassCode) return;
  const std::string first = FieldText(removeField1);
  if (first.empty() || FieldText(removeField2).empty()) return NoticeDialog(462);
  // The two entries are compared only with each other; the value itself goes out with the request.
  if (first != FieldText(removeField2)) return NoticeDialog(466);
  PlayerBehavior* player = LocalPlayerObject();
  if (!player) return;
  isClick = true;
  player->RequestRemovePin(PanelToken(), first);
  CloseSettingWindow();
}

void PinUi::ResetPIN() {
  if (PlayerBehavior* player = LocalPlayerObject()) player->RequestForgotWalletPassCode(PanelToken());
}

// ---- the e-mail

void LinkEmailUI::Load() {
  ResetParam();
  if (IsDontHaveEmail())
    EnablePanelLink();
  else
    EnablaPanelRemove();
}

void LinkEmailUI::ResetParam() {
  isClick = false;
  ClearField(inputField);
  ClearField(inputFieldUsername);
}

// True only when the account data is loaded and its address is empty. Unknown data answers false,
// so Load then shows the removal panel and the link button sends nothing.
bool LinkEmailUI::IsDontHaveEmail() const {
  const ClientManager* session = ClientManager::Instance();
  if (!session || !session->isMyAccountHaveData || !session->myAccountInfo) return false;
  return session->myAccountInfo->email.empty();
}

void LinkEmailUI::EnablePanelLink() {
  UIExtension::EnableCanvas(link.get());
  UIExtension::DisableCanvas(remove.get());
}

void LinkEmailUI::EnablaPanelRemove() {
  const ClientManager* session = ClientManager::Instance();
  const bool known = session && session->isMyAccountHaveData && session->myAccountInfo;
  // Emptied when the account data is not loaded, so no address from an earlier load stays visible.
  SetLabel(currentEmail, known ? session->myAccountInfo->email.str() : std::string());
  UIExtension::DisableCanvas(link.get());
  UIExtension::EnableCanvas(remove.get());
}

// Writes the trimmed text back into the field, so the user sees exactly the address that is
// checked and sent.
std::string LinkEmailUI::TrimmedEmail() {
  const std::string email(KDR::Culture::Trim(FieldText(inputField)));
  if (platform::InputField* field = inputField.get()) field->SetText(email);
  return email;
}

void LinkEmailUI::OnClickButtonLink() {
  if (isClick) return;
  // Unlike the PIN panel, the flag is set before the checks. Each path that sends nothing must
  // therefore reach the reset at the end, or the button would stay dead until the next Load.
  isClick = true;
  if (IsDontHaveEmail()) {
    const std::string email = TrimmedEmail();
    if (DataUtils::IsValidEmail(email)) {
      if (PlayerBehavior* player = LocalPlayerObject()) {
        player->RequestAddEmail(PanelToken(), email);
        CloseSettingWindow();
        // Leaves with isClick still set, so the same request cannot go out twice.
        return;
      }
    } else {
      NoticeCode(BM::ErrorCode::InvalidEmailAddress);
    }
  }
  isClick = false;
}

void LinkEmailUI::OnClickButtonRemove() {
  if (isClick) return;
  isClick = true;
  if (!IsDontHaveEmail())
    if (PlayerBehavior* player = LocalPlayerObject()) {
      player->RequestRemoveEmail();
      CloseSettingWindow();
      return;
    }
  // Reached when there is no address to remove or no local player; the button can then be tapped
  // again.
  isClick = false;
}

// Checks only and sends nothing; the caller acts on the result. The address is tested first, so
// with both fields wrong only its notice appears.
bool LinkEmailUI::CheckEmailForgotPassword() {
  const std::string email = TrimmedEmail();
  if (!DataUtils::IsValidEmail(email)) {
    NoticeCode(BM::ErrorCode::InvalidEmailAddress);
    return false;
  }
  // The user name only has to be non-empty; it is neither trimmed nor checked further.
  if (FieldText(inputFieldUsername).empty()) {
    NoticeCode(BM::ErrorCode::InvalidUsername);
    return false;
  }
  return true;
}
