/*
 * Keeps the players' mails in memory by receiver and writes new and changed ones to the store in
 * batches. Stored mails are filed by InitLoadAllMailDatas; new and edited ones pass through
 * CreateOrEditMailData, which also puts them in saveMailDatas. WriteBatch empties that queue into
 * the store, and a batch whose commit fails goes back into it. Update writes on a timer, while
 * SaveMailData, MailsToMove and the shutdown steps write at once. MailsToMove and ForgetMails work
 * as a pair: the first notes the ids it hands out and the second drops just those.
 */
#include "server/datahub/ServerMailManager.h"

#include <algorithm>

#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "core/time/DataUtilsTime.h"
#include "core/utils/DataUtilsCommon.h"
#include "data/model/BaseModel.h"
#include "data/model/ItemPack.h"
#include "data/persistence/AdapterStorage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/records/Json.h"
#include "server/datahub/BattleManager.h"

namespace BM = KDR::DataModels::BaseModels;
namespace DataUtils = KDR::DataModel::Utils::DataUtils;
using BM::GameLogType;
using KDR::Persistence::AdapterStorage;

namespace {

constexpr std::string_view kMailSaveType = "mails";

void Log(GameLogType type, const std::string& text) { BattleManagerLog::Log(type, "[ServerMailManager] " + text); }

// A mail as the store takes it: the mail record's own JSON.
class StoredMail final : public BM::BaseModel {
 public:
  explicit StoredMail(std::shared_ptr<const BM::MailData> mail) : mail_(std::move(mail)) {}
  // The wrapper shares the mail, so the JSON shows its state at the moment this runs. The mail
  // must not be null.
  void WriteJson(platform::Json& json) const override { platform::JsonWriteRecord(json, *mail_); }

 private:
  std::shared_ptr<const BM::MailData> mail_;
};

}  // namespace

// ---- life-cycle

void ServerMailManager::Awake() {
  // A second manager removes itself and never becomes the instance; the IsOwnInstance checks in
  // the other life-cycle steps keep it from loading or writing mails meanwhile.
  if (Instance() && Instance() != this) {
    platform::Destroy(static_cast<platform::Component*>(this));
    return;
  }
  SetInstance(this);
  binding_.emplace(this);
}

void ServerMailManager::Start() {
  if (IsOwnInstance()) LoadStoredMails();
}

void ServerMailManager::Update() {
  if (!IsOwnInstance()) return;
  // Unscaled time keeps the saves at their pace even when game time is slowed or paused.
  timeSaveMail += platform::Time::unscaledDeltaTime();
  SaveMailDatas();
}

void ServerMailManager::OnApplicationQuit() {
  if (IsOwnInstance()) WriteBatch();
}

void ServerMailManager::OnDestroy() {
  if (!IsOwnInstance()) return;
  // Mails still queued exist only in this object, so they are handed to the store before it goes.
  WriteBatch();
  binding_.reset();
  ClearInstanceIf(this);
}

void ServerMailManager::LoadStoredMails() {
  // Only the server keeps mails; a client's hub has no store of them.
  BattleManager* hub = BattleManager::Instance();
  if (hub && hub->isClient) return;
  std::vector<std::shared_ptr<MailData>> loaded;
  // The callback fills a local list that is read right after this call, so the load has to call
  // back before it returns.
  AdapterStorage::singleton().LoadAllAvailableMails([&](KDR::Persistence::JsonTexts texts) {
    for (const auto& text : texts) {
      auto mail = std::make_shared<MailData>();
      if (!platform::TryReadJsonText(text, *mail)) {
        Log(GameLogType::Error, "A stored mail does not read as a mail; it is left in the store");
        continue;
      }
      loaded.push_back(std::move(mail));
    }
  });
  InitLoadAllMailDatas(loaded, nullptr);
}

// ---- the store

void ServerMailManager::InitLoadAllMailDatas(const std::vector<std::shared_ptr<MailData>>& loaded,
                                             const std::function<void()>& onDone) {
  // Mails are appended without a look for the same id, so a caller must not pass one that is
  // already filed; TakeMails checks this first. Nothing is queued for saving, since these mails
  // come from the store.
  for (const auto& mail : loaded) {
    if (!mail) continue;
    if (mail->receiver.empty() || mail->id.empty()) {
      Log(GameLogType::Error, "A mail without an id or a receiver is not filed");
      continue;
    }
    // A mail the player deleted stays in the store but not in the mailbox.
    if (mail->mailState == BM::MailState::Deleted) continue;
    auto& list = mailDatas[mail->receiver.str()];
    if (list.IsNull()) list = MailList();
    list.push_back(mail);
  }
  if (onDone) onDone();
}

