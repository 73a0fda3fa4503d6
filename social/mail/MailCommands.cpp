/*
 * Carries the mail commands between client and server. A Request method sends a Cmd call; its
 * server handler finds the account through MailSenderOf, works on the mails MailsOf returns for it
 * and answers the owner with an Rpc call, which a Receive method takes on the client. State
 * changes never edit a listed mail: WithState makes a copy, StoreMailsThen files it and the answer
 * waits for the result of the write. Attachments are checked by MayPayAttachments before
 * PayAttachments touches the record. ServeMailCalls ties the call names to their handlers.
 */
#include "social/mail/MailCommands.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "core/log/BattleManagerLog.h"
#include "core/time/DataUtilsTime.h"
#include "data/model/CurrencyData.h"
#include "data/model/ItemPack.h"
#include "data/ports/IDataHub.h"
#include "data/ports/IServerMailManager.h"
#include "data/records/CharacterData.h"
#include "data/rules/CharacterHub.h"
#include "events/IngameNotifyManager.h"
#include "events/MailEvents.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"

namespace BM = KDR::DataModels::BaseModels;
namespace DataUtils = KDR::DataModel::Utils::DataUtils;
using BM::ErrorCode;
using BM::GameLogType;
using BM::MailState;
using platform::Str;

namespace {

// The source of a purchase's gift; the enumeration of sources names no member for it.
constexpr auto kIapGiftSource = static_cast<BM::BoxSourceType>(29);

void MailLog(GameLogType type, const std::string& text) { BattleManagerLog::Log(type, "[MailCommands] " + text); }

// Turns a short call name into the signature the registry knows. The same short names are used for
// sending, answering and serving, so a rename has to be made in all of these places.
std::string_view MailSignature(std::string_view method) { return PlayerCallRegistry::RequirePlayerSignature(method); }

// The sender of a mail command: the connection's account, its records and the hub.
struct MailSender {
  // The sender tests true only with both a hub and a character record, so handlers can use both
  // without further checks after that one test.
  std::string name;
  BM::IDataHub* hub = nullptr;
  std::shared_ptr<BM::CharacterData> record;
  explicit operator bool() const { return hub && record; }
};

// The account comes from the connection and its token, not from a name the client sent. With no
// account or no hub the result is empty; with no character it keeps the name and hub but still
// tests false.
MailSender MailSenderOf(PlayerBehavior& player, int32_t apiToken, std::string_view command) {
  MailSender sender;
  sender.name = player.ServerAccountFor(apiToken, command);
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (sender.name.empty() || !hub) return {};
  sender.hub = hub;
  sender.record = hub->GetCharacterData(sender.name);
  if (!sender.record) MailLog(GameLogType::Warning, std::string(command) + ": no character for " + sender.name);
  return sender;
}

// Keeps the mails whose receiver is exactly this account, in the hub's order, and drops null
// entries. The pointers are shared with the hub's list, so a change made through one would alter
// the listed mail itself. Deleted mails are included; callers filter by state.
std::vector<std::shared_ptr<BM::MailData>> MailsOf(const BM::IDataHub& hub, const std::string& name) {
  std::vector<std::shared_ptr<BM::MailData>> out;
  if (const BM::MailDataList* mails = hub.GetPlayerMails(name); mails && !mails->IsNull())
    for (const auto& mail : *mails)
      if (mail && mail->receiver.str() == name) out.push_back(mail);
  return out;
}

// Null packs do not count, so a list that holds nothing else is treated as having no attachments.
bool HasAttachments(const BM::MailData& mail) {
  return std::any_of(mail.itemPacks.begin(), mail.itemPacks.end(), [](const auto& p) { return p != nullptr; });
}

// Whether the record may take the mail's attachments: a premium amount only from a source that may
// grant it. Checked before anything is paid, so a claim pays all or nothing.
bool MayPayAttachments(const BM::MailData& mail) {
  const auto currencies = BM::GetCurrencyFromItemPacks(mail.itemPacks);
  const bool premium = std::any_of(currencies.begin(), currencies.end(), [](const auto& amount) {
    return amount && amount->GetCurrencyType() == BM::CurrencyID::QMCoin;
  });
  // A mail without QMCoin passes whatever its source; one with QMCoin passes only if the source
  // worked out from its title and sender is allowed to grant it.
  return !premium || BM::IsQMRewardSourceAllowed(MailCommands::GetMailRewardSourceType(&mail));
}

// Changes the record in memory only; StoreMailsThen saves it when told the mail was paid. It does
// not check the mail's state or its premium amounts, so callers must have done both before.
void PayAttachments(BM::IDataHub& hub, BM::CharacterData& record, const BM::MailData& mail) {
  if (!HasAttachments(mail)) return;
  record.ReceiveEquipments(hub.GetEquipmentsFromItemPacks(mail.itemPacks, false), false);
  record.ReceiveCurrencies(BM::GetCurrencyFromItemPacks(mail.itemPacks), MailCommands::GetMailRewardSourceType(&mail));
}

// A copy of the mail in its new state; the list keeps the old one until the copy is filed.
std::shared_ptr<BM::MailData> WithState(const BM::MailData& mail, MailState state, const BM::IDataHub& hub) {
  // Copying matters to StoreMailsThen too: the untouched original is what gets filed again if the
  // write fails.
  auto changed = std::make_shared<BM::MailData>(mail);
  changed->mailState = state;
  changed->lastUpdate = DataUtils::TimeToString(hub.LocalNow());
  return changed;
}

// Files the changed mails (with the record, when it was paid) and answers once they are stored;
// a failed write files the mails as they were and answers failure.
void StoreMailsThen(PlayerBehavior& player, MailSender& sender,
                    const std::vector<std::shared_ptr<BM::MailData>>& before,
                    const std::vector<std::shared_ptr<BM::MailData>>& after, bool paid,
                    std::function<void(PlayerBehavior&, bool stored)> answer) {
  // Only a paid claim changes the record, so marking as read or deleting skips both the save and
  // the reload of the player's character data.
  if (paid) {
    sender.hub->SaveCharacterData(*sender.record);
    player.LogicLoadCharacterData(sender.record, false);
  }
  IServerMailManager* store = platform::Service<IServerMailManager>::Get();
  for (const auto& mail : after)
    if (store) store->SaveMailData(sender.name, mail);
  // The callback can run after the handler has returned, so it owns copies of the name and the old
  // mails and holds the player by Ref. The old mails are filed again even if the player has gone;
  // only the answer needs a live player.
  sender.hub->WhenStored([self = platform::Ref<PlayerBehavior>(&player), name = sender.name, before,
                          answer = std::move(answer)](bool stored) {
    if (!stored)
      if (IServerMailManager* mails = platform::Service<IServerMailManager>::Get())
        for (const auto& mail : before) mails->SaveMailData(name, mail);
    if (PlayerBehavior* live = self.get()) answer(*live, stored);
  });
}

// Moves every mail of the sender that `picks` to `state` (a claim pays each first) and answers
// with the changed mails once they are stored; `none` when no mail was picked.
template <class Response>
void ChangeEachMail(PlayerBehavior& player, MailSender& sender, std::string_view reply, MailState state, ErrorCode none,
                    const std::function<bool(const BM::MailData&)>& picks) {
  // The reply name is copied into a string because this answer may be sent from the storage
  // callback, after the caller's view has ended.
  const auto answer = [reply = std::string(reply)](PlayerBehavior& to, BM::MailDataList mails, ErrorCode code) {
    to.SendToOwner(MailSignature(reply), Response{std::move(mails), code});
  };
  // The target state alone decides payment: Claimed pays, Deleted does not.
  const bool pays = state == MailState::Claimed;
  std::vector<std::shared_ptr<BM::MailData>> before, after;
  // Take a new mail A with a card, a claimed mail B and a read mail C without attachments.
  // Claiming all picks only A, so before holds A as new and after holds A as claimed; deleting all
  // picks B and C and leaves A.
  for (const auto& mail : MailsOf(*sender.hub, sender.name)) {
    if (!picks(*mail)) continue;
    before.push_back(mail);
    after.push_back(WithState(*mail, state, *sender.hub));
    if (pays) PayAttachments(*sender.hub, *sender.record, *mail);
  }
  // With nothing picked there is nothing to store, so the answer goes out at once with an empty
  // list and the caller's code.
  if (after.empty()) return answer(player, BM::MailDataList{}, none);
  StoreMailsThen(player, sender, before, after, pays, [answer, after](PlayerBehavior& to, bool stored) {
    // On a failed write the client gets no mails, as none of the changes stand.
    if (!stored) return answer(to, BM::MailDataList{}, ErrorCode::CantUpdateStateMailData);
    answer(to, BM::MailDataList(after), ErrorCode::Success);
  });
}

void NoticeOfMailError(ErrorCode code) {
  if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->Notify(code);
}

}  // namespace

