#pragma once
// The server's mail store: every player's mails grouped by receiver, and the mails changed since
// the last save, written to the store in throttled batches (at least kSaveInterval seconds apart;
// a store still busy with the last batch delays the next by up to kBusyLimit seconds). At start it
// files the stored mails; when it goes it writes what is still waiting, so no delivered mail is
// lost. One scene component of the server (Instance()); a second one destroys itself.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/ports/IServerMailManager.h"
#include "data/records/MailRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Service.h"

class ServerMailManager : public platform::Component,
                          public platform::SingleInstance<ServerMailManager>,
                          public IServerMailManager {
 public:
  using MailData = KDR::DataModels::BaseModels::MailData;
  using MailList = KDR::DataModels::BaseModels::MailDataList;

  static constexpr float kSaveInterval = 1;
  static constexpr float kBusyLimit = 300;

  // User name -> that user's mails.
  std::map<std::string, MailList, std::less<>> mailDatas;
  // Changed since the last save, each record object once.
  std::vector<std::shared_ptr<MailData>> saveMailDatas;
  // Seconds since the last save.
  float timeSaveMail = 1;

  // Each mail under its receiver, in order (filing the same mails twice lists them twice); then
  // `onDone`. A mail without an id or a receiver is skipped with an error line.
  void InitLoadAllMailDatas(const std::vector<std::shared_ptr<MailData>>& loaded, const std::function<void()>& onDone);
  // Adds the user's mail or replaces the one with the same id, and marks it for saving.
  void CreateOrEditMailData(std::string_view username, const std::shared_ptr<MailData>& mailData);
  // One new mail per receiver (empty names skipped); `rewards` is the JSON array of the attached
  // item packs; a text that does not read as packs gives mails without attachments.
  void CreateMail(const std::vector<std::string>& receivers, std::string_view rewards, std::string_view sender,
                  std::string_view title, std::string_view description);
  // The user's list itself; null when the user has none.
  MailList* GetPlayerMails(std::string_view username);
  int32_t GetPlayerMailCount(std::string_view username);
  std::shared_ptr<MailData> GetMailData(std::string_view username, std::string_view mailId);
  bool SaveMailData(std::string_view userName, const std::shared_ptr<MailData>& mailData) override;
  // The throttled batch save.
  void SaveMailDatas();

  // A character going to another server: its mails as they are to be stored there, once what
  // waits to be saved has been handed to the store (the transfer moves the stored rows).
  std::vector<std::shared_ptr<const KDR::DataModels::BaseModels::BaseModel>> MailsToMove(std::string_view username);
  // The mails MailsToMove gave live on the other server now: this one holds none of them. One sent
  // to the character while it moved stays here, stored.
  void ForgetMails(std::string_view username);
  // A character that came here after the start: its stored mails join its list, but for those
  // it holds already (by id) and those it deleted.
  void TakeStoredMails(std::string_view username);
  // The same with the stored mails' JSON texts as the store answered them.
  void TakeMails(std::string_view username, const std::vector<std::string>& texts);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  // Hands the waiting mails to the store; a batch it reports as not written waits again.
  void WriteBatch();
  void LoadStoredMails();
  void PushNewMail(const std::string& receiver, const std::shared_ptr<MailData>& mail);
  std::optional<platform::ServiceBinding<IServerMailManager>> binding_;
  // User name -> the ids of the mails its transfer under way moves.
  std::map<std::string, std::vector<std::string>, std::less<>> moving_;
  bool IsOwnInstance() const { return Instance() == this; }
};
