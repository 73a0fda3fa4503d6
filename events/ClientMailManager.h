#pragma once
// The local player's mailbox on the client: the list received at login and every change the server
// reports afterwards, the mailbox window's paging, the "Mail.Root" dot and the mail step of the
// login initialisation. The window sends the claim, read and delete requests itself.
//
// One per engine context: a later one destroys its own scene object. Main thread only.
#include <cstdint>
#include <memory>

#include "events/ClientManagerRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/ContextLocal.h"

class ILocalPlayer;

class ClientMailManager : public platform::Component, public platform::SingleInstance<ClientMailManager> {
 public:
  using MailList = platform::List<std::shared_ptr<MailData>>;

  static constexpr const char* kMailDot = "Mail.Root";

  // Asks for the initial list when the character has a user name.
  void RequestInitGetMailDatas(ILocalPlayer* myCharacter);

  // Some held mail is New.
  bool HasNewMail() const;
  void CheckIsHaveNewMail();
  void ActiveNewNotify(bool isActive);

  // Pages of the configured size (at least 1), rounded up; 0 without mail.
  int32_t GetMailPageCount() const;
  // The mails of the 1-based page; null without mail.
  std::shared_ptr<MailList> GetMailDatasByPageIndex(int32_t page) const;

  // The held list itself (null until the initial list arrived).
  const std::shared_ptr<MailList>& mailDatas() const { return mailDatas_; }
  void SetMailDatas(std::shared_ptr<MailList> mailDatas) { mailDatas_ = std::move(mailDatas); }
  bool HaveData() const { return haveData_; }
  void SetHaveData(bool data) { haveData_ = data; }

  // The return to the login view.
  void OnReload();

  void HandleInitMailDatasResponse(const InitMailDatasResponse& response);
  void HandleAddMailDataResponse(const CreateMailDataResponse& response);
  void HandleUpdateMailDataResponse(const UpdateMailDataResponse& response);
  void HandleClaimAllMaiDataResponse(const ClaimAllMailDatasResponse& response);
  void HandleDeleteMailDataResponse(const DeleteAllMailDatasResponse& response);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  template <class F>
  void ForEachHandler(F&& apply);
  // The page size of the data hub's configuration.
  static int32_t PageSize();
  // Puts each mail of `mails` in place of the first held mail with its id.
  void ReplaceHeld(const MailList& mails);

  std::shared_ptr<MailList> mailDatas_;
  bool haveData_ = false;
  bool mailboxInitStepReported_ = false;
};