// The title is tested before the sender, so a mail from "System" with this exact title counts as a
// purchase's gift. A null mail, or one matching neither, gives None.
BM::BoxSourceType MailCommands::GetMailRewardSourceType(const MailData* mail) {
  if (!mail) return BM::BoxSourceType::None;
  if (mail->title == std::string_view("{DialogId=1277}")) return kIapGiftSource;
  if (mail->sender == std::string_view("System")) return BM::BoxSourceType::System;
  return BM::BoxSourceType::None;
}

// ---- client requests

void MailCommands::RequestGetMails(PlayerBehavior& player, const std::string& username, int32_t apiToken) {
  // The first text names the requesting method and the second the command to run on the server.
  // The username travels as an argument, but the server handler leaves it unread and goes by the
  // token.
  player.SendRequest("System.Void PlayerBehavior::RequestGetMails(System.String,System.Int32)",
                     MailSignature("CmdGetMails"), Str(username), apiToken);
}

void MailCommands::RequestUpdateStateMail(PlayerBehavior& player, const std::string& mailId, bool isClaim,
                                          int32_t apiToken) {
  // One command serves both changes: isClaim false marks the mail as read, true claims its
  // attachments.
  player.SendRequest("System.Void PlayerBehavior::RequestUpdateStateMail(System.String,System.Boolean,System.Int32)",
                     MailSignature("CmdUpdateStateMail"), Str(mailId), isClaim, apiToken);
}

