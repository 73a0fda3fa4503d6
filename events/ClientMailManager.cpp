/*
 * Keeps the mailbox list in step with the server. RequestInitGetMailDatas asks for the list,
 * HandleInitMailDatasResponse stores it, and the add, update, claim and delete handlers then patch
 * it. Each handler changes the list before it reloads the window, because the window pages through
 * that same list. A null mailDatas_ means no initial reply has arrived since the start or the last
 * OnReload, and patches then leave it null.
 */
#include "events/ClientMailManager.h"

#include <cmath>
#include <string>
#include <unordered_set>
#include <utility>

#include "core/log/BattleManagerLog.h"
#include "core/utils/EnumNames.h"
#include "data/records/DataHubQueries.h"
#include "data/records/GameDataConfig.h"
#include "events/ClientManagerPorts.h"
#include "events/EventDispatcher.h"
#include "platform/engine/GameObject.h"

using KDR::DataModels::BaseModels::ErrorCode;
using KDR::DataModels::BaseModels::GameLogType;

void ClientMailManager::Awake() {
  ClientMailManager* current = Instance();
  if (current && current != this) {
    platform::Destroy(&gameObject());
    return;
  }
  SetInstance(this);
}

// The single list of handlers for both Start and OnDestroy: one added here is registered and
// unregistered alike.
template <class F>
void ClientMailManager::ForEachHandler(F&& apply) {
  apply(GAME_EVENT_HANDLER(this, &ClientMailManager::HandleInitMailDatasResponse));
  apply(GAME_EVENT_HANDLER(this, &ClientMailManager::HandleAddMailDataResponse));
  apply(GAME_EVENT_HANDLER(this, &ClientMailManager::HandleUpdateMailDataResponse));
  apply(GAME_EVENT_HANDLER(this, &ClientMailManager::HandleClaimAllMaiDataResponse));
  apply(GAME_EVENT_HANDLER(this, &ClientMailManager::HandleDeleteMailDataResponse));
}

void ClientMailManager::Start() {
  // A duplicate turned away in Awake must not subscribe, or each mail reply would be handled
  // twice.
  if (Instance() != this) return;
  ForEachHandler([](auto handler) { EventDispatcher::Register(std::move(handler)); });
}

// The handlers stay for the whole run; they go only with the object, so the bus never calls a
// destroyed manager.
void ClientMailManager::OnDestroy() {
  // A duplicate does not hold the instance slot, so it leaves here without touching the live
  // manager's registration.
  if (Instance() != this) return;
  ForEachHandler([](const auto& handler) { EventDispatcher::Unregister(handler); });
  ClearInstanceIf(this);
}

void ClientMailManager::RequestInitGetMailDatas(ILocalPlayer* myCharacter) {
  if (!myCharacter) return;
  std::string username = myCharacter->userName();
  if (username.empty()) return;
  myCharacter->RequestInitGetMailDatas(username, ClientManagerPorts::ApiToken());
}

bool ClientMailManager::HasNewMail() const {
  if (!mailDatas_) return false;
  for (const auto& mail : *mailDatas_)
    if (mail && mail->mailState == MailState::New) return true;
  return false;
}

void ClientMailManager::CheckIsHaveNewMail() { ActiveNewNotify(HasNewMail()); }

void ClientMailManager::ActiveNewNotify(bool isActive) { ClientManagerPorts::SetDot(kMailDot, isActive); }

// Page count and page contents both use this size, so they agree. Without a configuration the
// default of a fresh GameDataConfig applies.
int32_t ClientMailManager::PageSize() {
  auto config = KDR::DataModels::BaseModels::TryGetGameDataConfig();
  int32_t size = config ? config->MaxMailInPage : KDR::DataModels::BaseModels::GameDataConfig().MaxMailInPage;
  // A configuration without a positive page size would divide by zero.
  return size < 1 ? 1 : size;
}

// With 45 mails and a page size of 20, 2.25 rounds up to 3 pages.
int32_t ClientMailManager::GetMailPageCount() const {
  if (!mailDatas_ || mailDatas_->empty()) return 0;
  float pages = static_cast<float>(mailDatas_->size()) / static_cast<float>(PageSize());
  return static_cast<int32_t>(std::ceil(pages));
}

std::shared_ptr<ClientMailManager::MailList> ClientMailManager::GetMailDatasByPageIndex(int32_t page) const {
  if (!mailDatas_ || mailDatas_->empty()) return nullptr;
  const int64_t size = PageSize();
  // Page 3 of 45 mails at size 20 skips 40 and yields the last 5; page 4 yields an empty list, not
  // null. Pages below 1 read as the first. The 64-bit product cannot overflow for a large page
  // number.
  const int64_t skip = page > 1 ? size * (static_cast<int64_t>(page) - 1) : 0;
  auto out = std::make_shared<MailList>(MailList{});
  const int64_t count = static_cast<int64_t>(mailDatas_->size());
  for (int64_t i = skip; i < count && i < skip + size; ++i) out->push_back((*mailDatas_)[static_cast<std::size_t>(i)]);
  return out;
}