// The mail is filed under username, which must match its receiver: SaveMailData checks this and
// CreateMail passes the same name for both.
void ServerMailManager::CreateOrEditMailData(std::string_view username, const std::shared_ptr<MailData>& mailData) {
  if (!mailData) return;
  auto it = mailDatas.find(username);
  if (it == mailDatas.end()) {
    mailDatas.emplace(std::string(username), MailList{mailData});
  } else {
    MailList& list = it->second;
    // A mail with a known id replaces the old object in its place, so the mailbox keeps its order.
    auto same = std::find_if(list.begin(), list.end(), [&](const auto& m) { return m && m->id == mailData->id; });
    if (same != list.end()) {
      *same = mailData;
      Log(GameLogType::Debug, "Update mailData: " + mailData->id.str() + " to user: " + std::string(username));
    } else {
      list.push_back(mailData);
      Log(GameLogType::Debug, "Add new mailData: " + mailData->id.str() + " to user: " + std::string(username));
    }
  }
  // The queue compares objects, not ids. A mail changed several times before a save is written
  // once, in its latest state, while two objects with one id can both wait, in the order they
  // came.
  if (std::find(saveMailDatas.begin(), saveMailDatas.end(), mailData) == saveMailDatas.end())
    saveMailDatas.push_back(mailData);
}

void ServerMailManager::CreateMail(const std::vector<std::string>& receivers, std::string_view rewards,
                                   std::string_view sender, std::string_view title, std::string_view description) {
  platform::List<std::shared_ptr<BM::ItemPack>> packs;
  if (!rewards.empty() && !platform::TryReadJsonText(rewards, packs)) {
    Log(GameLogType::Error, "CreateMail: the rewards do not read as item packs; sent without them");
    // A failed read may leave some packs behind, so the list is emptied.
    packs = platform::List<std::shared_ptr<BM::ItemPack>>();
  }
  BattleManager* hub = BattleManager::Instance();
  // Taken once, so every receiver's copy bears the same time.
  const std::string now = DataUtils::TimeToString(hub ? hub->localNow() : platform::DateTime::Now());
  for (const auto& receiver : receivers) {
    if (receiver.empty()) continue;
    auto mail = std::make_shared<MailData>();
    mail->id = DataUtils::GenerateGuid();
    mail->sender = std::string(sender);
    mail->receiver = receiver;
    mail->created = now;
    mail->lastUpdate = now;
    mail->mailState = BM::MailState::New;
    mail->title = std::string(title);
    mail->description = std::string(description);
    // Each mail owns its packs: claiming one must not touch another's.
    mail->itemPacks = platform::List<std::shared_ptr<BM::ItemPack>>();
    for (const auto& pack : packs)
      if (pack) mail->itemPacks.push_back(std::make_shared<BM::ItemPack>(*pack));
    CreateOrEditMailData(receiver, mail);
    PushNewMail(receiver, mail);
  }
}

// An online receiver hears of the mail once it is stored.
void ServerMailManager::PushNewMail(const std::string& receiver, const std::shared_ptr<MailData>& mail) {
  BattleManager* hub = BattleManager::Instance();
  if (!hub || !hub->GetOnlinePlayer(receiver)) return;
  hub->WhenStored([receiver, mail](bool stored) {
    BattleManager* now = BattleManager::Instance();
    // The hub and the player are looked up again because the receiver may have left, or the hub
    // may be gone, by the time the answer comes. A pointer captured earlier could dangle.
    auto* player = now && stored ? dynamic_cast<PlayerBehavior*>(now->GetOnlinePlayer(receiver)) : nullptr;
    if (player)
      player->SendToOwner(PlayerCallRegistry::RequirePlayerSignature("RpcCreateMail"),
                          BM::CreateMailDataResponse{mail, BM::ErrorCode::Success});
  });
}

// The result points into mailDatas and is null for a name without an entry. ForgetMails can erase
// the entry, so the pointer must not be kept across calls.
ServerMailManager::MailList* ServerMailManager::GetPlayerMails(std::string_view username) {
  auto it = mailDatas.find(username);
  return it == mailDatas.end() ? nullptr : &it->second;
}

int32_t ServerMailManager::GetPlayerMailCount(std::string_view username) {
  const MailList* list = GetPlayerMails(username);
  return list ? static_cast<int32_t>(list->size()) : 0;
}

std::vector<std::shared_ptr<const BM::BaseModel>> ServerMailManager::MailsToMove(std::string_view username) {
  // Waiting changes are handed to the store before the mails are given out.
  WriteBatch();
  std::vector<std::shared_ptr<const BM::BaseModel>> out;
  std::vector<std::string>& ids = moving_[std::string(username)];
  // A repeated call starts its list of ids afresh, so ForgetMails goes by the latest hand-out.
  ids.clear();
  if (const MailList* list = GetPlayerMails(username))
    for (const auto& mail : *list)
      if (mail) {
        ids.push_back(mail->id.str());
        // The copy fixes the mail as it is now; a later edit in memory does not reach what was
        // handed out.
        auto copy = std::make_shared<MailData>();
        platform::CopyObject(*copy, *mail);
        out.push_back(std::make_shared<StoredMail>(std::move(copy)));
      }
  return out;
}

