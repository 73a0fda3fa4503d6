#pragma once
// The mailbox commands on the player object: the list, a mail read or claimed, claim all and
// delete all, and the client's handling of the replies and of a new mail's push. The server acts
// only on the connection's own mailbox, whatever user name a command carries. A claim pays a
// mail's attachments once, all or nothing, and the mail's new state is stored with the payment.
// Served by ServeMailCalls() at start-up.
#include <cstdint>
#include <memory>
#include <string>

#include "data/records/MailRecords.h"
#include "platform/records/Nullable.h"
#include "platform/replication/ReplicationForward.h"

class PlayerBehavior;

namespace KDR::DataModels::BaseModels {
enum class BoxSourceType : int32_t;
}

struct MailCommands {
  using MailData = KDR::DataModels::BaseModels::MailData;
  using MailDataList = KDR::DataModels::BaseModels::MailDataList;
  using BoxSourceType = KDR::DataModels::BaseModels::BoxSourceType;

  // The source a mail's rewards are recorded under: 29 (gift of a purchase) for the title
  // "{DialogId=1277}", else 13 (System) from the sender "System", else 0; 0 for no mail.
  static BoxSourceType GetMailRewardSourceType(const MailData* mail);

  // ---- client requests (sent only while connected)
  static void RequestGetMails(PlayerBehavior& player, const std::string& username, int32_t apiToken);
  static void RequestUpdateStateMail(PlayerBehavior& player, const std::string& mailId, bool isClaim, int32_t apiToken);
  static void RequestClaimAllMail(PlayerBehavior& player, const std::string& username, int32_t apiToken);
  static void RequestDeleteAllMail(PlayerBehavior& player, const std::string& username, int32_t apiToken);

  // ---- server
  static void GetMails(PlayerBehavior& player, platform::Str username, int32_t apiToken);
  // Read (isClaim false) moves only a New mail; a Claimed one stays Claimed.
  static void UpdateStateMail(PlayerBehavior& player, platform::Str mailId, bool isClaim, int32_t apiToken);
  static void ClaimAllMail(PlayerBehavior& player, platform::Str username, int32_t apiToken);
  // Removes the mails read or claimed that hold nothing left to claim.
  static void DeleteAllMail(PlayerBehavior& player, platform::Str username, int32_t apiToken);

  // ---- client
  static void ReceiveCreateMail(PlayerBehavior& player, platform::RemoteClient* target,
                                KDR::DataModels::BaseModels::CreateMailDataResponse response);
  static void ReceiveGetMails(PlayerBehavior& player, platform::RemoteClient* target, MailDataList mails);
  static void ReceiveUpdateStateMail(PlayerBehavior& player, platform::RemoteClient* target,
                                     KDR::DataModels::BaseModels::UpdateMailDataResponse response);
  static void ReceiveClaimAllMail(PlayerBehavior& player, platform::RemoteClient* target,
                                  KDR::DataModels::BaseModels::ClaimAllMailDatasResponse response);
  static void ReceiveDeleteAllMail(PlayerBehavior& player, platform::RemoteClient* target,
                                   KDR::DataModels::BaseModels::DeleteAllMailDatasResponse response);
};

// The player-object calls of the mailbox, served once per process.
void ServeMailCalls();