void ClientMailManager::OnReload() {
  mailDatas_ = nullptr;
  haveData_ = false;
  // Lets the next login report its mail step again.
  mailboxInitStepReported_ = false;
  ActiveNewNotify(false);
}

void ClientMailManager::HandleInitMailDatasResponse(const InitMailDatasResponse& response) {
  if (response.ErrorCode != ErrorCode::Success) {
    haveData_ = false;
    // An empty list rather than null, so mails added later still have a list to go into.
    mailDatas_ = std::make_shared<MailList>(MailList{});
    ActiveNewNotify(false);
    BattleManagerLog::Log(GameLogType::Warning,
                          "[Mail Init] InitMailDatasResponse error: " + KDR::EnumName(response.ErrorCode));
  } else {
    haveData_ = true;
    mailDatas_ = std::make_shared<MailList>(response.MailDatas);
    ActiveNewNotify(HasNewMail());
  }
  // A failed reply also counts as the finished step, so loading does not wait on the mailbox. The
  // flag keeps a repeated reply from counting twice.
  if (!mailboxInitStepReported_) {
    if (ISession* session = ClientManagerPorts::Session()) session->AddLoadingProgress("[Mail Init]");
    mailboxInitStepReported_ = true;
  }
}

void ClientMailManager::HandleAddMailDataResponse(const CreateMailDataResponse& response) {
  // New mail goes to the front, which is why the window is reloaded at page 1.
  if (mailDatas_ && response.MailData) mailDatas_->insert(mailDatas_->begin(), response.MailData);
  ActiveNewNotify(true);
  if (IMailBoxWindow* box = ClientManagerPorts::View<IMailBoxWindow>()) box->ReloadUI(1);
}

void ClientMailManager::ReplaceHeld(const MailList& mails) {
  // A reply before the initial list has nothing to update.
  if (!mailDatas_) return;
  for (const auto& mail : mails) {
    if (!mail) continue;
    // Held by reference so that the assignment writes into the list. The mail keeps its position,
    // and one whose id is not held is ignored, not added.
    for (auto& held : *mailDatas_) {
      if (held && held->id == mail->id) {
        held = mail;
        break;
      }
    }
  }
}

void ClientMailManager::HandleUpdateMailDataResponse(const UpdateMailDataResponse& response) {
  if (response.MailData) ReplaceHeld(MailList{response.MailData});
  if (IMailBoxWindow* box = ClientManagerPorts::View<IMailBoxWindow>()) {
    // ReplaceHeld swaps the pointer and leaves the old object as it was, so an open detail panel
    // has to be handed the new one.
    if (box->IsDetailPanelOpen() && response.MailData) box->UpdateDetailPanelWhenClaimSuccess(response.MailData);
    box->ReloadUI(box->currentPage());
  }
  ClientManagerPorts::RefreshMailDots();
}

void ClientMailManager::HandleClaimAllMaiDataResponse(const ClaimAllMailDatasResponse& response) {
  // Null is not the same as empty here: an empty list still goes on to reload the window.
  if (response.MailDatas.IsNull()) {
    ClientManagerPorts::RefreshMailDots();
    return;
  }
  ReplaceHeld(response.MailDatas);
  if (IMailBoxWindow* box = ClientManagerPorts::View<IMailBoxWindow>()) box->ReloadUI(box->currentPage());
  ClientManagerPorts::RefreshMailDots();
}

void ClientMailManager::HandleDeleteMailDataResponse(const DeleteAllMailDatasResponse& response) {
  if (response.MailDatas.IsNull()) {
    ClientManagerPorts::RefreshMailDots();
    return;
  }
  if (mailDatas_) {
    std::unordered_set<std::string> ids;
    for (const auto& mail : response.MailDatas)
      if (mail) ids.insert(mail->id);
    // Removes every held mail with a listed id, where ReplaceHeld stops at the first match.
    std::erase_if(*mailDatas_, [&](const std::shared_ptr<MailData>& held) { return held && ids.count(held->id); });
  }
  if (IMailBoxWindow* box = ClientManagerPorts::View<IMailBoxWindow>()) {
    // The page shown may be gone: with 21 mails at size 20, one deletion removes page 2.
    box->SetCurrentPage(1);
    box->ReloadUI(1);
  }
  ClientManagerPorts::RefreshMailDots();
}