void MailCommands::RequestClaimAllMail(PlayerBehavior& player, const std::string& username, int32_t apiToken) {
  player.SendRequest("System.Void PlayerBehavior::RequestClaimAllMail(System.String,System.Int32)",
                     MailSignature("CmdClaimAllMail"), Str(username), apiToken);
}

void MailCommands::RequestDeleteAllMail(PlayerBehavior& player, const std::string& username, int32_t apiToken) {
  player.SendRequest("System.Void PlayerBehavior::RequestDeleteAllMail(System.String,System.Int32)",
                     MailSignature("CmdDeleteAllMail"), Str(username), apiToken);
}

// ---- server

void MailCommands::GetMails(PlayerBehavior& player, Str, int32_t apiToken) {
  MailSender sender = MailSenderOf(player, apiToken, "CmdGetMails");
  // A sender that cannot be resolved gets no reply at all; the other server handlers end the same
  // way.
  if (!sender) return;
  MailDataList list{};
  for (const auto& mail : MailsOf(*sender.hub, sender.name)) list.push_back(mail);
  player.SendToOwner(MailSignature("RpcGetMails"), list);
}

void MailCommands::UpdateStateMail(PlayerBehavior& player, Str mailId, bool isClaim, int32_t apiToken) {
  MailSender sender = MailSenderOf(player, apiToken, "CmdUpdateStateMail");
  if (!sender) return;
  const auto answer = [](PlayerBehavior& to, std::shared_ptr<BM::MailData> mail, ErrorCode code) {
    to.SendToOwner(MailSignature("RpcUpdateStateMail"), BM::UpdateMailDataResponse{std::move(mail), code});
  };
  // A null id becomes an empty one, which is refused below together with unknown ids.
  const std::string id = mailId.IsNull() ? std::string() : mailId.str();
  std::shared_ptr<BM::MailData> mail;
  // The search runs to the end of the list, so if two mails shared an id the later one would be
  // used.
  for (const auto& own : MailsOf(*sender.hub, sender.name))
    if (own->id.str() == id) mail = own;
  // Another player's mail is as unknown as none.
  if (id.empty() || !mail || mail->mailState == MailState::Deleted)
    return answer(player, nullptr, ErrorCode::MailDatasNotFound);
  if (!isClaim) {
    // Only a new mail becomes read: a claimed one is never taken back to read.
    if (mail->mailState != MailState::New) return answer(player, mail, ErrorCode::Success);
    auto read = WithState(*mail, MailState::Read, *sender.hub);
    return StoreMailsThen(player, sender, {mail}, {read}, false, [answer, read](PlayerBehavior& to, bool stored) {
      answer(to, read, stored ? ErrorCode::Success : ErrorCode::CantUpdateStateMailData);
    });
  }
  // Once the list holds the claimed copy, a repeated claim ends here, before any payment.
  if (mail->mailState == MailState::Claimed) return answer(player, mail, ErrorCode::CantUpdateStateMailData);
  // Must come before PayAttachments, which would grant the premium amount without asking. The mail
  // keeps its state, so it stays unclaimed.
  if (!MayPayAttachments(*mail)) {
    MailLog(GameLogType::Warning, "CmdUpdateStateMail: mail " + id + " of " + sender.name +
                                      " holds a premium amount its source may not grant; not claimed");
    return answer(player, mail, ErrorCode::CantUpdateStateMailData);
  }
  auto claimed = WithState(*mail, MailState::Claimed, *sender.hub);
  PayAttachments(*sender.hub, *sender.record, *mail);
  // A mail without attachments can still be claimed this way; its state changes, but the flag is
  // false and the record is not saved.
  StoreMailsThen(player, sender, {mail}, {claimed}, HasAttachments(*mail),
                 [answer, claimed, mail](PlayerBehavior& to, bool stored) {
                   // The client is sent the mail as it stands after the write: the claimed copy if
                   // stored, otherwise the original.
                   answer(to, stored ? claimed : mail,
                          stored ? ErrorCode::Success : ErrorCode::CantUpdateStateMailData);
                 });
}