// Only mails noted by MailsToMove go, and without such a call nothing happens. If a and b were
// handed out and c arrived afterwards, a and b are dropped and c stays.
void ServerMailManager::ForgetMails(std::string_view username) {
  auto moved = moving_.find(username);
  if (moved == moving_.end()) return;
  // The ids are moved out first because erasing the entry destroys its list.
  const std::vector<std::string> ids = std::move(moved->second);
  moving_.erase(moved);
  auto gone = [&](const std::shared_ptr<MailData>& mail) {
    return mail && mail->receiver.str() == username && std::find(ids.begin(), ids.end(), mail->id.str()) != ids.end();
  };
  // The save queue is cleared of them too, or the next batch would write mails this manager has
  // given up.
  std::erase_if(saveMailDatas, gone);
  if (auto it = mailDatas.find(username); it != mailDatas.end()) {
    std::erase_if(it->second, gone);
    if (it->second.empty()) mailDatas.erase(it);
  }
}

void ServerMailManager::TakeStoredMails(std::string_view username) {
  if (username.empty()) return;
  TakeMails(username, AdapterStorage::singleton().GetMailsOf(username));
}

void ServerMailManager::TakeMails(std::string_view username, const std::vector<std::string>& texts) {
  if (username.empty()) return;
  std::vector<std::shared_ptr<MailData>> taken;
  for (const auto& text : texts) {
    auto mail = std::make_shared<MailData>();
    if (!platform::TryReadJsonText(text, *mail) || mail->receiver.str() != username) {
      Log(GameLogType::Error,
          "A stored mail of " + std::string(username) + " does not read as its mail; it is left in the store");
      continue;
    }
    // A mail already in memory wins over its stored text, since it may carry changes not yet
    // written. This also keeps a repeated call from filing a mail twice.
    if (!GetMailData(username, mail->id.str())) taken.push_back(std::move(mail));
  }
  InitLoadAllMailDatas(taken, nullptr);
}

std::shared_ptr<BM::MailData> ServerMailManager::GetMailData(std::string_view username, std::string_view mailId) {
  const MailList* list = GetPlayerMails(username);
  if (!list) return nullptr;
  for (const auto& mail : *list)
    if (mail && mail->id.str() == mailId) return mail;
  return nullptr;
}

// True means the mail was accepted and handed on for writing, not that the store has confirmed it;
// a failed write is retried with a later batch.
bool ServerMailManager::SaveMailData(std::string_view userName, const std::shared_ptr<MailData>& mailData) {
  if (!mailData || mailData->receiver.str() != userName) return false;
  CreateOrEditMailData(userName, mailData);
  // A deleted mail leaves the mailbox only after it was queued above, so its Deleted state still
  // reaches the store and the mail is not filed again at the next load.
  if (mailData->mailState == BM::MailState::Deleted)
    if (MailList* list = GetPlayerMails(userName))
      list->erase(std::remove(list->begin(), list->end(), mailData), list->end());
  WriteBatch();
  return true;
}

void ServerMailManager::SaveMailDatas() {
  if (timeSaveMail <= kSaveInterval) return;
  // While an earlier save is still running the write is put off, but no longer than kBusyLimit.
  // The timer is not reset here, so the next frame tries again.
  if (AdapterStorage::singleton().IsSavingMails() && timeSaveMail <= kBusyLimit) return;
  timeSaveMail = 0;
  WriteBatch();
}

void ServerMailManager::WriteBatch() {
  if (saveMailDatas.empty()) return;
  // The queue is emptied before the save starts, so mails changed while it runs collect for the
  // next batch.
  std::vector<std::shared_ptr<MailData>> batch = std::exchange(saveMailDatas, {});
  std::vector<std::shared_ptr<const BM::BaseModel>> models;
  models.reserve(batch.size());
  for (const auto& mail : batch) models.push_back(std::make_shared<StoredMail>(mail));

  AdapterStorage::singleton().SaveMails(models);
  // A batch that is not stored waits for the next save (a mail is never taken back).
  auto stored = [self = platform::Ref<ServerMailManager>(this), batch](bool done) {
    ServerMailManager* manager = self.get();
    if (done || !manager) return;
    Log(GameLogType::Warning, "Saving mails failed; " + std::to_string(batch.size()) + " mails wait for the next save");
    // A mail may have been queued again since the batch left, so only those not already waiting
    // are put back.
    for (const auto& mail : batch)
      if (std::find(manager->saveMailDatas.begin(), manager->saveMailDatas.end(), mail) == manager->saveMailDatas.end())
        manager->saveMailDatas.push_back(mail);
  };
  // With a hub, the outcome comes through its WhenStored; without one, this manager commits by
  // itself and passes on the result.
  if (BattleManager* hub = BattleManager::Instance())
    hub->WhenStored(std::move(stored));
  else
    AdapterStorage::singleton().Commit(
        [stored = std::move(stored)](const KDR::Persistence::CommitOutcome& outcome) { stored(outcome.stored); });
}