void MailCommands::ClaimAllMail(PlayerBehavior& player, Str, int32_t apiToken) {
  MailSender sender = MailSenderOf(player, apiToken, "CmdClaimAllMail");
  if (!sender) return;
  ChangeEachMail<BM::ClaimAllMailDatasResponse>(
      player, sender, "RpcClaimAllMail", MailState::Claimed, ErrorCode::NoMailToClaim, [](const BM::MailData& mail) {
        // Stricter than a single claim: mails without attachments are passed over. A mail with a
        // premium amount its source may not grant is skipped without stopping the others; if no
        // mail is left, the answer is NoMailToClaim.
        const bool open = mail.mailState == MailState::New || mail.mailState == MailState::Read;
        return open && HasAttachments(mail) && MayPayAttachments(mail);
      });
}

void MailCommands::DeleteAllMail(PlayerBehavior& player, Str, int32_t apiToken) {
  MailSender sender = MailSenderOf(player, apiToken, "CmdDeleteAllMail");
  if (!sender) return;
  ChangeEachMail<BM::DeleteAllMailDatasResponse>(
      player, sender, "RpcDeleteAllMail", MailState::Deleted, ErrorCode::NoMailToDelete, [](const BM::MailData& mail) {
        // Unclaimed attachments are never deleted: a read mail goes only if it carries none, and a
        // new mail stays in either case. Deleting files the mail in the Deleted state and does not
        // remove it from the store.
        return mail.mailState == MailState::Claimed || (mail.mailState == MailState::Read && !HasAttachments(mail));
      });
}

// ---- client

void MailCommands::ReceiveCreateMail(PlayerBehavior&, platform::RemoteClient*, BM::CreateMailDataResponse response) {
  PlayerBehaviorRaise::RpcCreateMail(response, NoticeOfMailError);
}

void MailCommands::ReceiveGetMails(PlayerBehavior&, platform::RemoteClient*, MailDataList mails) {
  // The count includes null entries, which the listing below leaves out.
  platform::Debug::Log("Mail count: " + std::to_string(mails.size()));
  for (const auto& mail : mails) {
    if (!mail) continue;
    platform::Debug::Log("Mail ID: " + mail->id.str() + ", Sender: " + mail->sender.str() +
                         ", Receiver: " + mail->receiver.str() + ", Title: " + mail->title.str());
  }
}

void MailCommands::ReceiveUpdateStateMail(PlayerBehavior&, platform::RemoteClient*,
                                          BM::UpdateMailDataResponse response) {
  // The response goes to the listeners of this event, with NoticeOfMailError handed along as the
  // way to tell the player of an error code; the other change replies do the same.
  PlayerBehaviorRaise::RpcUpdateStateMail(response, NoticeOfMailError);
}

void MailCommands::ReceiveClaimAllMail(PlayerBehavior&, platform::RemoteClient*,
                                       BM::ClaimAllMailDatasResponse response) {
  PlayerBehaviorRaise::RpcClaimAllMail(response, NoticeOfMailError);
}

void MailCommands::ReceiveDeleteAllMail(PlayerBehavior&, platform::RemoteClient*,
                                        BM::DeleteAllMailDatasResponse response) {
  PlayerBehaviorRaise::RpcDeleteAllMail(response, NoticeOfMailError);
}

void ServeMailCalls() {
  // The static initialiser runs once, so calling this function again registers nothing twice.
  static const bool served = [] {
    PlayerCallRegistry::Serve("CmdGetMails", &MailCommands::GetMails);
    PlayerCallRegistry::Serve("CmdUpdateStateMail", &MailCommands::UpdateStateMail);
    PlayerCallRegistry::Serve("CmdClaimAllMail", &MailCommands::ClaimAllMail);
    PlayerCallRegistry::Serve("CmdDeleteAllMail", &MailCommands::DeleteAllMail);
    PlayerCallRegistry::Serve("RpcCreateMail", &MailCommands::ReceiveCreateMail);
    PlayerCallRegistry::Serve("RpcGetMails", &MailCommands::ReceiveGetMails);
    PlayerCallRegistry::Serve("RpcUpdateStateMail", &MailCommands::ReceiveUpdateStateMail);
    PlayerCallRegistry::Serve("RpcClaimAllMail", &MailCommands::ReceiveClaimAllMail);
    PlayerCallRegistry::Serve("RpcDeleteAllMail", &MailCommands::ReceiveDeleteAllMail);
    return true;
  }();
  (void)served;
}
